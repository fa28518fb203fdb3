/*
 * Builds the single text pieces of the quote file: tags, separators, dates, times and numbers. The
 * functions share no state and do not check their input: an unknown format number selects a
 * default, and dates and times are cut by position, not parsed.
 */
#include "formats/asc_exportdatei.h"

#include "core/runtime/number_text.h"

namespace formats {

std::string AscTag(char buchstabe)
{
    switch (buchstabe) {
    case 'S': return "<STOCK>";
    case 'D': return "<DATE>";
    case 'T': return "<TIME>";
    case 'C': return "<CLOSE>";
    case 'V': return "<VOLUME>";
    case 'O': return "<OPEN>";
    case 'H': return "<HIGH>";
    case 'L': return "<LOW>";
    case 'B': return "<BID>";
    case 'A': return "<ASK>";
    case '1': case '2': case '3': case '4': case '5': return std::string("<GD") + buchstabe + ">";
    default: return {};
    }
}

std::string AscTrennzeichen(int16_t art)
{
    switch (art) {
    case 1: return ",";
    case 2: return " ";
    case 3: return std::string(1, '\x08');
    default: return ";";
    }
}

namespace {

// substr throws when its start lies beyond the text; this returns an empty part instead, so short
// dates and times do not fail.
std::string asc_teil(const std::string& text, std::size_t ab, std::size_t n)
{
    return ab < text.size() ? text.substr(ab, n) : std::string{};
}

// Century of a two-digit year as the export writes four-digit years.
std::string asc_jahrhundert(const std::string& jj)
{
    // The change lies at 30: "29" becomes 2029, "30" becomes 1930.
    return core::Val(jj) < 30 ? "20" : "19";
}

}  // namespace

std::string AscDatum(const std::string& d, int16_t format)
{
    const std::string tt = asc_teil(d, 0, 2), mm = asc_teil(d, 2, 2), jj = asc_teil(d, 4, 2);
    // For "050324" the formats 1 to 4 give 03/05/24, 03.05.24, 20240305 and 03-05-2024.
    switch (format) {
    case 1: return mm + "/" + tt + "/" + jj;
    case 2: return mm + "." + tt + "." + jj;
    case 3: return asc_jahrhundert(jj) + jj + mm + tt;
    // The export window names this choice "TT-MM-JJJJ", but the month has always come first.
    case 4: return mm + "-" + tt + "-" + asc_jahrhundert(jj) + jj;
    default: return d;
    }
}

std::string AscZeit(const std::string& z, int16_t format)
{
    const std::string hh = asc_teil(z, 0, 2), mi = asc_teil(z, 2, 2), ss = asc_teil(z, 4, 2);
    // For "093015" the formats 1 to 3 give 09:30:15, 09-30-15 and 09:30, the last dropping the
    // seconds.
    switch (format) {
    case 1: return hh + ":" + mi + ":" + ss;
    case 2: return hh + "-" + mi + "-" + ss;
    case 3: return hh + ":" + mi;
    default: return z;
    }
}

std::string AscZahl(float wert) { return core::StrTrim(wert); }

std::string AscMinuten(float minuten) { return core::Str(minuten) + " "; }

}  // namespace formats

#include "formats/handelssystem_datei.h"

#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <cctype>
#include <optional>

namespace formats {
namespace {

std::string hsdFixed12(std::string text)
{
    text.resize(kHSChartartenLaenge, ' ');
    return text;
}

// One item of a line as the file's readers take it: leading blanks skipped, a quoted
// item up to its closing quote, else up to a comma.
std::string hsdItem(const std::string& line)
{
    auto reader = core::TextReader::FromText(line);
    return reader.field().value_or(std::string());
}

// The next line's number into target through the account's guard; an empty item keeps the
// target without a word, one that is no number the field can hold keeps it and is counted.
// False at the end of the file.
template <typename T>
bool hsdStore(core::Lesebericht& l, T& target, const core::Zahlbereich& bereich)
{
    std::string line;
    if (!l.Zeile(line)) return false;
    if (!l.Genommen()) return true;
    const std::string item = hsdItem(line);
    if (item.find_first_not_of(' ') == std::string::npos) return true;
    if (const auto value = l.Wert(item, bereich)) target = static_cast<T>(*value);
    return true;
}

}  // namespace

std::vector<std::string> HSystemZeilen(const Handelssystemdatei& hs)
{
    std::vector<std::string> lines;
    lines.reserve(kHSZeilen);
    lines.push_back(core::TextWriter::Quoted(hs.Kopfzeile));
    lines.push_back(core::TextWriter::Quoted(hs.Ergebniszeile));
    lines.push_back(core::TextWriter::Quoted(hs.Kommentar));
    for (int i = 1; i <= kHSFormelZeilen; ++i) lines.push_back(hs.Formeln[i]);
    lines.push_back(hsdFixed12(hs.Chartarten));
    lines.push_back(hs.Kuerzel);
    for (int seite = 1; seite <= 2; ++seite) {
        for (int art = 1; art <= kHSStopArten; ++art) {
            const HSStopZelle& z = hs.Stops[seite][art];
            lines.push_back(core::Str(z.ON));
            lines.push_back(core::Str(z.PZ));
            lines.push_back(core::Str(z.P1));
            lines.push_back(core::Str(z.P2));
        }
    }
    return lines;
}

void SchreibHandelssystemdatei(const std::string& pfad, const Handelssystemdatei& hs)
{
    core::TextWriter writer(pfad);
    for (const auto& line : HSystemZeilen(hs)) writer.line(line);
    writer.commit();
}

HSGelesen LiesHandelssystemdatei(const std::string& pfad, Handelssystemdatei& hs)
{
    core::Lesebericht l(pfad, kHSDateiBytes, core::Lesebericht::Einteilung::Zeilen);
    return LiesHandelssystemdatei(l, hs);
}

HSGelesen LiesHandelssystemdatei(core::Lesebericht& l, Handelssystemdatei& hs)
{
    HSGelesen gelesen;
    if (!l.Leser().ok()) return gelesen;
    gelesen.datei = true;

    std::string line;
    std::string* quoted[] = {&hs.Kopfzeile, &hs.Ergebniszeile, &hs.Kommentar};
    for (std::string* target : quoted) {
        if (!l.Zeile(line)) return gelesen;
        if (l.Genommen()) *target = hsdItem(line);
    }
    // Formulas hold commas: each is its line, whole.
    for (int i = 1; i <= kHSFormelZeilen; ++i) {
        if (!l.Zeile(hs.Formeln[i])) return gelesen;
        gelesen.formeln = i;
    }
    // The chart kinds are positions of series letters, so the line is taken as it stands.
    if (!l.Zeile(line)) return gelesen;
    if (l.Genommen()) hs.Chartarten = hsdFixed12(line);
    gelesen.chartarten = true;
    if (!l.Zeile(line)) return gelesen;
    if (l.Genommen()) hs.Kuerzel = hsdItem(line);
    gelesen.kuerzel = true;
    // On and percent are 16-bit switches, P1 and P2 single-precision values.
    for (int seite = 1; seite <= 2; ++seite) {
        for (int art = 1; art <= kHSStopArten; ++art) {
            HSStopZelle& z = hs.Stops[seite][art];
            if (!hsdStore(l, z.ON, core::zahlbereich::Int16)) return gelesen;
            ++gelesen.stopWerte;
            if (!hsdStore(l, z.PZ, core::zahlbereich::Int16)) return gelesen;
            ++gelesen.stopWerte;
            if (!hsdStore(l, z.P1, core::zahlbereich::Single)) return gelesen;
            ++gelesen.stopWerte;
            if (!hsdStore(l, z.P2, core::zahlbereich::Single)) return gelesen;
            ++gelesen.stopWerte;
        }
    }
    return gelesen;
}

}  // namespace formats

/*
 * Turns quote text files of six layouts into ASC text files or, when the file name ends in the
 * interval 0, binary QVT tick files, each written beside its source. Umwandeln splits the file
 * field into paths, reads name and interval from each and hands them to csvinqv, which reads the
 * lines, reorders the columns and writes the target. Helpers signal bad input by throwing, and
 * csvinqv turns that into one message. The importieren hook gets a finished file before the next
 * one is read, and the ticker and the last name asked for carry over from file to file within a
 * run.
 */
#include "exchange/windows/csv_conversion.h"

#include "core/damaged_files.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "formats/qvt_satz.h"

#include <array>
#include <cmath>
#include <memory>

namespace tix {

namespace {

// Shown for whatever stops a file's conversion, a failed write included, since csvinqv tells no
// causes apart.
constexpr const char* kFormatFehler = "Es ist ein Fehler aufgetreten - vermutliches falsches Dateiformat!";
// Fields count from 1, so the field arrays have one slot more and slot 0 stays unused.
constexpr size_t kMaxFelder = 15;

// Carries no data. Teilen, Wert and csvinqv throw it, and the catch in csvinqv is what ends it, so
// the helpers must be called inside that try block.
struct FormatFehler {};

// Two digits of a date part: at least two with a leading zero, then the last two.
std::string Zwei(int v)
{
    // 7 gives "07" and 2024 gives "24", so dates with two-digit and four-digit years come out
    // alike.
    std::string s = std::to_string(v < 0 ? -v : v);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s.substr(s.size() - 2);
}

// A line of the user's file: at most fifteen fields of up to 32 characters.
constexpr std::size_t kZeileHoechstens = kMaxFelder * 33 + 2;
// Twenty years of a tick a second around the clock, in lines of their longest form.
constexpr std::size_t kDateiHoechstens = std::size_t{20} * 366 * 86400 * kZeileHoechstens;

// A part of a date through the guard of the file's account; a part that is none ends the run
// as the file's format error.
int Wert(core::Lesebericht& l, const std::string& s)
{
    const auto w = l.Wert(s, {0, 9999, true});
    if (!w) throw FormatFehler{};
    // The range 0 to 9999 asked for above keeps this cast within an int.
    return static_cast<int>(*w);
}

// Fields not reached by a shorter line keep the previous line's values.
void Teilen(const std::string& zeile, char trenner, std::array<std::string, kMaxFelder + 1>& f)
{
    // n is raised before use, so the first field lands in f[1]. A line always has at least one
    // field, so f[1] is always fresh, even for an empty line.
    size_t start = 0, n = 0;
    while (true) {
        const size_t p = zeile.find(trenner, start);
        if (++n > kMaxFelder) throw FormatFehler{};
        std::string feld = zeile.substr(start, p == std::string::npos ? std::string::npos : p - start);
        // Decimal commas become points, so "12,5" is stored as "12.5". With the comma as separator
        // no field contains one.
        for (char& c : feld)
            if (c == ',') c = '.';
        f[n] = std::move(feld);
        if (p == std::string::npos) break;
        start = p + 1;
    }
}

// Splits a date at its first and second separator; false when it has fewer than two.
bool DatumTeile(const std::string& s, char t, std::string& a, std::string& b, std::string& c)
{
    const size_t p1 = s.find(t);
    if (p1 == std::string::npos) return false;
    const size_t p2 = s.find(t, p1 + 1);
    if (p2 == std::string::npos) return false;
    a = s.substr(0, p1);
    b = s.substr(p1 + 1, p2 - p1 - 1);
    c = s.substr(p2 + 1);
    return true;
}

// Two-digit years use the store's pivot: 00..29 are 2000..2029, 30..99 1930..1999.
int VollesJahr(int j) { return j >= 100 ? j : (j < 30 ? 2000 + j : 1900 + j); }

// Adds one record in its fixed packed size, so the tick file is a plain run of records without
// separators.
void Anhaengen(std::string& bytes, const formats::QvtSatz& q)
{
    std::array<uint8_t, formats::kQvtSatzBytes> b{};
    formats::PackQvtSatz(q, b);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
}

// Takes both kinds of slash, because CsvDateiliste joins with "/" while typed paths may use "\".
// Gives npos for a bare file name.
size_t LetzterTrenner(const std::string& p) { return p.find_last_of("\\/"); }

}  // namespace

// The position in this list is the dateityp that csvinqv uses to choose separator and column
// order, so entries can't be moved without changing it too.
const std::vector<std::string>& CsvDateitypen()
{
    static const std::vector<std::string> t{"CSV-Format",
                                            "Tageskurse: Datum;C;V;H;L;O",
                                            "Tageskurse: Datum C V H L O",
                                            "Tageskurse: Datum;O;H;L;C;V",
                                            "Tageskurse: Datum O H L C V",
                                            "bis-Tageskurse: Datum C O H L V"};
    return t;
}

// The line "01.02.24","12,5" with its quotes becomes 01.02.24,12.5 and can then be split at the
// commas. A quote left open lasts to the end of the line.
std::string BisNachQv(const std::string& zeile)
{
    std::string r;
    r.reserve(zeile.size());
    bool innen = false;
    for (char c : zeile) {
        if (c == '"') {
            innen = !innen;
            continue;
        }
        r += (innen && c == ',') ? '.' : c;
    }
    return r;
}

std::vector<std::string> CsvDateiliste(const std::string& text)
{
    if (text.empty()) return {};
    // Tested first, so an existing path with blanks or ";" in it isn't taken apart.
    if (core::fs::IsFile(text)) return {text};
    std::vector<std::string> r;
    auto teilen = [](const std::string& s, char t) {
        std::vector<std::string> w;
        size_t a = 0;
        while (true) {
            const size_t p = s.find(t, a);
            w.push_back(s.substr(a, p == std::string::npos ? std::string::npos : p - a));
            if (p == std::string::npos) break;
            a = p + 1;
        }
        return w;
    };
    if (text.find(';') != std::string::npos) {
        // Empty entries, such as the one after a closing ";", are dropped.
        for (auto& w : teilen(text, ';'))
            if (!w.empty()) r.push_back(w);
        return r;
    }
    auto w = teilen(text, ' ');
    // A single word that is no existing file is still returned; Umwandeln passes it over.
    if (w.size() == 1) return w;
    // "C:/k a.csv b.csv" gives C:/k/a.csv and C:/k/b.csv.
    const std::string ordner = w[0] + "/";
    for (size_t i = 1; i < w.size(); ++i) r.push_back(ordner + w[i]);
    return r;
}

void CsvUmwandler::Umwandeln(const std::string& dateiliste, int16_t dateityp, double zeitoffset, bool abfragen)
{
    // Makes the first file of each run ask for its ticker again, even if the last run ended with
    // the same name.
    letzterGefragt_.clear();
    if (dateiliste.empty()) return;
    // Only whole hours reach the conversion: 1.5 becomes 2 under the default rounding, which takes
    // halves to the even number.
    const auto offset = static_cast<int16_t>(std::nearbyint(zeitoffset));
    // Declared outside the loop, so for type 0 a name without "-" keeps the interval of the file
    // before it.
    std::string intervall;
    for (const std::string& pfad : CsvDateiliste(dateiliste)) {
        const size_t punkt = pfad.rfind('.');
        const size_t sep = LetzterTrenner(pfad);
        // A path without a "." in its file name has no stem: passed over like a missing file.
        if (punkt == std::string::npos || (sep != std::string::npos && punkt < sep)) continue;
        std::string name = pfad.substr(0, punkt);
        if (sep != std::string::npos) name = name.substr(sep + 1);
        if (dateityp == 0) {
            // The interval word comes from the file name only, so a "-" in a folder is no word.
            const size_t strich = name.rfind('-');
            // "C:/k/DAX-5.csv" gives the name DAX and the interval 5. Only the last "-" counts, so
            // "A-B-0.csv" is A-B with interval 0, a tick file.
            if (strich != std::string::npos) {
                intervall = name.substr(strich + 1);
                name.resize(strich);
            }
        } else {
            intervall = "D";
        }
        // The stem keeps its point and the interval, so DAX-5.csv becomes DAX-5.ASC and files of
        // different intervals don't overwrite each other.
        if (core::fs::IsFile(pfad))
            csvinqv(pfad, pfad.substr(0, punkt + 1), name, intervall, offset, abfragen, dateityp);
    }
}

std::string CsvUmwandler::csvinqv(const std::string& pfad, const std::string& stamm, const std::string& name,
                                  const std::string& intervall, int16_t offset, bool abfragen, int16_t dateityp)
{
    // Without asking, the file's name is the ticker. With asking, consecutive files of the same
    // name, such as DAX-5 and DAX-0, share one answer.
    if (!abfragen) {
        ticker_ = name;
    } else if (name != letzterGefragt_) {
        letzterGefragt_ = name;
        ticker_ = d_.tickerFragen ? d_.tickerFragen(name) : name;
    }
    const bool taeglich = intervall == "D";
    const bool tick = intervall == "0";
    // Minutes added to each bar's time: with interval 5, a line at 09:00 is written as 09:05.
    // Ticks and daily lines are not moved.
    const int verschiebung = (taeglich || tick) ? 0 : static_cast<int>(std::nearbyint(core::Val(intervall)));
    if (!core::fs::IsFile(pfad)) return {};

    const std::string ziel = stamm + (tick ? "QVT" : "ASC");
    std::string bytes;
    std::unique_ptr<core::TextWriter> asc;
    int32_t satzNr = 0;
    bool ok = true;
    // The user's file: a line with control characters or past its longest form is named once and
    // passed over, and so is one whose value no price can be.
    core::Lesebericht r(pfad, kDateiHoechstens, core::Lesebericht::Einteilung::Zeilen);
    // Goes on after the first bad value, so the report sees each field of the line. Empty fields
    // pass and are written empty.
    const auto werteGut = [&r](std::initializer_list<const std::string*> werte) {
        bool gut = true;
        for (const std::string* w : werte)
            if (!w->empty() && !r.Wert(*w, core::zahlbereich::Kurs)) gut = false;
        return gut;
    };
    try {
        // Ticks are gathered in memory and written in one go at the end, opening with an empty
        // record and the name record before the first tick.
        if (tick) {
            Anhaengen(bytes, formats::QvtSatz{});
            bytes += formats::QvtNamensSatz(ticker_);
            satzNr = 2;
        } else {
            asc = std::make_unique<core::TextWriter>(ziel);
            asc->line("QV-ZENT-EXPORTDATEI SDTCHLOV");
            asc->line(taeglich ? std::string("MIN=DAILY") : "MIN=" + intervall);
            asc->line("'CSV->ASC");
            asc->line("'aus " + pfad);
        }
        std::array<std::string, kMaxFelder + 1> f;
        char trenner = ' ';
        int32_t zeilen = 0;
        bool ersteDaten = true;
        // The fields follow the heading SDTCHLOV: ticker, date, time, close, high, low, open,
        // volume. The ticker stands only in the first data line; later lines begin with ";".
        auto schreibe = [&](const std::string& datum, const std::string& zeit, const std::string& c,
                            const std::string& h, const std::string& l, const std::string& o, const std::string& v) {
            asc->line((ersteDaten ? ticker_ : std::string()) + ";" + datum + ";" + zeit + ";" + c + ";" + h + ";" + l +
                      ";" + o + ";" + v);
            ersteDaten = false;
        };
        for (std::string gelesen; r.Zeile(gelesen); gelesen.clear()) {
            if (!r.Genommen()) continue;
            if (gelesen.size() > kZeileHoechstens) {
                r.Falsch("die Zeile ist länger, als eine Kurszeile sein kann");
                continue;
            }
            const std::string* zeile = &gelesen;
            ++zeilen;
            if (zeilen % 100 == 0 && d_.fortschritt) d_.fortschritt(core::Str(zeilen));
            // The first accepted line settles the separator for the whole file. Type 0 takes the
            // comma if that line has one and the blank otherwise.
            if (zeilen == 1) {
                if (dateityp == 0) trenner = zeile->find(',') != std::string::npos ? ',' : ' ';
                else trenner = (dateityp == 1 || dateityp == 3) ? ';' : dateityp == 5 ? ',' : ' ';
            }
            Teilen(dateityp == 5 ? BisNachQv(*zeile) : *zeile, trenner, f);
            if (dateityp == 0) {
                std::string mo, ta, ja;
                // Type 0 dates put the month first: "3/7/24" is written as 070324. A line without
                // two slashes ends the file with the format error.
                if (!DatumTeile(f[1], '/', mo, ta, ja)) throw FormatFehler{};
                if (taeglich) {
                    if (!werteGut({&f[2], &f[3], &f[4], &f[5], &f[6]})) continue;
                    schreibe(Zwei(Wert(r, ta)) + Zwei(Wert(r, mo)) + Zwei(Wert(r, ja)), "000000", f[2], f[3], f[4], f[5], f[6]);
                    continue;
                }
                const std::string& z = f[2];
                // Hour and minute are the first and last two characters, so "0930" and "09:30"
                // read alike; with offset 1 both give 10:30.
                const int stunde = Wert(r, z.substr(0, 2)) + offset;
                const int minute = Wert(r, z.size() >= 2 ? z.substr(z.size() - 2) : z);
                const double tag = core::DateSerial(VollesJahr(Wert(r, ja)), Wert(r, mo), Wert(r, ta));
                if (tick) {
                    const auto kurs = r.Wert(f[3], core::zahlbereich::Kurs);
                    const auto volumen = r.Wert(f[7], core::zahlbereich::Single);
                    // A tick with a price of zero or an unreadable price or volume is left out,
                    // and the file goes on.
                    if (!kurs || !volumen || *kurs == 0) continue;
                    Anhaengen(bytes, formats::QvtSatz{static_cast<float>(*kurs), static_cast<float>(*volumen),
                                                      tag + core::TimeSerial(stunde, minute, 0), 0, 0});
                    ++satzNr;
                    continue;
                }
                if (!werteGut({&f[3], &f[4], &f[5], &f[6], &f[7]})) continue;
                // Times past the day's end carry over into the date, as the tick output does.
                const core::DateParts t = core::SplitDate(tag + core::TimeSerial(stunde, minute + verschiebung, 0));
                schreibe(Zwei(t.day) + Zwei(t.month) + Zwei(t.year), Zwei(t.hour) + Zwei(t.minute) + "00", f[3], f[4],
                         f[5], f[6], f[7]);
                continue;
            }
            std::string& d = f[1];
            // Heading and marker lines of the daily layouts are skipped here, before the date
            // check that would end the file.
            if (d.empty() || d == "HISTORY" || d == "BEGIN" || d == "END" || d.find("Datum") != std::string::npos)
                continue;
            if (d[0] == '"') d = d.size() >= 2 ? d.substr(1, d.size() - 2) : std::string();
            std::string ta, mo, ja;
            if (!DatumTeile(d, '.', ta, mo, ja)) throw FormatFehler{};
            if (!werteGut({&f[2], &f[3], &f[4], &f[5], &f[6]})) continue;
            const std::string datum = Zwei(Wert(r, ta)) + Zwei(Wert(r, mo)) + Zwei(Wert(r, ja));
            // schreibe takes close, high, low, open, volume, so each layout maps its own columns:
            // types 1 and 2 have the volume in f[3], types 3 and 4 the close in f[5], type 5 the
            // open in f[3].
            if (dateityp <= 2) schreibe(datum, "000000", f[2], f[4], f[5], f[6], f[3]);
            else if (dateityp <= 4) schreibe(datum, "000000", f[5], f[3], f[4], f[2], f[6]);
            else schreibe(datum, "000000", f[2], f[4], f[5], f[3], f[6]);
        }
    } catch (...) {
        // Falls through on purpose, so that the report and the writing below still happen after an
        // error.
        ok = false;
    }
    LeseberichtMelden(r, "CSV-Kursdatei", LeseFolge::ZeilenUebergangen);
    // What was written so far stays on disk, also after a format error.
    try {
        if (tick) core::fs::ReplaceFile(ziel, bytes);
        else if (asc) asc->commit();
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        if (d_.fehler) d_.fehler(kFormatFehler);
        return {};
    }
    // Reached only by a file converted to its end; a partly written one is neither imported nor
    // returned.
    if (d_.importieren) d_.importieren(ziel);
    return ziel;
}

}  // namespace tix

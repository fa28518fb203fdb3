/*
 * Supplies the adapter's small services: the protocol with its trace, a short wait, the start of
 * other programs, and the code table that gives each vendor code its item mask. The protocol keeps
 * its lines in memory and passes them to hooks, so it works without a window. The table has to be
 * read with tfc_tabelle_lesen before tfc_zuordnen can find anything; both return 0 for success and
 * 1 otherwise, and the caller decides by that whether to have the table rebuilt.
 */
#include "apps/feedadapter/hapl_protokoll.h"

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <chrono>

namespace hapl {

std::string Zeittext()
{
    return tix::ZeitHMS(core::clock::Now());
}

void Protokoll::zeile(const std::string& text)
{
    // A full protocol is emptied as a whole, so the new line becomes its first. The hook is called
    // after the line is stored.
    if (zeilen_.size() >= kMaxZeilen) zeilen_.clear();
    zeilen_.push_back(text);
    if (beiZeile) beiZeile(text);
}

void Protokoll::trace(std::string_view mark)
{
    if (!traceAn) return;
    tracetext += mark;
    // Marks are collected and written in one line with the 101st of them. Text and counter start
    // again even when no file is set, so the text does not grow without end.
    if (++tracezahl > 100) {
        if (tracedatei) tracedatei(Zeittext() + " " + tracetext);
        tracetext.clear();
        tracezahl = 0;
    }
}

// Positions count from 1 and 0 means not found, also for an empty part. In "/usr/bin/x" the last
// "/" is at 9, and the first 9 characters are the folder with its closing slash.
int letzte_position(std::string_view text, std::string_view part)
{
    if (part.empty() || part.size() > text.size()) return 0;
    const auto pos = text.rfind(part);
    return pos == std::string_view::npos ? 0 : int(pos) + 1;
}

void warte_tick(int32_t ms)
{
    if (ms < 0) return;
    // Waits for the tick count to change from its value at entry. The loop is busy and handles no
    // events meanwhile; a negative argument returns at once.
    const uint32_t start = core::clock::TickCount();
    // A frozen test clock never steps: give up after 20 ms of real time.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (core::clock::TickCount() == start && std::chrono::steady_clock::now() < ende) {
    }
}

// Splits the command line at blanks, with no regard to quotes, so neither the program name nor an
// argument can contain one. The first word is the program, the rest its arguments. A missing
// program or a missing starter gives 0; otherwise the starter's result is returned.
int64_t Programmstarter::programm_starten(const std::string& kommandozeile)
{
    std::string zeile = kommandozeile;
    while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
    std::vector<std::string> worte;
    std::size_t i = 0;
    while (i < zeile.size()) {
        while (i < zeile.size() && zeile[i] == ' ') ++i;
        const std::size_t anfang = i;
        while (i < zeile.size() && zeile[i] != ' ') ++i;
        if (i > anfang) worte.push_back(zeile.substr(anfang, i - anfang));
    }
    const std::string program = worte.empty() ? std::string() : worte.front();
    if (program.empty() || !core::fs::IsFile(program)) {
        // The same command line is reported only once in a row, so a start tried again and again
        // does not raise a message each time. Another missing command line in between makes it
        // reportable again.
        if (kommandozeile == zuletztFehlend) return 0;
        if (meldung)
            meldung("Die Datei " + kommandozeile + " gibt es nicht !\r\nZentick-Verzeichnis: " +
                    core::fs::CurrentFolder());
        zuletztFehlend = kommandozeile;
        return 0;
    }
    std::string pfad = core::fs::Resolve(program);
    if (pfad.empty() || pfad[0] != '/') pfad = core::fs::CurrentFolder() + pfad;
    std::string ordner = core::fs::CurrentFolder();
    if (const int p = letzte_position(pfad, "/"); p > 0) ordner = pfad.substr(0, std::size_t(p));
    // Tested after the file, so a missing program is reported even where no starter is set.
    if (!starten) return 0;
    return starten(pfad, std::vector<std::string>(worte.begin() + 1, worte.end()), ordner);
}

int TfcTabelle::tfc_tabelle_lesen(Protokoll& prot)
{
    // Emptied before the file test: a missing file leaves an empty table, not the entries of an
    // earlier read.
    eintraege.clear();
    if (!core::fs::IsFile("qvtfc.dat")) return 1;
    prot.zeile("Open qvtfc.dat");
    // A line for each code of a 16-bit table, two whole numbers of at most eleven characters.
    core::Lesebericht bericht("qvtfc.dat", std::size_t(65536) * 32, core::Lesebericht::Einteilung::Zeilen);
    for (std::string z; bericht.Zeile(z); z.clear()) {
        // Blank lines are passed over without a report, while a line without a comma is reported
        // as wrong. Neither stops the reading, so the result is 0 even if lines were dropped.
        if (!bericht.Genommen() || z.find_first_not_of(" \t") == std::string::npos) continue;
        const auto komma = z.find(',');
        if (komma == std::string::npos) {
            bericht.Falsch("kein Paar aus Code und Nummer");
            continue;
        }
        const auto code = bericht.Wert(std::string_view(z).substr(0, komma), core::zahlbereich::Int32);
        const auto nummer = bericht.Wert(std::string_view(z).substr(komma + 1), core::zahlbereich::Int32);
        if (code && nummer) eintraege.emplace_back(int32_t(*code), int32_t(*nummer));
    }
    tix::LeseberichtMelden(bericht, "Tenfore-Codetabelle", tix::LeseFolge::ZeilenUebergangen);
    prot.zeile("Close qvtfc.dat" + core::Str(int32_t(eintraege.size())));
    return 0;
}

namespace {
// Reads hex digits up to the first other character; a text without any gives 0. "12AB" gives 4779
// and "8001" gives -32767, but "08001" has five digits and gives 32769. The table's codes must
// follow the same rule to match.
int32_t tfc_hexwert(std::string_view text)
{
    uint32_t wert = 0;
    int ziffern = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else break;
        wert = (wert << 4) | uint32_t(d);
        ++ziffern;
    }
    // Up to four digits the old hex reading gives a 16-bit Integer, so 8000..FFFF are negative.
    if (ziffern <= 4) return int32_t(int16_t(uint16_t(wert)));
    return int32_t(wert);
}
}  // namespace

// Index 0 is a filler and stays 0. The last four characters of a text are not part of the code, so
// "12AB.XYZ" is looked up as 12AB. A text shorter than five characters has no code; it keeps 0 and
// does not count as a failure.
int TfcTabelle::tfc_zuordnen(const std::vector<std::string>& tfcText, std::vector<int16_t>& tfcNummer) const
{
    int ergebnis = 0;
    tfcNummer.assign(tfcText.size(), 0);
    for (std::size_t j = 1; j < tfcText.size(); ++j) {
        const std::string& t = tfcText[j];
        if (t.size() < 5) continue;
        const int32_t code = tfc_hexwert(std::string_view(t).substr(0, t.size() - 4));
        bool gefunden = false;
        // The first entry with the code wins, so a later duplicate in the file has no effect. One
        // code without an entry makes the result 1, but the loop goes on and the other securities
        // still get their numbers.
        for (const auto& [c, n] : eintraege) {
            if (c == code) {
                tfcNummer[j] = int16_t(n);
                gefunden = true;
                break;
            }
        }
        if (!gefunden) ergebnis = 1;
    }
    return ergebnis;
}

}  // namespace hapl

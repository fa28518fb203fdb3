/*
 * Reports files that are damaged, too large or not writable, and keeps a damaged or oversized one
 * under a free side name where that succeeds. The reading functions find the problem, set the file
 * aside first and then build the notice, because its text names the side copy. A set of paths
 * shared by the reports limits the notice to one per file and kind, while damage is logged each
 * time.
 */
#include "core/damaged_files.h"

#include "core/boxes.h"
#include "core/protocol_log.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/write_failures.h"

#include <cstdio>
#include <set>

namespace tix {
namespace {

// The files named to the user in this run, by their path as the file system spells it.
std::set<std::string> dfGenannt;

// The prefix keeps the kinds apart: a file already named as damaged ("B:") can still be named once
// as not writable ("S:"). True only for the call that adds the entry.
bool dfErstesMal(const std::string& pfad, const char* art)
{
    return dfGenannt.insert(std::string(art) + core::fs::Resolve(pfad)).second;
}

}  // namespace

std::string VerworfenName(const std::string& pfad) { return pfad + ".verworfen"; }

std::string GekuerztText(int64_t laenge, int64_t soll)
{
    return "sie ist gekürzt (" + std::to_string(laenge) + " von " + std::to_string(soll) + " Bytes)";
}

// Goes to the plain side name without looking for a free one, so pieces discarded at different
// times gather in one file.
void BeiseiteAnhaengen(const std::string& pfad, std::string_view bytes)
{
    core::fs::AppendBytes(VerworfenName(pfad), bytes);
}

namespace {

// For kurse.dat the names tried are kurse.dat.verworfen, then kurse.dat.verworfen.2 up to .99, so
// earlier side copies are not overwritten. Empty when all are taken, which the callers treat like
// a failed rename or copy.
std::string dfFreieAblage(const std::string& pfad)
{
    for (int n = 1; n <= 99; ++n) {
        const std::string ablage = VerworfenName(pfad) + (n == 1 ? "" : "." + std::to_string(n));
        if (!core::fs::Exists(ablage)) return ablage;
    }
    return {};
}

}  // namespace

// After success nothing is left under pfad; an empty result means the file was not moved, and the
// notices then leave out the side name.
std::string Beiseitelegen(const std::string& pfad)
{
    const std::string ablage = dfFreieAblage(pfad);
    return !ablage.empty() && core::fs::Rename(pfad, ablage) ? ablage : std::string();
}

// Unlike Beiseitelegen this leaves the file in place, for the case where part of it was read and
// it stays in use.
std::string BeiseiteKopieren(const std::string& pfad)
{
    const std::string ablage = dfFreieAblage(pfad);
    return !ablage.empty() && core::fs::Copy(pfad, ablage) ? ablage : std::string();
}

namespace {
// The program's name for the stderr copy of its file notices; empty in the main program.
std::string dfProgramm;

void dfHinweis(const std::string& text)
{
    if (!dfProgramm.empty()) std::fprintf(stderr, "%s: %s\n", dfProgramm.c_str(), text.c_str());
    HinweisDazu(text);
}
}  // namespace

void DateiBeschaedigt(const std::string& pfad, const std::string& hinweis)
{
    Padd2("F:" + hinweis);
    if (dfErstesMal(pfad, "B:")) dfHinweis(hinweis);
}

// Looks only, without marking the file as named; the key must be built as in dfErstesMal.
bool BeschaedigtGenannt(const std::string& pfad) { return dfGenannt.count("B:" + core::fs::Resolve(pfad)) != 0; }

namespace {
int dfNichtGeschrieben = 0;
}  // namespace

int NichtGeschriebenGenannt() { return dfNichtGeschrieben; }

void NichtGeschriebeneMelden()
{
    core::fs::SetWriteFailureReport([](const std::string& pfad, int fehler) { DateiNichtGeschrieben(pfad, fehler); });
}

void DateiMeldungenStarten(const std::string& programm)
{
    dfProgramm = programm;
    NichtGeschriebeneMelden();
}

void DateiNichtGeschrieben(const std::string& pfad, int fehler)
{
    if (!dfErstesMal(pfad, "S:")) return;
    // Reached only after the check above, so repeated failures on one path count once.
    ++dfNichtGeschrieben;
    dfHinweis("Die Datei " + pfad + " kann nicht geschrieben werden (" + core::errorText(fehler) +
                "). Ihre Änderungen darin werden nicht gespeichert, bis die Datei wieder beschreibbar ist.");
}

void DateiZuGross(const std::string& pfad, int64_t laenge, const std::string& wasDrinSteht)
{
    // Moved before the notice is built, since the text says where the file went; laenge has to be
    // measured by the caller before this move.
    const std::string ablage = Beiseitelegen(pfad);
    DateiBeschaedigt(pfad, "Die Datei " + pfad + (wasDrinSteht.empty() ? "" : " (" + wasDrinSteht + ")") + " ist mit" +
                               core::Str(laenge) + " Bytes größer, als sie sein kann, und wird nicht gelesen" +
                               (ablage.empty() ? "." : "; sie ist als " + ablage + " aufbewahrt."));
}

core::TextReader LiesBegrenzt(const std::string& pfad, std::size_t maxBytes, const std::string& wasDrinSteht)
{
    core::TextReader r(pfad, maxBytes);
    if (r.tooLarge()) DateiZuGross(pfad, core::fs::FileSize(pfad), wasDrinSteht);
    return r;
}

// Derives a size limit from the count in the file's first field, reading only the head. A count of
// 10 with jeEintrag 20 and dazu 5 allows 64 + 5 + 200 = 269 bytes; a missing or refused count adds
// nothing and leaves 69.
std::size_t GrenzeNachAnzahl(const std::string& pfad, std::size_t jeEintrag, std::size_t dazu)
{
    constexpr std::size_t kKopf = 64;
    const auto kopf = core::fs::ReadHead(pfad, kKopf);
    const auto anzahl = kopf ? core::TextReader::FromText(*kopf).field() : std::nullopt;
    const core::Zahlpruefung n = core::PruefeZahltext(anzahl.value_or(""), core::zahlbereich::Anzahl32);
    return kKopf + dazu + (n ? static_cast<std::size_t>(*n.wert) : 0) * jeEintrag;
}

bool EndetMitZeilenende(const std::string& pfad)
{
    const auto bytes = core::fs::ReadBytes(pfad);
    // A file that cannot be read gives false, the same as one that stops inside a line.
    return bytes && !core::StopsInsideLine(*bytes);
}

// Returns true when something was reported. Size is checked first and ends the matter; otherwise a
// file of which nothing was taken is moved away, and one taken in part is copied and stays.
bool LeseberichtMelden(const core::Lesebericht& l, const std::string& wasDrinSteht, LeseFolge folge)
{
    if (l.Leser().tooLarge()) {
        const std::string pfad = core::fs::Resolve(l.Pfad());
        DateiZuGross(pfad, core::fs::FileSize(pfad), wasDrinSteht);
        return true;
    }
    if (!l.Beschaedigt()) return false;
    // Named as the file system spells it: the program asks for some files in another case.
    const std::string pfad = core::fs::Resolve(l.Pfad());
    std::string folgeText;
    if (l.NichtsGenommen()) {
        // Nothing of it could be taken: the program goes on as without the file.
        const std::string ablage = Beiseitelegen(pfad);
        folgeText = "Sie wird nicht gelesen" + (ablage.empty() ? std::string(".") : "; sie ist als " + ablage + " aufbewahrt.");
    } else {
        // Only WerteBleiben promises the previous values; the other outcomes speak of the
        // defaults.
        const std::string bleiben = folge == LeseFolge::WerteBleiben ? "ihre bisherigen Werte" : "ihre Vorgaben";
        if (l.Gezaehlt())
            folgeText = folge == LeseFolge::ZeilenUebergangen ? "Zeilen, die nicht gelesen werden können, werden übergangen."
                        : folge == LeseFolge::AbDortVorgaben  ? "Die Angaben ab dort behalten ihre Vorgaben."
                                                              : "Werte, die nicht gelesen werden können, behalten " + bleiben + ".";
        else folgeText = "Gelesen wird, was sie enthält; die fehlenden Angaben behalten " + bleiben + ".";
        // The next save writes only what was taken: the file as it was is kept aside first, once a run.
        if (!BeschaedigtGenannt(pfad)) {
            // This has to come before DateiBeschaedigt below, which marks the path as named: in
            // the other order the copy would not be made. A later report in the same run finds the
            // mark and makes no further copy.
            const std::string ablage = BeiseiteKopieren(pfad);
            if (!ablage.empty()) folgeText += " Die Datei ist, wie sie war, als " + ablage + " aufbewahrt.";
        }
    }
    DateiBeschaedigt(pfad, "Die Datei " + pfad + (wasDrinSteht.empty() ? "" : " (" + wasDrinSteht + ")") + " ist beschädigt: " +
                               l.Befund() + ". " + folgeText);
    return true;
}

// Afterwards each file can be named again, and a partly read one is copied aside again; the
// program name and the count of unwritten files stay.
void ResetDateiMeldungen() { dfGenannt.clear(); }

}  // namespace tix

/*
 * Keeps the lists that run over all securities: display rows, sort order, duplicate marks and the
 * stop date of a frozen one. The tables are indexed by security or row number from 1, entry 0
 * being unused, and WPAnzahl[0] bounds the loops. RegistriereSortierung connects the writers to
 * the hook and the table of follow-up files through which other parts of the program reach them.
 * The sort files store folder paths in row order, not security numbers.
 */
#include "data/securities/security_lists.h"

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/system_dat.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_trim.h"
#include "core/runtime/text_file.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/wp_satz.h"

#include <exception>
#include <unordered_set>

namespace tix {

// Indexed by security number; 1 marks a later security with an already used ticker.
std::vector<int16_t> DoppelWP(1, 0);
// Indexed by row, holding the security number shown there; 0 means not ordered yet.
std::vector<int16_t> SortReihenfolge(1, 0);

namespace {

bool sl_imOrdner(int16_t wp, const char* datei) { return core::fs::IsFile(OrdnerVonWP(wp) + "/" + datei); }

// The order of wps is the order of the lines. An exception while the lines are put together leaves
// before commit is reached.
void sl_schreibOrdnerliste(const std::string& datei, const std::vector<int16_t>& wps)
{
    core::TextWriter out(datei);
    for (int16_t wp : wps) out.line(core::PathToStored(OrdnerVonWP(wp)));
    out.commit();
}

}  // namespace

// The length n counts CP1252 bytes, not UTF-8 bytes: an umlaut takes one place of the field
// although it is two bytes in the returned text.
std::string WPFeld(const std::string& text, std::size_t n) { return core::Cp1252ToUtf8(core::FixedField(text, n)); }

// Takes the highest index, not the count, so 5 gives six entries. Existing marks stay, new ones
// are 0, and a negative bound leaves just entry 0.
void DimensioniereDoppelWP(int16_t bound)
{
    DoppelWP.resize(static_cast<std::size_t>(bound < 0 ? 0 : bound) + 1, 0);
}

// wp must lie within WPTabelle, which is indexed unchecked; the ticker and interval tables may be
// shorter and then give an empty text or 0.
std::string zonen_zeile(int16_t wp, int16_t modus, int16_t zonen)
{
    const WPSatz& s = WPTabelle[static_cast<std::size_t>(wp)];
    std::string z = core::StrTrim(static_cast<int32_t>(wp)) + " ";
    const std::string ticker = static_cast<std::size_t>(wp) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(wp)] : "";
    z += modus == 5 ? WPFeld(ticker, 15) : ticker;
    z += " " + WPFeld(s.Bezeichnung, 20) + " ";
    if (modus == 4) {
        // Minutes become hours: a start of 540 and a duration of 510 give 9.0 and 17.5 for
        // StundenText.
        z += StundenText(static_cast<float>(s.StartMinuten) / 60.0f) + "-" +
             StundenText(static_cast<float>(s.StartMinuten + s.DauerMinuten) / 60.0f) + " ";
    }
    if (modus == 5) {
        for (int k = 1; k <= 3; ++k) {
            if (k > 1) z += "/";
            const auto& t = IntervallTabelle[static_cast<std::size_t>(k)];
            z += core::Str(static_cast<std::size_t>(wp) < t.size() ? t[static_cast<std::size_t>(wp)].IntervallMinuten : 0.0f);
        }
    }
    if (zonen != 0) z += s.Zeitzonen.ZAnzahl != 0 ? " Zonen=" + core::Str(s.Zeitzonen.ZAnzahl) : " keine Zonen";
    return z;
}

// The result runs parallel to the list rows: entry i is the security shown in row i, counted from
// 0. Callers need it because modes 1 and 2 leave securities out, so a row does not tell the
// number. An unknown mode gives an empty list.
std::vector<int16_t> zonen_text(ListControl& liste, int16_t modus, int16_t zonen)
{
    std::vector<int16_t> zeilen;
    liste.clear();
    if (modus == 3) {
        // The 0 keeps the result in step with this extra row and stands for no security.
        liste.add("unbelegt");
        zeilen.push_back(0);
    }
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
        bool zeigen = false;
        switch (modus) {
        case 0: case 3: case 4: case 5: zeigen = true; break;
        case 1: zeigen = sl_imOrdner(wp, "stop.dat"); break;
        case 2: zeigen = !sl_imOrdner(wp, "extern.dat"); break;
        default: break;
        }
        if (!zeigen) continue;
        liste.add(zonen_zeile(wp, modus, zonen));
        zeilen.push_back(wp);
    }
    return zeilen;
}

// With backup 0 the .dat files are written, otherwise the .bak files of the slot: slot 3 and user
// window 2 give sort3.bak and sortu23.bak.
void machsortnames(int16_t backup, int16_t slot)
{
    if (ServerModus == 2) return;
    const std::string nr = core::StrTrim(static_cast<int32_t>(slot));
    if (backup == 0) Padd2("Sichere Sortierung sort.dat");
    else Padd2("Sichere Sortierung sortx.bak");
    const std::string haupt = Basispfad + (backup == 0 ? "sort.dat" : "sort" + nr + ".bak");

    // Rows the quote list has not ordered (yet) keep the table order.
    std::vector<int16_t> zeilen;
    for (int16_t r = 1; r <= WPAnzahl[0]; ++r) {
        int16_t wp = static_cast<std::size_t>(r) < SortReihenfolge.size() ? SortReihenfolge[static_cast<std::size_t>(r)] : 0;
        // Entries outside 1 to WPAnzahl[0], such as those left from a longer list, fall back to
        // the row's own number, as OrdnerVonWP needs an existing security.
        if (wp < 1 || wp > WPAnzahl[0]) wp = r;
        zeilen.push_back(wp);
    }
    // The user list's file is written also when the main list's fails: each is named by its
    // writer, and the first failure reaches the caller afterwards.
    std::exception_ptr fehler;
    try {
        sl_schreibOrdnerliste(haupt, zeilen);
    } catch (...) {
        fehler = std::current_exception();
    }

    std::vector<int16_t> user;
    for (int16_t r = 1; r <= UserZeilen && static_cast<std::size_t>(r) < UserZeilenWP.size(); ++r)
        user.push_back(UserZeilenWP[static_cast<std::size_t>(r)]);
    const std::string fenster = core::StrTrim(static_cast<int32_t>(AktUserfenster));
    const std::string datei = Basispfad + "sortu" + fenster + (backup == 0 ? ".dat" : nr + ".bak");
    sl_schreibOrdnerliste(datei, user);
    if (fehler) std::rethrow_exception(fehler);
}

// Marks are only set here, never cleared, so one from an earlier run stays until the table is
// reset. Tickers A, B, A of normal securities mark number 3 alone.
void markiere_dubletten()
{
    const int16_t n = WPAnzahl[0];
    if (DoppelWP.size() < static_cast<std::size_t>(n) + 1) DimensioniereDoppelWP(n);
    // A normal security is a duplicate when an earlier normal one has its ticker field: one
    // pass with the fields seen so far (the pairwise comparison took 0.2 s for 3000 securities).
    std::unordered_set<std::string> gesehen;
    gesehen.reserve(static_cast<std::size_t>(std::max<int16_t>(n, 0)));
    for (int16_t i = 1; i <= n; ++i) {
        const WPSatz& s = WPTabelle[static_cast<std::size_t>(i)];
        // Other kinds neither get a mark nor enter the set, so a normal security sharing a ticker
        // with a combination stays unmarked.
        if (s.Art != wpart::Normal) continue;
        if (!gesehen.insert(core::FixedField(s.Ticker, 24)).second) DoppelWP[static_cast<std::size_t>(i)] = 1;
    }
}

// Returns the date as a day serial, which LiesOrdner compares with today's, or -1 when the file is
// missing or a part of the date is unusable.
int32_t lies_stopdatum(const std::string& pfad)
{
    if (!core::fs::IsFile(pfad)) return -1;
    // One date MM-DD-YYYY a line; the security dialog writes nothing else.
    core::Lesebericht l(pfad, 256);
    std::string wert;
    l.Text(wert);
    const auto p1 = wert.find('-');
    const auto p2 = p1 == std::string::npos ? std::string::npos : wert.find('-', p1 + 1);
    std::optional<double> monat, tag, jahr;
    if (p1 != std::string::npos) {
        std::string jahrText = p2 == std::string::npos ? std::string() : core::Trim(wert.substr(p2 + 1));
        monat = l.Wert(wert.substr(0, p1), {1, 12, true});
        // For 03-15-2024 the dashes are at 2 and 5, so the day is the two characters from position
        // 3.
        tag = l.Wert(wert.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1), {1, 31, true});
        jahr = l.Wert(jahrText, {0, 9999, true});
        // The test goes by the length of the trimmed text, not the value: 24 becomes 2024 and 97
        // becomes 1997, while 0024 is not shifted.
        if (jahr && jahrText.size() <= 2) *jahr += *jahr < 30 ? 2000 : 1900;
    }
    // Reported before the checks below, so that a rejected date is reported too.
    LeseberichtMelden(l, "Stoppdatum des Wertpapiers", LeseFolge::WerteErsetzt);
    // A date whose parts are no day of the calendar stops nothing.
    if (!monat || !tag || !jahr) return -1;
    return static_cast<int32_t>(core::DateSerial(static_cast<int>(*jahr), static_cast<int>(*monat), static_cast<int>(*tag)));
}

void lies_vudi()
{
    // The file carries nothing any more; a missing one is not created here.
    if (core::fs::IsFile(Basispfad + "Vudi.dat")) core::RecordFile f(Basispfad + "Vudi.dat", 1, core::RecordFile::Mode::Read);
}

void schreib_vudi() { core::fs::ReplaceFile(Basispfad + "Vudi.dat", ""); }

void RegistriereSortierung()
{
    hooks::machsortnames = [](int16_t backup, int16_t slot) { machsortnames(backup, slot); };
    SystemDatFolgedateien[folgedatei::Vudi] = schreib_vudi;
}

// Both tables shrink to the unused entry 0 and must be dimensioned again before use by number;
// markiere_dubletten does so itself for DoppelWP. The registered hooks stay.
void ResetSecurityLists()
{
    DoppelWP.assign(1, 0);
    SortReihenfolge.assign(1, 0);
}

}  // namespace tix

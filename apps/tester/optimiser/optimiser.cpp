/*
 * Walks a grid of up to ten optimisation parameters, backtests its combinations and keeps a text
 * line for each result that passes the minimum profit and trade limits. Lauf drives this, either
 * on its own thread or with workers whose results it takes in serial order, and hands over to
 * EndeDesLaufs however the run went. The text list is the shared state: rows 0 and 1 are headings
 * and results begin at row 2. Sorting, loading, showing a row and exporting a trading system read
 * parameters and figures back out of those lines. MakroBlock calls the same methods from a macro.
 */
#include "apps/tester/optimiser/optimiser.h"

#include "apps/tester/backtest/backtest_engine.h"
#include "apps/tester/backtest/backtest_results.h"
#include "apps/tester/backtest/formula_host.h"
#include "apps/tester/frame/indicator_binding.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/printer_font.h"
#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/sort_routines.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/macros/macro_interpreter.h"
#include "apps/tester/optimiser/parallel_backtests.h"
#include "apps/tester/optimiser/result_lines.h"
#include "apps/tester/quotes/quote_loading.h"
#include "apps/tester/systems/system_store.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "formats/handelssystem_datei.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <utility>
#include <unistd.h>

namespace trev {

namespace {

// Works byte by byte; the cast to unsigned char is needed because toupper is undefined for
// negative values, which bytes above 127 would be where char is signed.
std::string op_gross(std::string t)
{
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// Rounds to the nearest whole number, halves to the even one in the default rounding mode: "2.5"
// gives 2 and "3.5" gives 4.
int32_t op_ganz(const std::string& t) { return static_cast<int32_t>(std::nearbyint(core::Val(t))); }

// For a text that is empty or all blanks the search returns npos, and npos + 1 wraps to 0, so the
// whole text is erased.
std::string op_ohneEndBlanks(std::string t)
{
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

// The next combination, the innermost loop first; false after the last.
bool op_weiter(std::array<int64_t, 11>& i, const std::array<int64_t, 11>& laeufe)
{
    // Index 0 is unused, so k stops at 1 and cannot wrap. With 3 passes in loop 10, a counter of 2
    // there goes to 3, falls back to 0 and carries into loop 9. After the last combination all
    // counters stand at 0 again. The counter is raised before it is compared, so a loop without
    // any pass must be caught by the caller.
    for (size_t k = 10; k >= 1; --k) {
        if (++i[k] < laeufe[k]) return true;
        i[k] = 0;
    }
    return false;
}

float op_sekunden(uint32_t seit) { return static_cast<float>(core::clock::TickCount() - seit) / 1000.0f; }

// The marker letters of the sort keys by index, and the caption that names the next key.
constexpr const char* kMarker = "GPNDMIVTLS";
// Shifted by one against kMarker on purpose: after sorting by kMarker[0], 'G', the button shows
// entry 0, "S: Profit", because 'P' comes next. After 'S', the last key, it shows "S: Gewinnv."
// for the return to 'G'. Change both tables together.
const char* const kSortCaption[10] = {"S: Profit", "S: Nummer", "S: Drawdown", "S: M.Drawd.", "S: I.Drawdown",
                                      "S: PlusMinus", "S: Trades", "S: LongProfit", "S: ShortProfit", "S: Gewinnv."};

}  // namespace

Optimierer::Optimierer(TesterModel& m, Nachbarn& n) : m_(m), n_(n)
{
    // Only the default chooser, which can be replaced. SchreibHSystem treats an unset chooser and
    // an empty answer alike and writes nothing.
    dateiWahl = [](const std::string& titel, const std::string& name) {
        return DateiWahl(titel, ".", "Handelssysteme|*.h*", name, true);
    };
}

// Every backtest made on this thread goes through here, so a set backtest hook replaces them all.
// werkstatt refuses to start workers while the hook is set, since their results would not come
// from it.
ErgebnisSatz Optimierer::rechne(const std::array<float, 13>& werte, int32_t minTage, int16_t flags, int16_t behalte)
{
    if (backtest) return backtest(werte, minTage, flags, behalte);
    return RechneParametersatz(m_, n_, werte, minTage, flags, n_.chart, n_.liste, behalte);
}

// Returns null whenever the run has to be serial; Lauf then calls rechne for every combination. On
// success vorbereitung holds the notices of the single shared preparation, which Lauf shows again
// with each worker's result.
std::unique_ptr<ParalleleBacktests> Optimierer::werkstatt(Meldungsfang::Liste& vorbereitung)
{
    // Kerne of 1 forces the serial run, a larger number asks for that many workers, and 0 or less
    // takes the count from Rechenkerne.
    if (backtest || Kerne == 1 || !dynamic_cast<TesterFormelRechner*>(n_.formeln)) return nullptr;
    int werker = Kerne > 0 ? Kerne : Rechenkerne();
    if (werker < 2) return nullptr;
    // A missing library is reported by the first serial backtest, in its place.
    try {
        Qvx4.Einsprung("vcopy");
    } catch (const core::RuntimeError&) {
        return nullptr;
    }
    // Every backtest of the run reads the same system file: one preparation serves them all.
    int16_t zeilen = 0;
    bool rechnen = false;
    // The flag covers the preparation only. Nothing can leave this block by an exception, because
    // the catch below turns a failure into "serial", so the reset after it is always reached.
    m_.BacktestLaeuft = 1;
    try {
        Meldungsfang fang;
        rechnen = SystemVorbereiten(m_, 0, zeilen);
        vorbereitung = std::move(fang.eintraege);
    } catch (...) {
        rechnen = false;
    }
    m_.BacktestLaeuft = 0;
    if (!rechnen) return nullptr;
    // RND draws from one sequence for the whole program: its runs only give the serial numbers
    // in the serial order.
    const SystemSatz& s = m_.Arbeitssystem;
    // Looks for the letters anywhere and in either case, so a longer name that merely contains RND
    // also keeps the run serial. That costs time but never changes the numbers.
    auto zieht = [](const std::string& t) { return op_gross(t).find("RND") != std::string::npos; };
    if (std::any_of(s.Formeln.begin(), s.Formeln.end(), zieht) || std::any_of(s.Bedingungen.begin(), s.Bedingungen.end(), zieht))
        return nullptr;
    // Each worker keeps its rows over the range: no more of them than a quarter of the memory holds.
    const double proWerker = (zeilen + 32.0) * (m_.BisBar - m_.VonBar + 3.0) * sizeof(float);
    const double speicher = double(::sysconf(_SC_PHYS_PAGES)) * double(::sysconf(_SC_PAGE_SIZE));
    // With 18 rows and BisBar - VonBar = 9997, a worker is reckoned at 50 * 10000 * 4 = 2,000,000
    // bytes; on 32,000,000 bytes of memory a quarter holds 4 workers, even if 16 were wanted. The
    // lower bound of 1 keeps the cast in range, and the next check turns that 1 into a serial run.
    if (speicher > 0) werker = static_cast<int>(std::min<double>(werker, std::max(1.0, speicher / 4 / proWerker)));
    if (werker < 2) return nullptr;
    auto werk = std::make_unique<ParalleleBacktests>(m_, zeilen, werker);
    KerneImLauf = werk->werker();
    return werk;
}

void Optimierer::Ereignisse() { core::PumpEvents(); }

void Optimierer::zeichne()
{
    if (neuZeichnen) neuZeichnen();
}

void Optimierer::programmbedienung(int16_t ein)
{
    if (hauptmenues) hauptmenues(ein != 0);
}

// Compares the field letters the system needs with what is there: -1 when they are loaded, -2 when
// only the quote file has them and it must be read again, 0 when neither has them. Order and
// blanks do not count: "OHLC" is satisfied by a loaded "CLOHV". A system that needs no letters
// gets -1.
int16_t Optimierer::checkfelder() const
{
    const std::string& f = m_.AktSystem.Feldbuchstaben;
    const std::string& geladen = m_.kurse.GeladeneFelder;
    if (f == geladen) return -1;
    auto alle = [&](const std::string& in) {
        for (char c : f)
            if (c != ' ' && in.find(c) == std::string::npos) return false;
        return true;
    };
    if (alle(geladen)) return -1;
    if (alle(m_.kurse.Dateifelder)) return -2;
    return 0;
}

// Only leaves a request. Lauf looks at it after each combination, so the one being computed is
// still finished and, if accepted, listed.
void Optimierer::Stop() { m_.StopAnfrage[0] = -1; }

// index 0 begins a new list and point table, 1 (the macro's PLUS) adds to the existing ones, and 2
// continues a stopped run, which the question below can make out of a 0.
void Optimierer::Lauf(int16_t index)
{
    SystemSatz& sys = m_.AktSystem;
    // Every run begins with an empty log file; one that cannot be created is not kept.
    if (!sys.Logdatei.empty()) {
        try {
            core::TextWriter(sys.Logdatei).commit();
        } catch (...) {
            sys.Logdatei.clear();
        }
    }
    if (index == 0 && stopflag == -1 && tix::Frage("Die abgebrochene Berechnung fortsetzen ?") == 6) index = 2;
    stopflag = 0;
    // A stop request is for a run that is going: one left from before (the end of a macro sets
    // one) would end this run after its first combination.
    m_.StopAnfrage[0] = 0;
    // Without bars every combination would come out as an empty result (or a system's fields as
    // missing): say so instead.
    auto keineKurse = [this] {
        if (m_.kurse.AnzahlBars > 0) return false;
        Meldung("Es sind keine Kurse zum Testen geladen: bitte zuerst unter \"Kurse:\" eine Kursdatei wählen.");
        return true;
    };
    const int16_t felder = checkfelder();
    if (felder == 0) {
        keineKurse();
        return;
    }
    if (felder == -2) {
        LadeKursdatei(m_, m_.Kursliste.text);
    }
    // Asked only after the possible reload, because loading the quote file again can change the
    // number of bars.
    if (keineKurse()) return;
    m_.setzeStatus("OPTIMIERUNG ");
    // The 64-bit count is capped before it is narrowed. It serves the display and the estimate of
    // the remaining time; the loops themselves end by their pass counts.
    const auto gesamt = static_cast<int32_t>(std::min<int64_t>(AnzahlKombinationen(sys), INT32_MAX));
    Label1 = EinstellZeile(m_);
    const uint32_t start1 = core::clock::TickCount();
    // Sortiere moves on to the next key before it sorts, so -1 makes the first sort after a run
    // use key 0, the one the caption names.
    Sortierschluessel = -1;
    SortCaption = "S: Gewinnv.";
    // The controls stay locked until EndeDesLaufs unlocks them. That is why the computing below
    // sits in a try block that lets nothing out: an exception passing through would skip the
    // unlocking.
    if (bedienbar) bedienbar(false);
    programmbedienung(0);

    // Declared outside the try block because EndeDesLaufs needs the ranges even when the run fails
    // early; whatever was not filled by then is 0.
    std::array<float, 11> von{}, bis{}, schritt{};
    std::unique_ptr<core::TextWriter> log;
    bool abgewiesen = false;
    try {
        const float schaetzung = ZaehleKombinationen(sys);
        if (index == 0) {
            // The estimate is compared with the limit while it is still a float, so a huge grid
            // never reaches the integer conversion. The table gets one slot more than its maximum
            // because points are numbered from 1.
            OptiPunktMax = schaetzung >= kPunktGrenze ? kPunktGrenze : static_cast<int32_t>(std::nearbyint(schaetzung));
            OptiPunkte.assign(static_cast<size_t>(OptiPunktMax) + 1, OptiPunktSatz{});
            OptiBereich = {};
            OptiRaster = {};
        } else {
            // Plus before any list exists has no table to grow: nothing is computed.
            if (OptiPunktMax < 0) throw std::runtime_error("keine Punkttabelle");
            // Added up as double and capped before the cast, so the sum cannot overflow. The
            // resize keeps the points already there, and the new ones follow behind OptiPunktZahl.
            OptiPunktMax = std::min<int32_t>(static_cast<int32_t>(std::min<double>(OptiPunktMax + double(schaetzung), kPunktGrenze)),
                                             kPunktGrenze);
            OptiPunkte.resize(static_cast<size_t>(OptiPunktMax) + 1);
        }
        m_.bt.Ergebnisse = {};
        int L = 0;
        // Runs downwards so that L becomes the highest loop with a step: with steps in loops 1 and
        // 3 only, L is 3. L is then used for the column width and for each result line. A step of
        // 0 is replaced by 9999, which EndeDesLaufs recognises as "no step".
        for (size_t k = 10; k >= 1; --k) {
            von[k] = static_cast<float>(sys.OptiVon[k]);
            bis[k] = static_cast<float>(sys.OptiBis[k]);
            schritt[k] = static_cast<float>(sys.OptiSchritt[k]);
            if (schritt[k] == 0) schritt[k] = 9999;
            else if (L == 0) L = static_cast<int>(k);
        }
        // Continues from the outermost loop's value only. A run stopped at O1 = 3, O2 = 7 goes on
        // with O1 = 3 and O2 at its start.
        if (index == 2) von[1] = Fortsetzwert[1];
        const int16_t W = Spaltenbreite(sys, L);
        if (index == 0) {
            Liste.clear();
            // Listenstand goes up wherever existing rows are dropped, replaced or reordered, but
            // not when a result is appended. A new method that changes rows has to raise it too.
            ++Listenstand;
            Liste.push_back(Kopfzeile0(m_));
            Liste.push_back(Kopfzeile1(W));
            OptiPunktZahl = 0;
        }
        if (!sys.Logdatei.empty()) {
            log = std::make_unique<core::TextWriter>(sys.Logdatei, true);
            if (index == 0) {
                log->line(Liste[0]);
                log->line(Liste[1]);
            }
        }
        // When this comes back as 1 or more, it is the number of the loop whose value is the
        // minimum days. MinTageWert is then set anew for each combination; otherwise the base
        // value holds for the whole run.
        int minParameter = 0;
        sys.MinTageWert = MinTageGrundwert(sys, minParameter);
        const uint32_t start2 = core::clock::TickCount();
        // Doppelklick does nothing while this is set, so a click during the run cannot start a
        // second backtest on the same model.
        Laeuft = -1;
        zeichne();

        std::array<int64_t, 11> laeufe{}, i{};
        // Each loop's counter values as its 64-bit counter adds them up, pass by pass.
        std::array<std::vector<double>, 11> stufen{};
        for (size_t k = 1; k <= 10; ++k) {
            laeufe[k] = Schleifendurchlaeufe(von[k], bis[k], schritt[k], Zaehler::Bit64);
            stufen[k] = Schleifenwerte(von[k], bis[k], schritt[k]);
        }
        std::array<double, 11> zaehler{};
        // Starts as a copy because belege writes only elements 1 to 10; the others keep the values
        // the model had.
        std::array<float, 13> werte = m_.bt.OptiWerte;
        int32_t kombination = 0;
        bool gestoppt = false;
        // Ten nested loops, O1 outermost, walked as an odometer over the pass counts.
        bool leer = false;
        // One loop without a pass means there is no combination at all. It has to be found here
        // because op_weiter would simply step over the empty loop.
        for (size_t k = 1; k <= 10; ++k) leer = leer || laeufe[k] == 0;
        // Turns the pass numbers into parameter values, in z as double and in w as float. It
        // returns true only if all ten loops stand exactly on their end value. A loop from 1 to 10
        // in steps of 4 takes 1, 5 and 9 and never meets 10, so such a grid has no combination
        // that is "at the end".
        auto belege = [&](const std::array<int64_t, 11>& stand, std::array<double, 11>& z, std::array<float, 13>& w) {
            bool amEnde = true;
            for (size_t k = 1; k <= 10; ++k) {
                const auto n = static_cast<size_t>(stand[k]);
                // stufen may hold fewer values than the loop has passes; beyond its end the value
                // is calculated from start, step and pass number.
                z[k] = n < stufen[k].size() ? stufen[k][n] : Schleifenwert(von[k], schritt[k], stand[k]);
                w[k] = static_cast<float>(z[k]);
                amEnde = amEnde && z[k] == double(bis[k]);
            }
            return amEnde;
        };

        // The workers run ahead of the list: the combinations after the current one, in their
        // order. The last one and one that draws stay on this thread, so that the model ends
        // as the serial run leaves it.
        KerneImLauf = 0;
        Meldungsfang::Liste vorbereitung;
        std::unique_ptr<ParalleleBacktests> werk = leer ? nullptr : werkstatt(vorbereitung);
        std::deque<bool> vorrat;  // per combination handed out: true = a worker computes it
        // j runs ahead of i through the same sequence. vorrat has one entry for each combination
        // that j has passed and i has not yet taken, so both must advance by op_weiter with the
        // same pass counts.
        std::array<int64_t, 11> j = i;
        bool jOffen = werk != nullptr, alleAufgetragen = false;
        // Refilled in batches, so that the workers are woken once per batch, not per combination.
        // The results are taken in order: sixteen a worker ahead keep the others busy while one
        // of them waits for the processor on a loaded machine.
        auto nachfuellen = [&] {
            // With 4 workers the depth is 64: nothing happens while more than 32 entries wait,
            // then the queue is filled up to 64 or to the end of the grid.
            const size_t tiefe = 16 * static_cast<size_t>(werk->werker());
            if (vorrat.size() > tiefe / 2) return;
            bool neu = false;
            while (jOffen && vorrat.size() < tiefe) {
                std::array<double, 11> z{};
                std::array<float, 13> w = werte;
                const bool amEnde = belege(j, z, w);
                // Each job carries its own minimum days, since sys.MinTageWert still belongs to
                // the combination the list has reached, not to the one ahead.
                const int32_t minTage =
                    minParameter >= 1 ? static_cast<int32_t>(std::nearbyint(z[static_cast<size_t>(minParameter)])) : sys.MinTageWert;
                jOffen = op_weiter(j, laeufe);
                const bool aufWerker = jOffen && !amEnde;
                if (aufWerker) werk->auftrag(w, minTage), neu = true;
                vorrat.push_back(aufWerker);
            }
            // Waking the idle workers for nothing costs each result of the run's end a wake-up
            // of all of them.
            if (neu) werk->los();
            // The workers that run out of combinations end while the others compute the last ones.
            if (!jOffen && !std::exchange(alleAufgetragen, true)) werk->keineWeiteren();
        };
        // The combination before, for a model that must end as the serial run leaves it.
        struct Vorige {
            bool vomWerker = false;
            std::array<float, 13> werte{};
            int32_t minTage = 0;
        } vorige;
        // A worker's backtest is not in this thread's model, so the combination is computed again
        // here, without notices and with errors ignored. If it ran on this thread the model
        // already holds it and nothing is done.
        auto stillNachrechnen = [&](const Vorige& v) {
            if (!v.vomWerker) return;
            const Meldungsfang still;  // its notices were shown already
            core::IgnoreErrors([&] { rechne(v.werte, v.minTage, 0, 0); });
        };
        auto vomWerk = [&](int16_t flags) {
            // Events are handled while the result is awaited, so the window stays usable and a
            // stop request can arrive in that time.
            ParalleleBacktests::Ergebnis r = werk->naechstes([] { core::PumpEventsThrottled(); });
            // A run that failed fails again here, on the model of the run before it.
            if (r.fehler) {
                stillNachrechnen(vorige);
                return rechne(werte, sys.MinTageWert, flags, 0);
            }
            for (const auto& e : vorbereitung) Meldungsfang::zeige(e);
            for (const auto& e : r.meldungen) Meldungsfang::zeige(e);
            return r.satz;
        };

        while (!leer && !gestoppt) {
            // Must come before vorrat.front() below. As long as i stands on a combination, this
            // call leaves at least one entry in the queue; reading the front of an empty deque
            // would be undefined.
            if (werk) nachfuellen();
            const bool alleAmEnde = belege(i, zaehler, werte);
            if (m_.einst.Multitasking != 0) Verschnaufen(m_);
            ++kombination;
            const int16_t flags = alleAmEnde ? int16_t{5} : int16_t{0};
            Caption = core::Str(kombination) + " (" + core::Str(gesamt) + ") " + Text5Stellen(zaehler[1]) +
                      Text5Stellen(zaehler[2]) + Text5Stellen(zaehler[3]) + Text5Stellen(zaehler[4]);
            if (minParameter >= 1) sys.MinTageWert = static_cast<int32_t>(std::nearbyint(zaehler[static_cast<size_t>(minParameter)]));
            m_.bt.OptiWerte = werte;
            bool vomWerker = false;
            if (werk) {
                vomWerker = vorrat.front();
                vorrat.pop_front();
                // The last combination runs here; the workers end meanwhile.
                if (!vomWerker && werk->offen() == 0) werk->entlassen();
            }
            const ErgebnisSatz e = vomWerker ? vomWerk(flags) : rechne(werte, sys.MinTageWert, flags, 0);
            // Set only after the computation. Inside vomWerk vorige therefore still means the
            // combination before, while at the stop check further down it means the one just
            // finished.
            vorige = {vomWerker, werte, sys.MinTageWert};
            const std::string zeile = Ergebniszeile(zaehler, L, W, e, OptiPunktZahl);
            const float netto = NettoGewinn(e);
            // A system's own limit, when not 0, replaces the global one, and a global limit of 0
            // lets everything pass. The comparison is strict: with MindestgewinnFix 500 and a
            // global 1000, a net profit of 700 is accepted and exactly 500 is not.
            bool angenommen = m_.MindestgewinnFix != 0 ? netto > m_.MindestgewinnFix
                                                       : (m_.einst.MindestgewinnGlobal == 0 || netto > m_.einst.MindestgewinnGlobal);
            if (angenommen && m_.einst.MindesttradesGlobal > 0 && e.Trades[1] + e.Trades[2] < m_.einst.MindesttradesGlobal)
                angenommen = false;
            if (angenommen) {
                // Once the table is full the number stays at OptiPunktMax and later results
                // overwrite that last slot. If the table has no room for points, the check below
                // skips the write, while the text line is listed all the same.
                OptiPunktZahl = std::min(OptiPunktZahl + 1, OptiPunktMax);
                if (OptiPunktZahl > 0) {
                    OptiPunktSatz& p = OptiPunkte[static_cast<size_t>(OptiPunktZahl)];
                    // The point counts its four parameters from 0 and werte from 1: O[0] is the
                    // value of O1.
                    for (size_t k = 0; k < 4; ++k) p.O[k] = werte[k + 1];
                    p.Netto = netto;
                    p.MaxDrawdown = e.MaxDrawdown;
                    p.DrawdownProBar = e.DrawdownProBar;
                }
                Liste.push_back(zeile);
                // During a macro the list is not shortened, so it may grow beyond kListenGrenze.
                if (static_cast<int32_t>(Liste.size()) > kListenGrenze && !m_.MakroLaeuft()) ListeVoll();
                if (log) {
                    log->line(zeile);
                    log->commit();
                }
                if (Fensterzustand != 1) Auswahl = static_cast<int>(Liste.size()) - 1;
            }
            const float seit = op_sekunden(start2);
            // After 40 of 100 combinations in 20 seconds this gives 20 / 40 * 60 = 30 seconds. The
            // result is kept at 0 or more below, because the count may exceed the capped total.
            const float rest = seit / static_cast<float>(kombination) * static_cast<float>(gesamt - kombination);
            Label1 = "Rest : " + DauerText(std::max(0.0f, rest)) + " Zeilen:" + core::Str(static_cast<int32_t>(Liste.size()));
            zeichne();
            // Events, and so the window's repaint, at most every few milliseconds: painting the
            // list after every short backtest would keep this thread from taking the results.
            core::PumpEventsThrottled();
            if (m_.StopAnfrage[0] != 0) {
                // The model keeps the stopped combination's backtest, as the serial run leaves it.
                stillNachrechnen(vorige);
                Fortsetzwert[1] = werte[1];
                stopflag = -1;
                gestoppt = true;
                break;
            }
            if (!op_weiter(i, laeufe)) break;
        }
        // The workers' object is gone before EndeDesLaufs works on the model; on an exception,
        // unwinding the try block destroys it just as early.
        werk.reset();
        if (!gestoppt) {
            Laeuft = 0;
            Caption = "Optimierung ";
        }
    } catch (const SystemAbgewiesen&) {
        // Its notice is shown; every other combination would be refused the same way, and none
        // has a result to list.
        abgewiesen = true;
    } catch (...) {
        // Any failure of the run goes on with its end.
    }
    if (log) core::Quiet([&] { log->commit(); });
    EndeDesLaufs(von, bis, schritt, static_cast<float>(start1));
    // Has to follow EndeDesLaufs, which marks the result as valid for every kind of ending.
    if (abgewiesen) m_.ErgebnisGueltig = 0;
}

// The common end of finished, stopped and failed runs. The order matters: Laeuft must be 0 before
// the stop branch calls Doppelklick, which would otherwise return at once.
void Optimierer::EndeDesLaufs(const std::array<float, 11>& von, const std::array<float, 11>& bis,
                              const std::array<float, 11>& schritt, float startzeit)
{
    const std::string einstellung = EinstellZeile(m_);
    Label1 = "Zeit:" + DauerText(op_sekunden(static_cast<uint32_t>(startzeit))) + " Zeilen:" +
             core::Str(static_cast<int32_t>(Liste.size())) + einstellung;
    for (size_t k = 1; k <= 4; ++k) {
        // 0 counts as "not set yet", and otherwise the range only grows. If 5 to 20 is followed by
        // a Plus run of 10 to 30 in steps of 5, the range becomes 5 to 30 and the raster (30 - 5)
        // / 5 = 5.
        if (OptiBereich[1][k] == 0 || von[k] < OptiBereich[1][k]) OptiBereich[1][k] = von[k];
        if (OptiBereich[2][k] == 0 || bis[k] > OptiBereich[2][k]) OptiBereich[2][k] = bis[k];
        OptiRaster[k] = schritt[k] != 9999 && schritt[k] != 0 ? (OptiBereich[2][k] - OptiBereich[1][k]) / schritt[k] : 0;
    }
    Laeuft = 0;
    m_.ErgebnisGueltig = -1;
    if (bedienbar) bedienbar(true);
    programmbedienung(-1);
    core::Quiet([&] {
        if (!n_.liste) return;
        const std::string gewaehlt = Auswahl >= 0 && Auswahl < static_cast<int>(Liste.size()) ? Liste[static_cast<size_t>(Auswahl)] : std::string();
        n_.liste->setzeZeile(0, Liste.empty() ? std::string() : Liste[0]);
        n_.liste->setzeZeile(1, "Variable:" + (gewaehlt.find('P') != std::string::npos ? Parameterspalte(gewaehlt) : std::string()));
        n_.liste->setzeZeile(2, m_.StopsetAktiv != 0 ? "Stop: " + m_.StopsetName + " " + m_.GeladenesStopset.StopKommentar
                                                     : std::string("Systemeigenes Stop"));
    });
    if (m_.StopAnfrage[0] != 0) {
        m_.StopAnfrage[0] = 0;
        if (Liste.size() > 2) {
            Auswahl = static_cast<int>(Liste.size()) - 1;
            Doppelklick();
        }
        // A stopped run leaves the tail of the point table unused. The last slot whose O[0] is not
        // 0 becomes the new end: with room for 1000 points and 120 filled, 120 and the unused slot
        // 0 remain. A later Plus run adds its own estimate to this shortened maximum.
        int32_t neu = 0;
        for (int32_t j = OptiPunktMax; j >= 1; --j)
            if (j < static_cast<int32_t>(OptiPunkte.size()) && OptiPunkte[static_cast<size_t>(j)].O[0] != 0) {
                neu = j;
                break;
            }
        if (OptiPunktMax >= 0) {
            OptiPunktMax = neu;
            OptiPunkte.resize(static_cast<size_t>(neu) + 1);
            OptiPunktZahl = std::min(OptiPunktZahl, neu);
        }
    }
    m_.setzeStatus("READY");
    zeichne();
}

// Key 0 makes Sortiere move on to key 1, profit in descending order, so the rows cut from the end
// are those with the lowest profit.
void Optimierer::ListeVoll()
{
    Label1 = "Die Liste ist voll. Nun werden die besten Ergebnisse behalten und Platz geschaffen. Es geht gleich weiter...";
    zeichne();
    Sortierschluessel = 0;
    Sortiere();
    const auto anzahl = static_cast<int32_t>(Liste.size());
    // Drops the last 5001 rows but never the two headings: of 20000 rows, 14999 stay, 2 headings
    // and 14997 results.
    const int32_t bisIndex = std::max<int32_t>(2, anzahl - 5001);
    Liste.erase(Liste.begin() + bisIndex, Liste.end());
    ++Listenstand;
    Ereignisse();
}

// Each call moves to the next key and returns to 0 after 9. A caller that wants a certain key
// therefore sets the one before it, and 9 to get key 0.
void Optimierer::Sortiere()
{
    Sanduhr sanduhr;
    if (Liste.size() < 2) return;
    Sortierschluessel = static_cast<int16_t>(Sortierschluessel >= 9 ? 0 : Sortierschluessel + 1);
    const auto schluessel = static_cast<size_t>(std::max<int16_t>(0, Sortierschluessel));
    const bool negativ = Sortierschluessel < 0;
    Caption = "Sortierung...";
    SortCaption = kSortCaption[schluessel];
    zeichne();
    const auto n = static_cast<int32_t>(Liste.size()) - 2;
    // The work arrays count from 1 and leave slot 0 unused. A list with headings only gives n = 0,
    // and the loops do nothing.
    std::vector<std::string> zeilen(static_cast<size_t>(n) + 1), keys(static_cast<size_t>(n) + 1);
    std::vector<int32_t> index(static_cast<size_t>(n) + 1);
    for (int32_t i = n; i >= 1; --i) {
        if (i % 1000 == 0) Ereignisse();
        const auto ii = static_cast<size_t>(i);
        // Result ii stands at Liste[ii + 1], behind the two headings. The row goes back into the
        // list from this copy, so after a sort it has at most 100 characters.
        zeilen[ii] = Liste[ii + 1].substr(0, 100);
        // A row without the marker gets "0" as its key, so it takes part in the sort instead of
        // dropping out.
        std::string wert = negativ ? std::string() : MarkerWert(zeilen[ii], kMarker[schluessel]);
        if (wert.empty()) wert = "0";
        keys[ii] = Auffuellen(wert, 100);
        index[ii] = i;
    }
    const char m = kMarker[schluessel];
    // Profit figures and the ratio run from high to low; number, drawdowns and trades run from low
    // to high. The sorted index then says which row goes where.
    const bool absteigend = m == 'G' || m == 'P' || m == 'V' || m == 'L' || m == 'S';
    if (n > 1) SortiereGeschuetzt(1, n, keys, absteigend ? int16_t{4} : int16_t{3}, 1, index);
    const std::string kopf0 = Liste[0], kopf1 = Liste[1];
    Liste.clear();
    ++Listenstand;
    Liste.push_back(kopf0);
    Liste.push_back(kopf1);
    for (int32_t i = 1; i <= n; ++i) {
        if (i % 1000 == 0) Ereignisse();
        Liste.push_back(op_ohneEndBlanks(zeilen[static_cast<size_t>(index[static_cast<size_t>(i)])]));
    }
    zeichne();
}

// Goes left from the clicked column, in the second result row as a sample, to the nearest marker
// letter. The letters are kMarker turned by one place, because Sortiere adds one: 'D' is found at
// 2 and sorted as key 3, and 'G' at 9 wraps to key 0. With fewer than two results, or no letter
// found, the sort goes by 'N'.
void Optimierer::SortiereSpalte(int spalte)
{
    Sortierschluessel = 1;
    if (Liste.size() > 3) {
        const std::string& z = Liste[3];
        for (int c = std::min<int>(spalte, static_cast<int>(z.size())); c >= 1; --c) {
            const auto p = std::string("PNDMIVTLSG").find(z[static_cast<size_t>(c - 1)]);
            if (p != std::string::npos) {
                Sortierschluessel = static_cast<int16_t>(p);
                break;
            }
        }
    }
    Sortiere();
}

void Optimierer::Entferne(const std::vector<int>& zeilen)
{
    std::vector<int> z = zeilen;
    // Highest row first, so that an erased row does not shift those still to be erased. Row
    // numbers outside the list are passed over; each number should be given once, since a repeated
    // one would hit the row that moved up.
    std::sort(z.rbegin(), z.rend());
    for (int i : z)
        if (i >= 0 && i < static_cast<int>(Liste.size())) Liste.erase(Liste.begin() + i);
    ++Listenstand;
    zeichne();
}

// Takes the text up to the first blank, drops everything up to the first backslash and puts 'S' in
// place of the letter after the first dot: "DATA\ABC.TXT 1999" becomes "ABC.SXT" in the system's
// folder. Without a dot the first letter is replaced, and a name ending in its only dot stays as
// it is. Sichere and Lade both rely on this name.
std::string Optimierer::ListenDatei() const
{
    std::string name = m_.Kursliste.text.substr(0, m_.Kursliste.text.find(' '));
    // A name part with a folder keeps only what follows its first backslash.
    if (const auto b = name.find('\\'); b != std::string::npos) name = name.substr(b + 1);
    const auto punkt = name.find('.');
    const size_t stelle = punkt == std::string::npos ? 0 : punkt + 1;
    if (stelle < name.size()) name[stelle] = 'S';
    return SystemOrdner(m_.SystemNr) + name;
}

void Optimierer::Sichere()
{
    const std::string pfad = ListenDatei();
    {
        // The inner block ends the busy cursor before the message box appears.
        Sanduhr sanduhr;
        core::Quiet([&] {
            core::TextWriter w(pfad);
            for (const auto& z : Liste) w.line(core::TextWriter::Quoted(z));
            w.commit();
        });
    }
    Meldung("Es wurden " + core::Str(static_cast<int32_t>(Liste.size())) + " Zeilen in die Datei " + pfad + " gesichert");
}

void Optimierer::Lade()
{
    const std::string pfad = ListenDatei();
    Sanduhr sanduhr;
    // Checked before anything is cleared, so a missing file leaves the list and its points
    // untouched.
    if (Existiert(pfad) != -1) {
        Meldung("Es gibt noch keine Datei namens " + pfad);
        return;
    }
    Liste.clear();
    ++Listenstand;
    // The reading limit must hold the largest list at 256 bytes a row plus the headings; raising
    // one of the limits too far stops the build here.
    static_assert(kErgebnislisteHoechstens >= static_cast<std::size_t>(std::max(kListenGrenze, kPunktGrenze) + 2) * 256);
    core::Lesebericht bericht(pfad, kErgebnislisteHoechstens);
    // Slot 0 is a placeholder, so loaded points are numbered from 1 as in Lauf. The lower bounds
    // start very high so that the first result replaces them.
    OptiPunkte.assign(1, OptiPunktSatz{});
    OptiBereich = {};
    for (size_t k = 1; k <= 4; ++k) OptiBereich[1][k] = 999999;
    OptiRaster = {};
    // Each result's numbers are read while its line is the reader's, so a bad one names its line;
    // false when one is no number a field can hold.
    const auto punkt = [&](std::string rest) {
        // Reads one to four leading numbers as parameters, then the figures behind their marker
        // letters. "10 20 P500 D80 I1.5" gives O = 10 and 20, Netto 500, MaxDrawdown 80 and
        // DrawdownProBar 1.5. A missing marker gives 0.
        bool gut = true;
        auto links = [](std::string& t) { t.erase(0, std::min(t.size(), t.find_first_not_of(' '))); };
        links(rest);
        OptiPunktSatz& p = OptiPunkte.emplace_back();
        auto naechster = [&](bool weiter) {
            const auto b = rest.find(' ');
            const auto w = bericht.Wert(rest.substr(0, b), core::zahlbereich::Single);
            gut = gut && w;
            const float v = static_cast<float>(w.value_or(0));
            if (weiter) {
                rest = b == std::string::npos ? std::string() : rest.substr(b);
                links(rest);
            }
            return v;
        };
        int gelesen = 0;
        p.O[0] = naechster(true);
        gelesen = 1;
        // 57 is the code of '9', so a token beginning with a letter ends the parameters; four is
        // the most a point can hold.
        while (!rest.empty() && static_cast<unsigned char>(rest[0]) <= 57 && gelesen < 4) {
            p.O[static_cast<size_t>(gelesen)] = naechster(gelesen < 3);
            ++gelesen;
        }
        auto nach = [&](char c) {
            const auto q = rest.find(c);
            return q == std::string::npos ? 0.0f : FuehrendeZahl(rest.substr(q + 1));
        };
        p.Netto = nach('P');
        p.MaxDrawdown = nach('D');
        p.DrawdownProBar = nach('I');
        // The point is taken back and false returned, so the caller leaves out the row as well.
        // This happens before the ranges are widened, so a bad row does not affect them either.
        if (!gut) {
            OptiPunkte.pop_back();
            return false;
        }
        for (size_t k = 1; k <= 4; ++k) {
            OptiBereich[1][k] = std::min(OptiBereich[1][k], p.O[k - 1]);
            OptiBereich[2][k] = std::max(OptiBereich[2][k], p.O[k - 1]);
        }
        return true;
    };
    for (std::string f; bericht.Text(f); f.clear()) {
        if (!bericht.Genommen()) continue;
        if (Liste.size() < 2 || punkt(f)) Liste.push_back(std::move(f));
    }
    OptiPunktZahl = static_cast<int32_t>(OptiPunkte.size()) - 1;
    // The loaded lines give no step widths, so a fixed raster of 10 is used for each parameter
    // whose smallest value is not 0.
    for (size_t k = 1; k <= 4; ++k) OptiRaster[k] = OptiBereich[1][k] != 0 ? 10.0f : 0.0f;
    tix::LeseberichtMelden(bericht, "Optimierungsliste", tix::LeseFolge::ZeilenUebergangen);
    Label1 = "Zeilen:" + core::Str(static_cast<int32_t>(Liste.size()));
    zeichne();
}

// Shows a listed result by computing it again: the parameters are read from the row into the model
// and the backtest runs once more. Headings, rows outside the list and clicks during a run are
// ignored.
void Optimierer::Doppelklick()
{
    if (Laeuft != 0 || Auswahl < 2 || Auswahl >= static_cast<int>(Liste.size())) return;
    std::string zeile = Liste[static_cast<size_t>(Auswahl)];
    std::array<float, 13> werte = m_.bt.OptiWerte;
    ListenzeileLesen(zeile, werte, m_.AktSystem);
    m_.bt.OptiWerte = werte;
    // The trade list is locked during the backtest, so each of the three ways out, success,
    // refused system and other failure, has to unlock it again.
    if (n_.liste) n_.liste->bedienbar(false);
    try {
        rechne(werte, m_.AktSystem.MinTageWert, 5, 1);
    } catch (const SystemAbgewiesen&) {
        // Its notice is shown; the list shows no trades of a system not computed.
        if (n_.liste) n_.liste->bedienbar(true);
        return;
    } catch (...) {
        if (n_.liste) n_.liste->bedienbar(true);
        throw;
    }
    if (n_.liste) {
        const std::string& z = Liste[static_cast<size_t>(Auswahl)];
        n_.liste->setzeZeile(0, Liste[0]);
        n_.liste->setzeZeile(1, "Variable:" + Parameterspalte(z));
        n_.liste->setzeZeile(2, m_.StopsetAktiv != 0 ? "Stop: " + m_.StopsetName + " " + m_.GeladenesStopset.StopKommentar
                                                     : std::string("Systemeigenes Stop"));
        n_.liste->bedienbar(true);
    }
}

// Joins the system's short name, at most four letters of the quote file's name and the number:
// "AB", "INDEX99.DAT" and 1 give "ABINDE.H1". A missing dot or blank is npos and simply loses the
// min.
std::string Optimierer::HSystemVorschlag(int n) const
{
    const std::string& t = m_.Kursliste.text;
    std::string kurs = t.substr(0, std::min(t.find('.'), t.find(' ')));
    std::string name = m_.AktSystem.Kuerzel + kurs.substr(0, 4) + ".H" + core::StrTrim(static_cast<int32_t>(n));
    name.erase(0, std::min(name.size(), name.find_first_not_of(' ')));
    return name;
}

void Optimierer::SchreibHSystem(std::string& pfad, const std::string& kommentarVorgabe)
{
    // pfad works both ways: "AUTO" takes the suggested name, an empty text asks the user, and the
    // caller finds the chosen name in it afterwards.
    const bool automatisch = pfad == "AUTO";
    if (automatisch) pfad.clear();
    const int a = Auswahl;
    if (Liste.size() > 2 && a == 0) Auswahl = 2;
    if (a < 2 || a >= static_cast<int>(Liste.size())) return;
    if (pfad.empty()) {
        std::string vorschlag;
        // Takes the first number whose file does not exist yet; at 99 the search ends and that
        // name is used even if it is taken.
        for (int n = 1; n <= 99; ++n) {
            vorschlag = HSystemVorschlag(n);
            if (Existiert(vorschlag) != -1 || n == 99) break;
        }
        pfad = automatisch ? vorschlag : op_gross(dateiWahl ? dateiWahl("Name des Handelssystems (" + vorschlag + ")", vorschlag) : std::string());
    }
    if (pfad.empty()) return;
    std::string kommentar = kommentarVorgabe;
    // Only asked outside a macro, where an input box would hold up the run.
    if (kommentar.empty() && !m_.MakroLaeuft()) kommentar = tix::EingabeBox("Kommentar", "", "");
    std::string zeile = Liste[static_cast<size_t>(a)];
    std::array<float, 13> werte = m_.bt.OptiWerte;
    ListenzeileLesen(zeile, werte, m_.AktSystem);
    m_.bt.OptiWerte = werte;

    formats::Handelssystemdatei hs;
    hs.Kopfzeile = Liste[0];
    hs.Ergebniszeile = Liste[static_cast<size_t>(a)];
    hs.Kommentar = kommentar;
    // The file has one row of 16 formulas: 1 to 12 are the system's formulas and 13 to 16 its four
    // conditions. The parameters are replaced by the row's values, so the written formulas no
    // longer depend on the optimisation ranges.
    for (size_t i = 1; i <= 12; ++i) hs.Formeln[i] = ParameterEinsetzen(m_.AktSystem.Formeln[i], werte);
    for (size_t i = 1; i <= 4; ++i) hs.Formeln[12 + i] = ParameterEinsetzen(m_.AktSystem.Bedingungen[i], werte);
    hs.Chartarten = m_.AktSystem.ChartartenB;
    hs.Kuerzel = m_.AktSystem.Kuerzel;
    for (size_t seite = 1; seite <= 2; ++seite)
        for (size_t art = 1; art <= 7; ++art) {
            // Stops come from the working copy, not from AktSystem like the formulas. HSystemKlick
            // therefore loads the system and its stop set before it calls this method.
            const StopSatz& s = m_.Arbeitssystem.Stops[seite][art];
            hs.Stops[seite][art] = formats::HSStopZelle{s.ON, s.PZ, s.P1, s.P2};
        }
    try {
        formats::SchreibHandelssystemdatei(pfad, hs);
    } catch (...) {
        const std::string text = "Das Handelssystem " + pfad + " konnte nicht geschrieben werden.";
        if (m_.MakroLaeuft()) m_.makroLog(text);
        else Meldung(text);
    }
}

void Optimierer::HSystemKlick()
{
    if (Auswahl < 2 || Auswahl >= static_cast<int>(Liste.size())) return;
    std::string zeile = Liste[static_cast<size_t>(Auswahl)];
    std::array<float, 13> werte = m_.bt.OptiWerte;
    ListenzeileLesen(zeile, werte, m_.AktSystem);
    m_.bt.OptiWerte = werte;
    // Load only: the current system and its stop set into the working copy.
    core::Quiet([&] { RechneSystem(m_, n_, 5, n_.chart, n_.liste, m_.bt.Ergebnisse[1], 0, 1); });
    std::string pfad;
    SchreibHSystem(pfad, "");
}

void Optimierer::FixKlick()
{
    if (tix::Frage("Wollen Sie die Einstellungen auf diesen einen Parametersatz fixieren") != 6) return;
    if (Auswahl > 1 && Auswahl < static_cast<int>(Liste.size())) {
        std::string zeile = Liste[static_cast<size_t>(Auswahl)];
        std::array<float, 13> werte = m_.bt.OptiWerte;
        ListenzeileLesen(zeile, werte, m_.AktSystem);
        m_.bt.OptiWerte = werte;
        for (size_t k = 1; k <= 10; ++k) {
            // Equal start and end leave one value for the loop. A value of 0 also gives step 0,
            // which Lauf turns into 9999. Without a selected result the ranges stay as they are
            // and are still saved under "FIX".
            m_.AktSystem.OptiVon[k] = werte[k];
            m_.AktSystem.OptiBis[k] = werte[k];
            m_.AktSystem.OptiSchritt[k] = werte[k];
        }
    }
    m_.OprName = "FIX";
    core::Quiet([&] { SchreibOPR(m_, "FIX"); });
    Label1 = EinstellZeile(m_);
    zeichne();
}

// Writes a heading and the first results in the list's present order, so they are the best ones
// only after a matching sort. The file is appended to when it exists and neu is false.
void Optimierer::BesteInListe(const std::string& datei, int32_t anzahl, bool neu)
{
    core::TextWriter w(datei, !neu && Existiert(datei) == -1);
    const double jetzt = core::clock::Now();
    const std::string zeit = tix::DatumHeute() + " " + tix::ZeitHMS(jetzt);
    std::string kopf = m_.kurse.Kompressionsfaktor > 1 ? " Kom:" + core::Str(m_.kurse.Kompressionsfaktor) : std::string();
    kopf += zeit + " S:" + m_.Systemliste.text + " D:" + m_.Kursliste.text + " " + "Z:" +
            m_.kurse.BarZeitText(m_.VonBar).substr(0, 6) + "-" + m_.kurse.BarZeitText(m_.BisBar).substr(0, 6);
    w.line(kopf);
    const int32_t ergebnisse = static_cast<int32_t>(Liste.size()) - 2;
    // At least one result is asked for and no more than there are: with 3 results, 10 gives 3 and
    // 0 gives 1. An empty list makes n negative, and only the heading is written.
    const int32_t n = std::min(ergebnisse, std::max<int32_t>(1, anzahl));
    for (int32_t i = 0; i < n; ++i) w.line(Liste[static_cast<size_t>(i) + 2]);
    w.commit();
}

std::vector<std::string> Optimierer::DruckZeilen(int32_t bis) const
{
    const double jetzt = core::clock::Now();
    const std::string zeit = tix::DatumHeute() + " " + tix::ZeitHMS(jetzt);
    const std::string rand(5, ' ');
    std::vector<std::string> z{"", "", "", rand + "Optimierung " + rand + "Erstellt:" + zeit, "",
                               rand + "Datei: " + m_.Kursliste.text + "    von:" + m_.RangeVonText + " bis:" + m_.RangeBisText, ""};
    if (!Liste.empty()) z.push_back(rand + Liste[0]);
    z.insert(z.end(), {"", rand + "Einstellungen:", ""});
    for (size_t k = 1; k <= 10; ++k) {
        const std::string text = Auffuellen(m_.AktSystem.OptiText[k], 30);
        if (text.find_first_not_of(' ') == std::string::npos) continue;
        z.push_back(rand + text + " von" + core::Str(m_.AktSystem.OptiVon[k]) + " bis" + core::Str(m_.AktSystem.OptiBis[k]) +
                    " Schritt" + core::Str(m_.AktSystem.OptiSchritt[k]));
    }
    z.push_back("");
    // bis is an end that is not itself printed: 20 prints rows 1 to 19. Row 0 already stands above
    // the settings, and row 1, the column heading, is followed by an empty line.
    for (int32_t i = 1; i < bis && i < static_cast<int32_t>(Liste.size()); ++i) {
        z.push_back(Liste[static_cast<size_t>(i)].empty() ? std::string() : rand + Liste[static_cast<size_t>(i)]);
        if (i == 1) z.push_back("");
    }
    return z;
}

void Optimierer::Drucken()
{
    auto bis = static_cast<int32_t>(Liste.size());
    // Only lists of more than 20 rows ask. An answer that reads as 0 or less, such as an empty
    // one, prints nothing.
    if (bis > 20) bis = op_ganz(tix::EingabeBox("Drucken bis zur Zeile:", core::Str(bis), ""));
    if (bis <= 0) return;
    Sanduhr sanduhr;
    DruckerFontSetzen(m_);
    const std::vector<std::string> zeilen = DruckZeilen(bis);
    if (Druckausgabe* aus = AktuelleDruckausgabe()) {
        for (const auto& z : zeilen) aus->zeile(z);
        DruckEnde(m_, m_.einst.Druckfix);
    }
}

// Takes macro lines until an exit command, the end of the macro or a loading command that asks to
// leave. Every way out sets MakroZeiger[1] back to 0.
void Optimierer::MakroBlock()
{
    if (!makro) {
        m_.MakroZeiger[1] = 0;
        return;
    }
    const auto& a = m_.MakroArgumente;
    auto erlaubt = [this](const std::string& datei) { return !dateiErlaubt || dateiErlaubt(datei); };
    bool ende = false;
    while (!ende && m_.MakroZeiger[0] < m_.MakroZeilen[0]) {
        std::string befehl, argumente;
        if (!makro->NaechsteMakrozeile(befehl, argumente)) break;
        befehl = op_gross(befehl);
        try {
            if (befehl == "EXIT" || befehl == "EXIT OPTIMIERUNG" || befehl == "ENDE") {
                ende = true;
            } else if (befehl == "START") {
                Lauf(0);
            } else if (befehl == "PLUS") {
                Lauf(1);
            } else if (befehl == "DRUCKEN") {
                Drucken();
            } else if (befehl == "SICHERN") {
                Sichere();
            } else if (befehl == "LADEN") {
                Lade();
            } else {
                // Fills the arguments that a refers to, so a[1] onwards are those of the current
                // command only after this call. The commands above take none.
                makro->TeileListe(argumente);
                if (befehl == "SORTIEREN") {
                    const std::string s = op_gross(a[1]);
                    static const char* const kNamen[] = {"PROFIT", "NUMMER", "DRAWDOWN", "MEDIAN DRAWDOWN",
                                                         "INTEGRAL DRAWDOWN", "PLUSMINUS", "TRADES", "LONGPROFIT",
                                                         "SHORTPROFIT"};
                    // k is the key before the wanted one, as Sortiere adds one. "DRAWDOWN" gives 2
                    // and so sorts by key 3, 'D'; the number "3" gives the same. -2 marks a text
                    // that is none of the names and is read as a number, capped at 9.
                    int16_t k = -2;
                    if (s == "GEWINNVERHÄLTNIS" || s == "GEWINNVERHAELTNIS") k = 9;
                    for (int16_t j = 0; j < 9; ++j)
                        if (s == kNamen[j]) k = j;
                    if (k == -2) k = static_cast<int16_t>(std::min<int32_t>(9, op_ganz(a[1])) - 1);
                    Sortierschluessel = k;
                    Sortiere();
                } else if (befehl == "HSYSTEM") {
                    // Row 2 is the first result, so after a SORTIEREN command the system written
                    // is the one at the top of that order.
                    if (Liste.size() > 2) Auswahl = 2;
                    std::string pfad = a[1];
                    if (pfad == "AUTO" || pfad.empty() || erlaubt(pfad)) SchreibHSystem(pfad, a[2]);
                } else if (befehl == "RANGE") {
                    const int32_t k = op_ganz(a[1]);
                    if (k >= 1 && k <= 9) {
                        m_.AktSystem.OptiVon[static_cast<size_t>(k)] = core::Val(a[2]);
                        m_.AktSystem.OptiBis[static_cast<size_t>(k)] = core::Val(a[3]);
                        m_.AktSystem.OptiSchritt[static_cast<size_t>(k)] = core::Val(a[4]);
                    }
                } else if (befehl == "BESTEINLISTE") {
                    if (erlaubt(a[1])) BesteInListe(a[1], op_ganz(a[2]), op_ganz(a[3]) != 0);
                } else if (befehl == "ZEIGLISTE") {
                    makro->ZeigListe(a[1]);
                } else if (befehl == "KURSELADEN") {
                    ende = makro->BlockKurseLaden();
                } else if (befehl == "SYSTEMLADEN") {
                    ende = makro->BlockSystemLaden();
                } else {
                    Meldung("unbekannter Befehl " + befehl);
                }
            }
        } catch (...) {
            // A failing command is left out; the block goes on.
        }
        zeichne();
    }
    m_.MakroZeiger[1] = 0;
}

}  // namespace trev

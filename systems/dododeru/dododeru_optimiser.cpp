// Coarse, fine and automatic fine optimisation over the days of a date range, the filter of the
// record files into the two tick lists, and the lists' buttons.
#include "systems/dododeru/dododeru_optimiser.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/float_loop.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/tick_search.h"
#include "systems/dododeru/dododeru.h"
#include "systems/dododeru/wa_opti.h"

namespace tix {

namespace {

// The optimiser or filter that holds the shared record files (nullptr = none).
const DododeruOptimierer* g_belegt = nullptr;

// Single precision, like the grid values and record values it is combined with.
float feld(const std::string& t) { return static_cast<float>(core::Val(t)); }

int32_t satzzahl(const core::RecordFile& f) { return static_cast<int32_t>(f.count()); }

// The record number after the first ":" of a list line (0 when there is none).
int32_t satzNummer(const std::string& zeile)
{
    // List lines end in ":" and the record number, so this number finds the record again however
    // the list was sorted.
    const std::size_t p = zeile.find(':');
    return p == std::string::npos ? 0 : static_cast<int32_t>(core::Val(zeile.substr(p + 1)));
}

std::string zeitText(const core::RuntimeError& e) { return e.what(); }

}  // namespace

// State of one Rechnen call, handed through tagLauf, umgebungen and raster. The combination
// counter n starts again each day and doubles as the record number, which is how the results of
// many days meet in one record.
struct DododeruOptimierer::Lauf {
    // ersterTag is 1 while records are being created, 0 once a day has been run, and -1 when a
    // coarse run adds to an existing file.
    int16_t index = 0, pass = 1, ersterTag = 1, maxWelle = 5;
    std::array<std::string, 17> grobMerk;
    float gewinntagAb = 0, beginn = 0, ende = 0;
    double tag1 = 0, tag2 = 0;
    int32_t n = 0, ersteZahl = 0, gesamt = 0;
    // True until the first ticked record of a pass has been run; umgebungen refines the steps only
    // while it is set.
    bool ersterSatz = true;
    uint32_t anzeige = 0;
    std::unique_ptr<core::RecordFile> aus;
};

DododeruOptimierer::DododeruOptimierer(Dododeru& fenster) : w_(fenster)
{
    // The window calls back into this object, so the destructor has to take the hook away again.
    w_.OptiGrenzenLesen = [this] { GrobGrenzen(); };
}

DododeruOptimierer::~DododeruOptimierer()
{
    if (g_belegt == this) g_belegt = nullptr;
    w_.OptiGrenzenLesen = nullptr;
}

bool DododeruOptimierer::Laeuft() { return g_belegt != nullptr; }

void DododeruOptimierer::Abgebrochen()
{
    // An error that leaves Rechnen or Filtern early skips their closing lines; this does the same
    // release. The check keeps one window from freeing the files held by another.
    if (g_belegt == this) g_belegt = nullptr;
    Command32Aktiv = {true, true, true};
}

void DododeruOptimierer::melde(const std::string& text)
{
    LetzteMeldung = text;
    if (Meldung) Meldung(text);
}

bool DododeruOptimierer::belegen()
{
    // The holder itself passes, which lets Rechnen call Filtern while it holds the files. This
    // only tests; the caller sets g_belegt.
    if (g_belegt && g_belegt != this) {
        melde("Es läuft bereits eine Optimierung in einem anderen Dododeru-Fenster!");
        return false;
    }
    return true;
}

void DododeruOptimierer::Oeffnen()
{
    Frame9Sichtbar = true;
    w_.Steuerung.Frame5Sichtbar = true;
}

void DododeruOptimierer::AlleAn()
{
    const double n = core::RoundHalfEven(core::Val(w_.Steuerung.Text16));
    // Lines from n on lose their tick, so an empty or zero field unticks the whole list.
    for (std::size_t i = 0; i < w_.List3.size(); ++i) w_.List3[i].Ausgewaehlt = static_cast<double>(i) < n;
}

void DododeruOptimierer::Gesamt()
{
    // laufzahlerrechnen writes its result into the window's own run count, which is put back after
    // display.
    const int32_t vorher = w_.Laufzahl;
    w_.laufzahlerrechnen(1);
    Label13 = "Gesamt:" + core::Str(w_.Laufzahl);
    w_.Laufzahl = vorher;
}

void DododeruOptimierer::Stop() { w_.BacktestStop = -1; }

// Runs each day of the range over the same combinations, adding to one record file, and then
// filters it. Index 0 runs the window's coarse grid, 1 the surroundings of the ticked coarse hits,
// and 2 repeats such passes with changing steps, each fed by the hits of the one before.
void DododeruOptimierer::Rechnen(int16_t index)
{
    if (index < 0 || index > 2 || !belegen()) return;
    if (index == 0 && w_.OptiDatei.empty()) {
        melde("Bitte zuerst einen Satz für die Groboptimierung wählen!");
        return;
    }
    // Only the call that found the files free releases them at its end.
    const bool aussen = g_belegt == nullptr;
    g_belegt = this;
    DododeruSteuerung& st = w_.Steuerung;
    Lauf l;
    l.index = index;
    Command32Aktiv[static_cast<std::size_t>(index)] = false;
    auto fehler = [&](const core::RuntimeError& e) {
        // Clearing the flag makes this message appear once, however many days fail afterwards.
        if (st.FehlerMelden != 0) {
            st.FehlerMelden = 0;
            melde("F:" + zeitText(e));
        }
        return "F:Comm32 " + zeitText(e);
    };
    auto schritt = [&](const std::function<void()>& f) { core::StepWith(fehler, f); };
    // The automatic passes overwrite tstep2, so the coarse steps are saved here and put back at
    // the end or on a stop.
    if (index == 2) l.grobMerk = st.tstep2;
    l.maxWelle = static_cast<int16_t>(std::clamp(core::RoundHalfEven(core::Val(Text17)), -32768.0, 32767.0));
    l.gewinntagAb = feld(Text19);
    schritt([&] {
        l.tag1 = TTMMJJzuDatum(st.Text11);
        l.tag2 = TTMMJJzuDatum(st.Text12);
    });
    // Hours become a fraction of a day, the unit of the dates they are added to: 9 gives 0.375.
    l.beginn = feld(st.Text14) / 24.0f;
    l.ende = std::min(1.0f, feld(st.Text15) / 24.0f);
    // An end of 24 hours takes the whole day up to its last second.
    const double ende = l.ende >= 1.0f ? 1.0 - 0.5 / 86400.0 : l.ende;
    // Filtered hits belong to the run that produced them. A new coarse run drops both lists with
    // their files; a fine run drops only its own, as it still reads the coarse hits.
    if (index == 0) {
        List4[0].clear(), killif("waopti1.dat"), List4[1].clear(), killif("waopti3.dat");
    } else if (index == 1) {
        List4[1].clear(), killif("waopti3.dat");
    }
    const int16_t wp = w_.BacktestWP();
    for (;;) {
        l.ersterSatz = true;
        // Closes the file of the previous pass before it is deleted and created anew.
        l.aus.reset();
        if (w_.Bereich.TicksProBar != 1) {
            melde("Funktion nur bei 1-Tick möglich");
        } else {
            l.ersterTag = 1;
            std::string datei = kWaOpti2;
            if (index == 0) {
                datei = w_.OptiDatei;
                if (st.Check26Sichtbar && Check26 != 0) {
                    melde("Es wird an die bestehende Grobdatei angehängt!");
                    // Unlike 1, this makes raster read the stored records first; unlike 0, it
                    // still lets the first day set ersteZahl.
                    l.ersterTag = -1;
                } else {
                    killif(datei);
                }
            } else {
                killif("waopti2.dat");
            }
            schritt([&] { l.aus = std::make_unique<core::RecordFile>(datei, WaOptiSatz::kGroesse); });
            for (double d = l.tag1; d <= l.tag2; d += 1) {
                schritt([&] {
                    int32_t s1 = 0, s2 = 0;
                    TickSatz t1{}, t2{};
                    suche_tick(wp, d + l.beginn, 2, s1, t1);
                    suche_tick(wp, d + ende, 1, s2, t2);
                    w_.Bereich.TickVon = s1, w_.Bereich.TickBis = s2;
                    // On a day without quotes the start search can land on another date. The
                    // return leaves only this day's step, and ersterTag stays as it is, so the
                    // next day with quotes creates the records.
                    if (std::floor(t1.Datum) != d || s1 == 0 || s2 == 0) {
                        Label15 = "keine Kurse " + TTMMJJ(d);
                        return;
                    }
                    // Must restart each day so that combination 7 of today adds to record 7 of
                    // yesterday.
                    l.n = 0;
                    w_.Bereich.VonZeit = 0, w_.Bereich.BisZeit = 0, w_.Bereich.Startkurs = t1.Kurs;
                    // With smoothing chosen, clearing LetzterVon rules out the partial reload in
                    // LadeKurse.
                    if (st.Combo3 != 0) w_.LetzterVon = 0;
                    w_.Laden();
                    const std::string k = " K:" + core::Str(w_.Anzahl);
                    Label15 = (index == 2 ? "Pass" + IStr(l.pass) + " T:" : std::string("T:")) + TTMMJJ(d) + k;
                    w_.startkurseintragen();
                    w_.holparameter();
                    tagLauf(l);
                    if (l.ersterTag != 0) l.ersteZahl = l.n, l.ersterTag = 0;
                });
                // Gives the stop button a chance between days; raster does the same within a day.
                if (Ereignisse) Ereignisse();
                if (w_.BacktestStop != 0) break;
            }
        }
        Label15 = "Endtag erreicht" + core::Str(l.ersteZahl) + " Sätze";
        if (index < 2) Command33[static_cast<std::size_t>(index)] = core::Str(l.n) + " Filtern";
        // The records must be closed before Filtern opens the same file for reading.
        l.aus.reset();
        if (w_.BacktestStop != 0) {
            Label15 = "abgebrochen", Label17.clear();
            // The stop request is used up here, or the next run would end at once. A stopped run
            // is not filtered.
            w_.BacktestStop = 0;
            if (index == 2) st.tstep2 = l.grobMerk;
            break;
        }
        if (index < 2) {
            Filtern(index);
            break;
        }
        Filtern(1);
        // The list is sorted best first, so ticking the first k lines picks the starting points of
        // the next pass. A negative entry counts as 0.
        const std::size_t k = static_cast<std::size_t>(std::max(0.0, core::RoundHalfEven(core::Val(Text20))));
        for (std::size_t i = 0; i < List4[1].size(); ++i) List4[1][i].Ausgewaehlt = i < k;
        bool geaendert = false;
        for (int p = 0; p < 17 && !geaendert; ++p) {
            if (feld(st.tstep2[p]) == 0) st.tstep2[p] = "1";
            // The step values decide, not their texts: "2.0" and "2" are the same step.
            geaendert = feld(st.tstep[p]) != feld(st.tstep2[p]);
        }
        // Goes on only while the last day gave results and some working step still differs from
        // its fine step in tstep.
        if (l.n != 0 && geaendert) {
            ++l.pass;
            if (Check24 != 0) melde("Weiter!");
            continue;
        }
        st.tstep2 = l.grobMerk;
        break;
    }
    Command32Aktiv[static_cast<std::size_t>(index)] = true;
    if (aussen) g_belegt = nullptr;
}

// The coarse run takes its grid from the window; the other two build one around each ticked hit.
void DododeruOptimierer::tagLauf(Lauf& l)
{
    if (l.index == 0) {
        w_.machvonbis(4, "");
        l.gesamt = w_.laufzahlerrechnen2();
        raster(l);
    } else {
        umgebungen(l);
    }
}

// Runs all combinations of 17 rows by recursion, the last row changing fastest. The order is the
// same on each day, which keeps a combination tied to its record number.
void DododeruOptimierer::raster(Lauf& l)
{
    std::array<float, 17> werte{};
    bool ende = false;
    std::array<float, 6> normal{}, gm{};
    std::vector<uint8_t> puffer(WaOptiSatz::kGroesse);
    auto kombination = [&] {
        if (w_.BacktestStop != 0) {
            ende = true;
            return;
        }
        ++l.n;
        // The unsigned difference stays right when the counter wraps past its largest value.
        const uint32_t jetzt = core::clock::TickCount();
        if (jetzt - l.anzeige > 300) {
            if (Ereignisse) Ereignisse();
            l.anzeige = jetzt;
            Label17 = core::Str(l.n) + " von " + core::Str(l.gesamt);
            if (Ereignisse) Ereignisse();
        }
        // A replacement must fill both result arrays itself; they are cleared for it beforehand.
        if (LaufErsatz) {
            normal = {}, gm = {};
            LaufErsatz(werte, normal, gm);
        } else {
            // The window's run takes the parameters from its fields and leaves the wave results in
            // others, read straight after the call.
            w_.OptiWerte = werte;
            w_.OptiLastWave = l.maxWelle;
            w_.berechnung(w_.FensterAufruf(Dododeru::Optimierer, "", -1));
            normal = w_.WelleNormal, gm = w_.WelleGewinnmitnahme;
        }
        if (l.aus) {
            WaOptiSatz s;
            // From the second day on, or when adding to a file, the stored sums are read before
            // being updated. On the creating day the record starts from its defaults.
            if (l.ersterTag != 1) {
                l.aus->read(l.n, puffer);
                s = WaOptiSatz::Lies(puffer);
            }
            s.Aktualisiere(werte, normal, gm, l.gewinntagAb);
            s.Schreib(puffer);
            l.aus->write(l.n, puffer);
        }
        // Tested again after the write, so a stop during the run still stores this combination but
        // starts no further one.
        if (w_.BacktestStop != 0) ende = true;
    };
    // The run itself uses the window's grid arrays, so the block's bounds are taken first.
    const auto vonA = w_.RasterVon, bisA = w_.RasterBis, schrittA = w_.RasterSchritt;
    // A range whose step its single-precision values lose would never end: the run is refused
    // and ends as a stop does, told once.
    for (std::size_t r = 0; r < vonA.size(); ++r)
        if (!core::FloatSchleifeEndet(vonA[r], bisA[r], schrittA[r])) {
            melde("Die Schrittweite von \"" + w_.Steuerung.lab[r] + "\" ist zu klein.");
            w_.BacktestStop = -1;
            return;
        }
    // Each level sets one row's value and calls the next; only level 16 has a full set to run.
    // Three values in one row and four in another make 12 runs.
    std::function<void(int)> schleife = [&](int r) {
        const float von = vonA[r], bis = bisA[r], schritt = schrittA[r];
        // The sign of the step picks the end test: from 10 to 4 by -3 gives 10, 7, 4.
        for (float v = von; schritt > 0 ? v <= bis : v >= bis; v += schritt) {
            werte[r] = v;
            if (r == 16) kombination();
            else schleife(r + 1);
            if (ende) return;
            if (v + schritt == v) break;  // a step lost in the value's precision would never end
        }
    };
    schleife(0);
    if (!ende) Label17 = "ok";
}

// Builds a small grid around each ticked hit and runs it. The counter n runs on from one hit to
// the next within the day, so the ticks must stay the same over all days of a pass.
void DododeruOptimierer::umgebungen(Lauf& l)
{
    DododeruSteuerung& st = w_.Steuerung;
    // The first automatic pass starts from the coarse hits; later passes read the fine hits that
    // Filtern wrote after the pass before.
    const bool grob = l.index == 1 || l.pass == 1;
    const std::string datei = grob ? "waopti1.dat" : "waopti3.dat";
    std::vector<ListenZeile>& liste = List4[grob ? 0 : 1];
    int32_t& listIndex = List4Index[grob ? 0 : 1];
    if (DateiDa(datei) == 0) return;
    core::RecordFile ein(datei, WaOptiSatz::kGroesse, core::RecordFile::Mode::Read);
    // Needed only for the progress total, as the grid of each ticked hit adds to the same day.
    const int32_t angekreuzt = static_cast<int32_t>(std::count_if(liste.begin(), liste.end(), [](const ListenZeile& z) { return z.Ausgewaehlt; }));
    std::vector<uint8_t> puffer(WaOptiSatz::kGroesse);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (!liste[i].Ausgewaehlt) continue;
        listIndex = static_cast<int32_t>(i);
        ein.read(satzNummer(liste[i].Text), puffer);
        const WaOptiSatz s = WaOptiSatz::Lies(puffer);
        for (int p = 0; p < 17; ++p) {
            const float v = s.Werte[p], lo = feld(st.tvon[p]), hi = feld(st.tbis[p]), fs = feld(st.tstep[p]);
            float c = feld(st.tstep2[p]);
            float h = 0, schritt = 0;
            if (l.index == 2) {
                // Refines the step once per pass. Done for each hit or each day, it would change
                // again and the grids would no longer match their records.
                if (l.ersterSatz) {
                    c = Dododeru::machneustep(fs, c);
                    st.tstep2[p] = core::StrTrim((c));
                }
                // The automatic pass looks one step to each side: value 10 with step 2 runs 8, 10
                // and 12.
                h = std::max(c, 0.0f), schritt = c;
            } else {
                // The fine run stops one fine step short of the neighbouring coarse values: value
                // 10, coarse step 5 and fine step 1 give h = 4, so 6 to 14, since 5 and 15 are
                // coarse points themselves.
                h = std::max(c - fs, 0.0f), schritt = fs;
            }
            // The surroundings never reach past the limits typed for the row.
            w_.RasterBis[p] = std::min(hi, v + h);
            w_.RasterVon[p] = std::max(lo, v - h);
            // A step of 0 would not advance; with 1 and h = 0 the row yields just the hit's own
            // value.
            w_.RasterSchritt[p] = schritt == 0 ? 1 : schritt;
        }
        // An estimate for the display: grids cut off at a limit are smaller than others.
        l.gesamt = w_.laufzahlerrechnen2() * angekreuzt;
        raster(l);
        l.ersterSatz = false;
        if (w_.BacktestStop != 0) break;
    }
}

// Copies the records that meet the limits into a target file, sorts their key figures in memory
// and lists them. The target file keeps the order of the source; only the list is sorted.
void DododeruOptimierer::Filtern(int16_t index)
{
    if (index < 0 || index > 1 || !belegen()) return;
    const bool aussen = g_belegt == nullptr;
    g_belegt = this;
    struct Treffer {
        float summe, draw;
        int16_t tage;
        int32_t m;
    };
    std::vector<Treffer> treffer;
    std::vector<std::string> zeilen;
    std::vector<ListenZeile>& liste = List4[static_cast<std::size_t>(index)];
    liste.clear();
    const std::string quelle = index == 0 ? w_.OptiDatei : std::string(kWaOpti2);
    const std::string ziel = index == 0 ? kWaOpti1 : kWaOpti3;
    const float minGewinn = feld(Text18[0]), maxDraw = feld(Text18[2]);
    const double minTage = core::RoundHalfEven(core::Val(Text18[1]));
    // The wave arrays are used from 1 to 5, the selection counts from 0.
    const int welle = std::clamp<int>(Combo6, 0, 4) + 1;
    core::Step("Comm33", [&] {
        if (quelle.empty() || DateiDa(quelle) == 0) return;
        core::RecordFile ein(quelle, WaOptiSatz::kGroesse, core::RecordFile::Mode::Read);
        killif(ziel);
        core::RecordFile aus(ziel, WaOptiSatz::kGroesse);
        std::vector<uint8_t> puffer(WaOptiSatz::kGroesse);
        const int32_t n = satzzahl(ein);
        int32_t m = 0;
        for (int32_t r = 1; r <= n; ++r) {
            ein.read(r, puffer);
            const WaOptiSatz s = WaOptiSatz::Lies(puffer);
            const WaOptiWelle& e = Combo7 == 1 ? s.Gewinnmitnahme[welle] : s.Normal[welle];
            // Written as a negated "all are met", so a record with a NaN sum or drawdown is
            // dropped as well and never reaches the sort.
            if (!(e.Summe >= minGewinn && e.GewTage >= minTage && e.Drawdown <= maxDraw)) continue;
            ++m;
            // Hits are numbered anew without gaps: if records 3 and 8 pass, they become 1 and 2.
            // The list lines carry these new numbers, which belong to the target file.
            aus.write(m, puffer);
            if (m >= 32000) {
                melde("mehr als 32000 Filter-Ergebnisse!");
                break;
            }
            treffer.push_back({e.Summe, e.Drawdown, e.GewTage, m});
            zeilen.push_back(core::Str(e.Summe) + core::Str(static_cast<int32_t>(e.GewTage)) + core::Str(e.Drawdown) + ":" +
                             core::Str(m));
        }
    });
    // Larger sums and more winning days first, smaller drawdowns first; the order of the three
    // follows the sort key, ties go to the higher record number.
    static constexpr std::array<std::array<int, 3>, 6> kFolge{{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    // Key 2, for example, compares winning days first, then the sum, then the drawdown.
    const auto& folge = kFolge[static_cast<std::size_t>(std::clamp<int>(Combo8, 0, 5))];
    // The drawdown is negated so that larger is better for all three figures.
    auto wert = [](const Treffer& t, int f) { return f == 0 ? double(t.summe) : f == 1 ? double(t.tage) : -double(t.draw); };
    std::sort(treffer.begin(), treffer.end(), [&](const Treffer& a, const Treffer& b) {
        for (int f : folge) {
            const double x = wert(a, f), y = wert(b, f);
            if (x != y) return x > y;
        }
        // Record numbers are unique, so equal figures still get a fixed order.
        return a.m > b.m;
    });
    int32_t dubletten = 0;
    std::unordered_set<std::string> gesehen;
    for (const Treffer& t : treffer) {
        const std::string& z = zeilen[static_cast<std::size_t>(t.m - 1)];
        if (Check27 != 0) {
            // Cuts off the record number and compares the figures alone. Of equal lines the first
            // in sort order stays, which is the one with the highest number. Dropped lines remain
            // in the target file, so the other numbers stay valid.
            const std::string figuren = z.substr(0, z.rfind(' '));
            if (!gesehen.insert(figuren).second) {
                ++dubletten;
                continue;
            }
        }
        liste.push_back({z, false});
    }
    if (dubletten > 0) Label17 = core::Str(dubletten) + " Dubletten entfernt";
    if (aussen) g_belegt = nullptr;
}

// Turns each ticked hit into a line of Combo4: its first figure, " =", the 17 values parted by
// "/", then "/ 0 " and the figure again. Index 2 only closes the panel and leaves Combo4 as it
// was.
void DododeruOptimierer::InListeUndEnde(int16_t index)
{
    if (index == 0 || index == 1) {
        DododeruSteuerung& st = w_.Steuerung;
        st.Combo4.clear();
        const std::string datei = index == 0 ? "waopti1.dat" : "waopti3.dat";
        core::Step("Comm35", [&] {
            if (DateiDa(datei) == 0) return;
            core::RecordFile ein(datei, WaOptiSatz::kGroesse, core::RecordFile::Mode::Read);
            std::vector<uint8_t> puffer(WaOptiSatz::kGroesse);
            for (const ListenZeile& z : List4[static_cast<std::size_t>(index)]) {
                if (!z.Ausgewaehlt) continue;
                // Trimmed first, as a leading blank would make the first figure come out empty.
                const std::string t = core::Trim(z.Text);
                const std::string erstes = t.substr(0, t.find(' '));
                ein.read(satzNummer(t), puffer);
                const WaOptiSatz s = WaOptiSatz::Lies(puffer);
                std::string zeile = erstes + " =";
                for (int p = 0; p < 17; ++p) zeile += (p ? "/" : "") + Runde4Text(s.Werte[p]);
                st.Combo4.push_back(zeile + "/ 0 " + erstes);
            }
        });
    }
    Frame9Sichtbar = false;
    w_.Steuerung.Frame1Sichtbar = false;
    w_.Steuerung.Frame5Sichtbar = true;
}

void DododeruOptimierer::AnAus(int16_t index)
{
    if (index < 0 || index > 1) return;
    // Both lists share this one switch, so using it on one list also decides what the next use
    // does to the other.
    AnAusZustand = AnAusZustand == 0 ? -1 : 0;
    for (auto& z : List4[static_cast<std::size_t>(index)]) z.Ausgewaehlt = AnAusZustand != 0;
}

// Recovers the grid from the stored values: smallest and largest value per row, and as step the
// first difference met. The step goes into tstep2, from which umgebungen takes the width of the
// surroundings.
void DododeruOptimierer::GrobGrenzen()
{
    const std::string& datei = w_.OptiDatei;
    if (datei.empty() || DateiDa(datei) == 0) return;
    std::array<float, 17> tief, hoch{}, schritt{};
    // Start value above the expected parameters, so the first record sets the lower bound; it also
    // marks "nothing seen yet" below.
    tief.fill(9999999.0f);
    core::Step("Comm37", [&] {
        core::RecordFile ein(datei, WaOptiSatz::kGroesse, core::RecordFile::Mode::Read);
        std::vector<uint8_t> puffer(WaOptiSatz::kGroesse);
        const int32_t n = satzzahl(ein);
        for (int32_t r = 1; r <= n; ++r) {
            ein.read(r, puffer);
            const WaOptiSatz s = WaOptiSatz::Lies(puffer);
            for (int i = 0; i < 17; ++i) {
                const float v = s.Werte[i];
                if (v > hoch[i]) {
                    // The first value only sets the bound, and a later one gives the step: 2, 4, 6
                    // sets 2, then step 2, and 6 leaves the step alone.
                    if (schritt[i] == 0 && hoch[i] != 0) schritt[i] = v - hoch[i];
                    hoch[i] = v;
                }
                if (v < tief[i]) {
                    // A row that runs downwards gets a negative step: 6 followed by 4 gives -2.
                    if (schritt[i] == 0 && tief[i] != 9999999.0f) schritt[i] = v - tief[i];
                    tief[i] = v;
                }
            }
        }
    });
    DododeruSteuerung& st = w_.Steuerung;
    for (int i = 0; i < 17; ++i) {
        st.tvon[i] = core::StrTrim((tief[i]));
        st.tbis[i] = core::StrTrim((hoch[i]));
        // A row that held one value throughout shows no difference and gets step 1.
        st.tstep2[i] = schritt[i] != 0 ? core::StrTrim((schritt[i])) : "1";
    }
}

}  // namespace tix

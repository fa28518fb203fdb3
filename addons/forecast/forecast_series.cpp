/*
 * Reads comma-separated point files into one of sixteen slots and adds each point's value to the
 * chart bars its time of day falls into. pf_slot_laden marks a slot as taken and has LiesPF fill
 * it. pf_zeichnen later takes the slot number from an indicator's extra values and hands it to
 * pf_eintragen, so loading has to come before drawing. The three arrays PFBelegt, PFAnzahl and
 * PFSlots share the slot number as index, and pf_slot_frei resets them together. Reading may
 * happen inside a paint, which is why notices are queued rather than shown at once.
 */
#include "addons/forecast/forecast_series.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cmath>
#include <memory>

#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/quote_records.h"
#include "charts/mouse/mouse_state.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "formulas/formula_host.h"

namespace tix {

// A taken slot holds its own number and a free one holds 0. Index 0 is never handed out, so
// pf_slot_laden can return 0 for "none free".
std::array<int16_t, kPFSlots + 1> PFBelegt{};
// Number of points read into each slot. They lie at 1..count in PFSlots, whose element 0 is a
// placeholder.
std::array<int32_t, kPFSlots + 1> PFAnzahl{};

namespace prognose_hooks {
std::function<void(int16_t, int16_t)> PrognoseFehlt;
}
namespace plusfile_hooks {
std::function<void()> ZeigeModal;
std::function<void(int16_t)> Vorbereiten;
}

void prognose_fehlt(int16_t c, int16_t n)
{
    if (c < 0 || c > kChartFensterMax) return;
    core::Quiet([] {
        if (plusfile_hooks::ZeigeModal) plusfile_hooks::ZeigeModal();
    });
    // Filled after the modal window has returned and before Vorbereiten runs, so that hook finds
    // the new range in place.
    SystemBereichSatz& b = SystemBereich;
    b.WPNr = ChartFenster[static_cast<size_t>(c)].WP;
    b.ChartNr = c;
    b.Intervall = 1;
    b.VonZeit = 0;
    b.BisZeit = 0;
    b.Modus = 0;
    core::Quiet([n] {
        if (plusfile_hooks::Vorbereiten) plusfile_hooks::Vorbereiten(n);
    });
}

namespace {

// Splits the item before the first comma off the text; without a comma the whole text is the
// item and stays as the rest, as the file's old reader did.
std::string abspalten(std::string& rest)
{
    const auto komma = rest.find(',');
    // The rest stays untouched, so the next call returns the same text again: "0.5,12" gives time
    // 0.5, value 12 and label "12".
    if (komma == std::string::npos) return rest;
    std::string teil = rest.substr(0, komma);
    rest.erase(0, komma + 1);
    return teil;
}

// Never inside a paint: the notice and the forecast window wait for the event loop.
void fehlende_datei(int16_t c, int16_t n)
{
    // Captures c and n by value because it runs after this function has returned. Without an
    // application object there is no event loop, and the notice is dropped.
    auto melden = [c, n] {
        HinweisZeit("Die Berechnung muß erst noch durchgeführt werden!", 5000);
        if (prognose_hooks::PrognoseFehlt) prognose_hooks::PrognoseFehlt(c, n);
    };
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), melden, Qt::QueuedConnection);
}

}  // namespace

void pf_slot_frei(int16_t k)
{
    if (k < 0 || k > kPFSlots) throw core::RuntimeError(9);
    PFBelegt[static_cast<size_t>(k)] = 0;
    PFAnzahl[static_cast<size_t>(k)] = 0;
    // One placeholder element means no points, which matches the count of 0.
    if (k >= 1) PFSlots[static_cast<size_t>(k)].assign(1, PFSatz{});
}

int16_t pf_slot_laden(int16_t c, int16_t n)
{
    for (int16_t k = 1; k <= kPFSlots; ++k) {
        if (PFBelegt[static_cast<size_t>(k)] != 0) continue;
        // Marked before the read and not undone afterwards: a missing or foreign file still uses
        // up the slot until pf_slot_frei releases it.
        PFBelegt[static_cast<size_t>(k)] = k;
        LiesPF(k, c, n);
        return k;
    }
    return 0;
}

// Fills slot k with the points of forecast n for the security shown in window c. The caller does
// the marking in PFBelegt; arguments out of range leave the slot as it was.
void LiesPF(int16_t k, int16_t c, int16_t n)
{
    if (c < 0 || c > kChartFensterMax || k < 1 || k > kPFSlots) return;
    const uint32_t start = core::clock::TickCount();
    auto& slot = PFSlots[static_cast<size_t>(k)];
    // Emptied before the file is looked for, so a missing file or another header leaves no points
    // of an earlier forecast behind.
    slot.assign(1, PFSatz{});
    PFAnzahl[static_cast<size_t>(k)] = 0;
    const int16_t wp = ChartFenster[static_cast<size_t>(c)].WP;
    const std::string datei = OrdnerVonWP(wp) + ".PF" + core::Trim(IStr(n));
    if (!DateiDa(datei)) {
        fehlende_datei(c, n);
    } else {
        // A point for each second of a day at most, each of two numbers and a short label.
        auto l = std::make_shared<core::Lesebericht>(datei, std::size_t{86400} * 96 + 1024, core::Lesebericht::Einteilung::Zeilen);
        std::string erstes = l->Leser().field().value_or("");
        // Text after the first blank is free: "ASCII3A Prognose vom 1.3." still counts as
        // "ASCII3A". The comparison is case-sensitive.
        if (const auto blank = erstes.find(' '); blank != std::string::npos) erstes.resize(blank);
        if (erstes == "ASCII3A") {
            int32_t i = 0;
            slot.resize(1001);
            int32_t platz = 1000;
            std::string zeile;
            while (l->Zeile(zeile)) {
                if (!l->Genommen() || zeile.empty()) continue;
                std::string rest = zeile;
                // The order of the calls matters, as each one takes the next item off rest: time,
                // then value, and further down the label.
                const auto zeit = l->Wert(abspalten(rest), core::zahlbereich::Single);
                const auto wert = l->Wert(abspalten(rest), core::zahlbereich::Single);
                // A point whose time or value no field can hold is passed over.
                if (!zeit || !wert) continue;
                // Counted after the checks, so skipped lines leave no gap. Point 1001 is the first
                // to exceed 1000 and enlarges the vector to 2001 elements, the placeholder
                // included.
                if (++i > platz) {
                    platz += 1000;
                    slot.resize(static_cast<size_t>(platz) + 1);
                }
                PFSatz& p = slot[static_cast<size_t>(i)];
                p.x = static_cast<float>(*zeit);
                p.Wert = static_cast<float>(*wert);
                p.Text = abspalten(rest);
                p.Slots.clear();
            }
            // Cuts off the unused reserve: 2500 points leave 2501 elements.
            slot.resize(static_cast<size_t>(i) + 1);
            PFAnzahl[static_cast<size_t>(k)] = i;
        }
        // Read inside a paint: the notice waits for the event loop. Another first word is no forecast.
        if (erstes == "ASCII3A" || l->Leser().tooLarge()) {
            // The shared pointer in the capture keeps the report alive until the queued call has
            // run.
            auto melden = [l] { LeseberichtMelden(*l, "Prognose", LeseFolge::ZeilenUebergangen); };
            if (QCoreApplication::instance()) QMetaObject::invokeMethod(QCoreApplication::instance(), melden, Qt::QueuedConnection);
            else melden();
        }
    }
    // The unsigned difference stays right when the tick counter wraps around between the two
    // readings.
    Padd2("LiesPF" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
}

void pf_zeichnen(int16_t c, int16_t s, const formulas::Reihen& reihe, int16_t zeile)
{
    if (c < 0 || c > kChartFensterMax || s < 0 || s > 20) return;
    const float merk = Indikatoren[static_cast<size_t>(c)][static_cast<size_t>(s)].Zusatzwerte[kPrognoseSlotElement];
    // The slot number is kept as a float, so 0, 2.5 or 17 names no slot and draws nothing.
    if (merk != std::floor(merk) || merk < 1 || merk > kPFSlots) return;
    pf_eintragen(c, static_cast<int16_t>(merk), reihe, zeile);
}

// Adds the points of slot k to row zeile and notes in each point's Slots where it landed. The
// window index c is not checked here; pf_zeichnen does that before calling.
void pf_eintragen(int16_t c, int16_t k, const formulas::Reihen& reihe, int16_t zeile)
{
    const ChartSatz& ch = ChartFenster[static_cast<size_t>(c)];
    if (ch.Verdichtung != 0 || k < 1 || k > kPFSlots) return;
    const int16_t wp = ch.WP, iv = ch.Intervall;
    if (wp < 1 || iv < 1 || iv > 3 || static_cast<size_t>(wp) >= IntervallTabelle[static_cast<size_t>(iv)].size()) return;
    const int32_t kap = IntervallTabelle[static_cast<size_t>(iv)][static_cast<size_t>(wp)].Kapazitaet;
    const int32_t erster = ch.ErsterSlot;
    int32_t letzter = erster + ch.Anzahl - 1;
    // The bars lie in a ring of kap slots: first slot 70 with 30 bars and a capacity of 80 gives
    // 99, which wraps to 19.
    if (letzter > kap) letzter -= kap;
    const double tErster = BarZeit(erster, iv, wp);
    const double tLetzter = BarZeit(letzter, iv, wp);
    float* werte = reihe.Zeile(zeile);
    auto& slot = PFSlots[static_cast<size_t>(k)];
    // Limited by the vector as well as by the count, so the loop stays inside the slot even if the
    // two disagree.
    const int32_t anzahl = std::min<int32_t>(PFAnzahl[static_cast<size_t>(k)], static_cast<int32_t>(slot.size()) - 1);
    for (int32_t i = 1; i <= anzahl; ++i) {
        PFSatz& p = slot[static_cast<size_t>(i)];
        p.Slots.clear();
        // Whole days of the date serial; adding the point's time of day as a fraction gives the
        // moment to look up.
        for (double d = std::floor(tErster); d <= std::floor(tLetzter); d += 1) {
            const int wt = core::Weekday(d);
            // 1 and 7 are Sunday and Saturday.
            if (wt == 1 || wt == 7) continue;
            const double t = d + p.x;
            if (t > tLetzter || t < tErster) continue;
            const int32_t b = SucheBar(t, iv, wp);
            // The search reports through this shared status, so it has to be read before another
            // search runs.
            if (SuchStatus[0] != 0) continue;
            // Turns the ring slot into a chart position counted from 1. With first slot 70 and
            // capacity 80, slot 5 becomes 5 - 70 + 1 + 80 = 16.
            const int32_t pos = b >= erster ? b - erster + 1 : b - erster + 1 + kap;
            // A position beyond the series is skipped like the old reader's bad subscript.
            if (werte && pos >= 0 && pos < reihe.laenge) werte[pos] += p.Wert;
            // The position is noted even when the series was too short to take the value.
            if (!p.Slots.empty()) p.Slots += ",";
            p.Slots += core::Trim(LStr(pos));
        }
    }
}

void ResetPrognoseSlots()
{
    for (int16_t k = 0; k <= kPFSlots; ++k) pf_slot_frei(k);
}

}  // namespace tix

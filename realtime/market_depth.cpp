#include "realtime/market_depth.h"

#include "core/date_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "realtime/server_lines.h"

#include <cstdlib>

namespace tix {

std::vector<int16_t> MTNr;
std::vector<int16_t> MTWPNr;
std::vector<int32_t> MTZeiger;
std::vector<std::vector<formats::MTiefeSatz>> MTRing;
formats::MTiefeSatz MTAktuell;
std::array<QWidget*, kMTFensterMax + 1> MTFenster{};
int16_t MTFensterAnzahl = 0;
std::array<int16_t, kMTFensterMax + 1> MTFensterNr{};
std::array<int16_t, kMTFensterMax + 1> MTLayout{};

namespace mt_hooks {
std::function<void(int16_t w)> zeig;
}  // namespace mt_hooks

namespace {

// The feed-index tables hold negated entries for shared feed entries; an index outside them is
// the program's subscript error.
int16_t md_eintrag(const std::vector<int16_t>& tabelle, int32_t i)
{
    if (i < 0 || static_cast<size_t>(i) >= tabelle.size()) core::raiseError(9);
    return static_cast<int16_t>(std::abs(tabelle[static_cast<size_t>(i)]));
}

// Stamps the end of the message for the pause measurement, also when the handling failed.
struct MdTickEnde {
    ~MdTickEnde() { LetztesTickEnde = core::clock::TickCount(); }
};

// The list is built before the feed tables exist too: an index outside them is no feed entry.
int16_t md_eintragOderNull(const std::vector<int16_t>& tabelle, int32_t i)
{
    if (i < 0 || static_cast<size_t>(i) >= tabelle.size()) return 0;
    return static_cast<int16_t>(std::abs(tabelle[static_cast<size_t>(i)]));
}

}  // namespace

int16_t MTNrVon(int16_t s)
{
    return s >= 0 && static_cast<size_t>(s) < MTNr.size() ? MTNr[static_cast<size_t>(s)] : 0;
}

void mt_empfang()
{
    MdTickEnde ende;
    // Only whole depth records of kind 1 are depth; anything else only counts as activity.
    if (HaplKopie.dwData != 1 || HaplKopie.daten.size() < formats::kMTiefeSatzGroesse) return;
    MTAktuell = formats::UnpackMTiefeSatz(HaplKopie.daten);
    const int16_t s = md_eintrag(FeedIndexWP, MTAktuell.Nr);
    MTAktuell.Nr = s;
    // A feed index that no security receives has no name to publish.
    if (DDEServerAn && s != 0) mt_zeile(MTAktuell, s);
    const int16_t n = MTNrVon(s);
    if (n == 0 || n > MTAnzahl) return;
    int32_t& pos = MTZeiger[static_cast<size_t>(n)];
    if (++pos > kMTRingGroesse) pos = 1;
    MTRing[static_cast<size_t>(n)][static_cast<size_t>(pos)] = MTAktuell;
    for (int16_t w = 1; w <= MTFensterAnzahl && w <= kMTFensterMax; ++w) {
        if (MTFensterNr[static_cast<size_t>(w)] == n && mt_hooks::zeig) mt_hooks::zeig(w);
    }
    int16_t eigner = MTWPNr[static_cast<size_t>(n)];
    if (eigner > 0 && static_cast<size_t>(eigner) < WPTabelle.size() &&
        (WPTabelle[static_cast<size_t>(eigner)].Optionen & kOptionMTExport) != 0) {
        mt_datei(eigner);
    }
}

void mt_datei(int16_t& s)
{
    if (s < 1 || static_cast<size_t>(s) >= WPTabelle.size()) core::raiseError(9);
    WPSatz& w = WPTabelle[static_cast<size_t>(s)];
    // Named once per run, so a run past midnight keeps the file of its first depth record.
    if (w.MtDateiname.empty()) w.MtDateiname = OrdnerVonWP(s) + "_" + TTMMJJ(core::clock::Now()) + ".mti";
    core::RecordFile datei(w.MtDateiname, formats::kMTiefeSatzGroesse);
    // An earlier run of the same day left records: continue behind them.
    if (w.MtSatzNr == 0) w.MtSatzNr = static_cast<int32_t>(datei.count());
    const formats::MTiefeBytes bytes = formats::PackMTiefeSatz(MTAktuell);
    datei.write(w.MtSatzNr + 1, bytes);
    ++w.MtSatzNr;
}

void mt_liste()
{
    const int16_t anzahl = WPAnzahl[0];
    if (MTNr.size() < WPTabelle.size()) MTNr.resize(WPTabelle.size(), 0);
    int32_t markiert = 0;
    for (int16_t i = 1; i <= anzahl && static_cast<size_t>(i) < WPTabelle.size(); ++i) {
        MTNr[static_cast<size_t>(i)] = 0;
        if (WPTabelle[static_cast<size_t>(i)].Optionen & kOptionMarkttiefe) ++markiert;
    }
    MTAnzahl = 0;
    const size_t groesse = static_cast<size_t>(markiert) + 1;
    MTRing.assign(groesse, std::vector<formats::MTiefeSatz>(static_cast<size_t>(kMTRingGroesse) + 1));
    MTWPNr.assign(groesse, 0);
    MTZeiger.assign(groesse, 0);
    int32_t k = 0;
    for (int16_t j = 1; j <= anzahl && static_cast<size_t>(j) < WPTabelle.size(); ++j) {
        if ((WPTabelle[static_cast<size_t>(j)].Optionen & kOptionMarkttiefe) == 0) {
            MTNr[static_cast<size_t>(j)] = 0;
            continue;
        }
        // The depth of a shared feed entry arrives for the entry's first security.
        const int16_t feed = md_eintragOderNull(BisAlias, j);
        const int16_t d = md_eintragOderNull(FeedIndexWP, feed);
        // A security without a feed entry gets no depth.
        if (feed == 0 || d == 0 || static_cast<size_t>(d) >= MTNr.size()) continue;
        if (MTNr[static_cast<size_t>(d)] == 0) {
            ++k;
            MTNr[static_cast<size_t>(d)] = static_cast<int16_t>(k);
            MTWPNr[static_cast<size_t>(k)] = d;
        }
    }
    MTAnzahl = static_cast<int16_t>(k);
}

void ResetMarkttiefe()
{
    MTAnzahl = 0;
    MTNr.clear();
    MTWPNr.assign(1, 0);
    MTZeiger.assign(1, 0);
    MTRing.assign(1, std::vector<formats::MTiefeSatz>(static_cast<size_t>(kMTRingGroesse) + 1));
    MTAktuell = {};
    MTFenster.fill(nullptr);
    MTFensterAnzahl = 0;
    MTFensterNr.fill(0);
    MTLayout.fill(0);
    mt_hooks::zeig = nullptr;
}

}  // namespace tix

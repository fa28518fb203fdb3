/*
 * Turns edited session zones into rebuilt rings by way of a text file. ZonenKnopf copies the
 * chosen security's zone table into the global Zonen, derives ZonenIntervalle from the ring states
 * and then shows the editor; a set ZonenGeaendert afterwards starts the rebuild. The order counts:
 * nzExport writes the bars while WPTabelle still holds the old zones, then the derived table is
 * stored there, and Command1_Click runs last.
 */
#include "datawindows/securities/neu_datei_zonen.h"

#include "data/zones/zone_computation.h"
#include "datawindows/zones/zone_editor.h"
#include "datawindows/zones/zone_view.h"
#include "datawindows/zones/zones_form.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "datawindows/securities/neu_datei.h"
#include "data/securities/wp_satz.h"
#include "exchange/bar_export.h"

namespace tix {

namespace neu_datei_zonen_detail {

std::string nzDummyAsc() { return (Basispfad.empty() ? core::fs::CurrentFolder() : Basispfad) + "dummy.asc"; }

// Exports every bar of the bar files of s whose lengths differ into dummy.asc; false when an
// export was aborted.
bool nzExport(NeuDateiLogik& d, int16_t s)
{
    const std::string dummy = nzDummyAsc();
    LDatei(dummy);
    d.exportStart = {0, 1.0, 1.0, 1.0};
    float laenge[4] = {};
    for (int16_t k = 1; k <= 3; ++k) laenge[k] = RingZustand(k, s).IntervallMinuten;
    for (int16_t k = 1; k <= 3; ++k) {
        // Rings of equal bar length are exported once: lengths 5, 5 and 60 write intervals 1 and
        // 3.
        if (k == 2 && laenge[2] == laenge[1]) continue;
        if (k == 3 && (laenge[3] == laenge[1] || laenge[3] == laenge[2])) continue;
        int16_t ergebnis = 0;
        const int fehler = core::Step("Zonen", [&] {
            double bis = core::clock::Now();
            std::string buchstaben = "*";
            KursExport(1, d.exportStart[static_cast<size_t>(k)], bis, s, k, buchstaben, dummy, d.Picture1,
                       "UPDATE-ASCII-Datei", d.Label17Anzeige, ergebnis, 0, "");
        });
        // An error caught by Step can leave ergebnis at 0, which would pass for success; -1 makes
        // it count as an abort.
        if (fehler != 0 && ergebnis == 0) ergebnis = -1;
        if (ergebnis != 0) return false;
    }
    return true;
}

}  // namespace neu_datei_zonen_detail

void SetzeZonenIntervalle(int16_t s)
{
    const WPSatz& w = WPVon(s);
    for (int16_t k = 1; k <= 3; ++k) {
        const float m = RingZustand(k, s).IntervallMinuten;
        ZonenIntervalle[k] = m == static_cast<float>(w.DauerMinuten) ? int16_t{-1} : core::CInt(m);
    }
}

void LeiteZonenIntervalleAb(ZonenTabelle& t, int16_t s)
{
    // Zone 0 is handled even when ZAnzahl is 0; a count above 10 stops at zone 10.
    const int n = std::clamp<int>(t.ZAnzahl, 0, 10);
    for (int z = 0; z <= n; ++z) {
        ZoneSatz& zs = t.Zone[z];
        for (int16_t k = 1; k <= 3; ++k) {
            if (ZonenIntervalle[k] == -1) {
                zs.ZKInt[k] = zs.ZHMinutenDauer;
                zs.ZKIntJeTag[k] = 1;
            } else {
                const float m = RingZustand(k, s).IntervallMinuten;
                zs.ZKInt[k] = m;
                // A 510-minute zone with 30-minute bars gets 17 a day; a bar length of 0 gives 0
                // instead of a division by zero.
                zs.ZKIntJeTag[k] = m != 0 ? core::CInt(zs.ZHMinutenDauer / m) : int16_t{0};
            }
        }
    }
}

bool ZonenKnopf(NeuDateiLogik& d, int16_t index, const std::function<void()>& zeigeEditor)
{
    const int16_t s = d.GewaehlteNummer();
    // Cleared first so that a flag left by an earlier run cannot start the export; for index 0 it
    // has to be set while the editor is shown.
    ZonenGeaendert = 0;
    if (index == 0 && d.m.zonenSperre()) {
        Hinweis(kZonenSperreText, 0);
        return false;
    }
    if (s < 1 || s > WPAnzahl[0]) return false;
    // Zone 0 must hold the session the rings were built with before the first dated zone.
    core::Step("Zonen", [&] { ZoneNullFuellen(s); });
    Zonen = WPTabelle[s].Zeitzonen;
    SetzeZonenIntervalle(s);
    ZonenWPNr = s;
    if (index == 0) {
        if (zeigeEditor) zeigeEditor();
    } else {
        ZonenGeaendert = 1;
    }
    bool aufgebaut = false;
    if (ZonenGeaendert != 0) {
        // The stored table is replaced only after a complete export; an aborted one leaves it
        // alone and takes the flag back.
        if (neu_datei_zonen_detail::nzExport(d, s)) {
            LeiteZonenIntervalleAb(Zonen, s);
            WPTabelle[s].Zeitzonen = Zonen;
            d.Command1_Click();
            aufgebaut = true;
        } else {
            ZonenGeaendert = 0;
        }
    }
    // Also reached after an aborted export or an editor closed without a change, so "Ändern !"
    // then takes the place of the editor button.
    d.z.command11_1Sichtbar = true;
    d.z.command11_0Sichtbar = false;
    return aufgebaut;
}

void ZonenAnsicht(NeuDateiLogik& d)
{
    ZonenWP = d.GewaehlteNummer();
    ZeigeZoneViewModal();
}

void InstalliereZonenKnoepfe(NeuDateiErweiterung& e)
{
    e.Command11_Click = [](NeuDatei& f, int16_t index) {
        ZonenKnopf(f.logik, index, [] { ZeigeZonenDialog(); });
        f.Anzeigen();
    };
    e.Command12_Click = [](NeuDatei& f) { ZonenAnsicht(f.logik); };
}

}  // namespace tix

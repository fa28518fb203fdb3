#include "charts/rendering/paint_hooks.h"

namespace tix {

namespace paint_hooks {
std::function<void(int16_t, ChartZiel&, float, float, float, bool, const SerienFeld&)> Datumsachse;
std::function<void(int16_t, int16_t, IndikatorTabelle&, ChartZiel&, const SerienFeld&, const SerienFeld&, const SerienFeld&, int16_t,
                   int16_t, int16_t, int16_t)>
    panel_zeichnen;
std::function<void(int16_t, int16_t, ChartZiel&, int16_t&, int16_t, int16_t)> checkskala;
std::function<void(float, float, float, float, int16_t)> Printerscale;
std::function<void(int16_t, const ChartFelder&, IndikatorTabelle&, int16_t)> cd;
std::function<void(int16_t, int16_t, IndikatorTabelle&, const SerienFeld&, const SerienFeld&, int16_t, const SerienFeld&, const SerienFeld&)>
    bidask_pivot_reihen;
std::function<void(ChartZiel&, int16_t, float, float, float, float, int16_t, std::string&, int16_t)>
    zeichenobjekt_anlegen;
std::function<void(int16_t, float, float, ChartZiel&, float, float, float, int16_t, int32_t, int16_t, int16_t, int16_t)> yskala;
std::function<void(int16_t, ChartZiel&, const SerienFeld&, int16_t, int16_t, int32_t, int16_t, float, float, int16_t)> balken_zeichnen;
std::function<void(int16_t, int16_t, int16_t, ChartZiel&, const SerienFeld&, int16_t, int16_t, int32_t, int16_t, float, float, int16_t)>
    punkte_zeichnen;
std::function<void(int16_t, int16_t, ChartZiel&, const SerienFeld&, int16_t, int32_t, int16_t, float&, int16_t&, int16_t)>
    punktfigur_zeichnen;
std::function<void(int16_t, ChartZiel&, const SerienFeld&, int16_t, const SerienFeld&, int16_t, const SerienFeld&, int16_t, int16_t,
                   int32_t, int16_t&, int16_t, int16_t)>
    kurve_zeichnen;
std::function<std::string(int16_t, int16_t)> indikator_zusatz;
std::function<void(int16_t, ChartZiel&, int16_t)> chart_skala_setzen;
std::function<void(int16_t)> chart_felder_neu;
std::function<void(int16_t, ChartZiel&, int16_t, float, int16_t, int16_t, int16_t)> GEZeigen;
std::function<int32_t()> GeAnzahl;
std::function<void(NeuesObjekt&)> Ge_add;
std::function<bool(int16_t, const std::string&, double)> ObjektMitText;
std::function<void(int16_t)> stopobjekte_entfernen;
std::function<void(int16_t, const SerienFeld&, const SerienFeld&, const SerienFeld&)> systemsignal_alarme;
std::function<void()> signalliste_leeren;
std::function<void(const std::string&)> signalliste_zeile;
std::function<void()> signalliste_zeigen;
std::function<void()> chartprotokoll_leeren;
std::function<void()> chartprotokoll_zeigen;
std::function<int16_t(int16_t, int16_t)> pf_slot_laden;
std::function<void(int16_t, int16_t, int16_t, int32_t, int32_t, const SerienFeld&)> pf_zeichnen;
std::function<void(int16_t, ChartZiel&, float, float, int16_t)> va_berechnen;
}  // namespace paint_hooks

void ResetPaintHooks()
{
    using namespace paint_hooks;
    Datumsachse = {};
    panel_zeichnen = {};
    checkskala = {};
    Printerscale = {};
    cd = {};
    bidask_pivot_reihen = {};
    zeichenobjekt_anlegen = {};
    yskala = {};
    balken_zeichnen = {};
    punkte_zeichnen = {};
    punktfigur_zeichnen = {};
    kurve_zeichnen = {};
    indikator_zusatz = {};
    chart_skala_setzen = {};
    chart_felder_neu = {};
    GEZeigen = {};
    GeAnzahl = {};
    Ge_add = {};
    ObjektMitText = {};
    stopobjekte_entfernen = {};
    systemsignal_alarme = {};
    signalliste_leeren = {};
    signalliste_zeile = {};
    signalliste_zeigen = {};
    chartprotokoll_leeren = {};
    chartprotokoll_zeigen = {};
    pf_slot_laden = {};
    pf_zeichnen = {};
    va_berechnen = {};
}

}  // namespace tix

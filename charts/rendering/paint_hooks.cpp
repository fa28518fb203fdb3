/*
 * Holds the function objects through which a chart paint reaches its painters, tables and forms.
 * They start empty, are filled by registration functions such as RegistriereMaler and
 * RegistriereZeichenobjektHooks, and are emptied together by ResetPaintHooks.
 */
#include "charts/rendering/paint_hooks.h"

namespace tix {

namespace paint_hooks {
// Calling an empty std::function throws std::bad_function_call, so a caller has to test a hook
// before using it. Assign hooks from start-up code rather than from another source file's static
// initialiser, which might run before these objects are constructed.
std::function<void(int16_t, ChartZiel&, float, float, float, bool, const SerienFeld&)> Datumsachse;
std::function<void(int16_t, int16_t, IndikatorTabelle&, ChartZiel&, const SerienFeld&, const SerienFeld&, const SerienFeld&, int16_t,
                   int16_t, int16_t, int16_t)>
    panel_zeichnen;
// The int16_t& is an output: the caller reads skip after the call, so it needs a value beforehand
// in case the hook is empty.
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
// The float& and int16_t& refer to the caller's own variables, so a painter's changes to box rule
// and reversal count outlast the call.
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
// Takes the object by non-const reference because the registered function writes the table's key
// back into it.
std::function<void(NeuesObjekt&)> Ge_add;
std::function<bool(int16_t, const std::string&, double)> ObjektMitText;
std::function<void(int16_t)> stopobjekte_entfernen;
std::function<void(int16_t, const SerienFeld&, const SerienFeld&, const SerienFeld&)> systemsignal_alarme;
std::function<void()> signalliste_leeren;
std::function<void(const std::string&)> signalliste_zeile;
std::function<void()> signalliste_zeigen;
std::function<void()> chartprotokoll_leeren;
std::function<void()> chartprotokoll_zeigen;
std::function<void(int16_t, const std::vector<std::string>&)> chartprotokoll_fuellen;
std::function<int16_t(int16_t, int16_t)> pf_slot_laden;
std::function<void(int16_t, int16_t, int16_t, int32_t, int32_t, const SerienFeld&)> pf_zeichnen;
std::function<void(int16_t, ChartZiel&, float, float, int16_t)> va_berechnen;
std::function<void()> PrinterSetFont;
std::function<std::string(int16_t, int16_t)> quellen_liste;
}  // namespace paint_hooks

// Assigning {} drops the stored callable and leaves the hook empty. The list is kept by hand: a
// hook added above but not here would keep its old target after a reset. The painter's
// grafik_hooks are not touched.
void ResetPaintHooks()
{
    paint_hooks::Datumsachse = {};
    paint_hooks::panel_zeichnen = {};
    paint_hooks::checkskala = {};
    paint_hooks::Printerscale = {};
    // RegistriereMaler brings back this hook, the date axis, panel_zeichnen, checkskala,
    // bidask_pivot_reihen and zeichenobjekt_anlegen, but not Printerscale.
    paint_hooks::cd = {};
    paint_hooks::bidask_pivot_reihen = {};
    paint_hooks::zeichenobjekt_anlegen = {};
    paint_hooks::yskala = {};
    paint_hooks::balken_zeichnen = {};
    paint_hooks::punkte_zeichnen = {};
    paint_hooks::punktfigur_zeichnen = {};
    paint_hooks::kurve_zeichnen = {};
    paint_hooks::indikator_zusatz = {};
    paint_hooks::chart_skala_setzen = {};
    paint_hooks::chart_felder_neu = {};
    // This hook and the next four down to stopobjekte_entfernen stay empty until
    // RegistriereZeichenobjektHooks runs again.
    paint_hooks::GEZeigen = {};
    paint_hooks::GeAnzahl = {};
    paint_hooks::Ge_add = {};
    paint_hooks::ObjektMitText = {};
    paint_hooks::stopobjekte_entfernen = {};
    paint_hooks::systemsignal_alarme = {};
    paint_hooks::signalliste_leeren = {};
    paint_hooks::signalliste_zeile = {};
    paint_hooks::signalliste_zeigen = {};
    paint_hooks::chartprotokoll_leeren = {};
    paint_hooks::chartprotokoll_zeigen = {};
    paint_hooks::chartprotokoll_fuellen = {};
    paint_hooks::pf_slot_laden = {};
    paint_hooks::pf_zeichnen = {};
    paint_hooks::va_berechnen = {};
    paint_hooks::PrinterSetFont = {};
    paint_hooks::quellen_liste = {};
}

}  // namespace tix

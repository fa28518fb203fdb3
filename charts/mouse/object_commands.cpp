/*
 * Edits the shared table of drawing objects, GrafikTabelle, whose valid entries run from 1 to
 * GeAnzahl, and carries out picture and info commands for single chart windows. Selective deletion
 * has two stages: a loop empties the Schluessel of the objects that must go, and Ge_packen then
 * closes the gaps, so indexes hold still while the loop runs. Windows, dialogs and painting are
 * reached through hooks and MausFormVon, which may be unset and are tested before use.
 */
#include "charts/mouse/object_commands.h"

#include "alarms/grafik_tabelle.h"
#include "alarms/object_hooks.h"
#include "alarms/object_painter.h"
#include "charts/chart_record.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/windows/hit_test.h"
#include "charts/mouse/mouse_state.h"
#include "charts/windows/tool_state.h"
#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "platform/surface/surface.h"
#include "realtime/tick_intake.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace tix {

std::function<MausForm*(int16_t)> MausFormVon;

namespace {

// Brings a folder to a form that can be compared with ==. Once StoredToPath has run,
// "Daten/TestAG/" ends as "daten/testag".
std::string ordner_form(const std::string& pfad)
{
    std::string p = core::StoredToPath(pfad);
    while (!p.empty() && p.back() == '/') p.pop_back();
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can give for umlauts.
    std::transform(p.begin(), p.end(), p.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return p;
}

// Bauart is set to 0 before each refresh, so chart_auffrischen meets 0 and not the value left from
// before.
void alle_fenster_auffrischen()
{
    for (int16_t i = 1; i <= kChartFensterMax; ++i) {
        ChartFenster[static_cast<std::size_t>(i)].Bauart = 0;
        chart_auffrischen(ChartFenster[static_cast<std::size_t>(i)].WP, i);
    }
}

// Numbers below 1 or past the table give an empty name instead of an access outside WPTicker.
std::string wp_name(int16_t wp)
{
    if (wp < 1 || wp >= static_cast<int16_t>(WPTicker.size())) return {};
    return WPTicker[static_cast<std::size_t>(wp)];
}

}  // namespace

bool ordner_passt(const std::string& feld, const std::string& ordner)
{
    // An object without a folder is matched by its name alone, so a blank field fits whatever
    // folder is asked for.
    if (core::Trim(feld).empty()) return true;
    const std::string f = ordner_form(feld);
    // With the program folder C:\prog, both "daten\testag" and "C:\prog\daten\testag" fit the
    // folder "daten\testag".
    return f == ordner_form(ordner) || f == ordner_form(Arbeitsordner + "\\" + ordner);
}

void loesche_alle_linien()
{
    if (GeAnzahl < 1) {
        Hinweis("Es sind noch keine Linien gespeichert!", 0);
        return;
    }
    // 6 is the confirming answer; with any other one the table stays as it was.
    if (Frage("Sollen alle" + core::Str(GeAnzahl) + " eingezeichneten Linien und Texte" + CRLF + "wirklich entfernt werden ?", 2) != 6)
        return;
    // Setting the count to 0 is the whole deletion: the records remain in the vector, but loops
    // bounded by GeAnzahl no longer reach them. It must come before the refresh, or the windows
    // would draw the old objects again.
    GeAnzahl = 0;
    alle_fenster_auffrischen();
    if (LinienalarmOffen && grafik_hooks::AlarmlisteZu) grafik_hooks::AlarmlisteZu();
    // The pick list refers to objects by their table index, so it must not outlive them.
    AuswahlZahl = 0;
}

// Works on the active window's security, except for kind 3, which ignores name and folder. A kind
// outside 0 to 4, or no valid active window, ends it without a message.
void loesche_grafikart(int16_t art)
{
    static const char* const woerter[] = {"Linien", "Texte", "Rechtecke", "Rechtecke", "Orderlinien"};
    if (art < 0 || art > 4) return;
    const std::string wort = woerter[art];
    const int16_t n = AktChart[0];
    if (n < 1 || n > kChartFensterMax) return;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    std::string name = core::Trim(c.Name);
    if (c.WPArt == wpart::Extern) name = ExternerSchluessel(n);
    if (GeAnzahl <= 0) {
        Hinweis("Es sind noch keine " + wort + " für " + name + " gespeichert!", 0);
        return;
    }
    const std::string frage = art == 3 ? "Sollen die eingezeichneten " + wort + " wirklich entfernt werden ?"
                                       : "Sollen die eingezeichneten " + wort + " von " + name + " wirklich entfernt werden ?";
    if (Frage(frage, 2) != 6) return;
    // Without a security number the folder is empty; objects with a blank folder field still match
    // then.
    const std::string ordner = c.WP >= 1 ? OrdnerVonWP(c.WP) : std::string();
    for (int32_t i = 1; i <= GeAnzahl && i < static_cast<int32_t>(GrafikTabelle.size()); ++i) {
        GrafikSatz& o = GrafikTabelle[static_cast<std::size_t>(i)];
        const int16_t t = o.Typ;
        if (art == 3) {
            if (t == 13 || t == 14) o.Schluessel.clear();
            continue;
        }
        // Name and folder must both fit, so a security of the same name in another folder keeps
        // its objects.
        if (o.Schluessel != name || !ordner_passt(o.Ordner, ordner)) continue;
        bool weg = false;
        switch (art) {
        // Kind 0 is defined by exclusion: everything except types 3 and 9 goes, so a type 13 or 19
        // object is removed here as well as by its own kind.
        case 0: weg = t != 3 && t != 9; break;
        case 1: weg = t == 3 || t == 9 || t == 15; break;
        case 2: weg = t == 13 || t == 14 || t == 15; break;
        case 4: weg = t == 19 || t == 15; break;
        }
        if (weg) o.Schluessel.clear();
    }
    // The same security can be open in several windows, so each window showing it is handled. This
    // runs before Ge_packen, while the cleared objects still hold their places.
    for (int16_t i = 1; i <= kChartFensterMax; ++i)
        if (ChartFenster[static_cast<std::size_t>(i)].WP == c.WP && grafik_hooks::sizepos_anwenden) grafik_hooks::sizepos_anwenden(i, 0);
    Ge_packen();
    if (grafik_hooks::AlarmlisteZu) grafik_hooks::AlarmlisteZu();
}

void linien_purge()
{
    const uint32_t start = core::clock::TickCount();
    // Securities by their trimmed name (both searches trim both sides, so a name with leading
    // blanks is found like any other), with their folders.
    std::unordered_map<std::string, std::vector<std::string>> ordner;
    const int16_t wpZahl = WPAnzahl[0];
    // Securities that share a name collect their folders under one key, and an object survives if
    // one of these folders fits.
    for (int16_t s = 1; s <= wpZahl; ++s) ordner[core::Trim(wp_name(s))].push_back(OrdnerVonWP(s));
    // The count is taken once, so objects appended while events are pumped are not examined.
    const int32_t gesamt = GeAnzahl;
    int32_t zahl = 0;
    for (int32_t i = 1; i <= gesamt && i < static_cast<int32_t>(GrafikTabelle.size()); ++i) {
        core::PumpEvents();  // the program stays responsive during a long purge
        // A handler run by PumpEvents may have changed the table, so the size is tested again and
        // the reference taken only afterwards; one held across the call could dangle.
        if (i >= static_cast<int32_t>(GrafikTabelle.size())) break;
        GrafikSatz& o = GrafikTabelle[static_cast<std::size_t>(i)];
        const auto it = ordner.find(core::Trim(o.Schluessel));
        bool gefunden = false;
        if (it != ordner.end())
            for (const auto& f : it->second)
                if (ordner_passt(o.Ordner, f)) {
                    gefunden = true;
                    break;
                }
        if (!gefunden) {
            o.Schluessel.clear();
            ++zahl;
        }
    }
    Ge_packen();
    Padd2("Purge:" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
    // Ge_packen has already lowered GeAnzahl, so zahl is added back for the old total: 3 removed
    // with 7 left reads as 3 of 10.
    Hinweis(core::Str(zahl) + " Linien von" + core::Str(GeAnzahl + zahl) + " entfernt!", 0);
}

// Tick objects keep their times in TickZeit1 and TickZeit2; this looks up the tick numbers for
// them and stores these as the horizontal positions. Objects with TickFaktor 0 are left alone.
void ticklinien_check()
{
    const int32_t gesamt = GeAnzahl;
    for (int32_t i = 1; i <= gesamt && i < static_cast<int32_t>(GrafikTabelle.size()); ++i) {
        core::PumpEvents();
        if (i >= static_cast<int32_t>(GrafikTabelle.size())) break;
        GrafikSatz& o = GrafikTabelle[static_cast<std::size_t>(i)];
        if (o.TickFaktor == 0) continue;
        const std::string key = core::Trim(o.Schluessel);
        for (int16_t s = 1; s <= WPAnzahl[0]; ++s) {
            if (core::Trim(wp_name(s)) != key) continue;
            int32_t nr1 = 0, nr2 = 0;
            TickSatz tick{};
            suche_tick(s, o.TickZeit1, 2, nr1, tick);
            suche_tick(s, o.TickZeit2, 2, nr2, tick);
            o.Zeit1 = nr1;
            o.Zeit2 = nr2;
            // The first security with the same name decides; the folder is not compared here.
            break;
        }
    }
}

void markiere_elemente(int16_t n, MausForm& form)
{
    // On a change of window the old picks are dropped before GEZeigen runs, so only entries added
    // from then on get handles.
    if (n != AuswahlChart) {
        AuswahlChart = n;
        AuswahlZahl = 0;
        if (paint_hooks::GEZeigen) paint_hooks::GEZeigen(n, form.ziel(), 0, 0, 0, 0, 0);
    }
    auto& s = form.bild();
    s.SetDrawMode(platform::surface::DrawMode::CopyPen);
    s.SetDrawWidth(4);
    for (int16_t i = 1; i <= AuswahlZahl; ++i)
        for (const auto& p : AuswahlElemente[static_cast<std::size_t>(i)]) s.PSet(p.x, p.y, 255);
    GriffX = GriffY = 0;
    // The width goes back to 1 so that later drawing on this surface is not done with the thick
    // handle points.
    s.SetDrawWidth(1);
    form.zeigen();
}

void zmodus_zurueck(MausForm& form, int16_t n)
{
    // Steps down by one and wraps at the bottom: 8 becomes 7, and 1 becomes 34.
    const int16_t neu = ZModus <= 1 ? int16_t(34) : static_cast<int16_t>(ZModus - 1);
    // Leaving mode 7 redraws the chart, since the handles were painted straight into its picture.
    // Entering mode 7, tested after the switch, paints them.
    if (ZModus == 7) ZeichneChart(n);
    setze_zmodus(neu);
    if (ZModus == 7) markiere_elemente(n, form);
}

void chart_bild_sichern(int16_t funktion, int16_t n)
{
    // Window 0 is accepted here, unlike in the loops that start at 1.
    if (n < 0 || n > kChartFensterMax) return;
    MausForm* form = MausFormVon ? MausFormVon(n) : nullptr;
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    switch (funktion) {
    case 77:
        // The record is cleared even when there is no form to hide the panel on.
        c.Infofenster = 0;
        if (form) form->info_ausblenden();
        break;
    case 78:
        if (form) markiere_elemente(n, *form);
        setze_zmodus(7);
        break;
    case 84:
        if (ChartGeladen[static_cast<std::size_t>(n)] == 1 && chart_hooks::infobild_laden) chart_hooks::infobild_laden(n);
        break;
    case 144: {
        const std::string name = EingabeBox("Wie soll die Datei heißen", "Namenseingabe", "chart" + IStr(n) + ".bmp");
        if (!core::Trim(name).empty() && form) {
            // A plain name lands in the program folder, not wherever the current folder is.
            std::string pfad = core::StoredToPath(name);
            if (!pfad.empty() && pfad.front() != '/') pfad = core::WithSlash(core::StoredToPath(Arbeitsordner)) + pfad;
            if (!form->bild_speichern(pfad)) {
                Padd2("F:Chart als BMP " + pfad);
                Hinweis("Das Bild konnte nicht als " + name + " gespeichert werden!", 0);
            }
        }
        // Runs after a cancelled or failed save too, because it stands outside the name check.
        c.Bauart = 0;
        chart_auffrischen(c.WP, n);
        break;
    }
    default:
        break;
    }
}

std::vector<std::string> gd_zeichen(const std::array<float, 6>& werte, const std::array<float, 6>& bezug)
{
    std::vector<std::string> zeilen;
    for (int i = 1; i <= 5; ++i) {
        std::string z = werte[static_cast<std::size_t>(i)] > bezug[static_cast<std::size_t>(i)] ? ZeichenUeber : ZeichenUnter;
        for (int j = i + 1; j <= 5; ++j) z += werte[static_cast<std::size_t>(i)] > werte[static_cast<std::size_t>(j)] ? ZeichenGroesser : ZeichenKleiner;
        zeilen.push_back(z + TabZeichen + Zahl2R8(werte[static_cast<std::size_t>(i)]));
    }
    return zeilen;
}

}  // namespace tix

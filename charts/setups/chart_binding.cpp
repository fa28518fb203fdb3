// Binding the chart windows of a setup just read to the securities of this run: a window of an
// external stock folder by its folder and key, any other by name, kind and interval length.
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/qvboot_table.h"
#include "charts/setups/setup_globals.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/comparison_values.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/trading_calendar.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/security_lookup.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/securities/wp_satz.h"

namespace tix {
namespace {

constexpr int16_t kDatenquelleBisTrans = 5;
constexpr int16_t kExternePlaetze = 9;  // OrdnerWertpapiere 1..9

// Set by the first window of a pass that is searched by name, and it then holds for the rest of
// the pass. OrdnerSuchStatus is put into words only when this is set, because without a name
// search there is no result to explain.
bool cbNameSucheGelaufen = false;

std::string cbTrim(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Pads to the next multiple of 14 columns, counted in cp1252 bytes so that an umlaut takes one
// column. A text of 6 gets 8 blanks; one of exactly 14 gets 14 more, so two fields cannot run
// together.
std::string cbTab(const std::string& s)
{
    const std::size_t len = core::Utf8ToCp1252(s).size();
    return s + std::string((len / 14 + 1) * 14 - len, ' ');
}

void cbSpur(int16_t w, const ChartSatz& c)
{
    std::string datum, zeit;
    DatumText(core::clock::Now(), datum, zeit);
    core::TextWriter spur("setupread.txt", true);
    spur.line(cbTab(datum) + zeit);
    spur.line("**************");
    spur.line("SetupInfo Setup" + core::Str(AktSetup) + " Chart " + core::Str(w));
    spur.line("Nummer:" + core::Str(c.WP));
    spur.line("wpk:" + c.OrdnerKennummer);
    spur.line(cbTab("Daten:" + FesterText(c.Name, 24)) + cbTab(core::form::N(c.WPArt)) +
              cbTab(core::form::N(c.IntervallMinuten)) + cbTab(core::form::N(c.Intervall)) + c.Aktienordner);
    spur.line("**************");
    spur.commit();
}

std::string cbStatusText(int16_t status, const ChartSatz& c)
{
    switch (status) {
    case -1: return "Ticker nicht gefunden";
    case 1: return "Ticker wurde jedoch gefunden";
    case 2: return "Ticker gefunden Ordner=''";
    case 4: return "Ticker gefunden Ordner=" + c.Aktienordner;
    case 8: return "kein Zeittyp angegeben aber kein Intervall" + core::Str(c.IntervallMinuten) + " gefunden";
    case 16: return "Zeittyp angegeben aber <> Intervall" + core::Str(c.IntervallMinuten);
    default: return {};
    }
}

// The external stock folder's chart: its stock by key, shown through a placeholder security.
int16_t cbExtern(ChartSatz& c, int16_t& n, bool& nachName)
{
    // The open folder is kept while its path equals the one in the record, so several windows of
    // one folder open it once.
    if (AktienordnerPfad.empty() || AktienordnerPfad != c.Aktienordner) {
        AktienordnerName = c.Aktienordner;
        std::string pfad = AktienordnerName;
        if (!pfad.empty()) Aktienordner_oeffnen(pfad);
        // An empty path after opening means the folder is not there. Only this case sends the
        // caller on to the search by name; a key missing in a folder that did open returns 0
        // without one.
        if (AktienordnerPfad.empty()) {
            Padd2("Kursordner " + c.Aktienordner + " wurde nicht gefunden!");
            nachName = true;
            return 0;
        }
    }
    float r = 0;
    int16_t pos = 0;
    suche_key(c.OrdnerKennummer, r, AlleKeys.Anzahl, AlleKeys.Kennummer, pos);
    if (r == 0 || n >= kExternePlaetze) return 0;  // a tenth has no slot: not found
    ++n;
    // Slots count from 1, so slot n needs n + 1 elements.
    if (OrdnerWertpapiere.size() <= static_cast<std::size_t>(n)) OrdnerWertpapiere.resize(static_cast<std::size_t>(n) + 1);
    OrdnerWertpapiere[static_cast<std::size_t>(n)] = lies_aktien2satz(static_cast<int32_t>(r));
    c.OrdnerWPIndex = n;
    c.OrdnerWPSatz = r;
    // Three slots share one placeholder name: n = 1..3 gives EXTERN1, 4..6 EXTERN2 and 7..9
    // EXTERN3. The name is 7 characters long, which is why the loop compares the last 7 of each
    // folder name.
    const std::string platzhalter = "EXTERN" + IStr(static_cast<int16_t>((n - 1) / 3 + 1));
    for (int16_t i = 1; i <= WPAnzahl[0] && static_cast<std::size_t>(i) < WPOrdner.size(); ++i) {
        const std::string& o = WPOrdner[static_cast<std::size_t>(i)];
        if (o.size() < 7 || core::Cp1252Upper(o.substr(o.size() - 7)) != platzhalter) continue;
        if (c.Intervall >= 1 && c.Intervall <= 3 &&
            static_cast<std::size_t>(i) < IntervallTabelle[static_cast<std::size_t>(c.Intervall)].size()) {
            IntervallSatz& ring = IntervallTabelle[static_cast<std::size_t>(c.Intervall)][static_cast<std::size_t>(i)];
            // The placeholder's ring gets the length of the open folder's calendar in place of its
            // own.
            ring.Kapazitaet = OrdnerKalender.AktienAnzahl;
            ring.Zeiger = OrdnerKalender.AktienAnzahl;
        }
        return i;
    }
    return 0;
}

}  // namespace

// The security number from the file serves only as a sign that the window had one; the number of
// this run is searched anew and goes into c.WP, ChartWP and WPChart.
void chart_binden(int16_t w, int16_t& n, bool mitSchritt1, bool alteForm)
{
    // Window 1 begins a new pass, so callers bind the windows in ascending order from 1.
    if (w == 1) cbNameSucheGelaufen = false;
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
    if (mitSchritt1) {
        c.Name = FesterText(cbTrim(c.Name), 24);
        // Written before c.WP is cleared below, so the trace shows the number as it was read.
        if (!cbTrim(c.Name).empty() && Datenquelle == kDatenquelleBisTrans) cbSpur(w, c);
    }
    // A window read without a security may stay empty: it gets neither the message nor the
    // replacement below. Reading with mode -1 clears the number beforehand and so has the same
    // effect.
    const bool hatte = c.WP != 0;
    c.WP = 0;
    int16_t gefunden = 0;
    bool nachName = !(c.OrdnerKennummer.empty() || c.OrdnerKennummer == "0");
    if (nachName) {
        nachName = false;
        gefunden = cbExtern(c, n, nachName);
    } else {
        nachName = true;
    }
    if (nachName) {
        const std::string name = cbTrim(c.Name);
        suche_ordner(name, c.WPArt, c.IntervallMinuten, c.Intervall, c.Aktienordner, gefunden);
        cbNameSucheGelaufen = true;
    }
    // A window that had a security but finds none falls back to security 1, and its record takes
    // over that security's folder, name, kind and interval length so that they agree.
    if (hatte && gefunden == 0 && WPAnzahl[0] >= 1) {
        const std::string name = cbTrim(c.Name);
        const std::string vorn = alteForm ? "" : "S:" + core::Str(AktSetup) + " C:" + core::Str(w) + " ";
        Padd2(vorn + "Finde Wertpapier T:" + name + " Min:" + core::Str(c.IntervallMinuten) + " Int:" +
              core::Str(c.Intervall) + " Ord:" + c.Aktienordner + " nicht");
        if (cbNameSucheGelaufen) {
            const std::string s = cbStatusText(OrdnerSuchStatus, c);
            if (!s.empty()) Padd2(s);
        }
        gefunden = 1;
        c.Aktienordner = WPOrdner.size() > 1 ? WPOrdner[1] : std::string();
        if (!WPTabelle.empty() && WPTabelle.size() > 1) {
            c.Name = FesterText(WPTabelle[1].Ticker, 24);
            c.WPArt = WPTabelle[1].Boersenplatz;
        }
        if (c.Intervall >= 1 && c.Intervall <= 3 && IntervallTabelle[static_cast<std::size_t>(c.Intervall)].size() > 1)
            c.IntervallMinuten = static_cast<int16_t>(IntervallTabelle[static_cast<std::size_t>(c.Intervall)][1].IntervallMinuten);
    }
    c.WP = gefunden;
    ChartWP[static_cast<std::size_t>(w)] = gefunden;
    if (static_cast<std::size_t>(gefunden) >= WPChart.size()) WPChart.resize(static_cast<std::size_t>(gefunden) + 1, 0);
    // The last window bound wins: if windows 2 and 5 both show security 7, WPChart[7] ends as 5.
    // Element 0 stays 0, since it stands for no security.
    if (gefunden != 0) WPChart[static_cast<std::size_t>(gefunden)] = w;
    else WPChart[0] = 0;
    // The palette used: the window's, or DEFAULT when its file is missing.
    const std::string palette = cbTrim(c.Palette);
    // The load gets the window's own name; DEFAULT enters the record only afterwards. DateiDa
    // gives -1 for a file that exists.
    Ladepalette(palette, w);
    if (palette.empty() || DateiDa(palette + ".PAL") != -1) c.Palette = FesterText("DEFAULT", 8);
    addiv(w);
}

}  // namespace tix

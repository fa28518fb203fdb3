/*
 * Builds a complete screen setup in global memory together with the text lines its file should
 * hold, and supplies the helpers to turn such lines into file bytes and file bytes back into
 * lines. GoldenSetup sends nearly every value through Golden, which assigns the variable and
 * appends its line in one step, so the order of the statements is the order of the file. AlsDatei
 * and Zeilen convert between UTF-8 lines in memory and Windows-1252 with CR LF on disk. The setup
 * lives in globals shared between tests, so SetUp and TearDown both clear it around the base
 * fixture's own work.
 */
#include "charts/setups/tests/setup_fixture.h"

#include "alarms/object_hooks.h"
#include "charts/chart_formulas.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/setup_hooks.h"
#include "charts/windows/chart_windows.h"
#include "core/einstell.h"
#include "core/form_placement.h"
#include "core/system_dat.h"
#include "core/program_exit.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/toolbars.h"
#include "core/window_helpers.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "mainwindow/list_columns.h"
#include "core/main_window_face.h"
#include "mainwindow/setups.h"
#include "mainwindow/ticker_tape.h"
#include "mainwindow/toolbar_logic.h"
#include "realtime/market_depth.h"

namespace vxtest {
namespace {

// Sets each value and notes its line in the form the file uses.
struct Golden {
    // Expected lines in UTF-8, in call order. Moving a call moves its line, even though the values
    // in memory stay the same.
    std::vector<std::string> z;
    // The reference binds only to a variable of exactly this type, so the variable picks the
    // overload. The trailing blank is part of the expected line.
    void N(int16_t& r, int16_t v) { r = v, z.push_back(core::Str(v) + " "); }
    void N(int32_t& r, int32_t v) { r = v, z.push_back(core::Str(v) + " "); }
    // Like N but without the trailing blank. N and K are therefore not interchangeable, even for
    // the same value: a wrong choice shows up as a difference of one character.
    void K(float& r, float v) { r = v, z.push_back(core::Str(v)); }
    void K(int32_t& r, int32_t v) { r = v, z.push_back(core::Str(v)); }
    void K(int16_t& r, int16_t v) { r = v, z.push_back(core::Str(v)); }
    // The float counterpart of N: this one keeps the trailing blank that K leaves out.
    void F(float& r, float v) { r = v, z.push_back(core::Str(v) + " "); }
    void T(std::string& r, const std::string& v) { r = v, z.push_back(v); }
    // Puts quotes around the text but does not escape quotes inside it, so v must not contain any.
    // T above writes the bare text, and an empty v gives an empty line there.
    void Q(std::string& r, const std::string& v) { r = v, z.push_back("\"" + v + "\""); }
    // Expects a number line without setting a variable, for places where the file has a line that
    // this setup does not feed from memory.
    void Konst(int32_t v) { z.push_back(core::Str(v) + " "); }
    void Zeile(const std::string& s) { z.push_back(s); }
};

// Pads or cuts to n characters, counted in Windows-1252, where an umlaut is one byte. "Öl" with n
// = 8 gets six blanks; counted in UTF-8, where it takes three bytes, it would get only five.
std::string pad(const std::string& s, std::size_t n)
{
    std::string b = core::Utf8ToCp1252(s);
    b.resize(n, ' ');
    return core::Cp1252ToUtf8(b);
}

}  // namespace

std::string AlsDatei(const std::vector<std::string>& zeilen)
{
    std::string s;
    // The last line gets its CR LF too, so the result always ends with a line break unless there
    // are no lines at all.
    for (const auto& z : zeilen) s += core::Utf8ToCp1252(z) + "\r\n";
    return s;
}

void SetupTest::SetUp()
{
    // The base fixture goes first; the tables are cleared afterwards, so whatever it leaves in
    // them does not reach the test.
    ChartFensterTest::SetUp();
    SetupTabellenLeeren();
}

void SetupTest::TearDown()
{
    SetupTabellenLeeren();
    // These two entries are global and are not named in SetupTabellenLeeren, so they are emptied
    // here; otherwise a function set by one test would still be in place for the next.
    tix::einstell_hooks::Klicksetup = nullptr;
    tix::SystemDatFolgedateien[tix::folgedatei::Bildschirm] = nullptr;
    ChartFensterTest::TearDown();
}

void SetupTest::SetupTabellenLeeren()
{
    tix::ResetSetupGlobals();
    tix::ResetBildschirmHooks();
    tix::ResetSetups();
    tix::ResetChartFenster();
    tix::ResetIndikatoren();
    for (auto& f : tix::ChartFormelText) f.fill({});
    for (auto& f : tix::ChartFormelName) f.fill({});
    tix::KursfensterPlatz = {};
    tix::UserfensterPlatz = {};
    tix::ChartZOrder.fill(0);
    tix::ChartWP.fill(0);
    tix::AktSetup = 0;
}

std::vector<std::string> SetupTest::Zeilen(const std::string& datei) const
{
    const std::string bytes = readFile(datei);
    std::vector<std::string> out;
    std::size_t a = 0;
    while (a < bytes.size()) {
        const std::size_t e = bytes.find("\r\n", a);
        // A last line without CR LF is kept as it stands. A file that ends with CR LF leaves the
        // loop normally and gives no extra empty line, while empty lines in between are kept, as
        // for the empty HSDatei.
        if (e == std::string::npos) {
            out.push_back(core::Cp1252ToUtf8(bytes.substr(a)));
            break;
        }
        out.push_back(core::Cp1252ToUtf8(bytes.substr(a, e - a)));
        a = e + 2;
    }
    return out;
}

std::vector<std::string> SetupTest::GoldenSetup(int16_t wp1, int16_t wp2)
{
    using namespace tix;
    Golden g;
    g.K(AnordnenBreite, 0.75f);
    g.K(AnordnenProzent, 0.5f);
    g.N(ScrollSchritt, 40);
    g.N(KursfensterPlatz.Oben, 300);
    g.N(KursfensterPlatz.Links, 45000);  // beyond 2184 pixels
    g.N(KursfensterPlatz.Hoehe, 4500);
    // Distinct values from 1001 to 130001, so a shifted index is noticed. With the six lines
    // before them, the window blocks start after 136 lines.
    for (int i = 1; i <= 130; ++i) g.N(Farbtabelle[i], i * 1000 + 1);

    for (int16_t w = 1; w <= 30; ++w) {
        for (int16_t s = 1; s <= 20; ++s) {
            IndikatorSatz& x = Indikatoren[static_cast<std::size_t>(w)][static_cast<std::size_t>(s)];
            // Slots 5, 10, 15 and 20 get 0, the others their own number, so both zero and nonzero
            // values occur in each window. A slot takes 31 lines, which helps to locate a
            // mismatch: slot s starts 31 * (s - 1) lines into its window's block.
            g.N(x.Darstellung, static_cast<int16_t>(s % 5 == 0 ? 0 : s));
            g.N(x.Position, static_cast<int16_t>(s % 10));
            g.N(x.Dicke, static_cast<int16_t>(s == 3 ? 30 : 1 + s % 3));
            g.N(x.IndTyp, static_cast<int16_t>(w + s));
            g.N(x.Quelle1, static_cast<int16_t>(s % 12));
            g.N(x.Quelle2, -3);
            g.K(x.GlaettEinheiten, 1);
            // The parameters cover different number forms: a fraction below one, a negative
            // fraction, eight digits and, with Marke1 below, a very small value.
            g.K(x.Param1, 0.5f);
            g.K(x.Param2, -0.25f);
            g.K(x.Param3, 12345678.0f);
            g.K(x.GlaettTyp, 2);
            g.N(x.UmkehrEinheiten, 0);
            g.K(x.Kaestchen, -1.5f);
            g.K(x.Marke1, 1e-5f);
            g.K(x.Marke2, 70);
            g.K(x.Signallinie, 9);
            g.K(x.Versatz, 0);
            g.K(x.Farbe, 65280 + w);
            for (int k = 1; k <= 12; ++k) {
                float& v = x.Zusatzwerte[static_cast<std::size_t>(k)];
                // Eighths are exact in binary, so their text has no rounding tail: k = 3 gives
                // 0.375. The fifth is 0 to have a zero in the middle of the row.
                g.K(v, k == 5 ? 0.0f : static_cast<float>(k) / 8);
            }
            g.T(x.Kurztext, pad(s == 1 ? "Öl" : "S" + std::to_string(s), 8));
        }
        for (int f = 1; f <= 12; ++f) {
            // The first formula has a comma and an umlaut inside the quotes, so both the quoting
            // and the character conversion matter; the other eleven are empty and give a bare pair
            // of quotes.
            g.Q(ChartFormelText[static_cast<std::size_t>(w)][static_cast<std::size_t>(f)],
                f == 1 ? "(C-O)/2, Ä" : "");
            g.Q(ChartFormelName[static_cast<std::size_t>(w)][static_cast<std::size_t>(f)], f == 1 ? "Spanne" : "");
        }
        ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
        for (int k = 1; k <= 5; ++k) g.N(c.Schalter[static_cast<std::size_t>(k)], static_cast<int16_t>(k == 1 ? -1 : 0));
        // Only windows 1 and 2 take a security from the caller. Window 3 has a name with an umlaut
        // but number 0, and the rest have neither.
        const int16_t wp = w == 1 ? wp1 : w == 2 ? wp2 : 0;
        const std::string name = w == 1 ? "DAX" : w == 2 ? "BUND" : w == 3 ? "Müller" : "";
        g.N(c.WP, wp);
        g.T(c.Kurzname, pad(name, 8));
        g.N(c.Intervall, 1);
        g.N(c.SichtBalken, 100);
        g.N(c.FreiRechts, 15);
        g.N(c.FreiRechtsVorgabe, 15);
        g.N(c.SichtBalkenVorgabe, 100);
        g.N(c.ErsterSlot, 7);
        g.N(c.Anzahl, 200);
        g.N(c.LetzterBalken, 0);
        g.N(c.AnzeigeVon, 0);
        g.N(c.AnzeigeBis, 0);
        g.N(c.Nummer, w);
        g.N(c.Bauart, 0);
        // Window 1 alone has this switch on (-1), with the range 0.5 to 99.5 in the next two
        // values.
        g.N(c.Handskalierung, static_cast<int16_t>(w == 1 ? -1 : 0));
        g.K(c.SkalaVon, w == 1 ? 0.5f : 0.0f);
        g.K(c.SkalaBis, w == 1 ? 99.5f : 0.0f);
        g.N(c.Randreserve, 5);
        g.N(c.NeuaufbauAnforderung, -1);
        g.N(c.FensterLinks, w * 150);
        g.N(c.FensterOben, w * 90);
        g.N(c.FensterBreite, 6000);
        g.N(c.FensterHoehe, 4000);
        g.N(c.Unterfenster, 7);  // eight panes in use
        g.N(c.Baumerker, 0);
        g.N(c.Infofenster, -1);
        g.N(c.WPArt, 0);
        g.N(c.IntervallMinuten, 0);
        g.N(c.Vorlauf, 0);
        g.T(c.HSDatei, "");
        g.T(c.SystemText, "");
        g.N(c.HSWert1, 0);
        g.N(c.HSystemAktiv, 0);
        g.N(c.HSWert2, 0);
        g.N(c.PFAlarmAktiv, 0);
        g.N(c.Fensterzustand, static_cast<int16_t>(w == 2 ? 2 : 0));
        g.T(c.Name, pad(name, 24));
        g.N(c.Verdichtung, 0);
        g.F(c.OrdnerWPSatz, 0.5f);
        g.F(c.OrdnerWPIndex, 0);
        g.F(c.InfoFelder, 0);
        g.F(c.InfoZeilen, 1);
        g.F(c.LogSkala, 0);
        g.Q(c.Aktienordner, "");
        g.Q(c.OrdnerKennummer, "");
        g.Q(c.Palette, "DEFAULT ");
        // The title is kept in a table outside the chart record, but its line belongs here, in the
        // middle of the window's block.
        g.Q(Userfenstertitel[static_cast<std::size_t>(w)], w == 1 ? "Anleihen" : "");
        VolumenanalyseSatz& v = c.Volumenanalyse;
        g.N(v.An, 0);
        g.K(v.Wert1, 1.5f);
        g.N(v.Wert2, 5000);
        g.N(v.Wert3, 500);
        g.N(v.Auswahl, 2);
        g.N(v.Einstellung, 1);
        g.K(v.Wert4, 0.25f);
        g.N(v.Logarithmisch, -1);
        g.K(v.Wert5, 7.5f);
        g.Konst(0);
        g.T(c.TID, w == 1 ? "T-77" : "");
        g.Q(c.Vergleichswerte, w == 1 ? "DAX;1;15;C,BUND;1;15;H" : "");
        NeuroSatz& n = c.NeuroEingaben;
        g.N(n.NeuroArt, 0);
        g.Q(n.NeuroText1, "");
        g.Q(n.NeuroText2, "");
        g.Q(n.NeuroText3, "");
        g.Q(n.NeuroText4, "");
        g.N(n.NeuroWahl, 0);
        g.N(n.NeuroZahl, 0);
    }
    for (int i = 1; i <= 6; ++i) g.Q(PivotTexte[static_cast<std::size_t>(i)], "P" + std::to_string(i));
    g.N(DruckHochaufloesend, -1);
    g.N(ImmerSichern, -1);
    g.N(NeuerChartAnordnen, 0);
    g.T(ListenSpalten[0], "010506070809101112");
    g.T(ListenSpalten[1], "0105060708");
    g.N(LinienZahlen, 0);
    g.N(SpaltenZahl, 9);
    g.N(LinienTexteAus, 0);
    g.N(LinienDreiIntervalle, -1);
    g.K(Merkwert1, 95);
    g.K(Merkwert2, 98);
    // The order inside the braces is the order of the lines; since all four get 1, a swap here
    // would not show in the expected lines.
    for (int16_t* p : {&AnzeigeCharttyp, &LinienStricheln, &WaveAlarm, &SprachausgabeSoundkarte}) g.N(*p, 1);
    g.N(PivotTage, 3);
    for (int16_t* p : {&TurboCharts, &SchwarzWeissDruck, &DauerKursalarm}) g.N(*p, 0);
    g.N(AlarmlisteOben, 100);
    g.N(AlarmlisteLinks, 200);
    g.N(AlarmlisteHoehe, 3000);
    g.N(AlarmlisteBreite, 5000);
    // The members of KursfensterPlatz are spread over the file: three stand at its head, the width
    // here and the column widths further down.
    g.N(KursfensterPlatz.Breite, 9000);
    g.N(SkalenAnMarkierung, 0);
    g.N(UntereToolbar, -1);
    g.N(SystemSignaleDicke, 2);
    g.N(SetupFrageAus, 1);
    g.N(SystemTimeLag, 30);
    g.N(SpeicherKompakt, 0);
    g.N(IndikatorPanelWert, 4);
    // Value and line are given separately here, so a change to one needs the same change to the
    // other.
    OszillatorNiveau = 50;
    g.Zeile(" 50 ");
    g.N(DruckLinienstaerke, 2);
    g.N(PivotWertanzeige, 0);
    g.N(IndikatorPanelWert2, 0);
    g.N(BidAskTicksExport, 0);
    g.N(DaueralarmZeit, 10);
    g.N(ChartheaderAusfuehrlich, 0);
    g.N(UserfensterPlatz.Links, 9300);
    g.N(UserfensterPlatz.Oben, 300);
    g.N(UserfensterPlatz.Breite, 8000);
    g.N(UserfensterPlatz.Hoehe, 4500);
    g.T(DevisenWahl, "USD");
    g.N(KursfensterZu, 1);
    g.N(UserfensterZu, 0);
    g.K(ChartMausWert, 0);
    g.N(HauptLinks, 0);
    g.N(HauptOben, 0);
    g.N(HauptBreite, 19200);
    g.N(HauptHoehe, 14400);
    g.N(HauptZustand, 0);
    g.F(TastenFaktor, 1.5f);
    g.N(AlarmfensterUnsichtbar, 0);
    g.N(LinienNichtFangen, 0);
    g.K(RasterSchritt, 10);
    g.N(RasterlinienWerte[0], 1);
    g.N(RasterlinienWerte[1], 2);
    g.N(RasterEndlos, 0);
    g.N(FesteSkalenfarbe, 0);
    g.N(SkalenfarbeWert, 255);
    g.N(SignaleLSDicke, 0);
    g.N(AktUserfenster, 2);
    g.N(LinienPosition, 1);
    g.N(StoplinienWert, 0);
    g.N(LinienSteigung, 0);
    g.N(ChartAutoRedraw, 1);
    g.N(ChartSchalter, 0);
    g.N(UpdateBeimSlider, 0);
    g.N(AlarmprotokollAn, 0);
    g.T(KursfensterPlatz.Spaltenbreiten, "1200|900|900");
    g.T(UserfensterPlatz.Spaltenbreiten, "1000|800");
    g.N(AnzeigeStellen, 4);
    g.N(AltesFadenkreuz, 0);
    g.N(KeineScroller, 0);
    g.N(SprachStatus, 0);
    HaplProtDatei = 0;
    g.Konst(0);
    // A fixed text line with no variable behind it; it has to match to the character.
    g.Zeile("ENDE02/2001");
    g.N(AktArrangement, 1);
    for (int i = 0; i <= 5; ++i) g.N(MTLayout[static_cast<std::size_t>(i)], static_cast<int16_t>(i));
    g.T(DruckerName, "Laser Büro");
    g.N(VolumenanalyseDicke, 2);
    g.N(AbrufMinuten, 15);
    g.N(FormPosition, 0);
    // The value has eight characters, but the expected line has five more blanks before the
    // closing quote. Q would note only the value itself, so the line is spelled out.
    Reservetext = "Notiz   ";
    g.Zeile("\"Notiz        \"");
    for (int16_t* p : {&PivotWahl1, &PivotWahl2, &PivotZahl1, &PivotZahl2, &PivotWahl3, &PivotWahl4}) g.N(*p, 1);
    g.N(AktivSkin[0], 0);
    g.Zeile("TEST123");
    // Odd entries are -1 and even ones 0, so a shift by one place is noticed.
    for (int i = 0; i <= 10; ++i) g.N(EinstellListe[static_cast<std::size_t>(i)], static_cast<int16_t>(i % 2 ? -1 : 0));
    for (int i = 1; i <= 50; ++i) g.Q(VudiInfo[static_cast<std::size_t>(i)], i == 1 ? "Vudi, eins" : "");
    for (int i = 1; i <= 50; ++i) g.Q(VudiParameter[static_cast<std::size_t>(i)], "");
    g.N(AutotickexportImmer, 0);
    g.K(DepotBreite, 12000);
    g.K(DepotHoehe, 39);
    g.N(DepotDruckRand, 4);
    g.N(DepotDruckRand2, 4);
    // A second pass over the windows: these values follow the general settings instead of standing
    // in the window blocks above. Each window adds ten lines, five from its record and five
    // constant zeros.
    for (int16_t w = 1; w <= 30; ++w) {
        ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
        g.K(c.Zusatzrand, w == 1 ? 2.5f : 0.0f);
        g.K(c.Info2StilNr, 0);
        g.K(c.Info2X, 0);
        g.K(c.Info2Y, 0);
        g.K(c.Info2Breite, 0);
        for (int k = 0; k < 5; ++k) g.Konst(0);
    }
    g.N(TimerNichtMin, 0);
    for (int i = 1; i <= 30; ++i) g.N(ChartZOrder[static_cast<std::size_t>(i)], 0);  // no window open: no stacking
    g.N(ToolbarGross, 0);
    g.N(WaagerechtWert, 20);
    g.N(WaagerechtUndRaus, 1);
    g.N(WaagerechtArt, 0);
    g.N(KursausfallDaueralarm, 0);
    g.N(ZeitabgleichIntervall, 0);
    g.N(ChartRahmenArt, 3);
    g.N(InfofensterArt, 1);
    g.N(KurslinealAn, 0);
    // Another line without a variable; leaving it out would shift all the lines after it by one.
    g.Konst(999);
    g.N(LaufbandAn, 0);
    g.N(LaufbandStatus, 0);
    g.N(TerminAlarmAus, 0);
    g.N(LaufbandTimer, 200);
    g.N(LaufbandPixel, 3);
    g.N(ScrollMultiplikator, 5);
    g.N(KurslinealNurLabel, 0);
    return g.z;
}

}  // namespace vxtest

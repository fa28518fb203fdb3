/*
 * Holds the start values of the program-wide tables and writes them into globals that the rest of
 * the program reads directly. MainInit drives the work as a row of small steps; each step assigns
 * its own group of globals from constants or a simple rule, and the readers of the two data files
 * come last. ResetStartupTables undoes the filling by hand, so a global added to a step needs its
 * line there too. SkalaVorgabe stands apart: it works only on its arguments and uses the indicator
 * type numbers that the name table defines by position.
 */
#include "core/startup_tables.h"

#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/skins.h"
#include "core/start_files.h"
#include "core/runtime/error_step.h"

#include <algorithm>
#include <iterator>

namespace tix {

std::array<std::string, 35> Zeichenmodi;
int16_t ZModus = 0;
std::array<std::string, kIndikatorTypen> IndikatorNamen;
std::array<int16_t, kIndikatorTypen> IndikatorFolge{};
std::array<int16_t, kIndikatorTypen> IndikatorPos{};
std::array<float, 11> FiboWerte{};
std::array<int16_t, 21> FiboZahlen{};

// Built from a count and a character because the literal "\0" would convert to an empty string;
// this one has length 1.
const std::string Nullzeichen(1, '\0');
const std::string Anfuehrung = "\"";
std::string SystemOrdner;
std::string HilfeDatei;
std::string HilfeDateiUpdate;
std::string HilfeDateiOrder;
std::string ExportAbbruchText;
std::string ExportStopText;

int16_t FormelZeilen = 0;
int16_t WPReserve = 0;
int16_t OrdnerWertpapiereAnzahl = 0;
// Has no rows until tablesErsteVorgaben has run, so indexing it earlier is out of bounds, unlike
// the fixed-size arrays around it.
std::vector<std::vector<float>> Bereiche;
int16_t Kursfelder = 0;
std::array<std::array<int16_t, 13>, 4> KursfeldZuordnung{};

int16_t ChartRandExtern = 0;
int16_t ScrollSchritt = 0;
int16_t ScrollMultiplikator = 0;
int16_t DaueralarmZeit = 0;
int16_t DruckLinienstaerke = 0;
std::array<int16_t, 21> MusterAktiv{};
float AnordnenProzent = 0;
std::array<float, 4> DruckRand{};
int16_t AktDepot = 0;
int16_t TickerlistenSchreiben = 0;
std::array<std::array<int16_t, 13>, 5> FormelReihenfolge{};
int16_t KlangAbstandSekunden = 0;
int16_t PivotTage = 0;
int16_t GdxTyp = 0;
int32_t GdxGleitendeTrades = 0;
int16_t Startautomatik = 0;
int16_t AktSetup = 0;
int16_t SicherungsMinuten = 0;

namespace {

// The position is the mode number, so an entry inserted in the middle renumbers all modes after
// it. Modes 31 and 32 share one caption, so a mode cannot be found reliably by its text.
constexpr const char* kStartZeichenmodi[35] = {
    "", "Zoom", "Linien fest", "Linien endlos", "Text", "Trendkanal", "Infofenster schieben",
    "Editieren", "Fibonacci-Wertbereich", "Fibonacci-Zeitbereich", "Rechtecke",
    "Rechtecke 50%-Linie", "Rechtecke X-Linie", "Stop n. oben", "Stop n. unten", "Fixtext",
    "Objekt i.V", "Fehlerkorrektur", "Rasterlinien", "Rasterlinien-Optimierung",
    "Fibonacci-Ausbruch", "Dododeru-Optimierung", "Bereich auswählen", "Linien horizontal",
    "Trendkanal erweitert", "Fadenkreuz", "Dododeru-Heute/1-Tick", "Dadezerudi-Optimierung",
    "Dadezerudi-Heute/1-Tick", "-", "Prognosen berechnen", "Fibonacci Fanlines",
    "Fibonacci Fanlines", "Tagesendelinien", "Waagerechte Quicklines"};

// The position is the indicator type: "RSI" is 1, "Formel 1" is 14, "Handelssystem" is 31,
// "Williams ProGo" is 98. SkalaVorgabe switches on these numbers, so moving a name here without
// changing its cases gives the fixed scale to the wrong indicator.
constexpr const char* kStartIndikatorNamen[kIndikatorTypen] = {
    "Moving Average", "RSI", "Overbought", "Momentum", "Coppock", "Spread", "Regressionslinie",
    "Last/Bid/Ask", "MACD", "MACD-Spread", "Stochastik CHL FAST", "Stochastik CHL SLOW",
    "Stochastik C FAST", "Stochastik C SLOW", "Formel 1", "Formel 2", "Formel 3", "Formel 4",
    "Formel 5", "Formel 6", "Formel 7", "Formel 8", "Formel 9", "Formel 10", "Formel 11",
    "Formel 12", "Parabolic", "Phasenanalyse", "Bollinger Bands", "Wiliams %R",
    "Commodity Channel Index", "Handelssystem", "VTMOV", "Accumulation/Distribution",
    "Plus/Minus Directional Movement", "Minus Directional Movement", "Truerange",
    "DMI Directional Movement Indikator", "ADX Average Directional Movement", "ADXR",
    "Chaikins Oscillator", "Tages-Umsatz", "On Balance Volume 1", "On Balance Volume 2",
    "Price Oscillator", "H+L", "Bid-Ask-Range", "Pivot-Points", "Trix", "Momentum absolut",
    "Rate of Change", "Ease of Movement", "Volatilität (C)", "Volatilität Parkinson (HL)",
    "Pivot-Points Pullback", "Keltner Channel A", "Keltner Channel B",
    "BidAskTrend ungewichtet", "BidAskTrend gewichtet", "Ticks per Minute",
    "TicksVolume per Minute", "UpTicks per Minute", "UpTicksVolume per Minute",
    "DownTicks per Minute", "DownTicksVolume per Minute", "Time Distance", "Candlepotential 1",
    "Candlepotential 2", "Vergleichswert 1", "Vergleichswert 2", "Vergleichswert 3",
    "Vergleichswert 4", "Vergleichswert 5", "Vergleichswert 6", "Vergleichswert 7",
    "Vergleichswert 8", "SARA C", "SARB C", "SARA CHL", "SARB CHL", "VMOV", "Prog1 Pivot",
    "Prog2 Umkehr A Stärke", "Prog3 Umkehr B Zeit", "Prog4 Umkehr C Stärke*Zeit",
    "Prog5 Volumen", "Prog6", "Prog7", "Prog8", "Prog9", "Prog10", "Prog11", "Prog12",
    "CCI CHL", "Williams %R CHL", "DSS C Double Smoothed Stochastics",
    "DSS CHL Double Smoothed Stochastics", "Power Direction", "Williams ProGo"};

// One colour for the elements von to bis, both ends included; a single element has von equal to
// bis.
struct TablesFarbe {
    int von, bis;
    int32_t farbe;
};

// Elements 1..45 one by one; the later group overrides the black of 46..130. The scales'
// gradient colour (82) is white: shaded into black, the black labels of the value and date
// axes could not be read; so is the price ruler's text (90) on its black label.
constexpr TablesFarbe kTablesFarbenVorne[] = {
    {1, 2, Rgb(0, 0, 0)},         {3, 4, Rgb(255, 0, 0)},       {5, 5, Rgb(128, 0, 0)},
    {6, 6, Rgb(0, 0, 128)},       {7, 7, Rgb(255, 0, 255)},     {8, 8, Rgb(255, 255, 0)},
    {9, 9, Rgb(128, 0, 128)},     {10, 10, Rgb(0, 0, 128)},     {11, 11, Rgb(255, 0, 0)},
    {12, 12, Rgb(0, 255, 0)},     {13, 14, Rgb(255, 0, 0)},     {15, 15, Rgb(128, 0, 0)},
    {16, 16, Rgb(192, 192, 192)}, {17, 17, Rgb(160, 160, 160)}, {18, 18, Rgb(255, 255, 255)},
    {19, 19, Rgb(192, 220, 192)}, {20, 20, Rgb(255, 255, 128)}, {21, 22, Rgb(255, 255, 255)},
    {23, 23, Rgb(255, 0, 0)},     {24, 24, Rgb(0, 0, 255)},     {25, 25, Rgb(0, 0, 0)},
    {26, 26, Rgb(255, 0, 0)},     {27, 27, Rgb(0, 0, 255)},     {28, 28, Rgb(0, 0, 0)},
    {29, 29, Rgb(0, 255, 0)},     {30, 30, Rgb(0, 0, 255)},     {31, 31, Rgb(0, 0, 128)},
    {32, 32, Rgb(255, 0, 0)},     {33, 37, Rgb(128, 0, 0)},     {38, 38, Rgb(0, 0, 255)},
    {39, 40, Rgb(0, 0, 0)},       {41, 42, Rgb(255, 0, 0)},     {43, 43, Rgb(0, 0, 0)},
    {44, 45, Rgb(255, 0, 0)}};
constexpr TablesFarbe kTablesFarbenHinten[] = {
    {58, 58, Rgb(0, 255, 0)},     {59, 59, Rgb(255, 0, 0)},     {67, 67, Rgb(192, 192, 192)},
    {68, 69, Rgb(255, 255, 255)}, {70, 70, Rgb(0, 0, 0)},       {75, 75, Rgb(0, 0, 0)},
    {76, 76, Rgb(255, 255, 0)},   {82, 82, Rgb(255, 255, 255)}, {90, 90, Rgb(255, 255, 255)},
    {95, 95, Rgb(192, 192, 192)}, {96, 96, Rgb(255, 128, 0)},   {97, 97, Rgb(0, 255, 0)},
    {98, 98, Rgb(255, 0, 0)},     {99, 99, Rgb(0, 0, 0)}};

// The order matters: the black fill covers all of 46..130, so the second group has to come after
// it. Element 96, for example, is first set to 0 and then to Rgb(255, 128, 0) = 255 + 256 * 128 =
// 33023, while 60 is in neither group and stays black. Element 0 is not written.
void tablesFarben()
{
    for (const auto& f : kTablesFarbenVorne)
        for (int i = f.von; i <= f.bis; ++i) Farbtabelle[i] = f.farbe;
    for (int i = 46; i <= 130; ++i) Farbtabelle[i] = 0;
    for (const auto& f : kTablesFarbenHinten)
        for (int i = f.von; i <= f.bis; ++i) Farbtabelle[i] = f.farbe;
}

void tablesErsteVorgaben()
{
    ChartRandExtern = 0;
    OrdnerWertpapiereAnzahl = 9;
    ScrollSchritt = 50;
    ScrollMultiplikator = 5;
    DaueralarmZeit = 30;
    DruckLinienstaerke = 1;
    // An active flag is -1, not 1; slot 0 belongs to no record and keeps 0.
    for (int i = 1; i <= 20; ++i) MusterAktiv[i] = -1;
    // assign replaces the whole content, so a repeated MainInit starts again with zeros.
    Bereiche.assign(11, std::vector<float>(19, 0.0f));
    AnordnenProzent = 0.7f;
}

void tablesFibonacci()
{
    // Not sorted throughout: 0.79 stands last, after 4.236, so a search may not rely on rising
    // values.
    FiboWerte = {0.0f, 0.146f, 0.236f, 0.382f, 0.5f, 0.618f, 1.0f, 1.618f, 2.618f, 4.236f, 0.79f};
    FiboZahlen[0] = 0;
    FiboZahlen[1] = 0;
    FiboZahlen[2] = 1;
    // Each entry is the sum of the two before it, which needs the 0 and 1 set above: entries 3, 4,
    // 5 and 6 become 1, 2, 3 and 5. The last, entry 20, is 4181 and fits 16 bits; a table running
    // past entry 24 would overflow them.
    for (int i = 3; i <= 20; ++i) FiboZahlen[i] = int16_t(FiboZahlen[i - 1] + FiboZahlen[i - 2]);
}

void tablesTexte()
{
    HilfeDatei = "QVZENT.HLP";
    HilfeDateiUpdate = "QVUPDATE.CHM";
    HilfeDateiOrder = "KELVARON.CHM";
    ExportAbbruchText = "&Abbruch";
    ExportStopText = "&Stop";
    // The system folder that stored settings name is the program folder here, as is the Windows folder.
    SetzeProgrammordner();
    // A copy taken at this moment: MainInit calls SetzeProgrammordner once more later, but
    // SystemOrdner is not assigned again then.
    SystemOrdner = WindowsOrdner;
}

void tablesZweiteVorgaben()
{
    DruckRand = {0.1f, 0.13f, 0.15f, 0.07f};
    AktDepot = -1;
    TickerlistenSchreiben = 1;
    // Every table starts as the identity, entry i holding i; index 0 stays unused at 0.
    for (auto& tabelle : FormelReihenfolge)
        for (int i = 1; i <= 12; ++i) tabelle[i] = int16_t(i);
    KlangAbstandSekunden = 3;
    PivotTage = 10;
    GdxTyp = 1;
    GdxGleitendeTrades = 100;
    // Mode 1 is "Zoom"; 0 would point to the empty entry.
    ZModus = 1;
}

void tablesIndikatoren()
{
    // The two order tables are inverses of each other, and the identity is the simplest such pair.
    // Code that reorders the menu has to change both, so that IndikatorPos[IndikatorFolge[p]] is p
    // again.
    for (int i = 0; i < kIndikatorTypen; ++i) {
        IndikatorNamen[i] = kStartIndikatorNamen[i];
        IndikatorFolge[i] = int16_t(i);
        IndikatorPos[i] = int16_t(i);
    }
}

void tablesFormelZeilen()
{
    FormelZeilen = 10;
    Kursfelder = 10;
    for (auto& tabelle : KursfeldZuordnung)
        for (int i = 1; i <= 12; ++i) tabelle[i] = int16_t(i);
}

}  // namespace

void MainInit()
{
    // All steps log under the same name, so the log entry does not tell which one failed. An error
    // skips only the rest of its own step; what that step had already assigned remains.
    const auto step = [](const std::function<void()>& fn) { core::Step("MainInit", fn); };
    step(tablesErsteVorgaben);
    step(tablesFibonacci);
    step(tablesTexte);
    step(tablesZweiteVorgaben);
    step([] {
        for (int i = 1; i <= 34; ++i) Zeichenmodi[i] = kStartZeichenmodi[i];
    });
    step(tablesFormelZeilen);
    step(tablesIndikatoren);
    step([] {
        Startautomatik = -1;
        AktSetup = 0;
        SicherungsMinuten = 3;
    });
    step(tablesFarben);
    step([] { WPReserve = 100; });
    step(SetzeProgrammordner);
    step(LiesChartTypen);
    step(LiesSpesen);
}

// tief and hoch carry the computed range in and the range to use out.
void SkalaVorgabe(int16_t typ, float& tief, float& hoch)
{
    switch (typ) {
    case 1: case 2: case 10: case 11: case 12: case 13: case 29: case 94: case 95: case 96: case 98:
        tief = 0.0f;
        // Slightly above 100, so that a value of exactly 100 still lies below the upper end.
        hoch = 100.01f;
        return;
    case 31:
        // Only a range of 0 to 100 widened by 15 on both sides is narrowed: -15 and 115 become 0
        // and 100, but -15 and 90 stay as they came, since both ends must match.
        if (Nahe(tief, -15.0f) && Nahe(hoch, 115.0f)) {
            tief = 0.0f;
            hoch = 100.0f;
        }
        return;
    default:
        return;
    }
}

// Covers the globals defined here and Farbtabelle; values kept elsewhere, such as WindowsOrdner,
// are left as they are.
void ResetStartupTables()
{
    Zeichenmodi = {};
    ZModus = 0;
    IndikatorNamen = {};
    IndikatorFolge = {};
    IndikatorPos = {};
    FiboWerte = {};
    FiboZahlen = {};
    // Clears the whole array, including elements that tablesFarben does not write.
    std::fill(std::begin(Farbtabelle), std::end(Farbtabelle), 0);
    SystemOrdner.clear();
    HilfeDatei.clear();
    HilfeDateiUpdate.clear();
    HilfeDateiOrder.clear();
    ExportAbbruchText.clear();
    ExportStopText.clear();
    FormelZeilen = WPReserve = OrdnerWertpapiereAnzahl = Kursfelder = 0;
    KursfeldZuordnung = {};
    // Removes the rows too, so Bereiche must be filled again before it is indexed.
    Bereiche.clear();
    ChartRandExtern = ScrollSchritt = ScrollMultiplikator = DaueralarmZeit = DruckLinienstaerke = 0;
    MusterAktiv = {};
    AnordnenProzent = 0;
    DruckRand = {};
    AktDepot = TickerlistenSchreiben = KlangAbstandSekunden = PivotTage = 0;
    FormelReihenfolge = {};
    GdxTyp = Startautomatik = AktSetup = SicherungsMinuten = 0;
    GdxGleitendeTrades = 0;
}

}  // namespace tix

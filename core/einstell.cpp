/*
 * Shows the program's settings in a dialog with tabs and takes the typed values back into the
 * global variables. One table, built by esTabelle, ties a setting to its variable, page, kind and
 * limits, and drives the building of the controls, the loading and the taking; some settings are
 * carried by hand beside it. EinstellLaden makes an EinstellWerte of texts and flags, Form_Load
 * puts it into the controls, werte() reads them out and EinstellTake writes them to the variables.
 * Typed numbers pass through one Zahleingabe, whose melden comes last. Of the settings taken here,
 * the servers and the server mode also go to files at once.
 */
#include "core/einstell.h"
#include "core/search_path_file.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/number_texts.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/server_settings.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/system_dat.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QGuiApplication>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace tix {

namespace einstell_hooks {
// These stay empty until another part of the program sets them. Calling an empty std::function
// throws, so they are tested before each call.
std::function<void(int16_t, int16_t)> Klicksetup;
std::function<void()> kontrakt_umstellen;
std::function<void(int16_t, bool)> InfoPanelZeigen;
std::function<void(int16_t, bool)> P1Zeigen;
}  // namespace einstell_hooks

namespace {

// A page name is both the title of its tab and the key by which the constructor finds its form. A
// table row with a name not in this list would open another tab behind the rest.
constexpr const char* esAllgemein = "Allgemein";
constexpr const char* esAusfall = "Kursausfall";
constexpr const char* esCharts = "Charts";
constexpr const char* esLinien = "Linien/Skalen";
constexpr const char* esDruck = "Druck";
constexpr const char* esSysteme = "Systeme";
constexpr const char* esServer = "Server";
// The upper limits for whole-number settings without a narrower one; they keep the clamped value
// inside the type before it is converted.
constexpr double esI16 = 32767;
constexpr double esI32 = 2147483647.0;

// The numbers a field of type T takes before its clamp, in the field's unit (the setting times
// faktor): beyond them a typed value is a slip, not a wish for the limit.
template <typename T>
core::Zahlbereich esBreite(double faktor)
{
    // 16-bit settings get the 32-bit width as well, so 40000 typed for one of them is read,
    // limited to 32767 and told, instead of being refused as no usable number.
    if constexpr (std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>)
        return {-2147483648.0 * faktor, 2147483647.0 * faktor, faktor == 1};
    else return core::zahlbereich::Kurs;
}

// The caption as a notice names the field: without its access-key mark and closing colon.
std::string esName(const char* text)
{
    // An "&" stays when another "&" or an "F" follows, which keeps "P&F-RSI Markierung:" readable
    // as "P&F-RSI Markierung", while "&Drucker: Linienstärke" loses its mark. Only colons and
    // blanks at the end are cut, not the colon inside.
    std::string n;
    for (const char* c = text; *c; ++c)
        if (*c != '&' || c[1] == '&' || c[1] == 'F') n += *c;
    while (!n.empty() && (n.back() == ':' || n.back() == ' ')) n.pop_back();
    return n;
}

// A typed number inside the field's width is limited to lo..hi, and a limit so put in force is
// told with what was typed; one beyond the width, or no number, is named in the take-over's
// notice and the setting keeps its value.
template <typename T>
bool esGeprueft(Zahleingabe& e, const char* name, const std::string& text, double lo, double hi, T& ziel,
                double faktor = 1)
{
    using Breit = std::conditional_t<std::is_floating_point_v<T>, float, std::int32_t>;
    // The number as the field shows it: a setting of 0.5 with faktor 100 is 50 here. Whole numbers
    // are held in 32 bits even for a 16-bit setting, so a larger typed number survives until the
    // clamp.
    Breit feld = static_cast<Breit>(ziel * faktor);
    // Kept because e.feld overwrites feld; the comparison further down tells whether the user
    // changed the number at all.
    const Breit gezeigt = feld;
    const T vorher = ziel;
    // On a refusal ziel has not been touched yet, so the setting keeps its value, and the caller
    // learns it from the false.
    if (!e.feld(esName(name), text, esBreite<T>(faktor), feld)) return false;
    // Back in the unit of the setting, in which lo and hi are given. For AnordnenProzent with 0.1
    // to 1.0 and faktor 100, a typed 150 gives 1.5, is limited to 1.0, and the notice speaks of at
    // most 100.
    const double roh = static_cast<double>(feld) / faktor;
    const double v = std::clamp(roh, lo, hi);
    // The conversion follows the clamp, so lo and hi have to lie within the range of T.
    if constexpr (std::is_same_v<T, int16_t>) ziel = core::CInt(v);
    else if constexpr (std::is_same_v<T, int32_t>) ziel = core::CLng(v);
    else ziel = core::CSng(v);
    // Told for a changed field whose limit changes the setting, and for an emptied one: a
    // setting read beyond its limits is not the user's typing.
    const bool leer = text.find_first_not_of(" \t") == std::string::npos;
    // With limits 1 to 300 and a setting of 20, a typed 400 is told. With a setting of 300 it is
    // not, as the setting stays the same, and neither is a setting of 500 from a file that the
    // user left as it was: it becomes 300 silently.
    if (v != roh && feld != gezeigt && (ziel != vorher || leer)) {
        const std::string grund = roh > hi ? "ist zu groß (höchstens " + core::StrTrim(hi * faktor) + ")"
                                           : (leer ? "ist leer (mindestens " : "ist zu klein (mindestens ") + core::StrTrim(lo * faktor) + ")";
        e.gekappt(esName(name), text, grund, core::StrTrim(v * faktor));
    }
    // True means that a number was taken, even one that had to be limited.
    return true;
}

QString einstellQ(const std::string& s) { return QString::fromStdString(s); }

// A caption as a control shows it: an "&" inside "P&F" or standing alone is a character, not
// the mark of the access key.
QString einstellBeschriftung(const char* text)
{
    // Qt draws a doubled "&" as one character. The notices do not use this text: esName works on
    // the caption as written in the table.
    QString t = QString::fromUtf8(text);
    t.replace("P&F", "P&&F");
    t.replace(" & ", " && ");
    return t;
}

// ziel points at the setting itself, so a field keeps no copy and reading or writing it acts on
// the program at once. The type held in the variant later decides how the number is converted.
EinstellFeld esFeld(const char* name, const char* text, const char* seite, EinstellArt art,
                    std::variant<int16_t*, int32_t*, float*, std::string*> ziel)
{
    EinstellFeld f;
    f.name = name;
    f.text = text;
    f.seite = seite;
    f.art = art;
    f.ziel = ziel;
    return f;
}

// an is the value stored for a ticked box. It is 1 for most rows and -1 for those whose setting
// uses -1 as true; when loading, any value other than 0 counts as ticked.
EinstellFeld esHaken(const char* name, const char* text, const char* seite, int16_t* ziel, int16_t an = 1)
{
    EinstellFeld f = esFeld(name, text, seite, EinstellArt::Haken, ziel);
    f.an = an;
    return f;
}

// lo and hi are in the unit of the setting, and faktor only changes what the field shows: 0.1 to
// 1.0 with faktor 100 appears as 10 to 100.
template <typename T>
EinstellFeld esZahl(const char* name, const char* text, const char* seite, T* ziel, double lo, double hi,
                    double faktor = 1)
{
    EinstellFeld f = esFeld(name, text, seite, EinstellArt::Zahl, ziel);
    f.lo = lo;
    f.hi = hi;
    f.faktor = faktor;
    return f;
}

// The setting holds the index of the chosen entry, counted from 0, so the order of eintraege is
// part of its meaning and must not be changed.
EinstellFeld esListe(const char* name, const char* text, const char* seite, int16_t* ziel,
                     std::vector<std::string> eintraege)
{
    EinstellFeld f = esFeld(name, text, seite, EinstellArt::Liste, ziel);
    f.eintraege = std::move(eintraege);
    return f;
}

// With ordner the text is a folder: it is shown in its stored form and turned back into a path
// with a closing slash when taken.
EinstellFeld esText(const char* name, const char* text, const char* seite, std::string* ziel, bool ordner = false)
{
    EinstellFeld f = esFeld(name, text, seite, EinstellArt::Text, ziel);
    f.ordner = ordner;
    return f;
}

// A row added here is shown, loaded and taken without further code. The names must differ, since
// they are the keys of the values and of the controls: a second row with the same name would
// replace the first one's entry. The order of the rows is their order on the page and the order in
// which they are taken.
std::vector<EinstellFeld> esTabelle()
{
    std::vector<EinstellFeld> t;
    const auto h = [&](const char* n, const char* tx, const char* s, int16_t* z, int16_t an = 1) {
        t.push_back(esHaken(n, tx, s, z, an));
    };
    // ---- general
    h("TickprotAn", "&Tickprotokoll führen", esAllgemein, &TickprotAn);
    // Stored as -1 when ticked, unlike the rows around it; a 1 found in the setting shows as
    // ticked too and becomes -1 with the next take-over.
    h("Startautomatik", "Startautomatik SERVER", esAllgemein, &Startautomatik, -1);
    h("TonJederHandel", "Signalton bei jedem Handel", esAllgemein, &TonJederHandel);
    h("OhneUnfixiert", "unfixierte Alarme unterdrücken", esAllgemein, &OhneUnfixiert);
    h("AlleTicksMerken", "Umsatzlose WP: alle Ticks merken", esAllgemein, &AlleTicksMerken);
    h("PCRServer", "PCR-Server", esAllgemein, &PCRServer);
    h("AlarmMinimiert", "&Alarmfenster minmiert lassen !", esAllgemein, &AlarmMinimiert);
    h("DDEServerAn", "DDE-Server", esAllgemein, &DDEServerAn);
    t.push_back(esZahl("DDETickerArt", "DDE-Tickerart:", esAllgemein, &DDETickerArt, 0, esI16));
    h("ListenScrollbar", "Kursliste mit Scrollbalken", esAllgemein, &ListenScrollbar);
    t.push_back(esZahl("ListenBlinkModus", "Blinken der Kursliste (0 alle, 1 Spalten 1-3, 2 aus):", esAllgemein,
                       &ListenBlinkModus, 0, esI16));
    h("Atomzeit", "Uhr nach Atomzeit stellen. Alle X Minuten:", esAllgemein, &Atomzeit);
    t.push_back(esZahl("AtomzeitIntervall", "Atomzeit alle Minuten:", esAllgemein, &AtomzeitIntervall, 1, esI16));
    t.push_back(esText("ZeitServer", "ZeitServer:", esAllgemein, &ZeitServer));
    // The list is counted from 1, as in esServerNehmen and EinstellTake, which name the same three
    // entries.
    t.push_back(esText("ZeitServerListe1", "ZeitServerListe 1:", esAllgemein, &ZeitServerListe[1]));
    t.push_back(esText("ZeitServerListe2", "ZeitServerListe 2:", esAllgemein, &ZeitServerListe[2]));
    t.push_back(esText("ZeitServerListe3", "ZeitServerListe 3:", esAllgemein, &ZeitServerListe[3]));
    t.push_back(esText("UpdateServer", "UpdateServer:", esAllgemein, &UpdateServer));
    h("SpeicherKompakt", "Speicher Kompaktieren", esAllgemein, &SpeicherKompakt);
    h("MultiRefresh", "Multi-Monitor: Extra Refresh", esAllgemein, &MultiRefresh);
    h("SMemAn", "SMem", esAllgemein, &SMemAn);
    t.push_back(esZahl("LaufbandTimer", "Laufband: Timer (ms):", esAllgemein, &LaufbandTimer, 0, esI16));
    t.push_back(esZahl("LaufbandPixel", "Laufband: Pixel je Schritt:", esAllgemein, &LaufbandPixel, 0, esI16));
    t.push_back(esText("TransPfad", "Pfad TRANS.DLL", esAllgemein, &TransPfad, true));
    // ---- feed watch and imports
    h("KursausfallAlarm", "Kursausfall alarmieren von (Std) / bis (Std)", esAusfall, &KursausfallAlarm);
    t.push_back(esZahl("AusfallVonStunde", "Kursausfall alarmieren von (Std):", esAusfall, &AusfallVonStunde, 0, 24));
    t.push_back(esZahl("AusfallBisStunde", "bis (Std):", esAusfall, &AusfallBisStunde, 0, 24));
    h("KursausfallDaueralarm", "Kursausfall Daueralarm", esAusfall, &KursausfallDaueralarm);
    h("DauerKursalarm", "Dauer-Kursalarm", esAusfall, &DauerKursalarm);
    h("AusfallNeustart", "Kursausfall Abruf Neustart nach Sekunden:", esAusfall, &AusfallNeustart);
    t.push_back(esZahl("NeustartSekunden", "Neustart nach Sekunden:", esAusfall, &NeustartSekunden, 0, esI16));
    {
        // The lower limit is 0 on purpose of the replacement: a typed 0 passes the clamp and is
        // then turned into 10 by esZahlNehmen. With a limit of 1 it would end as 1.
        EinstellFeld f = esZahl("MinutenimportNachAusfall", "Autom.Minutenimport nach X Minuten Ausfall:", esAusfall,
                                &MinutenimportNachAusfall, 0, esI32);
        f.stattNull = 10;
        t.push_back(f);
    }
    h("OhneImportFrage", "Nicht nach Import fragen", esAusfall, &OhneImportFrage);
    h("AutotickexportImmer", "Autotickexport immer an", esAusfall, &AutotickexportImmer);
    // ---- charts
    h("AltesFadenkreuz", "'Altes Fadenkreuz' statt Popupmenü im Chart", esCharts, &AltesFadenkreuz);
    h("DauerFadenkreuz", "Dauer-Fadenkreuz", esCharts, &DauerFadenkreuz);
    h("FadenkreuzSchwarz", "Fadenkreuz schwarz", esCharts, &FadenkreuzSchwarz);
    t.push_back(esListe("Wertanzeige", "Wertanzeige:", esCharts, &Wertanzeige,
                        {"keine Wertanzeige", "Wertanzeige 1", "Wertanzeige 2"}));
    // The index is also a pair of bits that InfofensterAnAus tests: 1 is the old window, 2 the new
    // one, and 3, both of them. Another order of the entries would switch the wrong windows.
    t.push_back(esListe("InfofensterArt", "Infofenster:", esCharts, &InfofensterArt,
                        {"Keine Infofenster", "Altes Infofenster", "Neues Infofenster", "Beide Infofenster"}));
    t.push_back(esListe("InfoModus", "Vortag im Infofenster:", esCharts, &InfoModus,
                        {"YDay = Wechsel", "YDay = Prozent", "YDay = nominal"}));
    h("KeineScroller", "Charts ohne Scrollbalken", esCharts, &KeineScroller);
    h("AnzeigeCharttyp", "Anzeige Charttyp", esCharts, &AnzeigeCharttyp);
    h("ChartheaderAusfuehrlich", "Chartheader ausführlich", esCharts, &ChartheaderAusfuehrlich);
    h("NeuerChartAnordnen", "Neuer Chart -> Fenster anordnen", esCharts, &NeuerChartAnordnen);
    // Held as a fraction but typed in percent, which is what the last argument does.
    t.push_back(esZahl("AnordnenProzent", "Aut.Fensteranordnen. Prozent Höhe des Fensters für die Charts", esCharts,
                       &AnordnenProzent, 0.1, 1.0, 100));
    h("VerteilenLuecken", "&Kurse verteilen bei Zeitlücken", esCharts, &VerteilenLuecken, -1);
    h("US32tel", "US-Wertpapiere in 1/32", esCharts, &US32tel);
    t.push_back(esZahl("EinstellChartWert", "Chart-Wert (0-5):", esCharts, &EinstellChartWert, 0, 5));
    h("LueckenFuellen", "Barcharts Lückenfüllen", esCharts, &LueckenFuellen);
    h("OhneSchatten", "Candlesticks/Barcharts  nicht schattiert", esCharts, &OhneSchatten);
    t.push_back(esZahl("CandleVolMaxVolume", "Candlestick+Vol: Max.Volume:", esCharts, &CandleVolMaxVolume, 1, esI32));
    t.push_back(esZahl("BidAskStattLast", "BidAsk statt Last im BallstickBIDASK 1=Bid 2=Ask", esCharts,
                       &BidAskStattLast, 0, 2));
    h("SystemSignaleDicke", "Handelssysteme: Signale markieren Dicke:", esCharts, &SystemSignaleDicke);
    h("SignaleLSDicke", "Signale mit L/S markieren   Dicke:", esCharts, &SignaleLSDicke);
    h("TurboCharts", "Turbo-Charts", esCharts, &TurboCharts);
    // ---- lines and scales
    h("KurslinealAus", "Kurslineal aus", esLinien, &KurslinealAus);
    h("KurslinealNurLabel", "Kurslineal nur Label unterdrücken", esLinien, &KurslinealNurLabel);
    t.push_back(esListe("RasterLinienstil", "...Linienstil", esLinien, &RasterLinienstil,
                        {"_______", "- - - -", "......."}));
    h("WaagerechteLinien", "Waagerechte Linien", esLinien, &WaagerechteLinien);
    t.push_back(esZahl("WaagerechteLinienStil", "Waagerechte Linien: Linienstil (0-6):", esLinien,
                       &WaagerechteLinienStil, 0, 6));
    h("SenkrechteLinien", "Senkrechte Linien", esLinien, &SenkrechteLinien);
    h("KeineSkalenSchattierung", "Keine Schattierungen in Skalen", esLinien, &KeineSkalenSchattierung);
    h("SkalaTausch", "Skalenschattierung rechts tauschen", esLinien, &SkalaTausch);
    h("SkalenAnMarkierung", "&Skalen an Markierungslinien anpassen", esLinien, &SkalenAnMarkierung);
    h("FesteSkalenfarbe", "Feste Skalenfarbe", esLinien, &FesteSkalenfarbe);
    h("OhneKursmarker", "&keine Kursmarker auf Skala", esLinien, &OhneKursmarker);
    h("FixFarben", "&Fixe Farben bei Phase/Parabolic", esLinien, &FixFarben);
    h("LinienNichtFangen", "Linien NICHT automatisch einfangen", esLinien, &LinienNichtFangen);
    t.push_back(esZahl("Fangbreite", "Linienfang: Pixel Fangbreite", esLinien, &Fangbreite, 0, 100));
    t.push_back(esListe("LinienPosition", "Linienpunkt im Balken:", esLinien, &LinienPosition,
                        {"Rechts", "Mitte", "Links"}));
    h("RasterStopNichtAnpassen", "Raster/Stoplinien NICHT anpassen", esLinien, &RasterStopNichtAnpassen);
    h("FiboKurse", "Fibonacci Linien mit Kursanzeige", esLinien, &FiboKurse);
    h("LinienZahlen", "Linien mit Zahlen markieren", esLinien, &LinienZahlen);
    h("LinienSteigung", "Linien Steigung anzeigen", esLinien, &LinienSteigung);
    h("PivotWertanzeige", "Pivotlinien mit Wertanzeige", esLinien, &PivotWertanzeige);
    t.push_back(esZahl("PivotTage", "Pivotlinien: Tage", esLinien, &PivotTage, 0, esI16));
    t.push_back(esZahl("PivotLinienDicke", "Pivotlinien: Dicke (-6..6)", esLinien, &PivotLinienDicke, -6, 6));
    h("PFAlarme", "Point & Figure-Alarme", esLinien, &PFAlarme);
    t.push_back(esZahl("PunktFigurRsiPeriode", "P&F-RSI und Markierung", esLinien, &PunktFigurRsiPeriode, 0, esI16));
    t.push_back(esZahl("OszillatorNiveau", "P&F-RSI Markierung:", esLinien, &OszillatorNiveau, 0, 100));
    t.push_back(esZahl("PunktFigurProfilFaktor", "P&F SRP-Faktor", esLinien, &PunktFigurProfilFaktor, 0, 1e6));
    t.push_back(esText("ZeichenUeber", "GD-Zeichen über:", esLinien, &ZeichenUeber));
    t.push_back(esText("ZeichenUnter", "GD-Zeichen unter:", esLinien, &ZeichenUnter));
    t.push_back(esText("ZeichenGroesser", "GD-Zeichen größer:", esLinien, &ZeichenGroesser));
    t.push_back(esText("ZeichenKleiner", "GD-Zeichen kleiner:", esLinien, &ZeichenKleiner));
    // ---- printing
    t.push_back(esZahl("DruckLinienstaerke", "&Drucker: Linienstärke", esDruck, &DruckLinienstaerke, 1, esI16));
    h("LinienStricheln", "Linien stricheln", esDruck, &LinienStricheln);
    h("SchwarzWeissDruck", "Schwarzweiß-Druck", esDruck, &SchwarzWeissDruck);
    // ---- trading systems
    h("DododeruOhneChartpar", "&Dododeru: keine Chartparameter laden", esSysteme, &DododeruOhneChartpar);
    h("ImportAltTicker", "&Import Alt über 'Importticker'", esSysteme, &ImportAltTicker);
    t.push_back(esZahl("WSTimerMs", "Dododeru Echtzeit-Timer (ms):", esSysteme, &WSTimerMs, 0, 1e7));
    t.push_back(esZahl("AlarmVonStunde", "Dododeru/Vudi Alarmzeitfenster Stunden:", esSysteme, &AlarmVonStunde, 0, 24));
    t.push_back(esZahl("AlarmBisStunde", "bis:", esSysteme, &AlarmBisStunde, 0, 24));
    h("Soundprotokoll", "Soundprotokoll", esSysteme, &Soundprotokoll);
    h("BidAskTicksExport", "Bid/Ask-Ticks-> TREVALON", esSysteme, &BidAskTicksExport);
    t.push_back(esZahl("SystemTimeLag", "Default HandelsSystem Time-Lag (sec)", esSysteme, &SystemTimeLag, -esI16, esI16));
    return t;
}

// Gives the number in the unit of the field, so that the same text typed back leads to the same
// setting.
std::string esZahlText(const EinstellFeld& f)
{
    return std::visit(
        [&](auto* p) -> std::string {
            using T = std::remove_pointer_t<decltype(p)>;
            // The visitor has to compile for each type in the variant, so strings need a branch
            // although number fields do not hold one. For floats the cast removes digits that only
            // the wider product has: 0.7 times 100 is about 69.9999988 in double and becomes 70
            // again as a float.
            if constexpr (std::is_same_v<T, std::string>) return *p;
            else if constexpr (std::is_same_v<T, float>) return SStr0(static_cast<float>(*p * f.faktor));
            else return core::StrTrim(static_cast<double>(*p) * f.faktor);
        },
        f.ziel);
}

// Expects v in the unit of the setting and already within its limits. For a string target nothing
// happens.
void esSetze(const EinstellFeld& f, double v)
{
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, int16_t>) *p = core::CInt(v);
            else if constexpr (std::is_same_v<T, int32_t>) *p = core::CLng(v);
            else if constexpr (std::is_same_v<T, float>) *p = core::CSng(v);
        },
        f.ziel);
}

// The 0 is only for a target of another type; boxes and lists do not meet it, because esHaken and
// esListe accept nothing but 16-bit targets.
int16_t esWert16(const EinstellFeld& f)
{
    const auto* p = std::get_if<int16_t*>(&f.ziel);
    return p ? **p : int16_t(0);
}

std::string esLaden(const EinstellFeld& f)
{
    switch (f.art) {
    // Loses the difference between 1 and -1 on purpose: esNehmen puts it back from f.an.
    case EinstellArt::Haken: return esWert16(f) != 0 ? "1" : "0";
    case EinstellArt::Liste:
        // An index outside the list is brought to the nearest entry so that the combo box always
        // has a selection: 7 in a list of four loads as "3", and the next take-over stores 3. The
        // list must not be empty, or the upper bound would lie below the lower.
        return std::to_string(std::clamp<int>(esWert16(f), 0, static_cast<int>(f.eintraege.size()) - 1));
    case EinstellArt::Text: {
        const std::string s = *std::get<std::string*>(f.ziel);
        return f.ordner ? core::PathToStored(s) : s;
    }
    case EinstellArt::Zahl: return esZahlText(f);
    }
    return {};
}

// The way back from esLaden, for all kinds but numbers.
void esNehmen(const EinstellFeld& f, const std::string& wert)
{
    switch (f.art) {
    case EinstellArt::Haken: esSetze(f, wert == "1" ? f.an : 0); break;
    case EinstellArt::Liste:
        // The clamp comes before esSetze narrows the number to 16 bits.
        esSetze(f, std::clamp<double>(core::Val(wert), 0, static_cast<double>(f.eintraege.size()) - 1));
        break;
    case EinstellArt::Text: {
        std::string& s = *std::get<std::string*>(f.ziel);
        // An emptied folder stays empty; only a folder with text is converted and given its
        // closing slash.
        s = f.ordner && !wert.empty() ? core::WithSlash(core::StoredToPath(wert)) : wert;
        break;
    }
    // Numbers go through esZahlNehmen instead, since they need the Zahleingabe to collect their
    // notices.
    case EinstellArt::Zahl: break;
    }
}

void esZahlNehmen(Zahleingabe& e, const EinstellFeld& f, const std::string& wert)
{
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (!std::is_same_v<T, std::string>) {
                // Read before esGeprueft, which overwrites the setting through the same pointer.
                const double vorher = static_cast<double>(*p);
                // Only an accepted number can be replaced. If the setting was 15 and 0 is typed,
                // esGeprueft stores 0, esSetze makes it stattNull, for instance 10, and the user
                // is told. A refused text leaves the 15 alone.
                if (esGeprueft(e, f.text, wert, f.lo, f.hi, *p, f.faktor) && *p == 0 && f.stattNull != 0) {
                    esSetze(f, f.stattNull);
                    // Told when the user changed the field to it.
                    const bool leer = wert.find_first_not_of(" \t") == std::string::npos;
                    if (vorher != 0) e.gekappt(esName(f.text), wert, leer ? "ist leer" : "gilt hier nicht", core::StrTrim(f.stattNull));
                }
            }
        },
        f.ziel);
}

bool esGleicherOrdner(const std::string& a, const std::string& b)
{
    std::error_code e1, e2;
    // weakly_canonical resolves links and ".." and also accepts a path whose end does not exist,
    // so two spellings of one folder compare equal.
    const auto ka = std::filesystem::weakly_canonical(core::fs::Resolve(a), e1);
    const auto kb = std::filesystem::weakly_canonical(core::fs::Resolve(b), e2);
    // A path that cannot be resolved counts as a different folder, so the caller goes on with it.
    if (e1 || e2) return false;
    const auto ohne = [](std::string s) {
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        // One character is left standing, so that the root "/" does not become empty.
        return s;
    };
    return ohne(ka.string()) == ohne(kb.string());
}

// The client or server mode: qvserver.dat holds it (none for normal mode); a client's
// suchpfad.dat names the server's folder, which must not be the program's own.
void esServermodus(const EinstellWerte& w)
{
    // All checks for the client mode come before the first write: after a refusal the files and
    // ServerModus are as they were, and Form_Load shows the old mode again.
    const int16_t modus = std::clamp<int16_t>(w.Servermodus, 0, 2);
    if (modus == 2) {
        // The field holds the stored form, so it is converted before the closing slashes are cut
        // and before the comparison with the program's folder.
        std::string pfad = core::StoredToPath(core::Trim(w.Serverpfad));
        while (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
        if (pfad.empty()) {
            Hinweis("Bitte den Pfad des Servers angeben !", 0);
            return;
        }
        if (esGleicherOrdner(pfad, core::fs::CurrentFolder())) {
            Hinweis("Nicht derselbe Pfad wie der eigene Programmpfad !!!", 0);
            return;
        }
        // Written before qvserver.dat, so the folder of the server is in place by the time the
        // mode file says client.
        core::TextWriter suchpfad(Basispfad + "suchpfad.dat");
        suchpfad.line(core::PathToStored(pfad));
        suchpfad.commit();
        // ServerModus still holds the earlier mode here, as it is set at the very end; the notice
        // therefore comes on the change to client and not at each later take-over.
        if (ServerModus != 2)
            Hinweis("Das Programm meldet sich nach Neustart als Client und verbindet mit dem Server auf " +
                        core::Trim(w.Serverpfad),
                    0);
    }
    if (modus == 0) {
        // Normal mode is told by the absence of the file, so it is removed instead of being given
        // a 0.
        core::fs::Remove(Basispfad + "qvserver.dat");
    } else {
        core::TextWriter datei(Basispfad + "qvserver.dat");
        datei.line(core::StrTrim(int32_t(modus)));
        datei.commit();
    }
    ServerModus = modus;
}

// The servers as typed, without blanks around them; an update server must be a web address. A
// change goes to their file at once, so the next start asks the same servers.
void esServerNehmen(const std::array<std::string, 5>& vorher)
{
    // The order must match the array that EinstellTake fills before the take-over: the entries are
    // compared by position, and UpdateServer is restored from the last one.
    std::array<std::string*, 5> werte{&ZeitServer, &ZeitServerListe[1], &ZeitServerListe[2], &ZeitServerListe[3],
                                      &UpdateServer};
    // By now the variables hold the typed texts, and they are trimmed in place before the
    // comparison, so added blanks alone do not count as a change.
    for (std::string* w : werte) *w = core::Trim(*w);
    while (!UpdateServer.empty() && UpdateServer.back() == '/') UpdateServer.pop_back();
    if (!UpdateServerGueltig(UpdateServer)) {
        Hinweis("Der UpdateServer muss eine Adresse mit http:// oder https:// sein: " + UpdateServer, 0);
        // The refused address is replaced by the one from before, so it cannot cause a write by
        // itself.
        UpdateServer = vorher[4];
    }
    // One changed entry is enough: the call takes no argument and stands for all five, so the loop
    // ends after it.
    for (std::size_t i = 0; i < werte.size(); ++i)
        if (*werte[i] != vorher[i]) {
            SchreibServerEinstellungen();
            return;
        }
}

std::string esServerpfad()
{
    const auto eintraege = SuchpfadEintraege(1);
    // esServermodus writes a single line for a client, so the first entry is the server; a file
    // without entries gives an empty field.
    return eintraege.empty() ? std::string() : eintraege.front();
}

}  // namespace

const std::vector<EinstellFeld>& EinstellFelder()
{
    // Built at the first call and kept for the rest of the run, so references to the table and its
    // rows stay valid and each caller walks the same order.
    static const std::vector<EinstellFeld> t = esTabelle();
    return t;
}

// Numbers are handed over as texts, so that the same structure can carry what the user typed,
// including text that is no number.
EinstellWerte EinstellLaden()
{
    EinstellWerte w;
    w.Sicherungsintervall = IStr(SicherungsMinuten);
    w.HaplTimer = IStr(HaplTimerMs);
    w.AusfallSekunden = LStr(AusfallSekunden);
    w.MitternachtMinuten = IStr(MitternachtMinuten);
    w.Vollchart1 = IStr(VollchartFaktor1);
    w.Vollchart2 = IStr(VollchartFaktor2);
    w.CandleBreite = SStr(CandleVolBreite);
    w.LogAufDisk = LogAufDisk != 0;
    w.Fehlerprotokoll = ProtokollAn != 0;
    w.Markttiefe = MarkttiefeEmpfangen != 0;
    // Turned around: the box says that errors are trapped, the variable that they are shown.
    // EinstellTake turns it back.
    w.FehlerAbfangen = core::FehlerZeigen == 0;
    w.Position = std::clamp<int16_t>(DialogPosition, 0, 2);
    for (const EinstellFeld& f : EinstellFelder()) w.Feld[f.name] = esLaden(f);
    // The variable marks the ratios that are left out, the box those that are in use. Both arrays
    // are used from index 1 to 10.
    for (int i = 1; i <= 10; ++i) w.FiboGewaehlt[std::size_t(i)] = FiboAus[std::size_t(i)] == 0;
    w.Servermodus = std::clamp<int16_t>(ServerModus, 0, 2);
    // In other modes suchpfad.dat holds further data folders, not a server.
    if (w.Servermodus == 2) w.Serverpfad = esServerpfad();
    return w;
}

// Takes the fields one by one, and a refused one does not stop the others: each setting that could
// be read is in force afterwards. The result of melden tells the dialog whether it may close.
bool EinstellTake(const EinstellWerte& w)
{
    Zahleingabe e;
    // The limits are 1 to 300 minutes, so a typed 0 puts 1 in force. The result is not looked at
    // here, because e remembers what has to be told.
    esGeprueft(e, "Sicherungsintervall(Min.)", w.Sicherungsintervall, 1, 300, SicherungsMinuten);
    esGeprueft(e, "Hapl-Timer 100-2000", w.HaplTimer, 50, 20000, HaplTimerMs);
    // Gets the value now in force, which is the earlier one when the typed text was refused.
    if (HaplTimerSetzen) HaplTimerSetzen(HaplTimerMs);
    esGeprueft(e, "Kursausfall anzeigen nach sec", w.AusfallSekunden, 1, 32767, AusfallSekunden);
    esGeprueft(e, "Mitternacht-Reset Minuten", w.MitternachtMinuten, 5, 1200, MitternachtMinuten);
    esGeprueft(e, "Vollchart-Faktor 1", w.Vollchart1, 1, 32767, VollchartFaktor1);
    esGeprueft(e, "Vollchart-Faktor 2", w.Vollchart2, 1, 32767, VollchartFaktor2);
    esGeprueft(e, "Candlestick+Vol: Breitenfaktor", w.CandleBreite, 1, core::zahlbereich::Kurs.max, CandleVolBreite);

    // Runs on each take-over, whether the box changed or not, so LogStarten can meet a log that is
    // already on and LogStoppen one that is off.
    if (w.LogAufDisk) {
        LogAufDisk = -1;
        LogStarten();
    } else {
        LogAufDisk = 0;
        LogStoppen();
    }
    ProtokollAn = w.Fehlerprotokoll ? 1 : 0;
    MarkttiefeEmpfangen = w.Markttiefe ? 1 : 0;
    // The two variables are set together, so that both agree after a take-over.
    core::FehlerZeigen = core::FehlerZeigen2 = w.FehlerAbfangen ? 0 : 1;
    DialogPosition = std::clamp<int16_t>(w.Position, 0, 2);

    // Remembered before the loop, which overwrites the variable; the comparison near the end needs
    // the old value.
    const int16_t infoVorher = InfofensterArt;
    // Taken before the loop as well, in the order esServerNehmen expects, with UpdateServer last.
    const std::array<std::string, 5> serverVorher{ZeitServer, ZeitServerListe[1], ZeitServerListe[2],
                                                  ZeitServerListe[3], UpdateServer};
    for (const EinstellFeld& f : EinstellFelder()) {
        const auto it = w.Feld.find(f.name);
        // A setting without an entry in w keeps its value, so a caller may hand over only some of
        // the fields.
        if (it == w.Feld.end()) continue;
        if (f.art == EinstellArt::Zahl) esZahlNehmen(e, f, it->second);
        else esNehmen(f, it->second);
    }
    // Has to follow the loop, as it trims and checks the texts the loop has just stored.
    esServerNehmen(serverVorher);
    for (int i = 1; i <= 10; ++i) FiboAus[std::size_t(i)] = w.FiboGewaehlt[std::size_t(i)] ? 0 : 1;
    esServermodus(w);
    // The windows of the charts are touched only on a real change, and after the new value is in
    // place, since InfofensterAnAus reads it.
    if (InfofensterArt != infoVorher) InfofensterAnAus();
    return e.melden();
}

void InfofensterAnAus()
{
    for (int16_t n = 1; n <= 30; ++n) {
        // Numbers 1 to 30 are walked, and those with a 0 in ChartWP are passed over.
        if (ChartWP[std::size_t(n)] == 0) continue;
        // The two windows are switched from separate bits: a value of 2 hides the first and shows
        // the second, a value of 3 shows both.
        if (einstell_hooks::InfoPanelZeigen) einstell_hooks::InfoPanelZeigen(n, (InfofensterArt & 1) != 0);
        if (einstell_hooks::P1Zeigen) einstell_hooks::P1Zeigen(n, (InfofensterArt & 2) != 0);
    }
}

Einstell::Einstell(QWidget* parent) : QDialog(parent)
{
    setObjectName("Einstell");
    setWindowTitle("Einstellungen");
    Seiten = new QTabWidget(this);
    std::map<std::string, QFormLayout*> seiten;
    // Creates the tab the first time a name is asked for and afterwards gives back the same form,
    // so rows can be added to the pages in any order.
    const auto seite = [&](const char* name) {
        // A reference into the map: looking up a new name inserts a null pointer, and the
        // assignment below fills that very entry.
        auto& form = seiten[name];
        if (!form) {
            auto* w = new QWidget;
            form = new QFormLayout(w);
            auto* rollen = new QScrollArea(Seiten);
            // From here the scroll area owns the page, which was created without a parent.
            rollen->setWidget(w);
            rollen->setWidgetResizable(true);
            rollen->setFrameShape(QFrame::NoFrame);
            // seitenHoehe makes the tabs as wide as the widest page, so sideways scrolling is not
            // needed.
            rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            Seiten->addTab(rollen, name);
        }
        return form;
    };
    // Creates the pages before any row is added, which fixes the order of the tabs independently
    // of the rows.
    for (const char* s : {esAllgemein, esAusfall, esCharts, esLinien, esDruck, esSysteme, esServer}) seite(s);
    const auto feld = [&](const char* s, const char* label) {
        auto* e = new QLineEdit(this);
        seite(s)->addRow(einstellBeschriftung(label), e);
        return e;
    };
    const auto haken = [&](const char* s, const char* label) {
        auto* c = new QCheckBox(einstellBeschriftung(label), this);
        seite(s)->addRow(c);
        return c;
    };
    // These controls do not come from the table and need their own lines in EinstellLaden,
    // Form_Load, werte and EinstellTake. Being added first, they stand above the table's rows on
    // their pages.
    T_Sicherung = feld(esAllgemein, "Sicherungsintervall(Min.)");
    T_HaplTimer = feld(esAllgemein, "Hapl-Timer 100-2000");
    T_Mitternacht = feld(esAllgemein, "Mitternacht-Reset Minuten:");
    C_LogDisk = haken(esAllgemein, "Tix32.LOG -> Disk");
    C_Fehlerprotokoll = haken(esAllgemein, "Erweitertes Fehlerprotokoll");
    C_Markttiefe = haken(esAllgemein, "Markttiefe empfangen");
    C_FehlerAbfangen = haken(esAllgemein, "Fehler abfangen");
    Combo_Position = new QComboBox(this);
    // The order is the value of DialogPosition, 0 to 2.
    Combo_Position->addItems({"Mitte", "Links", "Rechts"});
    seite(esAllgemein)->addRow("Dialogposition:", Combo_Position);
    T_Ausfall = feld(esAusfall, "Kursausfall anzeigen nach sec:");
    T_Vollchart1 = feld(esCharts, "Vollchart-Faktor 1:");
    T_Vollchart2 = feld(esCharts, "Vollchart-Faktor 2:");
    T_CandleBreite = feld(esCharts, "Candlestick+Vol: Breitenfaktor");

    for (const EinstellFeld& f : EinstellFelder()) {
        QWidget* w = nullptr;
        // A new kind of field needs a case here, since w is used right after the switch and would
        // still be null.
        switch (f.art) {
        case EinstellArt::Haken: w = haken(f.seite, f.text); break;
        case EinstellArt::Zahl:
        case EinstellArt::Text: w = feld(f.seite, f.text); break;
        case EinstellArt::Liste: {
            auto* c = new QComboBox(this);
            for (const auto& e : f.eintraege) c->addItem(einstellQ(e));
            seite(f.seite)->addRow(einstellBeschriftung(f.text), c);
            w = c;
            break;
        }
        }
        // The setting's name goes to the control as its object name, so it can be found from
        // outside; felder_ serves the dialog's own look-up through Feld.
        w->setObjectName(f.name);
        felder_[f.name] = w;
    }
    List_Fibo = new QListWidget(this);
    for (int i = 1; i <= 10; ++i) {
        // The list counts rows from 0 and the ratios from 1, so ratio i is in row i - 1 wherever
        // this list is read or set.
        auto* item = new QListWidgetItem(einstellQ(SStr0(FiboWerte[std::size_t(i)])), List_Fibo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    List_Fibo->setMaximumHeight(120);
    seite(esLinien)->addRow("Fibonacci-Verhältnisse:", List_Fibo);

    Combo_Servermodus = new QComboBox(this);
    // The index is the server mode: 0 normal, 1 server, 2 client, as esServermodus tests it.
    Combo_Servermodus->addItems({"Normal", "Server", "Client"});
    T_Serverpfad = new QLineEdit(this);
    seite(esServer)->addRow("Betriebsart:", Combo_Servermodus);
    seite(esServer)->addRow("Pfad des Servers (Client):", T_Serverpfad);
    Command5 = new QPushButton("Autom.Kontrakt Update Datum Reset", this);
    seite(esServer)->addRow(Command5);

    Command1 = new QPushButton("&Übernehmen", this);
    Command1->setObjectName("Command1");
    Command4 = new QPushButton("in allen Setups ändern", this);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton("&OK", QDialogButtonBox::AcceptRole);
    // Buttons with the apply and action roles do not raise accepted or rejected, so they get
    // connections of their own below.
    knoepfe->addButton(Command1, QDialogButtonBox::ApplyRole);
    knoepfe->addButton(Command4, QDialogButtonBox::ActionRole);
    knoepfe->addButton("&Abbrechen", QDialogButtonBox::RejectRole);
    // OK leads to take() and not straight to accept(), because the dialog stays open when a value
    // was refused.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] { take(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Seiten);
    layout->addWidget(knoepfe);
    // Measures the finished layout, so it has to come after all controls have been added;
    // Form_Load in turn needs all of them to exist.
    seitenHoehe();
    Form_Load();
}

// The pages have their whole height where the screen has room for it; on a lower screen (or
// with a font of taller lines) the longest pages scroll and the dialog stays inside the screen.
void Einstell::seitenHoehe()
{
    int hoch = 0, breit = 0;
    for (int i = 0; i < Seiten->count(); ++i)
        if (auto* r = qobject_cast<QScrollArea*>(Seiten->widget(i)); r && r->widget()) {
            // The page inside the scroll area is asked, since the scroll area's own hint does not
            // tell the full height of the page.
            hoch = std::max(hoch, r->widget()->sizeHint().height());
            breit = std::max(breit, r->widget()->sizeHint().width());
        }
    // The tabs take the size of the largest page; the pages themselves do not count while they
    // are hidden behind another one.
    const int rand = 2 * Seiten->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Seiten) + 4;
    const int reiter = Seiten->tabBar()->sizeHint().height();
    // Without a parent the primary screen counts; if there is none either, the pages get their
    // whole height.
    const QScreen* bild = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    int platz = hoch;
    if (bild) {
        // Besides the tabs: the buttons and the margins, and the frame the system adds.
        const int rest = sizeHint().height() - Seiten->sizeHint().height() + 48;
        // With 768 available, 100 for the rest, 30 for the tabs and 8 for the frame, 630 remain:
        // pages 900 high are cut to 630 and scroll, pages 500 high keep 500. At least 120 stay on
        // a very low screen, and hoch must not be below that for the clamp to hold.
        platz = std::clamp(bild->availableGeometry().height() - rest - reiter - rand, 120, hoch);
    }
    // A vertical scroll bar takes its width from the page. Without this addition the right edge of
    // the widest page would be cut off, as there is no horizontal bar to reach it.
    const int leiste = platz < hoch ? Seiten->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    Seiten->setMinimumSize(breit + leiste + rand, platz + reiter + rand);
}

QWidget* Einstell::Feld(const std::string& name) const
{
    const auto it = felder_.find(name);
    // An unknown name gives null; the qobject_cast in Form_Load and werte accepts that and the
    // field is passed over.
    return it == felder_.end() ? nullptr : it->second;
}

void Einstell::Form_Load()
{
    // Reads the variables afresh, so after a take-over the controls show what is in force: limited
    // numbers, trimmed servers and restored values included.
    const EinstellWerte w = EinstellLaden();
    T_Sicherung->setText(einstellQ(w.Sicherungsintervall));
    T_HaplTimer->setText(einstellQ(w.HaplTimer));
    T_Ausfall->setText(einstellQ(w.AusfallSekunden));
    T_Mitternacht->setText(einstellQ(w.MitternachtMinuten));
    T_Vollchart1->setText(einstellQ(w.Vollchart1));
    T_Vollchart2->setText(einstellQ(w.Vollchart2));
    T_CandleBreite->setText(einstellQ(w.CandleBreite));
    C_LogDisk->setChecked(w.LogAufDisk);
    C_Fehlerprotokoll->setChecked(w.Fehlerprotokoll);
    C_Markttiefe->setChecked(w.Markttiefe);
    C_FehlerAbfangen->setChecked(w.FehlerAbfangen);
    Combo_Position->setCurrentIndex(w.Position);
    for (const EinstellFeld& f : EinstellFelder()) {
        QWidget* c = Feld(f.name);
        // at() throws for a missing key, but EinstellLaden has made an entry for each row of the
        // same table.
        const std::string& wert = w.Feld.at(f.name);
        // The kind of control decides how the text is used: "1" ticks a box, a list takes it as an
        // index, a line shows it as it is.
        if (auto* h = qobject_cast<QCheckBox*>(c)) h->setChecked(wert == "1");
        else if (auto* l = qobject_cast<QComboBox*>(c)) l->setCurrentIndex(int(core::Val(wert)));
        else if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(einstellQ(wert));
    }
    for (int i = 1; i <= 10; ++i)
        List_Fibo->item(i - 1)->setCheckState(w.FiboGewaehlt[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
    Combo_Servermodus->setCurrentIndex(w.Servermodus);
    T_Serverpfad->setText(einstellQ(w.Serverpfad));
}

EinstellWerte Einstell::werte() const
{
    EinstellWerte w;
    w.Sicherungsintervall = T_Sicherung->text().toStdString();
    w.HaplTimer = T_HaplTimer->text().toStdString();
    w.AusfallSekunden = T_Ausfall->text().toStdString();
    w.MitternachtMinuten = T_Mitternacht->text().toStdString();
    w.Vollchart1 = T_Vollchart1->text().toStdString();
    w.Vollchart2 = T_Vollchart2->text().toStdString();
    w.CandleBreite = T_CandleBreite->text().toStdString();
    w.LogAufDisk = C_LogDisk->isChecked();
    w.Fehlerprotokoll = C_Fehlerprotokoll->isChecked();
    w.Markttiefe = C_Markttiefe->isChecked();
    w.FehlerAbfangen = C_FehlerAbfangen->isChecked();
    // Qt gives -1 when nothing is selected; that is read as the first entry, here and for the
    // other lists.
    w.Position = int16_t(std::max(0, Combo_Position->currentIndex()));
    for (const EinstellFeld& f : EinstellFelder()) {
        QWidget* c = Feld(f.name);
        std::string wert;
        // Must write the texts exactly as esLaden does, since esNehmen tells a ticked box only by
        // "1".
        if (auto* h = qobject_cast<QCheckBox*>(c)) wert = h->isChecked() ? "1" : "0";
        else if (auto* l = qobject_cast<QComboBox*>(c)) wert = std::to_string(std::max(0, l->currentIndex()));
        else if (auto* e = qobject_cast<QLineEdit*>(c)) wert = e->text().toStdString();
        w.Feld[f.name] = wert;
    }
    for (int i = 1; i <= 10; ++i) w.FiboGewaehlt[std::size_t(i)] = List_Fibo->item(i - 1)->checkState() == Qt::Checked;
    w.Servermodus = int16_t(std::max(0, Combo_Servermodus->currentIndex()));
    w.Serverpfad = T_Serverpfad->text().toStdString();
    return w;
}

void Einstell::take()
{
    // A refused field stays in view with the value in force, for the user to type again.
    const bool genommen = EinstellTake(werte());
    Form_Load();
    // Closes only when melden reported success; otherwise the accepted values are already in force
    // and the dialog waits for the rest.
    if (genommen) accept();
}

void Einstell::Uebernehmen()
{
    // The result is not needed, since the dialog stays open in either case.
    EinstellTake(werte());
    Form_Load();
}

void Einstell::Command4_Click()
{
    // First puts the typed values in force in the current setup; the loop then carries them on.
    Uebernehmen();
    // Read after the take-over, so it holds the newly chosen value.
    const int16_t info = InfofensterArt;
    const int16_t aktuell = AktSetup;
    if (!einstell_hooks::Klicksetup) return;
    for (int16_t i = 0; i <= 9; ++i) {
        if (i == aktuell) continue;
        einstell_hooks::Klicksetup(i, 0);
        // Put back after each call, so the next one again starts from the value taken over above,
        // whatever the call did to the variable.
        InfofensterArt = info;
    }
    // The setup the user was in is skipped in the loop and called last, so the walk through 0 to 9
    // ends where it began.
    einstell_hooks::Klicksetup(aktuell, 0);
}

void Einstell::Command5_Click()
{
    // Anything but a clear yes leaves without doing anything, including a closed question.
    if (Frage("Soll die bereits erledigte Kontrakt-Umstellungsdatei nochmals verarbeitet werden ?", 0, this) !=
        kAntwortJa)
        return;
    if (einstell_hooks::kontrakt_umstellen) einstell_hooks::kontrakt_umstellen();
}

void ResetEinstellHooks()
{
    // Assigning nullptr empties a std::function, and the tests before the calls then pass it over
    // until it is set again.
    einstell_hooks::Klicksetup = nullptr;
    einstell_hooks::kontrakt_umstellen = nullptr;
    einstell_hooks::InfoPanelZeigen = nullptr;
    einstell_hooks::P1Zeigen = nullptr;
}

}  // namespace tix

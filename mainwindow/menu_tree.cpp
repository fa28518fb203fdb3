/*
 * Builds the whole main menu as one flat, constant list of rows and looks rows up by name and
 * index. Seven functions append their rows to one shared mtBau, each starting with a top-level
 * menu. A row names its parent by string, so the nesting lives in the data and the list itself
 * stays flat. A submenu's row is appended before its children, and siblings have no order but
 * their place in the list. Menuebaum runs the seven once, on first use, and hands out the same
 * list from then on.
 */
#include "mainwindow/menu_tree.h"

#include <string_view>

namespace tix {

namespace {

// Each helper appends to the end of v and fixes the fields its kind does not need: menue sets
// index -1 and no target, haken sets no target and visible. A row that needs another mix is
// changed afterwards or pushed by hand, as with m5_3 and the indicator submenus.
struct mtBau {
    std::vector<MenuPunkt> v;
    void menue(const std::string& eltern, const std::string& name, const std::string& text, bool sichtbar = true)
    {
        v.push_back({eltern, name, -1, text, MenuArt::Menue, "", sichtbar});
    }
    // Visibility comes after the target, so a hidden item without a target has to pass the empty
    // string explicitly, as m2_33 does. An item that stands alone under its name normally takes
    // index -1.
    void punkt(const std::string& eltern, const std::string& name, int16_t index, const std::string& text,
               const std::string& ziel = "", bool sichtbar = true)
    {
        v.push_back({eltern, name, index, text, MenuArt::Punkt, ziel, sichtbar});
    }
    void haken(const std::string& eltern, const std::string& name, int16_t index, const std::string& text)
    {
        v.push_back({eltern, name, index, text, MenuArt::Haken, "", true});
    }
    // Separators all share the empty name and index -1. They cannot be told apart by lookup:
    // MenuEintrag("", -1) yields the first one in the list, the one under m2_100.
    void trenner(const std::string& eltern) { v.push_back({eltern, "", -1, "", MenuArt::Trenner, "", true}); }
    // A control array: items from erster on, one caption each.
    void feld(const std::string& eltern, const std::string& name, int16_t erster,
              std::initializer_list<std::string_view> texte, const std::string& ziel = "")
    {
        // The caption's position decides the index, so inserting a caption in the middle renumbers
        // all that follow and shifts the meaning of the index a handler receives. With erster = 1
        // and five captions the rows get 1 to 5. All rows of one call share the target and are
        // visible.
        int16_t i = erster;
        for (std::string_view t : texte) punkt(eltern, name, i++, std::string(t), ziel);
    }
};

void mtDatei(mtBau& b)
{
    b.menue("", "m1_0", "&Datei");
    b.menue("m1_0", "m2_100", "&Wertpapier");
    b.feld("m2_100", "m2_10", 0, {"&hinzufügen...", "&ändern..."});
    b.trenner("m2_100");
    // The five entries get indices 0 to 4 and one common target, so only the index tells
    // "entfernen" (0) from "Handelszeit-Umstellung" (4).
    b.feld("m2_100", "m4_7", 0,
           {"&entfernen...", "ein&frieren...", "\"&auftauen\"", "&XETRA UMSTELLUNG", "&Handelszeit-Umstellung"},
           "Abrufweg");
    b.punkt("m2_100", "m4_29", -1, "&Kontrakt-Umstellung", "KontraktUmstellung");
    b.punkt("m2_100", "m4_8", -1, "&Reihenfolge ändern", "mlsort");
    b.punkt("m2_100", "m50_1", -1, "&BIS->Tenfore", "DBBrowser");
    b.punkt("m2_100", "m50_2", -1, "&Alte Versionen sichern");
    b.menue("m1_0", "m2_8", "&Setup");
    // Captions count from one but indices from zero: "&1" is index 0 and "1&0" is index 9. The
    // ampersand marks the access key, which for the tenth entry is the 0.
    b.feld("m2_8", "m2_80", 0, {"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9", "1&0"});
    b.trenner("m2_8");
    b.feld("m2_8", "m2_81", 0, {"Sicherung &erstellen", "Sicherung &laden", "&Speichern unter Setup.."});
    b.menue("m1_0", "m2_130", "&Arrangement");
    b.feld("m2_130", "m2_1310", 0, {"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9", "&10"});
    b.trenner("m1_0");
    b.punkt("m1_0", "m2_13", -1, "&Demo Reset");
    b.haken("m1_0", "m2_15", -1, "&Tickprotokoll erzeugen");
    b.punkt("m1_0", "m2_16", -1, "&Export...", "Export");
    b.menue("m1_0", "m2_17_0", "I&mport...");
    b.punkt("m2_17_0", "m2_17", -1, "&VELTRAX", "Import");
    b.punkt("m2_17_0", "m2_171", -1, "&Ascii-Tickdaten", "import_ascii");
    b.feld("m2_17_0", "m2_172", 0, {"&CSV", "&Tagesdaten"}, "csvinascii");
    b.punkt("m2_17_0", "m2_173", -1, "&QVHIST", "QvHistoryImport");
    b.punkt("m1_0", "m2_1711", -1, "&Grafik Export", "CaptureTimer");
    b.punkt("m1_0", "m2_18", -1, "Daten -> &TREVALON", "makekom");
    b.punkt("m1_0", "m2_181", -1, "Daten B&IS->QV-Daily");
    b.punkt("m1_0", "m4_22", -1, "A&ktueller Datendump", "dump");
    b.punkt("m1_0", "m2_99", -1, "&Sprachtest");
    b.trenner("m1_0");
    // These four form one control array but are added singly, because feld gives one target to all
    // its rows, while here 0 and 3 have different targets and 1 and 2 have none. The indices must
    // therefore be kept distinct by hand.
    b.punkt("m1_0", "m2_102", 0, "Drucker Auswah&l", "Druckerauswahl");
    b.punkt("m1_0", "m2_102", 1, "Druckbereich &festlegen");
    b.punkt("m1_0", "m2_102", 2, "&Druckereinrichtung");
    b.punkt("m1_0", "m2_102", 3, "Drucker&zeichensätze", "PrinterFontWahl");
    b.trenner("m1_0");
    b.punkt("m1_0", "m2_29", -1, "&QVUPDATE ausführen");
    b.punkt("m1_0", "m2_33", -1, "&Aktienordner Laden", "", false);
    b.punkt("m1_0", "m2_201", 0, "&Update per Internet laden", "InternetUpdateDirekt");
    b.punkt("m1_0", "m2_201", 1, "&Kontraktumstellung nochmal abarbeiten", "kontrakt_umstellen");
    b.punkt("m1_0", "m2_201", 2, "&Update per Lorserver laden", "InternetUpdate");
    b.punkt("m1_0", "m2_300", -1, "&Dateien aufräumen", "Garbage");
    b.punkt("m1_0", "m2_301", -1, "&Schreibschutz entfernen");
    b.trenner("m1_0");
    b.punkt("m1_0", "m2_11", -1, "&Beenden");
    b.punkt("m1_0", "m2_111", -1, "Beenden und Windows &herunterfahren");
    // Only the menu row is hidden; its children keep sichtbar = true. Code that wants to know
    // whether an entry can be seen has to look at the parents as well. IstPopupMenue knows this
    // menu by name.
    b.menue("m1_0", "m_cp2", "&ChartPopUpKlein", false);
    b.feld("m_cp2", "m_cp21", 0,
           {"&Indikator Löschen", "&Parameter einstellen", "&Charteinstellung", "&Skalenaufteilung einstellen"});
    b.menue("m1_0", "m_cp", "&Chartpopup", false);
    b.punkt("m_cp", "m_cp01", -1, "&Triggerfenster anzeigen");
    // The captions run from index 0 to 17. feld cannot hide single rows, so the loop below picks
    // out 11 ("beliebig") and 12 ("Teilzeit/1-Tick") by number. A caption inserted before them
    // would make the loop hide the wrong entries unless its numbers move too.
    b.feld("m_cp", "m_cp1", 0,
           {"&Indikatoren hinzufügen", "&Zoom+Infofenster", "&Fadenkreuz", "&WP-Info", "&Tickliste", "&Kursliste",
            "&Zeichenmodus", "&Einstellen", "&Infofenster einstellen", "Dododeru-Optimierung &HEUTE",
            "Dododeru Optimierung &1 Tag/1-Tick", "Dododeru-&Optimierung beliebig",
            "Dododeru-Optimierung Teilzeit/1-Tick", "&Dadezerudi-Optimierung", "Dadezerudi-Optimierung &1 Tag",
            "&Datenimport", "&Prognosen berechnen", "&Vuzi Datenexport"});
    // Two optimisation entries show only once the start has made them visible.
    for (auto& p : b.v)
        if (p.name == "m_cp1" && (p.index == 11 || p.index == 12)) p.sichtbar = false;
    b.menue("m1_0", "mdododeru", "&Dododeru");
    // Starts at 1, so the index equals the window number in the caption: "Dododeru Fenster 3" is
    // index 3. There is no row with index 0. The mrm1 array below is numbered the same way.
    b.feld("mdododeru", "mwv1", 1,
           {"Dododeru Fenster &1", "Dododeru Fenster &2", "Dododeru Fenster &3", "Dododeru Fenster &4",
            "Dododeru Fenster &5"});
    b.menue("m1_0", "mdadezerudi", "&Dadezerudi");
    b.feld("mdadezerudi", "mrm1", 1,
           {"Dadezerudi Fenster 1", "Dadezerudi Fenster 2", "Dadezerudi Fenster 3", "Dadezerudi Fenster 4",
            "Dadezerudi Fenster 5"});
}

void mtBearbeiten(mtBau& b)
{
    b.menue("", "m4_0", "&Bearbeiten");
    b.punkt("m4_0", "m4_1", -1, "a&llgemein", "Einstell");
    b.punkt("m4_0", "m4_2", -1, "Fa&rben...", "farbwahl2");
    b.menue("m4_0", "m4_50", "&Zeichensätze");
    b.feld("m4_50", "m4_5", 0,
           {"&Infofenster...", "&Kursfenster...", "&Skalierung Datumsachse", "&Charttexte", "&Userfenster"},
           "zeichensatz_waehlen");
    b.punkt("m4_0", "m4_3", -1, "&Volumen-GD's ...", "GDEinstell");
    b.punkt("m4_0", "m4_9", -1, "&Spreads/Kombinationen...", "Spread");
    b.punkt("m4_0", "m4_4", -1, "&Alarm...", "AlarmEinstell");
    b.punkt("m4_0", "m4_6", -1, "&Funktionstasten...", "Makro");
    b.menue("m4_0", "m4_00", "L&inien,Texte");
    b.punkt("m4_00", "m4_172", -1, "&unbenutzte Linien löschen", "linien_purge");
    b.punkt("m4_00", "m4_12", -1, "Alle Linien und Texte l&öschen", "loesche_alle_linien");
    // Several rows here name the same target: m4_13, m4_122 and both rows of m4_171 use
    // loesche_grafikart. The target alone therefore does not identify the entry that was clicked;
    // name and index do.
    b.punkt("m4_00", "m4_13", -1, "Alle Li&nien einer Aktie löschen", "loesche_grafikart");
    b.punkt("m4_00", "m4_122", -1, "Alle &Texte einer Aktie löschen", "loesche_grafikart");
    b.feld("m4_00", "m4_17", 0, {"Alle Pi&votlinien löschen", "&Pivotlinien einer Aktie löschen"},
           "LoescheElemente_Pivot");
    b.punkt("m4_00", "m4_19", -1, "Fibona&cci-Linien einer Aktie löschen", "LoescheElemente_Fibo");
    b.feld("m4_00", "m4_171", 0, {"Alle R&echtecke löschen", "&Alle Rechtecke einer Aktie löschen"},
           "loesche_grafikart");
    b.punkt("m4_00", "m4_21", -1, "Alle &Depotlinien löschen", "Ge_loeschen_D");
    b.punkt("m4_00", "m4_222", -1, "Alle optimierten &Rasterlinien löschen", "Ge_loeschen_RO");
    b.punkt("m4_00", "m4_223", -1, "&Alle Orderlinien löschen", "Ge_loeschen_Order");
    b.punkt("m4_00", "m4_14", -1, "L&inien bearbeiten", "ge_list");
    b.punkt("m4_0", "m4_15", -1, "GD-Alarm &einstellen...", "Musteredit", false);
    b.punkt("m4_0", "m4_11", -1, "&Benutzerdefinierte Formeln...", "user");
    b.punkt("m4_0", "m4_16", -1, "&Handelssysteme bearbeiten...", "Systemedit");
    b.punkt("m4_0", "m4_18", -1, "A&utomatische Kursfehlerkorrektur", "Fehlerkorrektur");
    b.punkt("m4_0", "m4_28", -1, "&Kurse Umrechnen", "KursKorrektur");
    b.punkt("m4_0", "m4_20", -1, "Klangver&waltung", "klang");
    b.punkt("m4_0", "m4_23", -1, "S&MS-Einstellungen", "smsinfo");
    b.punkt("m4_0", "m4_24", -1, "&Toolbar-Designer");
    b.punkt("m4_0", "m4_25", -1, "&Kursfenster sortieren", "mlsort");
    b.punkt("m4_0", "m4_26", -1, "&Notizen", "notizen");
    b.punkt("m4_0", "m4_27", -1, "S&ynchronisation einstellen", "syncedit");
    b.punkt("m4_0", "m4_35", -1, "&Spracheinstellungen", "Spracheinitform");
    b.punkt("m4_0", "m4_36", -1, "&Popup-Menü", "Popupeinstell");
    b.punkt("m4_0", "m4_37", -1, "&Markttiefe", "MTiefeEdit");
    // The place in the menu comes from the parent string alone. This item sits under m4_0 although
    // its name begins like those of the m2_0 menu, so a parent must not be derived from a name's
    // prefix.
    b.punkt("m4_0", "m2_88", -1, "&Atomzeit holen", "GetAtomZeit");
    b.punkt("m4_0", "m2_89", -1, "&Bis Trans Importsymbole korrigieren");
    b.punkt("m4_0", "m2_90", -1, "Range Setup Korrektur");
    b.punkt("m4_0", "m2_91", -1, "&Infofenster Editor", "Info2Edit");
}

void mtAnzeige(mtBau& b)
{
    b.menue("", "m2_0", "&Anzeige");
    b.feld("m2_0", "m2_00", 0, {"&Kelvaron", "&Kelvaron Simulation"}, "Trader");
    b.punkt("m2_0", "m2_002", -1, "&Trigger");
    b.menue("m2_0", "m2_003", "&TradeModul");
    // A single row, yet with index 1 and not -1, so a lookup has to pass 1: MenuEintrag("m2_0031",
    // -1) finds nothing. The same holds for m81 and m2_0111 further down.
    b.punkt("m2_003", "m2_0031", 1, "Trademodul #1", "TradeModul1");
    b.punkt("m2_003", "m2_0032", -1, "&Trademodul Timer", "TradeModulTimer");
    b.menue("m2_0", "m81a", "&V.E.V.O  Advanced Line Indicator System");
    b.feld("m81a", "m81x", 0, {"Vudi Timer 1", "Vudi Timer 2"}, "VudiTimer");
    b.menue("m81a", "m81h", "Vudi Fenster");
    b.punkt("m81h", "m81", 1, "Vudi 1", "Voruzezero");
    b.punkt("m81a", "m81b", -1, "Vudi Analyse", "VudiAnalyse");
    b.trenner("m2_0");
    b.punkt("m2_0", "m2_01", -1, "Kurs&fenster", "Kursfenster");
    b.menue("m2_0", "m2_011", "&Userfenster");
    b.punkt("m2_011", "m2_0111", 1, "&1", "Userfenster");
    b.haken("m2_0", "m2_5111", -1, "Alarmfenster immer nach &vorne");
    b.punkt("m2_0", "m2_51", -1, "&Alarmfenster", "ZeigeAlarme");
    b.punkt("m2_0", "m2_222", -1, "S&MS-Liste", "smsalarm");
    b.punkt("m2_0", "m2_511", -1, "&Handelssystem-Status", "Hsyslist");
    b.haken("m2_0", "m2_27", -1, "&Signalliste");
    b.punkt("m2_0", "m2_1", -1, "&Belegung...", "Belegung");
    b.punkt("m2_0", "m2_3", -1, "&Kursliste...", "Kursliste");
    b.punkt("m2_0", "m2_31", -1, "&Tickliste", "ZeigeTradeedit");
    b.punkt("m2_0", "m2_4", -1, "P&rotokoll");
    b.punkt("m2_0", "m2_20", -1, "&Bid/Ask/Last");
    b.punkt("m2_0", "m2_24", -1, "&GDX", "GDXINIT", false);
    b.trenner("m2_0");
    b.feld("m2_0", "m2_26", 0, {"Piv&ot-Linien", "Pivot-Linien Alle &Charts", "Pivot-Linien Alle &Wertpapiere"},
           "pivot_texte");
    b.punkt("m2_0", "m2_26b", -1, "&Pivot-Linien gewichtet", "PivotEdit");
    b.haken("m2_0", "m2_21", -1, "&Linien und Texte");
    b.haken("m2_0", "m2_22", -1, "Linien in &3 Intervallen zeigen");
    b.punkt("m2_0", "m2_23", -1, "&Zinsfenster");
    b.menue("m2_0", "m2_25", "&Depot");
    b.feld("m2_25", "m2_251", 0, {"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9", "&10"}, "ZeigeDepot");
    b.punkt("m2_0", "m74", -1, "&Quickdepot", "ZeigeDepot");
    b.menue("m2_0", "m2_70", "&Programme");
    b.feld("m2_70", "m2_7", 0, {"&WINBIS", "&DDE-Server", "Block &View", "Programm-&Manager", "Date&i-Manager"});
    // Continues the array m2_7 at 7 after the first call filled 0 to 4. This call covers 7 to 14,
    // "Trevalon" to "Gebührenrechner". Indices 5 and 6 have no row, so MenuEintrag returns nullptr
    // for them and a loop over the array must allow for the gap.
    b.feld("m2_70", "m2_7", 7,
           {"&Trevalon", "Te&xtverarbeitung", "&Explorer", "QV&HAPL", "VELTRAX / &Daily", "&VID-UZ",
            "&Taschenechner", "&Gebührenrechner"});
    b.punkt("m2_0", "m2_71", -1, "Dev&isenrechner", "Devisenrechner");
    b.trenner("m2_0");
    b.haken("m2_0", "m2_72", -1, "&untere Toolbar");
    b.haken("m2_0", "m2_72a", -1, "&Toolbar groß");
    b.punkt("m2_0", "m2_73", -1, "&Messagefenster", "Messages1");
    b.haken("m2_0", "m2_74", -1, "&Laufband");
    b.menue("m2_0", "m_activeskin", "&Active Skin");
    b.feld("m_activeskin", "m_activeskins", 0,
           {"aus", "blau normal", "blau klein", "blau sehr klein", "&rot normal", "&grün normal", "&ganz klein eckig",
            "&suchen"});
    b.punkt("m2_0", "m_vuzi", -1, "Vuzi Analyse", "VuziAnalyse");
}

void mtCharts(mtBau& b)
{
    b.menue("", "m3_0", "&Charts");
    // No row in this list names mca0 as its parent, so code that walks the tree meets a submenu
    // without children here.
    b.menue("m3_0", "mca0", "&Anzeigen");
    b.punkt("m3_0", "m_89", -1, "&Markttiefe", "MarktTiefe");
    b.punkt("m3_0", "m3_2", -1, "&Einstellen...", "c_einstell");
    b.menue("m3_0", "m3_6", "&Zeichenmodus");
    // Index 0 is added apart from the rest because it has its own target, the popup settings. The
    // drawing modes that follow share setze_zmodus and take 1 to 34, from "&Zoom" to "Waagerechte
    // Quicklines", so their indices must not start at 0.
    b.punkt("m3_6", "m3_61", 0, "&Einstellen", "Popupeinstell");
    b.feld("m3_6", "m3_61", 1,
           {"&Zoom", "Linien &fest", "Linien &endlos", "&Texte", "Trend&kanal", "&Infofenster verschieben",
            "&Editieren", "&Fibonacci-Wertbereich", "Fibonacci-&Zeitbereich", "&Rechtecke", "Rechetcke &50%-Linie",
            "Rechtecke &X%-Linie", "&Stoplinie nach oben", "&Stoplinie nach unten", "&Fixtext", "&Objekt",
            "&Fehlerkorrektur", "&Rasterlinien", "Rasterlinien &Optimierung", "Fibonacci-&Ausbruch",
            "&Dododeru-Optimierung", "&Bereich auswählen", "&Linien Horizontal", "Trendkanal erweitert",
            "&Fadenkreuz", "&Dododeru-Optimierung HEUTE/1-Tick", "&Dadezerudi", "&Dadezerudi HEUTE/1-Tick",
            "&Dododeru Teilzeit/1-Tick", "&Prognosen berechnen", "Fibona&cci Fanlines", "Fibonacci &Arcs",
            "Tagesende-Linien", "Waagerechte Quicklines"},
           "setze_zmodus");
    b.trenner("m3_0");
    b.feld("m3_0", "m3_3", 0,
           {"Fenster &anordnen", "Fenster '&groß' anordnen", "Fenster '&untereinander' anordnen",
            "&Nur Chartfenster anordnen"},
           "charts_anordnen");
    b.punkt("m3_0", "m3_5", -1, "&Alle schließen", "Closeallcharts");
    b.punkt("m3_0", "m3_66", -1, "Alle &iconisieren", "setze_bereich");
    b.feld("m3_0", "m2_104", 0, {"&Drucken", "Alle Druc&ken"}, "setze_bereich");
    b.punkt("m3_0", "m2_105", -1, "&sofort Druck", "m2_105", false);
    // The target is also in the extra list of menu_targets.cpp; AlleNamen reports it once, at this
    // row's position.
    b.feld("m3_0", "m2_106", 0, {"&voriges Wertpapier", "&nächstes Wertpapier"}, "Keyhandler");
    b.trenner("m3_0");
    b.punkt("m3_0", "m3_7", -1, "Chartset &laden...", "Chartsetload");
    b.punkt("m3_0", "m3_8", -1, "Chartset &speichern...", "ChartsetSpeichern");
    b.menue("m3_0", "m3_9", "S&ynchronisation");
    b.feld("m3_9", "m3_91", 1, {"1", "2", "3", "4"});
    b.punkt("m3_0", "m3_92", -1, "Alle Charts neu auf&bauen", "alle_charts_auffrischen");
    b.punkt("m3_0", "m3_93", -1, "&Capture", "capture");
    b.punkt("m3_0", "m3_94", -1, "&Volumenanalyse", "VAINIT");
    b.feld("m3_0", "m72", 1, {"&Simulation 1", "&Simulation 2", "&Simulation 3", "&Simulation 4"}, "Simulation");
    b.punkt("m3_0", "m721", -1, "&Prognosen berechnen", "Plusfile");
    b.punkt("m3_0", "m722", -1, "&Volumenverteilung", "VolumenVerteilung");
    b.punkt("m3_0", "m723", -1, "&Waagerechte Markierungslinie", "Waagerecht");
}

// Position and indicator type are the same number here: the entries run from 0 to 41 without a
// gap, and each is either a plain item from typ or a submenu from unter. Those with a submenu are
// missing from the array mcp_100, so MenuEintrag("mcp_100", 1) finds a row while
// MenuEintrag("mcp_100", 0) returns nullptr.
void mtIndikatoren(mtBau& b)
{
    b.menue("", "m20_0", "&Indikatoren");
    b.punkt("m20_0", "M_CP99", -1, "&Einstellung");
    // Parents of a submenu carry no type; their leaves are control arrays of their own.
    const auto unter = [&](int16_t i, const std::string& text, const std::string& feld,
                           std::initializer_list<std::string_view> texte) {
        // The number goes into both the name and the index: unter(3, ...) creates "mcp_100_3" with
        // index 3. The row is pushed directly because menue would set the index to -1. Looking up
        // such a submenu therefore needs its number, unlike the other menus, which are found with
        // -1.
        const std::string menue = "mcp_100_" + std::to_string(i);
        b.v.push_back({"m20_0", menue, i, text, MenuArt::Menue, "", true});
        // The leaves count from 0 within their own array, so the index alone says nothing about
        // the type. "MACD-Spread" is mCP_1007 with index 1, while index 1 of mcp_100 is
        // "Accumulation/Distribution". Name and index have to be read together. Names are compared
        // exactly, including the capitals in mCP.
        b.feld(menue, feld, 0, texte, "indikator_hinzu");
    };
    const auto typ = [&](int16_t i, const std::string& text) { b.punkt("m20_0", "mcp_100", i, text, "indikator_hinzu"); };
    unter(0, "ADX", "mCP_1001", {"ADX Average Directional Movement", "ADXR"});
    typ(1, "Accumulation/Distribution");
    typ(2, "Bid-Ask-Range");
    unter(3, "Bid Ask Trend", "mCP_1002", {"BidAskTrend gewichtet", "BidAskTrend ungewichtet"});
    typ(4, "Bollinger Bands");
    unter(5, "Candlepotential", "mCP_1003", {"Candlepotential 1", "Candlepotential 2"});
    typ(6, "Chaikins Oscillator");
    typ(7, "Commodity Channel Index");
    typ(8, "Coppock");
    unter(9, "Directional Movement", "mCP_1004",
          {"DMI Directional Movement Indikator", "Plus/Minus Directional Movement", "Minus Directional Movement"});
    unter(10, "Tickspeed", "mCP_1005",
          {"DownTicks per Minute", "DownTicksVolume per Minute", "UpTicks per Minute", "UpTicksVolume per Minute",
           "Ticks per Minute", "TicksVolume per Minute"});
    typ(11, "Ease of Movement");
    typ(12, "Gleitender Durchschnitt");
    typ(13, "H+L");
    unter(14, "Keltner Channel", "mCP_1006", {"Keltner Channel A", "Keltner Channel B"});
    typ(15, "Last/Bid/Ask");
    unter(16, "MACD", "mCP_1007", {"MACD", "MACD-Spread"});
    unter(17, "Momentum", "mCP_1008", {"Momentum", "Momentum absolut"});
    typ(18, "Moving Average");
    unter(19, "On Balance Volume", "mCP_1009", {"On Balance Volume 1", "On Balance Volume 2"});
    typ(20, "Overbought");
    typ(21, "Parabolic");
    typ(22, "Phasenanalyse");
    unter(23, "Pivot Points", "mCP_1010", {"Pivot-Points", "Pivot-Points Pullback"});
    typ(24, "Price Oscillator");
    typ(25, "RSI");
    typ(26, "Rate of Change");
    typ(27, "Regressionslinie");
    unter(28, "Stop And Reverse", "mCP_1011", {"SARA C", "SARA CHL", "SARB C", "SARB CHL"});
    unter(29, "Stochastik", "mCP_1012",
          {"Stochastik C FAST", "Stochastik C SLOW", "Stochastik CHL FAST", "Stochastik CHL SLOW"});
    typ(30, "Tages-Umsatz");
    typ(31, "Time Distance");
    typ(32, "Trix");
    typ(33, "Truerange");
    typ(34, "VTMOV");
    unter(35, "Volatilität", "mCP_1013", {"Volatilität (C)", "Volatilität Parkinson (HL)"});
    typ(36, "Wiliams Percent R");
    typ(37, "Wiliams Percent R CHL");
    typ(38, "&DSS");
    typ(39, "&DSS CHL");
    typ(40, "&Power Direction");
    typ(41, "&Williams ProGo");
}

void mtKleine(mtBau& b)
{
    b.menue("", "m11_1", "&Auto Order", false);
    b.punkt("m11_1", "m11_11", -1, "&Einstellung", "WaveAutoOrderEdit");
    b.menue("", "m5_0", "B&IS");
    b.punkt("m5_0", "m5_1", -1, "Abruf &starten");
    b.haken("m5_0", "m5_3", -1, "&Abruf Pause");
    // haken always creates a visible row, so the pause entry is hidden afterwards. This must
    // directly follow its haken call, since back() means whichever row was appended last.
    b.v.back().sichtbar = false;
    b.punkt("m5_0", "m5_2", -1, "Abruf &beenden");
    b.trenner("m5_0");
    b.feld("m5_0", "mx_1", 0, {"&HOOK", "&UNHOOK"});
    b.haken("m5_0", "mx_2", -1, "&Prioritätssteuerung an/aus");
    b.punkt("m5_0", "mx_3", -1, "&Datenstrom Reset");
    b.punkt("m5_0", "mx_4", -1, "&TWS Abruffenster", "TWS_Kurs");
    b.menue("", "m6_0", "&Demostream");
    b.punkt("m6_0", "m6_1", -1, "Abruf &starten");
    b.punkt("m6_0", "m6_2", -1, "Abruf &beenden");
    b.menue("", "m9_0", "&Aktienordner", false);
    b.punkt("m9_0", "m9_01", -1, "&Kurse einlinken", "linken");
    b.menue("", "m_fenster", "&Fenster");
    b.feld("m_fenster", "m_f0", 0, {"&Kaskaden", "&Nebeneinander", "&Untereinander"});
    // Carries on the array of the line above, which took 0 to 2, with 3 and 4. It is a call of its
    // own because only these two rows name a target.
    b.feld("m_fenster", "m_f0", 3, {"&Alle anordnen", "Alle nach &links oben"}, "charts_anordnen");
    b.punkt("m_fenster", "m_f1", -1, "&Fullscreen");
    // An empty parent puts a row on the top level. This one and the three after it are plain items
    // there, so code must not assume that every top-level row is a submenu.
    b.punkt("", "m_messagefenster", -1, "Messagefenster", "Messages1");
    b.punkt("", "m999", -1, "Sound&test", "", false);
    b.punkt("", "m9999", -1, "Setup 1");
    b.punkt("", "mdepot", -1, "&");
    b.menue("", "m8_0", "&Hilfe");
    b.punkt("m8_0", "m8_1", -1, "&Inhalt");
    b.punkt("m8_0", "m8_2", -1, "&Inhalt Update");
    b.punkt("m8_0", "m2_12", -1, "&über VELTRAX-Zentick");
}

void mtTests(mtBau& b)
{
    b.menue("", "m7", "&Diverse Tests", false);
    // Fixes the parent m7 and the name m_test, so a test entry is told apart by its index alone.
    // The indices are written out and not counted: 1 is not used, and 12 and 17 are added through
    // haken because they can be checked, which t does not offer.
    const auto t = [&](int16_t i, const std::string& text, const std::string& ziel = "") {
        b.punkt("m7", "m_test", i, text, ziel);
    };
    t(0, "&LorBis.Tab erzeugen");
    t(2, "&Tick-Statistik", "TickStatistik");
    t(3, "&Auto-Tick-Export", "AutoTickExport");
    t(4, "&Demo", "Demoserver");
    t(5, "&Chartprotokoll");
    t(6, "&Test");
    t(7, "&LOOK windowproc");
    t(8, "&keine Rückmeldungen");
    t(9, "NICHT MACHEN!");
    t(10, "&3D-Test", "Form3D");
    t(11, "&NT-Fehler");
    b.haken("m7", "m_test", 12, "&Topmost");
    t(13, "&Rückmeldung->QVHAPL");
    t(14, "Chartsperre", "ChartSperr");
    t(15, "&Nachzügler Ticks einarbeiten");
    t(16, "&Messagefenster");
    b.haken("m7", "m_test", 17, "&Stop nach Datumsachse");
    t(18, "Prob Statistik", "ProbStatistik");
    t(19, "Farbtest");
    t(20, "dis-Child", "chart_andocken_umschalten");
    t(21, "Gameserver Exportliste", "Gameserverexportliste");
    // From here on the hidden test menu also holds popup menus. They are hidden themselves too, so
    // making m7 visible would not by itself show them.
    b.menue("m7", "mlp1", "&MLPopUp", false);
    b.feld("mlp1", "mlp2", 0,
           {"&Suchen", "&Spalten einstellen", "&Zeichensatz", "&Farbe Hintergrund", "&Farbe +Kurs", "&Farbe -Kurs",
            "&1.Spalte wechseln", "&Userfenster Zeilen einstellen", "&Reset", "&Sortieren", "&Optimale Spaltenbreite"});
    b.menue("m7", "popup_1", "&Zeichen-Popup", false);
    b.punkt("popup_1", "popup1", 0, "&Einstellen", "Popupeinstell");
    b.menue("m7", "popup_2", "&Indikatoren-Popup", false);
    b.punkt("popup_2", "popup2", 0, "&Einstellen", "Popupeinstell");
    b.menue("m7", "popup_3", "&Chart Anzeigen Popup", false);
    // The entries 3, 4 and 5 have the same caption and differ only by index, so the choice must be
    // passed on as a number, never looked up by text. "&Alles" is index 6.
    b.feld("popup_3", "popup3", 0, {"&kurz", "&mittel", "&lang", "&Ticks", "&Ticks", "&Ticks", "&Alles"});
}

}  // namespace

const std::vector<MenuPunkt>& Menuebaum()
{
    // The static is initialised once, on the first call, and the language makes concurrent first
    // calls wait for it. The list is const and stays in place until the program ends, so
    // references and pointers to its rows remain valid. The rows hold the starting values; a
    // change at run time cannot be written back here. The order of the calls sets the order of the
    // top-level menus and of the names in AlleNamen.
    static const std::vector<MenuPunkt> baum = [] {
        mtBau b;
        mtDatei(b);
        mtBearbeiten(b);
        mtAnzeige(b);
        mtCharts(b);
        mtIndikatoren(b);
        mtKleine(b);
        mtTests(b);
        return b.v;
    }();
    return baum;
}

// Both parts must match. An item outside a control array is found with -1: MenuEintrag("m2_13",
// -1) gives "Demo Reset", while index 0 gives nullptr. The search is linear and returns the first
// match. The caller does not own the row and must check for nullptr before using it.
const MenuPunkt* MenuEintrag(const std::string& name, int16_t index)
{
    for (const MenuPunkt& p : Menuebaum())
        if (p.name == name && p.index == index) return &p;
    return nullptr;
}

// The names are listed because the visibility flag is not enough: m11_1, m9_0 and m7 are hidden
// menus as well but are not popups. A new popup menu has to be added both to the tree and to this
// list. Unknown names give false.
bool IstPopupMenue(const std::string& name)
{
    for (const char* n : {"m_cp", "m_cp2", "mlp1", "popup_1", "popup_2", "popup_3"})
        if (name == n) return true;
    return false;
}

}  // namespace tix

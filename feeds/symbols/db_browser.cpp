/*
 * Keeps the browser's whole state in DBBrowserLogik as plain lists and flags, while the DBBrowser
 * window copies its inputs in before a button's action and redraws everything from that state
 * afterwards. Ticker edits go straight into the global WPTabelle, and the grid rows are rebuilt
 * from it. The database side runs from group to fields to records: the group list must exist
 * before a group can be chosen, and a field choice only refills the records. Two flags,
 * Beschaeftigt and FeldListeLaeuft, stop the list handlers from re-entering each other during a
 * fill. Database handles are opened and closed within a single method, so none is held between
 * clicks.
 */
#include "feeds/symbols/db_browser.h"

#include "core/boxes.h"
#include "core/form_placement.h"
#include "core/file_helpers.h"
#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/protokol.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"
#include "data/securities/wp_satz.h"
#include "feeds/symbols/satquote_listen.h"
#include "feeds/symbols/tensat.h"
#include "platform/vendor/tenfore_db.h"
#include "platform/vendor/vendor_lookup.h"

#include <QMainWindow>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>

namespace tix {

namespace {

// Group opened as a dictionary: feldListe uses a field's number as the record number in it to get
// the field's display text.
constexpr int32_t kWoerterbuch = 3840;
constexpr int kPuffer = 80;

platform::vendor::TenforeDatenbank& dbDB() { return platform::vendor::TenforeDB(); }

// The mask keeps the low 16 bits, so a key's low half can be passed without masking it first.
std::string dbHex4(uint32_t v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%04X", v & 0xFFFFu);
    return b;
}

// Without a NUL, find gives npos and the whole text is returned.
std::string dbBisNull(const std::string& t) { return t.substr(0, t.find('\0')); }

// A formatted field as the lists show it.
std::string dbFeld(int32_t h, int32_t satzNr, int32_t satzHandle, int32_t feldHandle, int32_t anzeige, bool& ok)
{
    // The text must already have its full length, because the call is given kPuffer as the room it
    // may fill.
    std::string t(kPuffer, ' ');
    ok = dbDB().fCFG_FormatField(h, satzNr, satzHandle, feldHandle, t, kPuffer, 0, anzeige) == 1;
    return ok ? dbBisNull(t) : std::string();
}

// Eight zeros count as no ticker, just like blanks, so bistenfore may fill such an entry even when
// it takes only missing ones.
bool dbKeinTicker(const std::string& t)
{
    const std::string s = core::Trim(t);
    return s.empty() || s == "00000000";
}

}  // namespace

// The key 0x00110005 gives "0011" and "0005", so "00110005".
std::string Keycodetext(uint32_t key) { return dbHex4(key >> 16) + dbHex4(key); }

// The low half of the key is the record number and the high half the group: 0x00110005 is record 5
// of group 17. Texte[0] is not touched here; the caller sets it.
bool keycode_text(uint32_t key, TenforeSatz& satz)
{
    const int32_t satzNr = static_cast<int32_t>(key & 0xFFFFu);
    const int32_t gruppe = static_cast<int32_t>(key >> 16);
    const int32_t h = dbDB().hCFG_Open(gruppe, 0);
    if (h == 0) return false;
    const int32_t felder[5] = {1, 2, 3, 4, 254};
    for (int i = 0; i < 5; ++i) {
        // Starts empty for each field, so a field that is missing or cannot be formatted
        // overwrites an older text with an empty one.
        std::string text;
        const int32_t f = dbDB().hCFG_FindField(h, felder[i]);
        if (f != -1) {
            std::string puffer(kPuffer, ' ');
            // The second trim removes blanks that stood between the text and its NUL, which the
            // first one cannot reach.
            if (dbDB().fCFG_FormatField(h, satzNr, 0, f, puffer, kPuffer, 0, 1) == 1)
                text = core::Trim(dbBisNull(core::Trim(puffer)));
        }
        satz.Texte[static_cast<size_t>(i) + 1] = text;
    }
    dbDB().CFG_Close(h, 0);
    return true;
}

DBBrowserLogik::DBBrowserLogik()
{
    // Only these two hooks get defaults. Schliessen and Neuzeichnen stay empty until the window
    // sets them, so they are tested before each call.
    WorkstationDa = [] { return FindeFenster(0, "TENFORE Workstation") != 0; };
    Zeigen = [](const std::string& pfad) { ZeigeText(pfad); };
}

// The tabs are the column separators at which the window's zeigen splits the row again.
std::string DBBrowserLogik::zeile(int16_t wp) const
{
    const WPSatz& w = WPTabelle[static_cast<size_t>(wp)];
    return FeldBreite(w.Bezeichnung, 20) + "\t" + w.BisTicker + "\t" + w.Ticker + "\t" + w.TenforeTicker;
}

void DBBrowserLogik::init()
{
    Zeilen.clear();
    // Securities count from 1 and entry 0 of the table is skipped, so security wp stands in
    // Zeilen[wp - 1]. The second condition keeps the count from running past the table.
    for (int16_t wp = 1; wp <= WPAnzahl[0] && static_cast<size_t>(wp) < WPTabelle.size(); ++wp)
        Zeilen.push_back(zeile(wp));
}

void DBBrowserLogik::ZelleKlick(int z, int spalte)
{
    if (z < 1 || z > static_cast<int>(Zeilen.size())) return;
    Zeile = static_cast<int16_t>(z);
    // A click in any column selects the security, but only the Tenfore column also copies its
    // ticker into the input field.
    if (spalte != 3) return;
    Text1 = WPTabelle[static_cast<size_t>(z)].TenforeTicker;
}

void DBBrowserLogik::Uebernehmen()
{
    // Zeile is 0 when nothing is selected, and that ends the call here.
    if (Zeile < 1 || Zeile > static_cast<int>(Zeilen.size())) return;
    WPTabelle[static_cast<size_t>(Zeile)].TenforeTicker = FeldBreite(Text1, 8);
    Geaendert = 1;
    // Only the changed row is rebuilt; the shift by one leads from the security number to the list
    // index.
    Zeilen[static_cast<size_t>(Zeile) - 1] = zeile(Zeile);
}

void DBBrowserLogik::TabelleErzeugen()
{
    if (!BistenfoSchreiben) return;
    const std::string pfad = BistenfoSchreiben();
    if (Zeigen) Zeigen(pfad);
}

// Looks up each security's b.i.s ticker in the map file and takes over the ticker found there. The
// log is emptied first, so after a missing file it shows nothing from an earlier run.
void DBBrowserLogik::bistenfore()
{
    Prot.clear();
    const std::string datei = Basispfad + "bistenfo.vgl";
    if (DateiDa(datei) == 0) {
        Hinweis("Die Datei BISTENFO.VGL existiert nicht", 0);
        return;
    }
    const auto tabelle = LiesSymbolzuordnung(datei);
    for (int16_t j = 1; j <= WPAnzahl[0] && static_cast<size_t>(j) < WPTabelle.size(); ++j) {
        WPSatz& w = WPTabelle[static_cast<size_t>(j)];
        const std::string* rechts = SucheZuordnung(tabelle, core::RTrim(w.BisTicker));
        if (!rechts) continue;
        // With NurFehlende set, a ticker such as "00110005" is kept, while a blank one or
        // "00000000" is replaced.
        if (NurFehlende != 0 && !dbKeinTicker(w.TenforeTicker)) continue;
        w.TenforeTicker = FeldBreite(*rechts, 8);
        Prot.push_back(*rechts + "-> " + FeldBreite(w.Bezeichnung, 20));
    }
    init();
}

void DBBrowserLogik::TenforeSuchen()
{
    platform::vendor::KeyTreeErgebnis e;
    try {
        e = platform::vendor::Dienste().KeyTreeSelect();
        // Throwing here sends an unavailable key tree down the same message and log path as a
        // failing call.
        if (!e.verfuegbar) throw core::RuntimeError(48);
    } catch (const core::RuntimeError& f) {
        Hinweis(std::string("Fehler ") + f.what(), 0);
        Padd2(std::string("KeyTree ") + f.what());
        return;
    }
    // Any other result leaves the instrument, its list and the input field as they were.
    if (e.rc != 3) return;
    // Cleared first because keycode_text leaves the texts alone when the group does not open;
    // otherwise the previous instrument's texts would appear under the new key code.
    Instrument = {};
    Instrument.Texte[0] = Keycodetext(e.keycode);
    keycode_text(e.keycode, Instrument);
    const auto& t = Instrument.Texte;
    List4 = {"Ausgewähltes Instrument:", "Keycode: " + t[0], "Börse: " + t[3] + "_" + t[5], "Name: " + t[2],
             "ISOCode: " + t[4]};
    Text1 = t[0];
}

int32_t DBBrowserLogik::gruppe() const
{
    if (GruppeGewaehlt < 0 || static_cast<size_t>(GruppeGewaehlt) >= Gruppen.size()) return 0;
    return Gruppen[static_cast<size_t>(GruppeGewaehlt)].daten;
}

// The order matters: gruppenListe leaves the ident of the last group it visited in GruppeIdent, so
// identLesen has to follow to restore that of group 17. While Beschaeftigt is set, the FeldKlick
// at the end of feldListe does nothing, and the records are read once by the explicit inhaltListe
// call.
void DBBrowserLogik::DatenbankLaden()
{
    if (!WorkstationDa || !WorkstationDa()) {
        Hinweis("Wo ist die Tenfore Workstation ??", 0);
        return;
    }
    Beschaeftigt = true;
    gruppenListe(17);
    identLesen(17);
    feldListe(17);
    inhaltListe(17, 1);
    Beschaeftigt = false;
}

void DBBrowserLogik::gruppenListe(int32_t auswahl)
{
    const int32_t bmp = dbDB().hCTL_GetSubscriptionBMP(0);
    // Without the subscription map the previous group list stays in place.
    if (bmp == 0) return;
    Gruppen.clear();
    GruppeGewaehlt = -1;
    for (int32_t g = 1; g <= 4095; ++g) {
        if (dbDB().fCTL_GroupSubscribed(bmp, g) != 1) continue;
        // The entry starts with four hex digits, and a blank and a name follow only if the ident
        // can be read, as in "0011 Name". Datenbaum and AlleDatenbaeume recognise groups without a
        // name by this form.
        std::string text = dbHex4(static_cast<uint32_t>(g));
        if (const int32_t h = dbDB().hCFG_Open(g, 0); h != 0) {
            int32_t ident = 0;
            std::string name;
            if (dbDB().fCFG_GetIdent(h, ident, name) == 1) text += " " + dbBisNull(name);
            GruppeIdent = ident;
            dbDB().CFG_Close(h, 0);
        }
        Gruppen.push_back({text, g});
        if (g == auswahl) GruppeGewaehlt = static_cast<int>(Gruppen.size()) - 1;
    }
    dbDB().CTL_FreeSubscriptionBMP(bmp);
}

// If the group does not open or gives no ident, GruppeIdent keeps its former value.
void DBBrowserLogik::identLesen(int32_t g)
{
    const int32_t h = dbDB().hCFG_Open(g, 0);
    if (h == 0) return;
    int32_t ident = 0;
    std::string name;
    if (dbDB().fCFG_GetIdent(h, ident, name) == 1) GruppeIdent = ident;
    dbDB().CFG_Close(h, 0);
}

void DBBrowserLogik::feldListe(int32_t g)
{
    Felder.clear();
    FelderAn = false;
    const int32_t h = dbDB().hCFG_Open(g, 0);
    const int32_t w = dbDB().hCFG_Open(kWoerterbuch, 0);
    // Both handles are needed; if just one opened, it still has to be closed before leaving.
    if (h == 0 || w == 0) {
        if (h != 0) dbDB().CFG_Close(h, 0);
        if (w != 0) dbDB().CFG_Close(w, 0);
        return;
    }
    const uint32_t n = dbDB().uCFG_NoOfFields(h);
    for (uint32_t i = 0; i < n; ++i) {
        // Seven entries are in the list at this point, enough to show something before the rest is
        // read.
        if (i == 7 && Neuzeichnen) Neuzeichnen("Felder");
        const int32_t nr = dbDB().iCFG_GetFieldNo(h, static_cast<int32_t>(i));
        bool ok = false;
        const std::string t = dbFeld(w, nr, 0, 0, -1, ok);
        // The placeholder keeps list positions equal to field indexes, which FeldKlick passes to
        // iCFG_GetFieldNo.
        Felder.push_back(ok ? t : "???");
    }
    dbDB().CFG_Close(h, 0);
    dbDB().CFG_Close(w, 0);
    FelderAn = true;
    // Selecting the first entry here refills no records.
    FeldKlick(0);
}

void DBBrowserLogik::inhaltListe(int32_t g, int32_t f)
{
    if (FeldListeLaeuft) return;
    Inhalt.clear();
    InhaltAn = false;
    if (const int32_t h = dbDB().hCFG_Open(g, 0); h != 0) {
        int32_t feld = dbDB().hCFG_FindField(h, f);
        // A group without the wanted field shows field 0 instead.
        if (feld == -1) feld = 0;
        int32_t gelesen = 0;
        // The first call passes -1 and the following ones 0; a record handle of 0 ends the loop.
        for (int32_t rec = dbDB().hCFG_SeqGetRec(h, -1, 0); rec != 0; rec = dbDB().hCFG_SeqGetRec(h, 0, 0)) {
            if (++gelesen == 10 && Neuzeichnen) Neuzeichnen("Inhalt");
            bool ok = false;
            // Here the record is addressed by its handle with number 0, whereas feldListe
            // addresses dictionary records by number with handle 0.
            const std::string t = dbFeld(h, 0, rec, feld, -1, ok);
            // An unreadable record still takes its place, because InhaltKlick and Datenbaum derive
            // the record half of a key code from the list position.
            Inhalt.push_back(ok ? t : "--");
        }
        dbDB().CFG_Close(h, 0);
    }
    InhaltAn = true;
}

void DBBrowserLogik::GruppeKlick(int eintrag)
{
    if (Beschaeftigt || eintrag < 0 || static_cast<size_t>(eintrag) >= Gruppen.size()) return;
    GruppeGewaehlt = eintrag;
    const int32_t g = gruppe();
    identLesen(g);
    FeldListeLaeuft = true;
    feldListe(g);
    // Must be reset before inhaltListe, which returns without reading while the flag is set.
    FeldListeLaeuft = false;
    inhaltListe(g, 1);
}

// The group is opened only to turn the list position into the field's number, which is what
// inhaltListe searches for.
void DBBrowserLogik::FeldKlick(int eintrag)
{
    if (Beschaeftigt || FeldListeLaeuft || eintrag < 0) return;
    const int32_t g = gruppe();
    const int32_t h = dbDB().hCFG_Open(g, 0);
    if (h == 0) return;
    const int32_t nr = dbDB().iCFG_GetFieldNo(h, eintrag);
    dbDB().CFG_Close(h, 0);
    inhaltListe(g, nr);
}

void DBBrowserLogik::InhaltKlick(int p)
{
    if (p < 0) return;
    // List positions start at 0 and record numbers at 1: with GruppeIdent 17, position 4 gives
    // "00110005".
    Text1 = dbHex4(static_cast<uint32_t>(GruppeIdent)) + dbHex4(static_cast<uint32_t>(p + 1));
}

// Writes the records as currently listed in Inhalt, so the text after each key code is that of the
// field last chosen. The group entry "0011 Name" goes into B0011.TFD as the first line, followed
// by lines such as "=00110001 'text".
void DBBrowserLogik::Datenbaum()
{
    if (GruppeGewaehlt < 0 || static_cast<size_t>(GruppeGewaehlt) >= Gruppen.size()) return;
    const std::string& eintrag = Gruppen[static_cast<size_t>(GruppeGewaehlt)].text;
    if (eintrag.find(' ') == std::string::npos) return;
    const std::string datei = "B" + eintrag.substr(0, 4) + ".TFD";
    std::vector<std::string> zeilen{eintrag};
    const std::string ident = dbHex4(static_cast<uint32_t>(GruppeIdent));
    for (size_t n = 1; n <= Inhalt.size(); ++n)
        zeilen.push_back("=" + ident + dbHex4(static_cast<uint32_t>(n)) + " '" + Inhalt[n - 1]);
    core::WriteLines(datei, zeilen);
    // During a run over all groups the viewer stays shut, or it would open once per group.
    if (!AlleLaeuft && Zeigen) Zeigen(core::fs::CurrentFolder() + datei);
}

// The same button starts and stops the run. PumpEvents lets a second click enter this method while
// the loop is still active; that inner call only clears AlleLaeuft, and the outer loop sees it
// after the current group.
void DBBrowserLogik::AlleDatenbaeume()
{
    if (AlleLaeuft) {
        Command7Text = "&Alle Datenbäume...";
        AlleLaeuft = false;
        return;
    }
    Command7Text = "STOP";
    AlleLaeuft = true;
    for (size_t i = 0; i < Gruppen.size(); ++i) {
        // Selects the group and refills Inhalt and GruppeIdent, from which Datenbaum then writes.
        GruppeKlick(static_cast<int>(i));
        if (Gruppen[i].text.size() > 4) Datenbaum();
        core::PumpEvents();
        if (!AlleLaeuft) break;
    }
    Command7Text = "&Alle Datenbäume...";
    AlleLaeuft = false;
}

void DBBrowserLogik::OK()
{
    if (Geaendert != 0 && AbrufInit != 0)
        Hinweis("Damit die Änderungen wirksam werden müssen Sie jetzt den Abruf einmal beenden und wieder starten", 0);
    if (Schliessen) Schliessen();
}

// ---- the window

DBBrowser::DBBrowser(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("TENFORE Database Browser"));
    auto* g = new QGridLayout(this);
    fg_ = new QTableWidget(0, 4);
    fg_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("BIS-Ticker"), QStringLiteral("Ticker"),
                                    QStringLiteral("TENFORE")});
    fg_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fg_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fg_->verticalHeader()->hide();
    g->addWidget(fg_, 0, 0, 8, 2);
    auto* command1 = new QPushButton(QStringLiteral("Ticker aus Tabelle suchen"));
    auto* command2 = new QPushButton(QStringLiteral("&Tenfore-Ticker suchen"));
    auto* command3 = new QPushButton(QStringLiteral("&Tabelle erzeugen"));
    auto* command4 = new QPushButton(QStringLiteral("Tenfore-Ticker übernehmen:"));
    auto* command5 = new QPushButton(QStringLiteral("&OK"));
    auto* command6 = new QPushButton(QStringLiteral("Datenbaum -> Datei"));
    command7_ = new QPushButton;
    auto* command8 = new QPushButton(QStringLiteral("&>>>"));
    check1_ = new QCheckBox(QStringLiteral("&nur fehlende Ticker aus Tabelle übernehmen"));
    text1_ = new QLineEdit;
    list4_ = new QListWidget;
    prot_ = new QListWidget;
    list3_ = new QListWidget;
    list2_ = new QListWidget;
    list1_ = new QListWidget;
    g->addWidget(command1, 8, 0);
    g->addWidget(check1_, 8, 1);
    g->addWidget(command2, 9, 0);
    g->addWidget(command3, 9, 1);
    g->addWidget(command4, 10, 0);
    g->addWidget(text1_, 10, 1);
    g->addWidget(list4_, 11, 0);
    g->addWidget(prot_, 11, 1);
    g->addWidget(command5, 12, 0);
    g->addWidget(command8, 12, 1);
    auto* l3 = new QLabel(QStringLiteral("Datenquelle/Börsenplatz"));
    auto* l2 = new QLabel(QStringLiteral("Felder"));
    auto* l1 = new QLabel(QStringLiteral("&Inhalt"));
    l1->setBuddy(list1_);
    g->addWidget(l3, 0, 2);
    g->addWidget(list3_, 1, 2, 11, 1);
    g->addWidget(l2, 0, 3);
    g->addWidget(list2_, 1, 3, 11, 1);
    g->addWidget(l1, 0, 4);
    g->addWidget(list1_, 1, 4, 11, 1);
    g->addWidget(command6, 12, 2);
    g->addWidget(command7_, 12, 3);
    // The database view is hidden until "&>>>" widens the form.
    const std::vector<QWidget*> datenbank{list1_, list2_, list3_, l1, l2, l3, command6, command7_};
    for (QWidget* w : datenbank) w->setVisible(false);

    // Closing waits for the event loop, so the button handler can finish its final zeigen first.
    logik_.Schliessen = [this] { QTimer::singleShot(0, this, &QDialog::accept); };
    // Filling a list blocks the event loop, so the part read so far is painted immediately with
    // repaint.
    logik_.Neuzeichnen = [this](const std::string&) {
        zeigen();
        repaint();
    };
    // Copies the input field and check box into the logic before the action; otherwise the zeigen
    // afterwards would overwrite typed text with the old Text1.
    const auto knopf = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            logik_.Text1 = text1_->text().toStdString();
            logik_.NurFehlende = check1_->isChecked() ? 1 : 0;
            core::Step("DBBrowser ", f);
            zeigen();
        });
    };
    knopf(command1, [this] { logik_.bistenfore(); });
    knopf(command2, [this] { logik_.TenforeSuchen(); });
    knopf(command3, [this] { logik_.TabelleErzeugen(); });
    knopf(command4, [this] {
        // With no current row, currentRow is -1 and Zeile becomes 0, which Uebernehmen ignores.
        logik_.Zeile = static_cast<int16_t>(fg_->currentRow() + 1);
        logik_.Uebernehmen();
    });
    knopf(command5, [this] { logik_.OK(); });
    knopf(command6, [this] { logik_.Datenbaum(); });
    knopf(command7_, [this] { logik_.AlleDatenbaeume(); });
    connect(command8, &QPushButton::clicked, this, [this, datenbank] {
        for (QWidget* w : datenbank) w->setVisible(true);
        resize(864, height());  // 12960 twips
        // The short delay returns to the event loop, so the widened form can appear before the
        // long load starts.
        QTimer::singleShot(10, this, [this] {
            core::Step("DBBrowser ", [this] { logik_.DatenbankLaden(); });
            zeigen();
        });
    });
    connect(fg_, &QTableWidget::cellClicked, this, [this](int r, int c) {
        logik_.ZelleKlick(r + 1, c);
        zeigen();
    });
    const auto listeKlick = [this](QListWidget* l, void (DBBrowserLogik::*f)(int)) {
        connect(l, &QListWidget::currentRowChanged, this, [this, f](int r) {
            // Clearing and refilling a list also emits currentRowChanged; without this check
            // zeigen would trigger the handlers, which call zeigen again. A row of -1 can still
            // arrive here, and all three handlers reject negative entries.
            if (fuellt_) return;
            core::Step("DBBrowser ", [&] { (logik_.*f)(r); });
            zeigen();
        });
    };
    listeKlick(list3_, &DBBrowserLogik::GruppeKlick);
    listeKlick(list2_, &DBBrowserLogik::FeldKlick);
    listeKlick(list1_, &DBBrowserLogik::InhaltKlick);
    core::Step("FormLoad ", [this] { MachSkin(this, 0); });
    logik_.Geaendert = 0;
    core::Step("FormLoad ", [this] { logik_.init(); });
    check1_->setChecked(true);
    resize(560, 520);
    zeigen();
}

void DBBrowser::bistenfore()
{
    logik_.bistenfore();
    zeigen();
}

void DBBrowser::init()
{
    logik_.init();
    zeigen();
}

// Rebuilds every widget from the logic's state. The refill drops the selection in the field and
// record lists; only the group's is set again, from GruppeGewaehlt, where -1 means none.
void DBBrowser::zeigen()
{
    fuellt_ = true;
    const auto fuelle = [](QListWidget* l, const std::vector<std::string>& v) {
        l->clear();
        for (const std::string& e : v) l->addItem(QString::fromStdString(e));
    };
    fg_->setRowCount(static_cast<int>(logik_.Zeilen.size()));
    for (int r = 0; r < fg_->rowCount(); ++r) {
        const QStringList teile = QString::fromStdString(logik_.Zeilen[static_cast<size_t>(r)]).split('\t');
        // The table owns its items and deletes the ones replaced here.
        for (int c = 0; c < 4; ++c) fg_->setItem(r, c, new QTableWidgetItem(c < teile.size() ? teile[c] : QString()));
    }
    fuelle(list4_, logik_.List4);
    fuelle(prot_, logik_.Prot);
    std::vector<std::string> gruppen;
    for (const auto& e : logik_.Gruppen) gruppen.push_back(e.text);
    fuelle(list3_, gruppen);
    list3_->setCurrentRow(logik_.GruppeGewaehlt);
    fuelle(list2_, logik_.Felder);
    list2_->setEnabled(logik_.FelderAn);
    fuelle(list1_, logik_.Inhalt);
    list1_->setEnabled(logik_.InhaltAn);
    text1_->setText(QString::fromStdString(logik_.Text1));
    command7_->setText(QString::fromStdString(logik_.Command7Text));
    fuellt_ = false;
}

// The dialog lives only for this call, so each opening starts with fresh lists, while ticker
// changes remain in WPTabelle.
void ZeigeDBBrowser()
{
    DBBrowser f(DialogHauptfenster());
    f.exec();
}

}  // namespace tix

/*
 * Builds the tool windows for chart lines, grid lines, grid optimisation, sounds, SMS, the signal
 * list, speech and pattern alarms: a constructor lays out Qt widgets and wires them with lambdas.
 * The data lives in global tables such as GrafikTabelle, WPTabelle, KlangTabelle and
 * MusterTabelle; a window copies entries into its fields and writes them back when the selection
 * moves or the window closes. These tables count from 1 while Qt rows count from 0, hence the many
 * steps of one. RegistriereWerkzeugfenster ties windows to menu names and hooks. Dialogs from the
 * menu are made anew and deleted on close, whereas the optimiser, the SMS alarm list and the
 * signal list are single objects that are kept.
 */
#include "alarms/windows/tool_windows.h"

#include "alarms/alarm_outputs.h"
#include "alarms/alarm_sounds.h"
#include "alarms/grafik_datei.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/grafik_text.h"
#include "alarms/grid_lines.h"
#include "alarms/object_hooks.h"
#include "alarms/object_list.h"
#include "alarms/sms_output.h"
#include "alarms/speech_output.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/securities/combinations_file.h"
#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/list_control.h"
#include "core/number_texts.h"
#include "core/number_fields.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "core/damaged_files.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/small_settings_files.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/text_helpers.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "core/menu_face.h"
#include "core/menu_targets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace tix {

namespace {

// Qt treats the std::string as UTF-8 in both directions, so umlauts survive the trip between the
// tables and the widgets.
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }
// A field's number as the guard reads it; one it refuses reads as 0 (the runs check them first).
float zahl(const QLineEdit* e)
{
    // Kurs sets the allowed range, so a text that is a number but lies outside that range is
    // refused like one that is no number.
    const core::Zahlpruefung p = core::PruefeZahltext(s(e->text()), core::zahlbereich::Kurs);
    // The result tests true when the guard took the text, and wert is read only then. A refused
    // field and a field holding 0 look the same to the caller.
    return p ? static_cast<float>(*p.wert) : 0.0f;
}

// A caption whose accelerator moves the focus to its field.
QLabel* lbl(const char* text, QWidget* feld)
{
    // Captions hold umlauts, so the literal is decoded as UTF-8 explicitly.
    auto* l = new QLabel(QString::fromUtf8(text));
    l->setBuddy(feld);
    return l;
}

QPushButton* knopf(const char* text, QLayout* l)
{
    auto* b = new QPushButton(QString::fromUtf8(text));
    // Inside a QDialog a push button is auto-default, so Enter in an edit field would press one of
    // them. Turned off, Enter cannot delete or close anything by accident.
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}

std::vector<int32_t> gewaehlteZeilen(const QListWidget* l)
{
    // The rows come out zero-based and ascending, and an empty selection gives an empty vector.
    // The delete button adds 1 to reach the table entry, while GeNeuerTicker is handed the rows as
    // they are.
    std::vector<int32_t> r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) r.push_back(i);
    return r;
}

}  // namespace

// ---------------------------------------------------------------- ge_list

GeListe::GeListe(QWidget* parent) : QDialog(parent)
{
    // The list is filled at the very end, when the widgets and connections exist. Handlers that
    // reread, reorder or shorten the table must refill the list, because row r stands for table
    // entry r + 1.
    setWindowTitle("Liste der Grafikelemente");
    setObjectName("ge_list");
    auto* haupt = new QHBoxLayout(this);
    liste = new QListWidget;
    // Several rows can be selected for marking or for a new ticker, but the fields show one line,
    // held in Auswahl. The Qt selection and Auswahl are therefore two separate things.
    liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste->setMinimumWidth(420);
    haupt->addWidget(liste, 1);
    auto* rechts = new QVBoxLayout;
    haupt->addLayout(rechts);
    auto* felder = new QGridLayout;
    rechts->addLayout(felder);
    typ = new QComboBox;
    // Combo index 0 stands for type 1, so ge_felder_zeigen subtracts 1 from the stored type.
    for (int16_t t = 1; t <= 19; ++t) typ->addItem(q(GeTypName(t)));
    alarm = new QComboBox;
    // The position of an entry is the value kept in the two low bits of AlarmBits, so the order
    // must not change.
    alarm->addItems({"0 = kein Alarm", "1 = Durchbruch unten", "2 = Durchbruch oben"});
    einmal = new QCheckBox("1x und Aus");
    text = new QLineEdit;
    for (auto& w : werte) w = new QLineEdit;
    minuten = new QLineEdit;
    ordner = new QLineEdit;
    ordner->setReadOnly(true);
    ticker = new QLineEdit;
    tick = new QLineEdit;
    info = new QLabel("&Datum");
    int z = 0;
    felder->addWidget(typ, z, 0, 1, 2);
    felder->addWidget(alarm, ++z, 0);
    felder->addWidget(einmal, z, 1);
    felder->addWidget(lbl("&Text", text), ++z, 0);
    felder->addWidget(text, z, 1);
    felder->addWidget(new QLabel("Tag/Wert/Tag/Wert"), ++z, 0, 1, 2);
    // Two rows of two: with z at 3, fields 0 and 1 land in row 4 and fields 2 and 3 in row 5,
    // which gives the day/value pairs of the caption. Adding 3 to z afterwards leads to row 6 for
    // the last two.
    for (int i = 0; i < 4; ++i) felder->addWidget(werte[static_cast<std::size_t>(i)], z + 1 + i / 2, i % 2);
    z += 3;
    felder->addWidget(werte[4], z, 0);
    felder->addWidget(werte[5], z, 1);
    felder->addWidget(new QLabel("Minuten / Ticks"), ++z, 0);
    felder->addWidget(minuten, z, 1);
    felder->addWidget(new QLabel("Ordner"), ++z, 0);
    felder->addWidget(ordner, z, 1);
    felder->addWidget(new QLabel("GTicker"), ++z, 0);
    felder->addWidget(ticker, z, 1);
    felder->addWidget(tick, ++z, 0);
    felder->addWidget(info, z, 1);

    auto* k1 = new QHBoxLayout;
    rechts->addLayout(k1);
    loeschen = knopf("&Löschen", k1);
    ok = knopf("&OK", k1);
    abbruch = knopf("&Abbruch", k1);
    hilfe = knopf("&Hilfe", k1);
    auto* werkzeuge = new QGridLayout;
    rechts->addLayout(werkzeuge);
    neuEinlesen = new QPushButton("Linien neu einlesen");
    speichern = new QPushButton("Save TXT");
    exportDatei = new QLineEdit("grafik.txt");
    importieren = new QPushButton("IMPORT");
    importDatei = new QLineEdit("grafik.txt");
    alleLoeschen = new QPushButton("ALLE Linien löschen");
    loeschenAb = new QPushButton("Linien löschen ab..");
    ab = new QLineEdit("0");
    sortieren = new QPushButton("Linien sortieren");
    sortierung = new QComboBox;
    sortierung->addItems({"Nach Datum", "Nach Ticker", "Nach Typ und Datum"});
    dubletten = new QPushButton("Dubletten entfernen");
    tickerSetzen = new QPushButton("Selektion neuer Ticker:");
    tickerSetzen->setToolTip("selektierte Linien auf eine neues Tickersymbol umstellen");
    neuerTicker = new QLineEdit;
    typLoeschen = new QPushButton("Linien eines Typs löschen:");
    praefix = new QLineEdit("'ABC");
    int r = 0;
    werkzeuge->addWidget(neuEinlesen, r, 0);
    werkzeuge->addWidget(dubletten, r, 1);
    werkzeuge->addWidget(speichern, ++r, 0);
    werkzeuge->addWidget(exportDatei, r, 1);
    werkzeuge->addWidget(importieren, ++r, 0);
    werkzeuge->addWidget(importDatei, r, 1);
    werkzeuge->addWidget(loeschenAb, ++r, 0);
    werkzeuge->addWidget(ab, r, 1);
    werkzeuge->addWidget(sortieren, ++r, 0);
    werkzeuge->addWidget(sortierung, r, 1);
    werkzeuge->addWidget(tickerSetzen, ++r, 0);
    werkzeuge->addWidget(neuerTicker, r, 1);
    werkzeuge->addWidget(typLoeschen, ++r, 0);
    werkzeuge->addWidget(praefix, r, 1);
    werkzeuge->addWidget(alleLoeschen, ++r, 0);
    ticklinien = new QPushButton("Ticklinien Check");
    // Only the chart windows can re-anchor: without them the button stays off.
    ticklinien->setEnabled(static_cast<bool>(grafik_hooks::TicklinienCheck));
    werkzeuge->addWidget(ticklinien, r, 1);
    mehr = new QPushButton("Mehr  >>>");
    werkzeuge->addWidget(mehr, ++r, 1);
    for (QPushButton* b : {neuEinlesen, speichern, importieren, alleLoeschen, loeschenAb, sortieren, dubletten, tickerSetzen,
                           typLoeschen, ticklinien, mehr})
        b->setAutoDefault(false);

    // Driven by mouse clicks: moving the highlight with the arrow keys leaves Auswahl and the
    // fields on the line clicked last.
    connect(liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { klick(liste->row(it)); });
    // The first click of a double click has already gone through klick, so the line is selected
    // when the delete button is pressed from here.
    connect(liste, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { loeschen->click(); });
    connect(loeschen, &QPushButton::clicked, this, [this] {
        for (int32_t r : gewaehlteZeilen(liste)) {
            // The entry is marked and its row text rebuilt, but no row is taken out of the list,
            // so the row numbers collected before the loop stay valid. The marked entries go when
            // Ge_packen runs.
            GeMarkeUmschalten(r + 1);
            liste->item(r)->setText(q(GeZeile(r + 1)));
        }
        // Gives up the current line without writing the fields back; they still hold the old key
        // and would overwrite the mark on the next click.
        Auswahl = -1;
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Auswahl >= 0) ge_felder_uebernehmen();
        // The fields had to be written before Ge_packen, which may move entries to other
        // positions. With Auswahl at -1, closeEvent does not write them a second time to a
        // position that may now hold another line.
        Auswahl = -1;
        Ge_packen();
        close();
    });
    // close() leads to closeEvent, which still takes over the fields of the current line, so this
    // button does not discard pending edits.
    connect(abbruch, &QPushButton::clicked, this, [this] { close(); });
    connect(hilfe, &QPushButton::clicked, this, [] { Hilfe(9); });
    connect(ticklinien, &QPushButton::clicked, this, [this] {
        if (!grafik_hooks::TicklinienCheck) return;
        // Pending edits first, so the fields cannot write the old anchors back afterwards.
        if (Auswahl >= 0) ge_felder_uebernehmen();
        grafik_hooks::TicklinienCheck();
        // The check works on the table, so the fields are loaded again to show the anchors it left
        // there.
        if (Auswahl >= 0) ge_felder_zeigen();
    });
    connect(neuEinlesen, &QPushButton::clicked, this, [this] {
        Ge_lesen();
        // Refilling also sets Auswahl to -1, so edits still standing in the fields are dropped and
        // not written into the freshly read table.
        ge_liste_fuellen();
    });
    connect(speichern, &QPushButton::clicked, this, [this] { GE_TxtExport(s(exportDatei->text())); });
    connect(importieren, &QPushButton::clicked, this, [this] {
        GE_TxtImport(s(importDatei->text()));
        ge_liste_fuellen();
    });
    connect(alleLoeschen, &QPushButton::clicked, this, [this] {
        if (Frage("Wirklich ?") != kAntwortJa) return;
        // Setting the count is enough to empty the table, as the loops here run from 1 to
        // GeAnzahl.
        GeAnzahl = 0;
        ge_liste_fuellen();
    });
    connect(loeschenAb, &QPushButton::clicked, this, [this] {
        const std::string eingabe = s(ab->text());
        // The text goes through the number guard before the question is asked, because a misread
        // number would delete the wrong stretch of lines.
        const core::Zahlpruefung p = core::PruefeZahltext(eingabe, core::zahlbereich::Int32);
        if (!p) {
            Hinweis(core::Zahlhinweis("Linien löschen ab..", eingabe, p.grund) + " - es wurde nichts gelöscht", 0);
            return;
        }
        const auto n = static_cast<int32_t>(*p.wert);
        // Entries are numbered from 1, so 0, which the field is preset with, and negative numbers
        // are turned away.
        if (n <= 0) {
            Hinweis("Bitte einen sinnvollen Wert eintragen", 0);
            return;
        }
        if (Frage("Wirklich ?") != kAntwortJa) return;
        GeLoeschenAb(n);
        ge_liste_fuellen();
    });
    connect(sortieren, &QPushButton::clicked, this, [this] {
        // The combo index is the sort key: 0 for date, 1 for ticker, 2 for type and date. Any
        // other index, such as -1 for no choice, falls back to the date.
        GeSortieren(static_cast<int16_t>(sortierung->currentIndex() == 1 ? 1 : sortierung->currentIndex() == 2 ? 2 : 0));
        ge_liste_fuellen();
    });
    connect(dubletten, &QPushButton::clicked, this, [this] {
        const int32_t weg = GeDublettenEntfernen();
        ge_liste_fuellen();
        if (weg > 0) Hinweis("Es wurden" + core::Str(weg) + " doppelte Linien entfernt!", 0);
    });
    connect(typLoeschen, &QPushButton::clicked, this, [this] {
        Ge_loeschen("", 0, s(praefix->text()), 0, 0);
        ge_liste_fuellen();
    });
    connect(tickerSetzen, &QPushButton::clicked, this, [this] {
        // Blanks alone count as no ticker; without this test the selected lines could end up under
        // an empty key.
        if (core::Trim(s(neuerTicker->text())).empty()) {
            Hinweis("Bitte zuerst ein Tickersymbol eintragen !", 0);
            return;
        }
        if (Frage("Sollen wirklich die selektierten  Linien auf das neue Tickersymbol umgestellt werden?") != kAntwortJa) return;
        GeNeuerTicker(gewaehlteZeilen(liste), s(neuerTicker->text()));
        ge_liste_fuellen();
    });
    resize(1000, 560);
    ge_liste_fuellen();
}

void GeListe::ge_liste_fuellen()
{
    liste->clear();
    // Painting is held back while the rows are added, so a long table does not redraw the list
    // over and over.
    liste->setUpdatesEnabled(false);
    // The list shows at most kGeListeZeilen entries. Lines beyond that stay in the table but have
    // no row that could be clicked.
    const int32_t n = std::min(kGeListeZeilen, GeAnzahl);
    for (int32_t i = 1; i <= n; ++i) liste->addItem(q(GeZeile(i)));
    liste->setUpdatesEnabled(true);
    // After a refill the old row may stand for another line; -1 keeps ge_felder_uebernehmen from
    // writing the old fields into it.
    Auswahl = -1;
}

void GeListe::klick(int zeile)
{
    // The fields still belong to the line being left, so they are written before Auswahl moves to
    // the new row.
    if (Auswahl >= 0) ge_felder_uebernehmen();
    Auswahl = static_cast<int16_t>(zeile);
    // Row 4 stands for entry 5. Past GeAnzahl, or with a key starting with "-", the line counts as
    // deleted and is shown without values. The count is tested first, so the table is not read
    // beyond its filled part.
    if (zeile + 1 > GeAnzahl || GrafikTabelle[static_cast<std::size_t>(zeile + 1)].Schluessel.starts_with("-")) Auswahl = -1;
    ge_felder_zeigen();
}

void GeListe::ge_felder_zeigen()
{
    // Without a current line the window shows "gelöscht"; as Auswahl is negative, nothing typed
    // into the fields now reaches the table.
    if (Auswahl < 0) {
        typ->setCurrentIndex(-1);
        text->setText("gelöscht");
        for (std::size_t i = 0; i < 5; ++i) werte[i]->clear();
        return;
    }
    const GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(Auswahl + 1)];
    // The tick factor is shown only for lines that have one.
    tick->setVisible(g.TickFaktor != 0);
    tick->setText(q("T" + core::Str(g.TickFaktor)));
    // AlarmBits packs two settings: the low two bits hold the break direction and the bit of value
    // 4 the one-time flag. With 6, 6 & 3 gives 2, a break upwards, and 6 & 4 is not 0, so "1x und
    // Aus" is ticked.
    alarm->setCurrentIndex(g.AlarmBits & 3);
    einmal->setChecked((g.AlarmBits & 4) != 0);
    // A type outside 1 to 19 has no entry in the combo; -1 leaves the box blank instead of showing
    // a wrong type.
    typ->setCurrentIndex(g.Typ >= 1 && g.Typ <= 19 ? g.Typ - 1 : -1);
    text->setText(q(g.Text));
    // The order Zeit1, Wert1, Zeit2, Wert2, TickZeit1, TickZeit2 is a contract with
    // GeFelderUebernehmen, which gets the six texts back in the same positions.
    werte[0]->setText(q(core::Str(g.Zeit1)));
    werte[1]->setText(q(core::Str(g.Wert1)));
    werte[2]->setText(q(core::Str(g.Zeit2)));
    werte[3]->setText(q(core::Str(g.Wert2)));
    werte[4]->setText(q(core::Str(g.TickZeit1)));
    werte[5]->setText(q(core::Str(g.TickZeit2)));
    // The tick times stand in the fields as raw numbers, so the readable date and time is put into
    // the tool tip.
    werte[4]->setToolTip(q(DatumZeitSC(g.TickZeit1)));
    werte[5]->setToolTip(q(DatumZeitSC(g.TickZeit2)));
    info->setText(q(g.Schluessel + " I:" + core::Str(g.Intervall) + " Min:" + core::Str(g.Minuten)));
    minuten->setText(q(core::Str(g.Minuten)));
    ordner->setText(q(g.Ordner));
    ticker->setText(q(g.Schluessel));
}

void GeListe::ge_felder_uebernehmen()
{
    // GeAnzahl is checked again here because the table may have become shorter since the line was
    // clicked.
    if (Auswahl < 0 || Auswahl + 1 > GeAnzahl) return;
    // The texts are collected as typed; turning them into numbers is left to GeFelderUebernehmen,
    // which gets the table number, one above the row.
    GeFelder f;
    f.typIndex = typ->currentIndex();
    f.minuten = s(minuten->text());
    f.ticker = s(ticker->text());
    f.text = s(text->text());
    for (std::size_t i = 0; i < f.werte.size(); ++i) f.werte[i] = s(werte[i]->text());
    f.einmal = einmal->isChecked();
    f.alarmIndex = alarm->currentIndex();
    GeFelderUebernehmen(Auswahl + 1, f);
    // The row text is built from the table entry, so it has to be made anew after the entry
    // changed.
    if (Auswahl < liste->count()) liste->item(Auswahl)->setText(q(GeZeile(Auswahl + 1)));
}

void GeListe::closeEvent(QCloseEvent* e)
{
    // Catches closing by the title bar and by "&Abbruch" alike. After OK, Auswahl is already -1
    // and nothing is written here.
    if (Auswahl >= 0) ge_felder_uebernehmen();
    Auswahl = -1;
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- Rasterlinien

Rasterlinien::Rasterlinien(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Rasterlinien");
    setObjectName("Rasterlinien");
    auto* g = new QGridLayout(this);
    name = new QLabel;
    nullinie = new QLineEdit;
    schritt = new QLineEdit;
    linien = new QLineEdit;
    dicke = new QLineEdit;
    endlos = new QCheckBox("&Endloslinien");
    g->addWidget(name, 0, 0, 1, 2);
    const char* texte[] = {"&Nullinie", "&Schrittweite", "&Linienzahl", "&Dicke"};
    QLineEdit* felder[] = {nullinie, schritt, linien, dicke};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(texte[i]);
        l->setBuddy(felder[i]);
        g->addWidget(l, i + 1, 0);
        g->addWidget(felder[i], i + 1, 1);
    }
    g->addWidget(endlos, 5, 0, 1, 2);
    auto* k = new QHBoxLayout;
    ok = knopf("&OK", k);
    abbruch = knopf("&Abbruch", k);
    g->addLayout(k, 6, 0, 1, 2);

    // at() throws if RasterChart names no chart window. The error is swallowed and the dialog
    // opens with an empty name.
    core::IgnoreErrors([&] {
        const ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(RasterChart));
        // WP numbers below 1 stand for no security, and the upper check keeps the index inside
        // WPTabelle.
        if (c.WP >= 1 && static_cast<std::size_t>(c.WP) < WPTabelle.size()) name->setText(q(WPTabelle[static_cast<std::size_t>(c.WP)].Bezeichnung));
    });
    // Runs on opening and again after refused input, so both times the fields come from the global
    // values in force.
    const auto zeigen = [this] {
        nullinie->setText(q(RasterNullinienText()));
        schritt->setText(q(core::Str(RasterSchritt)));
        linien->setText(q(core::Str(RasterlinienWerte[0])));
        dicke->setText(q(core::Str(RasterlinienWerte[1])));
    };
    zeigen();
    endlos->setChecked(RasterEndlos != 0);
    // A decimal comma typed into the step becomes a point.
    connect(schritt, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText puts the cursor at the end, so the position is kept and restored. It stays valid
        // because one character replaces another and the length does not change. setText does not
        // raise textEdited, so this handler does not call itself.
        const int pos = schritt->cursorPosition();
        QString n = t;
        // Swaps the first comma in the text: "1,5" becomes "1.5".
        if (const int k = n.indexOf(','); k >= 0) n[k] = '.';
        schritt->setText(n);
        schritt->setCursorPosition(pos);
    });
    connect(ok, &QPushButton::clicked, this, [this, zeigen] {
        if (RasterlinienZeichnen(s(nullinie->text()), s(schritt->text()), s(linien->text()), s(dicke->text()),
                                 endlos->isChecked()))
            accept();
        else
            zeigen();  // the values in force, for another try
    });
    connect(abbruch, &QPushButton::clicked, this, [this] { reject(); });
}

// ---------------------------------------------------------------- RasterOptimierung

RasterOptimierung::RasterOptimierung()
{
    setWindowTitle("Raster-Optimierung");
    setObjectName("RasterOptimierung");
    auto* haupt = new QVBoxLayout(this);
    auto* rahmen = new QGroupBox;
    auto* g = new QGridLayout(rahmen);
    haupt->addWidget(rahmen);
    Label4 = new QLabel;
    Text1 = new QLineEdit;
    Text3 = new QLineEdit("1");
    Text4 = new QLineEdit("1");
    // Nine fields in three groups of from, to and step: 0 to 2 for the start grid, 3 to 5 for the
    // profit take, 6 to 8 for the stop. lauf, bereichName and the parameter file rely on this
    // order.
    for (auto& t : Text2) t = new QLineEdit("1");
    Combo1 = new QComboBox;
    Combo1->addItems({"Linear", "Exponentiell", "Arithmetisch"});
    Check1 = new QCheckBox("&alte Linien löschen");
    Check1->setChecked(true);
    Check2 = new QCheckBox("&Trailing Stop");
    Check3 = new QCheckBox("&Alarm setzen");
    g->addWidget(Label4, 0, 0, 1, 4);
    g->addWidget(new QLabel("Grundlinie"), 1, 0);
    g->addWidget(Text1, 1, 1);
    const char* bereiche[] = {"Startraster von/bis/Schritt", "Profittake von/bis/Schritt", "Stop von/bis/Schritt"};
    for (int b = 0; b < 3; ++b) {
        g->addWidget(new QLabel(bereiche[b]), 2 + b, 0);
        // Row b and column k give field 3 * b + k: the step of the profit take is row 1, column 2,
        // hence field 5.
        for (int k = 0; k < 3; ++k) g->addWidget(Text2[static_cast<std::size_t>(3 * b + k)], 2 + b, 1 + k);
    }
    g->addWidget(new QLabel("Min.Gewinn"), 5, 0);
    g->addWidget(Text3, 5, 1);
    g->addWidget(lbl("&Vorglättung", Combo1), 6, 0);
    g->addWidget(Combo1, 6, 1);
    g->addWidget(Text4, 6, 2);
    g->addWidget(Check1, 7, 0);
    g->addWidget(Check2, 7, 1);
    g->addWidget(Check3, 7, 2);
    List1 = new QListWidget;
    List1->setToolTip("Gewinn = Startraster/Profittake/Stop");
    List1->setFont(QFont("Monospace"));
    g->addWidget(List1, 8, 0, 1, 4);
    auto* k = new QHBoxLayout;
    g->addLayout(k, 9, 0, 1, 4);
    Command1 = knopf("&Start", k);
    Command2 = knopf("&einzeichnen", k);
    Command4 = knopf("&Speichern", k);
    Command5 = knopf("&Drucken", k);
    Command3 = knopf("&Ende", k);
    Command6 = knopf("&Abbruch", k);
    Timer1 = new QTimer(this);
    // OptimierungZeigen starts this timer. Starting it again within the 50 ms begins the wait
    // anew, so several requests in a row open the window once.
    Timer1->setSingleShot(true);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, [this] { Auffrischen(); });
    // A from-value above its to-value raises the to-field at once.
    for (int b = 0; b < 3; ++b) {
        QLineEdit* von = Text2[static_cast<std::size_t>(3 * b)];
        QLineEdit* bis = Text2[static_cast<std::size_t>(3 * b + 1)];
        // With 3 as the to-value, typing 5 as the from-value sets both to 5, while typing 2
        // changes nothing. textChanged also fires when Auffrischen loads a file, but there the
        // to-value follows its from-value and replaces the text set here.
        connect(von, &QLineEdit::textChanged, this, [von, bis] {
            if (zahl(bis) < zahl(von)) bis->setText(von->text());
        });
    }
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Numbers first, then the checks on the ranges, then loading the data. The list is cleared
        // only after all three succeed, so a refused start leaves the previous results in place.
        if (!zahlenGenommen()) return;
        const RoLauf l = lauf(true);
        std::string fehler;
        // Both steps fill the same fehler; Laden is not tried when Pruefen fails, so the notice
        // shows the first problem.
        if (!RasterOptimierer::Pruefen(l, fehler) || !optimierer.Laden(l.glaettung, l.periode, fehler)) {
            Hinweis(fehler, 0);
            return;
        }
        QElapsedTimer uhr;
        uhr.start();
        // No second search and no drawing run while one runs; the buttons come back also when
        // the run raises an error.
        const Laufsperre sperre(*this);
        List1->clear();
        // The run pumps events while it calculates, so clicks would reach the list although its
        // rows are about to be replaced.
        List1->setEnabled(false);
        optimierer.Berechnung(l);
        for (const auto& z : optimierer.sichtbar) List1->addItem(q(z));
        List1->setEnabled(true);
        // Selects the first result, so "&einzeichnen" has an entry to work on without a click.
        if (List1->count() > 0) List1->setCurrentRow(0);
        Padd2("ROP msec" + core::Str(static_cast<int32_t>(uhr.elapsed())));
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        QListWidgetItem* it = List1->currentItem();
        // In a Qt list the current item need not be selected, so both are asked for; otherwise a
        // row the user does not see as chosen could be drawn.
        if (!it || !it->isSelected()) {
            Hinweis("Bitte zuerst einen Eintrag aus der Ergebnisliste auswählen", 0);
            return;
        }
        if (!zahlenGenommen()) return;
        const std::string zeile = s(it->text());
        // Takes the part after "=": the row "80=2,3,4" leaves "2,3,4" with commas at 1 and 3,
        // which gives P 2, G 3 and S 4. If "=" is missing, npos + 1 wraps to 0 and rest is the
        // whole row; the equal sizes below reveal that.
        const std::string rest = zeile.substr(zeile.find('=') + 1);
        const auto k1 = rest.find(','), k2 = rest.find(',', k1 + 1);
        if (rest.size() == zeile.size() || k1 == std::string::npos || k2 == std::string::npos) return;
        RoLauf l = lauf(false);
        const float P = ValVorn(rest), G = ValVorn(rest.substr(k1 + 1)), S = ValVorn(rest.substr(k2 + 1));
        // From and to are the same, so the range holds a single value and the run covers just the
        // chosen combination.
        l.P = {P, P, 1};
        l.G = {G, G, 1};
        l.S = {S, S, 1};
        std::string fehler;
        if (!optimierer.Laden(l.glaettung, l.periode, fehler)) {
            Hinweis(fehler, 0);
            return;
        }
        {
            // The inner block ends the lock once the calculation is done, before the chart is
            // refreshed.
            const Laufsperre sperre(*this);
            optimierer.Berechnung(l);
        }
        if (RoFenster >= 0 && RoFenster <= kChartFensterMax) {
            ChartFenster[static_cast<std::size_t>(RoFenster)].Bauart = 0;
            // The hook may be unset; then the chart is not redrawn from here.
            if (intake_hooks::chart_auffrischen) intake_hooks::chart_auffrischen(ChartFenster[static_cast<std::size_t>(RoFenster)].WP, RoFenster);
        }
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        // The ranges through the guard before they are saved: a refused one keeps, shows and saves
        // the text in force, and the window stays open so that the user sees it.
        Zahleingabe e;
        // The target of the check is not used further: the text is kept as typed, and Auffrischen
        // later puts the same text back into the field.
        float v = 0;
        for (std::size_t i = 0; i < Text2.size(); ++i) {
            const std::string text = s(Text2[i]->text());
            if (e.feld(bereichName(i), text, core::zahlbereich::Kurs, v)) bereichInKraft_[i] = text;
            else Text2[i]->setText(q(bereichInKraft_[i]));
        }
        // A failed write is passed over, so a folder that cannot be written to does not keep the
        // window open.
        core::IgnoreErrors([&] {
            core::TextWriter w(Parameterdatei());
            for (const std::string& t : bereichInKraft_) w.line(t);
            w.commit();
        });
        // melden shows the collected refusals and returns true when there were none.
        if (e.melden()) close();
    });
    // Closes without writing the parameter file, unlike "&Ende".
    connect(Command6, &QPushButton::clicked, this, [this] { close(); });
    connect(Command4, &QPushButton::clicked, this, [this] {
        ListWidgetList l(*List1);
        SchreibListe(l, "RASTER.DAT");
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        ListWidgetList l(*List1);
        DruckeListbox(l, "Ergebnis der Rasteroptimierung");
    });
    // Starts in the corner of the screen; Auffrischen later moves the window so that its frame is
    // visible too.
    move(0, 0);
}

std::string RasterOptimierung::Parameterdatei() const
{
    // The clamp keeps RoFenster within 0 to kChartFensterMax, so a value such as -1 uses chart 0
    // instead of making at() throw.
    const ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(std::clamp<int16_t>(RoFenster, 0, kChartFensterMax)));
    const std::string ordner = c.WP >= 0 && static_cast<std::size_t>(c.WP) < WPOrdner.size() ? WPOrdner[static_cast<std::size_t>(c.WP)] : std::string();
    // Keeps the last part of the folder, whichever slash divides it, cuts it at its first dot and
    // puts it in capitals: "data/dax.x" gives "DAX.ROP". Securities whose folders end in the same
    // name share one file, and without a folder the name is just ".ROP".
    std::string name = ordner.substr(ordner.find_last_of("/\\") == std::string::npos ? 0 : ordner.find_last_of("/\\") + 1);
    if (const auto p = name.find('.'); p != std::string::npos) name.erase(p);
    // The parameter is unsigned because toupper is undefined for negative values, which a plain
    // char above 127 may be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return name + ".ROP";
}

void RasterOptimierung::Auffrischen()
{
    // Any error on the way, such as a failing file access, ends the refresh quietly; the window is
    // shown first, so it appears in any case.
    core::IgnoreErrors([&] {
        if (isMaximized()) showNormal();
        show();
        // The top left corner is the frame's: a place given before the window had its frame
        // would put the title bar above the screen.
        if (!platziert_) {
            // Set before the delayed step is queued, so a second refresh within the 200 ms does
            // not queue another; later refreshes leave the window where the user put it.
            platziert_ = true;
            // The window manager gives the frame once the window is mapped.
            QTimer::singleShot(200, this, [this] {
                const QScreen* bildschirm = screen();
                const QPoint ecke = bildschirm ? bildschirm->availableGeometry().topLeft() : QPoint(0, 0);
                // Without a native window the margins count as 0, and the comparison below then
                // looks at the inner area alone.
                const QMargins rand = windowHandle() ? windowHandle()->frameMargins() : QMargins();
                const QRect innen = geometry();
                // geometry() leaves out the frame. With the inner top at 0, a title bar of 30 and
                // the screen starting at 0, 0 - 30 is less than 0, so the inner area moves down to
                // 30. A window already inside is left alone.
                if (innen.top() - rand.top() < ecke.y() || innen.left() - rand.left() < ecke.x())
                    setGeometry(QRect(QPoint(std::max(innen.left(), ecke.x() + rand.left()), std::max(innen.top(), ecke.y() + rand.top())),
                                      innen.size()));
            });
        }
        Timer1->stop();
        const ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(std::clamp<int16_t>(RoFenster, 0, kChartFensterMax)));
        if (c.WP >= 1 && static_cast<std::size_t>(c.WP) < WPTabelle.size()) Label4->setText(q(WPTabelle[static_cast<std::size_t>(c.WP)].Bezeichnung));
        // From 1000 upwards the base line is cut to whole numbers, so 1234.56 appears as 1234;
        // smaller values go through Zahl2R8. A later run reads this text, so it uses the shortened
        // number.
        Text1->setText(q(RoGrundkurs >= 1000 ? core::Str(static_cast<float>(core::Int(RoGrundkurs))) : Zahl2R8(RoGrundkurs)));
        // The shown text becomes the fallback that zahlenGenommen puts back after a refusal.
        grundlinieInKraft_ = s(Text1->text());
        Text3->setText("1");
        const std::string datei = Parameterdatei();
        // DateiDa answers -1 for a file that exists. Without a parameter file the fields keep what
        // they hold.
        if (DateiDa(datei) == -1) {
            // Nine numbers of at most an edit field, one a line; one no field can hold keeps the text in force.
            core::Lesebericht l(datei, Text2.size() * 1024);
            for (QLineEdit* t : Text2) {
                std::string f;
                // A file with fewer than nine lines ends the loop, and the remaining fields keep
                // their texts.
                if (!l.Text(f)) break;
                if (l.Genommen() && l.Wert(f, core::zahlbereich::Kurs)) t->setText(q(f));
            }
            LeseberichtMelden(l, "Parameter der Rasteroptimierung", LeseFolge::WerteErsetzt);
        }
        // Whatever the fields now hold becomes the value in force, provided it is a number in
        // range. Text that is not is left out, so it cannot become the fallback after a later
        // refusal.
        for (std::size_t i = 0; i < Text2.size(); ++i)
            if (const std::string t = s(Text2[i]->text()); core::PruefeZahltext(t, core::zahlbereich::Kurs)) bereichInKraft_[i] = t;
    });
}

std::string RasterOptimierung::bereichName(std::size_t i)
{
    static const char* const bereiche[] = {"Startraster", "Profittake", "Stop"};
    static const char* const teile[] = {"von", "bis", "Schritt"};
    // Field 4 gives 4 / 3 = 1 and 4 % 3 = 1, hence "Profittake bis". The extra % 3 keeps the first
    // index inside the array for any i.
    return std::string(bereiche[i / 3 % 3]) + " " + teile[i % 3];
}

RasterOptimierung::Laufsperre::Laufsperre(RasterOptimierung& f) : f_(f)
{
    // Needed because a run pumps events: a second click on Start or "&einzeichnen" would otherwise
    // enter the optimiser while Berechnung is still working in it.
    f_.laeuft_ = true;
    f_.Command1->setEnabled(false);
    f_.Command2->setEnabled(false);
    MausWarten();
}

RasterOptimierung::Laufsperre::~Laufsperre()
{
    // Runs when the handler is left by an exception as well. The list is switched on here too,
    // since an error in Berechnung skips the line in the handler that does it.
    MausNormal();
    f_.List1->setEnabled(true);
    f_.Command1->setEnabled(true);
    f_.Command2->setEnabled(true);
    f_.laeuft_ = false;
}

bool RasterOptimierung::zahlenGenommen()
{
    // Every number of a run through the guard: one it refuses is named and nothing runs. A
    // refused range or base line shows the value in force again.
    Zahleingabe e;
    // Each field's notice names the value in force, which a refusal shows again.
    const auto inKraft = [](const std::string& t) { return static_cast<float>(ZahlSonstNull(t, core::zahlbereich::Kurs)); };
    // All nine ranges are checked without stopping at the first refusal, so melden can report them
    // together at the end.
    for (std::size_t i = 0; i < Text2.size(); ++i) {
        const std::string text = s(Text2[i]->text());
        float v = inKraft(bereichInKraft_[i]);
        if (e.feld(bereichName(i), text, core::zahlbereich::Kurs, v)) bereichInKraft_[i] = text;
        else Text2[i]->setText(q(bereichInKraft_[i]));
    }
    const std::string grund = s(Text1->text());
    float v = inKraft(grundlinieInKraft_);
    if (e.feld("Grundlinie", grund, core::zahlbereich::Kurs, v)) grundlinieInKraft_ = grund;
    else Text1->setText(q(grundlinieInKraft_));
    int16_t periode = 0;
    // These two are checked and nothing more; lauf reads the fields again. The period is held to
    // the Int16 range because lauf turns it into a 16-bit number.
    e.feld("Min.Gewinn", s(Text3->text()), core::zahlbereich::Kurs, v);
    e.feld("Vorglättung", s(Text4->text()), core::zahlbereich::Int16, periode);
    return e.melden();
}

RoLauf RasterOptimierung::lauf(bool suche)
{
    // Collects the fields for one run: suche true searches the ranges, false draws the result.
    // Callers run zahlenGenommen first, since zahl turns refused text into 0 without a word.
    RoLauf l;
    l.suche = suche;
    l.zeichnen = !suche;
    l.loeschen = Check1->isChecked();
    l.minimum = zahl(Text3);
    l.trailing = Check2->isChecked();
    l.glaettung = static_cast<int16_t>(Combo1->currentIndex());
    l.periode = core::CInt(zahl(Text4));
    l.P = {zahl(Text2[0]), zahl(Text2[1]), zahl(Text2[2])};
    l.G = {zahl(Text2[3]), zahl(Text2[4]), zahl(Text2[5])};
    l.S = {zahl(Text2[6]), zahl(Text2[7]), zahl(Text2[8])};
    // Handed over as a function, so the optimiser reads the field at the moment it asks and sees a
    // text changed during the run. It holds this, which stays valid because the window is kept for
    // the life of the program.
    l.grundlinie = [this] { return s(Text1->text()); };
    // Keeps the window responsive during a long run, which is why Laufsperre has to block the two
    // start buttons.
    l.zwischendurch = [] { core::PumpEvents(); };
    return l;
}

RasterOptimierung& RasterOptimierungFenster()
{
    // Created on the first call, which must come after the QApplication exists. It is not deleted:
    // closing hides it, and the fields and the results are still there next time.
    static RasterOptimierung* f = new RasterOptimierung;
    return *f;
}

// ---------------------------------------------------------------- klang

Klangzuordnung::Klangzuordnung(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Klangdateien-Zuordnung");
    setObjectName("klang");
    auto* g = new QGridLayout(this);
    List1 = new QListWidget;
    List2 = new QListWidget;
    List3 = new QListWidget;
    List4 = new QListWidget;
    List5 = new QListWidget;
    Label3 = lbl("&Intervalle (Handelssystem)", List3);
    g->addWidget(lbl("&verfügbare Klangdateien", List1), 0, 0);
    g->addWidget(List1, 1, 0);
    g->addWidget(lbl("&Wertpapiere", List2), 0, 1);
    g->addWidget(List2, 1, 1);
    g->addWidget(Label3, 0, 2);
    g->addWidget(List3, 1, 2);
    g->addWidget(lbl("&Alarmarten", List4), 0, 3);
    g->addWidget(List4, 1, 3);
    g->addWidget(lbl("&spezielle Klangzuordnungen", List5), 2, 0, 1, 4);
    g->addWidget(List5, 3, 0, 1, 4);
    auto* k = new QHBoxLayout;
    g->addLayout(k, 4, 0, 1, 4);
    Anhoeren = knopf("&Klangdatei anhören", k);
    Command2 = knopf("&Klang zuordnen", k);
    Anhoeren5 = knopf("anhören", k);
    Command5 = knopf("&Alle speziellen Zuordnungen löschen", k);
    Command3 = knopf("&Abbruch", k);
    Command4 = knopf("&Hilfe", k);
    connect(Command4, &QPushButton::clicked, this, [] { Hilfe(19); });

    // Looks in the base folder and in wav/ below it. Files from the second get the prefix "WAV\",
    // so the row text alone tells which folder is meant.
    for (const char* ordner : {"", "wav/"}) {
        const QDir d(q(Basispfad + ordner));
        for (const QString& f : d.entryList({"*.wav", "*.WAV"}, QDir::Files))
            List1->addItem((QString::fromUtf8(*ordner ? "WAV\\" : "") + f).toUpper());
    }
    // This entry takes row 0, so that row i below it is security number i without any conversion.
    List2->addItem("Alle Wertpapiere");
    for (int16_t i = 1; i <= WPAnzahl[0] && static_cast<std::size_t>(i) < WPTicker.size(); ++i) {
        const auto minuten = [&](std::size_t iv) {
            const auto& t = IntervallTabelle[iv];
            // An interval table may be shorter than the list of securities; a missing entry reads
            // as 0 minutes.
            return static_cast<std::size_t>(i) < t.size() ? t[static_cast<std::size_t>(i)].IntervallMinuten : 0.0f;
        };
        List2->addItem(q(WPTicker[static_cast<std::size_t>(i)] + core::Str(static_cast<float>(core::Int(minuten(1)))) + "/" +
                         IStr(static_cast<int16_t>(minuten(2))) + "/" + IStr(static_cast<int16_t>(minuten(3)))));
    }
    // Row 0 is art 1, so the code that reads this list adds 1 to the row.
    for (int16_t a = 1; a <= 8; ++a) List4->addItem(q(KlangArtText(a)));
    List3->hide();
    Label3->hide();
    liste5Fuellen();

    const auto intervallSichtbar = [this](bool sichtbar) {
        List3->setVisible(sichtbar);
        Label3->setVisible(sichtbar);
        // "&Klang zuordnen" reads the row of List3 even while it is hidden. Going back to row 0,
        // all intervals, prevents an interval the user cannot see from being stored.
        if (!sichtbar && List3->count() > 0) List3->setCurrentRow(0);
    };
    connect(List2, &QListWidget::currentRowChanged, this, [this, intervallSichtbar](int r) {
        // Row 0 means all securities and -1 no choice; neither has intervals of its own.
        if (r <= 0) {
            intervallSichtbar(false);
            return;
        }
        // Built anew for the chosen security: row 0 for all intervals, rows 1 to 3 for its three
        // intervals. The row number itself is what gets stored as Intervall.
        List3->clear();
        List3->addItem("Alle Intervalle");
        for (std::size_t iv = 1; iv <= 3; ++iv) {
            const auto& t = IntervallTabelle[iv];
            List3->addItem(q(core::Str(static_cast<std::size_t>(r) < t.size() ? t[static_cast<std::size_t>(r)].IntervallMinuten : 0.0f)));
        }
        intervallSichtbar(true);
    });
    connect(List4, &QListWidget::currentRowChanged, this, [this, intervallSichtbar](int r) {
        // Row 5 is art 6. Choosing another art hides the intervals and so resets them to all; with
        // row 0 in List2 they stay hidden as well.
        intervallSichtbar(r == 5 && List2->currentRow() != 0);
    });
    const auto spiele1 = [this] {
        if (List1->currentItem()) SpieleKlang(s(List1->currentItem()->text()), 0, 1);
    };
    connect(Anhoeren, &QPushButton::clicked, this, spiele1);
    connect(List1, &QListWidget::itemClicked, this, spiele1);
    const auto spiele5 = [this] {
        if (!List5->currentItem()) return;
        const std::string z = s(List5->currentItem()->text());
        // Rows end in "> " and the file name, so the name starts two characters after the sign: in
        // "DAX 10 > A.WAV" it is "A.WAV". The size check keeps substr from throwing on a row that
        // ends right after the sign.
        const auto p = z.find('>');
        if (p != std::string::npos && p + 2 <= z.size()) SpieleKlang(z.substr(p + 2), 0, 1);
    };
    connect(Anhoeren5, &QPushButton::clicked, this, spiele5);
    connect(List5, &QListWidget::itemClicked, this, spiele5);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!List1->currentItem()) {
            Hinweis("Keine Klangdatei angewählt !", 0);
            return;
        }
        // An empty List3, or one without a choice, gives -1, which counts as 0, all intervals.
        const auto intervall = static_cast<int16_t>(std::max(0, List3->currentRow()));
        const std::string datei = s(List1->currentItem()->text());
        // No choice is taken as the first row, and the row is selected so that the user sees what
        // the assignment applies to.
        if (List2->currentRow() < 0) List2->setCurrentRow(0);
        if (List4->currentRow() < 0) List4->setCurrentRow(0);
        const auto wp = static_cast<int16_t>(List2->currentRow());
        const auto art = static_cast<int16_t>(List4->currentRow() + 1);
        // One security gets an entry in KlangTabelle; for all securities no entry is made, and the
        // sound is copied over the standard file of that art instead.
        if (wp > 0) {
            const KlangSatz neu{WPTicker[static_cast<std::size_t>(wp)], art, datei, intervall};
            bool ersetzt = false;
            for (int16_t i = 1; i <= KlangAnzahl && !ersetzt; ++i) {
                KlangSatz& k = KlangTabelle[static_cast<std::size_t>(i)];
                // Ticker, art and interval together form the key. A match is overwritten in place,
                // so assigning another sound to the same combination changes the entry and adds
                // none.
                if (k.Name == neu.Name && k.Art == art && k.Intervall == intervall) k = neu, ersetzt = true;
            }
            if (!ersetzt) KlangAnhaengen(neu);
            // Saved at once, so the assignment does not depend on how the window is closed.
            SchreibAlarmTabelle();
            liste5Fuellen();
        } else {
            std::string quelle = datei;
            // The row uses a backslash after the folder name; the file functions are given forward
            // slashes.
            std::replace(quelle.begin(), quelle.end(), '\\', '/');
            // The name is made from the art alone: art 3 gives "QV3.WAV", the same name
            // liste5Fuellen shows for it.
            const std::string ziel = "QV" + IStr(art) + ".WAV";
            // The copy passes a missing source over in silence: only a file that is there is
            // reported as made.
            if (DateiDa(Basispfad + quelle) != -1) {
                Padd2("F:Klang zuordnen " + datei + " fehlt");
                Hinweis("Die Klangdatei " + datei + " gibt es nicht mehr - " + ziel + " wurde nicht erzeugt", 0);
                return;
            }
            // StepWith returns 0 when the copy went through. On an error the first function shows
            // the notice and returns the text for the log, and the success notice is skipped.
            const int fehler = core::StepWith(
                [&](const core::RuntimeError& e) {
                    Hinweis("Die Klangdatei " + ziel + " konnte nicht erzeugt werden: " + e.text(), 0);
                    return "F:Klang zuordnen " + ziel + " " + e.text();
                },
                [&] { KopiereDatei(Basispfad + quelle, Basispfad + ziel, 0); });
            if (fehler == 0) Hinweis("Die Klangdatei " + ziel + " wurde erzeugt", 0);
        }
    });
    connect(List5, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        const int r = List5->row(it);
        if (Frage("Soll diese Klangzuordnung entfernt werden ?") != kAntwortJa) return;
        // The table's entries come first in List5, so row r is entry r + 1. The eight standard
        // rows after them lie beyond KlangAnzahl, and no entry is blanked for them.
        if (r + 1 <= KlangAnzahl) KlangTabelle[static_cast<std::size_t>(r + 1)].Name.clear();
        // The entry was blanked, not taken out. The table is written and read back before the list
        // is filled, so that the list shows the state in the file.
        SchreibAlarmTabelle();
        LoadAlarmTabelle();
        liste5Fuellen();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        // Blanks the special assignments only; the standard files named in the last eight rows are
        // left on disk.
        for (int16_t i = 1; i <= KlangAnzahl; ++i) KlangTabelle[static_cast<std::size_t>(i)].Name.clear();
        SchreibAlarmTabelle();
        LoadAlarmTabelle();
        liste5Fuellen();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });
    resize(900, 480);
}

void Klangzuordnung::liste5Fuellen()
{
    List5->clear();
    // Table order must be kept here, since a double click finds its entry by the row number.
    for (int16_t i = 1; i <= KlangAnzahl && static_cast<std::size_t>(i) < KlangTabelle.size(); ++i) {
        const KlangSatz& k = KlangTabelle[static_cast<std::size_t>(i)];
        // Art and interval stand side by side: art 6 with interval 2 reads "62". The "> " before
        // the file name is what the play button searches for.
        List5->addItem(q(k.Name + " " + IStr(k.Art) + IStr(k.Intervall) + " > " + k.Datei));
    }
    for (int16_t a = 1; a <= 8; ++a) List5->addItem(q("Alle " + KlangArtText(a) + "> QV" + IStr(a) + ".WAV"));
}

// ---------------------------------------------------------------- smsinfo, smsalarm

namespace {

std::string wpZeile(int16_t i)
{
    // The number in front is the key: handlers read it back with ValVorn, so "12 DAX ..." leads to
    // security 12 whatever order the rows are in. The caller must keep i inside WPTabelle; only
    // WPTicker is checked here.
    return IStr(i) + " " + (static_cast<std::size_t>(i) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(i)] : std::string()) + " " +
           WPTabelle[static_cast<std::size_t>(i)].Bezeichnung;
}

}  // namespace

SmsInfo::SmsInfo(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("SMS-Einstellungen");
    setObjectName("smsinfo");
    auto* haupt = new QGridLayout(this);
    auto* r1 = new QGroupBox("&SMS-Einstellungen");
    auto* g1 = new QGridLayout(r1);
    kursinfo = new QCheckBox("&Kursinfo aktiv");
    alarminfo = new QCheckBox("&Alarminfo aktiv");
    smsAn = new QCheckBox("&SMS aktiv");
    telefon = new QLineEdit;
    programm = new QLineEdit;
    maxMessages = new QLineEdit;
    testen = new QPushButton("Testen");
    g1->addWidget(kursinfo, 0, 0);
    g1->addWidget(alarminfo, 1, 0);
    g1->addWidget(smsAn, 2, 0);
    g1->addWidget(lbl("&Telefonnummer", telefon), 0, 1);
    g1->addWidget(telefon, 0, 2);
    g1->addWidget(new QLabel("Programm"), 1, 1);
    g1->addWidget(programm, 1, 2);
    g1->addWidget(new QLabel("Max.Messages"), 2, 1);
    g1->addWidget(maxMessages, 2, 2);
    g1->addWidget(testen, 3, 2);
    haupt->addWidget(r1, 0, 0, 1, 2);

    auto* r2 = new QGroupBox("&Kursinfo");
    auto* g2 = new QGridLayout(r2);
    uhrzeit = new QLineEdit;
    intervall = new QLineEdit;
    ende = new QLineEdit;
    kursWahl = new QComboBox;
    kursListe = new QListWidget;
    g2->addWidget(lbl("&Uhrzeit [Std]", uhrzeit), 0, 0);
    g2->addWidget(uhrzeit, 0, 1);
    g2->addWidget(new QLabel("Intervall [Min]"), 1, 0);
    g2->addWidget(intervall, 1, 1);
    g2->addWidget(lbl("&Ende [Std]", ende), 2, 0);
    g2->addWidget(ende, 2, 1);
    g2->addWidget(kursWahl, 3, 0, 1, 2);
    g2->addWidget(lbl("&Wertpapiere", kursListe), 4, 0);
    g2->addWidget(kursListe, 5, 0, 1, 2);
    haupt->addWidget(r2, 1, 0);

    auto* r3 = new QGroupBox("&Alarminfo");
    auto* g3 = new QGridLayout(r3);
    alarmWahl = new QComboBox;
    alarmListe = new QListWidget;
    zurueck = new QPushButton("&<");
    artenRahmen = new QGroupBox("&aktivierte Alarmarten");
    auto* ga = new QVBoxLayout(artenRahmen);
    // Index 0 is left unused so that box k matches bit k of SmsAlarmArten. Bit 0 is not an alarm
    // kind but says that the security is in the alarm list.
    const char* namen[] = {"", "&Zielkurs erreicht", "&Stopkurs erreicht", "&Linienalarm", "GD-Alarm", "&Dododeru", "&Handelssystem"};
    for (std::size_t k = 1; k <= 6; ++k) ga->addWidget(arten[k] = new QCheckBox(QString::fromUtf8(namen[k])));
    g3->addWidget(lbl("&Wertpapier", alarmWahl), 0, 0);
    g3->addWidget(alarmWahl, 0, 1);
    g3->addWidget(alarmListe, 1, 0, 1, 2);
    g3->addWidget(zurueck, 2, 0);
    g3->addWidget(artenRahmen, 1, 2, 2, 1);
    haupt->addWidget(r3, 1, 1);

    auto* r4 = new QGroupBox("&Namenskürzel");
    auto* g4 = new QGridLayout(r4);
    kuerzelWahl = new QComboBox;
    kuerzel = new QLineEdit;
    g4->addWidget(lbl("&Wertpapier", kuerzelWahl), 0, 0);
    g4->addWidget(kuerzelWahl, 0, 1);
    g4->addWidget(lbl("&Kürzel (6 Ziffern) ", kuerzel), 1, 0);
    g4->addWidget(kuerzel, 1, 1);
    haupt->addWidget(r4, 2, 0);
    abbruch = new QPushButton("&Abbruch");
    haupt->addWidget(abbruch, 2, 1);

    const SmsEinstellungSatz& e = SmsEinstellung;
    kursinfo->setChecked(e.KursinfoAn != 0);
    alarminfo->setChecked(e.AlarminfoAn != 0);
    smsAn->setChecked(e.SmsAn != 0);
    telefon->setText(q(e.Telefonnummer));
    programm->setText(q(e.Programm));
    maxMessages->setText(q(core::StrTrim(static_cast<int32_t>(e.MaxMessages))));
    uhrzeit->setText(q(core::StrTrim(e.StartStunde)));
    intervall->setText(q(core::StrTrim(e.IntervallMinuten)));
    ende->setText(q(core::StrTrim(e.EndeStunde)));
    // The three boxes start with a blank entry, so index 0 means no choice, and securities begin
    // at index 1.
    kursWahl->addItem("");
    alarmWahl->addItem("");
    kuerzelWahl->addItem("");
    // A security appears either in a list or in the matching box, never in both, separately for
    // price info and for alarms. The abbreviation box takes just those with an extern.dat in their
    // folder.
    for (int16_t i = 1; i <= WPAnzahl[0] && static_cast<std::size_t>(i) < WPTabelle.size(); ++i) {
        const WPSatz& w = WPTabelle[static_cast<std::size_t>(i)];
        (w.SmsKursinfo != 0 ? static_cast<void>(kursListe->addItem(q(wpZeile(i)))) : kursWahl->addItem(q(wpZeile(i))));
        ((w.SmsAlarmArten & 1) != 0 ? static_cast<void>(alarmListe->addItem(q(wpZeile(i)))) : alarmWahl->addItem(q(wpZeile(i))));
        if (DateiDa(OrdnerVonWP(i) + "/extern.dat") != -1) kuerzelWahl->addItem(q(wpZeile(i) + " "));
    }
    artenRahmen->hide();

    connect(kursWahl, &QComboBox::activated, this, [this](int i) {
        if (i <= 0) return;
        // The text is copied before the entry is removed, since the removal shifts the indexes
        // behind it.
        kursListe->addItem(kursWahl->itemText(i));
        kursWahl->removeItem(i);
        kursWahl->setCurrentIndex(0);
    });
    connect(kursListe, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        kursWahl->addItem(it->text());
        // takeItem passes ownership to the caller, so the item has to be deleted here. Its text
        // was read first.
        delete kursListe->takeItem(kursListe->row(it));
    });
    const auto alarmZeigen = [this](int r) {
        // Stores the ticks of the security shown so far while alarmWP still names it; after the
        // change they would land on the new one.
        artenSpeichern();
        if (r < 0) return;
        artenRahmen->show();
        alarmWP = static_cast<int16_t>(ValVorn(s(alarmListe->item(r)->text())));
        const int32_t f = WPTabelle[static_cast<std::size_t>(alarmWP)].SmsAlarmArten & 0x7FFF;
        // With 13, bits 0, 2 and 3 are set: the security is in the list, and boxes 2 and 3 are
        // ticked.
        for (std::size_t k = 1; k <= 6; ++k) arten[k]->setChecked((f & (1 << k)) != 0);
    };
    connect(alarmListe, &QListWidget::itemClicked, this, [this, alarmZeigen](QListWidgetItem* it) { alarmZeigen(alarmListe->row(it)); });
    connect(alarmWahl, &QComboBox::activated, this, [this, alarmZeigen](int i) {
        if (i <= 0) return;
        alarmListe->addItem(alarmWahl->itemText(i));
        alarmWahl->removeItem(i);
        alarmWahl->setCurrentIndex(0);
        alarmListe->setCurrentRow(alarmListe->count() - 1);
        // setCurrentRow does not raise itemClicked, so the details are shown by a direct call.
        alarmZeigen(alarmListe->count() - 1);
    });
    connect(zurueck, &QPushButton::clicked, this, [this, alarmZeigen] {
        QListWidgetItem* it = alarmListe->currentItem();
        if (!it) return;
        // Keeps the latest ticks before the security leaves the list.
        artenSpeichern();
        alarmWahl->addItem(it->text());
        if (alarmWP >= 1) {
            int32_t& f = WPTabelle[static_cast<std::size_t>(alarmWP)].SmsAlarmArten;
            // Drops bit 0 and leaves the alarm kinds: 13 becomes 12. Taken into the list again
            // later, the security shows the same ticks.
            f = f & 0xFFFE;
        }
        // Must be 0 before alarmZeigen runs below; its call to artenSpeichern would otherwise set
        // bit 0 again for the security just removed.
        alarmWP = 0;
        delete alarmListe->takeItem(alarmListe->row(it));
        if (alarmListe->count() > 0) {
            alarmListe->setCurrentRow(alarmListe->count() - 1);
            alarmZeigen(alarmListe->count() - 1);
        } else {
            artenRahmen->hide();
        }
    });
    connect(kuerzelWahl, &QComboBox::activated, this, [this](int i) {
        // The text still belongs to the previous security, so it is stored before kuerzelWP
        // changes.
        kuerzelSpeichern();
        kuerzelWP = i > 0 ? static_cast<int16_t>(ValVorn(s(kuerzelWahl->itemText(i)))) : 0;
        if (kuerzelWP >= 1) kuerzel->setText(q(WPTabelle[static_cast<std::size_t>(kuerzelWP)].Namenskuerzel));
    });
    connect(testen, &QPushButton::clicked, this, [this] {
        if (Frage("Soll nun ein Text 'Test' an die eingestellte Handynummer übermittelt werden ?") != kAntwortJa) return;
        // SmsAbschicken is given nothing but the text, so number and program are put into the
        // global settings first; the test then uses what the fields show.
        SmsEinstellung.Telefonnummer = s(telefon->text());
        SmsEinstellung.Programm = s(programm->text());
        SmsAbschicken("Test");
    });
    connect(abbruch, &QPushButton::clicked, this, [this] { close(); });
}

void SmsInfo::artenSpeichern()
{
    if (alarmWP >= 1) {
        // Starts at 1 because a security shown here is in the alarm list. Boxes 1 and 3 ticked
        // give 1 + 2 + 8 = 11.
        int32_t f = 1;
        for (std::size_t k = 1; k <= 6; ++k)
            if (arten[k]->isChecked()) f += 1 << k;
        WPTabelle[static_cast<std::size_t>(alarmWP)].SmsAlarmArten = f;
    }
    // Stored along with the ticks, so uebernehmen needs one call for both pending edits.
    kuerzelSpeichern();
}

void SmsInfo::kuerzelSpeichern()
{
    if (kuerzelWP < 1) return;
    WPSatz& w = WPTabelle[static_cast<std::size_t>(kuerzelWP)];
    const std::string t = s(kuerzel->text());
    // An emptied field falls back to the ticker, so the abbreviation is still made from something;
    // SmsKuerzel6 brings either text into form.
    w.Namenskuerzel = SmsKuerzel6(t.empty() ? w.Ticker : t);
}

void SmsInfo::uebernehmen()
{
    // A window can receive more than one close event; the flag keeps the settings from being
    // applied and the notices from being shown twice.
    if (uebernommen_) return;
    uebernommen_ = true;
    artenSpeichern();
    // The flags are cleared for all securities and then set for those in the list, so one that was
    // moved out of the list loses its flag.
    for (int16_t i = 1; i <= WPAnzahl[0] && static_cast<std::size_t>(i) < WPTabelle.size(); ++i) WPTabelle[static_cast<std::size_t>(i)].SmsKursinfo = 0;
    for (int r = 0; r < kursListe->count(); ++r) {
        const auto wp = static_cast<int16_t>(ValVorn(s(kursListe->item(r)->text())));
        // A row whose number cannot be used is skipped instead of writing outside the table.
        if (wp >= 1 && static_cast<std::size_t>(wp) < WPTabelle.size()) WPTabelle[static_cast<std::size_t>(wp)].SmsKursinfo = 1;
    }
    SmsEinstellungSatz& e = SmsEinstellung;
    e.KursinfoAn = kursinfo->isChecked() ? 1 : 0;
    e.AlarminfoAn = alarminfo->isChecked() ? 1 : 0;
    e.SmsAn = smsAn->isChecked() ? 1 : 0;
    e.Telefonnummer = s(telefon->text());
    e.Programm = s(programm->text());
    // A refused number keeps the value it had and is named; the other fields are taken.
    Zahleingabe zahlen;
    zahlen.feld("Max.Messages", s(maxMessages->text()), core::zahlbereich::Int16, e.MaxMessages);
    // Hours may run from 0 to 24 and the interval from 0 to 1440 minutes, which is one day. feld
    // writes straight into the settings, and only when the text passes.
    zahlen.feld("Uhrzeit [Std]", s(uhrzeit->text()), {0, 24}, e.StartStunde);
    zahlen.feld("Intervall [Min]", s(intervall->text()), {0, 1440}, e.IntervallMinuten);
    zahlen.feld("Ende [Std]", s(ende->text()), {0, 24}, e.EndeStunde);
    zahlen.melden();
    core::IgnoreErrors([] { SmsSchreiben(); });
    // Reads the settings back, so the program goes on with what the file holds.
    SmsLesen();
}

void SmsInfo::closeEvent(QCloseEvent* e)
{
    // Every way of closing applies the settings, "&Abbruch" included.
    uebernehmen();
    QDialog::closeEvent(e);
}

SmsAlarm::SmsAlarm()
{
    setWindowTitle("SMS-Alarme");
    setObjectName("smsalarm");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    List1 = new QListWidget;
    l->addWidget(List1);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] {
        List1->clear();
        // The global list has to be emptied as well, or the next Zeigen would bring the old
        // messages back.
        SmsListe.clear();
    });
    resize(420, 200);
}

void SmsAlarm::Zeigen()
{
    // Built from SmsListe on each call, so showing the window twice does not double the messages.
    // The last row is made current, which also scrolls to it.
    List1->clear();
    for (const auto& t : SmsListe) List1->addItem(q(t));
    if (List1->count() > 0) List1->setCurrentRow(List1->count() - 1);
    show();
}

SmsAlarm& SmsAlarmFenster()
{
    // Kept for the life of the program because hooks and menu share this one window; closing it
    // merely hides it.
    static SmsAlarm* f = new SmsAlarm;
    return *f;
}

// ---------------------------------------------------------------- signalliste

Signalliste::Signalliste()
{
    setWindowTitle("Signalliste");
    setObjectName("signalliste");
    auto* l = new QVBoxLayout(this);
    List1 = new QListWidget;
    l->addWidget(List1);
    auto* k = new QHBoxLayout;
    l->addLayout(k);
    Command1 = knopf("&Drucken", k);
    Command2 = knopf("-> AUS", k);
    Command3 = knopf("&-> Datei", k);
    Command4 = knopf("&Abbruch", k);
    datei = Basispfad + "signale.txt";
    connect(Command1, &QPushButton::clicked, this, [this] {
        ListWidgetList liste(*List1);
        DruckeListbox(liste, "Signalliste");
    });
    // The caption serves as the state: "-> AUS" offers switching off, so the list is on and false
    // is passed on; any other caption passes true.
    connect(Command2, &QPushButton::clicked, this, [this] { schalten(Command2->text() != "-> AUS"); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        // An exception must not escape from a Qt slot into the event loop, so a failed write or
        // display ends in a notice here.
        try {
            ListWidgetList liste(*List1);
            SchreibListe(liste, datei);
            ZeigeText(datei);
        } catch (...) {
            Hinweis("Die Datei " + datei + " konnte nicht geschrieben werden.", 0);
        }
    });
    connect(Command4, &QPushButton::clicked, this, [this] { close(); });
    resize(420, 320);
}

void Signalliste::schalten(bool an)
{
    // On is stored as -1 and off as 0.
    SignallisteAn = an ? -1 : 0;
    // Menues() may return null, in which case there is no tick to set.
    if (MenueZustand* m = Menues()) m->SetzeHaken("m2_27", -1, an);
    // The button shows the next action, not the present state, and the click handler above reads
    // it back.
    Command2->setText(an ? "-> AUS" : "-> AN");
}

void Signalliste::closeEvent(QCloseEvent* e)
{
    // Closing the window also switches the signal list off and takes the tick from the menu.
    schalten(false);
    // schalten(false) has just written "-> AN". The window object is kept, so the button goes back
    // to the caption it got in the constructor.
    Command2->setText("-> AUS");
    QWidget::closeEvent(e);
}

Signalliste& SignallisteFenster()
{
    static Signalliste* f = new Signalliste;
    return *f;
}

// ---------------------------------------------------------------- Spracheinitform

Spracheinitform::Spracheinitform(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Sprachausgabe-Einstellungen");
    setObjectName("Spracheinitform");
    auto* g = new QGridLayout(this);
    aktiv = new QCheckBox("Sprache aktiviert");
    maschine = new QComboBox;
    maschine->addItems({"Logox3 DDE-Server", "Microsoft Voice"});
    zeitscheibe = new QLineEdit;
    testText = new QLineEdit;
    dialoge = new QCheckBox("Wichtige Dialoge sprechen");
    g->addWidget(aktiv, 0, 0);
    g->addWidget(new QLabel("Sprachmaschine"), 1, 0);
    g->addWidget(maschine, 1, 1);
    g->addWidget(lbl("&minimale Zeitscheibe [msec]", zeitscheibe), 2, 0);
    g->addWidget(zeitscheibe, 2, 1);
    g->addWidget(testText, 3, 0);
    auto* k0 = new QHBoxLayout;
    test = knopf("&Test", k0);
    g->addLayout(k0, 3, 1);
    g->addWidget(dialoge, 4, 0, 1, 2);
    auto* k = new QVBoxLayout;
    alleAus = knopf("&Sprache aller Wertpapiere AUS", k);
    syntax = knopf("&Syntax der Standardmeldungen bearbeiten", k);
    befehle = knopf("Sprachbefehle bearbeiten", k);
    g->addLayout(k, 5, 0, 1, 2);
    auto* k2 = new QHBoxLayout;
    ok = knopf("&OK", k2);
    abbruch = knopf("&Abbruch", k2);
    g->addLayout(k2, 6, 0, 1, 2);

    dialoge->setChecked(DialogeSprechen != 0);
    // A stored value outside 0 and 1 shows the nearest of the two entries.
    maschine->setCurrentIndex(std::clamp<int>(SprachMaschine, 0, 1));
    aktiv->setChecked(SprachStatus != 0);
    test->setEnabled(aktiv->isChecked());
    // The shown value counts as checked, so that only a changed text is taken (an emptied field too).
    gepruefteZeitscheibe_ = core::StrTrim(SprachZeitscheibe);
    zeitscheibe->setText(q(gepruefteZeitscheibe_));
    connect(aktiv, &QCheckBox::clicked, this, [this](bool an) {
        test->setEnabled(an);
        // Switching speech on or off takes effect at once and is not undone by "&Abbruch".
        init();
    });
    // Taken when the field is left or OK is pressed, so a half-typed number is no refusal.
    connect(zeitscheibe, &QLineEdit::editingFinished, this, [this] { zeitscheibeNehmen(); });
    connect(dialoge, &QCheckBox::clicked, this, [](bool an) { DialogeSprechen = an ? 1 : 0; });
    connect(test, &QPushButton::clicked, this, [this] {
        // The hook is empty when no speech output has been set, and the button then does nothing.
        if (SpracheSagen) SpracheSagen(s(testText->text()), 1);
    });
    connect(alleAus, &QPushButton::clicked, this, [] {
        // Starts at 1, like the other loops over securities, and acts on the table immediately.
        for (std::size_t i = 1; i < WPTabelle.size(); ++i) WPTabelle[i].SpracheModus = 0;
    });
    // Quotes, timers and alarms go on while the editor is open.
    connect(syntax, &QPushButton::clicked, this, [] { SprachdateiBearbeiten(); });
    connect(befehle, &QPushButton::clicked, this, [this] {
        Sprachbefedit d(this);
        d.exec();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // Takes machine, slice and status over before closing. A refused slice does not stop the
        // window from closing; the value in force then stays.
        init();
        accept();
    });
    connect(abbruch, &QPushButton::clicked, this, [this] { reject(); });
}

bool Spracheinitform::zeitscheibeNehmen()
{
    const std::string text = s(zeitscheibe->text());
    // An unchanged text is done with. This also stops a second notice when editingFinished fires
    // again as the notice takes the focus.
    if (text == gepruefteZeitscheibe_) return true;
    // Noted before the notice: the focus it takes ends the editing once more.
    gepruefteZeitscheibe_ = text;
    // Starts from the value in force, which a refusal puts back into the field.
    int32_t ms = SprachZeitscheibe;
    if (!ZahlFeld("minimale Zeitscheibe [msec]", text, core::zahlbereich::Int32, ms)) {
        gepruefteZeitscheibe_ = core::StrTrim(SprachZeitscheibe);
        zeitscheibe->setText(q(gepruefteZeitscheibe_));
        return false;
    }
    // 1000 is the lower limit: 500 is stored as 1000 and reported, 1500 is stored as it is.
    SprachZeitscheibe = std::max<int32_t>(1000, ms);
    if (ms < 1000) {
        // Raised to the shortest slice the window allows: shown at once and told, with what was typed.
        gepruefteZeitscheibe_ = core::StrTrim(SprachZeitscheibe);
        zeitscheibe->setText(q(gepruefteZeitscheibe_));
        Zahleingabe e;
        // A field of blanks gets its own wording, as "too small" would not fit where no number was
        // typed.
        const bool leer = text.find_first_not_of(" \t") == std::string::npos;
        e.gekappt("minimale Zeitscheibe [msec]", text, leer ? "ist leer (mindestens 1000)" : "ist zu klein (mindestens 1000)",
                  gepruefteZeitscheibe_);
        e.melden();
    }
    return true;
}

void Spracheinitform::init()
{
    // No selection gives -1, which counts as the first machine.
    SprachMaschine = static_cast<int16_t>(std::max(0, maschine->currentIndex()));
    zeitscheibeNehmen();
    if (aktiv->isChecked()) {
        SprachStatus = 1;
        // Comes after machine and slice are set, so the connection is made with the values just
        // chosen.
        SpracheVerbinden();
    } else {
        SprachStatus = 0;
    }
}

// ---------------------------------------------------------------- Sprachbefedit

Sprachbefedit::Sprachbefedit(QWidget* parent) : QDialog(parent), editor(SprachBefehle)
{
    setWindowTitle("Sprachbefehle Bearbeiten");
    setObjectName("Sprachbefedit");
    auto* g = new QGridLayout(this);
    befehl = new QComboBox;
    elemente = new QListWidget;
    for (const char* e : SprachElemente) elemente->addItem(QString::fromUtf8(e));
    // Selects the first element, so the append button works without a click in the list.
    elemente->setCurrentRow(0);
    liste = new QListWidget;
    g->addWidget(lbl("&Sprachbefehl", befehl), 0, 0);
    g->addWidget(befehl, 0, 1, 1, 3);
    g->addWidget(lbl("&Element", elemente), 1, 0);
    g->addWidget(elemente, 2, 0, 3, 1);
    auto* mitte = new QVBoxLayout;
    anhaengen = knopf("&>", mitte);
    mitte->addStretch();
    g->addLayout(mitte, 2, 1, 3, 1);
    g->addWidget(liste, 2, 2, 3, 2);
    auto* k = new QHBoxLayout;
    k->addStretch();
    allesLoeschen = knopf("&Alles löschen", k);
    abbruch = knopf("&Abbruch", k);
    g->addLayout(k, 5, 0, 1, 4);

    // Commands are numbered 1 to 10, so entry n sits at combo index n - 1.
    for (int n = 1; n <= 10; ++n) befehl->addItem(q(editor.eintraege[static_cast<std::size_t>(n)]));
    befehl->setCurrentIndex(0);
    init();

    // Shared by the append button and a double click. The list is redrawn from the editor after
    // each change, so the editor holds the truth and the widget is a view of it.
    const auto anfuegen = [this] {
        if (QListWidgetItem* it = elemente->currentItem()) {
            editor.Anhaengen(s(it->text()));
            zeigen();
        }
    };
    connect(befehl, &QComboBox::activated, this, [this](int) { init(); });
    connect(anhaengen, &QPushButton::clicked, this, anfuegen);
    connect(elemente, &QListWidget::itemDoubleClicked, this, anfuegen);
    connect(liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        // zeigen adds the elements in the editor's order, so the row is the position to remove. It
        // must be read before zeigen clears the list, which deletes the clicked item.
        editor.Entfernen(static_cast<std::size_t>(liste->row(it)));
        zeigen();
    });
    connect(allesLoeschen, &QPushButton::clicked, this, [this] {
        editor.AllesLoeschen();
        zeigen();
    });
    connect(abbruch, &QPushButton::clicked, this, [this] { reject(); });
    resize(560, 320);
}

void Sprachbefedit::init()
{
    // Read first, because editor.init moves aktuell to the newly chosen command.
    const int alt = editor.aktuell;
    editor.init(befehl->currentIndex() + 1);
    // The command left behind may have been edited, so its text in the box is renewed. The range
    // check covers a start where no command was current yet.
    if (alt >= 1 && alt <= 10) befehl->setItemText(alt - 1, q(editor.eintraege[static_cast<std::size_t>(alt)]));
    zeigen();
}

void Sprachbefedit::zeigen()
{
    liste->clear();
    for (const std::string& z : editor.liste) liste->addItem(q(z));
}

void Sprachbefedit::done(int r)
{
    // accept and reject both come through done, so the command being edited goes through
    // editor.init when the dialog ends with "&Abbruch" as well.
    init();
    QDialog::done(r);
}

void Sprachbefedit::closeEvent(QCloseEvent* e)
{
    init();
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- Musteredit

Musteredit::Musteredit(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Alarmeinstellung GDs");
    setObjectName("Musteredit");
    auto* g = new QGridLayout(this);
    liste = new QListWidget;
    muster = new QLineEdit;
    wahr = new QLineEdit;
    falsch = new QLineEdit;
    name = new QLineEdit;
    aktie = new QComboBox;
    typ = new QComboBox;
    typ->addItem("Alarmfenster");
    aktiv = new QCheckBox("&Alarm ist aktiviert");
    auswahl = new QComboBox;
    auswahl->setPlaceholderText("...");
    g->addWidget(liste, 0, 0, 8, 1);
    g->addWidget(lbl("Alarm&muster", muster), 0, 1);
    g->addWidget(muster, 0, 2);
    g->addWidget(lbl("Alarmtext wenn &WAHR", wahr), 1, 1);
    g->addWidget(wahr, 1, 2);
    g->addWidget(lbl("Alarmtext wenn &FALSCH", falsch), 2, 1);
    g->addWidget(falsch, 2, 2);
    g->addWidget(lbl("&Bezeichnung:", name), 3, 1);
    g->addWidget(name, 3, 2);
    g->addWidget(lbl("&Aktie", aktie), 4, 1);
    g->addWidget(aktie, 4, 2);
    g->addWidget(lbl("Alarm&typ:", typ), 5, 1);
    g->addWidget(typ, 5, 2);
    g->addWidget(aktiv, 6, 1, 1, 2);
    g->addWidget(lbl("&Auswahl:", auswahl), 7, 1);
    g->addWidget(auswahl, 7, 2);
    g->addWidget(new QLabel("Die Alarme sind nur aktiv wenn im Infofenster Volumen-GDs sichtbar sind !!"), 8, 0, 1, 3);
    auto* k = new QHBoxLayout;
    fragezeichen = knopf("&?", k);
    ok = knopf("&OK", k);
    abbruch = knopf("&Abbruch", k);
    hilfe = knopf("&Hilfe", k);
    g->addLayout(k, 9, 0, 1, 3);

    // Index 0 means no security; speichern treats it as a set-up that cannot be active.
    aktie->addItem("unbelegt");
    for (int16_t i = 1; i <= WPAnzahl[0] && static_cast<std::size_t>(i) < WPTabelle.size(); ++i)
        aktie->addItem(q(core::RTrim(WPTabelle[static_cast<std::size_t>(i)].Ticker)));
    // Twenty fixed set-ups, with set-up nr in row nr - 1.
    for (int nr = 1; nr <= 20; ++nr) liste->addItem(q(zeile(nr)));
    beispieleLaden();
    zeigen(1);
    liste->setCurrentRow(0);

    connect(liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        // The fields belong to the set-up being left, so they are saved before zeigen fills them
        // with the new one.
        speichern();
        zeigen(liste->row(it) + 1);
    });
    connect(aktie, &QComboBox::activated, this, [this](int i) {
        // A set-up without a security keeps no texts.
        if (i <= 0) muster->clear(), wahr->clear(), falsch->clear(), name->clear();
        speichern();
    });
    connect(aktiv, &QCheckBox::clicked, this, [this] {
        speichern();
        // Saving unticks the box again if no security is chosen; showing the set-up once more
        // brings the fields in line with the table.
        zeigen(aktuell);
    });
    connect(auswahl, &QComboBox::activated, this, [this](int i) {
        // Index 0 is "Neue Einstellung definieren..." and opens the outside editor. Example i sits
        // at beispiele[i - 1].
        if (i <= 0 || static_cast<std::size_t>(i) > beispiele.size()) {
            musterExtern();
            return;
        }
        const MusterBeispiel& b = beispiele[static_cast<std::size_t>(i - 1)];
        // Fills the fields alone; the table gets the texts with the next speichern.
        muster->setText(q(b.Muster));
        wahr->setText(q(b.TextWahr));
        falsch->setText(q(b.TextFalsch));
        name->setText(q(b.Name));
    });
    connect(fragezeichen, &QPushButton::clicked, this, [this] { musterExtern(); });
    connect(liste, &QListWidget::itemDoubleClicked, this, [this] { musterExtern(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        speichern();
        close();
    });
    // Leaves without speichern, so texts typed since the last save are not taken over; closeEvent
    // still writes the table as it stands.
    connect(abbruch, &QPushButton::clicked, this, [this] { close(); });
    connect(hilfe, &QPushButton::clicked, this, [] { Hilfe(13); });
    resize(760, 360);
}

std::string Musteredit::zeile(int nr) const
{
    const MusterSatz& m = MusterTabelle[static_cast<std::size_t>(nr)];
    // An active set-up 3 for DAX reads "* 3 DAX", then a tab and its name; an inactive one starts
    // with "- ".
    return std::string(MusterAktiv[static_cast<std::size_t>(nr)] != 0 ? "* " : "- ") + std::to_string(nr) + " " + m.Wertpapier + "\t" + m.Name;
}

void Musteredit::zeigen(int nr)
{
    if (nr < 1 || nr > 20) return;
    // While this is set, speichern returns at once, so a mix of old and new fields cannot get into
    // the table.
    zeigt_ = true;
    aktuell = nr;
    const MusterSatz& m = MusterTabelle[static_cast<std::size_t>(nr)];
    muster->setText(q(m.Muster));
    wahr->setText(q(m.TextWahr));
    falsch->setText(q(m.TextFalsch));
    name->setText(q(m.Name));
    typ->setCurrentIndex(0);
    aktiv->setChecked(MusterAktiv[static_cast<std::size_t>(nr)] != 0);
    const int i = aktie->findText(q(m.Wertpapier));
    // An empty ticker, or one that is not among the securities, is shown as "unbelegt". Saving
    // then clears the security in the table.
    aktie->setCurrentIndex(m.Wertpapier.empty() || i < 0 ? 0 : i);
    zeigt_ = false;
}

void Musteredit::speichern()
{
    if (aktuell < 1 || aktuell > 20 || zeigt_) return;
    MusterSatz& m = MusterTabelle[static_cast<std::size_t>(aktuell)];
    m.Muster = s(muster->text());
    m.TextWahr = s(wahr->text());
    m.TextFalsch = s(falsch->text());
    m.Name = s(name->text());
    m.AlarmTyp = static_cast<int16_t>(std::max(0, typ->currentIndex()));
    // Marks the set-up as defined, with -1 for yes.
    m.Definiert = -1;
    int16_t& an = MusterAktiv[static_cast<std::size_t>(aktuell)];
    an = aktiv->isChecked() ? 1 : 0;
    // Without a security the set-up is switched off in the box and in MusterAktiv, so an active
    // entry has a security.
    if (aktie->currentIndex() <= 0) {
        m.Wertpapier.clear();
        aktiv->setChecked(false);
        an = 0;
    } else {
        m.Wertpapier = s(aktie->currentText());
    }
    liste->item(aktuell - 1)->setText(q(zeile(aktuell)));
}

void Musteredit::beispieleLaden()
{
    auswahl->clear();
    auswahl->addItem("Neue Einstellung definieren...");
    // No entry is current, so the box shows its placeholder, and choosing the first entry still
    // counts as an action.
    auswahl->setCurrentIndex(-1);
    // Loaded in the same order as the entries are added, on which the index step in the handler of
    // auswahl relies.
    beispiele = LadeMusterBeispiele();
    for (const MusterBeispiel& b : beispiele) auswahl->addItem(q(b.Name));
}

void Musteredit::musterExtern()
{
    bool gestartet = false;
    // The name picks the example to start with. A result replaces the four texts; without one the
    // fields stay as they are.
    if (const auto b = MusterExtern(MusterBeispielNummer(beispiele, s(name->text())), gestartet)) {
        name->setText(q(b->Name));
        muster->setText(q(b->Muster));
        wahr->setText(q(b->TextWahr));
        falsch->setText(q(b->TextFalsch));
    } else if (!gestartet && !MusterProgramm.empty()) {
        Hinweis("Die Datei " + MusterProgramm + " gibt es nicht !", 0);
    }
    speichern();
    // The outside editor may have changed the examples.
    beispieleLaden();
}

void Musteredit::closeEvent(QCloseEvent* e)
{
    // The table is written on every close. An error here is ignored, so it cannot keep the window
    // from closing.
    core::IgnoreErrors([] { schreib_muster(); });
    beispiele.clear();
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- registration

void RegistriereWerkzeugfenster()
{
    const auto zeige = [](QWidget* w) {
        // The dialogs passed to this function are made with new and delete themselves on closing,
        // so nobody may keep a pointer to them.
        w->setAttribute(Qt::WA_DeleteOnClose);
        Showup(w);
    };
    menue_ziele::Setze("ge_list", [zeige](int16_t, int16_t, int16_t) {
        // Without lines the window would have nothing to show, so a notice takes its place.
        if (GeAnzahl == 0) {
            Hinweis("Es sind noch keine Linien gespeichert !", 0);
            return;
        }
        for (int32_t i = 1; i <= GeAnzahl; ++i) {
            const std::string& k = GrafikTabelle[static_cast<std::size_t>(i)].Schluessel;
            // One marked or empty entry is enough to pack the table. The loop then stops, because
            // packing may change GeAnzahl and the positions it runs over.
            if (k.empty() || k.starts_with("-")) {
                Ge_packen();
                break;
            }
        }
        zeige(new GeListe(FensterBesitzer()));
    });
    menue_ziele::Setze("klang", [zeige](int16_t, int16_t, int16_t) { zeige(new Klangzuordnung(FensterBesitzer())); });
    menue_ziele::Setze("smsinfo", [zeige](int16_t, int16_t, int16_t) { zeige(new SmsInfo(FensterBesitzer())); });
    menue_ziele::Setze("Spracheinitform", [zeige](int16_t, int16_t, int16_t) { zeige(new Spracheinitform(FensterBesitzer())); });
    menue_ziele::Setze("Musteredit", [zeige](int16_t, int16_t, int16_t) { zeige(new Musteredit(FensterBesitzer())); });
    // Does not go through zeige: deleting on close would leave the static pointer in
    // SmsAlarmFenster dangling.
    menue_ziele::Setze("smsalarm", [](int16_t, int16_t, int16_t) { SmsAlarmFenster().Zeigen(); });
    sms_hooks::ListeZeigen = [] { SmsAlarmFenster().Zeigen(); };
    // Starts the timer instead of showing the window directly, so Auffrischen runs from the event
    // loop after the caller has returned.
    raster_hooks::OptimierungZeigen = [] { RasterOptimierungFenster().Timer1->start(); };
    raster_hooks::DialogZeigen = [] {
        // Lives on the stack and runs modally, so the hook returns only after the dialog is
        // closed.
        Rasterlinien d(BoxBesitzer());
        d.exec();
    };
}

}  // namespace tix

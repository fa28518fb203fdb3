/*
 * Builds the control window of the analysis and ties its widgets to the logic object logik_, which
 * holds the settings, the lists and the runs. Data moves in a loop: uebernehmen copies the widgets
 * into logik_, a method of logik_ works on them, and auffrischen copies lists, labels and stored
 * settings back. Handlers that depend on typed input therefore call uebernehmen first, and those
 * that change shown data end with auffrischen. What logik_ needs from charts, tick data and
 * message boxes reaches it through the callbacks in VuziDienste, filled near the end with the
 * program's own functions. The last two functions open the window as a single instance and
 * register it as a menu target.
 */
#include "systems/vuzi/window/vuzi_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "alarms/grafik_tabelle.h"
#include "alarms/object_hooks.h"
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_state.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/visible_range.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/form_instance.h"
#include "core/form_placement.h"
#include "core/list_control.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"
#include "core/text_helpers.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "core/menu_targets.h"

namespace vuzi {

namespace {
// Both directions go through UTF-8, so the umlauts in labels and notices survive the trip between
// QString and std::string.
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

// Replaces the whole content. Clearing deletes the old items, so selection and current item are
// lost and any QListWidgetItem pointer held from before is dangling afterwards.
void fuelle(QListWidget* w, const std::vector<std::string>& v) {
  w->clear();
  for (const auto& z : v) w->addItem(q(z));
}
}  // namespace

// Works in three stages whose order matters: create and place the widgets, connect them, then load
// logik_ and show its state. Laden and auffrischen stand at the end because auffrischen writes
// into nearly all of the widgets and must find them created. Widgets kept only in local variables
// are owned through their layouts' parent widgets and live as long as the window.
VuziAnalyse::VuziAnalyse(VuziDienste dienste, QWidget* parent) : QWidget(parent), logik_(std::move(dienste)) {
  setWindowTitle("Vuzi Steuerung");
  setObjectName("VuziAnalyse");
  auto* tabs = new QTabWidget(this);
  auto* seite = new QWidget;
  auto* g = new QGridLayout(seite);
  tabs->addTab(seite, "Analyse");
  auto* einst = new QWidget;
  tabs->addTab(einst, "Einstellungen");
  auto* gitter = new QTableWidget(0, 7);
  gitter->setHorizontalHeaderLabels(
      {"Sig.Nummer", "Signaltyp", "Signalzahl", "S:positiv", "S:negativ", "Ges.Punkte", "Punkte/Trade"});
  (new QGridLayout(einst))->addWidget(gitter, 0, 0);
  auto* haupt = new QGridLayout(this);
  haupt->addWidget(tabs, 0, 0);

  auto feld = [](const QString& t) {
    auto* e = new QLineEdit(t);
    e->setMaximumWidth(70);
    return e;
  };
  // Running row of the left column: r++ stands in the last addWidget of a row, so a control
  // inserted before it shares that row and all later rows move by themselves. The columns from 4
  // on use fixed row numbers instead and do not follow.
  int r = 0;
  combo1_ = new QComboBox;
  auto* frage = new QPushButton("&?");
  g->addWidget(combo1_, r, 0, 1, 2);
  g->addWidget(frage, r++, 2);
  lang_ = new QRadioButton("LONG");
  kurz_ = new QRadioButton("SHORT");
  lang_->setChecked(true);
  g->addWidget(lang_, r, 0);
  g->addWidget(kurz_, r++, 1);
  // auffrischen does not write start, end, tolerance, file prefix or debug number, so the texts
  // given here are the values that the first uebernehmen takes over. Fields backed by logik_.ini,
  // such as the reset ticks, get their start text replaced when the constructor ends.
  start_ = feld("1");
  ende_ = feld("0");
  g->addWidget(new QLabel("Starttick"), r, 0);
  g->addWidget(start_, r, 1);
  auto* plus = new QPushButton("+");
  auto* minus = new QPushButton("-");
  g->addWidget(plus, r, 2);
  g->addWidget(minus, r++, 3);
  g->addWidget(new QLabel("Endtick(0=alle)"), r, 0);
  g->addWidget(ende_, r++, 1);
  reset_ = feld("200");
  reset_->setToolTip("Nach wievielen Ticks ohne Signal wird der nächste WB analysiert");
  g->addWidget(new QLabel("Ticks Reset"), r, 0);
  g->addWidget(reset_, r++, 1);
  check2_ = new QCheckBox("Wechsellinie an/aus");
  wechsel_ = feld("4");
  g->addWidget(check2_, r, 0);
  g->addWidget(wechsel_, r++, 1);
  check3_ = new QCheckBox("Stoplinie an/aus");
  stop_ = feld("8");
  g->addWidget(check3_, r, 0);
  g->addWidget(stop_, r++, 1);
  check9_ = new QCheckBox("Trailingstop aktiv");
  g->addWidget(check9_, r++, 0);
  toleranz_ = feld("0.01");
  g->addWidget(new QLabel("Gleichheitstoleranz:"), r, 0);
  g->addWidget(toleranz_, r++, 1);
  prefix_ = feld("LSF");
  g->addWidget(new QLabel("-> Datei:"), r, 0);
  g->addWidget(prefix_, r++, 1);
  check7_ = new QCheckBox("auch  XL und XS");
  check8_ = new QCheckBox("auch CONF");
  check5_ = new QCheckBox("alte gelbe Markierung belassen !");
  g->addWidget(check7_, r, 0);
  g->addWidget(check8_, r++, 1);
  g->addWidget(check5_, r++, 0, 1, 2);
  g->addWidget(new QLabel("Folgende Texte einzeichnen:"), r++, 0, 1, 2);
  // Three rows of three: i = 5 lands in row r + 1, column 2. The position in kTextArten is also
  // the index into Check6, so the order of the boxes must stay that of the array.
  for (int i = 0; i < 9; ++i) {
    arten_[i] = new QCheckBox(VuziSteuerung::kTextArten[i]);
    arten_[i]->setChecked(true);
    g->addWidget(arten_[i], r + i / 3, i % 3);
  }
  r += 3;
  debug_ = feld("0");
  g->addWidget(new QLabel("Debug#"), r, 0);
  g->addWidget(debug_, r++, 1);
  label13_ = new QLabel;
  g->addWidget(label13_, r++, 0, 1, 4);
  // the run's progress over its bars
  auto* picture1 = new QProgressBar;
  picture1->setTextVisible(false);
  picture1->setMaximumHeight(12);
  picture1->setRange(0, 1);
  picture1->setValue(0);
  g->addWidget(picture1, r++, 0, 1, 4);
  // Called by logik_ during a run. With von = 1 and bis = 500 the range becomes 0 to 500, so the
  // first bar already shows as one step; the std::max keeps the range from turning empty when bis
  // lies below von. Zero for both clears the bar. The captured pointer stays valid because logik_
  // is destroyed before the window's child widgets.
  logik_.balken = [picture1](int32_t von, int32_t bis, int32_t bar) {
    if (von > 0 || bis > 0) picture1->setRange(von - 1, std::max(von, bis));
    if (von == 0 && bis == 0) picture1->reset();
    else picture1->setValue(std::clamp(bar, picture1->minimum(), picture1->maximum()));
  };
  auto* analyse = new QPushButton("Analyse durchführen");
  multi_ = new QPushButton("Multi-Lauf");
  g->addWidget(analyse, r, 0);
  g->addWidget(multi_, r++, 1);
  combo4_ = new QComboBox;
  auto* an = new QPushButton("alle ... AN");
  auto* aus = new QPushButton("alle ... AUS");
  label2_ = new QLabel(".");
  g->addWidget(an, r, 0);
  g->addWidget(aus, r, 1);
  g->addWidget(combo4_, r, 2);
  g->addWidget(label2_, r++, 3);
  list4_ = new QListWidget;
  // Each click toggles one day without dropping the others; uebernehmen reads the marks into
  // List4Auswahl, and auffrischen sets them again after refilling the list.
  list4_->setSelectionMode(QAbstractItemView::MultiSelection);
  g->addWidget(list4_, r++, 0, 1, 4);
  chartNr_ = feld("1");
  ticks_ = feld("100");
  offset_ = feld("50");
  g->addWidget(new QLabel("Chart Nr:"), r, 0);
  g->addWidget(chartNr_, r, 1);
  g->addWidget(new QLabel("Ticks:"), r, 2);
  g->addWidget(ticks_, r++, 3);
  g->addWidget(new QLabel("Offset:"), r, 0);
  g->addWidget(offset_, r, 1);
  auto* zeigen = new QPushButton("im Chart zeigen");
  g->addWidget(zeigen, r, 2);
  auto* zuruecksetzen = new QPushButton("Reset");
  g->addWidget(zuruecksetzen, r++, 3);
  connect(zuruecksetzen, &QPushButton::clicked, this, [this] {
    uebernehmen();
    logik_.ChartZuruecksetzen();
  });
  verborgen_ = new QLineEdit;
  auto* verbergen = new QPushButton("diese Texte NICHT zeigen");
  g->addWidget(verborgen_, r, 0, 1, 2);
  g->addWidget(verbergen, r++, 2);
  auto* loeschen = new QPushButton("VUZI Linien/Texte löschen");
  label14_ = new QLabel("Linien:");
  g->addWidget(loeschen, r, 0, 1, 2);
  g->addWidget(label14_, r++, 2);

  // right column: the engine's lists and the statistics
  list1_ = new QListWidget;
  list2_ = new QListWidget;
  list21_ = new QListWidget;
  list3_ = new QListWidget;
  list2b_ = new QListWidget;
  list21b_ = new QListWidget;
  list21_->hide();
  list2b_->hide();
  list21b_->hide();
  g->addWidget(list1_, 0, 4, 7, 2);
  auto* nummern = new QPushButton("Nummern A");
  auto* ticksA = new QPushButton("Ticks A");
  auto* nummernB = new QPushButton("Nummern B");
  auto* ticksB = new QPushButton("Ticks B");
  g->addWidget(nummern, 7, 4);
  g->addWidget(ticksA, 7, 5);
  g->addWidget(nummernB, 8, 4);
  g->addWidget(ticksB, 8, 5);
  // The four signal lists lie on the same grid cells. That works only while at most one is not
  // hidden: list2_ at the start, later the one picked by zeigeListe.
  for (QListWidget* l : {list2_, list21_, list2b_, list21b_}) g->addWidget(l, 9, 4, 8, 2);
  g->addWidget(list3_, 17, 4, 4, 2);
  auto* leeren = new QPushButton("Liste leeren");
  g->addWidget(leeren, 21, 4);
  auto* drucken = new QPushButton("Liste drucken");
  g->addWidget(drucken, 21, 5);
  // Walks the rule hit list line by line; a second click stops the walk.
  auto* regelLauf = new QPushButton("Regel-Lauf");
  regelLauf->setToolTip("Trefferliste der Regeln der Reihe nach zeigen");
  g->addWidget(regelLauf, 22, 4);
  connect(drucken, &QPushButton::clicked, this, [this] {
    tix::PlainList l(logik_.List2);
    tix::DruckeListbox(l, "");
  });
  connect(regelLauf, &QPushButton::clicked, this, [this] {
    uebernehmen();
    logik_.RegelLauf();
    auffrischen();
  });
  combo2_ = new QComboBox;
  auto* update = new QPushButton("update");
  auto* ausrufe = new QPushButton("!");
  ausrufe->setToolTip("alle GV berechnen auch für CONF");
  g->addWidget(combo2_, 0, 6, 1, 2);
  g->addWidget(update, 0, 8);
  g->addWidget(ausrufe, 0, 9);
  list5_ = new QListWidget;
  g->addWidget(list5_, 1, 6, 7, 4);
  combo3_ = new QComboBox;
  combo3_->addItems({"# Nummer", "Anzahl Signale", "Gewinn", "Gewinn je Signal"});
  g->addWidget(new QLabel("Sortierung..."), 8, 6);
  g->addWidget(combo3_, 8, 7, 1, 2);
  list6_ = new QListWidget;
  g->addWidget(list6_, 9, 6, 10, 4);
  labelx_ = new QLabel;
  g->addWidget(labelx_, 19, 6);
  auto* statSichern = new QPushButton("sichern");
  g->addWidget(statSichern, 19, 7);
  auto* statLaden = new QPushButton("laden");
  g->addWidget(statLaden, 21, 8);
  connect(statLaden, &QPushButton::clicked, this, [this] {
    logik_.StatistikLaden(s(combo2_->currentText()));
    auffrischen();
  });
  auto* grid = new QPushButton("G");
  g->addWidget(grid, 19, 9);
  // the statistics as a grid: every line of List6, its ";" fields as cells
  connect(grid, &QPushButton::clicked, this, [this, gitter, tabs] {
    // Old rows go first, so pressing the button again replaces the table instead of appending to
    // it.
    gitter->setRowCount(0);
    for (const std::string& z : logik_.List6) {
      const int r = gitter->rowCount();
      gitter->insertRow(r);
      const QStringList teile = q(z).split(';');
      // A line such as "3;XL;12" fills the first three cells and leaves the other four empty.
      // Fields past the seventh are dropped because the table has seven columns.
      for (int c = 0; c < teile.size() && c < 7; ++c) gitter->setItem(r, c, new QTableWidgetItem(teile[c]));
    }
    tabs->setCurrentIndex(1);
  });
  auto* lsgLoeschen = new QPushButton("löschen");
  g->addWidget(lsgLoeschen, 19, 8);
  regelListe_ = new QLineEdit;
  auto* einarbeiten = new QPushButton("Anzahl Signale einarbeiten");
  g->addWidget(regelListe_, 20, 6, 1, 2);
  g->addWidget(einarbeiten, 20, 8, 1, 2);
  auto* lodLoeschen = new QPushButton("Alle VUZI Kursdateien löschen");
  g->addWidget(lodLoeschen, 21, 6, 1, 2);
  auto* erzeugen = new QPushButton("Jetzt Tageskurse erzeugen");
  tage_ = new QLineEdit("7");
  tage_->setMaximumWidth(40);
  tage_->setToolTip("für wie viele Tage");
  label5_ = new QLabel;
  g->addWidget(erzeugen, 22, 6, 1, 2);
  g->addWidget(tage_, 22, 8);
  g->addWidget(label5_, 22, 9);
  connect(erzeugen, &QPushButton::clicked, this, [this] {
    uebernehmen();
    // The number of days is not among the fields that uebernehmen copies, so it is handed over
    // here, before the run that uses it.
    logik_.Text9 = s(tage_->text());
    logik_.TageskurseErzeugen();
    auffrischen();
  });
  // the four signal lists to and from their files
  auto* listenSichern = new QPushButton("sichern");
  auto* listenLaden = new QPushButton("laden");
  g->addWidget(listenSichern, 22, 5);
  g->addWidget(listenLaden, 23, 5);
  connect(listenSichern, &QPushButton::clicked, this, [this] { logik_.ListenSichern(); });
  connect(listenLaden, &QPushButton::clicked, this, [this] {
    logik_.ListenLaden();
    auffrischen();
  });
  auto* zeitgeber = new QTimer(this);
  // Only the one label is written, not the whole window: a full auffrischen every ten seconds
  // would overwrite fields the user is still typing in.
  connect(zeitgeber, &QTimer::timeout, this, [this] {
    logik_.Linienzahl();
    label14_->setText(q(logik_.Label14));
  });
  zeitgeber->start(10000);

  connect(frage, &QPushButton::clicked, this, [this] {
    logik_.TageAktualisieren();
    auffrischen();
  });
  connect(analyse, &QPushButton::clicked, this, &VuziAnalyse::analyseDurchfuehren);
  connect(multi_, &QPushButton::clicked, this, &VuziAnalyse::multiLauf);
  // Moves the start tick by d and analyses at once. The range stops one short of the int32_t
  // limits on either side, so the step cannot overflow: 2147483646 + 1 and -2147483647 - 1 both
  // still fit.
  auto schritt = [this](int d) {
    // A start tick that is no number is named and keeps the analysis from running.
    int32_t tick = 0;
    if (!tix::ZahlFeld("Starttick", s(start_->text()), core::Zahlbereich{-2147483647.0, 2147483646.0, true}, tick)) return;
    start_->setText(q(core::Str(tick + d)));
    analyseDurchfuehren();
  };
  connect(plus, &QPushButton::clicked, this, [schritt] { schritt(1); });
  connect(minus, &QPushButton::clicked, this, [schritt] { schritt(-1); });
  // uebernehmen comes first so that the days marked by hand are in List4Auswahl before TageWaehlen
  // works on the selection; auffrischen then shows the result in the list.
  auto waehlen = [this](bool ja) {
    uebernehmen();
    logik_.TageWaehlen(ja, s(combo4_->currentText()));
    auffrischen();
  };
  connect(an, &QPushButton::clicked, this, [waehlen] { waehlen(true); });
  connect(aus, &QPushButton::clicked, this, [waehlen] { waehlen(false); });
  connect(update, &QPushButton::clicked, this, [this] {
    logik_.SignalDateienAktualisieren();
    auffrischen();
  });
  // activated is sent only for a choice by the user. Refilling combo2_ in auffrischen therefore
  // does not start the statistics again.
  connect(combo2_, &QComboBox::activated, this, [this] {
    logik_.Statistik(s(combo2_->currentText()));
    auffrischen();
  });
  connect(combo3_, &QComboBox::activated, this, [this](int i) {
    // The sort order is the index of the entry in combo3_, so the order of the texts added there
    // is part of the meaning. It has to be set before Statistik builds the list anew.
    logik_.Combo3 = i;
    logik_.Statistik(s(combo2_->currentText()));
    auffrischen();
  });
  connect(ausrufe, &QPushButton::clicked, this, [this] { logik_.Punkte(s(combo2_->currentText())); });
  connect(lsgLoeschen, &QPushButton::clicked, this, [this] {
    logik_.LsgLoeschen();
    auffrischen();
  });
  connect(lodLoeschen, &QPushButton::clicked, this, [this] { logik_.LodLoeschen(); });
  connect(statSichern, &QPushButton::clicked, this, [this] { logik_.StatistikSichern(s(combo2_->currentText())); });
  connect(einarbeiten, &QPushButton::clicked, this, [this] {
    uebernehmen();
    logik_.Einarbeiten();
  });
  // Empties the lists in logik_, not the widgets: a list cleared only on screen would return with
  // the next auffrischen. The file list and the statistics, List5 and List6, stay.
  connect(leeren, &QPushButton::clicked, this, [this] {
    for (auto* l : {&logik_.List2, &logik_.List21, &logik_.List2b, &logik_.List21b, &logik_.List1, &logik_.List3})
      l->clear();
    auffrischen();
  });
  // one of the four signal lists is shown
  const auto zeigeListe = [this](QListWidget* w) {
    for (QListWidget* l : {list2_, list21_, list2b_, list21b_}) l->setVisible(l == w);
  };
  connect(nummern, &QPushButton::clicked, this, [zeigeListe, this] { zeigeListe(list2_); });
  connect(ticksA, &QPushButton::clicked, this, [zeigeListe, this] { zeigeListe(list21_); });
  connect(nummernB, &QPushButton::clicked, this, [zeigeListe, this] { zeigeListe(list2b_); });
  connect(ticksB, &QPushButton::clicked, this, [zeigeListe, this] { zeigeListe(list21b_); });
  // Shows the current line of the visible signal list in the chart. uebernehmen runs first so that
  // chart number, ticks and offset are the ones in the fields; without a current line nothing more
  // happens.
  auto zeige = [this] {
    uebernehmen();
    QListWidget* l = nullptr;
    // isHidden tells whether the list itself was hidden. isVisible would also be false while the
    // other tab is in front, and then no list would be found.
    for (QListWidget* k : {list2_, list21_, list2b_, list21b_})
      if (!l && !k->isHidden()) l = k;
    if (!l || !l->currentItem()) return;
    std::string t = s(l->currentItem()->text());
    // The tick lists carry a prefix up to the first "=", which is cut off: "7=1200" passes on
    // "1200". A line without "=" is passed whole.
    if (l == list21_ || l == list21b_) t = t.substr(t.find('=') == std::string::npos ? 0 : t.find('=') + 1);
    logik_.ZeigeChart(t);
  };
  connect(zeigen, &QPushButton::clicked, this, zeige);
  connect(list2_, &QListWidget::itemDoubleClicked, this, zeige);
  connect(list21_, &QListWidget::itemDoubleClicked, this, zeige);
  // The B lists jump to the chart on a single click, the A lists above on a double click.
  connect(list2b_, &QListWidget::itemClicked, this, zeige);
  connect(list21b_, &QListWidget::itemClicked, this, zeige);
  connect(list5_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
    uebernehmen();
    logik_.ZeigeChart2(s(it->text()));
  });
  connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { list1_->setToolTip(it->text()); });
  connect(list1_, &QListWidget::itemDoubleClicked, this, [this] {
    logik_.List1.clear();
    auffrischen();
  });
  connect(list3_, &QListWidget::itemDoubleClicked, this, [this] {
    logik_.List3.clear();
    auffrischen();
  });
  connect(list6_, &QListWidget::itemDoubleClicked, this, [this] {
    logik_.List6.clear();
    auffrischen();
  });
  connect(list3_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    // The number is read from the item before the analysis starts, because the auffrischen at its
    // end refills list3_ and deletes the item. Through debug_ it reaches logik_ in the uebernehmen
    // of the same call.
    debug_->setText(q(core::Str(static_cast<int32_t>(std::lround(tix::ValVorn(s(it->text())))))));
    analyseDurchfuehren();
  });
  connect(verbergen, &QPushButton::clicked, this, [this] {
    uebernehmen();
    logik_.TexteVerbergen();
  });
  // textEdited fires for typing but not for setText, so auffrischen can write this field without
  // triggering the handler.
  connect(verborgen_, &QLineEdit::textEdited, this, [this] {
    uebernehmen();
    logik_.TexteVerbergen();
  });
  connect(loeschen, &QPushButton::clicked, this, [this] {
    logik_.VuziLinienLoeschen();
    auffrischen();
  });

  tix::MachSkin(this, 0);
  // Laden sets up logik_ and auffrischen then shows it. Calling uebernehmen in between would
  // replace the loaded settings with the start texts of the widgets.
  logik_.Laden();
  auffrischen();
}

VuziAnalyse::~VuziAnalyse() = default;

// The fields are taken over before Entladen, so that it works with the last input even if no
// button was pressed after typing. The true is passed on to the report of refused numbers.
void VuziAnalyse::closeEvent(QCloseEvent* e) {
  uebernehmen(true);
  logik_.Entladen();
  QWidget::closeEvent(e);
}

// Copies the widgets into logik_. While auffrischen is filling them it returns at once, since a
// signal sent in that phase would otherwise write half-filled widgets over the state being shown.
// It does not rebuild any list, so items stay valid across the call.
void VuziAnalyse::uebernehmen(bool ohneWarten) {
  if (fuellt_) return;
  VuziSteuerung& l = logik_;
  l.Combo1 = s(combo1_->currentText());
  l.RichtungWahl = kurz_->isChecked() ? -1 : 1;
  // The numbers through the number road: a refused one is named once, keeps the value in force
  // and its field shows it again.
  tix::Zahleingabe e;
  const core::Zahlbereich ticks{-2147483647.0, 2147483646.0, true};
  tix::ZahltextFeld(&e, "Starttick", start_, ticks, l.Text1[0]);
  tix::ZahltextFeld(&e, "Endtick(0=alle)", ende_, ticks, l.Text1[1]);
  tix::ZahltextFeld(&e, "Ticks Reset", reset_, ticks, l.ini.Text2);
  tix::ZahltextFeld(&e, "Wechsellinie an/aus", wechsel_, core::zahlbereich::Kurs, l.ini.Text3);
  tix::ZahltextFeld(&e, "Stoplinie an/aus", stop_, core::zahlbereich::Kurs, l.ini.Text4);
  l.ini.Text5 = s(verborgen_->text());
  tix::ZahltextFeld(&e, "Chart Nr:", chartNr_, core::zahlbereich::Int16, l.ini.Text6);
  tix::ZahltextFeld(&e, "Ticks:", ticks_, ticks, l.ini.Text7);
  tix::ZahltextFeld(&e, "Offset", offset_, ticks, l.ini.Text8);
  tix::ZahltextFeld(&e, "Gleichheitstoleranz:", toleranz_, core::zahlbereich::Kurs, l.Text13);
  // The chosen rule's number too: a text no rule number can be is named, not rounded into an error.
  tix::ZahltextFeld(&e, "Debug#", debug_, ticks, l.Text10);
  e.melden(ohneWarten);
  l.ini.Text12 = s(regelListe_->text());
  l.ini.Check2 = check2_->isChecked();
  l.ini.Check3 = check3_->isChecked();
  l.ini.Check9 = check9_->isChecked();
  l.Check5 = check5_->isChecked();
  l.Check7 = check7_->isChecked();
  l.Check8 = check8_->isChecked();
  for (int i = 0; i < 9; ++i) l.Check6[i] = arten_[i]->isChecked();
  l.Text11 = s(prefix_->text());
  // Must follow the check of debug_: Gewaehlt gets the number in force, not a text that was just
  // refused.
  l.Gewaehlt(l.Text10);
  // The flags are sized to List4 and start as false; only rows that exist in both the widget and
  // List4 are then copied, so a difference in length cannot index past either.
  l.List4Auswahl.assign(l.List4.size(), false);
  for (int i = 0; i < list4_->count() && i < static_cast<int>(l.List4.size()); ++i)
    l.List4Auswahl[i] = list4_->item(i)->isSelected();
}

// Shows the state of logik_. Settings typed but not yet taken over are replaced, so a handler that
// needs them calls uebernehmen beforehand. fuellt_ is cleared only on the last line: an early
// return added in between would leave uebernehmen switched off for good.
void VuziAnalyse::auffrischen() {
  fuellt_ = true;
  VuziSteuerung& l = logik_;
  const QString tag = combo1_->currentText();
  combo1_->clear();
  for (const auto& n : l.Combo1Liste) combo1_->addItem(q(n));
  // If the stored name is not in the list, the combo box stays on its first entry, and the next
  // uebernehmen makes that entry the chosen day file. With an empty list the choice becomes an
  // empty text.
  combo1_->setCurrentText(q(l.Combo1));
  fuelle(list4_, l.List4);
  for (int i = 0; i < list4_->count() && i < static_cast<int>(l.List4Auswahl.size()); ++i)
    list4_->item(i)->setSelected(l.List4Auswahl[i]);
  // Filled once only, so the entry the user picked here survives later refreshes.
  if (combo4_->count() == 0)
    for (const auto& m : l.Combo4) combo4_->addItem(q(m));
  reset_->setText(q(l.ini.Text2));
  wechsel_->setText(q(l.ini.Text3));
  stop_->setText(q(l.ini.Text4));
  verborgen_->setText(q(l.ini.Text5));
  chartNr_->setText(q(l.ini.Text6));
  ticks_->setText(q(l.ini.Text7));
  offset_->setText(q(l.ini.Text8));
  regelListe_->setText(q(l.ini.Text12));
  check2_->setChecked(l.ini.Check2);
  check3_->setChecked(l.ini.Check3);
  check9_->setChecked(l.ini.Check9);
  fuelle(list1_, l.List1);
  fuelle(list2_, l.List2);
  fuelle(list21_, l.List21);
  fuelle(list2b_, l.List2b);
  fuelle(list21b_, l.List21b);
  fuelle(list3_, l.List3);
  // This choice is kept only in the widget, so its text is remembered across the refill. If the
  // file has left the list, the first entry becomes current.
  const QString datei = combo2_->currentText();
  combo2_->clear();
  for (const auto& n : l.Combo2) combo2_->addItem(q(n));
  if (!datei.isEmpty()) combo2_->setCurrentText(datei);
  fuelle(list5_, l.List5);
  fuelle(list6_, l.List6);
  labelx_->setText(q(l.labelx));
  label5_->setText(q(l.Label5));
  label2_->setText(q(l.Label2.empty() ? "." : l.Label2));
  label13_->setText(q(l.Label13));
  label14_->setText(q(l.Label14));
  // Follows the flag in logik_, so the caption returns to its normal text at the first refresh
  // after a run has ended.
  multi_->setText(l.multiLaufAktiv ? "STOP" : "Multi-Lauf");
  (void)tag;
  fuellt_ = false;
}

// The full round for a single run. Since the refresh refills the lists, callers must not use list
// items afterwards.
void VuziAnalyse::analyseDurchfuehren() {
  uebernehmen();
  logik_.Analyse();
  auffrischen();
}

void VuziAnalyse::multiLauf() {
  uebernehmen();
  // The state before the call tells the two uses of the button apart. The first click finds no
  // run, sets the caption to "STOP" and stays inside MultiLauf until the run is over. A click that
  // arrives during the run, through the event processing offered to logik_, is nested in that
  // call; it passes the click on and leaves the refresh to the outer call, which still has to
  // finish.
  const bool lief = logik_.multiLaufAktiv;
  if (!lief) multi_->setText("STOP");
  logik_.MultiLauf();
  if (!lief) auffrischen();
}

namespace {
// Connects logik_ with the running program. The window itself only takes a VuziDienste, which is
// why the tests can build it with their own callbacks or with none.
VuziDienste echteDienste() {
  VuziDienste d;
  d.hinweis = [](const std::string& t) { tix::Hinweis(t, 0); };
  // Only the answer code 6 gives true; any other reply counts as no.
  d.frage = [](const std::string& t) { return tix::Frage(t) == 6; };
  // Linear search from index 1, with 0 as the answer for an unknown name. The ticker is trimmed on
  // the right before comparing, the name searched for is not, so it must come without trailing
  // blanks. With equal tickers the lowest index wins.
  d.wpSuchen = [](const std::string& name) -> int32_t {
    for (int i = 1; i <= tix::WPAnzahl[0] && i < static_cast<int>(tix::WPTabelle.size()); ++i)
      if (core::RTrim(tix::WPTabelle[i].Ticker) == name) return i;
    return 0;
  };
  d.tickSuchen = [](int32_t wp, double zeit) -> int32_t {
    if (wp <= 0) return 0;
    // Starts at 0, the same answer as for an invalid security, in case the search leaves it
    // unchanged.
    int32_t nr = 0;
    tix::TickSatz t;
    tix::suche_tick(static_cast<int16_t>(wp), zeit, 2, nr, t);
    return nr;
  };
  d.markeZeichnen = [](const VuziMarkenSatz& m) {
    // A security number outside the table gives an empty name instead of a read past its end.
    const std::string name =
        m.wp > 0 && m.wp < static_cast<int32_t>(tix::WPTabelle.size()) ? core::Trim(tix::WPTabelle[m.wp].Ticker) : "";
    tix::Ge_add(m.farbe, m.farbe, m.zeitAnker1, m.zeitAnker2, 1, 0, static_cast<int16_t>(m.wp), 3, m.satz1, m.preis1,
                m.satz2, m.preis2, m.text, name, 1, 1, 1, 0);
  };
  d.markenLoeschen = [](int32_t wp, const std::string& praefix, double von, double bis) {
    const std::string name =
        wp > 0 && wp < static_cast<int32_t>(tix::WPTabelle.size()) ? core::Trim(tix::WPTabelle[wp].Ticker) : "";
    tix::Ge_loeschen(name, 0, praefix, von, bis);
  };
  d.objektAnzahl = [] { return tix::GeAnzahl; };
  // the chart windows of the security (all of them for 0), rebuilt in full
  d.chartsNeuZeichnen = [](int32_t wp) {
    for (int16_t n = 1; n <= 30; ++n) {
      tix::ChartSatz& c = tix::ChartFenster[n];
      // Skips windows without a security. With wp = 5 only the windows showing security 5 are
      // rebuilt, with wp = 0 all that are in use.
      if (c.WP == 0 || (wp != 0 && c.WP != wp)) continue;
      c.Bauart = 0;
      tix::panels::chart_auffrischen(c.WP, n);
    }
  };
  d.chartAufDatum = [](int16_t fenster, const std::string& zeit, float spanne, int32_t offset) {
    // Date, span and offset travel to the chart in global variables, so they have to be set before
    // chart_auf_datum is called. They are set even for a window number outside 1 to 30, where no
    // chart is moved.
    tix::BereichDatum = zeit;
    tix::BereichZeitraum = spanne;
    tix::BereichOffset = offset;
    if (fenster >= 1 && fenster <= 30) tix::chart_auf_datum(fenster);
  };
  d.ausgeblendeteTexte = [](const std::string& t) { tix::AusblendTexte = t; };
  d.ereignisse = [] { QCoreApplication::processEvents(); };
  d.textZeigen = [](const std::string& p) { tix::ZeigeText(p); };
  d.chartWP = [](int16_t c) -> int32_t { return c >= 1 && c <= 30 ? tix::ChartFenster[c].WP : 0; };
  d.wpName = [](int32_t wp) -> std::string {
    return wp > 0 && wp < static_cast<int32_t>(tix::WPTabelle.size()) ? tix::WPTabelle[wp].Ticker : "";
  };
  // Reads where a chart stands. It returns false and leaves both outputs untouched if the window
  // number or its security is out of range, so the caller must test the result before using them.
  d.chartPosition = [](int16_t c, double& zeit, float& spanne) {
    if (c < 1 || c > 30) return false;
    const tix::ChartSatz& ch = tix::ChartFenster[c];
    if (ch.WP <= 0 || ch.WP >= static_cast<int16_t>(tix::WPTabelle.size())) return false;
    tix::TickSatz t;
    // With TickZeiger at 5000 and SichtBalken at 100, the time comes from record 4900. With
    // FreiRechts at 10 the span becomes -110: a count of ticks is handed over as a negative
    // number.
    tix::lies_trade2(ch.WP, tix::WPTabelle[ch.WP].TickZeiger - ch.SichtBalken, t);
    zeit = t.Datum;
    spanne = -static_cast<float>(ch.SichtBalken + ch.FreiRechts);
    return true;
  };
  // Has a day file written by the chart's own painting. The request must stand before the refresh,
  // and Bauart = 0 makes the chart build anew. The painting has to happen within
  // chart_auffrischen, because the request is withdrawn right after it. For a window number
  // outside 1 to 30 nothing is requested and no file appears.
  d.tagesDateiAnfordern = [](int16_t c, const std::string& name) {
    if (c < 1 || c > 30) return;
    tix::DatenExportAn = 1;
    tix::DatenExportDatei = name;
    tix::ChartFenster[c].Bauart = 0;
    tix::panels::chart_auffrischen(tix::ChartFenster[c].WP, c);
    // a chart that did not paint leaves no request behind for the next one
    tix::DatenExportAn = 0;
    tix::DatenExportDatei.clear();
  };
  return d;
}
}  // namespace

void ZeigeVuziAnalyse() {
  // A reference to the shared slot, so the assignment below is what later calls find. Closing
  // deletes the window, the QPointer then turns null by itself, and the next call builds a new
  // one; while it is open, the existing window is only brought forward.
  QPointer<VuziAnalyse>& f = tix::FormInstanz<VuziAnalyse>();
  if (!f) {
    f = new VuziAnalyse(echteDienste());
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  tix::Showup(f);
  f->activateWindow();
}

// Has to run before the menu looks the name up. The three numbers a menu target receives are
// ignored here.
void RegistriereVuzi() {
  tix::menue_ziele::Setze("VuziAnalyse", [](int16_t, int16_t, int16_t) { ZeigeVuziAnalyse(); });
}

}  // namespace vuzi

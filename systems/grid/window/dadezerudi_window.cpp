/*
 * Builds and drives a window that loads price data for one range, searches a grid of parameter
 * values for good settings, back-tests them and draws the chosen one. Data flows through the
 * shared members: datenladen fills satz_ and tab_, rasterlauf works on both, and zeigelauf hands
 * them to the graph hook. The constructor only sets up widgets and connections; ZeigeDadezerudi
 * shows the window and then calls starten, which reads the stored settings and loads the first
 * data. Long runs stay on the same thread and process events in between, so the stop buttons work
 * through flags that the run polls.
 */
#include "systems/grid/window/dadezerudi_window.h"
#include "core/number_fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "charts/windows/chart_windows.h"
#include "charts/mouse/mouse_state.h"
#include "charts/windows/window_arrangement.h"
#include "core/date_texts.h"
#include "core/program_globals.h"
#include "data/quotes/tick_search.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/text_file.h"
#include "core/skins.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"

namespace grid {

// One open flag per window number 0 to 5: the constructor writes -1 and the destructor writes 0.
std::array<int16_t, 6> DadezerudiOffen{};
RasterGraph rasterGraph;
// These hooks and rasterGraph may be empty, so the code here tests each one before calling it.
std::function<std::string(QWidget*)> grafikZustandHolen;
std::function<void(QWidget*, const std::string&)> grafikZustandSetzen;
std::function<void(QWidget*)> grafikZoomZurueck;
// Side channel to rasterGraph: zeigelauf refills it right before drawing, because the call itself
// does not carry these options.
GrafikOptionen grafikOptionen;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }
// The QPointer entries turn null by themselves when a window is deleted, so a closed window leaves
// no dangling entry. ZeigeDadezerudi uses slots 1 to 5.
std::array<QPointer<DadezerudiFenster>, 6>& fenster() {
  static std::array<QPointer<DadezerudiFenster>, 6> f;
  return f;
}
}  // namespace

namespace {
// A row cell: a label whose click opens the floating field over it.
class Zelle : public QLabel {
public:
  Zelle(const QString& t, std::function<void()> klick) : QLabel(t), klick_(std::move(klick)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumWidth(60);
    setAutoFillBackground(true);
  }

protected:
  void mousePressEvent(QMouseEvent*) override {
    if (klick_) klick_();
  }

private:
  std::function<void()> klick_;
};
}  // namespace

// Creates the whole widget tree but loads no price data. Layouts and parents own the widgets, so
// nothing is deleted by hand.
DadezerudiFenster::DadezerudiFenster(int16_t nummer, const tix::ChartBereichSatz& bereich, QWidget* parent)
    : QWidget(parent), nummer_(nummer), bereich_(bereich) {
  setWindowTitle("Dadezerudi");
  setObjectName("dadezerudi");
  setFocusPolicy(Qt::StrongFocus);
  frame11_ = new QWidget(this);
  grafik_ = new QWidget(frame11_);
  grafik_->setObjectName("Pesgo1");
  // Second name for the same widget; zeigelauf passes it to the graph hook.
  Pesgo1 = grafik_;
  (new QVBoxLayout(grafik_))->setContentsMargins(0, 0, 0, 0);
  titel_ = new QLabel;
  titel_->setWordWrap(true);
  titel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  grafik_->layout()->addWidget(titel_);

  // the optimisation frame
  frame1_ = new QGroupBox("&Optimierung", frame11_);
  auto* g = new QGridLayout(frame1_);
  combo1_ = new QComboBox;
  combo1_->addItems({"Dadezerudi Dual", "Dadezerudi Tripel"});
  g->addWidget(combo1_, 0, 0, 1, 2);
  g->addWidget(new QLabel("von"), 1, 1);
  g->addWidget(new QLabel("bis"), 1, 2);
  g->addWidget(new QLabel("Schritt"), 1, 3);
  // Row i of the grid sits in layout row i + 2, below the combo box and the headings; column k
  // sits in layout column k + 1, right of the row label. Each cell starts as from 0, to 0, step 1.
  for (int i = 0; i < kZeilen; ++i) {
    lab_[i] = new QLabel(kZeilenNamen[i]);
    g->addWidget(lab_[i], i + 2, 0);
    const char* vorgabe[3] = {"0", "0", "1"};
    for (int k = 0; k < 3; ++k) {
      zellen_[i][k] = new Zelle(vorgabe[k], [this, i, k] { cclick(i, k); });
      g->addWidget(zellen_[i][k], i + 2, k + 1);
    }
  }
  // Running layout row: r++ stands at the last widget of a row, so widgets added with a plain r
  // before it share that row.
  int r = kZeilen + 2;
  auto glaettung = [] {
    auto* c = new QComboBox;
    c->addItems({"lin", "exp", "ari"});
    return c;
  };
  combo2_ = glaettung();
  combo3_ = glaettung();
  combo5_ = glaettung();
  g->addWidget(combo2_, r, 0);
  g->addWidget(combo3_, r, 1);
  g->addWidget(combo5_, r++, 2);
  check1_ = new QCheckBox("Nullinie gleitend nachführen");
  check6_ = new QCheckBox("Rückschlag gleitend");
  check7_ = new QCheckBox(".. mit neuer Nullinie");
  g->addWidget(check1_, r++, 0, 1, 3);
  g->addWidget(check6_, r, 0, 1, 2);
  g->addWidget(check7_, r++, 2, 1, 2);
  g->addWidget(new QLabel("Min.Gewinn"), r, 0);
  minGewinn_ = new QLineEdit("0");
  g->addWidget(minGewinn_, r++, 1);
  berechnen_ = new QPushButton("&Berechnung");
  stop_ = new QPushButton("&STOP");
  stop_->hide();
  endeKnopf_ = new QPushButton("Ende");
  aktuell_ = new QPushButton("&aktuell");
  real_ = new QPushButton("&Real");
  auto* backtest = new QPushButton("&Backtest");
  g->addWidget(berechnen_, r, 0);
  g->addWidget(stop_, r, 1);
  g->addWidget(endeKnopf_, r++, 2);
  g->addWidget(aktuell_, r, 0);
  g->addWidget(real_, r, 1);
  g->addWidget(backtest, r++, 2);
  fortschritt_ = new QLabel;
  g->addWidget(fortschritt_, r++, 0, 1, 4);
  combo4_ = new QComboBox;
  g->addWidget(combo4_, r++, 0, 1, 4);
  // the floating field over the clicked cell
  text4_ = new QLineEdit(frame1_);
  text4_->hide();
  connect(text4_, &QLineEdit::textChanged, this, [this](const QString& t) {
    // While cclick fills the field, a text change is no user input and must not reach a cell.
    if (text4Fuellt_ || !text4Ziel_) return;
    text4Ziel_->setText(t);
    // a "von" above "bis" pulls "bis" along
    for (int i = 0; i < kZeilen; ++i)
      if (text4Ziel_ == zellen_[i][0]) {
        // Both texts are checked as numbers first. With "bis" at 10, typing 20 into "von" sets
        // "bis" to 20; typing 5 leaves it. An unreadable "bis" is replaced as well, while an
        // unreadable "von" changes nothing in "bis".
        const core::Zahlpruefung von = core::PruefeZahltext(s(t), core::zahlbereich::Single);
        const core::Zahlpruefung bis = core::PruefeZahltext(s(zellen_[i][1]->text()), core::zahlbereich::Single);
        if (von && (!bis || *bis.wert < *von.wert)) zellen_[i][1]->setText(t);
      }
  });
  // Hiding is enough here, since textChanged has already copied every keystroke into the cell.
  connect(text4_, &QLineEdit::editingFinished, text4_, &QWidget::hide);

  // the protocol frame
  frame2_ = new QGroupBox("&Protokoll", frame11_);
  auto* p = new QGridLayout(frame2_);
  check4_ = new QCheckBox("an");
  auto* druck = new QPushButton("&Druck");
  p->addWidget(check4_, 0, 0);
  p->addWidget(druck, 0, 1);
  list2_ = new QListWidget;
  p->addWidget(list2_, 1, 0, 1, 2);

  // the chart settings below the graph
  frame3_ = new QGroupBox("&Chart-Einstellungen", frame11_);
  auto* c = new QHBoxLayout(frame3_);
  auto* signale = signale_ = new QCheckBox("&Signale zeigen");
  auto* zoombar = zoombar_ = new QCheckBox("Zoombar");
  auto* plusMinus = plusMinus_ = new QCheckBox("+-");
  connect(signale, &QCheckBox::clicked, this, [this] { zeigelauf(); });
  connect(plusMinus, &QCheckBox::clicked, this, [this] { zeigelauf(); });
  // The zoom setting travels with the drawn graph: a redraw hands it over, keeping a zoom.
  connect(zoombar, &QCheckBox::clicked, this, [this] { zeigelauf(); });
  auto* update = new QPushButton("&Update");
  auto* zoomZurueck = new QPushButton("Zoom zurück");
  zurueck_ = new QPushButton("zurück zur Optimierung");
  zurueck_->hide();
  maxEinh_ = new QLineEdit("10000");
  maxEinh_->setMaximumWidth(70);
  for (QWidget* w : std::initializer_list<QWidget*>{signale, zoombar, plusMinus, update, zoomZurueck, zurueck_})
    c->addWidget(w);
  auto* maxLabel = new QLabel("&Max.Einh.");
  maxLabel->setBuddy(maxEinh_);
  c->addWidget(maxLabel);
  c->addWidget(maxEinh_);
  c->addStretch(1);
  connect(update, &QPushButton::clicked, this, [this] { zeigelauf(); });
  // The zoom is reset before the redraw, so that zeigelauf draws from the reset state.
  connect(zoomZurueck, &QPushButton::clicked, this, [this] {
    if (grafikZoomZurueck) grafikZoomZurueck(grafik_);
    zeigelauf();
  });
  // a click on the frame itself redraws the chart
  frame3_->installEventFilter(this);
  connect(maxEinh_, &QLineEdit::editingFinished, this, [this] { zeigelauf(); });

  // the back-test frame over the optimisation frame
  frame5_ = new QGroupBox("&Backtest", frame11_);
  auto* bt = new QGridLayout(frame5_);
  auto* zeitLabel = new QLabel("&Zeitbereich");
  bt->addWidget(zeitLabel, 0, 0);
  text11_ = new QLineEdit("010100");
  zeitLabel->setBuddy(text11_);
  text12_ = new QLineEdit;
  bt->addWidget(text11_, 0, 1);
  bt->addWidget(text12_, 0, 2);
  const char* laeufe[3] = {"&1 Lauf", "&Multi-Lauf", "&Detail"};
  for (int k = 0; k < 3; ++k) {
    auto* knopf = new QPushButton(laeufe[k]);
    bt->addWidget(knopf, 1, k);
    // The button's index k is the run type: backtestLauf casts 0, 1 or 2 straight to BacktestArt,
    // so the button order has to match that enum.
    connect(knopf, &QPushButton::clicked, this, [this, k] { backtestLauf(k); });
  }
  command21_ = new QPushButton("&STOP");
  command21_->hide();
  auto* beenden = new QPushButton("&Beenden");
  // "Drucken" and "-> Datei" have no function of their own
  auto* drucken = new QPushButton("Drucken");
  auto* datei = new QPushButton("&-> Datei");
  bt->addWidget(command21_, 2, 0);
  bt->addWidget(beenden, 2, 1);
  bt->addWidget(drucken, 3, 0);
  bt->addWidget(datei, 3, 1);
  label8_ = new QLabel;
  bt->addWidget(label8_, 4, 0, 1, 3);
  list3_ = new QListWidget;
  bt->addWidget(list3_, 5, 0, 1, 3);
  frame5_->hide();
  connect(backtest, &QPushButton::clicked, this, [this] { backtestOeffnen(); });
  connect(beenden, &QPushButton::clicked, this, [this] { backtestBeenden(); });
  // Only raises a flag, which the back-test reads through u.stop. The click can arrive during a
  // run because u.ereignisse processes pending events.
  connect(command21_, &QPushButton::clicked, this, [this] {
    backtestStop_ = true;
    command21_->hide();
  });
  connect(list3_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { backtestKlick(list3_->row(it)); });

  timer2_ = new QTimer(this);
  connect(aktuell_, &QPushButton::clicked, this, [this] { aktualisieren(); });
  // live mode: a poll every second, one update per new tick
  connect(real_, &QPushButton::clicked, this, [this] {
    // Live mode needs a calculated setting: berechnung sets Berechnet to -1, and aktualisieren
    // repeats the raster run only when it is not 0.
    if (satz_.Berechnet == 0) {
      tix::Hinweis("Bitte zuerst eine Einstellung auswählen!", 0);
      return;
    }
    liveAn(true);
    timer2_->start(1000);
    // The first poll runs at once instead of waiting for the timer's first second to pass.
    liveTick();
  });
  connect(zurueck_, &QPushButton::clicked, this, [this] {
    timer2_->stop();
    liveAn(false);
  });
  connect(timer2_, &QTimer::timeout, this, [this] { liveTick(); });
  // the protocol print-out: rmove.txt in the working folder, opened in the text viewer
  connect(druck, &QPushButton::clicked, this, [this] {
    // With no working folder set, the relative name puts the file into the process's current
    // directory.
    const std::string pfad = tix::Arbeitsordner.empty() ? "rmove.txt" : tix::Arbeitsordner + "/rmove.txt";
    try {
      core::TextWriter w(pfad);
      for (const auto& z : prot_) w.line(z);
      w.commit();
      tix::ZeigeText(pfad);
    } catch (...) {
      tix::Hinweis("Die Datei " + pfad + " konnte nicht geschrieben werden.", 0);
    }
  });

  // The combo index is the variant itself: 0 is Dual, 1 is Tripel. Reordering the entries would
  // change what Variante means.
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    satz_.Variante = static_cast<int16_t>(i);
    zeilenSichtbar();
  });
  // activated fires on a user's choice but not on setCurrentIndex, so filling the boxes in starten
  // does not run these handlers; starten sets the three states to 0 itself.
  connect(combo2_, &QComboBox::activated, this, [this] { satz_.KurzerGDStand = 0; });
  connect(combo3_, &QComboBox::activated, this, [this] { satz_.LangerGDStand = 0; });
  connect(combo5_, &QComboBox::activated, this, [this] { satz_.TripelGDStand = 0; });
  connect(combo4_, &QComboBox::activated, this, [this] { eindurchgang(); });
  connect(check4_, &QCheckBox::toggled, this, [this](bool an) { lauf_.protokoll = an; });
  connect(berechnen_, &QPushButton::clicked, this, [this] { berechnung(); });
  // Sets the flag that the optimiser polls through u.abbruch and restores the buttons at once;
  // berechnung restores them again when it returns.
  connect(stop_, &QPushButton::clicked, this, [this] {
    abbruch_ = true;
    stop_->hide();
    berechnen_->show();
    for (QPushButton* k : {endeKnopf_, aktuell_, real_}) k->setEnabled(true);
  });
  connect(endeKnopf_, &QPushButton::clicked, this, [this] { ende(); });

  // lauf_ keeps a bare pointer to prot_, so prot_ has to live as long as lauf_ is used.
  // eindurchgang and the print button read the protocol lines from there.
  lauf_.List2 = &prot_;
  lauf_.ereignisse = [] { QCoreApplication::processEvents(); };
  satz_.Vorlauf = 10;
  if (nummer_ >= 0 && nummer_ <= 5) DadezerudiOffen[nummer_] = -1;
  // The graph's saved state is restored only if the hook is set and the file exists; psichern is
  // the counterpart that writes it on closing.
  if (grafikZustandSetzen && tix::DateiDa(kGrafikZustandDatei) != 0)
    grafikZustandSetzen(grafik_, tix::LiesRoh(kGrafikZustandDatei));
  zeilenSichtbar();
  resize(1000, 640);
  // the colour scheme on the window, the skin on its frames
  tix::MachSkin(this, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{frame11_, frame1_, frame2_, frame3_, frame5_}) tix::SkinFenster(w);
}

DadezerudiFenster::~DadezerudiFenster() {
  // the flag follows the window: a closed window no longer counts as open
  if (nummer_ >= 0 && nummer_ <= 5) DadezerudiOffen[nummer_] = 0;
}

// Row 9 and combo5_ belong to variant 1 alone. Hiding does not clear them: gitter still returns
// the texts of row 9.
void DadezerudiFenster::zeilenSichtbar() {
  const bool tripel = satz_.Variante == 1;
  lab_[9]->setVisible(tripel);
  for (QLabel* z : zellen_[9]) z->setVisible(tripel);
  combo5_->setVisible(tripel);
}

// Writes the labels directly and so bypasses the handler of text4_: a stored "von" above its "bis"
// stays as it was stored.
void DadezerudiFenster::setzeZeile(int i, const std::string& von, const std::string& bis, const std::string& schritt) {
  zellen_[i][0]->setText(q(von));
  zellen_[i][1]->setText(q(bis));
  zellen_[i][2]->setText(q(schritt));
}

// Collects the cell texts unparsed; checking them is left to whoever receives the grid, here
// rasterberechnung and SchreibRmo.
RasterGitter DadezerudiFenster::gitter() const {
  RasterGitter g;
  for (int i = 0; i < kZeilen; ++i) {
    g.von[i] = s(zellen_[i][0]->text());
    g.bis[i] = s(zellen_[i][1]->text());
    g.schritt[i] = s(zellen_[i][2]->text());
  }
  return g;
}

// Moves the single edit field over the clicked cell and makes that cell its target. Row or column
// values outside the grid are ignored.
void DadezerudiFenster::cclick(int zeile, int spalte) {
  if (zeile < 0 || zeile >= kZeilen || spalte < 0 || spalte > 2) return;
  QLabel* l = zellen_[zeile][spalte];
  // The guard must be up before setText: text4Ziel_ still points to the previous cell then, and
  // without the guard the new cell's text would be written into the old one.
  text4Fuellt_ = true;
  // The cell's position is converted to coordinates of frame1_, the parent of text4_, so the field
  // covers the cell exactly.
  text4_->setGeometry(QRect(l->mapTo(frame1_, QPoint(0, 0)), l->size()));
  text4_->setText(l->text());
  text4Ziel_ = l;
  text4_->show();
  text4_->raise();
  text4_->selectAll();
  text4_->setFocus();
  text4Fuellt_ = false;
}

// The click is only observed: the event still goes on to the base class, and the frame handles it
// as usual.
bool DadezerudiFenster::eventFilter(QObject* o, QEvent* e) {
  if (o == frame3_ && e->type() == QEvent::MouseButtonPress) zeigelauf();
  return QWidget::eventFilter(o, e);
}

void DadezerudiFenster::keyPressEvent(QKeyEvent* e) {
  if (!tix::TasteWeitergeben(*e, 0)) QWidget::keyPressEvent(e);
}

void DadezerudiFenster::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  anordnen();
}

// Graph on the right over the chart settings, the optimisation and the protocol on the left;
// without the optimisation frame the graph takes the whole width.
void DadezerudiFenster::anordnen() {
  // A minimised window has no useful size, so the last layout is kept.
  if (isMinimized()) return;
  const int bi = width(), hi = height();
  frame11_->setGeometry(0, 0, bi, hi);
  const int h3 = frame3_->sizeHint().height();
  // Lower bounds keep the graph at least 50 high and wide even in a tiny window. Example: at 1000
  // x 640, with a left frame 300 wide and settings 60 high, the graph gets 700 x 580 at x = 300
  // and the settings lie below it at y = 580.
  const int h = std::max(hi - h3, 50);
  const int b1 = frame1_->sizeHint().width();
  const int h1 = std::min(frame1_->sizeHint().height(), hi - 10);
  frame1_->setGeometry(0, 0, b1, h1);
  frame5_->setGeometry(0, 0, b1, h1);
  int links = 0, w = std::max(bi, 50);
  // isHidden asks whether a frame was hidden explicitly, so the layout is also right before the
  // window itself is shown; isVisible would still be false then.
  if (!frame1_->isHidden() || !frame5_->isHidden()) {
    links = b1;
    w = std::max(bi - b1, 50);
  }
  grafik_->setGeometry(links, 0, w, h);
  frame3_->setGeometry(links, h, w, h3);
  frame2_->setGeometry(0, h1, links, std::max(10, hi - h1));
}

// Switches the view only. The callers start or stop timer2_ themselves, and anordnen must follow
// because the graph's width depends on which frames are hidden.
void DadezerudiFenster::liveAn(bool an) {
  frame1_->setVisible(!an);
  frame2_->setVisible(!an);
  zurueck_->setVisible(an);
  real_->setVisible(!an);
  anordnen();
}

// The state is fetched while grafik_ still exists; with WA_DeleteOnClose the window is destroyed
// after closing.
void DadezerudiFenster::closeEvent(QCloseEvent* e) {
  psichern();
  QWidget::closeEvent(e);
}

// A write failure ends in a message and does not keep the window from closing.
void DadezerudiFenster::psichern() {
  if (!grafikZustandHolen) return;
  try {
    tix::SchreibRoh(kGrafikZustandDatei, grafikZustandHolen(grafik_));
  } catch (...) {
    tix::Hinweis(std::string("Die Datei ") + kGrafikZustandDatei + " konnte nicht geschrieben werden.", 0);
  }
}

// Keeps a copy of the range, which backtestBeenden puts back, and swaps the optimisation frame for
// the back-test frame in the same place. The dates are reset at each opening: from 010100 up to
// today.
void DadezerudiFenster::backtestOeffnen() {
  bereichGesichert_ = bereich_;
  label8_->clear();
  frame1_->hide();
  frame5_->show();
  text11_->setText("010100");
  text12_->setText(q(tix::TTMMJJ(core::clock::Now())));
  anordnen();
}

void DadezerudiFenster::backtestBeenden() {
  frame5_->hide();
  frame1_->show();
  bereich_ = bereichGesichert_;
  list3Zeilen_.clear();
  list3_->clear();
  anordnen();
}

// Runs a back-test over the entries now in combo4_ and lists the result. Backtest reaches the
// window only through the callbacks in u, which work on the same satz_, tab_ and lauf_ as the
// normal display.
void DadezerudiFenster::backtestLauf(int art) {
  command21_->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  backtestStop_ = false;
  // The clamp keeps the cast inside the three run types; an art of 5 would become 2.
  backtestArt_ = static_cast<BacktestArt>(std::clamp(art, 0, 2));
  std::vector<std::string> eintraege;
  for (int i = 0; i < combo4_->count(); ++i) eintraege.push_back(s(combo4_->itemText(i)));
  BacktestUmgebung u;
  u.laden = [this](const tix::ChartBereichSatz& b) {
    // The three states go to 0 before every load, as in starten and aktualisieren, so nothing
    // calculated on the previous data is carried on.
    satz_.KurzerGDStand = satz_.LangerGDStand = satz_.TripelGDStand = 0;
    datenladen(b, satz_, tab_, stand_, [](const std::string& t) { tix::Hinweis(t, 0); });
  };
  u.einzellauf = [this] { rasterlauf(satz_, tab_, lauf_); };
  u.zeigen = [this] { zeigelauf(); };
  u.eintragSetzen = [this](const std::string& e) {
    // The entry's parameters come first, then the window's: for the smoothing, zero line, setback
    // and minimum profit fields the controls have the last word.
    parameterausstring(satz_, e);
    parameterausfenster();
  };
  u.ereignisse = [] { QCoreApplication::processEvents(); };
  u.stop = [this] { return backtestStop_; };
  u.hinweis = [](const std::string& t) { tix::Hinweis(t, 0); };
  u.tickTag = [](int16_t wp, double tag, int32_t& erster, int32_t& letzter, double& zeit, float& kurs) {
    tix::TickSatz a{}, b{};
    // Two searches bracket one day: for tag 45000 they start at 45000 and at 45000.999, just short
    // of the next day. Time and price come from the first hit; the second supplies only letzter.
    tix::suche_tick(wp, tag, 2, erster, a);
    tix::suche_tick(wp, tag + 0.999, 1, letzter, b);
    zeit = a.Datum;
    kurs = a.Kurs;
  };
  Backtest(backtestArt_, tix::TTMMJJzuDatum(s(text11_->text())), tix::TTMMJJzuDatum(s(text12_->text())), bereich_,
           satz_, eintraege, combo4_->currentIndex(), list3Zeilen_, u);
  backtestStop_ = false;
  command21_->hide();
  list3_->clear();
  // list3_ mirrors list3Zeilen_ row for row, because backtestKlick uses the clicked row as an
  // index into list3Zeilen_.
  for (const auto& z : list3Zeilen_) list3_->addItem(q(z));
  list3_->show();
  QApplication::restoreOverrideCursor();
}

// A clicked line leads either to a combo4_ entry, which is selected and calculated, or to a day,
// which starts a detail run. With neither, nothing happens.
void DadezerudiFenster::backtestKlick(int zeile) {
  std::string tag;
  const int32_t eintrag = BacktestKlick(backtestArt_, list3Zeilen_, zeile, tag);
  if (eintrag >= 0) {
    // combo4_ can have been refilled since the run, so an entry number past its end is ignored.
    if (eintrag < combo4_->count()) {
      combo4_->setCurrentIndex(eintrag);
      eindurchgang();
    }
    return;
  }
  if (tag.empty()) return;
  const QString von = text11_->text(), bis = text12_->text();
  // backtestLauf reads its range from the two fields, so the day is entered in both for the detail
  // run and the user's range is put back afterwards.
  text11_->setText(q(tag));
  text12_->setText(q(tag));
  backtestLauf(static_cast<int>(BacktestArt::Detail));
  text11_->setText(von);
  text12_->setText(bis);
}

// File name for the stored settings, one per security folder. Number 0 or one past the table falls
// back to a common name.
std::string DadezerudiFenster::rmoName() const {
  const int16_t wp = bereich_.WPNr;
  return RmoName(wp > 0 && wp < static_cast<int16_t>(tix::WPOrdner.size()) ? tix::WPOrdner[wp] : "DADEZERUDI");
}

// Copies the controls into satz_. If the minimum profit text is refused, the field shows the value
// held in satz_ again, so screen and record agree.
void DadezerudiFenster::parameterausfenster() {
  satz_.GlaettungKurz = static_cast<int16_t>(combo2_->currentIndex());
  satz_.GlaettungLang = static_cast<int16_t>(combo3_->currentIndex());
  satz_.GlaettungTripel = static_cast<int16_t>(combo5_->currentIndex());
  satz_.NullGleitend = check1_->isChecked();
  satz_.RueckschlagGleitend = check6_->isChecked();
  satz_.MitNeuerNullinie = check7_->isChecked();
  if (!tix::ZahlFeld("Min.Gewinn", tix::KommaZuPunkt(s(minGewinn_->text())), core::zahlbereich::Kurs, satz_.MinGewinn))
    minGewinn_->setText(q(core::StrTrim(satz_.MinGewinn)));
}

// Second stage of opening, called once the window is shown. Without a stored settings file the
// cells and boxes keep what they hold.
void DadezerudiFenster::starten() {
  const int16_t wp = bereich_.WPNr;
  const std::string name = wp > 0 && wp < static_cast<int16_t>(tix::WPTabelle.size()) ? tix::WPTabelle[wp].Bezeichnung : "";
  setWindowTitle(q("RM" + core::Str(nummer_) + " " + name));
  RmoEinstellung e;
  if (LiesRmo(rmoName(), e)) {
    for (int i = 0; i < kZeilen; ++i) setzeZeile(i, e.gitter.von[i], e.gitter.bis[i], e.gitter.schritt[i]);
    combo2_->setCurrentIndex(e.GlaettungKurz);
    combo3_->setCurrentIndex(e.GlaettungLang);
    combo5_->setCurrentIndex(e.GlaettungTripel);
    check1_->setChecked(e.NullGleitend);
    check6_->setChecked(e.RueckschlagGleitend);
    check7_->setChecked(e.MitNeuerNullinie);
    minGewinn_->setText(q(core::StrTrim(e.MinGewinn)));
    // The values are also written to satz_, since setting the boxes by code does not transfer
    // them.
    satz_.GlaettungKurz = e.GlaettungKurz;
    satz_.GlaettungLang = e.GlaettungLang;
    satz_.GlaettungTripel = e.GlaettungTripel;
    satz_.NullGleitend = e.NullGleitend;
    satz_.RueckschlagGleitend = e.RueckschlagGleitend;
    satz_.MitNeuerNullinie = e.MitNeuerNullinie;
    satz_.MinGewinn = e.MinGewinn;
    cclick(0, 0);
  }
  satz_.KurzerGDStand = satz_.LangerGDStand = satz_.TripelGDStand = 0;
  datenladen(bereich_, satz_, tab_, stand_, [](const std::string& t) { tix::Hinweis(t, 0); });
  zeigelauf();
}

// Runs the optimisation over the grid, fills combo4_ with the resulting entries and calculates the
// first one. The other buttons are locked because events are processed during the run, and Ende
// would otherwise close the window in the middle of it.
void DadezerudiFenster::berechnung() {
  stop_->show();
  berechnen_->hide();
  for (QPushButton* k : {endeKnopf_, aktuell_, real_}) k->setEnabled(false);
  abbruch_ = false;
  parameterausfenster();
  satz_.Vorlauf = 0;
  satz_.Berechnet = -1;
  OptimierUmgebung u;
  u.abbruch = [this] { return abbruch_; };
  u.fortschritt = [this](int32_t n, int32_t von) {
    fortschritt_->setText(q(std::to_string(n) + " von " + std::to_string(von)));
    // Without this the progress text would not be repainted, and a click on STOP would wait for
    // the run to end.
    QCoreApplication::processEvents();
  };
  u.datenladen = [this](RasterSatz& r) {
    datenladen(bereich_, r, tab_, stand_, [](const std::string& t) { tix::Hinweis(t, 0); });
  };
  const OptimierStand st = rasterberechnung(gitter(), satz_, tab_, lauf_, u);
  // On a refusal the message appears and the entries of the previous run stay in combo4_.
  if (!st.refusal.empty()) {
    tix::Hinweis(st.refusal, 0);
  } else {
    fortschritt_->setText(q("ok:" + core::Str(st.ok) + " ign:" + core::Str(st.ign)));
    combo4_->clear();
    for (const std::string& e : st.Combo4) combo4_->addItem(q(e));
    if (combo4_->count() > 0) {
      // setCurrentIndex does not emit activated, so the pass for the first entry has to be started
      // by hand.
      combo4_->setCurrentIndex(0);
      eindurchgang();
    }
  }
  stop_->hide();
  berechnen_->show();
  for (QPushButton* k : {endeKnopf_, aktuell_, real_}) k->setEnabled(true);
}

// Calculates and draws the entry selected in combo4_. Parameters must be in satz_ before
// rasterlauf, and the protocol list is copied from prot_ after it.
void DadezerudiFenster::eindurchgang() {
  parameterausstring(satz_, s(combo4_->currentText()));
  parameterausfenster();
  rasterlauf(satz_, tab_, lauf_);
  list2_->clear();
  for (const auto& z : prot_) list2_->addItem(q(z));
  zeigelauf();
}

// Common redraw for new data, new settings and zoom changes. It recalculates no raster; it shows
// what satz_ and tab_ hold now.
void DadezerudiFenster::zeigelauf() {
  const int16_t wp = bereich_.WPNr;
  const std::string name = wp > 0 && wp < static_cast<int16_t>(tix::WPTabelle.size()) ? tix::WPTabelle[wp].Bezeichnung : "";
  const std::string titel = Titel(satz_, tab_, name);
  titel_->setText(q(titel));
  // The graph carries the title line when there is one.
  titel_->setVisible(!rasterGraph);
  // Accepts 0 up to 2147483647, the largest 32-bit signed integer; on refusal the field returns to
  // the value still in maxEinheiten_.
  if (!tix::ZahlFeld("Max.Einh.", s(maxEinh_->text()), core::Zahlbereich{0, 2147483647.0, true}, maxEinheiten_))
    maxEinh_->setText(q(core::StrTrim(maxEinheiten_)));
  const Anzeigefenster a = AnzeigeBereich(satz_.Punkte, satz_.Vorlauf, maxEinheiten_);
  grafikOptionen = {plusMinus_->isChecked(), zoombar_->isChecked(), grafik_};
  // With an empty display range nothing is handed to the graph. Signal marks are worked out only
  // when their box is checked, starting from the range's a.f.
  if (rasterGraph && a.m >= 1)
    rasterGraph(Pesgo1, satz_, tab_, a, titel,
                signale_->isChecked() ? Signalmarken(satz_, tab_, a.f) : std::vector<SignalMarke>{});
}

void DadezerudiFenster::liveTick() {
  const int16_t wp = bereich_.WPNr;
  if (wp <= 0 || wp >= static_cast<int16_t>(tix::WPTabelle.size())) return;
  // Compares the last loaded tick with the table's current one. With 500 loaded and 503 current,
  // one update covers all three ticks; aktualisieren then stores 503, and the next poll does
  // nothing until the pointer moves again.
  if (bereich_.TickBis != tix::WPTabelle[wp].TickZeiger) aktualisieren();
}

// Extends the range to the present and reloads it. TickBis has to be taken over before datenladen,
// both for the load and because liveTick compares against it.
void DadezerudiFenster::aktualisieren() {
  const int16_t wp = bereich_.WPNr;
  bereich_.BisZeit = core::clock::Now();
  if (wp > 0 && wp < static_cast<int16_t>(tix::WPTabelle.size())) bereich_.TickBis = tix::WPTabelle[wp].TickZeiger;
  satz_.KurzerGDStand = satz_.LangerGDStand = satz_.TripelGDStand = 0;
  datenladen(bereich_, satz_, tab_, stand_, [](const std::string& t) { tix::Hinweis(t, 0); });
  if (satz_.Berechnet != 0) rasterlauf(satz_, tab_, lauf_);
  zeigelauf();
}

// Stores the settings and closes. Cell texts come from the screen, the remaining values from
// satz_. The window closes even if writing fails.
void DadezerudiFenster::ende() {
  RmoEinstellung e;
  e.gitter = gitter();
  e.GlaettungKurz = satz_.GlaettungKurz;
  e.GlaettungLang = satz_.GlaettungLang;
  e.NullGleitend = satz_.NullGleitend;
  e.RueckschlagGleitend = satz_.RueckschlagGleitend;
  e.MitNeuerNullinie = satz_.MitNeuerNullinie;
  e.MinGewinn = satz_.MinGewinn;
  e.GlaettungTripel = satz_.GlaettungTripel;
  try {
    SchreibRmo(rmoName(), e);
  } catch (...) {
    tix::Hinweis("Die Datei " + rmoName() + " konnte nicht geschrieben werden.", 0);
  }
  close();
}

// Opens window 1 to 5 or brings the existing one forward; other numbers are ignored. Deleting on
// close runs the destructor, which clears the open flag, and empties the slot for the next call.
void ZeigeDadezerudi(int16_t nummer, const tix::ChartBereichSatz& bereich) {
  if (nummer < 1 || nummer > 5) return;
  QPointer<DadezerudiFenster>& f = fenster()[nummer];
  if (!f) {
    f = new DadezerudiFenster(nummer, bereich);
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  tix::Showup(f);
  QPointer<DadezerudiFenster> p = f;
  // The delay lets the window appear before the loading in starten blocks the thread. With f as
  // context the call is dropped if the window is destroyed first.
  QTimer::singleShot(50, f, [p] {
    if (p) p->starten();
  });
}

}  // namespace grid

namespace grid {
// Has to run before the hooks are used. Each arrangement hook looks into fenster() when called,
// not now, so it returns null for a window that is closed and finds one opened later.
void RegistriereDadezerudi() {
  // the chart windows' arrangement and closing see the open Dadezerudi windows
  for (int i = 1; i <= 5; ++i)
    tix::anordnen_hooks::DadezerudiFenster[i] = [i]() -> QWidget* { return fenster()[i].data(); };
  // the chart's tool "Dadezerudi-Heute/1-Tick" has filled the range record and chosen the window
  tix::maus_hooks::dadezerudi_starten = [](int16_t f) { ZeigeDadezerudi(f, tix::SystemBereich); };
}
}  // namespace grid

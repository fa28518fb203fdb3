#include "systems/grid/window/dadezerudi_window.h"

#include <QCheckBox>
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

#include "charts/windows/window_arrangement.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/runtime/text_file.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"

namespace grid {

std::array<int16_t, 6> DadezerudiOffen{};
RasterGraph rasterGraph;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }
std::array<QPointer<DadezerudiFenster>, 6>& fenster() {
  static std::array<QPointer<DadezerudiFenster>, 6> f;
  return f;
}
}  // namespace

DadezerudiFenster::DadezerudiFenster(int16_t nummer, const RasterBereich& bereich, QWidget* parent)
    : QWidget(parent), nummer_(nummer), bereich_(bereich) {
  setWindowTitle("Dadezerudi");
  setObjectName("dadezerudi");
  auto* g = new QGridLayout(this);
  combo1_ = new QComboBox;
  combo1_->addItems({"Dadezerudi Dual", "Dadezerudi Tripel"});
  g->addWidget(combo1_, 0, 0, 1, 2);
  g->addWidget(new QLabel("von"), 1, 1);
  g->addWidget(new QLabel("bis"), 1, 2);
  g->addWidget(new QLabel("Schritt"), 1, 3);
  for (int i = 0; i < kZeilen; ++i) {
    lab_[i] = new QLabel(kZeilenNamen[i]);
    von_[i] = new QLineEdit("0");
    bis_[i] = new QLineEdit("0");
    schritt_[i] = new QLineEdit("1");
    for (QLineEdit* e : {von_[i], bis_[i], schritt_[i]}) e->setMaximumWidth(70);
    g->addWidget(lab_[i], i + 2, 0);
    g->addWidget(von_[i], i + 2, 1);
    g->addWidget(bis_[i], i + 2, 2);
    g->addWidget(schritt_[i], i + 2, 3);
    // a "von" above "bis" pulls "bis" along
    connect(von_[i], &QLineEdit::textChanged, this, [this, i] {
      if (core::Val(s(bis_[i]->text())) < core::Val(s(von_[i]->text()))) bis_[i]->setText(von_[i]->text());
    });
  }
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
  auto* endeKnopf = new QPushButton("Ende");
  auto* aktuell = new QPushButton("&aktuell");
  auto* real = new QPushButton("&Real");
  auto* zurueck = new QPushButton("zurück zur Optimierung");
  zurueck->hide();
  timer2_ = new QTimer(this);
  g->addWidget(berechnen_, r, 0);
  g->addWidget(stop_, r, 1);
  g->addWidget(endeKnopf, r++, 2);
  g->addWidget(aktuell, r, 0);
  g->addWidget(real, r, 1);
  g->addWidget(zurueck, r++, 2);
  connect(aktuell, &QPushButton::clicked, this, [this] { aktualisieren(); });
  // live mode: a poll every second, one update per new tick
  connect(real, &QPushButton::clicked, this, [this, real, zurueck] {
    if (satz_.Berechnet == 0) {
      tix::Hinweis("Bitte zuerst eine Einstellung auswählen!", 0);
      return;
    }
    real->hide();
    zurueck->show();
    timer2_->start(1000);
    liveTick();
  });
  connect(zurueck, &QPushButton::clicked, this, [this, real, zurueck] {
    timer2_->stop();
    zurueck->hide();
    real->show();
  });
  connect(timer2_, &QTimer::timeout, this, [this] { liveTick(); });
  fortschritt_ = new QLabel;
  g->addWidget(fortschritt_, r++, 0, 1, 4);
  combo4_ = new QComboBox;
  g->addWidget(combo4_, r++, 0, 1, 4);
  check4_ = new QCheckBox("an");
  g->addWidget(new QLabel("&Protokoll"), r, 0);
  g->addWidget(check4_, r++, 1);
  list2_ = new QListWidget;
  g->addWidget(list2_, r++, 0, 1, 4);
  auto* druck = new QPushButton("&Druck");
  g->addWidget(druck, r++, 0);
  // the protocol print-out: rmove.txt in the working folder, opened in the text viewer
  connect(druck, &QPushButton::clicked, this, [this] {
    try {
      core::TextWriter w("rmove.txt");
      for (const auto& z : prot_) w.line(z);
      w.commit();
      tix::ZeigeText("rmove.txt");
    } catch (...) {
      tix::Hinweis("Die Datei rmove.txt konnte nicht geschrieben werden.", 0);
    }
  });
  g->addWidget(new QLabel("&Max.Einh."), r, 0);
  maxEinh_ = new QLineEdit("10000");
  g->addWidget(maxEinh_, r++, 1);
  titel_ = new QLabel;
  titel_->setWordWrap(true);
  g->addWidget(titel_, 0, 4);
  Pesgo1 = new QWidget;
  Pesgo1->setObjectName("Pesgo1");
  g->addWidget(Pesgo1, 1, 4, r - 1, 1);
  g->setColumnStretch(4, 1);

  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    satz_.Variante = static_cast<int16_t>(i);
    zeilenSichtbar();
  });
  connect(combo2_, &QComboBox::activated, this, [this] { satz_.KurzerGDStand = 0; });
  connect(combo3_, &QComboBox::activated, this, [this] { satz_.LangerGDStand = 0; });
  connect(combo5_, &QComboBox::activated, this, [this] { satz_.TripelGDStand = 0; });
  connect(combo4_, &QComboBox::activated, this, [this] { eindurchgang(); });
  connect(check4_, &QCheckBox::toggled, this, [this](bool an) { lauf_.protokoll = an; });
  connect(berechnen_, &QPushButton::clicked, this, [this] { berechnung(); });
  connect(stop_, &QPushButton::clicked, this, [this] {
    abbruch_ = true;
    stop_->hide();
    berechnen_->show();
  });
  connect(endeKnopf, &QPushButton::clicked, this, [this] { ende(); });

  lauf_.List2 = &prot_;
  lauf_.ereignisse = [] { QCoreApplication::processEvents(); };
  satz_.Vorlauf = 10;
  if (nummer_ >= 0 && nummer_ <= 5) DadezerudiOffen[nummer_] = -1;
  zeilenSichtbar();
}

DadezerudiFenster::~DadezerudiFenster() {
  // the flag follows the window: a closed window no longer counts as open
  if (nummer_ >= 0 && nummer_ <= 5) DadezerudiOffen[nummer_] = 0;
}

void DadezerudiFenster::zeilenSichtbar() {
  const bool tripel = satz_.Variante == 1;
  lab_[9]->setVisible(tripel);
  von_[9]->setVisible(tripel);
  bis_[9]->setVisible(tripel);
  schritt_[9]->setVisible(tripel);
  combo5_->setVisible(tripel);
}

void DadezerudiFenster::setzeZeile(int i, const std::string& von, const std::string& bis, const std::string& schritt) {
  von_[i]->setText(q(von));
  bis_[i]->setText(q(bis));
  schritt_[i]->setText(q(schritt));
}

RasterGitter DadezerudiFenster::gitter() const {
  RasterGitter g;
  for (int i = 0; i < kZeilen; ++i) {
    g.von[i] = s(von_[i]->text());
    g.bis[i] = s(bis_[i]->text());
    g.schritt[i] = s(schritt_[i]->text());
  }
  return g;
}

std::string DadezerudiFenster::rmoName() const {
  const int16_t wp = bereich_.wp;
  return RmoName(wp > 0 && wp < static_cast<int16_t>(tix::WPOrdner.size()) ? tix::WPOrdner[wp] : "DADEZERUDI");
}

void DadezerudiFenster::parameterausfenster() {
  satz_.GlaettungKurz = static_cast<int16_t>(combo2_->currentIndex());
  satz_.GlaettungLang = static_cast<int16_t>(combo3_->currentIndex());
  satz_.GlaettungTripel = static_cast<int16_t>(combo5_->currentIndex());
  satz_.NullGleitend = check1_->isChecked();
  satz_.RueckschlagGleitend = check6_->isChecked();
  satz_.MitNeuerNullinie = check7_->isChecked();
  satz_.MinGewinn = static_cast<float>(core::Val(s(minGewinn_->text())));
}

void DadezerudiFenster::starten() {
  const int16_t wp = bereich_.wp;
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
    satz_.GlaettungKurz = e.GlaettungKurz;
    satz_.GlaettungLang = e.GlaettungLang;
    satz_.GlaettungTripel = e.GlaettungTripel;
    satz_.NullGleitend = e.NullGleitend;
    satz_.RueckschlagGleitend = e.RueckschlagGleitend;
    satz_.MitNeuerNullinie = e.MitNeuerNullinie;
    satz_.MinGewinn = e.MinGewinn;
  }
  satz_.KurzerGDStand = satz_.LangerGDStand = satz_.TripelGDStand = 0;
  datenladen(bereich_, satz_, tab_, stand_, [](const std::string& t) { tix::Hinweis(t, 0); });
  zeigelauf();
}

void DadezerudiFenster::berechnung() {
  stop_->show();
  berechnen_->hide();
  abbruch_ = false;
  parameterausfenster();
  satz_.Vorlauf = 0;
  satz_.Berechnet = -1;
  OptimierUmgebung u;
  u.abbruch = [this] { return abbruch_; };
  u.fortschritt = [this](int32_t n, int32_t von) {
    fortschritt_->setText(q(std::to_string(n) + " von " + std::to_string(von)));
    QCoreApplication::processEvents();
  };
  u.datenladen = [this](RasterSatz& r) {
    datenladen(bereich_, r, tab_, stand_, [](const std::string& t) { tix::Hinweis(t, 0); });
  };
  const OptimierStand st = rasterberechnung(gitter(), satz_, tab_, lauf_, u);
  if (!st.refusal.empty()) {
    tix::Hinweis(st.refusal, 0);
  } else {
    fortschritt_->setText(q("ok:" + core::Str(st.ok) + " ign:" + core::Str(st.ign)));
    combo4_->clear();
    for (const std::string& e : st.Combo4) combo4_->addItem(q(e));
    if (combo4_->count() > 0) {
      combo4_->setCurrentIndex(0);
      eindurchgang();
    }
  }
  stop_->hide();
  berechnen_->show();
}

void DadezerudiFenster::eindurchgang() {
  parameterausstring(satz_, s(combo4_->currentText()));
  parameterausfenster();
  rasterlauf(satz_, tab_, lauf_);
  list2_->clear();
  for (const auto& z : prot_) list2_->addItem(q(z));
  zeigelauf();
}

void DadezerudiFenster::zeigelauf() {
  const int16_t wp = bereich_.wp;
  const std::string name = wp > 0 && wp < static_cast<int16_t>(tix::WPTabelle.size()) ? tix::WPTabelle[wp].Bezeichnung : "";
  const std::string titel = Titel(satz_, tab_, name);
  titel_->setText(q(titel));
  // The graph carries the title line when there is one.
  titel_->setVisible(!rasterGraph);
  const Anzeigefenster a = AnzeigeBereich(satz_.Punkte, satz_.Vorlauf, core::CLng(core::Val(s(maxEinh_->text()))));
  if (rasterGraph && a.m >= 1) rasterGraph(Pesgo1, satz_, tab_, a, titel, Signalmarken(satz_, tab_, a.f));
}

void DadezerudiFenster::liveTick() {
  const int16_t wp = bereich_.wp;
  if (wp <= 0 || wp >= static_cast<int16_t>(tix::WPTabelle.size())) return;
  if (bereich_.letzterSatz != tix::WPTabelle[wp].TickZeiger) aktualisieren();
}

void DadezerudiFenster::aktualisieren() {
  const int16_t wp = bereich_.wp;
  bereich_.bis = core::clock::Now();
  if (wp > 0 && wp < static_cast<int16_t>(tix::WPTabelle.size())) bereich_.letzterSatz = tix::WPTabelle[wp].TickZeiger;
  satz_.KurzerGDStand = satz_.LangerGDStand = satz_.TripelGDStand = 0;
  datenladen(bereich_, satz_, tab_, stand_, [](const std::string& t) { tix::Hinweis(t, 0); });
  if (satz_.Berechnet != 0) rasterlauf(satz_, tab_, lauf_);
  zeigelauf();
}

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

void ZeigeDadezerudi(int16_t nummer, const RasterBereich& bereich) {
  if (nummer < 1 || nummer > 5) return;
  QPointer<DadezerudiFenster>& f = fenster()[nummer];
  if (!f) {
    f = new DadezerudiFenster(nummer, bereich);
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  tix::Showup(f);
  QPointer<DadezerudiFenster> p = f;
  QTimer::singleShot(50, f, [p] {
    if (p) p->starten();
  });
}

}  // namespace grid

namespace grid {
void RegistriereDadezerudi() {
  // the chart windows' arrangement and closing see the open Dadezerudi windows
  for (int i = 1; i <= 5; ++i)
    tix::anordnen_hooks::DadezerudiFenster[i] = [i]() -> QWidget* { return fenster()[i].data(); };
}
}  // namespace grid

/*
 * Shows the window for exporting quotes and running export macros, and connects it to the export
 * logic in logik_. Handlers copy the input fields into logik_, call it, and then show its labels
 * and list again through auffrischen. The logic reaches the other program through the callbacks of
 * echteExportDienste, which use DDE or start it. A timer drives the automatic macro run while the
 * box "Aktiv" is checked.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "core/form_placement.h"
#include "core/program_finder.h"
#include "core/runtime/text_file.h"
#include "core/small_settings_files.h"
#include "data/securities/wp_satz.h"
#include "platform/dde/dde.h"
#include "systems/research/export_control.h"
#include "systems/research/window/research_windows.h"

namespace research {

namespace {
QString qe(const std::string& s) { return QString::fromStdString(s); }

// Gives the logic its ways to the outside as callbacks, so it needs neither widgets nor DDE
// itself.
ExportDienste echteExportDienste() {
  ExportDienste d;
  d.hinweis = [](const std::string& t) { tix::Hinweis(t, 0); };
  d.testerDa = [] { return tix::FindeFenster(1, "TREVALON-32") != 0; };
  d.statusHolen = [](std::string& status) {
    // Each call opens its own link, which ends with the lambda. A failed connect and a failed
    // request both return false, so the caller cannot tell them apart.
    platform::dde::Link l(tix::FensterBus());
    if (l.connect("TREV32", "MAIN", 5000) != platform::dde::Status::Ok) return false;
    return l.request("STATUSLABEL", status, 5000) == platform::dde::Status::Ok;
  };
  d.makroUebergeben = [](const std::string& makro) {
    platform::dde::Link l(tix::FensterBus());
    if (l.connect("TREV32", "MAIN", 5000) != platform::dde::Status::Ok) return false;
    return l.poke("DDELABEL", makro, 5000) == platform::dde::Status::Ok;
  };
  d.testerStarten = [](const std::string& makro, int16_t stil) {
    // the macro name goes as one quoted argument
    tix::Starte(tix::SuiteBefehl("trev32") + " \"" + makro + "\"", stil, 0);
  };
  return d;
}
}  // namespace

Makekom::Makekom(QWidget* parent) : QWidget(parent), logik_(echteExportDienste()) {
  setWindowTitle("Daten -> TREVALON");
  auto* g = new QGridLayout(this);
  combo1_ = new QComboBox;
  // Securities count from 1 and none is skipped, so list index i is security i + 1. The handlers
  // below rely on this; leaving entries out here would make them export the wrong security.
  for (int n = 1; n <= tix::WPAnzahl[0] && n < static_cast<int>(tix::WPTicker.size()); ++n)
    combo1_->addItem(qe(std::to_string(n) + " " + tix::WPTicker[n] + " " + tix::WPTabelle[n].Bezeichnung + " "));
  text1_ = new QLineEdit;
  text2_ = new QLineEdit;
  text3_ = new QLineEdit;
  text6_ = new QLineEdit("1;5;20");
  // Slot 0 of check1_ stays unused so that the index matches the interval number; slot 4 is the
  // box for ticks.
  for (int i = 1; i <= 4; ++i) check1_[i] = new QCheckBox(i <= 3 ? qe("Int " + std::to_string(i)) : QString("Ticks (wie 1;5;20)"));
  check2_ = new QCheckBox("&Daten anhängen");
  check4_ = new QCheckBox("&Ticks+ASC");
  label1_ = new QLabel;
  label2_ = new QLabel;
  combo2_ = new QComboBox;
  auto* export_ = new QPushButton("&Datenexport");
  auto* abbruch = new QPushButton("&Abbruch");
  auto* start = new QPushButton("Makro Start");
  auto* erzeugen = new QPushButton("&Makro Erzeugen");
  auto* aktiv = new QCheckBox("&Aktiv");
  auto* makroName = new QLineEdit;
  auto* minutenFeld = new QLineEdit("10");
  auto* sofort = new QPushButton("&Sofortstart");
  auto* hilfe = new QPushButton("&?");
  auto* mEditieren = new QPushButton("M.Editieren");
  auto* editieren = new QPushButton("&Editieren");
  label8_ = new QLabel;
  timer1_ = new QTimer(this);
  // One minute, as the timeout handler calls MinutenTick. The timer does not run until "Aktiv" is
  // checked.
  timer1_->setInterval(60000);
  int r = 0;
  g->addWidget(combo1_, r++, 0, 1, 4);
  g->addWidget(new QLabel("ID-Kennung 8-Buchst."), r, 0);
  g->addWidget(text1_, r++, 1);
  g->addWidget(new QLabel("Zeit von/bis wie 311293 (kein Eintrag = Gesamtzeitraum)"), r++, 0, 1, 4);
  g->addWidget(text2_, r, 0);
  g->addWidget(text3_, r++, 1);
  for (int i = 1; i <= 3; ++i) g->addWidget(check1_[i], r, i - 1);
  ++r;
  g->addWidget(check1_[4], r, 0);
  g->addWidget(text6_, r++, 1);
  g->addWidget(check2_, r, 0);
  g->addWidget(check4_, r++, 1);
  g->addWidget(export_, r, 0);
  g->addWidget(start, r, 1);
  g->addWidget(abbruch, r, 2);
  g->addWidget(hilfe, r++, 3);
  g->addWidget(label1_, r, 0, 1, 2);
  g->addWidget(label2_, r++, 2, 1, 2);
  g->addWidget(combo2_, r++, 0, 1, 4);
  g->addWidget(erzeugen, r, 0);
  g->addWidget(mEditieren, r++, 1);
  g->addWidget(new QLabel("TREVALON-Automatik"), r++, 0);
  g->addWidget(aktiv, r, 0);
  auto* nameLabel = new QLabel("Makro&name:");
  nameLabel->setBuddy(makroName);
  g->addWidget(nameLabel, r, 1);
  g->addWidget(makroName, r, 2);
  g->addWidget(editieren, r++, 3);
  auto* minutenLabel = new QLabel("&Minuten:");
  minutenLabel->setBuddy(minutenFeld);
  g->addWidget(minutenLabel, r, 1);
  g->addWidget(minutenFeld, r++, 2);
  g->addWidget(sofort, r, 0);
  g->addWidget(label8_, r++, 1, 1, 3);
  connect(hilfe, &QPushButton::clicked, this, [] { tix::Hilfe(3); });
  // the chosen macro file opens in the text editor
  const auto bearbeiten = [](std::string name) {
    tix::DateiDialog("Makrodatei bearbeiten", ".", "Zent|*.mac|TREVALON|*.mak|Alle Makrodateien|*.ma*", name, 0);
    if (!name.empty()) tix::ZeigeText(name);
  };
  connect(mEditieren, &QPushButton::clicked, this, [bearbeiten] { bearbeiten("KOMEXPO.MAC"); });
  connect(editieren, &QPushButton::clicked, this, [bearbeiten, makroName] { bearbeiten(makroName->text().toStdString()); });
  // activated comes from a choice by the user, not from refilling the list in auffrischen, so a
  // run's own output does not keep the window open.
  connect(combo2_, &QComboBox::activated, this, [this] { offenHalten_ = true; });
  connect(erzeugen, &QPushButton::clicked, this, [] {
    std::string name = "komexpo.mac";
    tix::DateiDialog("Makrodatei erzeugen", ".", "VELTRAX|*.mac", name, 2);
    if (name.empty()) return;
    // A name typed without a dot gets the ending .mac; "test" becomes "test.mac", while "test.mak"
    // stays.
    if (name.find('.') == std::string::npos) name += ".mac";
    core::TextWriter w(name);
    for (const auto& z : ExportMakroZeilen()) w.line(z);
    // The file must be committed before ZeigeText opens it, or the editor could find it missing or
    // old.
    w.commit();
    tix::ZeigeText(name);
  });
  connect(aktiv, &QCheckBox::toggled, this, [this, makroName, minutenFeld](bool an) {
    // Macro name and minutes must be in logik_ before Aktiv reads them. The minutes are written
    // back afterwards so that the field shows the value the logic holds.
    logik_.Text4 = makroName->text().toStdString();
    logik_.Text5 = minutenFeld->text().toStdString();
    logik_.Aktiv(an);
    minutenFeld->setText(qe(logik_.Text5));
    if (an) timer1_->start();
    else timer1_->stop();
  });
  connect(timer1_, &QTimer::timeout, this, [this] {
    logik_.MinutenTick();
    label8_->setText(qe(logik_.Label8));
    auffrischen();
  });
  // Runs the macro at once whether or not the timer is on; unlike makroStarten it neither empties
  // the list first nor closes the window.
  connect(sofort, &QPushButton::clicked, this, [this, makroName] {
    logik_.FuehreExportMakroAus(makroName->text().toStdString());
    label8_->setText(qe(logik_.Label8));
    auffrischen();
  });
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    logik_.WaehleWertpapier(static_cast<int16_t>(i + 1));
    text1_->setText(qe(logik_.Text1));
  });
  connect(export_, &QPushButton::clicked, this, [this] { datenexport(); });
  connect(abbruch, &QPushButton::clicked, this, &QWidget::close);
  connect(start, &QPushButton::clicked, this, [this] {
    std::string name = "komexpo.mac";
    tix::DateiDialog("Makrodatei ausführen", ".", "Zent (mac)|*.mac|TREVALON (mak)|*.mak|Alle Makrodateien|*.ma*", name, 0);
    if (name.empty()) return;
    makroStarten(name);
  });
  // The list was filled before its signal was connected, so choosing the first entry reached no
  // handler; the first security is therefore selected by hand.
  if (combo1_->count() > 0) {
    logik_.WaehleWertpapier(1);
    text1_->setText(qe(logik_.Text1));
  }
}

// Runs a macro file with a fresh output list and closes the window afterwards, unless the user has
// clicked into it or picked a line. ZeigeMakekom sets the window to be deleted on closing, so
// close() stays the last step.
void Makekom::makroStarten(const std::string& datei) {
  logik_.Combo2.clear();
  logik_.FuehreExportMakroAus(datei);
  auffrischen();
  if (!offenHalten_) close();
}

// A press on the form's bare area or on a label arrives here; buttons and input fields keep
// theirs. The flag is not set back, so one click keeps the window open for later macro runs too.
void Makekom::mousePressEvent(QMouseEvent* e) {
  offenHalten_ = true;
  QWidget::mousePressEvent(e);
}

// Copies every input field into logik_ before the export, since typing alone does not reach it.
// With an empty list currentIndex is -1, so wp becomes 0.
void Makekom::datenexport() {
  logik_.wp = static_cast<int16_t>(combo1_->currentIndex() + 1);
  logik_.Text1 = text1_->text().toStdString();
  logik_.Text2 = text2_->text().toStdString();
  logik_.Text3 = text3_->text().toStdString();
  logik_.Text6 = text6_->text().toStdString();
  for (int i = 1; i <= 4; ++i) logik_.Check1[i] = check1_[i]->isChecked();
  logik_.Check2 = check2_->isChecked();
  logik_.Check4 = check4_->isChecked();
  logik_.Datenexport();
  auffrischen();
}

void Makekom::auffrischen() {
  label1_->setText(qe(logik_.Label1));
  label2_->setText(qe(logik_.Label2));
  // The list is rebuilt from Combo2 each time; without the clear, earlier lines would appear
  // twice.
  combo2_->clear();
  for (const auto& z : logik_.Combo2) combo2_->addItem(qe(z));
}

void ZeigeMakekom() {
  // f is a reference to the stored pointer, so the new window is remembered for the next call.
  // QPointer turns null when the closed window is deleted, and the next call then builds a new
  // one.
  QPointer<Makekom>& f = tix::FormInstanz<Makekom>();
  if (!f) {
    f = new Makekom;
    f->setAttribute(Qt::WA_DeleteOnClose);
    // Kept above the main window as the quote list is.
    tix::UeberHauptfenster(f);
  }
  tix::Showup(f);
}

}  // namespace research

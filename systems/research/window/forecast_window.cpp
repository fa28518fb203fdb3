#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "charts/chart_record.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/form_instance.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/program_globals.h"
#include "core/trading_calendar.h"
#include "data/securities/wp_satz.h"
#include "systems/research/forecast.h"
#include "systems/research/window/research_windows.h"

namespace research {

Plusfile::Plusfile(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Prognosen berechnen");
  auto* g = new QGridLayout(this);
  combo1_ = new QComboBox;
  for (int n = 1; n <= tix::WPAnzahl[0] && n < static_cast<int>(tix::WPTicker.size()); ++n)
    combo1_->addItem(QString::fromStdString(std::to_string(n) + " " + tix::WPTicker[n] + " " + tix::WPOrdner[n]));
  combo2_ = new QComboBox;
  combo2_->addItems({"kurz", "mittel", "lang", "Ticks"});
  combo3_ = new QComboBox;
  for (const char* a : kPrognoseArten) combo3_->addItem(QString::fromUtf8(a));
  combo4_ = new QComboBox;
  for (int i = 1; i <= 12; ++i) combo4_->addItem(QString::fromStdString("Prognosedatei" + core::Str(int16_t(i))));
  combo5_ = new QComboBox;
  combo5_->addItems({"frei", "1 Tag", "2 Tage", "5 Tage", "10 Tage", "20 Tage", "30 Tage", "alle Tage"});
  text1_ = new QLineEdit;
  text2_ = new QLineEdit;
  text3_ = new QLineEdit("5");
  text4_ = new QLineEdit("50000");
  text4_->hide();
  parameter_ = new QLabel("Pivot-Minimum");
  check1_ = new QCheckBox("danach Fenster schliessen");
  auto* knopf = new QPushButton("&Berechnen");
  int r = 0;
  g->addWidget(new QLabel("Wertpapier:"), r, 0);
  g->addWidget(combo1_, r++, 1);
  g->addWidget(new QLabel("Intervall:"), r, 0);
  g->addWidget(combo2_, r++, 1);
  g->addWidget(combo3_, r++, 0, 1, 2);
  g->addWidget(parameter_, r, 0);
  g->addWidget(text3_, r++, 1);
  g->addWidget(new QLabel("Zeitraum:"), r, 0);
  g->addWidget(combo5_, r++, 1);
  g->addWidget(text1_, r, 0);
  g->addWidget(text2_, r++, 1);
  g->addWidget(new QLabel("Prognosedatei:"), r, 0);
  g->addWidget(combo4_, r++, 1);
  g->addWidget(check1_, r++, 0, 1, 2);
  g->addWidget(knopf, r++, 0);
  const bool entwickler = tix::Entwicklermodus[0] != 0;
  text1_->setVisible(entwickler);
  text2_->setVisible(entwickler);
  connect(combo3_, &QComboBox::activated, this, [this](int k) { artGewaehlt(k); });
  connect(combo5_, &QComboBox::activated, this, [this](int i) { spanne(i); });
  connect(knopf, &QPushButton::clicked, this, [this] { berechnen(); });
  artGewaehlt(0);
  combo5_->setCurrentIndex(1);
  spanne(1);
}

void Plusfile::artGewaehlt(int k) {
  combo3_->setCurrentIndex(k);
  combo4_->setCurrentIndex(k);
  static const char* labels[] = {"Pivot-Minimum", "Umkehrpunkte", "Umkehrpunkte", "Umkehrpunkte", "keine Parameter"};
  parameter_->setText(labels[std::clamp(k, 0, 4)]);
  text3_->setText("5");
  text3_->setVisible(k != 4);
  if (k == 0) text4_->setText("100000");
}

void Plusfile::spanne(int i) {
  if (i <= 0) return;
  int n = static_cast<int>(core::Val(combo5_->itemText(i).toStdString()));
  if (n == 0) n = 1000;
  von_ = tix::vorheriger_werktag(n);
  bis_ = core::clock::Now();
  text1_->setText(QString::fromStdString(core::StrTrim(von_)));
  text2_->setText(QString::fromStdString(core::StrTrim(bis_)));
}

void Plusfile::kontext(int16_t wp, int16_t intervall, int art) {
  if (wp >= 1) combo1_->setCurrentIndex(wp - 1);
  if (intervall >= 1) combo2_->setCurrentIndex(intervall - 1);
  artGewaehlt(art);
  combo5_->setCurrentIndex(2);
  spanne(2);
}

std::string Plusfile::berechnen() {
  // The developer's date fields and the method's parameters; a refused one computes nothing.
  float p1 = 5, p2 = 50000;
  tix::Zahleingabe zahlen;
  zahlen.feld("Zeitraum von", text1_->text().toStdString(), core::zahlbereich::Datum, von_);
  zahlen.feld("Zeitraum bis", text2_->text().toStdString(), core::zahlbereich::Datum, bis_);
  // A refused parameter shows its preset again (each method starts from it).
  zahlen.feld(parameter_->text().toStdString(), text3_, core::zahlbereich::Kurs, p1);
  zahlen.feld("Parameter 2", text4_, core::zahlbereich::Kurs, p2);
  if (!zahlen.melden()) {
    text1_->setText(QString::fromStdString(core::StrTrim(von_)));
    text2_->setText(QString::fromStdString(core::StrTrim(bis_)));
    return {};
  }
  const std::string pfad = PrognoseBerechnen(
      static_cast<int16_t>(combo1_->currentIndex() + 1), static_cast<int16_t>(combo2_->currentIndex() + 1), von_, bis_,
      ersterTick_, letzterTick_, combo3_->currentIndex(), combo4_->currentIndex() + 1,
      p1, p2);
  if (check1_->isChecked()) close();
  return pfad;
}

void ZeigePlusfile(int16_t fenster, int16_t nummer) {
  QPointer<Plusfile>& f = tix::FormInstanz<Plusfile>();
  if (!f) {
    f = new Plusfile;
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  if (fenster >= 1 && fenster <= 30)
    f->kontext(tix::ChartFenster[fenster].WP, tix::ChartFenster[fenster].Intervall, std::clamp(nummer - 1, 0, 4));
  tix::Showup(f);
}

}  // namespace research

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "charts/chart_record.h"
#include "core/date_texts.h"
#include "core/form_instance.h"
#include "core/runtime/clock.h"
#include "core/form_placement.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "data/securities/wp_satz.h"
#include "platform/graph3d/bars3d.h"
#include "systems/research/wave_view.h"
#include "systems/research/window/research_windows.h"

namespace research {

Form3D::Form3D(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Performanceanalyse Dododeru");
  auto* g = new QGridLayout(this);
  combo1_ = new QComboBox;
  combo1_->addItems({"A normal", "A maximal", "A Gewinnmitnahme", "B normal", "B maximal", "B Gewinnmitnahme"});
  combo2_ = new QComboBox;
  combo2_->addItems({"FlächeA", "Balken"});
  combo2_->setCurrentIndex(1);
  combo3_ = new QComboBox;
  combo3_->addItems({"einzeln", "summiert"});
  combo3_->setCurrentIndex(1);
  check1_ = new QCheckBox("Rotieren");
  text1_ = new QLineEdit("50");
  auto* zeichnen = new QPushButton("Wellenanalyse darstellen");
  auto* abbruch = new QPushButton("&Abbruch");
  auto* testKnopf = new QPushButton("Command1");
  graph_ = new platform::graph3d::Balken3D;
  g->addWidget(combo1_, 0, 0);
  g->addWidget(combo2_, 0, 1);
  g->addWidget(combo3_, 0, 2);
  g->addWidget(check1_, 0, 3);
  g->addWidget(text1_, 0, 4);
  g->addWidget(zeichnen, 0, 5);
  g->addWidget(abbruch, 0, 6);
  g->addWidget(testKnopf, 0, 7);
  g->addWidget(graph_, 1, 0, 1, 8);
  g->setRowStretch(1, 1);
  connect(zeichnen, &QPushButton::clicked, this, &Form3D::test2);
  connect(abbruch, &QPushButton::clicked, this, &QWidget::close);
  connect(testKnopf, &QPushButton::clicked, this, &Form3D::test);
  for (QComboBox* c : {combo1_, combo2_, combo3_})
    connect(c, &QComboBox::activated, this, [this] { test2(); });
  connect(check1_, &QCheckBox::toggled, this, [this] { test2(); });
  connect(text1_, &QLineEdit::textChanged, this, [this] {
    // Fewer than 50, or a text no count can be, becomes the smallest count.
    if (!core::PruefeZahltext(text1_->text().toStdString(), core::Zahlbereich{50, 2147483647.0})) text1_->setText("50");
  });
  if (wellen_hooks::WellenTage && wellen_hooks::WellenTage() != 0) QTimer::singleShot(100, this, [this] { test2(); });
}

void Form3D::test2() {
  const auto hoehen = WellenHoehen(combo1_->currentIndex(), combo3_->currentIndex() == 1);
  platform::graph3d::Balken3DDaten d;
  d.titel = "Dododeru-Wellenanalyse";
  d.achseX = "Welle";
  d.achseY = "Punkte";
  d.achseZ = "Tag";
  for (int w = 1; w <= 5; ++w) d.spaltenNamen.push_back(core::Str(static_cast<int32_t>(w)));
  for (size_t s = 0; s < hoehen.size(); ++s) {
    d.zeilenNamen.push_back(core::Str(static_cast<int32_t>(s)));
    d.hoehen.emplace_back(hoehen[s].begin(), hoehen[s].end());
  }
  d.spaltenFarben.assign(kWellenFarben.begin(), kWellenFarben.end());
  d.flaechen = combo2_->currentIndex() == 0;
  d.rotieren = check1_->isChecked();
  graph_->zeige(d);
}

void Form3D::test() {
  const int16_t erster = tix::ChartFenster[1].WP;
  const TestBild b = TestBildDaten(erster != 0 ? erster : int16_t(1), core::clock::Now());
  platform::graph3d::Balken3DDaten d;
  d.titel = "3D-Test";
  d.achseX = "Uhrzeit";
  d.achseY = "Kurs";
  d.achseZ = "Tag";
  const int16_t wp = erster != 0 ? erster : int16_t(1);
  const int16_t start = wp < static_cast<int16_t>(tix::WPTabelle.size()) ? tix::WPTabelle[wp].StartMinuten : 0;
  for (int32_t k = 0; k < b.spalten; ++k) d.spaltenNamen.push_back(tix::MinutenText(static_cast<int16_t>(start + 30 * k)));
  for (size_t t = 0; t < b.hoehen.size(); ++t) {
    d.zeilenNamen.push_back(core::Str(static_cast<int32_t>(t + 1)));
    d.hoehen.push_back(b.hoehen[t]);
  }
  for (int32_t k = 0; k < b.spalten; ++k) d.spaltenFarben.push_back(kWellenFarben[static_cast<size_t>(k) % kWellenFarben.size()]);
  graph_->zeige(d);
}

void ZeigeForm3D() {
  QPointer<Form3D>& f = tix::FormInstanz<Form3D>();
  if (!f) {
    f = new Form3D;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->resize(900, 600);
  }
  tix::Showup(f);
}

}  // namespace research

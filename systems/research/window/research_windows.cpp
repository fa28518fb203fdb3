#include "systems/research/window/research_windows.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "charts/chart_record.h"
#include "charts/system_bereich.h"
#include "charts/mouse/mouse_state.h"
#include "charts/settings/einstell_logik.h"
#include "charts/mouse/keyhandler.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/runtime/text_trim.h"
#include "core/menu_targets.h"
#include "systems/dododeru/dododeru.h"
#include "systems/research/forecast.h"
#include "systems/research/wave_view.h"
#include "systems/research/neuro_edit.h"
#include "systems/research/system_status.h"
#include "addons/forecast/forecast_series.h"

namespace research {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

Hsyslist::Hsyslist(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Handelssystem-Status");
  auto* l = new QVBoxLayout(this);
  list1_ = new QListWidget;
  l->addWidget(list1_);
  auto* abbruch = new QPushButton("&Abbruch");
  l->addWidget(abbruch);
  connect(abbruch, &QPushButton::clicked, this, &QWidget::close);
  timer1_ = new QTimer(this);
  timer1_->setInterval(10000);
  connect(timer1_, &QTimer::timeout, this, [this] { FuelleSystemStatus(); });
  timer1_->start();
  connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    const int n = list1_->row(it) + 1;
    if (n < 1 || n > 30 || it->text().contains("frei")) return;
    if (core::RTrim(tix::ChartFenster[n].HSDatei).empty()) return;
    tix::menue_ziele::Rufe("setze_aktchart", static_cast<int16_t>(n));
    tix::menue_ziele::Rufe("Systemedit");
  });
  FuelleSystemStatus();
}

void Hsyslist::FuelleSystemStatus() {
  list1_->clear();
  for (const std::string& z : research::FuelleSystemStatus(core::clock::Now())) list1_->addItem(q(z));
}

void Hsyslist::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FuelleSystemStatus();
}

Loadhsys::Loadhsys(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Auswahl Handelssysteme");
  auto* l = new QVBoxLayout(this);
  list1_ = new QListWidget;
  label1_ = new QLabel;
  l->addWidget(list1_);
  l->addWidget(label1_);
  auto* waehlen = new QPushButton("&System Auswählen");
  auto* loeschenKnopf = new QPushButton("&System Löschen");
  auto* abbruch = new QPushButton("&Abbruch - kein System wählen");
  l->addWidget(waehlen);
  l->addWidget(loeschenKnopf);
  l->addWidget(abbruch);
  for (const std::string& n : HandelssystemDateien()) list1_->addItem(q(n));
  connect(list1_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { label1_->setText(q(HandelssystemKopf(it->text().toStdString()))); });
  connect(waehlen, &QPushButton::clicked, this, &Loadhsys::auswaehlen);
  connect(abbruch, &QPushButton::clicked, this, &Loadhsys::abbrechen);
  connect(loeschenKnopf, &QPushButton::clicked, this, &Loadhsys::loeschen);
}

void Loadhsys::auswaehlen() {
  GewaehltesHandelssystem = list1_->currentItem() ? list1_->currentItem()->text().toStdString() : "";
  accept();
}

void Loadhsys::abbrechen() {
  GewaehltesHandelssystem.clear();
  reject();
}

void Loadhsys::loeschen() {
  QListWidgetItem* it = list1_->currentItem();
  if (!it) return;
  const std::string name = it->text().toStdString();
  if (tix::DateiDa(name) == 0) return;
  if (tix::Frage("Wirklich?", 0, this) != 6) return;
  tix::goKill(name);
  delete list1_->takeItem(list1_->row(it));
}

void ZeigeHsyslist() {
  QPointer<Hsyslist>& f = tix::FormInstanz<Hsyslist>();
  if (!f) {
    f = new Hsyslist;
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  tix::Showup(f);
}

void WaehleHandelssystem(QWidget* parent) {
  Loadhsys d(parent);
  d.exec();
}

void RegistriereResearch() {
  tix::menue_ziele::Setze("Hsyslist", [](int16_t, int16_t, int16_t) { ZeigeHsyslist(); });
  tix::menue_ziele::Setze("Form3D", [](int16_t, int16_t, int16_t) { ZeigeForm3D(); });
  tix::menue_ziele::Setze("makekom", [](int16_t, int16_t, int16_t) { ZeigeMakekom(); });
  tix::menue_ziele::Setze("Plusfile", [](int16_t, int16_t, int16_t) { ZeigePlusfile(); });
  // function 81 of the function keys, "Daten -> TREVALON"
  tix::taste_hooks::SetzeFenster({81}, [](int16_t) { ZeigeMakekom(); });
  // A missing forecast is prepared by the chart side (window first, then the range record);
  // this window is what it shows and then points at the chart and file of the range.
  tix::plusfile_hooks::ZeigeModal = [] { ZeigePlusfile(); };
  tix::plusfile_hooks::Vorbereiten = [](int16_t n) { ZeigePlusfile(tix::SystemBereich.ChartNr, n); };
  // The 3D view shows the wave analysis of the last Dododeru backtest.
  wellen_hooks::WellenTage = [] { return tix::WellenTage; };
  wellen_hooks::WellenTabelle = [](int zeile, int welle, int tag) -> float {
    if (zeile < 0 || zeile > 2 || welle < 1 || welle > 5 || tag < 0 ||
        static_cast<std::size_t>(tag) >= tix::WellenTabelle.size())
      return 0.0f;
    return tix::WellenTabelle[static_cast<std::size_t>(tag)][static_cast<std::size_t>(welle)][static_cast<std::size_t>(zeile)];
  };
  // The chart's forecast range tool opens the window on the chart the range was drawn in.
  tix::maus_hooks::prognosen_starten = [] { ZeigePlusfile(tix::SystemBereich.ChartNr, 1); };
  forecast_hooks::SlotFrei = [](int16_t k) { tix::pf_slot_frei(k); };
  // The chart settings dialog's "&Einstellen" edits its working copy of the chart's record.
  tix::einstell_dialog_hooks::NeuroEdit = [](tix::NeuroSatz& kopie) {
    NeuroEinstellung = kopie;
    if (!ZeigeNeuroEdit()) return false;
    kopie = NeuroEinstellung;
    return true;
  };
  tix::einstell_dialog_hooks::loadhsys = [] {
    WaehleHandelssystem();
    tix::HSystemWahl = GewaehltesHandelssystem;
  };
}

}  // namespace research

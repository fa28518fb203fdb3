#include "platform/graph3d/bars3d.h"

#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QCategory3DAxis>
#include <QtDataVisualization/QValue3DAxis>
#include <QShowEvent>
#include <QTimer>
#include <QResizeEvent>

namespace platform::graph3d {

struct Balken3D::Impl {
  Q3DBars* graph = nullptr;
  QWidget* huelle = nullptr;
  QTimer* dreher = nullptr;
};

namespace {
// The bar scene turns about the middle of its floor and rises above it: the surface is made this
// much taller than the area on each side, cut at the area's bottom, so the scene stands centred.
constexpr double kUeberstand = 0.15;
}  // namespace

Balken3D::Balken3D(QWidget* parent) : QWidget(parent), impl_(new Impl) {
  // A window of its own, so that the taller OpenGL surface is cut at this area's edges.
  setAttribute(Qt::WA_NativeWindow);
  impl_->dreher = new QTimer(this);
  impl_->dreher->setInterval(100);
  connect(impl_->dreher, &QTimer::timeout, this, [this] {
    Q3DCamera* k = impl_->graph->scene()->activeCamera();
    k->setXRotation(k->xRotation() + 2.0f);
  });
}

Balken3D::~Balken3D() { delete impl_; }

// The OpenGL surface is made when the widget is first shown, so a hidden graph (tests, windows
// not yet on screen) keeps only its data.
void Balken3D::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (impl_->graph) return;
  impl_->graph = new Q3DBars;
  impl_->huelle = QWidget::createWindowContainer(impl_->graph, this);
  platzieren();
  impl_->huelle->show();
  anwenden();
}

void Balken3D::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  platzieren();
}

void Balken3D::platzieren() {
  if (impl_->huelle)
    impl_->huelle->setGeometry(0, 0, width(), static_cast<int>(height() * (1 + 2 * kUeberstand)));
}

void Balken3D::zeige(const Balken3DDaten& d) {
  daten_ = d;
  if (impl_->graph) anwenden();
}

void Balken3D::anwenden() {
  const Balken3DDaten& d = daten_;
  Q3DBars* g = impl_->graph;
  for (QBar3DSeries* s : g->seriesList()) g->removeSeries(s);
  const size_t spalten = d.spaltenNamen.size();
  // one series per column so that every wave keeps its own colour
  for (size_t c = 0; c < spalten; ++c) {
    auto* reihe = new QBar3DSeries;
    auto* daten = new QBarDataArray;
    for (size_t r = 0; r < d.hoehen.size(); ++r) {
      auto* zeile = new QBarDataRow(static_cast<int>(spalten));
      for (size_t k = 0; k < spalten; ++k) (*zeile)[static_cast<int>(k)].setValue(k == c ? d.hoehen[r][k] : 0.0f);
      daten->append(zeile);
    }
    reihe->dataProxy()->resetArray(daten);
    if (c < d.spaltenFarben.size()) {
      const uint32_t f = d.spaltenFarben[c];
      reihe->setBaseColor(QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF));
    }
    reihe->setMesh(d.flaechen ? QAbstract3DSeries::MeshBevelBar : QAbstract3DSeries::MeshBar);
    g->addSeries(reihe);
  }
  QStringList zeilen, spaltenListe;
  for (const auto& z : d.zeilenNamen) zeilen << QString::fromStdString(z);
  for (const auto& z : d.spaltenNamen) spaltenListe << QString::fromStdString(z);
  g->rowAxis()->setLabels(zeilen);
  g->rowAxis()->setTitle(QString::fromStdString(d.achseZ));
  g->rowAxis()->setTitleVisible(true);
  g->columnAxis()->setLabels(spaltenListe);
  g->columnAxis()->setTitle(QString::fromStdString(d.achseX));
  g->columnAxis()->setTitleVisible(true);
  g->valueAxis()->setTitle(QString::fromStdString(d.achseY));
  g->valueAxis()->setTitleVisible(true);
  g->setTitle(QString::fromStdString(d.titel));
  // The view starts at 64 degrees around (a turning graph keeps its angle), 16 above the floor.
  Q3DCamera* kamera = g->scene()->activeCamera();
  kamera->setCameraPosition(d.rotieren ? kamera->xRotation() : 64.0f, 16.0f, 100.0f);
  setWindowTitle(QString::fromStdString(d.titel));
  if (d.rotieren && impl_->graph) impl_->dreher->start();
  else impl_->dreher->stop();
}

}  // namespace platform::graph3d

#include "platform/graph/graph_widget.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QGraphicsSimpleTextItem>
#include <algorithm>

#include "core/file_helpers.h"

namespace platform::graph {

namespace {
QColor farbe(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
}  // namespace

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    titel_ = new QLabel(this);
    untertitel_ = new QLabel(this);
    titel_->setAlignment(Qt::AlignCenter);
    untertitel_->setAlignment(Qt::AlignCenter);
    l->addWidget(titel_);
    l->addWidget(untertitel_);
    stapel_ = new QVBoxLayout;
    stapel_->setSpacing(0);
    l->addLayout(stapel_, 1);
}

void GraphWidget::Zeige(const Beschreibung& b)
{
    b_ = b;
    baue();
}

void GraphWidget::baue()
{
    for (auto* v : ansichten_) {
        stapel_->removeWidget(v);
        v->deleteLater();
    }
    ansichten_.clear();
    titel_->setText(QString::fromStdString(b_.Titel));
    untertitel_->setText(QString::fromStdString(b_.Untertitel));
    std::vector<Achse> achsen = b_.Achsen;
    if (achsen.empty()) achsen.push_back({1, static_cast<int32_t>(b_.Reihen.size()), ""});
    for (std::size_t a = 0; a < achsen.size(); ++a) {
        auto* chart = new QChart;
        chart->legend()->hide();
        chart->setMargins(QMargins(2, 2, 2, 2));
        auto* ax = new QValueAxis;
        auto* ay = new QValueAxis;
        ax->setRange(0, std::max(1, b_.Punkte));
        ax->setGridLineVisible(e_.Gitter);
        ay->setGridLineVisible(e_.Gitter);
        if (a + 1 == achsen.size()) ax->setTitleText(QString::fromStdString(b_.XAchse));
        else ax->setLabelsVisible(false);
        ay->setTitleText(QString::fromStdString(achsen[a].Beschriftung));
        chart->addAxis(ax, Qt::AlignBottom);
        chart->addAxis(ay, Qt::AlignLeft);
        auto [von, bis] = b_.ReihenDerAchse(a);
        float lo = 0, hi = 0;
        bool erster = true;
        for (int32_t s = von; s <= bis && s < static_cast<int32_t>(b_.Reihen.size()); ++s) {
            const Reihe& r = b_.Reihen[s];
            QXYSeries* serie = (b_.HochTiefSchluss && s <= 2) ? static_cast<QXYSeries*>(new QScatterSeries)
                                                              : static_cast<QXYSeries*>(new QLineSeries);
            if (auto* sc = qobject_cast<QScatterSeries*>(serie)) sc->setMarkerSize(3);
            QPen pen = serie->pen();
            pen.setWidth(e_.Linienbreite);
            // Each series its own colour: price, working price, stop, then the result series.
            static const QColor kFarben[] = {QColor(0, 0, 160), QColor(0, 128, 0), QColor(200, 0, 0),
                                             QColor(128, 0, 128), QColor(200, 120, 0), QColor(0, 128, 128)};
            pen.setColor(kFarben[s % 6]);
            serie->setColor(kFarben[s % 6]);
            serie->setPen(pen);
            serie->setName(QString::fromStdString(r.Name));
            const std::size_t n = std::min(r.X.size(), r.Y.size());
            QList<QPointF> punkte;
            punkte.reserve(static_cast<qsizetype>(n));
            for (std::size_t j = 0; j < n; ++j) {
                // Series that carry times as x values are drawn by point number.
                const float x = (r.X[j] > static_cast<float>(b_.Punkte) + 1) ? static_cast<float>(j) : r.X[j];
                punkte.append(QPointF(x, r.Y[j]));
                if (r.Y[j] != 0) {
                    if (erster) lo = hi = r.Y[j], erster = false;
                    lo = std::min(lo, r.Y[j]), hi = std::max(hi, r.Y[j]);
                }
            }
            serie->replace(punkte);
            chart->addSeries(serie);
            serie->attachAxis(ax);
            serie->attachAxis(ay);
        }
        if (hi == lo) hi = lo + 1;
        ay->setRange(lo - (hi - lo) * 0.05, hi + (hi - lo) * 0.05);
        auto* view = new QChartView(chart, this);
        view->setRubberBand(b_.Zoom || e_.Zoom ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
        view->viewport()->installEventFilter(this);
        stapel_->addWidget(view, std::max(1, static_cast<int>(achsen[a].Anteil * 100)));
        ansichten_.push_back(view);
    }
    // Marks and x labels on the first axis, re-placed whenever its plot area moves.
    if (!ansichten_.empty()) {
        QChart* chart = ansichten_.front()->chart();
        auto* punkte = new QScatterSeries;
        punkte->setMarkerSize(7);
        auto* letzte = new QScatterSeries;
        letzte->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        letzte->setMarkerSize(9);
        for (const Marke& m : b_.Marken) {
            if (m.Zeichen == Symbol::Signal) punkte->append(m.X, m.Y);
            else if (m.Zeichen == Symbol::Letzter) letzte->append(m.X, m.Y);
        }
        for (auto* s : {punkte, letzte}) {
            chart->addSeries(s);
            s->attachAxis(chart->axes(Qt::Horizontal).front());
            s->attachAxis(chart->axes(Qt::Vertical).front());
        }
        auto texte = std::make_shared<std::vector<QGraphicsSimpleTextItem*>>();
        for (const Marke& m : b_.Marken) {
            auto* t = new QGraphicsSimpleTextItem(QString::fromStdString(m.Text), chart);
            QFont f = t->font();
            f.setPointSizeF(f.pointSizeF() * b_.MarkenGroesse / 85.0);
            t->setFont(f);
            if (m.Farbe >= 0) t->setBrush(farbe(m.Farbe));
            texte->push_back(t);
        }
        const auto marken = b_.Marken;
        auto platziere = [chart, texte, marken] {
            for (std::size_t k = 0; k < texte->size(); ++k)
                (*texte)[k]->setPos(chart->mapToPosition(QPointF(marken[k].X, marken[k].Y)) + QPointF(3, -14));
        };
        connect(chart, &QChart::plotAreaChanged, chart, platziere);
        platziere();
    }
}

void GraphWidget::ZoomZuruecksetzen()
{
    for (auto* v : ansichten_) v->chart()->zoomReset();
}

graph::Einstellungen GraphWidget::Einstellungen() const { return e_; }

void GraphWidget::SetzeEinstellungen(const graph::Einstellungen& e)
{
    e_ = e;
    if (!ansichten_.empty()) baue();
}

bool GraphWidget::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) {
        for (std::size_t a = 0; a < ansichten_.size(); ++a) {
            if (ansichten_[a]->viewport() != o) continue;
            const auto* me = static_cast<QMouseEvent*>(e);
            const QPointF wert = ansichten_[a]->chart()->mapToValue(ansichten_[a]->mapToScene(me->position().toPoint()));
            const auto& ziel = e->type() == QEvent::MouseButtonPress ? MausRunter : MausHoch;
            if (ziel) ziel(wert.x(), wert.y(), static_cast<int>(a));
        }
    }
    return QWidget::eventFilter(o, e);
}

void SpeichereGrafik(const std::string& datei, GraphWidget& g)
{
    g.Steuerflag = false;
    tix::SchreibRoh(datei, g.Einstellungen().Text());
}

bool LadeGrafik(const std::string& datei, GraphWidget& g)
{
    const std::string block = tix::LiesRoh(datei);
    if (block.empty()) return false;
    graph::Einstellungen e = g.Einstellungen();
    if (!e.Lies(block)) return false;
    g.SetzeEinstellungen(e);
    return true;
}

}  // namespace platform::graph

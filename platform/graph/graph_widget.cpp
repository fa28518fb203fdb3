#include "platform/graph/graph_widget.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QPolarChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QMenu>
#include <QContextMenuEvent>
#include <QAction>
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

void GraphWidget::Zeige(const Beschreibung& b) { Zeige(b, false); }

void GraphWidget::Zeige(const Beschreibung& b, bool zoomBehalten)
{
    std::vector<std::optional<std::array<double, 4>>> alt(ansichten_.size());
    if (zoomBehalten) {
        for (std::size_t a = 0; a < ansichten_.size(); ++a) {
            QChart* c = ansichten_[a]->chart();
            if (!c->isZoomed() && !(a < zoom_.size() && zoom_[a])) continue;
            auto* ax = qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal).value(0));
            auto* ay = qobject_cast<QValueAxis*>(c->axes(Qt::Vertical).value(0));
            if (ax && ay) alt[a] = std::array<double, 4>{ax->min(), ax->max(), ay->min(), ay->max()};
        }
    }
    zoom_ = alt;
    b_ = b;
    baue();
}

namespace {
// The colours of series 0..5: price, working price, stop, then the result series.
QColor reihenfarbe(const Reihe& r, int32_t s)
{
    static const QColor kFarben[] = {QColor(0, 0, 160), QColor(0, 128, 0), QColor(200, 0, 0),
                                     QColor(128, 0, 128), QColor(200, 120, 0), QColor(0, 128, 128)};
    return r.Farbe >= 0 ? farbe(r.Farbe) : kFarben[s % 6];
}

// Labels at their x values; a repeated text gets a trailing blank, as the axis keys by text.
QCategoryAxis* beschriftete_achse(const std::vector<XBeschriftung>& l)
{
    auto* ax = new QCategoryAxis;
    ax->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    float letzter = -1e30f;
    for (const XBeschriftung& x : l) {
        if (x.X <= letzter) continue;  // the axis needs rising values
        QString t = QString::fromStdString(x.Text);
        while (ax->categoriesLabels().contains(t)) t += ' ';
        ax->append(t, x.X);
        letzter = x.X;
    }
    return ax;
}
}  // namespace

void GraphWidget::baue()
{
    // Old charts leave the widget at once and are deleted later: a mouse handler may be running on one.
    for (auto* v : ansichten_) {
        stapel_->removeWidget(v);
        v->hide();
        v->setParent(nullptr);
        v->deleteLater();
    }
    ansichten_.clear();
    titel_->setText(QString::fromStdString(b_.Titel));
    untertitel_->setText(QString::fromStdString(b_.Untertitel));
    untertitel_->setVisible(!b_.Untertitel.empty());
    std::vector<Achse> achsen = b_.Achsen;
    if (achsen.empty()) achsen.push_back({1, static_cast<int32_t>(b_.Reihen.size()), ""});
    if (b_.Polar) achsen.resize(1), achsen[0].Reihen = static_cast<int32_t>(b_.Reihen.size());
    const bool werteX = b_.XBis > b_.XVon;
    for (std::size_t a = 0; a < achsen.size(); ++a) {
        QChart* chart = b_.Polar ? new QPolarChart : new QChart;
        chart->legend()->hide();
        chart->setMargins(QMargins(2, 2, 2, 2));
        const bool letzte = a + 1 == achsen.size();
        QValueAxis* ax = (letzte || b_.Polar) && !b_.XBeschriftungen.empty() ? beschriftete_achse(b_.XBeschriftungen)
                                                                               : new QValueAxis;
        auto* ay = new QValueAxis;
        if (b_.Polar) ax->setRange(0, 360);
        else if (werteX) ax->setRange(b_.XVon, b_.XBis);
        else ax->setRange(0, std::max(1, b_.Punkte));
        ax->setGridLineVisible(e_.Gitter);
        ay->setGridLineVisible(e_.Gitter);
        if (letzte && !b_.Polar) ax->setTitleText(QString::fromStdString(b_.XAchse));
        else if (!b_.Polar) ax->setLabelsVisible(false);
        ay->setTitleText(QString::fromStdString(achsen[a].Beschriftung));
        ay->setReverse(achsen[a].Umgekehrt);
        if (auto* polar = qobject_cast<QPolarChart*>(chart)) {
            polar->addAxis(ax, QPolarChart::PolarOrientationAngular);
            polar->addAxis(ay, QPolarChart::PolarOrientationRadial);
        } else {
            chart->addAxis(ax, Qt::AlignBottom);
            chart->addAxis(ay, Qt::AlignLeft);
        }
        auto [von, bis] = b_.ReihenDerAchse(a);
        if (b_.Polar) von = 0, bis = static_cast<int32_t>(b_.Reihen.size()) - 1;
        float lo = 0, hi = 0;
        bool erster = true, flaeche = false;
        for (int32_t s = von; s <= bis && s < static_cast<int32_t>(b_.Reihen.size()); ++s) {
            const Reihe& r = b_.Reihen[s];
            QXYSeries* serie = (b_.HochTiefSchluss && s <= 2) ? static_cast<QXYSeries*>(new QScatterSeries)
                                                              : static_cast<QXYSeries*>(new QLineSeries);
            if (auto* sc = qobject_cast<QScatterSeries*>(serie)) sc->setMarkerSize(3);
            QPen pen = serie->pen();
            pen.setWidth(e_.Linienbreite);
            pen.setColor(reihenfarbe(r, s));
            serie->setColor(reihenfarbe(r, s));
            serie->setPen(pen);
            serie->setName(QString::fromStdString(r.Name));
            const std::size_t n = std::min(r.X.size(), r.Y.size());
            QList<QPointF> punkte;
            punkte.reserve(static_cast<qsizetype>(n));
            for (std::size_t j = 0; j < n; ++j) {
                // Series that carry times as x values are drawn by point number.
                const bool zeit = !werteX && !b_.Polar && r.X[j] > static_cast<float>(b_.Punkte) + 1;
                const float x = zeit ? static_cast<float>(j) : r.X[j];
                punkte.append(QPointF(x, r.Y[j]));
                if (r.Y[j] != 0) {
                    if (erster) lo = hi = r.Y[j], erster = false;
                    lo = std::min(lo, r.Y[j]), hi = std::max(hi, r.Y[j]);
                }
            }
            serie->replace(punkte);
            QAbstractSeries* gezeigt = serie;
            if (r.Art == Darstellung::Flaeche && !b_.Polar) {
                auto* null = new QLineSeries;
                for (const QPointF& p : punkte) null->append(p.x(), 0);
                auto* f = new QAreaSeries(static_cast<QLineSeries*>(serie), null);
                f->setName(serie->name());
                f->setColor(reihenfarbe(r, s));
                f->setBorderColor(reihenfarbe(r, s));
                gezeigt = f;
                flaeche = true;
            }
            chart->addSeries(gezeigt);
            gezeigt->attachAxis(ax);
            gezeigt->attachAxis(ay);
        }
        // Areas stand on the zero line, and a polar radius starts at the centre.
        if (flaeche || b_.Polar) lo = std::min(lo, 0.0f), hi = std::max(hi, 0.0f);
        if (achsen[a].Max > achsen[a].Min) ay->setRange(achsen[a].Min, achsen[a].Max);
        else if (b_.Polar) ay->setRange(0, hi == lo ? 1 : hi);
        else {
            if (hi == lo) hi = lo + 1;
            const float rand = (hi - lo) * 0.05f;
            ay->setRange(flaeche && lo == 0 ? 0 : lo - rand, flaeche && hi == 0 ? 0 : hi + rand);
        }
        if (a < zoom_.size() && zoom_[a]) {
            const auto& z = *zoom_[a];
            ax->setRange(z[0], z[1]);
            ay->setRange(z[2], z[3]);
        }
        auto* view = new QChartView(chart, this);
        view->setRenderHint(QPainter::Antialiasing);
        view->setRubberBand(!b_.Polar && (b_.Zoom || e_.Zoom) ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
        view->viewport()->installEventFilter(this);
        // The lowest chart also carries the x labels and title: it never shrinks below them.
        if (letzte && achsen.size() > 1) view->setMinimumHeight(7 * fontMetrics().height() + 30);
        stapel_->addWidget(view, std::max(1, static_cast<int>(achsen[a].Anteil * 100)));
        ansichten_.push_back(view);
    }
    zoom_.resize(ansichten_.size());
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
    schriften();
}

void GraphWidget::SetzeSchriftgroesse(int16_t punkte)
{
    b_.Schriftgroesse = punkte;
    schriften();
}

void GraphWidget::schriften()
{
    QFont grund = font();
    if (b_.Schriftgroesse > 0) grund.setPointSize(b_.Schriftgroesse);
    QFont fett = grund;
    fett.setBold(true);
    titel_->setFont(fett);
    untertitel_->setFont(grund);
    for (auto* v : ansichten_) {
        for (QAbstractAxis* achse : v->chart()->axes()) {
            achse->setLabelsFont(grund);
            achse->setTitleFont(grund);
        }
        for (QGraphicsItem* i : v->chart()->childItems()) {
            auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(i);
            if (t == nullptr) continue;
            QFont f = grund;
            f.setPointSizeF(grund.pointSizeF() * b_.MarkenGroesse / 85.0);
            t->setFont(f);
        }
    }
}

void GraphWidget::ZoomZuruecksetzen()
{
    // A fresh build shows every axis at its full range again, kept zooms included.
    zoom_.clear();
    if (!ansichten_.empty()) baue();
}

bool GraphWidget::Gezoomt() const
{
    for (std::size_t a = 0; a < ansichten_.size(); ++a)
        if (ansichten_[a]->chart()->isZoomed() || (a < zoom_.size() && zoom_[a])) return true;
    return false;
}

QMenu* GraphWidget::Einstellungsmenue(QWidget* parent)
{
    // Every choice changes the settings and tells the owner, which stores them.
    const auto aendern = [this](const std::function<void(graph::Einstellungen&)>& wie) {
        graph::Einstellungen e = e_;
        wie(e);
        SetzeEinstellungen(e);
        if (EinstellungenGeaendert) EinstellungenGeaendert();
    };
    auto* m = new QMenu(parent);
    QAction* gitter = m->addAction(QStringLiteral("Gitternetz"));
    gitter->setCheckable(true);
    gitter->setChecked(e_.Gitter);
    connect(gitter, &QAction::triggered, this, [aendern](bool an) { aendern([an](graph::Einstellungen& e) { e.Gitter = an; }); });
    QMenu* breite = m->addMenu(QStringLiteral("Linienbreite"));
    for (int b = 1; b <= 3; ++b) {
        QAction* a = breite->addAction(QString::number(b));
        a->setCheckable(true);
        a->setChecked(e_.Linienbreite == b);
        connect(a, &QAction::triggered, this, [aendern, b] { aendern([b](graph::Einstellungen& e) { e.Linienbreite = b; }); });
    }
    return m;
}

graph::Einstellungen GraphWidget::Einstellungen() const { return e_; }

void GraphWidget::SetzeEinstellungen(const graph::Einstellungen& e)
{
    e_ = e;
    if (!ansichten_.empty()) baue();
}

bool GraphWidget::eventFilter(QObject* o, QEvent* e)
{
    // With the rubber band on, the right button zooms out; the menu waits until zoom is off.
    if (e->type() == QEvent::ContextMenu) {
        for (QChartView* v : ansichten_) {
            if (v->viewport() != o || v->rubberBand() != QChartView::NoRubberBand) continue;
            QMenu* m = Einstellungsmenue(this);
            m->setAttribute(Qt::WA_DeleteOnClose);
            m->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        }
    }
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
    // A zoom is a view, not a setting: it ends before the settings are stored.
    if (g.Gezoomt()) g.ZoomZuruecksetzen();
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

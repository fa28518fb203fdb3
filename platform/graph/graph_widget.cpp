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
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>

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
    legende_ = new QWidget(this);
    legende_->setObjectName("Legende");
    auto* zeile = new QHBoxLayout(legende_);
    zeile->setContentsMargins(4, 2, 4, 2);
    zeile->addStretch();
    legende_->hide();
    l->addWidget(legende_);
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

// Tags of the title items beside the scales, among the chart's own items.
const QString kLinkerTitel = QStringLiteral("linker Titel"), kRechterTitel = QStringLiteral("rechter Titel"),
              kXTitel = QStringLiteral("x Titel");

QGraphicsSimpleTextItem* titel_item(const QChart* c, const QString& art)
{
    for (QGraphicsItem* i : c->childItems())
        if (i->data(0).toString() == art) return static_cast<QGraphicsSimpleTextItem*>(i);
    return nullptr;
}

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least roh.
double schoener_schritt(double roh)
{
    if (!(roh > 0) || !std::isfinite(roh)) return 1;
    const double zehn = std::pow(10.0, std::floor(std::log10(roh)));
    for (double f : {1.0, 2.0, 2.5, 5.0})
        if (f * zehn >= roh * (1 - 1e-9)) return f * zehn;
    return 10 * zehn;
}

// The round step below a round step: 5 -> 2.5 -> 2 -> 1 -> 0.5 ...
double kleinerer_schritt(double schritt)
{
    const double zehn = std::pow(10.0, std::floor(std::log10(schritt) + 1e-9));
    const double m = schritt / zehn;
    return m > 4.9 ? 2.5 * zehn : m > 2.4 ? 2 * zehn : m > 1.9 ? zehn : 0.5 * zehn;
}

// Ticks at whole multiples of a round step, at most about `striche` of them, labelled with as
// many decimals as the step has. Plain value axes only: labelled axes keep their own.
void runde_striche(QAbstractAxis* achse, int striche)
{
    auto* a = qobject_cast<QValueAxis*>(achse);
    if (a == nullptr || qobject_cast<QCategoryAxis*>(achse) != nullptr || !(a->max() > a->min())) return;
    double schritt = schoener_schritt((a->max() - a->min()) / std::max(1, striche - 1));
    // At least two ticks inside the range: the next smaller round step until there are.
    const auto anzahl = [a](double st) { return std::floor(a->max() / st) - std::ceil(a->min() / st) + 1; };
    while (anzahl(schritt) < 2 && schritt > 1e-9) schritt = kleinerer_schritt(schritt);
    const double mantisse = schritt / std::pow(10.0, std::floor(std::log10(schritt)));
    const int stellen = std::max(0, static_cast<int>(-std::floor(std::log10(schritt))) + (std::fabs(mantisse - 2.5) < 1e-9 ? 1 : 0));
    const QString format = QStringLiteral("%.%1f").arg(stellen);
    if (a->tickType() != QValueAxis::TicksDynamic) a->setTickType(QValueAxis::TicksDynamic);
    if (a->tickAnchor() != 0) a->setTickAnchor(0);
    if (std::fabs(a->tickInterval() - schritt) > schritt * 1e-9) a->setTickInterval(schritt);
    if (a->labelFormat() != format) a->setLabelFormat(format);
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
        // Stacked charts need every pixel for their scales: no frame inside the chart.
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        chart->setBackgroundRoundness(0);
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
            // Stacked axes are often too short for a title along them: it stands beside the scale.
            if (achsen.size() > 1 && !achsen[a].Beschriftung.empty()) {
                ay->setTitleVisible(false);
                auto* t = new QGraphicsSimpleTextItem(ay->titleText(), chart);
                t->setData(0, kLinkerTitel);
            }
            // Below the lowest one too: Qt counts a title under the labels as axis, and squeezes
            // axes that take more than 40 % of their chart.
            if (achsen.size() > 1 && letzte && !b_.XAchse.empty()) {
                ax->setTitleVisible(false);
                auto* t = new QGraphicsSimpleTextItem(ax->titleText(), chart);
                t->setData(0, kXTitel);
            }
            if (a == 0 && !b_.RechterTitel.empty()) {
                auto* t = new QGraphicsSimpleTextItem(QString::fromStdString(b_.RechterTitel), chart);
                t->setData(0, kRechterTitel);
            }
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
                if (r.Y[j] != 0 || r.NullIstWert) {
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
        connect(chart, &QChart::plotAreaChanged, this, [this] { anpassenPlanen(); });
        for (QValueAxis* w : {ax, ay}) connect(w, &QValueAxis::rangeChanged, this, [this] { anpassenPlanen(); });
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
    legende();
    schriften();
    anpassenPlanen();
}

void GraphWidget::legende()
{
    // One entry per series: a line of its colour and its name beside it.
    auto* zeile = static_cast<QHBoxLayout*>(legende_->layout());
    while (zeile->count() > 1) {
        QLayoutItem* i = zeile->takeAt(0);
        delete i->widget();
        delete i;
    }
    int n = 0;
    for (std::size_t s = 0; s < b_.Reihen.size(); ++s) {
        if (!b_.Legende) break;
        const Reihe& r = b_.Reihen[s];
        const QColor c = reihenfarbe(r, static_cast<int32_t>(s));
        auto* muster = new QLabel(legende_);
        muster->setObjectName("Legendenfarbe");
        muster->setProperty("farbe", c);
        muster->setFixedSize(18, 6);
        muster->setStyleSheet(QStringLiteral("background: %1").arg(c.name()));
        zeile->insertWidget(zeile->count() - 1, muster);
        if (!r.Name.empty()) {
            auto* name = new QLabel(QString::fromStdString(r.Name), legende_);
            name->setObjectName("Legendentext");
            zeile->insertWidget(zeile->count() - 1, name);
        }
        zeile->insertSpacing(zeile->count() - 1, 10);
        ++n;
    }
    legende_->setVisible(n > 0);
}

QFont GraphWidget::grundschrift() const
{
    QFont grund = font();
    if (b_.Schriftgroesse > 0) grund.setPointSize(b_.Schriftgroesse);
    return grund;
}

void GraphWidget::anpassenPlanen()
{
    if (anpassenGeplant_) return;
    anpassenGeplant_ = true;
    QTimer::singleShot(0, this, [this] { anpassen(); });
}

void GraphWidget::anpassen()
{
    anpassenGeplant_ = false;
    if (b_.Polar || ansichten_.empty() || !isVisible()) return;
    const QFontMetrics fm(grundschrift());
    const int zeile = fm.height();
    // Qt's label and title items are a little taller than their text line.
    const int qtZeile = zeile + 4;
    // Each y label gets two lines of room; x labels get twice the width of the widest.
    for (QChartView* v : ansichten_) {
        QChart* c = v->chart();
        const QRectF p = c->plotArea();
        if (p.height() < 1 || p.width() < 1) return;
        runde_striche(c->axes(Qt::Vertical).value(0), std::clamp(static_cast<int>(p.height() / (2 * zeile)) + 1, 2, 6));
        auto* ax = qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal).value(0));
        if (ax == nullptr) continue;
        const int breit = fm.horizontalAdvance(QString::number(std::max(std::fabs(ax->min()), std::fabs(ax->max())), 'f', 2)) + zeile;
        runde_striche(ax, std::clamp(static_cast<int>(p.width() / (2 * breit)) + 1, 2, 11));
    }
    // A chart keeps room for a plot area as tall as its axis titles are long and two label
    // lines, for its x labels and title, and for the half lines its outer y labels reach out.
    for (QChartView* v : ansichten_) {
        QChart* c = v->chart();
        int hoehe = 2 * qtZeile;
        for (QAbstractAxis* a : c->axes(Qt::Vertical))
            if (a->isTitleVisible() && !a->titleText().isEmpty()) hoehe = std::max(hoehe, fm.horizontalAdvance(a->titleText()) + zeile);
        int xAchse = 0;
        for (QAbstractAxis* a : c->axes(Qt::Horizontal)) {
            if (a->labelsVisible()) xAchse += qtZeile + 4;
            if (a->isTitleVisible() && !a->titleText().isEmpty()) xAchse += qtZeile + 4;
        }
        // Qt squeezes the axes to "..." once they would take more than 40 % of the chart.
        hoehe = std::max(hoehe + qtZeile + xAchse, static_cast<int>(std::ceil(xAchse / 0.4))) + c->margins().top() +
                c->margins().bottom();
        if (v->minimumHeight() != hoehe) v->setMinimumHeight(hoehe);
    }
    // The stacked axes share one x scale: every plot area starts and ends where the widest
    // scales and titles on the left and on the right leave room.
    std::vector<double> links, rechts;
    int titelL = 0, titelR = 0;
    for (QChartView* v : ansichten_) {
        const QChart* c = v->chart();
        links.push_back(c->plotArea().left() - c->margins().left());
        rechts.push_back(c->size().width() - c->plotArea().right() - c->margins().right());
        if (const auto* t = titel_item(c, kLinkerTitel)) titelL = std::max(titelL, static_cast<int>(std::ceil(t->boundingRect().width())) + zeile / 2);
        if (const auto* t = titel_item(c, kRechterTitel)) titelR = std::max(titelR, static_cast<int>(std::ceil(t->boundingRect().width())) + zeile / 2);
    }
    const double l = *std::max_element(links.begin(), links.end()), r = *std::max_element(rechts.begin(), rechts.end());
    for (std::size_t k = 0; k < ansichten_.size(); ++k) {
        QChart* c = ansichten_[k]->chart();
        QMargins m = c->margins();
        m.setLeft(2 + titelL + static_cast<int>(std::lround(l - links[k])));
        m.setRight(2 + titelR + static_cast<int>(std::lround(r - rechts[k])));
        auto* unten = titel_item(c, kXTitel);
        m.setBottom(2 + (unten ? qtZeile : 0));
        if (m != c->margins()) c->setMargins(m);
        if (unten)
            unten->setPos(c->plotArea().center().x() - unten->boundingRect().width() / 2,
                          c->size().height() - 2 - unten->boundingRect().height());
        // The titles stand at the chart's edges, halfway up their plot areas.
        const double mitte = c->plotArea().center().y();
        if (auto* t = titel_item(c, kLinkerTitel)) t->setPos(2, std::max(0.0, mitte - t->boundingRect().height() / 2));
        if (auto* t = titel_item(c, kRechterTitel))
            t->setPos(c->size().width() - 2 - t->boundingRect().width(), std::max(0.0, mitte - t->boundingRect().height() / 2));
    }
}

void GraphWidget::SetzeSchriftgroesse(int16_t punkte)
{
    b_.Schriftgroesse = punkte;
    schriften();
}

void GraphWidget::schriften()
{
    const QFont grund = grundschrift();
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
            if (!t->data(0).toString().isEmpty()) {
                t->setFont(grund);
                continue;
            }
            QFont f = grund;
            f.setPointSizeF(grund.pointSizeF() * b_.MarkenGroesse / 85.0);
            t->setFont(f);
        }
    }
    for (QLabel* t : legende_->findChildren<QLabel*>()) t->setFont(grund);
    anpassenPlanen();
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

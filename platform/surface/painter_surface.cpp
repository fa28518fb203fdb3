#include "platform/surface/painter_surface.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QImage>
#include <QLinearGradient>
#include <QLineF>
#include <QPen>
#include <QPolygon>
#include <QStaticText>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::surface {

namespace {

QColor psQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Solid one-dot lines in copy mode may gather: their order among themselves does not change the
// picture.
bool gathers(const Stroke& s) { return s.width <= 1 && s.style == DrawStyle::Solid && s.mode == DrawMode::CopyPen; }

bool samePen(const Stroke& a, const Stroke& b)
{
    return a.color == b.color && a.width == b.width && a.style == b.style && a.mode == b.mode;
}

int psDot(double v) { return static_cast<int>(std::floor(v + 0.5)); }

QPen psPen(const Stroke& s)
{
    if (s.style == DrawStyle::Transparent) return QPen(Qt::NoPen);
    Qt::PenStyle style = Qt::SolidLine;
    switch (s.style) {
    case DrawStyle::Dash: style = Qt::DashLine; break;
    case DrawStyle::Dot: style = Qt::DotLine; break;
    case DrawStyle::DashDot: style = Qt::DashDotLine; break;
    case DrawStyle::DashDotDot: style = Qt::DashDotDotLine; break;
    default: break;
    }
    // Width 1 stays a cosmetic one-dot pen; wider pens have round ends as on the old screen.
    QPen pen(psQColor(s.color), s.width <= 1 ? 0 : s.width, style, Qt::RoundCap, Qt::RoundJoin);
    if (s.width <= 1) pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QBrush psBrush(const Fill& f)
{
    Qt::BrushStyle style = Qt::NoBrush;
    switch (f.style) {
    case FillStyle::Solid: style = Qt::SolidPattern; break;
    case FillStyle::Transparent: style = Qt::NoBrush; break;
    case FillStyle::HorizontalLine: style = Qt::HorPattern; break;
    case FillStyle::VerticalLine: style = Qt::VerPattern; break;
    case FillStyle::UpwardDiagonal: style = Qt::BDiagPattern; break;
    case FillStyle::DownwardDiagonal: style = Qt::FDiagPattern; break;
    case FillStyle::Cross: style = Qt::CrossPattern; break;
    case FillStyle::DiagonalCross: style = Qt::DiagCrossPattern; break;
    }
    return QBrush(psQColor(f.color), style);
}

QFont psFont(const platform::surface::Font& f)
{
    QFont font(QString::fromStdString(f.name));
    font.setPointSizeF(f.size > 0 ? f.size : 1.0);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

double psDegrees(double radians) { return std::fabs(radians) * 180.0 / std::numbers::pi; }

}  // namespace

struct PainterSurface::Kept {
    // Lines gathered in dots; the buffer keeps its size from paint to paint.
    std::vector<QLineF> linien;

    // Rectangle gradients made once, with their corners and the picture holding them.
    struct Gradient {
        GradientMode mode;
        GradientVertex a, b;
        QImage bild;
    };
    std::vector<Gradient> gradients;

    // One font on one device with its metrics and the texts measured and laid out in it: rulers
    // and panels measure and draw the same labels on every paint, and each measurement shapes the
    // text anew.
    struct Schrift {
        Font key;
        const QPaintDevice* device = nullptr;
        int dpiX = 0, dpiY = 0;
        QFont font;
        std::optional<QFontMetricsF> metrics;
        struct TextHash {
            using is_transparent = void;
            std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
        };
        std::unordered_map<std::string, double, TextHash, std::equal_to<>> widths;
        std::unordered_map<std::string, QStaticText, TextHash, std::equal_to<>> laidOut;

        bool passt(const Font& f, const QPaintDevice* d, int x, int y) const
        {
            return device == d && dpiX == x && dpiY == y && key.name == f.name && key.size == f.size && key.bold == f.bold &&
                   key.italic == f.italic;
        }

        const QStaticText& laid(std::string_view text)
        {
            if (const auto it = laidOut.find(text); it != laidOut.end()) return it->second;
            if (laidOut.size() >= 1024) laidOut.clear();
            QStaticText t(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            t.setTextFormat(Qt::PlainText);
            t.setPerformanceHint(QStaticText::AggressiveCaching);
            t.prepare(QTransform(), font);
            return laidOut.emplace(std::string(text), std::move(t)).first->second;
        }

        double width(std::string_view text)
        {
            if (const auto it = widths.find(text); it != widths.end()) return it->second;
            if (widths.size() >= 4096) widths.clear();
            const double w = metrics->horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            widths.emplace(std::string(text), w);
            return w;
        }
    };
    // The fonts of the last paints, the one in use first: a chart's paint goes back and forth
    // between the fonts of its axes, header and panels, and a single kept font lost its texts at
    // every change.
    std::vector<std::unique_ptr<Schrift>> schriften;

    Schrift& get(const Font& f, QPaintDevice* d)
    {
        const int x = d ? d->logicalDpiX() : 0, y = d ? d->logicalDpiY() : 0;
        if (!schriften.empty() && schriften.front()->passt(f, d, x, y)) return *schriften.front();
        auto it = std::find_if(schriften.begin(), schriften.end(), [&](const auto& s) { return s->passt(f, d, x, y); });
        if (it == schriften.end()) {
            if (schriften.size() >= 8) schriften.pop_back();
            auto neu = std::make_unique<Schrift>();
            neu->key = f;
            neu->device = d;
            neu->dpiX = x;
            neu->dpiY = y;
            neu->font = psFont(f);
            neu->metrics.emplace(neu->font, d);
            schriften.push_back(std::move(neu));
            it = schriften.end() - 1;
        }
        std::rotate(schriften.begin(), it, it + 1);
        return *schriften.front();
    }
};

PainterSurface::PainterSurface() : kept_(std::make_unique<Kept>()) {}

PainterSurface::~PainterSurface() = default;

void PainterSurface::forgetPainterState()
{
    drawGatheredLines();
    penValid_ = false;
}

void PainterSurface::drawGatheredLines()
{
    std::vector<QLineF>& linien = kept_->linien;
    if (linien.empty()) return;
    // One call for the lines of one pen: the raster engine sets up its line stroker once
    // and draws each line as a separate call would.
    if (QPainter* p = activePainter()) p->drawLines(linien.data(), static_cast<int>(linien.size()));
    linien.clear();
}

void PainterSurface::dropGatheredLines() { kept_->linien.clear(); }

QPainter* PainterSurface::painterInOrder()
{
    drawGatheredLines();
    return activePainter();
}

bool PainterSurface::applyMode(QPainter& p, DrawMode mode) const
{
    if (mode == DrawMode::Nop) return false;
    if (!supportsRasterOps()) {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return true;
    }
    QPainter::CompositionMode m = QPainter::CompositionMode_SourceOver;
    switch (mode) {
    case DrawMode::Blackness: m = QPainter::RasterOp_ClearDestination; break;
    case DrawMode::NotMergePen: m = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case DrawMode::MaskNotPen: m = QPainter::RasterOp_NotSourceAndDestination; break;
    case DrawMode::NotCopyPen: m = QPainter::RasterOp_NotSource; break;
    case DrawMode::MaskPenNot: m = QPainter::RasterOp_SourceAndNotDestination; break;
    case DrawMode::Invert: m = QPainter::RasterOp_NotDestination; break;
    case DrawMode::XorPen: m = QPainter::RasterOp_SourceXorDestination; break;
    case DrawMode::NotMaskPen: m = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case DrawMode::MaskPen: m = QPainter::RasterOp_SourceAndDestination; break;
    case DrawMode::NotXorPen: m = QPainter::RasterOp_NotSourceXorDestination; break;
    case DrawMode::MergeNotPen: m = QPainter::RasterOp_NotSourceOrDestination; break;
    case DrawMode::CopyPen: m = QPainter::CompositionMode_SourceOver; break;
    case DrawMode::MergePenNot: m = QPainter::RasterOp_SourceOrNotDestination; break;
    case DrawMode::MergePen: m = QPainter::RasterOp_SourceOrDestination; break;
    case DrawMode::Whiteness: m = QPainter::RasterOp_SetDestination; break;
    case DrawMode::Nop: return false;
    }
    p.setCompositionMode(m);
    return true;
}

bool PainterSurface::selectLinePen(QPainter& p, const Stroke& stroke)
{
    if (stroke.style == DrawStyle::Transparent || stroke.mode == DrawMode::Nop) return false;
    if (penValid_ && samePen(pen_, stroke)) return true;
    drawGatheredLines();
    if (!applyMode(p, stroke.mode)) return false;
    p.setPen(psPen(stroke));
    pen_ = stroke;
    penValid_ = true;
    gathering_ = gathersLines() && gathers(stroke);
    return true;
}

void PainterSurface::drawLine(PointF a, PointF b, const Stroke& stroke)
{
    // The selected pen gathers and is this line's: straight into the buffer, as below.
    if (penValid_ && gathering_ && samePen(pen_, stroke)) {
        kept_->linien.emplace_back(a.x, a.y, b.x, b.y);
        return;
    }
    QPainter* p = activePainter();
    if (!p || !selectLinePen(*p, stroke)) return;
    // Solid one-dot lines in copy mode gather: their order among themselves does not change
    // the picture, and they are drawn before anything else is.
    if (gathersLines() && gathers(stroke)) {
        kept_->linien.emplace_back(a.x, a.y, b.x, b.y);
        return;
    }
    drawGatheredLines();
    p->drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}

void PainterSurface::drawPolyline(const PixelPoint* points, int count, const Stroke& stroke)
{
    QPainter* p = painterInOrder();
    if (!p || !selectLinePen(*p, stroke)) return;
    QPolygon poly(count);
    for (int i = 0; i < count; ++i) poly.setPoint(i, points[i].x, points[i].y);
    p->drawPolyline(poly);
}

void PainterSurface::drawPolygon(const PixelPoint* points, int count, const Stroke& stroke, const Fill& fill)
{
    QPainter* p = painterInOrder();
    penValid_ = false;
    if (!p || !applyMode(*p, fill.mode)) return;
    QPolygon poly(count);
    for (int i = 0; i < count; ++i) poly.setPoint(i, points[i].x, points[i].y);
    if (stroke.style == DrawStyle::Transparent) p->setPen(Qt::NoPen);
    else p->setPen(psPen(stroke));
    p->setBrush(psBrush(fill));
    p->drawPolygon(poly, Qt::WindingFill);
    p->setBrush(Qt::NoBrush);
}

void PainterSurface::drawBox(PointF a, PointF b, const Stroke& stroke, const Fill& fill)
{
    QPainter* p = painterInOrder();
    penValid_ = false;
    if (!p) return;
    const QRect r = QRect(QPoint(psDot(a.x), psDot(a.y)), QPoint(psDot(b.x), psDot(b.y))).normalized();
    const bool outline = stroke.style != DrawStyle::Transparent;
    // A fill in the outline's colour covers the outline's dots as well: one pass, so that a
    // raster mode touches every dot once and drawing twice in invert mode restores the picture.
    if (fill.style == FillStyle::Solid && (!outline || fill.color == stroke.color)) {
        if (!applyMode(*p, fill.mode)) return;
        p->fillRect(r, psQColor(fill.color));
        return;
    }
    if (fill.style != FillStyle::Transparent && r.width() > 1 && r.height() > 1) {
        if (!applyMode(*p, fill.mode)) return;
        p->fillRect(outline ? r.adjusted(1, 1, -1, -1) : r, psBrush(fill));
    }
    if (!outline || !applyMode(*p, stroke.mode)) return;
    p->setPen(psPen(stroke));
    p->setBrush(Qt::NoBrush);
    // QRect spans its corners inclusively; the outline goes through both given corners.
    p->drawRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
}

void PainterSurface::drawPoint(PointF p0, const Stroke& stroke)
{
    QPainter* p = painterInOrder();
    penValid_ = false;
    if (!p || !applyMode(*p, stroke.mode)) return;
    Stroke s = stroke;
    s.style = DrawStyle::Solid;
    QPen pen = psPen(s);
    pen.setCapStyle(Qt::RoundCap);
    p->setPen(pen);
    p->drawPoint(QPointF(p0.x, p0.y));
}

void PainterSurface::drawEllipse(PointF c, double rx, double ry, double start, double end,
                                 const Stroke& stroke, const Fill& fill)
{
    QPainter* p = painterInOrder();
    penValid_ = false;
    if (!p || !applyMode(*p, stroke.mode)) return;
    const QRectF rect(c.x - rx, c.y - ry, 2 * rx, 2 * ry);
    QPainterPath path;
    bool closed = true;
    if (std::isnan(start) && std::isnan(end)) {
        path.addEllipse(rect);
    } else {
        const double s = std::isnan(start) ? 0.0 : psDegrees(start);
        double e = std::isnan(end) ? 360.0 : psDegrees(end);
        if (e <= s) e += 360.0;
        const bool toCentreAtStart = !std::isnan(start) && start < 0;
        const bool toCentreAtEnd = !std::isnan(end) && end < 0;
        if (toCentreAtStart) {
            path.moveTo(c.x, c.y);
            path.arcTo(rect, s, 0);
        } else {
            path.arcMoveTo(rect, s);
        }
        path.arcTo(rect, s, e - s);
        if (toCentreAtEnd) path.lineTo(c.x, c.y);
        if (toCentreAtStart) path.lineTo(c.x, c.y);
        closed = toCentreAtStart && toCentreAtEnd;
    }
    p->setPen(psPen(stroke));
    p->setBrush(closed ? psBrush(fill) : QBrush(Qt::NoBrush));
    p->drawPath(path);
    p->setBrush(Qt::NoBrush);
}

void PainterSurface::drawText(PointF at, std::string_view text, const platform::surface::Font& font,
                              Color color, bool transparent, Color background)
{
    QPainter* p = painterInOrder();
    penValid_ = false;
    if (!p) return;
    Kept::Schrift& schrift = kept_->get(font, metricsDevice());
    const QFontMetricsF& fm = *schrift.metrics;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!transparent)
        p->fillRect(QRectF(at.x, at.y, schrift.width(text), fm.height()), psQColor(background));
    p->setFont(schrift.font);
    p->setPen(psQColor(color));
    // On the screen's picture a text keeps its layout from paint to paint (rulers draw the same
    // labels every time); paper and PDF get the text itself.
    if (p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Raster)
        p->drawStaticText(QPointF(at.x, at.y), schrift.laid(text));
    else
        p->drawText(QPointF(at.x, at.y + fm.ascent()), s);
}

void PainterSurface::clear(Color color)
{
    QPainter* p = painterInOrder();
    penValid_ = false;
    if (!p) return;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(0, 0, PixelWidth(), PixelHeight()), psQColor(color));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

PointF PainterSurface::measureText(std::string_view text, const platform::surface::Font& font) const
{
    Kept::Schrift& schrift = kept_->get(font, metricsDevice());
    return {schrift.width(text), schrift.metrics->height()};
}

namespace {

QColor psVertexColor(const GradientVertex& v) { return QColor(v.red >> 8, v.green >> 8, v.blue >> 8); }

// A triangle shaded over its area: each dot of its bounding box takes the colour the corners give
// it by its barycentric weights; the picture is drawn clipped to the triangle.
void psTriangle(QPainter& p, const GradientVertex* e)
{
    const int x0 = std::min({e[0].x, e[1].x, e[2].x}), x1 = std::max({e[0].x, e[1].x, e[2].x});
    const int y0 = std::min({e[0].y, e[1].y, e[2].y}), y1 = std::max({e[0].y, e[1].y, e[2].y});
    const double det = double(e[1].y - e[2].y) * (e[0].x - e[2].x) + double(e[2].x - e[1].x) * (e[0].y - e[2].y);
    if (det == 0 || x1 - x0 > 8192 || y1 - y0 > 8192) return;
    QImage bild(x1 - x0 + 1, y1 - y0 + 1, QImage::Format_RGB32);
    for (int y = y0; y <= y1; ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y - y0));
        for (int x = x0; x <= x1; ++x) {
            double w0 = (double(e[1].y - e[2].y) * (x - e[2].x) + double(e[2].x - e[1].x) * (y - e[2].y)) / det;
            double w1 = (double(e[2].y - e[0].y) * (x - e[2].x) + double(e[0].x - e[2].x) * (y - e[2].y)) / det;
            w0 = std::clamp(w0, 0.0, 1.0);
            w1 = std::clamp(w1, 0.0, 1.0 - w0);
            const double w2 = 1.0 - w0 - w1;
            const auto kanal = [&](std::uint16_t GradientVertex::*c) {
                return std::clamp(static_cast<int>(std::lround((w0 * (e[0].*c) + w1 * (e[1].*c) + w2 * (e[2].*c)) / 256)), 0, 255);
            };
            zeile[x - x0] = qRgb(kanal(&GradientVertex::red), kanal(&GradientVertex::green), kanal(&GradientVertex::blue));
        }
    }
    QPainterPath pfad;
    pfad.moveTo(e[0].x, e[0].y);
    pfad.lineTo(e[1].x, e[1].y);
    pfad.lineTo(e[2].x, e[2].y);
    pfad.closeSubpath();
    p.save();
    p.setClipPath(pfad);
    p.drawImage(x0, y0, bild);
    p.restore();
}

}  // namespace

void PainterSurface::drawGradient(const GradientVertex* corners, int count, GradientMode mode)
{
    QPainter* p = painterInOrder();
    penValid_ = false;
    if (!p || count < 2) return;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (mode == GradientMode::Triangle) {
        if (count >= 3) psTriangle(*p, corners);
        return;
    }
    const GradientVertex& a = corners[0];
    const GradientVertex& b = corners[1];
    const QRect r = QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized();
    QLinearGradient verlauf(mode == GradientMode::RectH ? QPointF(a.x, 0) : QPointF(0, a.y),
                            mode == GradientMode::RectH ? QPointF(b.x, 0) : QPointF(0, b.y));
    verlauf.setColorAt(0, psVertexColor(a));
    verlauf.setColorAt(1, psVertexColor(b));
    QPaintDevice* d = p->device();
    const QImage* ziel = d && d->devType() == QInternal::Image ? static_cast<const QImage*>(d) : nullptr;
    const QRect sichtbar = ziel ? r & ziel->rect() : QRect();
    if (!ziel || ziel->format() != QImage::Format_RGB32 || sichtbar.isEmpty()) {
        p->fillRect(r, QBrush(verlauf));
        return;
    }
    // A picture's margins get the same gradients on every paint; a gradient fill hands its rows
    // to Qt's worker threads and waits for them. The fill is made once, at the same dots of a
    // picture of its own, and copied from there afterwards.
    auto& vorrat = kept_->gradients;
    const auto gleich = [&](const Kept::Gradient& g) {
        return g.mode == mode && g.a.x == a.x && g.a.y == a.y && g.b.x == b.x && g.b.y == b.y && g.a.red == a.red &&
               g.a.green == a.green && g.a.blue == a.blue && g.b.red == b.red && g.b.green == b.green && g.b.blue == b.blue &&
               g.bild.width() >= sichtbar.right() + 1 && g.bild.height() >= sichtbar.bottom() + 1;
    };
    auto it = std::find_if(vorrat.begin(), vorrat.end(), gleich);
    if (it == vorrat.end()) {
        if (vorrat.size() >= 8) vorrat.erase(vorrat.begin());
        Kept::Gradient g{mode, a, b, QImage(sichtbar.right() + 1, sichtbar.bottom() + 1, QImage::Format_RGB32)};
        {
            QPainter q(&g.bild);
            q.fillRect(r, QBrush(verlauf));
        }
        vorrat.push_back(std::move(g));
        it = vorrat.end() - 1;
    }
    p->drawImage(sichtbar.topLeft(), it->bild, sichtbar);
}

}  // namespace platform::surface

/*
 * Draws toolbar button pictures with QPainter and writes them, with their text and function
 * tables, as two file sets, one for small and one for large buttons. The table kIcons drives
 * everything: an entry's position in it is the icon number, which decides its palette cell and
 * stands in the bar definitions and in the two text files. For each set stSatz first checks that
 * no file of it exists, then has the palette and both bars painted through stIcon, which runs the
 * entry's drawing function on a scaled grid. The small st helpers share the painter's state: they
 * set their own pen and leave the brush empty, and several pictures rely on that.
 */
#include "tools/demofolder/default_toolbars.h"

#include "core/makro.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "formats/toolbar_datei.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace demo {

namespace {

// Every pictogram is drawn on a 20 × 20 grid and scaled to the cell; the button face fills it,
// with a light edge top left and a dark one bottom right.
constexpr qreal kRaster = 20;
// The colours shared by the pictograms. kFlaeche is the button face and also the ground of the
// palette and bar pictures, so an empty place in a bar looks like a blank face.
const QColor kFlaeche(0xC0, 0xC0, 0xC0);
const QColor kSchwarz(0, 0, 0);
const QColor kWeiss(255, 255, 255);
const QColor kDunkelgrau(0x80, 0x80, 0x80);
const QColor kBlau(0, 0, 160);
const QColor kRot(210, 0, 0);
const QColor kGruen(0, 130, 0);
const QColor kGelb(255, 220, 0);
const QColor kTuerkis(0, 128, 128);
const QColor kBraun(150, 90, 30);

// The flat cap ends the line exactly at its two points, and the width spreads evenly to both
// sides: a line at y 5 with width 2 covers 4 to 6. The pen stays set afterwards, the brush is not
// touched.
void stLinie(QPainter& p, const QColor& c, qreal x1, qreal y1, qreal x2, qreal y2, qreal breite = 1)
{
    p.setPen(QPen(c, breite, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// The outline is centred on the rectangle's edge, so the box reaches half a unit beyond r on each
// side: a box from 2 with width 15 covers 1.5 to 17.5. Neighbouring shapes have to allow for that.
void stKasten(QPainter& p, const QRectF& r, const QColor& rand, const QColor& fuellung)
{
    p.fillRect(r, fuellung);
    p.setPen(QPen(rand, 1));
    // drawRect fills with the current brush; without this a brush left by an icon would cover the
    // filling just painted.
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// Without a pen the polygon ends exactly at its points, so two areas that share an edge meet
// without a dark seam.
void stFlaeche(QPainter& p, const QColor& c, std::initializer_list<QPointF> punkte)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF(QList<QPointF>(punkte)));
    // The empty brush is what later outline calls count on, for instance drawPolygon in stGlocke
    // and drawRect in stRechteck.
    p.setBrush(Qt::NoBrush);
}

// A line with a filled head at its end.
void stPfeil(QPainter& p, const QColor& c, qreal x1, qreal y1, qreal x2, qreal y2)
{
    // The shaft ends at the given point, while the head reaches two units past it; coordinates
    // near the cell's edge need that room.
    stLinie(p, c, x1, y1, x2, y2, 2);
    const QPointF spitze(x2, y2);
    QPointF r(x2 - x1, y2 - y1);
    const qreal laenge = std::hypot(r.x(), r.y());
    // Makes r a direction of length 1, so the head has the same size whatever the shaft's length.
    // Start and end must differ, since their distance is the divisor.
    r /= laenge;
    const QPointF quer(-r.y(), r.x());
    // The head is 5 long and 7 wide. From (8, 10) to (3, 10), r is (-1, 0): the tip lands at (1,
    // 10) and the rear corners at (6, 6.5) and (6, 13.5).
    stFlaeche(p, c, {spitze + r * 2, spitze - r * 3 + quer * 3.5, spitze - r * 3 - quer * 3.5});
}

// The size is in grid units, not screen pixels: the painter's scale enlarges the letters together
// with the rest of the picture.
void stText(QPainter& p, const QRectF& r, const QColor& c, const char* text, int pixel, bool fett = true)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(pixel);
    f.setBold(fett);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, QString::fromUtf8(text));
}

// The radius runs to the middle of the one unit wide outline. A transparent filling keeps what was
// painted before visible inside the circle.
void stKreis(QPainter& p, const QColor& rand, const QColor& fuellung, qreal mx, qreal my, qreal radius)
{
    p.setPen(QPen(rand, 1));
    p.setBrush(fuellung);
    p.drawEllipse(QPointF(mx, my), radius, radius);
    p.setBrush(Qt::NoBrush);
}

// A line through a few points, as a small price chart.
void stKurs(QPainter& p, const QColor& c, std::initializer_list<QPointF> punkte)
{
    p.setPen(QPen(c, 1));
    p.drawPolyline(QPolygonF(QList<QPointF>(punkte)));
}

// The red cross of the functions that remove something; above the corner figure where the icon
// has one.
void stWeg(QPainter& p, qreal y = 10)
{
    // The cross covers x 10 to 17 and seven units down from y. With y 2 it ends at 9 and stays
    // clear of the corner figure, whose box starts at 11; the default 10 would run into it.
    stLinie(p, kRot, 10, y, 17, y + 7, 2);
    stLinie(p, kRot, 17, y, 10, y + 7, 2);
}

// A small window: white body under a blue title bar.
void stFenster(QPainter& p, const QRectF& r)
{
    stKasten(p, r, kSchwarz, kWeiss);
    // Painted after the box, or the white body would cover it.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 2.5), kBlau);
}

void stChartfenster(QPainter& p)
{
    stFenster(p, QRectF(2, 3, 15, 13));
    stKurs(p, kGruen, {{4, 13}, {7, 9}, {9, 11}, {12, 7}, {15, 9}});
}

void stMonitor(QPainter& p)
{
    stKasten(p, QRectF(2, 2, 15, 11), kSchwarz, kTuerkis);
    p.fillRect(QRectF(8, 13, 3, 2), kSchwarz);
    p.fillRect(QRectF(5, 15, 9, 2), kSchwarz);
}

void stKalender(QPainter& p)
{
    stKasten(p, QRectF(3, 4, 13, 13), kSchwarz, kWeiss);
    // Starts half a unit inside the box, at the inner edge of its outline, so that the black line
    // stays visible on the left and at the top.
    p.fillRect(QRectF(3.5, 4.5, 12.5, 3), kRot);
    stLinie(p, kSchwarz, 6, 2, 6, 6);
    stLinie(p, kSchwarz, 13, 2, 13, 6);
    // x takes 5, 8 and 11, since 14 is past the limit, and y takes 10, 12 and 14: three rows of
    // three marks.
    for (int y = 10; y <= 14; y += 2)
        for (int x = 5; x <= 13; x += 3) p.fillRect(QRectF(x, y, 1.5, 1), kDunkelgrau);
}

void stKoffer(QPainter& p)
{
    // The handle comes first and is filled with the button face, so it looks open; the body then
    // covers its lower edge.
    stKasten(p, QRectF(7, 4, 5, 3), kSchwarz, kFlaeche);
    stKasten(p, QRectF(2, 7, 15, 9), kSchwarz, kBraun);
    stLinie(p, kSchwarz, 2, 11, 17, 11);
}

void stDiskette(QPainter& p)
{
    stKasten(p, QRectF(3, 3, 14, 14), kSchwarz, kBlau);
    // The white label spans x 6 to 14 and y 3.5 to 8.5. Icons that put a letter or a curve on the
    // disk use this same area, so moving it means moving theirs.
    p.fillRect(QRectF(6, 3.5, 8, 5), kWeiss);
    p.fillRect(QRectF(6, 12, 8, 5), kDunkelgrau);
}

void stSeite(QPainter& p)
{
    stKasten(p, QRectF(4, 2, 12, 16), kSchwarz, kWeiss);
    for (int y = 5; y <= 15; y += 2) stLinie(p, kBlau, 6, y, 14, y);
}

void stOrdner(QPainter& p)
{
    stFlaeche(p, kBraun, {{2, 5}, {7, 5}, {8, 7}, {17, 7}, {17, 16}, {2, 16}});
    // The front flap goes over the back of the folder, so this order has to stay.
    stFlaeche(p, kGelb, {{4, 9}, {18, 9}, {16, 16}, {2, 16}});
}

void stGlocke(QPainter& p)
{
    stFlaeche(p, kGelb, {{10, 3}, {14, 6}, {14, 12}, {17, 15}, {3, 15}, {6, 12}, {6, 6}});
    p.setPen(QPen(kSchwarz, 1));
    // The same points as the filled shape above, now only as an outline because stFlaeche has left
    // the brush empty. A change to one list belongs in the other too.
    p.drawPolygon(QPolygonF(QList<QPointF>{{10, 3}, {14, 6}, {14, 12}, {17, 15}, {3, 15}, {6, 12}, {6, 6}}));
    stKreis(p, kSchwarz, kSchwarz, 10, 16.5, 1.5);
}

void stLupe(QPainter& p)
{
    stKreis(p, kBlau, kWeiss, 8, 8, 5);
    // The handle starts 4.95 units from the lens's centre (3.5 across and 3.5 down), just at the
    // rim of radius 5.
    stLinie(p, kSchwarz, 11.5, 11.5, 17, 17, 3);
}

void stStift(QPainter& p)
{
    stFlaeche(p, kGelb, {{15, 3}, {18, 6}, {8, 16}, {5, 13}});
    // Shares the edge from (5, 13) to (8, 16) with the yellow shaft, so the tip joins it without a
    // gap.
    stFlaeche(p, kSchwarz, {{5, 13}, {8, 16}, {3, 18}});
}

// Rows of a table, the quote list.
void stTabelle(QPainter& p)
{
    stKasten(p, QRectF(2, 3, 15, 14), kSchwarz, kWeiss);
    p.fillRect(QRectF(2.5, 3.5, 14.5, 3), kDunkelgrau);
    for (int y = 9; y <= 15; y += 3) stLinie(p, kSchwarz, 2, y, 17, y);
    stLinie(p, kSchwarz, 8, 3, 8, 17);
}

// Chart windows stacked, a chart set.
void stStapel(QPainter& p)
{
    stFenster(p, QRectF(6, 2, 11, 9));
    // The second window overlaps the first and has to be painted after it to stand in front; the
    // curve then lies on its body.
    stFenster(p, QRectF(2, 7, 11, 10));
    stKurs(p, kGruen, {{4, 15}, {7, 11}, {9, 13}, {11, 10}});
}

// Windows cascaded, an arrangement.
void stKaskade(QPainter& p)
{
    // The corners are at 2, 5 and 8, and each window covers part of the one before; the last ends
    // at 17 across and 16 down.
    for (int i = 0; i < 3; ++i) stFenster(p, QRectF(2 + 3 * i, 2 + 3 * i, 9, 8));
}

void stKacheln(QPainter& p)
{
    // i % 2 gives the column and i / 2 the row: window 3 has its corner at (10, 10).
    for (int i = 0; i < 4; ++i) stFenster(p, QRectF(2 + 8 * (i % 2), 2 + 8 * (i / 2), 7, 7));
}

// A clock whose pie grows with the interval it stands for.
void stUhr(QPainter& p, int sechzehntel)
{
    stKreis(p, kSchwarz, kWeiss, 10, 10, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlau);
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock. 90 * 16
    // starts at twelve, and the minus sign turns clockwise. A sixteenth of a full turn is 22.5
    // degrees, hence 360 units: the value 4 gives 1440 units, a quarter of the clock.
    p.drawPie(QRectF(4, 4, 12, 12), 90 * 16, -sechzehntel * 360);
    p.setBrush(Qt::NoBrush);
}

// Single ticks along a wave.
void stTicks(QPainter& p)
{
    const QPointF punkte[] = {{3, 12}, {5, 10}, {7, 11}, {9, 8}, {11, 9}, {13, 6}, {15, 7}, {17, 5}};
    // Each point is the middle of a two by two square, so the squares reach one unit to every
    // side.
    for (const QPointF& q : punkte) p.fillRect(QRectF(q.x() - 1, q.y() - 1, 2, 2), kSchwarz);
}

void stAchsen(QPainter& p)
{
    stLinie(p, kSchwarz, 3, 2, 3, 17);
    stLinie(p, kSchwarz, 3, 17, 18, 17);
}

// Resistance, pivot and support.
void stPivot(QPainter& p)
{
    stLinie(p, kGruen, 2, 5, 14, 5, 2);
    stLinie(p, kSchwarz, 2, 9, 14, 9, 2);
    stLinie(p, kRot, 2, 13, 14, 13, 2);
}

void stFibonacciWerte(QPainter& p)
{
    const qreal stufen[] = {3, 7, 9.5, 12, 16};
    for (qreal y : stufen) stLinie(p, kBlau, 3, y, 17, y);
    stLinie(p, kRot, 3, 3, 3, 16, 2);
}

void stFibonacciZeiten(QPainter& p)
{
    // The gaps between the lines are 2, 2, 3 and 5 units, so they widen to the right.
    const qreal stellen[] = {3, 5, 7, 10, 15};
    for (qreal x : stellen) stLinie(p, kBlau, x, 3, x, 17);
    stLinie(p, kRot, 3, 17, 17, 17, 2);
}

void stLinien(QPainter& p)
{
    stLinie(p, kBlau, 2, 14, 15, 3, 2);
    stLinie(p, kRot, 2, 8, 14, 16, 2);
}

void stRechteck(QPainter& p)
{
    // Sets no brush of its own: the frame stays open only because a new painter has none and the
    // helpers leave none behind. A brush set directly in an icon has to be cleared before this is
    // called.
    p.setPen(QPen(kBlau, 2));
    p.drawRect(QRectF(3, 5, 13, 10));
}

void stRechtecke(QPainter& p)
{
    p.setPen(QPen(kBlau, 1));
    p.drawRect(QRectF(2, 2, 9, 7));
    p.drawRect(QRectF(6, 6, 10, 8));
}

// An info picture in a chart: a yellow box with an i.
void stInfo(QPainter& p)
{
    stKasten(p, QRectF(2, 2, 11, 11), kSchwarz, kGelb);
    stText(p, QRectF(2, 2, 11, 11), kBlau, "i", 10);
}

void stRaster(QPainter& p)
{
    // i takes 3, 7, 11 and 15, so there are four lines in each direction.
    for (int i = 3; i <= 17; i += 4) {
        stLinie(p, kDunkelgrau, i, 2, i, 18);
        stLinie(p, kDunkelgrau, 2, i, 18, i);
    }
}

void stWaagerecht(QPainter& p, qreal y)
{
    stLinie(p, kBlau, 2, y, 18, y, 2);
}

// The pictogram's corner figure: a number, a window's count or a factor.
void stZahl(QPainter& p, const char* text)
{
    // Counts bytes: "7" gets a box 6 wide, "10" or "x2" one of 10. A single character outside
    // ASCII would count as two or more.
    const qreal breite = std::strlen(text) > 1 ? 10 : 6;
    // The right edge is fixed at 18 and the box grows to the left, from x 12 for one character and
    // from x 8 for two. It covers y 11 to 19, so whatever the picture has there is hidden.
    const QRectF r(18 - breite, 11, breite, 8);
    p.fillRect(r, kRot);
    stText(p, r, kWeiss, text, 8);
}

// A star: the optimisations.
void stStern(QPainter& p)
{
    stFlaeche(p, kRot, {{14, 9}, {15.5, 12.5}, {19, 12.5}, {16, 15}, {17, 19}, {14, 16.5}, {11, 19}, {12, 15}, {9, 12.5}, {12.5, 12.5}});
}

// One icon: the function its button runs, its picture and the figure in its corner (or none).
// Its text is the function's name.
struct StIcon {
    // Counted from 1; the lookups in the list of function names subtract one.
    int16_t funktion;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It draws in
    // grid units from 0 to 20 on a face that is already painted.
    void (*bild)(QPainter&);
    // Null for no figure; otherwise one or two characters, which is what stZahl has room for.
    const char* zahl;
};

// Ten icons a row; the default bars take the rows kStandardZeilen names, so the upper one shows
// the drawing modes, scrolling, intervals, chart window and line functions, the lower one the
// windows, depots and tests, chart sets, further drawing modes and the chart's objects. Rows 1,
// 3 and 11 (charts, screen setups and arrangements by number) wait in the palette.
const StIcon kIcons[] = {
    // 1: the charts 1 to 10
    {1, stChartfenster, "1"}, {2, stChartfenster, "2"}, {3, stChartfenster, "3"}, {4, stChartfenster, "4"},
    {5, stChartfenster, "5"}, {6, stChartfenster, "6"}, {7, stChartfenster, "7"}, {8, stChartfenster, "8"},
    {9, stChartfenster, "9"}, {10, stChartfenster, "10"},
    // 2: drawing modes
    {29, stLupe, nullptr},
    {30, [](QPainter& p) {
         stLinie(p, kBlau, 4, 15, 15, 5, 2);
         // The squares lie on the line's two ends and are painted after it, so that they cover
         // them.
         p.fillRect(QRectF(2.5, 13.5, 3, 3), kSchwarz);
         p.fillRect(QRectF(13.5, 3.5, 3, 3), kSchwarz);
     }, nullptr},
    {31, [](QPainter& p) {
         stLinie(p, kBlau, 1, 18, 19, 2, 2);
         stLinie(p, kDunkelgrau, 2, 10, 18, 10);
     }, nullptr},
    {32, [](QPainter& p) { stText(p, QRectF(0, 0, 20, 20), kBlau, "A", 15); }, nullptr},
    {33, [](QPainter& p) {
         stLinie(p, kBlau, 2, 12, 16, 3, 2);
         stLinie(p, kBlau, 4, 18, 18, 9, 2);
     }, nullptr},
    {79, stFibonacciWerte, nullptr},
    {80, stFibonacciZeiten, nullptr},
    {127, stRechteck, nullptr},
    {163, [](QPainter& p) {
         stLinie(p, kSchwarz, 10, 2, 10, 18);
         stLinie(p, kSchwarz, 2, 10, 18, 10);
         // The transparent filling leaves the crossing of the two lines visible in the ring.
         stKreis(p, kRot, Qt::transparent, 10, 10, 3);
     }, nullptr},
    {78, [](QPainter& p) {
         stLinie(p, kBlau, 4, 15, 15, 5, 2);
         stKasten(p, QRectF(2, 13, 4, 4), kSchwarz, kWeiss);
         stKasten(p, QRectF(13, 3, 4, 4), kSchwarz, kWeiss);
         stKasten(p, QRectF(8, 8, 4, 4), kSchwarz, kWeiss);
     }, nullptr},
    // 3: the screen setups 1 to 10
    {42, stMonitor, "1"}, {43, stMonitor, "2"}, {44, stMonitor, "3"}, {45, stMonitor, "4"}, {46, stMonitor, "5"},
    {47, stMonitor, "6"}, {48, stMonitor, "7"}, {72, stMonitor, "8"}, {73, stMonitor, "9"}, {74, stMonitor, "10"},
    // 4: moving through the chart
    {12, [](QPainter& p) {
         stFlaeche(p, kSchwarz, {{2, 10}, {10, 4}, {10, 16}});
         stFlaeche(p, kSchwarz, {{9, 10}, {17, 4}, {17, 16}});
     }, nullptr},
    {13, [](QPainter& p) { stFlaeche(p, kSchwarz, {{5, 10}, {14, 4}, {14, 16}}); }, nullptr},
    {15, [](QPainter& p) { stFlaeche(p, kSchwarz, {{15, 10}, {6, 4}, {6, 16}}); }, nullptr},
    {14, [](QPainter& p) {
         stFlaeche(p, kSchwarz, {{18, 10}, {10, 4}, {10, 16}});
         stFlaeche(p, kSchwarz, {{11, 10}, {3, 4}, {3, 16}});
     }, nullptr},
    {16, [](QPainter& p) {
         stPfeil(p, kBlau, 8, 10, 3, 10);
         stPfeil(p, kBlau, 12, 10, 17, 10);
         stLinie(p, kSchwarz, 10, 3, 10, 17);
     }, nullptr},
    {17, [](QPainter& p) {
         stPfeil(p, kBlau, 1, 10, 6, 10);
         stPfeil(p, kBlau, 19, 10, 14, 10);
         stLinie(p, kSchwarz, 10, 3, 10, 17);
     }, nullptr},
    {18, [](QPainter& p) {
         stFlaeche(p, kSchwarz, {{13, 10}, {4, 4}, {4, 16}});
         p.fillRect(QRectF(14, 4, 3, 12), kSchwarz);
     }, nullptr},
    {27, [](QPainter& p) {
         stKalender(p);
         stFlaeche(p, kBlau, {{4, 12}, {9, 8}, {9, 16}});
     }, nullptr},
    {28, [](QPainter& p) {
         stKalender(p);
         stFlaeche(p, kBlau, {{15, 12}, {10, 8}, {10, 16}});
     }, nullptr},
    {20, [](QPainter& p) {
         stLinie(p, kSchwarz, 14, 2, 14, 18);
         // The ticks at 5, 9, 13 and 17 (remainder 1 by four) reach to 18, those at 3, 7, 11 and
         // 15 only to 16, which gives long and short marks in turn.
         for (int y = 3; y <= 17; y += 2) stLinie(p, kSchwarz, 14, y, y % 4 == 1 ? 18 : 16, y);
         stPfeil(p, kRot, 7, 9, 7, 3);
         stPfeil(p, kRot, 7, 11, 7, 17);
     }, nullptr},
    // 5: intervals, tick charts, minute charts and the scale
    {97, [](QPainter& p) { stUhr(p, 2); }, nullptr},
    {98, [](QPainter& p) { stUhr(p, 6); }, nullptr},
    {99, [](QPainter& p) { stUhr(p, 12); }, nullptr},
    {90, stTicks, "1"}, {92, stTicks, "5"}, {93, stTicks, "10"},
    {146, [](QPainter& p) { stUhr(p, 4); }, "x1"},
    {147, [](QPainter& p) { stUhr(p, 4); }, "x2"},
    {102, [](QPainter& p) {
         stAchsen(p);
         stLinie(p, kBlau, 4, 16, 17, 3, 2);
     }, nullptr},
    {103, [](QPainter& p) {
         stAchsen(p);
         p.setPen(QPen(kBlau, 2));
         p.drawPolyline(QPolygonF(QList<QPointF>{{4, 16}, {6, 10}, {9, 7}, {13, 5}, {17, 4}}));
     }, nullptr},
    // 6: the chart window
    {19, [](QPainter& p) {
         for (int i = 0; i < 3; ++i) {
             stLinie(p, kSchwarz, 3, 5 + 5 * i, 17, 5 + 5 * i);
             // The knob moves 4 to the right with each row 5 further down, so the three stand at x
             // 5, 9 and 13.
             p.fillRect(QRectF(5 + 4 * i, 3 + 5 * i, 3, 4), kBlau);
         }
     }, nullptr},
    {21, [](QPainter& p) {
         stKasten(p, QRectF(5, 2, 10, 6), kSchwarz, kWeiss);
         stKasten(p, QRectF(2, 8, 16, 7), kSchwarz, kDunkelgrau);
         stKasten(p, QRectF(5, 13, 10, 5), kSchwarz, kWeiss);
     }, nullptr},
    {22, [](QPainter& p) {
         stFenster(p, QRectF(2, 2, 16, 15));
         // Paints over the 2.5 high title bar with one of 4, so that the bar becomes the main
         // thing in the picture.
         p.fillRect(QRectF(2, 2, 16, 4), kBlau);
     }, nullptr},
    {23, [](QPainter& p) {
         stFenster(p, QRectF(6, 2, 11, 9));
         stFenster(p, QRectF(2, 7, 11, 10));
     }, nullptr},
    {24, [](QPainter& p) { p.fillRect(QRectF(4, 14, 12, 3), kSchwarz); }, nullptr},
    {25, [](QPainter& p) {
         stKurs(p, kGruen, {{2, 14}, {6, 9}, {10, 12}, {14, 6}, {18, 8}});
         stLinie(p, kRot, 5, 3, 5, 17, 2);
         stLinie(p, kRot, 15, 3, 15, 17, 2);
     }, nullptr},
    {26, [](QPainter& p) {
         stKalender(p);
         stKreis(p, kRot, kRot, 10, 12, 2.5);
     }, nullptr},
    {125, [](QPainter& p) {
         stSeite(p);
         stPfeil(p, kRot, 5, 10, 17, 10);
     }, nullptr},
    {126, [](QPainter& p) {
         stSeite(p);
         stPfeil(p, kRot, 15, 10, 3, 10);
     }, nullptr},
    {144, [](QPainter& p) {
         stDiskette(p);
         stKurs(p, kRot, {{6, 8}, {8, 5}, {10, 7}, {13, 4}});
     }, nullptr},
    // 7: lines and the objects of the chart
    {49, stPivot, nullptr},
    {67, [](QPainter& p) {
         stPivot(p);
         stWeg(p);
     }, nullptr},
    {68, [](QPainter& p) {
         stPivot(p);
         // This icon has a corner figure, so the cross moves up to 2; the same holds for the other
         // icons with both a cross and a figure.
         stWeg(p, 2);
     }, "1"},
    {69, [](QPainter& p) {
         stFibonacciWerte(p);
         stWeg(p);
     }, nullptr},
    {34, [](QPainter& p) {
         stLinien(p);
         stWeg(p);
     }, nullptr},
    {35, [](QPainter& p) {
         stLinien(p);
         stWeg(p, 2);
     }, "1"},
    {36, [](QPainter& p) {
         stLinie(p, kBlau, 2, 8, 12, 2, 2);
         stStift(p);
     }, nullptr},
    {129, [](QPainter& p) {
         stRechtecke(p);
         stWeg(p, 2);
     }, "1"},
    {130, [](QPainter& p) {
         stRechtecke(p);
         stWeg(p);
     }, nullptr},
    {155, [](QPainter& p) {
         stWaagerecht(p, 10);
         stKasten(p, QRectF(8, 8, 4, 4), kSchwarz, kWeiss);
     }, nullptr},
    // 8: the windows of the program
    {37, stKacheln, nullptr},
    {70, [](QPainter& p) {
         stFenster(p, QRectF(2, 2, 16, 15));
         stText(p, QRectF(2, 5, 16, 12), kSchwarz, "1,5", 8);
     }, nullptr},
    {83, stTabelle, nullptr},
    {11, stSeite, nullptr},
    {41, stGlocke, nullptr},
    {66, [](QPainter& p) {
         stFenster(p, QRectF(2, 2, 16, 15));
         stText(p, QRectF(2, 5, 16, 12), kRot, "!", 11);
     }, nullptr},
    {100, [](QPainter& p) {
         stKasten(p, QRectF(2, 2, 13, 15), kSchwarz, kGelb);
         for (int y = 6; y <= 14; y += 3) stLinie(p, kSchwarz, 4, y, 12, y);
         stStift(p);
     }, nullptr},
    {104, [](QPainter& p) {
         stKasten(p, QRectF(2, 2, 16, 16), kSchwarz, kWeiss);
         for (int y = 5; y <= 15; y += 3) {
             p.fillRect(QRectF(4, y - 1, 2, 2), kRot);
             stLinie(p, kSchwarz, 8, y, 16, y);
         }
     }, nullptr},
    {101, [](QPainter& p) {
         stKreis(p, kSchwarz, kGelb, 10, 6, 3.5);
         stFlaeche(p, kBlau, {{3, 18}, {5, 11}, {15, 11}, {17, 18}});
     }, nullptr},
    {39, [](QPainter& p) {
         p.fillRect(QRectF(3, 3, 6, 6), kRot);
         p.fillRect(QRectF(11, 3, 6, 6), kGruen);
         p.fillRect(QRectF(3, 11, 6, 6), kBlau);
         p.fillRect(QRectF(11, 11, 6, 6), kGelb);
     }, nullptr},
    // 9: depots, simulation and the tester
    {51, stKoffer, "1"}, {52, stKoffer, "2"}, {53, stKoffer, "3"},
    {157, [](QPainter& p) {
         stKoffer(p);
         stFlaeche(p, kGelb, {{12, 0}, {6, 10}, {10, 10}, {8, 19}, {15, 7}, {11, 7}});
     }, nullptr},
    {153, [](QPainter& p) {
         stKurs(p, kGruen, {{2, 15}, {6, 11}, {9, 13}, {13, 8}, {17, 10}});
         stFlaeche(p, kBlau, {{6, 2}, {13, 6}, {6, 10}});
     }, nullptr},
    {156, [](QPainter& p) {
         stFlaeche(p, kGruen, {{2, 4}, {9, 10}, {2, 16}});
         p.fillRect(QRectF(11, 4, 3, 12), kRot);
         p.fillRect(QRectF(15, 4, 3, 12), kRot);
     }, nullptr},
    {152, [](QPainter& p) {
         const int laengen[] = {6, 10, 15, 11, 7, 4};
         // The bars are 2 high and 2.7 apart, so the sixth runs from 15.5 to 17.5 and stays within
         // the axis drawn next.
         for (int i = 0; i < 6; ++i) p.fillRect(QRectF(2, 2 + 2.7 * i, laengen[i], 2), kBlau);
         stLinie(p, kSchwarz, 2, 1, 2, 19);
     }, nullptr},
    {81, [](QPainter& p) {
         stTabelle(p);
         stPfeil(p, kRot, 6, 10, 17, 10);
     }, nullptr},
    {205, [](QPainter& p) {
         stKurs(p, kGruen, {{2, 15}, {5, 11}, {8, 13}, {10, 9}});
         p.setPen(QPen(kRot, 1, Qt::DotLine));
         // Starts at (10, 9), the last point of the solid curve, so that the dotted part continues
         // it.
         p.drawPolyline(QPolygonF(QList<QPointF>{{10, 9}, {14, 6}, {18, 3}}));
         stText(p, QRectF(10, 9, 9, 10), kBlau, "?", 10);
     }, nullptr},
    {82, [](QPainter& p) {
         stKasten(p, QRectF(1, 7, 18, 6), kSchwarz, kWeiss);
         // Odd i is red and even i blue: the four fields at x 2.5, 6.5, 10.5 and 14.5 alternate,
         // beginning with blue.
         for (int i = 0; i < 4; ++i) p.fillRect(QRectF(2.5 + 4 * i, 8.5, 3, 3), i % 2 ? kRot : kBlau);
         stStift(p);
     }, nullptr},
    // 10: chart sets and the screen setups' backup
    {131, [](QPainter& p) {
         stOrdner(p);
         stKurs(p, kRot, {{5, 14}, {8, 11}, {11, 13}, {15, 10}});
     }, nullptr},
    {132, [](QPainter& p) {
         stDiskette(p);
         // The rectangle is the white label of stDiskette.
         stText(p, QRectF(6, 3.5, 8, 5), kBlau, "S", 6);
     }, nullptr},
    {75, [](QPainter& p) {
         stMonitor(p);
         stPfeil(p, kGelb, 10, 4, 10, 11);
     }, nullptr},
    {105, stStapel, "1"}, {106, stStapel, "2"}, {107, stStapel, "3"}, {108, stStapel, "4"}, {109, stStapel, "5"},
    {38, [](QPainter& p) {
         stFenster(p, QRectF(2, 2, 12, 11));
         stWeg(p);
     }, nullptr},
    {84, [](QPainter& p) {
         stInfo(p);
         p.setPen(QPen(kGruen, 2));
         // Angles are in sixteenths of a degree here too: three quarters of a circle,
         // anticlockwise from three o'clock, which leaves the lower right quarter open.
         p.drawArc(QRectF(9, 9, 9, 9), 0, 270 * 16);
     }, nullptr},
    // 11: the arrangements 1 to 10
    {168, stKaskade, "1"}, {169, stKaskade, "2"}, {170, stKaskade, "3"}, {171, stKaskade, "4"}, {172, stKaskade, "5"},
    {173, stKaskade, "6"}, {174, stKaskade, "7"}, {175, stKaskade, "8"}, {176, stKaskade, "9"}, {177, stKaskade, "10"},
    // 12: further drawing modes
    {128, [](QPainter& p) {
         stRechteck(p);
         stLinie(p, kRot, 3, 10, 16, 10);
     }, nullptr},
    {133, [](QPainter& p) {
         stRechteck(p);
         stText(p, QRectF(3, 5, 13, 10), kRot, "%", 9);
     }, nullptr},
    {136, [](QPainter& p) {
         stWaagerecht(p, 6);
         stFlaeche(p, kRot, {{6, 9}, {14, 9}, {10, 16}});
     }, nullptr},
    {137, [](QPainter& p) {
         stWaagerecht(p, 14);
         stFlaeche(p, kRot, {{6, 11}, {14, 11}, {10, 4}});
     }, nullptr},
    {138, [](QPainter& p) {
         stKasten(p, QRectF(2, 3, 16, 14), kSchwarz, kWeiss);
         stText(p, QRectF(2, 3, 16, 14), kSchwarz, "T", 12);
     }, nullptr},
    {145, [](QPainter& p) {
         stLinien(p);
         // The white body has to come after the lines, because it hides their ends beneath it.
         stFlaeche(p, kWeiss, {{9, 17}, {15, 11}, {19, 15}, {15, 19}, {11, 19}});
         stFlaeche(p, kRot, {{15, 11}, {19, 7}, {19, 15}});
     }, nullptr},
    {158, stRaster, nullptr},
    {160, [](QPainter& p) {
         stFibonacciWerte(p);
         stPfeil(p, kGruen, 11, 17, 11, 2);
     }, nullptr},
    {162, [](QPainter& p) {
         stLinie(p, kBlau, 2, 10, 12, 2, 2);
         stLinie(p, kRot, 2, 14, 15, 4);
         stLinie(p, kBlau, 5, 18, 17, 8, 2);
     }, nullptr},
    {201, [](QPainter& p) {
         stWaagerecht(p, 12);
         stFlaeche(p, kGelb, {{11, 1}, {6, 7}, {9, 7}, {7, 11}, {13, 5}, {10, 5}});
     }, nullptr},
    // 13: the chart's info pictures, circles, gaps and the horizontal lines
    {76, [](QPainter& p) {
         stInfo(p);
         stPfeil(p, kRot, 12, 12, 18, 18);
     }, nullptr},
    {77, [](QPainter& p) {
         stInfo(p);
         stWeg(p);
     }, nullptr},
    {134, [](QPainter& p) {
         stKreis(p, kSchwarz, kGruen, 7, 7, 4);
         stKreis(p, kSchwarz, kRot, 13, 12, 2.5);
         stLinie(p, kSchwarz, 12, 17, 18, 17, 2);
     }, nullptr},
    {135, [](QPainter& p) {
         stKreis(p, kSchwarz, kGruen, 8, 8, 6);
         stLinie(p, kSchwarz, 12, 17, 18, 17, 2);
         stLinie(p, kSchwarz, 15, 14, 15, 20, 2);
     }, nullptr},
    {165, [](QPainter& p) {
         const QPointF punkte[] = {{3, 14}, {5, 12}, {14, 6}, {16, 5}};
         for (const QPointF& q : punkte) p.fillRect(QRectF(q.x() - 1, q.y() - 1, 2, 2), kSchwarz);
         p.setPen(QPen(kRot, 1, Qt::DotLine));
         // Joins the two pairs of points across the space between them; the dotted pen tells it
         // from a drawn curve.
         p.drawLine(QPointF(6, 11), QPointF(13, 6.5));
     }, nullptr},
    {198, [](QPainter& p) {
         stWaagerecht(p, 10);
         stStift(p);
     }, nullptr},
    {199, [](QPainter& p) {
         stWaagerecht(p, 4);
         stPfeil(p, kSchwarz, 10, 17, 10, 8);
     }, nullptr},
    {200, [](QPainter& p) {
         stWaagerecht(p, 16);
         stPfeil(p, kSchwarz, 10, 3, 10, 12);
     }, nullptr},
    {151, [](QPainter& p) {
         stKurs(p, kBlau, {{2, 12}, {5, 8}, {8, 10}, {11, 4}});
         stStern(p);
     }, nullptr},
    {154, [](QPainter& p) {
         stRaster(p);
         stStern(p);
     }, nullptr},
};
// Taken from the table itself, so the palette loop and the count in the text file follow it.
constexpr int kAnzahl = static_cast<int>(sizeof kIcons / sizeof kIcons[0]);
// Checks the number of entries, not their order. Moving an entry gives its icon number to another
// function, while a set already on disk keeps its old pictures and tables because stSatz skips it.
static_assert(kAnzahl == formats::kPaletteZeilen * formats::kPaletteSpalten, "the editor lays out 13 rows of ten");

// Icon k (from 1) as a button of `zelle` pixels at x, y.
void stIcon(QPainter& p, int x, int y, int zelle, int k)
{
    // k must lie between 1 and kAnzahl. The 0 of an empty place has to be sorted out by the
    // caller, as stLeiste does.
    const StIcon& icon = kIcons[k - 1];
    // Saving and restoring undoes the shift and scale and also drops the pen, brush and font an
    // icon leaves, so that no icon affects the next.
    p.save();
    p.translate(x, y);
    // Has to follow the shift: the other way round x and y would be scaled as well. kRaster is a
    // floating-point number, so the factor keeps its fraction; a cell of 30 pixels gives 1.5.
    // Nothing clips to the cell, so a picture that leaves the grid paints into its neighbour.
    p.scale(zelle / kRaster, zelle / kRaster);
    p.fillRect(QRectF(0, 0, kRaster, kRaster), kFlaeche);
    // At 0.5 a line of width 1 fills exactly the outermost grid unit.
    stLinie(p, kWeiss, 0, 0.5, kRaster, 0.5);
    stLinie(p, kWeiss, 0.5, 0, 0.5, kRaster);
    // The dark edges come after the light ones and so take the corners where both meet, top right
    // and bottom left.
    stLinie(p, kDunkelgrau, 0, kRaster - 0.5, kRaster, kRaster - 0.5);
    stLinie(p, kDunkelgrau, kRaster - 0.5, 0, kRaster - 0.5, kRaster);
    icon.bild(p);
    // Last of all, so that the figure stays readable on top of the picture.
    if (icon.zahl) stZahl(p, icon.zahl);
    p.restore();
}

// Encodes the picture as BMP in memory and hands the finished bytes over in one call. The view
// passed on points into bytes, which lives until the function ends.
void stSchreibeBild(const std::string& name, const QImage& bild)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    core::fs::ReplaceFile(name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The palette: ten icons a row, as the toolbar editor reads it.
void stPalette(const formats::ToolbarSatz& satz)
{
    const int zelle = satz.zelle;
    QImage bild(formats::kPaletteSpalten * zelle, formats::kPaletteZeilen * zelle, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it needs a ground before anything is painted.
    bild.fill(kFlaeche);
    QPainter p(&bild);
    // k counts from 1 and the cells from 0, hence k - 1: icon 10 ends the first row, and icon 11
    // goes to column 0 of row 1.
    for (int k = 1; k <= kAnzahl; ++k)
        stIcon(p, ((k - 1) % formats::kPaletteSpalten) * zelle, ((k - 1) / formats::kPaletteSpalten) * zelle, zelle, k);
    // The painter has to be finished with the image before its pixels are encoded.
    p.end();
    stSchreibeBild(satz.praefix + "tool.bmp", bild);
}

// A bar as the editor's Reset lays it out: its definition and its picture from the same icons.
void stLeiste(const formats::ToolbarSatz& satz, int bar)
{
    const int zelle = satz.zelle;
    // One icon number per place; 0 means empty, so places that no row fills stay blank.
    std::vector<int16_t> plaetze(formats::kToolbarPlaetze, 0);
    // bar counts from 0 here, while the file names count from 1.
    const auto& zeilen = formats::kStandardZeilen[static_cast<std::size_t>(bar)];
    // Turns each palette row into its ten icon numbers: row 4 gives (4 - 1) * 10 + 0 + 1 = 31 up
    // to 40. The rows of a bar together must not need more than kToolbarPlaetze places.
    for (std::size_t z = 0; z < zeilen.size(); ++z)
        for (int i = 0; i < formats::kPaletteSpalten; ++i)
            plaetze[z * formats::kPaletteSpalten + static_cast<std::size_t>(i)] = static_cast<int16_t>((zeilen[z] - 1) * formats::kPaletteSpalten + i + 1);
    // The picture is only as wide as this count, not as the whole list of places.
    const int n = formats::ToolbarAnzahl(plaetze);
    QImage bild(n * zelle, zelle, QImage::Format_RGB32);
    bild.fill(kFlaeche);
    QPainter p(&bild);
    // i is the place in the bar and sets the position; the number stored there chooses the icon.
    // An empty place keeps the ground colour, and its cell still takes up room.
    for (int i = 0; i < n; ++i)
        if (plaetze[static_cast<std::size_t>(i)] > 0) stIcon(p, i * zelle, 0, zelle, plaetze[static_cast<std::size_t>(i)]);
    p.end();
    const std::string name = satz.praefix + "tool" + std::to_string(bar + 1);
    stSchreibeBild(name + ".bmp", bild);
    formats::SchreibToolbarDefinition(name + ".def", plaetze);
}

// One file set; a set of which any file is there already is left as it is.
void stSatz(const formats::ToolbarSatz& satz)
{
    const std::string& v = satz.praefix;
    // The files this function and its two helpers write. The check runs before the first write,
    // and a single hit ends it, so a set with some files missing is not filled up: all seven must
    // be gone before it is made anew. A file added to the set belongs in this list too.
    for (const std::string& name : {v + "tool.bmp", v + "tool.txt", v + "tool1.def", v + "tool2.def", v + "tool1.bmp", v + "tool2.bmp", v + "TKEY.dat"})
        if (core::fs::IsFile(core::fs::Resolve(name))) return;
    // The palette and both bars are painted from kIcons with the same cell size, so an icon looks
    // the same in the palette and in a bar.
    stPalette(satz);
    stLeiste(satz, 0);
    stLeiste(satz, 1);
    // The texts in the list format: the count, then one quoted text per icon, the name of its
    // function as the function-key window lists it.
    const auto& namen = tix::MakroLogik::Funktionsnamen();
    core::TextWriter texte(v + "tool.txt");
    texte.line(std::to_string(kAnzahl));
    // Function numbers start at 1 and the list of names at 0: the eleventh icon runs function 29
    // and gets namen[28]. Each funktion in the table needs a name at that place.
    for (const StIcon& i : kIcons) texte.line("\"" + namen[static_cast<std::size_t>(i.funktion - 1)] + "\"");
    texte.commit();
    // Icon number, function, and the function's name as a comment.
    core::TextWriter tasten(v + "TKEY.dat");
    // The first number is the icon's place in kIcons plus one, the same number the bar definitions
    // hold. For i = 10 the line starts with 11,29 and then has the name after an apostrophe.
    for (int i = 0; i < kAnzahl; ++i)
        tasten.line(std::to_string(i + 1) + "," + std::to_string(kIcons[i].funktion) + " '" + namen[static_cast<std::size_t>(kIcons[i].funktion - 1)]);
    tasten.commit();
}

}  // namespace

// The small buttons and the large ones ("Toolbar groß"), as the editor's words R0 and R1 choose
// them.
void SchreibeStandardToolbars()
{
    // Each set is checked on its own, so one may be written while the other is already there and
    // stays.
    stSatz(formats::ToolbarWahl("R0"));
    stSatz(formats::ToolbarWahl("R1"));
}

}  // namespace demo

/*
 * Counts ticks per security in a time window without reading the ticks themselves. ZaehleTicks
 * looks up the first and last record of the window in each ring and takes the distance between
 * them; ZaehleUeberDenTag repeats this for each half hour of the chart. Both reach the rings
 * through TickRingZugriff, which EchterTickRingZugriff fills from the global security table. The
 * window keeps the day's result inside its chart widget, which draws from it on every repaint.
 */
#include "exchange/windows/tick_statistics.h"

#include "core/date_texts.h"
#include "exchange/windows/window_once.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace tix {

TickRingZugriff EchterTickRingZugriff()
{
    TickRingZugriff z;
    z.anzahl = [] { return WPAnzahl[0]; };
    z.suche = [](int16_t wp, double zeit, int16_t modus) {
        // Stays 0, the value for no record, unless the search sets it.
        int32_t satz = 0;
        TickSatz t{};
        suche_tick(wp, zeit, modus, satz, t);
        return satz;
    };
    z.kapazitaet = [](int16_t wp) { return WPVon(wp).TickKapazitaet; };
    z.name = [](int16_t wp) {
        std::string n = WPVon(wp).Bezeichnung;
        // Cuts longer names as well as padding shorter ones, so that the counts line up.
        n.resize(20, ' ');
        return n;
    };
    return z;
}

TickZaehlung ZaehleTicks(double von, double bis, const TickRingZugriff& z)
{
    TickZaehlung e;
    const int16_t n = z.anzahl();
    for (int16_t wp = 1; wp <= n; ++wp) {
        const int32_t erster = z.suche(wp, von, 2);
        int32_t letzter = z.suche(wp, bis, 1);
        // If the last tick before the end directly precedes the first tick after the start, the
        // window is empty: with von and bis both between records 7 and 8, erster is 8 and letzter
        // 7. The security then gets a question mark and adds nothing to the sum.
        if (erster - 1 == letzter || erster == 0 || letzter == 0) {
            e.zeilen.emplace_back("?");
            continue;
        }
        // The window runs over the ring's end, so the last record is moved on by one ring length.
        // With a capacity of 1000, erster 990 and letzter 10 give 1010 - 990 + 1 = 21 ticks: 11 up
        // to the end and 10 from the start.
        if (letzter < erster) letzter += z.kapazitaet(wp);
        const int32_t anzahl = letzter - erster + 1;
        e.summe += anzahl;
        std::string name = z.name(wp);
        name.resize(20, ' ');
        e.zeilen.push_back(name + core::Str(anzahl));
    }
    e.zeilen.push_back("S=" + core::Str(e.summe));
    return e;
}

TickTagesverlauf ZaehleUeberDenTag(double tag, const TickRingZugriff& z)
{
    TickTagesverlauf v;
    // Drops the time of day, so any moment of a day selects that whole day.
    tag = std::floor(tag);
    // i is the end of the half hour, counted in half hours from midnight: 16 covers 07:30 to
    // 08:00, 42 covers 20:30 to 21:00. It is also the index into anzahl, whose entries 0 to 15
    // stay 0.
    for (int i = 16; i <= 42; ++i) {
        v.letzteVon = tag + (i - 1) / 48.0;
        v.letzteBis = tag + i / 48.0;
        // Both ends count: a tick at a boundary is in both half hours (a diagnostic).
        core::Step("TickStatistik ", [&] { v.letzte = ZaehleTicks(v.letzteVon, v.letzteBis, z); });
        // letzte is overwritten in each round, so after the loop it holds the lines of 20:30 to
        // 21:00 only, matching letzteVon and letzteBis.
        v.anzahl[static_cast<size_t>(i)] = v.letzte.summe;
        v.maximum = std::max(v.maximum, v.letzte.summe);
    }
    return v;
}

// The half-hour chart: x 16..42, y 0..maximum, one line a half hour.
class TickStatistikFenster::Bild final : public QWidget {
public:
    explicit Bild(QWidget* p) : QWidget(p) { setMinimumSize(300, 150); }
    TickTagesverlauf verlauf;
    // False until a day has been counted; the chart is plain white until then.
    bool da = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!da) return;
        QFont f = p.font();
        f.setPointSize(4);
        p.setFont(f);
        // At least 1, because py divides by it and a day without ticks has a maximum of 0.
        const double maxY = verlauf.maximum > 0 ? verlauf.maximum : 1;
        // 26 is 42 - 16, so the first line stands on the left edge and the last on the right; at a
        // width of 261, x = 29 lands on pixel 130.
        auto px = [&](double x) { return (x - 16) * (width() - 1) / 26.0; };
        // Screen y grows downwards: a count of 0 maps to the bottom row and the maximum to row 0.
        auto py = [&](double y) { return height() - 1 - y * (height() - 1) / maxY; };
        p.drawText(QPointF(px(1), py(verlauf.maximum / 2.0)), QString::fromStdString("max=" + core::Str(verlauf.maximum)));
        for (int i = 16; i <= 42; ++i) {
            const double y = verlauf.anzahl[static_cast<size_t>(i)];
            p.drawLine(QPointF(px(i), py(0)), QPointF(px(i), py(y)));
            // The label is the half hour's end as an hour: 8 for i = 16, 8.5 for i = 17.
            p.drawText(QPointF(px(i), py(y)), QString::fromStdString(core::StrTrim(i / 2.0)));
        }
    }
};

TickStatistikFenster::TickStatistikFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("TickStatistik");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    const std::string jetzt = ZeitStempel12(core::clock::Now());
    text1_ = new QLineEdit(QString::fromStdString(jetzt), this);
    text2_ = new QLineEdit(QString::fromStdString(jetzt), this);
    auto* c1 = new QPushButton("Test1", this);
    auto* c2 = new QPushButton(QString::fromUtf8("über den Tag"), this);
    list1_ = new QListWidget(this);
    picture1_ = new Bild(this);
    g->addWidget(text1_, 0, 0);
    g->addWidget(text2_, 0, 1);
    g->addWidget(c1, 1, 0);
    g->addWidget(c2, 1, 1);
    g->addWidget(list1_, 2, 0, 1, 2);
    g->addWidget(picture1_, 3, 0, 1, 2);
    connect(c1, &QPushButton::clicked, this, [this] { Test1(); });
    connect(c2, &QPushButton::clicked, this, [this] { UeberDenTag(); });
}

void TickStatistikFenster::Test1()
{
    const auto e = ZaehleTicks(TextZuDatumZeit(text1_->text().toStdString()),
                               TextZuDatumZeit(text2_->text().toStdString()), EchterTickRingZugriff());
    list1_->clear();
    for (const auto& z : e.zeilen) list1_->addItem(QString::fromStdString(z));
}

void TickStatistikFenster::UeberDenTag()
{
    // The day comes from the first field alone; the second is not read here, and both are then
    // overwritten with the bounds of the last half hour.
    picture1_->verlauf = ZaehleUeberDenTag(TextZuDatumZeit(text1_->text().toStdString()), EchterTickRingZugriff());
    picture1_->da = true;
    const auto& v = picture1_->verlauf;
    text1_->setText(QString::fromStdString(ZeitStempel12(v.letzteVon)));
    text2_->setText(QString::fromStdString(ZeitStempel12(v.letzteBis)));
    list1_->clear();
    for (const auto& z : v.letzte.zeilen) list1_->addItem(QString::fromStdString(z));
    picture1_->update();
}

void ZeigeTickStatistik()
{
    EinmalZeigen<TickStatistikFenster>();
}

}  // namespace tix

/*
 * Puts the list grid on a QTableWidget and limits how often cell changes are painted. Texts and
 * backgrounds pass through aendern, which writes at once if the last picture is old enough and
 * otherwise stores the change in offen_ or bild_ for the timer. zeigeSchritt then works through
 * the stored rows in small portions. Both maps are keyed by table row, so the methods that insert,
 * remove or recount rows or columns call Zeigen first. Foreground colours and row values bypass
 * the queue.
 */
#include "mainwindow/list_grid_qt.h"

#include "core/runtime/clock.h"

#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace tix {
namespace {

// Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor lgqFarbe(int32_t f) { return QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

}  // namespace

QtListenGitter::QtListenGitter(QTableWidget* tabelle, int16_t fenster)
    : tabelle_(tabelle), bildTabelle_(tabelle), bildUhr_(std::make_unique<QTimer>()), fenster_(fenster)
{
    tabelle_->verticalHeader()->hide();
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // werte_ holds one value per table row; each method here that changes the row count must
    // change it too.
    werte_.assign(static_cast<size_t>(tabelle_->rowCount()), 0);
    bildUhr_->setSingleShot(true);
    QObject::connect(bildUhr_.get(), &QTimer::timeout, [this] { zeigeSchritt(); });
}

QtListenGitter::~QtListenGitter()
{
    // The QPointer turns null when Qt deletes the table first; tabelle_ would then dangle, so it
    // can't serve for this test.
    if (bildTabelle_) Zeigen();
}

// The quote list changes with every hand-over of quotes, far more often than an eye follows;
// painting the whole list each time held the program's main thread for milliseconds, a hundred
// times a second. Changes soon after the last picture wait for the next one, and that picture is
// painted a few rows per turn, so the quotes coming in are taken between them.
void QtListenGitter::zeigeSchritt()
{
    if (!bildTabelle_) return;
    // A new picture starts only when the old one is finished. Five waiting rows take turns of 2, 2
    // and 1, and what arrived meanwhile follows after kBildAbstandMs.
    if (bild_.empty()) bild_.swap(offen_);
    for (int n = 0; n < kBildZeilen && !bild_.empty(); ++n) {
        const auto zeile = bild_.begin();
        for (const auto& [c, a] : zeile->second) anwenden(zeile->first, c, a);
        bild_.erase(zeile);
    }
    letztesBild_ = core::clock::TickCount();
    bildGezeigt_ = true;
    // A delay of 0 hands control back to the event loop before the next rows.
    if (!bild_.empty())
        bildUhr_->start(0);
    else if (!offen_.empty())
        bildUhr_->start(int(kBildAbstandMs));
}

void QtListenGitter::Zeigen()
{
    bildUhr_->stop();
    // A cell waiting in offen_ changed after the picture took its row, so it goes last.
    const auto bild = std::move(bild_);
    const auto offen = std::move(offen_);
    // A moved-from map has no guaranteed content, so both are emptied explicitly.
    bild_.clear();
    offen_.clear();
    for (const auto* teil : {&bild, &offen})
        for (const auto& [zeile, zellen] : *teil)
            for (const auto& [c, a] : zellen) anwenden(zeile, c, a);
}

void QtListenGitter::anwenden(int zeile, int c, const Aenderung& a)
{
    // Checked again here because the table may have shrunk while the change was waiting.
    if (zeile >= tabelle_->rowCount() || c >= tabelle_->columnCount()) return;
    QTableWidgetItem* item = tabelle_->item(zeile, c);
    if (!item) {
        item = new QTableWidgetItem;
        tabelle_->setItem(zeile, c, item);
    }
    if (a.text) item->setText(QString::fromStdString(*a.text));
    if (a.hintergrund) item->setBackground(lgqFarbe(*a.hintergrund));
}

void QtListenGitter::aendern(int g, int c, const Aenderung& a)
{
    if (g < 1 || g > tabelle_->rowCount() || c < 0 || c >= tabelle_->columnCount()) return;
    const uint32_t jetzt = core::clock::TickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32 ms. While the timer runs nothing is written directly, or an older waiting change could
    // later cover a newer one.
    if (!bildUhr_->isActive() && (!bildGezeigt_ || jetzt - letztesBild_ >= kBildAbstandMs)) {
        letztesBild_ = jetzt;
        bildGezeigt_ = true;
        anwenden(g - 1, c, a);
        return;
    }
    // A row the picture has yet to paint takes the change into it: its cells then stay in one map.
    const auto imBild = bild_.find(g - 1);
    Aenderung& offen = imBild != bild_.end() ? imBild->second[c] : offen_[g - 1][c];
    // Text and background merge separately: a new text keeps a waiting background, and of two
    // texts the later one stays.
    if (a.text) offen.text = a.text;
    if (a.hintergrund) offen.hintergrund = a.hintergrund;
    // Waits just for the rest of the interval: a change 15 ms after the last picture starts the
    // timer with 25 ms. The min keeps the unsigned subtraction from wrapping.
    if (!bildUhr_->isActive()) bildUhr_->start(int(kBildAbstandMs - std::min(kBildAbstandMs, jetzt - letztesBild_)));
}

void QtListenGitter::SetzeHintergrund(int g, int c1, int c2, int32_t farbe)
{
    for (int c = c1; c <= c2; ++c) aendern(g, c, {std::nullopt, farbe});
}

void QtListenGitter::SetzeFormat(const std::string& format)
{
    Zeigen();
    const QStringList teile = QString::fromStdString(format).split(QLatin1Char('|'));
    tabelle_->setColumnCount(static_cast<int>(teile.size()));
    ausrichtung_.clear();
    const QFontMetrics fm(tabelle_->font());
    for (int c = 0; c < teile.size(); ++c) {
        const QString& t = teile[c];
        const bool rechts = t.startsWith(QLatin1Char('>'));
        // The first character is the alignment mark and is dropped, so "< 1" gives the
        // left-aligned header " 1".
        const QString kopf = t.isEmpty() ? QString() : t.mid(1);
        ausrichtung_.push_back((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        auto* item = new QTableWidgetItem(kopf);
        item->setTextAlignment(ausrichtung_.back());
        tabelle_->setHorizontalHeaderItem(c, item);
        // The head is padded to the column's width in characters: the column holds as many
        // digits, so a price of that length shows whole in a proportional font.
        const int rand = 2 * (tabelle_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabelle_) + 1) + 2;
        const int ziffern = fm.horizontalAdvance(QString(kopf.size(), QLatin1Char('0'))) + rand;
        tabelle_->setColumnWidth(c, std::max(fm.horizontalAdvance(kopf + QStringLiteral("  ")), ziffern));
    }
}

void QtListenGitter::SetzeZeilenzahl(int n)
{
    Zeigen();
    tabelle_->setRowCount(std::max(0, n));
    werte_.resize(static_cast<size_t>(tabelle_->rowCount()), 0);
}

int QtListenGitter::Zeilen() const { return tabelle_->rowCount() + 1; }

int QtListenGitter::Spalten() const { return tabelle_->columnCount(); }

void QtListenGitter::Neuzeichnen(bool an) { tabelle_->setUpdatesEnabled(an); }

void QtListenGitter::ZeileEntfernen(int g)
{
    if (g < 1 || g > tabelle_->rowCount()) return;
    // Waiting changes must reach their cells before the rows below move up, or they would land one
    // row too low.
    Zeigen();
    tabelle_->removeRow(g - 1);
    werte_.erase(werte_.begin() + (g - 1));
}

void QtListenGitter::ZeileEinfuegen(int g, const std::string& text)
{
    Zeigen();
    // Positions past the end append and those below 1 insert at the top. Missing text pieces
    // become empty cells, surplus ones are dropped.
    const int r = std::clamp(g - 1, 0, tabelle_->rowCount());
    tabelle_->insertRow(r);
    werte_.insert(werte_.begin() + r, 0);
    const QStringList zellen = QString::fromStdString(text).split(QLatin1Char('\t'));
    for (int c = 0; c < tabelle_->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(c < zellen.size() ? zellen[c] : QString());
        if (static_cast<size_t>(c) < ausrichtung_.size()) item->setTextAlignment(ausrichtung_[static_cast<size_t>(c)]);
        tabelle_->setItem(r, c, item);
    }
}

void QtListenGitter::ZeileFaerben(int g, int32_t farbe)
{
    if (g < 1 || g > tabelle_->rowCount()) return;
    const QColor f = lgqFarbe(farbe);
    for (int c = 0; c < tabelle_->columnCount(); ++c)
        if (QTableWidgetItem* item = tabelle_->item(g - 1, c)) item->setForeground(f);
}

std::string QtListenGitter::Zelle(int g, int c) const
{
    if (g == 0) {
        const QTableWidgetItem* item = tabelle_->horizontalHeaderItem(c);
        return item ? item->text().toStdString() : std::string();
    }
    // Waiting texts count as the cell's content, which ListZeichne's comparison relies on. If the
    // table shows "10", "11" is waiting and "10" comes in again, reading the table would skip the
    // write and "11" would appear later. An entry with a background alone falls through to the
    // table.
    for (const auto* teil : {&offen_, &bild_})
        if (const auto zeile = teil->find(g - 1); zeile != teil->end())
            if (const auto zelle = zeile->second.find(c); zelle != zeile->second.end() && zelle->second.text)
                return *zelle->second.text;
    const QTableWidgetItem* item = tabelle_->item(g - 1, c);
    return item ? item->text().toStdString() : std::string();
}

void QtListenGitter::SetzeZelle(int g, int c, const std::string& text) { aendern(g, c, {text, std::nullopt}); }

int32_t QtListenGitter::Zeilenwert(int g) const
{
    return g >= 1 && static_cast<size_t>(g) <= werte_.size() ? werte_[static_cast<size_t>(g - 1)] : 0;
}

void QtListenGitter::SetzeZeilenwert(int g, int32_t wert)
{
    if (g >= 1 && static_cast<size_t>(g) <= werte_.size()) werte_[static_cast<size_t>(g - 1)] = wert;
}

void QtListenGitter::AktuelleZelle(int g, int c)
{
    // Row 0 is the header, so the (0, 0) from ListFuellen leaves the table's current cell as it
    // is.
    if (g >= 1) tabelle_->setCurrentCell(g - 1, c);
}

}  // namespace tix

#include "mainwindow/list_grid_qt.h"

#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace tix {

QtListenGitter::QtListenGitter(QTableWidget* tabelle, int16_t fenster) : tabelle_(tabelle), fenster_(fenster)
{
    tabelle_->verticalHeader()->hide();
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    werte_.assign(static_cast<size_t>(tabelle_->rowCount()), 0);
}

void QtListenGitter::SetzeFormat(const std::string& format)
{
    const QStringList teile = QString::fromStdString(format).split(QLatin1Char('|'));
    tabelle_->setColumnCount(static_cast<int>(teile.size()));
    ausrichtung_.clear();
    const QFontMetrics fm(tabelle_->font());
    for (int c = 0; c < teile.size(); ++c) {
        const QString& t = teile[c];
        const bool rechts = t.startsWith(QLatin1Char('>'));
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
    tabelle_->setRowCount(std::max(0, n));
    werte_.resize(static_cast<size_t>(tabelle_->rowCount()), 0);
}

int QtListenGitter::Zeilen() const { return tabelle_->rowCount() + 1; }

int QtListenGitter::Spalten() const { return tabelle_->columnCount(); }

void QtListenGitter::Neuzeichnen(bool an) { tabelle_->setUpdatesEnabled(an); }

void QtListenGitter::ZeileEntfernen(int g)
{
    if (g < 1 || g > tabelle_->rowCount()) return;
    tabelle_->removeRow(g - 1);
    werte_.erase(werte_.begin() + (g - 1));
}

void QtListenGitter::ZeileEinfuegen(int g, const std::string& text)
{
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
    const QColor f(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
    for (int c = 0; c < tabelle_->columnCount(); ++c)
        if (QTableWidgetItem* item = tabelle_->item(g - 1, c)) item->setForeground(f);
}

std::string QtListenGitter::Zelle(int g, int c) const
{
    if (g == 0) {
        const QTableWidgetItem* item = tabelle_->horizontalHeaderItem(c);
        return item ? item->text().toStdString() : std::string();
    }
    const QTableWidgetItem* item = tabelle_->item(g - 1, c);
    return item ? item->text().toStdString() : std::string();
}

void QtListenGitter::SetzeZelle(int g, int c, const std::string& text)
{
    if (g < 1 || g > tabelle_->rowCount() || c < 0 || c >= tabelle_->columnCount()) return;
    QTableWidgetItem* item = tabelle_->item(g - 1, c);
    if (!item) {
        item = new QTableWidgetItem;
        tabelle_->setItem(g - 1, c, item);
    }
    item->setText(QString::fromStdString(text));
}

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
    if (g >= 1) tabelle_->setCurrentCell(g - 1, c);
}

}  // namespace tix

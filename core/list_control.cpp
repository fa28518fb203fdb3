#include "core/list_control.h"

#include "core/runtime/runtime_error.h"

#include <QComboBox>
#include <QListWidget>

namespace tix {
namespace {

void listCheckIndex(int i, int count)
{
    if (i < 0 || i >= count) core::raiseError(core::err::Eigenschaftswert);
}

}  // namespace

void ListControl::remove(int i)
{
    listCheckIndex(i, count());
    std::vector<std::string> rest;
    for (int k = 0; k < count(); ++k)
        if (k != i) rest.push_back(item(k));
    clear();
    for (const auto& t : rest) add(t);
}

int ListWidgetList::count() const { return w_.count(); }

std::string ListWidgetList::item(int i) const
{
    listCheckIndex(i, count());
    return w_.item(i)->text().toStdString();
}

void ListWidgetList::add(const std::string& text) { w_.addItem(QString::fromStdString(text)); }
void ListWidgetList::clear() { w_.clear(); }

void ListWidgetList::remove(int i)
{
    listCheckIndex(i, count());
    delete w_.takeItem(i);
}

void ListWidgetList::select(int i)
{
    if (i >= 0) listCheckIndex(i, count());
    w_.setCurrentRow(i);
}

int ComboBoxList::count() const { return w_.count(); }

std::string ComboBoxList::item(int i) const
{
    listCheckIndex(i, count());
    return w_.itemText(i).toStdString();
}

void ComboBoxList::add(const std::string& text) { w_.addItem(QString::fromStdString(text)); }
void ComboBoxList::clear() { w_.clear(); }

void ComboBoxList::remove(int i)
{
    listCheckIndex(i, count());
    w_.removeItem(i);
}

void ComboBoxList::select(int i)
{
    if (i >= 0) listCheckIndex(i, count());
    w_.setCurrentIndex(i);
}

std::string PlainList::item(int i) const
{
    listCheckIndex(i, count());
    return items_[static_cast<std::size_t>(i)];
}

void PlainList::remove(int i)
{
    listCheckIndex(i, count());
    items_.erase(items_.begin() + i);
    if (selected_ >= count()) selected_ = count() - 1;
}

void PlainList::select(int i)
{
    if (i >= 0) listCheckIndex(i, count());
    selected_ = i;
}

}  // namespace tix

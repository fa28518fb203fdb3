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

int ListWidgetList::count() const { return w_.count(); }

std::string ListWidgetList::item(int i) const
{
    listCheckIndex(i, count());
    return w_.item(i)->text().toStdString();
}

void ListWidgetList::add(const std::string& text) { w_.addItem(QString::fromStdString(text)); }
void ListWidgetList::clear() { w_.clear(); }

int ComboBoxList::count() const { return w_.count(); }

std::string ComboBoxList::item(int i) const
{
    listCheckIndex(i, count());
    return w_.itemText(i).toStdString();
}

void ComboBoxList::add(const std::string& text) { w_.addItem(QString::fromStdString(text)); }
void ComboBoxList::clear() { w_.clear(); }

std::string PlainList::item(int i) const
{
    listCheckIndex(i, count());
    return items_[static_cast<std::size_t>(i)];
}

}  // namespace tix

/*
 * Holds the lines in one vector and tells attached views of each change through the Qt model
 * signals. Inserting and removing need their begin and end calls around the change, or views and
 * model disagree about the rows. Bad positions raise a runtime error, whereas data answers them
 * with an empty value.
 */
#include "orders/form/line_list.h"

#include "core/runtime/runtime_error.h"

namespace tix {

// A flat list: a valid parent is a line, and lines have no children.
int ZeilenListe::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

QVariant ZeilenListe::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count()) return {};
    return QString::fromStdString(zeilen_[static_cast<size_t>(index.row())]);
}

std::string ZeilenListe::item(int i) const
{
    if (i < 0 || i >= count()) core::raiseError(core::err::Eigenschaftswert);
    return zeilen_[static_cast<size_t>(i)];
}

void ZeilenListe::add(const std::string& text) { einfuegen(count(), text); }

void ZeilenListe::einfuegen(int i, const std::string& text)
{
    // i == count() is allowed and appends, which add relies on.
    if (i < 0 || i > count()) core::raiseError(core::err::Eigenschaftswert);
    beginInsertRows({}, i, i);
    zeilen_.insert(zeilen_.begin() + i, text);
    endInsertRows();
}

void ZeilenListe::clear()
{
    if (zeilen_.empty()) return;
    beginResetModel();
    zeilen_.clear();
    endResetModel();
}

void ZeilenListe::setzeLetzte(const std::string& text)
{
    if (zeilen_.empty()) {
        add(text);
        return;
    }
    zeilen_.back() = text;
    const QModelIndex i = index(count() - 1);
    emit dataChanged(i, i);
}

void ZeilenListe::entferne(int i)
{
    if (i < 0 || i >= count()) core::raiseError(core::err::Eigenschaftswert);
    beginRemoveRows({}, i, i);
    zeilen_.erase(zeilen_.begin() + i);
    endRemoveRows();
}

void ZeilenListe::tausche(int i, int j)
{
    if (i < 0 || j < 0 || i >= count() || j >= count()) core::raiseError(core::err::Eigenschaftswert);
    std::swap(zeilen_[static_cast<size_t>(i)], zeilen_[static_cast<size_t>(j)]);
    // dataChanged needs the upper row first; swapping 4 and 1 reports rows 1 to 4.
    emit dataChanged(index(std::min(i, j)), index(std::max(i, j)));
}

}  // namespace tix

// A list box's lines as a model the order form's views show and its logic fills: lines
// numbered from 0, added at the end, the last one replaceable. It also serves the program's
// list helpers as a ListControl.
#pragma once
#include "core/list_control.h"

#include <QAbstractListModel>

#include <string>
#include <vector>

namespace tix {

class ZeilenListe final : public QAbstractListModel, public ListControl {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // ListControl
    int count() const override { return static_cast<int>(zeilen_.size()); }
    std::string item(int i) const override;
    void add(const std::string& text) override;
    void clear() override;

    // Replaces the last line (adds one when the list is empty).
    void setzeLetzte(const std::string& text);
    void entferne(int i);
    void tausche(int i, int j);
    void einfuegen(int i, const std::string& text);
    const std::vector<std::string>& zeilen() const { return zeilen_; }

private:
    std::vector<std::string> zeilen_;
};

}  // namespace tix

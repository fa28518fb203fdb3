// The editor "Popup Selektor" of the two user popup menus, a thin form over PopupEditor.
#pragma once
#include "charts/settings/popup_menus.h"
#include "core/form_placement.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace tix {

class Popupeinstell : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit Popupeinstell(QWidget* parent = nullptr);
    PopupEditor logik;
    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2[4] = {};
    void Initskin() override {}

    void zeigen();
    template <typename F>
    void tue(F&& f)
    {
        merkeWahl();
        f();
        zeigen();
    }
    // The editor's choice from the menu list's current row.
    void merkeWahl();

private:
    bool sperre_ = false;
};

// Shows the editor on menu wahl (0 drawing, 1 indicators), modeless.
void ZeigePopupeinstell(int16_t wahl);

}  // namespace tix

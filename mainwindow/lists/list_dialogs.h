// The small dialogs around the quote lists and the chart windows: the sort dialog mlsort, the
// user list editor useredit, the chart-set dialogs Chartsetload and ChartsetSpeichern, the chart
// synchronisation settings syncedit and the chart info-panel editor Infoedit. Their rules are in
// list_logic.h; these forms only hold the controls.
#pragma once
#include "core/form_placement.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tix {

class MlSort : public QDialog, public FormSchnittstelle {
public:
    explicit MlSort(QWidget* eltern = nullptr);
    std::array<QComboBox*, 2> Combo1{};
    std::array<QPushButton*, 2> Command1{}, Command3{};
    QPushButton* Command2 = nullptr;
    QComboBox* WLCombo1 = nullptr;
    QListWidget* List1 = nullptr;
    void sortliste_fuellen();
    void Sortieren(int16_t abwaerts);
    void Sichern();
    void Laden();
    // The drop of the selection onto line t of List1.
    void Fallen(int t);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

class UserEdit : public QDialog, public FormSchnittstelle {
public:
    explicit UserEdit(QWidget* eltern = nullptr);
    QLineEdit* Text1 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    void Ok();
};

class ChartsetLoad : public QDialog, public FormSchnittstelle {
public:
    explicit ChartsetLoad(QWidget* eltern = nullptr);
    QListWidget* List1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    void Fuellen();
};

class ChartsetSave : public QDialog, public FormSchnittstelle {
public:
    explicit ChartsetSave(QWidget* eltern = nullptr);
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    int16_t GewaehltesSet = 0;
    void Speichern();
};

class SyncEdit : public QDialog, public FormSchnittstelle {
public:
    explicit SyncEdit(QWidget* eltern = nullptr);
    QComboBox* Combo2 = nullptr;  // the setting
    QListWidget* List1 = nullptr; // the followers
    QComboBox* Combo1 = nullptr;  // the leader
    std::array<QPushButton*, 2> Command1{};
    int16_t AktEinstellung = 0;
    void einstellung_zeigen();
    void einstellung_merken();

protected:
    void closeEvent(QCloseEvent* e) override;
};

class InfoEdit : public QDialog, public FormSchnittstelle {
public:
    explicit InfoEdit(QWidget* eltern = nullptr);
    int16_t chart = 0;
    std::array<QCheckBox*, 18> Check1{};
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
    void Speichern(bool alle);
    void InitCursor() override;
};

// Shows a dialog centred over the main window (created anew each time).
void ZeigeMlSort();
void ZeigeUserEdit();
void ZeigeChartsetLoad();
void ZeigeChartsetSave();
void ZeigeSyncEdit();
void ZeigeInfoEdit();

}  // namespace tix

// The order form's window: seven tabs (modules, portfolio and account, orders, executions,
// protocols, settings, signal lists) over the bottom frame with the link buttons, check boxes,
// lamps and status labels. It holds the controls and forwards their events to TraderLogik; the
// grids are views on the engine's models. There is one form per run (OrderForm()).
#pragma once
#include "core/form_placement.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tix {

class TraderLogik;

class TraderForm : public QWidget, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit TraderForm(QWidget* parent = nullptr);
    ~TraderForm() override;

    TraderLogik& logik() { return *logik_; }
    bool Geladen() const { return geladen_; }

    // Load (as the form's Load event) and unload (closing the window).
    void Laden();
    // The unload: the logic's unload steps, once per load.
    void entladen();
    void Initskin() override;
    // Everything shown anew from the logic.
    void zeigen();

    QTabWidget* SSTab1 = nullptr;
    QTableView* FX = nullptr;
    QTableView* FXO = nullptr;
    QTableView* FXE = nullptr;
    QListView* List1 = nullptr;
    QListView* List3 = nullptr;
    QListView* l_warning = nullptr;
    QListView* L_Account = nullptr;
    QListView* L_Portfolio = nullptr;
    QListView* L_Exec = nullptr;
    QListView* Slist1 = nullptr;
    QListView* SList2 = nullptr;
    QListView* List5 = nullptr;
    QListView* List6 = nullptr;
    QLabel* Label1[4] = {};
    QLabel* Label2[4] = {};
    QLabel* Label3[4] = {};
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* LZeit = nullptr;
    QLabel* l_warn = nullptr;
    QLabel* L_QvtransStatus = nullptr;
    QLabel* Shape1[3] = {};
    QFrame* Frame6 = nullptr;
    QGroupBox* F_ChangeOrder = nullptr;
    QComboBox* WLCombo1 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text12 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text7[11] = {};
    QCheckBox* Check3 = nullptr;
    QPushButton* Command15 = nullptr;
    QPushButton* Command28 = nullptr;
    QLabel* l_wp11 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check6 = nullptr;
    QCheckBox* Check7 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command3d = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command33 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Moves the window's frame to the stored place once the window manager has framed it
    // (tries a few times; a window without frame is moved after the last try).
    void anStartplatz(int versuch);
    QWidget* baueModule();
    QWidget* bauePortfolio();
    QWidget* baueOrders();
    QWidget* baueExecutions();
    QWidget* baueProtokolle();
    QWidget* baueEinstellungen();
    QWidget* baueSignale();
    QWidget* baueFrame6();
    QPushButton* knopf(const char* text, QWidget* eltern, std::function<void()> aktion);
    void verbinden();
    void instrumentFelderZeigen();

    std::unique_ptr<TraderLogik> logik_;
    bool geladen_ = false;
    bool zeigtGerade_ = false;
};

// The one order form (created on first use).
TraderForm& OrderForm();
bool OrderFormDa();
// Sets the hooks through which the menus, the chart windows and the feed link reach the order
// form and the trigger pads; closes the form at the program's end.
void RegistriereOrderform();

}  // namespace tix

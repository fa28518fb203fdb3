// The main window: an MDI frame that hosts the chart and list windows. Its caption is the
// program title, by which the suite's other programs find the main program on the message bus;
// a close request through the bus closes it as its close button does. Its rules live in
// main_form_logic.h; this class holds the controls and forwards their events.
#pragma once
#include <QLabel>
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;
class QTimer;

namespace tix {

// A hidden label whose caption change runs a procedure, as the form's change event did.
class LoadLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setCaption(const QString& text);
signals:
    void Change();
};

// A menu control array: items by index (null where no item is loaded), all in one menu.
struct MenuFeld {
    QMenu* menu = nullptr;
    std::vector<QAction*> items;
    QAction* item(int index) const;
    // Loads a further item at the index (appended to the menu) and returns it.
    QAction* Load(int index, const QString& caption);
};

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);

    QMdiArea* mdi = nullptr;
    MenuFeld m2_10;            // "&hinzufügen...", "&ändern..." of "&Wertpapier"
    QAction* m2_11 = nullptr;  // "&Beenden"
    QAction* m2_4 = nullptr;   // "P&rotokoll"
    MenuFeld m2_80;            // setup choice "&1".."1&0"
    QAction* m9999 = nullptr;  // "Setup 1"
    QAction* m2_21 = nullptr;  // "&Linien und Texte"
    QAction* m2_22 = nullptr;  // "Linien in &3 Intervallen zeigen"
    QMenu* m7 = nullptr;       // "&Diverse Tests"
    QMenu* m11_1 = nullptr;    // "&Auto Order"
    QMenu* m_cp = nullptr;     // the chart popup menu
    MenuFeld m_cp1;            // its items
    MenuFeld m2_0031;          // trade modules
    MenuFeld m2_0111;          // user windows
    MenuFeld m81;              // VUDI windows

    LoadLabel* LOADLABEL = nullptr;
    QLabel* L_Uhrzeit = nullptr;  // clock label; long operations show their progress here
    QTimer* Timer1 = nullptr;  // housekeeping, every 10 s
    QTimer* Timer2 = nullptr;  // one-shot automatic retrieval start, 500 ms

    void m2_4_Click();
    // Adds (index 0) or changes (index 1) a security through the security dialog.
    void m2_10_Click(int index);
    void ShadeMainForm();

    // The window's handle on the message bus, 0 when the bus is unavailable.
    uint32_t busHandle() const { return busHandle_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void baueMenues();
    void MDIForm_Load();
    void start_ablauf();
    void Timer1_Timer();
    void Timer2_Timer();

    struct BusWindow;
    std::unique_ptr<BusWindow> busWindow_;
    uint32_t busHandle_ = 0;
    bool geladen_ = false;

public:
    ~MainForm() override;
};

// The one main window of the run; created by the start-up.
MainForm* Hauptfenster();
void SetHauptfenster(MainForm* form);

}  // namespace tix

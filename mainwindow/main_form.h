// The main window: an MDI frame that hosts the chart and list windows. Its caption is the
// program title, by which the suite's other programs find the main program on the message bus;
// a close request through the bus closes it as its close button does. Its timers drive the
// real-time loop (feed watch, minute check, housekeeping, client poll, chart round robin); its
// menus start and stop the quote retrieval. Its rules live in main_form_logic.h and the timer
// bodies in main_timers.h; this class holds the controls and forwards their events.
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

class DdeBefehlsServer;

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
    QAction* m2_15 = nullptr;  // "&Tickprotokoll erzeugen" (check item)
    QAction* m2_33 = nullptr;  // "&Aktienordner Laden"
    QAction* m2_111 = nullptr; // "Beenden und Windows &herunterfahren"
    QAction* m2_105 = nullptr; // "&sofort Druck": prints an incomplete page of charts
    MenuFeld m_f0;             // "&Fenster": MDI arrangements and the chart arrangement
    QMenu* m5_0 = nullptr;     // the feed menu, captioned by the feed kind
    QAction* m5_1 = nullptr;   // "Abruf &starten"
    QAction* m5_3 = nullptr;   // "&Abruf Pause" (check item, developer mode)
    QAction* m5_2 = nullptr;   // "Abruf &beenden"
    MenuFeld mx_1;             // "&HOOK", "&UNHOOK"
    QAction* mx_3 = nullptr;   // "&Datenstrom Reset"
    QMenu* m6_0 = nullptr;     // "&Demostream"
    QAction* m6_1 = nullptr;   // "Abruf &starten"
    QAction* m6_2 = nullptr;   // "Abruf &beenden"
    QMenu* m9_0 = nullptr;     // "&Aktienordner", captioned by the open stock folder
    QMenu* m7 = nullptr;       // "&Diverse Tests"
    QMenu* m11_1 = nullptr;    // "&Auto Order"
    QMenu* m_cp = nullptr;     // the chart popup menu
    MenuFeld m_cp1;            // its items
    MenuFeld m2_00;            // "&Kelvaron" (the order bridge), "&Kelvaron Simulation"
    QAction* m2_002 = nullptr; // "&Trigger", enabled once the order form was opened
    MenuFeld m2_0031;          // trade modules
    MenuFeld m2_0111;          // user windows
    MenuFeld m81;              // VUDI windows

    LoadLabel* LOADLABEL = nullptr;
    QLabel* L_Uhrzeit = nullptr;  // clock label; long operations show their progress here
    QTimer* Timer1 = nullptr;  // housekeeping, every 10 s
    QTimer* Timer2 = nullptr;  // one-shot automatic retrieval start, 500 ms
    QTimer* Timer3 = nullptr;  // one-second feed watchdog and minute check while retrieving
    QTimer* Timer6 = nullptr;  // one-second clock for the whole run
    QTimer* HaplTimer = nullptr;    // feed-adapter watch and data request
    QTimer* CircleTimer = nullptr;  // chart round robin, 100 ms, while charts are marked
    QTimer* TimerClient = nullptr;  // client poll of the server's exchange files, 50 ms
    QTimer* RMTimer = nullptr;      // queued texts for the data server, 1 ms
    QTimer* TimerReload = nullptr;  // the retrieval restart after a feed outage, 50 ms

    // Re-initialisation after the number of securities changed.
    void form_init();
    void mlist_init(int16_t max);
    // The quote retrieval: start (its second half bis_2), stop request, the menu handlers.
    void X_AbrufStarten();
    void bis_2();
    void X_AbrufBeenden();
    void m5_1_click();
    void m5_2_click();
    void m5_3_Click();
    void m6_1_Click();
    void m6_2_Click();
    void m2_111_click();
    void Timer3_Timer();

    void m2_4_Click();
    // Opens the order form: index 0 with the order bridge, 1 with the simulation server.
    void m2_00_Click(int index);
    void m2_002_Click();
    // Adds (index 0) or changes (index 1) a security through the security dialog.
    void m2_10_Click(int index);
    // Stops a running retrieval as "Abruf beenden" does and waits for the stop to complete;
    // true when the retrieval has stopped.
    bool AbrufAnhalten();
    void ShadeMainForm();

    // The window's handle on the message bus, 0 when the bus is unavailable.
    uint32_t busHandle() const { return busHandle_; }
    // The DDE command server, created by the load event (null before).
    DdeBefehlsServer* ddeServer() const { return dde_.get(); }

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
    void HaplTimer_Timer();
    void CircleTimer_Timer();
    void TimerClient_Timer();
    void RMTimer_Timer();
    void TimerReload_Timer();
    void mx_3_Click();
    void m2_15_Click();
    void m2_33_Click();
    void FeedMenueSetzen();
    void NachWertpapierAenderung();
    void verbindeHooks();
    void loeseHooks();

    struct BusWindow;
    std::unique_ptr<BusWindow> busWindow_;
    std::unique_ptr<DdeBefehlsServer> dde_;
    uint32_t busHandle_ = 0;
    bool geladen_ = false;
    Qt::WindowStates gemerkterZustand_;

public:
    ~MainForm() override;
};

// The one main window of the run; created by the start-up.
MainForm* Hauptfenster();
void SetHauptfenster(MainForm* form);

}  // namespace tix

// The main window: an MDI frame that hosts the chart and list windows. Its caption is the
// program title, by which the suite's other programs find the main program on the message bus;
// a close request through the bus closes it as its close button does. Its timers drive the
// real-time loop (feed watch, minute check, housekeeping, client poll, chart round robin, ticker
// tape); its menus (built from menu_tree.h) are the user's entry to the other subsystems; two
// toolbars, the clock, the CPU gauge and the ticker tape sit in its upper and lower panels. Its
// rules live in main_form_logic.h, main_timers.h, menu_handlers.h, toolbar_logic.h,
// ticker_tape.h and setups.h; this class holds the controls and forwards their events.
#pragma once
#include <QLabel>
#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QFrame;
class QMdiArea;
class QMenu;
class QTimer;

namespace tix {

class DdeBefehlsServer;
class LaufbandLogik;
class LaufbandStreifen;
class ToolbarLogik;
class ToolbarStreifen;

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
    // Wires an item loaded later like the tree's own: found by name and index, its click handled.
    std::function<void(QAction* item, int index)> geladen;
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
    MenuFeld mca;              // "&Anzeigen": one item per security
    MenuFeld m2_1310;          // arrangements "&1".."&10"
    MenuFeld m3_61;            // the drawing modes
    MenuFeld m_test;           // "&Diverse Tests"
    MenuFeld popup3;           // "&Chart Anzeigen Popup"
    QMenu* m_cp2 = nullptr;    // the indicator popup of the chart windows
    QMenu* m20_0 = nullptr;    // "&Indikatoren", also the charts' indicator popup
    QMenu* m3_6 = nullptr;     // "&Zeichenmodus", also the charts' drawing-mode popup
    QMenu* mlp1 = nullptr;     // the quote lists' popup "&MLPopUp"
    QMenu* popup_1 = nullptr;  // "&Zeichen-Popup"
    QMenu* popup_2 = nullptr;  // "&Indikatoren-Popup"
    QMenu* popup_3 = nullptr;  // "&Chart Anzeigen Popup"
    // Every item and menu of the tree by name (and index).
    QAction* Aktion(const std::string& name, int16_t index = -1) const;
    QMenu* Menue(const std::string& name) const;

    // The panels: the upper one with toolbar 0 and the clock, the lower one with the ticker
    // tape, toolbar 1 and the CPU gauge.
    QWidget* Picture4 = nullptr;
    QWidget* Picture2 = nullptr;
    QWidget* Picture5 = nullptr;
    // The common picture of the chart info panels, saved as info.bmp at every load; none yet.
    QLabel* Picture3 = nullptr;
    ToolbarStreifen* P_Toolbar[2] = {nullptr, nullptr};
    QLabel* Label1[2] = {nullptr, nullptr};
    LaufbandStreifen* Laufband = nullptr;
    QLabel* L_Cpu = nullptr;
    // Lamps beside the CPU gauge: the time service (green answer, red error) and the transfer
    // link (blue while data requests are open, green when all are done).
    QFrame* Shape1 = nullptr;
    QFrame* TransShape = nullptr;
    static void SetzeLampe(QFrame* lampe, int32_t farbe);  // farbe 0x00BBGGRR

    LoadLabel* LOADLABEL = nullptr;
    QLabel* L_Uhrzeit = nullptr;  // clock label; long operations show their progress here
    QTimer* Timer1 = nullptr;  // housekeeping, every 10 s
    QTimer* Timer2 = nullptr;  // one-shot automatic retrieval start once the main loop is idle
    QTimer* Timer3 = nullptr;  // one-second feed watchdog and minute check while retrieving
    QTimer* Timer6 = nullptr;  // one-second clock for the whole run
    QTimer* HaplTimer = nullptr;    // feed-adapter watch and data request
    QTimer* CircleTimer = nullptr;  // chart round robin, 100 ms, while charts are marked
    QTimer* TimerClient = nullptr;  // client poll of the server's exchange files, 50 ms
    QTimer* RMTimer = nullptr;      // queued texts for the data server, 1 ms
    QTimer* TimerReload = nullptr;  // the retrieval restart after a feed outage, 50 ms
    QTimer* Timer4 = nullptr;       // hides the toolbar tooltips after 3 s
    QTimer* Timer5 = nullptr;       // one-shot: the background shading once more
    QTimer* TimerLaufband = nullptr;  // the ticker tape
    QTimer* TimerLinien = nullptr;  // the deferred redraw of drawing objects, 100 ms
    QTimer* TimerProb = nullptr;    // the work scheduler, 50 ms
    QTimer* TransTimer = nullptr;   // the b.i.s Trans transfer reader, 100 ms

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
    // Adds (index 0) or changes (index 1) a security through the security dialog.
    void m2_10_Click(int index);
    // Stops a running retrieval as "Abruf beenden" does and waits for the stop to complete;
    // true when the retrieval has stopped.
    bool AbrufAnhalten();
    void ShadeMainForm();
    // The panels from LaufbandAn, UntereToolbar and ToolbarGross; the tape timer with them.
    void SetzeLaufband();
    // The toolbar pictures into P_Toolbar 0 and 1, then the panels (the hook ToolbarAnzeigen).
    void ToolbarZeigen();
    // One ticker-tape step and its drawing.
    void timerlauf2();
    void laufbandzeigen(const std::string& text, int32_t schritt);
    // The chart menu's item of every security, with its caption as of this call; the items
    // themselves are made or updated when the menu opens.
    void chartmenue_texte();
    // The MDI and chart arrangements of "&Fenster" and the full-screen item.
    void m_f0_Click(int16_t index);
    void m_f1_Click();
    // A click on a menu item of the tree.
    void MenueKlick(const std::string& name, int16_t index);

    // The window's handle on the message bus, 0 when the bus is unavailable.
    uint32_t busHandle() const { return busHandle_; }
    // The DDE command server, created by the load event (null before).
    DdeBefehlsServer* ddeServer() const { return dde_.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void baueMenues();
    void bauePanels();
    void verbindeMenueHandler();
    void MenueZustandPruefen(QMenu* menue);
    void ToolbarMaus(int16_t i, int art, Qt::MouseButton knopf, int x);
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

    void chartmenue_aufbauen();
    std::vector<QString> chartmenueTexte_;  // captions of items 1.. not yet in the menu
    bool chartmenueVerbunden_ = false;

    struct BusWindow;
    struct Zustand;
    std::unique_ptr<Zustand> zustand_;
    std::map<std::pair<std::string, int16_t>, QAction*> aktionen_;
    std::map<std::string, QMenu*> menues_;
    std::unique_ptr<ToolbarLogik> toolbar_;
    std::unique_ptr<LaufbandLogik> laufband_;
    std::unique_ptr<BusWindow> busWindow_;
    std::unique_ptr<DdeBefehlsServer> dde_;
    uint32_t busHandle_ = 0;
    bool geladen_ = false;
    bool schattierungFaellig_ = false;  // the background shading is to be painted again
    bool entladenLaeuft_ = false;       // the window unloads with a skin on: no resize work
    bool schliesst_ = false;            // the close has begun: no retrieval starts any more
    Qt::WindowStates gemerkterZustand_;

public:
    ~MainForm() override;
};

// The one main window of the run; created by the start-up.
MainForm* Hauptfenster();
void SetHauptfenster(MainForm* form);

}  // namespace tix

// The order form "KELVARON für TWS" / "KELVARON für PELMORA" without its widgets: it owns the
// order engine with its neighbours (the bridge link, the protocol, its displays, the module
// marks), the lists of the account, portfolio, execution, protocol and signal tabs, the
// settings fields, the instrument editor and the column editor, and it runs the form's load and
// unload, its check boxes and buttons, the dispatch of the bridge's and the simulation server's
// messages and the module buttons. The widget TraderForm shows this state and forwards events.
#pragma once
#include "orders/engine/neighbours.h"
#include "orders/engine/order_records.h"
#include "orders/form/form_settings.h"
#include "orders/form/instrument_table.h"
#include "orders/form/line_list.h"
#include "orders/form/order_protocol.h"
#include "orders/link/bridge_link.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace tix {

class Trader;
class ModulMarkenMaler;
class OrderMarkenTabelle;

// The modules copied by "Kopieren" for "&Einfügen".
extern HandelsmodulSatz KopieModul;
extern int16_t KopieVorhanden;

// The program's version as the protocol's start line writes it.
int32_t ProgrammVersion();

class TraderLogik : public QObject, public LinkWirt, public TraderAnzeige {
    Q_OBJECT
public:
    explicit TraderLogik(QObject* parent = nullptr);
    ~TraderLogik() override;

    Trader& trader() { return *trader_; }
    BridgeLink& link() { return *link_; }
    TraderProtokollListe& protokoll() { return protokoll_; }
    ModulMarkenMaler& marken() { return *marken_; }

    // ---- what the form shows
    std::string Caption;             // "KELVARON für TWS" / "KELVARON für PELMORA"
    std::string Command11Caption;    // "Conn. QVTRANS" / "Connect PELMORA"
    std::string Command33Caption = "CHECK AN!";
    std::string Command17Caption = "ALLE AKTIVIEREN";
    std::string LwpCaption;          // the instrument editor's "Lorbane-ID" / "Pelmora-Name"
    bool BrueckenKnoepfe = true;     // "TWS &Conn.", "TWS &Disconnect", the change frame, "Reco-Check aktiv"
    bool ExSichtbar = false;         // the instrument editor's "ex"
    std::string Label5Text;          // the last order id
    std::string LZeitText;           // the clock
    int32_t Lampen[3] = {255, 8421504, 8421504};
    bool VerbindungsKnoepfeAn = false;
    ModulInfo Info;
    std::string StatusText;          // L_QvtransStatus
    int32_t StatusFarbe = -1;      // -1: no state reported yet
    int32_t Frame6Farbe = 12632256;

    ZeilenListe L_Account, L_Portfolio, L_Exec, List3, l_warning, Slist1, SList2;
    std::string Label7;              // a clicked protocol line in full
    std::string Text6 = "123";       // the protocol filter's search text

    // Check boxes.
    int16_t Check1 = 0;  // "KELVARON AKTIV"
    int16_t Check2 = 0;  // "Reco-Check aktiv"
    int16_t Check4 = 0;  // "Orders im Chart darstellen"
    int16_t Check5 = 0;  // "D"
    int16_t Check7 = 0;  // "keine Hinweise"
    int16_t KeineHinweise = 0;

    // The window's remembered position (twips) for the first resize.
    int32_t StartLinks = 0, StartOben = 0;
    int16_t ErstesResize = 0;
    int16_t TastenFenster = 0;

    // The order change frame "Order ändern/canceln".
    bool ChangeOrderAn = false;
    std::string ChangeOrderTip;
    std::string WLCombo1, Text4, Text8, Text5, Text9, Text11;
    std::vector<std::string> WLCombo1Eintraege;

    InstrumentEditor instrumente;

    // The table editor: chooser (0 Module, 1 Orders, 2 Executions), all columns, chosen ones.
    std::vector<std::string> Combo3Eintraege;
    int Combo3Index = -1;
    ZeilenListe List5, List6;
    int List6Index = -1;

    // ---- what the form asks of its widget (empty = nothing happens)
    std::function<void()> Anzeigen;                 // everything shown anew
    std::function<void(int tab)> ZeigeTab;
    std::function<void()> FormSchliessen;           // unloads the form
    std::function<void(bool nurAnsehen)> HMEditZeigen;  // the module editor, modal
    std::function<void()> AuswertungZeigen;         // the order-log evaluation window
    std::function<void(const std::string&)> MsgBox;
    std::function<int32_t()> ModulZeile;            // current row of the module grid (module number)
    std::function<int32_t()> OrderZeile;            // current row of the order grid (order number)
    std::function<std::pair<int32_t, int32_t>()> FensterLage;  // left and top in twips

    // ---- load and unload
    void Form_Load();
    void Form_Unload();
    // The first resize moves the window to the stored place; true when it is due.
    bool Form_Resize();

    // ---- check boxes
    void Check1_Click();
    void Check2_Click();
    void Check4_Click();
    void Check5_Click();
    void Check6_Click(int16_t wert);
    void Check7_Click();

    // ---- buttons
    void Command6_Click();   // "&Ende"
    void Command4_Click();   // "Req.OpenOrders"
    void Command5_Click();   // "Lies Executions"
    void Command2_Click();   // "Lies Account"
    void Command33_Click();  // "CHECK AN!"
    void Command30_Click();  // "MODUL GLATT"
    void Command31_Click();  // "ALLE GLATT"
    void Command32_Click();  // "MODUL AN/AUS"
    void Command17_Click();  // "ALLE AKTIVIEREN"
    void Command13_Click();  // "MODUL CANCEL"
    void Command24_Click();  // "ALLE CANCEL"
    void Command35_Click();  // "Grid Reset"
    void Command7_Click();   // "Update Tabelle!"
    void Command8_Click();   // "Fill"
    void Command10_Click();  // "Order ändern"
    void Command16_Click();  // "Order Canceln!"
    void Command18_Click();  // "Auswertungsfenster"
    void Command34_Click();  // "Laden"
    void Command12_Click();  // "Select"
    void Command9_Click();   // "Löschen"
    void SSTab1_Click(int tab);
    void List1_Click(int zeile);
    void l_warning_Click(int zeile);
    void Text11_Change();

    // ---- grids (clicks of Part of the grids)
    void fx_Click(int32_t m);
    void fx_DblClick(int32_t m);
    void FXO_Click(int32_t m);

    // ---- module buttons and the table editor
    void Command1_Click(int index);  // 0 Ansehen, 1 Löschen, 2 Kopieren, 3 Einfügen, 4 Bearbeiten
    void Command25_Click();          // "Alle Module und Tabellen LÖSCHEN"
    void Combo3_Click(int index);
    void List5_Click(int zeile);
    void List6_DblClick(int zeile);
    void Command19_Click();          // "UP"
    void Command20_Click();          // "DN"
    void Command21_Click();          // "übernehmen"
    void Command22_Click();          // "alle wählen"
    void Command23_Click();          // "alle löschen"

    // ---- the dispatch of one message and its handlers
    void verarbeiten(const std::vector<std::string>& felder) override;
    void lexecadd(const std::string& text);
    void ZeigManagedAccounts(const std::string& text);
    void Tws1_errMsg(int32_t id, int32_t code, const std::string& text);
    void Tws1_nextValidId(int32_t id);
    // The simulation server's handlers.
    void Pelmora_RequestAccount();
    void Pelmora_Requestexecutions();
    void Pelmora_SendAllExecutions(const std::string& text);
    void Pelmora_OrderRejected(const std::string& text);
    void Pelmora_InstrumentsList(const std::string& text);
    void Pelmora_OrderPermID(const std::string& id, const std::string& permId);
    void Pelmora_OrderIdChange(const std::string& alt, const std::string& neu);
    void Pelmora_Orderstatus(const std::vector<std::string>& felder);
    void PelmoraErr_Handler(const std::vector<std::string>& felder);
    void Pelmora_Userkonto(const std::vector<std::string>& felder);

    // ---- LinkWirt
    void l2add(const std::string& text) override;
    void warning(const std::string& text) override;
    void pelmoraBlock(const std::string& wort, const std::string& rest) override;
    void nachVerbinden() override;
    void kelvaronAktivAn() override;
    void verbindungstest() override;
    void statusLabel(const std::string& text, int32_t farbe) override;
    void daueralarm(const std::string& knopf) override;
    void daueralarmAus() override;

    // ---- TraderAnzeige
    void Slist1Add(const std::string& zeile) override;
    void SList2Add(const std::string& zeile) override;
    void Label5(const std::string& text) override;
    void LZeit(const std::string& text) override;
    void Lampe(int16_t i, int32_t farbe) override;
    void VerbindungsKnoepfe(bool an) override;
    void ZeigeModulInfo(const ModulInfo& info) override;

    // The repeating alarm (the main window's alarm window sets these at start).
    static std::function<void(const std::string& knopf)> DaueralarmStarten;
    static std::function<void()> DaueralarmStoppen;

    // The form's timers: Timer1 100 ms (the engine's tick), Timer2 30 s (protocol save).
    QTimer& timer1() { return *timer1_; }
    QTimer& timer2() { return *timer2_; }

private:
    void melde();
    void modulSchluss(int32_t m);
    void startePartner();
    void feedHooks(bool setzen);
    KelvaronIni ini() const;

    TraderProtokollListe protokoll_;
    std::unique_ptr<BridgeLink> link_;
    std::unique_ptr<ModulMarkenMaler> marken_;
    std::unique_ptr<ChartMarken> chartMarken_;
    std::unique_ptr<PositionsModule> positionsModule_;
    std::unique_ptr<Trader> trader_;
    std::unique_ptr<QTimer> timer1_, timer2_;
};

}  // namespace tix

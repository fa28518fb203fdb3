// The order engine of the order form "Trader": the signal channel, main orders, placement,
// cancels and broker errors, status events with child and bracket orders, the 100 ms state
// driver, the positions kept over a restart, and the three grid models. It works on the tables
// of order_records.h and reaches its surroundings only through the neighbours it is given. One
// instance serves the order form; everything runs on the user-interface thread.
#pragma once
#include "orders/engine/neighbours.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tix {

class ModulGrid;
class OrderGrid;
class ExecGrid;

// The fields of one bridge message, 1-based (element 0 unused); field 1 is the message word.
using Felder = std::vector<std::string>;

class Trader {
public:
    explicit Trader(TraderNachbarn nachbarn = {});
    ~Trader();
    Trader(const Trader&) = delete;
    Trader& operator=(const Trader&) = delete;

    // ---- signal channel
    void process_glsv1();
    void process_GLSv2();
    void neuessignal(int32_t m, const std::string& text);
    int16_t PruefeAufNullOrder(int32_t m, const std::string& text);
    void Autoclose(int32_t k);
    // The protocol entry of other windows: one line through l2add; never fails.
    void Protokolliere(const std::string& text);
    void RemoteUpdate(const std::string& id, int16_t position);
    void RequestModulStats();
    void TriggerWechsel(int16_t k);
    void ChartWechsel(int16_t k);
    void DodoDeruWechsel(int16_t k);
    void SetupWechsel();

    // ---- main orders and placement
    void machmainorder(int32_t m, int16_t neu);
    void methode_placeorder(int32_t onr);
    void inc_orders();
    void inc_executions();
    void shapes();

    // ---- cancels and broker errors
    void cancelorder(int32_t i);
    void methode_cancelorder(int32_t orderId);
    void Tws1M_cancelorder(int32_t orderId);
    void CancelMainOrder(int32_t m);
    void CancelChildOrders(int32_t m);
    void suchchildorders(int32_t m, int32_t& erste, int32_t& zweite);
    void Errmsg_Handler(const Felder& felder);
    void ge_OrderNummerWeg(int32_t n, double& zeit, int32_t& position);
    void Do_BackOrder(const std::string& befehl);

    // ---- status events
    void OrderStatusEventHandler(const Felder& felder);
    void PermidEventHandler(const Felder& felder);
    void OpenOrder1EventHandler(const Felder& felder);
    void OpenOrder2EventHandler(const Felder& felder);
    int32_t SucheOrderId(int32_t id) const;
    int32_t SucheExecution(int32_t id) const;
    int32_t SucheOrderPermid(const std::string& permId) const;

    // ---- child orders
    void checkmakechild(int32_t onr, int32_t newfilled, float fillprice);
    static float KorrekturPreis(float price, float step);

    // ---- state driver
    void Timer1_Timer();
    void MainLoop();

    // ---- positions over a restart (hmodule3.pos beside hmodule3.dat)
    // Reads the file after the modules were loaded and restores each module whose number,
    // TradeID and ID match; from then on every change of a position is written at once.
    void LiesPositionen();
    // Writes the file when a module's position, trade number, variant or autoclose mark changed.
    void SichernPositionen();

    // ---- grids
    void loadcols(int16_t reset);
    void savecols();
    void fill_module();
    void fill_orders();
    void fill_executions();
    void update_module(int32_t m);
    void update_order(int32_t m);
    void update_execution(int32_t m);
    void fxupdates();
    void fx_zeigstatus(int32_t m);
    void fxo_zeigstatus(int32_t m);
    void ShowInfo(int16_t k);
    ModulGrid& modulGrid();
    OrderGrid& orderGrid();
    ExecGrid& execGrid();

    // ---- form values the engine reads
    int16_t DebugSchalter = 0;   // check box "D"
    int16_t OrdersImChart = 0;   // check box "Orders im Chart darstellen"
    std::string Aktionsnamen[4] = {"Market", "Limit", "keine Aktion", ""};
    const ModulInfo& modulInfo() const { return info_; }

    // The report calls (warning line and protocol; protocol only).
    void warning(const std::string& text);
    void l2add(const std::string& text);

private:
    friend class ModulGrid;
    friend class OrderGrid;
    friend class ExecGrid;

    // Runs one step; a run-time error is reported as prefix + its text and the caller goes on.
    bool schritt(const std::string& prefix, const std::function<void()>& fn);
    // Sends one command when the order module is open; false when it did not go out.
    bool senden(const std::string& text, int16_t noProt);
    int32_t neueOrderId();
    // Whether an order id is left for the order `was` names; when none is (the highest one, as
    // today's order protocol or the bridge gave it, is taken), the protocol and a notice say why.
    bool orderIdFrei(const std::string& was);
    // Order k was refused (the broker's error, or the link did not take it): the reason in its
    // Txt1 and the protocol; a main order of which nothing filled tells the trade module that
    // sent its signal.
    void orderAbgelehnt(int32_t k, const std::string& grund);
    void ZeigOrder(int32_t onr);
    void OrderKurztext(int32_t m);
    void modulPhase1(int32_t k, uint8_t v, int32_t o, int64_t jetzt);
    void modulPhase2(int32_t k, uint8_t v, int64_t jetzt);
    void modulPhase3(int32_t k, uint8_t v, int32_t o);
    void cancelAufgebenScan(int64_t jetzt);
    void autocloseScan(float stunde);
    void hauptorderStatus(int32_t k, int32_t gefuellt, int32_t rest, float schnitt, const std::string& status);
    void childorderStatus(int32_t k, int32_t gefuellt, int32_t rest, float schnitt, const std::string& status,
                          const std::string& statusRoh);
    void childAusgezaehlt(int32_t m, int16_t modul, const char* ohneRueckbezug);

    TraderNachbarn n_;
    std::unique_ptr<ModulGrid> modulGrid_;
    std::unique_ptr<OrderGrid> orderGrid_;
    std::unique_ptr<ExecGrid> execGrid_;
    ModulInfo info_;

    int32_t verschachtelung_ = 0;
    int32_t aufrufZaehler_ = 0;
    int16_t tickZaehler_ = 0;
    std::string letzteUhrzeit_;
    int32_t protokollTag_ = 0;
    bool lampeGruen_ = false;

    bool positionenGeladen_ = false;
    std::vector<int32_t> positionenStand_;
};

}  // namespace tix

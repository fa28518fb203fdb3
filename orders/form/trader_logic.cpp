/*
 * Keeps the state behind the order form as plain texts, captions and flags, and answers the form's
 * events without touching a widget; after a change melde() asks the registered view to show
 * everything again. The constructor wires the engine, the link, the protocol and the marks
 * together. Form_Load reads settings and modules, publishes the engine and connects the link after
 * a short delay, while Form_Unload saves before it empties the shared tables. Between the two, the
 * handlers edit the global module and order records, whose rows count from 1, and flag changed
 * rows and grids with -1.
 */
#include "orders/form/trader_logic.h"

#include "orders/engine/grid_models.h"
#include "orders/engine/order_form_calls.h"
#include "orders/engine/order_marks_table.h"
#include "orders/engine/trader.h"
#include "orders/form/module_file.h"
#include "orders/form/module_marks.h"

#include "realtime/feed_link.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

#include "formats/qvtrans_link.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/number_texts.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/small_settings_files.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <QTimer>

namespace tix {

HandelsmodulSatz KopieModul;
int16_t KopieVorhanden = 0;

// Static, so one pair of handlers serves the whole program. Until they are set, daueralarm() and
// daueralarmAus() do nothing.
std::function<void(const std::string&)> TraderLogik::DaueralarmStarten;
std::function<void()> TraderLogik::DaueralarmStoppen;

namespace {

// The drawing-object table's stand-in with the security values from the securities master and
// the live quote rows.
class OrderMarken final : public ChartMarken {
public:
    int32_t GeAnzahl() const override { return t_.GeAnzahl(); }
    const std::string& Schluessel(int32_t i) const override { return t_.Schluessel(i); }
    int32_t OrderNr(int32_t i) const override { return t_.OrderNr(i); }
    int16_t TickAnker(int32_t i) const override { return t_.TickAnker(i); }
    double Zeit1(int32_t i) const override { return t_.Zeit1(i); }
    void AlsGeloeschtMarkieren(int32_t i) override { t_.AlsGeloeschtMarkieren(i); }
    void Ge_add(const OrderMarke& m) override { t_.Ge_add(m); }
    // An unknown security number gives an empty key here and 0 in TickZeiger, so callers need no
    // range check of their own.
    std::string WertpapierSchluessel(int32_t s) const override { return wp(s) ? wp(s)->Ticker : std::string(); }
    int32_t TickZeiger(int32_t s) const override { return wp(s) ? wp(s)->TickZeiger : 0; }
    float LetzterKurs(int32_t s) const override
    {
        // Row 0 is not accepted as a quote row. A result of 0.0 can therefore mean that there is
        // no row for s, not only that the last price is zero.
        return s >= 1 && s < static_cast<int32_t>(KurszeilenTabelle.size()) ? KurszeilenTabelle[static_cast<size_t>(s)].Last
                                                                             : 0.0f;
    }

private:
    static const WPSatz* wp(int32_t s)
    {
        // Both the count and the real table size limit s, because the two are kept separately.
        // With WPAnzahl[0] = 3 and four table entries, 1 to 3 are found, while 0 and 4 give null.
        // The pointer leads into the table itself and must not be kept across a change of the
        // table.
        return s >= 1 && s <= WPAnzahl[0] && s < static_cast<int32_t>(WPTabelle.size()) ? &WPTabelle[static_cast<size_t>(s)]
                                                                                         : nullptr;
    }
    OrderMarkenTabelle t_;
};

// The position trade modules and the question window, reached through their hooks.
class PositionsModuleHooks final : public PositionsModule {
public:
    void Process_GlSv3(int16_t n) override
    {
        // Each hook is tested before the call, so the engine can run while the position modules or
        // the question window have not registered themselves.
        if (orderform_calls::Process_GlSv3) orderform_calls::Process_GlSv3(n);
    }
    void FrageTimerEin() override
    {
        if (orderform_calls::FrageTimerEin) orderform_calls::FrageTimerEin();
    }
    void OrderAbgelehnt(const std::string& text, const std::string& grund) override
    {
        if (orderform_calls::OrderAbgelehnt) orderform_calls::OrderAbgelehnt(text, grund);
    }
};

}  // namespace

TraderLogik::TraderLogik(QObject* parent)
    : QObject(parent), instrumente([this](const std::string& t) { warning(t); }),
      link_(std::make_unique<BridgeLink>(*this)), marken_(std::make_unique<ModulMarkenMaler>()),
      chartMarken_(std::make_unique<OrderMarken>()), positionsModule_(std::make_unique<PositionsModuleHooks>()),
      timer1_(std::make_unique<QTimer>()), timer2_(std::make_unique<QTimer>())
{
    // The engine gets plain pointers to its neighbours; this object goes on owning them. That is
    // why trader_ is built last, when all the others exist.
    TraderNachbarn n;
    n.link = link_.get();
    n.protokoll = &protokoll_;
    n.anzeige = this;
    n.modulMarken = marken_.get();
    n.chartMarken = chartMarken_.get();
    n.positionsModule = positionsModule_.get();
    trader_ = std::make_unique<Trader>(n);
    // The engine's tick, ten times a second, with one refresh of the view after each. It is only
    // set up here: Check1_Click starts and stops it.
    timer1_->setInterval(100);
    connect(timer1_.get(), &QTimer::timeout, this, [this] {
        trader_->Timer1_Timer();
        melde();
    });
    // The protocol's own tick every 30 seconds. It starts at the end of a full load and does not
    // depend on Check1.
    timer2_->setInterval(30000);
    connect(timer2_.get(), &QTimer::timeout, this, [this] { protokoll_.Timer2_Timer(); });
    Combo3Eintraege = {"Module", "Orders", "Executions"};
}

TraderLogik::~TraderLogik()
{
    // The hooks capture this object and would point to nothing once it is gone. The trader
    // instance is cleared only if it is still this engine, so that another one set in the meantime
    // stays in place.
    feedHooks(false);
    if (TraderInstanz() == trader_.get()) SetzeTraderInstanz(nullptr);
}

void TraderLogik::melde()
{
    // The view is optional; without one the logic runs on and only the refresh is left out.
    if (Anzeigen) Anzeigen();
}

KelvaronIni TraderLogik::ini() const
{
    KelvaronIni i;
    i.Text1 = link_->Einstellungen.Text1;
    i.Text2 = link_->Einstellungen.Text2;
    i.Text3 = link_->Einstellungen.Text3;
    i.Check4 = Check4;
    // The window position comes from the form. Without that callback, Links and Oben keep the
    // defaults of KelvaronIni.
    if (FensterLage) {
        const auto [links, oben] = FensterLage();
        i.Links = links;
        i.Oben = oben;
    }
    return i;
}

void TraderLogik::feedHooks(bool setzen)
{
    namespace h = feed_hooks;
    if (!setzen) {
        h::TraderDisconnect = h::TraderConnect = h::TraderQvtrans = nullptr;
        return;
    }
    h::TraderDisconnect = [this] { link_->Command3d_Click(); };
    h::TraderConnect = [this] { link_->Command3_Click(); };
    h::TraderQvtrans = [this] { link_->Command11_Click(); };
}

// ---- load and unload

void TraderLogik::Form_Load()
{
    LeereOrders();
    OrderZahl = 0;
    OrderMax = 0;
    ErstesResize = 0;
    ExSichtbar = Entwicklermodus[0] != 0;
    protokoll_.NeuerProtokollTag(TagesProtName(core::clock::Date()));
    protokoll_.StartZeilen(ProgrammVersion());
    // A form started again the same day (after an end or a kill) goes on above the ids it sent.
    core::IgnoreErrors([&] {
        // The larger number wins, so a reload never sets the counter back: 120 in memory and 57 in
        // the day's protocol stay 120, while 1 in memory becomes 57.
        NaechsteOrderID = std::max(NaechsteOrderID, HoechsteGesendeteOrderId(protokoll_.TagesProtDatei));
        Label5Text = core::Str(NaechsteOrderID);
    });

    const bool pelmora = PelmoraModus != 0;
    Command11Caption = pelmora ? "Connect PELMORA" : "Conn. QVTRANS";
    BrueckenKnoepfe = !pelmora;
    LwpCaption = pelmora ? "Pelmora-Name" : "Lorbane-ID";
    Caption = pelmora ? "KELVARON für PELMORA" : "KELVARON für TWS";
    // With the order module not opened, the form closes again before any file is read, timer
    // started or hook set. Form_Unload then takes its short way, which saves nothing; saving here
    // would write tables that were never loaded.
    if (OrderModulGeoeffnet == 0) {
        melde();
        if (FormSchliessen) FormSchliessen();
        return;
    }

    const auto schritt = [this](const std::function<void()>& f) {
        // Wraps one load step, so that a runtime error shows up as a warning line and each step is
        // guarded on its own.
        core::StepWith(
            [this](const core::RuntimeError& e) {
                warning(e.text());
                return std::string();
            },
            f);
    };
    // Set before the steps, because the delayed connect further down tests it to see whether the
    // form is still loaded.
    TraderGeladen = 1;
    SetzeTraderInstanz(trader_.get());
    trader_->Aktionsnamen[0] = "Market";
    trader_->Aktionsnamen[1] = "Limit";
    trader_->Aktionsnamen[2] = "keine Aktion";
    WLCombo1Eintraege = {"LMT", "MKT", "STP", ""};
    schritt([&] {
        KelvaronIni i;
        LoadInit(i);
        link_->Einstellungen.Text1 = i.Text1;
        link_->Einstellungen.Text2 = i.Text2;
        link_->Einstellungen.Text3 = i.Text3;
        // A stored value other than 0 becomes 1. Assigning the field does not run the handler, so
        // Check4_Click is called by hand to pass the value on to the engine.
        Check4 = i.Check4 != 0 ? 1 : 0;
        Check4_Click();
        StartLinks = i.Links;
        StartOben = i.Oben;
    });
    // The order of these steps matters: stocks are read before the instruments are filled from
    // them, and modules, positions and columns are read before the grids are filled.
    schritt([&] { ReadIBStocks(); });
    schritt([&] { instrumente.FillIbStocks(); });
    schritt([&] { LiesModule(); });
    schritt([&] { trader_->LiesPositionen(); });
    schritt([&] { trader_->loadcols(0); });
    schritt([&] { trader_->fill_module(); });
    schritt([&] { trader_->fill_orders(); });
    schritt([&] { trader_->fill_executions(); });
    schritt([&] { Combo3_Click(0); });
    schritt([&] {
        // Shows the first module's details at once; without modules there is no row 1 to show.
        if (HandelsmodulAnzahl >= 1) fx_Click(1);
    });
    schritt([&] { startePartner(); });
    feedHooks(true);
    protokoll_.Anhalten = 0;
    timer2_->start();
    melde();
    // Half a second for the partner program before the link connects.
    link_->Spaeter(500, [this, schritt] {
        if (TraderGeladen == 0) return;  // closed within the half second
        // This runs after Form_Load has returned, so schritt is captured by value; a reference to
        // the local would no longer be valid.
        schritt([&] { link_->Command11_Click(); });
        schritt([&] {
            // The switch file is optional and is applied after the connect call, in a step of its
            // own, so that an error while connecting does not skip it.
            if (DateiDa("ibswitch.inf") != 0) UpdateIBStocks("ibswitch.inf", [this](const std::string& t) { warning(t); });
        });
        melde();
    });
}

void TraderLogik::startePartner()
{
    LinkEinstellungen& e = link_->Einstellungen;
    const bool eigen = BridgeLink::IstEigenerRechner(e.Text3);
    if (PelmoraModus == 0) {
        // A window with the bridge's title means it already runs. Nothing is started a second time
        // then, and Text12 keeps its value.
        if (FindeFenster(0, formats::QvTrans::kFensterTitel) != 0) return;
        // Set even when Text3 names another computer, in which case the bridge is not started and
        // only the warning follows.
        e.Text12 = BridgeLink::EigeneAdresse();
        if (eigen) {
            // In the program folder, where the order form reads the key the bridge makes.
            BridgeLink::StarteBruecke();
        } else {
            const std::string t = "qvtrans ist auf anderer IP-Adresse angemeldet und wird daher nicht gestartet !";
            Padd2(t);
            warning(t);
        }
        return;
    }
    // The partner program is started only if no window of it is found and Text3 names this
    // computer.
    if (FindeFenster(0, "Pelmora") == 0 && eigen) Starte(SuiteBefehl("pelmora"), 0, 0);
}

void TraderLogik::Form_Unload()
{
    protokoll_.Schliessen();
    // Taken when the load ended early, and also on a second unload, since the long way below sets
    // the flag to 0. Either way no settings or modules are written.
    if (OrderModulGeoeffnet == 0) {
        feedHooks(false);
        timer1_->stop();
        timer2_->stop();
        link_->SetzeUeberwachung(false);
        link_->Schliessen();
        TraderGeladen = 0;
        return;
    }
    // Each save is guarded alone, so failing to store the columns does not keep the settings and
    // modules from being saved.
    const auto still = [](const std::function<void()>& f) { core::IgnoreErrors(f); };
    link_->SetzeUeberwachung(false);
    // Cleared early, so that a connect still waiting for its half second returns without doing
    // anything.
    TraderGeladen = 0;
    still([&] { trader_->savecols(); });
    still([&] { SaveInit(ini()); });
    still([&] { SchreibModule(); });
    OrderModulAktiv = 0;
    Check1 = 0;
    timer1_->stop();
    timer2_->stop();
    // The counts go to zero only after SchreibModule; emptied earlier, the modules would be gone
    // before they were written.
    HandelsmodulAnzahl = 0;
    OrderZahl = 0;
    ExecutionZahl = 0;
    protokoll_.SaveProt("Kelvaron.prt");
    protokoll_.Schliessen();
    // A closed form takes no more signals, member calls or remote commands.
    link_->Schliessen();
    feedHooks(false);
    OrderModulGeoeffnet = 0;
}

bool TraderLogik::Form_Resize()
{
    // Answers true once per load, for the first resize; Form_Load sets the flag back to 0.
    if (ErstesResize != 0) return false;
    ErstesResize = 1;
    return true;
}

// ---- check boxes

void TraderLogik::Check1_Click()
{
    // The box decides whether the engine works at all: its tick runs only while OrderModulAktiv is
    // 1. The frame's colour follows the same flag.
    OrderModulAktiv = Check1 != 0 ? 1 : 0;
    if (OrderModulAktiv) timer1_->start();
    else timer1_->stop();
    Frame6Farbe = OrderModulAktiv ? 65280 : 12632256;
    melde();
}

void TraderLogik::Check2_Click()
{
    link_->SetzeUeberwachung(Check2 != 0);
    melde();
}

void TraderLogik::Check4_Click() { trader_->OrdersImChart = Check4; }
void TraderLogik::Check5_Click() { trader_->DebugSchalter = Check5; }
// The value goes straight to the protocol and is not kept here; a full load sets it back to 0.
void TraderLogik::Check6_Click(int16_t wert) { protokoll_.Anhalten = wert; }
void TraderLogik::Check7_Click() { KeineHinweise = Check7; }

// ---- buttons

void TraderLogik::Command6_Click()
{
    if (FormSchliessen) FormSchliessen();
}

void TraderLogik::Command4_Click() { link_->Tws1M_reqopenorders(0); }

void TraderLogik::Command5_Click()
{
    if (PelmoraModus == 0) link_->Tws1M_reqexecutions();
    else if (OrderModulGeoeffnet) Pelmora_Requestexecutions();
}

void TraderLogik::Command2_Click()
{
    // Emptied before the request, so that the answer does not line up below old entries. The
    // portfolio list is cleared only on the way that also asks for account updates from the link.
    L_Account.clear();
    if (PelmoraModus != 0) {
        Pelmora_RequestAccount();
    } else {
        L_Portfolio.clear();
        link_->Tws1M_reqaccountupdates();
    }
    if (ZeigeTab) ZeigeTab(1);
}

void TraderLogik::Command33_Click()
{
    // Asks the link for the state instead of keeping a flag, because Check2_Click and the unload
    // switch the same supervision. The caption names what the next click will do.
    if (link_->UeberwachungAn()) {
        link_->SetzeUeberwachung(false);
        Command33Caption = "CHECK AN!";
    } else {
        link_->SetzeUeberwachung(true);
        Command33Caption = "CHECK AUS!";
    }
    melde();
}

void TraderLogik::Command30_Click()
{
    if (ModulZeile) trader_->Autoclose(ModulZeile());
}

void TraderLogik::Command31_Click()
{
    for (int32_t m = 1; m <= HandelsmodulAnzahl; ++m) trader_->Autoclose(m);
}

void TraderLogik::Command32_Click()
{
    core::IgnoreErrors([&] {
        const int32_t m = ModulZeile ? ModulZeile() : 0;
        if (m < 1 || m > HandelsmodulAnzahl) return;
        HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
        // Any value other than 1 counts as off and becomes 1. Geaendert marks the row and
        // ModulGridNeu the grid; the view is not refreshed from here.
        h.Aktiv = h.Aktiv != 1 ? 1 : 0;
        h.Geaendert = -1;
        ModulGridNeu = -1;
    });
}

void TraderLogik::Command17_Click()
{
    if (HandelsmodulAnzahl < 1) return;
    // Module 1 decides for all of them: if it is off and module 2 is on, both end up on and the
    // caption offers to switch all off. The check above guarantees that module 1 exists.
    const bool an = Handelsmodule[1].Aktiv == 0;
    Command17Caption = an ? "Alle Module AUS!" : "Alle Module AN!";
    for (int32_t m = 1; m <= HandelsmodulAnzahl; ++m) {
        Handelsmodule[static_cast<size_t>(m)].Aktiv = an ? 1 : 0;
        Handelsmodule[static_cast<size_t>(m)].Geaendert = -1;
    }
    ModulGridNeu = -1;
    melde();
}

void TraderLogik::Command13_Click()
{
    core::IgnoreErrors([&] {
        const int32_t m = ModulZeile ? ModulZeile() : 0;
        if (m < 1 || m > HandelsmodulAnzahl) return;
        trader_->CancelMainOrder(Handelsmodule[static_cast<size_t>(m)].OrdNr);
        // The record is looked up again after the cancel, so no reference has to stay valid across
        // the engine's call.
        HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
        h.ActionCancelFlag = 0;
        h.Geaendert = -1;
        ModulGridNeu = -1;
    });
}

void TraderLogik::Command24_Click()
{
    for (int32_t m = 1; m <= HandelsmodulAnzahl; ++m) {
        // Guarded per module, so one failed cancel does not stop the rest. The module that failed
        // keeps its ActionCancelFlag.
        core::IgnoreErrors([&] {
            trader_->CancelMainOrder(Handelsmodule[static_cast<size_t>(m)].OrdNr);
            HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
            h.ActionCancelFlag = 0;
            h.Geaendert = -1;
        });
    }
    ModulGridNeu = -1;
}

void TraderLogik::Command35_Click()
{
    trader_->loadcols(1);
    trader_->fill_module();
}

void TraderLogik::Command7_Click()
{
    trader_->fill_orders();
    trader_->fill_module();
}

void TraderLogik::Command8_Click() { trader_->fill_executions(); }

void TraderLogik::Command10_Click()
{
    core::IgnoreErrors([&] {
        const int32_t o = OrderZeile ? OrderZeile() : 0;
        if (o < 1 || o > OrderZahl) return;
        OrderSatz& ord = Orders[static_cast<size_t>(o)];
        // Only orders with status 0 to 2 can be changed, the same range in which FXO_Click opens
        // the edit fields.
        if (ord.Status < 0 || ord.Status > 2) {
            if (MsgBox) MsgBox("nicht möglich !");
            return;
        }
        // Every number first: a refused one sends nothing, and the fields show the order in force.
        OrderSatz neu = ord;
        // Each field needs its own number: an empty one or a fraction of a contract is refused.
        Zahleingabe e(true);
        // Each number goes into the copy neu, and the live order stays untouched until all five
        // are accepted. If the quantity reads 3 but the limit price is no number, nothing is sent
        // and all five fields return to the values of ord, the quantity too.
        e.feld("Kontrakte", Text4, core::zahlbereich::Int32, neu.Quantity);
        e.feld("AuxPrice", Text5, core::zahlbereich::Kurs, neu.AuxPrice);
        e.feld("LmtPrice", Text8, core::zahlbereich::Kurs, neu.LmtPrice);
        e.feld("Price", Text9, core::zahlbereich::Kurs, neu.Price);
        e.feld("AvgPrice", Text11, core::zahlbereich::Kurs, neu.AvgPrice);
        if (!e.melden()) {
            Text4 = core::Str(ord.Quantity);
            Text5 = core::Str(ord.AuxPrice);
            Text8 = core::Str(ord.LmtPrice);
            Text9 = core::Str(ord.Price);
            Text11 = core::Str(ord.AvgPrice);
            return;
        }
        Text4 = core::Str(neu.Quantity);
        Text5 = core::Str(neu.AuxPrice);
        Text8 = core::Str(neu.LmtPrice);
        Text9 = core::Str(neu.Price);
        Text11 = core::Str(neu.AvgPrice);
        // The record must hold the new values before methode_placeorder, which is given only the
        // row number.
        ord.OTyp = WLCombo1;
        ord.Quantity = neu.Quantity;
        ord.AuxPrice = neu.AuxPrice;
        ord.LmtPrice = neu.LmtPrice;
        ord.Price = neu.Price;
        ord.AvgPrice = neu.AvgPrice;
        trader_->methode_placeorder(o);
        OrderGridNeu = -1;
        // Indexed afresh instead of through ord, since the engine has worked on the orders in
        // between.
        Orders[static_cast<size_t>(o)].Geaendert = -1;
    });
}

void TraderLogik::Command16_Click()
{
    core::IgnoreErrors([&] {
        const int32_t o = OrderZeile ? OrderZeile() : 0;
        if (o < 1 || o > OrderZahl) return;
        const int16_t s = Orders[static_cast<size_t>(o)].Status;
        if (s < 0 || s > 2) {
            if (MsgBox) MsgBox("nicht möglich!");
            return;
        }
        // Written before the cancel, so the protocol shows the attempt even if the call fails.
        warning("Cancel wegen Command16 " + core::Str(o));
        trader_->cancelorder(o);
        OrderGridNeu = -1;
        Orders[static_cast<size_t>(o)].Geaendert = -1;
    });
}

void TraderLogik::Command18_Click()
{
    if (AuswertungZeigen) AuswertungZeigen();
}

void TraderLogik::Command34_Click() { ZeigeText(Basispfad + "Kelvaron.prt"); }

void TraderLogik::Command12_Click()
{
    List3.clear();
    // Copies the lines that contain Text6, with upper and lower case kept apart. With an empty
    // Text6 every line matches and the whole list is copied.
    for (const std::string& z : protokoll_.List1.zeilen())
        if (z.find(Text6) != std::string::npos) List3.add(z);
    melde();
}

void TraderLogik::Command9_Click()
{
    // Must run before the clear, while the list still has its lines.
    protokoll_.Command29_Click();
    protokoll_.List1.clear();
}

void TraderLogik::SSTab1_Click(int tab)
{
    // Tab numbers start at 0. Opening tab 5 stores the current columns and reads them back, in
    // that order, so that changes made in the grid are not lost to the reload.
    if (tab == 5) {
        trader_->savecols();
        trader_->loadcols(0);
    } else if (tab == 3) {
        if (PelmoraModus != 0) {
            Command5_Click();
        } else {
            Command18_Click();
            // Outside Pelmora mode, tab 3 serves as a button: it opens the evaluation and returns
            // to tab 2, for which this handler has no action.
            if (ZeigeTab) ZeigeTab(2);
        }
    }
}

void TraderLogik::List1_Click(int zeile)
{
    // A click outside the lines leaves the text shown before.
    if (zeile >= 0 && zeile < protokoll_.List1.count()) Label7 = protokoll_.List1.item(zeile);
    melde();
}

void TraderLogik::l_warning_Click(int zeile)
{
    if (zeile >= 0 && zeile < l_warning.count()) Label7 = l_warning.item(zeile);
    melde();
}

void TraderLogik::Text11_Change() { TastenFenster = 1; }

// ---- grids

void TraderLogik::fx_Click(int32_t m)
{
    if (m > 0) trader_->ShowInfo(static_cast<int16_t>(m));
}

void TraderLogik::FXO_Click(int32_t m)
{
    core::IgnoreErrors([&] {
        if (m < 1 || m > OrderZahl) return;
        const OrderSatz& o = Orders[static_cast<size_t>(m)];
        // The fields keep their old text for an order that cannot be edited; only the edit group's
        // flag and hint change.
        if (o.Status < 0 || o.Status >= 3) {
            ChangeOrderAn = false;
            ChangeOrderTip = "keine editierbare Order gewählt";
            return;
        }
        ChangeOrderAn = true;
        // These texts are what Command10_Click later reads back as the new order values, so they
        // must come from the selected row.
        Text5 = core::Str(o.AuxPrice);
        Text8 = core::Str(o.LmtPrice);
        Text4 = core::Str(o.Quantity);
        Text9 = core::Str(o.Price);
        Text11 = core::Str(o.AvgPrice);
        WLCombo1 = o.OTyp;
        ChangeOrderTip = "Editierbare Order gewählt";
    });
    // Stands outside the guarded block, so the view is refreshed after an early return or an error
    // as well.
    melde();
}

// ---- LinkWirt

void TraderLogik::l2add(const std::string& text) { protokoll_.l2add(text); }

void TraderLogik::warning(const std::string& text)
{
    // Errors while logging are swallowed, because this is also the handler for failed load steps
    // and must not raise an error of its own.
    core::IgnoreErrors([&] { protokoll_.warning(text); });
    melde();
}

void TraderLogik::nachVerbinden()
{
    // Applies both boxes again after connecting, so that the engine's tick and the supervision
    // match what the form shows.
    Check1_Click();
    Check2_Click();
}

void TraderLogik::kelvaronAktivAn()
{
    // Already on means nothing to do; a second start would restart the running timer's interval.
    // Check1 is set first because the handler reads it.
    if (Check1 == 1) return;
    Check1 = 1;
    Check1_Click();
}

// The test goes through a cancel with number 0, below the rows from 1 that the form's own cancel
// accepts, so it places no order.
void TraderLogik::verbindungstest() { trader_->methode_cancelorder(0); }

void TraderLogik::statusLabel(const std::string& text, int32_t farbe)
{
    StatusText = text;
    StatusFarbe = farbe;
    melde();
}

void TraderLogik::daueralarm(const std::string& knopf)
{
    if (DaueralarmStarten) DaueralarmStarten(knopf);
}

void TraderLogik::daueralarmAus()
{
    if (DaueralarmStoppen) DaueralarmStoppen();
}

// ---- TraderAnzeige

void TraderLogik::Slist1Add(const std::string& zeile) { Slist1.add(zeile); }
// Like its neighbours, this only stores. The refresh comes with the next melde(), which follows
// each engine tick, so many changes within one tick cost a single redraw.
void TraderLogik::SList2Add(const std::string& zeile) { SList2.add(zeile); }
void TraderLogik::Label5(const std::string& text) { Label5Text = text; }
void TraderLogik::LZeit(const std::string& text) { LZeitText = text; }

void TraderLogik::Lampe(int16_t i, int32_t farbe)
{
    // There are three lamps, 0 to 2; other numbers are ignored instead of writing past the array.
    if (i >= 0 && i <= 2) Lampen[i] = farbe;
}

void TraderLogik::VerbindungsKnoepfe(bool an) { VerbindungsKnoepfeAn = an; }

void TraderLogik::ZeigeModulInfo(const ModulInfo& info)
{
    Info = info;
    // Refreshes by itself, because module details can also be asked for by a click, outside the
    // engine's tick.
    melde();
}

}  // namespace tix

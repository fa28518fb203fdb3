#include "tools/demofolder/demo_trading.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/quotes/quote_lists.h"
#include "apps/tester/systems/system_store.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "formats/qvtrans_link.h"
#include "orders/engine/order_records.h"
#include "orders/form/instrument_table.h"
#include "orders/form/module_file.h"
#include "orders/trademodules/module_settings.h"
#include "orders/trademodules/trade_module_engine.h"

#include <stdexcept>

namespace demo {

namespace {

// The demo's trade id: the order form's module and the position trade module's output.
constexpr const char* dh_TradeId = "DEMO1";

void dh_schluessel()
{
    // The key the bridge would make at its first start, there before it so the order form and
    // a bridge started by hand find the same one (mode 0600).
    if (!formats::QvTrans::SchluesselAnlegen(formats::QvTrans::SchluesselPfad("")))
        throw std::runtime_error("qvtrans.key kann nicht angelegt werden");
}

// The simulated broker fills at the last price of its script: each demo security's price on
// which its history ends and the demo feed starts.
void dh_broker(const std::vector<DemoKurs>& kurse)
{
    core::TextWriter w("brokersim.txt");
    for (const DemoKurs& k : kurse) w.line("0;" + k.ticker + ";" + core::StrTrim(k.kurs));
    w.commit();
}

// The demo securities as shares of the simulated broker, one a cent apart in price.
void dh_instrumente(const std::vector<DemoKurs>& kurse)
{
    tix::Instrumente.assign(kurse.size() + 1, tix::InstrumentSatz{});
    tix::InstrumentZahl = static_cast<int32_t>(kurse.size());
    for (size_t i = 0; i < kurse.size(); ++i) {
        tix::InstrumentSatz& s = tix::Instrumente[i + 1];
        s.ID = s.Symbol = s.LorID = kurse[i].ticker;
        s.SecType = "STK";
        s.Exchange = "SMART";
        s.Currency = "EUR";
        s.Schrittweite = 0.01f;
    }
    tix::SaveIBStocks([](const std::string& t) { throw std::runtime_error(t); });
}

// The order form's module 1: active for the trade id, open to position trade modules (and the
// trigger pad) around the clock, one share long or short at market.
void dh_modul()
{
    tix::DimensioniereHandelsmodule(50);
    tix::HandelsmodulSatz& h = tix::Handelsmodule[1];
    h.TradeID = h.ID = dh_TradeId;
    h.Aktiv = 1;
    h.OKTyp = 1;
    h.Tvon = 0;
    h.Tbis = 24;
    h.AutoC = 0;
    h.Bemerkung = "Demo";
    for (size_t v = 1; v <= 4; ++v) {
        tix::Variante& var = h.Varianten[v];
        var.MaxKonLong = var.MaxKonShort = 1;
        var.Aktionen[1] = {0, 60, 0, 0};
        var.Aktionen[2] = {2, 60, 0, 0};
        var.Aktionen[3] = {2, 60, 0, 0};
    }
    tix::SchreibModule();
}

// Position trade module 1 on DEMO1, sending to the trade id in AUTO mode around the clock. No
// saving time: there is no previous day's position to restore.
void dh_trademodul()
{
    tix::TradeModulEngine m(1);
    m.p.TradeIdAusgang = dh_TradeId;
    m.p.WLText2[4] = "0";
    m.p.WLText2[5] = "24";
    m.WPNr = 1;
    // The security as the window shows it: its number, "=" and its 14-character ticker field.
    std::string ticker = dh_TradeId;
    ticker.resize(14, ' ');
    m.WertpapierBox = "1=" + ticker;
    tix::TradeModulFensterwerte w;
    w.modus = "AUTO";
    tix::SaveInit(m, w, tix::TModulDatei("", 1), 0);
}

}  // namespace

void SchreibeDemoHandel(const std::vector<DemoKurs>& kurse)
{
    dh_schluessel();
    dh_broker(kurse);
    dh_instrumente(kurse);
    dh_modul();
    dh_trademodul();
}

void SchreibeDemoSystem()
{
    trev::SystemSatz s;
    s.Name = "Demo GD-Kreuzung 10/30";
    s.Beschreibung = "Long, wenn der 10er-Durchschnitt den 30er nach oben kreuzt, short bei der Kreuzung nach unten";
    s.Formeln[1] = "MOV(C,10,0)";
    s.Formeln[2] = "MOV(C,30,0)";
    s.Bedingungen[1] = "CROSSUP(I1,I2,1)";
    s.Bedingungen[2] = "CROSSDOWN(I1,I2,1)";
    s.Bedingungen[3] = "CROSSDOWN(I1,I2,1)";
    s.Bedingungen[4] = "CROSSUP(I1,I2,1)";
    s.Ausfuehrung[1].Ausfuehrungskurs = s.Ausfuehrung[2].Ausfuehrungskurs = "C";
    s.ChartartenA = "C";
    s.ChartartenB = "34";
    s.Kuerzel = "DEMO";
    s.Gueltigkeit = 2;
    trev::Systemablage().SchreibSystem(0, 1, s);
    // The demo's quote files (DEMO1.X1 ...) trade without fixed commission and minimum gain, so
    // loading one asks nothing.
    trev::TesterModel m;
    m.FixCommTabelle[1] = "DEMO/1/0: 0>0";
    m.FixCommAnzahl = 1;
    trev::SchreibFixComm(m);
}

}  // namespace demo

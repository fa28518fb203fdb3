// The order engine's hot paths against plain scans of the same tables in the same run: one
// state-driver pass (modules x orders), status reports found by id, the grid refresh of one
// marked row among 10k orders, and an order's chart marks among 20k drawing objects.
#include "orders/engine/grid_models.h"
#include "orders/engine/order_records.h"
#include "orders/engine/testing/fake_neighbours.h"
#include "orders/engine/trader.h"

#include "core/program_globals.h"
#include "core/runtime/clock.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tix;

// Modules 1..module trading DAX, orders 1..orders filled main orders with ids 1..orders.
void orderTabellen(tix::testing::TraderMitFakes& f, int32_t module, int32_t orders)
{
    tix::testing::ResetOrderEngine();
    core::clock::SetFixed(45356.0 + 10.0 / 24, 1000000);
    OrderModulGeoeffnet = 1;
    OrderModulAktiv = 1;
    InstrumentZahl = 1;
    Instrumente.resize(2);
    Instrumente[1].ID = "FDAX";
    Instrumente[1].Schrittweite = 0.5f;
    DimensioniereHandelsmodule(module);
    for (int32_t m = 1; m <= module; ++m) {
        HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
        h.TradeID = "DAX" + std::to_string(m);
        h.Aktiv = 1;
        h.IDRef = 1;
        h.IstVariante = 1;
        h.Varianten[1].MaxKonLong = 1;
        h.Status = 3;
    }
    for (int32_t i = 1; i <= orders; ++i) {
        f.trader->inc_orders();
        OrderSatz& o = Orders[static_cast<size_t>(i)];
        o.Typ = 2;
        o.HMNr = static_cast<int16_t>(1 + i % module);
        o.BuySell = "BUY";
        o.Quantity = 1;
        o.Status = 3;
        o.Filled = 1;
        SetzeOrderID(i, i);
    }
    NaechsteOrderID = orders;
    f.protokoll.zeilen.clear();
}

void BM_MainLoop(benchmark::State& state)
{
    tix::testing::TraderMitFakes f;
    orderTabellen(f, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) f.trader->MainLoop();
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_MainLoop)->ArgsProduct({{50, 500}, {1000, 10000, 100000}})->Unit(benchmark::kMicrosecond);

// Reference: the two plain scans a pass needs at the least (the modules' states, the orders'
// cancel states).
void BM_MainLoopReferenz(benchmark::State& state)
{
    tix::testing::TraderMitFakes f;
    orderTabellen(f, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        int32_t n = 0;
        for (int32_t m = 1; m <= HandelsmodulAnzahl; ++m) n += Handelsmodule[static_cast<size_t>(m)].Status == 1;
        for (int32_t i = 1; i <= OrderZahl; ++i) n += Orders[static_cast<size_t>(i)].Status == 4;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_MainLoopReferenz)->ArgsProduct({{50, 500}, {1000, 10000, 100000}})->Unit(benchmark::kMicrosecond);

// One arrival of state.range(0) status reports for orders spread over 10k.
void BM_OrderStatus(benchmark::State& state)
{
    tix::testing::TraderMitFakes f;
    orderTabellen(f, 50, 10000);
    const int32_t anzahl = static_cast<int32_t>(state.range(0));
    std::vector<Felder> meldungen;
    for (int32_t j = 0; j < anzahl; ++j) {
        const int32_t id = 1 + (j * 7919) % 10000;
        meldungen.push_back({"", "ORDERSTATUS", " " + std::to_string(id), "Filled", " 1", " 0", " 0"});
    }
    for (auto _ : state)
        for (const Felder& m : meldungen) f.trader->OrderStatusEventHandler(m);
    state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_OrderStatus)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Reference: the plain lookup of each id by a scan of the order table.
void BM_OrderStatusReferenz(benchmark::State& state)
{
    tix::testing::TraderMitFakes f;
    orderTabellen(f, 50, 10000);
    const int32_t anzahl = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        for (int32_t j = 0; j < anzahl; ++j) {
            const int32_t id = 1 + (j * 7919) % 10000;
            int32_t k = 0;
            for (int32_t i = 1; i <= OrderZahl && !k; ++i)
                if (Orders[static_cast<size_t>(i)].OrderID == id) k = i;
            benchmark::DoNotOptimize(k);
        }
    }
    state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_OrderStatusReferenz)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GridRefreshEineZeile(benchmark::State& state)
{
    tix::testing::TraderMitFakes f;
    orderTabellen(f, 50, 10000);
    f.trader->loadcols(1);
    f.trader->fill_orders();
    int32_t m = 0;
    for (auto _ : state) {
        m = m % 10000 + 1;
        Orders[static_cast<size_t>(m)].Geaendert = -1;
        OrderGridNeu = -1;
        f.trader->fxupdates();
    }
}
BENCHMARK(BM_GridRefreshEineZeile)->Unit(benchmark::kMicrosecond);

// Reference: the scan of the 10k change marks alone.
void BM_GridRefreshReferenz(benchmark::State& state)
{
    tix::testing::TraderMitFakes f;
    orderTabellen(f, 50, 10000);
    for (auto _ : state) {
        int32_t n = 0;
        for (int32_t i = 1; i <= OrderZahl; ++i) n += Orders[static_cast<size_t>(i)].Geaendert == -1;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_GridRefreshReferenz)->Unit(benchmark::kMicrosecond);

void chartObjekte(OrderMarkenTabelle& chart)
{
    chart.Leeren();
    OrderMarke marke;
    marke.Schluessel = "ES";
    for (int32_t i = 1; i <= 20000; ++i) {
        marke.OrderNr = i % 3 == 0 ? i : 0;
        chart.Ge_add(marke);
    }
}

void BM_OrderKurztext(benchmark::State& state)
{
    tix::testing::TraderMitFakes f;
    orderTabellen(f, 50, 100);
    chartObjekte(f.chart);
    f.trader->loadcols(1);
    f.trader->fill_orders();
    f.trader->OrdersImChart = 1;
    for (auto _ : state) f.trader->update_order(50);
}
BENCHMARK(BM_OrderKurztext)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Reference: one scan of the 20k objects for an order number.
void BM_OrderKurztextReferenz(benchmark::State& state)
{
    OrderMarkenTabelle chart;
    chartObjekte(chart);
    for (auto _ : state) {
        int32_t n = 0;
        for (int32_t i = 1; i <= chart.GeAnzahl(); ++i) n += chart.Objekt(i).OrderNr == 50 && chart.Objekt(i).Schluessel != "-";
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_OrderKurztextReferenz)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

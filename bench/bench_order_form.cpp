// The order form's hot paths against plain references in the same run: one arrival of 1 MB
// holding 10k frames through the frame cutter against the plain cut-and-erase loop; protocol
// lines into the daily file kept open against the file opened per line; the module states of
// 200 modules painted over 85 windows (30 charts, 50 VUDI, 5 Dododeru).
#include "orders/engine/order_records.h"
#include "orders/form/module_marks.h"
#include "orders/form/order_protocol.h"

#include "formats/qvtrans_link.h"

#include "core/runtime/clock.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace Q = formats::QvTrans;

std::string ankunft()
{
    std::string a;
    for (int i = 0; i < 10000; ++i) {
        std::string text = "ORDERSTATUS; " + std::to_string(i) + ";Filled; 2; 0; 5123.25; 77;";
        text.resize(98, 'x');
        a += Q::Rahmen(text);
    }
    return a;  // 10000 frames of 100 bytes
}

void BM_RahmenSchneider(benchmark::State& state)
{
    const std::string a = ankunft();
    for (auto _ : state) {
        Q::RahmenSchneider s;
        s.anhaengen(a);
        size_t n = 0;
        while (auto r = s.naechster()) n += r->size();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(a.size()));
}
BENCHMARK(BM_RahmenSchneider);

// The reference: find the end, take the frame, erase it from the front of the buffer.
void BM_RahmenSchneidenUndLoeschen(benchmark::State& state)
{
    const std::string a = ankunft();
    for (auto _ : state) {
        std::string puffer = a;
        size_t n = 0;
        for (;;) {
            const auto e = puffer.find('\x02');
            if (e == std::string::npos) break;
            n += puffer.substr(1, e - 1).size();
            puffer.erase(0, e + 1);
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(a.size()));
}
BENCHMARK(BM_RahmenSchneidenUndLoeschen);

class Ordner {
public:
    Ordner()
    {
        char vorlage[] = "/tmp/vxbench-prot-XXXXXX";
        pfad_ = ::mkdtemp(vorlage);
        alt_ = std::filesystem::current_path();
        std::filesystem::current_path(pfad_);
        core::clock::SetFixed(45356.0 + 10.0 / 24, 1000000);
    }
    ~Ordner()
    {
        std::filesystem::current_path(alt_);
        std::filesystem::remove_all(pfad_);
        core::clock::UseSystem();
    }

private:
    std::filesystem::path pfad_, alt_;
};

void protokollZeilen(benchmark::State& state, bool offenHalten)
{
    Ordner ordner;
    tix::TraderProtokollListe p;
    p.DateiOffenHalten = offenHalten;
    int64_t i = 0;
    for (auto _ : state) {
        // Alternating texts: every line reaches the file.
        p.l2add(i % 2 ? " >OUT:REQOPENORDERS" : "< IN:ORDERSTATUS; 17;Submitted; 0; 1; 0; 77;");
        ++i;
        if (p.List1.count() > 10000) p.List1.clear();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ProtokollDateiOffen(benchmark::State& state) { protokollZeilen(state, true); }
BENCHMARK(BM_ProtokollDateiOffen);

void BM_ProtokollDateiJeZeile(benchmark::State& state) { protokollZeilen(state, false); }
BENCHMARK(BM_ProtokollDateiJeZeile);

struct Fenster final : tix::ModulFenster {
    std::string id;
    std::string z, p;
    int32_t nr = 0;
    bool offen() const override { return true; }
    std::string tradeId() const override { return id; }
    void zeige(const std::string& a, int32_t, const std::string& b, int32_t) override
    {
        z = a;
        p = b;
    }
    void setzeModulNr(int32_t m) override { nr = m; }
};

// 200 modules with ids DAX1..DAX200; windows carry ids DAX1..DAX85, so 85 modules are shown.
void BM_ZeigModulStatus(benchmark::State& state)
{
    core::clock::SetFixed(45356.0 + 10.0 / 24, 1000000);
    tix::DimensioniereHandelsmodule(200);
    for (int m = 1; m <= 200; ++m) {
        tix::Handelsmodule[static_cast<size_t>(m)].TradeID = "DAX" + std::to_string(m);
        tix::Handelsmodule[static_cast<size_t>(m)].IstKon = static_cast<int16_t>(m % 3 - 1);
    }
    std::array<Fenster, 86> fenster;
    for (int i = 1; i <= 85; ++i) fenster[static_cast<size_t>(i)].id = "DAX" + std::to_string(i);
    tix::ModulMarkenMaler maler([&](int art, int i) -> tix::ModulFenster* {
        const int n = art == 1 ? i : art == 2 ? 30 + i : 80 + i;
        return n >= 1 && n <= 85 ? &fenster[static_cast<size_t>(n)] : nullptr;
    });
    for (auto _ : state)
        for (int m = 1; m <= 200; ++m) maler.ZeigModulStatus(m);
    state.SetItemsProcessed(state.iterations() * 200);
    core::clock::UseSystem();
}
BENCHMARK(BM_ZeigModulStatus);

// The reference: the same 200 x 85 comparison of trade ids with nothing painted.
void BM_TradeIdVergleich(benchmark::State& state)
{
    std::array<std::string, 201> module;
    std::array<std::string, 86> fenster;
    for (int m = 1; m <= 200; ++m) module[static_cast<size_t>(m)] = "DAX" + std::to_string(m);
    for (int i = 1; i <= 85; ++i) fenster[static_cast<size_t>(i)] = "DAX" + std::to_string(i);
    for (auto _ : state) {
        int treffer = 0;
        for (int m = 1; m <= 200; ++m)
            for (int i = 1; i <= 85; ++i) treffer += fenster[static_cast<size_t>(i)] == module[static_cast<size_t>(m)];
        benchmark::DoNotOptimize(treffer);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TradeIdVergleich);

}  // namespace

// The import and export engines on their long runs, each beside a plain reference in the same
// run:
// - KursExport of a ring of 100 320 one-minute bars, stored and rebuilt to 5 minutes, with and
//   without a progress picture and with the yields stubbed out, against one block read of the ring and plain text lines;
// - TickExport of 100 000 ticks with bid and ask into a .QVT file, against block reads of both
//   ring files and the same 24-byte records built by hand;
// - ExportAusTicks of 1 000 000 ticks into "1/5/15", against a plain bucket pass per length;
// - TickImport of a 100k-tick section into a full ring of 1M ticks (MB/s and the longest gap
//   between two yields), against a plain merge of the two files and a rename;
// - AsciiImport of the exported 100k bars back into their ring, against a split of the same
//   lines and one record write per bar;
// - LinkImport of 5000 stocks against 20 000 keys, sorted (bisected) and unsorted (scanned),
//   against a split of the same lines, a hash look-up and the same writes.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <unordered_map>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/testing/build_path.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/text_helpers.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/quotes/stockfolders/tests/stock_fixture.h"
#include "exchange/link_import.h"
#include "exchange/ascii_import.h"
#include "exchange/tick_import.h"
#include "core/indicator_library.h"
#include "core/list_control.h"
#include "core/runtime/events.h"
#include "formats/qvt_satz.h"
#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "bench/bench_folder.h"
#include "exchange/bar_export.h"
#include "exchange/progress_picture.h"
#include "exchange/tick_bars_export.h"
#include "exchange/tick_export.h"

namespace {

using ExOrdner = bench_folder::Ordner;

constexpr double kExTag = 45348.0;  // Monday 2024-02-26, the fixture's ring base

class ZaehlBild final : public tix::Fortschrittsbild {
public:
    void Leeren() override { ++n; }
    void Skala(double, double) override { ++n; }
    void Balken(double, double, Farbe) override { ++n; }
    int64_t n = 0;
};

// ---- bar export

using bench_folder::BarRing;

void BM_KursExport(benchmark::State& state)
{
    ExOrdner o;
    const int16_t wp = BarRing(o);
    const int16_t neu = static_cast<int16_t>(state.range(0));
    ZaehlBild bild;
    tix::Fortschrittsbild* f = state.range(1) ? &bild : nullptr;
    const std::string datei = o.pfad("bars.asc");
    // Without the real event pump the yields cost nothing: the difference is their cost.
    if (state.range(2) == 0) core::SetEventPump([] {});
    for (auto _ : state) {
        double bis = kExTag + 400;
        std::string b = "SDTCVHL";
        int16_t ergebnis = 0;
        tix::KursExport(0, kExTag - 1, bis, wp, 1, b, datei, f, "", nullptr, ergebnis, neu, "");
        if (ergebnis != 0) state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * tix::IntervallTabelle[1][static_cast<size_t>(wp)].Kapazitaet);
    state.counters["progress_calls"] = static_cast<double>(bild.n) / static_cast<double>(state.iterations());
    core::SetEventPump(nullptr);
}
BENCHMARK(BM_KursExport)
    ->ArgNames({"minutes", "progress", "yield"})
    ->Args({0, 0, 0})->Args({0, 0, 1})->Args({0, 1, 1})
    ->Args({5, 0, 0})->Args({5, 0, 1})->Args({5, 1, 1})
    ->Unit(benchmark::kMillisecond);

void exZahl(std::string& s, float v)
{
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v);
    s.append(b, r.ptr);
}

// Reference: one block read of the ring and one text line per bar with the same fields.
void BM_KursExport_plain(benchmark::State& state)
{
    ExOrdner o;
    const int16_t wp = BarRing(o);
    const std::string datei = o.pfad("plain.asc");
    for (auto _ : state) {
        const auto bytes = core::fs::ReadBytes(tix::KursDateiName(wp, 1));
        std::string out = "QV-ZENT-EXPORTDATEI SDTCVHL\r\n";
        const size_t n = bytes->size() / tix::kKursSatzBytes;
        for (size_t i = 0; i < n; ++i) {
            const tix::KursSatz k = tix::UnpackKursSatz(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()) + i * tix::kKursSatzBytes, tix::kKursSatzBytes));
            out += "BARS;260224;";
            out += std::to_string(90000 + i % 1000);
            out += ';';
            exZahl(out, k.Last);
            out += ';';
            exZahl(out, k.IntVol);
            out += ';';
            exZahl(out, k.High);
            out += ';';
            exZahl(out, k.Low);
            out += "\r\n";
        }
        core::fs::ReplaceFile(datei, out);
    }
    state.SetItemsProcessed(state.iterations() * tix::IntervallTabelle[1][static_cast<size_t>(wp)].Kapazitaet);
}
BENCHMARK(BM_KursExport_plain)->Unit(benchmark::kMillisecond);

// ---- tick export

constexpr int32_t kExTicks = 100000;

int16_t exTickRing(ExOrdner& o)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = kExTicks;
    g.bidAsk = 1;
    const int16_t wp = o.neu("TICKS", g);
    std::string t(static_cast<size_t>(kExTicks) * tix::kTickSatzBytes, '\0');
    std::string ba(static_cast<size_t>(kExTicks) * tix::kBidAskSatzBytes, '\0');
    for (int32_t i = 0; i < kExTicks; ++i) {
        const double zeit = kExTag + 0.375 + i / 86400.0;
        tix::PackTickSatz(tix::TickSatz{100.0f + (i % 100) * 0.01f, 10.0f, zeit},
                          std::span<uint8_t>(reinterpret_cast<uint8_t*>(t.data()) + static_cast<size_t>(i) * tix::kTickSatzBytes, tix::kTickSatzBytes));
        tix::PackBidAskSatz(tix::BidAskSatz{99.9f, 100.1f, zeit},
                            std::span<uint8_t>(reinterpret_cast<uint8_t*>(ba.data()) + static_cast<size_t>(i) * tix::kBidAskSatzBytes, tix::kBidAskSatzBytes));
    }
    core::fs::ReplaceFile(tix::TickDateiName(wp), t);
    core::fs::ReplaceFile(tix::BidAskDateiName(wp), ba);
    tix::WPTabelle[static_cast<size_t>(wp)].TickZeiger = kExTicks;
    return wp;
}

void BM_TickExport(benchmark::State& state)
{
    ExOrdner o;
    const int16_t wp = exTickRing(o);
    tix::BidAskTicksExport = 1;
    const std::string datei = o.pfad("ticks.qvt");
    for (auto _ : state) {
        if (tix::TickExport(0, kExTag, kExTag + 2, wp, datei, nullptr, 0, 0) != 1) state.SkipWithError("no ticks");
    }
    tix::BidAskTicksExport = 0;
    state.SetItemsProcessed(state.iterations() * kExTicks);
}
BENCHMARK(BM_TickExport)->Unit(benchmark::kMillisecond);

// Reference: both ring files read whole, the 24-byte records (price, volume, time, bid, ask)
// built in one pass and written once.
void BM_TickExport_plain(benchmark::State& state)
{
    ExOrdner o;
    const int16_t wp = exTickRing(o);
    const std::string datei = o.pfad("plain.qvt");
    for (auto _ : state) {
        const auto t = core::fs::ReadBytes(tix::TickDateiName(wp));
        const auto ba = core::fs::ReadBytes(tix::BidAskDateiName(wp));
        std::string out(static_cast<size_t>(kExTicks + 2) * 24, '\0');
        for (int32_t i = 0; i < kExTicks; ++i) {
            char* r = out.data() + static_cast<size_t>(i + 2) * 24;
            std::memcpy(r, t->data() + static_cast<size_t>(i) * 16, 16);
            std::memcpy(r + 16, ba->data() + static_cast<size_t>(i) * 16, 8);
        }
        core::fs::ReplaceFile(datei, out);
    }
    state.SetItemsProcessed(state.iterations() * kExTicks);
}
BENCHMARK(BM_TickExport_plain)->Unit(benchmark::kMillisecond);

// ---- bars from ticks

constexpr int32_t kExPuffer = 1000000;

std::vector<tix::TickSatz> exPuffer()
{
    std::vector<tix::TickSatz> p(static_cast<size_t>(kExPuffer) + 1);
    for (int32_t i = 1; i <= kExPuffer; ++i)
        p[static_cast<size_t>(i)] = {100.0f + (i % 300) * 0.01f, 5.0f, kExTag + 0.375 + (i * 0.5) / 86400.0};
    return p;
}

void BM_ExportAusTicks(benchmark::State& state)
{
    ExOrdner o;
    const auto puffer = exPuffer();
    const std::string datei = o.pfad("ticks.asc");
    for (auto _ : state) {
        std::string name = "TICKS";
        std::string liste = "1/5/15";
        tix::ExportAusTicks(nullptr, kExPuffer, 0, name, liste, 540, static_cast<float>(kExTag), static_cast<float>(kExTag + 30),
                            datei, puffer, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * kExPuffer * 3);
}
BENCHMARK(BM_ExportAusTicks)->Unit(benchmark::kMillisecond);

// Reference: one pass per length that buckets the ticks into bars and prints a line per bar.
void BM_ExportAusTicks_plain(benchmark::State& state)
{
    ExOrdner o;
    const auto puffer = exPuffer();
    const std::string datei = o.pfad("plain.asc");
    for (auto _ : state) {
        std::string out;
        for (const int laenge : {1, 5, 15}) {
            const double breite = laenge / 1440.0;
            double ende = -1;
            float c = 0, h = 0, l = 0, v = 0;
            auto zeile = [&] {
                if (ende < 0) return;
                out += "TICKS;";
                out += std::to_string(static_cast<int64_t>(ende * 1440.0));
                out += ';';
                exZahl(out, c);
                out += ';';
                exZahl(out, h);
                out += ';';
                exZahl(out, l);
                out += ';';
                exZahl(out, v);
                out += "\r\n";
            };
            for (int32_t i = 1; i <= kExPuffer; ++i) {
                const tix::TickSatz& t = puffer[static_cast<size_t>(i)];
                const double e = (std::floor((t.Datum - 0.375) / breite) + 1) * breite + 0.375;
                if (e != ende) {
                    zeile();
                    ende = e;
                    h = l = t.Kurs;
                    v = 0;
                }
                c = t.Kurs;
                h = std::max(h, t.Kurs);
                l = std::min(l, t.Kurs);
                v += t.Volumen;
            }
            zeile();
        }
        core::fs::ReplaceFile(datei, out);
    }
    state.SetItemsProcessed(state.iterations() * kExPuffer * 3);
}
BENCHMARK(BM_ExportAusTicks_plain)->Unit(benchmark::kMillisecond);

// ---- link import

namespace linkbench {

constexpr int kAktien = 5000;
constexpr int kKeys = 20000;
constexpr int kTage = 250;

// A stock folder of 5000 stocks (close series i for stock i) and 20 000 keys with the codes
// 100000.. (key k names stock (k mod 5000) + 1), a parameter file and one line per stock.
struct LinkOrdner {
    explicit LinkOrdner(ExOrdner& o, bool sortiert)
    {
        sftest::Kopf k;
        k.anzahl = kAktien;
        k.tage = kTage;
        std::string a2;
        for (int i = 1; i <= kAktien; ++i) a2 += sftest::AktieBytes({"AKTIE" + std::to_string(i), "", "", static_cast<int16_t>(i)});
        std::vector<sftest::Key> keys;
        for (int i = 0; i < kKeys; ++i) keys.push_back({static_cast<int16_t>(i % kAktien + 1), std::to_string(100000 + i), "", ""});
        const std::string ordner = o.pfad("AO");
        std::filesystem::create_directories(ordner + "/KEY");
        core::fs::ReplaceFile(ordner + "/stamm.dat", sftest::KopfBytes(k));
        core::fs::ReplaceFile(ordner + "/aktien2.dat", a2);
        core::fs::ReplaceFile(ordner + "/kurs.dat", std::string(static_cast<size_t>(kAktien) * kTage * 4, '\0'));
        core::fs::ReplaceFile(ordner + "/KEY/ALLE.KEY", sftest::KeyDatei(keys, 0, sortiert ? 2 : 0));
        core::fs::ReplaceFile(o.pfad("ASC.par"), "\"Bench\"\r\nSDC\r\n\";\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        // The lines name every stock once, in a shuffled order of their keys.
        std::vector<int> reihe(kAktien);
        for (int i = 0; i < kAktien; ++i) reihe[static_cast<size_t>(i)] = (i * 7919) % kKeys;
        std::string text;
        for (int k2 : reihe) text += std::to_string(100000 + k2) + ";010324;" + std::to_string(10 + k2 % 90) + "\r\n";
        datei = o.pfad("KURSE.ASC");
        core::fs::ReplaceFile(datei, text);
        pfad = ordner;
        tix::ResetAktienordner();
        if (tix::Aktienordner_oeffnen(pfad) != 0) throw std::runtime_error("stock folder not opened");
    }
    ~LinkOrdner() { tix::ResetAktienordner(); }
    std::string pfad, datei;
};

}  // namespace linkbench

void BM_LinkImport(benchmark::State& state)
{
    ExOrdner o;
    linkbench::LinkOrdner l(o, state.range(0) != 0);
    for (auto _ : state) tix::LinkImport(l.datei, nullptr, 0);
    state.SetItemsProcessed(state.iterations() * linkbench::kAktien);
}
BENCHMARK(BM_LinkImport)->ArgName("sorted")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Reference: the same lines split with Zerlege, the codes found in a hash map, the closes
// written into the same records of kurs.dat.
void BM_LinkImport_plain(benchmark::State& state)
{
    ExOrdner o;
    linkbench::LinkOrdner l(o, true);
    std::unordered_map<std::string, int> nummer;
    for (int i = 0; i < linkbench::kKeys; ++i) nummer[std::to_string(100000 + i)] = i % linkbench::kAktien + 1;
    for (auto _ : state) {
        core::RecordFile kurs(l.pfad + "/kurs.dat", 4);
        std::vector<std::string> f(10);
        for (const std::string& zeile : core::ReadLines(l.datei)) {
            int16_t n = 0;
            tix::Zerlege(zeile, f, 3, ";", n);
            const auto it = nummer.find(f[1]);
            if (it == nummer.end()) continue;
            const float v = static_cast<float>(core::Val(f[3]));
            std::array<uint8_t, 4> b{};
            std::memcpy(b.data(), &v, 4);
            kurs.write(static_cast<int64_t>(linkbench::kTage) * (it->second - 1) + 5, b);
        }
    }
    state.SetItemsProcessed(state.iterations() * linkbench::kAktien);
}
BENCHMARK(BM_LinkImport_plain)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- tick import

namespace {

constexpr int32_t kExRing = 1000000;
constexpr int32_t kExNeu = 100000;

// A full ring of 1M ticks one second apart (slot order = time order, pointer at the last) and
// a .QVT section of 100k ticks half a second beside ring ticks in the middle of the ring.
struct ExImport {
    explicit ExImport(ExOrdner& o)
    {
        tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_BENCH_LIB_DIR));
        vxtest::Geometrie g;
        g.tickKapazitaet = kExRing;
        wp = o.neu("IMPORT", g);
        ring.assign(static_cast<size_t>(kExRing) * tix::kTickSatzBytes, '\0');
        for (int32_t i = 0; i < kExRing; ++i)
            tix::PackTickSatz(tix::TickSatz{100.0f, 1.0f, kExTag + 0.3 + i / 86400.0},
                              std::span<uint8_t>(reinterpret_cast<uint8_t*>(ring.data()) + static_cast<size_t>(i) * tix::kTickSatzBytes, tix::kTickSatzBytes));
        std::array<uint8_t, formats::kQvtSatzBytes> s{};
        formats::PackQvtSatz({}, s);
        qvt.append(s.begin(), s.end());
        qvt += formats::QvtNamensSatz("IMPORT");
        for (int32_t i = 0; i < kExNeu; ++i) {
            formats::PackQvtSatz({101.0f, 2.0f, kExTag + 0.3 + (400000 + i + 0.5) / 86400.0, 0, 0}, s);
            qvt.append(s.begin(), s.end());
        }
        datei = o.pfad("neu.qvt");
        core::fs::ReplaceFile(datei, qvt);
    }
    void ringZurueck() const
    {
        core::fs::ReplaceFile(tix::TickDateiName(wp), ring);
        tix::WPTabelle[static_cast<size_t>(wp)].TickZeiger = kExRing;
    }
    int16_t wp = 0;
    std::string ring, qvt, datei;
};

void BM_TickImport(benchmark::State& state)
{
    ExOrdner o;
    ExImport x(o);
    tix::PlainList protokoll, namen;
    double laengste = 0;
    auto letzte = std::chrono::steady_clock::now();
    core::SetEventPump([&] {
        const auto jetzt = std::chrono::steady_clock::now();
        laengste = std::max(laengste, std::chrono::duration<double, std::milli>(jetzt - letzte).count());
        letzte = jetzt;
    });
    for (auto _ : state) {
        state.PauseTiming();
        x.ringZurueck();
        state.ResumeTiming();
        letzte = std::chrono::steady_clock::now();
        tix::TickImport(x.datei, 0.1 / 86400.0, protokoll, namen, 0);
    }
    core::SetEventPump(nullptr);
    // The merged ring must hold the imported ticks (price 101).
    int64_t neu = 0;
    const auto r = core::fs::ReadBytes(tix::TickDateiName(x.wp));
    for (size_t p = 0; r && p + 16 <= r->size(); p += 16) {
        float k;
        std::memcpy(&k, r->data() + p, 4);
        neu += k == 101.0f;
    }
    if (neu != kExNeu) state.SkipWithError("the imported ticks are not in the ring");
    const double mb = static_cast<double>(x.ring.size() + x.qvt.size()) / 1e6;
    state.counters["MB_per_s"] = benchmark::Counter(mb * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["longest_gap_ms"] = laengste;
}
BENCHMARK(BM_TickImport)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the ring and the section read whole, merged by time in one pass into a new file
// that replaces the ring by a rename.
void BM_TickImport_plain(benchmark::State& state)
{
    ExOrdner o;
    ExImport x(o);
    for (auto _ : state) {
        state.PauseTiming();
        x.ringZurueck();
        state.ResumeTiming();
        const auto r = core::fs::ReadBytes(tix::TickDateiName(x.wp));
        const auto q = core::fs::ReadBytes(x.datei);
        std::string out;
        out.reserve(r->size() + q->size());
        size_t i = 0, j = 2 * formats::kQvtSatzBytes;
        auto rz = [&](size_t p) { double d; std::memcpy(&d, r->data() + p + 8, 8); return d; };
        auto qz = [&](size_t p) { double d; std::memcpy(&d, q->data() + p + 8, 8); return d; };
        while (i < r->size() || j < q->size()) {
            if (j >= q->size() || (i < r->size() && rz(i) <= qz(j))) {
                out.append(r->data() + i, 16);
                i += 16;
            } else {
                out.append(q->data() + j, 16);
                j += formats::kQvtSatzBytes;
            }
        }
        out.resize(static_cast<size_t>(kExRing) * 16);
        core::fs::ReplaceFile(tix::TickDateiName(x.wp), out);
    }
    const double mb = static_cast<double>(x.ring.size() + x.qvt.size()) / 1e6;
    state.counters["MB_per_s"] = benchmark::Counter(mb * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TickImport_plain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// ---- ASCII import

namespace {

// The 100k-bar ring exported once, then imported back into the same ring.
void BM_AsciiImport(benchmark::State& state)
{
    ExOrdner o;
    const int16_t wp = BarRing(o);
    const std::string datei = o.pfad("bars.asc");
    double bis = kExTag + 400;
    std::string b = "SDTCVHL";
    int16_t ergebnis = 0;
    tix::KursExport(0, kExTag - 1, bis, wp, 1, b, datei, nullptr, "", nullptr, ergebnis, 0, "");
    const auto zeilen = core::ReadLines(datei).size();
    for (auto _ : state) {
        float faktor = 0;
        tix::AsciiImport(datei, "*", nullptr, 0, 0, 0, faktor);
    }
    if (tix::AsciiImportiert[1].size() <= static_cast<size_t>(wp) || tix::AsciiImportiert[1][static_cast<size_t>(wp)] != 1)
        state.SkipWithError("the file was not imported into its ring");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(zeilen));
}
BENCHMARK(BM_AsciiImport)->Unit(benchmark::kMillisecond);

// Reference: the same file's lines split with Zerlege and each bar written into its slot.
void BM_AsciiImport_plain(benchmark::State& state)
{
    ExOrdner o;
    const int16_t wp = BarRing(o);
    const std::string datei = o.pfad("bars.asc");
    double bis = kExTag + 400;
    std::string b = "SDTCVHL";
    int16_t ergebnis = 0;
    tix::KursExport(0, kExTag - 1, bis, wp, 1, b, datei, nullptr, "", nullptr, ergebnis, 0, "");
    const int32_t cap = tix::IntervallTabelle[1][static_cast<size_t>(wp)].Kapazitaet;
    size_t n = 0;
    for (auto _ : state) {
        core::RecordFile ring(tix::KursDateiName(wp, 1), tix::kKursSatzBytes);
        std::vector<std::string> f(10);
        int32_t slot = 0;
        const auto zeilen = core::ReadLines(datei);
        n = zeilen.size();
        for (const std::string& z : zeilen) {
            int16_t anzahl = 0;
            tix::Zerlege(z, f, 7, ";", anzahl);
            if (anzahl < 7) continue;
            tix::KursSatz k;
            k.Last = static_cast<float>(core::Val(f[4]));
            k.IntVol = static_cast<float>(core::Val(f[5]));
            k.High = static_cast<float>(core::Val(f[6]));
            k.Low = static_cast<float>(core::Val(f[7]));
            std::array<uint8_t, tix::kKursSatzBytes> rec{};
            tix::PackKursSatz(k, rec);
            ring.write(slot % cap + 1, rec);
            ++slot;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_AsciiImport_plain)->Unit(benchmark::kMillisecond);

}  // namespace

// The quote list's hot paths: the sort of 500 to 5000 securities (keys built once, a stable
// sort) beside the pass-until-no-exchange sort of the same keys, and the refresh of one row of
// 44 columns that writes only the cells that changed beside a refresh that writes every cell.
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/list_columns.h"
#include "mainwindow/list_grid.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// N securities with random names, tickers and last prices.
void bmWertpapiere(int n)
{
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> buchstabe('A', 'Z');
    std::uniform_real_distribution<float> kurs(1.0f, 500.0f);
    tix::WPTabelle.assign(static_cast<size_t>(n) + 1, tix::WPSatz{});
    tix::KurszeilenTabelle.assign(static_cast<size_t>(n) + 1, tix::KurszeileSatz{});
    for (int s = 1; s <= n; ++s) {
        std::string name, ticker;
        for (int i = 0; i < 12; ++i) name += static_cast<char>(buchstabe(gen));
        for (int i = 0; i < 6; ++i) ticker += static_cast<char>(buchstabe(gen));
        tix::WPTabelle[static_cast<size_t>(s)].Bezeichnung = name;
        tix::WPTabelle[static_cast<size_t>(s)].Ticker = ticker;
        tix::KurszeilenTabelle[static_cast<size_t>(s)].Last = kurs(gen);
    }
    tix::WPAnzahl[0] = tix::WPAnzahl[1] = static_cast<int16_t>(n);
}

// The keys as the list sort builds them: each criterion's key padded to ten characters.
std::vector<std::string> bmSchluessel(int n, const std::array<int16_t, 2>& kriterien)
{
    std::vector<std::string> k(static_cast<size_t>(n) + 1);
    for (const int16_t m : kriterien)
        for (int s = 1; s <= n; ++s) {
            std::string t = tix::SortSchluessel(m, static_cast<int16_t>(s));
            if (t.size() < 10) t.append(10 - t.size(), ' ');
            k[static_cast<size_t>(s)] += t;
        }
    return k;
}

// The reference: passes exchanging neighbours until a pass exchanges nothing.
template <typename Kleiner>
void bmTauschSort(std::vector<std::string>& k, std::vector<int16_t>& index, Kleiner kleiner)
{
    for (bool getauscht = true; getauscht;) {
        getauscht = false;
        for (size_t i = 1; i + 1 < k.size(); ++i)
            if (kleiner(k[i + 1], k[i])) {
                std::swap(k[i], k[i + 1]);
                std::swap(index[i], index[i + 1]);
                getauscht = true;
            }
    }
}

void BM_ListeSortierenText(benchmark::State& state)
{
    bmWertpapiere(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tix::mainlist_sortieren({3, 2}, 0, 0);
        benchmark::DoNotOptimize(tix::SortReihenfolge.data());
    }
}

// The plain sort of the same keys, the keys built anew in every run as the list sort does.
template <typename Kleiner>
void bmReferenz(benchmark::State& state, const std::array<int16_t, 2>& kriterien, Kleiner kleiner)
{
    const int n = static_cast<int>(state.range(0));
    bmWertpapiere(n);
    for (auto _ : state) {
        std::vector<std::string> k = bmSchluessel(n, kriterien);
        std::vector<int16_t> index(k.size());
        for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int16_t>(i);
        bmTauschSort(k, index, kleiner);
        benchmark::DoNotOptimize(index.data());
    }
}

void BM_ListeSortierenTextReferenz(benchmark::State& state)
{
    bmReferenz(state, {3, 2}, [](const std::string& a, const std::string& b) { return a < b; });
}

void BM_ListeSortierenWert(benchmark::State& state)
{
    bmWertpapiere(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tix::mainlist_sortieren({15, 11}, 0, 0);
        benchmark::DoNotOptimize(tix::SortReihenfolge.data());
    }
}

void BM_ListeSortierenWertReferenz(benchmark::State& state)
{
    bmReferenz(state, {15, 11}, [](const std::string& a, const std::string& b) {
        return tix::SchluesselWert(a) < tix::SchluesselWert(b);
    });
}

// A grid of cells in memory, as cheap as a grid can be, so the routine's own work is measured.
class BmGitter : public tix::ListenGitter {
public:
    BmGitter(int zeilen, int spalten) : zellen_(static_cast<size_t>(zeilen), std::vector<std::string>(static_cast<size_t>(spalten))), werte_(static_cast<size_t>(zeilen)) {}
    int16_t Fenster() const override { return 0; }
    int Zeilen() const override { return static_cast<int>(zellen_.size()); }
    int Spalten() const override { return static_cast<int>(zellen_[0].size()); }
    void Neuzeichnen(bool) override {}
    void ZeileEntfernen(int) override {}
    void ZeileEinfuegen(int, const std::string&) override {}
    void ZeileFaerben(int, int32_t) override {}
    std::string Zelle(int g, int c) const override { return zellen_[static_cast<size_t>(g)][static_cast<size_t>(c)]; }
    void SetzeZelle(int g, int c, const std::string& t) override
    {
        zellen_[static_cast<size_t>(g)][static_cast<size_t>(c)] = t;
        ++geschrieben;
    }
    int32_t Zeilenwert(int g) const override { return werte_[static_cast<size_t>(g)]; }
    void SetzeZeilenwert(int g, int32_t w) override { werte_[static_cast<size_t>(g)] = w; }
    void AktuelleZelle(int, int) override {}
    int64_t geschrieben = 0;

private:
    std::vector<std::vector<std::string>> zellen_;
    std::vector<int32_t> werte_;
};

// Row texts of 45 cells (the mark and 44 columns); the last price cell changes per refresh.
std::string bmZeile(int i)
{
    std::string t = " ";
    for (int c = 1; c <= 44; ++c) t += "\t" + (c == 15 ? std::to_string(100 + i % 50) + ".25" : "Spalte" + std::to_string(c));
    return t;
}

void bmListeVorbereiten(tix::ListenLayoutSatz& layout)
{
    tix::SortReihenfolge.assign(3, 1);
    tix::KurszeilenTabelle.assign(3, tix::KurszeileSatz{});
    layout.ErsteZeile = 1;
    layout.ZeilenGezeigt = 1;
}

void BM_ListZeichne(benchmark::State& state)
{
    tix::ListenLayoutSatz layout;
    bmListeVorbereiten(layout);
    BmGitter gitter(2, 45);
    std::vector<std::string> zeilen(2);
    int i = 0;
    for (auto _ : state) {
        zeilen[1] = bmZeile(++i);
        tix::ListZeichne(layout, gitter, zeilen, 1);
    }
    state.counters["Zellen/Zeile"] = static_cast<double>(gitter.geschrieben) / static_cast<double>(state.iterations());
}

void BM_ListZeichneReferenz(benchmark::State& state)
{
    BmGitter gitter(2, 45);
    std::vector<std::string> zeilen(2);
    int i = 0;
    for (auto _ : state) {
        zeilen[1] = bmZeile(++i);
        // Every cell of the row written, changed or not.
        size_t a = 0;
        for (int c = 0;; ++c) {
            const size_t t = zeilen[1].find('\t', a);
            gitter.SetzeZelle(1, c, zeilen[1].substr(a, t == std::string::npos ? std::string::npos : t - a));
            if (t == std::string::npos) break;
            a = t + 1;
        }
        gitter.SetzeZelle(1, 0, " ");
    }
    state.counters["Zellen/Zeile"] = static_cast<double>(gitter.geschrieben) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_ListeSortierenText)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeSortierenTextReferenz)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeSortierenWert)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeSortierenWertReferenz)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListZeichne);
BENCHMARK(BM_ListZeichneReferenz);

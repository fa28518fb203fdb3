// The chart build per tick: the quick update of a chart of 1000, 5000 and 30000 one-minute bar
// positions with 0 or 8 comparison sources (each its own security), against the plain reload of
// the whole range that a build without the quick update would do per tick; and full builds.
// The row texts of the quote list for 2000 securities against plain concatenation of the same
// fields.
#include "charts/chart_record.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/comparison_values.h"
#include "charts/windows/quote_list_rows.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/start_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/time_grid.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "data/quotes/quote_row.h"
#include "core/main_window_face.h"
#include "charts/palettes/palette_table.h"
#include "charts/indicator_slot.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/vollchart.h"
#include "charts/windows/chart_form.h"
#include "core/indicator_library.h"
#include "core/startup_tables.h"
#include "platform/surface/image_surface.h"

#include "bench/bench_app.h"
#include "bench/setup/demo_chart.h"

#include <QApplication>
#include <QImage>
#include <QPen>
#include <QLinearGradient>
#include <QFont>
#include <QFile>
#include <QDate>
#include <QLine>
#include <QPainter>
#include <QScopeGuard>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

class BenchCharts : public vxtest::QuoteFolderTest {
public:
    BenchCharts()
    {
        bench_app::Sicherstellen();
        SetUp();
        tix::ResetChartFenster();
        tix::ResetChartWindows();
    }
    ~BenchCharts() override
    {
        tix::ResetChartWindows();
        tix::ResetChartFenster();
        TearDown();
    }
    // One-minute bars over enough trading days for the positions, ending today.
    int16_t wertpapier(const std::string& name, int32_t positionen)
    {
        vxtest::Geometrie g;
        g.minuten[1] = 1;
        g.minuten[2] = 15;
        g.minuten[3] = 60;
        const int32_t tage = positionen / 480 + 2;
        g.tage[1] = g.tage[2] = g.tage[3] = tage;
        double tag = 45356.0;
        for (int32_t n = 1; n < tage; ++n) {
            tag -= 1;
            while (static_cast<int64_t>(tag) % 7 <= 1) tag -= 1;
        }
        g.basisTag = tag;
        const int16_t wp = NeuesWertpapier(name, g);
        // Every closed bar of the ring holds a price.
        const int32_t jetzt = tix::SucheBar(kNow, 1, wp);
        std::string bytes(static_cast<std::size_t>(tix::RingZustand(1, wp).Kapazitaet) * tix::kKursSatzBytes, '\0');
        for (int32_t s = 1; s < jetzt; ++s) {
            tix::KursSatz k;
            // A wandering price with a spread, so that each bar paints as a mark of its own.
            k.Open = 100.0f + 10.0f * std::sin(static_cast<float>(s) / 50.0f);
            k.Last = k.Open + 0.3f * std::sin(static_cast<float>(s) / 7.0f);
            k.High = std::max(k.Open, k.Last) + 0.4f;
            k.Low = std::min(k.Open, k.Last) - 0.4f;
            k.IntVol = 10;
            tix::PackKursSatz(k, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) + (s - 1) * tix::kKursSatzBytes, tix::kKursSatzBytes));
        }
        core::fs::ReplaceFile(tix::KursDateiName(wp, 1), bytes);
        tix::DimensioniereWPChart();
        tix::AktBalken[1][static_cast<std::size_t>(wp)] = {120, 110, 0, 0, 115, 0, 0};
        tix::KurszeilenTabelle[static_cast<std::size_t>(wp)].Last = 117;
        return wp;
    }
    // Chart window 1 over the positions, built once; a window size in dots places it first.
    void chart(int32_t positionen, int quellen, int breite = 0, int hoehe = 0)
    {
        const int16_t wp = wertpapier("MAIN", positionen);
        std::string text;
        for (int q = 1; q <= quellen; ++q) {
            wertpapier("S" + std::to_string(q), positionen);
            text += (q > 1 ? "," : "") + std::string("S") + std::to_string(q) + ";1;1;C";
        }
        int16_t iv = 1;
        tix::DefChart(wp, 1, iv);
        tix::ChartSatz& c = tix::ChartFenster[1];
        c.SichtBalken = positionen - 15;
        c.FreiRechts = 15;
        c.NeuaufbauAnforderung = 0;
        c.Vergleichswerte = text;
        if (breite > 0) {
            c.FensterLinks = c.FensterOben = 0;
            c.FensterBreite = breite * 15;
            c.FensterHoehe = hoehe * 15;
        }
        tix::addiv(1);
        tix::ZeichneChart(1);
    }

private:
    void TestBody() override {}
};

void BM_ChartTick(benchmark::State& state)
{
    BenchCharts b;
    b.chart(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        tix::ChartFenster[1].Bauart = 1;
        tix::GLMC(1);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["positionen"] = static_cast<double>(tix::ChartFenster[1].Anzahl);
}

// Reference: the whole range loaded again per tick, comparison values included.
void BM_ChartTickNeuLaden(benchmark::State& state)
{
    BenchCharts b;
    b.chart(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)));
    tix::ChartSatz& c = tix::ChartFenster[1];
    tix::ChartReihenSatz& r = tix::ChartReihen[1];
    for (auto _ : state) {
        int32_t start = c.ErsterSlot;
        int32_t bis = c.Anzahl;
        tix::Lieskurs(0, tix::ChartOrdnerQuelle(1), c.WP, c.Intervall, start, bis, 1, r.PreisReihe, r.ZusatzReihe, 0, 0, tix::TickZeitpuffer);
        tix::KursAbgleich(1, r, 1, 0);
        benchmark::DoNotOptimize(r.PreisReihe.Reihe[1].data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ChartVollaufbau(benchmark::State& state)
{
    BenchCharts b;
    b.chart(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        tix::ChartFenster[1].Bauart = 0;
        tix::GLMC(1);
    }
    state.SetItemsProcessed(state.iterations());
}

// The plain reference of a full build: what a program of its own does to show the same picture.
// It reads the bars shown from the ring file (one read, two where the ring wraps), finds the
// price and volume ranges and draws with one QPainter: the margins' gradients, the price pane's
// bars (high-low line and close tick) and the volume pane's bars, both value axes with their
// labels, the date axis with its hour labels, the day lines with their dates and the last
// price's box on the axis.
struct Referenz {
    struct Balken {
        float schluss, volumen, hoch, tief;  // the record's first four fields, as stored
    };
    std::vector<Balken> balken;
    std::vector<QLineF> kurse, volumen;
    QFont schrift{QStringLiteral("DejaVu Sans"), 7};

    // A label step of 1, 2 or 5 times a power of ten, at least 16 dots apart.
    static double schritt(double bereich, double punkte)
    {
        const double roh = std::max(1e-9, bereich * 16 / std::max(1.0, punkte));
        const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
        for (double m : {1.0, 2.0, 5.0})
            if (m * zehner >= roh) return m * zehner;
        return 10 * zehner;
    }

    void zeichnen(const bench_chart::Ring& ring, QImage& bild)
    {
        const int32_t n = ring.anzahl;
        balken.resize(static_cast<std::size_t>(n));
        QFile datei(ring.datei);
        if (!datei.open(QIODevice::ReadOnly)) return;
        for (int32_t gelesen = 0; gelesen < n;) {
            const int32_t satz = (ring.zeiger + ring.ersterSlot + gelesen - 2) % ring.kapazitaet;
            const int32_t stueck = std::min(n - gelesen, ring.kapazitaet - satz);
            std::vector<char> roh(static_cast<std::size_t>(stueck) * tix::kKursSatzBytes);
            datei.seek(static_cast<qint64>(satz) * static_cast<qint64>(tix::kKursSatzBytes));
            datei.read(roh.data(), static_cast<qint64>(roh.size()));
            for (int32_t i = 0; i < stueck; ++i)
                std::memcpy(&balken[static_cast<std::size_t>(gelesen + i)], roh.data() + i * tix::kKursSatzBytes, sizeof(Balken));
            gelesen += stueck;
        }
        float tief = 1e30f, hoch = -1e30f, vmax = 0, letzter = 0;
        for (const Balken& k : balken)
            if (k.schluss != 0) {
                tief = std::min(tief, k.tief);
                hoch = std::max(hoch, k.hoch);
                vmax = std::max(vmax, k.volumen);
                letzter = k.schluss;
            }
        const int w = bild.width(), h = bild.height();
        constexpr int links = 40, achse = 36;
        const int unten = h - achse, teilung = unten * 7 / 10;
        const double rand = (hoch - tief) * 0.05;
        const double po = hoch + rand, pu = tief - rand;
        const double py = teilung / std::max(1e-9, po - pu);
        const double vy = (unten - teilung - 4) / std::max(1e-9, static_cast<double>(vmax));
        const double dx = static_cast<double>(w - links) / (n + ring.freiRechts);
        const auto x = [&](int32_t i) { return links + (i + 0.5) * dx; };
        const auto y = [&](double v) { return (po - v) * py; };

        QPainter p(&bild);
        QLinearGradient lineal(0, 0, links, 0);
        lineal.setColorAt(0, Qt::white);
        lineal.setColorAt(1, QColor(255, 255, 157));
        p.fillRect(0, 0, links, h, lineal);
        QLinearGradient fuss(links, 0, w, 0);
        fuss.setColorAt(0, QColor(255, 255, 157));
        fuss.setColorAt(1, Qt::white);
        p.fillRect(links, unten, w - links, achse, fuss);
        p.fillRect(links, 0, w - links, unten, Qt::white);

        kurse.clear();
        volumen.clear();
        for (int32_t i = 0; i < n; ++i) {
            const Balken& k = balken[static_cast<std::size_t>(i)];
            if (k.schluss == 0) continue;
            const double xi = x(i);
            kurse.emplace_back(xi, y(k.hoch), xi, y(k.tief));
            kurse.emplace_back(xi, y(k.schluss), xi + 0.8 * dx, y(k.schluss));
            volumen.emplace_back(xi, unten, xi, unten - k.volumen * vy);
        }
        p.setPen(QPen(Qt::black, 0));
        p.drawLines(kurse.data(), static_cast<int>(kurse.size()));
        p.setPen(QPen(Qt::red, 0));
        p.drawLines(volumen.data(), static_cast<int>(volumen.size()));

        // The value axes: a line, a mark and a label at every step.
        p.setFont(schrift);
        p.setPen(QPen(Qt::black, 0));
        p.drawLine(links - 1, 0, links - 1, teilung);
        const double ps = schritt(po - pu, teilung);
        for (double v = std::ceil(pu / ps) * ps; v <= po; v += ps) {
            p.drawLine(QPointF(links - 6, y(v)), QPointF(links - 1, y(v)));
            p.drawText(QPointF(2, y(v) + 4), QString::number(v));
        }
        p.setPen(QPen(Qt::red, 0));
        p.drawLine(links - 1, teilung, links - 1, unten);
        const double vs = schritt(vmax, unten - teilung);
        for (double v = 0; v <= vmax; v += vs) {
            p.drawLine(QPointF(links - 6, unten - v * vy), QPointF(links - 1, unten - v * vy));
            p.drawText(QPointF(2, unten - v * vy + 4), QString::number(v));
        }
        p.fillRect(QRectF(0, y(letzter) - 6, links, 12), Qt::black);
        p.setPen(Qt::white);
        p.drawText(QPointF(1, y(letzter) + 4), QString::number(letzter));

        // The date axis: the bars' times from the ring's base and bars per day. Where the days
        // have room, a line at each new day with its date above, a mark every quarter hour and a
        // label every hour where they do not crowd; else a line at each new month with its first
        // trading day's date below.
        const int beginn = static_cast<int>(std::lround((ring.basis - std::floor(ring.basis)) * 1440));
        const int32_t ersterTag = (ring.ersterSlot - 1) / ring.balkenJeTag;
        const bool tageweise = ring.balkenJeTag * dx >= 20;
        QDate tag = QDate(1899, 12, 30).addDays(static_cast<qint64>(ring.basis));
        const auto naechsterTag = [&] {
            tag = tag.addDays(1);
            while (tag.dayOfWeek() > 5) tag = tag.addDays(1);
        };
        for (int32_t d = 0; d < ersterTag; ++d) naechsterTag();
        p.setPen(QPen(Qt::black, 0));
        p.drawLine(links, unten, w, unten);
        double letzteMarke = -1e9, letzteZeit = -1e9, letzterTag = -1e9;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t m = (ring.ersterSlot + i - 1) % ring.balkenJeTag;
            const double xi = x(i);
            if (m == 0 && i > 0) {
                const int monat = tag.month();
                naechsterTag();
                if (tageweise || tag.month() != monat) {
                    p.setPen(QPen(Qt::darkBlue, 0));
                    p.drawLine(QPointF(xi, 0), QPointF(xi, unten));
                    if (!tageweise) p.drawText(QPointF(xi - 14, unten + 16), tag.toString(QStringLiteral("dd.MM")));
                    else if (xi - letzterTag >= 40) p.drawText(QPointF(xi + 1, 10), tag.toString(QStringLiteral("d.M")));
                    p.setPen(QPen(Qt::black, 0));
                    letzterTag = xi;
                }
            }
            if (!tageweise) continue;
            const int minute = beginn + m;
            if (minute % 15 != 0 || xi - letzteMarke < 4) continue;
            p.drawLine(QPointF(xi, unten), QPointF(xi, unten + 3));
            letzteMarke = xi;
            if (minute % 60 == 0 && xi - letzteZeit >= 50) {
                p.drawText(QPointF(xi - 14, unten + 16), QString::asprintf("%02d:00", minute / 60));
                letzteZeit = xi;
            }
        }
    }
};

// The full build and paint beside its plain reference, alternating in one run: the time is the
// build's, the counters hold the reference's time and the ratio. With VX_BENCH_BILD=<prefix> both
// pictures are saved as <prefix>_projekt_<bars>.png and <prefix>_referenz_<bars>.png.
void BM_ChartVollaufbauGegenReferenz(benchmark::State& state)
{
    bench_app::Sicherstellen();
    const auto balken = static_cast<int32_t>(state.range(0));
    bench_chart::DemoChart chart(balken, 1192, 672);
    QImage bild(chart.Bild().size(), QImage::Format_RGB32);
    const bench_chart::Ring ring = chart.Kursring();
    Referenz referenzbild;
    double projekt = 0, referenz = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        chart.Vollaufbau();
        // The finished picture, as the window's paint takes it.
        benchmark::DoNotOptimize(chart.Bild().constBits());
        const auto t1 = std::chrono::steady_clock::now();
        referenzbild.zeichnen(ring, bild);
        benchmark::DoNotOptimize(bild.constBits());
        const auto t2 = std::chrono::steady_clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        projekt += a;
        referenz += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    if (const char* name = std::getenv("VX_BENCH_BILD")) {
        chart.Bild().save(QString("%1_projekt_%2.png").arg(name).arg(balken));
        bild.save(QString("%1_referenz_%2.png").arg(name).arg(balken));
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["projekt_ms"] = projekt * 1e3 / it;
    state.counters["referenz_ms"] = referenz * 1e3 / it;
    state.counters["verhaeltnis"] = referenz > 0 ? projekt / referenz : 0;
    state.counters["balken"] = chart.LetztePosition() - chart.ErstePosition() + 1;
}
BENCHMARK(BM_ChartVollaufbauGegenReferenz)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void argumente(benchmark::internal::Benchmark* b)
{
    for (int p : {1000, 5000, 30000})
        for (int q : {0, 8}) b->Args({p, q});
}

BENCHMARK(BM_ChartTick)->Apply(argumente)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartTickNeuLaden)->Apply(argumente)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartVollaufbau)->Apply(argumente)->Unit(benchmark::kMillisecond);

// ---- quote-list rows

class BenchListe : public vxtest::QuoteFolderTest {
public:
    explicit BenchListe(int16_t n)
    {
        SetUp();
        tix::DimensioniereWPTabellen(static_cast<int16_t>(n + 10));
        tix::WPAnzahl[0] = n;
        tix::Zeilentexte.assign(static_cast<std::size_t>(n) + 1, {});
        tix::SortReihenfolge.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int16_t s = 1; s <= n; ++s) {
            tix::WPSatz& w = tix::WPTabelle[static_cast<std::size_t>(s)];
            w.Art = 1;
            w.Ticker = "TICK" + std::to_string(s);
            w.Bezeichnung = "Name " + std::to_string(s);
            w.Vortagsclose = 100;
            tix::KurszeilenTabelle[static_cast<std::size_t>(s)].Last = 100.0f + static_cast<float>(s) / 100;
            tix::KurszeilenTabelle[static_cast<std::size_t>(s)].GVol = static_cast<float>(s) * 10;
            tix::SortReihenfolge[static_cast<std::size_t>(s)] = s;
        }
    }
    ~BenchListe() override { TearDown(); }

private:
    void TestBody() override {}
};

void BM_ListenZeilen(benchmark::State& state)
{
    BenchListe l(static_cast<int16_t>(state.range(0)));
    for (auto _ : state) {
        tix::liste_neu_aufbauen(0, 1);
        benchmark::DoNotOptimize(tix::Zeilentexte.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Reference: the same cells (chart columns, name, last, change, volumes, bid, ask) joined
// directly, without the column codes and the chart scan.
void BM_ListenZeilenDirekt(benchmark::State& state)
{
    BenchListe l(static_cast<int16_t>(state.range(0)));
    const int16_t n = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        for (int16_t s = 1; s <= n; ++s) {
            const tix::WPSatz& w = tix::WPTabelle[static_cast<std::size_t>(s)];
            const tix::KurszeileSatz& z = tix::KurszeilenTabelle[static_cast<std::size_t>(s)];
            tix::Zeilentexte[static_cast<std::size_t>(s)] = "\t\t\t\t" + w.Ticker + "\t" + core::Str(z.Last) + "\t" +
                                                            core::Str(z.Last - w.Vortagsclose) + "\t" + core::Str(z.GleichVol) +
                                                            "\t" + core::Str(z.GVol) + "\t" + core::Str(z.Bid) + "\t" +
                                                            core::Str(z.BidVol) + "\t" + core::Str(z.Ask) + "\t" + core::Str(z.AskVol);
        }
        benchmark::DoNotOptimize(tix::Zeilentexte.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ListenZeilen)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListenZeilenDirekt)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

#include "core/testing/build_path.h"
#include "bench/setup/demo_chart.h"

#include "addons/tools_registration.h"
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/vollchart.h"
#include "charts/setups/setup_registration.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_registration.h"
#include "charts/windows/chart_windows.h"
#include "core/boxes.h"
#include "core/indicator_library.h"
#include "core/start_files.h"
#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/startup_tables.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/quote_row.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/main_form.h"
#include "platform/surface/image_surface.h"
#include "tixmain/start/startup_loader.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

namespace bench_chart {

namespace {

tix::ChartSatz& fenster() { return tix::ChartFenster[1]; }

// Every closed slot of the one-minute ring gets a bar of a wandering price with a spread, so that
// each bar paints as a mark of its own; the slots from the current one on stay empty.
void kurse_schreiben(int16_t wp)
{
    const tix::IntervallSatz& ring = tix::RingZustand(1, wp);
    const int32_t jetzt = tix::SucheBar(core::clock::Now(), 1, wp);
    std::string bytes(static_cast<std::size_t>(ring.Kapazitaet) * tix::kKursSatzBytes, '\0');
    tix::KursSatz k;
    for (int32_t s = 1; s < jetzt; ++s) {
        k.Open = 100.0f + 10.0f * std::sin(static_cast<float>(s) / 50.0f);
        k.Last = k.Open + 0.3f * std::sin(static_cast<float>(s) / 7.0f);
        k.High = std::max(k.Open, k.Last) + 0.4f;
        k.Low = std::min(k.Open, k.Last) - 0.4f;
        k.IntVol = 100.0f + 50.0f * std::sin(static_cast<float>(s) / 30.0f);
        const int32_t p = tix::PhysischerSatz(s, ring.Kapazitaet, ring.Zeiger);
        tix::PackKursSatz(k, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) + (p - 1) * tix::kKursSatzBytes,
                                                 tix::kKursSatzBytes));
    }
    core::fs::ReplaceFile(tix::KursDateiName(wp, 1), bytes);
    // The feed's last quote: the live bar and the quote row at the newest close.
    tix::AktBalken[1][static_cast<std::size_t>(wp)] = {k.High, k.Low, 0, 0, k.Last, 0, 0};
    tix::KurszeilenTabelle[static_cast<std::size_t>(wp)].Last = k.Last;
}

// The main window joins the message bus: its folder is private to this process, so that no
// program of this machine sees the window. The bus opens once and stays open, so its folder
// lives as long as the process.
void eigener_bus()
{
    static const bool gesetzt = [] {
        char vorlage[] = "/tmp/vxbenchbus-XXXXXX";
        const char* ordner = ::mkdtemp(vorlage);
        if (!ordner) throw std::runtime_error("kein Ordner für den Nachrichtenbus");
        static std::string wurzel = ordner;
        ::setenv("VELTRAX_BUS_DIR", (wurzel + "/bus").c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(wurzel, ec);
        });
        return true;
    }();
    (void)gesetzt;
}

}  // namespace

DemoChart::DemoChart(int32_t balken, int breite, int hoehe)
{
    if (!wurzel_.isValid()) throw std::runtime_error("kein temporärer Ordner");
    eigener_bus();
    const QString ordner = wurzel_.path() + "/prog";
    // Trading days of 09:00-17:00 with one-minute bars, enough for the bars and the free right side.
    const int tage = balken / 480 + 3;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The folder's rings as at this process's time, which a test may have set.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("VX_JETZT"), QString::number(core::clock::Now(), 'f', 10));
    p.setProcessEnvironment(umgebung);
    p.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), {ordner, QStringLiteral("1"), QString::number(tage)});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) throw std::runtime_error("vx_demofolder ist gescheitert");
    vorher_ = QDir::currentPath();
    QDir::setCurrent(ordner);

    // What the start registers for the charts, in its order, then its tables and its loader.
    tix::SetHinweisHook([](const std::string& t) { std::fprintf(stderr, "Hinweis: %s\n", t.c_str()); });
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) { return tix::kAntwortNein; });
    tix::RegistriereKursspeicherHooks();
    tix::RegistriereIndikatorBibliothek();
    tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_BENCH_LIB_DIR));
    tix::RegistriereChartFenster();
    tix::RegistriereBildschirmSetups();
    tix::RegistriereVollchart();
    tix::RegistriereChartPanels();
    tix::RegistriereZusatzmodule();
    tix::MainInit();
    haupt_ = std::make_unique<tix::MainForm>();
    tix::SetHauptfenster(haupt_.get());
    tix::SetzeDialogHauptfenster(haupt_.get());
    haupt_->resize(breite + 200, hoehe + 200);
    haupt_->show();
    tix::HolBoot();
    wp_ = 1;
    kurse_schreiben(wp_);

    // The quote list opens a security's chart of its first interval.
    tix::oeffne_chart(wp_, 0, 0);
    QApplication::processEvents();
    tix::ChartSatz& c = fenster();
    c.SichtBalken = balken;
    c.FreiRechts = 15;
    // The window sized so that its picture has the given size.
    tix::Chart1& form = tix::ChartFormVon(1);
    const int extraB = form.Width() / 15 - form.Bild().PixelWidth();
    const int extraH = form.Height() / 15 - form.Bild().PixelHeight();
    form.Move(0, 0, (breite + extraB) * 15, (hoehe + extraH) * 15);
    QApplication::processEvents();
    Vollaufbau();
}

DemoChart::~DemoChart()
{
    tix::ResetChartWindows();
    tix::ResetChartFenster();
    // The next set-up's chart opens in window 1 again, as the first chart of a start does.
    tix::ChartWP.fill(0);
    tix::ResetChartPanels();
    tix::ResetPaintHooks();
    tix::ResetPaintState();
    tix::SetHauptfenster(nullptr);
    tix::SetzeDialogHauptfenster(nullptr);
    haupt_.reset();
    QDir::setCurrent(vorher_);
}

void DemoChart::Vollaufbau()
{
    fenster().Bauart = 0;
    tix::GLMC(1);
}

const QImage& DemoChart::Bild() { return tix::ChartFormVon(1).Bild().Image(); }

QString DemoChart::Kursdatei() const { return QString::fromStdString(tix::KursDateiName(wp_, 1)); }

Ring DemoChart::Kursring() const
{
    const tix::IntervallSatz& ring = tix::RingZustand(1, wp_);
    const tix::ChartSatz& c = fenster();
    Ring r;
    r.datei = Kursdatei();
    r.kapazitaet = ring.Kapazitaet;
    r.zeiger = ring.Zeiger;
    r.basis = ring.Basis;
    r.basisWochentag = ring.BasisWochentag;
    r.balkenJeTag = ring.BarsJeTag;
    r.intervallMinuten = ring.IntervallMinuten;
    const tix::WPSatz& wp = tix::WPTabelle[static_cast<std::size_t>(wp_)];
    r.startMinuten = wp.StartMinuten;
    r.dauerMinuten = wp.DauerMinuten;
    r.ersterSlot = c.ErsterSlot + c.AnzeigeVon - 1;
    r.anzahl = c.AnzeigeBis - c.AnzeigeVon + 1;
    // The positions the scale leaves right of the newest bar.
    const auto& b = tix::ChartFormVon(1).Bild();
    r.freiRechts = std::max<int32_t>(0, static_cast<int32_t>(std::lround(b.ScaleLeft() + b.ScaleWidth())) - c.AnzeigeBis - 1);
    r.kursVon = c.SkalaVon;
    r.kursBis = c.SkalaBis;
    r.volumenVon = c.Zoom4Von;
    r.volumenBis = c.Zoom4Bis;
    r.letzterKurs = tix::KurszeilenTabelle[static_cast<std::size_t>(wp_)].Last;
    const tix::AktBalkenSatz& live = tix::AktBalken[1][static_cast<std::size_t>(wp_)];
    r.liveHoch = live.High;
    r.liveTief = live.Low;
    r.liveVolumen = static_cast<float>(tix::KurszeilenTabelle[static_cast<std::size_t>(wp_)].GVol - live.StartGVol);
    return r;
}

int32_t DemoChart::ErstePosition() const { return fenster().AnzeigeVon; }
int32_t DemoChart::LetztePosition() const { return fenster().AnzeigeBis; }

int32_t DemoChart::Satz(int32_t position) const
{
    const tix::IntervallSatz& ring = tix::RingZustand(1, wp_);
    return tix::PhysischerSatz(fenster().ErsterSlot + position - 1, ring.Kapazitaet, ring.Zeiger);
}

QPointF DemoChart::Punkt(double position, double wert) const
{
    const auto& b = tix::ChartFormVon(1).Bild();
    return {(position - b.ScaleLeft()) / b.ScaleWidth() * b.PixelWidth(), (wert - b.ScaleTop()) / b.ScaleHeight() * b.PixelHeight()};
}

}  // namespace bench_chart

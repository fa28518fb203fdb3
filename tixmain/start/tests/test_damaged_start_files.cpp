// The start on damaged or extreme start files: every file the start reads in a demo folder, cut,
// emptied, filled with junk, grown to a 2 GiB sparse file and holding extreme numbers. The start
// must not crash, must stay within 200 MB of the undamaged start, must name the file in a German
// notice (or, where the damaged file is still a valid file of its format, name nothing and leave
// it as it is) and must change no other file than the undamaged start changes.
#include "charts/setups/qvboot.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/chart_settings_files.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/message_file.h"
#include "alarms/grafik_datei.h"
#include "alarms/sms_output.h"
#include "alarms/alarm_sounds.h"
#include "core/server_settings.h"
#include "core/runtime/text_file.h"
#include "data/securities/security_lists.h"
#include "core/toolbars.h"
#include "data/securities/combinations_file.h"
#include "data/securities/wp_satz.h"
#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/system_dat.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/testing/build_path.h"
#include "core/testing/write_faults.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/pane_split.h"
#include "exchange/minute_question.h"
#include "data/quotes/tick_ring.h"
#include "tixmain/start/program_start.h"
#include "tixmain/start/tests/start_folder_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QScreen>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace damaged_start {

namespace fs = std::filesystem;

enum class Schaden { Gekuerzt, Leer, Unsinn, Riesig, Extrem };
constexpr Schaden kSchaeden[] = {Schaden::Gekuerzt, Schaden::Leer, Schaden::Unsinn, Schaden::Riesig, Schaden::Extrem};
constexpr uintmax_t kRiesig = uintmax_t{2} << 30;  // 2 GiB

const char* schadenName(Schaden s)
{
    switch (s) {
    case Schaden::Gekuerzt: return "cut";
    case Schaden::Leer: return "empty";
    case Schaden::Unsinn: return "junk";
    case Schaden::Riesig: return "2GiB";
    case Schaden::Extrem: return "extreme";
    }
    return "";
}

std::string lies(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void schreib(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool istText(const std::string& b)
{
    return std::none_of(b.begin(), b.end(), [](char c) { return c == '\0'; });
}

// Every number of a text file replaced by one of the extremes; in a record file every 32-bit
// word by the largest integer or the largest float in turn.
std::string extrem(const std::string& b)
{
    static const char* const werte[] = {"2147483647", "-1e30", "1e39", "-2147483648", "1e-30", "32768"};
    std::string r;
    if (istText(b) && !b.empty()) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < b.size();) {
            const bool start = std::isdigit(static_cast<unsigned char>(b[i])) ||
                               ((b[i] == '-' || b[i] == '.') && i + 1 < b.size() && std::isdigit(static_cast<unsigned char>(b[i + 1])));
            if (!start) {
                r += b[i++];
                continue;
            }
            ++i;
            while (i < b.size() && (std::isdigit(static_cast<unsigned char>(b[i])) || b[i] == '.' || b[i] == 'E' || b[i] == 'e' ||
                                    ((b[i] == '+' || b[i] == '-') && (b[i - 1] == 'E' || b[i - 1] == 'e'))))
                ++i;
            r += werte[n++ % std::size(werte)];
        }
        return r;
    }
    r = b.empty() ? std::string(64, '\0') : b;
    for (std::size_t i = 0; i + 4 <= r.size(); i += 4) {
        const uint32_t w = (i / 4) % 2 == 0 ? 0x7FFFFFFFu : 0x7F7FFFFFu;
        std::memcpy(r.data() + i, &w, 4);
    }
    return r;
}

void beschaedige(const fs::path& p, Schaden s)
{
    const std::string b = lies(p);
    switch (s) {
    case Schaden::Gekuerzt: {
        // Cut inside a line: a text file that stops at a line's end reads as one an older
        // program wrote shorter.
        std::size_t halb = b.size() / 2;
        while (halb > 1 && (b[halb - 1] == '\n' || b[halb - 1] == '\r')) --halb;
        schreib(p, b.substr(0, halb));
        break;
    }
    case Schaden::Leer: schreib(p, ""); break;
    case Schaden::Unsinn: {
        std::mt19937 zufall(static_cast<uint32_t>(b.size()) * 31u + 7u);
        std::string j(std::max<std::size_t>(b.size(), 5000), '\0');
        for (char& c : j) c = static_cast<char>(zufall());
        schreib(p, j);
        break;
    }
    case Schaden::Riesig: fs::resize_file(p, kRiesig); break;
    case Schaden::Extrem: schreib(p, extrem(b)); break;
    }
}

// The files of the folder with a fingerprint of their contents (a 2 GiB file by its size).
using Abdruck = std::map<std::string, std::string>;
Abdruck abdruck(const fs::path& ordner)
{
    Abdruck a;
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        if (!e.is_regular_file()) continue;
        const std::string name = fs::relative(e.path(), ordner).string();
        if (name == "Tix32.Log" || name == "proto1.txt") continue;  // the logs
        const uintmax_t groesse = e.file_size();
        a[name] = groesse > (uintmax_t{64} << 20) ? "size " + std::to_string(groesse)
                                                     : std::to_string(std::hash<std::string>{}(lies(e.path())));
    }
    return a;
}

std::set<std::string> geaendert(const Abdruck& vorher, const Abdruck& nachher)
{
    std::set<std::string> r;
    for (const auto& [n, h] : nachher)
        if (auto it = vorher.find(n); it == vorher.end() || it->second != h) r.insert(n);
    for (const auto& [n, h] : vorher)
        if (!nachher.count(n)) r.insert(n);
    return r;
}

long statusKb(const char* feld)
{
    std::ifstream in("/proc/self/status");
    for (std::string z; std::getline(in, z);)
        if (z.rfind(feld, 0) == 0) return std::stol(z.substr(std::strlen(feld) + 1));
    return 0;
}

// The files the start reads in a demo folder (as a trace of the real program's start lists
// them), with the start's own files added: the screen setup with one chart, that chart's
// settings file, a chart set and an SMS schedule. A chart's settings file is read when a chart
// opens without a place in the setup, not at this start: it is damaged all the same.
const char* const kDateien[] = {
    "system.dat",      "qvbootX1.dat",     "merkkurs.da3", "sms.dat",     "9.SET",          "DEMO1/stamm33.dat",
    "DEMO1/kurs1.rel", "DEMO1/trades.re2", "DEMO1.SE1",    "spread2.dat", "grafik.dat",     "messages2.dat",
    "makro.dat",       "printer.ini",      "I2_Styles3.dat", "Vudi.dat",  "chartty3.dat",   "RTKEY.dat",
    "Rtool.txt",       "Rtool1.def",       "Rtool2.def",   "Rtool1.bmp",  "vanaly0.dat",    "wavest1.dat",
    "spesen.dat",      "muster.dat",       "sort.dat",     "internet.ini", "yskalaN.dat",   "yskala1.dat",
    "speakdat.txt",    "alarm2.dat",       "laufzeit.dat", "sortu0.dat",
};

// The damaged files that are still valid files of their formats, or are not read at this start:
// no notice may name them, and the start leaves them as they are. Every other case is named.
bool bleibtGueltig(const std::string& datei, Schaden s)
{
    // Chart 1's place and settings come from the screen setup, so its settings file is not read
    // at this start; Vudi.dat is opened and closed without a byte read.
    if (datei == "DEMO1.SE1" || datei == "Vudi.dat") return true;
    // An empty list has no entries: no combinations, drawing objects, messages, function keys,
    // icon functions, icon texts, icons or indicator types of its own (the types stay in number
    // order). An empty printer font or window-place file stores nothing, as a missing one.
    static const std::set<std::string> leerGueltig = {"spread2.dat", "grafik.dat",  "messages2.dat", "makro.dat",
                                                      "RTKEY.dat",   "Rtool.txt",   "Rtool1.def",    "Rtool2.def",
                                                      "chartty3.dat", "printer.ini", "vanaly0.dat",  "wavest1.dat",
                                                      "spesen.dat",  "muster.dat",  "sort.dat",      "internet.ini",
                                                      "speakdat.txt", "alarm2.dat",  "laufzeit.dat",  "sortu0.dat"};
    if (s == Schaden::Leer) return leerGueltig.count(datei) != 0;
    // Texts whose digits became other digits are still texts: messages, folder names, server
    // addresses (the icon texts' count past any number is named, as the toolbar editor names it).
    if (s == Schaden::Extrem)
        return datei == "messages2.dat" || datei == "sort.dat" || datei == "sortu0.dat" || datei == "internet.ini";
    return false;
}

struct Ergebnis {
    bool gestartet = false;
    long mehrKb = 0;
    bool genannt = false;
    std::set<std::string> geaendert;
    std::vector<std::string> hinweise;
};

class DamagedStartFiles : public vxtest::StartFolderTest {
protected:
    static std::unique_ptr<QTemporaryDir> vorlage;
    static std::set<std::string> ungestoertGeaendert;
    static long ungestoertKb;

    void SetUp() override
    {
        StartFolderTest::SetUp();
        tix::ResetSortierung();
        tix::ResetLimits();
        if (!vorlage) vorlageAnlegen();
        kopiere(vorlage->path().toStdString(), folder());
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            QTimer::singleShot(0, qApp, [] {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
            });
        });
        tix::Kommandozeile = "STOP";
    }
    void TearDown() override
    {
        hauptfensterWeg();
        tix::SetHinweisHook({});
        tix::ResetSortierung();
        tix::ResetLimits();
        StartFolderTest::TearDown();
    }
    static void kopiere(const fs::path& von, const fs::path& nach)
    {
        fs::copy(von, nach, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The demo folder as vx_demofolder makes it, started once here to add what the start
    // itself writes: a screen setup with one chart, the chart's settings file, chart set 9
    // and an SMS schedule.
    void vorlageAnlegen()
    {
        vorlage = std::make_unique<QTemporaryDir>();
        const std::string demo = vorlage->path().toStdString() + "/demo";
        QProcess werkzeug;
        werkzeug.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), {QString::fromStdString(demo)});
        ASSERT_TRUE(werkzeug.waitForFinished(60000));
        ASSERT_EQ(werkzeug.exitCode(), 0) << werkzeug.readAllStandardError().toStdString();
        kopiere(demo, folder());
        fs::remove_all(demo);
        tix::Kommandozeile = "STOP";
        tix::SetHinweisHook([](const std::string&) {
            QTimer::singleShot(0, qApp, [] {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
            });
        });
        ASSERT_TRUE(tix::Main());
        tix::oeffne_chart(1, 0, 0);
        // Content for the files a demo folder leaves empty: two drawing objects, three message
        // lines, two function keys and one combination of two securities.
        tix::Ge_add(-1, 255, 0, 0, 0, 1, 1, 1, 46000.5, 100.25f, 46001.5, 101.5f, "Linie", tix::SchluesselVon(1, 1), 5, 0, 1, 0);
        tix::Ge_add(-1, 65280, 0, 0, 0, 1, 1, 3, 46002.25, 99.5f, 46002.25, 99.5f, "Marke 12", tix::SchluesselVon(1, 1), 5, 0, 2, 0);
        for (const char* m : {"09:00 DEMO1 Alarm 100,5", "09:15 DEMO2 über 12", "10:30 DEMO3 unter 8"}) tix::MessageAnhaengen(m);
        tix::FunktionsTasten[112] = 5;
        tix::FunktionsTasten[113] = 29;
        {
            tix::WPSatz& k = tix::WPTabelle[3];
            const auto art = k.Art;
            k.Art = tix::wpart::Kombination;
            k.Bein1 = 1;
            k.Bein2 = 2;
            tix::DimensioniereSpreads(tix::WPAnzahl[1]);
            tix::SpreadTabelle[3].Faktor1 = 1;
            tix::SpreadTabelle[3].Faktor2 = -1.5f;
            tix::save_spreads();
            k.Art = art;
        }
        tix::schreib_setdatei("9.set", 1, "Neun");
        // The start's other lists, each as its program writes it: fees, average alarms, the
        // securities' order, server addresses, speech templates and alarm sounds.
        core::WriteLines(folder() + "spesen.dat", {"FDAX, 12.5, 25", "FGBL, 8, 1000"});
        tix::MusterTabelle[1].Muster = "???1";
        tix::MusterTabelle[1].Name = "Muster eins";
        tix::MusterTabelle[1].AlarmTyp = 2;
        tix::schreib_muster();
        tix::machsortnames(0, 0);
        tix::ZeitServer = "ptbtime1.ptb.de";
        tix::SchreibServerEinstellungen();
        core::WriteLines(folder() + "speakdat.txt", {"# Vorlagen", "2;Achtung", "1;Guten Morgen"});
        tix::KlangAnzahl = 1;
        tix::KlangTabelle.assign(11, tix::KlangSatz{});
        tix::KlangTabelle[1] = {"DEMO1", 3, "ALARM.WAV", 0};
        tix::SchreibAlarmTabelle();
        tix::HolYBereiche(1);
        // The user list holds the order's folders; the last run's end time.
        fs::copy_file(folder() + "sort.dat", folder() + "sortu0.dat", fs::copy_options::overwrite_existing);
        tix::schreib_laufzeit();
        tix::SmsEinstellung.KursinfoAn = 1;
        tix::SmsEinstellung.StartStunde = 9;
        tix::SmsEinstellung.IntervallMinuten = 60;
        tix::SmsEinstellung.EndeStunde = 17;
        tix::SmsSchreiben();
        tix::SchreibSystemDat();
        tix::SetHinweisHook({});
        ASSERT_TRUE(fs::exists(folder() + "qvbootX1.dat"));
        // The template is the folder as that start left it; the tables start afresh.
        kopiere(folder(), vorlage->path().toStdString());
        fs::remove(vorlage->path().toStdString() + "/Tix32.Log");
        TearDown();
        SetUp();
    }
    Ergebnis starte(const std::string& datei)
    {
        Ergebnis e;
        const Abdruck vorher = abdruck(folder());
        { std::ofstream("/proc/self/clear_refs") << "5"; }
        const long rss = statusKb("VmRSS:");
        e.gestartet = tix::Main();
        e.mehrKb = statusKb("VmHWM:") - rss;
        e.geaendert = geaendert(vorher, abdruck(folder()));
        e.hinweise = hinweise;
        const std::string name = core::Cp1252Upper(fs::path(datei).filename().string());
        for (const std::string& h : hinweise)
            if (core::Cp1252Upper(h).find(name) != std::string::npos) e.genannt = true;
        return e;
    }
    std::vector<std::string> hinweise;
};

std::unique_ptr<QTemporaryDir> DamagedStartFiles::vorlage;
std::set<std::string> DamagedStartFiles::ungestoertGeaendert;
long DamagedStartFiles::ungestoertKb = -1;

struct Fall {
    std::string datei;
    Schaden schaden;
};

class DamagedStartFile : public DamagedStartFiles, public ::testing::WithParamInterface<Fall> {};

std::string fallName(const ::testing::TestParamInfo<Fall>& i)
{
    std::string n = i.param.datei + "_" + schadenName(i.param.schaden);
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

std::vector<Fall> alleFaelle()
{
    std::vector<Fall> r;
    for (const char* d : kDateien)
        for (Schaden s : kSchaeden) r.push_back({d, s});
    return r;
}

TEST_F(DamagedStartFiles, TheUndamagedStartSaysNothing)
{
    const Ergebnis e = starte("");
    EXPECT_TRUE(e.gestartet);
    for (const std::string& h : e.hinweise) ADD_FAILURE() << h;
}

// Long lists of legitimate content are read whole by the start, whatever bound holds for files
// of other formats: 150,000 drawing objects (18 MB) and 400,000 messages (20 MB). The orderly
// save at the end writes them back whole.
TEST_F(DamagedStartFiles, LongLegitimateListsAreReadWholeAndSavedWhole)
{
    constexpr int kObjekte = 150000, kMeldungen = 400000;
    std::string g = " " + std::to_string(kObjekte) + " \r\n";
    for (int i = 0; i < kObjekte; ++i)
        g += "DEMO1\r\n 2 \r\n 46000.5\r\n " + std::to_string(100 + i % 50) + ".25\r\n 46001.5\r\n 101.5\r\n\"Linie\"\r\n 0 \r\n 1 \r\n";
    for (const char* block : {" 5 \r\n 0 \r\n", " 1 \r\n 255 \r\n", " 0 \r\n", " 0 \r\n", " 0\r\n", " 0\r\n", "DEMO1\r\n", " 0 \r\n"})
        for (int i = 0; i < kObjekte; ++i) g += block;
    std::string m;
    for (int i = 1; i <= kMeldungen; ++i) m += "\"09:15 DEMO1 Alarm " + std::to_string(i) + " bei 100,5 erreicht\"\r\n";
    ASSERT_GT(g.size(), std::size_t{16} << 20);
    ASSERT_GT(m.size(), std::size_t{16} << 20);
    schreib(folder() + "grafik.dat", g);
    schreib(folder() + "messages2.dat", m);
    const Ergebnis e = starte("");
    EXPECT_TRUE(e.gestartet);
    for (const std::string& h : e.hinweise) ADD_FAILURE() << h;
    EXPECT_EQ(tix::GeAnzahl, kObjekte);
    EXPECT_EQ(tix::MessageAnzahl, kMeldungen);
    tix::SchreibSystemDat();
    EXPECT_EQ(lies(folder() + "grafik.dat").substr(0, 10), " 150000 \r\n");
    EXPECT_GT(fs::file_size(folder() + "messages2.dat"), std::size_t{16} << 20);
}

// Lines of the screen setup (counted from 1) replaced by texts.
void setzeZeilen(const fs::path& datei, const std::vector<std::pair<std::size_t, std::string>>& neu)
{
    std::vector<std::string> zeilen;
    std::istringstream in(lies(datei));
    for (std::string z; std::getline(in, z);) zeilen.push_back(z);
    for (const auto& [nr, text] : neu)
        if (nr <= zeilen.size()) zeilen[nr - 1] = text + "\r";
    std::string aus;
    for (const std::string& z : zeilen) aus += z + "\n";
    schreib(datei, aus);
}

// The one chart of the setup stored with the largest size a line can hold, or the smallest: it
// opens inside the chart area at a size that can be shown.
TEST_F(DamagedStartFiles, AChartOfTheLargestStoredSizeOpensInsideTheArea)
{
    for (const char* wert : {"2147483647", "-2147483648"}) {
        SCOPED_TRACE(wert);
        setzeZeilen(folder() + "qvbootX1.dat", {{807, wert}, {808, wert}});
        ASSERT_TRUE(tix::Main());
        ASSERT_TRUE(tix::ChartForm[1] && tix::ChartForm[1]->geladen());
        QMdiSubWindow* rahmen = tix::ChartForm[1]->rahmen();
        const QRect g = rahmen->geometry();
        const QSize schirm = rahmen->screen()->size();
        EXPECT_TRUE(g.width() <= schirm.width() && g.height() <= schirm.height()) << g.width() << "x" << g.height();
        EXPECT_GE(g.width(), 200);
        EXPECT_GE(g.height(), 100);
        TearDown();
        SetUp();
    }
}

// The main window stored at a place or size no screen shows opens wholly on the screen, large
// enough for its menus.
TEST_F(DamagedStartFiles, TheMainWindowOfAnImpossiblePlaceOpensOnTheScreen)
{
    struct Fall {
        const char *links, *oben, *breite, *hoehe;
    } const faelle[] = {
        {"-30000", "-30000", "12000", "9000"},
        {"30000", "30000", "12000", "9000"},
        {"0", "0", "0", "0"},
        {"0", "0", "32767", "32767"},
        {"-32768", "32767", "-32768", "32767"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.links) + " " + f.oben + " " + f.breite + " " + f.hoehe);
        setzeZeilen(folder() + "qvbootX1.dat", {{21639, f.links}, {21640, f.oben}, {21641, f.breite}, {21642, f.hoehe}, {21643, "0"}});
        ASSERT_TRUE(tix::Main());
        QWidget* haupt = tix::Hauptfenster();
        ASSERT_NE(haupt, nullptr);
        const QRect schirm = haupt->screen()->availableGeometry();
        const QRect g = haupt->frameGeometry();
        EXPECT_TRUE(schirm.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        const QMenuBar* menues = static_cast<QMainWindow*>(haupt)->menuBar();
        EXPECT_GE(menues->width(), menues->sizeHint().width()) << "the menus do not fit";
        EXPECT_GE(haupt->height(), schirm.height() / 4);
        TearDown();
        SetUp();
    }
}

// Files that cannot be written while the program runs: each is named in one notice, however
// often the program saves, and the saves of the other files go on.
TEST_F(DamagedStartFiles, AFileThatCannotBeWrittenIsNamedOnce)
{
    ASSERT_TRUE(tix::Main());
    const std::vector<std::string> dateien = {"system.dat", "qvbootX1.dat", "merkkurs.da3", "DEMO1/stamm33.dat",
                                              "DEMO1/trades.re2"};
    // The folders too: a file is replaced through a new one beside it.
    std::vector<std::string> geschuetzt;
    for (const std::string& d : dateien) geschuetzt.push_back(core::fs::Resolve(folder() + d));
    geschuetzt.push_back(folder() + "DEMO1");
    geschuetzt.push_back(folder());
    for (const std::string& p : geschuetzt)
        if (!vxtest::Schreibschutz(p, true)) {
            for (const std::string& q : geschuetzt) vxtest::Schreibschutz(q, false);
            GTEST_SKIP() << "cannot make " << p << " unwritable here";
        }
    hinweise.clear();
    for (int runde = 0; runde < 3; ++runde) {
        tix::SchreibSystemDat();
        tix::SichereAlleOrdner();
        tix::schreib_trade2(1, {100.5f, 1, kNow});
    }
    for (auto it = geschuetzt.rbegin(); it != geschuetzt.rend(); ++it) vxtest::Schreibschutz(*it, false);
    for (const std::string& d : dateien) {
        const std::string name = fs::path(d).filename().string();
        const auto n = std::count_if(hinweise.begin(), hinweise.end(), [&](const std::string& h) {
            return h.find("/" + name + " kann nicht geschrieben werden") != std::string::npos ||
                   h.rfind("Die Datei " + name + " kann nicht", 0) == 0;
        });
        EXPECT_EQ(n, 1) << d;
    }
}

TEST_P(DamagedStartFile, StartsWithoutCrashWithinMemoryNamesTheFileAndChangesNoOther)
{
    const Fall& f = GetParam();
    if (ungestoertKb < 0) {
        const Ergebnis u = starte("");
        ungestoertGeaendert = u.geaendert;
        ungestoertKb = u.mehrKb;
        TearDown();
        SetUp();
    }
    const fs::path p = core::fs::Resolve(folder() + f.datei);
    ASSERT_TRUE(fs::exists(p)) << f.datei << " is not in the demo folder";
    beschaedige(p, f.schaden);
    const Ergebnis e = starte(f.datei);
    std::set<std::string> fremd;
    for (const std::string& n : e.geaendert) {
        if (ungestoertGeaendert.count(n) || n.rfind(fs::relative(p, folder()).string(), 0) == 0) continue;
        // The feed adapter's ticker list follows the securities as loaded.
        if (n == "qvx3_32.dat" && f.datei.find('/') != std::string::npos) continue;
        fremd.insert(n);
    }
    std::string hinweise;
    for (const std::string& h : e.hinweise) hinweise += "\n  " + h;
    std::string andere;
    for (const std::string& n : fremd) andere += " " + n;
    std::printf("[case] %-20s %-8s start=%d mem+%ldMB named=%d others:%s notices:%s\n", f.datei.c_str(),
                schadenName(f.schaden), e.gestartet, (e.mehrKb - ungestoertKb) / 1024, e.genannt, andere.c_str(),
                hinweise.c_str());
    EXPECT_LT(e.mehrKb - ungestoertKb, 200L * 1024) << "memory";
    EXPECT_TRUE(fremd.empty()) << "other files changed:" << andere;
    if (bleibtGueltig(f.datei, f.schaden)) {
        EXPECT_FALSE(e.genannt) << f.datei << " is still a valid file, yet named:" << hinweise;
        for (const std::string& n : e.geaendert)
            EXPECT_NE(n.rfind(fs::relative(p, folder()).string(), 0), 0u) << "the start touched " << n;
    } else {
        std::string log;
        for (const std::string& z : logLines())
            if (z.find("F:") != std::string::npos) log += "\n  " + z;
        EXPECT_TRUE(e.genannt) << "no notice names " << f.datei << hinweise << "\nerrors logged (of " << logLines().size() << " lines):" << log;
    }
    fs::remove(p);
}

INSTANTIATE_TEST_SUITE_P(Alle, DamagedStartFile, ::testing::ValuesIn(alleFaelle()), fallName);

}  // namespace damaged_start

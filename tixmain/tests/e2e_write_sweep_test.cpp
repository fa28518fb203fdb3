// The write sweep: every file the main program, or a program it ends with it (the feed adapter),
// writes at an orderly end, as the programs themselves show it (the write trace preloaded into a
// first run records each file they open for writing or rename onto), is made unwritable in turn
// in a copy of the used demo folder, and the end must name it in a notice before the program that
// writes it ends. A folder stands in the file's place: a rename onto
// it and an open of it for writing fail for root as for any user, with no privilege needed. A
// file the program writes later joins the table without a line of test code.
#include "tixmain/tests/e2e_fixture.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Cases run side by side, each in a folder and on a bus of its own.
constexpr int kNebeneinander = 3;

std::string klein(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

class TixmainWriteSweep : public TixmainDemoRoad {
protected:
    struct Lauf {
        fs::path ordner;   // the program folder of the run
        fs::path bericht;  // the notices the click module noted
        QString bus;
        std::unique_ptr<QProcess> p;
    };

    // A start of tixmain in the folder with the click module (it notes every notice and closes it
    // as a user does) and, when a trace file is given, the write trace.
    void starte(Lauf& l, const fs::path& spur = {})
    {
        QProcessEnvironment e = env;
        e.insert("VELTRAX_BUS_DIR", l.bus);
        e.insert("VX_MENUKLICK", "");
        e.insert("VX_MENUKLICK_BERICHT", QString::fromStdString(l.bericht.string()));
        QString preload = QString::fromStdString(vx::ImBuild(VX_MENUKLICK_MODUL));
        if (!spur.empty()) {
            preload += ":" + QString::fromStdString(vx::ImBuild(VX_SCHREIBSPUR_MODUL));
            e.insert("VX_SCHREIBSPUR", QString::fromStdString(spur.string()));
        }
        e.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(preload.toStdString())));
        l.p = std::make_unique<QProcess>();
        l.p->setProcessEnvironment(e);
        l.p->setWorkingDirectory(QString::fromStdString(l.ordner.string()));
        l.p->start(QString::fromStdString(vx::ImBuild(TIXMAIN_PROGRAM)), {QStringLiteral("DEMO")});
        ASSERT_TRUE(l.p->waitForStarted(5000));
    }
    static bool gestartet(const Lauf& l)
    {
        const std::string log = e2e_lies(l.ordner / "Tix32.Log");
        return log.find("Ohne MT") != std::string::npos || log.find("Mit MT") != std::string::npos;
    }
    Lauf lauf(const std::string& name)
    {
        Lauf l;
        const fs::path basis = fs::path(wurzel.path().toStdString()) / name;
        fs::create_directories(basis);
        l.ordner = basis / "prog";
        l.bericht = basis / "bericht.txt";
        l.bus = QString::fromStdString((basis / "bus").string());
        return l;
    }
    // A folder in the file's place, once the start has read the file; the file in it keeps a
    // remove() of the target from taking the folder away.
    static void unbeschreibbar(const Lauf& l, const std::string& datei)
    {
        std::error_code ec;
        fs::remove(l.ordner / datei, ec);
        fs::create_directories(l.ordner / datei, ec);
        std::ofstream(l.ordner / datei / "belegt").close();
    }
    // Named in a notice the run showed as a file that cannot be written.
    static bool genannt(const Lauf& l, const std::string& datei)
    {
        for (const std::string& h : hinweise(l))
            if (klein(h).find(klein(datei)) != std::string::npos && h.find("kann nicht geschrieben werden") != std::string::npos)
                return true;
        return false;
    }
    static std::vector<std::string> hinweise(const Lauf& l)
    {
        std::vector<std::string> r;
        std::istringstream in(e2e_lies(l.bericht));
        for (std::string z; std::getline(in, z);)
            if (z.rfind("hinweis ", 0) == 0) r.push_back(z.substr(8));
        return r;
    }
    // The files below the program folder that the trace holds from byte `ab` on, relative to it,
    // by the program that wrote them; the writers' temporary files belong to their targets,
    // which the trace holds as well.
    std::map<std::string, std::set<std::string>> geschrieben(const fs::path& spur, std::size_t ab, const fs::path& ordner) const
    {
        static const std::regex temp(R"((^|/)\.[^/]+\.~\d+_\d+$)");
        const std::string text = e2e_lies(spur);
        std::istringstream in(text.substr(std::min(ab, text.size())));
        std::error_code ec;
        const std::string basis = fs::weakly_canonical(ordner, ec).string() + "/";
        std::map<std::string, std::set<std::string>> r;
        for (std::string z; std::getline(in, z);) {
            const std::size_t tab = z.find('\t');
            if (tab == std::string::npos) continue;
            const std::string p = fs::weakly_canonical(z.substr(tab + 1), ec).lexically_normal().string();
            if (p.rfind(basis, 0) != 0) continue;
            const std::string rel = p.substr(basis.size());
            if (!rel.empty() && !std::regex_search(rel, temp)) r[z.substr(0, tab)].insert(rel);
        }
        return r;
    }
};

TEST_F(TixmainWriteSweep, EveryFileTheEndWritesIsNamedWhenItCannotBeWritten)
{
    demoOrdner(true);
    const fs::path spur = fs::path(wurzel.path().toStdString()) / "spur.txt";

    // The first run uses the folder as a user does and shows what the end writes.
    Lauf erster = lauf("erster");
    fs::copy(programm, erster.ordner, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    starte(erster, spur);
    ASSERT_TRUE(e2e_warte([&] { return gestartet(erster); }, std::chrono::steady_clock::now() + std::chrono::seconds(60)))
        << e2e_ende(erster.ordner / "Tix32.Log", 30);
    const std::size_t vorDemEnde = e2e_lies(spur).size();
    beendeMitSignal(*erster.p);
    ASSERT_TRUE(erster.p->waitForFinished(60000)) << "tixmain did not end";
    ASSERT_EQ(erster.p->exitCode(), 0);
    const auto nachProgramm = geschrieben(spur, vorDemEnde, erster.ordner);
    // The main program's own end and that of the programs it ends with it (the feed adapter
    // writes the demo's prices when it is told to end): the main program waits for their end.
    std::set<std::string> dateien;
    for (const auto& [wer, seine] : nachProgramm) {
        dateien.insert(seine.begin(), seine.end());
        if (wer != "tixmain")
            for (const std::string& d : seine) std::fprintf(stderr, "written at the end by %s: %s\n", wer.c_str(), d.c_str());
    }
    ASSERT_GE(dateien.size(), 5u) << "the trace saw too few of the end's writes";
    ASSERT_TRUE(nachProgramm.count("qvhapl32") && nachProgramm.at("qvhapl32").count("qvdemo.dat"))
        << "the trace saw the feed adapter's end write no demo prices";
    // The used folder, as the first run left it, is where every case starts.
    const fs::path benutzt = erster.ordner;

    std::map<std::string, std::string> befund;  // file -> "" (named) or what happened instead
    std::vector<std::string> offen(dateien.begin(), dateien.end());
    int nr = 0;
    while (!offen.empty()) {
        std::vector<std::pair<std::string, Lauf>> gruppe;
        while (!offen.empty() && gruppe.size() < static_cast<std::size_t>(kNebeneinander)) {
            gruppe.emplace_back(offen.back(), lauf("fall" + std::to_string(++nr)));
            offen.pop_back();
        }
        for (auto& [datei, l] : gruppe) {
            fs::copy(benutzt, l.ordner, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            fs::remove(l.ordner / "Tix32.Log");
            starte(l);
        }
        for (auto& [datei, l] : gruppe) {
            if (!e2e_warte([&] { return gestartet(l); }, std::chrono::steady_clock::now() + std::chrono::seconds(60))) {
                befund[datei] = "the start did not come through";
                continue;
            }
            unbeschreibbar(l, datei);
            beendeMitSignal(*l.p);
        }
        for (auto& [datei, l] : gruppe) {
            if (befund.count(datei)) {
                l.p->kill();
                l.p->waitForFinished(5000);
                continue;
            }
            if (!l.p->waitForFinished(90000)) {
                befund[datei] = "the end did not come through";
                l.p->kill();
                l.p->waitForFinished(5000);
                continue;
            }
            if (!genannt(l, datei)) befund[datei] = "not named";
            else if (l.p->exitCode() != 0) befund[datei] = "named, but the end failed with code " + std::to_string(l.p->exitCode());
            else befund[datei] = "";
        }
    }
    // All of them at once: each is named, also those the end names while the box with the
    // first ones is open.
    Lauf alle = lauf("alle");
    fs::copy(benutzt, alle.ordner, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove(alle.ordner / "Tix32.Log");
    starte(alle);
    ASSERT_TRUE(e2e_warte([&] { return gestartet(alle); }, std::chrono::steady_clock::now() + std::chrono::seconds(60)));
    for (const std::string& datei : dateien) unbeschreibbar(alle, datei);
    beendeMitSignal(*alle.p);
    ASSERT_TRUE(alle.p->waitForFinished(90000)) << "the end did not come through";
    std::string zugleich;
    for (const std::string& datei : dateien)
        if (!genannt(alle, datei)) zugleich += "  " + datei + "\n";
    std::string gezeigt;
    for (const std::string& h : hinweise(alle)) gezeigt += "  " + h + "\n";
    EXPECT_EQ(zugleich, "") << "not named when all were unwritable at once; the notices:\n" << gezeigt
                            << e2e_ende(alle.ordner / "Tix32.Log", 60);

    std::string table;
    int still = 0;
    for (const auto& [datei, was] : befund) {
        table += "  " + datei + ": " + (was.empty() ? "named" : was) + "\n";
        if (!was.empty()) ++still;
    }
    std::fprintf(stderr, "write sweep, %zu files written at the end:\n%s", befund.size(), table.c_str());
    EXPECT_EQ(still, 0) << table;
}

}  // namespace

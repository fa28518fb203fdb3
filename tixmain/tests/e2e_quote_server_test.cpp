// The TCP quote server of the real main program under hostile local clients: the test is the
// feed, and a client of the test logs on and takes the quote lines while a thousand connections
// bring junk of every kind (random bytes, half frames, 1 MiB lines, NUL runs, silent clients)
// mixed with good log-ons. The program must serve the good clients throughout and end in order
// soon after SIGTERM.
#include "core/runtime/password_hash.h"
#include "formats/hapl_meldung.h"
#include "feeds/testing/loopback_client.h"
#include "formats/puffer_satz.h"
#include "tixmain/tests/e2e_fixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <limits>
#include <mutex>
#include <random>

namespace {

using namespace e2e;
using Uhr = std::chrono::steady_clock;

constexpr char kStart = '\x01';
constexpr char kEnde = '\x02';
const std::string kLogin = std::string(1, kStart) + "kunde:geheim/NMD=0" + kEnde;

// A free port of the loopback address for this run (tests run side by side take others).
uint16_t freierPort(std::vector<int>& offen)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        if (fd >= 0) ::close(fd);
        return 0;
    }
    offen.push_back(fd);  // held until both ports are chosen, so they differ
    return ntohs(a.sin_port);
}

// One client connection with reads under a deadline, which also logs on.
class Kunde : public feedtest::LoopbackKunde {
public:
    // The server asks for the login, takes it and answers with the symbol table.
    bool anmelden(Uhr::time_point bis)
    {
        const auto frage = rahmen(bis);
        if (!frage || *frage != "!;USER") return false;
        if (!senden(kLogin, bis)) return false;
        const auto tabelle = rahmen(bis);
        return tabelle && tabelle->rfind("!;T;0", 0) == 0;
    }
};

class TixmainKursServer : public TixmainDemoRoad {
protected:
    uint16_t kursPort = 0, signalPort = 0;

    // The demo folder with the quote server on: free ports, a user and its password.
    void serverOrdner()
    {
        // The demo feed trades on weekdays: the programs run in a time zone where it is one.
        const auto zeit = e2e_zeitwahl(std::time(nullptr), zonenDatei());
        ASSERT_TRUE(zeit) << "the time zone file was not written";
        env.insert("TZ", QString::fromStdString(zeit->tz));
        // The test is the feed: without an adapter the retrieval runs behind the notice that it
        // is missing.
        demoOrdner(false);
        std::vector<int> offen;
        kursPort = freierPort(offen);
        signalPort = freierPort(offen);
        for (int fd : offen) ::close(fd);
        ASSERT_NE(kursPort, 0);
        ASSERT_NE(signalPort, 0);
        // tcp.ini: on, the quote port twice, ticker kind "Name", the whole table.
        std::ofstream(programm / "tcp.ini", std::ios::binary)
            << "1\r\n" << kursPort << "\r\n" << kursPort << "\r\n6\r\n0\r\n";
        // The signal port stands in system.dat only.
        std::vector<std::string> zeilen;
        {
            std::istringstream in(e2e_lies(programm / "system.dat"));
            for (std::string z; std::getline(in, z);) zeilen.push_back(z);
        }
        ASSERT_GE(zeilen.size(), 90u);
        ASSERT_EQ(zeilen[89], "4002\r");
        zeilen[89] = std::to_string(signalPort) + "\r";
        {
            std::ofstream out(programm / "system.dat", std::ios::binary);
            for (const auto& z : zeilen) out << z << "\n";
        }
        // Outside the developer mode the start switches the quote lines off again.
        std::ofstream(programm / "entwickler.dat").close();
        std::ofstream(programm / "LorServer.uid", std::ios::binary) << "kunde\r\n";
        const fs::path pw = programm / "LorServer.pw";
        std::ofstream(pw, std::ios::binary) << "\r\n" << core::PasswortHash("geheim", 1000) << "\r\n";
        fs::permissions(pw, fs::perms::owner_read | fs::perms::owner_write);
    }
};

// What one junk connection does; every 50th connection is a good log-on instead.
enum class Art { Zufall, HalberRahmen, LangeZeile, NulFolge, Stumm, RahmenMix };

std::string junk(Art art, std::mt19937& zufall)
{
    std::string b;
    switch (art) {
    case Art::Zufall:
        b.resize(1 + zufall() % 4096);
        for (char& c : b) c = static_cast<char>(zufall());
        break;
    case Art::HalberRahmen: b = std::string(1, kStart) + "kunde:gehe"; break;
    case Art::LangeZeile: b = std::string(1 << 20, 'A') + "\r\n"; break;
    case Art::NulFolge: b = std::string(64 * 1024 + zufall() % 4096, '\0'); break;
    case Art::Stumm: break;
    case Art::RahmenMix:
        for (int i = 0; i < 20; ++i) {
            const std::string stueck[] = {std::string(1, kStart), std::string(1, kEnde), "USER=", "kunde", ":falsch",
                                          "ID=x", std::string(3, '\0'), ";", "/NMD=0", "!;USER"};
            b += stueck[zufall() % 10];
        }
        break;
    }
    return b;
}

// The kinds of junk a run cycles through.
struct Sturm {
    const char* name;
    std::vector<Art> arten;
};

void PrintTo(const Sturm& s, std::ostream* os) { *os << s.name; }

class TixmainKursServerSturm : public TixmainKursServer, public ::testing::WithParamInterface<Sturm> {};

// Ends and joins the test's threads however the test body is left.
struct Faeden {
    std::atomic<bool>& aus;
    std::vector<std::thread> t;
    ~Faeden()
    {
        aus = true;
        for (auto& f : t)
            if (f.joinable()) f.join();
    }
};

TEST_P(TixmainKursServerSturm, NeitherCrashesNorHoldsTheServerAndSigtermEndsItInOrder)
{
    const Sturm& sturm = GetParam();
    ASSERT_NO_FATAL_FAILURE(serverOrdner());
    if (IsSkipped()) return;
    starteTix(tix);
    const auto laeuft = [&] { return e2e_laeuft(static_cast<uint32_t>(tix.processId())); };
    // The server listens once the start has run; the good client logs on from its own address.
    Kunde gut;
    const auto start = Uhr::now();
    bool angemeldet = false;
    while (!angemeldet && Uhr::now() - start < std::chrono::seconds(60) && laeuft()) {
        if (gut.verbinden(kursPort, 2, Uhr::now() + std::chrono::seconds(2)))
            angemeldet = gut.anmelden(Uhr::now() + std::chrono::seconds(10));
        if (!angemeldet) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(angemeldet) << "the good client could not log on";
    ASSERT_TRUE(imLog("Abruf starten", std::chrono::seconds(30)));
    // One quote of every security into the main window, as the feed adapter hands them over;
    // false when the program did not take one of them within 5 s.
    const auto haupt = busPtr->findExact("VELTRAX/32");
    ASSERT_NE(haupt, 0u);
    int volumen = 0;
    long gesendet = 0;
    const auto kurse = [&] {
        ++volumen;
        bool alle = true;
        for (int i = 1; i <= e2e_anzahl; ++i) {
            formats::PufferSatz r;
            r.Volumen = static_cast<float>(volumen);
            r.Tradevolumen = 1;
            r.Letzter = static_cast<float>(e2e_kurse[i]) + 0.01f * static_cast<float>(volumen % 100);
            r.Geld = r.Letzter - 0.01f;
            r.Brief = r.Letzter + 0.01f;
            r.AenderungB = formats::kAenderungHandel;
            const formats::PufferBytes b = formats::PackPufferSatz(r);
            const bool ok = busPtr->sendCopyData(haupt, 0, formats::HaplMeldung::KopieKurse, static_cast<uint32_t>(i),
                                                 std::string(reinterpret_cast<const char*>(b.data()), b.size()), 5000)
                                .ok;
            if (ok) ++gesendet;
            alle = alle && ok;
        }
        return alle;
    };

    // The good client takes its quote lines in a thread of its own.
    std::atomic<bool> sturmVorbei{false}, aus{false};
    std::atomic<long> zeilenImSturm{0}, zeilen{0};
    // What the junk workers share lives longer than the threads, which are joined when faeden goes.
    constexpr int kVerbindungen = 1000;
    std::atomic<int> naechste{0}, grenze{kVerbindungen}, guteAnmeldungen{0}, guteVersuche{0}, fertig{0};
    std::mutex stummLock;
    std::vector<std::unique_ptr<Kunde>> stumme;
    Faeden faeden{aus, {}};
    faeden.t.emplace_back([&] {
        while (!aus) {
            const auto z = gut.rahmen(Uhr::now() + std::chrono::milliseconds(200));
            if (!z && gut.geschlossen()) break;
            if (!z || z->empty() || (*z)[0] == '!') continue;
            ++zeilen;
            if (!sturmVorbei) ++zeilenImSturm;
        }
    });

    // A thousand connections from four workers, from addresses of their own; every 50th is a
    // good log-on (from an address no other connection uses), which must be taken amid the junk.
    const auto arbeiter = [&](int w) {
        std::mt19937 zufall(static_cast<unsigned>(1234 + w));
        for (int i; !aus && (i = naechste++) < grenze;) {
            auto k = std::make_unique<Kunde>();
            const bool anmeldung = i % 50 == 49;
            const int von = anmeldung ? 0x100 + i / 50 % 250 : 10 + i % 200;
            if (!k->verbinden(kursPort, von, Uhr::now() + std::chrono::seconds(5))) continue;
            if (anmeldung) {
                ++guteVersuche;
                if (k->anmelden(Uhr::now() + std::chrono::seconds(10))) ++guteAnmeldungen;
                continue;
            }
            const Art art = sturm.arten[static_cast<std::size_t>(i) % sturm.arten.size()];
            k->senden(junk(art, zufall), Uhr::now() + std::chrono::seconds(2));
            if (art == Art::Stumm || art == Art::HalberRahmen) {
                // Left open: the server must close them itself.
                std::lock_guard<std::mutex> l(stummLock);
                stumme.push_back(std::move(k));
                if (stumme.size() > 100) stumme.erase(stumme.begin());
            }
        }
        ++fertig;
    };
    for (int w = 0; w < 4; ++w) faeden.t.emplace_back(arbeiter, w);
    // Quotes flow all through the junk, and the program takes every one at once.
    int gehalten = 0;
    while (fertig < 4 && laeuft()) {
        if (!kurse()) ++gehalten;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    sturmVorbei = true;
    if (!laeuft()) {
        tix.waitForFinished(5000);
        FAIL() << "tixmain ended during the junk" << (tix.exitStatus() == QProcess::CrashExit ? ": crashed" : "");
    }
    EXPECT_EQ(gehalten, 0) << "the program held quotes of the feed for 5 s during the junk";
    EXPECT_EQ(guteVersuche.load(), kVerbindungen / 50);
    EXPECT_EQ(guteAnmeldungen.load(), guteVersuche.load()) << "good log-ons amid the junk were refused";
    EXPECT_GT(zeilenImSturm.load(), 0) << "the good client got no quote line during the junk";

    // Right after the junk a new client logs on at once, and the first one has every line the
    // feed brought (the first after the activation may be held back).
    Kunde danach;
    ASSERT_TRUE(danach.verbinden(kursPort, 3, Uhr::now() + std::chrono::seconds(5)));
    EXPECT_TRUE(danach.anmelden(Uhr::now() + std::chrono::seconds(5))) << "no log-on right after the junk";
    kurse();
    EXPECT_TRUE(e2e_warte([&] { return zeilen >= gesendet - 1; }, Uhr::now() + std::chrono::seconds(10)))
        << "the good client got " << zeilen << " of " << gesendet << " quote lines";

    // SIGTERM while the junk goes on, silent clients connected: the orderly end within 5 s.
    grenze = std::numeric_limits<int>::max();
    for (int w = 0; w < 4; ++w) faeden.t.emplace_back(arbeiter, w);
    beendeMitSignal(tix);
    ASSERT_TRUE(tix.waitForFinished(5000)) << "tixmain did not end within 5 s of SIGTERM";
    EXPECT_EQ(tix.exitStatus(), QProcess::NormalExit) << "crashed";
    EXPECT_EQ(tix.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Junk, TixmainKursServerSturm,
    ::testing::Values(Sturm{"AllKinds", {Art::Zufall, Art::HalberRahmen, Art::LangeZeile, Art::NulFolge, Art::Stumm, Art::RahmenMix}},
                      Sturm{"NulRuns", {Art::NulFolge}}),
    [](const ::testing::TestParamInfo<Sturm>& i) { return std::string(i.param.name); });

}  // namespace

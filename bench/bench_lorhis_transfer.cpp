// A 50 MB history file over loopback: the QvLorhis server and client in this process (login,
// request, the data port, the copy in the client's folder), beside cat copying the same file.
#include "apps/history/lorhis_client.h"
#include "apps/history/lorhis_ini.h"
#include "apps/history/lorhis_server.h"
#include "core/runtime/password_hash.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t bltGroesse = 50u << 20;

// Holds the server's and the client's folder for one bench run and deletes both at the end. The
// process id in the name keeps two bench processes apart.
struct BltOrdner {
    std::filesystem::path basis, server, client;
    BltOrdner()
    {
        // QCoreApplication keeps references to argc and argv, so they must outlive this
        // constructor. An application that already exists is reused.
        static int argc = 1;
        static char name[] = "vx_bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        basis = std::filesystem::temp_directory_path() / ("vx-bench-lorhis-" + std::to_string(getpid()));
        server = basis / "srv";
        client = basis / "cli";
        std::filesystem::create_directories(server / "BASF");
        std::filesystem::create_directories(client);
        std::string b(bltGroesse, '\0');
        // The low byte of i * 131 repeats every 256 bytes; i >> 12 adds one per 4096-byte block,
        // so neighbouring blocks differ: byte 0 is 0 and byte 4096 is 1.
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = char(i * 131 + (i >> 12));
        std::ofstream(server / "BASF" / "20240105.QVT", std::ios::binary) << b;
    }
    ~BltOrdner()
    {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(basis, ec);
    }
};

void BM_LorhisTransfer50MB(benchmark::State& state)
{
    // Declared before the server, so the folder is removed only after the server is destroyed.
    BltOrdner o;
    lorhis::LorhisIni si;
    // Port 0 lets the system choose free ports, so the client reads the real numbers from the
    // server after starten.
    si.befehlsPort = si.datenPort = 0;
    si.geheimnis = core::PasswortHash("geheim", 1000);
    si.ordner = o.server.string() + "/";
    lorhis::HistorienServer server(si, [](const std::string&) {});
    std::string fehler;
    if (!server.starten(fehler)) return state.SkipWithError(fehler.c_str());
    // The current directory belongs to the whole process and the client's file names are relative
    // to it, so the old one is kept for the return after the loop.
    const auto vorher = std::filesystem::current_path();
    std::filesystem::current_path(o.client);
    std::ofstream("qvlorhis.mkt") << "BASF\\20240105.QVT\r\n";
    for (auto _ : state) {
        lorhis::LorhisIni ci;
        ci.befehlsPort = server.befehlsPort();
        ci.datenPort = server.datenPort();
        ci.geheimnis = "geheim";
        lorhis::HistorienClient c(ci, lorhis::Aufruf{"VELTRAX1", "qvlorhis.mkt", "qvlorhis.rep"});
        bool ok = false;
        // Must be set before Starten. One log text containing " ok" marks the iteration as
        // successful, and later texts cannot clear it.
        c.protokoll = [&](const std::string& t) { ok |= t.find(" ok") != std::string::npos; };
        c.Starten();
        if (!ok) return state.SkipWithError("Abruf fehlgeschlagen");
        state.PauseTiming();
        // Removes the copy and the report outside the timing, so that each iteration starts from
        // the same folder.
        std::filesystem::remove("BASF_20240105.QVT");
        std::filesystem::remove("qvlorhis.rep");
        state.ResumeTiming();
    }
    std::filesystem::current_path(vorher);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bltGroesse));
}
// The client pauses 0.5 s after its login by design; the figure includes it.
BENCHMARK(BM_LorhisTransfer50MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_Cat50MB(benchmark::State& state)
{
    BltOrdner o;
    const QString quelle = QString::fromStdString((o.server / "BASF" / "20240105.QVT").string());
    const QString ziel = QString::fromStdString((o.client / "kopie.QVT").string());
    for (auto _ : state) {
        QProcess cat;
        cat.setStandardOutputFile(ziel);
        cat.start("cat", {quelle});
        if (!cat.waitForFinished(60000) || cat.exitCode() != 0) return state.SkipWithError("cat fehlgeschlagen");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bltGroesse));
}
// Wall-clock time is needed because the copying happens in a child process, whose work this
// process's CPU time would miss.
BENCHMARK(BM_Cat50MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

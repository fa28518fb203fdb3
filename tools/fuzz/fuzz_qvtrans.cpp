// The order bridge's receive side: what a client sends before and after its log-on, in several
// reads, and every command line the bridge takes apart once logged on.
#include "apps/orderbridge/bridge_core.h"
#include "core/runtime/runtime_error.h"
#include "formats/qvtrans_link.h"
#include "platform/broker/sim_broker.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

// Stands in for the network: it reports Verbunden at every query and drops whatever the bridge
// sends, so no real socket is opened.
struct Sockel : bridge::Sockel {
    int zustand() const override { return bridge::Verbunden; }
    void lauschen(uint16_t, bool) override {}
    void schliessen() override {}
    void senden(const std::string&) override {}
    std::string lokaleAdresse() const override { return "127.0.0.1"; }
};

// The loop runs one step past the end so that the last field is stored too: "A;;B" gives "A", ""
// and "B", and an empty line gives one empty field.
std::vector<std::string> felder(std::string_view zeile)
{
    std::vector<std::string> f;
    std::size_t a = 0;
    for (std::size_t i = 0; i <= zeile.size(); ++i)
        if (i == zeile.size() || zeile[i] == ';') {
            f.emplace_back(zeile.substr(a, i - a));
            a = i + 1;
        }
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // Called only for its clearing of the folder, so that no file from the previous input meets
    // the new bridge.
    vxfuzz::AlsDatei("leer", data, 0);
    Sockel sockel;
    platform::broker::SimBroker tws;
    bridge::Bruecke b(sockel, tws, vxfuzz::Ordner());
    const auto stuecke = vxfuzz::Stuecke(data, size);
    for (const std::string_view s : stuecke) {
        // The try sits inside the loop, so a run-time error ends one piece and the next still
        // reaches the same bridge.
        try {
            b.datenEingang(std::string(s));
        } catch (const core::RuntimeError&) {
        }
    }
    for (const std::string_view s : stuecke) {
        try {
            b.verarbeiten(felder(s));
            tws.ausliefern();
        } catch (const core::RuntimeError&) {
        }
    }
    return 0;
}

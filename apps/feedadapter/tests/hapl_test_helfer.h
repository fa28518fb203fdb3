// Test doubles of the adapter's outside world: a window way that records what the adapter
// sends and posts, and a feed buffer library kept in memory.
#pragma once
#include "apps/feedadapter/hapl_adapter.h"
#include "core/testing/program_folder_test.h"
#include "formats/hapl_meldung.h"

#include <map>
#include <string>
#include <vector>

namespace haplt {

struct Gesendet {
    hapl::Handle an = 0;
    int32_t wParam = 0;
    uint32_t dwData = 0;
    std::string bytes;
};
struct Gepostet {
    hapl::Handle an = 0;
    uint32_t msg = 0;
    int32_t wParam = 0, lParam = 0;
};

class RecordingWeg : public hapl::Fensterweg {
public:
    std::map<std::string, hapl::Handle> fenster;  // caption -> handle
    std::vector<Gesendet> kopien;
    std::vector<Gepostet> posts;
    int suchen = 0;
    hapl::Handle suche(std::string_view start) override
    {
        ++suchen;
        for (const auto& [caption, h] : fenster)
            if (caption.compare(0, start.size(), start) == 0) return h;
        return 0;
    }
    bool post(hapl::Handle to, uint32_t msg, int32_t w, int32_t l) override
    {
        posts.push_back({to, msg, w, l});
        return to != 0;
    }
    bool sendCopyData(hapl::Handle to, int32_t w, uint32_t dw, std::string_view b) override
    {
        kopien.push_back({to, w, dw, std::string(b)});
        return to != 0;
    }
};

class SpeicherBibliothek : public hapl::Pufferbibliothek {
public:
    // As many records as the real library holds.
    static constexpr std::size_t kPlaetze = std::size_t(formats::kMaxWertpapiere) + 1;
    std::vector<formats::PufferSatz> saetze = std::vector<formats::PufferSatz>(kPlaetze);
    std::vector<std::array<formats::PufferSatz, 6>> schnapp = std::vector<std::array<formats::PufferSatz, 6>>(kPlaetze);
    int16_t wpz = 0;
    std::vector<std::string> bloecke;
    formats::PufferSatz getpuffer(int16_t n) override { return saetze.at(std::size_t(n)); }
    void putpuffer(const formats::PufferSatz& s, int16_t n) override { saetze.at(std::size_t(n)) = s; }
    formats::PufferSatz getpufferblock(int16_t s, int16_t k) override { return schnapp.at(std::size_t(s)).at(std::size_t(k)); }
    int16_t holwpz() override { return wpz; }
    void setzewpz(int16_t n) override { wpz = n, mitPuffer = 0; }
    void setzewpzmitpuffer(int16_t n) override { wpz = n, mitPuffer = -1; }
    std::vector<std::string> keys, tickers;
    int16_t mitPuffer = -2;
    void wpktos(std::string_view k, int16_t) override { keys.emplace_back(k); }
    void wpktos2(std::string_view t, int16_t) override { tickers.emplace_back(t); }
    std::string stowpk(int16_t) override { return std::string(18, '\0'); }
    std::string stowpk2(int16_t) override { return std::string(9, '\0'); }
    void server(std::string_view b, int16_t laenge, int16_t) override { bloecke.emplace_back(b.substr(0, std::size_t(laenge))); }
    void holfound(int32_t& f, int32_t& s) override { f = s = 0; }
    float qvx3_32version() override { return 5.22f; }
};

// An adapter hooked in, with the main program's window 77 known.
class AdapterTest : public vxtest::ProgramFolderTest {
protected:
    RecordingWeg weg;
    hapl::Protokoll prot;
    SpeicherBibliothek lib;
    hapl::Adapter adapter{weg, prot};

    void SetUp() override
    {
        vxtest::ProgramFolderTest::SetUp();
        weg.fenster["VELTRAX/32 Hauptfenster"] = 77;
        adapter.bibliothek = &lib;
        adapter.HauptHandle = 77;
        adapter.hook_an();
        prot.leeren();
    }
    bool hatZeile(const std::string& zeile) const
    {
        for (const auto& z : prot.zeilen())
            if (z == zeile) return true;
        return false;
    }
    int zaehleEnde(const std::string& ende) const
    {
        int n = 0;
        for (const auto& z : prot.zeilen())
            if (z.size() >= ende.size() && z.compare(z.size() - ende.size(), ende.size(), ende) == 0) ++n;
        return n;
    }
    // A data-server item for security s with the given last price.
    void item(int32_t s, float letzter, int32_t volumen = 0)
    {
        hapl::ItemSatz i;
        i.Wertpapier = s;
        i.Aenderung = 1;
        i.Letzter = letzter;
        i.Volumen = volumen;
        const auto b = hapl::PackItemSatz(i);
        adapter.kopierdaten(formats::HaplMeldung::KopieItem, 0,
                            std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    }
    void anfrage() { adapter.nachricht(formats::HaplMeldung::WM_QVREQUEST, 0, 0); }
    static std::vector<formats::PufferSatz> satzlauf(const std::string& b)
    {
        std::vector<formats::PufferSatz> r;
        for (std::size_t o = 0; o + 48 <= b.size(); o += 48)
            r.push_back(formats::UnpackPufferSatz(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()) + o, 48)));
        return r;
    }
};

}  // namespace haplt

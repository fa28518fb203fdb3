#include "apps/feedadapter/demo_server.h"
#include "core/damaged_files.h"

#include "core/indicator_library.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "libs/feedbuffer/qvx3_32.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace hapl {

namespace {

class DlDemoPuffer final : public DemoPuffer {
public:
    DlDemoPuffer() : lib_(kPufferbibliothekDatei) {}
    void putpuffer(const formats::PufferSatz& satz, int16_t k) override
    {
        const formats::PufferBytes b = formats::PackPufferSatz(satz);
        lib_.Routine<void(const uint8_t*, int16_t)>(e_putpuffer, "putpuffer")(b.data(), k);
    }
    void setpufferblock(const formats::PufferSatz& satz, int16_t k, int16_t slot) override
    {
        const formats::PufferBytes b = formats::PackPufferSatz(satz);
        lib_.Routine<void(const uint8_t*, int16_t, int16_t)>(e_setpufferblock, "setpufferblock")(b.data(), k, slot);
    }
    void putflag(int16_t wert, int16_t n) override
    {
        lib_.Routine<void(const int16_t*, int16_t)>(e_putflag, "putflag")(&wert, n);
    }

private:
    tix::Bibliothek lib_;
    // Each routine is looked up once: the feed calls them per quote.
    void* e_putpuffer = nullptr;
    void* e_setpufferblock = nullptr;
    void* e_putflag = nullptr;
};

// Whole-number value of a text, kept within the securities the library can hold.
int16_t demo_anzahlWert(std::string_view text)
{
    const double v = core::Int(core::Val(text));
    return int16_t(std::clamp(v, 0.0, double(qvx3::kMaxWertpapiere)));
}

// The numbers of qvdemo.dat: separated by line ends, blanks, tabs or commas.
std::vector<std::string> demo_zahlen(const std::string& bytes)
{
    std::vector<std::string> r;
    std::string w;
    for (char c : bytes) {
        if (c == '\r' || c == '\n' || c == ' ' || c == ',' || c == '\t') {
            if (!w.empty()) r.push_back(w), w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) r.push_back(w);
    return r;
}

}  // namespace

std::unique_ptr<DemoPuffer> LadeDemoPuffer()
{
    return std::make_unique<DlDemoPuffer>();
}

DemoServer::DemoServer(Adapter& adapter, Protokoll& prot, DemoPuffer& puffer)
    : adapter_(adapter), prot_(prot), puffer_(puffer)
{
    auto gen = std::make_shared<std::mt19937>(std::random_device{}());
    zufall = [gen] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gen); };
}

void DemoServer::schritt(const std::function<void()>& fn)
{
    core::StepWith(
        [&](const core::RuntimeError& e) {
            prot_.zeile("F:Demo " + e.text());
            return std::string();
        },
        fn);
}

int32_t DemoServer::intervall() const
{
    // Qt timers take 0 as "as fast as possible"; keep at least 1 ms.
    if (const core::Zahlpruefung p = core::PruefeZahltext(text1, kDemoZahl))
        intervall_ = int32_t(std::clamp(core::Int(*p.wert), 1.0, 2147483647.0));
    return intervall_;
}

int32_t DemoServer::jeTick()
{
    if (const core::Zahlpruefung p = core::PruefeZahltext(text2, kDemoZahl)) jeTick_ = int32_t(core::Int(*p.wert));
    return jeTick_;
}

void DemoServer::laden()
{
    geladen = true;
    startStop();
}

void DemoServer::startStop()
{
    if (DemoLaeuft == 1) {
        DemoLaeuft = 0;
        if (timerStoppen) timerStoppen();
        command1 = "START";
        return;
    }
    DemoLaeuft = 1;
    if (timerStarten) timerStarten(intervall());
    command1 = "STOP";

    std::string zeile = adapter_.kommandozeile;
    std::transform(zeile.begin(), zeile.end(), zeile.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    const std::size_t p = zeile.find("DEMO");
    int16_t n = p != std::string::npos ? demo_anzahlWert(std::string_view(zeile).substr(p + 4))
                                       : demo_anzahlWert(zeile.size() > 3 ? std::string_view(zeile).substr(3) : "");
    if (adapter_.WpAnzahl != 0 && adapter_.WpAnzahl < n) n = adapter_.WpAnzahl;
    if (n == 0) n = 20;

    if (!core::fs::IsFile(kDemoDatei)) {
        std::string text = core::StrTrim(int32_t(n)) + "\r\n";
        for (int16_t k = 1; k <= n; ++k) text += "1000 1\r\n";
        adapter_.WpAnzahl = n;
        adapter_.Tickerliste.assign(std::size_t(n) + 1, std::string());
        adapter_.Puffersaetze.assign(std::size_t(n) + 1, formats::PufferSatz{});
        // A file that cannot be written (a full disk) leaves the demo on these prices.
        schritt([&] { core::fs::ReplaceFile(kDemoDatei, text); });
        if (!core::fs::IsFile(kDemoDatei)) {
            uebernehmen(text);
            return;
        }
    }
    einlesen();
}

void DemoServer::einlesen()
{
    const auto bytes = datei_.Read(kDemoDatei);
    if (!bytes) core::raiseError(core::err::DateiNichtGefunden);
    uebernehmen(*bytes);
}

void DemoServer::uebernehmen(const std::string& bytes)
{
    eigeneBytes_ = bytes;
    const std::vector<std::string> z = demo_zahlen(bytes);
    // A price or step no price can be reads as 0 and the file is named once, so INF or 1e40 never
    // reaches the buffer the main program takes its quotes from.
    std::string erster;
    int32_t abgelehnt = 0;
    auto wert = [&](std::size_t i) {
        if (i >= z.size()) return 0.0;
        const core::Zahlpruefung p = core::PruefeZahltext(z[i], core::zahlbereich::Kurs);
        if (p) return *p.wert;
        if (abgelehnt++ == 0) erster = "Zahl " + core::StrTrim(int32_t(i + 1)) + ": " + z[i] + " " + p.grund;
        return 0.0;
    };
    const int16_t n = demo_anzahlWert(z.empty() ? std::string() : z[0]);
    adapter_.WpAnzahl = n;
    Demopuffer.assign(std::size_t(n) + 1, formats::PufferSatz{});
    Demoschritt.assign(std::size_t(n) + 1, 0.0f);
    for (int16_t k = 1; k <= n; ++k) {
        Demopuffer[std::size_t(k)].Letzter = float(wert(std::size_t(2 * k - 1)));
        Demoschritt[std::size_t(k)] = float(wert(std::size_t(2 * k)));
    }
    // Named before the buffer is filled: a buffer library that refuses the records raises.
    if (abgelehnt > 0)
        tix::DateiBeschaedigt(kDemoDatei, std::string("Die Datei ") + kDemoDatei + " (Demokurse) ist beschädigt: " + erster +
                                              (abgelehnt > 1 ? " (und " + core::StrTrim(abgelehnt - 1) + " weitere)" : std::string()) +
                                              ". Diese Kurse beginnen bei 0.");
    for (int16_t k = 1; k <= n; ++k) {
        auto& r = Demopuffer[std::size_t(k)];
        r.Volumen = 0;
        r.Geld = r.Letzter - float(zufall());
        r.Brief = float(zufall()) + r.Letzter;
        r.Geldgroesse = 5;
        r.Briefgroesse = 5;
        r.AenderungB = 3;
        // Marked changed for the displays as a feed's decoder marks it (the ticker tape).
        r.AenderungA = formats::kAenderungKurs | formats::kAenderungHandel;
        puffer_.putpuffer(r, k);
        puffer_.putflag(1, 1);
    }
}

void DemoServer::tick()
{
    int32_t m = 0;
    bool weiter = true;
    bool shown = false;
    int32_t von = 1, bis = 0;
    schritt([&] { m = std::min<int32_t>(jeTick(), 10); });
    schritt([&] { weiter = aktiv; });
    if (weiter) {
        schritt([&] { shown = fensterNormal ? fensterNormal() : true; });
        schritt([&] {
            // The records the demo holds bound the range, whatever the feed start set WpAnzahl to.
            const int32_t n = std::min<int32_t>(adapter_.WpAnzahl, anzahl());
            if (ZufallsFolge != 0 && n > 0) {
                von = bis = std::clamp(int32_t(core::Int(zufall() * n + 1)), 1, n);
            } else {
                von = 1, bis = n;
            }
        });
        schritt([&] {
            const auto bytes = datei_.Read(kDemoDatei);
            if (bytes && *bytes != eigeneBytes_) {
                weiter = false;
                einlesen();
            }
        });
    }
    if (weiter) {
        schritt([&] {
            if (shown) picture1.clear();
        });
        // The library has five snapshot slots per security; slots beyond them are not written.
        const int32_t anzahlSlots = std::min<int32_t>(m, qvx3::kSchnappschussSlots);
        const float c = Trendmodus == 1 ? 0.8f : Trendmodus == 2 ? 0.2f : 0.5f;
        for (int32_t k = von; k <= bis; ++k) {
            schritt([&] {
                auto& r = Demopuffer.at(std::size_t(k));
                const float rz = float(zufall());
                r.Volumen = r.Volumen + float(k);
                r.Letzter = r.Letzter + (rz - c) * Demoschritt.at(std::size_t(k)) / 100.0f;
                if (shown) picture1.push_back({r.Letzter, r.Volumen});
                r.Geld = r.Letzter - float(zufall());
                r.Brief = float(zufall()) + r.Letzter;
                r.Geldgroesse = float(core::Int(zufall() * 100));
                r.Briefgroesse = float(core::Int(zufall() * 100));
                r.AenderungB = 2;
                r.AenderungA |= formats::kAenderungHandel;
                r.Schnappschuesse = 1;
                puffer_.setpufferblock(r, int16_t(k), 1);
                for (int32_t v = 2; v <= anzahlSlots; ++v) {
                    r.Schnappschuesse = int16_t(v);
                    r.Volumen = r.Volumen + float(k);
                    puffer_.setpufferblock(r, int16_t(k), int16_t(v));
                }
                puffer_.putpuffer(r, int16_t(k));
            });
        }
        schritt([&] { puffer_.putflag(1, 1); });
    }
    adapter_.Sendekurse();
}

void DemoServer::manuell()
{
    if (DemoLaeuft == 1) startStop();
}

void DemoServer::intervallGeaendert(const std::string& text)
{
    text1 = text;
    if (DemoLaeuft == 1 && timerStarten) timerStarten(intervall());
}

bool DemoServer::entladen()
{
    if (!geladen) return false;
    if (timerStoppen) timerStoppen();
    DemoLaeuft = 0;
    const int16_t n = anzahl();
    std::string text = core::StrTrim(int32_t(n)) + "\r\n";
    for (int16_t k = 1; k <= n; ++k)
        text += core::Str(Demopuffer[std::size_t(k)].Letzter) + "\r\n" + core::Str(Demoschritt[std::size_t(k)]) + "\r\n";
    // On a full disk the replacement fails and the file keeps the prices it had.
    schritt([&] {
        core::fs::ReplaceFile(kDemoDatei, text);
        eigeneBytes_ = text;
    });
    geladen = false;
    return true;
}

}  // namespace hapl

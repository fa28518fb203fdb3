#include "charts/settings/window_settings.h"

#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_file.h"
#include "data/securities/wp_satz.h"
#include "formulas/windows/volume_parameters.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace tix {

DododeruFensterDaten DododeruWavest;

namespace wavest_hooks {
std::function<bool(int16_t, WavestPlatzSatz&)> HolePlatz;
std::function<bool(int16_t, const WavestPlatzSatz&)> SetzePlatz;
}  // namespace wavest_hooks

namespace vanaly_hooks {
std::function<bool(int16_t, int32_t&, int32_t&)> HolePlatz;
}  // namespace vanaly_hooks

namespace {

constexpr int32_t kTwipsProPixel = 15;

// One value a line. A file that ends early leaves the fields of the missing lines as they were.
class wsLeser {
public:
    explicit wsLeser(const std::string& pfad) : r_(pfad) {}
    bool text(std::string& s)
    {
        auto z = r_.line();
        if (!z) return false;
        const auto a = z->find_first_not_of(' ');
        s = a == std::string::npos ? std::string() : z->substr(a);
        return true;
    }
    template <typename T>
    bool zahl(T& v)
    {
        std::string s;
        if (!text(s)) return false;
        const double d = core::Val(s);
        if constexpr (std::is_same_v<T, float>) v = static_cast<float>(d);
        else if constexpr (std::is_same_v<T, int16_t>) {
            if (d >= -32768.5 && d < 32767.5) v = core::CInt(d);
        } else if (d >= -2147483648.5 && d < 2147483647.5) {
            v = core::CLng(d);
        }
        return true;
    }
    void weiter(int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i) text(s);
    }

private:
    core::TextReader r_;
};

std::string wsN(int32_t v) { return core::form::N(v); }

std::string wsVanalyPfad(int16_t setup) { return Basispfad + "vanaly" + std::to_string(setup) + ".dat"; }

std::string wsOrdner(int16_t wp)
{
    return wp >= 0 && static_cast<std::size_t>(wp) < WPOrdner.size() ? WPOrdner[static_cast<std::size_t>(wp)] : std::string();
}

}  // namespace

// ---------------------------------------------------------------- wavest1.dat

void SchreibWavestFenster(int16_t)
{
    try {
        core::TextWriter w(Basispfad + "wavest1.dat");
        for (int16_t i = 1; i <= 5; ++i) {
            WavestPlatzSatz& p = DododeruWavest.Platz[static_cast<std::size_t>(i)];
            WavestPlatzSatz offen;
            if (wavest_hooks::HolePlatz && wavest_hooks::HolePlatz(i, offen)) {
                p.Oben = offen.Oben;
                p.Links = offen.Links;
            }
            for (int32_t v : {p.Oben, p.Links, p.Breite, p.Hoehe}) w.line(wsN(v));
            for (int k = 0; k < 6; ++k) w.line("");
        }
        for (std::size_t i = 1; i <= 5; ++i) {
            const WavestAutoSatz& a = DododeruWavest.Auto[i];
            w.line(wsN(a.Reserve1));
            w.line(wsN(a.AbSignal));
            w.line(wsN(a.Autostop));
            w.line(a.Reserve2);
            w.line(a.TradeID);
            w.line(wsN(a.BisSignal));
            w.line("");
        }
        w.commit();
    } catch (const std::exception&) {
        // Like the setup file itself: a side file that cannot be written is left as it was.
    }
}

void LiesWavestFenster(int16_t)
{
    const std::string pfad = Basispfad + "wavest1.dat";
    if (DateiDa(pfad) == 0) return;
    wsLeser r(pfad);
    for (int16_t i = 1; i <= 5; ++i) {
        WavestPlatzSatz p = DododeruWavest.Platz[static_cast<std::size_t>(i)];
        r.zahl(p.Oben);
        r.zahl(p.Links);
        r.zahl(p.Breite);
        r.zahl(p.Hoehe);
        r.weiter(6);
        // An open window places itself (its resize stores the place); a closed one finds it here.
        if (!(wavest_hooks::SetzePlatz && wavest_hooks::SetzePlatz(i, p))) DododeruWavest.Platz[static_cast<std::size_t>(i)] = p;
    }
    for (int16_t i = 1; i <= 5; ++i) {
        WavestAutoSatz& a = DododeruWavest.Auto[static_cast<std::size_t>(i)];
        r.zahl(a.Reserve1);
        if (r.zahl(a.AbSignal) && a.AbSignal == 0) a.AbSignal = 1;
        r.zahl(a.Autostop);
        r.text(a.Reserve2);
        if (r.text(a.TradeID) && a.TradeID.empty()) a.TradeID = "WAVE" + std::to_string(i);
        if (r.zahl(a.BisSignal) && a.BisSignal < 1) a.BisSignal = 30;
        r.weiter(1);
    }
}

// ---------------------------------------------------------------- vanaly<i>.dat

void SchreibVanaly(int16_t setup)
{
    try {
        core::TextWriter w(wsVanalyPfad(setup));
        for (int16_t n = 1; n <= 5; ++n) {
            VaParamSatz& p = VaParameter[static_cast<std::size_t>(n)];
            if (p.WP != 0 && vanaly_hooks::HolePlatz) {
                int32_t oben = p.Oben, links = p.Links;
                if (vanaly_hooks::HolePlatz(n, oben, links)) {
                    p.Oben = oben;
                    p.Links = links;
                }
            }
            w.line(wsOrdner(p.WP));
            w.line(wsN(p.Modus));
            w.line(wsN(p.WP));
            w.line(wsN(p.Puffer));
            w.line(core::form::K(p.Step));
            w.line(wsN(p.Anzahl));
            w.line(wsN(p.TimerSek));
            for (int32_t v : {p.Oben, p.Links, p.Breite, p.Hoehe}) w.line(wsN(v));
        }
        for (std::size_t n = 1; n <= 5; ++n) w.line(wsN(VaParameter[n].Diagramm));
        for (std::size_t n = 1; n <= 5; ++n) {
            w.line(wsN(VaParameter[n].TickVon));
            w.line(wsN(VaParameter[n].TickBis));
        }
        w.commit();
    } catch (const std::exception&) {
    }
}

void LiesVanaly(int16_t setup)
{
    const std::string pfad = wsVanalyPfad(setup);
    if (DateiDa(pfad) != -1) return;
    wsLeser r(pfad);
    for (std::size_t n = 1; n <= 5; ++n) {
        VaParamSatz& p = VaParameter[n];
        std::string ordner;
        const bool da = r.text(ordner);
        r.zahl(p.Modus);
        r.zahl(p.WP);
        r.zahl(p.Puffer);
        r.zahl(p.Step);
        r.zahl(p.Anzahl);
        r.zahl(p.TimerSek);
        r.zahl(p.Oben);
        r.zahl(p.Links);
        r.zahl(p.Breite);
        r.zahl(p.Hoehe);
        p.Zeiger = 0;
        p.Geladen = 0;
        if (!da) continue;
        // The security is found again by its folder when it was renumbered since.
        const std::string gesucht = core::StoredToPath(ordner);
        const auto gleich = [&](int16_t wp) { return core::StoredToPath(wsOrdner(wp)) == gesucht; };
        if (!(p.WP > 0 && gleich(p.WP))) {
            p.WP = 0;
            for (int16_t j = 1; !gesucht.empty() && j <= WPAnzahl[0]; ++j)
                if (gleich(j)) {
                    p.WP = j;
                    break;
                }
        }
    }
    for (std::size_t n = 1; n <= 5; ++n) r.zahl(VaParameter[n].Diagramm);
    for (std::size_t n = 1; n <= 5; ++n) {
        r.zahl(VaParameter[n].TickVon);
        r.zahl(VaParameter[n].TickBis);
    }
    // Opened after the whole file is read, so that each window is laid out and computed with
    // its own diagram type and tick range.
    for (int16_t n = 1; n <= 5; ++n)
        if (VaParameter[static_cast<std::size_t>(n)].WP > 0 && va_hooks::va_fenster) {
            try {
                va_hooks::va_fenster(n, 1);
            } catch (const std::exception&) {
            }
        }
}

// ---------------------------------------------------------------- layout

VanalyAnordnung VanalyLayout(int16_t n, const VanalyMasse& m, int16_t laden)
{
    VanalyAnordnung a;
    if (m.minimiert || n < 1 || n > 5) return a;
    a.geaendert = true;
    VaParamSatz& p = VaParameter[static_cast<std::size_t>(n)];
    const int32_t h = m.knopfHoehe;
    const int32_t w = m.innenBreite;
    const int32_t hoehe = std::max<int32_t>(1, m.innenHoehe - h);
    for (VanalyRechteck* r : {&a.Pesgo1, &a.Pepso1}) {
        r->oben = h;
        r->hoehe = hoehe;
    }
    const auto seitlich = [](VanalyRechteck& r, int32_t links, int32_t breite) {
        r.links = links;
        r.breite = breite;
        r.gesetzt = true;
    };
    switch (p.Diagramm) {
    case 0: seitlich(a.Pesgo1, 0, w); break;
    case 1: seitlich(a.Pepso1, 0, w); break;
    case 2:
        seitlich(a.Pesgo1, 0, w / 2);
        seitlich(a.Pepso1, w / 2, w / 2);
        break;
    default: break;
    }
    a.Command1Breite = w / 2;
    a.Command2Breite = w / 2;
    a.Command2Links = w / 2;
    if (m.maximiert) {
        a.Schrift = 2;
    } else {
        const int32_t hp = m.aussenHoehe / kTwipsProPixel, bp = m.aussenBreite / kTwipsProPixel;
        a.Schrift = hp < 200 || bp < 320 ? 0 : hp > 400 && bp > 640 ? 2 : 1;
    }
    if (p.Diagramm == 2 && a.Schrift > 0) --a.Schrift;
    if (laden == 0) {
        p.Breite = m.aussenBreite;
        p.Hoehe = m.aussenHoehe;
        p.Oben = m.oben;
        p.Links = m.links;
    }
    return a;
}

void ResetWindowSettings()
{
    DododeruWavest = {};
    wavest_hooks::HolePlatz = nullptr;
    wavest_hooks::SetzePlatz = nullptr;
    vanaly_hooks::HolePlatz = nullptr;
}

}  // namespace tix

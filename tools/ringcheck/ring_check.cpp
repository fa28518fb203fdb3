#include "tools/ringcheck/ring_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/program_exit.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/bar_resume.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/ring_check.h"
#include "data/quotes/time_grid.h"
#include "data/securities/folder_reader.h"
#include "data/securities/wp_satz.h"
#include "tixmain/start/pointer_check.h"
#include "tixmain/start/startup_loader.h"

namespace tix {

namespace {

// A tick stamped this soon after a bar's start may still belong to the bar before: the bar
// closes at the first second after its end.
constexpr double rc_Schliesszeit = 5.0 / 86400.0;

std::string rc_zahl(double v) { return core::StrTrim(v); }

std::string rc_name(int16_t wp)
{
    const std::string o = OrdnerVonWP(wp);
    const auto p = o.find_last_of('/', o.size() > 1 ? o.size() - 2 : 0);
    std::string n = p == std::string::npos ? o : o.substr(p + 1);
    while (!n.empty() && n.back() == '/') n.pop_back();
    return n;
}

bool rc_endlich(std::initializer_list<float> werte)
{
    return std::all_of(werte.begin(), werte.end(), [](float v) { return std::isfinite(v); });
}

// The ticks of the ring in ring order (oldest first), checked one by one.
std::vector<TickSatz> rc_ticks(int16_t wp, RingBefund& b, bool& ringVoll)
{
    std::vector<TickSatz> r;
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    std::vector<TickSatz> slots;
    const int e = core::Quiet([&] {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        const int64_t n = std::min<int64_t>(f.countAtOpen(), std::max(s.TickKapazitaet, 0));
        std::vector<uint8_t> bytes(static_cast<size_t>(n) * kTickSatzBytes);
        if (n > 0) f.readRun(1, bytes);
        for (int64_t i = 0; i < n; ++i)
            slots.push_back(UnpackTickSatz(std::span<const uint8_t>(bytes).subspan(static_cast<size_t>(i) * kTickSatzBytes, kTickSatzBytes)));
    });
    if (e != 0 || slots.empty()) return r;
    const auto c = static_cast<int32_t>(slots.size());
    const auto zeit = [&](int32_t slot) { return slots[static_cast<size_t>(slot - 1)].Datum; };
    // The newest tick written, as the next start finds it.
    const int32_t p = s.TickZeiger;
    const int32_t neu = (p < 1 || p > c) ? TickZeigerOhneZeiger(c, zeit) : TickZeigerSuche(p, c, zeit);
    if (neu != p) ++b.zeigerZurueck;
    if (neu < 1) return r;
    const double spaetestens = core::clock::Now() + 2.0 / 1440.0;
    const TickSatz* vorher = nullptr;
    for (int32_t k = 1; k <= c; ++k) {
        const int32_t slot = (neu + k - 1) % c + 1;
        const TickSatz& t = slots[static_cast<size_t>(slot - 1)];
        const std::string wo = rc_name(wp) + " trades.re2 Satz " + std::to_string(slot) + ": ";
        if (t.Datum == 0 && t.Kurs == 0 && t.Volumen == 0) {
            if (vorher) b.fehler.push_back(wo + "leer zwischen gespeicherten Ticks");
            continue;
        }
        if (k == 1) ringVoll = true;
        ++b.ticks;
        if (!rc_endlich({t.Kurs, t.Volumen}) || !std::isfinite(t.Datum)) b.fehler.push_back(wo + "keine Zahl");
        else if (!(t.Kurs > 0)) b.fehler.push_back(wo + "Kurs " + rc_zahl(t.Kurs));
        else if (!(t.Volumen > 0)) b.fehler.push_back(wo + "Menge " + rc_zahl(t.Volumen));
        else if (!(t.Datum > 1) || t.Datum > spaetestens) b.fehler.push_back(wo + "Zeit " + rc_zahl(t.Datum));
        else if (vorher && t.Datum + kTickRueckschrittTage < vorher->Datum)
            b.fehler.push_back(wo + "mehr als einen Tag älter als der Tick davor");
        else if (vorher && t.Datum + 1e-9 < vorher->Datum) ++b.zurueckInDerZeit;
        vorher = &t;
        r.push_back(t);
    }
    return r;
}

// The prices and volume of the ticks of one bar span, as the bar must hold them.
struct RcSoll {
    float open = 0, hoch = 0, tief = 0, last = 0;
    double volumen = 0;
    int32_t anzahl = 0;
};

RcSoll rc_soll(std::vector<TickSatz>::const_iterator von, std::vector<TickSatz>::const_iterator bis)
{
    RcSoll s;
    for (auto it = von; it != bis; ++it) {
        if (!(it->Kurs > 0)) continue;
        if (s.anzahl++ == 0) s.open = s.hoch = s.tief = it->Kurs;
        s.hoch = std::max(s.hoch, it->Kurs);
        s.tief = std::min(s.tief, it->Kurs);
        s.last = it->Kurs;
        s.volumen += it->Volumen;
    }
    return s;
}

// What of the closed bar differs from its ticks, empty when nothing does.
std::string rc_abweichung(const KursSatz& bar, const RcSoll& s)
{
    std::string a;
    const auto feld = [&](const char* name, float ist, float soll) {
        if (ist != soll) a += std::string(a.empty() ? "" : ", ") + name + " " + rc_zahl(ist) + " statt " + rc_zahl(soll);
    };
    if (bar.Open != 0) feld("Open", bar.Open, s.open);
    feld("High", bar.High, s.hoch);
    feld("Low", bar.Low, s.tief);
    feld("Last", bar.Last, s.last);
    if (std::fabs(bar.IntVol - s.volumen) > std::max(0.5, s.volumen * 1e-6))
        a += std::string(a.empty() ? "" : ", ") + "Volumen " + rc_zahl(bar.IntVol) + " statt " + rc_zahl(s.volumen);
    return a;
}

// Each stored bar of interval k: its own range, then the ticks of its span against it; a closed
// span that holds ticks must have its bar.
void rc_balken(int16_t wp, int16_t k, const std::vector<TickSatz>& ticks, double abgedecktAb, RingBefund& b)
{
    const IntervallSatz& iv = IntervallTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp)];
    if (iv.Kapazitaet < 1 || iv.IntervallMinuten <= 0) return;
    const std::string datei = "kurs" + std::to_string(k) + ".rel";
    const double jetzt = core::clock::Now();
    const double neuester = ticks.empty() ? 0.0 : ticks.back().Datum;
    const bool tag = iv.IntervallMinuten >= WPTabelle[static_cast<size_t>(wp)].DauerMinuten;
    core::Quiet([&] {
        KursLeser leser(KursDateiName(wp, k), iv.Kapazitaet);
        for (int32_t slot = 1; slot <= iv.Kapazitaet; ++slot) {
            const KursSatz bar = UnpackKursSatz(leser.satz(slot));
            const std::string wo = rc_name(wp) + " " + datei + " Satz " + std::to_string(slot) + ": ";
            const double ende = BarZeit(slot, k, wp);
            const double von = BalkenBeginn(k, wp, ende);
            // The bar's ticks by the program's one rule for a tick on a bar's start or end.
            const auto erster = std::upper_bound(ticks.begin(), ticks.end(), von + kBalkenRundung,
                                                 [](double z, const TickSatz& t) { return z < t.Datum; });
            const auto hinter = std::upper_bound(erster, ticks.end(), ende + kBalkenRundung,
                                                 [](double z, const TickSatz& t) { return z < t.Datum; });
            const bool geschlossen = ende < neuester && von >= abgedecktAb;
            const RcSoll soll = geschlossen ? rc_soll(erster, hinter) : RcSoll{};
            const auto urteil = [&](char u) { b.geprueft.push_back({rc_name(wp), k, tag, von, ende, u}); };
            if (bar.leer()) {
                if (soll.anzahl > 0) {
                    urteil('f');
                    ++b.fehlend;
                    b.fehler.push_back(wo + "fehlt (" + BarZeitText(slot, k, wp) + ", " + std::to_string(soll.anzahl) +
                                       " Ticks im Ring)");
                }
                continue;
            }
            ++b.balken;
            const auto bereich = [&](const char* was, float v) {
                return wo + was + " " + rc_zahl(v) + " außerhalb Low " + rc_zahl(bar.Low) + " .. High " + rc_zahl(bar.High);
            };
            // A closed bar stored with no sound range is a wrong one, whatever its ticks.
            const auto kaputt = [&](const std::string& was) {
                b.fehler.push_back(wo + was);
                if (soll.anzahl == 0) return;
                ++b.verglichen;
                ++b.falsch;
                urteil('x');
            };
            if (!rc_endlich({bar.Last, bar.IntVol, bar.High, bar.Low, bar.Open})) {
                kaputt("keine Zahl");
                continue;
            }
            if (!(bar.Low > 0) || bar.High < bar.Low) {
                kaputt("Low " + rc_zahl(bar.Low) + ", High " + rc_zahl(bar.High));
                continue;
            }
            if (bar.Last < bar.Low || bar.Last > bar.High) b.fehler.push_back(bereich("Last", bar.Last));
            if (bar.Open != 0 && (bar.Open < bar.Low || bar.Open > bar.High)) b.fehler.push_back(bereich("Open", bar.Open));
            if (bar.IntVol < 0) b.fehler.push_back(wo + "Volumen " + rc_zahl(bar.IntVol));
            if (soll.anzahl > 0) {
                ++b.verglichen;
                const std::string a = rc_abweichung(bar, soll);
                urteil(a.empty() ? 'g' : 'x');
                if (!a.empty()) {
                    ++b.falsch;
                    b.fehler.push_back(wo + a + " (" + BarZeitText(slot, k, wp) + ", " + std::to_string(soll.anzahl) + " Ticks)");
                }
                continue;
            }
            if (ende > jetzt) continue;
            // A span the ring holds only in part: its ticks must still lie in the bar's range.
            const double ab = ende - iv.IntervallMinuten / 1440.0 + rc_Schliesszeit;
            auto it = std::lower_bound(ticks.begin(), ticks.end(), ab,
                                       [](const TickSatz& t, double z) { return t.Datum < z; });
            for (; it != ticks.end() && it->Datum <= ende; ++it)
                if (it->Kurs < bar.Low || it->Kurs > bar.High) {
                    b.fehler.push_back(bereich("Tick", it->Kurs) + " (" + BarZeitText(slot, k, wp) + ")");
                    break;
                }
        }
    });
}

}  // namespace

RingBefund PruefeRinge(const std::string& programmordner) { return PruefeRingeGegen(programmordner, nullptr); }

RingBefund PruefeRingeGegen(const std::string& programmordner,
                            const std::function<std::vector<TickSatz>(const std::string& name)>& alleTicks)
{
    RingBefund b;
    const std::vector<std::string> ordner = SucheWertpapierOrdner({programmordner});
    const auto n = static_cast<int16_t>(ordner.size());
    DimensioniereWPTabellen(0);
    DimensioniereWPTabellen(n);
    WPAnzahl[0] = n;
    const int16_t modus = ServerModus;
    for (int16_t i = 1; i <= n; ++i) {
        WPOrdner[static_cast<size_t>(i)] = ordner[static_cast<size_t>(i - 1)];
        // As a client, so that the reader writes no record back.
        ServerModus = 2;
        LiesOrdner(i);
        ServerModus = modus;
    }
    b.wertpapiere = n;
    for (int16_t i = 1; i <= n; ++i) {
        if (WPTabelle[static_cast<size_t>(i)].Art != wpart::Normal) continue;
        bool ringVoll = false;
        std::vector<TickSatz> ticks = rc_ticks(i, b, ringVoll);
        // A wrapped ring holds the ticks from its oldest slot on only; spans before it are not whole.
        double abgedecktAb = ticks.empty() || !ringVoll ? 0.0 : ticks.front().Datum;
        if (alleTicks) {
            ticks = alleTicks(rc_name(i));
            abgedecktAb = 0;
        }
        // A run with the clock set back stores ticks older than those before them (counted above):
        // the bars go by the ticks' times, those of one stamp in the order they were written.
        std::stable_sort(ticks.begin(), ticks.end(), [](const TickSatz& x, const TickSatz& y) { return x.Datum < y.Datum; });
        for (int16_t k = 1; k <= 3; ++k) rc_balken(i, k, ticks, abgedecktAb, b);
    }
    return b;
}

}  // namespace tix

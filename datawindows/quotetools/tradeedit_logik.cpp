#include "datawindows/quotetools/tradeedit_logik.h"
#include "core/number_fields.h"

#include <algorithm>
#include <cmath>

#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"
#include "data/quotes/quote_file_tools.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "exchange/tick_bars_export.h"

namespace tix {

TickEingabeSatz TickEingabe;
double TickMerkzeit = 0;
int16_t TickeditOffen = 0;


namespace {

constexpr double kTag2002 = 37257;
constexpr const char* kAbrufLaeuft = "Diese Funktion sollte nur bei Beendetem Kursabruf ausgeführt werden !";

int16_t ganz16(const std::string& s) { return static_cast<int16_t>(std::nearbyint(core::Val(s))); }


}  // namespace

// ---- tick entry

TickeingabeLogik::TickeingabeLogik(const TickEingabeSatz& t) : alt_(t)
{
    Text1 = core::Str(t.Kurs);
    Text2 = core::Str(t.Volumen);
    Text3 = core::Str(t.Bid);
    Text4 = core::Str(t.Ask);
    Text5 = core::Str(t.Datum);
    fill();
}

void TickeingabeLogik::fill()
{
    const double t = core::Val(Text5);
    core::Quiet([&] {
        const core::DateParts d = core::SplitDate(t);
        const int teile[6] = {d.year, d.month, d.day, d.hour, d.minute, d.second};
        for (int i = 0; i < 6; ++i) WL[i] = core::Str(static_cast<int32_t>(teile[i]));
        WL[9] = core::Str(static_cast<int32_t>(std::floor(t) - kTag2002));
        const double s = (t - std::floor(t)) * 3600 * 24;
        const core::DateParts e = core::SplitDate(s);
        WL[6] = core::Str(static_cast<int32_t>(e.year));
        WL[7] = core::Str(static_cast<int32_t>(e.month));
        WL[8] = core::Str(static_cast<int32_t>(e.day));
    });
}

void TickeingabeLogik::Uebernehmen()
{
    int jahr = ganz16(WL[0]);
    if (jahr >= 0 && jahr <= 29) jahr += 2000;
    else if (jahr >= 30 && jahr <= 99) jahr += 1900;
    const double t = core::DateSerial(jahr, ganz16(WL[1]), ganz16(WL[2])) +
                     core::TimeSerial(ganz16(WL[3]), ganz16(WL[4]), ganz16(WL[5]));
    Text5 = core::Str(t);
    fill();
}

void TickeingabeLogik::SpezialUebernehmen()
{
    const int16_t tag = static_cast<int16_t>(std::nearbyint(core::Val(WL[9]) + 1));
    const double t = core::DateSerial(2002, 1, tag) + core::DateSerial(ganz16(WL[6]), ganz16(WL[7]), ganz16(WL[8])) / 86400.0;
    Text5 = core::Str(t);
    fill();
}

void TickeingabeLogik::Reset()
{
    Text5 = core::Str(alt_.Datum);
    fill();
}

void TickeingabeLogik::Merken() const { TickMerkzeit = alt_.Datum; }

void TickeingabeLogik::Einfuegen()
{
    Text5 = core::Str(TickMerkzeit);
    fill();
}

bool TickeingabeLogik::Ok(TickEingabeSatz& t) const
{
    // A tick the guard refuses in any field is not taken: the ring never holds INF or NAN.
    Zahleingabe e;
    TickEingabeSatz n = t;
    e.feld("Kurs:", Text1, core::zahlbereich::Kurs, n.Kurs);
    e.feld("Volumen:", Text2, core::zahlbereich::Kurs, n.Volumen);
    e.feld("Bid", Text3, core::zahlbereich::Kurs, n.Bid);
    e.feld("Ask", Text4, core::zahlbereich::Kurs, n.Ask);
    e.feld("Serielles Datum:", Text5, core::zahlbereich::Datum, n.Datum);
    if (!e.melden()) return false;
    t = n;
    return true;
}

// ---- tick editor

TradeeditLogik::TradeeditLogik(int16_t w) : wp(w)
{
    start = letzterZeiger = zeiger();
}

int32_t TradeeditLogik::kapazitaet() const { return WPTabelle[static_cast<std::size_t>(wp)].TickKapazitaet; }
int32_t TradeeditLogik::zeiger() const { return WPTabelle[static_cast<std::size_t>(wp)].TickZeiger; }

int32_t TradeeditLogik::RingPos(int32_t satz) const
{
    const int32_t cap = kapazitaet();
    return cap > 0 ? ((satz - 1 - zeiger() + cap) % cap + cap) % cap + 1 : 0;
}

int32_t TradeeditLogik::SatzVonPos(int32_t pos) const
{
    const int32_t cap = kapazitaet();
    return cap > 0 ? ((zeiger() + pos - 1) % cap + cap) % cap + 1 : 0;
}

bool TradeeditLogik::BereichLoeschenErlaubt()
{
    if (!AbrufInit || abrufGewarnt_) return true;
    abrufGewarnt_ = true;
    Hinweis(kAbrufLaeuft, 0);
    return false;
}

std::string TradeeditLogik::Zeile(int32_t satz, const TickSatz& t) const
{
    std::string z = std::to_string(satz);
    if (t.Datum == 0) return z + " unbelegt";
    return z + " " + DatumZeitS2(t.Datum) + " " + KursR8S(t.Kurs) + core::Str(t.Volumen);
}

TickSatz TradeeditLogik::LiesTick(int32_t satz) const
{
    TickSatz t;
    core::Quiet([&] {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        t = UnpackTickSatz(f.read(satz));
    });
    return t;
}

void TradeeditLogik::TicksZeigen(int32_t n)
{
    liste.clear();
    listeSaetze.clear();
    const int32_t cap = kapazitaet();
    if (cap <= 0) return;
    bool gemeldet = false;
    core::Quiet([&] {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        for (int32_t i = 0; i <= n; ++i) {
            const int32_t satz = ((cap + start - i - 1) % cap + cap) % cap + 1;
            TickSatz t;
            try {
                t = UnpackTickSatz(f.read(satz));
            } catch (const std::exception& e) {
                if (!gemeldet) Hinweis(e.what(), 0);
                gemeldet = true;
                continue;
            }
            liste.push_back(Zeile(satz, t));
            listeSaetze.push_back(satz);
        }
    });
}

void TradeeditLogik::Blaettern(int index)
{
    const int32_t cap = kapazitaet();
    switch (index) {
    case 0: start -= 200; if (start < 0) start = cap; break;
    case 1: start -= zeilen; if (start < 0) start = cap; break;
    case 2: start += zeilen - 1; if (start > cap) start = zeilen; break;
    case 3: start = letzterZeiger = zeiger(); break;
    case 4: start = cap > 0 ? ((zeilen + zeiger() - 1 + cap) % cap) + 1 : 0; break;
    default: start += 200; if (start > cap) start = zeilen; break;
    }
    TicksZeigen(zeilen);
}

TradeeditLogik::Bearbeitung TradeeditLogik::Bearbeiten(int zeile) const
{
    Bearbeitung b;
    if (zeile < 0 || zeile >= static_cast<int>(listeSaetze.size())) return b;
    b.satz = listeSaetze[static_cast<std::size_t>(zeile)];
    const TickSatz t = LiesTick(b.satz);
    b.tick.Kurs = t.Kurs;
    b.tick.Volumen = t.Volumen;
    b.tick.Datum = t.Datum;
    if (t.Datum == 0 && zeile < static_cast<int>(listeSaetze.size()) - 2) {
        b.aelter = listeSaetze[static_cast<std::size_t>(zeile) + 1];
        const TickSatz a = LiesTick(b.aelter);
        if (a.Datum != 0) {
            b.tick.Kurs = 0;
            b.tick.Volumen = 1;
            b.tick.Datum = a.Datum + 1.0 / 86400.0;
            b.einfuegen = true;
        }
    }
    if (WPTabelle[static_cast<std::size_t>(wp)].BidAskMerken) {
        core::Quiet([&] {
            core::RecordFile f(BidAskDateiName(wp), kBidAskSatzBytes, core::RecordFile::Mode::Read);
            const BidAskSatz ba = UnpackBidAskSatz(f.read(b.satz));
            b.tick.Bid = ba.Bid;
            b.tick.Ask = ba.Ask;
        });
    }
    return b;
}

bool TradeeditLogik::Speichern(const Bearbeitung& b, const TickEingabeSatz& t)
{
    if (t.Volumen == 0) {
        Hinweis("Es dürfen keine Null-Trades eingetragen werden !", 0);
        return false;
    }
    if (b.satz < 1) return false;
    core::Quiet([&] {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes);
        std::vector<uint8_t> r(kTickSatzBytes);
        PackTickSatz(TickSatz{t.Kurs, t.Volumen, t.Datum}, r);
        f.write(b.satz, r);
    });
    if (WPTabelle[static_cast<std::size_t>(wp)].BidAskMerken) {
        core::Quiet([&] {
            core::RecordFile f(BidAskDateiName(wp), kBidAskSatzBytes);
            std::vector<uint8_t> r(kBidAskSatzBytes);
            PackBidAskSatz(BidAskSatz{t.Bid, t.Ask, t.Datum}, r);
            f.write(b.satz, r);
        });
    }
    if (b.einfuegen && zeiger() == b.aelter) {
        WPTabelle[static_cast<std::size_t>(wp)].TickZeiger = b.satz;
        if (ServerModus == 1) core::Quiet([&] { TptrUpdate(wp); });
    }
    for (std::size_t i = 0; i < listeSaetze.size(); ++i)
        if (listeSaetze[i] == b.satz) liste[i] = Zeile(b.satz, TickSatz{t.Kurs, t.Volumen, t.Datum});
    return true;
}

bool TradeeditLogik::SelektionLoeschen(const std::vector<int>& zeilenIndizes)
{
    if (zeilenIndizes.empty()) return false;
    std::vector<int32_t> pos;
    for (int z : zeilenIndizes)
        if (z >= 0 && z < static_cast<int>(listeSaetze.size())) pos.push_back(RingPos(listeSaetze[static_cast<std::size_t>(z)]));
    std::sort(pos.begin(), pos.end());
    pos.erase(std::unique(pos.begin(), pos.end()), pos.end());
    if (pos.empty()) return false;
    if (pos.back() - pos.front() + 1 != static_cast<int32_t>(pos.size())) {
        Hinweis("Die gewählten Ticks liegen nicht in einem Block hintereinander - bitte einen zusammenhängenden Bereich wählen !", 0);
        return false;
    }
    MausWarten();
    reset_gd(wp, pos.front(), static_cast<int32_t>(pos.size()));
    MausNormal();
    Blaettern(1);
    Blaettern(2);
    return true;
}

bool TradeeditLogik::BereichLoeschen(int32_t a, int32_t b)
{
    const int32_t cap = kapazitaet();
    if (a < 1 || b < 1 || a > cap || b > cap) return false;
    const int32_t pa = RingPos(a), pb = RingPos(b);
    if (pb < pa) {
        Hinweis("Der letzte Tick liegt vor dem ersten - es wurde nichts gelöscht !", 0);
        return false;
    }
    const int32_t n = pb - pa + 1;
    if (Frage("Sollen wirklich " + core::Str(n) + " Ticks gelöscht werden ?") != kAntwortJa) return false;
    reset_gd(wp, pa, n);
    Blaettern(1);
    Blaettern(2);
    return true;
}

int32_t TradeeditLogik::VolumenErsetzen(int32_t von, int32_t bis, int32_t schwelle)
{
    if (schwelle <= 0) return 0;
    int32_t anzahl = 0;
    core::Quiet([&] {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes);
        std::vector<uint8_t> r(kTickSatzBytes);
        for (int32_t s = std::max(von, 1); s <= std::min(bis, kapazitaet()); ++s) {
            f.read(s, r);
            TickSatz t = UnpackTickSatz(r);
            if (t.Volumen > static_cast<float>(schwelle)) {
                t.Volumen = 1;
                PackTickSatz(t, r);
                f.write(s, r);
                ++anzahl;
            }
        }
    });
    return anzahl;
}

void TradeeditLogik::TickpointerSetzen(int32_t satz)
{
    WPTabelle[static_cast<std::size_t>(wp)].TickZeiger = satz;
    if (ServerModus == 1) core::Quiet([&] { TptrUpdate(wp); });
    core::Quiet([&] { alle_gd_init(wp, 0); });
    Blaettern(3);
}

std::string TradeeditLogik::TicksInDatei(int32_t n, const std::string& datei)
{
    core::TextWriter w(datei);
    if (n != 0 && n <= 10000) {
        TicksZeigen(n);
        for (const auto& z : liste) w.line(z);
    } else {
        const int32_t cap = kapazitaet();
        std::vector<TickSatz> puffer;
        int32_t ende = 0;
        core::Quiet([&] {
            puffer.assign(static_cast<std::size_t>(cap) + 1, TickSatz{});
            core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
            std::vector<uint8_t> alle(static_cast<std::size_t>(cap) * kTickSatzBytes);
            f.readRun(1, alle);
            for (int32_t c = 1; c <= cap; ++c) {
                const int32_t s = SatzVonPos(c);
                puffer[static_cast<std::size_t>(c)] = UnpackTickSatz(
                    std::span<const uint8_t>(alle.data() + static_cast<std::size_t>(s - 1) * kTickSatzBytes, kTickSatzBytes));
            }
            ende = cap;
        });
        int64_t summe = 0;
        for (int32_t c = 1; c <= ende; ++c) {
            const TickSatz& t = puffer[static_cast<std::size_t>(c)];
            summe = static_cast<int64_t>(std::nearbyint(static_cast<double>(summe) + t.Volumen));
            w.line(std::to_string(c) + " " + DatumZeitS2(t.Datum) + " " + KursR8S(t.Kurs) + core::Str(t.Volumen) + " [" +
                   std::to_string(summe) + "]");
        }
    }
    core::Quiet([&] { w.commit(); });
    return datei;
}

int32_t TradeeditLogik::TagesDateien(double von, double bis)
{
    int32_t erster = 0, letzter = 0;
    TickSatz t;
    core::Quiet([&] { suche_tick(wp, von, 2, erster, t); });
    core::Quiet([&] { suche_tick(wp, bis, 1, letzter, t); });
    const int32_t cap = kapazitaet();
    if (erster < 1 || letzter < 1 || cap <= 0) return 0;
    int32_t dateien = 0;
    int64_t summe = 0;
    double tag = -1;
    std::unique_ptr<core::TextWriter> w;
    auto schliessen = [&] {
        if (w) core::Quiet([&] { w->commit(); });
        w.reset();
    };
    core::Quiet([&] {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        int32_t s = erster;
        for (int32_t schritt = 0; schritt < cap; ++schritt) {
            const TickSatz k = UnpackTickSatz(f.read(s));
            if (k.Datum != 0) {
                const double d = std::floor(k.Datum);
                if (d != tag) {
                    schliessen();
                    tag = d;
                    w = std::make_unique<core::TextWriter>(OrdnerVonWP(wp) + "_" + TTMMJJ(d) + ".tsv");
                    ++dateien;
                }
                summe = static_cast<int64_t>(std::nearbyint(static_cast<double>(summe) + k.Volumen));
                const core::DateParts p = core::SplitDate(k.Datum);
                w->line(" " + std::to_string(s) + " \t" + core::Str(k.Kurs) + "\t" + core::Str(summe) + "\t" +
                        core::Str(static_cast<int32_t>(p.hour)) + ":" + Zwei(static_cast<int16_t>(p.minute)) + ":" + Zwei(static_cast<int16_t>(p.second)));
            }
            if (s == letzter) break;
            s = s % cap + 1;
        }
    });
    schliessen();
    return dateien;
}

std::string TradeeditLogik::MinutenDatei() const { return OrdnerVonWP(wp) + "/trades.asc"; }

std::string TradeeditLogik::MinutenIntervalle() const
{
    std::string liste;
    for (std::size_t k = 1; k <= 3; ++k) {
        const float m = IntervallTabelle[k][static_cast<std::size_t>(wp)].IntervallMinuten;
        liste += (k > 1 ? "/" : "") + IStr(static_cast<int16_t>(std::nearbyint(m)));
    }
    return liste;
}

std::string TradeeditLogik::MinutenStartStunde() const
{
    return core::Str(static_cast<double>(WPTabelle[static_cast<std::size_t>(wp)].StartMinuten) / 60.0);
}

void TradeeditLogik::InMinuten(const std::string& datei, std::string intervalle, float startStunde, double von, double bis)
{
    if (intervalle.empty() || intervalle.back() != '/') intervalle += '/';
    const int32_t cap = kapazitaet();
    std::vector<TickSatz> ring(static_cast<std::size_t>(std::max(cap, 0)) + 1);
    if (cap > 0) {
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        std::vector<uint8_t> alle(static_cast<std::size_t>(cap) * kTickSatzBytes);
        f.readRun(1, alle);
        for (int32_t r = 1; r <= cap; ++r)
            ring[static_cast<std::size_t>(r)] = UnpackTickSatz(
                std::span<const uint8_t>(alle.data() + static_cast<std::size_t>(r - 1) * kTickSatzBytes, kTickSatzBytes));
    }
    std::string ticker = WPTabelle[static_cast<std::size_t>(wp)].Ticker;
    while (!ticker.empty() && ticker.back() == ' ') ticker.pop_back();
    ExportAusTicks(nullptr, cap, zeiger(), ticker, intervalle, startStunde * 60.0f, static_cast<float>(von),
                   static_cast<float>(bis), datei, ring, 0, wp);
}

}  // namespace tix

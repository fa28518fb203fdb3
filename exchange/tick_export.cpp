#include "exchange/tick_export.h"

#include "core/date_texts.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "exchange/bar_export.h"
#include "exchange/progress_picture.h"
#include "exchange/security_search.h"

#include <array>
#include <cmath>
#include <memory>

namespace tix {


namespace {

std::string te_textName(const WPSatz& w, int16_t namensArt)
{
    switch (namensArt) {
    case 0: return core::Trim(w.Ticker);
    case 1: return core::Trim(w.LorbaneTicker);
    case 2: return core::Trim(w.BisTransTicker);
    default: return {};
    }
}

// The .QVT name record: the import ticker, or the Lorbane ticker cut by zeros for the readers.
std::string te_nameSatz(const WPSatz& w, int16_t namensArt)
{
    if (namensArt == 0) return core::FixedField(w.Ticker, kQvtSatzBytes);
    if (namensArt == 1) return core::FixedField(w.LorbaneTicker, 14) + std::string(10, '\0');
    return {};
}

std::string te_qvtSatz(const TickSatz& t, float bid, float ask)
{
    std::array<uint8_t, kQvtSatzBytes> b{};
    core::FieldWriter f(b);
    f.f32(t.Kurs);
    f.f32(t.Volumen);
    f.f64(t.Datum);
    f.f32(bid);
    f.f32(ask);
    return std::string(b.begin(), b.end());
}

std::string te_kurzSatz(const TickSatz& t)
{
    std::array<uint8_t, kTickSatzBytes> b{};
    PackTickSatz(t, b);
    return std::string(b.begin(), b.end());
}

}  // namespace

int16_t TickExport(int16_t modus, double von, double bis, int16_t wp, const std::string& datei,
                   Fortschrittsbild* fortschritt, int16_t namensArt, int16_t kurz)
{
    if (wp < 1 || static_cast<size_t>(wp) >= WPTabelle.size()) core::raiseError(9);
    const WPSatz& w = WPTabelle[static_cast<size_t>(wp)];
    const bool text = (modus & kTickExportText) != 0;
    const bool anhaengen = !text && (modus & kTickExportAnhaengen) != 0;
    const bool mitBidAsk = (w.BidAskMerken & BidAskTicksExport) != 0;
    // A range without ticks leaves no file; one with ticks replaces the file only once it is
    // written whole, so a failed write keeps the old file.
    const auto ohneTicks = [&]() -> int16_t {
        if (!anhaengen && core::fs::Exists(datei)) core::fs::Remove(datei);
        return 0;
    };

    int32_t erster = 0, letzter = 0;
    TickSatz t1{}, t2{};
    suche_tick(wp, von, 2, erster, t1);
    suche_tick(wp, bis, 1, letzter, t2);
    if (erster == 0 || letzter == 0 || t1.Datum > t2.Datum) return ohneTicks();
    const int32_t kap = w.TickKapazitaet;
    if (kap < 1) return ohneTicks();
    if (letzter < erster) letzter += kap;

    const std::size_t satzLaenge = kurz ? kTickSatzBytes : kQvtSatzBytes;
    std::string daten;  // records or text lines, in order
    if (!text && !kurz) {
        daten += std::string(kQvtSatzBytes, '\0');
        daten += te_nameSatz(w, namensArt);
    }
    const std::string name = text ? core::Utf8ToCp1252(te_textName(w, namensArt)) : std::string();

    // Every tick of the range, the first and the last included (a range of one tick too).
    const int32_t schritt = static_cast<int32_t>(core::RoundHalfEven((letzter - erster) / 20.0));
    if (fortschritt) {
        fortschritt->Leeren();
        fortschritt->Skala(erster, letzter);
    }
    std::unique_ptr<core::RecordFile> ticks, bidask;
    core::Quiet([&] {
        ticks = std::make_unique<core::RecordFile>(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
    });
    if (mitBidAsk) {
        core::Quiet([&] {
            bidask = std::make_unique<core::RecordFile>(BidAskDateiName(wp), kBidAskSatzBytes,
                                                        core::RecordFile::Mode::Read);
        });
    }
    for (int32_t i = erster; i <= letzter; ++i) {
        if (schritt == 0 || (i - erster) % schritt == 0) {
            if (fortschritt) fortschritt->Balken(erster, i, Fortschrittsbild::Farbe::Blau);
            core::PumpEvents();
        }
        const int32_t satz = ((i + kap - 1) % kap) + 1;
        core::Quiet([&] {
            if (!ticks) return;
            std::array<uint8_t, kTickSatzBytes> rec{};
            ticks->read(satz, rec);
            const TickSatz t = UnpackTickSatz(rec);
            if (t.Datum == 0) return;  // an empty ring slot
            if (kurz) {
                daten += te_kurzSatz(t);
                return;
            }
            BidAskSatz ba{};
            if (bidask) {
                std::array<uint8_t, kBidAskSatzBytes> b{};
                bidask->read(satz, b);
                ba = UnpackBidAskSatz(b);
            }
            if (!text) {
                daten += te_qvtSatz(t, ba.Bid, ba.Ask);
                return;
            }
            const std::string stempel = ZeitStempel12(t.Datum);
            std::string zeile = name + ";" + stempel.substr(0, 6) + ";" + stempel.substr(6, 6) + ";" +
                                core::StrTrim(t.Kurs) + ";" + core::StrTrim(t.Volumen);
            if (mitBidAsk) zeile += ";" + core::StrTrim(ba.Bid) + ";" + core::StrTrim(ba.Ask);
            daten += zeile + "\r\n";
        });
    }
    ticks.reset();
    bidask.reset();

    if (anhaengen) {
        core::RecordFile ziel(datei, satzLaenge);
        const int64_t laenge = core::fs::FileSize(datei);
        int64_t n = static_cast<int64_t>(
            core::RoundHalfEven(static_cast<double>(laenge < 0 ? 0 : laenge) / static_cast<double>(satzLaenge)));
        for (std::size_t p = 0; p + satzLaenge <= daten.size(); p += satzLaenge) {
            ziel.write(++n, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(daten.data() + p), satzLaenge));
        }
    } else {
        core::fs::ReplaceFile(datei, daten);
    }
    if (fortschritt) fortschritt->Leeren();
    return 1;
}

int16_t GetTicksExport(int16_t modus, const std::string& vonText, const std::string& bisText, int16_t art,
                       const std::string& name, const std::string& datei, int16_t namensArt)
{
    int16_t intervall = 0;
    const int16_t wp = SucheWP(art, name, 0, intervall);
    if (wp == 0) return 0;
    const double von = TextZuDatumZeit(vonText);
    const double bis = TextZuDatumZeit(bisText);
    TickExport(modus, von, bis, wp, datei, MainPicture1, namensArt, 0);
    return wp;
}

}  // namespace tix

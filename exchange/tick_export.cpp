/*
 * Copies a time range of one security's ticks from its ring file into .QVT records, short ring
 * records or text lines, and lists .QVT files in a list control. TickExport finds the first and
 * last slot, collects the output in memory and only then touches the target; GetTicksExport turns
 * a name and two time texts into such a call. In a .QVT file a record with price 0 opens a section
 * and the next record holds its name; ZeigTickdatei relies on that order when it passes the ticks
 * to te_Lister.
 */
#include "exchange/tick_export.h"

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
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
#include "formats/qvt_satz.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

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

// The .QVT name record of each name kind: the import ticker, the Lorbane ticker in 14 bytes
// cut by zeros, or the b.i.s Trans ticker, so no reader takes the first tick for the name.
std::string te_nameSatz(const WPSatz& w, int16_t namensArt)
{
    if (namensArt == 0) return formats::QvtNamensSatz(w.Ticker);
    // 14 + 10 bytes make exactly one 24-byte record; any other length would shift all ticks after
    // it.
    if (namensArt == 1) return core::FixedField(w.LorbaneTicker, 14) + std::string(10, '\0');
    return formats::QvtNamensSatz(w.BisTransTicker);
}

std::string te_qvtSatz(const TickSatz& t, float bid, float ask)
{
    std::array<uint8_t, kQvtSatzBytes> b{};
    formats::PackQvtSatz({t.Kurs, t.Volumen, t.Datum, bid, ask}, b);
    return std::string(b.begin(), b.end());
}

// Reads a ring file in blocks of records through a view with a block-sized record, so a long
// range costs one read per block instead of one per tick. Beyond the file's end bytes are 0.
class te_Blockleser {
public:
    static constexpr int32_t kBlock = 4096;
    te_Blockleser(const std::string& pfad, std::size_t satz)
        : datei_(pfad, satz * kBlock, core::RecordFile::Mode::Read), satz_(satz), puffer_(satz * kBlock)
    {
    }
    // n counts from 1: record 4096 is the last of block 0, record 4097 the first of block 1. The
    // span points into puffer_, so unpack it before asking for a record of another block.
    std::span<const uint8_t> satz(int32_t n)
    {
        const int64_t block = (n - 1) / kBlock;
        if (block != block_) {
            // Marked as not loaded first, so that a read that throws cannot leave a half-filled
            // buffer passing for the old block.
            block_ = -1;
            datei_.read(block + 1, puffer_);
            block_ = block;
        }
        return std::span<const uint8_t>(puffer_).subspan(static_cast<std::size_t>((n - 1) % kBlock) * satz_, satz_);
    }

private:
    core::RecordFile datei_;
    std::size_t satz_;
    std::vector<uint8_t> puffer_;
    int64_t block_ = -1;
};

// The ring's own record layout, which has no room for bid and ask.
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
    // The security's setting and the global one must share a bit. Otherwise .QVT records carry bid
    // and ask 0 and text lines lack both columns.
    const bool mitBidAsk = (w.BidAskMerken & BidAskTicksExport) != 0;
    // A range without ticks leaves the target as it was; one with ticks replaces the file only
    // once it is written whole, so a failed write keeps the old file.

    int32_t erster = 0, letzter = 0;
    TickSatz t1{}, t2{};
    suche_tick(wp, von, 2, erster, t1);
    suche_tick(wp, bis, 1, letzter, t2);
    if (erster == 0 || letzter == 0 || t1.Datum > t2.Datum) return 0;
    const int32_t kap = w.TickKapazitaet;
    if (kap < 1) return 0;
    // Unrolls a range that wraps around the ring: with kap 10, slots 8 to 3 become 8 to 13, and
    // the modulo in the loop turns 11, 12 and 13 back into 1, 2 and 3.
    if (letzter < erster) letzter += kap;

    const std::size_t satzLaenge = kurz ? kTickSatzBytes : kQvtSatzBytes;
    std::string daten;  // records or text lines, in order
    // Appending writes this pair too, so the added ticks form a section of their own.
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
    std::unique_ptr<te_Blockleser> ticks, bidask;
    // Opened in separate steps: without bidask the ticks are still exported, with bid and ask 0.
    core::Quiet([&] { ticks = std::make_unique<te_Blockleser>(TickDateiName(wp), kTickSatzBytes); });
    if (mitBidAsk) core::Quiet([&] { bidask = std::make_unique<te_Blockleser>(BidAskDateiName(wp), kBidAskSatzBytes); });
    for (int32_t i = erster; i <= letzter; ++i) {
        // About twenty refreshes per range. Up to 10 slots apart, schritt rounds to 0 and each
        // tick refreshes; testing for 0 first avoids a modulo by zero.
        if (schritt == 0 || (i - erster) % schritt == 0) {
            if (fortschritt) fortschritt->Balken(erster, i, Fortschrittsbild::Farbe::Blau);
            // Event handlers may run here; the loop works on copies of the capacity, name and
            // bid/ask choice, not on the table entry.
            core::PumpEvents();
        }
        const int32_t satz = ((i + kap - 1) % kap) + 1;
        // A return inside this lambda skips just this tick, not the export.
        core::Quiet([&] {
            if (!ticks) return;
            const TickSatz t = UnpackTickSatz(ticks->satz(satz));
            if (t.Datum == 0) return;  // an empty ring slot
            if (kurz) {
                daten += te_kurzSatz(t);
                return;
            }
            BidAskSatz ba{};
            if (bidask) ba = UnpackBidAskSatz(bidask->satz(satz));
            if (!text) {
                daten += te_qvtSatz(t, ba.Bid, ba.Ask);
                return;
            }
            const std::string stempel = ZeitStempel12(t.Datum);
            std::string zeile = name + ";" + stempel.substr(0, 6) + ";" + stempel.substr(6, 6) + ";" +
                                core::StrTrim(t.Kurs) + ";" + core::StrTrim(t.Volumen);
            // Tests the setting and not the reader, so that the number of columns stays the same
            // when bidask is empty.
            if (mitBidAsk) zeile += ";" + core::StrTrim(ba.Bid) + ";" + core::StrTrim(ba.Ask);
            daten += zeile + "\r\n";
        });
    }
    ticks.reset();
    bidask.reset();

    if (anhaengen) {
        core::RecordFile ziel(datei, satzLaenge);
        const int64_t laenge = core::fs::FileSize(datei);
        // Existing length in records: 240 bytes at 24 each give 10, and writing starts at record
        // 11. An incomplete tail shorter than half a record is overwritten, a longer one counts as
        // a record.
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
    // 0 means no security was found. Otherwise its number is returned, even if the range held no
    // ticks and nothing was written.
    const int16_t wp = SucheWP(art, name, 0, intervall);
    if (wp == 0) return 0;
    const double von = TextZuDatumZeit(vonText);
    const double bis = TextZuDatumZeit(bisText);
    TickExport(modus, von, bis, wp, datei, MainPicture1, namensArt, 0);
    return wp;
}

namespace {

// The listing of one .QVT file: sections, days, and the held-back last lines of a long day.
class te_Lister {
public:
    te_Lister(ListControl& liste, int32_t maxZeilen) : liste_(liste), max_(maxZeilen) {}

    void Tick(const formats::QvtSatz& q)
    {
        const double tag = std::floor(q.Datum);
        const std::string werte = core::Str(q.Kurs) + core::Str(q.Volumen);
        if (!offen_ || tag != tag_) {
            // The previous day's held-back lines must come out before the separator of the new
            // day.
            Zurueckgehalten();
            liste_.add("----------------");
            liste_.add(DatumZeitS2(q.Datum) + werte);
            tag_ = tag;
            offen_ = true;
            zaehler_ = 0;
            return;
        }
        ++zaehler_;
        // With max_ 3 a day lists its first tick and two more; from the fourth on, ticks go to
        // rest_, where each overwrites the one ten before it.
        if (zaehler_ < max_) {
            liste_.add(ZeitHM(q.Datum) + werte);
            return;
        }
        if (zaehler_ == max_) liste_.add("...");
        rest_[static_cast<std::size_t>(restAnzahl_ % kRest)] = ZeitHM(q.Datum) + werte;
        ++restAnzahl_;
    }
    // End of a section or of the file.
    void Ende()
    {
        Zurueckgehalten();
        // Makes the next section start with a separator and full date even if it continues on the
        // same day.
        offen_ = false;
    }

private:
    static constexpr int kRest = 10;
    void Zurueckgehalten()
    {
        if (restAnzahl_ == 0) return;
        liste_.add("...");
        const int64_t n = std::min<int64_t>(restAnzahl_, kRest);
        // Oldest first: after 23 held ticks i runs from 13 to 22, which reads slots 3 to 9 and
        // then 0 to 2.
        for (int64_t i = restAnzahl_ - n; i < restAnzahl_; ++i) liste_.add(rest_[static_cast<std::size_t>(i % kRest)]);
        restAnzahl_ = 0;
    }

    ListControl& liste_;
    const int32_t max_;
    bool offen_ = false;
    double tag_ = 0;
    int32_t zaehler_ = 0;
    std::array<std::string, kRest> rest_;
    int64_t restAnzahl_ = 0;
};

}  // namespace

void ZeigTickdatei(const std::string& datei, ListControl& liste, int32_t maxZeilen)
{
    const std::string endung = core::Cp1252Upper(datei.size() >= 3 ? datei.substr(datei.size() - 3) : datei);
    if (endung != "QVT") {
        LiesInListbox(liste, datei, 1);
        return;
    }
    // Checked before the list is cleared, so a missing file leaves the list as it was.
    if (!core::fs::IsFile(datei)) return;
    liste.clear();
    core::RecordFile f(datei, kQvtSatzBytes, core::RecordFile::Mode::Read);
    const int64_t n = formats::QvtAnzahl(core::fs::FileSize(datei));
    std::array<uint8_t, kQvtSatzBytes> b{};
    int64_t i = 1;
    // Records before the first header record belong to no section.
    for (; i <= n; ++i) {
        f.read(i, b);
        if (formats::UnpackQvtSatz(b).Kurs == 0) break;
    }
    te_Lister lister(liste, maxZeilen);
    while (i <= n) {
        // i stands on a header record; the next one is the section's name.
        if (++i > n) break;
        // Read by position without a price test, because its bytes are text.
        f.read(i, b);
        liste.add(formats::QvtName(b));
        // n counts the records of the whole file, headers and names included, so each section
        // shows the same number.
        liste.add("Datensätze:" + core::Str(n));
        for (++i; i <= n; ++i) {
            f.read(i, b);
            const formats::QvtSatz q = formats::UnpackQvtSatz(b);
            // Leaves i on the next header, where the outer loop expects it.
            if (q.Kurs == 0) break;
            lister.Tick(q);
        }
        lister.Ende();
    }
}

}  // namespace tix

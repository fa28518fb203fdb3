// The intake of one quote block from the feed adapter (or one broker quote): the block is sorted
// by size into a single record, a run or a depth record, mapped to its security through the
// feed-index tables, filtered by the security's options, converted, written to the feed
// protocol, passed to the quote servers and processed for the security and every further
// security fed by the same entry. Every call ends with the request for the next block.
#include "realtime/tick_intake.h"

#include "core/date_texts.h"
#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/securities/wp_satz.h"
#include "formats/hapl_meldung.h"
#include "data/quotes/quote_row.h"
#include "platform/winmsg/bus.h"
#include "realtime/feed_link.h"
#include "realtime/market_depth.h"
#include "realtime/server_lines.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace tix {

TWSUebergabeSatz TWSUebergabe;
int16_t TWSFeedIndex = 0;

namespace {

using formats::PufferSatz;
// A run of records, element 0 unused; a message's whole run is taken (a record count is 16-bit).
constexpr size_t te_maxLauf = 32767;
using te_Lauf = std::vector<PufferSatz>;

// The feed protocol haplprot.dat: one line per quote while HaplProtDatei is set.
void te_prot(const std::string& zeile)
{
    if (HaplProtDatei == 0) return;
    core::Step("haplprot ", [&] {
        core::TextWriter w(Basispfad + "haplprot.dat", true);
        w.line(zeile);
        w.commit();
    });
}

std::string te_zahl(float x) { return core::Str(x) + " "; }

std::string te_protZeile(const PufferSatz& r, int16_t s)
{
    return ZeitHMS(core::clock::Now()) + core::Trim(WPTabelle[static_cast<size_t>(s)].Ticker) + te_zahl(r.Letzter) +
           te_zahl(r.Volumen) + te_zahl(r.Geld) + te_zahl(r.Brief);
}

// The security's conversions: its price factor and, on the feeds that send decimal US prices,
// its US notation.
void te_faktor(PufferSatz& r, const WPSatz& w)
{
    if (w.Kursmultiplikator != 0) kursfaktor(r, w.Kursmultiplikator);
}

void te_us(PufferSatz& r, const WPSatz& w)
{
    if ((Datenquelle == 0 || Datenquelle == 4) && w.Kursumrechnung != 0) us_kurse_umrechnen(r, w.Kursumrechnung);
}

// Option 0x40: the security takes its quotes from the broker only.
bool te_nurBroker(int16_t s)
{
    const WPSatz& w = WPTabelle[static_cast<size_t>(s)];
    if ((w.Optionen & 0x40) == 0) return false;
    Padd2(core::Cp1252ToUtf8(core::FixedField(w.Ticker, 24)) + "Kurs verworfen - warte auf TWS-Kurs!");
    return true;
}

float te_zeilenLast(int16_t s)
{
    const auto su = static_cast<size_t>(s);
    return su < KurszeilenTabelle.size() ? KurszeilenTabelle[su].Last : 0.0f;
}

// Option 0x10: a quote that repeats the live row's last price is dropped.
bool te_doppelt(int16_t s, std::span<const PufferSatz> saetze)
{
    if ((WPTabelle[static_cast<size_t>(s)].Optionen & 0x10) == 0) return false;
    const float last = te_zeilenLast(s);
    if (std::none_of(saetze.begin(), saetze.end(), [last](const PufferSatz& r) { return r.Letzter == last; }))
        return false;
    Padd2("Doppelkurs" + core::Str(last));
    return true;
}

// Whether further securities share the feed entry f (te_fanout then serves them).
bool te_geteilt(int32_t f)
{
    const auto fu = static_cast<size_t>(f);
    return fu < FeedIndexWP.size() && FeedIndexWP[fu] < 0;
}

// The further securities of a shared feed entry, in ascending number.
template <typename Fn>
void te_fanout(int32_t f, int16_t s, Fn&& fuer)
{
    if (!te_geteilt(f)) return;
    for (int16_t g = 1; g <= WPAnzahl[0]; ++g) {
        const auto gu = static_cast<size_t>(g);
        const bool alias = (gu < AliasFeedIndex.size() && AliasFeedIndex[gu] == -f) || (gu < BisAlias.size() && BisAlias[gu] == -f);
        if (!alias || g == s) continue;
        hammers();
        if (WPTabelle[gu].Art == wpart::Normal) fuer(g);
    }
}

void te_einzeln(PufferSatz P, int32_t f, int16_t s, bool mitBlock)
{
    const WPSatz& w = WPTabelle[static_cast<size_t>(s)];
    const PufferSatz roh = P;
    te_faktor(P, w);
    if (te_doppelt(s, std::span<const PufferSatz>(&P, 1))) return;
    if (HaplProtDatei != 0) te_prot(te_protZeile(P, s));
    te_us(P, w);
    if (TCPKursServerAn) kurs_weiterreichen(P, s, 1);
    if (DDEServerAn) kurs_weiterreichen(P, s, 2);
    if (w.Art == wpart::Normal) tick_einzeln(P, s);
    // Each further security converts the quote as it arrived by its own settings.
    te_fanout(f, s, [&](int16_t g) {
        const WPSatz& wg = WPTabelle[static_cast<size_t>(g)];
        if (mitBlock && te_nurBroker(g)) return;
        PufferSatz r = roh;
        te_faktor(r, wg);
        if (te_doppelt(g, std::span<const PufferSatz>(&r, 1))) return;
        te_us(r, wg);
        tick_einzeln(r, g);
    });
}

void te_lauf(te_Lauf& lauf, int16_t n, int32_t f, int16_t s, bool mitBlock)
{
    const WPSatz& w = WPTabelle[static_cast<size_t>(s)];
    // The run as it arrived, for the further securities of a shared entry only.
    const bool geteilt = te_geteilt(f);
    const te_Lauf roh = geteilt ? lauf : te_Lauf{};
    const auto saetze = [&](te_Lauf& l) { return std::span<PufferSatz>(l.data() + 1, static_cast<size_t>(n)); };
    const auto umrechnen = [&](te_Lauf& l, const WPSatz& ws) {
        for (PufferSatz& r : saetze(l)) te_faktor(r, ws);
    };
    if (te_doppelt(s, saetze(lauf))) return;
    umrechnen(lauf, w);
    if (HaplProtDatei != 0)
        for (const PufferSatz& r : saetze(lauf)) te_prot("*" + te_protZeile(r, s));
    for (PufferSatz& r : saetze(lauf)) te_us(r, w);
    if (TCPKursServerAn)
        for (const PufferSatz& r : saetze(lauf)) kurs_weiterreichen(r, s, 1);
    if (DDEServerAn)
        for (const PufferSatz& r : saetze(lauf)) kurs_weiterreichen(r, s, 2);
    if (w.Art == wpart::Normal) tick_mehrere(lauf, n, s);
    if (geteilt) te_fanout(f, s, [&](int16_t g) {
        const WPSatz& wg = WPTabelle[static_cast<size_t>(g)];
        if (mitBlock && te_nurBroker(g)) return;
        te_Lauf l = roh;
        if (te_doppelt(g, saetze(l))) return;
        umrechnen(l, wg);
        for (PufferSatz& r : saetze(l)) te_us(r, wg);
        tick_mehrere(l, n, g);
    });
}

// The security of a feed index; an index the tables do not know is an error of the call.
int16_t te_wertpapier(int32_t f)
{
    if (f < 0 || static_cast<size_t>(f) >= FeedIndexWP.size()) core::raiseError(core::err::Index);
    const int16_t s = static_cast<int16_t>(std::abs(FeedIndexWP[static_cast<size_t>(f)]));
    if (s < 1 || s > WPAnzahl[0] || static_cast<size_t>(s) >= WPTabelle.size()) core::raiseError(core::err::Index);
    return s;
}

// A record with an infinite or undefined number would reach the rings and bars as a price.
bool te_endlich(const PufferSatz& r, int32_t f)
{
    for (float x : {r.Volumen, r.Geldgroesse, r.Briefgroesse, r.Tradevolumen, r.Eroeffnung, r.Hoch, r.Tief, r.Letzter,
                    r.Geld, r.Brief})
        if (!std::isfinite(x)) {
            Padd2("Kurs verworfen: keine Zahl, Feed-Index" + core::Str(f));
            return false;
        }
    return true;
}

bool te_nachEndeGemeldet = false;

void te_block(const KopieBlock* block)
{
    if (AbrufBeendet != 0 && AbrufInit == 0) {
        // The day volumes went with the stop: no quote is taken until the retrieval starts again.
        if (!te_nachEndeGemeldet) Padd2("Kurse nach Abrufende verworfen");
        te_nachEndeGemeldet = true;
        return;
    }
    te_nachEndeGemeldet = false;
    if (MitternachtAktiv) {
        te_prot("Midnight[" + ZeitHMS(core::clock::Now()) + te_zahl(0) + te_zahl(0) + te_zahl(0) + te_zahl(0) + "]");
        return;
    }
    ++HaplNachrichten;
    PufferSatz einzel{};
    te_Lauf lauf{};
    int16_t n = 0;
    int32_t f = 0;
    if (block) {
        HaplKopie.dwData = block->dwData;
        HaplKopie.cbData = block->cbData;
        HaplKopie.daten.assign(block->daten.begin(), block->daten.end());
        const size_t bytes = std::min<size_t>(block->cbData, block->daten.size());
        if (block->cbData == 172) {
            mt_empfang();
            return;
        }
        f = static_cast<int32_t>(block->dwData & 0xFFFF);
        if (block->cbData == formats::kPufferSatzGroesse && bytes == formats::kPufferSatzGroesse) {
            einzel = formats::UnpackPufferSatz(block->daten);
            n = 1;
            if (!te_endlich(einzel, f)) return;
        } else {
            const auto k = static_cast<int16_t>(std::min<size_t>(bytes / formats::kPufferSatzGroesse, te_maxLauf));
            lauf.resize(static_cast<size_t>(k) + 1);
            for (int16_t i = 0; i < k; ++i) {
                const PufferSatz r =
                    formats::UnpackPufferSatz(block->daten.subspan(static_cast<size_t>(i) * formats::kPufferSatzGroesse));
                if (te_endlich(r, f)) lauf[static_cast<size_t>(++n)] = r;
            }
            // A block shorter than one record (the 12-byte high/low record) holds no quote.
            if (n == 0) return;
            // Two or more records are a run, one record in a larger block a single quote.
            if (n == 1) einzel = lauf[1];
        }
        const int16_t s = te_wertpapier(f);
        if (te_nurBroker(s)) {
            hammers();
            return;
        }
        if (n > 1) te_lauf(lauf, n, f, s, true);
        else te_einzeln(einzel, f, s, true);
        return;
    }
    einzel.Volumen = TWSUebergabe.Volumen;
    einzel.Geldgroesse = static_cast<float>(TWSUebergabe.Geldgroesse);
    einzel.Briefgroesse = static_cast<float>(TWSUebergabe.Briefgroesse);
    einzel.Tradevolumen = TWSUebergabe.LetzteGroesse;
    einzel.Letzter = TWSUebergabe.Letzter;
    einzel.Geld = TWSUebergabe.Geld;
    einzel.Brief = TWSUebergabe.Brief;
    f = TWSFeedIndex;
    te_einzeln(einzel, f, te_wertpapier(f), false);
}

void te_anfrageSenden()
{
    core::IgnoreErrors([] {
        if (AbrufInit != 0 && HaplFenster != 0)
            FensterBus().post(HaplFenster, HauptfensterHandle(), formats::HaplMeldung::WM_QVREQUEST, 0, 0);
    });
}

// The adapter answers a request with everything it holds, so the blocks handled in one turn of
// the event loop are answered by one request: a request per block cost both programs a pass
// over every security for each block of a run.
bool te_anfrageGeplant = false;

void te_anfragen()
{
    if (te_anfrageGeplant) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        te_anfrageSenden();
        return;
    }
    te_anfrageGeplant = true;
    QTimer::singleShot(0, app, [] {
        te_anfrageGeplant = false;
        te_anfrageSenden();
    });
}

// The end of every call: the next request to the feed adapter and the timing statistics, also
// when the block was dropped or failed, so that the feed never stalls.
struct te_Ende {
    bool mitBlock;
    uint32_t t0;
    ~te_Ende()
    {
        core::IgnoreErrors([this] {
            if (AbrufInit != 0 && mitBlock && HaplFenster != 0) te_anfragen();
        });
        const uint32_t jetzt = core::clock::TickCount();
        HaplZeitSumme += static_cast<int32_t>(jetzt - t0);
        LetzterKursTick = jetzt;
    }
};

void te_nehmen(const KopieBlock* block)
{
    const uint32_t t0 = core::clock::TickCount();
    HaplPause = static_cast<int32_t>(t0 - LetztesTickEnde);
    if (LetztesTickEnde != 0) HaplPausenSumme += HaplPause;
    KursEmpfangen = 1;
    NichtsEmpfangen = 0;
    const te_Ende ende{block != nullptr, t0};
    core::Step("tick_empfang ", [&] { te_block(block); });
}

// A block (or broker quote) that arrives while one is taken: taking a block lets pending
// messages run (a bar's close, a shared entry), and the bus then hands over the adapter's next
// blocks, whose newer quotes must not overtake the one in hand. They wait here, in their order.
struct te_Wartend {
    bool broker = false;
    uint32_t dwData = 0, cbData = 0;
    std::vector<uint8_t> daten;
    TWSUebergabeSatz tws;
    int16_t twsIndex = 0;
};
std::deque<te_Wartend> te_warteschlange;
bool te_nimmt = false;

}  // namespace

void tick_empfang(const KopieBlock* block)
{
    if (te_nimmt) {
        te_Wartend w;
        w.broker = block == nullptr;
        if (block) {
            w.dwData = block->dwData;
            w.cbData = block->cbData;
            w.daten.assign(block->daten.begin(), block->daten.end());
        } else {
            w.tws = TWSUebergabe;
            w.twsIndex = TWSFeedIndex;
        }
        te_warteschlange.push_back(std::move(w));
        return;
    }
    struct Nimmt {
        Nimmt() { te_nimmt = true; }
        ~Nimmt() { te_nimmt = false; }
    } nimmt;
    te_nehmen(block);
    while (!te_warteschlange.empty()) {
        const te_Wartend w = std::move(te_warteschlange.front());
        te_warteschlange.pop_front();
        if (w.broker) {
            TWSUebergabe = w.tws;
            TWSFeedIndex = w.twsIndex;
            te_nehmen(nullptr);
            continue;
        }
        const KopieBlock k{w.dwData, w.cbData, std::span<const uint8_t>(w.daten)};
        te_nehmen(&k);
    }
}

void kursfaktor(formats::PufferSatz& satz, float faktor)
{
    if (faktor == 0 || faktor == 1) return;
    satz.Brief = satz.Brief * faktor;
    satz.Geld = satz.Geld * faktor;
    satz.Letzter = satz.Letzter * faktor;
}

void us_kurse_umrechnen(formats::PufferSatz& satz, int16_t notation)
{
    float (*umrechnung)(float) = notation == 1 ? us32 : notation == 2 ? us256 : nullptr;
    if (!umrechnung) return;
    for (float* k : {&satz.Hoch, &satz.Tief, &satz.Letzter, &satz.Geld, &satz.Brief}) *k = umrechnung(*k);
}

float us32(float kurs)
{
    const double x = kurs;
    const double ganz = core::Int(x);
    return static_cast<float>(ganz + (x - ganz) * 100.0 / 32.0);
}

float us256(float kurs)
{
    const double x = kurs;
    const double ganz = core::Int(x);
    return static_cast<float>(ganz + (x - ganz) * 1000.0 / 256.0);
}

void ResetTickIntake()
{
    te_nachEndeGemeldet = false;
    te_warteschlange.clear();
    te_nimmt = false;
    TWSUebergabe = {};
    TWSFeedIndex = 0;
    KeinGDUpdate = 0;
    LetzterDoEventsTick = 0;
    AlarmFensterBits = LinienalarmOffen = 0;
    tick_hooks::AlarmmenueSichtbar = nullptr;
}

}  // namespace tix

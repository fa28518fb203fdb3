// The ticker lists the feed adapter subscribes from: the distinct vendor tickers of all
// securities, sorted and numbered (the feed index), written in the record or text form of the
// feed kind, and the tables that lead a feed index back to its securities.
#include "realtime/feed_link.h"
#include "realtime/feed_hook.h"

#include "core/date_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "realtime/market_depth.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tix {

namespace {

// The working lists: sorted distinct tickers (entries from 1) and each security's own ticker,
// in code-page bytes at the width of the feed kind. Kept between calls: the feed kind without a
// list leaves them as they were.
std::vector<std::string> tlListe(1);
std::vector<std::string> tlProWP(1);

constexpr int16_t tlKeineListe = 3;

template <class V>
auto& tl_feld(V& v, long i)
{
    if (i < 0 || std::size_t(i) >= v.size()) core::raiseError(core::err::Index);
    return v[std::size_t(i)];
}

// The vendor ticker of the feed kind as stored (padded to its width); false for no list.
bool tl_vendorTicker(int16_t art, const WPSatz& wp, std::string& out)
{
    switch (art) {
    case 0: out = core::FixedField(wp.BisTicker, 18); return true;
    case 1: out = core::FixedField(wp.TenforeTicker, 8); return true;
    case 2: out = core::FixedField(wp.SatQuoteTicker, 21); return true;
    case 4: out = core::FixedField(wp.LorbaneTicker, 14); return true;
    case 5: out = core::FixedField(wp.BisTransTicker, 20); return true;
    default: return false;
    }
}

int16_t tl_wp(long j) { return int16_t(std::abs(tl_feld(FeedIndexWP, j))); }

// The count field of record 1: the number with its leading blank, padded.
std::string tl_anzahlFeld(long anzahl, std::size_t breite) { return core::FixedField(core::Str(int32_t(anzahl)), breite); }

void tl_kopiere(std::vector<uint8_t>& satz, std::size_t pos, const std::string& bytes)
{
    std::memcpy(satz.data() + pos, bytes.data(), bytes.size());
}

// One step of the writer: an error is logged and the next step goes on.
void tl_schritt(const std::function<void()>& fn) { core::Step("schreib_tickerlisten", fn); }

// The record file of a list, opened once; each record write raises while it is not open.
class TlDatei {
public:
    TlDatei(const std::string& pfad, std::size_t laenge)
    {
        tl_schritt([&] { datei_ = std::make_unique<core::RecordFile>(pfad, laenge); });
    }
    void schreibe(long n, const std::vector<uint8_t>& satz)
    {
        if (!datei_) core::raiseError(core::err::DateiNichtGefunden);
        datei_->write(n, satz);
    }

private:
    std::unique_ptr<core::RecordFile> datei_;
};

void tl_schreibeBis(long k)
{
    TlDatei datei(Basispfad + "qvx3_32.dat", 26);
    tl_schritt([&] {
        std::vector<uint8_t> satz(26, 0);
        tl_kopiere(satz, 0, tl_anzahlFeld(k, 18));
        datei.schreibe(1, satz);
    });
    for (long i = 1; i <= k; ++i) {
        tl_schritt([&] {
            std::vector<uint8_t> satz(26, 0);
            std::string ticker = tl_feld(tlListe, i).substr(0, 17);
            ticker.resize(17, ' ');
            const auto ende = ticker.find_last_not_of(' ');
            for (std::size_t p = ende == std::string::npos ? 0 : ende + 1; p < 17; ++p) ticker[p] = '\0';
            tl_kopiere(satz, 0, ticker + ' ');
            std::string eigen = core::FixedField(tl_feld(WPTicker, tl_wp(i)), 8);
            const auto e = eigen.find_last_not_of(' ');
            for (std::size_t p = e == std::string::npos ? 0 : e + 1; p < 8; ++p) eigen[p] = '\0';
            tl_kopiere(satz, 18, eigen);
            datei.schreibe(i + 1, satz);
        });
    }
}

// The Tenfore (vendor field 8 wide) and SatQuote (21 wide) lists with their alias entries.
void tl_schreibeMitAlias(int16_t art, long k, long n)
{
    const bool tenfore = art == 1;
    const std::string name = tenfore ? "qvx3_32.ten" : "qvx3_32.sat";
    const std::size_t breite = tenfore ? 8 : 21;
    const std::size_t laenge = 26 + breite + 2;
    if (LogAufDisk) LogDirekt("Erzeuge " + name + ZeitHMS(core::clock::Now()));
    TlDatei datei(Basispfad + name, laenge);
    std::vector<uint8_t> letzter(laenge, 0);  // the record written last
    const auto setzeIndex = [&](std::vector<uint8_t>& satz, long index) {
        const int16_t v = int16_t(index);
        std::memcpy(satz.data() + 26 + breite, &v, 2);
    };
    for (long i = 1; i <= k; ++i) {
        tl_schritt([&] {
            const int16_t s = tl_wp(i);
            const WPSatz& wp = tl_feld(WPTabelle, s);
            std::vector<uint8_t> satz(laenge, 0);
            tl_kopiere(satz, 0, core::FixedField(wp.Bezeichnung, 18));
            std::string eigen = core::FixedField(tl_feld(WPTicker, s), 8);
            if (const auto b = eigen.find(' '); b != std::string::npos) eigen[b] = '\0';
            tl_kopiere(satz, 18, eigen);
            tl_kopiere(satz, 26, tl_feld(tlProWP, s));
            setzeIndex(satz, i);
            datei.schreibe(i + 1, satz);
            letzter = satz;
        });
    }
    long c = 0;
    for (long i = 1; i <= n; ++i) {
        tl_schritt([&] {
            tl_feld(AliasFeedIndex, i) = 0;
            const std::string alias = core::FixedField(tl_feld(WPTabelle, i).TenforeAlias, 8);
            const auto a = alias.find_first_not_of(' ');
            const auto b = alias.find_last_not_of(' ');
            if (a == std::string::npos || b - a + 1 != 8 || alias.find('0') == std::string::npos) return;
            for (long j = 1; j <= k + c; ++j) {
                if (tl_feld(tlProWP, tl_wp(j)) == alias) {
                    tl_feld(FeedIndexWP, j) = int16_t(-tl_wp(j));
                    tl_feld(AliasFeedIndex, i) = int16_t(-j);
                    return;
                }
            }
            Padd2("Alias " + core::Cp1252ToUtf8(alias));
            const long r = k + c + 1;
            tl_feld(FeedIndexWP, r) = int16_t(i);
            ++c;
            std::vector<uint8_t> satz = letzter;
            std::string feld = alias;
            feld.resize(breite, ' ');
            tl_kopiere(satz, 26, feld);
            setzeIndex(satz, r);
            letzter = satz;
            datei.schreibe(r + 1, satz);
        });
    }
    tl_schritt([&] {
        std::vector<uint8_t> satz = letzter;
        tl_kopiere(satz, 0, tl_anzahlFeld(k + c, 18));
        datei.schreibe(1, satz);
    });
    if (tenfore && LogAufDisk) LogDirekt("Ende " + name);
}

void tl_schreibeText(int16_t art, long k)
{
    tl_schritt([&] {
        std::string text;
        for (long i = 1; i <= k; ++i) {
            std::string t = tl_feld(tlListe, i).substr(0, 14);
            // A field never assigned holds zero bytes: no ticker either.
            const auto a = t.find_first_not_of(std::string(" \0", 2));
            t = a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(std::string(" \0", 2)) - a + 1);
            text += (t.empty() || t == "0" ? std::string("00000000") : t) + "\r\n";
        }
        // The b.i.s Trans list goes to the current folder under its bare name.
        core::fs::ReplaceFile(art == 4 ? Basispfad + "qvombrix.dat" : std::string("qvbtrans.dat"), text);
    });
}

// Tables too small for the securities would stop the lists; they grow, keeping their entries.
void tl_tabellenGroesse(long n)
{
    const std::size_t g = std::size_t(n) + 1;
    if (BisAlias.size() < g) BisAlias.resize(g, 0);
    if (AliasFeedIndex.size() < g) AliasFeedIndex.resize(g, 0);
    if (FeedIndexWP.size() < 2 * g) FeedIndexWP.resize(2 * g, 0);
}

}  // namespace

void schreib_tickerlisten()
{
    const long n = std::max<long>(0, WPAnzahl[0]);
    const int16_t art = Datenquelle;
    tl_schritt([&] { KurszeilenTabelle.resize(std::size_t(n) + 1); });
    tl_schritt([&] {
        tl_tabellenGroesse(n);
        // A feed index the new list does not have leads to no security.
        std::fill(FeedIndexWP.begin(), FeedIndexWP.end(), int16_t(0));
        tlProWP.resize(std::size_t(n) + 1);
        if (art == tlKeineListe) return;
        for (long i = 1; i <= n; ++i) {
            std::string t;
            if (!tl_vendorTicker(art, tl_feld(WPTabelle, i), t)) t.clear();
            tlProWP[std::size_t(i)] = t;
        }
    });
    long k = 1;
    tl_schritt([&] {
        tlListe = tlProWP;
        std::sort(tlListe.begin() + 1, tlListe.end());
        tlListe.erase(std::unique(tlListe.begin() + 1, tlListe.end()), tlListe.end());
        // With no securities, one entry of an empty ticker.
        if (tlListe.size() < 2) tlListe.resize(2);
        k = long(tlListe.size()) - 1;
    });
    tl_schritt([&] {
        const auto anfang = tlListe.begin() + 1;
        const auto ende = tlListe.end();
        for (long i = 1; i <= n; ++i) {
            const auto it = std::lower_bound(anfang, ende, tlProWP[std::size_t(i)]);
            if (it == ende || *it != tlProWP[std::size_t(i)]) core::raiseError(core::err::Index);
            const long j = long(it - tlListe.begin());
            int16_t& fi = tl_feld(FeedIndexWP, j);
            if (fi == 0) {
                tl_feld(BisAlias, i) = int16_t(j);
                fi = int16_t(i);
            } else {
                tl_feld(BisAlias, i) = int16_t(-j);
                fi = int16_t(-std::abs(fi));
            }
        }
    });
    switch (art) {
    case 0: tl_schreibeBis(k); break;
    case 1:
    case 2: tl_schreibeMitAlias(art, k, n); break;
    case 4:
    case 5: tl_schreibeText(art, k); break;
    default: break;
    }
    tl_schritt([] { mt_liste(); });
}

namespace feed_intern {
void TickerlistenZuruecksetzen()
{
    tlListe.assign(1, {});
    tlProWP.assign(1, {});
}
}  // namespace feed_intern

}  // namespace tix

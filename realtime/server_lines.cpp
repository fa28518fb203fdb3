/*
 * Turns one quote or depth record into a ';'-separated text line and hands it to whichever
 * receiver has set its hook. Building and sending are separate guarded steps: the text is made
 * first, an empty text ends the call, and the hook is then called with the finished line. The
 * ticker mode from the settings picks the security's name in the line, except mode 8, which sends
 * a table number and price distances instead. The hooks and the number table are shared globals
 * that the receivers fill.
 */
#include "realtime/server_lines.h"

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/securities/wp_satz.h"

namespace tix {

std::vector<int16_t> TabellenNr;

namespace server_hooks {
std::function<void(const std::string&)> TcpDDEKURS;
std::function<void(const std::string&)> DDEKURS;
std::function<void(const std::string&)> DDEKURSMT;
}  // namespace server_hooks

namespace {

// Bid and ask at or below a tenth of a cent are feed placeholders, not prices.
std::string sl_preisOderNull(float preis)
{
    return preis <= 0.001f ? std::string("0") : core::Str(preis);
}

std::string sl_tabellenZeile(const formats::PufferSatz& satz, int16_t s)
{
    // A security beyond the end of the table counts as number 0, the same as one not in it, and
    // gives no line.
    const int16_t nr = s >= 0 && static_cast<size_t>(s) < TabellenNr.size() ? TabellenNr[s] : 0;
    if (nr == 0) return {};
    std::string z = "-" + core::StrTrim(static_cast<int32_t>(nr)) + ";" + core::StrTrim(satz.Letzter) + ";0;" +
                    GanzText(satz.Volumen) + ";";
    if (satz.Geld == 0 && satz.Brief == 0) {
        z += "0;" + core::StrTrim(satz.Geldgroesse) + ";0;" + core::StrTrim(satz.Briefgroesse);
    } else {
        // Bid and ask travel as distances from the last price: last 100, bid 99.5 and ask 100.25
        // send 0.5 and 0.25. With both at 0 the branch above sends 0 for each, since the
        // subtraction would give the whole price.
        z += Runde4Text(satz.Letzter - satz.Geld) + ";" + core::StrTrim(satz.Geldgroesse) + ";" +
             Runde4Text(satz.Brief - satz.Letzter) + ";" + core::StrTrim(satz.Briefgroesse);
    }
    return z;
}

}  // namespace

std::string ServerTicker(int16_t s, int16_t art)
{
    // The check comes before the cast index is used, because a negative number would turn into a
    // huge one.
    if (s < 0 || static_cast<size_t>(s) >= WPTabelle.size()) core::raiseError(9);
    const WPSatz& w = WPTabelle[static_cast<size_t>(s)];
    const std::string* feld = nullptr;
    switch (art) {
    case 0: feld = &w.TenforeAlias; break;
    case 1: feld = &w.Ticker; break;
    case 2: feld = &w.BisTicker; break;
    case 3: feld = &w.TenforeTicker; break;
    case 4: feld = &w.SatQuoteTicker; break;
    case 5: feld = &w.LorbaneTicker; break;
    case 6: feld = &w.Bezeichnung; break;
    case 7: feld = &w.Nickname; break;
    case 9: feld = &w.BisTransTicker; break;
    default: return {};
    }
    // Fixed fields are padded with NUL: the ticker ends at the first one. A ticker with another
    // control byte would break the frame it travels in, so it counts as none.
    std::string t = core::RTrim(std::string_view(*feld).substr(0, feld->find('\0')));
    for (const char c : t)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') return {};
    return t;
}

std::string KursZeile(const formats::PufferSatz& satz, int16_t s, int16_t tickerArt, double zeit)
{
    // Mode 8 must branch off here: ServerTicker knows no text for it and would return "", which
    // suppresses the line.
    if (tickerArt == 8) return sl_tabellenZeile(satz, s);
    const std::string ticker = ServerTicker(s, tickerArt);
    if (ticker.empty()) return {};
    return ticker + ";" + core::Str(satz.Letzter) + ";" + core::Str(satz.Volumen) + ";" + sl_preisOderNull(satz.Geld) +
           ";" + core::Str(satz.Geldgroesse) + ";" + sl_preisOderNull(satz.Brief) + ";" + core::Str(satz.Briefgroesse) +
           ";" + ZeitHMS(zeit);
}

std::string MTZeile(const formats::MTiefeSatz& satz, int16_t s, int16_t tickerArt)
{
    std::string z = ServerTicker(s, tickerArt) + ";";
    for (int i = 0; i < formats::kMTiefeStufen; ++i) {
        // Each level puts ask price and size before bid price and size, the reverse of the quote
        // line's order.
        z += core::Str(satz.BriefKurs[i]) + ";" + core::Str(satz.BriefStueck[i]) + ";" + core::Str(satz.GeldKurs[i]) +
             ";" + core::Str(satz.GeldStueck[i]) + ";";
    }
    return z + ZeitHMS(satz.Zeit);
}

void kurs_weiterreichen(const formats::PufferSatz& satz, int16_t s, int16_t ziel)
{
    // The quote must reach the intake's next steps whatever happens to its line.
    std::string zeile;
    core::Quiet([&] {
        // A target other than 1 takes the DDE ticker mode, but the check before the hook call lets
        // just 1 and 2 publish.
        const int16_t art = ziel == 1 ? TCPTickerArt : DDETickerArt;
        zeile = KursZeile(satz, s, art, core::clock::Now());
    });
    if (zeile.empty()) return;
    core::Quiet([&] {
        auto& ziel_hook = ziel == 1 ? server_hooks::TcpDDEKURS : server_hooks::DDEKURS;
        if ((ziel == 1 || ziel == 2) && ziel_hook) ziel_hook(zeile);
    });
}

void mt_zeile(const formats::MTiefeSatz& satz, int16_t s)
{
    std::string zeile;
    core::Step("", [&] { zeile = MTZeile(satz, s, DDETickerArt); });
    if (zeile.empty()) return;  // the line could not be built
    core::Step("", [&] {
        if (server_hooks::DDEKURSMT) server_hooks::DDEKURSMT(zeile);
    });
}

void ResetServerLines()
{
    TabellenNr.clear();
    server_hooks::TcpDDEKURS = nullptr;
    server_hooks::DDEKURS = nullptr;
    server_hooks::DDEKURSMT = nullptr;
}

}  // namespace tix

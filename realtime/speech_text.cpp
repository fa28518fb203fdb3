/*
 * Fills a security's speech template word by word from its quote row and passes the result to the
 * speech output. SprachtextBilden changes no state, while sprachtext speaks the text and then
 * stores the current last price in SpracheKurs. The next text is shortened against that price, so
 * it must be stored after the text is built.
 */
#include "realtime/speech_text.h"

#include "core/boxes.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/settings_globals.h"
#include "core/text_helpers.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

#include <vector>

namespace tix {

namespace {

std::string st_feld(const std::string& text, std::size_t n) { return core::Cp1252ToUtf8(core::FixedField(text, n)); }

// Leading characters equal to the previous text are dropped while the rest still reads 100 or
// more, so a slowly moving price is spoken by its last digits only.
std::string st_gekuerzt(const std::string& c, const std::string& p)
{
    for (std::size_t i = 0;; ++i) {
        // A character is dropped while it matches and the rest from it on is at least 100: 4711.5
        // after 4710.5 gives "11.5", because "711.5" still loses its 7 but "11.5" is below 100.
        // 4811.5 after 4711.5 stops at the first difference and gives "811.5".
        if (i >= p.size() || i >= c.size() || c[i] != p[i] || core::Val(c.substr(i)) < 100) return c.substr(std::min(i, c.size()));
    }
}

}  // namespace

std::string SprachtextBilden(int16_t s)
{
    const auto su = static_cast<size_t>(s);
    // A negative s becomes a huge unsigned value, so this one comparison rejects both ends.
    if (su >= WPTabelle.size()) return {};
    const WPSatz& w = WPTabelle[su];
    const KurszeileSatz z = su < KurszeilenTabelle.size() ? KurszeilenTabelle[su] : KurszeileSatz{};
    const int16_t k = w.SpracheVorlage;
    const std::string vorlage = k >= 0 && k <= 10 ? SprachBefehle[static_cast<size_t>(k)] : std::string();
    // Trend 0 counts as up: an unchanged price is spoken with the rising words.
    const bool runter = z.Trend == -1;

    std::vector<std::string> woerter;
    std::size_t von = 0;
    // Two blanks in a row yield an empty word, which matches no keyword and adds nothing.
    for (std::size_t b; (b = vorlage.find(' ', von)) != std::string::npos; von = b + 1) woerter.push_back(vorlage.substr(von, b - von));
    woerter.push_back(vorlage.substr(von));

    std::string text;
    for (const std::string& wort : woerter) {
        core::Quiet([&] {
            std::string zahl;
            bool istZahl = true;
            if (wort == "name") {
                const bool gesetzt = !w.Nickname.empty() && w.Nickname[0] != '\0';
                text += (gesetzt ? st_feld(w.Nickname, 13) : st_feld(w.Bezeichnung, 20)) + " ";
                istZahl = false;
            } else if (wort == "last") {
                zahl = core::Str(z.Last);
                // SpracheKurs 0 means no price has been noted yet, so the number is spoken in
                // full.
                if (w.SpracheKurs != 0) zahl = st_gekuerzt(zahl, core::Str(w.SpracheKurs));
            } else if (wort == "bid") {
                zahl = core::Str(z.Bid);
            } else if (wort == "vol") {
                zahl = core::Str(z.LVol);
            } else if (wort == "high") {
                zahl = core::Str(z.High);
            } else if (wort == "low") {
                zahl = core::Str(z.Low);
            } else {
                istZahl = false;
                if (wort == "updown") text += runter ? "Down " : "Up ";
                else if (wort == "plusminus") text += runter ? "minus " : "+ ";
                else if (wort == "raufrunter") text += runter ? "runter " : "rauf ";
                else if (wort == "hochtief") text += runter ? "tiefer " : "höher ";
            }
            if (istZahl) text = ErsetzeAlle(text + zahl, ".", ",");
        });
    }
    return text;
}

void sprachtext(int16_t s, int16_t /*modus*/)
{
    std::string text;
    core::Quiet([&] { text = SprachtextBilden(s); });
    // An empty text also leaves SpracheKurs as it was.
    if (text.empty()) return;
    core::Quiet([&] {
        if (SpracheSagen) SpracheSagen(text, 0);
    });
    core::Quiet([&] {
        const auto su = static_cast<size_t>(s);
        WPTabelle.at(su).SpracheKurs = su < KurszeilenTabelle.size() ? KurszeilenTabelle[su].Last : 0.0f;
    });
}

}  // namespace tix

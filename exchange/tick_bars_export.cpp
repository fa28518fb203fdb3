/*
 * Builds bars of each requested length from ticks held in memory and writes one block per length
 * to a text file. ExportAusTicks walks the buffer once per length, from the oldest tick on;
 * tb_barEnde gives each tick the end time of its bar, and a changed end time makes tb_schreibe
 * write out the bar collected in tb_Block. The file is committed only after the last block.
 */
#include "exchange/tick_bars_export.h"

#include <algorithm>
#include <cmath>

#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_quote_file.h"
#include "exchange/progress_picture.h"

namespace tix {

namespace {

constexpr float kHochStart = -999999.0f;
constexpr float kTiefStart = 999999.0f;

// The bar being built and the block's line state.
struct tb_Block {
    std::string name;
    std::string letzterTag;
    double ende = 0;
    float open = 0, hoch = kHochStart, tief = kTiefStart, volumen = 0, close = 0;

    // The start value of hoch doubles as the mark for no bar yet, so a block without a tick in
    // range gets no bar line.
    bool offen() const { return hoch != kHochStart; }
};

void tb_schreibe(tb_Block& b, core::TextWriter& w)
{
    std::string datum, zeit;
    DatumText(b.ende, datum, zeit);
    std::string z = b.name + ";";
    // The date appears only when it changes and the name only on a block's first line, so further
    // lines of the same day begin with two semicolons.
    if (datum != b.letzterTag) {
        z += datum;
        b.letzterTag = datum;
    }
    z += ";" + zeit + ";" + core::Str(b.close) + ";" + core::Str(b.hoch) + ";" + core::Str(b.tief) + ";" +
         core::Str(b.volumen) + ";" + core::Str(b.open);
    w.line(z);
    b.name.clear();
}

// The end of the n-minute bar that holds the time: a tick on a boundary belongs to the bar
// that ends there.
double tb_barEnde(double zeit, float versatz, int16_t n)
{
    const double tag = std::floor(zeit);
    const double minute = Nachkomma(zeit) * 1440.0;
    // With versatz 0 and n 5, minute 605 gives floor(604.999 / 5) + 1 = 121 and ends at 605, while
    // minute 605.5 gives 122 and ends at 610. The 0.001 keeps a boundary tick in the bar that ends
    // there. Counting restarts at midnight, and a day's last bar may end on the next day: with n 7
    // it ends at minute 1442.
    return tag + (versatz + n * (std::floor((minute - versatz - 0.001) / n) + 1)) / 1440.0;
}

// The next entry of the list, removed with its "/".
std::string tb_naechster(std::string& liste)
{
    const std::size_t p = liste.find('/');
    // Without a "/" p is npos: the whole text is the entry and the list becomes empty, which ends
    // the caller's loop.
    std::string eintrag = liste.substr(0, p);
    liste = p == std::string::npos ? std::string() : liste.substr(p + 1);
    return eintrag;
}

// Busy pointer for the run, normal again also when the file cannot be written.
struct tb_Maus {
    tb_Maus() { MausWarten(); }
    ~tb_Maus() { MausNormal(); }
};

}  // namespace

void ExportAusTicks(Fortschrittsbild* fortschritt, int32_t anzahl, int32_t start, std::string& name,
                    std::string& minutenListe, float versatz, float vonTag, float bisTag, const std::string& datei,
                    const std::vector<TickSatz>& puffer, int16_t anhaengen, int16_t wp)
{
    name = core::Trim(name);
    tb_Maus maus;
    core::PumpEvents();
    core::TextWriter w(datei, anhaengen != 0);
    while (!minutenListe.empty()) {
        // The cap keeps the length within int16_t. Halves round to even, so 1.5 and 2.5 both give
        // 2.
        const double wert = std::min(30000.0, core::Val(tb_naechster(minutenListe)));
        // A length below one minute has no bars (a negative one would end bars before their ticks).
        const int16_t n = wert < 0.5 ? int16_t{0} : static_cast<int16_t>(core::RoundHalfEven(wert));
        if (n < 1) continue;
        w.line(std::string(kAscKopf) + std::string(kAscTickBuchstaben));
        w.line("MIN=" + AscMinuten(n));
        w.line(std::string(kAscTickKommentar));
        if (wp > 0 && static_cast<std::size_t>(wp) < WPTabelle.size()) w.line(AscTickerZeile(WPTabelle[wp], 5));

        tb_Block b;
        b.name = name;
        if (fortschritt) {
            fortschritt->Leeren();
            fortschritt->Skala(0, anzahl);
        }
        for (int32_t k = 0; k < anzahl; ++k) {
            // Counting back from the end makes the last tick a refresh as well: 250 ticks refresh
            // at k = 49, 149 and 249.
            if ((anzahl - 1 - k) % 100 == 0) {
                core::PumpEvents();
                if (fortschritt) fortschritt->Balken(0, k + 1, Fortschrittsbild::Farbe::Blau);
            }
            // With anzahl 5 and start 3 the positions run 4, 5, 1, 2, 3.
            const int64_t pos = (static_cast<int64_t>(start) + k) % anzahl + 1;
            if (pos < 1 || pos >= static_cast<int64_t>(puffer.size())) continue;
            const TickSatz& t = puffer[static_cast<std::size_t>(pos)];
            const double tag = std::floor(t.Datum);
            if (tag < vonTag || tag > bisTag) continue;
            const double ende = tb_barEnde(t.Datum, versatz, n);
            // Ticks of one bar compute ende from the same day and bar number, so the exact
            // comparison holds. A span without ticks gives no bar.
            if (ende != b.ende) {
                if (b.offen()) tb_schreibe(b, w);
                b.ende = ende;
                b.open = t.Kurs;
                b.volumen = t.Volumen;
                b.hoch = t.Kurs > kHochStart ? t.Kurs : kHochStart;
                b.tief = t.Kurs < kTiefStart ? t.Kurs : kTiefStart;
            } else {
                b.volumen += t.Volumen;
                if (t.Kurs > b.hoch) b.hoch = t.Kurs;
                if (t.Kurs < b.tief) b.tief = t.Kurs;
            }
            b.close = t.Kurs;
        }
        // The last bar has no later tick to trigger its writing.
        if (b.offen()) tb_schreibe(b, w);
        if (fortschritt) fortschritt->Leeren();
    }
    w.commit();
}

std::string BuchstabenHilfeText()
{
    static const char* const zeilen[] = {
        "Folgende Buchstaben können verwendet werden:",
        "S Stock  = Aktienname bzw Tickersymbol",
        "D Date   = Datum",
        "T Time   = Zeit",
        "C Close  = Schlußkurs",
        "V Volume = Umsatz",
        "M Median = Mittelkurs umsatzgewichtet",
        "H High   = Höchstkurs im Intervall",
        "L Low    = Tiefstkurs im Intervall",
        "B Bid    = Angebotskurs",
        "A Ask    = Nachfragekurs",
        "1-5      = 1.-5.Gleitender Durchschnitt",
    };
    std::string text;
    for (const char* z : zeilen) {
        if (!text.empty()) text += "\r\n";
        text += z;
    }
    return text;
}

void buchstaben_hilfe() { Hinweis(BuchstabenHilfeText(), 0); }

}  // namespace tix

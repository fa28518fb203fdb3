// The marks of the window's trading system on the price pane: every bar where its signal code
// changes gets a dot in the signal's colour, optionally a short slanted line and the label
// "L", "XL", "S" or "XS"; an exit only while its position is open, an entry never twice. With the
// signal list open, every mark is also one line of that list.
#include "charts/paint_helpers.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/vollchart_run.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "platform/surface/surface.h"


namespace tix {

namespace {
namespace sf = platform::surface;

// The numbers of art are the bits of the signal code. A default mark has art 0, which matches no
// entry or exit; colours hold red in the low byte, so 255 is red and 16711680 blue.
struct Marke {
    int16_t art = 0;  // 2 XL, 4 XS, 8 L, 16 S
    int32_t farbe = 0;
    const char* text = "";
};

// The mark of a code given the open position; the later rules override the earlier ones.
Marke markeWaehlen(int16_t code, int16_t letzteArt)
{
    Marke m;
    if (code & 2) m = {2, 0, "XL"};
    if (code & 4) m = {4, 0, "XS"};
    // Without an entry bit, the open position decides which exit is meant: code 6 after an L gives
    // XL, after an S it gives XS.
    if (code < 8 && (code & 6)) {
        if (letzteArt == 8) m = {2, 0, "XL"};
        else if (letzteArt == 16) m = {4, 0, "XS"};
    }
    // Entries override exits, so code 10 (2 + 8) is an L; with both entry bits set S wins.
    if (code & 8) m = {8, 16711680, "L"};
    if (code & 16) m = {16, 255, "S"};
    return m;
}

// letzteArt is the mark last accepted: an XL needs an L before it, an XS needs an S, and a second
// L or S in a row is refused.
bool verweigert(int16_t art, int16_t letzteArt)
{
    if (art == 2) return letzteArt != 8;
    if (art == 4) return letzteArt != 16;
    if (art == 8 || art == 16) return art == letzteArt;
    return false;
}

// Time of bar b for the signal list; 0 means unknown and is listed as "--". Tick bars carry their
// time in the second rows, others get it from their slot in the ring.
double signalzeit(const VollchartLauf& l, int32_t b)
{
    const ChartSatz& c = l.c;
    if (l.verdichtung > 0) return tickzeit(l.felder.zusatz, b);
    const int64_t kap = RingZustand(c.Intervall, c.WP).Kapazitaet;
    if (kap <= 0) return 0;
    const int64_t schritt = l.verdichtung == 0 ? 1 : -static_cast<int64_t>(l.verdichtung);
    // Gives the last slot of the bar, counted from 1. With kap 100, ErsterSlot 95 and schritt 3,
    // bar 1 covers 95..97 and gives 97; bar 3 gives 3. The second modulo keeps a negative
    // remainder in range.
    const int64_t slot = ((int64_t(c.ErsterSlot) + schritt * b - 2) % kap + kap) % kap + 1;
    return BarZeit(static_cast<int32_t>(slot), c.Intervall, c.WP);
}

// The slanted line and the label are placed relative to the current position, so the dot has to be
// painted directly before them, on the screen and on the printer alike.
void markeZeichnen(VollchartLauf& l, const Marke& m, double x, double y, double wX, double hX)
{
    sf::Surface& s = l.bild;
    sf::Surface* p = l.form.drucker;
    const bool linear = l.c.LogSkala == 0;
    if (p) {
        if (linear) p->SetDrawWidth(2 * static_cast<int32_t>(VollchartFaktor1));
        p->PSet(x, y, static_cast<sf::Color>(druckfarbe(m.farbe)));
        if (linear) p->SetDrawWidth(2);
    }
    s.SetDrawWidth(VollchartFaktor1);
    s.PSet(x, y, static_cast<sf::Color>(m.farbe));
    if (SignaleLSDicke != 0) {
        s.SetDrawWidth(VollchartFaktor2);
        // XS and L slant one way, XL and S the other.
        const double dy = m.art == 4 || m.art == 8 ? 3 * hX : -3 * hX;
        s.LineTo(s.CurrentX() + 3 * wX, s.CurrentY() + dy, 0);
        s.SetCurrentY(s.CurrentY() - hX);
        s.SetForeColor(0);
        s.Print(m.text);
        if (p) {
            if (linear) p->SetDrawWidth(2 * static_cast<int32_t>(VollchartFaktor2));
            p->LineTo(p->CurrentX() + 3 * wX, p->CurrentY() + dy, 0);
            if (linear) p->SetDrawWidth(2);
            p->SetCurrentY(p->CurrentY() - hX);
            p->SetForeColor(0);
            p->Print(m.text);
        }
    }
    // Back to the width signalmarken set for its loop.
    s.SetDrawWidth(4);
}

}  // namespace

void signalmarken(VollchartLauf& l)
{
    const ChartSatz& c = l.c;
    if (SystemSignaleDicke == 0 || c.HSystemAktiv == 0) return;
    sf::Surface& s = l.bild;
    sf::Surface* p = l.form.drucker;
    double hX = 0, wX = 0;
    l.schritt([&] {
        hX = TextHoehe(s, "X");
        wX = s.TextWidth("X");
        s.SetDrawWidth(4);
        if (p) p->SetDrawWidth(12);
    });
    // No code can be -1, so the first bar with a signal counts as a change.
    int16_t vorher = -1, letzteArt = 0;
    Marke m;
    const SerienFeld& C = l.felder.systemC;
    // Bits 2, 4, 8 and 16 come from rows 2, 4, 1 and 3, so rows 1..4 of C mean L, XL, S and XS.
    static constexpr int kZeile[5] = {0, 2, 4, 1, 3};
    for (int32_t b = c.AnzeigeVon; b <= c.AnzeigeBis; ++b) {
        const float kurs = wert(l.felder.preis, 1, b);
        int16_t code = 0;
        for (int k = 1; k <= 4; ++k)
            if (wert(C, kZeile[k], b) != 0) code = static_cast<int16_t>(code + (1 << k));
        if (code != vorher && code != 0) {
            if (kurs == 0) {
                letzteArt = m.art;
            } else {
                m = markeWaehlen(code, letzteArt);
                if (!verweigert(m.art, letzteArt)) {
                    const double y = c.LogSkala == 0 ? kurs : log_skala(kurs);
                    l.schritt([&] { markeZeichnen(l, m, b + 0.8, y, wX, hX); });
                    if (SignallisteAn != 0)
                        l.schritt([&] {
                            const double t = signalzeit(l, b);
                            const std::string zeile = std::string(m.text) + " " + (t != 0 ? ZeitStempel12(t) : "--") + " " +
                                                      LandesZahl(kurs) + "\t#" + LStr(b);
                            if (paint_hooks::signalliste_zeile) paint_hooks::signalliste_zeile(zeile);
                        });
                    letzteArt = m.art;
                }
            }
        }
        // Bars without a signal do not reset vorher: the same code returning after a gap gives no
        // new mark.
        if (code != 0) vorher = code;
    }
    l.schritt([&] {
        if (p) p->SetDrawWidth(1);
        s.SetDrawWidth(1);
    });
}

}  // namespace tix

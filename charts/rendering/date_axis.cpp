/*
 * Draws the axis under a chart with its dates and times, the shaded value-axis strips and the
 * frame texts, on the form's picture and, while a print runs, on the printer too. Datumsachse
 * builds an Achse for one call; its lauf sets the scale, paints strips and frame, and then marks
 * tick times, weeks and months, days or hours, depending on Verdichtung and the width of a day.
 * Skalenleisten uses the same class to repaint the strips alone. All drawing shares one scale: x
 * counts bar positions and y rises from 0 at the bottom, with the date axis between 0 and 100. The
 * scale must therefore be set before any text is measured. The hour walk also relies on the
 * globals SuchStatus and SuchLage, which it reads straight after each bar search.
 */
#include "charts/rendering/date_axis.h"

#include "charts/gradients/gradient_fill.h"
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/windows/chart_windows.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/print_start_files.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/trading_calendar.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tix {

namespace {
namespace sf = platform::surface;

constexpr sf::Color kAchseBlau = 0xFF0000;
constexpr sf::Color kAchseRot = 0x0000FF;

double tag_von(double t) { return std::floor(t); }
// 1440 twips make an inch, so 480 pixels at 96 dots per inch are 7200 twips.
double achse_twips(int pixel, const sf::Surface& s) { return pixel * 1440.0 / s.DotsPerInch(); }

// The sixth trapped error of one call ends the date axis.
struct AchseAbbruch {};

class Achse {
public:
    // Dereferences form.bild and indexes ChartFenster with n, so callers check both first. p_
    // stays null unless a print runs, which is why every printer call sits behind a test of p_.
    Achse(int16_t n, ChartZiel& form, float u, float xvon, float xbis, bool keineZeitachse, const SerienFeld& zusatz)
        : n_(n), s_(*form.bild), p_(DruckLaeuft != 0 ? form.drucker : nullptr), form_(form), u_(u), xvon_(xvon),
          xbis_(xbis), keineZeitachse_(keineZeitachse), zusatz_(zusatz), c_(ChartFenster[static_cast<std::size_t>(n)])
    {
    }
    void lauf();
    // The value-axis strips above the date axis with their background again; the form keeps
    // the scale it had.
    void leisten_erneuern();

private:
    // A failing statement is logged and skipped; the sixth ends the call.
    template <class F>
    void schritt(F&& fn)
    {
        // With MaxFehler set nothing is trapped here: the exception leaves the axis and also
        // passes Datumsachse and Skalenleisten, which catch only AchseAbbruch.
        if (core::MaxFehler != 0) {
            fn();
            return;
        }
        try {
            fn();
        } catch (const AchseAbbruch&) {
            throw;
        } catch (const std::exception& e) {
            fehler(e);
        }
    }
    void fehler(const std::exception& e)
    {
        ++fehlerZahl_;
        // The failed step may have stopped between setting dots and setting solid again; without
        // this the later printed lines would be dotted.
        if (p_) p_->SetDrawStyle(sf::DrawStyle::Solid);
        const auto* r = dynamic_cast<const core::RuntimeError*>(&e);
        Padd2("F:Datumsachse " + (r ? r->text() : std::string(e.what())));
        if (fehlerZahl_ > 5) throw AchseAbbruch{};
    }

    int32_t farbe(int16_t element) const { return palettenfarbe(n_, element); }
    void masse();
    void fuellen(double x1, double y1, double x2, double y2, int32_t links, int32_t rechts);
    void leisten(double unten);
    void rahmen();
    void tickzeiten();
    void wochen_monate();
    void tage();
    void stunden();
    void sitzungspause();
    void naechster_start();
    void datum_nach_pause();
    void marken_und_minuten();
    void marke(float x, int32_t farbe);
    int32_t satz_von(double t) const;
    float spalte(int32_t r) const;  // x of a record in the day and week schemes
    float spalte_stunde(int32_t r) const;
    void druckschrift_zurueck()
    {
        if (p_ && paint_hooks::PrinterSetFont) paint_hooks::PrinterSetFont();
    }

    int16_t n_;
    sf::Surface& s_;
    sf::Surface* p_;
    ChartZiel& form_;
    float u_, xvon_, xbis_;
    bool keineZeitachse_;
    const SerienFeld& zusatz_;
    ChartSatz& c_;
    int fehlerZahl_ = 0;

    bool extern_ = false;
    int16_t verd_ = 0;
    int32_t kap_ = 0;
    // R_ counts the margins of width u_ right of the last bar. xL_ and xR_ are the left and right
    // ends of the scale, T_ its top and B_ the top of the chart body. hX_ is a text height and hL_
    // half the width of "12:00".
    double R_ = 0, xL_ = 0, xR_ = 0, T_ = 0, B_ = 0, hX_ = 0, hL_ = 0;
    // tFirst_ and tLast_ are the times of the first and last visible bar; D_ is the width of one
    // day in twips and picks the scheme.
    double tFirst_ = 0, tLast_ = 0, D_ = 0;
    // Set when "12:00" is wider than a day; dates after a session break then show the day without
    // the month.
    bool schmal_ = false;
    int16_t w31_ = 0;

    // the hour walk
    int16_t h_ = 0, schrittH_ = 1;
    double t_ = 0, tVor_ = 0;
    int16_t abbrZahl_ = 0, gleichZahl_ = 0;
    int32_t letzterSatz_ = 0;
    // stundeEnde_ starts far to the left so that the first hour label is not held back.
    float ersteStundeX_ = 0, letzterTickX_ = 0, stundeEnde_ = -10000, stundeEndeNeu_ = 0;
    int16_t datumEnde_ = 0;
    int16_t rasterZahl_ = 0;
    // Entries 1 to 50 are used, index 0 stays free; rasterZahl_ may count beyond 50.
    std::array<float, 51> rasterX_{};
    std::array<int32_t, 51> rasterFarbe_{};
    // pauseOffen_ is true from the first hour found in a break until the date of the next session
    // is printed. datumAus_ suppresses that date when the session line was left out.
    bool pauseOffen_ = false, datumAus_ = false;
    float xs_ = 0;
    // The last 15 session lines, the newest at index 1; index 0 stays free.
    std::array<float, 16> sitzungX_{};
    std::array<int32_t, 16> sitzungFarbe_{};
    int16_t st0_ = 0;
    bool ende_ = false;
};

int32_t Achse::satz_von(double t) const
{
    // An extern security has no ring to search: its record number follows from the day alone, so
    // the time of day makes no difference.
    if (extern_) return static_cast<int32_t>(SerialInTag(t));
    return SucheBar(t, c_.Intervall, c_.WP);
}

float Achse::spalte(int32_t r) const
{
    // lauf sends positive values of verd_ to tickzeiten, so a value other than 0 is negative here
    // and packs that many bars into one position. With -5, the bar ten after ErsterSlot stands at
    // 10 / 5 + 1 = 3.
    if (verd_ != 0) return static_cast<float>(r - c_.ErsterSlot) / static_cast<float>(std::abs(verd_)) + 1;
    return static_cast<float>(r - c_.ErsterSlot + 1);
}

float Achse::spalte_stunde(int32_t r) const
{
    // One bar further right than spalte: without packing, ErsterSlot itself gives 2 instead of 1.
    if (verd_ != 0) return static_cast<float>(r - c_.ErsterSlot + 1) / static_cast<float>(std::abs(verd_)) + 1;
    return static_cast<float>(r - c_.ErsterSlot + 2);
}

void Achse::lauf()
{
    schritt([&] {
        verd_ = c_.Verdichtung;
        extern_ = WPVon(c_.WP).Art == wpart::Extern;
    });
    if (p_) {
        schritt([&] {
            // The printer font is changed for the axis only; druckschrift_zurueck calls the hook
            // for it once the labels are done.
            p_->SetFontName("Arial");
            p_->SetFontSize(7);
        });
    }
    schritt([&] { masse(); });
    if (p_) {
        schritt([&] {
            const int16_t unten = DruckRaster[1];
            const double teiler = unten <= 2 ? 720 : unten == 3 ? 760 : 920;
            const double hoehe = achse_twips(p_->PixelHeight(), *p_);
            // On paper 100 units are teiler twips high: a height of 7200 with 720 gives a top of
            // 1000.
            T_ = std::floor(hoehe) * 100 / teiler;
            B_ = (hoehe - ChartRandExtern) * 100 / ChartRandLinks;
            // The body top never lies above the chart's own cell, or its labels would land in
            // the chart printed above it on the sheet.
            B_ = std::min(B_, ChartRandExtern != 0 ? T_ - 100 : T_);
            if (paint_hooks::Printerscale)
                paint_hooks::Printerscale(static_cast<float>(xL_), 0, static_cast<float>(xR_), static_cast<float>(T_), 1);
            p_->Line(xL_, 100, xR_, 100, 0);
        });
    }
    // The gradient fills are all handed this buffer, so it starts each call from the same values,
    // whatever an earlier paint left in it.
    Verlaufspuffer[1] = {0, 0};
    Verlaufspuffer[2] = {1, 1};
    rahmen();
    schritt([&] {
        // Measured only now because the width is used in bar positions and so needs the scales set
        // above.
        hL_ = (p_ ? p_->TextWidth("12:00") : s_.TextWidth("12:00")) / 2;
        s_.SetForeColor(static_cast<sf::Color>(farbe(39)));
        s_.Line(xvon_, 100, xbis_ + 1 + c_.Zusatzrand * u_, 100, 0);
        if (ChartRandExtern != 0) s_.Line(xL_, B_, xbis_ + 1 + c_.Zusatzrand * u_, B_, 0);
    });
    // Positive Verdichtung means positions that hold ticks; their times come from zusatz_ and not
    // from the ring, so nothing below applies.
    if (verd_ > 0) {
        tickzeiten();
        return;
    }
    schritt([&] {
        kap_ = RingZustand(c_.Intervall, c_.WP).Kapazitaet;
        // Turns a position on the axis into a record number, wrapped around the ring.
        const auto satz = [&](float pos) { return achsen_satz(c_.ErsterSlot, pos, verd_, kap_, extern_); };
        tFirst_ = BarZeit(satz(xvon_), c_.Intervall, c_.WP);
        w31_ = static_cast<int16_t>(p_ ? p_->TextWidth("31") : s_.TextWidth("31"));
        if (keineZeitachse_) return;
        const int32_t letzter = satz(xbis_);
        tLast_ = BarZeit(letzter, c_.Intervall, c_.WP);
        // Positions right of the ring's newest bar (a weekend's bar in progress stands on
        // Monday, which a ring ending on Friday does not hold yet) go on in its grid, not back
        // at its oldest day: the walk would end after its first hour.
        if (!extern_) {
            const IntervallSatz& iv = RingZustand(c_.Intervall, c_.WP);
            const int32_t relErster = RelativerSlot(satz(xvon_), iv.Kapazitaet, iv.Zeiger);
            const int32_t relLetzter = RelativerSlot(letzter, iv.Kapazitaet, iv.Zeiger);
            // Rank 3 in a ring of 1000 becomes 1003, which lies after the first bar again.
            if (relLetzter < relErster) tLast_ = BarZeitRelativ(relLetzter + iv.Kapazitaet, c_.Intervall, c_.WP);
        }
    });
    if (keineZeitachse_) return;
    schritt([&] {
        // With a single point in time there is no day width. D_ stays 0, which avoids the division
        // and leads to the week and month scheme.
        if (tLast_ == tFirst_) return;
        const double tage = tLast_ - tFirst_;
        double proTag = 0;
        if (p_) {
            // The printed chart's own width on the page, so paper and screen choose alike.
            const double breite = std::fabs(p_->ScaleX(xbis_ + 1 + c_.Zusatzrand * u_ - xL_, sf::ScaleMode::User, sf::ScaleMode::Twip));
            D_ = breite / tage;
            proTag = (u_ + R_ * u_ + xbis_ - xvon_) / tage;
        } else {
            D_ = (achse_twips(s_.PixelWidth(), s_) - ChartRandOben) / tage;
            proTag = s_.ScaleWidth() / tage;
        }
        // Both sides are in bar positions: the full width of "12:00" against the positions one day
        // takes.
        schmal_ = 2 * hL_ > proTag;
    });
    // Only the hour scheme goes on below, as it alone collects the lines that marken_und_minuten
    // records.
    switch (datumsschema(D_)) {
    case Datumsschema::WochenMonate: wochen_monate(); return;
    case Datumsschema::Tage: tage(); return;
    case Datumsschema::Stunden: break;
    }
    stunden();
    marken_und_minuten();
    druckschrift_zurueck();
}

// The axis scale: x in bar positions, y in axis units from the bottom.
void Achse::masse()
{
    // With Schalter[1] 1, Zusatzrand 2 and no volume analysis R_ is 3, so the scale ends three
    // widths u_ after the position behind the last bar.
    R_ = static_cast<double>(c_.Schalter[1]) + c_.Zusatzrand + c_.Volumenanalyse.An;
    xL_ = xvon_ - u_;
    xR_ = xbis_ + 1 + R_ * u_;
    const double hoehe = achse_twips(s_.PixelHeight(), s_);
    // ChartRandLinks twips make 100 units: a picture 6000 twips high with 600 gives a top of 1000.
    // B_ lies lower by the head band ChartRandExtern and equals T_ when that is 0.
    T_ = hoehe * 100 / ChartRandLinks;
    B_ = (hoehe - ChartRandExtern) * 100 / ChartRandLinks;
    s_.Scale(xL_, T_, xR_, 0);
    // Taken after Scale, because hX_ is later subtracted from positions in these units.
    hX_ = TextHoehe(s_, "X");
}

void Achse::fuellen(double x1, double y1, double x2, double y2, int32_t links, int32_t rechts)
{
    // Without shading the area gets colour 20 and both passed colours are ignored.
    if (KeineSkalenSchattierung != 0) s_.Line(x1, y1, x2, y2, static_cast<sf::Color>(farbe(20)), sf::LineForm::BoxFilled);
    else verlauf_flaeche(s_, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), links,
                         rechts, 2, Verlaufspuffer);
}

// The shaded value-axis strips at the left and (with a right scale) the right edge, from the
// height unten up to the top.
void Achse::leisten(double unten)
{
    const int32_t e20 = farbe(20), e82 = farbe(82);
    schritt([&] { fuellen(xL_, unten, xvon_, B_, e82, e20); });
    if (c_.Schalter[1] == 0) return;
    schritt([&] {
        // The right scale takes the last width u_ of the R_ margins, from R_ - 1 to R_; any extra
        // margin lies to its left.
        const double x1 = xbis_ + 1 + (R_ - 1) * u_;
        if (SkalaTausch != 0) fuellen(x1, unten, xR_, B_, e82, e20);
        else fuellen(x1, unten, xR_, B_, e20, e82);
        if (p_) p_->Line(xbis_ + 1 + (R_ + 1) * u_, 0, xR_, T_, 0, sf::LineForm::Box);
    });
}

void Achse::leisten_erneuern()
{
    p_ = nullptr;  // a printed chart is drawn whole
    // The caller's scale is kept here and set again at the end, because masse replaces it.
    const double links = s_.ScaleLeft(), oben = s_.ScaleTop(), breite = s_.ScaleWidth(), hoehe = s_.ScaleHeight();
    schritt([&] { masse(); });
    Verlaufspuffer[1] = {0, 0};
    Verlaufspuffer[2] = {1, 1};
    // Starts at 100, the upper edge of the date axis, so that labels already printed below it
    // stay.
    leisten(100);
    s_.Scale(links, oben, links + breite, oben + hoehe);
}

void Achse::rahmen()
{
    const int32_t e20 = farbe(20), e82 = farbe(82);
    const bool schlicht = KeineSkalenSchattierung != 0;
    // Strips first, from the very bottom; the axis band and the texts are then painted over them.
    leisten(0);
    schritt([&] {
        if (OrderModulGeoeffnet != 0 && form_.handelsrahmen) form_.handelsrahmen(e20);
    });
    const bool rechts = c_.Schalter[1] != 0;
    schritt([&] {
        if (schlicht) s_.Line(xL_, 0, xR_, 100, static_cast<sf::Color>(e20), sf::LineForm::BoxFilled);
        else fuellen(xvon_, 0, xbis_ + 1 + (R_ - (rechts ? 1 : 0)) * u_, 100, e20, e82);
    });
    schritt([&] {
        if (c_.RandErreicht == 0) return;
        // Room for four characters is reserved and three are printed, which leaves a gap before
        // the last bar.
        s_.SetCurrentX(xbis_ - s_.TextWidth(">>>>"));
        s_.SetCurrentY(s_.ScaleTop());
        s_.SetForeColor(kAchseRot);
        s_.Print(">>>");
    });
    schritt([&] {
        std::string notiz;
        if (c_.LogSkala != 0) notiz = " Log";
        if (VerteilenLuecken != 0) notiz += " <->";
        if (notiz.empty()) return;
        s_.PSet(xbis_, 80);
        s_.Print(notiz);
        if (p_) {
            p_->PSet(xbis_, 80);
            p_->Print(notiz);
        }
    });
    // Without a head band the frame is complete; the head line is written for extern securities
    // only.
    if (ChartRandExtern == 0) return;
    schritt([&] {
        s_.Line(xL_, T_, xbis_ + R_ * u_, T_ - 100, static_cast<sf::Color>(e20), sf::LineForm::BoxFilled);
        if (p_) p_->Line(xL_, T_, xbis_ + R_ * u_, T_ - 100, 0, sf::LineForm::Box);
    });
    if (!extern_) return;
    schritt([&] {
        const auto index = static_cast<int>(c_.OrdnerWPIndex);
        // A bad index throws inside the step: it is logged, the head line is missing and the axis
        // goes on.
        if (index < 1 || index > 9 || static_cast<std::size_t>(index) >= OrdnerWertpapiere.size()) throw core::RuntimeError(9);
        const Aktien2Satz& a = OrdnerWertpapiere[static_cast<std::size_t>(index)];
        KopfzeilenSatz k;
        // Only name, number and last price are filled; the other fields keep their defaults in the
        // text.
        k.Name = a.Name;
        k.WPK = a.Kennummer;
        k.LKurs = a.LetzterKurs;
        const std::string text = kopfzeile_text(n_, k);
        s_.SetCurrentX(xL_);
        s_.SetCurrentY(T_ - hX_ / 4);
        s_.SetFontBold(true);
        s_.Print(text);
        s_.SetFontBold(false);
        if (p_) {
            p_->SetCurrentX(xL_);
            p_->SetCurrentY(T_ - TextHoehe(*p_, "x") / 4);
            p_->SetFontBold(true);
            p_->Print(text);
            p_->SetFontBold(false);
        }
    });
}

// Three passes: the first visible day at the left, times at even distances, then a line at each
// change of day. The first pass leaves its day in tag, with which the third compares.
void Achse::tickzeiten()
{
    if (keineZeitachse_) return;
    // Reads the tick at the nearest whole position; 0 means that the position holds none.
    const auto zeit = [&](double x) { return tickzeit(zusatz_, static_cast<int32_t>(std::nearbyint(x))); };
    double tag = 0;
    schritt([&] {
        s_.SetCurrentX(xvon_);
        s_.SetCurrentY(B_);
        // The day of the first position that holds a tick: an empty one has no time (day 0
        // would read "30.12"), and without any tick there is no day to show.
        double t = 0;
        for (double x = xvon_; x <= xbis_ && t == 0; x += 1) t = zeit(x);
        if (t == 0) return;
        tag = tag_von(t);
        const std::string text = DatumZeitKurz(t).substr(0, 5);
        s_.Print(text);
        if (p_) {
            p_->SetCurrentX(xvon_);
            p_->SetCurrentY(T_);
            p_->Print(text);
        }
    });
    // One and a half label widths, so half a label stays free between two times: with hL_ = 10 a
    // label is 20 wide and the next one starts 30 later. A width of 0 would keep the loop from
    // advancing.
    const double schrittX = 3 * hL_;
    if (schrittX > 0) {
        for (double x = xvon_; x <= xbis_; x += schrittX) {
            schritt([&] {
                s_.Line(x, 100, x, 80, 0);
                s_.SetCurrentX(x - hL_);
                if (p_) {
                    p_->Line(x, 100, x, 80, 0);
                    p_->SetCurrentX(x - hL_);
                }
                const double t = zeit(x);
                // The mark is already drawn; an empty position just gets no time.
                if (t == 0) return;
                const std::string text = DatumZeitKurz(t).substr(6, 5);
                s_.Print(text);
                if (p_) p_->Print(text);
            });
        }
    }
    double ende = 0;
    const int32_t e24 = farbe(24);
    for (double x = xvon_ + 1; x <= xbis_; x += 1) {
        // The inner loop leaps 20 positions while the tick there is still of the same day, then
        // single steps find the exact change. x is the outer loop's own variable, so the leap
        // carries over.
        schritt([&] {
            while (x + 20 < xbis_ && tag_von(zeit(x + 20)) == tag) x += 20;
            const double t = zeit(x);
            if (t == 0 || tag_von(t) == tag) return;
            const std::string text = DatumZeitKurz(t).substr(0, 5);
            tag = tag_von(t);
            // Every change of day gets a line, but the date is printed only where the one before
            // has ended, so short days do not overprint each other.
            if (x > ende) {
                s_.Line(x, 100, x, B_, static_cast<sf::Color>(e24));
                s_.Print(text + " ", false);
                ende = s_.CurrentX();
            } else {
                s_.Line(x, 100, x, B_ + hX_, static_cast<sf::Color>(e24));
            }
            if (p_) {
                p_->Line(x, 100, x, T_, 0);
                p_->Print(text);
            }
        });
    }
    druckschrift_zurueck();
}

void Achse::wochen_monate()
{
    double d = 0;
    // Wide enough days are marked week by week from the first Monday after the first bar (Weekday
    // counts Sunday as 1). Otherwise the walk goes by months: a first bar on the 17th goes back 17
    // days and on by one, to the 1st.
    if (D_ > 15) {
        d = tag_von(tFirst_) + 1;
        while (core::Weekday(d) != 2) d += 1;
    } else {
        d = tag_von(tFirst_) - core::Day(tFirst_) + 1;
    }
    // 31 days after a 1st always fall in the next month, if not on its first day: 1 February leads
    // to 4 March in a common year, and this goes back to 1 March.
    const auto ersterDesMonats = [](double t) { return tag_von(t) - core::Day(t) + 1; };
    int vorMonat = 0;
    double druckEnde = 0;
    const int32_t e24 = farbe(24);
    do {
        schritt([&] {
            int32_t bar = satz_von(d);
            // A record below ErsterSlot for a later day has wrapped in the ring. With ErsterSlot
            // 900 and capacity 1000, record 50 counts as 1050 and stands at position 151.
            if (bar < c_.ErsterSlot && d > tFirst_) bar += kap_;
            double x = spalte(bar);
            if (D_ > 10) s_.Line(x, 100, x, 80, kAchseBlau);
            if (p_) p_->Line(x, 100, x, 80, 0);
            int monat = core::Month(d);
            // Within the same month a week gets its short mark and no label.
            if (monat == vorMonat) return;
            double d2 = d;
            // The month changed between two Mondays, so its first weekday is looked up and x moves
            // by the difference. Monday the 5th goes back to Thursday the 1st, four positions
            // left; Monday the 3rd goes to Saturday the 1st and over the weekend to the 3rd again,
            // so x stays.
            if (D_ > 15 && vorMonat != 0) {
                while (core::Month(d2 - 1) == monat) d2 -= 1;
                while (core::Weekday(d2) == 1 || core::Weekday(d2) == 7) d2 += 1;
                monat = core::Month(d2);
                x += d2 - d;
            }
            // The first month is only remembered, as its beginning may lie left of the chart.
            if (vorMonat != 0) {
                if (D_ >= 15) {
                    const std::string text = monat == 1 ? DatumSlash(d2).substr(3, 5) : DatumZeitKurz(d2).substr(0, 5);
                    s_.Line(x, B_, x, 100, static_cast<sf::Color>(e24));
                    s_.SetCurrentY(80);
                    s_.Print(text);
                    if (p_) {
                        p_->Line(x, T_, x, 100, 0);
                        p_->SetCurrentY(80);
                        // Paper labels need room: the position must lie more than the label's own
                        // width beyond the end of the last one.
                        if (p_->CurrentX() > druckEnde + p_->TextWidth(text)) p_->Print(text, false);
                    }
                } else {
                    const std::string zahl = IStr(static_cast<int16_t>(monat));
                    if (monat == 1) {
                        s_.Line(x, 100, x, B_, static_cast<sf::Color>(e24));
                        s_.Print(" " + IStr(static_cast<int16_t>(core::Year(d2))));
                    }
                    s_.Line(x, 100, x, 70, static_cast<sf::Color>(e24));
                    // With very narrow months only the odd numbers 1, 3, 5 and so on are printed.
                    if (!(monat % 2 == 0 && D_ <= 5)) s_.Print(zahl);
                    if (p_) {
                        if (monat == 1) {
                            p_->Line(x, 100, x, T_, 0);
                            if (p_->CurrentX() + hL_ < xbis_) p_->Print(" " + IStr(static_cast<int16_t>(core::Year(d2))), false);
                        }
                        p_->Line(x, 100, x, 70, 0);
                        if (p_->CurrentX() > druckEnde + p_->TextWidth(zahl)) p_->Print(zahl, false);
                    }
                }
                if (p_) druckEnde = p_->CurrentX();
            }
            // Set last, so if the step failed earlier the month is tried again at the next mark.
            vorMonat = monat;
        });
        // Advancing stands outside the step, or a failing date would be repeated without end.
        if (D_ >= 15) d += 7;
        else d = ersterDesMonats(d + 31);
    } while (tag_von(tLast_) > d);
}

void Achse::tage()
{
    // Initials of the German weekdays Monday to Friday, read with wt - 1.
    static const char* const kBuchstaben = "MDMDF";
    const int32_t e24 = farbe(24);
    // Starts with the day after the first bar, as the first day may be only partly visible.
    for (double d = tag_von(tFirst_) + 1; d <= tag_von(tLast_); d += 1) {
        schritt([&] {
            const int wt = core::Weekday(d) - 1;
            // wt is 0 on Sunday and 6 on Saturday; leaving both out also keeps the index into
            // kBuchstaben between 0 and 4.
            if (wt == 0 || wt == 6) return;
            int32_t r = satz_von(d);
            // The same correction for a wrapped ring as in wochen_monate.
            if (r < c_.ErsterSlot && d > tFirst_) r += kap_;
            const double x = spalte(r);
            s_.Line(x, SenkrechteLinien != 0 ? B_ : 100, x, 80, kAchseBlau);
            if (p_) p_->Line(x, 100, x, 80);
            if (D_ > 100) {
                const std::string b(1, kBuchstaben[wt - 1]);
                s_.Print(b);
                if (p_) p_->Print(b);
            }
            // Monday also gets the line through the whole chart, with the date.
            if (wt == 1) {
                const std::string text = DatumZeitKurz(d).substr(0, 5);
                s_.Line(x, 100, x, B_, static_cast<sf::Color>(e24));
                s_.Print(text);
                if (p_) {
                    p_->Line(x, 100, x, T_, 0);
                    p_->Print(text);
                }
            }
        });
    }
}

// Walks hour by hour from the first to the last visible bar. An hour that falls in a break is not
// marked; the first of them draws the session's end line, and the next trading hour prints its
// date there. The members h_ and t_ carry the walk, and naechster_start may move both forward.
void Achse::stunden()
{
    schritt([&] {
        const std::string text = IStr(static_cast<int16_t>(core::Day(tFirst_))) + "." + IStr(static_cast<int16_t>(core::Month(tFirst_)));
        s_.SetCurrentX(xvon_);
        s_.SetCurrentY(B_);
        s_.Print(text, false);
        if (p_) {
            p_->SetCurrentX(xvon_);
            p_->SetCurrentY(B_);
            p_->Print(text, false);
        }
        // Remembered so that the next date can move one line down if it would touch this one.
        datumEnde_ = static_cast<int16_t>(std::nearbyint(s_.CurrentX()));
    });
    // The hour already begun; each turn adds schrittH_ before it marks, so a first bar at 9:30
    // gives 9 and the first hour tried is 10 or 11.
    h_ = static_cast<int16_t>(std::floor((tFirst_ - tag_von(tFirst_)) * 24));
    schrittH_ = (D_ > 500 || D_ < 0) ? 1 : 2;
    const bool stuendlich = schrittH_ == 1;
    const ZonenTabelle* zonen = nullptr;
    schritt([&] { zonen = &WPVon(c_.WP).Zeitzonen; });
    const bool mitZonen = zonen && c_.Intervall >= 1 && c_.Intervall <= 3 && zonen->ZLast[c_.Intervall] != 0;
    const int32_t e19 = farbe(19);
    do {
        bool ende = false;
        schritt([&] {
            h_ = static_cast<int16_t>(h_ + schrittH_);
            // A jump over a break can make the next hour lie before the time reached. This is
            // logged, and the fourth time ends the walk, unless time zones are in use.
            if (t_ < tVor_) {
                Padd2("Abbr Datumsachse");
                ++abbrZahl_;
                if (abbrZahl_ > 3 && !mitZonen) {
                    ende = true;
                    return;
                }
            }
            tVor_ = t_;
            t_ = tag_von(tFirst_) + h_ / 24.0;
            int32_t r = satz_von(t_);
            if (r == letzterSatz_) {
                // Stops a walk whose search keeps giving the same record, for instance beyond the
                // last data.
                if (++gleichZahl_ > 500) {
                    ende = true;
                    return;
                }
            } else {
                gleichZahl_ = 0;
            }
            letzterSatz_ = r;
            if (r < c_.ErsterSlot && t_ > tFirst_) r += kap_;
            // Copied at once, because sitzungspause searches again and the globals must still
            // belong to this hour.
            const int16_t st0 = SuchStatus[0];
            const bool wochenende = SuchStatus[1] == -1;
            const bool pause = st0 != 0 || SuchLage != -1;
            if (wochenende) naechster_start();
            if (pause) {
                st0_ = st0;
                // Only the first hour of a break draws the line; the others just pass.
                if (!pauseOffen_) {
                    sitzungspause();
                    if (ende_) {
                        ende = true;
                        return;
                    }
                }
                pauseOffen_ = true;
                return;
            }
            const float x = spalte_stunde(r);
            // 0 stands for not yet set. This first trading hour is the anchor of the minute ticks.
            if (ersteStundeX_ == 0) ersteStundeX_ = x;
            if (xvon_ < x && x < xbis_) {
                // Hour marks keep at least a quarter of the width of "31" between them.
                if (stuendlich && x - letzterTickX_ > w31_ / 4) {
                    s_.Line(x, 100, x, 80);
                    letzterTickX_ = x;
                    if (p_) p_->Line(x, 100, x, 80);
                }
                // h_ runs on over days, so 26 is printed as 2:00.
                const std::string text = " " + IStr(static_cast<int16_t>(h_ % 24)) + ":00";
                // An hour whose label would run past the picture's right edge keeps its mark only.
                const bool passt = x - hL_ + s_.TextWidth(text) <= s_.ScaleLeft() + s_.ScaleWidth();
                if (x - hL_ > stundeEnde_ && passt) {
                    if (stuendlich) {
                        if (p_) {
                            p_->SetCurrentX(x - hL_);
                            p_->SetCurrentY(80);
                            p_->Print(text, false);
                        }
                        s_.SetCurrentX(x - hL_);
                        s_.SetCurrentY(80);
                        s_.Print(text, false);
                        stundeEndeNeu_ = static_cast<float>(s_.CurrentX());
                    }
                    stundeEnde_ = stundeEndeNeu_;
                }
                if (stuendlich && SenkrechteLinien != 0) {
                    // A whole t_ is midnight and gets the blue line; other hours use colour 19.
                    const int32_t f = t_ != tag_von(t_) ? e19 : static_cast<int32_t>(kAchseBlau);
                    s_.Line(x, 100, x, B_, static_cast<sf::Color>(f));
                    ++rasterZahl_;
                    // Lines after the fiftieth are drawn and counted but not stored.
                    if (rasterZahl_ <= 50) {
                        rasterX_[static_cast<std::size_t>(rasterZahl_)] = x;
                        rasterFarbe_[static_cast<std::size_t>(rasterZahl_)] = f;
                    }
                    if (p_) {
                        p_->SetDrawStyle(sf::DrawStyle::Dot);
                        p_->Line(x, 100, x, T_, static_cast<sf::Color>(e19));
                        p_->SetDrawStyle(sf::DrawStyle::Solid);
                    }
                }
            }
            if (pauseOffen_) datum_nach_pause();
        });
        if (ende) break;
    } while (t_ <= tLast_);
    // The walk ended inside a break, so no trading hour came to print the date; it is done here.
    if (pauseOffen_) {
        schritt([&] {
            const std::string tag = IStr(static_cast<int16_t>(core::Day(t_)));
            const std::string monat = "." + IStr(static_cast<int16_t>(core::Month(t_)));
            s_.Print(tag, false);
            if (!schmal_) s_.Print(monat);
            if (p_) {
                p_->Print(tag, false);
                if (!schmal_) p_->Print(monat);
            }
            pauseOffen_ = false;
        });
    }
}

void Achse::sitzungspause()
{
    // The day whose session has just ended: with status 1 the day before, otherwise the day 0.1
    // days (2.4 hours) earlier, so that shortly after midnight the previous day still counts.
    const double d = st0_ == 1 ? tag_von(t_ - 1) : tag_von(t_ - 0.1);
    // Start and length are in minutes: 540 and 510 end the session at minute 1050, which is 17:30.
    double te = d + startzeit_am_datum(c_.Intervall, c_.WP, d) / 1440.0 + dauer_am_datum(c_.Intervall, c_.WP, d) / 1440.0;
    // A session ending exactly at midnight would be searched on the next day; about a minute and a
    // half less keeps it on its own.
    if (st0_ != 1 && te == tag_von(te)) te -= 0.001;
    int32_t be = satz_von(te);
    if (be < c_.ErsterSlot) be += kap_;
    xs_ = spalte_stunde(be);
    // Session lines closer than the width of "31" are left out together with their date, since the
    // texts would overlap.
    if (xs_ - sitzungX_[1] >= w31_) {
        const int32_t e24 = farbe(24);
        s_.Line(xs_, 100, xs_, B_, static_cast<sf::Color>(e24));
        if (p_) {
            p_->SetDrawStyle(sf::DrawStyle::Dot);
            p_->Line(xs_, 100, xs_, T_, 0);
            p_->SetDrawStyle(sf::DrawStyle::Solid);
        }
        // Moves from the back so that no entry is overwritten before it is copied; the oldest
        // drops out.
        for (std::size_t i = 15; i > 1; --i) {
            sitzungX_[i] = sitzungX_[i - 1];
            sitzungFarbe_[i] = sitzungFarbe_[i - 1];
        }
        sitzungX_[1] = xs_;
        sitzungFarbe_[1] = e24;
        datumAus_ = false;
    } else {
        datumAus_ = true;
    }
    const double rechts = verd_ != 0 ? static_cast<double>(be - c_.ErsterSlot) / std::abs(verd_) : be - c_.ErsterSlot;
    // The session ends right of the chart, so nothing visible follows and stunden stops.
    if (rechts > xbis_) {
        ende_ = true;
        return;
    }
    const double tag = t_ - tag_von(t_);
    // One hour on, but not in the last part of the day, where this would pass midnight.
    if (tag < 0.95) t_ += 1.0 / 24;
    // With status 1 a time in the first 59 minutes of a day goes back to 22:48 of the day before.
    if (st0_ == 1 && t_ - tag_von(t_) < 1.0 / 24 - 1.0 / 1440) t_ = tag_von(t_) - 0.05;
    if (st0_ != 1) naechster_start();
}

void Achse::naechster_start()
{
    constexpr double N = 24;
    const WPSatz& w = WPVon(c_.WP);
    if (w.StartMinuten > 10) {
        // A session within one day: the next one starts on the following day, and the walk resumes
        // ten minutes before it. From Tuesday 18:00 with a start at minute 540 this gives
        // Wednesday 8:50.
        if (w.StartMinuten + w.DauerMinuten <= 1440) t_ = tag_von(t_ - 0.1) + 1 + w.StartMinuten / 1440.0 - 1 / N / 6;
        else t_ = tag_von(t_) + w.StartMinuten / 1440.0;
    } else {
        t_ = tag_von(t_);
    }
    // Saturday and Sunday both lead to Monday; after the first line the second no longer applies.
    if (core::Weekday(t_) == 7) t_ += 2;
    if (core::Weekday(t_) == 1) t_ += 1;
    const bool mitZonen = c_.Intervall >= 1 && c_.Intervall <= 3 && w.Zeitzonen.ZLast[c_.Intervall] != 0;
    // With time zones the walk just goes on by an hour. Otherwise h_ must follow t_, because
    // stunden computes t_ from h_ again: 8:50 on the second day is 32.83 hours and gives 33.
    if (mitZonen) h_ = static_cast<int16_t>(h_ + 1);
    else h_ = static_cast<int16_t>(std::nearbyint((t_ - tag_von(tFirst_)) * N));
}

void Achse::datum_nach_pause()
{
    const auto drucken = [&](sf::Surface& z) {
        if (datumAus_) return;
        z.Print(IStr(static_cast<int16_t>(core::Day(t_))), false);
        if (!schmal_) z.Print("." + IStr(static_cast<int16_t>(core::Month(t_))));
    };
    s_.SetCurrentX(xs_);
    // One text line lower when the previous date reaches as far as this session line.
    s_.SetCurrentY(xs_ >= datumEnde_ ? s_.ScaleTop() : s_.ScaleTop() - hX_);
    if (p_) {
        p_->SetCurrentX(xs_);
        p_->SetCurrentY(B_);
    }
    drucken(s_);
    if (p_) drucken(*p_);
    // With two-hour steps no hour labels are printed, so the date also goes into the axis band.
    if (schrittH_ == 2) {
        s_.SetCurrentX(xs_);
        s_.SetCurrentY(80);
        drucken(s_);
        if (p_) {
            p_->SetCurrentX(xs_);
            p_->SetCurrentY(80);
            drucken(*p_);
        }
    }
    datumEnde_ = static_cast<int16_t>(std::nearbyint(s_.CurrentX()));
    pauseOffen_ = false;
}

void Achse::marke(float x, int32_t farbe)
{
    auto& zahl = AchsenMarkenZahl[static_cast<std::size_t>(n_)];
    // Entries count from 1. When the table is full the last one is overwritten, and k - 1 is at
    // least 0, so the Slot of the entry before can be taken over.
    const auto k = static_cast<int16_t>(std::min(kAchsenMarken, zahl + 1));
    zahl = k;
    auto& feld = AchsenMarken[static_cast<std::size_t>(n_)];
    AchsenMarke& m = feld[static_cast<std::size_t>(k)];
    m.Slot = feld[static_cast<std::size_t>(k - 1)].Slot;
    m.Art = 1;
    m.Position = x;
    m.Farbe = farbe;
}

void Achse::marken_und_minuten()
{
    schritt([&] {
        // At most the last 11 hour lines, newest first; numbers above 50 were counted but not
        // stored. The session lines follow.
        for (int g = rasterZahl_; g >= std::max(rasterZahl_ - 10, 1); --g)
            if (g <= 50 && rasterX_[static_cast<std::size_t>(g)] != 0)
                marke(rasterX_[static_cast<std::size_t>(g)], rasterFarbe_[static_cast<std::size_t>(g)]);
        for (std::size_t i = 1; i <= 15; ++i)
            if (sitzungX_[i] > 0) marke(sitzungX_[i], sitzungFarbe_[i]);
    });
    // Without a visible trading hour the minute ticks have no anchor.
    if (!(ersteStundeX_ > 0 && xvon_ <= ersteStundeX_ && ersteStundeX_ <= xbis_)) return;
    schritt([&] {
        const double kint = RingZustand(c_.Intervall, c_.WP).IntervallMinuten;
        // Five minutes in positions: 1 for five-minute bars, 5 for one-minute bars, less when
        // several bars share a position.
        double s5 = 5 / kint;
        if (verd_ != 0) s5 /= std::abs(verd_);
        double px = 0;
        if (p_) {
            px = achse_twips(p_->PixelWidth(), *p_) / TwipsProPixel / p_->ScaleWidth() / kint;
        } else {
            // Pixels per minute: 1000 pixels for 200 positions of five-minute bars give exactly 1,
            // which is enough for the quarter hours but not for the five-minute ticks.
            px = achse_twips(s_.PixelWidth(), s_) / TwipsProPixel / s_.ScaleWidth() / kint;
            if (verd_ != 0) px /= std::abs(verd_);
        }
        const auto ticks = [&](double abstand, double unten) {
            // A distance of 0 or less would keep the loops from ending.
            if (!(abstand > 0)) return;
            for (double x = ersteStundeX_; x <= xbis_; x += abstand) s_.Line(x, unten, x, 100);
            for (double x = ersteStundeX_; x >= xvon_; x -= abstand) s_.Line(x, unten, x, 100);
        };
        if (px > 1) ticks(s5, 95);
        // The quarter-hour ticks are longer and need less room, so they remain when the
        // five-minute ones are left out.
        if (px > 0.3) ticks(3 * s5, 90);
    });
}

}  // namespace

int32_t achsen_satz(int32_t basisslot, float pos, int16_t verdichtung, int32_t kapazitaet, bool extern_)
{
    // An extern series is not a ring, so its records simply go on.
    if (extern_) return static_cast<int32_t>(basisslot + pos - 1);
    // The remainder below needs a positive capacity; lauf logs this error as a failed step.
    if (kapazitaet <= 0) throw core::RuntimeError(11);
    if (verdichtung < 0)
        return static_cast<int32_t>(std::nearbyint(basisslot + (pos - 1.0) * std::abs(verdichtung) - 1.0)) % kapazitaet + 1;
    // Records run from 1 to kapazitaet, hence one less before the remainder and one more after it.
    // Base 998, position 5 and capacity 1000 give 1001, remainder 1, record 2.
    return static_cast<int32_t>(basisslot + pos - 2) % kapazitaet + 1;
}

Datumsschema datumsschema(double d)
{
    // A width of exactly 70 still belongs here and 250 to the days. Negative widths, from a last
    // time before the first, fall through to the hours.
    if (d >= 0 && d <= 70) return Datumsschema::WochenMonate;
    if (d > 70 && d <= 250) return Datumsschema::Tage;
    return Datumsschema::Stunden;
}

int16_t dauer_am_datum(int16_t intervall, int16_t wp, double datum)
{
    // Stays 0 when one of the checks below throws.
    int16_t ergebnis = 0;
    core::Quiet([&] {
        const WPSatz& w = WPVon(wp);
        const ZonenTabelle& z = w.Zeitzonen;
        if (intervall < 1 || intervall > 3) throw core::RuntimeError(9);
        // Without zones the security's own session length holds for all dates.
        if (z.ZLast[intervall] < 1) {
            ergebnis = w.DauerMinuten;
            return;
        }
        for (int k = z.ZFirst[intervall]; k <= z.ZLast[intervall]; ++k) {
            if (k < 0 || k > 10) throw core::RuntimeError(9);
            // Takes the zone before the first one that starts after the date, which needs zones
            // sorted by start. With starts at day 100 and 200, day 150 gets the first and day 200
            // already the second.
            if (tag_von(z.Zone[k].ZKDate[intervall]) > datum) {
                // The date lies before the very first zone, so there is none before it to take.
                if (k < 1) throw core::RuntimeError(9);
                ergebnis = z.Zone[k - 1].ZHMinutenDauer;
                return;
            }
        }
        const int last = z.ZLast[intervall];
        if (last > 10) throw core::RuntimeError(9);
        // No zone starts later, so the last one is in force.
        ergebnis = z.Zone[last].ZHMinutenDauer;
    });
    return ergebnis;
}

std::string kopfzeile_text(int16_t n, const KopfzeilenSatz& k)
{
    const auto rtrim = [](std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    std::string t = " " + IStr(n) + ":" + rtrim(k.Name) + " WPK=" + rtrim(k.WPK) + " [" + rtrim(k.Zusatz) + "]" + " Vol:" +
                    core::Str(k.Volumen) + " LKurs:" + core::Str(k.LKurs);
    // Only Art 1 and 2 append their two extra texts; other kinds end with the last price.
    if (k.Art == 1) t += " D:" + k.Angabe1 + " HVT:" + k.Angabe2;
    else if (k.Art == 2) t += " LZ:" + k.Angabe1 + " S:" + k.Angabe2;
    return t;
}

void Skalenleisten(int16_t n, ChartZiel& form, float u, float xvon, float xbis, const SerienFeld& zusatz)
{
    // Checked before Achse is built, because its constructor already uses the picture and the
    // window's record.
    if (form.bild == nullptr || n < 0 || n > kChartFensterMax) return;
    Achse a(n, form, u, xvon, xbis, false, zusatz);
    try {
        a.leisten_erneuern();
    } catch (const AchseAbbruch&) {
    }
}

void Datumsachse(int16_t n, ChartZiel& form, float u, float xvon, float xbis, bool keineZeitachse, const SerienFeld& zusatz)
{
    if (form.bild == nullptr || n < 0 || n > kChartFensterMax) return;
    Achse a(n, form, u, xvon, xbis, keineZeitachse, zusatz);
    // After the sixth error the axis simply stops; what was drawn until then stays, and the caller
    // goes on.
    try {
        a.lauf();
    } catch (const AchseAbbruch&) {
    }
}

}  // namespace tix

/*
 * Splits date values into day, month, year and seconds and joins the parts into texts of fixed
 * positions; the readers cut such texts at the same positions and build the day with
 * core::DateSerial. Formatters with a day cache go through datumTexteTag, which rebuilds the date
 * part only for a new day, while the time is formatted on each call. Their slots and the last date
 * read by TextZuDatumZeit share one per-thread state that ResetDatumCaches empties. Two-digit
 * years get their century from a pivot that the caller chooses, 30 or 40.
 */
#include "core/date_texts.h"

#include "core/number_texts.h"
#include "core/text_helpers.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"

#include <cmath>

namespace tix {
namespace {

// The date part of the last day one formatter was called for. The key is the day the text
// names (after rounding to the second), so a time just before midnight that rounds into the
// next day does not leave the next day's text under the earlier day.
struct DatumTexteTagCache {
    // Needed because tag starts at 0, which is itself a day a caller may ask for; without the flag
    // that day would get the empty text.
    bool belegt = false;
    int64_t tag = 0;
    std::string text;
};

// A slot remembers the day but not the layout, so each formatter needs its own: two layouts
// sharing one slot would hand out each other's text for the same day.
struct DatumTexteCaches {
    DatumTexteTagCache kurzM, mc, mc2, sc, s2, ttmmjj, jjmmtt, punkt, stempel12, datumText;
    // An empty input equals the empty zuDatumText of the start, so only this flag tells that a
    // date was really built.
    bool zuDatumBelegt = false;
    std::string zuDatumText;  // the six characters last read by TextZuDatumZeit
    double zuDatumWert = 0;
};

// One per thread: the tester's optimiser formats bar times in several backtests at once.
thread_local DatumTexteCaches datumTexteCaches;

int16_t datumTexteKurz(int v) { return core::CInt(v); }
std::string datumTexteZs(int v) { return ZweiStellen(datumTexteKurz(v)); }
std::string datumTexteZw(int v) { return Zwei(datumTexteKurz(v)); }

// Expects the seconds of one day, since the hours are not wrapped at 24. 45296 gives 45296 / 3600
// = 12 and 754 % 60 = 34, and datumTexteHMS adds 45296 % 60 = 56, so 12:34:56.
std::string datumTexteHM(int sekunden) { return datumTexteZs(sekunden / 3600) + ":" + datumTexteZs(sekunden / 60 % 60); }
std::string datumTexteHMS(int sekunden) { return datumTexteHM(sekunden) + ":" + datumTexteZs(sekunden % 60); }
std::string datumTexteHMSOhne(int sekunden)
{
    return datumTexteZs(sekunden / 3600) + datumTexteZs(sekunden / 60 % 60) + datumTexteZs(sekunden % 60);
}

std::string datumTexteTMJPunkt(const core::DateParts& p)
{
    return datumTexteZs(p.day) + "." + datumTexteZs(p.month) + "." + datumTexteZs(p.year);
}
std::string datumTexteTMJZs(const core::DateParts& p)
{
    return datumTexteZs(p.day) + datumTexteZs(p.month) + datumTexteZs(p.year);
}
std::string datumTexteTMJZw(const core::DateParts& p)
{
    return datumTexteZw(p.day) + datumTexteZw(p.month) + datumTexteZw(p.year);
}

// The cached date part of x: rebuilt only when the day changes.
template <class Bauen>
const std::string& datumTexteTag(DatumTexteTagCache& c, int64_t tag, double x, Bauen bauen)
{
    if (!c.belegt || c.tag != tag) {
        // The text is built before the key changes: if bauen raises an error, the slot still holds
        // the earlier day with its own text.
        c.text = bauen(core::SplitDate(x));
        c.tag = tag;
        c.belegt = true;
    }
    // The reference points into the slot and its text changes with the next day asked for, so the
    // callers copy it or join it to the time at once.
    return c.text;
}

// Mid, Left and Right on byte texts (1-based, short texts give less).
std::string_view datumTexteMid(std::string_view s, size_t start, size_t len = std::string_view::npos)
{
    // substr throws when it starts beyond the end, so a text too short for the position gives an
    // empty piece here. start counts from 1; a 0 would wrap around in start - 1.
    if (start > s.size()) return {};
    return s.substr(start - 1, len);
}
std::string_view datumTexteRight(std::string_view s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

int16_t datumTexteZahl(std::string_view piece) { return core::CInt(core::Val(piece)); }

// With pivot 30 the year 29 becomes 2029 and 30 becomes 1930. Only two-digit years belong here:
// 2024 would become 3924.
int datumTexteJahrhundert(int jahr, int pivot) { return jahr < pivot ? jahr + 2000 : jahr + 1900; }

// A DDMMYY text as a date: day 1-2, month 3-4, year the last two characters.
double datumTexteAusTTMMJJ(std::string_view s, int pivot)
{
    // The year comes from the end of the text, so "150329" and "15032029" both name 15 March 2029
    // with pivot 30. A text with a time behind the date must not come here, as its last two digits
    // would be read as the year.
    const int jahr = datumTexteJahrhundert(datumTexteZahl(datumTexteRight(s, 2)), pivot);
    return core::DateSerial(jahr, datumTexteZahl(datumTexteMid(s, 3, 2)), datumTexteZahl(datumTexteMid(s, 1, 2)));
}

// Today's date as the date text MM-DD-YYYY that the program's files hold.
std::string datumTexteHeute()
{
    const core::DateParts p = core::SplitDate(core::clock::Date());
    return datumTexteZs(p.month) + "-" + datumTexteZs(p.day) + "-" + IStr(datumTexteKurz(p.year));
}

}  // namespace

std::string DatumZeitKurz(double x)
{
    const core::DateParts p = core::SplitDate(x);
    return datumTexteZs(p.day) + "." + datumTexteZs(p.month) + " " + datumTexteHMS(core::SplitDayTime(x).seconds);
}

std::string DatumZeitKurzM(double x)
{
    const core::DayTime t = core::SplitDayTime(x);
    return datumTexteTag(datumTexteCaches.kurzM, t.day, x,
                         [](const core::DateParts& p) { return datumTexteZs(p.day) + "." + datumTexteZs(p.month); }) +
           " " + datumTexteHM(t.seconds);
}

std::string DatumZeitM(double x) { return datumTexteTMJPunkt(core::SplitDate(x)) + " " + datumTexteHM(core::SplitDayTime(x).seconds); }
std::string DatumZeitM2(double x) { return DatumZeitM(x); }

std::string DatumZeitMC(double x)
{
    const core::DayTime t = core::SplitDayTime(x);
    return datumTexteTag(datumTexteCaches.mc, t.day, x, datumTexteTMJPunkt) + " " + datumTexteHM(t.seconds);
}

std::string DatumZeitMC2(double x)
{
    // With a slot apart from DatumZeitMC, calls for one day here and for another day there do not
    // push out each other's text.
    const core::DayTime t = core::SplitDayTime(x);
    return datumTexteTag(datumTexteCaches.mc2, t.day, x, datumTexteTMJPunkt) + " " + datumTexteHM(t.seconds);
}

std::string DatumZeitS(double x) { return datumTexteTMJPunkt(core::SplitDate(x)) + " " + datumTexteHMS(core::SplitDayTime(x).seconds); }

std::string DatumZeitSC(double x)
{
    const core::DayTime t = core::SplitDayTime(x);
    return datumTexteTag(datumTexteCaches.sc, t.day, x, datumTexteTMJPunkt) + " " + datumTexteHMS(t.seconds);
}

std::string DatumZeitS2(double x)
{
    const core::DayTime t = core::SplitDayTime(x);
    // The blank after the date is part of the kept text, so only the time is joined on.
    return datumTexteTag(datumTexteCaches.s2, t.day, x,
                         [](const core::DateParts& p) { return datumTexteTMJPunkt(p) + " "; }) +
           datumTexteHMS(t.seconds);
}

std::string DatumSlash(double x)
{
    const core::DateParts p = core::SplitDate(x);
    return datumTexteZs(p.day) + "/" + datumTexteZs(p.month) + "/" + datumTexteZs(p.year);
}

std::string TagTTMMJJ(double x) { return datumTexteTMJZs(core::SplitDate(x)); }
std::string DatumTTMMJJ2(double x) { return datumTexteTMJZw(core::SplitDate(x)); }

std::string TTMMJJ(double x)
{
    return datumTexteTag(datumTexteCaches.ttmmjj, core::SplitDayTime(x).day, x, datumTexteTMJZw);
}

std::string JJMMTT(double x)
{
    return datumTexteTag(datumTexteCaches.jjmmtt, core::SplitDayTime(x).day, x, [](const core::DateParts& p) {
        return datumTexteZw(p.year) + datumTexteZw(p.month) + datumTexteZw(p.day);
    });
}

std::string DatumPunkt(double x)
{
    return datumTexteTag(datumTexteCaches.punkt, core::SplitDayTime(x).day, x, [](const core::DateParts& p) {
        return datumTexteZw(p.day) + "." + datumTexteZw(p.month) + "." + IStr(datumTexteKurz(p.year));
    });
}

std::string ZeitStempel12(double x)
{
    const core::DayTime t = core::SplitDayTime(x);
    return datumTexteTag(datumTexteCaches.stempel12, t.day, x, datumTexteTMJZs) + datumTexteHMSOhne(t.seconds);
}

std::string ZeitHMS(double x) { return datumTexteHMS(core::SplitDayTime(x).seconds); }
std::string ZeitHM(double x) { return datumTexteHM(core::SplitDayTime(x).seconds); }

void DatumText(double x, std::string& datum, std::string& zeit)
{
    const core::DayTime t = core::SplitDayTime(x);
    datum = datumTexteTag(datumTexteCaches.datumText, t.day, x, datumTexteTMJZs);
    zeit = datumTexteHMSOhne(t.seconds);
}

std::string DatumHeute() { return datumTexteHeute(); }

std::string DatumUS()
{
    // The clock is read once, so the parts cannot come from two sides of midnight. From
    // "03-15-2029" positions 4, 1 and 9 give 15, 03 and 29, thus 15.03.29.
    const std::string heute = datumTexteHeute();
    return std::string(datumTexteMid(heute, 4, 2)) + "." + std::string(datumTexteMid(heute, 1, 2)) + "." +
           std::string(datumTexteMid(heute, 9, 2));
}

std::string DatumMMTTJJ()
{
    // Takes the same positions as DatumUS without the points: the day leads, then the month, so
    // "03-15-2029" gives 150329.
    const std::string heute = datumTexteHeute();
    return std::string(datumTexteMid(heute, 4, 2)) + std::string(datumTexteMid(heute, 1, 2)) +
           std::string(datumTexteMid(heute, 9, 2));
}

std::string DatumTTMMJJ() { return DatumMMTTJJ(); }

int Millisek() { return core::clock::Millisecond(); }

std::string ZeitMs()
{
    // One reading for both parts, cut (not rounded) to the second so that the seconds and the
    // milliseconds belong together.
    const double ms = std::floor(core::clock::Time() * 86400000.0 + 1e-6);
    // The small amount added above lifts a product that fell just under a whole millisecond back
    // onto it. Should that reach 86400000, the remainder turns it into 0 and no hour 24 appears.
    // 45296007 is split into 45296 seconds and 7, shown as 12:34:56:7.
    const int64_t gesamt = static_cast<int64_t>(ms) % 86400000;
    return datumTexteHMS(static_cast<int>(gesamt / 1000)) + ":" + IStr(static_cast<int16_t>(gesamt % 1000));
}

std::string TickZeit(uint32_t stamp)
{
    if (stamp == 0) return "-:-:-";
    // Both counts are read as signed 32-bit numbers and subtracted in 64 bits. A stamp of
    // 4294967295 is then -1, and at count 5 the distance is 6, right across the counter's wrap.
    const int64_t jetzt = static_cast<int32_t>(core::clock::TickCount());
    const int64_t abstand = jetzt - static_cast<int32_t>(stamp);
    if (abstand < INT32_MIN || abstand > INT32_MAX) core::raiseError(core::err::Ueberlauf);
    return ZeitHMS(core::clock::Now() - static_cast<double>(abstand) / 1000.0 / 24.0 / 60.0 / 60.0);
}

std::string MinutenText(int16_t minuten)
{
    // floor, not integer division, keeps the remainder within 0 to 59 for negative minutes too: 95
    // gives 1 and 35, -30 gives -1 and 30.
    const int h = static_cast<int>(std::floor(minuten / 60.0));
    const int r = minuten - 60 * h;
    return IStr(datumTexteKurz(h)) + ":" + datumTexteZs(r);
}

std::string StundenText(float stunden)
{
    const float h = std::floor(stunden);
    const float n = std::nearbyint((stunden - h) * 60.0f);
    return ZweiStellen(core::CInt(h)) + ":" + ZweiStellen(core::CInt(n));
}

std::string OhneTrenner(std::string_view zeit)
{
    // The cut is by position and does not look at the separators, so the hour needs two digits. A
    // text without seconds, such as 12:34, gives just 1234.
    return std::string(datumTexteMid(zeit, 1, 2)) + std::string(datumTexteMid(zeit, 4, 2)) +
           std::string(datumTexteMid(zeit, 7, 2));
}

double TTMMJJzuDatum(std::string_view text) { return datumTexteAusTTMMJJ(text, 30); }

double TextZuDatumZeit(std::string_view text)
{
    DatumTexteCaches& c = datumTexteCaches;
    const int jahr = datumTexteJahrhundert(datumTexteZahl(datumTexteMid(text, 5, 2)), 30);
    const std::string_view sechs = text.substr(0, 6);
    // Stamps of one day follow each other in a series, so the date is built again only when the
    // first six characters change.
    if (!c.zuDatumBelegt || c.zuDatumText != sechs) {
        // As in datumTexteTag, the value is set before its key, so an error in DateSerial leaves
        // the earlier pair intact.
        c.zuDatumWert = core::DateSerial(jahr, datumTexteZahl(datumTexteMid(text, 3, 2)), datumTexteZahl(datumTexteMid(text, 1, 2)));
        c.zuDatumText = std::string(sechs);
        c.zuDatumBelegt = true;
    }
    double zeit = 0;
    if (text.size() >= 7) {
        // Missing digits at the end become zeros and anything beyond twelve characters is dropped:
        // "1503290930" is read as 09:30:00, and a lone "1" after the date as ten o'clock.
        const std::string s = (std::string(text) + "000000000000").substr(0, 12);
        zeit = core::TimeSerial(datumTexteZahl(datumTexteMid(s, 7, 2)), datumTexteZahl(datumTexteMid(s, 9, 2)),
                                datumTexteZahl(datumTexteMid(s, 11, 2)));
    }
    return c.zuDatumWert + zeit;
}

std::string DatumZeitTextFehler(std::string_view text)
{
    const std::string t = core::Trim(text);
    const std::string grund = "ist kein Zeitpunkt der Form TTMMJJhhmmss";
    if (t.size() < 6 || t.size() > 12 || t.find_first_not_of("0123456789") != std::string::npos) return grund;
    const std::string s = (t + "000000").substr(0, 12);
    // The check above left only digits and s has twelve of them, so von may go up to 10.
    const auto zahl = [&s](std::size_t von) { return (s[von] - '0') * 10 + (s[von + 1] - '0'); };
    // The pivot must stay that of TextZuDatumZeit, or a 29 February could be judged by the
    // calendar of another century.
    const int tag = zahl(0), monat = zahl(2), jahr = datumTexteJahrhundert(zahl(4), 30);
    if (monat < 1 || monat > 12 || tag < 1) return grund;
    // The length of the month is the distance between two firsts. For December this asks for month
    // 13, which DateSerial carries into January, giving 31.
    const double laenge = core::DateSerial(jahr, monat + 1, 1) - core::DateSerial(jahr, monat, 1);
    if (tag > laenge || zahl(6) > 23 || zahl(8) > 59 || zahl(10) > 59) return grund;
    return {};
}

int32_t DatfileInSerial(std::string_view text)
{
    int32_t tage = 0;
    // The result is assigned last, so an error trapped by Step leaves tage at 0.
    core::Step("DatfileInSerial", [&] { tage = core::CLng(datumTexteAusTTMMJJ(text, 40)); });
    return tage;
}

int32_t DatStr2InSerial(std::string_view text)
{
    int32_t tage = 0;
    core::Step("DatStr2InSerial", [&] {
        const size_t p = text.find('.');
        if (p == std::string_view::npos) return;
        const int16_t tag = datumTexteZahl(text.substr(0, p));
        const std::string_view rest = text.substr(p + 1);
        const size_t q = rest.find('.');
        if (q == std::string_view::npos) return;
        const int16_t monat = datumTexteZahl(rest.substr(0, q));
        int jahr = datumTexteZahl(rest.substr(q + 1));
        // Only short years get a century: "5.3.29" and "5.3.2029" give the same day, and a year 40
        // becomes 1940.
        if (jahr < 100) jahr = datumTexteJahrhundert(jahr, 40);
        tage = core::CLng(core::DateSerial(jahr, monat, tag));
    });
    return tage;
}

std::string JJJJMMTT(std::string_view text)
{
    const std::string_view jj = datumTexteMid(text, 5, 2);
    // This boundary is its own: 30 gets "20" here, while TTMMJJzuDatum reads it as 1930. "150329"
    // becomes 20290315.
    const char* jahrhundert = core::Val(jj) > 30 ? "19" : "20";
    return jahrhundert + std::string(jj) + std::string(datumTexteMid(text, 3, 2)) + std::string(datumTexteMid(text, 1, 2));
}

// Reaches only the caches of the calling thread; those of other threads stay filled.
void ResetDatumCaches() { datumTexteCaches = DatumTexteCaches{}; }

}  // namespace tix

/*
 * Multiplies the stored prices of a security within a time span by a factor, optionally after
 * inverting them, and keeps a history from which a conversion can be undone. Umrechnen calls um
 * for each security; um converts the three bar rings and then the tick and bid/ask files, and adds
 * a history line. Rueckgaengig takes such a line apart and calls um again with the opposite
 * conversion. Price files are read whole, changed in memory and replaced only if a record changed.
 */
#include "datawindows/quotetools/price_conversion.h"

#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "data/quotes/ma_recalc.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace tix {

// Zero stays zero, so empty fields do not become infinite when prices are inverted.
float ed(float x) { return x != 0 ? 1.0f / x : 0.0f; }

// Inverting with the same factor twice gives the old price back: with factor 2, 1.25 becomes 0.8 *
// 2 = 1.6, and 1.6 becomes 0.625 * 2 = 1.25. The undo relies on this.
float Umrechnungsart::wert(float x) const { return einsdurch ? ed(x) * faktor : x * faktor; }

int32_t umrechnung(double zeit1, double zeit2, int16_t wp, int16_t intervall, const Umrechnungsart& u,
                   const GDFortschritt* bild)
{
    if (intervall < 1 || intervall > 3 || wp < 0 || size_t(wp) >= IntervallTabelle[size_t(intervall)].size()) return 0;
    const IntervallSatz& is = IntervallTabelle[size_t(intervall)][size_t(wp)];
    const int32_t cap = is.Kapazitaet;
    if (cap < 1) return 0;
    int32_t start = SucheBar(zeit1, intervall, wp);
    if (start < 0) start = is.Zeiger;
    // The checks below read SuchStatus and SuchLage as this search leaves them, so no other search
    // may come between.
    int32_t ende = SucheBar(zeit2, intervall, wp);
    // A date-only end is midnight: it ends with the day's last bar, not the next day's first.
    if (SuchStatus[0] == 1 && SuchLage == -1 && ende > 1) --ende;
    if (SuchLage == 1 || start < 1 || ende < 1) return 0;
    // Lets k run on past the ring's end: with cap 1000, start 900 and ende 50 the loop goes to
    // 1050, and k = 1001 becomes record 1 again.
    if (ende < start) ende += cap;

    const std::string pfad = KursDateiName(wp, intervall);
    auto alt = core::fs::ReadBytes(pfad);
    if (!alt) return 0;
    std::string bytes = *alt;
    // A file shorter than its ring is filled up with zeros, so the offset of each record up to cap
    // lies inside the buffer.
    if (bytes.size() < size_t(cap) * kKursSatzBytes) bytes.resize(size_t(cap) * kKursSatzBytes, '\0');
    int32_t geaendert = 0;
    FortschrittLeeren(bild, start, ende);
    for (int32_t k = start; k <= ende; ++k) {
        if (k % 200 == 0) {
            FortschrittBalken(bild, k, kFortschrittRot);
            core::PumpEvents();
        }
        const int32_t r = ((k - 1) % cap) + 1;
        auto* p = reinterpret_cast<uint8_t*>(bytes.data()) + size_t(r - 1) * kKursSatzBytes;
        KursSatz s = UnpackKursSatz(std::span<const uint8_t>(p, kKursSatzBytes));
        // The bar's Last alone decides for the whole bar; High, Low and the averages follow it
        // even if they lie outside the catch range.
        if (!u.fangen(s.Last)) continue;
        const KursSatz vorher = s;
        // Every price field; the bar volume (field 1) stays.
        for (int i = 0; i < 12; ++i)
            if (i != 1) s.Feld(i) = u.wert(s.Feld(i));
        // Bars the factor leaves as they are, such as empty ones, are not counted; with a count of
        // 0 the file is not rewritten.
        if (std::memcmp(&vorher, &s, sizeof s) == 0) continue;
        PackKursSatz(s, std::span<uint8_t>(p, kKursSatzBytes));
        ++geaendert;
    }
    FortschrittLeeren(bild, start, ende);
    if (geaendert) core::fs::ReplaceFile(pfad, bytes);
    return geaendert;
}

int32_t umrechnungtrades(double zeit1, double zeit2, int16_t wp, const Umrechnungsart& u, const GDFortschritt* bild)
{
    if (wp < 0 || size_t(wp) >= WPTabelle.size()) return 0;
    int32_t geaendert = 0;
    // Record n of the bid/ask ring belongs to tick n, and the real-time writers leave its own
    // date 0: whether it is converted is decided by its tick, so bid and ask go with the price.
    std::vector<char> tickGetroffen;
    // The tick file has to come first, because its pass fills tickGetroffen for the bid/ask pass.
    // The try block sits inside the loop, so an error in the first pass is logged and the second
    // still runs.
    for (int pass = 0; pass <= 1; ++pass) {
        if (pass == 1 && WPTabelle[size_t(wp)].BidAskMerken == 0) break;
        try {
            const std::string pfad = pass == 0 ? TickDateiName(wp) : BidAskDateiName(wp);
            auto alt = core::fs::ReadBytes(pfad);
            if (!alt) continue;
            std::string bytes = *alt;
            int32_t n = 0;
            const size_t saetze = bytes.size() / kTickSatzBytes;
            // About twenty progress steps: 1000 records give a step of 50. The minimum of 1 keeps
            // the remainder below from dividing by zero when there are fewer than 20.
            const size_t schritt = std::max<size_t>(1, saetze / 20);
            if (pass == 0) tickGetroffen.assign(saetze, 0);
            FortschrittLeeren(bild, 0, double(saetze));
            // An incomplete record at the file's end is left untouched.
            for (size_t o = 0; o + kTickSatzBytes <= bytes.size(); o += kTickSatzBytes) {
                const size_t i = o / kTickSatzBytes;
                if (i % schritt == 0) {
                    FortschrittBalken(bild, double(i), kFortschrittRot);
                    core::PumpEvents();
                }
                float a, b;
                double t;
                std::memcpy(&a, bytes.data() + o, 4);
                std::memcpy(&b, bytes.data() + o + 4, 4);
                std::memcpy(&t, bytes.data() + o + 8, 8);
                // Bid/ask records without a matching tick, for instance when the tick file could
                // not be read, are judged by their own date and bid. Both ends of the span count
                // as inside.
                const bool getroffen = pass == 1 && i < tickGetroffen.size()
                                           ? tickGetroffen[i] != 0
                                           : t >= zeit1 && t <= zeit2 && u.fangen(a);
                if (pass == 0) tickGetroffen[i] = getroffen;
                if (!getroffen) continue;
                const float na = u.wert(a);
                // The bid/ask ring keeps the ask in the second place: converted with the bid.
                const float nb = pass == 1 ? u.wert(b) : b;
                if (na == a && nb == b) continue;
                std::memcpy(bytes.data() + o, &na, 4);
                std::memcpy(bytes.data() + o + 4, &nb, 4);
                ++n;
            }
            FortschrittLeeren(bild, 0, double(saetze));
            if (n) core::fs::ReplaceFile(pfad, bytes);
            if (n && pass == 0) TickSucheVergessen(wp);
            geaendert += n;
        } catch (const std::exception& e) {
            Padd2(std::string("F:Umrechnungtrades ") + e.what());
        }
    }
    return geaendert;
}

namespace {

// A history entry's parts: the folder, start and end, the factor and, when the line has one,
// the mode part with its ";".
struct pcEintrag {
    std::vector<std::string> teile;  // folder, start, end; empty when the line has too few parts
    std::string faktor, art;
};

// "A/B/S/E/2/1;0;0" gives art "1;0;0", faktor "2" and teile "A/B", "S", "E". A line without the
// ";" part leaves art empty; one with too few parts leaves teile empty, which callers must check.
pcEintrag pcZerlege(const std::string& eintrag)
{
    // The folder holds "/" itself: the other parts are taken from the line's end.
    pcEintrag z;
    std::vector<std::string> teile;
    for (size_t a = 0;;) {
        const size_t e = eintrag.find('/', a);
        teile.push_back(eintrag.substr(a, e == std::string::npos ? std::string::npos : e - a));
        if (e == std::string::npos) break;
        a = e + 1;
    }
    if (teile.size() >= 5 && teile.back().find(';') != std::string::npos) {
        z.art = teile.back();
        teile.pop_back();
    }
    if (teile.size() >= 4) {
        z.faktor = teile.back();
        teile.pop_back();
        std::string ordner;
        for (size_t k = 0; k + 2 < teile.size(); ++k) ordner += (k ? "/" : "") + teile[k];
        z.teile = {ordner, teile[teile.size() - 2], teile[teile.size() - 1]};
    }
    return z;
}

// The fifth part's mode and catch range, "inverted;low;high".
std::vector<std::string> pcArtTeile(const std::string& art)
{
    // An empty text still gives one empty part, so the result has at least one element.
    std::vector<std::string> m;
    for (size_t b = 0;;) {
        const size_t e = art.find(';', b);
        m.push_back(art.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos) break;
        b = e + 1;
    }
    return m;
}

float pcZahl(const std::string& text) { return static_cast<float>(ZahlSonstNull(text, core::zahlbereich::Kurs)); }

}  // namespace

std::string KursKorrekturLogik::datei() const { return Basispfad + "qvumrech.dat"; }

void KursKorrekturLogik::sl3() const
{
    core::TextWriter w(datei());
    for (const auto& h : historie) w.line(h);
    w.commit();
}

void KursKorrekturLogik::ll3()
{
    historie.clear();
    if (!core::fs::IsFile(datei())) return;
    // One entry a line for each conversion of each security the program can hold, a folder's
    // path and four parts; an entry whose factor no price can take is passed over.
    core::Lesebericht l(datei(), std::size_t{32767} * 400);
    for (std::string f; l.Text(f); f.clear()) {
        if (!l.Genommen()) continue;
        const pcEintrag z = pcZerlege(f);
        // A line with too few parts skips this check and stays in the list; Rueckgaengig can
        // remove it, but converts nothing for it.
        if (!z.teile.empty() && !l.Wert(z.faktor, core::zahlbereich::Kurs)) continue;
        // A catch range no price can take would undo over the wrong prices.
        bool gut = true;
        if (!z.art.empty())
            for (const std::string& teil : pcArtTeile(z.art)) gut = gut && l.Wert(teil, core::zahlbereich::Kurs).has_value();
        if (!gut) continue;
        historie.push_back(f);
    }
    LeseberichtMelden(l, "Umrechnungen der Kurse", LeseFolge::ZeilenUebergangen);
}

bool KursKorrekturLogik::um(int16_t wp, const std::string& start, const std::string& ende,
                            const std::string& faktorText, bool mitHistorie, bool einsdurch, float unten,
                            float oben, double jetzt)
{
    bool ok = false;
    const double zeit1 = TextZuDatumZeit(start);
    double zeit2 = TextZuDatumZeit(ende);
    double wirksam = zeit2;
    // Six characters are a date without a time, so the end moves on by one day to take in the
    // whole day. The history gets the end cut to jetzt: prices arriving later that day were not
    // converted, and an undo must not reach them.
    if (ende.size() == 6) {
        zeit2 += 1;
        wirksam = std::min(zeit2, jetzt);
    }
    const auto faktor = float(core::Val(faktorText));
    if (faktor == 0) {
        Hinweis("Faktor 0 ist nicht möglich !", 0);
    } else if (faktor != 1) {
        const Umrechnungsart u{faktor, einsdurch, unten, oben};
        const std::string ordner = OrdnerVonWP(wp);
        for (int16_t k = 1; k <= 3; ++k) {
            status = ordner + core::Str(int32_t(k)) + ".Intervall";
            umrechnung(zeit1, zeit2, wp, k, u, Bild);
        }
        status = ordner + "Ticks";
        umrechnungtrades(zeit1, zeit2, wp, u, Bild);
        if (mitHistorie) {
            // The fifth part keeps mode and catch range, so the undo meets the same prices.
            historie.push_back(ordner + "/" + start + "/" + ZeitStempel12(wirksam) + "/" + core::Str(faktor) + "/" +
                               (einsdurch ? "1" : "0") + ";" + core::Str(unten) + ";" + core::Str(oben));
            sl3();
        }
        ok = true;
    }
    status = "Ende";
    return ok;
}

// Sets the security's Art to 0 for the lifetime of the object; the destructor puts the old value
// back, also when an exception ends the conversion. The object must therefore live in a scope that
// encloses the whole call of um.
WPEingefroren::WPEingefroren(int16_t wp) : wp_(wp)
{
    if (wp_ >= 0 && size_t(wp_) < WPTabelle.size()) {
        art_ = WPTabelle[size_t(wp_)].Art;
        WPTabelle[size_t(wp_)].Art = 0;
    }
}

WPEingefroren::~WPEingefroren()
{
    if (wp_ >= 0 && size_t(wp_) < WPTabelle.size()) WPTabelle[size_t(wp_)].Art = art_;
}

void KursKorrekturLogik::Umrechnen(const std::vector<int16_t>& wps, const std::string& start, const std::string& ende,
                                   const std::string& faktorText, bool einsdurch, float unten, float oben, double jetzt)
{
    for (int16_t wp : wps) {
        if (wp == 0) continue;
        WPEingefroren f(wp);
        um(wp, start, ende, faktorText, true, einsdurch, unten, oben, jetzt);
    }
}

void KursKorrekturLogik::Rueckgaengig(std::vector<int> auswahl, double jetzt)
{
    if (auswahl.empty()) {
        Hinweis("Bitte zuerst mindestens einen Eintrag in der Liste selektieren !", 0);
        return;
    }
    // Erasing from the highest index down keeps the remaining indices valid, and undoes later
    // conversions before earlier ones. A duplicate would erase a neighbour: 1, 3, 3 has to become
    // 3, then 1.
    std::sort(auswahl.begin(), auswahl.end());
    auswahl.erase(std::unique(auswahl.begin(), auswahl.end()), auswahl.end());
    for (auto i = auswahl.rbegin(); i != auswahl.rend(); ++i) {
        if (*i < 0 || size_t(*i) >= historie.size()) continue;
        const std::string eintrag = historie[size_t(*i)];
        const pcEintrag z = pcZerlege(eintrag);
        const std::vector<std::string>& t = z.teile;
        const std::string& rest = z.faktor;
        const std::string& art = z.art;
        if (t.size() == 3) {
            const float f = pcZahl(rest);
            int16_t wp = 0;
            // The entry names the security by its folder, not its number. If no listed security
            // has that folder, wp stays 0 and the entry is dropped without a conversion.
            for (int16_t k = 1; k <= WPAnzahl[0]; ++k)
                if (OrdnerVonWP(k) == t[0]) {
                    wp = k;
                    break;
                }
            if (wp != 0 && f != 0) {
                bool inv = false;
                float lo = 0, hi = 0;
                if (!art.empty()) {
                    const std::vector<std::string> m = pcArtTeile(art);
                    inv = !m.empty() && pcZahl(m[0]) != 0;
                    if (m.size() >= 3) {
                        lo = pcZahl(m[1]);
                        hi = pcZahl(m[2]);
                    }
                }
                // The catch range of the undo is the one the conversion's prices moved to.
                Umrechnungsart u{f, inv, 0, 0};
                // Inverting is not monotonic across zero, so an inverted range is carried over
                // only when it lies wholly on one side of it.
                if (hi > lo && (!inv || lo > 0 || hi < 0)) {
                    // Inverting swaps the ends: with factor 2, the range 10..20 becomes 0.2..0.1,
                    // hence min and max below. The sign then decides which factor widens the range
                    // outwards.
                    const float x = u.wert(lo), y = u.wert(hi);
                    // A little room for the rounding of the converted prices.
                    lo = std::min(x, y) * (std::min(x, y) > 0 ? 0.999999f : 1.000001f);
                    hi = std::max(x, y) * (std::max(x, y) > 0 ? 1.000001f : 0.999999f);
                } else {
                    lo = hi = 0;
                }
                WPEingefroren fr(wp);
                // An inverted conversion is its own opposite and takes the stored factor again; a
                // plain one takes the reciprocal, so 2 is undone with 0.5. The undo passes false
                // for the history, so it adds no entry of its own.
                if (inv) um(wp, t[1], t[2], rest, false, true, lo, hi, jetzt);
                else um(wp, t[1], t[2], core::Str(1.0f / f), false, false, lo, hi, jetzt);
            }
        }
        historie.erase(historie.begin() + *i);
        // Saved after each entry, so the file no longer lists a conversion already undone if a
        // later one fails.
        sl3();
    }
}

}  // namespace tix

/*
 * Turns a page of a bar ring file into text rows, moves that page through the ring, clears or
 * rewrites bars, and holds the texts of the bar editor. Positions are slots, which may run past
 * the ends of the ring; Satz folds them into record numbers from 1 to the capacity before the file
 * is touched. Blaettern moves cursor, Anzeigen derives the first slot and the row count from it,
 * and Fuellen reads the rows. wp and intervall must be set first, since they choose both ring and
 * file.
 */
#include "datawindows/quotetools/kursliste_logik.h"

#include <cmath>

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/program_globals.h"
#include "core/runtime/text_file.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

KursSatz EditKurs;
int16_t EditKombi = 0;

namespace {

// A wp past the table's end gets the empty record, and so does a negative one, which the cast
// turns into a huge index. iv is not checked and must be a valid index of IntervallTabelle.
const IntervallSatz& ring(int16_t iv, int16_t wp)
{
    static const IntervallSatz leer;
    const auto& t = IntervallTabelle[static_cast<std::size_t>(iv)];
    return static_cast<std::size_t>(wp) < t.size() ? t[static_cast<std::size_t>(wp)] : leer;
}

// Halves go to the even neighbour in the default rounding mode: 12.5 becomes 12, 13.5 becomes 14.
int32_t halbGerade(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

}  // namespace

int32_t KurslisteLogik::kapazitaet() const { return ring(intervall, wp).Kapazitaet; }
int32_t KurslisteLogik::zeiger() const { return ring(intervall, wp).Zeiger; }

int32_t KurslisteLogik::Satz(int32_t slot, int32_t cap)
{
    if (cap <= 0) return 0;
    // With cap 100, slot 0 gives 100, slot 101 gives 1 and slot -150 gives 50. The second addition
    // of cap serves slots more than a lap below, where the first remainder is negative.
    return ((slot - 1 + cap) % cap + cap) % cap + 1;
}

void KurslisteLogik::Anzeigen()
{
    const int32_t cap = kapazitaet();
    if (cursor == 0) cursor = SucheBar(core::clock::Now(), intervall, wp);
    ersterSlot = cursor - zeilenJeSeite + 1;
    zeilenAnzahl = zeilenJeSeite;
    if (ersterSlot < 0) {
        ersterSlot += cap;
        // The page must not reach back past the oldest slot. With cap 100, pointer 90, cursor 5
        // and 20 rows, the first slot is -14, wrapped to 86 and moved up to 90; 16 rows remain,
        // 90..100 and 1..5.
        if (ersterSlot < zeiger()) {
            ersterSlot = zeiger();
            zeilenAnzahl = cursor + cap - zeiger() + 1;
        }
    }
    Fuellen();
}

void KurslisteLogik::Fuellen()
{
    tabelle.clear();
    if (wp < 1 || wp > WPAnzahl[0]) return;
    const WPSatz& w = WPTabelle[static_cast<std::size_t>(wp)];
    int32_t menge[6] = {};
    for (int j = 1; j <= 5; ++j) {
        const auto& t = GDTabelle[static_cast<std::size_t>(j)];
        if (static_cast<std::size_t>(wp) < t.size())
            menge[j] = static_cast<int32_t>(std::lround(static_cast<double>(t[static_cast<std::size_t>(wp)].Menge) *
                                                        t[static_cast<std::size_t>(wp)].Faktor));
    }
    auto ticker = [](int16_t n) {
        return n >= 0 && static_cast<std::size_t>(n) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(n)] : std::string();
    };
    if (w.Boersenplatz == 4) {
        tabelle.push_back((w.Bein3 == 0 ? std::string("1 = Spread") : "1 = " + ticker(w.Bein3)) + " 2=" + ticker(w.Bein1) +
                          " 3=" + ticker(w.Bein2));
        tabelle.push_back("Datum             Last1   Vol1    High1   Low1    C2      High2   Low2    Vol2    C3      High3  Low3    Vol3");
    } else {
        tabelle.push_back("1=" + core::Str(menge[1]) + " 2=" + core::Str(menge[2]) + " 3=" + core::Str(menge[3]) +
                          " 4=" + core::Str(menge[4]) + " 5=" + core::Str(menge[5]));
        if (mehr) {
            std::string z = "Datum             Last     IntVol  High     Low      OI       Bid     Ask     G1       G2       G3       G4       G5";
            // Position 53 is where "OI" starts. Four characters replace four, so the later columns
            // stay in place; a change to the header's earlier columns has to move this number too.
            // The open flag wins over the interval.
            if (w.OpenStattMedian & 1) z.replace(53, 4, "Open");
            else if (intervall == 1 || intervall == 2) z.replace(53, 4, "Med.");
            tabelle.push_back(z);
        } else {
            tabelle.push_back("Datum             Last     IntVol  G1       G2       G3       G4       G5");
        }
    }
    const int32_t cap = kapazitaet();
    core::Quiet([&] {
        core::RecordFile f(KursDateiName(wp, intervall), kKursSatzBytes, core::RecordFile::Mode::Read);
        for (int32_t i = 1; i <= zeilenAnzahl; ++i) {
            const int32_t satz = Satz(ersterSlot + i - 1, cap);
            KursSatz k;
            core::Quiet([&] { k = UnpackKursSatz(f.read(satz)); });
            // Last picks the formats for the whole row, so a High above 1000 beside a Last of 1000
            // or less still gets those for small prices.
            const bool gross = k.Last > 1000;
            auto preis = [&](float x) { return gross ? Zahl3R9S(x) : Zahl4R9S(x); };
            auto klein = [&](float x) { return gross ? Zahl2R8(x) : Zahl3R8(x); };
            std::string z = DatumZeitS(BarZeit(satz, intervall, wp)) + " " + preis(k.Last) + Zahl3R8(k.IntVol);
            if (mehr) z += preis(k.High) + preis(k.Low) + preis(k.Open) + klein(k.Bid) + klein(k.Ask);
            const float g[5] = {k.G1, k.G2, k.G3, k.G4, k.G5};
            for (float x : g) z += klein(x) + " ";
            tabelle.push_back(z);
        }
    });
}

void KurslisteLogik::Blaettern(int index)
{
    const int32_t cap = kapazitaet();
    const int32_t e = zeiger();
    const int32_t d = cursor;
    // The cursor that puts the oldest slot on the page's first row: cap 100, e 90 and 20 rows give
    // 109, wrapped to 9. korrektur falls back to it when a step back from above e ends below e,
    // past the oldest bar.
    int32_t c = e + zeilenJeSeite - 1;
    if (c > cap) c -= cap;
    auto korrektur = [&] {
        if (d > e && cursor < e) cursor = c;
    };
    switch (index) {
    case 0: cursor = c; break;
    case 1:
        if (cursor != c) cursor -= 10 * zeilenJeSeite;
        korrektur();
        break;
    case 2:
        if (cursor != c) cursor -= halbGerade(zeilenJeSeite / 2.0);
        korrektur();
        break;
    case 3: cursor += halbGerade(zeilenJeSeite / 2.0); break;
    case 4: cursor += 10 * zeilenJeSeite; break;
    default: break;
    }
    bool ueber = cursor > cap;
    if (ueber) cursor -= cap;
    if (index >= 3 && (index == 5 || (d < e && cursor > e) || ueber)) cursor = e == 1 ? cap : e - 1;
    Anzeigen();
}

int32_t KurslisteLogik::SlotVonZeile(int z) const { return z < 2 ? 0 : ersterSlot + z - 2; }

int32_t KurslisteLogik::SatzVonZeile(int z) const
{
    if (z < 2 || z >= static_cast<int>(tabelle.size())) return 0;
    return Satz(SlotVonZeile(z), kapazitaet());
}

void KurslisteLogik::LoeschenAb(int32_t von)
{
    const int32_t cap = kapazitaet();
    if (cap <= 0) return;
    // The newest bar lies just before the pointer. With cap 100, pointer 31 and von 95, bis goes
    // from 30 to 130, so records 95..100 and 1..30 are cleared. If von equals the pointer, the
    // whole ring is cleared.
    int32_t bis = zeiger() - 1;
    if (bis < von) bis += cap;
    core::Quiet([&] {
        core::RecordFile f(KursDateiName(wp, intervall), kKursSatzBytes);
        const std::vector<uint8_t> leer(kKursSatzBytes, 0);
        for (int32_t s = von; s <= bis; ++s) f.write(Satz(s, cap), leer);
    });
}

void KurslisteLogik::ZukunftLoeschen()
{
    for (int16_t w = 1; w <= WPAnzahl[0]; ++w) {
        if (WPTabelle[static_cast<std::size_t>(w)].Art == wpart::Extern) continue;
        if (core::fs::IsFile(OrdnerVonWP(w) + "/extern.dat")) continue;
        for (int16_t k = 1; k <= 3; ++k) {
            KurslisteLogik l;
            l.wp = w;
            l.intervall = k;
            l.cursor = SucheBar(core::clock::Now(), k, w);
            // Clearing begins with the bar of the present time itself; a search result below 1
            // gives no slot to start from and leaves the ring alone.
            if (l.cursor >= 1) l.LoeschenAb(l.cursor);
        }
    }
}

KursSatz KurslisteLogik::Lesen(int32_t satz) const
{
    KursSatz k;
    core::Quiet([&] {
        core::RecordFile f(KursDateiName(wp, intervall), kKursSatzBytes, core::RecordFile::Mode::Read);
        k = UnpackKursSatz(f.read(satz));
    });
    return k;
}

void KurslisteLogik::Schreiben(int32_t satz, const KursSatz& k) const
{
    core::Quiet([&] {
        core::RecordFile f(KursDateiName(wp, intervall), kKursSatzBytes);
        std::vector<uint8_t> r(kKursSatzBytes);
        PackKursSatz(k, r);
        f.write(satz, r);
    });
}

void KurslisteLogik::InDatei(const std::string& auswahlText) const
{
    core::TextWriter w(Basispfad + "kurslist.txt");
    w.line(auswahlText);
    for (const auto& z : tabelle) w.line(z);
    core::Quiet([&] { w.commit(); });
}

// ---- bar editor

KurseditLogik::KurseditLogik(const KursSatz& k, bool kombi) : kombi_(kombi)
{
    for (int i = 1; i <= 12; ++i) texte[i] = core::Str(k.Feld(i - 1));
}

const std::vector<std::string>& KurseditLogik::Faktoren()
{
    // Kept as texts because Multiplizieren takes a text. The third is the reciprocal of the
    // second, so one takes back the other up to rounding.
    static const std::vector<std::string> f = {"1", "1.95583", "0.5112919"};
    return f;
}

std::string KurseditLogik::Beschriftung(int i) const
{
    static const char* normal[] = {"", "Last", "Intvol", "High", "Low", "Bid", "Ask", "Open", "GD1", "GD2", "GD3", "GD4", "GD5"};
    static const char* kombi[] = {"", "Close 1", "Vol 1", "High 1", "Low 1", "High 2", "Low 2", "Close 2", "Vol 2",
                                  "Close 3", "High 3", "Low 3", "Vol 3"};
    return i >= 1 && i <= 12 ? (kombi_ ? kombi[i] : normal[i]) : "";
}

void KurseditLogik::AlleLoeschen()
{
    // One level is kept: a further call overwrites gemerkt_ with the texts of that moment. undo_
    // stays set, so Zurueck can bring back the same texts repeatedly, even after later edits.
    undo_ = true;
    zurueckSichtbar = true;
    for (int i = 1; i <= 12; ++i) {
        gemerkt_[i] = texte[i];
        texte[i] = "0";
    }
}

void KurseditLogik::Zurueck()
{
    if (!undo_) return;
    for (int i = 1; i <= 12; ++i) texte[i] = gemerkt_[i];
}

void KurseditLogik::Multiplizieren(const std::string& faktorText)
{
    const auto f = static_cast<float>(core::Val(faktorText));
    // In a combination bar, boxes 8 and 12 hold volumes as well, so leaving out box 2 alone would
    // scale them like prices.
    if (f == 0 || kombi_) return;
    for (int i = 1; i <= 12; ++i) {
        if (i == 2) continue;
        texte[i] = core::Str(core::Val(texte[i]) * static_cast<double>(f));
    }
}

KursSatz KurseditLogik::Ergebnis() const
{
    KursSatz k;
    for (int i = 1; i <= 12; ++i) k.Feld(i - 1) = static_cast<float>(core::Val(texte[i]));
    return k;
}

}  // namespace tix

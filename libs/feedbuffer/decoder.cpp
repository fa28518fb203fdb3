/*
 * Turns a block of packed quote records into updates of the tables in Tabellen. BlockDekodieren
 * converts hex text to bytes where needed and walks the records; dk_satz reads one header, has
 * dk_baue spell the key, looks it up with Suchen and hands the fields to dk_felder, which writes
 * them into the Kurstabelle row. Records have no separators: the next start follows from the
 * length of the previous record, so one wrong length would misread the rest of the block.
 */
#include "libs/feedbuffer/decoder.h"

#include <algorithm>
#include <cstring>

namespace qvx3 {

namespace {

// 'A' (65) gives 10 and 'F' 15. A byte outside 48..70, lower-case letters included, counts as 0
// and is not reported.
int dk_hexwert(uint8_t x)
{
    if (x >= 48 && x <= 57) return x - 48;
    if (x >= 58 && x <= 70) return x - 55;
    return 0;
}

// Suffix of a future key (extension 0) by sub-code 65..255.
const char* dk_endung(int c)
{
    switch (c) {
    case 'H': return "F03";
    case 'M': return "F06";
    case 'U': return "F09";
    case 'Z': return "F12";
    case 'C': return "F031";
    case 'I': return "F061";
    case 'P': return "F091";
    case 'T': return "F121";
    case 'h': return "F032";
    case 'm': return "F062";
    case 'u': return "F092";
    case 'z': return "F122";
    case 'c': return "F033";
    case 'i': return "F063";
    case 'p': return "F093";
    case 't': return "F123";
    // An unlisted sub-code up to 124 gets a placeholder suffix, a higher one none.
    default: return c >= 65 && c <= 124 ? "xxx" : "";
    }
}

// Option suffix (extension not 0): C01..C12 for "A".., P01..P12 for "M"..
struct dk_Option {
    char text[4];
};
// Indexed by sub-code: 'N' gives "P02". Entries outside 'A'..'X' are empty strings, so they add
// nothing to a key.
constexpr std::array<dk_Option, 256> dk_optionen = [] {
    std::array<dk_Option, 256> o{};
    for (int k = 0; k < 12; ++k) {
        o['A' + k] = {{'C', char('0' + (k + 1) / 10), char('0' + (k + 1) % 10), 0}};
        o['M' + k] = {{'P', char('0' + (k + 1) / 10), char('0' + (k + 1) % 10), 0}};
    }
    return o;
}();

// Key text in a fixed buffer: at most 18 characters, always zero-terminated.
struct dk_Schluessel {
    Schluessel b{};
    int len = 0;
    void zeichen(int ch)
    {
        // Further characters are dropped silently; the last byte is never written and stays 0.
        if (len < kSchluesselGroesse - 1) b[len++] = static_cast<uint8_t>(ch);
    }
    void text(const char* s)
    {
        while (*s) zeichen(static_cast<uint8_t>(*s++));
    }
    void buchstabe(int x) { zeichen((65 + x) & 0xFF); }
    void dezimal(int32_t x)
    {
        char tmp[12];
        int n = 0;
        // Widened to 64 bits so that the smallest int32_t can be negated. The digits come out
        // lowest first and are then written backwards.
        int64_t v = x;
        bool neg = v < 0;
        if (neg) v = -v;
        do {
            tmp[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        if (neg) zeichen('-');
        while (n) zeichen(tmp[--n]);
    }
};

void dk_monat(dk_Schluessel& k, int month)
{
    k.zeichen('0' + month / 10);
    k.zeichen('0' + month % 10);
}

// Builds the key of one record from its instrument number, type, sub-code and extension.
void dk_baue(dk_Schluessel& k, int32_t v, int t, int c, int w_roh)
{
    const int16_t w_signed = static_cast<int16_t>(w_roh);
    if (t == 6) {
        k.zeichen('G');
        k.zeichen((c & 64) ? 'B' : 'A');
        k.buchstabe(c & 63);
        k.zeichen(':');
        uint8_t sym[4];
        // Letter 18 ('S') has its own packing of the symbol.
        if ((c & 63) == 18) UsaSymbolEntpacken(v, sym);
        else SymbolEntpacken(v, sym);
        k.zeichen(sym[0]);
        k.zeichen(sym[1]);
        k.zeichen(sym[2]);
        if (sym[3] != ' ') k.zeichen(sym[3]);
        if (c >= 64) k.dezimal(w_signed);
    } else if (t == 5 && c > 240) {
        k.zeichen('F');
        k.buchstabe(c - 240);
        k.zeichen(':');
        k.dezimal(v);
    } else if (t == 5) {
        // Sub-codes 1..120 are calls and 121..240 puts, each counting months over ten years.
        // Sub-code 135 gives m = 15, so month 3 and year digit 1; with number 12 and strike 4500
        // the key is "F:12P0314500". Strike 0 makes it a future.
        const int m = c > 120 ? c - 120 : c;
        const int month = ((m - 1) % 12) + 1;
        const int year = (m - 1) / 12;
        const int strike = w_roh & 0xFFFF;
        k.text("F:");
        k.dezimal(v);
        if (strike == 0) {
            k.zeichen('F');
            dk_monat(k, month);
            k.dezimal(year);
        } else {
            k.zeichen(c > 120 ? 'P' : 'C');
            dk_monat(k, month);
            k.dezimal(year);
            k.dezimal(strike);
        }
    } else if (t == 3) {
        if (c > 120) {
            k.zeichen('D');
            k.buchstabe(c - 120);
            k.zeichen(':');
        } else {
            k.text("D:");
        }
        k.dezimal(v);
    } else if (t == 1 || t == 7 || c < 32) {
        k.buchstabe(t);
        k.buchstabe(c);
        k.zeichen(':');
        k.dezimal(v);
    } else {
        // The sign of the extension is dropped here, unlike for type 6. Type 0, number 710,
        // sub-code 'N' and extension 50 or -50 give "A:710P0250"; sub-code 'H' with extension 0
        // gives "A:710F03".
        const int32_t w = w_signed < 0 ? -int32_t(w_signed) : int32_t(w_signed);
        k.buchstabe(t);
        k.zeichen(':');
        k.dezimal(v);
        if (w == 0) {
            if (c > 64) k.text(dk_endung(c));
        } else {
            if (c > 64) k.text(dk_optionen[c].text);
            k.dezimal(w);
        }
    }
}

// Says whether two extension bytes follow the sub-code. It has to agree with the branches of
// dk_baue that use w, and it decides the record length.
bool dk_hat_erweiterung(int t, int c)
{
    if (t == 6) return c >= 64;
    if (t == 5) return c <= 240;
    if (t == 1 || t == 3 || t == 7) return false;
    return c >= 32;
}

// Indexed by the upper four bits of the field-count byte: value 12345 with code 2 becomes 123.45.
constexpr double dk_skala[16] = {1, 0.1, 0.01, 0.001, 10, 0.1, 0.01, 0.001,
                                 100, 0.1, 0.01, 0.001, 1000, 0.1, 0.01, 0.001};

// Applies the fields of one record to record s; returns nothing, the marks say what changed.
void dk_felder(Tabellen& t, int s, const uint8_t* felder, int f, int skalacode)
{
    formats::PufferSatz& r = t.Kurstabelle[s];
    const double skala = dk_skala[skalacode];
    int16_t bits = 0;
    for (int i = 0; i < f; ++i) {
        const uint8_t* p = felder + 3 * i;
        const int32_t wert = Wert20(p);
        const int code = p[2] >> 4;
        // Codes 0..4 are sizes and volumes and stay unscaled; a 20-bit whole number fits a float
        // exactly.
        const float x = code >= 5 ? static_cast<float>(wert * skala) : static_cast<float>(wert);
        switch (code) {
        case 0: r.Tradevolumen = x; bits |= 2; break;
        case 1: r.Volumen = x; bits |= 2; break;
        case 2: r.Geldgroesse = x; bits |= 1; break;
        case 3: r.Briefgroesse = x; bits |= 1; break;
        // Same target as code 0, but marked with bit 1 instead of bit 2.
        case 4: r.Tradevolumen = x; bits |= 1; break;
        case 5: r.Eroeffnung = x; bits |= 1; break;
        case 6: r.Hoch = x; bits |= 1; break;
        case 7: r.Tief = x; bits |= 1; break;
        case 9: r.Geld = x; bits |= 1; break;
        case 10: r.Brief = x; bits |= 1; break;
        // An opening price starts the day's range, so all four prices take it.
        case 12:
            r.Eroeffnung = r.Hoch = r.Tief = r.Letzter = x;
            bits |= 2;
            break;
        // A new high is also the last price. The low is still checked, so that it does not stay
        // above the last price.
        case 13:
            r.Hoch = r.Letzter = x;
            if (x < r.Tief) r.Tief = x;
            bits |= 2;
            break;
        case 14:
            r.Tief = r.Letzter = x;
            if (x > r.Hoch) r.Hoch = x;
            bits |= 2;
            break;
        default:  // 8, 11, 15
            r.Letzter = x;
            if (x > r.Hoch) r.Hoch = x;
            if (x < r.Tief) r.Tief = x;
            bits |= 2;
            break;
        }
    }
    // Marks are only added here, so earlier changes not yet cleared remain visible.
    r.AenderungB |= bits;
    r.AenderungA |= bits;
    if (t.Schnappschussmodus == 1) {
        // The count stops at the last slot, which later records then overwrite. The copy is made
        // before Ticks is raised.
        if (r.Schnappschuesse < kSchnappschussSlots) ++r.Schnappschuesse;
        if (r.Schnappschuesse > 1)
            if (auto* slot = Schnappschuss(t, s, r.Schnappschuesse)) *slot = r;
    }
    if (r.Ticks < kTicksMax) ++r.Ticks;
    t.Merker[1] = 1;
    t.Merker[2] = 1;
}

// Decodes the record at byte p; returns its length, or 0 when it does not lie wholly
// within the decoded bytes.
int dk_satz(Tabellen& t, const uint8_t* b, int p, int avail)
{
    if (p + 5 > avail) return 0;
    const uint8_t* r = b + p;
    const int32_t v = Wert20(r);
    const int typ = r[2] >> 4;
    const int c = r[3];
    const bool ext = dk_hat_erweiterung(typ, c);
    const int w = ext ? (r[4] | (r[5] << 8)) : 0;
    const int kopf = ext ? 6 : 4;
    if (p + kopf + 1 > avail) return 0;
    const int f = r[kopf] & 15;
    const int skalacode = r[kopf] >> 4;
    // An extended record with three fields takes 6 + 1 + 9 = 16 bytes. The check below comes
    // before any table is touched, so a cut-off record changes nothing.
    const int laenge = kopf + 1 + 3 * f;
    if (p + laenge > avail) return 0;

    dk_Schluessel key;
    dk_baue(key, v, typ, c, w);
    int s = Suchen(t, key.b);
    // In analysis mode the search result is replaced: each record takes the next entry, whose key
    // is overwritten and whose prices and sizes start at 0. Once the last entry is reached,
    // further records reuse it.
    if (t.Analysemodus == 1) {
        // The analysis counter names a key entry, so it stops at the last one.
        if (t.Analysezaehler < kMaxWertpapiere) ++t.Analysezaehler;
        s = t.Analysezaehler;
        t.Schluesseltabelle[s] = key.b;
        formats::PufferSatz& z = t.Kurstabelle[s];
        z.Volumen = z.Geldgroesse = z.Briefgroesse = z.Tradevolumen = z.Eroeffnung = 0;
        z.Hoch = z.Tief = z.Letzter = z.Geld = z.Brief = 0;
    }
    // Added as unsigned so that the counter wraps instead of overflowing.
    t.Gesehenzaehler = static_cast<int32_t>(static_cast<uint32_t>(t.Gesehenzaehler) + 1u);
    // An unknown key is counted as seen but not as a hit; its length is still returned so that the
    // walk goes on behind it.
    if (s == 0) return laenge;
    t.Trefferzaehler = static_cast<int32_t>(static_cast<uint32_t>(t.Trefferzaehler) + 1u);
    // Slot 1 keeps the row as it was before this record; dk_felder then raises the count to 2 and
    // stores the result there.
    if (t.Schnappschussmodus == 1 && t.Kurstabelle[s].Schnappschuesse == 1)
        if (auto* slot = Schnappschuss(t, s, 1)) *slot = t.Kurstabelle[s];
    dk_felder(t, s, r + kopf + 1, f, skalacode);
    return laenge;
}

}  // namespace

// Works in place, since byte i is written only after characters 2i and 2i + 1 are read. "3F"
// becomes 63; an odd last character is ignored.
int HexDekodieren(uint8_t* buf, int count)
{
    const int n = count > 0 ? count / 2 : 0;
    for (int i = 0; i < n; ++i)
        buf[i] = static_cast<uint8_t>(16 * dk_hexwert(buf[2 * i]) + dk_hexwert(buf[2 * i + 1]));
    return n;
}

// Low byte first, 0..1048575; the upper half of the third byte belongs to the caller. Bytes 0x34
// 0x12 0x95 give 0x51234 = 332340 and leave code 9.
int32_t Wert20(const uint8_t* p) { return p[0] | (p[1] << 8) | ((p[2] & 15) << 16); }

// The first two places are base 27, the last two base 37, lowest place first: 972513 leaves 0, 1,
// 2, 36 and gives "ABC ". Remainder 26 in one of the first two places switches that place and all
// later ones to base 11, digits or blank.
void SymbolEntpacken(int32_t v, uint8_t out[4])
{
    int32_t q = v;
    bool ziffern = false;
    auto ziffer = [&]() -> uint8_t {
        const int32_t r = q % 11;
        q /= 11;
        return r == 10 ? ' ' : static_cast<uint8_t>('0' + r);
    };
    for (int i = 0; i < 2 && !ziffern; ++i) {
        const int32_t r = q % 27;
        q /= 27;
        if (r < 26) out[i] = static_cast<uint8_t>('A' + r);
        else {
            ziffern = true;
            out[i] = ziffer();
            for (int j = i + 1; j < 4; ++j) out[j] = ziffer();
            return;
        }
    }
    for (int i = 2; i < 4; ++i) {
        const int32_t r = q % 37;
        q /= 37;
        if (r < 26) out[i] = static_cast<uint8_t>('A' + r);
        else if (r < 36) out[i] = static_cast<uint8_t>('0' + (r - 26));
        else out[i] = ' ';
    }
}

// Here the first letter is the highest place: 2849 gives 'A', then 2849 / 1369 = 2 'B', 111 / 37 =
// 3 'C' and 0 '@'. Returns the remainder that holds the last two characters, here 111.
int32_t UsaSymbolEntpacken(int32_t v, uint8_t out[4])
{
    out[0] = static_cast<uint8_t>('A' + v / 36963);
    int32_t r = v % 36963;
    out[1] = static_cast<uint8_t>(64 + r / 1369);
    r %= 1369;
    out[2] = static_cast<uint8_t>(64 + r / 37);
    out[3] = static_cast<uint8_t>(64 + r % 37);
    return r;
}

void BlockDekodieren(Tabellen& t, uint8_t* block, int length, int mode)
{
    // Any mode other than 1 means hex text, which is overwritten in the caller's block by its
    // bytes.
    const int avail = mode == 1 ? std::max(length, 0) : HexDekodieren(block, length);
    t.Analysezaehler = 0;
    if (avail < 2) return;
    // The first two bytes hold the length of the record data, limited to what arrived.
    const int end = std::min<int>(block[0] | (block[1] << 8), avail);
    int pos = 0;
    // pos counts record bytes behind the two length bytes. The first record is tried even when the
    // stated length is 0. A length of 0 from dk_satz ends the walk, because the next start is then
    // unknown and pos would stand still.
    do {
        const int len = dk_satz(t, block, pos + 2, avail);
        if (len == 0) break;
        pos += len;
    } while (pos < end);
}

}  // namespace qvx3

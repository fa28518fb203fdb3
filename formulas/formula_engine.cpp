#include "formulas/formula_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "formulas/evaluators.h"
#include "formulas/formula_tokenizer.h"
#include "libs/indicators/vector_units.h"

namespace formulas {

thread_local std::string SetzName;

const std::vector<Formelwort>& Wortliste()
{
    static const std::vector<Formelwort> liste = {
        {"ABS", 1, 1}, {"SIN", 1, 2}, {"COS", 1, 3}, {"SQR", 1, 4}, {"INT", 1, 5}, {"FRAC", 1, 6},
        {"LOG", 1, 7}, {"LN", 1, 8}, {"EXP", 1, 9}, {"NEG", 1, 13}, {"RND", 1, 14}, {"NOT", 1, 15},
        {"TAN", 1, 16}, {"ATN", 1, 17}, {"FIX", 1, 18}, {"WHEN", 1, 19}, {"SMOOTH", 1, 20}, {"S", 1, 20},
        {"SET_", 1, 21}, {"COPEN", 1, 22}, {"DAYSFIRST", 1, 23},
        {"SEIT", 11, 1},
        {"+", 2, 1}, {"ADD", 2, 1}, {"-", 2, 2}, {"SUB", 2, 2}, {"*", 2, 3}, {"MUL", 2, 3}, {"/", 2, 4},
        {"DIV", 2, 4}, {"%", 2, 5}, {"#", 2, 6}, {"AND", 2, 7}, {"OR", 2, 8}, {"XOR", 2, 9}, {"=", 2, 10},
        {">", 2, 11}, {"<", 2, 12}, {"<>", 2, 13}, {">=", 2, 14}, {"<=", 2, 15}, {"MAX", 2, 16},
        {"MIN", 2, 17}, {"MOD", 2, 18}, {"PWR", 2, 19}, {"EQV", 2, 20}, {"IMP", 2, 21}, {"DUMP", 2, 22},
        {"RR", 21, 1}, {"MOMA", 21, 2}, {"MOM", 21, 2}, {"MOMP", 21, 3}, {"ROC", 21, 4}, {"OBOS", 21, 5},
        {"RSI", 21, 6}, {"STAB", 21, 7}, {"ZEIGAB", 21, 8}, {"PERCR", 21, 9}, {"LLV", 21, 10},
        {"HHV", 21, 11}, {"SUM", 21, 12}, {"RSI2", 21, 13}, {"CCI", 21, 14}, {"ABGLEICH", 21, 15},
        {"AX", 21, 15}, {"TRIX", 21, 16}, {"REGLINE", 21, 17},
        {"IF", 3, 1},
        {"MOV", 31, 1}, {"BOLU", 31, 2}, {"BOLL", 31, 3}, {"ZEIGVONBIS", 31, 4}, {"PBOL_L", 31, 5},
        {"PBOL_F", 31, 6}, {"VALRANGE", 31, 9}, {"CROSSUP", 31, 10}, {"CUP", 31, 10},
        {"CROSSDOWN", 31, 11}, {"CROSSDN", 31, 11}, {"CDOWN", 31, 11}, {"VMOV", 31, 12},
        {"VTMOV", 31, 13}, {"XEF", 31, 27}, {"CUMVOLP", 31, 32}, {"CUMVOLM", 31, 33}, {"SARA_C", 31, 34},
        {"SARA_C_F", 31, 36}, {"SARB_C", 31, 38}, {"SARB_C_F", 31, 40}, {"DSS", 31, 45},
        {"PHAS_L", 32, 7}, {"PHAS_F", 32, 8}, {"ACCDIST", 32, 14}, {"PLUSDM", 32, 15}, {"MINUSDM", 32, 16},
        {"TRUERANGE", 32, 17}, {"DMI", 32, 18}, {"ADX", 32, 19}, {"ADXR", 32, 20}, {"MACD", 32, 21},
        {"STOCH%K", 32, 22}, {"STOCH%DF", 32, 23}, {"STOCH%DS", 32, 24}, {"STOCH_F", 32, 25},
        {"STOCH_S", 32, 26}, {"SETSTOP", 32, 28}, {"CCI_CHL", 32, 44},
        {"PIVOT", 33, 29}, {"SARA_CHL", 33, 35}, {"SARA_CHL_F", 33, 37}, {"SARB_CHL", 33, 39},
        {"SARB_CHL_F", 33, 41}, {"DSS_CHL", 33, 46},
        {"CANDLEPOT", 34, 43},
        {"KELTNER", 35, 30}, {"KELTNERA", 35, 30}, {"KELTNERB", 35, 31}, {"EASEOFMOVEMENT", 35, 42},
        {"EASE", 35, 42},
    };
    return liste;
}

const Formelwort* SucheWort(const std::string& name)
{
    // By name through a table built once; a name listed twice finds its first entry.
    static const std::unordered_map<std::string_view, const Formelwort*> namen = [] {
        std::unordered_map<std::string_view, const Formelwort*> m;
        for (const Formelwort& w : Wortliste()) m.emplace(w.name, &w);
        return m;
    }();
    const auto w = namen.find(name);
    return w == namen.end() ? nullptr : w->second;
}

int Operanden(int16_t klasse)
{
    switch (klasse) {
    case 1: case 11: return 1;
    case 2: case 21: return 2;
    case 3: case 31: return 3;
    case 32: return 4;
    case 33: return 5;
    case 34: return 6;
    case 35: return 7;
    default: return 0;
    }
}

namespace {

// Where a run stands when its token loop ends.
enum class Ende { normal, zuWenig, keinFeld, fehler };

class Ausfuehrung {
public:
    Ausfuehrung(FormelHost& host, const FormelAufruf& a)
        : host_(host), a_(a), w_(Arbeitsfelder()), lauf_{host, host.Aufrufe(), w_, a, a.anzahl}
    {
    }

    void Rechnen();

private:
    float* Ziel() const;
    void ZielSchreiben(const float* quelle, bool endlich = false);
    bool Auf();
    Ende Token(std::string token);
    Ende Datenwort(const std::string& wort);
    void KursfeldLaden(int16_t z, int slot);
    void Datumsreihe(int art);
    Ende Funktion(const std::string& token);
    void Auswerten(const Formelwort& wort, const int16_t* zeilen, int16_t ergebnis);
    bool Verketten(const Formelwort& wort, const int16_t* zeilen, int16_t ergebnis);
    void Gefangen(const std::string& teil, const core::RuntimeError& e);

    FormelHost& host_;
    const FormelAufruf& a_;
    Arbeitsfeld& w_;
    Lauf lauf_;
    bool feldFehlt_ = false;
    bool letztes_ = false;     // the token being run is the formula's last
    int16_t ungeprueft_ = 0;   // the last word's row, whose finite check the target copy makes
    int16_t imZiel_ = 0;       // the last word's row, whose bars the word wrote into the target
    bool zielEndlich_ = false; // ... and that word left no NaN or infinity there
    const std::string_view* rest_ = nullptr;  // the tokens not yet taken
    Verkettet kette_;          // an operator put off until the next one, which alone reads it
    int16_t ketteZeile_ = 0;   // its result row, 0 while none is put off
};

float* Ausfuehrung::Ziel() const
{
    if (a_.zeileI != 0) return a_.I.Zeile(a_.zeileI);
    if (a_.zeileJ != 0) return a_.J.Zeile(a_.zeileJ);
    return a_.K.Zeile(a_.zeileK);
}

void nurEndlichKopieren(const float* q, float* z, int32_t n);

void Ausfuehrung::ZielSchreiben(const float* quelle, bool endlich)
{
    float* z = Ziel();
    if (!z) return;
    const Reihen& block = a_.zeileI != 0 ? a_.I : a_.zeileJ != 0 ? a_.J : a_.K;
    const int32_t bis = std::min(a_.anzahl, block.laenge - 1);
    if (bis < 1) return;
    if (quelle && endlich) return nurEndlichKopieren(quelle + 1, z + 1, bis);
    // memmove: the source may be a loaded row read at the target itself.
    if (quelle) std::memmove(z + 1, quelle + 1, sizeof(float) * static_cast<size_t>(bis));
    else std::fill(z + 1, z + 1 + bis, 0.0f);
}

// A trapped error is logged; a count or period that does not fit is also told, since the word's
// row would otherwise read as a plain 0 at every bar.
void Ausfuehrung::Gefangen(const std::string& teil, const core::RuntimeError& e)
{
    host_.Log("F:FormelRechnen " + teil + e.text());
    if (e.number() == core::err::Ueberlauf) host_.Hinweis(kUeberlaufHinweis + teil + e.text());
}

bool Ausfuehrung::Auf()
{
    if (w_.StapelAuf()) return true;
    host_.Hinweis(kKeinKursfeld);
    feldFehlt_ = true;
    return false;
}

// Bar i of the run from a block row into work row r: A, B, X, Y from element erster on, I, J,
// K, Z from 1. Bars past the block's end are 0; a missing block row leaves the row all 0.
void kopiereReihe(Arbeitsfeld& w, int16_t r, const Reihen& block, int zeile, int32_t ab, int32_t n)
{
    const float* q = block.Zeile(zeile);
    if (!q) return;
    const int32_t bis = static_cast<int32_t>(std::clamp<int64_t>(int64_t(block.laenge) - ab, 0, n));
    // A block row that covers every bar is read where it stands until a word needs its own copy.
    if (bis == n && ab >= 1) return w.Ansicht(r, q + (ab - 1));
    float* z = w.Ueberschreiben(r);
    if (bis > 0) std::memcpy(z + 1, q + ab, sizeof(float) * static_cast<size_t>(bis));
    std::fill(z + 1 + bis, z + 1 + n, 0.0f);
}

void Ausfuehrung::KursfeldLaden(int16_t z, int slot)
{
    // The four slot maps cover twelve slots each.
    const int t = (slot - 1) / 12, e = (slot - 1) % 12 + 1;
    const int j = t * 12 + host_.Zuordnung(t, e);
    const int32_t d = a_.erster;
    if (j <= 6) kopiereReihe(w_, z, a_.A, j, d, a_.anzahl);
    else if (j <= 12) kopiereReihe(w_, z, a_.B, j - 6, d, a_.anzahl);
    else if (j <= 18) kopiereReihe(w_, z, a_.I, j - 12, 1, a_.anzahl);
    else if (j <= 24) kopiereReihe(w_, z, a_.J, j - 18, 1, a_.anzahl);
    else if (j <= 28) kopiereReihe(w_, z, a_.K, j - 24, 1, a_.anzahl);
    else if (j <= 36) kopiereReihe(w_, z, a_.X, j - 28, d, a_.anzahl);
    else if (j <= 46) kopiereReihe(w_, z, a_.Y, j - 36, d, a_.anzahl);
}

// The digit of an O word: O1..O9, O0 = OA = O = 10, OB 11, OC 12.
int oNummer(const std::string& wort)
{
    if (wort.size() < 2) return 10;
    const char c = wort[1];
    if (c >= '1' && c <= '9') return c - '0';
    if (c == 'B') return 11;
    if (c == 'C') return 12;
    return 10;
}

Ende Ausfuehrung::Datenwort(const std::string& wortIn)
{
    const std::string wort = wortIn == "O" ? "M" : wortIn;
    // The code is the word's last two characters, a one-letter word after a blank.
    const char such[2] = {wort.size() >= 2 ? wort[wort.size() - 2] : ' ', wort.empty() ? ' ' : wort.back()};
    const size_t p = std::string_view(a_.Reihencodes).find(std::string_view(such, 2));
    const int slot = p == std::string::npos ? 0 : core::CInt(double(p) / 2.0 + 1.0);
    if (slot == 0) {
        if (!Auf()) return Ende::keinFeld;
        if (wort[0] == 'Z') {
            const std::string rest = wort.substr(1);
            const int zeile = core::CInt(core::Val(rest.substr(0, rest.find(' '))));
            if (a_.Z.zeilen >= zeile && a_.anzahl > 0) {
                kopiereReihe(w_, w_.Oben(), a_.Z, zeile, 1, a_.anzahl);
                return Ende::normal;
            }
        }
        w_.KursfeldArt[w_.Oben()] = kKonstante;
        w_.Element0(w_.Oben()) = wort[0] == 'O' ? host_.OParameter(oNummer(wort)) : Einzel(core::Val(wort));
        return Ende::normal;
    }
    if (slot > 46) return Ende::normal;
    if (slot <= 12) host_.FeldGenutzt(slot);
    if (!Auf()) return Ende::keinFeld;
    if (a_.anzahl > 0) KursfeldLaden(w_.Oben(), slot);
    return Ende::normal;
}

// art 1 DATUM, 2 UHRZEIT, 3 TAG, 4 STUNDE, 5 WOCHENTAG, 6 MINUTE.
void Ausfuehrung::Datumsreihe(int art)
{
    if (!Auf()) return;
    float* r = w_.Zeile(w_.Oben());
    for (int32_t i = 1; i <= a_.anzahl; ++i) {
        const int32_t bar = i + a_.erster - 1;
        if (art == 5) {
            r[i] = static_cast<float>(host_.Wochentag(a_.fenster, bar));
            continue;
        }
        const std::string t = host_.BarZeitText(a_.fenster, bar);
        if (t.size() < 12) continue;
        auto zahl = [&](size_t ab, size_t n) { return core::Val(t.substr(ab, n)); };
        switch (art) {
        case 1: r[i] = Einzel(zahl(0, 6)); break;
        case 2: r[i] = Einzel(zahl(6, 6)); break;
        case 3: r[i] = Einzel(zahl(0, 2)); break;
        case 4: r[i] = Einzel(zahl(6, 2) + zahl(8, 2) / 60.0); break;
        case 6: r[i] = Einzel(zahl(8, 2) + zahl(10, 2) / 60.0); break;
        }
    }
    w_.StapelAb(1);
}

int datumswort(const std::string& t)
{
    if (t == "DATUM" || t == "DATE") return 1;
    if (t == "UHRZEIT" || t == "TIME") return 2;
    if (t == "TAG" || t == "DAY") return 3;
    if (t == "STUNDE" || t == "HOUR") return 4;
    if (t == "WOCHENTAG" || t == "WEEKDAY") return 5;
    if (t == "MINUTE") return 6;
    return 0;
}

}  // namespace

// On the bits, so that the passes are vectorised (for the machine's widest vector unit: every
// word's result and each block of chained operators passes here); the row is only written when
// the reading pass finds such an element.
QVX6_VEKTOR void nurEndlich(float* r, int32_t n)
{
    uint32_t offen = 0;
    for (int32_t i = 0; i <= n; ++i) {
        uint32_t b;
        std::memcpy(&b, r + i, sizeof b);
        offen |= (b & 0x7f800000u) == 0x7f800000u;
    }
    if (!offen) return;
    for (int32_t i = 0; i <= n; ++i) {
        uint32_t b;
        std::memcpy(&b, r + i, sizeof b);
        b &= (b & 0x7f800000u) == 0x7f800000u ? 0u : ~0u;
        std::memcpy(r + i, &b, sizeof b);
    }
}

namespace {

// The copy of n elements with NaN and infinity as 0, in one pass (the last word's result into
// the target).
QVX6_VEKTOR void nurEndlichKopieren(const float* q, float* z, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        uint32_t b;
        std::memcpy(&b, q + i, sizeof b);
        b &= (b & 0x7f800000u) == 0x7f800000u ? 0u : ~0u;
        std::memcpy(z + i, &b, sizeof b);
    }
}

bool istDatenwort(const std::string& t)
{
    if (t.size() == 1) return true;
    if (t.size() == 2 && std::strchr("GUFIOKXY", t[0])) return true;
    if (t.size() >= 2 && t[0] == 'Z') {
        const std::string rest = t.substr(1);
        return core::Val(rest.substr(0, rest.find(' '))) > 0;
    }
    return false;
}

void Ausfuehrung::Auswerten(const Formelwort& wort, const int16_t* zeilen, int16_t ergebnis)
{
    Lauf& l = lauf_;
    switch (wort.klasse) {
    case 1: FormelEinstellig(l, zeilen[0], ergebnis, wort.code); break;
    case 11: FormelSeit(l, zeilen[0], ergebnis, wort.code); break;
    case 2: FormelOperator(l, zeilen[0], zeilen[1], ergebnis, wort.code); break;
    case 21: FormelPeriode(l, zeilen[0], zeilen[1], ergebnis, wort.code); break;
    case 3: FormelWenn(l, zeilen[0], zeilen[1], zeilen[2], ergebnis, wort.code); break;
    default: {
        int16_t slots[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        const int k = Operanden(wort.klasse);
        for (int i = 0; i < k; ++i) slots[i] = zeilen[i];
        slots[k] = ergebnis;
        FormelIndikator(l, slots, wort.code);
    }
    }
}

// The next token the run takes from rest, split as Rechnen splits them; false at the end.
bool naechstesToken(std::string_view& rest, std::string_view& t)
{
    if (rest.empty()) return false;
    do t = NaechstesToken(rest);
    while (t.empty() && !rest.empty());
    return true;
}

bool verkettbaresWort(std::string_view t)
{
    if (t.size() <= 2 || t.compare(t.size() - 2, 2, "()") != 0) return false;
    const Formelwort* w = SucheWort(std::string(t.substr(0, t.size() - 2)));
    return w && w->klasse == 2 && Verkettbar(w->code);
}

// Two operators that work bar by bar, the second reading the first's result, and nothing else
// reading it: the first only takes its operands, the second computes both in one pass over the
// bars. That holds where the second is the next token, or where one token that runs no word
// comes between them; that token may take a row the first read, so then the first must read
// constants or loaded series, which stay where they are.
bool Ausfuehrung::Verketten(const Formelwort& wort, const int16_t* zeilen, int16_t ergebnis)
{
    if (wort.klasse != 2 || !Verkettbar(wort.code)) return false;
    if (ketteZeile_ != 0) {
        // The word takes the put-off result as one operand and the row beside it as the other.
        const bool cLinks = zeilen[1] == ketteZeile_;
        FormelOperatorKette(lauf_, kette_, GliedAus(lauf_, cLinks ? zeilen[0] : zeilen[1]), cLinks, wort.code,
                            ergebnis);
        ketteZeile_ = 0;
        return true;
    }
    if (letztes_ || (lauf_.Konstante(zeilen[0]) && lauf_.Konstante(zeilen[1]))) return false;
    std::string_view rest = *rest_, t;
    if (!naechstesToken(rest, t)) return false;
    if (!verkettbaresWort(t)) {
        const auto fest = [&](int16_t r) { return lauf_.Konstante(r) || w_.Angesehen(r); };
        if (t.find("()") != std::string::npos || !fest(zeilen[0]) || !fest(zeilen[1])) return false;
        if (!naechstesToken(rest, t) || !verkettbaresWort(t)) return false;
    }
    kette_ = {wort.code, GliedAus(lauf_, zeilen[0]), GliedAus(lauf_, zeilen[1])};
    ketteZeile_ = ergebnis;
    lauf_.endlich = true;  // the row is not written; only the next operator stands for it
    return true;
}

Ende Ausfuehrung::Funktion(const std::string& token)
{
    std::string name = token.substr(0, token.size() - 2);
    if (name.rfind("SET_", 0) == 0) {
        SetzName = name.substr(4);
        name = "SET_";
    } else if (name.rfind("SETSTOP", 0) == 0) {
        SetzName = name.size() > 8 ? name.substr(8) : std::string();
        name = "SETSTOP";
    }
    const Formelwort* wort = SucheWort(name);
    if (!wort) {
        if (!name.empty()) host_.Hinweis("Der Formelteil " + name + " ist unbekannt!");
        return Ende::normal;
    }
    const int k = Operanden(wort->klasse);
    if (w_.Stapeltiefe < k) {
        for (int32_t p = 1; p <= w_.Stapeltiefe; ++p) {
            w_.KursfeldBesitzer[w_.StapelZeile[p]] = 0;
            w_.StapelZeile[p] = 0;
        }
        w_.Stapeltiefe = 0;
        return Ende::zuWenig;
    }
    int16_t zeilen[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < k; ++i) zeilen[i] = w_.StapelZeile[w_.Stapeltiefe - k + 1 + i];
    if (!Auf()) return Ende::keinFeld;
    const int16_t ergebnis = w_.Oben();
    // The last word may write straight into the target, when that takes every bar.
    float* ziel = letztes_ ? Ziel() : nullptr;
    const Reihen& block = a_.zeileI != 0 ? a_.I : a_.zeileJ != 0 ? a_.J : a_.K;
    lauf_.ziel = ziel && a_.anzahl >= 1 && block.laenge - 1 >= a_.anzahl ? ziel : nullptr;
    lauf_.imZiel = false;
    lauf_.endlich = false;
    try {
        if (!Verketten(*wort, zeilen, ergebnis)) Auswerten(*wort, zeilen, ergebnis);
    } catch (const core::RuntimeError& e) {
        // The evaluator stops; what it has not written stays 0. A word raises before it writes
        // a bar, so a target that was not cleared is cleared whole.
        if (lauf_.imZiel && !a_.zielGeleert) ZielSchreiben(nullptr);
        lauf_.ziel = nullptr;
        if (core::MaxFehler) throw;
        Gefangen(name + " ", e);
    }
    lauf_.ziel = nullptr;
    // No NaN or infinity leaves an evaluator; truth values and bit operations give none.
    const bool wahrheit = wort->klasse == 2 && wort->code >= 7 && wort->code <= 15;
    if (lauf_.imZiel) {
        imZiel_ = ergebnis;
        zielEndlich_ = lauf_.endlich || wahrheit;
        w_.StapelAb(k);
        return Ende::normal;
    }
    if (!lauf_.endlich) {
        if (letztes_) ungeprueft_ = ergebnis;  // nothing reads the row before the target copy
        else if (!wahrheit) nurEndlich(w_.Zeile(ergebnis), a_.anzahl);
    }
    w_.StapelAb(k);
    return Ende::normal;
}

Ende Ausfuehrung::Token(std::string token)
{
    // The second and third security of a combination: C1..V3 name the chart's slots.
    if (token.size() == 2 && std::strchr("CHLV", token[0])) {
        static const std::string alias = "C1H1L1V1C2H2L2V2C3H3L3V3";
        if (const size_t p = alias.find(token); p != std::string::npos && p + 2 <= a_.Reihencodes.size()) {
            token = a_.Reihencodes.substr(p, 2);
            token.erase(0, token.find_first_not_of(' '));
        }
    }
    if (token.find("()") == std::string::npos && istDatenwort(token)) return Datenwort(token);
    if (token == "()") return Ende::normal;
    if (token.find("()") == std::string::npos) {
        if (!Auf()) return Ende::keinFeld;
        const int16_t r = w_.Oben();
        w_.KursfeldArt[r] = kKonstante;
        float& wert = w_.Element0(r);
        if (token.rfind("OPT", 0) == 0 && token.size() < 6) {
            const double i = core::Val(token.substr(3));
            wert = (i >= 0 && i < double(a_.OptTabelle.size())) ? a_.OptTabelle[size_t(i)] : 0.0f;
        } else if (const double v = core::Val(token); v != 0 || token == "0") {
            wert = Einzel(v);
        } else if (const int art = datumswort(token)) {
            Datumsreihe(art);
            if (feldFehlt_) return Ende::keinFeld;
        }
        return Ende::normal;
    }
    if (token.size() >= 2 && token.compare(token.size() - 2, 2, "()") == 0) return Funktion(token);
    return Ende::normal;
}

void Ausfuehrung::Rechnen()
{
    const std::string text = host_.Vorlauf(a_.formel);
    if (text.empty()) {
        if (!a_.zielGeleert) ZielSchreiben(nullptr);
        return;
    }
    std::string kette;
    if (!Formelkette(text, kette)) {
        host_.Hinweis(kFormelZuLang);
        host_.Abgewiesen();
        ZielSchreiben(nullptr);
        return;
    }
    // REF(x, n) and R(x, n) are XEF(x, n, C); a host that shifts by plain bars takes them as RR.
    std::string rest;
    // A chain without such a token and without a blank at either end comes out as it stands.
    if (!kette.empty() && kette.front() != ' ' && kette.back() != ' ' && kette.find("R()") == std::string::npos &&
        kette.find("REF()") == std::string::npos) {
        rest = std::move(kette);
    } else {
        const std::string ref = host_.RRNachBalken() ? "RR()" : "C XEF()";
        std::string k = kette, t;
        while (!k.empty()) {
            NaechstesToken(k, t);
            if (!rest.empty()) rest += ' ';
            rest += (t == "REF()" || t == "R()") ? ref : t;
        }
    }

    w_.Neu(host_.Kursfelder(), a_.anzahl);
    // The tokens not yet taken, a view into the chain.
    std::string_view offen = rest;
    rest_ = &offen;
    Ende ende = Ende::normal;
    try {
        for (;;) {
            const std::string_view token = NaechstesToken(offen);
            if (token.empty() && !offen.empty()) continue;
            letztes_ = offen.empty();
            ende = Token(std::string(token));
            if (ende != Ende::normal || offen.empty() || w_.Stapeltiefe <= 0) break;
        }
    } catch (const core::RuntimeError& e) {
        if (core::MaxFehler) throw;
        Gefangen("", e);
        ende = Ende::fehler;
    }

    if (ende == Ende::normal && w_.Stapeltiefe > 0) {
        const int16_t oben = w_.Oben();
        w_.Ausbreiten(oben);
        if (oben != imZiel_) ZielSchreiben(w_.Lesen(oben), oben == ungeprueft_);
        else if (!zielEndlich_) nurEndlich(Ziel() + 1, a_.anzahl - 1);
    } else {
        if (ende == Ende::zuWenig || ende == Ende::normal) host_.Hinweis(kZuWenigParameter + a_.formel);
        if (ende != Ende::fehler) host_.Abgewiesen();
        ZielSchreiben(nullptr);
    }
}

}  // namespace

void Expoketten::Nehmen(Kursfeldaufruf& lib, const float* quelle, float* ziel, int32_t n, float faktor)
{
    if (quelle_ && n_ == n) {
        routine_(quelle_, ziel_, faktor_, quelle, ziel, faktor, n);
        quelle_ = nullptr;
        return;
    }
    Abschliessen();
    routine_ = lib.meanexpo2();
    quelle_ = quelle;
    ziel_ = ziel;
    n_ = n;
    faktor_ = faktor;
}

void Expoketten::Abschliessen()
{
    if (!quelle_) return;
    routine_(quelle_, ziel_, faktor_, nullptr, nullptr, 0.0f, n_);
    quelle_ = nullptr;
}

void FormelRechnen(FormelHost& host, const FormelAufruf& aufruf)
{
    Ausfuehrung(host, aufruf).Rechnen();
}

}  // namespace formulas

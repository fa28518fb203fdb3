/*
 * Turns a formula into postfix text in steps over one Zerleger, whose slot vector is the shared
 * state: upper-casing and comment cut, the scan into infix slots, the wrapping of operands in
 * parentheses, and the move of openers to their closing parenthesis. The order is fixed, since
 * postfix relies on the parentheses that einwickeln adds. Formelkette puts a per-thread cache in
 * front of this, and NaechstesToken takes the finished text apart again.
 */
#include "formulas/formula_tokenizer.h"

#include <cstring>
#include <list>
#include <unordered_map>
#include <vector>

namespace formulas {

namespace {

// strchr also finds the terminating zero of menge, so without the first test a zero character
// would count as a member.
bool istEiner(char c, const char* menge) { return c != '\0' && std::strchr(menge, c) != nullptr; }

// Upper case as UCase for the texts users type: ASCII and the German
// lower-case umlauts in UTF-8.
std::string gross(const std::string& s)
{
    std::string r = s;
    for (size_t i = 0; i < r.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(r[i]);
        if (c >= 'a' && c <= 'z') r[i] = static_cast<char>(c - 32);
        else if (c == 0xC3 && i + 1 < r.size()) {
            // ä is C3 A4 and becomes C3 84, so the text keeps its length.
            const unsigned char d = static_cast<unsigned char>(r[i + 1]);
            if (d == 0xA4 || d == 0xB6 || d == 0xBC) r[i + 1] = static_cast<char>(d - 0x20);
        }
    }
    return r;
}

// The blanks around t make this a whole-word match: "AN" is not found inside AND. The scan does
// not split at % or at the word operators, so these count only as a slot of their own: "A % B" has
// an operator, "A%B" is one operand.
bool istOperator(const std::string& t)
{
    static const std::string liste = " + - * / # % AND OR XOR NOT < > = <> >= <= ";
    return liste.find(" " + t + " ") != std::string::npos;
}

struct Zerleger {
    std::string s;                  // the text, s[0] a dummy so that s[i] is character i
    size_t laenge = 0;
    std::vector<std::string> slot;  // infix tokens, slot[0] empty
    bool zuLang = false;

    void add(std::string t)
    {
        slot.push_back(std::move(t));
        // Slot 0 is not counted, so 1000 tokens pass and the 1001st sets the flag. The flag stays
        // set, and the later steps are skipped because of it.
        if (static_cast<int>(slot.size()) - 1 > kMaxTeile) zuLang = true;
    }
    std::string teil(size_t von, size_t bis) const  // characters von..bis
    {
        return bis >= von ? s.substr(von, bis - von + 1) : std::string();
    }
    int k() const { return static_cast<int>(slot.size()) - 1; }
};

// Step 2: the scan into infix tokens; u > 0 means an operand is expected.
void scannen(Zerleger& z)
{
    size_t i = 0, j = 1;
    int u = 2;
    auto pruefe = [&] {
        const std::string& t = z.slot.back();
        if (t == "AND" || t == "OR") u = 2;
    };
    do {
        ++i;
        char c = z.s[i];
        // A minus where an operand is expected is a sign, not an operator. It stays in the text as
        // "~" and becomes part of the token that follows: "A*-B" gives the slots A, *, ~B, while
        // "A-B" gives A, -, B.
        if (c == '-' && u > 0) {
            c = '~';
            z.s[i] = '~';
        } else if (istEiner(c, "+-*/#<>=")) {
            if (i != j) z.add(z.teil(j, i - 1));
            z.add(std::string(1, c));
            j = i + 1;
            // Two-character comparisons are joined in one slot, so ">=" does not end up as two
            // operators.
            if (istEiner(c, "<>=") && i + 1 <= z.laenge && istEiner(z.s[i + 1], "<>=")) {
                z.slot.back() += z.s[i + 1];
                ++i;
                ++j;
            }
            // One blank after the operator is swallowed. The blank case below would store it as an
            // empty slot, and einwickeln would take that for the operand.
            if (i + 1 <= z.laenge && z.s[i + 1] == ' ') {
                ++i;
                ++j;
            }
        }
        switch (c) {
        case '(':
            // A name directly before the parenthesis stays in the opener: "ABS(" is one slot, as
            // is "~(" for a negated group.
            z.add(i == j ? std::string("(") : z.teil(j, i));
            u = 1;
            j = i + 1;
            break;
        case ')':
            if (i != j) {
                z.add(z.teil(j, i - 1));
                pruefe();
            }
            z.add(")");
            u = 0;
            pruefe();
            j = i + 1;
            break;
        case ',':
            z.add(z.teil(j, i - 1));
            u = 2;
            pruefe();
            j = i + 1;
            break;
        case ' ':
            // With i == j, as for a blank right after ")", this stores an empty slot, which
            // postfix drops later.
            z.add(z.teil(j, i - 1));
            u = 0;
            pruefe();
            j = i + 1;
            break;
        default:
            // c still holds the operator even when i has moved past a second character or a blank.
            u = istEiner(c, "+-*/#<>=") ? 2 : 0;
            break;
        }
    } while (i < z.laenge && !z.zuLang);
    if (j <= z.laenge) z.add(z.teil(j, z.laenge));
}

// Step 3: every operator takes the one operand after it as its argument list.
void einwickeln(Zerleger& z)
{
    auto einfuegen = [&](int nach) {
        z.slot.insert(z.slot.begin() + nach + 1, ")");
        // The added parentheses count towards the limit too: "A+B" has three slots after the scan
        // and four after this step.
        if (z.k() > kMaxTeile) z.zuLang = true;
    };
    // k() grows with the insertions, so the end is tested against the current count. "A+B*C"
    // becomes A +( B ) *( C ), which gives the strict left-to-right order.
    for (int i = 1;; ++i) {
        if (i <= z.k() && istOperator(z.slot[i])) {
            const std::string naechster = i + 1 <= z.k() ? z.slot[i + 1] : std::string();
            z.slot[i] += "(";
            if (naechster == "(") {
                // The operator takes over the existing parenthesis and its closing partner. The
                // slot is emptied rather than erased, so the slots behind it keep their places.
                z.slot[i + 1].clear();
                ++i;
            } else if (naechster.find('(') == std::string::npos) {
                if (i + 1 > z.k()) z.slot.resize(i + 2);  // the empty operand past the end
                einfuegen(i + 1);
            } else {
                // The operand is a call or a negated group, so its matching ")" is looked up and
                // the new one goes behind it. Operators inside are handled when the outer loop
                // gets there. If the parenthesis is never closed, the new ")" goes to the end.
                int ebene = 0, m = i + 1;
                for (; m <= z.k(); ++m) {
                    if (z.slot[m].find('(') != std::string::npos) ++ebene;
                    else if (z.slot[m].find(')') != std::string::npos) --ebene;
                    if (ebene == 0) break;
                }
                if (m > z.k()) m = z.k();
                einfuegen(m);
            }
            if (z.zuLang) return;
        }
        if (i >= z.k() - 1) break;
    }
}

// Step 4: pairs of opener and ")" become the arguments followed by NAME().
std::vector<std::string> postfix(Zerleger& z)
{
    const int k = z.k();
    std::vector<std::string> t(static_cast<size_t>(k) + 1);
    std::vector<int> tiefe(static_cast<size_t>(k) + 1, 0);
    int ebene = 1;
    for (int l = 1; l <= k; ++l) {
        t[l] = z.slot[l];
        if (t[l].find('(') != std::string::npos) ++ebene;
        tiefe[l] = ebene;
        if (t[l] != ")") continue;
        // Walks back over the slots at this depth or deeper; the opener is the first of them, at m
        // + 1.
        int m = l;
        while (m > 0 && tiefe[m] >= ebene) --m;
        const std::string oeffner = t[m + 1];
        // A negated opener turns into a subtraction from zero: "-(A)" gives 0 A -() and "-ABS(A)"
        // gives 0 A ABS() -().
        if (oeffner.size() > 1 && oeffner[0] == '~' && oeffner.back() == '(') {
            t[m + 1] = "0";
            t[l] = oeffner == "~(" ? "-()" : oeffner.substr(1) + ") -()";
        } else {
            t[l] = oeffner + ")";
            t[m + 1].clear();
        }
        --ebene;
        // The closed group sinks to the depth around it. Otherwise, in A +( B ) *( C ), the second
        // ")" would walk back past "*(" into the finished first group.
        for (int p = m + 1; p <= l; ++p) tiefe[p] = ebene;
    }
    std::vector<std::string> behalten;
    // "()" is left over from plain grouping parentheses, whose work is done once the order is
    // postfix.
    for (int l = 1; l <= k; ++l)
        if (!t[l].empty() && t[l] != "()") behalten.push_back(std::move(t[l]));
    return behalten;
}

}  // namespace

std::string FormelVorlauf(const std::string& text) { return text; }

bool FormelZerlegen(std::string& formel, std::string& kette)
{
    kette.clear();
    std::string text = FormelVorlauf(gross(formel));
    if (const size_t q = text.find('\''); q != std::string::npos) text.resize(q);

    Zerleger z;
    z.s = " " + text;
    z.laenge = text.size();
    z.slot.emplace_back();
    if (z.laenge > 0) scannen(z);
    // Set before the length tests, so the caller gets the rewritten text even when the result is
    // false.
    formel = z.s.substr(1);
    if (!z.zuLang) einwickeln(z);
    if (z.zuLang) return false;

    const std::vector<std::string> tokens = postfix(z);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (i) kette += ' ';
        // A signed operand is expanded here: "A*-B" ends as "A  0 B -() *()". The extra blank
        // yields an empty token when the text is split.
        if (tokens[i][0] == '~') kette += " 0 " + tokens[i].substr(1) + " -()";
        else kette += tokens[i];
    }
    return true;
}

std::string_view NaechstesToken(std::string_view& rest)
{
    const size_t b = rest.find(' ');
    const std::string_view t = rest.substr(0, b);
    // The last token has no blank behind it and leaves an empty rest.
    rest = b == std::string_view::npos ? std::string_view() : rest.substr(b + 1);
    return t;
}

void NaechstesToken(std::string& rest, std::string& token)
{
    std::string_view r = rest;
    // token has to be filled before the erase, because the view points into rest.
    token = NaechstesToken(r);
    rest.erase(0, rest.size() - r.size());
}

namespace {

struct Eintrag {
    std::string kette;
    bool ok = true;
};
constexpr size_t kCachePlaetze = 256;
// One cache per thread: the tester's optimiser runs backtests side by side.
thread_local std::list<std::string> cacheFolge;  // most recent first
// Each entry holds the iterator of its key in cacheFolge, so list and map must change together.
thread_local std::unordered_map<std::string, std::pair<Eintrag, std::list<std::string>::iterator>> cache;

}  // namespace

bool Formelkette(const std::string& text, std::string& kette)
{
    if (auto it = cache.find(text); it != cache.end()) {
        // splice moves the node without invalidating the stored iterator.
        cacheFolge.splice(cacheFolge.begin(), cacheFolge, it->second.second);
        kette = it->second.first.kette;
        return it->second.first.ok;
    }
    std::string kopie = text;
    Eintrag e;
    e.ok = FormelZerlegen(kopie, e.kette);
    // kette is written before text becomes the key, so the two must be different strings. Formulas
    // that are too long are cached as well, with ok false.
    kette = e.kette;
    const bool ok = e.ok;
    if (cache.size() >= kCachePlaetze) {
        // The least recently used key is at the back; it has to leave the map first, while the
        // list still holds its text.
        cache.erase(cacheFolge.back());
        cacheFolge.pop_back();
    }
    cacheFolge.push_front(text);
    cache.emplace(text, std::make_pair(std::move(e), cacheFolge.begin()));
    return ok;
}

// Empties the cache of the calling thread only.
void FormelketteCacheLeeren()
{
    cache.clear();
    cacheFolge.clear();
}

}  // namespace formulas

/*
 * Replaces, trims, splits and measures byte strings and holds typed numbers within limits. The
 * functions share no state and can be called in any order. The splitters number their pieces from
 * 1 and leave element 0 of the vector unused. Where a count or position must fit 16 bits, it is
 * either capped at 32767 or raised as Ueberlauf, depending on the function.
 */
#include "text_helpers.h"

#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <limits>

namespace tix {

// Replaces until no match is left, including matches that a replacement creates: two blanks to one
// turns "a    b" into "a b", where the single pass of ErsetzeAlle leaves two blanks.
std::string Ersetze(const std::string& text, const std::string& such, const std::string& ersatz)
{
    // A replacement that contains the search text would bring up a new match each time and the
    // loop would never end, so the text comes back unchanged.
    if (such.empty() || ersatz.find(such) != std::string::npos) return text;
    std::string s = text;
    size_t pos = s.find(such);
    while (pos != std::string::npos) {
        s.replace(pos, such.size(), ersatz);
        // Nothing before pos matched, so a new match can start at most such.size() - 1 earlier.
        const size_t back = such.size() - 1;
        // Removing "ab" from "aabb" at position 1 leaves "ab", whose match starts at 0, one before
        // the cut.
        pos = s.find(such, pos > back ? pos - back : 0);
    }
    return s;
}

std::string ErsetzeAlle(const std::string& text, const std::string& such, const std::string& ersatz)
{
    // The same rule as in Ersetze, though one pass would end anyway: replacing "," by ", " changes
    // nothing.
    if (such.empty() || ersatz.find(such) != std::string::npos) return text;
    std::string s;
    size_t from = 0;
    for (size_t pos = text.find(such); pos != std::string::npos; pos = text.find(such, from)) {
        s.append(text, from, pos - from);
        s += ersatz;
        from = pos + such.size();
    }
    s.append(text, from, std::string::npos);
    return s;
}

// Takes zeichen as one sequence, not as a set of characters, and passes once: "aabb" without "ab"
// gives "ab".
std::string Entferne(const std::string& text, const std::string& zeichen)
{
    return ErsetzeAlle(text, zeichen, "");
}

std::string OhneLeer(const std::string& text)
{
    std::string s;
    s.reserve(text.size());
    // TABs stay; only blank, NUL, CR and LF go.
    for (char c : text)
        if (c != ' ' && c != '\0' && c != '\r' && c != '\n') s += c;
    return s;
}

std::string OhneSteuerzeichen(std::string text)
{
    // Each control character becomes one blank, so the length stays. Without the cast, bytes from
    // 0x80 up would be negative where char is signed and be blanked too, breaking UTF-8 letters.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = ' ';
    return text;
}

std::string OhneDoppelBlank(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(' ');
    std::string s;
    for (size_t i = first; i <= last; ++i) {
        const char c = text[i];
        // s is never empty here, because the loop starts at a character that is not a blank. A
        // blank after a hyphen goes as well: "a -  b" becomes "a -b".
        if (c == ' ' && (s.back() == ' ' || s.back() == '-')) continue;
        s += c;
    }
    return s;
}

// The result points into text, so it must not outlive that string. Only a blank ends the word; a
// TAB belongs to it.
std::string_view ErstesWort(const std::string& text)
{
    std::string_view t(text);
    const size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    t.remove_prefix(first);
    return t.substr(0, t.find(' '));
}

// Val gets the first word alone, so in "12 34" the 34 cannot become part of the number.
float ValVorn(const std::string& text) { return core::CSng(core::Val(ErstesWort(text))); }

int32_t LValVorn(const std::string& text) { return core::CLng(core::Val(ErstesWort(text))); }

int32_t LValVornLen(const std::string& text, int16_t& laenge)
{
    const int32_t v = LValVorn(text);
    const size_t first = text.find_first_not_of(' ');
    const bool hasBlank = first != std::string::npos && text.find(' ', first) != std::string::npos;
    // With a blank behind the word its full length counts, otherwise the length of the number
    // written out: "007 x" gives 3, "007" gives 1.
    const size_t len = hasBlank ? ErstesWort(text).size() : core::StrTrim(v).size();
    laenge = static_cast<int16_t>(std::min<size_t>(len, 32767));
    return v;
}

std::string ZweiStellen(int16_t n)
{
    // Adding 100 supplies the leading zero: 5 gives 105 and "05", 123 gives 223 and "23". The
    // wider type keeps 32767 + 100 from overflowing; -95 gives a single "5".
    const std::string s = core::StrTrim(static_cast<int32_t>(n) + 100);
    return s.size() > 2 ? s.substr(s.size() - 2) : s;
}

std::string BisNull(const std::string& text) { return text.substr(0, text.find('\0')); }

// Positions count from 1, and 0 means not found or nothing to look for: the last "." in "a.b.c" is
// at 4.
int16_t LetztePos(const std::string& text, const std::string& such)
{
    if (such.empty() || such.size() > text.size()) return 0;
    const size_t pos = text.rfind(such);
    if (pos == std::string::npos) return 0;
    if (pos + 1 > 32767) core::raiseError(core::err::Ueberlauf);
    return static_cast<int16_t>(pos + 1);
}

// Drops the extension, then everything behind the last letter: "Kurs12a34.dat" gives "Kurs12a".
// Only A to Z count as letters, in either case; a name without one gives an empty text.
std::string Buchstabenteil(const std::string& dateiname)
{
    const std::string name = dateiname.substr(0, dateiname.rfind('.'));
    for (size_t i = name.size(); i > 0; --i) {
        const char c = name[i - 1];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return name.substr(0, i);
    }
    return "";
}

void Teile(const std::string& text, std::vector<std::string>& teile, int16_t n, const std::string& trenner,
           int16_t& anzahl)
{
    const int32_t limit = n > 0 ? n : 0;
    // Old content is cleared and there is room for exactly 1 to n; a negative n counts as 0.
    teile.assign(static_cast<size_t>(limit) + 1, std::string());
    int32_t count = 0;
    size_t from = 0;
    auto store = [&](size_t end) {
        // Counts one piece past the limit without storing it, so anzahl = n + 1 tells the caller
        // that text was left over: "a;b;c" with n = 2 gives a, b and 3.
        ++count;
        if (count <= limit) teile[static_cast<size_t>(count)] = text.substr(from, end - from);
        return count <= limit;
    };
    if (!trenner.empty()) {
        for (size_t pos = text.find(trenner); pos != std::string::npos; pos = text.find(trenner, from)) {
            if (!store(pos)) break;
            from = pos + trenner.size();
        }
    }
    // A separator at the very end opens no further piece: "a;b;" has two, and an empty text has
    // none.
    if (count <= limit && from < text.size()) store(text.size());
    anzahl = static_cast<int16_t>(std::min<int32_t>(count, 32767));
}

void ZerlegeZeichen(const std::string& text, std::vector<std::string>& teile, int32_t& anzahl,
                    const std::string& trenner)
{
    constexpr size_t kScanLimit = 29999;  // separators count only at positions below 30000
    int32_t count = 0;
    size_t from = 0;
    auto store = [&](size_t end) {
        ++count;
        // The vector grows but never shrinks, so entries above anzahl may stem from an earlier
        // call.
        if (teile.size() <= static_cast<size_t>(count)) teile.resize(static_cast<size_t>(count) + 1);
        teile[static_cast<size_t>(count)] = text.substr(from, end - from);
    };
    const size_t scanEnd = std::min(text.size(), kScanLimit);
    for (size_t i = 0; i < scanEnd; ++i) {
        // Each single character of trenner separates, unlike in Teile and Zerlege, where it is
        // matched as a whole.
        if (trenner.find(text[i]) == std::string::npos) continue;
        store(i);
        from = i + 1;
    }
    // The rest is stored even when empty: an empty text gives 1 piece, "a;" gives 2. Separators
    // beyond the scan limit stay inside this last piece.
    store(text.size());
    anzahl = count;
}

void Zerlege(const std::string& text, std::vector<std::string>& felder, int16_t fuellGrenze,
             const std::string& trenner, int16_t& anzahl)
{
    const bool blankModus = trenner == " ";
    const size_t anfang = text.find_first_not_of(' ');
    std::string_view rest = anfang == std::string::npos
                                ? std::string_view()
                                : std::string_view(text).substr(anfang, text.find_last_not_of(' ') - anfang + 1);
    int32_t nr = 0;
    auto ablegen = [&](std::string_view feld) {
        if (nr >= 32767) core::raiseError(core::err::Ueberlauf);
        ++nr;
        // The caller sets the size of felder beforehand; fields beyond it are counted but not
        // kept.
        if (static_cast<size_t>(nr) < felder.size()) felder[static_cast<size_t>(nr)] = std::string(feld);
    };
    if (!trenner.empty()) {
        for (size_t pos = rest.find(trenner); pos != std::string_view::npos; pos = rest.find(trenner)) {
            ablegen(rest.substr(0, pos));
            // The cut goes on one character after the separator's start, as the old splitter did.
            rest.remove_prefix(pos + 1);
            // A run of blanks counts as one separator. The minimum covers a rest without any other
            // character, where the search returns npos.
            if (blankModus) rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        }
    }
    ablegen(rest);
    anzahl = static_cast<int16_t>(nr);
    // Clears what an earlier, longer line left behind, up to fuellGrenze; fields above that keep
    // their content.
    for (int32_t i = nr + 1; i <= fuellGrenze && static_cast<size_t>(i) < felder.size(); ++i)
        felder[static_cast<size_t>(i)].clear();
}

namespace {

// One line of a message laid out in columns of breite - 1 characters at its TABs.
std::string textHelpersColumns(std::string_view rest, size_t breite)
{
    std::string line;
    while (!rest.empty()) {
        const size_t tab = rest.find('\t');
        // Text and padding together make breite - 1 characters: with breite 8, "ab" and its TAB
        // become "ab" and 5 blanks. The test also keeps the subtraction from going below zero.
        if (tab != std::string_view::npos && tab + 1 <= breite) {
            line.append(rest.substr(0, tab));
            line.append(breite - (tab + 1), ' ');
            rest.remove_prefix(tab + 1);
        } else {
            // No TAB within reach: up to breite characters pass unchanged and measuring starts
            // afresh behind them.
            const size_t take = std::min(breite, rest.size());
            line.append(rest.substr(0, take));
            rest.remove_prefix(take);
        }
    }
    return line;
}

}  // namespace

// Adds no line breaks; breite only sets the columns for TABs, and each line between CR LF pairs is
// laid out by itself.
std::string Umbruch(const std::string& text, int16_t breite)
{
    const std::string s = ErsetzeAlle(ErsetzeAlle(text, ";", " "), ",", " ");
    // A width of 0 would take no characters in textHelpersColumns and loop forever, and a negative
    // one would turn into a huge size.
    if (breite < 1) return s;
    std::string out;
    size_t from = 0;
    while (true) {
        const size_t end = s.find("\r\n", from);
        out += textHelpersColumns(std::string_view(s).substr(from, end == std::string::npos ? end : end - from),
                                  static_cast<size_t>(breite));
        if (end == std::string::npos) break;
        out += "\r\n";
        from = end + 2;
    }
    return out;
}

// Returns the limit that was passed, as text, or nothing when the value may stay: "500" within 1
// to 100 gives the text for 100. A limit of 0 means no limit, so a minimum of 0 does not stop
// negative numbers.
std::optional<std::string> Grenzen(const std::string& text, float minimum, float maximum)
{
    double wert;
    try {
        wert = core::Val(text);
    } catch (const core::RuntimeError&) {
        // Beyond the double range: past every limit on the side of its sign.
        const size_t first = text.find_first_not_of(" \t");
        const bool negativ = first != std::string::npos && text[first] == '-';
        wert = negativ ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (minimum != 0 && wert < minimum) return core::Str(minimum);
    if (maximum != 0 && wert > maximum) return core::Str(maximum);
    return std::nullopt;
}

void Grenzen(QLineEdit* feld, float minimum, float maximum)
{
    if (!feld) return;
    const auto korrigiert = Grenzen(feld->text().toStdString(), minimum, maximum);
    // A value within the limits leaves the field untouched, so the cursor stays and no change
    // signal is sent.
    if (!korrigiert) return;
    QApplication::beep();
    feld->setText(QString::fromStdString(*korrigiert));
}

}  // namespace tix

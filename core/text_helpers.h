// Small text functions of the whole program: replacing and removing, the number at the start
// of a text, splitting, cutting at NUL, tidying formula texts and laying out message columns.
// Texts are byte strings; positions are 1-based; comparisons are exact. Arrays of parts are
// passed as std::vector<std::string>& and use the indices from 1 (index 0 stays unused).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;

namespace tix {

// Replaces an occurrence and searches again from the start until none is left ("aaa", "aa",
// "a" gives "a"). Unchanged when such is empty or ersatz contains it (the search must end).
std::string Ersetze(const std::string& text, const std::string& such, const std::string& ersatz);
// Replaces every occurrence in one pass from left to right; the same guard as Ersetze.
std::string ErsetzeAlle(const std::string& text, const std::string& such, const std::string& ersatz);
// Removes every occurrence of the character (a text of one character).
std::string Entferne(const std::string& text, const std::string& zeichen);
// Removes every blank, NUL, CR and LF.
std::string OhneLeer(const std::string& text);
// Every control character (a Tab, a line end) becomes a blank: a name written into one of the
// program's files must read back as the text it was, and no reader takes control characters.
std::string OhneSteuerzeichen(std::string text);
// Trims blanks, makes each run of blanks one blank and drops blanks after "-" ("a - b" gives
// "a -b").
std::string OhneDoppelBlank(const std::string& text);

// The first word of the text after its leading blanks: where ValVorn reads its number.
std::string_view ErstesWort(const std::string& text);
// The number at the start of the text (leading blanks skipped, read up to the first blank).
float ValVorn(const std::string& text);
// The same number rounded to the nearest long, halves to even; error 6 outside the long range.
int32_t LValVorn(const std::string& text);
// As LValVorn; laenge is the length of the first word when the text (without leading blanks)
// holds a blank, else the length of the result's decimal text.
int32_t LValVornLen(const std::string& text, int16_t& laenge);
// The last two digits of n + 100: 0..99 give "00".."99".
std::string ZweiStellen(int16_t n);

// The text before the first NUL (the whole text when it holds none).
std::string BisNull(const std::string& text);
// Position of the last occurrence of such, 0 when there is none.
int16_t LetztePos(const std::string& text, const std::string& such);
// The file name without extension and without what follows its last letter ("abc12.dat" gives
// "abc"); empty when the name holds no letter A..Z / a..z.
std::string Buchstabenteil(const std::string& dateiname);

// Cuts the text at every occurrence of trenner. teile is made anew with indices 0..n and
// gets pieces 1..n; anzahl is the number of pieces, n + 1 when there are more than n. A text
// ending with trenner has no empty last piece; two separators in a row give an empty piece.
void Teile(const std::string& text, std::vector<std::string>& teile, int16_t n, const std::string& trenner,
           int16_t& anzahl);
// Cuts the text at every character of trenner (only below position 30000); pieces go to
// teile[1..anzahl], the vector grows when it is too small and keeps its other elements. The
// last piece is the rest after the last separator, empty when the text ends with one.
void ZerlegeZeichen(const std::string& text, std::vector<std::string>& teile, int32_t& anzahl,
                    const std::string& trenner);
// The program-wide field splitter of text lines (column files, instrument tables, quote lines).
// The text is trimmed at both ends, then cut at every occurrence of trenner; pieces are not
// trimmed, and a single blank as trenner makes a run of blanks one separator. Field i goes to
// felder[i] (index 0 untouched); a field beyond felder's size is dropped but still counted.
// Elements anzahl + 1 .. fuellGrenze (within felder) become empty. No quoting.
void Zerlege(const std::string& text, std::vector<std::string>& felder, int16_t fuellGrenze,
             const std::string& trenner, int16_t& anzahl);

// Lays out a message for a fixed-width display: ";" and "," become blanks, each TAB field
// shorter than the width becomes a column of breite - 1 characters; lines stay CR LF separated.
// A width below 1 leaves the lines as they are.
std::string Umbruch(const std::string& text, int16_t breite);

// The limit rule of number fields: the corrected text (the violated limit as a plain number,
// leading blank when not negative) when the number in the text is below a nonzero minimum or
// above a nonzero maximum; nothing otherwise.
std::optional<std::string> Grenzen(const std::string& text, float minimum, float maximum);
// Applies the rule to a text box: beeps and writes the limit into it when violated.
void Grenzen(QLineEdit* feld, float minimum, float maximum);

}  // namespace tix

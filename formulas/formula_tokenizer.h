// The formula language's tokenizer: an infix formula text becomes a Formelkette, the postfix
// token text that the executor runs. Operators take exactly the operand after them (no
// precedence: A+B*C is (A+B)*C); a unary minus becomes "0 X -()"; "'" starts a comment.
#pragma once
#include <string>
#include <string_view>

namespace formulas {

// The most infix tokens a formula may have.
inline constexpr int kMaxTeile = 1000;

// formel: in the formula text, out upper-cased without its comment and with every unary minus
// as "~"; kette: the Formelkette. Returns false (kette empty) when the formula has more than
// kMaxTeile infix tokens.
bool FormelZerlegen(std::string& formel, std::string& kette);

// Hook on the upper-cased text before the comment is cut; gives the text unchanged.
std::string FormelVorlauf(const std::string& text);

// Splits the next token off the rest at the first blank; an empty token (two blanks in a row,
// a leading blank) comes back empty for the caller to skip.
void NaechstesToken(std::string& rest, std::string& token);
// The same split over a view: the token is a view into the text, which is not copied.
std::string_view NaechstesToken(std::string_view& rest);

// FormelZerlegen of a copy of the text through a small cache of recent formulas, so repaints
// of the same chart formula do not tokenize again. Same result and return value.
bool Formelkette(const std::string& text, std::string& kette);
void FormelketteCacheLeeren();

}  // namespace formulas

// The account a reader of one of the program's own text files keeps while it reads: values no
// field can hold (the number guard's reason), texts with control characters, a file that stops
// before its content is complete or inside a line. The reader reads through it and goes on past
// what it cannot take; the program names the file afterwards (tix::LeseberichtMelden).
#pragma once
#include "core/runtime/text_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct Zahlbereich;

// The longest forms a line of the program's own line-table files takes, its line end included:
// a number as Str writes it (a double, 22 characters, and a blank), and a text typed into one
// field (a line edit holds at most 32767 characters) between quotes.
inline constexpr std::size_t kZahlzeileBytes = 22 + 1 + 2;
inline constexpr std::size_t kTextzeileBytes = 32767 + 2 + 2;

class Lesebericht {
public:
    // Felder: values split at commas and line ends (the list form); Zeilen: one value a line,
    // so that a comma inside a damaged line cannot move the values after it.
    enum class Einteilung { Felder, Zeilen };
    explicit Lesebericht(std::string_view pfad, Einteilung e = Einteilung::Felder);
    // A file whose format bounds its length (its lines or records times their longest form): a
    // longer one is not read, whatever bound the start sets; tix::LeseberichtMelden names it.
    Lesebericht(std::string_view pfad, std::size_t maxBytes, Einteilung e = Einteilung::Felder);
    // Its reader reports to it (TextReader::number): it stays where it was made.
    Lesebericht(const Lesebericht&) = delete;
    Lesebericht& operator=(const Lesebericht&) = delete;
    TextReader& Leser() { return r_; }
    const TextReader& Leser() const { return r_; }
    const std::string& Pfad() const { return pfad_; }
    // The next field as a number of the range into ziel; a field that is none keeps ziel and
    // is counted. False at the end of the file.
    bool Zahl(int16_t& ziel, const Zahlbereich& bereich);
    bool Zahl(int32_t& ziel, const Zahlbereich& bereich);
    bool Zahl(float& ziel, const Zahlbereich& bereich);
    bool Zahl(double& ziel, const Zahlbereich& bereich);
    // The next value, or the next whole line, as a text; one holding control characters keeps
    // ziel and is counted. False at the end of the file.
    bool Text(std::string& ziel);
    bool Zeile(std::string& ziel);
    // Whether the value of the last Zahl, Text or Zeile was taken.
    bool Genommen() const { return genommen_; }
    // A number the reader found inside a line it split itself: its value, or nullopt counted as
    // one no field of the range can hold. The program writes its numbers with a decimal point,
    // so a comma after one is damage (Zahl); Anfang reads the number at the text's start as Val
    // does ("1,5" is 1): a window's text kept as the user typed it, a list line's first item.
    enum class Form { Zahl, Anfang };
    std::optional<double> Wert(std::string_view text, const Zahlbereich& bereich, Form form = Form::Zahl);
    // A float the program wrote as its exact bits ("&H" and eight hex digits, any pattern):
    // nullopt when the text is not of that form. The caller checks the value it needs.
    static std::optional<float> Bits(std::string_view text);
    // A value or line the reader itself finds wrong (grund: why, in German).
    void Falsch(const std::string& grund);
    // A value the reader took itself from a line it read through Leser().
    void Gelesen() { ++gut_; }
    // The file ends before its content is complete (a count that promises more, half a pair).
    void Vorzeitig();
    bool Beschaedigt() const;
    // True when nothing of the file could be taken.
    bool NichtsGenommen() const { return gut_ == 0 && falsch_ > 0; }
    // What is wrong, in German ("Zeile 3: 1e39 ist zu groß (höchstens 32767)"); empty when nothing.
    std::string Befund() const;
    bool Gezaehlt() const { return falsch_ > 0; }

private:
    bool zahlText(double& wert, const Zahlbereich& bereich);
    std::optional<std::string> naechster();
    std::string pfad_;
    TextReader r_;
    Einteilung einteilung_;
    std::size_t ersteZeile_ = 0;
    std::string ersterGrund_;
    std::size_t falsch_ = 0;
    std::size_t falscheZeilen_ = 0;
    std::size_t letzteFalscheZeile_ = 0;
    std::size_t gut_ = 0;
    bool genommen_ = false;
    bool vorzeitig_ = false;
    std::size_t vorzeitigNach_ = 0;
};

}  // namespace core

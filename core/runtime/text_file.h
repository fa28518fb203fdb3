// Line-oriented text files as the program reads and writes them: Windows-1252 on disk (a file
// that begins with a UTF-8 byte-order mark is read as UTF-8), CR LF written, CR LF and LF read.
// The field reader takes the files' delimited form: fields end at "," or the line's
// end, leading blanks are skipped, a field in double quotes may hold commas.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class Lesebericht;
struct Zahlbereich;

class TextReader {
public:
    // Reads the whole file through the case-insensitive helper; a missing or unreadable file
    // gives an empty reader with ok() false.
    explicit TextReader(std::string_view path);
    // The same for a file that may hold at most maxBytes: a larger one is not read (ok() false,
    // tooLarge() true), so that a file grown far past its format costs no memory.
    TextReader(std::string_view path, std::size_t maxBytes);
    bool tooLarge() const { return tooLarge_; }
    // A reader over text already in memory (UTF-8).
    static TextReader FromText(std::string text);
    bool ok() const { return ok_; }
    bool eof() const;
    // The next whole line without its line end; nullopt at the end.
    std::optional<std::string> line();
    // The next delimited field; nullopt at the end of the file.
    std::optional<std::string> field();
    // The next field read as a number through the number guard: a field the guard refuses (empty,
    // no number, not finite, a control character, outside the range) reads as
    // 0 and goes to the account of the read (Lesebericht) or, without one, to refusedNumbers().
    // nullopt only at the end of the file.
    std::optional<double> number();
    std::optional<double> number(const Zahlbereich& bereich);
    std::size_t refusedNumbers() const { return refused_; }
    // Characters consumed so far (the reader's file position).
    std::size_t position() const { return pos_; }
    // The line (from 1) the last line or field read came from; 0 before the first read.
    std::size_t lineNumber() const { return line_; }
    // True when the text stops inside a line: every writer of the system ends its last line, so
    // such a file was cut (StopsInsideLine).
    bool endsInsideLine() const;

private:
    friend class Lesebericht;
    // The account this reader belongs to; a copy of the reader belongs to none.
    struct Konto {
        Lesebericht* bericht = nullptr;
        Konto() = default;
        Konto(const Konto&) {}
        Konto& operator=(const Konto&) { return *this; }
    };
    TextReader() = default;
    Konto konto_;
    std::size_t refused_ = 0;
    std::string text_;
    std::size_t pos_ = 0;
    std::size_t ends_ = 0;  // line ends consumed
    std::size_t line_ = 0;
    bool ok_ = false;
    bool tooLarge_ = false;
};

// True when text stops inside a line: every writer of the system ends its last line with CR LF,
// so a text that stops elsewhere, or between the CR and the LF in a file whose lines end in
// CR LF, was cut.
bool StopsInsideLine(std::string_view text);

// Collects lines and writes them in one go; nothing reaches the disk before commit(), which
// replaces the file through a temporary name (or appends, for an append writer).
class TextWriter {
public:
    explicit TextWriter(std::string_view path, bool append = false);
    void line(std::string_view utf8);                 // text and CR LF
    void put(std::string_view utf8);                  // text without a line end
    // Writes a quoted field as the program's files hold it ("text").
    static std::string Quoted(std::string_view utf8);
    // Raises a RuntimeError when the file cannot be written. A replacing writer writes all its
    // lines each time; an appending one appends the lines since its last commit.
    void commit();

private:
    std::string path_;
    bool append_;
    std::string bytes_;
};

// The five forms a value takes in the sequential setup files, one value a line:
// N a whole number with a blank or "-" in front and one blank behind (" 0 ", "-3 "),
// F a 32-bit float the same way (" .5 "), K the short form without the blank behind (" .5"),
// T the text bare, Q the text in double quotes with nothing escaped.
namespace form {
std::string N(int32_t v);
std::string F(float v);
std::string K(int16_t v);
std::string K(int32_t v);
std::string K(float v);
std::string T(std::string_view utf8);
std::string Q(std::string_view utf8);
}  // namespace form

// All lines of a text file (CR LF or LF); empty when the file is missing.
std::vector<std::string> ReadLines(std::string_view path);
// Replaces the file with the lines, each followed by CR LF.
void WriteLines(std::string_view path, const std::vector<std::string>& lines);

}  // namespace core

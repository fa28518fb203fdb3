/*
 * Parses text held wholly in memory into lines, delimited fields and numbers, and gathers output
 * as Windows-1252 bytes until a commit. The reading calls share one position and one count of line
 * ends, so lines and fields can be mixed, each call going on where the last one stopped. Numbers
 * are fields passed through a range check.
 */
#include "text_file.h"

#include "cp1252.h"
#include "file_system.h"
#include "number_guard.h"
#include "number_text.h"
#include "read_report.h"

#include <algorithm>

namespace core {
namespace {

bool textIsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Length of the line end at e: CR LF, LF, or a lone CR (which stored files may hold).
std::size_t textLineEndLen(const std::string& s, std::size_t e)
{
    // The bounds test comes before the look at the next character, so a CR as the last character
    // counts as a line end of length 1.
    return s[e] == '\r' && e + 1 < s.size() && s[e + 1] == '\n' ? 2 : 1;
}

}  // namespace

TextReader::TextReader(std::string_view path)
{
    const auto bytes = fs::ReadBytes(path);
    if (!bytes) return;
    text_ = DecodeFileText(*bytes);
    ok_ = true;
}

TextReader::TextReader(std::string_view path, std::size_t maxBytes)
{
    // Capped at INT64_MAX so that a huge maxBytes cannot turn negative in the cast.
    const int64_t grenze = static_cast<int64_t>(std::min<std::size_t>(maxBytes, INT64_MAX));
    if (fs::FileSize(path) > grenze) {
        tooLarge_ = true;
        return;
    }
    const auto bytes = fs::ReadBytes(path, grenze);
    if (!bytes) {
        // The size is asked again because the file may have grown past the limit since the first
        // check; otherwise the failed read leaves tooLarge() false.
        tooLarge_ = fs::FileSize(path) > grenze;
        return;
    }
    if (bytes->size() > maxBytes) {
        tooLarge_ = true;
        return;
    }
    text_ = DecodeFileText(*bytes);
    ok_ = true;
}

TextReader TextReader::FromText(std::string text)
{
    TextReader r;
    r.text_ = std::move(text);
    r.ok_ = true;
    return r;
}

bool TextReader::eof() const { return pos_ >= text_.size(); }

bool StopsInsideLine(std::string_view text)
{
    if (text.empty()) return false;
    // An empty text was already answered, so back() has a character to look at.
    if (!textIsLineEnd(text.back())) return true;
    // A lone CR at the end is half a CR LF when the file's lines end in CR LF.
    return text.back() == '\r' && text.find("\r\n") != std::string_view::npos;
}

bool TextReader::endsInsideLine() const { return StopsInsideLine(text_); }

std::optional<std::string> TextReader::line()
{
    if (eof()) return std::nullopt;
    // Taken before the line end is counted, so the number names the line being returned: 1 for the
    // first, when ends_ is still 0.
    line_ = ends_ + 1;
    const std::size_t e = text_.find_first_of("\r\n", pos_);
    if (e == std::string::npos) {
        std::string s = text_.substr(pos_);
        pos_ = text_.size();
        return s;
    }
    // An empty line gives an empty string, not nullopt, so callers can tell it from the end of the
    // text.
    std::string s = text_.substr(pos_, e - pos_);
    pos_ = e + textLineEndLen(text_, e);
    ++ends_;
    return s;
}

std::optional<std::string> TextReader::field()
{
    if (eof()) return std::nullopt;
    line_ = ends_ + 1;
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;

    std::string value;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        // A quoted field runs to its closing quote (or the line's end) and may hold commas.
        const std::size_t close = text_.find_first_of("\"\r\n", pos_ + 1);
        const std::size_t end = close == std::string::npos ? text_.size() : close;
        value = text_.substr(pos_ + 1, end - pos_ - 1);
        // Steps over a closing quote but stays on a line end, which the search below must still
        // find and count.
        pos_ = end < text_.size() && text_[end] == '"' ? end + 1 : end;
    } else {
        // find_first_of gives npos, the largest size_t, when nothing follows; min turns that into
        // the text's length.
        const std::size_t end = std::min(text_.find_first_of(",\r\n", pos_), text_.size());
        value = text_.substr(pos_, end - pos_);
        const auto last = value.find_last_not_of(" \t");
        // A field of blanks alone has no last character to keep and is erased from 0, giving an
        // empty value.
        value.erase(last == std::string::npos ? 0 : last + 1);
        pos_ = end;
    }

    // Whatever follows up to the next comma or the line's end belongs to no field.
    const std::size_t d = text_.find_first_of(",\r\n", pos_);
    // For the line "a,b" x,5 with its first field quoted, the value is a,b; the search skips the
    // x, and the next call starts at 5.
    if (d == std::string::npos) pos_ = text_.size();
    else if (textIsLineEnd(text_[d])) {
        pos_ = d + textLineEndLen(text_, d);
        ++ends_;
    } else {
        pos_ = d + 1;
    }
    return value;
}

std::optional<double> TextReader::number() { return number(zahlbereich::Double); }

std::optional<double> TextReader::number(const Zahlbereich& bereich)
{
    const auto f = field();
    if (!f) return std::nullopt;
    // With an account attached, refusals go there and refused_ stays unchanged.
    if (konto_.bericht) return konto_.bericht->Wert(*f, bereich).value_or(0.0);
    const Zahlpruefung p = PruefeDateizahl(*f, bereich);
    if (!p) ++refused_;
    return p.wert.value_or(0.0);
}

TextWriter::TextWriter(std::string_view path, bool append) : path_(path), append_(append) {}

void TextWriter::line(std::string_view utf8)
{
    bytes_ += Utf8ToCp1252(utf8);
    bytes_ += "\r\n";
}

void TextWriter::put(std::string_view utf8) { bytes_ += Utf8ToCp1252(utf8); }

std::string TextWriter::Quoted(std::string_view utf8)
{
    std::string s = "\"";
    s += utf8;
    s += '"';
    return s;
}

void TextWriter::commit()
{
    if (append_) {
        fs::AppendBytes(path_, bytes_);
        bytes_.clear();  // appended once; later lines append after them
    } else {
        // bytes_ is kept, so a later commit writes the earlier lines again together with the new
        // ones.
        fs::ReplaceFile(path_, bytes_);
    }
}

namespace form {
std::string N(int32_t v) { return Str(v) + ' '; }
std::string F(float v) { return Str(v) + ' '; }
std::string K(int16_t v) { return Str(v); }
std::string K(int32_t v) { return Str(v); }
std::string K(float v) { return Str(v); }
std::string T(std::string_view utf8) { return std::string(utf8); }
std::string Q(std::string_view utf8) { return TextWriter::Quoted(utf8); }
}  // namespace form

std::vector<std::string> ReadLines(std::string_view path)
{
    TextReader r(path);
    std::vector<std::string> lines;
    while (auto l = r.line()) lines.push_back(std::move(*l));
    return lines;
}

void WriteLines(std::string_view path, const std::vector<std::string>& lines)
{
    TextWriter w(path);
    for (const auto& l : lines) w.line(l);
    w.commit();
}

}  // namespace core

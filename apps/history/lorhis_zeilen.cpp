/*
 * Frames and unframes the command port's lines: Zeile builds the bytes to send, ZeilenPuffer
 * gathers fragments as they arrive and hands out one complete line per call. A line that is too
 * long locks the buffer until leeren().
 */
#include "apps/history/lorhis_zeilen.h"

#include "core/runtime/cp1252.h"

namespace lorhis {

std::string Zeile(char code, std::string_view nutzlast)
{
    return std::string(1, code) + core::Utf8ToCp1252(nutzlast) + "\r\n";
}

void ZeilenPuffer::dazu(std::string_view bytes)
{
    if (zuLang_) return;
    rest_.append(bytes);
}

std::optional<std::string> ZeilenPuffer::naechste()
{
    if (zuLang_) return std::nullopt;
    const auto lf = rest_.find('\n');
    if (lf == std::string::npos) {
        if (rest_.size() > kMaxZeile) {
            zuLang_ = true;
            rest_.clear();
        }
        return std::nullopt;
    }
    std::string z = rest_.substr(0, lf);
    rest_.erase(0, lf + 1);
    if (!z.empty() && z.back() == '\r') z.pop_back();
    // An overlong line that did end is refused too, and the lines queued behind it go with it.
    if (z.size() > kMaxZeile) {
        zuLang_ = true;
        rest_.clear();
        return std::nullopt;
    }
    return core::Cp1252ToUtf8(z);
}

void ZeilenPuffer::leeren()
{
    rest_.clear();
    zuLang_ = false;
}

}  // namespace lorhis

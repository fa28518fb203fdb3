// The lines of the history exchange's command port: one code character, its payload and CR LF,
// in Windows-1252. Server "U" asks for the user id, "P" for the password, "O" + ticket admits,
// "X" + reason refuses and closes; client "R" + job line asks for a file, the server answers
// "N" (not there) or "L" + length; on the data port the client sends "T" + ticket and receives
// exactly that many bytes. "C" cancels a transfer, "Q" ends the session.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lorhis {

// A longer line is a broken or hostile peer: the connection is closed.
inline constexpr std::size_t kMaxZeile = 4096;

// The bytes of one line (payload given in UTF-8).
std::string Zeile(char code, std::string_view nutzlast = {});

// Collects received bytes and gives complete lines (UTF-8, without the line end; a lone LF
// also ends a line).
class ZeilenPuffer {
public:
    void dazu(std::string_view bytes);
    std::optional<std::string> naechste();
    // True once a line grew beyond kMaxZeile without an end.
    bool zuLang() const { return zuLang_; }
    void leeren();

private:
    std::string rest_;
    bool zuLang_ = false;
};

}  // namespace lorhis

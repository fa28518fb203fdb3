// The line protocol of the quote port (the main program's TCP quote server and the feed
// adapter's data-server client speak it): a frame is character 1, the text, character 2; the
// text is split at ";" into fields; the commands are the "!" frames below. Texts are bytes of
// the 8-bit Windows code page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/qvtrans_link.h"

namespace formats {

// The same frames as the order bridge link, cut by its cutter.
inline constexpr char kKursportStart = QvTrans::kStart;
inline constexpr char kKursportEnde = QvTrans::kEnde;

// Server to client.
inline constexpr const char* kKursportUser = "!;USER";      // asks for the login
inline constexpr const char* kKursportId = "!;ID";          // asks the client to identify itself
inline constexpr const char* kKursportHerzschlag = "!;HB";  // heartbeat while quotes are quiet
inline constexpr const char* kKursportTabelle = "!;T;0";    // followed by ";" and one ticker per position
// Client to server: the answer to "ID", the market-depth suffixes of a login.
inline constexpr const char* kKursportIdAntwort = "local host";
inline constexpr const char* kKursportOhneTiefe = "/NMD=0";
inline constexpr const char* kKursportMitTiefe = "/MD=1";

// Kind marks of a quote line (first character of field 1).
inline constexpr char kKursportVoll = '-';
inline constexpr char kKursportWiederholung1 = '$';
inline constexpr char kKursportWiederholung2 = '&';
inline constexpr char kKursportFeld1 = '\xA7';  // the section sign in the 8-bit code page
inline constexpr char kKursportFeld2 = '@';

// Bounds on what a peer decides: a longer frame is dropped, at most this many fields are taken.
inline constexpr std::size_t kKursportMaxRahmen = 256 * 1024;
inline constexpr int16_t kKursportMaxFelder = 1000;

// Character 1, the text, character 2; the bare text when mitRahmen is false.
std::string KursportRahmen(std::string_view text, bool mitRahmen = true);

// The symbol table message: "!;T;0" and ";" + ticker per listed security.
std::string KursportTabelle(const std::vector<std::string>& ticker);

// Fields 1..n of a text (index 0 unused and empty): cut at every ";", two separators in a row
// give an empty field, text after the last separator is a field only when not empty; at most
// kKursportMaxFelder fields are kept.
std::vector<std::string> KursportFelder(std::string_view text);

// What one arrival gave, in order.
struct KursportStueck {
    enum class Art {
        Nachricht,   // a complete message
        OhneAnfang,  // a frame end with no frame start before it: dropped
        OhneEnde,    // a frame start followed by another start: the older part is dropped
        ZuLang,      // a frame or a rest longer than kKursportMaxRahmen: dropped
    };
    Art art = Art::Nachricht;
    std::string text;  // the message (Nachricht), else empty
    std::size_t laenge = 0;  // the dropped length (ZuLang)
};

// The receive side of one connection: the unfinished rest of the previous arrivals and the
// frames that the next arrival completes. Characters before a frame start are dropped.
class KursportEmpfang {
public:
    // ohneStartGanz: a text that holds no frame start at all is one message (the server takes
    // bare texts so); otherwise it waits for a frame.
    std::vector<KursportStueck> Empfangen(std::string_view bytes, bool ohneStartGanz);
    // The framing switched off: the rest and the arrival together are one message.
    std::vector<KursportStueck> EmpfangenOhneRahmen(std::string_view bytes);
    std::string_view Rest() const { return schneider_.rest(); }
    void Leeren()
    {
        schneider_.leeren();
        ueberlang_ = false;
        ueberlangRest_ = 0;
    }

private:
    QvTrans::RahmenSchneider schneider_{kKursportMaxRahmen};
    bool ueberlang_ = false;          // inside a frame refused as too long
    std::size_t ueberlangRest_ = 0;   // its bytes dropped since

};

}  // namespace formats

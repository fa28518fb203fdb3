// The TCP link between the order form and the order bridge qvtrans, as both programs speak it:
// the bridge window's caption, the frame characters, the frame cutter (the quote port of the TCP
// quote server and the data-server client cuts its frames with it too), the field splitter and
// the checked log-on.
// Log-on: the bridge sends "WHOISIT;" + nB, the client answers "USER;" + name + ";" + nC + ";"
// + MAC, the bridge proves itself with "USER OK;" + proof. MACs are HMAC-SHA-256 in lowercase
// hex, keyed with the text of the one line of qvtrans.key; the key is never logged.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::fs {
enum class FremdZugriff;
}

namespace formats::QvTrans {

inline constexpr char kStart = '\x01';
inline constexpr char kEnde = '\x02';
// The bridge's window caption; the order form looks for a caption beginning with it, any case.
inline constexpr const char* kFensterTitel = "QV-Trans";
// Longest frame text taken on this link.
inline constexpr std::size_t kMaxRahmen = 32767;
// The shared secret's file in the program folder.
inline constexpr const char* kSchluesselDatei = "qvtrans.key";
// The one place of the key that the bridge and the order form both use: the key file in the
// program folder (the bridge is started with the program folder as its folder).
std::string SchluesselPfad(std::string_view programmOrdner);

// Start character, text, end character.
std::string Rahmen(std::string_view text);

// Cuts received bytes into frame texts. Text outside a start ... end pair is dropped; a frame
// longer than the limit is dropped, and an unfinished frame beyond it is dropped too, so the
// buffer stays bounded. Frames are taken one by one, each leaving the buffer before it is handed
// out: a handler that lets events run may append more and take frames itself without any frame
// being repeated or lost.
class RahmenSchneider {
public:
    enum class Verwurf {
        OhneAnfang,  // an end character without a start before it
        OhneEnde,    // a start character followed by another start before any end
        ZuLang       // a frame (or the unfinished rest) over the limit
    };
    // Gets each dropped piece with its length (without frame characters).
    using Melder = std::function<void(Verwurf, std::size_t laenge)>;

    explicit RahmenSchneider(std::size_t maxLaenge = kMaxRahmen, Melder melder = {});
    void setzeMelder(Melder melder) { melder_ = std::move(melder); }
    void anhaengen(std::string_view bytes);
    // The next complete frame's text; nullopt when none is complete.
    std::optional<std::string> naechster();
    void leeren()
    {
        puffer_.clear();
        pos_ = 0;
    }
    std::size_t gepuffert() const { return puffer_.size() - pos_; }
    // The bytes not taken yet.
    std::string_view rest() const { return std::string_view(puffer_).substr(pos_); }
    // True when the last arrival left an unfinished frame over the limit, which was dropped:
    // the bytes that follow are still that frame's.
    bool offenVerworfen() const { return offenVerworfen_; }

private:
    void vorStartWeg();
    void verdichten();
    std::size_t max_;
    Melder melder_;
    // The bytes from pos_ on are not taken yet; the taken front is erased now and then, so a
    // large arrival is cut in one pass.
    std::string puffer_;
    std::size_t pos_ = 0;
    bool offenVerworfen_ = false;
};

// Splits a message at ";" into fields 1..anzahl (element 0 stays empty); after anzahl - 1
// separators the rest of the text, separators included, is the last field. Fields the message
// does not have are empty.
std::vector<std::string> TeileFelder(std::string_view text, int anzahl);

// ---- the checked log-on

// 32 random lowercase hex digits.
std::string Nonce();
bool IstNonce(std::string_view text);
// HMAC-SHA-256 of the text, lowercase hex.
std::string Mac(std::string_view schluessel, std::string_view text);
// Compares in time independent of where the texts differ.
bool GleichKonstant(std::string_view a, std::string_view b);

std::string WhoIsIt(std::string_view nB);
// The client's answer to "WHOISIT;" + nB.
std::string UserAntwort(std::string_view schluessel, std::string_view name, std::string_view nB, std::string_view nC);
// The bridge's check of a "USER" message's name, client nonce and MAC.
bool PruefeUser(std::string_view schluessel, std::string_view nB, std::string_view name, std::string_view nC,
                std::string_view mac);
// The bridge's proof and the client's check of it.
std::string UserOk(std::string_view schluessel, std::string_view nB, std::string_view nC);
bool PruefeUserOk(std::string_view schluessel, std::string_view nB, std::string_view nC, std::string_view beweis);

// A key line: 64 hex digits.
bool IstSchluessel(std::string_view text);
// Why a key file gives no key, and for FuerAndereOffen what others may do with it.
struct SchluesselLage {
    enum Art { Gut, Fehlt, Ungueltig, FuerAndereOffen } art = Gut;
    core::fs::FremdZugriff fremd{};
    bool operator==(Art a) const { return art == a; }
};
// The key of the file (its first line, blanks around it dropped); nullopt when the file is
// missing, holds no valid key, or others may read or write it (a shared secret that others can
// read proves nothing). lage, when given, tells which.
std::optional<std::string> LiesSchluessel(std::string_view datei, SchluesselLage* lage = nullptr);
// The bridge's start: the file's key, or a new random one written to a new file of mode 0600
// when the file is missing; nullopt when it holds no valid key or cannot be created.
std::optional<std::string> SchluesselAnlegen(std::string_view datei, SchluesselLage* lage = nullptr);
// What is wrong with the key file, for the notices of the bridge and the order form
// ("Schlüsseldatei qvtrans.key fehlt oder ist ungültig", "Schlüsseldatei qvtrans.key ist für
// andere Benutzer schreibbar (chmod 600 qvtrans.key)").
std::string SchluesselMangel(const SchluesselLage& lage);

}  // namespace formats::QvTrans

// The evaluation of the order form's protocol: one day's lines (day filter), the module of every
// order (mapping), the module report "<day>.rep", and the order table "<day>.exc" with the
// rows of the result grid and their colours. It parses protocol lines only.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace core {
class TextReader;
}

namespace tix {

// True for a line holding a date MM-DD-YYYY (any year).
bool IstDatumszeile(std::string_view zeile);
// The fields of a line split at every ";" (field 1 first, at most 20).
std::vector<std::string> AuswertungSplit(std::string_view text);

// A protocol file read once and kept while its size and time stay; the date lines indexed, so
// that a day picks out its blocks without scanning the whole file again.
class ProtokollQuelle {
public:
    // Reads the file again when it changed since the last call; false when it cannot be read.
    bool laden(const std::string& pfad);
    static ProtokollQuelle ausText(std::string text);
    const std::vector<std::string>& zeilen() const { return zeilen_; }
    // Indices of the date lines in file order.
    const std::vector<std::size_t>& datumszeilen() const { return datum_; }

private:
    void indizieren(core::TextReader& r);
    std::string pfad_;
    int64_t groesse_ = -1;
    int64_t zeit_ = 0;
    std::vector<std::string> zeilen_;
    std::vector<std::size_t> datum_;
};

struct AuswertungsOrder {
    std::string OrderZeit, AusfZeit, Instrument;
    int16_t KontraktZahl = 0;
    std::string LongShort;
    float LimitKurs = 0;
    std::string LimitTyp;
    float AusfKurs = 0;
    std::string Folge;
    int16_t FolgeWechsel = 0;
    int16_t Ausfuehrungen = 0;
    int16_t StatusBits = 0;
    int32_t ModulNr = 0;
    float SignalKurs = 0;
};

const std::array<const char*, 8>& Statusnamen();

struct GitterZeile {
    std::array<std::string, 18> zellen;
    std::array<int32_t, 18> farben;  // 0xRRGGBB, -1 uncoloured
    int16_t hoehe = 0;               // twips; 0 the normal height
    bool trenner = false;
    GitterZeile() { farben.fill(-1); }
};

class OrderLogAuswertung {
public:
    static constexpr int kSpalten = 18;
    static const char* Kopfzeile();

    // Before the first grid rebuild (the window saves its settings) and after the header
    // (the window reads its column widths back).
    std::function<void()> VorErstemGitter;
    std::function<void()> NachGitterkopf;
    bool GitterBereit = false;

    std::vector<std::string> List2, List5, List6;
    // The day's lines step 1 left out for a number no order can have: the line number in the
    // file (from 1), the line and why.
    struct Ausgelassen {
        std::size_t zeile;
        std::string text, warum;
    };
    std::vector<Ausgelassen> Uebersprungen;
    std::unordered_map<int32_t, int32_t> ModulVonOrder;
    std::unordered_map<int32_t, std::string> SignalquelleVonModul;
    std::unordered_map<int32_t, float> SignalkursVonModul;
    std::unordered_map<int32_t, float> SignalkursVonOrder;
    std::map<int32_t, AuswertungsOrder> Orders;
    std::vector<GitterZeile> Gitter;  // the rows below the header

    // Step 1 over a protocol file (read through the source's cache) and day DD-MM-YYYY.
    void Tagesfilter(ProtokollQuelle& quelle, const std::string& tag);
    void Tagesfilter(const std::string& datei, const std::string& tag);
    void Command4();
    void Command5(const std::string& tag);
    // anzeige: 0 all, 1 cancelled hidden; leerzeilen 0..2.
    void Command7(const std::string& tag, int anzeige, int leerzeilen);
    // The chain of the four steps.
    void EinTag(ProtokollQuelle& quelle, const std::string& tag, int anzeige, int leerzeilen);

private:
    ProtokollQuelle eigene_;
};

}  // namespace tix

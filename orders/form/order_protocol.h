// The order form's protocol: the list "List1" of the protocol tab, the daily file
// KV<dd><mm><yy>.prt (named by the clock's date at every line written, kept open with a flush
// per line) and the save file Kelvaron.prt; equal texts in a row fold into one line with a
// repeat count. No failure reaches the caller: a protocol that cannot be written saves and
// empties its list.
#pragma once
#include "orders/engine/neighbours.h"
#include "orders/form/line_list.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QFile;

namespace tix {

// Shared with the order-log evaluation window: set while it is open, and the mark that a new
// protocol line was written (it clears the mark).
extern int16_t AuswertungOffen;
extern int16_t ProtokollNeu;

// The protocol file name of a day: "KV" + DDMMYY + ".prt".
std::string TagesProtName(double datum);

// A number read from a protocol line as an order id: 1 .. 2^31-1, else 0.
int32_t OrderIdAus(double v);
// The order id of a protocol line that places an order ("PLACEORDER;" and the id); 0 when the
// line places none or its id is no order id (below 1).
int32_t PlaceOrderId(std::string_view zeile);
// The most a day's protocol file is read whole to: a day of ten lines a second, 128 bytes each.
inline constexpr std::size_t kProtokollHoechstens = std::size_t{86400} * 10 * 128;
// The all-days protocol Kelvaron.prt grows for as long as the program trades: a line every
// second, day and night, for fifty years, which no trader's file reaches.
inline constexpr std::size_t kAlleTageHoechstens = std::size_t{50} * 366 * 86400 * 128;
// The bound a protocol file is read to: the all-days protocol's for Kelvaron.prt (in any case),
// a day's for every other.
std::size_t ProtokollGrenze(const std::string& pfad);
// The highest order id that the protocol file shows sent ("OUT:" lines placing an order); 0
// when none. A restarted form goes on above it, so ids do not repeat within the day's file.
int32_t HoechsteGesendeteOrderId(const std::string& datei);

class TraderProtokollListe final : public TraderProtokoll {
public:
    TraderProtokollListe();
    ~TraderProtokollListe() override;

    ZeilenListe List1;
    std::string LetzteProtZeile;
    int32_t ProtWiederholung = 0;
    std::string TagesProtDatei;  // without folder: the current folder is the program folder
    int16_t Anhalten = 0;        // check box "anhalten"
    // The warning line l_warn: caption and tool tip.
    std::string LWarn;
    std::string LWarnTip;
    // The view scrolls to the last line of List1.
    std::function<void()> ZumEnde;
    // false: the daily file is opened and closed for every line.
    bool DateiOffenHalten = true;

    // TraderProtokoll
    void warning(const std::string& text) override;
    void l2add(const std::string& text) override;
    void NeuerProtokollTag(const std::string& dateiname) override;

    void l4add(const std::string& text) { l2add(text); }
    void l3add(const std::string&) {}
    void l6add(const std::string&) {}
    // The entry of other windows; never fails.
    void Protokolliere(const std::string& text);

    void SaveProt(const std::string& datei);
    // "Prot. sichern".
    void Command29_Click();
    // Every 30 s.
    void Timer2_Timer();
    // The two lines of the form's load: the start date (MM-DD-YYYY) and the version number.
    void StartZeilen(int32_t version);
    // Closes the daily file when it is open.
    void Schliessen();

private:
    void tageszeile(const std::string& zeile);
    std::unique_ptr<QFile> datei_;
    std::string offenerName_;
};

}  // namespace tix

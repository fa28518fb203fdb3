// The b.i.s Trans link of feed kind 4: opens a channel of the vendor DLL, polls it every 50 ms
// and decodes the quote records of its reply blocks into the adapter's quote table.
#pragma once
#include "apps/feedadapter/hapl_adapter.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hapl {

inline constexpr int32_t kTransPufferGroesse = 66000;
inline constexpr int32_t kTransKopfGroesse = 12;
inline constexpr int32_t kTransKursSatzGroesse = 109;

// True when "_" followed by the text occurs in the list of the 256ths securities.
bool in_256tel_liste(std::string_view text);
// Whole points plus 256ths written in the thousandths, as a decimal price.
float aus_256teln(float p);
// Exchanges whose Exmo holds two characters instead of a month code.
bool exmo_ist_text(int32_t hapl);
// Exchanges whose last price is the middle of bid and ask.
bool trans_mittelkurs_boerse(int32_t hapl);
// The symbol text of a record.
std::string trans_kennung(int16_t hapl, int32_t wpk, int16_t exmo, uint16_t expr);

class TransLink {
public:
    // sichtbar: the main window's "&sichtbar" switch (may be null).
    TransLink(Adapter& adapter, Protokoll& prot, const int16_t* sichtbar = nullptr);

    // Window state.
    std::string TransOrdner;   // folder of the DLL; empty = no change of folder
    int16_t TransListeAn = 1;  // Check1 ("Liste")
    int16_t TransGestartet = 0;
    int32_t NullblockZaehler = 0;
    int32_t Pollzahl = 0;
    bool timer1An = true, timer2An = true;
    std::string label1 = "Label1";
    std::vector<std::string> liste;  // List1

    void start();  // Command1 "START"
    void stop();   // Command2 "STOP"
    void timer1Tick();
    void timer2Tick();
    void check1(bool an) { TransListeAn = an ? 1 : 0; }
    void L1add(const std::string& zeile);
    void Trans_check(int16_t listeAn);
    void Trans_KV(const std::string& symbol, const uint8_t* satz);
    bool imPoll() const { return imPoll_; }

    // Serves the message loop once before each read (tests replace it).
    std::function<void()> pumpe;
    // Runs the Qt timers of the window (50 ms poll, 10 s list switch-off).
    void timerStarten();

private:
    void blockAuswerten(int32_t ret);
    void imOrdner(const std::function<void()>& fn);

    Adapter& a_;
    Protokoll& prot_;
    const int16_t* sichtbar_;
    std::vector<uint8_t> puffer_;
    bool imPoll_ = false;
    QTimer qtimer1_, qtimer2_;
};

}  // namespace hapl

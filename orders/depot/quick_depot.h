// The quick depot: the open positions of the active chart's security in up to 20 lines with a
// close button each, and a new long or short position at the shown price, all in DepotTabelle.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

class QuickDepotLogik {
public:
    static constexpr int kZeilenMax = 20;
    struct Zeile {
        std::string menge, knopf, preis, label;
    };

    // The depot window's list rebuilt after every change; a beep at 20 lines.
    std::function<void()> depotreset;
    std::function<void()> Piep;

    int16_t Wp = 0;                 // the active chart's security
    std::string Caption;
    std::string NeuMenge;           // Text1(0)
    std::string NeuPreis;           // Text2(0)
    std::array<Zeile, kZeilenMax + 1> Zeilen;  // 1..20
    std::array<int16_t, kZeilenMax + 1> QuickDepotZeilen{};
    int16_t ZeilenZahl = 0;
    bool NeuAktiv = true;           // "&LONG" and "&SHORT" enabled

    void init(int16_t wp);
    void aufbauen();
    // 0 long, 1 short. A quantity or price the guard refuses (a decimal comma reads as a point)
    // adds nothing and is named in one notice; false then.
    bool neue_position(int16_t art);
    // The close button of line n (1..ZeilenZahl) at the price in Zeilen[n].preis; a refused
    // price closes nothing.
    bool schliessen(int16_t n);
};

}  // namespace tix

// The coarse and fine optimiser of a wave stop window with its filter and result lists: every
// combination of the parameter grid is run day by day over a date range of ticks, its wave
// results are summed into one WaOptiSatz record, and the filter keeps, sorts and lists the
// records that meet three limits. The four record files are shared by all five windows, so only
// one optimiser or filter runs at a time in the program.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

class Dododeru;

struct ListenZeile {
    std::string Text;
    bool Ausgewaehlt = false;  // ticked
};

class DododeruOptimierer {
public:
    explicit DododeruOptimierer(Dododeru& fenster);
    ~DododeruOptimierer();

    // ---- the optimiser panel's controls (texts as typed; lists with their ticks)
    std::string Text17 = "5";   // "Max.Welle"
    std::string Text19 = "0";   // "Gewinntag ab P>"
    std::string Text20 = "50";  // "Häkchen setzen:" after each automatic pass
    std::array<std::string, 3> Text18{"0", "0", "0"};  // min. gain, min. winning days, max. drawdown
    int16_t Combo6 = 0;  // wave 1..5 as index 0..4
    int16_t Combo7 = 0;  // 0 "normal", 1 "Gewinnmitnahme"
    int16_t Combo8 = 0;  // sort key 0..5
    int16_t Check24 = 0; // "Stop-Pass"
    int16_t Check26 = 0; // "ADD" (only while shown)
    int16_t Check27 = 1; // "keine Dubletten"
    std::string Label15, Label17;
    std::array<std::string, 2> Command33{"&Grob Filtern", "&Fein Filtern"};
    std::array<bool, 3> Command32Aktiv{true, true, true};
    std::array<std::vector<ListenZeile>, 2> List4;
    std::array<int32_t, 2> List4Index{-1, -1};
    int16_t AnAusZustand = 0;
    bool Frame9Sichtbar = false;

    // ---- commands
    // index 0 "Grob rechnen", 1 "Fein  rechnen >", 2 "AUTO-Fein".
    void Rechnen(int16_t index);
    void Stop();  // "&Stop"
    // index 0 "&Grob Filtern", 1 "&Fein Filtern".
    void Filtern(int16_t index);
    // index 0/1 "in Liste und Ende", 2 "&X".
    void InListeUndEnde(int16_t index);
    void AnAus(int16_t index);
    // "&?": from, to and coarse step of every row from the coarse file.
    void GrobGrenzen();
    void Oeffnen();  // "Optimierung Grob/Fein"
    // A run or filter ended by an error: the shared files are free again, the buttons usable.
    void Abgebrochen();
    // Frame "Fein-Optimierung": "Alle AN:" ticks the first Text16 lines of List3, "?" shows the
    // coarse run count in Label13 (the window's run count stays).
    void AlleAn();
    void Gesamt();
    std::string Label13;

    // Replaces one day's run of one combination (tests, bench): the values in, the wave
    // results 1..5 out; empty = the window's run with FLAG 7.
    std::function<void(const std::array<float, 17>& werte, std::array<float, 6>& normal,
                       std::array<float, 6>& gewinnmitnahme)> LaufErsatz;
    // Questions and notices: a message box with OK (empty = only kept in LetzteMeldung).
    std::function<void(const std::string&)> Meldung;
    std::string LetzteMeldung;
    // Lets window events run while a long pass works; empty = none.
    std::function<void()> Ereignisse;
    // True while an optimiser or filter of any window runs.
    static bool Laeuft();

private:
    struct Lauf;
    void tagLauf(Lauf& l);
    void raster(Lauf& l);
    void umgebungen(Lauf& l);
    void melde(const std::string& text);
    bool belegen();
    Dododeru& w_;
    bool belegt_ = false;
};

}  // namespace tix

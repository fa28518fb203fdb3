// The settings of the volume moving averages and of the tick buffers ("Einstellung der
// Volumen-GD's"): the five amounts and the retrieval switch per security, the tick ring rebuilt
// from the minute bars or enlarged for all securities, open/median for all, and the test quote
// generator. The form shows the fields of this class and passes its clicks on.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace tix {

struct GDFortschritt;

// Free bytes of the data folder's volume; empty = the indicator library's query (tests set it).
namespace gdeinstell_hooks {
extern std::function<int64_t()> freierPlatz;
}

// An amount as the tables store it: Menge times Faktor (1, 10 or 1000).
struct GDMenge {
    int16_t Menge = 0;
    int16_t Faktor = 1;
};
GDMenge GDMengeAus(double betrag);

class GDEinstellLogik {
public:
    // Lines of Combo1 (line i - 1 = security i); Auswahl is the selected line.
    std::vector<std::string> Zeilen;
    int Auswahl = 0;
    std::array<std::string, 5> Text1;  // amounts of GD1..GD5
    // What was typed into an amount that its rule then cut, while the field shows the cut value:
    // the apply step names it with the value that holds.
    std::array<std::string, 5> Gekappt;
    bool Check1 = false;               // "A&bruf aktiviert"
    std::string Text3 = "0";           // capacity for the enlargement
    std::string Label3;                // status caption

    int16_t AnzeigeWP = 0;
    int16_t AlleLauf = 0;
    int16_t NeuErzwingen = 0;

    // Progress of the recomputation and the caption it writes to; both may be null.
    const GDFortschritt* Bild = nullptr;
    QLabel* Anzeige = nullptr;

    // Fills the lines and shows the security aktWP (the first one when out of range).
    void Oeffnen(int16_t aktWP);
    // Applies the fields to the shown security and shows the one of line zeile (the form clears
    // the progress picture when it shows the fields).
    void AnwendenUndZeigen(int zeile);
    // "&1 GD neu berechnen".
    void EinsNeu();
    // "&Alle GD's neu berechnen"; zwischendurch runs before each security (window messages).
    void AlleNeu(const std::function<void()>& zwischendurch);

    // Field corrections as the fields are edited / lose the focus.
    static std::string BetragKorrigiert(const std::string& text);
    // The same for amount feld (0..4) as it is edited, noting a cut for the apply step.
    std::string BetragGetippt(std::size_t feld, const std::string& text);
    static std::string KapazitaetKorrigiert(const std::string& text);
    // Text3 as it loses the focus: the rule's result, told when it differs from what was typed; a
    // text that is no capacity is named and the field shows the one in force.
    // zeigen puts the result into the field before the notice takes the focus.
    void KapazitaetVerlassen(const std::string& text, const std::function<void(const std::string&)>& zeigen);

    enum class Ergebnis { Nichts, Fertig, Schliessen };
    // "Kurspuffer &Reset EINES" (alle false) / "ALLE".
    Ergebnis PufferReset(bool alle);
    // "Alle Kurspuffer vergößern auf je:".
    Ergebnis Vergroessern();
    // "&Alle WP auf OPEN umstellen" (1) / "Median" (0).
    void OpenMedian(int16_t wert);
    // "&Zufallskurse erzeugen".
    void Zufallskurse();

    std::string Zeile(int16_t wp, bool nachAnwenden) const;

private:
    void zeigen();
};

}  // namespace tix

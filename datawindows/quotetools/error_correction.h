// The automatic error correction: bars and ticks of one security outside a price band are
// repaired from their neighbours or cleared.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct GDFortschritt;

struct KorrekturAuftrag {
    int16_t Intervall = 1;
    int16_t WP = 0;
    float Obergrenze = 0;
    float Untergrenze = 0;
    double Von = 0;  // 0 = no start
    double Bis = 0;  // 0 = no end
};

// Filled by the chart's correction rectangle for the automatic run.
extern KorrekturAuftrag FehlerkorrekturVorgabe;
extern int16_t FehlerkorrekturKompakt;

class FehlerkorrekturLogik {
public:
    KorrekturAuftrag a;
    std::vector<int32_t> FehlerListe;  // record numbers of bars whose last price is bad
    int32_t FehlerAnzahl = 0;
    std::vector<std::string> liste;    // List1
    int32_t tickEntfernt = 0;
    const GDFortschritt* Bild = nullptr;  // Picture1; null = no progress display

    bool im_normbereich(float v) const { return v != 0 && v >= a.Untergrenze && v <= a.Obergrenze; }
    // The default band of a security's list line.
    static void Normbereich(const std::string& zeile, std::string& unten, std::string& oben);
    // "Fehler suchen": the time range checked against the ring, then the bar pass and the
    // replacement; false with the message box's text when the range does not fit.
    bool FehlerSuchen(std::string& meldung);
    void Fehlertest();
    void fehler_ersetzen();
    // Both tick rings (the bid/ask ring when kept); then the tick averages anew.
    void KorrekturTrades(double jetzt);
};

}  // namespace tix

// The tester's price model: the quotes of the one loaded file in two matrices of 32-bit floats
// (bars 0..n, bar 0 unused, the bars of a column contiguous so a whole column is one series),
// the column maps of the twelve price fields "CHLVMBA12345", the time axis and the descriptive
// values of the load. Filled only by the quote readers; read by everything else.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trev {

// Field numbers 1..12 in the order of this text.
inline constexpr const char* kFeldBuchstaben = "CHLVMBA12345";

class Kursmatrix {
public:
    // Bars 0..obereBar and columns 0..spalten, all 0.
    void dimensioniere(int32_t obereBar, int spalten);
    // As dimensioniere, but a matrix of that shape already keeps its values, for a caller that
    // writes them all again.
    void umformen(int32_t obereBar, int spalten);
    // One element (bar 0, column 0), as an emptied matrix keeps it.
    void leeren() { dimensioniere(0, 0); }
    int32_t obereBar() const { return obereBar_; }
    int spalten() const { return spalten_; }
    bool enthaelt(int32_t bar, int spalte) const
    {
        return bar >= 0 && bar <= obereBar_ && spalte >= 0 && spalte <= spalten_;
    }
    float& at(int32_t bar, int spalte) { return d_[index(bar, spalte)]; }
    float at(int32_t bar, int spalte) const { return d_[index(bar, spalte)]; }
    // Element 0 of a column: the series handed to the indicator library and the charts.
    float* spalte(int s) { return d_.data() + index(0, s); }
    const float* spalte(int s) const { return d_.data() + index(0, s); }

private:
    std::size_t index(int32_t bar, int spalte) const
    {
        return static_cast<std::size_t>(spalte) * static_cast<std::size_t>(obereBar_ + 1) + static_cast<std::size_t>(bar);
    }
    int32_t obereBar_ = -1;
    int spalten_ = -1;
    std::vector<float> d_;
};

// Kinds of the loaded file (`Dateityp`).
enum : int16_t { kTypBar = 0, kTypAsc = 1, kTypLko = 2, kTypTic = 3, kTypT = 4, kTypB = 5 };

struct KursModell {
    Kursmatrix KursMatrix;   // fields 1..6
    Kursmatrix KursMatrix2;  // fields 7..12
    std::array<int16_t, 13> KursSpalte{};   // column of field f (1..6); 0 = absent
    std::array<int16_t, 13> KursSpalte2{};  // column of field f - 6 (f = 7..12)
    std::vector<double> BarZeiten;          // bars 0..n
    std::vector<std::string> ZeitTexte;     // bars 0..n, DDMMYYhhmmss
    int16_t ZeitenNumerisch = 0;

    int32_t AnzahlBars = 0;
    std::string KursdateiName;
    std::string KursdateiKopf;
    std::string Felderliste;
    std::string Dateifelder;
    std::string GeladeneFelder;
    int16_t Dateityp = 0;
    int16_t LkoGeladen = 0;
    int16_t KurseGeladen = 0;
    int32_t Kompressionsfaktor = 1;
    int32_t ErsterSatz = 0;

    // Field f (1..12) of bar i by the access rule; 0 when the field has no column there.
    float feld(int32_t bar, int f) const;
    // Writes field f of bar i; nothing when the field has no column.
    void setzeFeld(int32_t bar, int f, float wert);

    // The 12-character time text of bar i (formatted from BarZeiten for numeric times).
    std::string BarZeitText(int32_t i) const;
    // The bar at or after t + offset (t from the text when 0; written back); -1 when none. With a
    // tolerance, a bar lying more than that after t is searched again for t itself.
    int32_t SucheZeitIndex(const std::string& text, double& t, double& offset, double& toleranz) const;

    void leeren();
};

// True when every character of the first text, trimmed, occurs in the second; "" is true.
bool FelderVorhanden(const std::string& benoetigt, const std::string& vorhanden);
// Blanks trimmed at both ends and every run of blanks inside folded to one.
std::string TrimDoppel(const std::string& text);

// The date value of a time text DDMMYYhhmmss (years 00..29 = 2000.., 30..99 = 1930..; months and
// days out of range roll over); groups that are no number count 0.
double ZeitWert(const std::string& text);
// The same from DDMMYYhhmm (no seconds), with a one-entry cache of the date part.
double ZeitWertSchnell(const std::string& text);

}  // namespace trev

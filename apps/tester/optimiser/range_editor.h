// The range editor `OptiEdit` without its form: ten rows of description, from, to and step as
// the boxes hold them, the count of values of each row and of all combinations, the named range
// files of the system's folder, and the taking of the rows into the current system.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace trev {

struct TesterModel;

struct Bereichszeile {
    std::string text, von = "1", bis = "1", schritt = "1";
    std::string anzahl;  // Label5: the count of values
};

class Bereichseditor {
public:
    explicit Bereichseditor(TesterModel& m);

    std::array<Bereichszeile, 11> zeilen;  // rows 1..10
    std::string Z;                         // Label6
    std::string name;                      // Text5
    std::vector<std::string> dateien;      // Combo1
    int gewaehlt = -1;
    bool undoSichtbar = false;
    bool sofortSchliessen = false;  // Timer1: the stops were switched off, close at once

    // The loading sequence (also "&UNDO").
    void Laden();
    // The count of row k and then Z.
    void ZaehleZeile(int k);
    void RechneZ();
    // The name-box rule; returns the text the box then holds.
    std::string setzeName(const std::string& text);
    void FuelleOprListe(const std::string& n);
    void Waehle(int index);
    void LadeOprZeilen(const std::string& pfad);
    void UebernimmZeilen();
    void SpeichernAls();
    void Loeschen();
    void Leeren(int k);   // "&X"
    void Bereinigen();    // "&C"
    // The close: rows taken and the system saved.
    void Schliessen();

private:
    std::string pfad(const std::string& n) const;
    TesterModel& m_;
};

// The number of values of a row as the editor counts it (a step of 0 counts as 1 when from and to
// are not both 0).
float ZeilenAnzahl(float von, float bis, float schritt);

}  // namespace trev

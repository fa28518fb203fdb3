// The action-line editor "Handlungs-Linien bearbeiten" as logic (the loaded file's days, the day
// in the five value boxes, the copy buffer, the keep-file flag) and its windows, with the window
// "Linien eingeben" for five fixed lines.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "systems/vudi/vudi_records.h"

class QWidget;

namespace vudi {

class LinienEditorLogik {
public:
    std::vector<std::string> Dateien;   // the .LIN files of the line folder
    std::vector<PLLinienSatz> Tage;     // the loaded file's days
    std::string Geladen;                // its name, "" = none
    int Aktuell = -1;                   // the day in the boxes
    std::array<std::string, 5> Werte;   // boxes 0..4: Pivot, S1, S2, R1, R2
    std::array<std::string, 5> Puffer;
    bool Behalten = false;
    std::function<void(const std::string&)> Hinweis;
    std::function<bool(const std::string&)> Frage;  // true for yes

    void fill();
    bool LiesFile(const std::string& name);
    void SaveFile();
    // A click of the file list.
    void Waehle(const std::string& name);
    // A click of the day list: the boxes go into the current day, then entry i is shown.
    void TagWaehlen(int i);
    // Enter in the S2 box: the next day, or past the last one save and reload.
    void NachS2();
    void Neu(const std::string& name, const std::string& von, const std::string& bis);
    void SpeichernAls(std::string name);
    void Loeschen(const std::string& name);
    void Kopieren() { Puffer = Werte; }
    void Einfuegen();
    std::vector<std::string> Liste() const;
    bool Geoeffnet() const { return !Tage.empty(); }

private:
    void uebernehmen();
};

// "Linien eingeben": the five values, index 1 the lowest, 5 the highest line.
extern std::array<float, 6> EingabeLinien;

// Shows the editor in front and chooses the named file when it is listed.
QWidget* ZeigeLinienEditor(const std::string& datei);
// Shows "Linien eingeben" modally; EingabeLinien holds the values after "&OK".
void ZeigeLinieneingabe();

}  // namespace vudi

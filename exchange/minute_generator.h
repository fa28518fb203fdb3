// The minute generator: imports a downloaded minute file through the Import window, then fills
// the longer bar lengths of every security that shares a ticker with an imported one by
// exporting the imported bars rebuilt into "minutes.asc" (program folder) and importing that.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class QLabel;

namespace tix {

class Fortschrittsbild;

// What the generator drives of the Import window: its place, its file field and its import.
class ImportFensterSteuerung {
public:
    virtual ~ImportFensterSteuerung() = default;
    virtual bool Normalzustand() const = 0;  // neither minimised nor maximised
    virtual void Sichtbar(bool an) = 0;
    virtual void Platzieren(int oben, int links) = 0;
    virtual void SetzeText1(const std::string& text) = 0;
    virtual void Command2_Click() = 0;
};
// Loads the Import window when needed; set by the Import window. While it is empty the
// generator imports through ImportOhneFenster().
extern std::function<ImportFensterSteuerung*()> ImportFensterHolen;

// Without a window: imports each ";"-entry of Text1 as the window does with its start values
// (tick files with a tolerance of 180 s, other files as ASCII quote files with all fields).
class VerborgenesImportFenster final : public ImportFensterSteuerung {
public:
    bool Normalzustand() const override { return true; }
    void Sichtbar(bool an) override { sichtbar = an; }
    void Platzieren(int o, int l) override
    {
        oben = o;
        links = l;
    }
    void SetzeText1(const std::string& text) override { text1 = text; }
    void Command2_Click() override;
    std::string text1;
    bool sichtbar = false;
    int oben = 0, links = 0;
};
VerborgenesImportFenster& ImportOhneFenster();

// The calling window: its progress picture, its status label and its place.
struct MinutenFenster {
    Fortschrittsbild* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    int Oben = 0, Links = 0, Breite = 0;
};

// datei: the downloaded file, named from its first day YYYYMMDD, optionally "_" and the days.
void minutenimport(const std::string& datei, const MinutenFenster& fenster);

// The ";"-separated bar lengths (with a trailing ";") sorted by value, repeats dropped.
std::string Minutenliste(const std::string& liste);

}  // namespace tix

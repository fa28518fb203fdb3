// Removing, freezing, thawing and time-shifting a selection of securities. The main window
// sets the mode before the form opens; the form shows the three lists of this class and passes
// its clicks on. Freezing is marked by an empty stop.dat in the security's folder, which the
// loader reads at the next start.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// Steps of other subsystems; empty = step left out.
namespace abrufweg_hooks {
extern std::function<void()> neustart;        // settings file written, program restarted
extern std::function<void()> abrufStarten;    // the main window's retrieval start
extern std::function<void()> tickerlisten;    // the feed's ticker lists
// The session dialog for the list (-1 = skipped); returns the result codes.
extern std::function<std::vector<int16_t>(const std::vector<int16_t>&, float start, float stunden)> umstellen;
}  // namespace abrufweg_hooks

// Modes: 0 remove, 1 freeze, 2 thaw, 3 shift the session by minutes, 4 new session through
// the security dialog (the main window's AbrufwegModus).
class AbrufwegLogik {
public:
    explicit AbrufwegLogik(int16_t modus);

    int16_t modus() const { return modus_; }
    std::string Titel() const;   // caption and main button
    std::string Erklaerung() const;  // Label1
    bool ZeitrahmenSichtbar() const { return modus_ >= 3; }
    std::string Label2() const { return modus_ == 4 ? "Startzeit Stunden:" : "Offset in Minuten:"; }

    std::vector<std::string> List1, List2, List3;
    std::string Text2, Text3;  // offset (mode 3) or start hours (mode 4), session hours
    int16_t OffsetMinuten = 0;
    static const std::vector<std::string>& StartzeitVorgaben();

    void Laden();
    void Waehle(int i);     // List1 -> List2
    void Zurueck(int i);    // List2 -> List1
    void ListeLeeren();
    // Moves every zone-free security whose session starts at the given time (hours "9") or in
    // the range ("8.5-9.5") into List2.
    void StartzeitSuchen(const std::string& text);

    enum class Ergebnis { Nichts, Offen, Geschlossen };
    // The main button. Geschlossen: the form is to close.
    Ergebnis Ausfuehren();

    static int16_t Nummer(const std::string& eintrag);

private:
    int16_t modus_;
};

}  // namespace tix

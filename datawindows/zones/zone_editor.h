// The rules of the zone dialog "Zeitzonen einteilen": adding and deleting dated session zones
// in the working copy Zonen, the list lines, the pre-fill from newzones.dat and the report to
// the security dialog. The form Zones only shows this state; tests drive it directly.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/zones/zone_table.h"

namespace tix {

// Set by the security dialog before it opens the zone dialog: per interval 1..3 its bar length
// in minutes, or -1 when it equals the session length (one bar a day); element 0 unused.
extern int16_t ZonenIntervalle[4];
// The security whose zones are edited.
extern int16_t ZonenWPNr;
// Not 0 after the zone dialog was closed with "&OK" and something was edited (the security
// dialog owns it and also sets it itself for a zone-aware change); 0 otherwise.
extern int16_t ZonenGeaendert;
// The value the zone dialog reports saved edits with.
inline constexpr int16_t kZonenGespeichert = -1;

inline constexpr int16_t kMaxZonen = 10;

// One list line of a zone: "DD.MM.YYYY", TAB, "hh:mm-hh:mm", a blank.
std::string ZonenZeile(const ZoneSatz& z);
// The lines of zones 0..ZAnzahl of a table; the list index is the zone number.
std::vector<std::string> ZonenZeilen(const ZonenTabelle& t);

class ZonenEditor {
public:
    // The new-zone fields as the dialog opens.
    std::string Text1 = "311204";  // valid-from date TTMMJJ
    std::string Text2 = "9";       // session start, hours
    std::string Text3 = "11";      // session length, hours
    bool Command1Aktiv = true;     // "Neue Zone hinzufügen"
    int16_t Bearbeitet = 0;        // the edited mark

    // Opening: the edited mark cleared, then the pre-fill from newzones.dat.
    void Laden();
    // The first line of newzones.dat whose ticker prefix begins the security's own-feed ticker
    // fills Text1..Text3 (and enables the add button); nothing is added to the table.
    void CheckNewZones();
    // Typing a date enables the add button.
    void Text1Geaendert(const std::string& text);
    // "Neue Zone hinzufügen"; true when a zone was added.
    bool NeueZone();
    // "Zone löschen" for the list index; zone 0 stays.
    bool ZoneLoeschen(int index);
    // "&OK" and "&X": what is reported to the security dialog.
    void Ok();
    void Abbruch();

    std::vector<std::string> Zeilen() const { return ZonenZeilen(Zonen); }
};

void ResetZonenEditor();

}  // namespace tix

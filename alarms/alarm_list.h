// The lines of the alarm list window "Alarmfenster": one line per alarm source, newest first.
// Each line keeps its source beside its text ("." drawing object, ";" moving-average set-up,
// ":" trading system, "_" point & figure) and the number the click acts on (object index,
// set-up number, chart window). The window itself is thin: it shows AlarmListe and is told
// through AlarmlisteFenster what the alarm machinery wants of it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct AlarmZeile {
    std::string text;
    char quelle = 0;
    int32_t nummer = 0;
};

// Rows 0..n-1 of the list box, top first.
extern std::vector<AlarmZeile> AlarmListe;

// The window as the alarm machinery drives it; null = no window (the list still works).
class AlarmlisteFenster {
public:
    virtual ~AlarmlisteFenster() = default;
    virtual void Laden(bool sichtbar) = 0;  // create it; sichtbar: show it as well
    virtual void Zeigen() = 0;              // modeless, brought up
    virtual bool Minimiert() const = 0;
    virtual void Normal() = 0;              // a minimised window back to normal size
    virtual void Entladen() = 0;
    virtual void Geaendert() = 0;           // AlarmListe changed
};

namespace alarm_hooks {
extern AlarmlisteFenster* Alarmliste;
}  // namespace alarm_hooks

// The window's last place in twips (kept with the screen setup).
extern int16_t AlarmlisteOben, AlarmlisteLinks, AlarmlisteHoehe, AlarmlisteBreite;

// Inserts the line at the top.
void ListeOben(const AlarmZeile& zeile);
// Removes the lines of one source (only while the window is open): modus "*" every line whose
// text from its third character begins with schluessel (lines of set-ups ";" stay when
// behalten is not 0); modus "." the lines beginning "." + schluessel + " ;".
void AlarmListeEntfernen(const std::string& schluessel, const std::string& modus, int16_t behalten);
// Loads the window when it is not (LinienalarmOffen 1), showing it unless told otherwise.
void AlarmlisteLaden(bool sichtbar);
// Unloads the window when it is open and its list is empty.
void AlarmlisteZu();
// Unloading: LinienalarmOffen 0 (the window calls it from its close).
void AlarmlisteEntladen();
// Brings the open alarm windows to the front: the alarm list, then the target and stop windows.
// Shows the open alarm windows; false when there was none to show.
bool ZeigeAlarme();

// A click on row zeile (0-based): edits the object, switches the set-up, trading system or
// point & figure alarm off, and unloads the window when its list became empty.
void AlarmlisteKlick(int zeile);

// Empty list, window forgotten (tests).
void ResetAlarmliste();

}  // namespace tix

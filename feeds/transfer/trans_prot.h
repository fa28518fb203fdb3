// The log of the b.i.s transfer link: every step of the link writes its progress through
// TransProt into the request log of the window "BTrans Protokoll", which also lists the master
// and data requests with their state on demand. The lines live here; the window shows them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// Windows colour values of the log lines (red in the low byte).
inline constexpr int32_t kTransSchwarz = 0;
inline constexpr int32_t kTransRot = 255;
inline constexpr int32_t kTransGruen = 65280;
inline constexpr int32_t kTransBlau = 16711680;
inline constexpr int32_t kTransSilber = 12632256;
inline constexpr int32_t kTransWeiss = 16777215;

// 1 while the b.i.s import form is loaded: each log line also shows in its status label.
extern int16_t BTransImportOffen;

// Levels 1..4 are logged alike; any other level writes nothing.
void TransProt(int16_t stufe, const std::string& text, int32_t farbe);

// What the window "BTrans Protokoll" shows.
struct TransProtokollLogik {
    std::vector<std::string> List1;  // the request log
    std::vector<std::string> List2;  // the request display
    std::string Label1;              // number of log lines and the last text
    std::string Label2;              // open-request summary
    int32_t Shape0 = kTransSilber;   // lamp of the data requests
    int32_t Shape1 = kTransSilber;   // lamp of the master-data requests

    void Refresh();            // "Refresh", also LRefresh
    void Save();               // "Save": btransPrt1.txt and btransPrt2.txt
    void Abbruch();            // "Command3": the add-security queue stops after its current key
    // Double-click on the log: archives it to BtransProt.txt, empties it; gives the file's path.
    std::string List1Doppelklick();
    void List2Doppelklick() { List2.clear(); }
};
TransProtokollLogik& TransProtokoll();
void ResetTransProtokoll();

namespace trans_hooks {
// The window: loaded (minimised) by the first line, shown on its menu entries; told of changes.
extern std::function<void()> ProtokollLaden;
extern std::function<void()> ProtokollGeaendert;
// The import form's status label: text with the colour as background.
extern std::function<void(const std::string& text, int32_t farbe)> ImportStatus;
}  // namespace trans_hooks

}  // namespace tix

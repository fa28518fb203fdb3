// The evaluation window's rules without its controls: the opening values, Kvp.ini, the
// one-day evaluation with its busy flag, the day-range run with STOP, "Pause" and "weiter...",
// the auto-update tick and the file box's switch between the daily and the all-days protocol.
#pragma once
#include "orders/evaluation/order_log_evaluation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tix {

// AuswertungOffen and ProtokollNeu, shared with the order form, are orders/form/order_protocol.h's.
class KelvaronLogik {
public:
    // What the form binds: texts and ticks of the controls.
    std::string Datei = "";          // Combo1
    std::string Tag;                 // Text2
    std::string StartTag;            // Text3
    int Anzeige = 0;                 // Combo2
    int Leerzeilen = 2;              // WLCombo1
    bool Pause = false;              // Check2
    bool AutoUpdate = false;         // Check3
    bool TimerLaeuft = false;
    bool RahmenSichtbar = false;     // Frame2
    bool AutoUpdateSichtbar = true;  // Check3 shown
    bool StopSichtbar = false;
    bool WeiterSichtbar = false;
    std::array<int32_t, 20> Spaltenbreite{};  // twips, 0 = the grid's own
    int32_t Breite = 0, Hoehe = 0;            // twips, 0 = design size

    bool Laedt = false, Schliesst = false, Beschaeftigt = false;
    bool StopGedrueckt = false, WeiterGedrueckt = false;
    std::vector<std::string> Datumszeilen;

    OrderLogAuswertung Auswertung;
    ProtokollQuelle Quelle;

    // The grid was rebuilt; column widths and size read from the form before Kvp.ini is written.
    std::function<void()> GitterNeu;
    std::function<void()> FormLesen;
    std::function<void()> Anzeigen;  // controls to refresh (captions, visibility)

    std::vector<std::string> DateiEintraege() const;
    void Oeffnen();
    void Schliessen();
    void EinTagAuswerten();
    void AlleTageAb();
    void Weiter() { WeiterGedrueckt = true; }
    void Stop() { StopGedrueckt = WeiterGedrueckt = true; }
    void DateiGewaehlt();
    void AutoUpdateGeklickt();
    void TimerTick();
    // The date lines of the file; false when it cannot be read.
    bool HolDatums();
    void loadcols(int16_t alles);
    void savecols();

private:
    // The notices of an evaluation: a protocol file that cannot be read, and the lines left out
    // for impossible numbers, each line once while the window is open.
    void DateiFehltMelden() const;
    // The typed day passes the path rule of names, else a notice and nothing is evaluated.
    bool TagIstDateiname();
    void AusgelasseneMelden();
    std::set<std::string> gemeldet_;
    std::optional<std::string> abgelehnterTag_;
    bool imZeittakt_ = false;
};

}  // namespace tix

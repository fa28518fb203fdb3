// Recording stand-ins for the alarm outputs: every sound, beep, started program, spoken text,
// printed page, trade signal and alarm-list window call is kept in one ordered log, so a test
// sees what an alarm did and in which order. Install sets them all; Remove empties the slots.
#pragma once
#include "alarms/alarm_list.h"
#include "alarms/alarm_outputs.h"

#include <string>
#include <vector>

namespace vxtest {

struct Gestartet {
    std::string programm;
    std::vector<std::string> argumente;
    std::string ordner;
    bool warten = false;
};

class AlarmAufnahme final : public tix::KlangAusgabe,
                            public tix::ProgrammStarter,
                            public tix::SprachAusgabe,
                            public tix::AlarmDrucker,
                            public tix::AlarmlisteFenster {
public:
    void Install();
    void Remove();

    void Wave(const std::string& datei) override { log.push_back("wave " + datei); }
    void Piep() override { log.push_back("piep"); }
    bool Starten(const std::string& programm, const std::vector<std::string>& argumente, const std::string& ordner,
                 bool warten) override;
    bool Verbinden() override { return verbindbar; }
    void Sagen(const std::string& text) override { log.push_back("sage " + text); }
    void Stop() override { log.push_back("stop"); }
    void Drucken(const std::vector<std::string>& zeilen) override;
    void Laden(bool sichtbar) override { log.push_back(sichtbar ? "liste laden sichtbar" : "liste laden"); }
    void Zeigen() override { log.push_back("liste zeigen"); }
    bool Minimiert() const override { return minimiert; }
    void Normal() override { log.push_back("liste normal"), minimiert = false; }
    void Entladen() override;
    void Geaendert() override {}

    // Only the entries that begin with the prefix.
    std::vector<std::string> nur(const std::string& praefix) const;

    std::vector<std::string> log;
    std::vector<Gestartet> gestartet;
    std::vector<tix::AlarmSignal> signale;
    bool verbindbar = true;
    bool startbar = true;
    bool minimiert = false;
    bool orderAktiv = true;
    bool orderGeladen = true;
};

}  // namespace vxtest

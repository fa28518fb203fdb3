// The outputs that run outside programs: QProcess with an argument list (never a shell), and
// the speech engine espeak-ng with the German voice, started per text and killed by Stop.
#pragma once
#include "alarms/alarm_outputs.h"

#include <memory>

class QProcess;

namespace tix {

class QProzessStarter final : public ProgrammStarter {
public:
    bool Starten(const std::string& programm, const std::vector<std::string>& argumente, const std::string& ordner,
                 bool warten) override;
};

class EspeakSprache final : public SprachAusgabe {
public:
    EspeakSprache();
    ~EspeakSprache() override;
    // The engine's program and voice (tests point them elsewhere).
    std::string programm = "espeak-ng";
    std::string stimme = "de";
    // Not empty: each text is written into this WAV file instead of being played.
    std::string wavDatei;
    bool Verbinden() override;
    void Sagen(const std::string& text) override;
    void Stop() override;
    // Waits for the current output to end (tests); false on a time-out.
    bool Warten(int ms);

private:
    std::unique_ptr<QProcess> laufend_;
};

}  // namespace tix

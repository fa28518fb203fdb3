// SMS through an outside sender: the text goes into sms.txt of the program folder and the
// configured program is started with the phone number and "sms.txt" as its arguments. The
// periodic price SMS runs on a schedule from sms.dat; every message sent is listed (SmsListe).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct SmsEinstellungSatz {
    int16_t KursinfoAn = 0;
    int16_t AlarminfoAn = 0;
    int16_t SmsAn = 0;
    float StartStunde = 0;
    float IntervallMinuten = 0;
    float EndeStunde = 0;
    std::string Programm;
    std::string Telefonnummer;
    int16_t MaxMessages = 0;
    double NaechsteSms = 0;  // 0 = none; computed, not stored
};
extern SmsEinstellungSatz SmsEinstellung;

// The messages of this run, oldest first (the list of "SMS-Alarme", at most 100 kept).
extern std::vector<std::string> SmsListe;

namespace sms_hooks {
// The list window "SMS-Alarme" shown with its newest entry selected.
extern std::function<void()> ListeZeigen;
}  // namespace sms_hooks

// The security's SMS code as every message carries it: 6 characters, blank-padded or cut.
std::string SmsKuerzel6(const std::string& kuerzel);
// Sends one message when schalter is not 0.
void SmsSenden(const std::string& text, int16_t schalter);
// The message to the sender: sms.txt written, the program started; false when nothing started.
bool SmsAbschicken(const std::string& text);
// The periodic price SMS of every security marked for it.
void SmsPeriodisch();
// Reads sms.dat and moves NaechsteSms on.
void SmsLesen();
// Writes sms.dat.
void SmsSchreiben();
// The housekeeping's due test (every 10 s).
void SmsFaelligPruefen();

void ResetSms();

}  // namespace tix

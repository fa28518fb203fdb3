/*
 * Messages are logged, kept in a list and handed to an external sender program through the file
 * sms.txt. Alarm texts come in through SmsSenden directly, the price summary through
 * SmsFaelligPruefen and SmsPeriodisch. Settings and schedule share SmsEinstellung: SmsLesen fills
 * it from sms.dat and works out NaechsteSms, which is not stored in the file. Reading again after
 * each summary is what moves the schedule on.
 */
#include "alarms/sms_output.h"

#include "core/runtime/number_guard.h"
#include "core/damaged_files.h"

#include "alarms/alarm_outputs.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

#include <cmath>
#include <limits>

namespace tix {

SmsEinstellungSatz SmsEinstellung;
std::vector<std::string> SmsListe;

namespace sms_hooks {
std::function<void()> ListeZeigen;
}  // namespace sms_hooks

namespace {

constexpr double kSmsSchritteMax = 86400.0;
constexpr std::size_t kSmsZeilen = 9;

// The configured command split at blanks: the program, then its own arguments.
std::vector<std::string> woerter(const std::string& text)
{
    std::vector<std::string> w;
    std::string t;
    for (char ch : text) {
        if (ch == ' ') {
            if (!t.empty()) w.push_back(t), t.clear();
        } else {
            t += ch;
        }
    }
    if (!t.empty()) w.push_back(t);
    return w;
}

}  // namespace

// Always six characters, so the columns line up: "ABC" gets three blanks, "ABCDEFGH" becomes
// "ABCDEF".
std::string SmsKuerzel6(const std::string& kuerzel)
{
    std::string k = kuerzel.substr(0, 6);
    k.resize(6, ' ');
    return k;
}

// The file is written and committed before the sender starts. A command "send -q" runs program
// send with the arguments -q, the phone number and sms.txt; the bare file name works because
// Basispfad is the working directory. False means nothing was started.
bool SmsAbschicken(const std::string& text)
{
    try {
        core::TextWriter w(Basispfad + "sms.txt");
        w.line(text);
        w.commit();
    } catch (...) {
        // A sender started without the file would send the previous message.
        Padd2("F:SMS sms.txt nicht geschrieben");
        return false;
    }
    std::vector<std::string> teile = woerter(SmsEinstellung.Programm);
    if (teile.empty() || !alarm_ausgaben::Starter) return false;
    const std::string programm = teile.front();
    teile.erase(teile.begin());
    teile.push_back(SmsEinstellung.Telefonnummer);
    teile.push_back("sms.txt");
    Padd2("Starte " + SmsEinstellung.Programm + " " + SmsEinstellung.Telefonnummer + " sms.txt");
    return alarm_ausgaben::Starter->Starten(programm, teile, Basispfad, false);
}

// Two switches act in turn: schalter 0 drops the text entirely, while SmsAn 0 still logs and lists
// it but starts no sender.
void SmsSenden(const std::string& text, int16_t schalter)
{
    if (schalter == 0) return;
    Padd2("SMS:" + text);
    SmsListe.push_back(text);
    // The 101st entry removes the 11 oldest, leaving 90, so trimming does not happen on every
    // message.
    if (SmsListe.size() > 100) SmsListe.erase(SmsListe.begin(), SmsListe.begin() + 11);
    if (sms_hooks::ListeZeigen) sms_hooks::ListeZeigen();
    if (SmsEinstellung.SmsAn == 0) return;
    SmsAbschicken(text);
}

void SmsPeriodisch()
{
    std::string text = ZeitHMS(core::clock::Now()) + " ";
    bool eins = false;
    // Bounded by the table as well as by the count; index 0 holds the count and is no security.
    for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<std::size_t>(s) < WPTabelle.size(); ++s) {
        const WPSatz& wp = WPTabelle[static_cast<std::size_t>(s)];
        if (wp.SmsKursinfo <= 0) continue;
        const float last = static_cast<std::size_t>(s) < KurszeilenTabelle.size() ? KurszeilenTabelle[static_cast<std::size_t>(s)].Last : 0;
        text += SmsKuerzel6(wp.Namenskuerzel) + "=" + SStr0(last) + " ";
        eins = true;
    }
    // Without a chosen security the text is just the time, and nothing is sent.
    if (eins) SmsSenden(text, SmsEinstellung.KursinfoAn);
}

void SmsLesen()
{
    const std::string pfad = Basispfad + "sms.dat";
    if (DateiDa(pfad) != -1) return;
    SmsEinstellungSatz& e = SmsEinstellung;
    // Above 0 it counts unreadable values, -1 marks a file too large, which must not be reported
    // twice. The line count is looked at only when it is 0.
    int fehler = 0;
    std::size_t zeilen = 0;
    core::IgnoreErrors([&] {
        // Seven numbers and the two texts (program and number), each as long as a field takes.
        constexpr std::size_t kSmsBytes = 7 * core::kZahlzeileBytes + 2 * core::kTextzeileBytes;
        core::TextReader r = LiesBegrenzt(pfad, kSmsBytes, "SMS-Einstellungen");
        if (r.tooLarge()) {
            fehler = -1;  // named already
            return;
        }
        std::vector<std::string> z;
        while (auto l = r.line()) z.push_back(std::move(*l));
        zeilen = z.size();
        // Each value on its own: a bad line keeps its field's value and the lines after it
        // are still read.
        const auto wert = [&](std::size_t i, const core::Zahlbereich& bereich) {
            const core::Zahlpruefung p = core::PruefeDateizahl(z[i], bereich);
            if (!p) core::raiseError(core::err::Ueberlauf);
            return *p.wert;
        };
        // A line that is absent is no error here and keeps the field's value; the line count
        // reports it later.
        const auto ganz = [&](std::size_t i, int16_t& feld) {
            if (i < z.size())
                fehler += core::Step("SmsLesen ", [&] { feld = static_cast<int16_t>(wert(i, core::zahlbereich::Int16)); }) != 0;
        };
        const auto zahl = [&](std::size_t i, float& feld) {
            if (i < z.size())
                fehler += core::Step("SmsLesen ", [&] { feld = static_cast<float>(wert(i, core::zahlbereich::Single)); }) != 0;
        };
        // The indexes are the line order SmsSchreiben writes; a new setting has to be changed in
        // both places.
        ganz(0, e.KursinfoAn);
        ganz(1, e.AlarminfoAn);
        zahl(2, e.StartStunde);
        zahl(3, e.IntervallMinuten);
        if (z.size() > 4) e.Programm = z[4];
        if (z.size() > 5) e.Telefonnummer = z[5];
        ganz(6, e.MaxMessages);
        zahl(7, e.EndeStunde);
        ganz(8, e.SmsAn);
    });
    // The nine values of the settings window, one a line: anything else is no file of its.
    if (fehler > 0 || (fehler == 0 && zeilen != kSmsZeilen))
        DateiBeschaedigt(pfad, "Die Datei " + pfad + " (SMS-Einstellungen) ist beschädigt: " +
                                   (fehler > 0 ? core::StrTrim(static_cast<int32_t>(fehler)) + " Werte können nicht gelesen werden"
                                               : core::StrTrim(static_cast<int32_t>(zeilen)) + " statt 9 Zeilen") +
                                   ". Bitte prüfen Sie die SMS-Einstellungen.");
    if (e.KursinfoAn == 0) return;
    const double jetzt = core::clock::Now();
    // The whole part of the clock value is the day, the fraction the time of day: a start hour of
    // 9 adds 9/24 = 0.375. If that moment is still ahead, it stands as the next SMS.
    const double heute = std::floor(jetzt);
    e.NaechsteSms = heute + e.StartStunde / 24.0;
    if (!(jetzt > e.NaechsteSms)) return;
    // Without an interval only the start hour counts: the next SMS is tomorrow's.
    if (e.IntervallMinuten > 0) {
        // A step lost in the date's precision, or more steps to the present than a day holds
        // seconds, would hold the program here: such a schedule is dropped.
        const double schritt = e.IntervallMinuten / 1440.0;
        const double schritte = (jetzt - e.NaechsteSms) / schritt;
        // Written as a negation so that a NaN also lands here. The second test catches a step too
        // small to change the date value, with which the loop below would never end.
        if (!(schritte <= kSmsSchritteMax) || e.NaechsteSms + schritt == e.NaechsteSms) {
            Padd2("F:SmsLesen sms.dat: Kursinfo-Zeitplan (Uhrzeit " + core::StrTrim(e.StartStunde) + ", Intervall " +
                  core::StrTrim(e.IntervallMinuten) + ") kann nicht fortschreiten - keine periodische SMS");
            // 0 means no summary is planned; SmsFaelligPruefen tests for it.
            e.NaechsteSms = 0;
            return;
        }
        while (!(e.NaechsteSms > jetzt)) e.NaechsteSms += schritt;
        // With start 9, interval 60 and end 17, a read at 10:30 plans 11:00. At 17:30 the next
        // step would be 18:00, past the end, so tomorrow 9:00 is taken below. Both sides are
        // compared as float, which absorbs small rounding differences from the added steps.
        const float tag = static_cast<float>(e.NaechsteSms - std::floor(e.NaechsteSms));
        if (static_cast<float>(e.EndeStunde / 24.0) >= tag) return;
    }
    e.NaechsteSms = heute + 1 + e.StartStunde / 24.0;
}

// One value a line, in the order SmsLesen expects; the count must stay at kSmsZeilen or the next
// read reports the file as damaged.
void SmsSchreiben()
{
    const SmsEinstellungSatz& e = SmsEinstellung;
    core::TextWriter w(Basispfad + "sms.dat");
    w.line(core::StrTrim(static_cast<int32_t>(e.KursinfoAn)));
    w.line(core::StrTrim(static_cast<int32_t>(e.AlarminfoAn)));
    w.line(core::StrTrim(e.StartStunde));
    w.line(core::StrTrim(e.IntervallMinuten));
    w.line(e.Programm);
    w.line(e.Telefonnummer);
    w.line(core::StrTrim(static_cast<int32_t>(e.MaxMessages)));
    w.line(core::StrTrim(e.EndeStunde));
    w.line(core::StrTrim(static_cast<int32_t>(e.SmsAn)));
    w.commit();
}

// Meant to be called repeatedly: it does nothing until the planned time has passed. SmsLesen must
// follow the sending, since it sets the next time; otherwise the following call would send again.
// It also takes the settings from the file anew.
void SmsFaelligPruefen()
{
    const SmsEinstellungSatz& e = SmsEinstellung;
    if (e.KursinfoAn == 0 || e.NaechsteSms == 0 || !(core::clock::Now() > e.NaechsteSms)) return;
    SmsPeriodisch();
    SmsLesen();
}

// Back to default settings, an empty list and no display hook; sms.dat stays as it is.
void ResetSms()
{
    SmsEinstellung = SmsEinstellungSatz{};
    SmsListe.clear();
    sms_hooks::ListeZeigen = nullptr;
}

}  // namespace tix

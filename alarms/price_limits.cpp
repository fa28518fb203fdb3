/*
 * Each quote is tested against the limits its security has in LimitTabelle, and a crossing is
 * carried from there to a window, a sound and an SMS. KurslimitAlarm notes security and price in
 * the globals of the direction and starts that window's timer; the visible and audible work
 * follows later in Tick, which reads those globals again. Target and stop share one class and
 * differ by art_. The editor logic at the end writes into the same table, so a changed limit
 * counts from the next quote on.
 */
#include "alarms/price_limits.h"

#include "alarms/alarm_sounds.h"
#include "alarms/sms_output.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/number_fields.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "realtime/tick_intake.h"

namespace tix {

int16_t ZielAlarmWP = 0, StopAlarmWP = 0;
float ZielAlarmKurs = 0, StopAlarmKurs = 0;

namespace limit_hooks {
std::function<void(int16_t)> Aktualisieren;
std::function<void(int16_t)> FensterZeigen;
}  // namespace limit_hooks

namespace {

// Null for 0, for a negative number and beyond the table; callers rely on this to treat "no
// security" as nothing to do.
LimitSatz* limit(int16_t wp)
{
    return wp >= 1 && static_cast<std::size_t>(wp) < LimitTabelle.size() ? &LimitTabelle[static_cast<std::size_t>(wp)] : nullptr;
}

WPSatz* satz(int16_t wp)
{
    return wp >= 1 && static_cast<std::size_t>(wp) < WPTabelle.size() ? &WPTabelle[static_cast<std::size_t>(wp)] : nullptr;
}

std::string ticker(int16_t wp)
{
    return wp >= 1 && static_cast<std::size_t>(wp) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(wp)] : std::string();
}

float lastVon(int16_t wp)
{
    return wp >= 1 && static_cast<std::size_t>(wp) < KurszeilenTabelle.size() ? KurszeilenTabelle[static_cast<std::size_t>(wp)].Last : 0;
}

void melden(const LimitFenster& f)
{
    if (limit_hooks::Aktualisieren) limit_hooks::Aktualisieren(f.art());
}

// The limit of a text through the number guard: a limit beyond the price range (which as
// infinity would disarm the alarm) or a text without a number keeps the limit, with the notice.
bool plGrenze(const std::string& feld, const std::string& text, float& wert)
{
    return ZahlFeld(feld, text, core::zahlbereich::Kurs, wert);
}

// Stores the text into the limit when it is in range; else the text shows the limit again. The
// caller shows one notice for the limits of one take-over.
void plSetzen(Zahleingabe& e, const std::string& feld, std::string& text, float* grenze)
{
    // A refused text leaves *grenze as it was and is replaced by that old value, so field and
    // table agree again. Without a target the text stays as typed.
    if (grenze && !e.feld(feld, text, core::zahlbereich::Kurs, *grenze)) text = core::Str(*grenze);
}

}  // namespace

// The window keeps no security of its own: it follows the global, so a later alarm for another
// security takes the same window over.
int16_t LimitFenster::wp() const { return art_ == 1 ? ZielAlarmWP : StopAlarmWP; }

void LimitFenster::Laden()
{
    if (geladen) return;
    geladen = true;
    sichtbar = false;
    alarmAktiv = true;
    zaehler = 0;
    tag.clear();
    // art_ doubles as the window's bit: 1 for the target, 2 for the stop, 3 while both are loaded.
    AlarmFensterBits = static_cast<int16_t>(AlarmFensterBits | art_);
    zeige_alarmmenue();
    melden(*this);
}

void LimitFenster::Entladen()
{
    if (!geladen) return;
    geladen = false;
    sichtbar = false;
    timerAn = false;
    // Taking the bit off is a subtraction, 3 - 2 = 1, and fits just while the bit is set; the
    // geladen test above keeps a second call from subtracting again.
    AlarmFensterBits = static_cast<int16_t>(std::max(0, AlarmFensterBits - art_));
    zeige_alarmmenue();
    melden(*this);
}

// On a loaded window Laden does nothing, so counter and tag survive; the timer still goes back to
// 10 ms, and every further crossing quote brings a prompt tick.
void LimitFenster::Alarm()
{
    Laden();
    timerMs = 10;
    timerAn = true;
    melden(*this);
}

// Display, sound and SMS stand in separate IgnoreErrors blocks, so an error in one does not skip
// the others or the timer decision at the end.
void LimitFenster::Tick()
{
    core::IgnoreErrors([&] {
        ++zaehler;
        // With AlarmNichtVorne 0 every tick brings the window up again. Otherwise that happens on
        // the first tick after loading (zaehler 1) or while it is not visible.
        if (!(sichtbar && zaehler != 1 && AlarmNichtVorne != 0)) {
            sichtbar = true;
            minimiert = false;
            if (limit_hooks::FensterZeigen) limit_hooks::FensterZeigen(art_);
        }
        if (timerMs == 10) timerMs = 3000;
        const int16_t s = wp();
        const float kurs = art_ == 1 ? ZielAlarmKurs : StopAlarmKurs;
        const std::string text = ticker(s) + core::Str(kurs);
        label1 = text;
        caption = (art_ == 1 ? "ZIEL " : "STOP ") + text;
        // The limits are fetched again only when security or price changed; a repetition with the
        // same label leaves the texts alone.
        if (tag != label1) {
            tag = label1;
            if (const LimitSatz* l = limit(s)) {
                text1 = core::Str(l->Zielkurs);
                text2 = core::Str(l->Stopkurs);
            }
        }
    });
    core::IgnoreErrors([&] { AlarmKlang(art_, wp()); });
    core::IgnoreErrors([&] {
        WPSatz* w = satz(wp());
        // Bits 2 and 4 ask for target and stop messages, 0x100 and 0x80 note that one went out.
        // From 7 a target alarm gives 0x107 and a second one sends nothing; a stop alarm then
        // gives 0x87, which frees the target again.
        const int32_t bit = art_ == 1 ? 2 : 4;
        const int32_t eigen = art_ == 1 ? 0x100 : 0x80;
        const int32_t ander = art_ == 1 ? 0x80 : 0x100;
        if (SmsEinstellung.AlarminfoAn == 0 || !w || (w->SmsAlarmArten & 1) == 0 || (w->SmsAlarmArten & bit) == 0 ||
            (w->SmsAlarmArten & eigen) != 0)
            return;
        // Noted before sending, so a failed send is not repeated at the next tick.
        w->SmsAlarmArten = (w->SmsAlarmArten | eigen) & ~ander;
        const float kurs = art_ == 1 ? ZielAlarmKurs : StopAlarmKurs;
        SmsSenden(ZeitHMS(core::clock::Now()) + " " + SmsKuerzel6(w->Namenskuerzel) + (art_ == 1 ? " ZIEL" : " STOP") + core::Str(kurs),
                  SmsEinstellung.AlarminfoAn);
    });
    if (DauerKursalarm == 0) timerAn = false;
    if (const LimitSatz* l = limit(wp()); l && l->AlarmAn == 0) timerAn = false;
    melden(*this);
}

void LimitFenster::AktivKlick(bool an)
{
    alarmAktiv = an;
    if (LimitSatz* l = limit(wp())) l->AlarmAn = an ? 1 : 0;
}

// The repetition stops even when the text is refused; the next quote beyond the limit starts it
// again.
void LimitFenster::ZielGesetzt(const std::string& text)
{
    text1 = text;
    Zahleingabe e;
    if (LimitSatz* l = limit(wp())) plSetzen(e, "Neuer Zielkurs:", text1, &l->Zielkurs);
    e.melden();
    timerAn = false;
    melden(*this);
}

void LimitFenster::StopGesetzt(const std::string& text)
{
    text2 = text;
    Zahleingabe e;
    if (LimitSatz* l = limit(wp())) plSetzen(e, "Neuer Stopkurs:", text2, &l->Stopkurs);
    e.melden();
    timerAn = false;
    melden(*this);
}

void LimitFenster::KursZeigen(const std::string& text)
{
    label1 = text;
    caption = text;
    melden(*this);
}

LimitFenster& Alarm1()
{
    static LimitFenster f(1);
    return f;
}

LimitFenster& Alarm2()
{
    static LimitFenster f(2);
    return f;
}

// Both comparisons are strict. With target 50 and stop 40, a price of 50.5 raises the target
// alarm, 39.9 the stop alarm, and exactly 50 or 40 neither. A stop of 0 is never undercut by a
// positive price.
void KurslimitPruefen(int16_t wp, float preis)
{
    const LimitSatz* l = limit(wp);
    if (!l || l->AlarmAn != 1) return;
    if (preis > l->Zielkurs) {
        // An upper limit of 0 or below disarms the whole test.
        if (l->Zielkurs > 0) KurslimitAlarm(wp, preis, 1);
        return;
    }
    if (preis < l->Stopkurs) {
        KurslimitAlarm(wp, preis, 2);
        return;
    }
    if (wp == ZielAlarmWP && Alarm1().geladen) Alarm1().KursZeigen(ticker(wp) + core::Str(preis));
    if (wp == StopAlarmWP && Alarm2().geladen) Alarm2().KursZeigen(ticker(wp) + core::Str(preis));
}

// The globals must be set before Alarm(), because the window finds its security through them. The
// opposite window closes if it showed the same security.
void KurslimitAlarm(int16_t wp, float preis, int16_t art)
{
    core::IgnoreErrors([&] {
        if (art == 1) {
            ZielAlarmWP = wp;
            ZielAlarmKurs = preis;
            Padd2(" Zielkursalarm" + core::Str(preis));
            Alarm1().Alarm();
            if (StopAlarmWP == wp) Alarm2().Entladen();
        } else {
            StopAlarmWP = wp;
            StopAlarmKurs = preis;
            Padd2("Stopkursalarm" + core::Str(preis));
            Alarm2().Alarm();
            if (ZielAlarmWP == wp) Alarm1().Entladen();
        }
    });
}

void AlarmEinstellLogik::Laden(int16_t vorwahl)
{
    // Cleared first, so that Waehlen does not store the editor's old texts into the security
    // chosen last time.
    gewaehlt = 0;
    Waehlen(vorwahl >= 1 && vorwahl <= WPAnzahl[0] ? vorwahl : 1);
}

void AlarmEinstellLogik::Waehlen(int16_t wp)
{
    // Leaving a security stores its fields; "OK" on the same security thus stores and reloads
    // them. Clearing both sent marks lets the next alarm of either direction send an SMS again.
    if (LimitSatz* alt = limit(gewaehlt)) {
        alt->AlarmAn = check ? 1 : 0;
        Zahleingabe e;
        plSetzen(e, "Alarm über:", text1, &alt->Zielkurs);
        plSetzen(e, "Alarm unter:", text2, &alt->Stopkurs);
        e.melden();
        if (WPSatz* w = satz(gewaehlt)) w->SmsAlarmArten &= ~(0x80 | 0x100);
    }
    gewaehlt = wp;
    const LimitSatz* l = limit(wp);
    if (!l) {
        gewaehlt = 0;
        return;
    }
    check = l->AlarmAn != 0;
    text1 = core::Str(l->Zielkurs);
    text2 = core::Str(l->Stopkurs);
    text3 = core::Str(lastVon(wp));
    // Str puts a blank before a non-negative number, hence " 0". Both texts must be loaded by now,
    // since Text1Verlassen looks at text2. With both limits 0 and a last price of 42, each becomes
    // 42 and is stored at once.
    if (text1 == " 0") {
        text1 = text3;
        Text1Verlassen();
    }
    if (text2 == " 0") {
        text2 = text3;
        Text2Verlassen();
    }
}

// Fills an empty partner limit with the same value. The two methods call each other, but the way
// back ends at once because text1 is no longer " 0".
void AlarmEinstellLogik::Text1Verlassen()
{
    LimitSatz* l = limit(gewaehlt);
    if (l && !plGrenze("Alarm über:", text1, l->Zielkurs)) {
        text1 = core::Str(l->Zielkurs);
        return;
    }
    if (text1 != " 0" && text2 == " 0") {
        text2 = text1;
        Text2Verlassen();
    }
}

void AlarmEinstellLogik::Text2Verlassen()
{
    LimitSatz* l = limit(gewaehlt);
    if (l && !plGrenze("Alarm unter:", text2, l->Stopkurs)) {
        text2 = core::Str(l->Stopkurs);
        return;
    }
    if (text2 != " 0" && text1 == " 0") {
        text1 = text2;
        Text1Verlassen();
    }
}

void AlarmEinstellLogik::CheckKlick(bool an)
{
    check = an;
    if (LimitSatz* l = limit(gewaehlt)) l->AlarmAn = an ? 1 : 0;
}

// The windows are assigned to, not replaced, so references from Alarm1() and Alarm2() stay valid.
// LimitTabelle is left untouched.
void ResetKurslimits()
{
    ZielAlarmWP = StopAlarmWP = 0;
    ZielAlarmKurs = StopAlarmKurs = 0;
    Alarm1() = LimitFenster(1);
    Alarm2() = LimitFenster(2);
    limit_hooks::Aktualisieren = nullptr;
    limit_hooks::FensterZeigen = nullptr;
}

}  // namespace tix

// Start, real-time steps, signals, alarms and the order signals of a wave stop window.
#include "systems/dododeru/dododeru_realtime.h"

#include <algorithm>
#include <cmath>

#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/input_boxes.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "systems/dododeru/dododeru.h"

namespace tix {

namespace {

// Runs a wave stop window live, from loading its range to closing. Start loads the range and makes
// the first run; RealtimeKlick then either goes live through StartKlick or arms the timer to wait
// for an autosignal. The repeated step is Work: when the tick pointer has moved, realtime shortens
// the range and recomputes, neuesSignalTesten compares the last reversal with SignalGesehen, and
// alarmTeil and tagesstoppTeil turn the outcome into sounds and orders. The parts meet in the
// window's run results and in NeuesSignal, which must be set before alarmTeil runs in the same
// step.
const WPSatz* wpSatz(int16_t wp)
{
    return wp >= 0 && wp < static_cast<int16_t>(WPTabelle.size()) ? &WPTabelle[static_cast<std::size_t>(wp)] : nullptr;
}

// Gives 0 for an index outside the table. TickZeigerAlt also starts at 0, so an unknown security
// causes no recomputation in Work.
int32_t tickZeiger(int16_t wp)
{
    const WPSatz* s = wpSatz(wp);
    return s ? s->TickZeiger : 0;
}

std::string ganz(int64_t v) { return std::to_string(v); }

}  // namespace

// Keeps a reference to the window, which therefore has to outlive this object.
DododeruEchtzeit::DododeruEchtzeit(Dododeru& fenster) : w_(fenster) {}

// The step test comes first, so a set Meldung hook is bypassed while Work runs and no box can hold
// up the timer step.
void DododeruEchtzeit::melde(const std::string& text)
{
    if (imSchritt_) HinweisOhneModal(text);
    else if (Meldung) Meldung(text);
    else Hinweis(text, 0);
}

// Without the hook the mode is 0. That fails the tests for at least 1 in alarmTeil, tagesstoppTeil
// and SendenKlick, so no order signal leaves.
int16_t DododeruEchtzeit::modus() const { return Order.Signalmodus ? Order.Signalmodus(w_.GF_nr) : int16_t(0); }

// Without the hook the defaults apply: no lower limit above 0, an upper limit of 30000 signals and
// the day stop switched off.
DododeruAutoWerte DododeruEchtzeit::autoSatz() const
{
    return Order.AutoSatz ? Order.AutoSatz(w_.GF_nr) : DododeruAutoWerte{};
}

// Searches the tick range of one day: the stored day in mode 2, otherwise today. Text21 holds the
// starting hour, so 9 becomes 9 / 24 = 0.375 of a day. With nurVon the end of the range is left as
// it was.
void DododeruEchtzeit::heutigeTicks(bool nurVon)
{
    SystemBereichSatz& b = w_.Bereich;
    const int16_t wp = w_.BacktestWP();
    const double tag = b.Modus == 2 ? std::floor(static_cast<double>(b.Tag)) : core::Int(core::clock::Now());
    core::Quiet([&] {
        TickSatz t{};
        int32_t von = 0, bis = 0;
        suche_tick(wp, tag + core::Val(w_.Steuerung.Text21) / 24.0, 2, von, t);
        b.TickVon = von;
        if (nurVon) return;
        // The end is searched 0.001 day, about 86 seconds, before midnight, which keeps it inside
        // the same day.
        suche_tick(wp, tag + 1 - 0.001, 1, bis, t);
        // Without a first tick the end is set to 0 too, so a missing range shows as 0 at both
        // ends.
        b.TickBis = von == 0 ? 0 : bis;
    });
}

void DododeruEchtzeit::Start()
{
    DododeruSteuerung& st = w_.Steuerung;
    LadeSperre = -1;
    w_.Bereich = SystemBereich;
    w_.GF_WPNr = w_.Bereich.WPNr;
    const int16_t wp = w_.BacktestWP();
    const WPSatz* s = wpSatz(wp);
    Fenstertitel = "WS" + ganz(w_.GF_nr) + " #" + ganz(wp) + " " + (s ? s->Bezeichnung : std::string());
    w_.Fenstertitel = Fenstertitel;
    const float k = w_.Bereich.Startkurs;
    // Prices from 1000 up lose their fraction, so 1234.5 shows as 1234; smaller ones keep decimals
    // through Zahl2R8.
    st.Text1 = k >= 1000 ? core::StrTrim(static_cast<int32_t>(std::floor(k))) : Zahl2R8(k);
    w_.OhneZeigen = -1;  // the grid is being filled: no display of the counts meanwhile
    core::Quiet([&] { w_.LadeSystem(w_.Systemdatei()); });
    if (w_.Bereich.Modus == 1 || w_.Bereich.Modus == 2) heutigeTicks(false);
    w_.List1.clear(), w_.Listenzahl = 0;
    st.Combo4.clear(), st.Combo4Text.clear();
    LadeSperre = 0;
    w_.Laden();
    w_.startkurseintragen();
    // The display is released before laufzahlerrechnen, so the counts are worked out with it
    // switched on again.
    w_.OhneZeigen = 0;
    w_.laufzahlerrechnen(0);
    w_.holparameter();
    w_.berechnung(w_.FensterAufruf(2, "", -1));
}

// Work also calls this with the unchanged text, to repeat the selection's run on freshly loaded
// prices.
void DododeruEchtzeit::Combo4Waehlen(const std::string& text)
{
    w_.Steuerung.Combo4Text = text;
    core::StepWith([](const core::RuntimeError& e) { return "Fehler Co4_Click! " + std::string(e.what()); },
                   [&] { w_.combo4Klick(); });
}

void DododeruEchtzeit::RealtimeKlick()
{
    DododeruSteuerung& st = w_.Steuerung;
    SystemBereichSatz& b = w_.Bereich;
    if (b.TickVon + b.TickBis == 0) {
        const int16_t m = b.Modus;
        // Mode 1 is set for the search alone, so heutigeTicks takes today even when the window
        // stands on a stored day; the old mode returns right after.
        b.Modus = 1;
        heutigeTicks(false);
        b.Modus = m;
        if (b.TickVon == 0 || b.TickBis == 0) {
            // A half-found range is cleared at both ends, so the next click searches again.
            b.TickVon = b.TickBis = 0;
            HinweisOhneModal("Heute noch keine Kurse vorhanden ! - Realtime Modus läuft dennoch ...");
        }
    }
    Combo5.clear();
    // The day marks must be cleared before the run below, because rechnen records no day stop
    // while Tagesstopp is still set.
    w_.TagesgewinnErreicht = w_.TagesverlustErreicht = w_.Tagesstopp = 0;
    w_.TradesBisTagesstopp = 0;
    // Disarming here keeps a day stop already passed in the replayed prices from sending an order;
    // tagesstoppTeil arms again once it sees a run without one.
    TagesStoppScharf = TagesStoppGesendet = 0;
    if (st.Combo4Text.empty()) {
        // Inside a step no box may wait for the user.
        melde("Bitte zuerst eine Einstellung aus der Liste auswählen !");
        return;
    }
    // The same condition as in Work: live running needs a found autosignal or a window that works
    // without one. Otherwise the timer keeps calling Work until the signal appears.
    if (w_.SignalGefunden != 0 || w_.Auto == 0) {
        st.Command6 = "-> Realtime";
        st.Frame4Sichtbar = false, st.Frame1Sichtbar = false, Frame2Sichtbar = true;
        StartKlick();
        // Set after the first live run, so reversals older than the entry into real time do not
        // count as new.
        w_.SignalGesehen = core::clock::Now();
        if (Layout) Layout();
    } else {
        Timer2An = true;
        if (Timer2) Timer2(true, static_cast<int32_t>(core::RoundHalfEven(WSTimerMs)));
        st.Command6 = "warte...";
        st.Frame4Sichtbar = true;
    }
}

void DododeruEchtzeit::StartKlick()
{
    Command7Aktiv = false;
    realtime(-1, MaxSignale);
    Timer2An = true;
    w_.Echtzeit = true;
    if (Timer2) Timer2(true, static_cast<int32_t>(core::RoundHalfEven(WSTimerMs)));
}

// Shortens the range to the last n side changes and recomputes it. A non-zero kopie starts from
// the window's full range, while 0 goes on from the range already shortened by earlier steps.
void DododeruEchtzeit::realtime(int16_t kopie, int16_t n)
{
    Dododeru& w = w_;
    if (kopie != 0) w.RTBereich = w.Bereich;
    SystemBereichSatz& rt = w.RTBereich;
    int32_t b = 1;
    int32_t wechsel = 0;
    for (int32_t i = std::min<int32_t>(w.Anzahl, static_cast<int32_t>(w.Seite.size()) - 1); i >= 1; --i) {
        // The mask removes the event bits 4 and 8 that rechnen adds to the side. For the sides
        // 0,1,1,2,2,1 and n = 2 the scan from the end finds changes at 5 and 3, so b becomes 3.
        // With fewer changes b stays 1 and the start does not move.
        if ((w.Seite[static_cast<std::size_t>(i)] & 3) != (w.Seite[static_cast<std::size_t>(i - 1)] & 3) && ++wechsel == n) {
            b = i;
            break;
        }
    }
    const auto bi = static_cast<std::size_t>(b);
    if (bi < w.Zeiten.size()) rt.VonZeit = w.Zeiten[bi];
    rt.BisZeit = core::clock::Now();
    if (rt.TicksProBar > 0) {
        // Moves the start on by the values dropped. With b = 21 and 50 ticks per bar that is 1000
        // ticks when compressed, and 20 when each value is one tick.
        rt.TickVon += (b - 1) * (w.Kompression != 0 ? rt.TicksProBar : 1);
        const WPSatz* s = wpSatz(rt.WPNr);
        // The ticks lie in a ring: with a capacity of 10000, a start of 10800 wraps to 800.
        if (s && s->TickKapazitaet > 0 && rt.TickVon > s->TickKapazitaet) rt.TickVon -= s->TickKapazitaet;
        rt.TickBis = tickZeiger(rt.WPNr);
    }
    w.Mindestgewinn = static_cast<float>(core::Val(w.Steuerung.Text2));
    w.Roundturn = static_cast<float>(core::Val(w.Steuerung.Text3));
    const bool mitHochTief = rt.TicksProBar <= 0 || w.Kompression != 0;
    // Side and price at the new start are taken from the previous run before LadeKurse gets the
    // shortened range; they hand the open position over to the new run.
    RTStartStatus = bi < w.Seite.size() ? static_cast<int16_t>(w.Seite[bi] & 3) : int16_t(0);
    RTStartkurs = bi < w.Kurse.Kurs.size() ? w.Kurse.Kurs[bi] : 0;
    if (mitHochTief && bi < w.Kurse.Kurs.size()) {
        const float hoch = w.Kurse.Hoch[bi], tief = w.Kurse.Tief[bi];
        // A long starts from the bar's high and a short from its low when these lie beyond the
        // price: price 100 and high 103 start a long at 103. A 0 counts as missing.
        if (RTStartStatus == 1 && hoch != 0 && hoch > RTStartkurs) RTStartkurs = hoch;
        if (RTStartStatus == 2 && tief != 0 && tief < RTStartkurs) RTStartkurs = tief;
    }
    const double l = core::RoundHalfEven(core::Val(w.Steuerung.Text5));
    // The typed number is limited to the 16-bit range before the cast, which could not represent a
    // larger value.
    w.LadeKurse(rt, static_cast<int16_t>(std::clamp(l, -32768.0, 32767.0)), w.Steuerung.Combo3, w.Verschiebung);
    Dododeru::Aufruf a = w.FensterAufruf(Dododeru::Detail, w.Steuerung.Combo4Text, 0);
    a.mindestgewinn = w.Mindestgewinn, a.kaufkurs = RTStartkurs, a.startstatus = RTStartStatus, a.roundturn = w.Roundturn;
    w.berechnung(a);
    // LetzterTrade is 0 when the run had no reversal, and the price then comes from index 0.
    const auto s = static_cast<std::size_t>(std::max(w.LetzterTrade, 0));
    SignalPreis = s < w.Kurse.Kurs.size() ? w.Kurse.Kurs[s] : 0;
}

void DododeruEchtzeit::Work()
{
    Dododeru& w = w_;
    // Cleared at the start of the step, so a signal leads to an order in the step that found it
    // and not in the following ones.
    NeuesSignal = false;
    imSchritt_ = true;
    if (w.SignalGefunden != 0 || w.Auto == 0) {
        const int32_t zeiger = tickZeiger(w.RTBereich.WPNr);
        if (zeiger != TickZeigerAlt) {
            if (Soundprotokoll != 0 && Klang) Klang("sfx_041.wav");
            const uint32_t t0 = core::clock::TickCount();
            // Stores the pointer read before the run. Ticks arriving during the run make it differ
            // again, and the next step recomputes.
            TickZeigerAlt = zeiger;
            realtime(0, MaxSignale);
            neuesSignalTesten();
            Padd2("Gesamt WS" + core::Str(static_cast<int32_t>(core::clock::TickCount() - t0)));
            if (Soundprotokoll != 0 && Klang) Klang("I0004.wav"), Klang("I0004.wav");
            if (Entwicklermodus[0] != 0 && KursEingangZeit)
                Padd2("WS Seit Kurs:" + core::Str(static_cast<int32_t>(core::clock::TickCount() - KursEingangZeit())));
        }
    } else {
        SystemBereichSatz& b = w.Bereich;
        bool weiter = true;
        if (b.TickVon == 0) {
            heutigeTicks(true);
            weiter = b.TickVon != 0;
        }
        if (weiter) {
            b.BisZeit = core::clock::Now();
            b.TickBis = tickZeiger(b.WPNr);
            if (w.Steuerung.Combo3 != 0) w.LetzterVon = 0;
            w.Laden();
            Combo4Waehlen(w.Steuerung.Combo4Text);
            // Read before RealtimeKlick, so the alarm below depends on the selection's result and
            // not on the further run made there.
            const int16_t gefunden = w.SignalGefunden;
            RealtimeKlick();
            if (gefunden != 0) {
                alarm();
                HinweisOhneModal(w.SignalMeldung.empty() ? w.AutoText : w.SignalMeldung);
                const auto i = static_cast<std::size_t>(std::max(w.SignalIndex, 0));
                Command12 = w.Zustand + " " + core::StrTrim(w.SignalKurs) + " " +
                            (i < w.Zeiten.size() ? ZeitHM(w.Zeiten[i]) : std::string());
                w.Steuerung.Command12Sichtbar = true;
                // Sends alarmTeil into its new-signal branch within this same step, including the
                // order.
                NeuesSignal = true;
            }
        }
    }
    // Runs even when no tick came in, because the repeated alarm depends on time and not on
    // prices.
    alarmTeil();
    tagesstoppTeil();
    imSchritt_ = false;
}

void DododeruEchtzeit::neuesSignalTesten()
{
    Dododeru& w = w_;
    const auto i = static_cast<std::size_t>(std::max(w.LetzterTrade, 0));
    // Index 0 means no reversal yet. The reversal must also be later than the last one seen.
    if (i == 0 || i >= w.Zeiten.size() || !(w.Zeiten[i] > w.SignalGesehen)) return;
    Padd2("WS-Alarm T:" + core::Str(w.LetzterTrade) + " " + DatumZeitS2(w.Zeiten[i]));
    Command12 = w.Zustand + " " + core::StrTrim(SignalPreis) + " " + ZeitHM(w.Zeiten[i]);
    Combo5.push_back(Command12 + "LastTime:" + DatumZeitS2(w.SignalGesehen));
    // Moving the mark to now reports a reversal once: seen at 10:03:05, one stamped 10:03:00 fails
    // the test in the next step.
    w.SignalGesehen = core::clock::Now();
    // With the alarm off the signal is still logged and listed, but NeuesSignal stays false and
    // alarmTeil sends no order.
    if (AlarmAktiv != 0) {
        NeuesSignal = true;
        w.Steuerung.Command12Sichtbar = true;
    }
}

std::string DododeruEchtzeit::Auftragsart(const std::string& buchstabe, int32_t zaehler, const DododeruAutoWerte& a,
                                          std::string* grund)
{
    // With AbSignal 2 and BisSignal 4, counter 1 gives nothing, 2 to 4 give a full reversal, 5 a
    // bare exit and 6 nothing again.
    if (zaehler > a.BisSignal + 1) {
        if (grund) *grund = "Kein Wave-Alarm da > Max.Signale";
        return {};
    }
    if (zaehler < a.AbSignal) {
        if (grund) *grund = "Kein Wave-Signal da Signal<Absignal";
        return {};
    }
    const bool lang = buchstabe == "L";
    // One signal past the limit just closes what the last traded one opened: a new L finds a short
    // open, hence XS.
    if (zaehler == a.BisSignal + 1) return lang ? "XS" : "XL";
    return lang ? "L/XS" : "S/XL";
}

std::string DododeruEchtzeit::Signaltext(const std::string& art, float kurs, int16_t fenster)
{
    // The price with "." always: the order side reads it with the system's number reader.
    return "O=" + art + ";L=" + core::StrTrim(kurs) + ";Q=WS" + IStr(fenster);
}

// Signalbuchstabe is set even when the module or the hook is absent and nothing goes out.
void DododeruEchtzeit::sende(const std::string& art)
{
    const DododeruAutoWerte a = autoSatz();
    Signalsatz s;
    s.SignalQuelle = 2;
    s.SignalQuellNr = static_cast<uint8_t>(w_.GF_nr);
    s.SignalWP = w_.GF_WPNr;
    s.SignalZiel = a.TradeID;
    s.SignalErlaubnis = 8;
    Signalbuchstabe = art;
    s.Signaltext = Signaltext(art, SignalPreis, w_.GF_nr);
    if (modulGeladen() && Order.Senden) Order.Senden(s);
}

void DododeruEchtzeit::alarmTeil()
{
    Dododeru& w = w_;
    if (!w.Steuerung.Command12Sichtbar) return;
    const double jetzt = core::clock::Now();
    // Clock values are in days, so the factor 1440 * 60 gives seconds. A known signal sounds again
    // after more than 10 seconds; an AlarmZeit of 0 means there was no alarm to repeat.
    if (!NeuesSignal && !(AlarmZeit != 0 && (jetzt - AlarmZeit) * 1440 * 60 > 10)) return;
    if (!NeuesSignal) {
        Padd2("Nach 10 Sekunden neuer Alarm");
    } else {
        Padd2("Neues Wave-Signal");
        const WPSatz* s = wpSatz(w.GF_WPNr);
        const std::string kurz = s ? s->Nickname : std::string();
        if (SprachStatus == 2 && SpracheSagen)
            SpracheSagen(w.Zustand == "LONG" ? " #3" + kurz + " #5" : " #4" + kurz + " #6", 1);
        // Both bits of the mask, 1 and 32, must be set for a message.
        if (Sms && s && (s->SmsAlarmArten & 0x21) == 0x21)
            Sms(ZeitHMS(jetzt) + " " + s->Namenskuerzel + " " + w.Zustand);
        if (modus() >= 1) {
            const DododeruAutoWerte a = autoSatz();
            const int32_t zaehler = w.LaufTrades;
            if (Order.Signalzaehler) Order.Signalzaehler(w.GF_nr, zaehler);
            Label10 = "S#" + ganz(zaehler);
            std::string grund;
            const std::string art = Auftragsart(w.ZustandKurz, zaehler, a, &grund);
            if (art.empty()) {
                Padd2(grund);
                if (modulGeladen() && Order.Protokolliere) {
                    if (zaehler > a.BisSignal + 1)
                        Order.Protokolliere("Kein Wave-Alarm da Signal S:" + ganz(zaehler) + ">Max.Signale M:" +
                                            ganz(a.BisSignal) + "W:" + ganz(w.GF_nr));
                    else
                        Order.Protokolliere("Kein Wave-Signal da Signal S:" + ganz(zaehler) + "<Absignal A:" +
                                            ganz(a.AbSignal) + "W:" + ganz(w.GF_nr));
                }
            } else {
                sende(art);
            }
        }
    }
    // Restarts the 10 seconds. A repeated alarm reaches this point without passing the order
    // branch, so it repeats the sound and not the order.
    AlarmZeit = jetzt;
    alarm();
}

void DododeruEchtzeit::tagesstoppTeil()
{
    Dododeru& w = w_;
    // Arms once a run without a day stop has been seen, so just a change that happens in real time
    // can trigger.
    if (TagesStoppScharf == 0 && w.Tagesstopp == 0) TagesStoppScharf = 1;
    if (TagesStoppScharf == 0 || TagesStoppGesendet != 0 || autoSatz().Tagesstopp == 0 || w.Tagesstopp == 0) return;
    if (!modulGeladen()) HinweisOhneModal("Hier käme Signal -> Kelvaron wegen Tagesgewinn/verlust");
    else if (modus() >= 1) sende(w.ZustandKurz == "S" ? "XS" : "XL");
    // Set whichever branch ran, even with the mode off. Switching the mode on later sends nothing
    // for this day stop until RealtimeKlick resets it.
    TagesStoppGesendet = 1;
}

void DododeruEchtzeit::alarm()
{
    // Both hours at 0 mean no time limit. Otherwise the clock counts in fractions of an hour:
    // 17:30 is 17.5 and stays silent with an end hour of 17.
    if (AlarmVonStunde != 0 || AlarmBisStunde != 0) {
        const double jetzt = core::clock::Now();
        const double h = 24.0 * (jetzt - std::floor(jetzt));
        if (h < AlarmVonStunde || h > AlarmBisStunde) {
            Padd2("Alarm unterdrückt");
            return;
        }
    }
    const std::string datei = Basispfad + (DateiDa(Basispfad + "qv7.wav") != 0 ? "qv7.wav" : "qv6.wav");
    if (Klang) Klang(datei);
}

// With the button visible, alarmTeil resumes its repetition as soon as an earlier alarm is more
// than 10 seconds old.
void DododeruEchtzeit::alarmaktivieren() { w_.Steuerung.Command12Sichtbar = true; }

// Sends a signal by hand under the same counter limits as the automatic one. Empty input ends it,
// and small letters are accepted.
void DododeruEchtzeit::SendenKlick()
{
    Dododeru& w = w_;
    std::string antwort = EingabeBox("Welches Signal (nur L oder S!)", "L", "");
    if (antwort.empty()) return;
    if (antwort == "l") antwort = "L";
    if (antwort == "s") antwort = "S";
    if (antwort != "L" && antwort != "S") return;
    w.ZustandKurz = antwort;
    if (modus() < 1) {
        melde("Nicht aktiviert!");
        return;
    }
    const int32_t zaehler = w.LaufTrades;
    melde("Signale=" + ganz(zaehler));
    std::string grund;
    const std::string art = Auftragsart(antwort, zaehler, autoSatz(), &grund);
    if (art.empty()) {
        melde(grund);
        return;
    }
    // Without the module the finished text is shown instead of sent.
    if (!modulGeladen()) {
        Signalbuchstabe = art;
        melde("Würde an Kelvaron senden:" + Signaltext(art, SignalPreis, w.GF_nr));
        return;
    }
    sende(art);
}

void DododeruEchtzeit::GlattKlick()
{
    if (HandelsmodulNr != 0) {
        // The question is asked before the module is tested; a yes without a loaded module does
        // nothing.
        if (Frage("Soll dieses Modul sofort glattgestellt werden?") == kAntwortJa && modulGeladen() && Order.Autoclose)
            Order.Autoclose(HandelsmodulNr);
        return;
    }
    HinweisOhneModal("Dem DodoDeru ist momentan kein Handelsmodul zugeordnet - bitte Trade-ID überprüfen!");
}

void DododeruEchtzeit::AutoKlick()
{
    if (Order.AutoBearbeiten) Order.AutoBearbeiten(w_.GF_nr);
}

void DododeruEchtzeit::ZurueckKlick()
{
    // The timer stops first, so no live step falls into the return to the full range.
    Timer2An = false;
    if (Timer2) Timer2(false, 0);
    Frame2Sichtbar = false;
    Command7Aktiv = true;
    w_.Steuerung.Frame1Sichtbar = true;
    if (Layout) Layout();
    core::StepWith([](const core::RuntimeError& e) { return "Fehler C8_Click! " + std::string(e.what()); },
                   [&] { w_.zurueckZurOptimierung(); });
}

void DododeruEchtzeit::SetzeText6(const std::string& t)
{
    Text6 = t;
    // Text without a number counts as 0 and is raised to 2. The upper bound keeps the value within
    // 16 bits, while Text6 keeps what was typed.
    MaxSignale = static_cast<int16_t>(std::clamp(core::RoundHalfEven(core::Val(t)), 2.0, 32767.0));
}

void DododeruEchtzeit::Schliessen()
{
    Timer2An = false;
    if (Timer2) Timer2(false, 0);
    w_.Abbruch = -1;
    if (modulGeladen() && Order.Wechsel) Order.Wechsel(w_.GF_nr);
    // Gives the combination slot back if this window holds it; another window's claim stays.
    if (KombiFenster == w_.GF_nr) KombiFenster = 0;
}

}  // namespace tix

/*
 * Takes the pending signal from its producer to the order modules. process_glsv1 copies Signal
 * into SignalKopie and, by target and signal mode, passes it to a position trade module, refuses
 * it, queues it or hands it to process_GLSv2. That one offers the text to the modules with the
 * same TradeID, and neuessignal checks it, cancels the running main order and leaves the text in
 * NextOrder. The order itself is built later, by modulPhase3 inside MainLoop. The channel's state
 * is global, so Signal must be filled before process_glsv1 is called.
 */
#include "orders/engine/signal_channel.h"

#include "orders/engine/engine_access.h"
#include "orders/engine/grid_models.h"
#include "orders/engine/signal_text.h"
#include "orders/engine/trader.h"

#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/program_globals.h"
#include "core/runtime/number_text.h"

#include <QByteArray>

#include <cmath>

namespace tix {

Signalsatz Signal;
Signalsatz SignalKopie;
Signalsatz TradeModulSignal;
// Slot 0 stays unused so that the index equals the signal's number; hence the single element at
// the start.
std::vector<Signalsatz> SignalQueue(1);
int16_t SignalQueueAnzahl = 0;
int16_t SignalQueueMax = 0;
int16_t Signalmodus[6][51] = {};
int16_t TradeModulGeoeffnet[51] = {};
int16_t TradeModulIndex = 0;

std::string SignalQuellName(int16_t erlaubnis)
{
    switch (erlaubnis) {
    case 1: return "Trigger-Alarm";
    case 2: return "Linienalarm";
    case 4: return "Handelsysteme";
    case 8: return "Dododeru";
    case 16: return "VUDI";
    default: return "";
    }
}

void ResetSignalChannel()
{
    Signal = SignalKopie = TradeModulSignal = Signalsatz{};
    SignalQueue.assign(1, Signalsatz{});
    SignalQueueAnzahl = SignalQueueMax = 0;
    for (auto& zeile : Signalmodus)
        for (auto& m : zeile) m = kModusAus;
    for (auto& t : TradeModulGeoeffnet) t = 0;
    TradeModulIndex = 0;
}

namespace engine {

std::string Gross(const std::string& text) { return QByteArray::fromStdString(text).toUpper().toStdString(); }

}  // namespace engine

namespace {

using namespace tix::engine;

std::string signalUhrzeit() { return ZeitHMS(core::clock::Now()); }

std::string ohneRandBlanks(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool istMarktausstieg(const std::string& o) { return o == "XLM" || o == "XSM"; }

// The target contracts of an order kind as the null-order test counts them.
int32_t nullTestZiel(const HandelsmodulSatz& h, const Variante& var, const std::string& o)
{
    // Exits and unknown kinds keep target 0. With MaxKonShort = 3 an "S" gives -3, and an inverted
    // module turns that into 3.
    int32_t ziel = 0;
    if (o == "L" || o == "L/XS") ziel = var.MaxKonLong;
    else if (o == "S" || o == "S/XL") ziel = -var.MaxKonShort;
    return h.Invertieren ? -ziel : ziel;
}

}  // namespace

void Trader::process_glsv1()
{
    warning("process GLSv1:" + Signal.SignalZiel + " " + Signal.Signaltext);
    // From here on the channel works on the copy, so the test mode can extend the text without
    // touching the producer's Signal.
    SignalKopie = Signal;

    if (SignalKopie.SignalZiel.compare(0, 2, "TM") == 0) {
        // "TM7" gives 7. The range is tested before the number serves as an index, and slot 0 is
        // not accepted as a target.
        const double n = core::RoundHalfEven(core::Val(SignalKopie.SignalZiel.substr(2)));
        if (n < 1 || n > 50 || TradeModulGeoeffnet[static_cast<int>(n)] == 0) {
            Hinweis("Das Trademodul " + core::Str(n) + " ist nicht aktiv !", 0);
            return;
        }
        // Process_GlSv3 gets only the number, so the signal has to be in TradeModulSignal before
        // the call.
        TradeModulSignal = SignalKopie;
        n_.positionsModule->Process_GlSv3(static_cast<int16_t>(n));
        return;
    }

    // Guards the table index. Both fields are unsigned, so the upper bounds are enough; a producer
    // outside the table is treated like one that is switched off.
    const bool bekannt = SignalKopie.SignalQuelle <= 5 && SignalKopie.SignalQuellNr <= 50;
    const int16_t modus = bekannt ? Signalmodus[SignalKopie.SignalQuelle][SignalKopie.SignalQuellNr] : kModusAus;
    const std::string zeit = signalUhrzeit();
    switch (modus) {
    case kModusAus:
        n_.anzeige->Slist1Add(zeit + " NE " + SignalKopie.SignalZiel + " " + SignalKopie.Signaltext);
        warning(zeit + " nicht erlaubt " + SignalKopie.SignalZiel + " " + SignalKopie.Signaltext);
        return;
    case kModusMan:
        // The count goes up first because the queue is 1-based. The first signal finds 1 > 0,
        // raises the maximum to 10 and the vector to 11 elements, slot 0 included.
        ++SignalQueueAnzahl;
        if (SignalQueueAnzahl > SignalQueueMax) {
            SignalQueueMax = static_cast<int16_t>(SignalQueueMax + 10);
            SignalQueue.resize(static_cast<size_t>(SignalQueueMax) + 1);
        }
        SignalQueue[static_cast<size_t>(SignalQueueAnzahl)] = SignalKopie;
        n_.positionsModule->FrageTimerEin();
        return;
    case kModusTest:
        // ZerlegeSignal lets the last item of a key win, so the appended D=1 also overrides a D
        // given earlier in the text. It counts towards the limit of 30 items.
        SignalKopie.Signaltext += ";D=1";
        n_.anzeige->Slist1Add("es folgt Dummy-Signal!");
        [[fallthrough]];
    default: {
        // Reached by the automatic mode and, through the fall-through, by the test mode. The
        // signal is listed even while OrderModulGeoeffnet is unset, but then it goes no further.
        const std::string zeile = zeit + " OK " + SignalKopie.SignalZiel + " " + SignalKopie.Signaltext;
        n_.anzeige->Slist1Add(zeile);
        if (OrderModulGeoeffnet) {
            warning(zeile);
            process_GLSv2();
        }
    }
    }
}

void Trader::process_GLSv2()
{
    warning("process GLSv2:" + SignalKopie.SignalZiel + " " + SignalKopie.Signaltext);
    const std::string ziel = ohneRandBlanks(SignalKopie.SignalZiel);
    const std::string quelle = SignalQuellName(SignalKopie.SignalErlaubnis);
    bool gefunden = false, aktiv = false, genommen = false;
    // The search goes on after a hit: modules may share a TradeID, and each one that is active and
    // permits the source gets the signal.
    for (int32_t m = 1; m <= HandelsmodulAnzahl; ++m) {
        HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
        if (h.TradeID != ziel) continue;
        gefunden = true;
        if (h.Aktiv == 0) {
            warning("Modul Nr" + core::Str(m) + " für " + h.TradeID + " nicht aktiv");
            continue;
        }
        aktiv = true;
        // OKTyp is a bit mask: 5 (1 + 4) admits sources 1 and 4, while 5 & 2 = 0 refuses a line
        // alarm.
        if ((h.OKTyp & SignalKopie.SignalErlaubnis) == 0) {
            warning("Erlaubnis für " + quelle + " für HModul" + core::Str(m) + " ist nicht aktiviert! (=" +
                    core::Str(h.OKTyp) + ")");
            continue;
        }
        if (OrderModulAktiv == 0) {
            Hinweis("Zuerst KELVARON AKTIV anklicken !", 0);
            continue;
        }
        genommen = true;
        warning("Erlaubnis für " + quelle + " für HModul" + core::Str(m) + " ist OK!");
        neuessignal(m, SignalKopie.Signaltext);
    }
    // The closing messages cover only an unknown or inactive TradeID; the other refusals were
    // logged in the loop.
    if (genommen) return;
    if (!gefunden) warning("Keine TradeID entspricht " + SignalKopie.SignalZiel);
    else if (!aktiv) warning("Keine passende TradeID aktiv für " + SignalKopie.SignalZiel);
}

void Trader::neuessignal(int32_t m, const std::string& text)
{
    const double jetzt = core::clock::Now();
    // The fraction of the day as hours: .75 becomes 18.0, the unit in which Tvon and Tbis are
    // compared.
    const float stunde = static_cast<float>(24.0 * (jetzt - std::floor(jetzt)));
    // A step that fails ends the signal here: nothing is cancelled and no order is built.
    bool angenommen = false;
    schritt("Neuessignal f:", [&] {
        HandelsmodulSatz& h = Modul(m);
        if (h.Aktiv == 0) {
            warning(text + "Das Handelsmodul Nr" + core::Str(m) + " ist nicht aktiviert!");
            return;
        }
        ZerlegeSignal(text, SignalWerte);
        // V is used as a variant number in the null-order test, so a value above 4 ends the step
        // before that.
        if (SignalWerte.V > 4) core::raiseError(core::err::Index);
        const std::string& o = SignalWerte.O;
        // Pure exits pass at any hour so that a position can still be closed. The reversing kinds
        // L/XS and S/XL open a position and are held to the trading hours.
        const bool ausstieg = o == "XL" || o == "XS" || istMarktausstieg(o);
        if (!ausstieg && !(h.Tvon <= stunde && stunde <= h.Tbis)) {
            warning("Die Handelszeit ist nicht  erreicht!");
            warning(text + "???");
            return;
        }
        if (PruefeAufNullOrder(m, text) == -1) {
            warning("Order" + text + " wäre Nullorder - verwerfen!");
            return;
        }
        // Set as the last statement, so each early return and each error above leaves the signal
        // refused.
        angenommen = true;
    });
    if (!angenommen) return;
    l2add("Neue Order: " + text);
    // Comes after all the checks: a refused signal must leave the running main order alone.
    schritt("Neuessignal f:", [&] { CancelMainOrder(Modul(m).OrdNr); });
    HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
    h.ActionCancelFlag = 0;
    // NextOrder waits here until modulPhase3 finds the module in status 0, 3 or 5. If this call
    // came from within MainLoop, the MainLoop call below returns at once and a running or later
    // pass picks the text up.
    h.NextOrder = text;
    h.Geaendert = -1;
    ModulGridNeu = -1;
    MainLoop();
}

int16_t Trader::PruefeAufNullOrder(int32_t m, const std::string& text)
{
    // Starts as "null order", so a failure inside the step makes neuessignal discard the signal.
    int16_t ergebnis = -1;
    schritt("PruefeAufNullOrder f:", [&] {
        HandelsmodulSatz& h = Modul(m);
        const int32_t next = h.TNr + 1;
        l2add("PruefeNullOrder Mo" + core::Str(m) + "next Trade" + core::Str(next));
        l2add("Ablaufstring:" + h.VariantenAblauf);
        char buchstabe = 'A';
        if (!ohneRandBlanks(h.VariantenAblauf).empty()) {
            const std::string& ab = h.VariantenAblauf;
            // One letter per trade, the last one repeating: with "AAB" trade 2 takes A, and trade
            // 3 and all later ones take B. A blank string stays at A.
            buchstabe = static_cast<int32_t>(ab.size()) >= next && next >= 1 ? ab[static_cast<size_t>(next - 1)] : ab.back();
        }
        // A to D become variants 1 to 4; any other character falls back to the trade number,
        // capped at 4.
        int32_t v = buchstabe >= 'A' && buchstabe <= 'D' ? buchstabe - 'A' + 1 : std::min(next, 4);
        SignalwertSatz werte;
        ZerlegeSignal(text, werte);
        SignalWerte = werte;
        if (werte.V != 0) {
            v = werte.V;
            l2add("Zwinge auf Variante " + core::Str(v));
        }
        const int32_t ziel = nullTestZiel(h, VarianteVon(h, v), werte.O);
        // Target equal to the present position means there is nothing to trade: L with MaxKonLong
        // 2 and IstKon 2 gives 0, as does an exit while flat.
        if (ziel - h.IstKon != 0) {
            l2add("Keine Nullorder");
            l2add("Ziel Kontrakte:" + core::Str(ziel));
            ergebnis = 0;
            return;
        }
        l2add("Befehl:" + text);
        l2add("Ablaufstring:" + h.VariantenAblauf);
        l2add("Ist Kontrakte =" + core::Str(h.IstKon));
        l2add("Ziel Kontrakte =" + core::Str(ziel));
    });
    return ergebnis;
}

void Trader::Autoclose(int32_t k)
{
    if (k < 1 || k > HandelsmodulAnzahl) return;
    const HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(k)];
    if (h.IstKon == 0) return;
    warning("!Autoclose bei Modul " + core::Str(k) + "TradeID=" + h.TradeID);
    // The market exit kinds pass the trading-hours check, and their target 0 differs from the open
    // position, so the null-order test lets them through. neuessignal still refuses them for an
    // inactive module.
    neuessignal(k, h.IstKon > 0 ? "O=XLM;L=0" : "O=XSM;L=0");
}

void Trader::RemoteUpdate(const std::string& id, int16_t position)
{
    // Only the first module with this TradeID is updated, unlike in process_GLSv2.
    int32_t m = 0;
    for (int32_t i = 1; i <= HandelsmodulAnzahl && !m; ++i)
        if (Handelsmodule[static_cast<size_t>(i)].TradeID == id) m = i;
    if (!m) return;
    HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
    h.Aktiv = 1;
    h.Geaendert = -1;
    // The size comes from variant 1, whatever variant the module last traded. A position other
    // than -1, 0 or 1 leaves IstKon unchanged.
    if (position == -1) h.IstKon = static_cast<int16_t>(-h.Varianten[1].MaxKonShort);
    else if (position == 0) h.IstKon = 0;
    else if (position == 1) h.IstKon = h.Varianten[1].MaxKonLong;
    ShowInfo(static_cast<int16_t>(m));
    update_module(m);
    n_.modulMarken->ChartModulMarkenLoesen();
    RequestModulStats();
    SichernPositionen();
}

void Trader::RequestModulStats()
{
    for (int32_t k = 1; k <= HandelsmodulAnzahl; ++k)
        if (Handelsmodule[static_cast<size_t>(k)].Aktiv != 0) n_.modulMarken->ZeigModulStatus(k);
}

void Trader::TriggerWechsel(int16_t k)
{
    if (k < 0 || k > 50) return;
    // With the mode off, process_glsv1 refuses this producer's signals until a mode is set again.
    Signalmodus[3][k] = kModusAus;
    n_.modulMarken->ModusKnopfAus(3, k);
}

void Trader::ChartWechsel(int16_t k)
{
    if (k < 0 || k > 50) return;
    Signalmodus[1][k] = kModusAus;
    n_.modulMarken->ModusKnopfAus(1, k);
}

void Trader::DodoDeruWechsel(int16_t k)
{
    if (k < 0 || k > 50) return;
    Signalmodus[2][k] = kModusAus;
}

void Trader::SetupWechsel()
{
    // Switches off chart instances 1 to 30 only; their mode buttons are not touched here.
    for (int k = 1; k <= 30; ++k) Signalmodus[1][k] = kModusAus;
}

}  // namespace tix

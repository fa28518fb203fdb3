// The window's computation passes (whole grid, coarse, fine), its option reactions and its
// commands, as operations on the model the form mirrors.
#include <cmath>

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "systems/dododeru/dododeru.h"

namespace tix {

namespace {

// Runs computations on the window's model and applies option changes and button commands to it.
// Rechenlauf reads the parameters, hands one or more Aufruf values to berechnung and turns the
// lines in List1 into choices in List3 or Combo4; combo4Klick later works out a chosen Combo4 text
// in detail. Commands that reload data go through Nachher, which holds them back while
// rechentiefe_ is above zero, and RechnungBeendet carries them out once it is back at zero.
// Abbruch and BacktestStop are the shared stop requests: -1 asks a run to stop, 0 lets it go on.
std::string trim(std::string t)
{
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// A result list holds at most one line for each run of an optimisation, each no longer than a text line.
constexpr std::size_t kErgebnisBytes = std::size_t{20000} * 1024;

}  // namespace

// ---- work that must wait for a running computation

void Dododeru::Nachher(std::function<void()> schritt)
{
    if (rechentiefe_ > 0) {
        // The run that yields sees the request and returns; the step follows then.
        Abbruch = -1, BacktestStop = -1;
        // The caller gets control back before its step has run, so code placed after a Nachher
        // call must not rely on the step's effects. Waiting steps keep the order in which they
        // were requested.
        ausstehend_.push_back(std::move(schritt));
        return;
    }
    schritt();
}

// With the depth still above zero this does nothing, so only the end of the outermost run releases
// the waiting steps.
void Dododeru::RechnungBeendet()
{
    if (rechentiefe_ > 0) return;
    // The list is moved out before the loop because a step may itself call Nachher or start a
    // computation that ends here again. Looping over the member would let it change underfoot or
    // run a step twice.
    auto liste = std::move(ausstehend_);
    ausstehend_.clear();
    // The steps may compute themselves and would find the stop request meant for the run that has
    // just yielded. With nothing waiting, the flags stay as they are.
    if (!liste.empty()) Abbruch = 0, BacktestStop = 0;
    for (auto& s : liste) s();
}

// ---- computation passes

void Dododeru::Rechenlauf(int16_t index)
{
    DododeruSteuerung& st = Steuerung;
    // The button's caption doubles as the running state of the coarse pass: a second click while
    // it reads STOP only asks the run to end. The caption must therefore be put back after the
    // run, here or in LaufAbgebrochen.
    if (index == 1 && st.Command2_1 == "STOP") {
        Abbruch = -1;
        return;
    }
    if (index == 1) {
        st.Command2_1 = "STOP";
        st.Command30Aktiv = false;
        List3.clear();
        List3Sichtbar = false;
        List1Sichtbar = true;
    }
    TagesgewinnErreicht = 0, TagesverlustErreicht = 0, Tagesstopp = 0, TradesBisTagesstopp = 0;
    Echtzeit = false;
    st.Command6 = "-> Realtime";
    st.Check2Aktiv = false, st.Command1Sichtbar = false, st.Command2_0Sichtbar = false, st.Command3Sichtbar = true;
    st.Combo4Sichtbar = false;
    holparameter();
    if (index == 2) {
        // List1 is emptied once before the loop and not between the runs, so the lines of all
        // selected coarse results can be transferred together afterwards.
        List1.clear();
        Listenzahl = 0;
        st.Combo4.clear();
        st.Combo4Text.clear();
        for (std::size_t i = 0; i < List3.size(); ++i) {
            if (!List3[i].Ausgewaehlt) continue;
            List3Index = static_cast<int32_t>(i);
            st.Label1.clear();
            Aufruf a = FensterAufruf(Fein, List3[i].Text, -1);
            berechnung(a);
        }
    } else {
        berechnung(FensterAufruf(index == 0 ? Berechnung : Grob, "", -1));
    }
    st.Command3Sichtbar = false, st.Command2_0Sichtbar = true, st.Check2Aktiv = true;
    // Transfer from the highest gain down; the gain kept with each line replaces its key.
    std::vector<std::string> ziel;
    // The text from the equals sign on is kept and the part before it is replaced by Summe: a line
    // "7=abc" with a gain of 125 becomes "125=abc", given that Zahl3R8 writes plain digits. Lines
    // without an equals sign are dropped.
    for (auto it = List1.rbegin(); it != List1.rend(); ++it) {
        const std::size_t gl = it->Text.find('=');
        if (gl == std::string::npos) continue;
        ziel.push_back(trim(Zahl3R8(it->Summe)) + it->Text.substr(gl));
    }
    // The coarse pass appends to List3, which was cleared at its start, with nothing selected; a
    // later fine pass works through the lines that have been selected there. The other passes
    // replace Combo4 and choose its first entry.
    if (index == 1) {
        for (auto& z : ziel) List3.push_back({z, false});
        List1Sichtbar = false;
        st.Text16 = core::Str(static_cast<int32_t>(List3.size()) - 1);
        List3Sichtbar = true;
        if (List3.empty()) Hinweise("Keine Ergebnisse > Mindestgewinn!");
        else List3Index = 0;
        st.Command2_1 = "Grobdurchlauf";
        st.Command30Aktiv = true;
    } else {
        st.Combo4 = ziel;
        st.Combo4Sichtbar = true;
        if (st.Combo4.empty()) Hinweise("Keine Ergebnisse > Mindestgewinn!");
        else st.Combo4Text = st.Combo4.front();
    }
    st.Command1Sichtbar = true;
}

void Dododeru::Hinweise(const std::string& text)
{
    LetzteMeldung = text;
    if (Meldung) Meldung(text);
}

// ---- options

void Dododeru::combo4Klick()
{
    if (Entwicklermodus[0] != 0) Protokoll = Steuerung.Check7;
    holparameter();
    berechnung(FensterAufruf(Detail, Steuerung.Combo4Text, -1));
    Protokoll = 0;
    Steuerung.Command6 = "-> Realtime";
}

// With a chosen result the redraw repeats its detailed computation; otherwise it computes from the
// parameters alone. Both ways read the parameters again first.
void Dododeru::Neuzeichnen()
{
    if (!Steuerung.Combo4Text.empty()) {
        combo4Klick();
        return;
    }
    holparameter();
    berechnung(FensterAufruf(Zeichnen, "", -1));
}

void Dododeru::SetzeKompression(int16_t wert)
{
    DododeruSteuerung& st = Steuerung;
    st.Check2 = wert;
    if (wert == Kompression) return;
    // Results found under the old compression do not fit the new data, so the lists are emptied
    // before loading. The chosen text is emptied too, which makes the following combo4Klick
    // compute with an empty text.
    Nachher([this, wert] {
        Kompression = wert;
        Echtzeit = false;
        List1.clear();
        Listenzahl = 0;
        Steuerung.Combo4.clear();
        Steuerung.Combo4Text.clear();
        Laden();
        combo4Klick();
        laufzahlerrechnen(0);
    });
}

void Dododeru::SetzeZoom(int16_t wert)
{
    Steuerung.Check5 = wert;
    if (wert != 0) {
        Grafik.Zoom = true;
        Steuerung.Command5Sichtbar = true;
    } else {
        // The redraw comes before the flag is cleared because zeichnen can carry the old
        // Grafik.Zoom over into the new graph. Clearing it first would not cover a graph that
        // takes its zoom from Check5, which is already 0 here.
        if (GrafikGezoomt && GrafikGezoomt()) Neuzeichnen();
        Grafik.Zoom = false;
        Steuerung.Command5Sichtbar = false;
    }
}

void Dododeru::SetzeAuto(int16_t wert)
{
    Steuerung.Check13 = wert;
    Auto = wert;
    Steuerung.SeiteWaehlbar = wert == 0;
}

void Dododeru::SetzeProzent(int16_t wert)
{
    Steuerung.Check8 = wert;
    Prozent = wert;
    // While Laedt is set, the option is only taken over and the parameter texts are left alone.
    // The same holds when there is no question callback or the answer is no.
    if (Laedt != 0) return;
    if (!FrageUmrechnen || !FrageUmrechnen()) return;
    UmrechnenProzent(wert != 0);
}

void Dododeru::UmrechnenProzent(bool zuProzent)
{
    const float p = static_cast<float>(core::Val(Steuerung.Text1));
    if (p == 0) {
        // Without a start price there is nothing to convert by.
        Hinweise("Ohne Startkurs lassen sich die Parameter nicht umrechnen.");
        return;
    }
    Umrechnen = -1;
    // With a start price of 5000 the factor is 2, so 50 becomes 100. The way back uses 0.50015 and
    // gives 50.015 before rounding, so the two directions are not exact inverses.
    const float f = zuProzent ? 10000.0f / p : p / 10000.0f * 1.0003f;
    auto um = [&](std::string& t) { t = Signifikant(f * static_cast<float>(core::Val(t)), 4); };
    // The rows 0 to 8 are converted in all four columns. Umrechnen stays at -1 for as long as the
    // texts are changing.
    for (int r = 0; r <= 8; ++r) um(Steuerung.tvon[r]), um(Steuerung.tbis[r]), um(Steuerung.tstep[r]), um(Steuerung.tstep2[r]);
    Umrechnen = 0;
}

void Dododeru::SetzeTyp(int16_t index)
{
    Steuerung.Combo1 = index;
    Typ = index;
    auto zeige = [&](int von, int bis, bool an) {
        for (int r = von; r <= bis; ++r) Steuerung.ZeileSichtbar[r] = an;
    };
    // The visible rows follow the values Profil uses: type 1 hides row 3 but shows 4 and 5, and
    // type 2 shows everything up to row 6. Index -1 leaves rows 0 to 9 as they were. Rows 14 and
    // 15 are shown for every type.
    switch (index) {
    case -1: zeige(10, 13, false), zeige(16, 16, false); break;
    case 0: zeige(0, 1, true), zeige(2, 13, false), zeige(16, 16, false); break;
    case 1: zeige(0, 2, true), zeige(3, 3, false), zeige(4, 5, true), zeige(6, 13, false), zeige(16, 16, false); break;
    case 2: zeige(0, 6, true), zeige(7, 13, false), zeige(16, 16, false); break;
    case 3: case 5: zeige(0, 8, true), zeige(9, 13, false), zeige(16, 16, false); break;
    default: zeige(0, 16, true); break;
    }
    zeige(14, 15, true);
    Bearbeitung = {0, 1};
}

void Dododeru::SetzeOptiSatz(int16_t n)
{
    Steuerung.Check26Sichtbar = false;
    OptiSatzNr = n;
    OptiDatei = "WAOpti0_" + IStr(n) + ".dat";
    // Number and file name are kept even when the file does not exist. Check26 appears only when
    // the file is there and the question was answered with yes.
    if (DateiDa(OptiDatei) == 0) return;
    if (FrageOptiDatei && FrageOptiDatei()) {
        if (OptiGrenzenLesen) OptiGrenzenLesen();
        Steuerung.Check26Sichtbar = true;
    }
}

void Dododeru::Combo4Entfernen()
{
    auto& c = Steuerung.Combo4;
    auto it = std::find(c.begin(), c.end(), Steuerung.Combo4Text);
    if (it == c.end()) return;
    const std::size_t i = static_cast<std::size_t>(it - c.begin());
    c.erase(it);
    // The entry before the removed one is chosen next. Removing the first entry leaves the text
    // empty even if others remain, and Neuzeichnen then draws from the parameters.
    Steuerung.Combo4Text = i > 0 ? c[i - 1] : std::string();
}

// ---- commands

std::string Dododeru::Systemdatei() const
{
    // An index outside WPOrdner gives an empty folder name instead of reading past the table.
    const int16_t wp = BacktestWP();
    const std::string ordner = wp >= 0 && wp < static_cast<int16_t>(WPOrdner.size()) ? WPOrdner[wp] : "";
    return Basispfad + PfadTeil(ordner, 1, 0) + ".WOP";
}

void Dododeru::Laden()
{
    if (KurseLaden) KurseLaden();
    else LadeTicks();
}

void Dododeru::zurueckZurOptimierung()
{
    Echtzeit = false;
    Laden();
    combo4Klick();
    SignalGesehen = 0;
}

void Dododeru::AbbruchKlick()
{
    Abbruch = -1;
    // The system is saved before the window closes, and after a running computation has yielded.
    // Geschlossen is set ahead of the callback, so code reached from there already finds it.
    Nachher([this] {
        SpeichereSystem(Systemdatei());
        Geschlossen = true;
        if (Schliessen) Schliessen();
    });
}

// Puts the controls back as after a finished run and sets the depth to zero. Unlike
// RechnungBeendet it discards the waiting steps instead of running them.
void Dododeru::LaufAbgebrochen()
{
    DododeruSteuerung& st = Steuerung;
    st.Command3Sichtbar = false, st.Command2_0Sichtbar = true, st.Check2Aktiv = true, st.Command1Sichtbar = true;
    st.Combo4Sichtbar = true, st.Command30Aktiv = true;
    st.Command2_1 = "Grobdurchlauf";
    Abbruch = 0, BacktestStop = 0;
    BacktestLaeuft = false;
    rechentiefe_ = 0;
    ausstehend_.clear();
}

void Dododeru::AktuellKlick()
{
    Nachher([this] {
        core::StepWith([](const core::RuntimeError&) { return std::string(); }, [&] {
            // A range without a start looks for the tick at today's date plus the hour in Text21:
            // 9 gives 9 / 24 = 0.375 of a day, which is 9:00. If TickVon is still 0 after that,
            // nothing is reloaded.
            if (Bereich.TickVon == 0) {
                int32_t satz = 0;
                TickSatz t{};
                suche_tick(BacktestWP(), core::clock::Date() + core::Val(Steuerung.Text21) / 24.0, 2, satz, t);
                Bereich.TickVon = satz;
            }
        });
        Bereich.BisZeit = core::clock::Now();
        const int16_t wp = Bereich.WPNr;
        if (wp >= 0 && wp < static_cast<int16_t>(WPTabelle.size())) Bereich.TickBis = WPTabelle[wp].TickZeiger;
        if (Bereich.TickVon == 0) return;
        if (Steuerung.Combo3 != 0) LetzterVon = 0;
        zurueckZurOptimierung();
    });
}

void Dododeru::LoadListKlick()
{
    const int16_t wp = DatenWP;
    const std::string ordner = wp >= 0 && wp < static_cast<int16_t>(WPOrdner.size()) ? WPOrdner[wp] : "";
    std::string name = PfadTeil(ordner, 1, 0) + ".woe";
    DateiDialog("Ergebnisdatei Laden", Arbeitsordner, "Ergebnisdateien|*.woe", name, 0);
    // A cancelled dialog or a missing file leaves the present Combo4 untouched, since it is
    // emptied only further down.
    if (name.empty() || DateiDa(name) == 0) return;
    // One result a value, each no longer than a text line; a value with control characters is passed over.
    core::Lesebericht r(name, kErgebnisBytes);
    Steuerung.Combo4.clear();
    std::string f;
    while (r.Text(f))
        if (r.Genommen()) Steuerung.Combo4.push_back(f);
    LeseberichtMelden(r, "Ergebnisse", LeseFolge::ZeilenUebergangen);
}

void Dododeru::StopAlarmKlick()
{
    SignalGesehen = core::clock::Now();
    Steuerung.Command12Sichtbar = false;
}

void Dododeru::GoKlick()
{
    Nachher([this] {
        LetzterVon = 0;
        zurueckZurOptimierung();
    });
}

void Dododeru::ResetKlick()
{
    // zeichnen loads stored graph settings only while ResetLauf is 0, so the flag must surround
    // the redraw.
    ResetLauf = -1;
    killif(Basispfad + "dododeru.prm");
    Neuzeichnen();
    ResetLauf = 0;
}

void Dododeru::AutosignalStopKlick()
{
    Echtzeit = false;
    Steuerung.Frame4Sichtbar = false;
    Steuerung.Command6 = "-> Realtime";
}

void Dododeru::BacktestKlick()
{
    Steuerung.Check29 = 0;
    DododeruPausen = 0;
    // BeendenKlick restores this copy of the range, so it has to be taken before a backtest
    // changes Bereich.
    BereichMerk = Bereich;
    Steuerung.Frame1Sichtbar = false, Steuerung.Frame5Sichtbar = true;
    if (Steuerung.Text11.empty()) {
        Steuerung.Text11 = "010100";
        Steuerung.Text12 = DatumTTMMJJ();
    }
}

void Dododeru::BeendenKlick()
{
    Nachher([this] {
        Steuerung.Frame1Sichtbar = true, Steuerung.Frame5Sichtbar = false;
        // The range comes back first, because the security number is taken from it and the loading
        // that follows should see both.
        Bereich = BereichMerk;
        GF_WPNr = Bereich.WPNr;
        Laden();
        startkurseintragen();
    });
}

}  // namespace tix

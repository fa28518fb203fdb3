/*
 * Turns the main window's events into changes of the shared TesterModel, then passes them on to
 * the optimiser, chart and result windows through Nachbarn and to the window itself through the
 * Fensterseite callbacks. The start runs EinzigeInstanz, Laden and Gestartet in that order, and
 * Gestartet enables the DDE poll last. Range edits reach the model at each change of the text, but
 * old results are dropped and the chart is redrawn only when the box is left. Timer2 polls for
 * macro requests and leaves refilling the system list to the one-shot Timer1.
 */
#include "apps/tester/frame/main_form_logic.h"

#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/printer_font.h"
#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/settings_file.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/quote_lists.h"
#include "apps/tester/quotes/quote_loading.h"
#include "apps/tester/systems/system_store.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_finder.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "formats/hapl_meldung.h"

#include <algorithm>
#include <cmath>

namespace trev {

namespace {

// Calls a window callback only when one is set. Calling an empty std::function would throw, so the
// logic can also run without a window.
template <class F, class... A>
void mf_ruf(const std::function<F>& f, A&&... a)
{
    if (f) f(std::forward<A>(a)...);
}

// Reads a range box as a bar number from 1 to 2147483647. The value starts at 0, so text whose
// conversion fails ends as 1 after the clamp; "2.5" rounds half to even and gives 2. The clamp
// also has to precede the cast, which is undefined for a double outside int32_t.
int32_t mf_bereichswert(const std::string& text)
{
    double v = 0;
    core::Quiet([&] { v = core::RoundHalfEven(core::Val(text)); });
    v = std::clamp(v, 1.0, 2147483647.0);
    return static_cast<int32_t>(v);
}

// Strips blanks at both ends, not tabs: " 34 " gives "34". Text of blanks alone gives an empty
// string, which SystemGewaehlt takes as "no chart kinds stored".
std::string mf_ohneRand(const std::string& t)
{
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

}  // namespace

// The list handlers keep this object's address, so it must stay in place for as long as the
// model's lists can call them. The filter and quote file handlers drop the index because their
// methods read the list's text instead.
MainformLogik::MainformLogik(TesterModel& m, Nachbarn& n) : m_(m), n_(n)
{
    m_.Filterliste.gewaehlt = [this](int) { FilterGewaehlt(); };
    m_.Kursliste.gewaehlt = [this](int) { KursdateiGewaehlt(); };
    m_.Systemliste.gewaehlt = [this](int i) { SystemGewaehlt(i); };
    m_.Systemwahl.gewaehlt = [this](int i) { SystemauswahlGewaehlt(i); };
    m_.Stopliste.gewaehlt = [this](int i) { StopsetGewaehlt(i); };
}

bool MainformLogik::EinzigeInstanz()
{
    if (SucheFenster("TREVALON-32") != 0) {
        Meldung("Trevalon kann nur einmal laufen !");
        return false;
    }
    m_.HauptprogrammAktiv = SucheFenster(formats::HaplMeldung::kHauptCaptionPrefix) != 0 ? 1 : 0;
    return true;
}

void MainformLogik::Grundwerte()
{
    m_.einst.ChartArtenA = "C";
    m_.einst.ChartArtenB = "34";
    // Entry 0 only fills the place: the loop starts at 1, so window colour 0 keeps its present
    // value.
    const int32_t farben[13] = {m_.einst.Fensterfarben[0], 0x000000, 0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF, 0xFF00FF,
                                0xFFFF00, 0x808080, 0x808080, 0x808080, 0x808080, 0x000000};
    for (int i = 1; i <= 12; ++i) m_.einst.Fensterfarben[static_cast<size_t>(i)] = farben[i];
    m_.TradefensterBreite = 50;
    m_.melde(Aenderung::Einstellungen);
}

// Most steps run under core::Quiet on their own, so that an error in one does not end the start.
// The order matters: Grundwerte comes before Einstellungen, so whatever the latter sets replaces
// the defaults, and SystemNr is used for the selection only after the list has been filled.
void MainformLogik::Laden(const std::string& kommandozeile)
{
    auto schritt = [](const std::function<void()>& f) { core::Quiet(f); };
    m_.einst.SkinNummer = 1;
    m_.LogBasis = static_cast<float>(std::log(10.0));
    m_.WindowsOrdner = core::fs::CurrentFolder();
    m_.NeueShell = -1;
    // The system store: the folders are made with TREVALON itself, so an empty folder works.
    for (int n = 1; n <= 120; ++n) schritt([&] { core::fs::MakeDirs(SystemOrdner(n)); });
    m_.Systemnamen.fill(std::string());
    schritt([&] {
        DruckerFontLaden(m_);
        DruckerFontSetzen(m_);
    });
    schritt([&] { LiesFixComm(m_); });
    m_.Diagnose = Existiert(m_.WindowsOrdner + "k_tovi.dat") == -1 ? 1 : 0;
    m_.MakroZeilen[1] = std::max<int16_t>(m_.MakroZeilen[1], 100);
    m_.fenster = Fensterlage{0, 0, 0, m_.BildschirmHoehe, m_.BildschirmBreite};
    m_.einst.TageslinienAnzeigen = 1;
    m_.einst.PfeileAnzeigen = 1;
    m_.StopAnfrage[1] = 15;
    Grundwerte();
    mf_ruf(fenster.zeigen);
    schritt([&] { m_.Filterliste.fuelle(LiesFilterliste()); });
    schritt([&] { LiesSystemnamen(m_); });
    m_.Systemliste.fuelle(FuelleSystemliste(m_, true));
    m_.melde(Aenderung::Listen);
    // List indices count from 0 and systems from 1: system 5 is index 4, and a SystemNr of 0 still
    // selects the first entry.
    m_.Systemliste.waehle(std::max(0, m_.SystemNr - 1));
    schritt([&] { Einstellungen(m_); });
    m_.melde(Aenderung::Einstellungen);
    m_.Stopliste.fuelle(FuelleStopliste());
    m_.Stopliste.waehle(0);
    m_.melde(Aenderung::Listen);
    m_.Filterliste.waehle(0);
    StarteMakrodatei(kommandozeile);
    // Set only after the command line's macro has been started, since Groesse arranges the child
    // windows only once this is 1.
    m_.StartFertig = 1;
    n_.oeffne("capture");
}

void MainformLogik::Gestartet()
{
    m_.setzeCaption(TesterCaption());
    m_.Hilfedatei = "TREVALON.HLP";
    m_.Ddelabel.clear();
    m_.melde(Aenderung::Dde);
    m_.setzeStatus("READY");
    mf_ruf(fenster.timer2);
}

void MainformLogik::FilterGewaehlt()
{
    core::Quiet([&] { m_.Kursliste.fuelle(FuelleKursliste(m_.Filterliste.text)); });
    m_.Kursliste.text = "Auswahl...";
    m_.melde(Aenderung::Listen);
}

void MainformLogik::KursdateiGewaehlt()
{
    KurseLaden();
    if (n_.optimierer->offen()) n_.optimierer->setzeStopflag(0);
    else n_.optimierer->zeigen();
}

void MainformLogik::zeichneChart()
{
    if (n_.chart->offen()) {
        n_.chart->fadenkreuzLoeschen();
        n_.chart->zeichne(m_.VonBar, m_.BisBar - m_.VonBar + 1, m_.ErgebnisImChart);
    } else {
        n_.chart->zeigen();
    }
}

void MainformLogik::KurseLaden()
{
    m_.TradeAnzahl = 0;
    LadeKursdatei(m_, m_.Kursliste.text);
    if (!m_.FixCommPraefix.empty()) {
        m_.OprName = m_.FixCommPraefix;
        core::Quiet([&] { LiesOPRDatei(SystemOrdner(m_.SystemNr) + m_.OprName + ".OPR", m_.AktSystem); });
    }
    // While this is 1, Anordnen places the windows but does not redraw the chart, so a resize
    // during the opening of the windows causes no extra drawing. The chart is drawn or opened once
    // by zeichneChart.
    m_.LadeLaeuft = 1;
    n_.optimierer->zeigen();
    zeichneChart();
    n_.SchliesseErgebnisse(1);
    m_.LadeLaeuft = 0;
    m_.melde(Aenderung::Bereich);
}

void MainformLogik::VonGeaendert(const std::string& text)
{
    bereichGeaendert_ = true;
    m_.RangeVonText = text;
    m_.VonBar = std::min(mf_bereichswert(text), m_.kurse.AnzahlBars);
}

void MainformLogik::BisGeaendert(const std::string& text)
{
    bereichGeaendert_ = true;
    m_.RangeBisText = text;
    m_.BisBar = std::min(mf_bereichswert(text), m_.kurse.AnzahlBars);
}

void MainformLogik::VonVerlassen()
{
    if (!bereichGeaendert_) return;
    bereichGeaendert_ = false;
    // Widened to 64 bits before subtracting. A range that is too long keeps its end and moves its
    // start: with bars 1 to 25000000 the start becomes 15000001, which leaves 10000000 bars.
    if (static_cast<int64_t>(m_.BisBar) - m_.VonBar > 10000000) {
        m_.VonBar = m_.BisBar - 9999999;
        m_.RangeVonText = core::StrTrim(m_.VonBar);
    }
    bereichUebernehmen();
}

// Common end of both range boxes. The result flags are cleared before drawing because zeichne
// receives ErgebnisImChart, and results of the old range must not appear over the new one. Both
// ends count: bars 101 to 200 are drawn as 100 bars.
void MainformLogik::bereichUebernehmen()
{
    m_.ErgebnisGueltig = 0;
    m_.ErgebnisImChart = 0;
    n_.chart->fadenkreuzLoeschen();
    if (!n_.chart->offen()) n_.chart->zeigen();
    n_.chart->zeichne(m_.VonBar, m_.BisBar - m_.VonBar + 1, m_.ErgebnisImChart);
    n_.SchliesseErgebnisse(1);
    m_.melde(Aenderung::Bereich);
}

void MainformLogik::BisVerlassen()
{
    if (!bereichGeaendert_) return;
    const int32_t v = mf_bereichswert(m_.RangeBisText);
    // Here the start stays and the end gives way, to the smallest of the typed value, the last
    // loaded bar and start + 9999999. The sum is formed in 64 bits so that a high start cannot
    // overflow. The box text is then rewritten to show the bar really used.
    m_.BisBar = static_cast<int32_t>(std::min<int64_t>({int64_t{m_.VonBar} + 9999999, m_.kurse.AnzahlBars, v}));
    m_.RangeBisText = core::StrTrim(m_.BisBar);
    bereichGeaendert_ = false;
    bereichUebernehmen();
}

// Loads the system of a list index, where index 0 is system 1. The record is built up in satz
// first, with the OPR file read over it, and only then copied to AktSystem and Arbeitssystem, so
// both start out equal.
void MainformLogik::SystemGewaehlt(int index)
{
    n_.SchliesseErgebnisse(1);
    m_.SystemNr = static_cast<int16_t>(index + 1);
    m_.OprName.clear();
    SystemSatz satz;
    bool gibt = false;
    core::Quiet([&] { gibt = n_.ablage->LiesSystem(m_.SystemNr, satz); });
    if (gibt && !m_.FixCommPraefix.empty()) {
        const std::string opr = SystemOrdner(m_.SystemNr) + m_.FixCommPraefix + ".OPR";
        core::Quiet([&] {
            if (LiesOPRDatei(opr, satz)) m_.OprName = opr;
        });
    }
    m_.AktSystem = satz;
    m_.Systemnamen[static_cast<size_t>(m_.SystemNr)] = satz.Name;
    if (!m_.kurse.KursdateiName.empty()) mf_ruf(fenster.kommentar, satz.Name);
    m_.Arbeitssystem = m_.AktSystem;
    // A free number has no chart kinds of its own; the current ones stay.
    if (gibt && !mf_ohneRand(satz.ChartartenA).empty()) m_.einst.ChartArtenA = mf_ohneRand(satz.ChartartenA);
    if (gibt && !mf_ohneRand(satz.ChartartenB).empty()) m_.einst.ChartArtenB = mf_ohneRand(satz.ChartartenB);
    m_.melde(Aenderung::System);
}

void MainformLogik::Selektiv(bool an)
{
    m_.Selektiv = an ? 1 : 0;
    if (an) SelektionBearbeitet();
    m_.melde(Aenderung::Listen);
}

void MainformLogik::SystemauswahlGewaehlt(int index)
{
    if (index < 0 || index >= m_.Systemwahl.anzahl()) return;
    // The entry's leading number decides, not its position in the selection: an entry beginning
    // with 17 selects index 16 of the full system list.
    const int nummer = static_cast<int>(FuehrendeZahl(m_.Systemwahl.eintraege[static_cast<size_t>(index)]));
    m_.Systemliste.waehle(nummer - 1);
    n_.optimierer->setzeStopflag(0);
}

void MainformLogik::SelektionBearbeitet()
{
    LiesSystemauswahl(m_);
    m_.melde(Aenderung::Listen);
    if (m_.Systemwahl.anzahl() > 0) m_.Systemwahl.waehle(0);
}

void MainformLogik::StopsetGewaehlt(int index)
{
    // Entry 0 stands for working without a stop set; the other entries are names of stop files.
    if (index == 0) {
        m_.StopsetAktiv = 0;
        m_.StopsetName.clear();
    } else {
        m_.StopsetAktiv = 1;
        m_.StopsetName = m_.Stopliste.text;
        core::Quiet([&] { n_.ablage->LiesStopdatei(m_.StopsetName, m_.GeladenesStopset); });
    }
    n_.optimierer->setzeStopflag(0);
}

void MainformLogik::ChartArtenA(const std::string& text)
{
    std::string t = text;
    const auto c = t.find('C');
    // Moves the first C to the front and keeps the order of the rest: "12C4" becomes "C124". Text
    // without a C, or already starting with it, stays as typed.
    if (c != std::string::npos && c > 0) t = "C" + t.substr(0, c) + t.substr(c + 1);
    m_.einst.ChartArtenA = t;
    m_.melde(Aenderung::Einstellungen);
    if (n_.chart->offen()) n_.chart->neu();
}

void MainformLogik::ChartArtenB(const std::string& text) { m_.einst.ChartArtenB = text; }

void MainformLogik::Timer1()
{
    const int16_t auftrag = m_.Timer1Auftrag;
    if (auftrag == 1) {
        m_.Systemliste.fuelle(FuelleSystemliste(m_, true));
        m_.melde(Aenderung::Listen);
        m_.Systemliste.waehle(std::max(0, m_.SystemNr - 1));
    } else if (auftrag == 2) {
        KursdateiGewaehlt();
    }
    m_.Timer1Auftrag = 0;
}

void MainformLogik::Timer2()
{
    if (m_.SystemNeuWaehlen == -1) {
        // Cleared first so that the next poll does not repeat the request. Job 1 makes Timer1
        // refill the system list and select the system again.
        m_.SystemNeuWaehlen = 0;
        m_.Timer1Auftrag = 1;
        m_.Systemliste.waehle(m_.SystemNr - 1);
        mf_ruf(fenster.timer1);
    }
    // A DDE request waits in the label until the tester reports READY.
    if (m_.Statuslabel != "READY" || m_.Ddelabel.empty()) return;
    std::string befehl = m_.Ddelabel;
    if (befehl == "QUIT") {
        mf_ruf(fenster.beendenSofort);
        return;
    }
    if (befehl.size() < 4 || befehl.compare(befehl.size() - 4, 4, ".MAK") != 0) befehl += ".MAK";
    // Existence is tested before the folder rule, so a missing file is passed over without a
    // protocol line.
    if (Existiert(befehl) == -1 && DateiErlaubt(befehl) && makroAusfuehren) makroAusfuehren(befehl);
    m_.Ddelabel.clear();
    m_.melde(Aenderung::Dde);
}

bool MainformLogik::DateiErlaubt(const std::string& datei)
{
    if (core::InsideFolder(datei, core::fs::CurrentFolder())) return true;
    m_.protokoll("Datei außerhalb des Programmordners abgelehnt: " + datei);
    return false;
}

void MainformLogik::StarteMakrodatei(const std::string& name)
{
    if (name.empty()) return;
    std::string datei = name;
    // Unlike the DDE poll, which insists on ".MAK", a name with any dot in it is left alone here.
    if (datei.find('.') == std::string::npos) datei += ".MAK";
    if (Existiert(datei) == -1 && DateiErlaubt(datei) && makroAusfuehren) makroAusfuehren(datei);
}

// Gives the chart the upper half, the trade list the lower left quarter and the optimiser the
// lower right. With an inner size of 12000 by 8000 the optimiser goes to 6000, 4000 and measures
// 5996 by 3996. The model's window size serves when no innenmass callback is set. Anordnung is
// counted up and down rather than set, so nested calls stay balanced.
void MainformLogik::Anordnen()
{
    ++m_.Anordnung;
    int32_t w = m_.fenster.Breite, h = m_.fenster.Hoehe;
    mf_ruf(fenster.innenmass, w, h);
    n_.optimierer->anordnen(w / 2, h / 2, w / 2 - 4, h / 2 - 4);
    n_.chart->anordnen(0, 0, w - 4, h / 2 - 4);
    n_.chart->listeAnordnen(0, h / 2, w / 2 - 4, h / 2 - 4);
    if (m_.LadeLaeuft == 0) {
        n_.chart->fadenkreuzLoeschen();
        n_.chart->zeichne(m_.VonBar, m_.BisBar - m_.VonBar + 1, m_.ErgebnisImChart);
    }
    --m_.Anordnung;
}

void MainformLogik::Groesse()
{
    const bool minimiert = fenster.istMinimiert && fenster.istMinimiert();
    if (!minimiert && m_.StartFertig == 1 && m_.kurse.AnzahlBars > 0) Anordnen();
}

void MainformLogik::Entladen()
{
    m_.Programmende = 1;
    // The window goes back to normal before the settings are written, so they are not saved from a
    // minimised or maximised state.
    mf_ruf(fenster.normalisieren);
    // Taken before both saves, because only a changed count shows that one of them reported an
    // unwritten file.
    const int genannt = tix::NichtGeschriebenGenannt();
    SchreibEinstellungen(m_);
    DruckerFontSichern(m_);
    // A file these saves could not write is named before the tester goes, not after.
    if (tix::NichtGeschriebenGenannt() != genannt) tix::HinweisAbwarten();
}

}  // namespace trev

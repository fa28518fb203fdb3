// The logic of the tester's main window `Mainform`: the start procedure, the load handler, the
// events of the selection bar, the range boxes, the two timers (one-shot jobs, DDE poll), the
// arrangement of the child windows and the closing. The window class only forwards its events
// here and shows what the model holds.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace trev {

struct TesterModel;
struct Nachbarn;

// What the logic asks of the window and the process around it; defaults do nothing.
struct Fensterseite {
    std::function<void()> zeigen;
    std::function<void(bool)> minimiert;         // ICON: true minimised, false normal
    std::function<void()> beendenSofort;         // QUIT and EXIT: the process ends, nothing written
    std::function<void(bool)> makroLaeuft;       // menu: "&Abbrechen" shown, "&Ausführen"/"&Erzeugen" hidden
    std::function<void()> timer1;                // enables the one-shot Timer1
    std::function<void()> timer2;                // enables the DDE poll
    std::function<void()> makrolisteZeigen;      // the macro window (opened when needed)
    std::function<void(const std::string&)> kommentar;  // the comment window with the system's name
    std::function<void(int32_t&, int32_t&)> innenmass;  // inner width and height, twips
    std::function<void()> normalisieren;         // a minimised or maximised window set back to normal
    std::function<bool()> istMinimiert;
};

class MainformLogik {
public:
    MainformLogik(TesterModel& m, Nachbarn& n);

    Fensterseite fenster;
    // Runs a macro file (the macro interpreter sets it).
    std::function<void(const std::string&)> makroAusfuehren;

    // ---- start-up
    // Step 1 of the start: false (after the notice) when another tester is running.
    bool EinzigeInstanz();
    void Grundwerte();
    // The load handler, with the command line as a macro file name.
    void Laden(const std::string& kommandozeile);
    // Steps 4 to 6 of the start: caption, help file, READY, the DDE poll on.
    void Gestartet();

    // ---- the selection bar
    void FilterGewaehlt();                  // Combo4 and "!"
    void KursdateiGewaehlt();               // Combo1
    void KurseLaden();                      // Command1
    void VonGeaendert(const std::string& text);
    void VonVerlassen();
    void BisGeaendert(const std::string& text);
    void BisVerlassen();
    void SystemGewaehlt(int index);         // Combo2
    void Selektiv(bool an);                 // Check1
    void SystemauswahlGewaehlt(int index);  // Combo5
    void SelektionBearbeitet();             // after "Sel.Edit"
    void StopsetGewaehlt(int index);        // Combo3
    void ChartArtenA(const std::string& text);  // Text3
    void ChartArtenB(const std::string& text);  // Text4

    // ---- timers, arrangement, closing
    void Timer1();
    void Timer2();
    void StarteMakrodatei(const std::string& name);
    void Anordnen();
    void Groesse();
    void Entladen();
    // The rule of macro and DDE files: inside the tester's folder or below, else refused with a
    // protocol line.
    bool DateiErlaubt(const std::string& datei);

private:
    void zeichneChart();
    void bereichUebernehmen();
    TesterModel& m_;
    Nachbarn& n_;
    bool bereichGeaendert_ = false;
};

}  // namespace trev

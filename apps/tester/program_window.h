// The tester as one assembled program: model, neighbours, main window, result windows, system
// windows and optimiser window wired together as trev32 runs them. main.cpp and the tests that
// drive the whole program in one process build it the same way.
#pragma once
#include <memory>
#include <string>

namespace trev {

struct TesterModel;
struct Nachbarn;
class MainformLogik;
class Makrointerpreter;
class Mainform;
class Ergebnisfenster;
class Optimierungsfenster;

class Testerprogramm {
public:
    Testerprogramm();
    ~Testerprogramm();
    Testerprogramm(const Testerprogramm&) = delete;
    Testerprogramm& operator=(const Testerprogramm&) = delete;

    // The single-instance test, the windows, the load with the command line (a macro file name)
    // and the start. False when nothing is left to run: another instance runs, or the macro
    // ended the program (EXIT, QUIT).
    bool Starten(const std::string& kommandozeile);
    // The event loop until the main window closes; its exit code.
    int Ausfuehren();
    // Set by QUIT and EXIT.
    bool Beendet() const { return beendet_; }

    TesterModel& modell() { return *modell_; }
    Nachbarn& nachbarn() { return *nachbarn_; }
    MainformLogik& logik() { return *logik_; }
    Mainform* hauptfenster() { return form_.get(); }
    Ergebnisfenster* ergebnisse() { return ergebnisse_.get(); }
    Optimierungsfenster* optimierer() { return optimierer_.get(); }

private:
    struct Rest;
    std::unique_ptr<TesterModel> modell_;
    std::unique_ptr<Nachbarn> nachbarn_;
    std::unique_ptr<MainformLogik> logik_;
    std::unique_ptr<Makrointerpreter> makro_;
    std::unique_ptr<Mainform> form_;
    std::unique_ptr<Ergebnisfenster> ergebnisse_;
    std::unique_ptr<Optimierungsfenster> optimierer_;
    std::unique_ptr<Rest> rest_;
    bool beendet_ = false;
};

}  // namespace trev

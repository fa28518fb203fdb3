// The optimiser window `Optimierung`: the result list, the status line and the two rows of
// buttons over the logic of `Optimierer`. It is the frame's OptimiererFenster: the menu, the
// quote-file choice and the macro interpreter open it, and its load runs a macro's block.
#pragma once
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/optimiser/optimiser.h"

#include <memory>

class QMdiArea;
class QWidget;

namespace trev {

class Makrointerpreter;
class OptimierungForm;

class Optimierungsfenster : public OptimiererFenster {
public:
    Optimierungsfenster(TesterModel& m, Nachbarn& n, QMdiArea* mdi, Makrointerpreter* makro);
    ~Optimierungsfenster() override;

    bool offen() const override;
    void zeigen() override;
    void schliessen() override;
    void setzeStopflag(int16_t wert) override { logik.stopflag = wert; }
    void einstellZeile(const std::string& text) override;
    void listenschrift(int16_t groesse) override;
    void ergebnisseLeeren() override;
    void diagrammSchliessen() override;
    void anordnen(int32_t links, int32_t oben, int32_t breite, int32_t hoehe) override;

    Optimierer logik;
    OptimierungForm* form() const { return form_; }
    // The 2D diagram: opened, or asked to redraw when it is open.
    void zeigeDiagramm();
    QWidget* diagramm() const { return diagramm_; }

private:
    TesterModel& m_;
    Nachbarn& n_;
    QMdiArea* mdi_;
    OptimierungForm* form_ = nullptr;
    QWidget* diagramm_ = nullptr;
};

}  // namespace trev

class QWidget;
namespace trev {
// Registers the range editor as the form "OptiEdit" (modal, owned by besitzer).
void RegistriereBereichseditor(TesterModel& m, Nachbarn& n, QWidget* besitzer);
// Registers the optimiser's dialogs by name: "OptiExtra" and "stopoptimierung" (modal,
// owned by besitzer), and the result list overview "listview" (in the work area mdi).
void RegistriereOptimiererformen(TesterModel& m, Nachbarn& n, Optimierungsfenster& o, QWidget* besitzer,
                                 QMdiArea* mdi = nullptr);
}  // namespace trev

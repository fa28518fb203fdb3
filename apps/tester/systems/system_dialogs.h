// The system windows of the tester: the stop editor `StopEdit` with the stop-set choice
// `stopauswahl`, the system editor `Systemedit`, the fixed-commission editor `Globalcom`, the
// import `allimport`, the selection `SelektivEdit`, the duplicate report `doppel`, the list of
// price fields `Zeigverwendetekurse`, the run-time windows `Systemvergleichen` and `syszeit1`
// and the result-file comparison `vergleich`. RegistriereSystemfenster makes them the forms the
// main window's menus open by name.
#pragma once
#include <string>
#include <vector>

class QMdiArea;
class QWidget;

namespace trev {

struct TesterModel;
struct Nachbarn;

// Shows StopEdit modal on StopBearbeitung (the callers prepare it as their contract says).
void ZeigeStopEdit(QWidget* parent, TesterModel& m);
// The contracts: a system's own stops written on closing (from the main window and stopauswahl),
// and a named set read, edited, written and chosen again.
void StopsDesSystemsBearbeiten(QWidget* parent, TesterModel& m, Nachbarn& n);
void StopsetBearbeiten(QWidget* parent, TesterModel& m, Nachbarn& n, const std::string& eintrag);
void ZeigeStopauswahl(QWidget* parent, TesterModel& m, Nachbarn& n);
void ZeigeSystemedit(QWidget* parent, TesterModel& m, Nachbarn& n);
void ZeigeGlobalcom(QWidget* parent, TesterModel& m);
void ZeigeAllimport(QWidget* parent, TesterModel& m);
void ZeigeSelektivEdit(QWidget* parent, TesterModel& m);
void ZeigeDoppel(QWidget* parent, TesterModel& m, const std::vector<std::string>& zeilen);

void RegistriereSystemfenster(TesterModel& m, Nachbarn& n, QWidget* haupt, QMdiArea* mdi);

}  // namespace trev

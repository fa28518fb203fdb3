// The tester's dialogs and tool windows opened from the main window: settings `Einstell`, about,
// colours `Farbwahl`, the filter editor `auswahledit`, quote-file deletion `kursweg`, the printer
// font dialog, the macro builder `Dauerlauf`, the quote-file workshop `Kursx` and the record
// editor `kursedit`; and `FormFarben`, which colours a window from the tester's colour table.
#pragma once
#include <cstdint>

class QWidget;

namespace trev {

struct TesterModel;
struct Nachbarn;
class MainformLogik;

void FormFarben(QWidget* form, TesterModel& m);
void ZeigeEinstell(QWidget* parent, TesterModel& m, Nachbarn& n);
void ZeigeAbout(QWidget* parent, TesterModel& m);
void ZeigeFarbwahl(QWidget* parent, TesterModel& m);
void FilterlisteBearbeiten(QWidget* parent);
void ZeigeKursweg(QWidget* parent, TesterModel& m);
void DruckerFontWahl(QWidget* parent, TesterModel& m, int16_t festeBreite);
void ZeigeDauerlauf(QWidget* parent, TesterModel& m, Nachbarn& n);
void ZeigeKursx(QWidget* parent, TesterModel& m, MainformLogik& logik);
void ZeigeKursedit(QWidget* parent, TesterModel& m, MainformLogik& logik);

}  // namespace trev

// The dialog "Markierungslinie": a horizontal "SL:" line in the active chart at the high or the
// low of the last ticks, or at a typed level; a new line replaces the security's earlier one.
#pragma once
#include <QDialog>

#include <cstdint>
#include <string>

#include "core/form_placement.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tix {

extern int32_t MarkierTicks;        // ticks searched, 20
extern int16_t MarkierSchliessen;   // close after drawing, 1
extern int16_t MarkierBreite;       // width list index; the width is index + 1
extern int16_t MarkierAuftrag;      // 0 show, 1 upper line at once, 2 lower line at once

struct MarkierWerte {
    float hoch = 0, tief = 0, letzter = 0;
    int32_t satzHoch = 0, satzTief = 0;
};
// High and low of the last `ticks` ticks of window n's security.
MarkierWerte markier_ermitteln(int16_t n, int32_t ticks);
// The "SL:" line of window n at `kurs` from tick record `anker` to the newest tick.
void markier_zeichnen(int16_t n, float kurs, int32_t anker);

class Waagerecht : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit Waagerecht(QWidget* parent = nullptr);
    void Initskin() override;

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2[2]{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2[2]{};
    QPushButton* Command3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo1 = nullptr;

    void ermitteln();
    void zeichnen(int r);
    void erster_tick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    MarkierWerte werte_;
};

// The main window's "&Waagerechte Markierungslinie" (m723_Click).
void m723_Click();

}  // namespace tix

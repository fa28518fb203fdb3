// The picture export window "Grafik Export": the target folder, the interval, the windows and
// formats of the timed export, its one-second timer and the log of written files. The job
// editor and the header-strip controls are not part of it yet; their values come from the
// settings files.
#pragma once
#include <QWidget>

#include <cstdint>
#include <memory>

#include "addons/pictures/export_run.h"
#include "core/form_placement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tix {

extern int16_t CaptureFensterOffen;

// The interval in seconds of list entry i (5, 10, 20, 30, 60, 120).
int32_t capture_intervall_sekunden(int16_t index);

class CaptureTimer : public QWidget, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit CaptureTimer(QWidget* parent = nullptr);
    ~CaptureTimer() override;
    void Initskin() override;

    QLineEdit* Text1 = nullptr;       // target folder
    QComboBox* Combo1 = nullptr;      // interval
    QListWidget* List1 = nullptr;     // windows
    QListWidget* List2 = nullptr;     // log
    QCheckBox* CheckTimer = nullptr;  // "Timer AKTIV"
    QCheckBox* CheckFormat[3]{};      // BMP, GIF, JPG
    QRadioButton* OptionAlle = nullptr;
    QRadioButton* OptionNacheinander = nullptr;
    QPushButton* CommandSofort = nullptr;
    QLabel* Label5 = nullptr;
    QTimer* Timer1 = nullptr;

    void merkdaten();
    void tick();
    void sofort();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    ExportOptionen optionen() const;
    void timer_schalten(bool an);
    ExportZustand zustand_;
    int32_t sekunden_ = 0;
};

void ZeigeCaptureTimer();
// Closes the window (which saves its settings) while it is open; at the program's end.
void CaptureTimerSchliessen();

}  // namespace tix

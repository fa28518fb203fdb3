// The picture export window "Grafik Export": the job editor (name, header, size and variants of
// each window), the header strip and crop settings with the strip's font, the target folder,
// interval, windows and formats of the timed export, its one-second timer with the hold-back by
// visible windows, and the log of written files.
#pragma once
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "addons/pictures/export_run.h"
#include "core/form_placement.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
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
// The first of the first ten names of the ";" list whose window is visible ("" = none).
std::string capture_sperrfenster(const std::string& liste, const std::function<bool(const std::string& name)>& sichtbar);
// Whether one of the suite's own windows whose caption begins with the name (any case) is
// visible: the program's top-level windows and the windows on the message bus.
bool capture_fenster_sichtbar(const std::string& name);

class CaptureTimer : public QWidget, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit CaptureTimer(QWidget* parent = nullptr);
    ~CaptureTimer() override;
    void Initskin() override;

    // Frame1, job editor
    QListWidget* List1 = nullptr;
    QLineEdit* Text2 = nullptr;  // "Filename:"
    QLineEdit* Text3 = nullptr;  // "Header:"
    QLineEdit* Text4 = nullptr;  // "Breite/Höhe:"
    QLineEdit* Text5 = nullptr;
    std::array<QCheckBox*, 3> Check7{};  // "A) Original", "B) Header", "C) Ausschnitt"
    QLineEdit* Text6 = nullptr;  // von
    QLineEdit* Text7 = nullptr;  // bis
    QPushButton* Command4 = nullptr;  // "alle Charts so einstellen"
    std::array<QPushButton*, 2> Command7{};  // "alle aus", "alle an"
    QPushButton* Command8 = nullptr;  // "alle an/aus"
    // Frame4, strip and crop
    QCheckBox* Check5 = nullptr;   // "Uhrzeit im Header A) und B)"
    QCheckBox* Check8 = nullptr;   // "echten Fenstertext verwenden"
    QLineEdit* Text13 = nullptr;   // prefix B
    QLineEdit* Text12 = nullptr;   // prefix C
    QLineEdit* Text9 = nullptr;    // "Rahmenbreite"
    QLineEdit* Text10 = nullptr;   // "Leistenhöhe"
    QLabel* Picture4 = nullptr;    // strip font sample
    std::array<QLineEdit*, 4> Text11{};  // oben, unten, links, rechts weg
    QPushButton* Command10 = nullptr;  // "Änderungen übernehmen"
    // Frame2, run
    QCheckBox* Check1 = nullptr;   // "Timer AKTIV"
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QRadioButton* Option1 = nullptr;  // "alle auf einmal"
    QRadioButton* Option2 = nullptr;  // "nacheinander"
    QCheckBox* Check2 = nullptr;   // "Set Focus"
    QCheckBox* Check3 = nullptr;   // "VELTRAX immer OBEN"
    QCheckBox* Check4 = nullptr;   // "kein Export wenn Fenster:"
    QLineEdit* Text8 = nullptr;
    std::array<QCheckBox*, 3> WLCheck1{};  // BMP, GIF, JPG
    QLineEdit* Text14 = nullptr;   // JPEG quality
    QCheckBox* WLCheck2 = nullptr; // "Dateinamen bestätigen"
    QLineEdit* Text1 = nullptr;    // target folder
    QPushButton* Command3 = nullptr;  // "&?"
    QPushButton* Command1 = nullptr;  // "Sofort Capture"
    QPushButton* Command9 = nullptr;  // "1 Minute Ruhe !"
    QPushButton* Command5 = nullptr;  // "Größen jetzt anwenden"
    QPushButton* Command6 = nullptr;  // "Default"
    QPushButton* Command2 = nullptr;  // "&X"
    QListWidget* List2 = nullptr;
    QTimer* Timer1 = nullptr;

    void ShowPara();
    void TakePara();
    void merkdaten();
    void take();
    void zeige_job(int eintrag);
    void alle_charts_einstellen();
    void groessen_anwenden();
    void schrift_klick();
    void tick();
    void sofort();
    void timer_klick();

    int32_t Sekunden = 0;
    int32_t Intervall = 60;
    int16_t AktEintrag = -1;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ExportOptionen optionen() const;
    void muster_malen();
    void alle_waehlen(bool an);
    ExportZustand zustand_;
    int16_t umschalter_ = 0;
    // The strip font sample's values, as the picture box held them.
    std::string schrift_;
    float groesse_ = 0;
    bool fett_ = false;
    int32_t hinter_ = 0, vorder_ = 0;
};

void ZeigeCaptureTimer();
// Closes the window (which saves its settings) while it is open; at the program's end.
void CaptureTimerSchliessen();

}  // namespace tix

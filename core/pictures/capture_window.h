// The window "Capture": the main window or the program's active window as a picture, at once or
// three seconds after a box is closed; printed fitted to the page, saved as BMP or put on the
// clipboard. bild_drucken is also the fitted print of the other picture printers.
#pragma once
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "core/form_placement.h"

class QImage;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTimer;

namespace tix {

// The print size of a picture w x h on a page pw x ph: as large as the page allows without
// distortion; hoch: portrait (the picture is at least as high as wide).
struct Druckmass {
    bool hoch = true;
    double breite = 0, hoehe = 0;
};
Druckmass bild_druckmass(double w, double h, double pw, double ph);
// Sets the page orientation from the picture (for the next page of a running job too; upright
// whatever its shape with immerHoch) and returns the picture's place at the top left of that
// page, fitted.
QRectF bild_seite(QPrinter& drucker, const QImage& bild, bool immerHoch = false);
// The picture printed so, as one document. Nothing when there is no picture; false when nothing
// was printed (a PDF file that cannot be written is reported as every failed write).
bool bild_drucken(QPrinter& drucker, const QImage& bild, bool immerHoch = false);

// The save memory of the window: last name (full path), last folder and the running number.
struct CaptureSpeicher {
    std::string letzterName, letzterOrdner;
    int32_t nummer = 0;
};
// Steps 1..3 of a save: the folder to start in and the proposed name.
void capture_vorschlag(CaptureSpeicher& s, const std::string& aktuellerOrdner, std::string& ordner, std::string& vorschlag);
// Steps 4..5: the name the dialog gave ("" = cancelled) becomes the last name; a name moves the
// folder to the path before its last separator.
void capture_gewaehlt(CaptureSpeicher& s, const std::string& name);

class capture : public QWidget, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit capture(QWidget* parent = nullptr);
    ~capture() override;
    void Initskin() override;
    // Puts the mouse onto "Aktives VELTRAX Fenster" at the first showing.
    void InitCursor();

    QPushButton* Command1 = nullptr;   // "&Ganzer Screen"
    QPushButton* Command4 = nullptr;   // "&Aktives Fenster"
    QPushButton* Command8 = nullptr;   // "Aktives VELTRAX Fenster"
    QPushButton* Command5 = nullptr;   // "&Drucken"
    QPushButton* Command6 = nullptr;   // "&Löschen"
    QPushButton* Command7 = nullptr;   // "Speichern"
    QPushButton* Command9 = nullptr;   // "&Abbruch"
    QPushButton* Command2 = nullptr;   // "&Form" (hidden)
    QPushButton* Command3 = nullptr;   // "&Client" (hidden)
    QPushButton* Command10 = nullptr;  // "> Clipboard" (hidden)
    QLabel* Picture1 = nullptr;
    QTimer* Timer1 = nullptr;

    void SetzeBild(const QImage& bild);
    const QImage& Bild() const { return bild_; }
    void Verzoegert(int16_t art);  // 1 the active window, 2 the main window's active child
    void Timer1_Timer();
    void Drucken();
    void Speichern();
    void InsClipboard();
    // Says so where the display gives only the program's own windows.
    void NurEigeneSagen();

    int16_t Art = 0;
    double FangZeit = 0;
    CaptureSpeicher Speicher;
    // True when the program wants its captures printed upright (empty: the picture's shape
    // decides, as in the main program).
    std::function<bool()> Hochformat;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QImage bild_;
    bool ersteGroesse_ = true;
};

void ZeigeCapture();
// Closes the window when it is open (the demo server's capture test).
void CaptureSchliessen();

}  // namespace tix

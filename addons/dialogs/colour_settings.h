// The colour settings "Farbeinstellungen" (farbwahl2): the display elements 1..99 in four columns
// of 28 rows; a changed colour goes into the program colour table and into the palette of the
// chart window that was active when the window opened. Its palette can be saved under a name,
// replaced by a palette file for that window or for all, and on closing it is shared with every
// window of the same palette name, written to its file and all charts are redrawn.
#pragma once
#include <QDialog>

#include <cstdint>

class QPushButton;
class QTableWidget;

namespace tix {

class FarbwahlLogik {
public:
    // fenster: the active chart window, 0 = none (then only the colour table is edited).
    explicit FarbwahlLogik(int16_t fenster);
    int16_t Fenster() const { return fenster_; }
    // The colour shown for element e: the window's palette, without a window the colour table.
    int32_t Farbe(int e) const;
    void SetzeFarbe(int e, int32_t farbe);
    // "&Palette speichern als...": asks for the name; false when none was given.
    bool PaletteSpeichernAls();
    // "&Neue Palette laden" and "& ... laden für ALLE Charts"; false when the choice was cancelled.
    bool NeuePaletteLaden();
    bool PaletteFuerAlleLaden();
    // Closing: every window with the window's palette name takes its colours, the file is written.
    void Schliessen();

private:
    int16_t fenster_;
};

class farbwahl2 : public QDialog {
    Q_OBJECT
public:
    explicit farbwahl2(QWidget* parent = nullptr);
    QTableWidget* Liste = nullptr;     // element e at row (e - 1) % 28, column (e - 1) / 28
    QPushButton* Command1 = nullptr;   // "&Ändern"
    QPushButton* Command2 = nullptr;   // "&OK"
    QPushButton* Command3 = nullptr;   // "&Palette speichern als..."
    QPushButton* Command4 = nullptr;   // "&Neue Palette laden"
    QPushButton* Command5 = nullptr;   // "& ... laden für ALLE Charts"
    // Lets the user choose the colour of display element e (1..99).
    void Aendern(int e);
    // The element of the selected cell, 0 when none.
    int Gewaehlt() const;
    const FarbwahlLogik& Logik() const { return logik_; }
    void done(int ergebnis) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigeEintrag(int e);
    void zeigeAlle();

    FarbwahlLogik logik_{0};
};

// Shows the window (one per run) above the main window, for the active chart window.
void ZeigeFarbwahl2();

}  // namespace tix

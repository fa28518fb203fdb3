// The dialog "Einstellung Grafikelement": edits GeEditSatz (type, points, text with the trade
// signal of a line alarm, alarm kind and once bit, pen, colours, fill) and leaves its results
// in the globals of alarms/object_editor.h. It never touches the object table itself.
#pragma once
#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tix {

class Zahleingabe;

// "Y-Offset:": kept from one opening to the next.
extern float YOffset;

class GrafikEinstell : public QDialog {
    Q_OBJECT
public:
    explicit GrafikEinstell(QWidget* parent = nullptr);

    // GeEditSatz into the controls, and back.
    void init();
    // The controls into GeEditSatz; a refused coordinate keeps its value and is named (false).
    bool take();

    // The palette's colours, row 1 then row 2 (0x00BBGGRR).
    static const std::array<int32_t, 28>& Palette();
    // The colour at a point of a palette picture (its cells and their borders); -2 outside.
    static int32_t PalettenFarbe(int x, int y);

    QComboBox* typ = nullptr;
    QComboBox* alarm = nullptr;
    QComboBox* dicke = nullptr;
    QComboBox* text = nullptr;
    QComboBox* fuellung = nullptr;
    QCheckBox* einmal = nullptr;
    std::array<QLineEdit*, 4> koordinaten{};
    QLineEdit* yOffset = nullptr;
    QLabel* schluessel = nullptr;
    QLabel* farbe1 = nullptr;
    QLabel* farbe2 = nullptr;
    QLabel* palette1 = nullptr;
    QLabel* palette2 = nullptr;
    QPushButton *ok = nullptr, *okZoom = nullptr, *abbruch = nullptr, *immerOk = nullptr;
    QPushButton *fang1 = nullptr, *fang2 = nullptr, *okFang = nullptr;
    QPushButton *alarmAus = nullptr, *keinHandel = nullptr, *upLxs = nullptr, *dnSxl = nullptr, *up1x = nullptr, *dn1x = nullptr;
    QPushButton *wahl1 = nullptr, *wahl2 = nullptr, *hoch = nullptr, *runter = nullptr;

    // The mouse pointer onto "OK -> &Zoom" ("&OK" for type 14).
    void InitCursor();
    // A release over a palette picture at (x, y) (bild 1 or 2).
    void PaletteKlick(int bild, int x, int y);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void okDruck(int16_t knopf);
    void abbruchDruck();
    void farbeSetzen(int bild, int32_t farbe);
    void versetze(float richtung);
    // The time anchors (fields 0 and 2): shown as date and time unless the object counts ticks;
    // a field the user left as shown gives back its exact value.
    void zeitSetzen(int feld, double zeit);
    void zeitLesen(int feld, Zahleingabe& e, double& ziel) const;
    void koordinatenZeigen();
    std::array<QString, 4> zeitGezeigt_{};
    std::array<double, 4> zeitWert_{};
    int32_t farbeWert1_ = -1, farbeWert2_ = -1;
    bool fertig_ = false;
    bool gezeigt_ = false;
};

// Shows the dialog modally over the active window on GeEditSatz (grafik_hooks::GrafikEinstell).
void ZeigeGrafikEinstell();

}  // namespace tix

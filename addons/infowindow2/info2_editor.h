// The style editor of info window 2 "Infofenster2  Editor" (ten rows of a style with a sample
// each, copying, defaults, backup) and the colour and font picker "Farb- und Zeichensatzwahl"
// that the editor and the picture export window open.
#pragma once
#include <QDialog>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

#include "core/form_placement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tix {

// "Felder einrahmen": a line above each field; for the run only.
extern int16_t Info2Einrahmen;

// Copies style von (laid out first) to every style from von (alle: from 0) up to 15.
void info2_stil_kopieren(int16_t von, bool alle);
// All styles back to the built-in defaults, then I2_Default.dat over them when it exists.
void info2_alle_vorgaben();

// The picker's exchange values, set before it is shown and read after it closed.
extern int32_t WahlHintergrund, WahlVordergrund;
extern std::string WahlSchrift;
extern float WahlGroesse;
extern bool WahlFett;

// The colour of the palette picture (228 x 35, two rows of 14 swatches with bevels) at a dot;
// -1 outside.
int32_t gibfont_palettenfarbe(int x, int y);

class GibFontColor : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit GibFontColor(QWidget* parent = nullptr);
    void Initskin() override;
    void Showit();
    void palette_klick(int x, int y);

    QLabel* Picture1 = nullptr;  // palette
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Picture2 = nullptr;  // background swatch
    QLabel* Picture3 = nullptr;  // text colour swatch
    QLabel* Picture4 = nullptr;  // sample
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;  // "&OK"
    QPushButton* Command3 = nullptr;  // "&Abbruch"

    int32_t hinter = 0, vorder = 0;
    std::string schrift;
    float groesse = 0;
    bool fett = false;

    void Command2_Click();
    void schrift_waehlen();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Modal; the exchange values hold the result (after "&Abbruch" what the caller set).
void ZeigeGibFontColor();
// The same through the caller's values: they are handed over, and after the picker closed they
// hold its result.
struct FarbSchrift {
    int32_t hinter = 0xFFFFFF, vorder = 0;
    std::string schrift;
    float groesse = 0;
    bool fett = false;
};
void ZeigeGibFontColor(FarbSchrift& w);
// A font sample: the box in its back colour with the text in the font and text colour (no
// text without a font name), aligned 0 left, 1 right, else centred; rahmen draws an outline.
QPixmap schriftmuster(QSize groesse, const FarbSchrift& w, const QString& text, int ausrichtung, bool rahmen);

class Info2Edit : public QWidget, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit Info2Edit(QWidget* parent = nullptr);
    ~Info2Edit() override;
    void Initskin() override;

    static int16_t Merkchart;

    QComboBox* WLCombo1 = nullptr;
    std::array<QCheckBox*, 11> WLCheck1{};
    std::array<QComboBox*, 11> WLCombo2{}, WLCombo3{}, WLCombo4{}, WLCombo5{};
    std::array<QLineEdit*, 11> Text1{};
    std::array<QLabel*, 11> Picture1{};
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo7 = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QPushButton*, 2> Command2{};
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;

    int16_t AktStil = -1;

    void zeigmuster();
    void savesettings();
    void loadsettings();
    void stil_gewechselt();
    void muster_klick(int k);
    void kopieren(bool alle);
    void vorgabe();
    void alle_setups();
    void hol_backup();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool laedt_ = false;
    // The sample boxes' font and colours, as the old picture boxes held them.
    struct Muster {
        std::string schrift;
        int32_t groesse = 8, hinter = 0xFFFFFF, vorder = 0;
    };
    std::array<Muster, 11> muster_{};
};

// Opens the editor modeless on style stil (outside 0..15: 0), following chart window merkchart.
void ZeigeInfo2Edit(int16_t stil, int16_t merkchart);

}  // namespace tix

// The market-depth window MarktTiefe: the order book of one depth security as a table in one of
// three layouts with 5 or 10 levels, the graphic of its recent records below it and a small
// settings panel. Up to five windows, one per slot of MTFenster; the intake redraws a window
// through mt_hooks::zeig.
#pragma once
#include "core/form_placement.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QTimer;

namespace platform::surface {
class ImageSurface;
}

namespace tix {

class MarktTiefe : public QWidget, public FormSchnittstelle {
public:
    explicit MarktTiefe(int16_t slot, QWidget* eltern = nullptr);
    ~MarktTiefe() override;

    int16_t GF_nr = 0;      // slot 1..5, 0 while closed
    int16_t gf_grafik = 0;  // 1 while the graphic is shown
    int16_t Stufen = 10;
    int16_t Layout = 0;

    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Update"
    QPushButton* Command2 = nullptr;  // "&G" / "&x"
    QPushButton* Command3 = nullptr;  // "&M"
    QPushButton* Command4 = nullptr;  // "!"
    QPushButton* Command5 = nullptr;  // "&5" / "&10"
    QTableWidget* Fx = nullptr;
    QLabel* Picture2 = nullptr;
    QWidget* Frame1 = nullptr;
    QComboBox* WLCombo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* Label1 = nullptr;

    // Loads the window (a closed one again): the security list, 10 levels, the slot's layout.
    void Laden();
    void zeig();
    void grafik();
    void savecols(int16_t layout);
    void loadcols(int16_t layout);
    void Initskin() override;

    void Combo1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void WLCombo1_Change();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void anordnen();
    void hoeheAnwenden();

    int16_t slot_;
    bool laedt_ = false;
    bool neueDaten_ = false;
    bool menueAn_ = false;
    bool imResize_ = false;
    std::vector<int16_t> eintragWP_;
    std::unique_ptr<platform::surface::ImageSurface> bild_;
};

// Shows the window of slot w (1..5), creating it first when the slot is empty.
void MarktTiefeZeigen(int16_t w);
// The menu entry "&Markttiefe": the next unused slot, else the first closed window; the notice
// when all five are open.
void MarktTiefeOeffnen();
// Sets mt_hooks::zeig and the menu target.
void RegistriereMarkttiefe();

}  // namespace tix

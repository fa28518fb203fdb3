// The window "Volumenverteilung": how many bars of a security's interval had a volume within
// each of 45 logarithmic classes (1..9, 10..90, .., 10000..90000).
#pragma once
#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

#include "core/form_placement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace platform::surface {
class Surface;
class ImageSurface;
}

namespace tix {

struct VolumenKlassen {
    std::array<float, 46> grenze{};    // 1..45
    std::array<int32_t, 46> anzahl{};  // bars per class
};
// Each bar falls into the first class whose bound reaches its volume; above 90000 into none.
VolumenKlassen volumen_klassen(const std::vector<float>& volumen, int32_t n);
// Bars from ring slot von to bis (over the end of the ring when von lies above bis).
int32_t verteilung_balken(int32_t von, int32_t bis, int32_t kapazitaet);
// The histogram into the picture (kind 1 only; detail prints bound and count beside each bar).
void VolumenGrafik(platform::surface::Surface& bild, int32_t n, const std::vector<float>& volumen, int16_t art,
                   int16_t detail);

class VolumenVerteilung : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit VolumenVerteilung(QWidget* parent = nullptr);
    ~VolumenVerteilung() override;
    void Initskin() override;

    QLabel* Picture1 = nullptr;
    QFrame* Frame1 = nullptr;
    QComboBox *c1 = nullptr, *c2 = nullptr, *c3 = nullptr, *c4 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit *WLText1 = nullptr, *WLText2 = nullptr;

    void c1_Click();
    void c3_Click();
    void Command1_Click();

private:
    int16_t wp_ = 0;
    bool laedt_ = true;
    std::unique_ptr<platform::surface::ImageSurface> bild_;
};

void ZeigeVolumenVerteilung();

}  // namespace tix

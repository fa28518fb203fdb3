// The thin forms of the small chart tools: Sizer, IndSel, ChartSperr.
#pragma once
#include "charts/settings/pane_tools.h"

#include <QDialog>

class QCheckBox;

namespace tix {

class Sizer : public QDialog {
    Q_OBJECT
public:
    explicit Sizer(int16_t anzahl, QWidget* parent = nullptr);
    SizerLogik logik;
    int16_t GegriffenerSlider = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

// The picker: the chosen slot of the candidates, 0 when the user closed it without a choice.
int16_t IndSelWaehlen(int16_t fenster, const std::vector<int16_t>& kandidaten);

class ChartSperr : public QDialog {
    Q_OBJECT
public:
    explicit ChartSperr(QWidget* parent = nullptr);
    std::array<QCheckBox*, 31> Check1{};
};

// Menu targets "Sizer" (window w) and "ChartSperr".
void RegistriereKleineChartWerkzeuge();

}  // namespace tix

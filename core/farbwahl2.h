// The colour settings: FarbWahl asks for one colour with the colour dialog (32-bit colour,
// red in the lowest byte, in and out; unchanged on cancel), and the window farbwahl2
// ("Farbeinstellungen") lists the display elements 1..99 of the colour table in four columns of
// 28 rows and lets the user change each.
#pragma once
#include <QDialog>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QPushButton;
class QTableWidget;

namespace tix {

void FarbWahl(int32_t& farbe);

// The names of the display elements 1..99 (entry 0 unused); the colour table and the chart
// palettes use this numbering.
const std::vector<std::string>& FarbNamen();

class farbwahl2 : public QDialog {
    Q_OBJECT
public:
    explicit farbwahl2(QWidget* parent = nullptr);
    QTableWidget* Liste = nullptr;     // element e at row (e - 1) % 28, column (e - 1) / 28
    QPushButton* Command1 = nullptr;  // "&Ändern"
    QPushButton* Command2 = nullptr;  // "&OK"
    // Lets the user choose the colour of display element e (1..99).
    void Aendern(int e);
    // The element of the selected cell, 0 when none.
    int Gewaehlt() const;

private:
    void zeigeEintrag(int e);
};

}  // namespace tix

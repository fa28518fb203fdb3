// Ticks into minutes: finds where a tick ring's time order jumps back (which marks its newest
// record) and builds minute bars of up to three intervals from it (window Tickinminuten).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <QWidget>

#include "formats/tick_satz.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace tix {

struct TickSprung {
    int32_t neuester = 0;              // the ring's newest record
    std::vector<std::string> zeilen;   // one line a jump
};
// puffer: records 1..n (entry 0 unused), in file order.
TickSprung SucheTickSpruenge(const std::vector<formats::TickSatz>& puffer, int32_t n);

struct TicksInMinutenAuftrag {
    std::string ziel, ticker = "XXXXX", intervalle = "1/5/15";
    double vonTag = 0, bisTag = 0;
    float startStunden = 8;
    bool nurTest = false;
    int16_t wp = 0;
};
// The lines of List1; the bars go into the target unless nurTest.
std::vector<std::string> TicksInMinuten(const std::vector<formats::TickSatz>& puffer, int32_t n,
                                        const TicksInMinutenAuftrag& a);

class TickinminutenFenster final : public QWidget {
    Q_OBJECT
public:
    explicit TickinminutenFenster(QWidget* parent = nullptr);
    void Start();

private:
    QLineEdit* text1_[5]{};
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QListWidget* list1_ = nullptr;
};

void ZeigeTickinminuten();

}  // namespace tix

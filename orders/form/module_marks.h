// The trade modules' state strips on the windows that send them signals: chart windows
// (1..30), VUDI windows (1..50) and Dododeru windows (1..5). Each such window is reached
// through ModulFenster; the chart windows' adapter is here, VUDI and Dododeru windows register
// theirs in VudiMarken / DododeruMarken when they land.
#pragma once
#include "orders/engine/neighbours.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;

namespace tix {

// One label of a strip: its text on the given back colour (Windows value); null does nothing.
void ZeigeMarke(QLabel* l, const std::string& text, int32_t farbe);

// A window that can carry a module's state strip.
class ModulFenster {
public:
    virtual ~ModulFenster() = default;
    virtual bool offen() const = 0;
    // The trade id the window sends its signals for (compared exactly).
    virtual std::string tradeId() const = 0;
    // The state label and the position label: text and back colour (Windows value).
    virtual void zeige(const std::string& zustand, int32_t zustandFarbe, const std::string& position,
                       int32_t positionFarbe) = 0;
    virtual void setzeModulNr(int32_t m) = 0;
};

extern std::array<ModulFenster*, 51> VudiMarken;      // 1..50
extern std::array<ModulFenster*, 6> DododeruMarken;   // 1..5

// The texts and colours of module m's strip (the time is taken at the call).
struct ModulStreifen {
    std::string zustand;
    int32_t zustandFarbe = 0;
    std::string position;
    int32_t positionFarbe = 0;
};
ModulStreifen StreifenVon(int32_t m);

// The order form's painter of the strips. The windows come from the given lookup (for tests);
// by default from the chart windows and the two registries.
class ModulMarkenMaler final : public ModulMarken {
public:
    // art 1 chart 1..30, 2 VUDI 1..50, 3 Dododeru 1..5; null when there is none.
    using Fenster = std::function<ModulFenster*(int art, int i)>;
    explicit ModulMarkenMaler(Fenster fenster = {});
    ~ModulMarkenMaler() override;

    void ZeigModulStatus(int32_t m) override;
    void ChartModulMarkenLoesen() override;
    void ModusKnopfAus(int16_t art, int16_t k) override;

    // The trigger pad's mode button (the form sets it).
    std::function<void(int16_t pad)> TriggerKnopfAus;

private:
    Fenster fenster_;
};

}  // namespace tix

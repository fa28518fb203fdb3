// The trigger pad "Trigger": four order buttons that send a signal by hand for the trade
// module of a chosen chart window's trade id (producer kind 3, permission bit 1, pad number
// 1..10), its price field, docking to the chart window, a forced variant and its own signal
// mode. TriggerLogik holds the pad's state and rules; Trigger1 is its thin window.
#pragma once
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tix {

class TriggerLogik {
public:
    explicit TriggerLogik(int16_t nr) : TriggerNr(nr) {}

    int16_t TriggerNr;
    int64_t LetztesSignal = 0;   // tick stamp of the last signal (the green flash)
    int64_t LetzterKlick = 0;    // tick stamp of the last order click (double-click guard)
    std::string Text1 = "0";     // the limit price sent
    int16_t Check1 = 0;          // the price field follows the last price
    int Combo1 = 0;              // chart choice: entry i is chart window i + 1
    int Combo3 = 2;              // docking mode ("unten andocken")
    int Combo4 = 0;              // variant: "AUTO", "Variante A".."Variante D"
    std::string WLCommand2 = "AUS";
    int32_t WLCommand2Farbe = 8421631;
    std::string Command2 = ">";
    int32_t BreiteTwips = 5880;
    int32_t Farbe = 12632256;
    int Intervall = 1;

    // chart_andocken for the pad (chart window, docking mode, moved) and the pad's focus.
    std::function<void(int16_t chart, int16_t modus, int16_t& bewegt)> Andocken;
    std::function<void()> Fokus;

    static const std::array<const char*, 4> kKnoepfe;   // "XS", "L/XS", "S/XL", "XL"
    static const std::array<const char*, 5> kAndocken;
    static const std::array<const char*, 5> kVarianten;

    void Laden();
    void Entladen();
    void Command3_Click(int i);
    void Timer1_Timer();
    void WLCommand2_Click();
    void Command2_Click();
    // The mode button shows "AUS" (the order form's reset of the pad's mode).
    void ModusAus();
    int16_t Chart() const { return static_cast<int16_t>(Combo1 + 1); }
};

class Trigger1 : public QWidget {
    Q_OBJECT
public:
    explicit Trigger1(int16_t nr, QWidget* parent = nullptr);
    ~Trigger1() override;

    TriggerLogik logik;
    QPushButton* Command3[4] = {};
    QPushButton* Command2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QPushButton* WLCommand2 = nullptr;
    QTimer* Timer1 = nullptr;

    void Form_Load();
    // Shows the logic's state in the controls.
    void zeigen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void nimmControls();
    bool laedt_ = false;
};

// The pads 1..10 (created on first use, then reused).
extern std::array<Trigger1*, 11> TriggerForms;

// The main window's "&Trigger": the first pad not loaded opens for the active chart (chart
// window 1 when none is active but window 1 is loaded); a loaded pad gets the focus, and one
// that already serves the active chart asks before a further pad opens.
void TriggerMenueKlick();

// Sets the order form's hooks for the pads (TriggerZeigen and its companions).
void RegistriereTrigger();

}  // namespace tix

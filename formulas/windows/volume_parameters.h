// The parameters of the up to five volume-analysis windows (VaParamSatz, one record per window)
// and their dialog "Parametereingabe": the security, the real-time kind over the newest ticks or
// a range of ticks marked in a tick chart, the diagram kind, the class step and the refresh.
#pragma once
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/form_placement.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tix {

struct VaParamSatz {
    int32_t Zeiger = 0;     // tick write pointer at the last load; 0 = load all anew
    int32_t Geladen = 0;    // ticks in the window's buffer
    int16_t WP = 0;         // 0 = window not in use
    int16_t Modus = 0;      // 0 real-time, 1 "Historisch (Bereichswahl)"
    int32_t Umfang = 0;
    int32_t Puffer = 0;
    float Step = 0;
    int16_t TimerSek = 0;
    int32_t KlasseVon = 0;
    int32_t KlasseBis = 0;
    float KursMin = 0;
    float KursMax = 0;
    int32_t MaxVolumen = 0;
    int32_t MaxTicks = 0;
    int32_t Links = 0, Oben = 0, Breite = 0, Hoehe = 0;  // twips
    float LetzterKurs = 0;
    int16_t Diagramm = 0;   // 0 area, 1 pie, 2 both
    int32_t Anzahl = 0;     // newest ticks of a real-time window; 0 = never set
    int32_t TickVon = 0;    // range of a historic window
    int32_t TickBis = 0;
    std::string BereichText;
};

// Windows 1..5 (element 0 unused).
extern std::array<VaParamSatz, 6> VaParameter;
// [0] the current window less 1, [1] -1 while the dialog is loaded.
extern int16_t VaStatus[2];
// [2] the chart window a range was last marked in; the range's first and last tick (0 on a
// bar chart). The chart's range selection sets them.
extern int16_t VolumenanalyseChart[3];
extern int32_t BereichTickVon;
extern int32_t BereichTickBis;

namespace va_hooks {
// Opens or refreshes volume-analysis window n (modus 1); empty until those windows exist.
extern std::function<void(int16_t n, int16_t modus)> va_fenster;
// "Bereich wählen": the charts' drawing mode and chart window n brought to the front (the chart
// windows, set at start).
extern std::function<void(int16_t modus)> zmodus_setzen;
extern std::function<void(int16_t n)> chart_nach_vorne;
}  // namespace va_hooks

class VAINIT : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit VAINIT(QWidget* parent = nullptr);
    ~VAINIT() override;
    void Initskin() override;

    QComboBox* Combo1 = nullptr;  // "WP"
    QComboBox* Combo2 = nullptr;  // "Nummer"
    QComboBox* Combo3 = nullptr;  // "&Typ"
    QComboBox* Combo4 = nullptr;  // "&Diagrammtyp"
    QLineEdit* Text1 = nullptr;   // "Anzahl"
    QLineEdit* Text2 = nullptr;   // "Puffer"
    QLineEdit* Text3 = nullptr;   // "Step"
    QLineEdit* Text4 = nullptr;   // "Timerintervall Sekunden"
    QFrame* Frame1 = nullptr;     // the real-time settings
    QLabel* Label8 = nullptr;     // the range taken
    QPushButton* Command1 = nullptr;  // "&OK"
    QPushButton* Command2 = nullptr;  // ".. übernehmen"
    QPushButton* Command3 = nullptr;  // "&Hilfe"
    QPushButton* Command4 = nullptr;  // "&Bereichswahl"
    QPushButton* Command5 = nullptr;  // "&Abbruch"

    // Takes the range the user marked in a chart.
    void Command2_Click();
    // The shown values into the record of the shown window, which is opened or refreshed; false
    // when a number was refused (named in one notice, the record's value kept and shown again).
    bool take();
    // Shows the record of the shown window (defaults for an unset one).
    void gett();

    int16_t VaFenster = 0;
    int32_t VaBereichVon = 0;
    int32_t VaBereichBis = 0;

private:
    void fensterGewaehlt(int index);
    void artGewaehlt(int index);
    void wpGewaehlt(int index);
    void bereichswahl();
    bool laedt_ = true;
};

// Opens the dialog modeless for the current volume-analysis window.
void ZeigeVolumenanalyseParameter();

}  // namespace tix

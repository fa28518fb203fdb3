// The security info window WPInfo: one window for the program that shows the security in
// InfoWP, its names and tickers per feed, switches, price conversion and colour, what the quote
// storage holds for it and the trade IDs in use; edits are stored by OK and the arrows.
#pragma once
#include "core/form_placement.h"
#include "mainwindow/lists/info_logic.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tix {

class WPInfoFenster : public QDialog, public FormSchnittstelle {
public:
    explicit WPInfoFenster(QWidget* eltern = nullptr);
    ~WPInfoFenster() override;

    int16_t nr = 0;  // the security shown
    WPInfoMarken marken;

    // The controls, named as the window's fields.
    QGroupBox* Frame01 = nullptr;
    std::array<QLineEdit*, 3> Text1{};  // Bezeichnung, Ticker, BisTicker
    QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr,
              *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr, *Text11 = nullptr,
              *Text12 = nullptr, *Text13 = nullptr, *Text14 = nullptr;
    QCheckBox *Check1 = nullptr, *Check3 = nullptr;
    std::array<QCheckBox*, 13> Check4{};
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
    QLabel *Label8 = nullptr, *Label15 = nullptr, *Picture3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command5 = nullptr,
                *Command6 = nullptr, *Command10 = nullptr, *Command12 = nullptr, *Command13 = nullptr;
    std::array<QPushButton*, 2> Command4{}, Command8{}, Command9{};
    QWidget* Mehr = nullptr;  // the wide part

    // Fills every control from InfoWP; the change marks are cleared afterwards.
    void check();
    // Stores the controls into the security.
    void uebernehmen();
    WPInfoFelder Felder() const;
    void Initskin() override;
    void InitCursor() override;

    // The buttons that close the window after their action store pending edits first.
    void SchliessenNach(const std::function<void()>& aktion);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool fuellt_ = false;
};

// The window (created on first use) and the opening protocol of every caller.
WPInfoFenster& WPInfo();
void ZeigeWPInfo();

// Beside the window: the small zone window of the shown security (ZoneViewKlein).
namespace wpinfo_hooks {
extern std::function<void(int16_t s)> ZonenZeigen;
extern std::function<void(int16_t s, int16_t liste)> Kursliste;  // 0 bar list, 1 tick editor
}

}  // namespace tix

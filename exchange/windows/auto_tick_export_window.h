// The window AutoTickExport: the settings, choice lists, timers and log of the automatic tick
// export and the mini export.
#pragma once
#include "exchange/windows/auto_tick_export.h"
#include "exchange/windows/mini_export.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tix {

class ExportBild;

class AutoTickExportFenster final : public QWidget {
    Q_OBJECT
public:
    explicit AutoTickExportFenster(QWidget* parent = nullptr);
    ~AutoTickExportFenster() override;
    int16_t Hasinitskin = 0;
    void Initskin();
    // Takes the settings from the controls and writes ATEx.ini.
    void take();
    // Command1, Command6, Command4, Command7, Command8 and the autostart as the buttons do them.
    void StartKlick();
    void AscHistorie();
    void HistoryKlick();
    void MiniKlick();
    void HistNeu();
    void Autostart();
    void Suchen();
    void MiniSuchen(int n);
    // The automatic export's settings that live as long as the program.
    static AtexEinstellungen einstellungen;
    bool exportLaeuft = false;
    // The progress pictures of the tick export (0) and the mini export (1), and the engines'
    // status label.
    ExportBild* picture1(int i) const { return picture1_[size_t(i)]; }
    QLabel* label6() const { return label6_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aendern();
    void timer1();
    void timer2();
    void rot();
    void log(const std::string& s);
    void laufJetzt();
    void miniJetzt();
    void miniEinstellen(MiniExportLauf& m) const;
    std::unique_ptr<AutoTickExportLauf> lauf_;
    std::unique_ptr<MiniExportLauf> mini_;
    QGroupBox* frame0_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QComboBox *combo1_ = nullptr, *combo2_ = nullptr, *combo3_ = nullptr, *combo4_ = nullptr;
    QLineEdit *text1_ = nullptr, *text2_ = nullptr, *text4_ = nullptr;
    std::array<QLineEdit*, 5> text3_{};
    std::array<QCheckBox*, 5> check3_{};
    QCheckBox *check1_ = nullptr, *check2_ = nullptr, *check4_ = nullptr, *check5_ = nullptr;
    QPushButton *command1_ = nullptr, *command3_ = nullptr, *command4_ = nullptr, *command6_ = nullptr;
    QPushButton *command7_ = nullptr, *command8_ = nullptr;
    QListWidget *list1_ = nullptr, *list2_ = nullptr, *list3_ = nullptr;
    std::array<QListWidget*, 3> list4_{}, list5_{};
    QLabel* label6_ = nullptr;
    std::array<ExportBild*, 2> picture1_{};
    QTimer *timer1_ = nullptr, *timer2_ = nullptr, *timer3_ = nullptr;
    int32_t timerZaehler_ = 0;
    static int32_t miniZaehler_;
};

void ZeigeAutoTickExport();

}  // namespace tix

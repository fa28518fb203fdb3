// The window "DEMOSERVER": the demo quote server's settings, the start/stop button, the file
// list, and the clock and test tools. It shows and forwards; the rules are DemoServer's.
#pragma once
#include <QWidget>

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

class DemoServer;

class Demoserver : public QWidget {
    Q_OBJECT
public:
    explicit Demoserver(QWidget* parent = nullptr);
    ~Demoserver() override;
    DemoServer& Logik() { return *logik_; }
    void Initskin();

    QGroupBox *Frame0 = nullptr, *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr,
              *Frame5 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text9 = nullptr, *Text10 = nullptr, *Text11 = nullptr,
              *Text12a = nullptr, *Text12b = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr,
              *Check6 = nullptr, *Check7 = nullptr, *Check8 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr,
                *Command9 = nullptr, *Command10 = nullptr, *Command12 = nullptr, *Command13 = nullptr,
                *Command14 = nullptr;
    QPushButton* Command11[6] = {};
    QLabel *Shape1 = nullptr, *Label5 = nullptr, *LKurse = nullptr;
    QListWidget* List1 = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    int grossHoehe() const;
    void felderInLogik();
    void dateienZeigen();
    void speedupAus();
    std::unique_ptr<DemoServer> logik_;
    QString rahmenStil_;
};

// The test menu's "&Demo": shows the one demo window and gives it the focus.
Demoserver& ZeigeDemoserver();

}  // namespace tix

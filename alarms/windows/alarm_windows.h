// The alarm windows: the alarm list "Alarmfenster" (Linienalarm), the target and stop windows
// alarm1/alarm2, the editor "Alarm einstellen" and the repeating alarm "Daueralarm". Each is a
// thin form over the logic of alarms/ (AlarmListe, LimitFenster, AlarmEinstellLogik).
#pragma once
#include "alarms/alarm_list.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tix {

class LimitFenster;

class Linienalarm final : public QWidget, public AlarmlisteFenster {
    Q_OBJECT
public:
    Linienalarm();
    void Laden(bool sichtbar) override;
    void Zeigen() override;
    bool Minimiert() const override;
    void Normal() override;
    void Entladen() override;
    void Geaendert() override;
    QListWidget* List1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void platzMerken();
    void standardPlatz();
    bool platzieren_ = false;
};

// alarm1 ("ALARM ZIELKURS") or alarm2 ("ALARM STOPKURS").
class LimitAlarmFenster final : public QWidget {
    Q_OBJECT
public:
    explicit LimitAlarmFenster(LimitFenster& logik);
    // Shows the logic's state (caption, label, limits, timer).
    void Zeigen();
    LimitFenster& logik;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool schreibt_ = false;
};

class AlarmEinstell final : public QDialog {
    Q_OBJECT
public:
    explicit AlarmEinstell(QWidget* parent = nullptr);
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

private:
    void zeigen();
    void holen();
};

class Daueralarm final : public QWidget {
    Q_OBJECT
public:
    Daueralarm();
    void Timer1_Timer();
    void Command1_Click();
    QPushButton* Command1 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
};

// The one instance of each window (created on first use); null when not loaded.
Linienalarm& LinienalarmFenster();
LimitAlarmFenster& LimitAlarmFensterVon(int16_t art);
Daueralarm& DaueralarmFenster();

// Sets the windows, outputs and hooks of the alarms at start.
void RegistriereAlarmfenster();

}  // namespace tix

// The window "Demo-Server" over the demo quote server: its controls and its timer.
#pragma once
#include "apps/feedadapter/demo_server.h"

#include <QElapsedTimer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace hapl {

class DemoFenster : public QWidget {
public:
    DemoFenster(Adapter& adapter, Protokoll& prot, DemoPuffer& puffer);
    // The form's load: shows the window and starts the demo at once.
    void starten();
    // The form's unload; true when the demo was loaded.
    bool entladen();
    DemoServer server;

private:
    void zeigen();
    void zeichnen();
    QPushButton* command1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QPlainTextEdit* picture1_ = nullptr;
    QTimer* timer1_ = nullptr;
    // At full speed the demo ticks every millisecond: the picture is painted at most every
    // 100 ms, the last tick's values shown once the pause is over.
    QTimer* nachzeichnen_ = nullptr;
    QElapsedTimer gezeichnet_;
};

}  // namespace hapl

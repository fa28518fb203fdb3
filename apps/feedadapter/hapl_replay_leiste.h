// The replay controls of the frame "b.i.s": the button that starts and stops the replay of
// bis2.dat, its interval, burst size and continuous switch, and the frame's idle switches.
#pragma once
#include "apps/feedadapter/hapl_replay.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hapl {

class ReplayLeiste : public QWidget {
public:
    // liste2: the frame's statistics list, which gets the replay's time at its end.
    ReplayLeiste(DdeLabel& blhapl, Protokoll& prot, QListWidget* liste2, QWidget* parent = nullptr);
    // Shows the replay's state (the button's caption).
    void zeichnen();

    BlockReplay replay;
    QPushButton* command13 = nullptr;
    QLineEdit* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    QCheckBox* check5 = nullptr;
};

}  // namespace hapl

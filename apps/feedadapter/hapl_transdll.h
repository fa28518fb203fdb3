// The window of the b.i.s Trans link ("Form1"): its START, STOP and hide buttons, the list
// switch, the poll count and the diagnostic list. It starts hidden.
#pragma once
#include "apps/feedadapter/trans_link.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace hapl {

class TransDllFenster : public QWidget {
public:
    TransDllFenster(Adapter& adapter, TransLink& link);
    // Brings the controls up to the link's state (list lines, poll count, list switch).
    void abgleichen();

    QPushButton* command1 = nullptr;  // START
    QPushButton* command2 = nullptr;  // STOP
    QPushButton* command3 = nullptr;  // Ablegen
    QCheckBox* check1 = nullptr;      // Liste
    QLabel* label1 = nullptr;
    QListWidget* list1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Adapter& adapter_;
    TransLink& link_;
    QTimer* anzeige_ = nullptr;
    std::size_t gezeigt_ = 0;
};

}  // namespace hapl

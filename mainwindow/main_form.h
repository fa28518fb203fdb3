// The main window: an MDI frame that hosts the chart and list windows. Its caption is the
// program title, by which the suite's other programs find the main program on the message bus;
// a close request through the bus closes it as its close button does.
#pragma once
#include <QMainWindow>

#include <cstdint>
#include <memory>

class QAction;
class QMdiArea;

namespace tix {

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);

    QMdiArea* mdi = nullptr;
    QAction* m2_11 = nullptr;  // "&Beenden"
    QAction* m2_4 = nullptr;   // "P&rotokoll"

    void m2_4_Click();

    // The window's handle on the message bus, 0 when the bus is unavailable.
    uint32_t busHandle() const { return busHandle_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    struct BusWindow;
    std::unique_ptr<BusWindow> busWindow_;
    uint32_t busHandle_ = 0;

public:
    ~MainForm() override;
};

// The one main window of the run; created by the start-up.
MainForm* Hauptfenster();
void SetHauptfenster(MainForm* form);

}  // namespace tix

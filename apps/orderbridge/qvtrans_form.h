// The bridge's window F_QVTRANS ("QV-Trans"): a thin form over the bridge logic, with the real
// TCP socket and the simulated broker behind the workstation control.
#pragma once
#include <QWidget>

#include <memory>
#include <string>

namespace tix {
struct StarterProzess;
}

namespace bridge {

class QvTransFenster : public QWidget {
public:
    explicit QvTransFenster(std::string programmOrdner, QWidget* parent = nullptr);
    ~QvTransFenster() override;
    // A bridge started hidden has no window its user could close: while it stays hidden it ends
    // in order once the program that started it has gone, so no bridge is left holding the port.
    void endeMitStarter(const tix::StarterProzess& starter);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct Teile;
    std::unique_ptr<Teile> t_;
};

}  // namespace bridge

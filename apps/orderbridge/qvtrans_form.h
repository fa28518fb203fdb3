// The bridge's window F_QVTRANS ("QV-Trans"): a thin form over the bridge logic, with the real
// TCP socket and the simulated broker behind the workstation control.
#pragma once
#include <QWidget>

#include <memory>
#include <string>

namespace bridge {

class QvTransFenster : public QWidget {
public:
    explicit QvTransFenster(std::string programmOrdner, QWidget* parent = nullptr);
    ~QvTransFenster() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct Teile;
    std::unique_ptr<Teile> t_;
};

}  // namespace bridge

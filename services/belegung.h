// The securities overview "Belegung": one row per security of the securities table with its
// tick ring and session zones; "&Grafik" shows the trading-hours graph, "TP-Test" the tick-ring
// test, and a double click (or "&Zonen") the selected security's session zones.
#pragma once
#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QTableWidget;

namespace tix {

// The cells of security s: number, ticker, name, folder, kind, session, tick capacity, newest
// tick record, number of session zones.
std::vector<std::string> BelegungZeile(int16_t s);

// The windows of later subsystems the buttons open (empty = not there).
namespace belegung_hooks {
extern std::function<void()> GrafikZeigen;  // the trading-hours graph
extern std::function<void()> TPTestZeigen;  // "Tickpuffer-Test"
}  // namespace belegung_hooks

class Belegung : public QDialog {
    Q_OBJECT
public:
    explicit Belegung(QWidget* parent = nullptr);
    QTableWidget* Liste = nullptr;
    QPushButton* Command1 = nullptr;  // "&Grafik"
    QPushButton* Command2 = nullptr;  // "TP-Test"
    QPushButton* Command3 = nullptr;  // "&Zonen"
    QPushButton* Command4 = nullptr;  // "&Schließen"
    void Fuellen();
    // The selected row's security becomes ZonenWP, its zone table the working copy Zonen, and
    // the field view is shown modally and centred.
    void ZonenZeigen();
};

void ResetBelegung();

}  // namespace tix

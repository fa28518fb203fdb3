// The tick statistics: ticks of every security's ring within a time window, and the count of
// every half hour of one day (07:30 to 21:00) for the chart of the window TickStatistik.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace tix {

struct TickRingZugriff {
    std::function<int16_t()> anzahl;
    // Record of the first tick at or after (modus 2) / the last at or before (modus 1) the time; 0 none.
    std::function<int32_t(int16_t wp, double zeit, int16_t modus)> suche;
    std::function<int32_t(int16_t wp)> kapazitaet;
    std::function<std::string(int16_t wp)> name;  // the 20-character name
};
TickRingZugriff EchterTickRingZugriff();

struct TickZaehlung {
    std::vector<std::string> zeilen;  // List1
    int32_t summe = 0;
};
TickZaehlung ZaehleTicks(double von, double bis, const TickRingZugriff& z);

struct TickTagesverlauf {
    std::array<int32_t, 43> anzahl{};  // half hours 16..42
    int32_t maximum = 0;
    double letzteVon = 0, letzteBis = 0;
    TickZaehlung letzte;
};
TickTagesverlauf ZaehleUeberDenTag(double tag, const TickRingZugriff& z);

class TickStatistikFenster final : public QWidget {
    Q_OBJECT
public:
    explicit TickStatistikFenster(QWidget* parent = nullptr);
    void Test1();
    void UeberDenTag();

private:
    class Bild;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QListWidget* list1_ = nullptr;
    Bild* picture1_ = nullptr;
};

void ZeigeTickStatistik();

}  // namespace tix

// The tick buffer test: walks each security's tick ring in ring order and lists the records
// that lie more than a day before their predecessor or are empty after a filled one (TPTest).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "formats/tick_satz.h"

class QLineEdit;
class QListWidget;

namespace tix {

// The findings of one ring (records 1..n of puffer, newest record p); empty when none.
std::vector<std::string> TickringBefunde(const std::vector<formats::TickSatz>& puffer, int32_t n, int32_t p,
                                         int32_t kapazitaet, const std::string& ordner);

struct TPTestZugriff {
    std::function<std::string(int16_t wp)> ordner;
    std::function<void(int16_t wp, int32_t& zeiger, int32_t& kapazitaet)> ring;
    // Reads the ring file into the buffer; the number of records read.
    std::function<int32_t(const std::string& datei, std::vector<formats::TickSatz>& puffer)> lies;
    std::function<void()> ereignisse;
};

// The whole run from security von to bis; stopp is tested before each security and cleared
// when the run stops on it. The lines also go into tplist.txt of the folder.
std::vector<std::string> TPTestLauf(int16_t von, int16_t bis, int16_t& stopp, const TPTestZugriff& z,
                                    const std::string& ordner);

class TPTestFenster final : public QWidget {
    Q_OBJECT
public:
    explicit TPTestFenster(QWidget* parent = nullptr);

private:
    QLineEdit* von_ = nullptr;
    QLineEdit* bis_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QListWidget* list1_ = nullptr;
    int16_t stopp_ = 0;
};

void ZeigeTPTest();

}  // namespace tix

// The order form's tests: a program folder with a set clock, the order engine's tables, the
// signal channel and the order form's hooks reset, notices and questions recorded (a question
// is answered with `antwort`), modal boxes closed at once.
#pragma once
#include "core/testing/program_folder_test.h"

#include <QTimer>

#include <cstdint>
#include <string>
#include <vector>

namespace formtest {

class FormTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The file's lines (CR LF cut); empty when missing.
    std::vector<std::string> zeilen(const std::string& datei) const;
    // Securities 1..n with these maker-feed tickers.
    void wertpapiere(const std::vector<std::string>& ticker);
    // kelvaron.ini for a bridge on this port, the DAX future in Ibstocks.dat and module 1 "DAX"
    // in hmodule3.dat (active, for trigger pads and trade modules, one contract at market;
    // autoStop, gm and sl: the children after a fill).
    void daxModul(int port, int16_t autoStop = 0, float gm = 0, float sl = 0);

    std::vector<std::string> hinweise;
    std::vector<std::string> fragen;
    std::vector<std::string> eingaben;
    int16_t antwort = 6;
    std::string eingabe;

private:
    QTimer schliesser_;
};

}  // namespace formtest

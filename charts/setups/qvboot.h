// The screen setup file qvbootX<n>.dat: 22,153 lines in one fixed order, written whole by
// schreib_qvboot and read back by Holqvboot. One line table serves writer and reader.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

inline constexpr int kQvbootZeilen = 22153;

// Writes setup AktSetup, then its arrangement file, the chart settings files of the windows
// with a security and the window settings files. A failed write keeps the old file and is
// logged "F:schreib_qvboot".
void schreib_qvboot();
// Reads setup AktSetup (mode -1 drops the stored security numbers); a missing file hands over
// to the old form.
void Holqvboot(int16_t modus);
// The old form qvboot.dat / qvboot<n>.dat of at most ten windows.
void holqvboot_alt(int16_t modus);
std::string QvbootAltDatei(int16_t setup);

// Binds chart window w to a security after reading (by stock-folder key or by name); extern
// counts the stock-folder charts of this read. mitSchritt1 trims the name and writes the trace.
void chart_binden(int16_t w, int16_t& extern_, bool mitSchritt1, bool alteForm);

}  // namespace tix

// The signal texts of the order routing: ";"-separated items of key "=" value ("O=L;L=101.5;
// V=2;D=1") read into the parsed signal, and the short order command of the same shape. A parse
// that fails (more than 30 items, a number out of its field's range) raises a core::RuntimeError
// and leaves the result record as it was.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

// A parsed signal.
struct SignalwertSatz {
    std::string O;      // order kind: L, S, XL, XS, L/XS, S/XL, (L/XS), (S/XL), XLM, XSM
    float L = 0;        // price the order is based on
    std::string T;      // time of the signal, carried
    int32_t LNR = 0;    // drawing object of a line alarm, carried
    uint8_t V = 0;      // forced variant 1..4, 0 = the module chooses
    std::string Q;      // tag of the producer, carried
    uint8_t D = 0;      // not 0: test order, never sent
};

// A parsed short order command.
struct KurzbefehlSatz {
    int32_t O = 0;      // order number in Orders
    uint8_t T = 0;      // 1 send again with the new prices, 2 cancel
    float L = 0;
    float A = 0;
};

// The last signal parsed in the order routing.
extern SignalwertSatz SignalWerte;

// Both fill the record only when the whole text parsed.
void ZerlegeSignal(const std::string& text, SignalwertSatz& werte);
void ZerlegeSignalKurz(const std::string& text, KurzbefehlSatz& befehl);

}  // namespace tix

// The order road and the tester of the demo a newcomer sees, written into the program folder by
// the programs' own writers: the order bridge's key and its simulated broker's prices, the order
// form's instruments and a trade module for DEMO1 with position trade module 1 sending to it in
// AUTO mode; and one simple trading system for the tester with the fixed commission of the demo's
// quote files, so that an exported DEMO file backtests at once.
#pragma once
#include <string>
#include <vector>

namespace demo {

struct DemoKurs {
    std::string ticker;
    double kurs = 0;
};

// The order form starts the bridge in the program folder, where both find the key.
void SchreibeDemoHandel(const std::vector<DemoKurs>& kurse);
void SchreibeDemoSystem();

}  // namespace demo

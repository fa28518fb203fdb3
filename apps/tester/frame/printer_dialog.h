// The print output the program installs (SetzeDruckausgabe): the default printer.
#pragma once
#include "apps/tester/frame/printer_font.h"

#include <string>
#include <vector>

namespace trev {

struct TesterModel;

class Druckerausgabe : public Druckausgabe {
public:
    explicit Druckerausgabe(TesterModel& m);
    void zeile(const std::string& text) override;
    void ende() override;

private:
    TesterModel& m_;
    std::vector<std::string> zeilen_;
};

}  // namespace trev

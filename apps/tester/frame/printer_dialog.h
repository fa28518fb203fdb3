// The print output the program installs (SetzeDruckausgabe): the default printer.
#pragma once
#include "apps/tester/frame/printer_font.h"

#include <memory>
#include <string>
#include <vector>

class QPrinter;
namespace platform::surface {
class PrinterSurface;
}

namespace trev {

struct TesterModel;

class Druckerausgabe : public Druckausgabe {
public:
    explicit Druckerausgabe(TesterModel& m);
    // Defined in the .cpp, where QPrinter and PrinterSurface are complete types; the unique_ptr
    // members need that to delete them.
    ~Druckerausgabe() override;
    void zeile(const std::string& text) override;
    platform::surface::Surface* seite() override;
    void ende() override;

private:
    TesterModel& m_;
    std::vector<std::string> zeilen_;
    // Declared before seite_, so it is destroyed after the surface that draws on it.
    std::unique_ptr<QPrinter> drucker_;
    std::unique_ptr<platform::surface::PrinterSurface> seite_;
};

}  // namespace trev

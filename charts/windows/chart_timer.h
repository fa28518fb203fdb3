// The one-shot chart timer of each chart form: the first tick after a resize, a placement or a
// print request redraws the window once it has settled and prints it (alone, from a capture of
// the window, or into a cell of a grid page drawn onto the printer) or faxes it.
#pragma once
#include <cstdint>
#include <string>

namespace platform::surface {
class PrinterSurface;
}

namespace tix {

class Chart1;

void Charttimer(int16_t n, Chart1& form);
void autoredraw_setzen(Chart1& form, int16_t an);

// The program's print job: the printer (or a PDF file when DruckPdfDatei is set) opened on the
// first page of a job and ended by DruckEnde.
extern std::string DruckPdfDatei;
platform::surface::PrinterSurface& DruckFlaeche();
bool DruckOffen();
// true: the windows printed from now on are collected; false: they are printed into one job,
// one page each, once the prints asked for were taken.
void DruckSammeln(bool an);
void DruckEnde();
// "&sofort Druck": prints the incomplete grid page now.
void m2_105_Click();

}  // namespace tix

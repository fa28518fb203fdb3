// The control of the tester export "Daten -> TREVALON": the boxes of an export run, the export
// macros (.mac) with EXPORT and TREVALON lines, the hand-over of a tester macro and the timed
// repetition.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace research {

// At most ten fields; "" stands for a field of two double quotes; only the last field loses one
// pair of enclosing quotes.
std::array<std::string, 11> ZerlegeMakroArgumente(const std::string& argumente);
// The lines "&Makro Erzeugen" writes: one EXPORT per security that is not external.
std::vector<std::string> ExportMakroZeilen();

struct ExportDienste {
  // true when a window with the caption prefix "TREVALON-32" exists
  std::function<bool()> testerDa;
  // DDE with TREV32/MAIN: request of STATUSLABEL, poke of DDELABEL; false when no link
  std::function<bool(std::string& status)> statusHolen;
  std::function<bool(const std::string& makro)> makroUebergeben;
  // starts trev32 with the macro name as one argument
  std::function<void(const std::string& makro, int16_t fensterstil)> testerStarten;
  std::function<void(const std::string&)> hinweis;
  std::function<double()> heute;
};

class ExportSteuerung {
public:
  explicit ExportSteuerung(ExportDienste d);
  // the boxes
  int16_t wp = 1;
  std::string Text1, Text2, Text3, Text6, Text4, Text5 = "10";
  std::array<bool, 5> Check1{};
  bool Check2 = false, Check3 = false, Check4 = false;
  std::vector<std::string> Combo2;
  std::string Label1, Label2, Label8;
  int16_t minuten = 0, zaehler = 0;

  void WaehleWertpapier(int16_t n);  // Text1 = the ticker without "/"
  void Datenexport();
  // Runs a macro file; false when it does not exist or a line broke the run.
  bool FuehreExportMakroAus(const std::string& datei);
  void Aktiv(bool an);
  // One minute of the timer; true when the macro of Text4 ran.
  bool MinutenTick();

private:
  // The tick counts of Text6; a part that is no number is added to fehler.
  std::vector<int16_t> tickZahlen(std::string& fehler) const;
  // A run that writes nothing for a refused field: Label1 and one notice name it.
  void abgelehnt(const std::string& fehler);
  void zeile(const std::string& befehl, const std::string& argumente);
  ExportDienste d_;
};

}  // namespace research

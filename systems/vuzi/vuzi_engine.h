// The VUZI engine: one run of the stop-and-reverse wave detector over a loaded day. It reports
// log lines, list entries, marks and progress through VuziAusgabe and appends the signal lines
// to the run's signal file.
#pragma once
#include <cstdint>
#include <string>

#include "systems/vuzi/vuzi_context.h"

namespace vuzi {

// A mark as it is stored in the drawing objects: group "vuzi" or "loma" plus the mark text.
struct VuziMarkenSatz {
  int32_t farbe = 0;
  double zeitAnker1 = 0, zeitAnker2 = 0;  // date-times of the two anchors
  double satz1 = 0, satz2 = 0;            // tick-ring record numbers
  float preis1 = 0, preis2 = 0;
  int32_t wp = 0;
  std::string text;  // "vuzi..." or "loma..."
};

class VuziAusgabe {
public:
  virtual ~VuziAusgabe() = default;
  virtual void log(const std::string&) {}
  virtual void logSichtbar(bool) {}
  virtual void liste2(const std::string&) {}
  virtual void liste21(const std::string&) {}
  virtual void liste3Leeren() {}
  virtual void liste3(const std::string&) {}
  virtual void marke(const VuziMarkenSatz&) {}
  // Deletes the old marks of the day with the given prefix ("vuzi", "loma").
  virtual void markenLoeschen(int32_t /*wp*/, const std::string& /*praefix*/, double /*von*/, double /*bis*/) {}
  virtual void fortschrittStart(int32_t /*von*/, int32_t /*bis*/) {}
  // Draws the bar and lets pending window events run.
  virtual void fortschritt(int32_t /*bar*/) {}
  virtual void fortschrittEnde() {}
};

// Module-wide state of the engine, kept between runs.
struct VuziMotor {
  float Linie1Max = -999999.0f;
  float Linie2Min = 999999.0f;
  float PhasenExtrem = 0;
  float Punkte = 0;
};

// The starting words of a run; the control window calls FarbTabelleSetzen before it.
void FarbTabelleSetzen(VuziSitzung& s);
// Runs one day: lines 1 and 2 are the series of colour slots 2 and 3; no run when either
// lies outside 1..22.
void VuziStart(VuziSitzung& s, VuziMotor& m, VuziAusgabe& aus);
void WellenSchritt(VuziSitzung& s, const std::string& name);
std::string PlusMinusText(float x);
// " 0;XS;<date-time>;<price>;" for the position opened at the reversal.
std::string SignalZeileBeginn(int16_t neueRichtung, double zeit, float einstieg);

}  // namespace vuzi

// Commands on the drawing objects of the charts (delete all, by kind, purge those of securities
// that are gone, re-anchor tick objects, mark the handles), the step back through the drawing
// modes, a chart window's info panel and picture commands, and the moving-average sign lines.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

class MausForm;

void loesche_alle_linien();
// 0 lines, 1 texts, 2 rectangles of the security, 3 rectangles of every security, 4 order lines.
void loesche_grafikart(int16_t art);
void linien_purge();
void ticklinien_check();
void markiere_elemente(int16_t n, MausForm& form);
void zmodus_zurueck(MausForm& form, int16_t n);
// 77 clear the info panel, 78 edit lines, 84 refresh the info panel, 144 save as BMP.
void chart_bild_sichern(int16_t funktion, int16_t n);

// The sign lines of the five averages (elements 1..5) against their references.
std::vector<std::string> gd_zeichen(const std::array<float, 6>& werte, const std::array<float, 6>& bezug);

// True when an object's folder field names the security's folder (empty, the folder, or the
// folder below the program folder), whatever the case, separators or drive letter.
bool ordner_passt(const std::string& feld, const std::string& ordner);

// The chart window's form for the mouse handlers (created on first use); set at start.
extern std::function<MausForm*(int16_t n)> MausFormVon;

}  // namespace tix

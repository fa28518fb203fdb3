// The look of the main program's forms: the chosen skin (our own Qt style sheets, or a .qss
// file the user loads) and the program's control colour scheme from the colour table, which
// every form's Initskin applies through MachSkin. Colours are 32-bit with red in the lowest byte.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace tix {

// The colour table of the program, entries 0..130; 67..70 are the dialog scheme.
extern int32_t Farbtabelle[131];
constexpr int kFarbeHintergrund = 67;  // "Controls: Hintergrund"
constexpr int kFarbeTextboxen = 68;    // "Controls: Textboxen"
constexpr int kFarbeListen = 69;       // "Controls: Listen+Combos"
constexpr int kFarbeSchrift = 70;      // "Controls: Schrift"

// Element 0: the chosen skin, 0 = skins off.
extern int16_t AktivSkin[1];

// ---- the skin engine

// The entries of the skins menu, index = skin number ("aus" is 0).
const std::vector<std::string>& SkinNamen();
// Makes a built-in skin (1..6) the loaded skin; false for another number.
bool SkinLadenNummer(int16_t nummer);
// Loads a .qss skin file; false when it cannot be read.
bool SkinLadenDatei(const std::string& datei);
// The style sheet of the loaded skin.
const std::string& GeladenerSkin();
// Skins a window; takes the skin off a window and all inside it (null: off every window).
void SkinAnwenden(QWidget* fenster);
void SkinAbnehmen(QWidget* fenster);
// True when the widget carries the skin.
bool HatSkin(const QWidget* w);

// ---- the program's procedures

// Registers the form (developer mode), skins it, colours its controls by type and, unless
// bleiben is set, centres it on the screen. Forms named "Chart1" keep their own colours.
void MachSkin(QWidget* form, int16_t bleiben);
void SkinForm(QWidget* form);
// With a skin chosen, takes it off the window (0 / null: off all windows).
void SkinFenster(QWidget* fenster);
void SkinFenster(int32_t handle);
void goskinboxer(int16_t);

// The control type number MachSkin gives a widget, 1..16 (see SkinTypName).
int16_t SkinTyp(const QWidget* w);
// "Frame", "Label", ... "rest" for 1..16, "" for 17..20.
std::string SkinTypName(int16_t typ);

// Developer statistics: registered form windows (1..200) and the controls counted per type.
struct SkinStatistik {
    std::vector<std::pair<const void*, std::string>> fenster;
    int32_t typZahl[21] = {};
};
const SkinStatistik& SkinZaehlung();

// The colour as red | green << 8 | blue << 16 of the system's button face.
int32_t SystemKnopfFarbe();

void ResetSkins();

}  // namespace tix

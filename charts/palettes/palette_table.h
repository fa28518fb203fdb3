// The colour palettes of the chart windows: slot w (1..30) of Paletten holds the 131 colours
// (entries 0..130, red in the low byte) every painter of window w draws with; slot 0 is the
// working slot through which the program colour table is written. A palette file <NAME>.PAL in
// the program folder holds one slot as record 1 of 524 bytes (131 little-endian 32-bit values).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tix {

inline constexpr int kPalettenEintraege = 131;  // entries 0..130
inline constexpr std::size_t kPalettenSatzBytes = 524;

extern std::array<std::array<int32_t, kPalettenEintraege>, 31> Paletten;

// Entry `element` of window `fenster`'s slot; raises run-time error 9 outside 0..30 / 0..130.
int32_t palettenfarbe(int16_t fenster, int16_t element);

// Loads the palette file of the name (".PAL" appended unless present, upper case) into the
// window's slot; a missing file falls back to DEFAULT, a missing DEFAULT keeps the slot. Then
// repairs missing candle and price-marker colours and the old grey background. Errors are
// logged "F:Ladepalette " + text.
void Ladepalette(const std::string& name, int16_t fenster);
// Writes the window's slot as record 1 of <NAME>.pal; a file that cannot be written is skipped.
void palette_schreiben(const std::string& name, int16_t fenster);
// The program colour table (entries 1..130) through slot 0 into the palette file of the name.
void farbtabelle_als_palette(const std::string& name);

// Lets the user pick a palette file ("Farbpalette Laden", the window's palette as the preset);
// its base name, upper case and at most 8 characters, becomes the window's palette name and the
// picked file is loaded into its slot from wherever it lies. False when the choice was cancelled.
bool palette_waehlen(int16_t fenster);

// The palettes of the screen setup: every chart window 1..30 without a palette name gets
// "SETUP<setup>", the files of that palette and of DEFAULT are made from the colour table when
// they are missing, and every window's palette is loaded.
void paletten_vorbereiten(int16_t setup);

void ResetPaletten();

}  // namespace tix

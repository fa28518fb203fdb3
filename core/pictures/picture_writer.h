// The one picture writer of the program: BMP, JPEG (with a quality) and PNG through QImage, GIF
// through giflib with the picture quantised to 256 colours. A failed write leaves no file behind.
#pragma once
#include <cstdint>
#include <string>

class QImage;

namespace tix {

enum class BildFormat { Bmp, Gif, Jpeg, Png };

// True when the file was written completely.
bool bild_schreiben(const QImage& bild, const std::string& pfad, BildFormat format, int16_t jpegQualitaet = 75);

}  // namespace tix

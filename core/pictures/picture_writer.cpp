#include "core/pictures/picture_writer.h"

#include "core/runtime/file_system.h"
#include "core/runtime/runtime_error.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <gif_lib.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace tix {

namespace {

bool gif_schreiben(const QImage& quelle, QByteArray& daten)
{
    const QImage bild = quelle.convertToFormat(QImage::Format_RGB888);
    const int w = bild.width(), h = bild.height();
    if (w <= 0 || h <= 0) return false;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<GifByteType> r(n), g(n), b(n), index(n);
    for (int y = 0; y < h; ++y) {
        const uchar* z = bild.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            r[i] = z[3 * x];
            g[i] = z[3 * x + 1];
            b[i] = z[3 * x + 2];
        }
    }
    int farben = 256;
    std::vector<GifColorType> tabelle(256);
    if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &farben, r.data(), g.data(), b.data(),
                          index.data(), tabelle.data()) == GIF_ERROR)
        return false;
    ColorMapObject* karte = GifMakeMapObject(256, tabelle.data());
    if (karte == nullptr) return false;
    int fehler = 0;
    // Built in memory and written as the other formats are, so the file gets the same modes
    // (the library's own open would make it readable for its owner only).
    const OutputFunc schreiber = [](GifFileType* g, const GifByteType* b, int n) {
        static_cast<QByteArray*>(g->UserData)->append(reinterpret_cast<const char*>(b), n);
        return n;
    };
    GifFileType* gif = EGifOpen(&daten, schreiber, &fehler);
    if (gif == nullptr) {
        GifFreeMapObject(karte);
        return false;
    }
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, karte) != GIF_ERROR && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y) ok = EGifPutLine(gif, index.data() + static_cast<size_t>(y) * static_cast<size_t>(w), w) != GIF_ERROR;
    ok = EGifCloseFile(gif, &fehler) != GIF_ERROR && ok;
    GifFreeMapObject(karte);
    return ok;
}

}  // namespace

bool bild_schreiben(const QImage& bild, const std::string& pfad, BildFormat format, int16_t jpegQualitaet)
{
    if (bild.isNull() || pfad.empty()) return false;
    // Encoded in memory and written through the file helper's replacement, so a failed write
    // never leaves a broken picture, keeps the old one and is named like every other file.
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bool ok = false;
    switch (format) {
    case BildFormat::Bmp: ok = bild.save(&puffer, "BMP"); break;
    case BildFormat::Png: ok = bild.save(&puffer, "PNG"); break;
    case BildFormat::Jpeg: ok = bild.save(&puffer, "JPG", std::clamp<int>(jpegQualitaet, 0, 100)); break;
    case BildFormat::Gif: ok = gif_schreiben(bild, daten); break;
    }
    if (!ok) return false;
    try {
        core::fs::ReplaceFile(pfad, std::string_view(daten.constData(), static_cast<std::size_t>(daten.size())));
    } catch (const core::RuntimeError&) {
        return false;
    }
    return true;
}

}  // namespace tix

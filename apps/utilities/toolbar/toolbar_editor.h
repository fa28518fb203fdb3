// The toolbar editor's model: the palette (10 icons a row), the upper and lower bar with the
// icon numbers of places 0..50 (0 = gap), the icon texts, the insert mode of the last press, and
// what a drag carries. Drops, whole rows, Reset and saving work on the icon numbers; a bar's
// picture is always drawn from them, so picture and definition agree.
#pragma once
#include "formats/toolbar_datei.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace core {
class Lesebericht;
}

namespace util {

class Toolbareditor {
public:
    // The command-line word chooses prefix and cell (formats::ToolbarWahl).
    explicit Toolbareditor(const std::string& wort);

    // Palette, both definitions (at most 50 places read) and the texts (at most 130) from the
    // current folder; missing files leave empty bars and texts.
    void Laden();
    // What the reader could not take from each file Laden read: its path and the finding
    // ("Zeile 1: ..."), for the program to name once.
    std::vector<std::pair<std::string, std::string>> lesebefunde;
    // Given each file's account after Laden read it, with what the file holds, for the program to
    // name the file and keep a damaged one aside before a save replaces it; unset: nothing.
    std::function<void(const core::Lesebericht&, const std::string&)> melden;

    // Mouse down on the palette at x, y (pixels): the icon under it is carried; a button other
    // than the left one sets insert mode.
    void NimmIcon(int x, int y, bool linkeTaste);
    // Mouse down on the delete field: an empty place is carried; the insert mode stays.
    void NimmLeer();
    // Mouse down on the row strip at y: the whole palette row is carried.
    void NimmZeile(int y, bool linkeTaste);
    // Drop on bar 0 (upper) or 1 (lower) at x.
    void Ablegen(int bar, int x);
    // The ten icons of palette row `zeile` (from 1) onto the bar from place start - 1 on; ten
    // gaps for a row the palette does not have.
    void Zeile(int zeile, int bar, int start);
    // Default bars: rows 2, 4, 5, 6, 7 above and 8, 9, 10, 12, 13 below, at places 0..49.
    void Reset();
    // Pictures, then definitions, the upper bar first.
    void Sichern();
    // True when a bar holds other icons than it was loaded or last saved with.
    bool Geaendert() const { return plaetze != gesichert_; }

    // The text of the palette icon under x, y; the last one shown when outside the texts.
    std::string Erklaerung(int x, int y);
    // The bar's picture as it is shown: n places (all 51 when n is 0).
    QImage Bild(int bar, int n = 0) const;

    formats::ToolbarSatz satz;
    std::array<std::vector<int16_t>, 2> plaetze;
    std::array<int16_t, 2> gelesen{};  // n read from each definition (0: none)
    std::vector<std::string> texte;    // index i: icon number i + 1
    bool einfuegen = false;
    QImage palette;

private:
    enum class Quelle { keine, icon, leer, zeile };
    void legeAb(int bar, int platz, int16_t icon);
    Quelle quelle_ = Quelle::keine;
    int16_t icon_ = 0;  // icon number carried (0 = gap)
    int zeile_ = 0;
    std::string erklaerung_;
    std::array<std::vector<int16_t>, 2> gesichert_;
};

}  // namespace util

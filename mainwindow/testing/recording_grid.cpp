/*
 * Keeps a grid in memory and logs each changing call before checking its range, so a test also
 * sees calls that had no effect. Cells, row values and row colours are parallel vectors: a row
 * inserted or removed in one must be in all three, or later indexes point to different rows. Reads
 * are not logged and give an empty text or 0 outside the grid.
 */
#include "mainwindow/testing/recording_grid.h"

namespace vxtest {

RecordingGrid::RecordingGrid(int16_t fenster, int zeilen, int spalten)
    : zellen(static_cast<size_t>(zeilen), std::vector<std::string>(static_cast<size_t>(spalten))),
      werte(static_cast<size_t>(zeilen), 0), farben(static_cast<size_t>(zeilen), 0), fenster_(fenster),
      spalten_(spalten)
{
}

void RecordingGrid::Neuzeichnen(bool an) { protokoll.push_back(std::string("redraw ") + (an ? "1" : "0")); }

void RecordingGrid::ZeileEntfernen(int g)
{
    protokoll.push_back("remove " + std::to_string(g));
    // Row 0 is the header and cannot be removed.
    if (g < 1 || g >= Zeilen()) return;
    zellen.erase(zellen.begin() + g);
    werte.erase(werte.begin() + g);
    farben.erase(farben.begin() + g);
}

// Splits the text at tabs. With 3 columns "a\tb" fills two cells and leaves the third empty; with
// 2 columns "a\tb\tc" loses the c.
void RecordingGrid::ZeileEinfuegen(int g, const std::string& text)
{
    protokoll.push_back("insert " + std::to_string(g));
    std::vector<std::string> zeile(static_cast<size_t>(spalten_));
    size_t a = 0;
    for (int c = 0; c < spalten_; ++c) {
        const size_t t = text.find('\t', a);
        zeile[static_cast<size_t>(c)] = text.substr(a, t == std::string::npos ? std::string::npos : t - a);
        if (t == std::string::npos) break;
        a = t + 1;
    }
    // Limits the position to the existing rows or the end: with 5 rows, 9 appends at 5, and -1
    // lands at 0, above the header.
    const size_t p = std::min(static_cast<size_t>(std::max(g, 0)), zellen.size());
    zellen.insert(zellen.begin() + static_cast<long>(p), zeile);
    werte.insert(werte.begin() + static_cast<long>(p), 0);
    farben.insert(farben.begin() + static_cast<long>(p), 0);
}

void RecordingGrid::ZeileFaerben(int g, int32_t farbe)
{
    protokoll.push_back("colour " + std::to_string(g) + " " + std::to_string(farbe));
    if (g >= 0 && g < Zeilen()) farben[static_cast<size_t>(g)] = farbe;
}

std::string RecordingGrid::Zelle(int g, int c) const
{
    if (g < 0 || g >= Zeilen() || c < 0 || c >= spalten_) return {};
    return zellen[static_cast<size_t>(g)][static_cast<size_t>(c)];
}

void RecordingGrid::SetzeZelle(int g, int c, const std::string& text)
{
    protokoll.push_back("cell " + std::to_string(g) + " " + std::to_string(c) + " " + text);
    if (g >= 0 && g < Zeilen() && c >= 0 && c < spalten_) zellen[static_cast<size_t>(g)][static_cast<size_t>(c)] = text;
}

int32_t RecordingGrid::Zeilenwert(int g) const { return g >= 0 && g < Zeilen() ? werte[static_cast<size_t>(g)] : 0; }

void RecordingGrid::SetzeZeilenwert(int g, int32_t wert)
{
    protokoll.push_back("value " + std::to_string(g) + " " + std::to_string(wert));
    if (g >= 0 && g < Zeilen()) werte[static_cast<size_t>(g)] = wert;
}

void RecordingGrid::AktuelleZelle(int g, int c)
{
    protokoll.push_back("current " + std::to_string(g) + " " + std::to_string(c));
}

// The blank after the word makes it match whole: "re" does not find "redraw 1" or "remove 2".
std::vector<std::string> RecordingGrid::Eintraege(const std::string& wort) const
{
    std::vector<std::string> treffer;
    for (const auto& z : protokoll)
        if (z.rfind(wort + " ", 0) == 0) treffer.push_back(z);
    return treffer;
}

}  // namespace vxtest

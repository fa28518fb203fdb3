// A list grid for tests: cells in memory (row 0 the header), every operation written into a
// protocol ("remove 2", "insert 2", "colour 2 255", "cell 2 5 12.5", "value 2 100", "redraw 0",
// "current 0 0") so tests see what a routine did and what it left alone.
#pragma once
#include "mainwindow/list_grid.h"

#include <string>
#include <vector>

namespace vxtest {

class RecordingGrid : public tix::ListenGitter {
public:
    // A grid of the window (0 quote list) with that many rows (header included) and columns.
    RecordingGrid(int16_t fenster, int zeilen, int spalten);

    std::vector<std::string> protokoll;
    std::vector<std::vector<std::string>> zellen;
    std::vector<int32_t> werte;
    std::vector<int32_t> farben;

    int16_t Fenster() const override { return fenster_; }
    int Zeilen() const override { return static_cast<int>(zellen.size()); }
    int Spalten() const override { return spalten_; }
    void Neuzeichnen(bool an) override;
    void ZeileEntfernen(int g) override;
    void ZeileEinfuegen(int g, const std::string& text) override;
    void ZeileFaerben(int g, int32_t farbe) override;
    std::string Zelle(int g, int c) const override;
    void SetzeZelle(int g, int c, const std::string& text) override;
    int32_t Zeilenwert(int g) const override;
    void SetzeZeilenwert(int g, int32_t wert) override;
    void AktuelleZelle(int g, int c) override;

    // The protocol lines that begin with the word.
    std::vector<std::string> Eintraege(const std::string& wort) const;

private:
    int16_t fenster_;
    int spalten_;
};

}  // namespace vxtest

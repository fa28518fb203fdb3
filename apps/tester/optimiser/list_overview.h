// "Ergebnislisten Überblick": one line per optimisation list saved in the systems' folders, with
// system, quote file, period and the key figures of the list's best line; filter, sort by a
// column, print, write to a file, open, copy the heads of several lists, delete.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trev {

struct TesterModel;

class Listenueberblick {
public:
    // The overview line of one list file; empty for an empty file. nr is the entry number.
    static std::string Zeile(const std::string& pfad, int32_t nr);
    // Scans TREVALON/SYS1 .. SYS120 anew; neuZeichnen (when set) shows the first entries early.
    void Neu();
    // Shows only the lines of the last scan that contain the text (exact case; "" shows all).
    void Selektieren(const std::string& text);
    // Sorts the shown lines by the 10 characters from column col (1-based), descending.
    void SortiereSpalte(int32_t col);
    // The column under a click: x and the sample text's width in the same units.
    static int32_t Spalte(double x, double musterBreite);
    void Drucken(TesterModel& m) const;
    // Writes listview.txt with the shown lines and opens it.
    void Datei() const;
    // The three list actions on the shown rows given (any order); lists gone meanwhile are passed over.
    void Zeigen(const std::vector<int>& zeilen) const;
    // Copies the first n fields of each list into the file (anew or appended), an empty line after
    // each, from the last selected row upwards; then opens the file.
    void AlleListe(const std::vector<int>& zeilen, const std::string& ausgabe, int32_t n, bool anhaengen) const;
    void Loeschen(const std::vector<int>& zeilen);
    // The list file of a shown line, by the entry number after its "#"; "" when none.
    std::string PfadVon(const std::string& zeile) const;

    std::vector<std::string> Liste;        // List1
    std::vector<std::string> Dateipfade;   // by entry number - 1
    std::vector<std::string> Zeilenkopie;  // the lines as the last scan made them
    int32_t Eintraege = 0;
    std::function<void()> neuZeichnen;
    // Opens a written or chosen list in the text editor (the frame's, which says when it cannot);
    // unset: the desktop's, silently.
    std::function<void(const std::string&)> zeigeText;

private:
    void oeffne(const std::string& pfad) const;
};

}  // namespace trev

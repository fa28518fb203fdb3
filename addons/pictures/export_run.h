// One run of the timed picture export: the chosen windows captured in three passes (BMP, GIF,
// JPEG), each written as up to three variants (original, with a header strip, cropped) under
// fixed names in the target folder, so every run replaces the pictures of the one before.
#pragma once
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tix {

struct CaptureParaSatz;

inline constexpr int kExportEintraege = 37;

struct ExportOptionen {
    std::string zielordner;
    bool alleAufEinmal = false;
    std::array<bool, kExportEintraege> gewaehlt{};
    int16_t formate = 0;  // 1 BMP, 2 GIF, 4 JPG
    // "Dateinamen bestätigen": the base name the user confirms; empty = not ticked.
    std::function<std::string(const std::string& vorgabe)> namenBestaetigen;
};

struct ExportZustand {
    int16_t NaechsterEintrag = 0;
    int32_t Exportschritte = 0;
    std::vector<std::string> log;  // the window's log list
    std::set<std::string> abgelehnt;  // job names refused as file names (noticed once)
    bool laeuft = false;
};

namespace export_hooks {
// The picture of list entry i (0 the program's active window, 1 the main window's active child,
// 2..31 chart windows, 32..36 Dododeru windows); false when it is not there or cannot be captured.
// fenstertext: the window's text for the strip; titel: its caption before the run changed it.
extern std::function<bool(int eintrag, QImage& bild, std::string& fenstertext, std::string& titel)> fangen;
extern std::function<void()> ende;  // the main window's topmost flag back, and the like
}  // namespace export_hooks

// The entries of one run: all in "alle auf einmal", else the next selected one after naechster.
std::vector<int> export_eintraege(bool alle, const std::array<bool, kExportEintraege>& gewaehlt, int16_t& naechster);
// Variant B: the strip from (f, f) to (W - f, f + s) and the text centred in it.
QImage export_kopfleiste(const QImage& bild, const CaptureParaSatz& p, const std::string& text);
// Variant C: the picture less the four margins; a null picture when nothing is left.
QImage export_ausschnitt(const QImage& bild, const CaptureParaSatz& p);

void makeit(const ExportOptionen& o, ExportZustand& z);

}  // namespace tix

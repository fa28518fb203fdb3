#include "core/print_start_files.h"

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/startup_tables.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

namespace tix {

std::array<int16_t, 2> DruckRaster{1, 1};
std::array<std::string, 9> FaxTexte;
std::array<std::string, 51> ChartsetNamen;
std::function<std::string(int16_t)> lies_setname;

namespace {

constexpr std::size_t kDruckerZeileBytes = 64;
constexpr std::size_t kFaxZeileBytes = 1024 + 2;
// Charts across and down a sheet: no cell or a negative count leaves nothing to print into, and
// past ten a chart's cell is too small for its axis texts.
constexpr core::Zahlbereich kRasterBereich{1, 10, true};

// A margin as read: exactly 0 and exactly 1 leave no margin, so they become 0.1 and 0.9.
float druckRandGelesen(double v)
{
    const float f = core::CSng(v);
    if (f == 0.0f) return 0.1f;
    if (f == 1.0f) return 0.9f;
    return f;
}

}  // namespace

void HolDrucker()
{
    if (DateiDa("drucker.ini") != -1) {
        DruckRand = {0, 0, 0, 0};
        return;
    }
    // Six values a line, each a number with room for the blanks a hand may have added.
    core::Lesebericht l("drucker.ini", 6 * kDruckerZeileBytes, core::Lesebericht::Einteilung::Zeilen);
    int gelesen = 0;
    for (int i = 0; i < 4; ++i) {
        float v = 0;
        // A margin and an edge are parts of the page.
        if (!l.Zahl(v, {0, 1})) break;  // a missing value keeps its previous margin
        ++gelesen;
        if (l.Genommen()) DruckRand[i] = druckRandGelesen(v);
    }
    if (gelesen < 4) l.Vorzeitig();
    // Lines 2 and 4 hold the right-hand and the lower edge of the print area.
    DruckRand[1] = 1.0f - DruckRand[1];
    DruckRand[3] = 1.0f - DruckRand[3];
    if (!(DruckRand[0] + DruckRand[1] < 1.0f && DruckRand[2] + DruckRand[3] < 1.0f)) {
        Padd2("Unsinnige Druckeinstellungen korrigiert");
        DruckRand = {0.1f, 0.2f, 0.3f, 0.4f};
    }
    if (l.Leser().eof()) {
        DruckRaster = {1, 1};
    } else {
        for (int i = 0; i < 2; ++i) {
            int16_t v = 0;
            if (!l.Zahl(v, kRasterBereich)) {
                if (i == 1) l.Vorzeitig();  // charts across without charts down
                break;
            }
            if (l.Genommen()) DruckRaster[i] = v;
        }
    }
    LeseberichtMelden(l, "Druckbereich", LeseFolge::WerteErsetzt);
}

void HolFaxTexte()
{
    if (DateiDa("faxtext.txt") != -1) return;
    // Nine lines of text, none longer than a text field of the program holds.
    core::Lesebericht l("faxtext.txt", FaxTexte.size() * kFaxZeileBytes);
    // A line with control characters keeps its entry; the lines after it are read.
    for (auto& text : FaxTexte)
        if (!l.Zeile(text)) break;
    LeseberichtMelden(l, "Faxtexte", LeseFolge::WerteErsetzt);
}

void HolChartsetnames()
{
    const uint32_t start = core::clock::TickCount();
    for (int16_t n = 1; n <= 50; ++n) ChartsetNamen[n] = lies_setname ? lies_setname(n) : std::string();
    Padd2("Setnames" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
}

void ResetPrintStartFiles()
{
    DruckRaster = {1, 1};
    FaxTexte = {};
    ChartsetNamen = {};
    lies_setname = nullptr;
}

}  // namespace tix

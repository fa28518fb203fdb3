#include "core/print_start_files.h"

#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/startup_tables.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

namespace tix {

std::array<int16_t, 2> DruckRaster{1, 1};
std::array<std::string, 9> FaxTexte;
std::array<std::string, 51> ChartsetNamen;
std::function<std::string(int16_t)> lies_setname;

namespace {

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
    core::TextReader r("drucker.ini");
    for (int i = 0; i < 4; ++i) {
        const auto v = r.number();
        if (!v) continue;  // a missing value keeps its previous margin
        try {
            DruckRand[i] = druckRandGelesen(*v);
        } catch (const core::RuntimeError&) {
        }
    }
    // Lines 2 and 4 hold the right-hand and the lower edge of the print area.
    DruckRand[1] = 1.0f - DruckRand[1];
    DruckRand[3] = 1.0f - DruckRand[3];
    if (!(DruckRand[0] + DruckRand[1] < 1.0f && DruckRand[2] + DruckRand[3] < 1.0f)) {
        Padd2("Unsinnige Druckeinstellungen korrigiert");
        DruckRand = {0.1f, 0.2f, 0.3f, 0.4f};
    }
    if (r.eof()) {
        DruckRaster = {1, 1};
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const auto v = r.number();
        if (!v) break;
        try {
            DruckRaster[i] = core::CInt(*v);
        } catch (const core::RuntimeError&) {
        }
    }
}

void HolFaxTexte()
{
    if (DateiDa("faxtext.txt") != -1) return;
    core::TextReader r("faxtext.txt");
    for (auto& text : FaxTexte) {
        const auto l = r.line();
        if (!l) break;
        text = *l;
    }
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

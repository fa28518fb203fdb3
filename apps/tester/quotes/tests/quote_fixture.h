// Tiny quote files built field by field for the reader tests, in the test's program folder.
#pragma once
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/testing/program_folder_test.h"
#include "formats/bar_satz60.h"
#include "formats/tick_satz.h"

#include <string>
#include <vector>

namespace trevtest {

struct Bar {
    std::string zeit;
    float c = 0, h = 0, l = 0, v = 0;
    float rest = 0;  // M B A G1..G5 get rest + 1 .. rest + 8
};

inline std::string BarBytes(const Bar& b)
{
    formats::BarSatz60 s;
    s.Zeit = b.zeit;
    s.Feld = {b.c, b.h, b.l, b.v};
    for (int i = 4; i < 12; ++i) s.Feld[static_cast<size_t>(i)] = b.rest + static_cast<float>(i - 3);
    std::vector<uint8_t> roh(60);
    formats::PackBarSatz60(s, roh);
    return std::string(roh.begin(), roh.end());
}

inline std::string BarDatei(const std::vector<Bar>& bars, const std::string& kopf = "DAX          020105090000311205173000  5")
{
    std::string bytes = (kopf + std::string(60, ' ')).substr(0, 60);
    for (const auto& b : bars) bytes += BarBytes(b);
    return bytes;
}

struct Tick {
    float c = 0, h = 0, l = 0, v = 0;
    double datum = 0;
    float bid = 0, ask = 0;
};

// Four header records of zeros, then the records of the length.
inline std::string TickDatei(const std::vector<Tick>& ticks, int laenge)
{
    std::string bytes(static_cast<size_t>(4 * laenge), '\0');
    std::vector<uint8_t> roh(static_cast<size_t>(laenge));
    for (const auto& t : ticks) {
        if (laenge == 16) formats::PackTickSatz({t.c, t.v, t.datum}, roh);
        else if (laenge == 24) formats::PackTickBlockSatz({t.c, t.h, t.l, t.v, t.datum}, roh);
        else formats::PackTickBlockBidAskSatz({{t.c, t.h, t.l, t.v, t.datum}, t.bid, t.ask}, roh);
        bytes.append(roh.begin(), roh.end());
    }
    return bytes;
}

// A program folder with the boxes observed: notices collected, input boxes answered in turn.
class QuoteTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        trev::SetMeldungHook([this](const std::string& t) { hinweise.push_back(t); });
        tix::SetEingabeHook([this](const std::string& prompt, const std::string&, const std::string& vorgabe) {
            fragen.push_back(prompt);
            if (antworten.empty()) return vorgabe;
            std::string a = antworten.front();
            antworten.erase(antworten.begin());
            return a;
        });
        // A commission is known, so loads ask nothing unless a test wants them to.
        m.Kommission = 1;
    }
    void TearDown() override
    {
        trev::SetMeldungHook({});
        tix::SetEingabeHook({});
        ProgramFolderTest::TearDown();
    }
    trev::TesterModel m;
    std::vector<std::string> hinweise;
    std::vector<std::string> fragen;
    std::vector<std::string> antworten;
};

}  // namespace trevtest

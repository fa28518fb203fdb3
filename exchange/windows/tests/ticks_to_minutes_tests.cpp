/*
 * Checks two steps on a tick buffer: the search for jumps in time, which tells where the newest
 * record lies, and the run that turns ticks into a file of minute sections. Both take their buffer
 * from Puffer, whose ticks differ only in time, and the run writes into a temporary folder.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "core/date_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "exchange/windows/ticks_to_minutes.h"

namespace {

double Um(int t, int h, int m, int s) { return core::DateSerial(2026, 12, t) + core::TimeSerial(h, m, s); }

std::vector<formats::TickSatz> Puffer(const std::vector<double>& zeiten)
{
    // Record 0 is a blank filler, so that an index equals the record number counted from 1.
    std::vector<formats::TickSatz> p(1);
    for (double z : zeiten) p.push_back({100, 1, z});
    return p;
}

TEST(TicksInMinuten, SpruengeMarkierenDenNeuestenSatz)
{
    struct Fall {
        std::vector<double> zeiten;
        int32_t neuester;
        size_t spruenge;
    } faelle[] = {
        // Not full: empty records after the newest tick give one jump.
        {{Um(1, 9, 0, 0), Um(1, 9, 1, 0), 0, 0}, 2, 1},
        // Wrapped, oldest more than a day older than the newest.
        {{Um(5, 9, 0, 0), Um(5, 9, 1, 0), Um(2, 9, 0, 0), Um(3, 9, 0, 0)}, 2, 1},
        // Wrapped within less than a day: no jump, file order.
        {{Um(5, 12, 0, 0), Um(5, 13, 0, 0), Um(5, 9, 0, 0), Um(5, 10, 0, 0)}, 4, 0},
        {{Um(1, 9, 0, 0), Um(2, 9, 0, 0)}, 2, 0},
    };
    // The record before the jump is the newest; without a jump it is the last one. In the third
    // case the time falls from 13:00 to 9:00, only four hours, so record 4 is reported.
    for (const auto& f : faelle) {
        const auto p = Puffer(f.zeiten);
        const auto s = tix::SucheTickSpruenge(p, static_cast<int32_t>(f.zeiten.size()));
        EXPECT_EQ(s.neuester, f.neuester);
        EXPECT_EQ(s.zeilen.size(), f.spruenge);
    }
    const auto p = Puffer({Um(1, 9, 0, 0), 0});
    // The line names the record jumped to, then the time before the jump and the time after it,
    // here 0 for an empty record.
    EXPECT_EQ(tix::SucheTickSpruenge(p, 2).zeilen.front(), " 2" + core::Str(Um(1, 9, 0, 0)) + " 0");
}

TEST(TicksInMinuten, NurTestUndDreiAbschnitte)
{
    QTemporaryDir tmp;
    tix::TicksInMinutenAuftrag a;
    a.ziel = tmp.path().toStdString() + "/Minuten.ASC";
    a.vonTag = tix::TTMMJJzuDatum("010101");
    // The ticks of 2026 lie beyond the window's default last day 311220.
    a.bisTag = tix::TTMMJJzuDatum("311226");
    const auto p = Puffer({Um(1, 8, 15, 0), Um(1, 8, 15, 1), Um(1, 8, 40, 0)});
    a.nurTest = true;
    auto zeilen = tix::TicksInMinuten(p, 3, a);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"erzeuge Minutendateien...", "OK"}));
    // A test run reports OK but leaves no file. The real run below therefore starts without one,
    // and the three headers counted are its own: one for each of the sections of 1, 5 and 15
    // minutes.
    EXPECT_FALSE(core::fs::Exists(a.ziel));
    a.nurTest = false;
    tix::TicksInMinuten(p, 3, a);
    int kopf = 0;
    std::vector<std::string> minuten;
    for (const auto& z : core::ReadLines(a.ziel)) {
        if (z.rfind("QV-ZENT-EXPORTDATEI", 0) == 0) ++kopf;
        if (z.rfind("MIN=", 0) == 0) minuten.push_back(z);
    }
    EXPECT_EQ(kopf, 3);
    EXPECT_EQ(minuten, (std::vector<std::string>{"MIN= 1 ", "MIN= 5 ", "MIN= 15 "}));
}

}  // namespace

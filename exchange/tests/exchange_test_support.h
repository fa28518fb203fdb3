// Fixture of the import and export tests: the quote-folder fixture with the export settings and
// the import state reset, plus bar and file helpers.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/runtime/date_serial.h"
#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/testing/quote_folder_test.h"
#include "exchange/ascii_import.h"
#include "exchange/export_settings.h"

namespace exchangetest {

// Adds the date and the time of day into one number. Without a time the result is the midnight at
// which the day begins.
inline double Zeit(int j, int m, int t, int h = 0, int mi = 0, int s = 0)
{
    return core::DateSerial(j, m, t) + core::TimeSerial(h, mi, s);
}

// The close comes first and the open only seventh, behind bid and ask. Values left out are 0, so a
// short call gives a bar without open, bid or ask.
inline tix::KursSatz Bar(float last, float vol, float hoch, float tief, float bid = 0, float ask = 0, float open = 0,
                         float g1 = 0, float g2 = 0, float g3 = 0, float g4 = 0, float g5 = 0)
{
    tix::KursSatz k;
    k.Last = last;
    k.IntVol = vol;
    k.High = hoch;
    k.Low = tief;
    k.Bid = bid;
    k.Ask = ask;
    k.Open = open;
    k.G1 = g1;
    k.G2 = g2;
    k.G3 = g3;
    k.G4 = g4;
    k.G5 = g5;
    return k;
}

// Compares the twelve fields exactly, without a tolerance.
inline bool Gleich(const tix::KursSatz& a, const tix::KursSatz& b)
{
    for (int i = 0; i < 12; ++i)
        if (a.Feld(i) != b.Feld(i)) return false;
    return true;
}

// Closes each modal box as soon as it is shown, while it lives.
class BoxenSchliessen {
public:
    BoxenSchliessen()
    {
        // An interval of 0 lets the timer fire whenever the event loop has nothing else to do. The
        // loop a modal box runs for itself serves it too, so the box closes although the test's
        // own code is blocked.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

class ExchangeTest : public vxtest::QuoteFolderTest {
protected:
    // The settings are reset before and after the test, because they are globals that would
    // otherwise carry over into the next one. The base fixture is set up first and torn down last.
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetExportEinstellungen();
        tix::ResetAsciiImport();
    }
    void TearDown() override
    {
        tix::ResetAsciiImport();
        tix::ResetExportEinstellungen();
        QuoteFolderTest::TearDown();
    }

    // The slot is the record's place in the file, counted from 1, not its age. The ring's start in
    // IntervallTabelle is left as it is.
    static void SchreibeBar(int16_t wp, int16_t iv, int32_t slot, const tix::KursSatz& bar)
    {
        core::RecordFile f(tix::KursDateiName(wp, iv), tix::kKursSatzBytes);
        std::array<uint8_t, tix::kKursSatzBytes> b{};
        tix::PackKursSatz(bar, b);
        f.write(slot, b);
    }
    static tix::KursSatz LiesBar(int16_t wp, int16_t iv, int32_t slot)
    {
        core::RecordFile f(tix::KursDateiName(wp, iv), tix::kKursSatzBytes, core::RecordFile::Mode::Read);
        std::array<uint8_t, tix::kKursSatzBytes> b{};
        f.read(slot, b);
        return tix::UnpackKursSatz(b);
    }
    // Slots of the ring whose bar is not all zero.
    static std::vector<int32_t> BelegteSlots(int16_t wp, int16_t iv)
    {
        std::vector<int32_t> belegt;
        const int32_t kap = tix::IntervallTabelle[iv][wp].Kapazitaet;
        // Returned in file order, which differs from time order once the ring has wrapped.
        for (int32_t s = 1; s <= kap; ++s)
            if (!LiesBar(wp, iv, s).leer()) belegt.push_back(s);
        return belegt;
    }
    // The lines of a file below the program folder, split at CR LF.
    std::vector<std::string> Zeilen(const std::string& datei) const
    {
        const std::string text = readFile(datei);
        std::vector<std::string> z;
        std::size_t ab = 0;
        // A final CR LF adds no empty last entry, and an empty file gives an empty list. Blank
        // lines in between are kept as empty texts.
        while (ab < text.size()) {
            const std::size_t e = text.find("\r\n", ab);
            if (e == std::string::npos) {
                z.push_back(text.substr(ab));
                break;
            }
            z.push_back(text.substr(ab, e - ab));
            ab = e + 2;
        }
        return z;
    }
    bool LogEnthaelt(const std::string& text) const
    {
        for (const auto& l : logLines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace exchangetest

// Fixture for the tests of quote storage and the securities master: the program-folder fixture
// plus empty securities and quote tables, and a builder for securities with small rings in a
// temporary data folder, so that the wrap and roll cases are reached with little data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/testing/program_folder_test.h"

namespace vxtest {

struct Geometrie {
    int16_t startMinuten = 540;             // 09:00
    int16_t dauerMinuten = 480;             // 8 hours
    float minuten[4] = {0, 60, 240, 480};   // bar length of intervals 1..3
    int32_t tage[4] = {0, 5, 5, 10};        // history days of intervals 1..3
    int32_t tickKapazitaet = 1000;
    int16_t bidAsk = 0;
    double basisTag = 0;  // oldest trading day of the rings; 0 = Monday 2024-02-26
    int16_t art = 1;
};

class QuoteFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates folder <program folder>/<name> with zero-filled kurs1..3.rel, trades.re2 (and
    // trades.bi2 with bid/ask) and enters the security into the tables; returns its number.
    int16_t NeuesWertpapier(const std::string& name, const Geometrie& g = {});

    static constexpr double kMontag = 45348.0;  // 2024-02-26, a Monday
};

// The same folder for the screenshot tools outside a test: set up when made, removed when gone.
class ToolOrdner : public QuoteFolderTest {
public:
    ToolOrdner() { SetUp(); }
    ~ToolOrdner() override { TearDown(); }
    // A security with bars of one, 15 and 60 minutes and its name in the master record.
    int16_t Wertpapier(const std::string& name, const std::string& bezeichnung, Geometrie g = {});
    // The same with every ring filled with a wandering price (its last 40 slots stay empty: the
    // future right of the newest bar) and the quote row at the last price.
    int16_t WertpapierMitKursen(const std::string& name, const std::string& bezeichnung);

private:
    void TestBody() override {}
};

// Resets every table of quote storage and the securities master (also used by other fixtures).
void ResetQuoteStorage();

// The securities of a program folder that the programs made (vx_demofolder), loaded into the
// tables as the start's loader reads each one: the folder reader on the named folders below it,
// numbered in this order. The program folder becomes the current folder.
void LadeWertpapiere(const std::string& programmordner, const std::vector<std::string>& namen);

}  // namespace vxtest

// The trade modules of the older layout (hmodule2.dat, read while no hmodule3.dat exists) on a
// table of damaged files: each named once and kept aside, the values after a bad one read, a
// valid file and a long legitimate one read whole without a word.
#include "orders/engine/order_records.h"
#include "orders/form/module_file.h"
#include "orders/form/tests/form_fixture.h"
#include "core/damaged_files.h"
#include "core/runtime/error_step.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using formtest::FormTest;

// One module of the older layout, its 43 values a line each: the hours, ids and trade limit,
// the contract limits of four variants, three actions, the stops, the remark and six extras.
std::vector<std::string> altesModul(int nr, const std::string& bemerkung = "Test")
{
    std::vector<std::string> z = {"8.5", "21", "21.75", "DAX" + std::to_string(nr), "DAX", "3"};
    for (int v = 1; v <= 4; ++v) z.insert(z.end(), {std::to_string(v), std::to_string(-v)});
    for (int a = 1; a <= 3; ++a) z.insert(z.end(), {"1", std::to_string(10 * a), "2.5", "0"});
    z.insert(z.end(), {"1", "12.5", "0", "20.25", "0", bemerkung, "0", "0", "3", "0", "4"});
    for (int e = 1; e <= 6; ++e) z.push_back("z" + std::to_string(e));
    return z;
}

std::string datei(const std::string& anzahl, const std::vector<std::vector<std::string>>& module)
{
    std::string t = anzahl + "\r\n";
    for (const auto& m : module)
        for (const std::string& z : m) t += z + "\r\n";
    return t;
}

class AlteModuldatei : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        std::filesystem::remove(folder() + "hmodule3.dat");
    }
    static void lies()
    {
        core::IgnoreErrors([] { tix::LiesModule(); });
    }
};

TEST_F(AlteModuldatei, EachDamageIsNamedOnceAndTheValuesAfterItAreRead)
{
    ASSERT_EQ(altesModul(1).size(), 43u);
    const std::string gut = datei("2", {altesModul(1), altesModul(2)});
    // The value of line nr (counted from 1) replaced.
    const auto mitZeile = [&](int nr, const std::string& zeile) {
        std::string t = gut;
        std::size_t a = 0;
        for (int i = 1; i < nr; ++i) a = t.find("\r\n", a) + 2;
        return t.replace(a, t.find("\r\n", a) - a, zeile);
    };
    std::vector<std::vector<std::string>> viele;
    for (int m = 1; m <= 400; ++m) viele.push_back(altesModul(m, std::string(900, 'b')));
    vxtest::PruefeLeseschaeden(folder() + "hmodule2.dat", {
        {"two modules", gut, nullptr},
        {"four hundred modules with long remarks", datei("400", viele), nullptr},
        {"a start hour INF", mitZeile(2, "INF"), "Zeile 2: INF"},
        {"a time limit 1e39", mitZeile(1 + 43 + 16, "1e39"), "Zeile 60: 1e39 ist zu groß"},
        {"a stop NaN", mitZeile(1 + 43 + 28, "NaN"), "Zeile 72: NaN"},
        {"a contract limit 70000", mitZeile(1 + 43 + 7, "70000"), "Zeile 51: 70000"},
        {"a NUL byte in the remark", mitZeile(1 + 43 + 32, std::string("a\0b", 3)), "Zeile 76: der Text enthält Steuerzeichen"},
        {"a count of a billion", mitZeile(1, "1000000000"), "vor dem Ende ihres Inhalts"},
        {"a count of letters", mitZeile(1, "abc"), "wird nicht gelesen"},
        {"cut inside the last line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past its count", gut + std::string(100000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);

    // The bad time limit keeps its default; the module's later values are read.
    writeFile("hmodule2.dat", mitZeile(1 + 43 + 16, "1e39"));
    tix::ResetDateiMeldungen();
    lies();
    ASSERT_EQ(tix::HandelsmodulAnzahl, 2);
    EXPECT_FLOAT_EQ(tix::Handelsmodule[2].Varianten[1].Aktionen[1].Zeitlimit, 5);
    EXPECT_FLOAT_EQ(tix::Handelsmodule[2].Varianten[1].Aktionen[2].Zeitlimit, 20);
    EXPECT_EQ(tix::Handelsmodule[2].Bemerkung, "Test");
    EXPECT_EQ(tix::Handelsmodule[2].Zusatz[6], "z6");
    // A count of a billion takes no more room than the file's two modules.
    writeFile("hmodule2.dat", mitZeile(1, "1000000000"));
    tix::ResetDateiMeldungen();
    lies();
    EXPECT_LT(tix::HandelsmodulAnzahl, 1000);
    EXPECT_EQ(tix::Handelsmodule[2].TradeID, "DAX2");
}

TEST_F(AlteModuldatei, ALongLegitimateFileIsReadWhole)
{
    std::vector<std::vector<std::string>> viele;
    for (int m = 1; m <= 400; ++m) viele.push_back(altesModul(m, std::string(900, 'b')));
    writeFile("hmodule2.dat", datei("400", viele));
    tix::ResetDateiMeldungen();
    lies();
    EXPECT_TRUE(hinweise.empty()) << hinweise.front();
    ASSERT_EQ(tix::HandelsmodulAnzahl, 400);
    EXPECT_EQ(tix::Handelsmodule[400].TradeID, "DAX400");
    EXPECT_EQ(tix::Handelsmodule[400].Bemerkung, std::string(900, 'b'));
    EXPECT_EQ(tix::Handelsmodule[400].Zusatz[6], "z6");
}

}  // namespace

// The info panel's lines, the change through its decimal text, the relation string and the
// moving-average patterns with their alarms.
#include "charts/panels/tests/panel_fixture.h"

#include "alarms/alarm_calls.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/chart_form.h"
#include "intake/intake_globals.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/number_texts.h"
#include "core/testing/reader_damage.h"
#include "core/program_exit.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/securities/combinations_file.h"
#include "data/quotes/quote_row.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace sf = platform::surface;
using vxtest::PanelTest;

// Checks the info panel from single text lines up to the panel label of a chart form. Most tests
// set fields of the quote row, the security or the chart, paint the panel onto a recording surface
// and compare the texts in the order they were drawn. The relation string is built from the price
// and five moving averages, and the pattern check matches it against the pattern table and raises
// alarms through a hook. The last test reads four results that an outside program leaves in a
// file. Hooks, patterns and averages are global, so each test starts from values set in SetUp and
// TearDown clears the alarm hook and the patterns.
class InfoPanelTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        tafelBild = std::make_unique<sf::RecordingSurface>(200, 400);
        tafel.bild = tafelBild.get();
        // The panel asks for more room through this callback; the factor is kept so that a test
        // can check it.
        tafel.wachsen = [this](double f) { wachstum = f; };
        c().Infofenster = -1;
        tix::ZModus = 1;
        tix::Zeichenmodi[1] = "Zoom";
        // The averages are indexed by security number, so each table needs as many rows as there
        // are securities.
        for (auto& g : tix::GDWerte) g.assign(tix::WPTabelle.size(), tix::GDWertSatz{});
        zeile().Last = 100.3f;
        wp().Vortagsclose = 100.1f;
        tix::ZeichenUeber = "X";
        tix::ZeichenUnter = "O";
        tix::ZeichenGroesser = "G";
        tix::ZeichenKleiner = "K";
    }
    void TearDown() override
    {
        // The pattern test's hook refers to a local vector and must not outlive that test.
        tix::alarm_calls::AlarmAusloesen = nullptr;
        tix::AbrufInit = 0;
        for (auto& m : tix::MusterTabelle) m = tix::MusterSatz{};
        tix::MusterAktiv.fill(0);
        PanelTest::TearDown();
    }
    tix::KurszeileSatz& zeile() { return tix::KurszeilenTabelle[static_cast<std::size_t>(wpn)]; }
    std::vector<std::string> Male()
    {
        // Clearing first makes the returned texts those of a single paint.
        tafelBild->ClearRecord();
        tix::Pic1paint(tafel, 1);
        return Texte(*tafelBild);
    }
    std::unique_ptr<sf::RecordingSurface> tafelBild;
    tix::InfoTafel tafel;
    double wachstum = 0;
};

TEST_F(InfoPanelTest, MaskZeroShowsTheItemsInTheirOrder)
{
    tix::InfoModus = 2;
    zeile().GVol = 5000;
    zeile().Bid = 100.25f;
    const auto t = Male();
    std::vector<std::string> anfaenge;
    // The filter also knows "Tick:" and "I1", which the expected list lacks, so the test fails if
    // either is painted. "Vol  " is expected twice, once after the bid and once after the ask.
    for (const auto& s : t)
        for (const char* a : {"Last ", "YDay ", "GVol ", "=Vol ", "LVol ", "Bid  ", "Vol  ", "Ask  ", "Med. ", "High ", "Low  ", "Tick:", "I1"})
            if (s == a) anfaenge.push_back(s);
    EXPECT_EQ(anfaenge, (std::vector<std::string>{"Last ", "YDay ", "GVol ", "=Vol ", "LVol ", "Bid  ", "Vol  ", "Ask  ", "Vol  ",
                                                  "Med. ", "High ", "Low  "}));
    EXPECT_EQ(t[0], " Zoom");
    // the change 0.2 (not 0.19999...) in points, in green with its sign
    const auto texte = tafelBild->Of(sf::PrimitiveKind::Text);
    bool gefunden = false;
    // A value is the text recorded right after its label, which is why the loop stops one short of
    // the end.
    for (std::size_t i = 0; i + 1 < texte.size(); ++i)
        if (texte[i].text == "YDay ") {
            EXPECT_EQ(texte[i + 1].text, "+ " + tix::PreisR8(0.2f, 0));
            EXPECT_EQ(texte[i + 1].stroke.color, sf::Rgb(0, 128, 0));
            gefunden = true;
        }
    EXPECT_TRUE(gefunden);
}

TEST_F(InfoPanelTest, CompactAndHiddenPanelsAndAMissingClose)
{
    c().Infofenster = -2;
    EXPECT_EQ(Male(), (std::vector<std::string>{" L: 100.3 Zoom"}));
    c().Infofenster = 0;
    EXPECT_EQ(Male(), (std::vector<std::string>{" Zoom"}));
    c().Infofenster = -1;
    // Mask 4 selects the YDay line alone. With a previous close of 0 there is no change to work
    // out, and the panel shows a plain 0 instead.
    c().InfoFelder = 4;
    wp().Vortagsclose = 0;
    EXPECT_EQ(Male(), (std::vector<std::string>{" Zoom", "YDay =", " 0 "}));
}

TEST_F(InfoPanelTest, AlternatingPercentAndPoints)
{
    c().InfoFelder = 4;
    tix::InfoModus = 0;
    // In mode 0 two paints in a row switch between percent and points. The test leaves open which
    // comes first and asks only that they differ and that one ends in a percent sign.
    const auto a = Male(), b = Male();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NE(a[2], b[2]);
    EXPECT_TRUE(a[2].back() == '%' || b[2].back() == '%');
    zeile().Last = 100.1f;  // no change: red, no sign, in points
    tix::InfoModus = 1;
    const auto t = Male();
    EXPECT_EQ(t[2], " " + tix::PreisR8(0, 0));
    EXPECT_EQ(tafelBild->Of(sf::PrimitiveKind::Text)[2].stroke.color, sf::Rgb(255, 0, 0));
}

TEST_F(InfoPanelTest, RelationStringAndItsLines)
{
    const std::size_t s = static_cast<std::size_t>(wpn);
    const float gd[6] = {0, 90, 95, 101, 99, 80};
    // Each average gets an earlier value one below its present one, so all five are rising.
    for (std::size_t i = 1; i <= 5; ++i) tix::GDWerte[i][s] = {gd[i] - 1, gd[i]};
    tix::GDWerte[0][s] = {0, 100.0f};
    // 100.3 lies above 90, 95, 99 and 80 but below 101, which gives GGKGG after the X for the rise
    // from 100.0. The 15 characters after these six are 5 + 4 + 3 + 2 + 1, since an average is
    // compared only with those after it.
    const std::string r = tix::gd_relationen(wpn, 100.3f);
    ASSERT_EQ(r.size(), 21u);
    // price rose and lies above GD1, GD2, GD4, GD5 but below GD3
    EXPECT_EQ(r.substr(0, 6), "XGGKGG");
    // The stored close must survive the call. If it were overwritten with 100.3, the price would
    // no longer stand above it.
    EXPECT_EQ(tix::GDWerte[0][s].Schluss, 100.0f);
    // a repaint without a new price keeps the rising mark
    EXPECT_EQ(tix::gd_relationen(wpn, 100.3f).substr(0, 1), "X");
    // This mask shows the relation lines alone: one header text plus five lines of two texts each
    // make 11.
    c().InfoFelder = 0x4000;
    const auto t = Male();
    ASSERT_EQ(t.size(), 11u);  // the header and five relation lines, each split at its tab
    EXPECT_EQ(t[1], "XKKKG");  // GD1 rose, lies below GD2..GD4, above GD5
}

TEST_F(InfoPanelTest, PatternsMatchRaiseAlarmsOnChangeAndBreakLongTexts)
{
    std::vector<std::pair<float, std::string>> alarme;
    tix::alarm_calls::AlarmAusloesen = [&](int16_t art, int32_t index, float&, float& wert, std::string& text) {
        EXPECT_EQ(art, 2);
        EXPECT_EQ(index, wpn);
        alarme.emplace_back(wert, text);
    };
    const std::string r(21, 'O');
    auto& m = tix::MusterTabelle;
    // Pattern 1 matches because each question mark accepts any character. Pattern 2 is one
    // character short of the 21 and fails, so its second text is shown. Pattern 3 matches without
    // a text, and pattern 4 belongs to another security and is left alone.
    m[1] = {std::string(21, '?'), "Alles passt genau", "nein", 0, -1, "DAX", ""};
    m[2] = {std::string(20, '?'), "ja", "kurz", 0, 0, "DAX", ""};
    m[3] = {std::string(21, '?'), "", "", 0, 0, "DAX", ""};
    m[4] = {std::string(21, '?'), "fremd", "", 0, -1, "BUND", ""};
    tix::MusterAktiv.fill(1);
    std::string text;
    tafelBild = std::make_unique<sf::RecordingSurface>(200, 40);  // room for three lines
    // The old surface is gone once the pointer is reassigned, so the panel must be given the new
    // one.
    tafel.bild = tafelBild.get();
    tafelBild->Scale(0, 0, 200, 3);
    tix::gd_muster_pruefen(r, text, wpn, tafel);
    // The first text is broken after 15 characters, while the alarm gets it whole. Four lines in a
    // room of three lead to the growth request checked below.
    EXPECT_EQ(Texte(*tafelBild), (std::vector<std::string>{"Alles passt gen", "au ", "kurz ", " "}));
    EXPECT_EQ(alarme, (std::vector<std::pair<float, std::string>>{{1.0f, "Alles passt genau "}}));
    EXPECT_EQ(m[1].Definiert, 1);
    // This state was already 0, so the text is painted but no alarm is raised.
    EXPECT_EQ(m[2].Definiert, 0);
    EXPECT_EQ(m[3].Definiert, 1);  // switched silently
    EXPECT_EQ(m[4].Definiert, -1);
    EXPECT_EQ(text, " ");
    EXPECT_GT(wachstum, 1.0);
    // A second chart of the security paints the texts again but raises nothing new.
    tix::gd_muster_pruefen(r, text, wpn, tafel);
    EXPECT_EQ(alarme.size(), 1u);
}

}  // namespace

namespace {

TEST_F(InfoPanelTest, TheChartFormsPanelIsSizedAndPainted)
{
    // Must come first, because the paint hook called below is set up by this registration.
    tix::RegistriereChartPanels();
    auto* form = new tix::Chart1;
    tix::ChartForm[1] = form;  // deleted by the fixture's reset
    tix::ChartGeladen[1] = 1;
    form->resize(600, 500);
    c().InfoZeilen = 0;  // no line count stored: 20.4 lines
    tix::ChartZiel z;
    tix::paint_hooks::chart_skala_setzen(0, z, 1);
    const int voll = form->Picture1->height();
    EXPECT_FALSE(form->Picture1->pixmap().isNull());
    // Qt reports a child as not visible while its window is hidden, so the check applies only to a
    // form that is shown.
    EXPECT_TRUE(form->Picture1->isVisible() || !form->isVisible());
    c().Infofenster = -2;
    tix::paint_hooks::chart_skala_setzen(0, z, 1);
    // 1.2 of 20.4 lines is about 6 percent of the full height.
    EXPECT_LT(form->Picture1->height(), voll / 10);  // one line of 1.2 text heights
    c().Infofenster = -1;
    // 14 of 20.4 lines is about 69 percent, hence the bounds of half and full height.
    tix::paint_hooks::chart_skala_setzen(1, z, 1);  // fourteen lines
    EXPECT_LT(form->Picture1->height(), voll);
    EXPECT_GT(form->Picture1->height(), voll / 2);
    // The hook is global and would otherwise stay in force for later tests.
    tix::intake_hooks::chart_auffrischen = nullptr;
}

}  // namespace

namespace {

TEST_F(InfoPanelTest, AnOutsidePatternProgramAndItsFourResults)
{
    const std::string skript = folder() + "muster.sh";
    {
        std::FILE* f = std::fopen(skript.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("#!/bin/sh\nexit 0\n", f);
        std::fclose(f);
        // The results as the program leaves them (written here, so the test does not race it).
        std::FILE* e = std::fopen((folder() + "erg.txt").c_str(), "w");
        ASSERT_NE(e, nullptr);
        std::fputs("1.5,2\r\n3\r\n-4\r\n", e);
        std::fclose(e);
    }
    // A file made with fopen has no execute permission, and the script could not be started
    // without it.
    std::filesystem::permissions(skript, std::filesystem::perms::owner_all);
    // 9 is not among the results, so a value that was never read would show. The four numbers are
    // spread over three lines, divided by commas or line ends.
    float w1 = 9, w2 = 9, w3 = 9, w4 = 9;
    tix::muster_extern("muster.sh", folder() + "erg.txt", "KEINFENSTER", folder() + "erg.txt", w1, w2, w3, w4);
    EXPECT_EQ(w1, 1.5f);
    EXPECT_EQ(w2, 2.0f);
    EXPECT_EQ(w3, 3.0f);
    EXPECT_EQ(w4, -4.0f);
    // A missing result file leaves the values as they are.
    tix::muster_extern("muster.sh", folder() + "sub/erg.txt", "KEINFENSTER", folder() + "nichtda.txt", w1, w2, w3, w4);
    EXPECT_EQ(w1, 1.5f);
    // A damaged result is named once; a value no field can hold keeps the one in force.
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // Sets the values back to 9 before each read, so nothing is left over from the file before.
    const auto lies = [&] {
        w1 = w2 = w3 = w4 = 9;
        tix::muster_extern("muster.sh", folder() + "erg.txt", "KEINFENSTER", folder() + "erg.txt", w1, w2, w3, w4);
    };
    // Each row holds a name, the file's content and a part of the expected notice, or null where
    // the file must be read without one.
    vxtest::PruefeLeseschaeden(folder() + "erg.txt", {
        {"four results", "1.5,2\r\n3\r\n-4\r\n", nullptr},
        {"the widest results", "-3.402823E+38,-3.402823E+38,-3.402823E+38,-3.402823E+38\r\n", nullptr},
        {"INF", "1,INF,3,4\r\n", "Zeile 1: INF"},
        {"past single precision", "1\r\n2\r\n1e39\r\n4\r\n", "Zeile 3: 1e39 ist zu groß"},
        {"fewer than four", "1,2\r\n", "vor dem Ende ihres Inhalts"},
        {"cut inside a line", "1,2,3,4", "gekürzt"},
        {"grown past four numbers", std::string(5000, '1') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    std::FILE* e = std::fopen((folder() + "erg.txt").c_str(), "w");
    ASSERT_NE(e, nullptr);
    std::fputs("1,NaN,3,4\r\n", e);
    std::fclose(e);
    // Damage to a file is reported once, so the record of reported files is cleared before the
    // same path is damaged again.
    tix::ResetDateiMeldungen();
    lies();
    // NaN leaves the second value at 9, and reading goes on to the fourth.
    EXPECT_EQ(w2, 9.0f);
    EXPECT_EQ(w4, 4.0f);
    // The hook refers to the local list and has to go before the list does.
    tix::SetHinweisHook({});
}

}  // namespace

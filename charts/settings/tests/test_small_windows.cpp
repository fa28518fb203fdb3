#include "charts/rendering/data_exports.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/settings/folder_protocol.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(NeuerOrdner, CreatesInsideTheFolderAndRefusesEscapes)
{
    const auto basis = std::filesystem::temp_directory_path() / ("vx_ordner_" + std::to_string(::getpid()));
    std::filesystem::remove_all(basis);
    std::filesystem::create_directories(basis);
    std::string fehler;
    EXPECT_TRUE(tix::NeuerOrdner(basis.string(), "Bilder 2", fehler)) << fehler;
    EXPECT_TRUE(std::filesystem::is_directory(basis / "Bilder 2"));
    // A second time it exists already: a message, no success.
    EXPECT_FALSE(tix::NeuerOrdner(basis.string(), "Bilder 2", fehler));
    EXPECT_FALSE(fehler.empty());
    for (const char* schlecht : {"..", "../draussen", "a/b", "a\\b", "", "."}) {
        EXPECT_FALSE(tix::NeuerOrdner(basis.string(), schlecht, fehler)) << schlecht;
        EXPECT_FALSE(fehler.empty()) << schlecht;
    }
    EXPECT_FALSE(std::filesystem::exists(basis.parent_path() / "draussen"));
    // Creating inside a folder that is not there fails with a message.
    EXPECT_FALSE(tix::NeuerOrdner((basis / "fehlt").string(), "x", fehler));
    EXPECT_FALSE(fehler.empty());
    std::filesystem::remove_all(basis);
}

TEST(Chartprotokoll, CellsSplitAtTabsIntoTheColumnCount)
{
    const auto z = tix::ProtokollZellen(3, {"Nummer\tClose\tVol", "1\t 10.5", "2\t3\t4\t5", ""});
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], (std::vector<std::string>{"Nummer", "Close", "Vol"}));
    EXPECT_EQ(z[1], (std::vector<std::string>{"1", " 10.5", ""}));
    EXPECT_EQ(z[2], (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(z[3], (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(tix::ProtokollZellen(0, {"a"})[0].empty());
}

TEST(Chartprotokoll, TheWindowArmsTheCaptureNamesTheFileAndShowsTheGrid)
{
    tix::RegistriereChartprotokoll();
    ASSERT_TRUE(tix::paint_hooks::chartprotokoll_leeren && tix::paint_hooks::chartprotokoll_zeigen &&
                tix::paint_hooks::chartprotokoll_fuellen);
    tix::ChartProtokollDatei = "chart.txt";
    tix::ChartProtokollAn = 0;
    tix::paint_hooks::chartprotokoll_leeren();
    tix::paint_hooks::chartprotokoll_fuellen(2, {"Nummer\tClose", "1\t 5", "2\t 6"});
    tix::paint_hooks::chartprotokoll_zeigen();
    QWidget* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "chartprotokoll" && w->isVisible()) form = w;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Chartprotokoll");
    auto* fx = form->findChild<QTableWidget*>("Fx");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->columnCount(), 2);
    ASSERT_EQ(fx->rowCount(), 2);
    EXPECT_EQ(fx->horizontalHeaderItem(1)->text(), "Close");
    EXPECT_EQ(fx->item(1, 1)->text(), " 6");
    auto* text1 = form->findChild<QLineEdit*>();
    ASSERT_NE(text1, nullptr);
    EXPECT_EQ(text1->text(), "chart.txt");
    text1->setText("protokoll.txt");
    EXPECT_EQ(tix::ChartProtokollDatei, "protokoll.txt");
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (b->text() == "Fangen  Aktivieren") b->click();
    EXPECT_EQ(tix::ChartProtokollAn, -1);
    tix::paint_hooks::chartprotokoll_leeren();
    EXPECT_EQ(fx->rowCount(), 0);
    tix::ChartProtokollAn = 0;
    tix::ChartProtokollDatei = "chart.txt";
    form->close();
}

}  // namespace

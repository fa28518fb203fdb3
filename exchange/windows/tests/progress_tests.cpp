#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdlib>

#include "exchange/tests/exchange_test_support.h"
#include "exchange/windows/auto_tick_export.h"
#include "exchange/windows/auto_tick_export_window.h"
#include "exchange/windows/export_services.h"
#include "exchange/windows/export_window.h"
#include "exchange/windows/mini_export.h"
#include "exchange/windows/progress_box.h"

namespace {

using namespace exchangetest;

// With VX_SHOTS naming a folder, a picture of the window is taken inside the run: the engines let
// the events through while they draw, so a timer started before the run fires within it.
void BildImLauf(QWidget& w, const char* name)
{
    if (const char* o = std::getenv("VX_SHOTS"))
        QTimer::singleShot(0, &w, [&w, o, name] { w.grab().save(QString(o) + "/" + name + ".png"); });
}

class ExportAnzeigeTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        wp = NeuesWertpapier("AAA");
        for (int32_t s = 1; s <= 40; ++s) SchreibeBar(wp, 1, s, Bar(12.5f, 100, 13, 11));
    }
    int16_t wp = 0;
};

// The engines draw into the picture box and name the security in the label the window gives them.
TEST_F(ExportAnzeigeTest, TheAutomaticExportsDrawIntoTheirPictureAndLabel)
{
    struct Fall {
        const char* name;
        std::function<void(tix::ExportBild*, QLabel*, const std::string&)> lauf;
    } faelle[] = {
        {"Auto-Tick-Export",
         [this](tix::ExportBild* b, QLabel* l, const std::string& d) {
             tix::EchteAtexDienste(b, l).kursExport(d, exchangetest::Zeit(2024, 2, 26), exchangetest::Zeit(2024, 3, 2), wp, true);
         }},
        {"Mini-Export",
         [this](tix::ExportBild* b, QLabel* l, const std::string& d) {
             tix::EchteMiniDienste(b, l).kursExport(d, exchangetest::Zeit(2024, 2, 26), exchangetest::Zeit(2024, 3, 2), wp, 1);
         }},
    };
    for (const auto& f : faelle) {
        tix::ExportBild bild;
        QLabel label;
        bild.show();
        f.lauf(&bild, &label, "out.asc");
        EXPECT_GT(bild.striche(), 0) << f.name;
        EXPECT_EQ(bild.links(), 1) << f.name;
        EXPECT_EQ(bild.rechts(), 40) << f.name;
        EXPECT_EQ(label.text().toStdString(), tix::WPTicker[wp] + " Intervall 1") << f.name;
        // Without a picture the run draws nothing and still writes its file.
        f.lauf(nullptr, nullptr, "out2.asc");
        EXPECT_FALSE(Zeilen("out2.asc").empty()) << f.name;
    }
}

TEST_F(ExportAnzeigeTest, TheExportWindowLendsItsPictureAndLabelOnlyWhileItIsOpen)
{
    tix::ExportDienste& d = tix::EchteExportDiensteVon();
    {
        tix::ExportFenster f(d);
        f.show();
        QApplication::processEvents();
        BildImLauf(f, "export_lauf");
        d.KursExport(0, exchangetest::Zeit(2024, 2, 26), exchangetest::Zeit(2024, 3, 2), wp, 1, "*", "out.asc", "", 0, "");
        EXPECT_GT(f.picture2()->striche(), 0);
        EXPECT_EQ(f.picture2()->rechts(), 40);
        EXPECT_EQ(f.label1()->text().toStdString(), tix::WPTicker[wp] + " Intervall 1");
        f.close();
    }
    // A run after the window closed must not reach its deleted controls.
    d.KursExport(0, exchangetest::Zeit(2024, 2, 26), exchangetest::Zeit(2024, 3, 2), wp, 1, "*", "out3.asc", "", 0, "");
    EXPECT_FALSE(Zeilen("out3.asc").empty());
}

TEST_F(ExportAnzeigeTest, TheAutomaticExportWindowsPicturesAreTheEnginesOwn)
{
    tix::AutoTickExportFenster f;
    f.show();
    QApplication::processEvents();
    ASSERT_NE(f.picture1(0), nullptr);
    ASSERT_NE(f.picture1(1), nullptr);
    BildImLauf(f, "autotickexport_lauf");
    tix::EchteAtexDienste(f.picture1(0), f.label6())
        .kursExport("out.asc", exchangetest::Zeit(2024, 2, 26), exchangetest::Zeit(2024, 3, 2), wp, true);
    EXPECT_GT(f.picture1(0)->striche(), 0);
    EXPECT_EQ(f.picture1(1)->striche(), 0);
    EXPECT_EQ(f.label6()->text().toStdString(), tix::WPTicker[wp] + " Intervall 1");
    f.close();
}

}  // namespace

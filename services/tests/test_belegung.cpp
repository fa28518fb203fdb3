// The securities overview: its rows, the buttons and the zone view of the selected line.
#include "services/belegung.h"

#include "data/zones/zone_table.h"
#include "datawindows/zones/zone_view.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

class BelegungTest : public vxtest::QuoteFolderTest {
protected:
    void TearDown() override
    {
        tix::ResetBelegung();
        tix::ResetZonen();
        QuoteFolderTest::TearDown();
    }
};

TEST_F(BelegungTest, RowsShowEverySecurityAndTheButtonsOpenTheirWindows)
{
    const int16_t a = NeuesWertpapier("BASF");
    const int16_t b = NeuesWertpapier("DAX");
    tix::WPTabelle[std::size_t(a)].Ticker = "BAS  ";
    tix::WPTabelle[std::size_t(a)].Bezeichnung = "BASF SE";
    tix::WPTabelle[std::size_t(b)].Zeitzonen.ZAnzahl = 2;
    tix::WPTabelle[std::size_t(b)].Art = tix::wpart::Kombination;
    EXPECT_EQ(tix::BelegungZeile(a), (std::vector<std::string>{"1", "BAS", "BASF SE", tix::OrdnerVonWP(a), "normal",
                                                               "9:00-17:00", "1000", "0", "0"}));
    tix::Belegung f;
    ASSERT_EQ(f.Liste->rowCount(), 2);
    EXPECT_EQ(f.Liste->item(1, 4)->text(), "Kombination");
    EXPECT_EQ(f.Liste->item(1, 8)->text(), "2");

    std::vector<std::string> geoeffnet;
    tix::belegung_hooks::GrafikZeigen = [&] { geoeffnet.push_back("Grafik"); };
    tix::belegung_hooks::TPTestZeigen = [&] { geoeffnet.push_back("TPTest"); };
    f.Command1->click();
    f.Command2->click();
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"Grafik", "TPTest"}));

    // The zone view opens modally for the selected security with a copy of its table.
    QString titel;
    QTimer schliessen;
    QObject::connect(&schliessen, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titel = w->windowTitle();
            w->close();
        }
    });
    schliessen.start(5);
    f.Liste->setCurrentCell(1, 0);
    f.Command3->click();
    schliessen.stop();
    EXPECT_EQ(tix::ZonenWP, b);
    EXPECT_EQ(tix::Zonen.ZAnzahl, 2);
    EXPECT_EQ(titel.toStdString(), tix::ZoneViewTitel(b));
}

}  // namespace

// The list windows and dialogs on the offscreen screen: the security info window's filling and
// storing, the list window's flash timer and header sort, the sort dialog's closing, the
// synchronisation dialog and the info-panel editor.
#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/mmsg.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/testing/event_wait.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "mainwindow/list_grid.h"
#include "mainwindow/list_grid_qt.h"
#include "mainwindow/lists/info_logic.h"
#include "mainwindow/lists/info_window.h"
#include "mainwindow/lists/list_dialogs.h"
#include "mainwindow/lists/list_logic.h"
#include "mainwindow/lists/list_window.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/main_timers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class ListWindows : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetListLogic();
        tix::ResetSortierung();
        for (const char* n : {"ALPHA", "BETA", "GAMMA"}) NeuesWertpapier(n);
        tix::SortReihenfolge.assign(5, 0);
        tix::ListenReihenfolge.assign(5, 0);
        tix::Zeilentexte.assign(5, "");
        for (int16_t s = 1; s <= 3; ++s) {
            tix::SortReihenfolge[static_cast<size_t>(s)] = s;
            tix::ListenReihenfolge[static_cast<size_t>(s)] = s;
            tix::Zeilentexte[static_cast<size_t>(s)] = "\t\t\t\t" + tix::WPTicker[static_cast<size_t>(s)] + "\t";
        }
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            QTimer::singleShot(0, [] {
                if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
            });
        });
        tix::SetFrageHook([this](const std::string& t, int32_t, int16_t) {
            fragen.push_back(t);
            return antwort;
        });
    }
    void TearDown() override
    {
        tix::ResetListWindows();
        delete &tix::WPInfo();
        tix::ResetBoxes();
        tix::ResetListLogic();
        tix::ResetSortierung();
        tix::ResetListGrid();
        for (auto& c : tix::ChartFenster) c = tix::ChartSatz{};
        tix::AktChart[0] = 0;
        tix::ListenBlinkModus = 0;
        core::clock::UseSystem();
        QuoteFolderTest::TearDown();
    }
    std::vector<std::string> hinweise, fragen;
    int16_t antwort = tix::kAntwortJa;
};

TEST_F(ListWindows, InfoWindowFillsAndStores)
{
    tix::WPTabelle[1].TenforeTicker = "846900  ";
    tix::WPTabelle[3].TenforeTicker = "846900  ";
    tix::WPTabelle[2].TenforeTicker = "00000000";
    tix::WPTabelle[1].Zeitzonen.ZAnzahl = 2;
    tix::InfoWP = 1;
    tix::ZeigeWPInfo();
    tix::WPInfoFenster& w = tix::WPInfo();
    EXPECT_EQ(w.nr, 1);
    EXPECT_EQ(w.Frame01->title(), QStringLiteral("&Wertpapier #1"));
    EXPECT_TRUE(w.Text8->text().startsWith(QStringLiteral("ca.")));
    EXPECT_FALSE(w.Command12->isHidden());
    EXPECT_EQ(w.Combo3->itemText(0), QStringLiteral("Keine IDs"));
    EXPECT_FALSE(w.marken.geaendert);
    // "3" in Kursumrechnung becomes "0", "2" stays.
    w.Text14->setText(QString());
    w.Text14->textEdited(QStringLiteral("3"));
    EXPECT_EQ(w.Text14->text(), QStringLiteral("0"));
    // The price type reaches the other security of the same Tenfore ticker.
    w.Combo2->setCurrentIndex(2);
    w.Combo2->activated(2);
    w.Text1[0]->setText(QStringLiteral("  Alpha AG  "));
    w.Text1[0]->textEdited(w.Text1[0]->text());
    w.Command8[1]->click();  // "&>" stores first
    EXPECT_EQ(tix::WPTabelle[1].Bezeichnung, tix::WPFeld("Alpha AG", 20));
    EXPECT_EQ(tix::WPTabelle[1].TenforeKurstyp, 2);
    EXPECT_EQ(tix::WPTabelle[3].TenforeKurstyp, 2);
    EXPECT_EQ(tix::WPTabelle[1].Kursumrechnung, 0);
    EXPECT_EQ(w.nr, 2);
    EXPECT_FALSE(w.Text8->text().startsWith(QStringLiteral("ca.")));
    EXPECT_TRUE(w.Command12->isHidden());
    // Security 2 has no Tenfore ticker: its price type goes nowhere.
    w.Combo2->setCurrentIndex(1);
    w.Combo2->activated(1);
    w.Command1->click();
    EXPECT_EQ(tix::WPTabelle[2].TenforeKurstyp, 1);
    EXPECT_EQ(tix::WPTabelle[3].TenforeKurstyp, 2);
}

// A multiplier or conversion no price can use keeps the security's value with one notice; the
// other fields are stored.
TEST_F(ListWindows, InfoWindowKeepsANumberItsFieldCannotHold)
{
    tix::WPTabelle[1].Kursmultiplikator = 2.5f;
    tix::WPTabelle[1].Kursumrechnung = 1;
    tix::InfoWP = 1;
    tix::ZeigeWPInfo();
    tix::WPInfoFenster& w = tix::WPInfo();
    w.Text12->setText(QStringLiteral("1e40"));
    w.Text12->textEdited(w.Text12->text());
    w.Text14->setText(QStringLiteral("-1"));
    w.Text14->textEdited(w.Text14->text());
    w.Text1[0]->setText(QStringLiteral("Neu AG"));
    w.Text1[0]->textEdited(w.Text1[0]->text());
    w.Command1->click();
    EXPECT_EQ(tix::WPTabelle[1].Kursmultiplikator, 2.5f);
    EXPECT_EQ(tix::WPTabelle[1].Kursumrechnung, 1);
    EXPECT_EQ(tix::WPTabelle[1].Bezeichnung, tix::WPFeld("Neu AG", 20));
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0],
              "Kursmultiplikator(0=kein) 1e40 ist zu groß (höchstens 1000000000) - der alte Wert 2.5 bleibt\n"
              "Kursumrechnung 1=1/32 2=1/256 -1 ist zu klein (mindestens 0) - der alte Wert 1 bleibt");
    // A conversion typed beyond the long range shows "0" as any value above 2 does.
    EXPECT_EQ(tix::KursumrechnungText("1e40"), "0");
}

TEST_F(ListWindows, InfoCancelDiscardsButColourAndBidAskStayAtOnce)
{
    tix::ChartFenster[4].WP = 2;
    tix::wpinfo_hooks::ChartTradeId = [](int16_t n) { return n == 4 ? std::string("DAX1") : std::string(); };
    tix::wpinfo_hooks::WeitereTradeIds = [](int16_t) { return std::vector<std::string>{"Vudi 3 X"}; };
    tix::InfoWP = 2;
    tix::ZeigeWPInfo();
    tix::WPInfoFenster& w = tix::WPInfo();
    EXPECT_EQ(w.Combo3->count(), 2);
    EXPECT_EQ(w.Combo3->itemText(0), QStringLiteral("Chart  4=DAX1"));
    w.Text1[1]->setText(QStringLiteral("NEU"));
    w.Text1[1]->textEdited(QStringLiteral("NEU"));
    tix::WPFarbeSetzen(2, 0x123456);
    w.Check3->click();  // "Bid/Ask mit Ticks merken" on: trades.bi2 created at once
    EXPECT_EQ(tix::WPTabelle[2].BidAskMerken, 1);
    EXPECT_NE(tix::DateiDa(tix::BidAskDateiName(2)), 0);
    w.Command3->click();  // "&Abbruch"
    EXPECT_EQ(tix::WPTabelle[2].Ticker, "BETA");
    EXPECT_EQ(tix::WPTabelle[2].Farbe, 0x123456);
    // A button that closes the window after its action stores the pending edit first.
    tix::ZeigeWPInfo();
    w.Text1[1]->setText(QStringLiteral("NEU"));
    w.Text1[1]->textEdited(QStringLiteral("NEU"));
    w.Command5->click();
    EXPECT_EQ(tix::WPTabelle[2].Ticker, tix::WPFeld("NEU", 24));
    EXPECT_EQ(tix::WPTicker[2], tix::WPFeld("NEU", 24));
}

TEST_F(ListWindows, FlashFollowsTheBlinkModeOnASetClock)
{
    tix::Farbtabelle[22] = 0xFFFFFF;
    tix::Farbtabelle[58] = 0x00FF00;
    tix::Farbtabelle[59] = 0x0000FF;
    tix::MainList& k = tix::Kursfenster();
    k.show();
    k.resize(600, 300);
    k.Form_Resize();
    ASSERT_GE(k.Gitter().Zeilen(), 4);
    ASSERT_EQ(tix::KursLayout.ZeilenGezeigt, 3);
    EXPECT_TRUE(k.Timer1->isActive());
    core::clock::SetFixed(kNow, 10000);
    tix::LetzterTickMs = 10000;
    tix::ListZeichne(tix::KursLayout, k.Gitter(), tix::Zeilentexte, 1);
    EXPECT_EQ(k.Gitter().Zeilenwert(1), 10000);
    // A round's changes reach the table with the list's next picture, taken here at once.
    const auto runde = [&] {
        k.Timer1_Timer();
        k.Gitter().Zeigen();
    };
    runde();
    EXPECT_EQ(k.MF->item(0, 1)->background().color(), QColor(0, 255, 0));
    EXPECT_EQ(k.MF->item(0, 4)->background().color(), QColor(0, 255, 0));
    core::clock::Advance(2000);
    runde();
    EXPECT_EQ(k.MF->item(0, 1)->background().color(), QColor(255, 255, 255));
    EXPECT_EQ(k.Gitter().Zeilenwert(1), 0);
    // Mode 1: only columns 1..3.
    tix::ListenBlinkModus = 1;
    tix::LetzterTickMs = core::clock::TickCount();
    tix::ListZeichne(tix::KursLayout, k.Gitter(), tix::Zeilentexte, 2);
    runde();
    EXPECT_EQ(k.MF->item(1, 3)->background().color(), QColor(0, 255, 0));
    EXPECT_NE(k.MF->item(1, 4)->background().color(), QColor(0, 255, 0));
    // Background equal to both flash colours: the timer goes off.
    tix::Farbtabelle[58] = tix::Farbtabelle[59] = 0xFFFFFF;
    k.Timer1_Timer();
    EXPECT_FALSE(k.Timer1->isActive());
    k.init();
    EXPECT_FALSE(k.Timer1->isActive());
}

TEST_F(ListWindows, HeaderSortAsksAndFlipsTheDirection)
{
    tix::MainList& k = tix::Kursfenster();
    k.show();
    k.resize(600, 300);
    k.Form_Resize();
    ASSERT_EQ(k.Gitter().Zelle(0, 1), " 1");
    int neu = 0;
    tix::userfenster_neu = [&](int16_t, int16_t) { ++neu; };
    // Over " 1": no key, still the question, and only the direction flips.
    k.Klick(1, 0, true, true);
    EXPECT_EQ(fragen.size(), 1u);
    EXPECT_EQ(k.SortAbwaerts, 1);
    EXPECT_EQ(neu, 0);
    // Over "Ticker" (column 4): sorted by key 2, descending now.
    EXPECT_EQ(k.Gitter().Zelle(0, 4).find("Ticker"), 0u);
    k.Klick(4, 0, true, true);
    EXPECT_EQ(k.SortAbwaerts, 0);
    EXPECT_EQ(neu, 1);
    antwort = tix::kAntwortNein;
    k.Klick(4, 0, true, true);
    EXPECT_EQ(k.SortAbwaerts, 0);
}

TEST_F(ListWindows, SortDialogWritesTheStartOrderOnClose)
{
    auto* d = new tix::MlSort;
    EXPECT_EQ(d->List1->count(), 3);
    EXPECT_EQ(d->Combo1[1]->count(), 22);
    d->List1->item(2)->setSelected(true);
    d->Fallen(0);
    EXPECT_EQ(tix::SortReihenfolge[1], 3);
    EXPECT_EQ(tix::ListenReihenfolge[3], 1);
    EXPECT_EQ(d->List1->item(0)->text().toStdString().substr(0, 2), "3 ");
    antwort = tix::kAntwortNein;
    d->Command3[0]->click();
    EXPECT_EQ(tix::DateiDa(folder() + "sort1.bak"), 0);
    d->close();
    delete d;
    const std::string sortdat = readFile("sort.dat");
    EXPECT_LT(sortdat.find("GAMMA"), sortdat.find("ALPHA"));
}

TEST_F(ListWindows, SyncDialogKeepsEditsOnEveryWayOfClosing)
{
    std::fill(std::begin(tix::SyncGruppen), std::end(tix::SyncGruppen), 0);
    tix::SyncGruppen[2] = tix::SyncWert({true, false, true}, 5);
    auto* d = new tix::SyncEdit;
    d->Combo2->setCurrentIndex(2);
    d->Combo2->activated(2);
    EXPECT_TRUE(d->List1->item(0)->isSelected());
    EXPECT_TRUE(d->List1->item(2)->isSelected());
    EXPECT_EQ(d->Combo1->currentIndex(), 5);
    // Switching stores setting 2 as shown.
    d->List1->item(1)->setSelected(true);
    d->Combo2->setCurrentIndex(1);
    d->Combo2->activated(1);
    EXPECT_EQ(tix::SyncGruppen[2], tix::SyncWert({true, true, true}, 5));
    EXPECT_EQ(d->Combo1->currentIndex(), 0);  // setting 1 has no leader
    d->Combo1->setCurrentIndex(21);
    d->Command1[1]->click();  // "&Abbruch" keeps the edits too
    EXPECT_EQ(tix::SyncLeiter(tix::SyncGruppen[1]), 21);
    delete d;
}

TEST_F(ListWindows, UserListEditorMovesAndApplies)
{
    tix::AktUserfenster = 1;
    tix::Userfenstertitel[1] = "Meine Werte";
    tix::UserZeilenWP.assign(5, 0);
    tix::UserZeileVonWP.assign(5, 0);
    tix::UserZeilenWP[1] = 2;
    tix::UserZeilen = 1;
    auto* d = new tix::UserEdit;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Userfenster 1:Meine Werte"));
    ASSERT_EQ(d->List1->count(), 2);
    ASSERT_EQ(d->List2->count(), 1);
    EXPECT_TRUE(d->List2->item(0)->text().startsWith(QStringLiteral("2 ")));
    // Everything to the list and back: List1 holds the order of the moves.
    d->Command3->click();
    EXPECT_EQ(d->List1->count(), 0);
    // List2 is now 2, 1, 3: back go 3, then 2, then 1.
    for (int zeile : {2, 0, 0}) emit d->List2->itemClicked(d->List2->item(zeile));
    ASSERT_EQ(d->List1->count(), 3);
    EXPECT_TRUE(d->List1->item(0)->text().startsWith(QStringLiteral("3 ")));
    EXPECT_TRUE(d->List1->item(1)->text().startsWith(QStringLiteral("2 ")));
    emit d->List1->itemClicked(d->List1->item(0));
    d->Text1->setText(QStringLiteral("Neue Liste"));
    d->Ok();
    EXPECT_EQ(tix::Userfenstertitel[1], "Neue Liste");
    EXPECT_EQ(tix::UserZeilen, 1);
    EXPECT_EQ(tix::UserZeilenWP[1], 3);
    EXPECT_NE(readFile("sortu1.dat").find("GAMMA"), std::string::npos);
    delete d;
}

TEST_F(ListWindows, ChartSetStoreNeedsAnEntry)
{
    tix::AktChart[0] = 1;
    tix::ChartFenster[1].WP = 1;
    auto* d = new tix::ChartsetSave;
    EXPECT_EQ(d->Combo1->count(), 50);
    EXPECT_EQ(d->Combo1->currentText(), QStringLiteral("Bitte Auswahl vornehmen!"));
    d->Speichern();
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Bitte zuerst einen Eintrag in der Liste anklicken !"}));
    delete d;
}

TEST_F(ListWindows, InfoEditorForAllCharts)
{
    tix::AktChart[0] = 2;
    std::vector<int16_t> neu;
    tix::listen_aktionen::InfoBildNeu = [&](int16_t n) { neu.push_back(n); };
    tix::listen_aktionen::ChartGeladen = [](int16_t n) { return n == 2; };
    auto* d = new tix::InfoEdit;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Einstellung Infofenster [2]"));
    d->Check1[14]->setChecked(true);
    d->Check1[17]->setChecked(true);
    d->Speichern(true);
    for (int n = 1; n <= tix::kChartFensterMax; ++n) {
        EXPECT_EQ(tix::ChartFenster[static_cast<size_t>(n)].InfoFelder, float((1 << 14) | (1 << 17)));
        EXPECT_EQ(tix::ChartFenster[static_cast<size_t>(n)].InfoZeilen, 14.0f);
    }
    EXPECT_EQ(neu, (std::vector<int16_t>{2}));
    delete d;
}

}  // namespace

namespace {

// The column widths the last end stored: a width no column can have keeps the one the layout
// set, a readable one is taken (in twips).
TEST_F(ListWindows, StoredColumnWidthsNoColumnCanHaveKeepTheLayouts)
{
    QMainWindow haupt;
    haupt.resize(700, 500);
    haupt.show();
    tix::SetzeDialogHauptfenster(&haupt);
    tix::ResetListWindows();
    tix::ZeigeListe(0);
    ASSERT_NE(tix::ListenFenster(0), nullptr);
    std::vector<int> vorgabe;
    for (int c = 0; c <= 4; ++c) vorgabe.push_back(tix::ListenFenster(0)->MF->columnWidth(c));
    tix::ResetListWindows();
    tix::KursfensterPlatz = {};
    tix::KursfensterPlatz.Spaltenbreiten = "1500|1e40|-1e40|nan|abc|3000";
    tix::ZeigeListe(0);
    tix::MainList* k = tix::ListenFenster(0);
    ASSERT_NE(k, nullptr);
    ASSERT_GE(k->MF->columnCount(), 6);
    EXPECT_EQ(k->MF->columnWidth(0), 100);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(k->MF->columnWidth(c), vorgabe[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(k->MF->columnWidth(5), 200);
    tix::ResetListWindows();
    tix::SetzeDialogHauptfenster(nullptr);
}

// The quote list belongs to the main window, as an ordinary window of the desktop: one the window
// manager kept above the main window (a dialog-type window owned by it or by the program's group)
// would cover the program's other windows too. A stored place from a larger screen still brings
// it onto this one.
TEST_F(ListWindows, TheQuoteListStaysAboveTheMainWindowAndOnTheScreen)
{
    QMainWindow haupt;
    haupt.resize(700, 500);
    haupt.show();
    tix::SetzeDialogHauptfenster(&haupt);
    tix::ResetListWindows();
    tix::KursfensterPlatz = {};
    tix::KursfensterPlatz.Links = 60000;
    tix::KursfensterPlatz.Oben = 40000;
    tix::KursfensterPlatz.Breite = 9600;
    tix::KursfensterPlatz.Hoehe = 5400;
    tix::ZeigeListe(0);
    tix::MainList* k = tix::ListenFenster(0);
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->isWindow());
    ASSERT_NE(k->windowHandle(), nullptr);
    EXPECT_EQ(k->windowType(), Qt::Window);
    EXPECT_FALSE(k->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(bild.contains(k->frameGeometry())) << k->x() << "," << k->y() << " " << k->width() << "x" << k->height();
    // The first security's row lies below the header, not under it.
    EXPECT_GE(k->MF->rowViewportPosition(0), 0);
    EXPECT_GT(k->MF->viewport()->height(), k->MF->rowHeight(0));
    tix::ResetListWindows();
    tix::SetzeDialogHauptfenster(nullptr);
}

}  // namespace

namespace {

// "mehr..." widens the info window: its name fields stay readable and it stays on the screen.
TEST_F(ListWindows, TheWideInfoWindowKeepsItsNameFieldsAndStaysOnTheScreen)
{
    tix::InfoWP = 1;
    tix::ZeigeWPInfo();
    tix::WPInfoFenster& w = tix::WPInfo();
    w.move(500, 300);
    w.Command13->click();
    QApplication::processEvents();
    ASSERT_TRUE(w.Mehr->isVisible());
    // Twelve capitals at least (a squeezed field showed about four).
    const int zwoelf = w.fontMetrics().horizontalAdvance(QLatin1Char('X')) * 12;
    for (QLineEdit* e : {w.Text1[0], w.Text1[1], w.Text9, w.Text2}) EXPECT_GE(e->width(), zwoelf) << "a name field squeezed";
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect g = w.frameGeometry();
    EXPECT_GE(g.left(), bild.left());
    EXPECT_GE(g.top(), bild.top());
    EXPECT_LE(g.bottom(), bild.bottom()) << "the bottom row cut off";
    EXPECT_LE(w.width(), std::max(bild.width(), w.minimumSize().width()));
    w.Command13->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.Mehr->isVisible());
    w.close();
}

// The info window opens at its own size, 3735 x 4470 twips, and "mehr..." widens it to
// 15045 twips, as long as its texts fit in that; with a larger font it takes no more than they
// need, and every text stays whole. At 12 pixels (a desktop's 9 points) the short form fits.
TEST_F(ListWindows, TheInfoWindowTakesItsOwnSizeShortAndWide)
{
    const QFont vorher = QApplication::font();
    for (const int pixel : {8, 12}) {
        SCOPED_TRACE(pixel);
        QFont f = vorher;
        f.setPixelSize(pixel);
        QApplication::setFont(f);
        tix::InfoWP = 1;
        tix::ZeigeWPInfo();
        tix::WPInfoFenster& w = tix::WPInfo();
        QApplication::processEvents();
        const auto ganz = [&] {
            for (QWidget* k : w.findChildren<QWidget*>())
                if (k->isVisible() && (qobject_cast<QLabel*>(k) || qobject_cast<QAbstractButton*>(k))) {
                    EXPECT_GE(k->width(), k->minimumSizeHint().width()) << k->metaObject()->className() << " cut";
                }
        };
        // Its own size, or what its texts need where a font of other widths needs more.
        const QSize eigen(std::max(249, w.minimumSizeHint().width()), std::max(298, w.minimumSizeHint().height()));
        EXPECT_EQ(w.size(), eigen);
        ganz();
        w.Command13->click();
        QApplication::processEvents();
        // At 8 pixels the wide form's texts fit its own width; it is as wide as that or its texts
        // need, and no wider than the screen allows (the offscreen screen is narrower).
        if (pixel == 8) {
            EXPECT_LE(w.minimumSizeHint().width(), 1003);
        }
        const int bild = w.screen()->availableGeometry().width();
        EXPECT_EQ(w.width(), std::max(w.minimumSizeHint().width(), std::min(1003, bild))) << "wider than it needs";
        ganz();
        w.Command13->click();
        QApplication::processEvents();
        EXPECT_EQ(w.size(), eigen) << "the short form kept the wide one's width";
        w.close();
        delete &tix::WPInfo();
    }
    QApplication::setFont(vorher);
}

}  // namespace

namespace {

// Start and end as the program runs them: the list is placed at its stored place and shown,
// and its place is stored again when it closes. The frame the system adds must not be added to
// the stored place each time; the same place comes back, also after the user moved the list. A
// place from a larger screen brings the list onto this one, and from then on it stays there.
TEST_F(ListWindows, TheQuoteListsStoredPlaceComesBackUnchangedFromStartToStart)
{
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    // The list is at most as wide as the main window.
    QMainWindow haupt;
    haupt.resize(bild.width() * 3 / 4, bild.height() * 3 / 4);
    haupt.show();
    tix::SetzeDialogHauptfenster(&haupt);
    // Shown, framed by the system and at its place: no outer place waits for the frame.
    const auto gezeigt = [](tix::MainList* k) {
        return vxtest::WarteBis([k] {
            return k->windowHandle() && k->windowHandle()->isExposed() && k->frameGeometry() != k->geometry() &&
                   !k->findChild<QObject*>(QStringLiteral("vxAussenrahmenWunsch"));
        });
    };
    const auto start = [&](tix::MainList*& k) {
        tix::ResetListWindows();
        tix::ZeigeListe(0);
        k = tix::ListenFenster(0);
        ASSERT_NE(k, nullptr);
        ASSERT_TRUE(gezeigt(k));
        EXPECT_TRUE(bild.contains(k->frameGeometry())) << k->x() << "," << k->y() << " " << k->width() << "x" << k->height();
    };
    const auto lauf = [&](const char* was, const tix::Fensterlage& platz, int mal) {
        SCOPED_TRACE(was);
        tix::KursfensterPlatz = platz;
        for (int n = 1; n <= mal; ++n) {
            SCOPED_TRACE(n);
            tix::MainList* k = nullptr;
            start(k);
            if (!k) return;
            k->close();
            EXPECT_EQ(tix::KursfensterPlatz.Links, platz.Links);
            EXPECT_EQ(tix::KursfensterPlatz.Oben, platz.Oben);
            EXPECT_EQ(tix::KursfensterPlatz.Breite, platz.Breite);
            EXPECT_EQ(tix::KursfensterPlatz.Hoehe, platz.Hoehe);
        }
    };
    // Places in twips, 15 to the pixel: a quarter of the screen's area, inside it.
    const auto tw = [](int pixel) { return static_cast<int32_t>(pixel * 15); };
    tix::Fensterlage platz;
    platz.Links = tw(bild.left() + bild.width() / 8);
    platz.Oben = tw(bild.top() + bild.height() / 8);
    platz.Breite = tw(bild.width() / 2);
    platz.Hoehe = tw(bild.height() / 2);
    lauf("a stored place", platz, 3);
    // Moved and sized by the user: the place the list closes with is the one that comes back.
    tix::MainList* k = nullptr;
    start(k);
    ASSERT_NE(k, nullptr);
    k->setGeometry(k->geometry().adjusted(45, 30, 45, 90));
    QApplication::processEvents();
    k->close();
    const tix::Fensterlage verschoben = tix::KursfensterPlatz;
    EXPECT_EQ(verschoben.Links, platz.Links + tw(45));
    EXPECT_EQ(verschoben.Hoehe, platz.Hoehe + tw(60));
    lauf("moved by the user", verschoben, 3);
    // Stored on a larger screen, reaching past this one's right and lower edge.
    tix::Fensterlage gross = platz;
    gross.Links = tw(bild.right() - bild.width() / 4);
    gross.Oben = tw(bild.bottom() - bild.height() / 4);
    tix::KursfensterPlatz = gross;
    start(k);
    ASSERT_NE(k, nullptr);
    k->close();
    const tix::Fensterlage imBild = tix::KursfensterPlatz;
    EXPECT_EQ(imBild.Breite, gross.Breite);
    EXPECT_EQ(imBild.Hoehe, gross.Hoehe);
    lauf("brought onto the screen", imBild, 2);
    tix::ResetListWindows();
    tix::SetzeDialogHauptfenster(nullptr);
}

}  // namespace

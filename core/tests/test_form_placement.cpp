#include "core/form_placement.h"
#include "core/application.h"
#include "core/file_helpers.h"
#include "core/boxes.h"
#include "core/testing/event_wait.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/wiped_window.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QScreen>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <QLabel>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>
#include <QTimer>
#include <QWindow>

namespace {

using tix::Lage;
using tix::PlatzRahmen;

class FormPlacementTest : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        tix::ResetFormPlacement();
        vxtest::ProgramFolderTest::TearDown();
    }
};

struct PlatzFall {
    const char* name;
    PlatzRahmen r;
    int32_t left, top;
};

PlatzRahmen placeCase(Lage form, Lage ref, bool kind, bool refHaupt, bool refKind, int32_t hauptLeft,
                      int16_t monitore, int16_t pos)
{
    PlatzRahmen r;
    r.form = form;
    r.referenz = ref;
    r.formIstKind = kind;
    r.referenzIstHaupt = refHaupt;
    r.referenzIstKind = refKind;
    r.hauptLeft = hauptLeft;
    r.innenBreite = 15000;
    r.innenHoehe = 9000;
    r.bildBreite = 19200;
    r.monitore = monitore;
    r.dialogPosition = pos;
    return r;
}

TEST_F(FormPlacementTest, PlatzUeberFollowsDialogPositionAndTheScreenLimits)
{
    const Lage f{0, 0, 3000, 1500};
    const Lage haupt{1500, 750, 15000, 9000};
    const PlatzFall faelle[] = {
        {"child centre", placeCase(f, haupt, true, true, false, 1500, 1, 0), 6000, 3750},
        {"child left quarter", placeCase(f, haupt, true, true, false, 1500, 1, 1), 2250, 3750},
        {"child right quarter", placeCase(f, haupt, true, true, false, 1500, 1, 2), 9750, 3750},
        {"top-level centre", placeCase(f, haupt, false, true, false, 1500, 1, 0), 7500, 4500},
        {"top-level quarter", placeCase(f, haupt, false, true, false, 1500, 1, 1), 3750, 4500},
        {"negative top", placeCase(f, {0, -3000, 15000, 1000}, false, true, false, 0, 1, 0), 6000, 0},
        {"not left of the main window", placeCase(f, {-1000, 0, 1000, 9000}, false, true, false, -1000, 1, 0),
         -1000, 3750},
        {"main window on a left monitor", placeCase(f, {-19200, 0, 15000, 9000}, false, true, false, -19200, 1, 0),
         -13200, 3750},
        {"right monitor, two monitors", placeCase(f, {19200, 0, 15000, 9000}, false, true, false, 19200, 2, 2),
         28950, 3750},
        {"right edge, one monitor", placeCase(f, {19200, 0, 15000, 9000}, false, true, false, 19200, 1, 2), 16200,
         3750},
        {"over a child form adds the main window's Left", placeCase(f, {1000, 500, 6000, 3000}, false, false, true, 1500, 1, 0),
         4000, 1250},
    };
    for (const PlatzFall& c : faelle) {
        const Lage l = tix::PlatzUeber(c.r);
        EXPECT_EQ(l.Left, c.left) << c.name;
        EXPECT_EQ(l.Top, c.top) << c.name;
        EXPECT_EQ(l.Width, 3000) << c.name;
    }
}

TEST_F(FormPlacementTest, CentreLimitsAndStoredPlacements)
{
    const Lage gross = tix::Zentriert({500, 500, 30000, 20000}, false, 19200, 14400);
    EXPECT_EQ(gross.Left, 0);
    EXPECT_EQ(gross.Top, 0);
    const Lage klein = tix::Zentriert({0, 0, 3000, 1500}, false, 19200, 14400);
    EXPECT_EQ(klein.Left, 8100);
    EXPECT_EQ(klein.Top, 6450);

    const Lage vorher{10, 20, 4000, 3000};
    const tix::Fensterlage lage{9000, 2500, 300, 450, "", 0};
    const Lage schmal = tix::LageAngewendet(vorher, lage, 6000);
    EXPECT_EQ(schmal.Width, 6000);  // clipped to the main window
    EXPECT_EQ(schmal.Height, 2500);
    EXPECT_EQ(schmal.Left, 300);
    EXPECT_EQ(schmal.Top, 450);
    const Lage breit = tix::LageAngewendet(vorher, lage, 40000);
    EXPECT_EQ(breit.Width, 9000);  // a wide main window: the stored width holds
    EXPECT_EQ(breit.Height, 2500);
    EXPECT_EQ(breit.Left, 300);
    const Lage ohne = tix::LageAngewendet(vorher, {9000, 0, 300, 450, "", 0}, 6000);
    EXPECT_EQ(ohne.Left, 10);
    EXPECT_EQ(ohne.Height, 3000);
}

TEST_F(FormPlacementTest, SyncGroupsBringMembersInLineWithTheirLeader)
{
    const int32_t maske = (1 << 12) | (1 << 0) | (1 << 2) | (1 << 9);  // leader 3, members 1, 3, 10
    EXPECT_EQ(tix::SyncLeiter(maske), 3);
    EXPECT_EQ(tix::SyncMitglieder(maske), (std::vector<int16_t>{1, 10}));
    EXPECT_EQ(tix::SyncLeiter(0x3FF), 0);
    EXPECT_TRUE(tix::SyncMitglieder(0x3FF).empty());

    std::vector<std::pair<int16_t, int16_t>> aufrufe;
    tix::sync_pruefen = [&](int16_t l, int16_t k) { aufrufe.emplace_back(l, k); };
    tix::SyncGruppen[2] = maske;
    tix::SyncGruppen[3] = 0x3FF;
    tix::SyncGruppe(3);
    EXPECT_TRUE(aufrufe.empty());
    tix::SyncGruppe(2);
    EXPECT_EQ(aufrufe, (std::vector<std::pair<int16_t, int16_t>>{{3, 1}, {3, 10}}));
}

// The menu entries and keys "Synchronisation n": a group without a leader says so instead of
// doing nothing; a set group lines up its members.
TEST_F(FormPlacementTest, SyncEntryOfAGroupNotSetGivesANotice)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        QTimer::singleShot(0, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
    });
    std::vector<std::pair<int16_t, int16_t>> aufrufe;
    tix::sync_pruefen = [&](int16_t l, int16_t k) { aufrufe.emplace_back(l, k); };
    tix::SyncGruppen[1] = 0;
    tix::SyncGruppen[4] = (1 << 10) | (1 << 0) | (1 << 1);  // leader 1, member 2
    tix::SyncGruppeMelden(1);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Synchronisation 1 ist nicht eingestellt"), std::string::npos) << hinweise[0];
    EXPECT_TRUE(aufrufe.empty());
    tix::SyncGruppeMelden(4);
    EXPECT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(aufrufe, (std::vector<std::pair<int16_t, int16_t>>{{1, 2}}));
    tix::SetHinweisHook({});
}

class PlaceCursorDialog : public QDialog, public tix::FormSchnittstelle {
public:
    PlaceCursorDialog() { Hasinitcursor = true; }
    void InitCursor() override { QCursor::setPos(5, 5); }
};

TEST_F(FormPlacementTest, ModalShowCountsAndPutsThePointerBack)
{
    QCursor::setPos(100, 120);
    PlaceCursorDialog d;
    d.resize(200, 100);
    int16_t offenWaehrend = -1;
    QPoint mausWaehrend;
    QTimer::singleShot(0, &d, [&] {
        offenWaehrend = tix::ModalOffen;
        mausWaehrend = QCursor::pos();
        d.accept();
    });
    tix::Zentriere(&d, false, false, false);
    EXPECT_EQ(offenWaehrend, 1);
    EXPECT_EQ(mausWaehrend, QPoint(5, 5));
    EXPECT_EQ(tix::ModalOffen, 0);
    EXPECT_EQ(QCursor::pos(), QPoint(100, 120));
}

// The window active when a box opens may be closed and deleted while the box is open (so the
// picture export's window is at the orderly end): the box's end then leaves it alone and goes
// back to a window that is still there.
TEST_F(FormPlacementTest, AModalBoxOutlivingTheWindowActiveAtItsStartEndsWithoutTouchingIt)
{
    auto* fenster = vxtest::ZeigeAktivesGeloeschtesFenster();
    ASSERT_NE(fenster, nullptr);
    bool geloescht = false;
    QObject::connect(fenster, &QObject::destroyed, [&] { geloescht = true; });
    QDialog box;
    box.resize(200, 100);
    QTimer::singleShot(0, &box, [&] { fenster->close(); });
    QTimer pruefer;
    pruefer.setInterval(10);
    QObject::connect(&pruefer, &QTimer::timeout, &box, [&] {
        if (geloescht) box.accept();
    });
    pruefer.start();
    tix::Zentriere(&box, false, false, false);
    EXPECT_TRUE(geloescht);
    EXPECT_EQ(tix::ModalOffen, 0);
}

TEST_F(FormPlacementTest, ShowupIsModalWhileAModalFormIsOpenAndFocusOnlyDoesNotMove)
{
    QDialog form;
    form.resize(200, 100);
    bool warModal = false;
    tix::ModalOffen = 1;
    QTimer::singleShot(0, &form, [&] {
        warModal = form.isModal() || QApplication::activeModalWidget() == &form;
        form.accept();
    });
    tix::Showup(&form);
    EXPECT_TRUE(warModal);
    tix::ModalOffen = 0;

    QWidget offen;
    offen.resize(100, 50);
    offen.move(33, 44);
    offen.show();
    const QPoint vorher = offen.pos();
    tix::Zentriere(&offen, true, true, false);
    EXPECT_EQ(offen.pos(), vorher);
    tix::center(&offen);
    EXPECT_NE(offen.pos(), vorher);
}

// A form shown anew through Showup lies wholly inside the screen, its size kept, whether its own
// place ran past the lower edge or the window manager put it into a free corner there when it
// mapped the window (so the export window came up under openbox).
TEST_F(FormPlacementTest, ShowupPutsANewlyShownFormInsideTheScreen)
{
    struct Fall {
        const char* was;
        bool vomFensterverwalter;  // the place comes after showing, as a window manager's does
    };
    const Fall faelle[] = {{"own place below the screen", false}, {"placed by the window manager", true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        QWidget form;
        form.setWindowTitle("Daten -> TREVALON");
        form.resize(500, 410);
        const tix::SichtbareFlaeche f = tix::FlaecheFuer(&form);
        const QRect bild(f.links, f.oben, f.breite, f.hoehe);
        ASSERT_GT(bild.height(), 450);
        const QPoint unten(bild.left() + 2, bild.bottom() - 120);
        if (!fall.vomFensterverwalter) form.move(unten);
        tix::Showup(&form);
        if (fall.vomFensterverwalter) form.move(unten);
        vxtest::WarteBis([&] { return bild.contains(form.frameGeometry()); });
        const QRect g = form.frameGeometry();
        EXPECT_TRUE(bild.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_EQ(g.left(), bild.left() + 2);
        EXPECT_EQ(form.size(), QSize(500, 410));
    }
}

// A box goes over the window in use; an ordinary window the program opens belongs to the main
// window whatever window is active (owned by that one, it would stay above it for good), and to
// the modal dialog while one blocks the rest (it could not be used otherwise).
TEST_F(FormPlacementTest, AnOrdinaryWindowBelongsToTheMainWindowNotToTheActiveOne)
{
    QMainWindow haupt;
    tix::SetzeDialogHauptfenster(&haupt);
    haupt.show();
    QWidget modul;  // a window of its own, as the trade module's
    modul.show();
    const auto aktiv = [](QWidget* w) {
        w->activateWindow();
        QElapsedTimer t;
        t.start();
        while (QApplication::activeWindow() != w && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return QApplication::activeWindow() == w;
    };
    ASSERT_TRUE(aktiv(&modul));
    EXPECT_EQ(tix::BoxBesitzer(), &modul);
    EXPECT_EQ(tix::FensterBesitzer(), &haupt);
    ASSERT_TRUE(aktiv(&haupt));
    EXPECT_EQ(tix::FensterBesitzer(), &haupt);
    QDialog modal(&modul);
    QWidget* beiModal = nullptr;
    QTimer::singleShot(0, &modal, [&] {
        beiModal = tix::FensterBesitzer();
        modal.reject();
    });
    modal.exec();
    EXPECT_EQ(beiModal, &modal);
    tix::SetzeDialogHauptfenster(nullptr);
}

// A modal dialog laid out by its layout and never sized by the program is placed over the main
// window by the size it will have, and is inside the screen while it runs, also over a main
// window near the lower edge.
TEST_F(FormPlacementTest, AModalDialogIsPlacedByTheSizeItsLayoutGivesAndStaysInsideTheScreen)
{
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    QMainWindow haupt;
    haupt.setGeometry(bild.left() + 40, bild.bottom() - bild.height() / 3, bild.width() / 2, bild.height() / 4);
    haupt.show();
    tix::SetzeDialogHauptfenster(&haupt);
    QDialog d(&haupt);
    auto* inhalt = new QLabel(QStringLiteral("Inhalt"));
    inhalt->setMinimumSize(bild.width() / 3, bild.height() / 2);
    (new QVBoxLayout(&d))->addWidget(inhalt);
    // Looked at from the dialog's own loop, until it is inside or a generous while has passed.
    QRect waehrend;
    QElapsedTimer uhr;
    uhr.start();
    QTimer pruefer;
    pruefer.setInterval(10);
    QObject::connect(&pruefer, &QTimer::timeout, &d, [&] {
        const bool gezeigt = d.windowHandle() && d.windowHandle()->isExposed();
        if (!(gezeigt && bild.contains(d.frameGeometry())) && uhr.elapsed() < vxtest::kWarteHoechstensMs) return;
        waehrend = d.frameGeometry();
        d.accept();
    });
    pruefer.start();
    tix::Zentriere(&d, false, false, false);
    EXPECT_TRUE(bild.contains(waehrend)) << waehrend.x() << "," << waehrend.y() << " " << waehrend.width() << "x" << waehrend.height();
    EXPECT_GE(waehrend.height(), bild.height() / 2);
    tix::SetzeDialogHauptfenster(nullptr);
}

}  // namespace

namespace {

// The one rule of the visible area: a stored or default place fitted in, in any unit.
TEST(ImSichtbaren, AStoredOrDefaultPlaceIsFittedIntoTheArea)
{
    struct Fall {
        const char* was;
        Lage fenster, erwartet;
    };
    const Lage flaeche{100, 50, 1600, 1000};
    const Lage vorgabe{500, 300, 800, 500};
    const Fall faelle[] = {
        {"inside stays", {200, 100, 400, 300}, {200, 100, 400, 300}},
        {"no size takes the default", {0, 0, 0, 0}, {500, 300, 800, 500}},
        {"no height takes the default", {300, 200, 112, 0}, {500, 300, 800, 500}},
        {"right of the area moves in", {3000, 100, 400, 300}, {1300, 100, 400, 300}},
        {"below the area moves up", {200, 2000, 400, 300}, {200, 750, 400, 300}},
        {"above and left moves down and right", {-500, -40, 400, 300}, {100, 50, 400, 300}},
        {"title bar above the top", {200, 20, 400, 300}, {200, 50, 400, 300}},
        {"wider than the area shrinks", {0, 100, 2500, 300}, {100, 100, 1600, 300}},
        {"larger both ways fills it", {-10, -10, 5000, 4000}, {100, 50, 1600, 1000}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Lage l = tix::ImSichtbaren(f.fenster, flaeche, vorgabe);
        EXPECT_EQ(l.Left, f.erwartet.Left);
        EXPECT_EQ(l.Top, f.erwartet.Top);
        EXPECT_EQ(l.Width, f.erwartet.Width);
        EXPECT_EQ(l.Height, f.erwartet.Height);
    }
}

}  // namespace

// An application-modal window blocks every window of the program, and the user brings any of them
// to the front with a click: it is owned by the program's window group, which the window manager
// keeps above them all. A stand-in window plays the group here (offscreen has no desktop group).
// A window placed far outside every screen (a damaged start file's place) is read back as the
// nearest twips values, not wrapped around to the other side.
TEST(FormLageInTwips, APlaceBeyondTheTwipsRangeGivesItsNearestValue)
{
    struct Fall {
        QRect lage;
        tix::Lage erwartet;
    };
    const Fall faelle[] = {
        {QRect(10, 20, 300, 200), {150, 300, 4500, 3000}},
        {QRect(-143165577, 143165578, 100, 100), {INT32_MIN, INT32_MAX, 1500, 1500}},
    };
    for (const Fall& f : faelle) {
        QWidget w;
        w.setAttribute(Qt::WA_DontShowOnScreen);
        w.setGeometry(f.lage);
        const tix::Lage l = tix::FormLage(&w);
        EXPECT_EQ(std::vector<int32_t>({l.Left, l.Top, l.Width, l.Height}),
                  std::vector<int32_t>({f.erwartet.Left, f.erwartet.Top, f.erwartet.Width, f.erwartet.Height}))
            << f.lage.x();
    }
}

TEST(ModalUeberGruppe, AnApplicationModalWindowBelongsToTheWindowGroup)
{
    QWindow gruppe;
    QWidget haupt;
    haupt.show();
    QWidget liste(&haupt, Qt::Window);
    liste.show();
    struct Fall {
        const char* name;
        Qt::WindowModality modalitaet;
        bool mitGruppe;
        QWidget* eltern;
        bool wirdGruppe;
    };
    const Fall faelle[] = {
        {"modal over the main window", Qt::ApplicationModal, true, &haupt, true},
        {"modal over another window of the program", Qt::ApplicationModal, true, &liste, true},
        {"not modal: keeps its owner", Qt::NonModal, true, &haupt, false},
        {"modal for its own window only: keeps its owner", Qt::WindowModal, true, &haupt, false},
        {"no window group on this desktop", Qt::ApplicationModal, false, &haupt, false},
    };
    for (const Fall& f : faelle) {
        QDialog d(f.eltern);
        d.setWindowModality(f.modalitaet);
        d.winId();
        d.windowHandle()->setTransientParent(f.eltern->windowHandle());
        tix::ModalUeberGruppe(&d, f.mitGruppe ? &gruppe : nullptr);
        EXPECT_EQ(d.windowHandle()->transientParent(), f.wirdGruppe ? &gruppe : f.eltern->windowHandle()) << f.name;
    }
}

namespace {

// A window over the strip of the main window's title bar, menus and tool bars goes below it,
// else beside the main window; one clear of it, or too large to be put clear, stays.
TEST(FreiVomStreifen, AWindowOverTheMenusGoesBelowThemElseBesideTheMainWindow)
{
    const QRect flaeche(0, 0, 1600, 1000);
    const QRect streifen(300, 100, 900, 80);  // main window from x 300 to 1199, menus down to y 179
    struct Fall {
        const char* was;
        QRect fenster, erwartet;
    };
    const Fall faelle[] = {
        {"clear of it", QRect(0, 400, 400, 300), QRect(0, 400, 400, 300)},
        {"at the top left", QRect(0, 0, 880, 330), QRect(0, 180, 880, 330)},
        {"over the menus, near the right edge", QRect(1150, 120, 400, 200), QRect(1150, 180, 400, 200)},
        {"reaching out of the area", QRect(1100, 120, 600, 200), QRect(1000, 180, 600, 200)},
        {"too tall below, room at the left", QRect(100, 50, 280, 900), QRect(20, 50, 280, 900)},
        {"too tall below, room at the right only", QRect(400, 50, 350, 900), QRect(1200, 50, 350, 900)},
        {"too large for all", QRect(200, 50, 1200, 900), QRect(200, 50, 1200, 900)},
    };
    for (const Fall& f : faelle) EXPECT_EQ(tix::FreiVomStreifen(f.fenster, streifen, flaeche), f.erwartet) << f.was;
}

// Another program's window over the strip goes beside the main window, else to the lower right
// corner of the area: not onto the top of the main window's charts.
TEST(FreiVomStreifen, AnotherProgramsWindowGoesBesideTheMainWindowElseToTheLowerRightCorner)
{
    const QRect flaeche(0, 0, 1600, 1000);
    struct Fall {
        const char* was;
        QRect streifen, fenster, erwartet;
    };
    const Fall faelle[] = {
        {"clear of it", QRect(300, 100, 900, 80), QRect(0, 400, 400, 300), QRect(0, 400, 400, 300)},
        {"room at the right", QRect(0, 0, 1024, 80), QRect(200, 20, 445, 302), QRect(1024, 20, 445, 302)},
        {"room at the left", QRect(600, 0, 1000, 80), QRect(700, 20, 445, 302), QRect(155, 20, 445, 302)},
        {"a maximised main window", QRect(0, 0, 1600, 80), QRect(0, 0, 879, 311), QRect(721, 689, 879, 311)},
        {"too tall for the foot", QRect(0, 0, 1600, 80), QRect(0, 0, 879, 950), QRect(0, 0, 879, 950)},
    };
    for (const Fall& f : faelle) EXPECT_EQ(tix::FreiVomStreifen(f.fenster, f.streifen, flaeche, true), f.erwartet) << f.was;
}

// Another program's window that lies over the main window's strip or one of its charts goes
// where it covers neither: beside the main window, else the lowest, then rightmost free place
// (over the quote list, which is no chart), else nowhere (it is minimised).
TEST(FreiVonCharts, AnotherProgramsWindowCoversNoChartBesideTheMainWindowBelowTheChartsOrNowhere)
{
    const QRect flaeche(0, 0, 1600, 1000);
    const QRect voll(0, 0, 1600, 80);  // a maximised main window's strip
    // Six charts in two rows over the upper 640 dots of a maximised main window.
    std::vector<QRect> sechs;
    for (int zeile = 0; zeile < 2; ++zeile)
        for (int spalte = 0; spalte < 3; ++spalte) sechs.emplace_back(533 * spalte, 80 + 320 * zeile, 533, 320);
    struct Fall {
        const char* was;
        QRect streifen;
        std::vector<QRect> charts;
        QRect fenster;
        std::optional<QRect> erwartet;
    };
    const Fall faelle[] = {
        {"clear of both", voll, sechs, QRect(800, 720, 400, 250), QRect(800, 720, 400, 250)},
        {"over chart 6, room below the charts", voll, sechs, QRect(1155, 600, 445, 250), QRect(1155, 750, 445, 250)},
        {"over the lowest dots of chart 6, too tall for the room below", voll, sechs, QRect(1155, 698, 445, 302), std::nullopt},
        {"over the menus and the charts' tops", voll, sechs, QRect(0, 0, 445, 200), QRect(1155, 800, 445, 200)},
        {"room beside a main window that is not maximised", QRect(0, 0, 1100, 80), {QRect(0, 80, 1100, 900)}, QRect(900, 300, 445, 302),
         QRect(1100, 300, 445, 302)},
        {"a chart at the lower right, room at the lower left", voll, {QRect(800, 500, 800, 500)}, QRect(1000, 600, 445, 302),
         QRect(355, 698, 445, 302)},
    };
    for (const Fall& f : faelle) EXPECT_EQ(tix::FreiVonCharts(f.fenster, f.streifen, f.charts, flaeche), f.erwartet) << f.was;
}

// A window shown without a place of its own comes up clear of the main window's menus; one the
// program placed, and a modal one, keep their places.
TEST_F(FormPlacementTest, AWindowShownWithoutAPlaceOfItsOwnComesUpClearOfTheMainWindowsMenus)
{
    QMainWindow haupt;
    haupt.menuBar()->addMenu("&Datei");
    haupt.addToolBar("Werkzeuge")->addAction("A");
    haupt.setCentralWidget(new QWidget);
    haupt.setGeometry(0, 30, 1000, 700);
    tix::SetzeDialogHauptfenster(&haupt);
    haupt.show();
    ASSERT_TRUE(vxtest::WarteBis([&] { return haupt.windowHandle() && haupt.windowHandle()->isExposed(); }));
    const std::optional<QRect> streifen = tix::HauptmenueStreifen();
    ASSERT_TRUE(streifen.has_value());
    EXPECT_EQ(streifen->top(), haupt.frameGeometry().top());
    EXPECT_EQ(streifen->bottom() + 1, haupt.centralWidget()->mapToGlobal(QPoint(0, 0)).y());
    // The tool bars inside the central widget belong to the strip: it ends at the chart area.
    auto* mitte = new QWidget;
    auto* spalte = new QVBoxLayout(mitte);
    spalte->addWidget(new QLabel("Werkzeugzeile"));
    auto* bereich = new QMdiArea;
    spalte->addWidget(bereich);
    haupt.setCentralWidget(mitte);
    ASSERT_TRUE(vxtest::WarteBis([&] { return bereich->isVisible() && bereich->mapTo(&haupt, QPoint(0, 0)).y() > 30; }));
    EXPECT_EQ(tix::HauptmenueStreifen()->bottom() + 1, bereich->mapToGlobal(QPoint(0, 0)).y());

    QWidget frei;
    frei.resize(500, 200);
    QWidget platziert;
    platziert.setGeometry(10, 40, 300, 100);
    QDialog modal;
    modal.setModal(true);
    modal.setGeometry(20, 50, 300, 100);
    for (QWidget* w : std::initializer_list<QWidget*>{&frei, &platziert, &modal}) {
        w->show();
        tix::FreiVomHauptmenue(w);
    }
    const QPoint platz = platziert.pos(), modalPlatz = modal.pos();
    EXPECT_TRUE(vxtest::WarteBis([&] { return frei.frameGeometry().top() > streifen->bottom(); }))
        << "at " << frei.frameGeometry().top() << ", the menus end at " << streifen->bottom();
    EXPECT_EQ(platziert.pos(), platz);
    EXPECT_EQ(modal.pos(), modalPlatz);
}

}  // namespace

namespace {

// The window style a starter gives (Starte's environment) shows a program's window: 0 hidden,
// 2 minimised, none given normal; read once, so the programs it starts do not inherit it.
TEST(ZeigeNachStartstil, TheStartersWindowStyleShowsTheWindow)
{
    struct Fall {
        const char* stil;
        bool sichtbar, minimiert;
    };
    for (const Fall& f : {Fall{"0", false, false}, Fall{"2", true, true}, Fall{"1", true, false}, Fall{nullptr, true, false}}) {
        SCOPED_TRACE(f.stil ? f.stil : "none");
        if (f.stil) qputenv(tix::kFensterstilVariable, f.stil);
        else qunsetenv(tix::kFensterstilVariable);
        QWidget w;
        tix::ZeigeNachStartstil(w);
        EXPECT_EQ(w.isVisible(), f.sichtbar);
        EXPECT_EQ(w.isMinimized(), f.minimiert);
        EXPECT_FALSE(qEnvironmentVariableIsSet(tix::kFensterstilVariable));
    }
}

}  // namespace

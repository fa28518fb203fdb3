/*
 * Builds small forms from real widgets, shows them, and reads back what the form rules made of
 * them: label buddies, control widths, captions, icons and the lists of findings the checking
 * functions return. Label placement runs as a parameterized test over one table, while the other
 * behaviours have a test each. Tests that need the rules active call FormRegelnInstallieren before
 * they show a window, because the corrections are expected once the window or tab page appears.
 */
#include "core/form_texts.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <string>

namespace {

// One row of the label table. The row holds its own expectation: bau both arranges the widgets and
// returns the buddy the test must find afterwards.
struct LabelFall {
    const char* name;
    const char* text;
    // Builds the label into the form; returns the field that must become its buddy (or null).
    std::function<QWidget*(QWidget& form, QLabel* label)> bau;
    const char* sichtbar;  // what the user sees
};

// Puts the label in column 0 and either a line edit or only a button in column 1. The return value
// is the expected buddy, so without a field it is null even though a widget stands beside the
// label.
QWidget* imRaster(QWidget& form, QLabel* l, bool mitFeld)
{
    auto* g = new QGridLayout(&form);
    g->addWidget(l, 0, 0);
    if (!mitFeld) {
        // The button has an access key of its own. The test still expects an empty list from
        // SichtbareUndZeichen, so a button's "&" must not count as a visible one.
        g->addWidget(new QPushButton("&?", &form), 0, 1);
        return nullptr;
    }
    auto* f = new QLineEdit(&form);
    g->addWidget(f, 0, 1);
    return f;
}

const LabelFall kLabelFaelle[] = {
    {"field right of it in a grid", "&Kursdatei:", [](QWidget& f, QLabel* l) { return imRaster(f, l, true); }, "Kursdatei:"},
    {"only a button beside it", "&Dateityp", [](QWidget& f, QLabel* l) { return imRaster(f, l, false); }, "Dateityp"},
    {"a plain ampersand stays one", "Kurs && Volumen", [](QWidget& f, QLabel* l) { return imRaster(f, l, false); },
     "Kurs & Volumen"},
    {"row of a form layout", "&Name:",
     [](QWidget& f, QLabel* l) -> QWidget* {
         auto* form = new QFormLayout(&f);
         auto* feld = new QComboBox(&f);
         // This addRow overload takes a ready-made label and sets no buddy itself, unlike the one
         // taking a string. The buddy found later therefore has to come from the rules.
         form->addRow(l, feld);
         return feld;
     },
     "Name:"},
    {"next in a row of boxes", "&Dicke",
     [](QWidget& f, QLabel* l) -> QWidget* {
         auto* h = new QHBoxLayout(&f);
         auto* feld = new QSpinBox(&f);
         h->addWidget(l);
         h->addWidget(feld);
         return feld;
     },
     "Dicke"},
    {"placed by hand, field to the right", "&Signallinie:",
     [](QWidget& f, QLabel* l) -> QWidget* {
         // The label covers x 10 to 89 and y 10 to 29. The field starts at x 100 and spans y 8 to
         // 31, so it is ten pixels to the right at the same height.
         l->setGeometry(10, 10, 80, 20);
         auto* feld = new QLineEdit(&f);
         feld->setGeometry(100, 8, 60, 24);
         return feld;
     },
     "Signallinie:"},
    {"placed by hand, field below", "&Zeitoffset",
     [](QWidget& f, QLabel* l) -> QWidget* {
         l->setGeometry(10, 10, 80, 20);
         auto* feld = new QLineEdit(&f);
         // The label ends at y 29 and the field starts at y 32 with the same left edge, which
         // leaves a gap of two pixels.
         feld->setGeometry(10, 32, 80, 24);
         return feld;
     },
     "Zeitoffset"},
    {"placed by hand, field far away", "&Multiplikatoren",
     [](QWidget& f, QLabel* l) -> QWidget* {
         // Here the label ends at y 29 but the field starts at y 300. That is too far to belong
         // together, so the expected buddy is null and the access key is dropped.
         l->setGeometry(10, 10, 80, 20);
         (new QLineEdit(&f))->setGeometry(10, 300, 80, 24);
         return nullptr;
     },
     "Multiplikatoren"},
};

class FormTexteTest : public ::testing::TestWithParam<LabelFall> {
protected:
    void SetUp() override { tix::FormRegelnInstallieren(); }
};

TEST_P(FormTexteTest, AnAccessKeyGoesToTheFieldBesideTheLabelOrIsDropped)
{
    const LabelFall& fall = GetParam();
    QWidget form;
    form.resize(400, 400);
    auto* label = new QLabel(QString::fromUtf8(fall.text), &form);
    // The widgets must be in place before show, since the rules look at the finished arrangement.
    QWidget* feld = fall.bau(form, label);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(label->buddy(), feld);
    EXPECT_EQ(tix::SichtbarerLabeltext(label), fall.sichtbar);
    EXPECT_TRUE(tix::SichtbareUndZeichen(&form).empty());
}

INSTANTIATE_TEST_SUITE_P(Labels, FormTexteTest, ::testing::ValuesIn(kLabelFaelle),
                         [](const auto& info) {
                             std::string n;
                             // Test names may hold only letters, digits and underscores, so "row
                             // of a form layout" becomes "row_of_a_form_layout". Two rows whose
                             // names differ only in punctuation would collide. The cast keeps
                             // isalnum defined for negative char values.
                             for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

TEST(FormTexte, TheCheckFindsAnAmpersandALabelShows)
{
    QWidget form;
    auto* l = new QLabel(&form);
    l->setText("&Kursdatei:");
    // Text set after the rule ran: the check reports what the user would see.
    form.show();
    // A QLabel without a buddy paints "&" as an ordinary character, so this text is shown with its
    // ampersand.
    l->setText("&Telefonnummer");
    ASSERT_EQ(tix::SichtbareUndZeichen(&form).size(), 1u);
    EXPECT_NE(tix::SichtbareUndZeichen(&form)[0].find("&Telefonnummer"), std::string::npos);
}

// A control placed by hand grows to its text where the form has room, and only there.
TEST(FormTexte, AClippedControlGrowsWhereItsFormHasRoom)
{
    tix::FormRegelnInstallieren();
    QWidget form;
    form.resize(500, 200);
    auto* frei = new QPushButton("Kurse umwandeln und importieren", &form);
    frei->setGeometry(10, 10, 60, 24);
    auto* eng = new QPushButton("Kurse umwandeln und importieren", &form);
    // This button covers x 10 to 69 and its neighbour starts at x 72, so only two pixels are free.
    eng->setGeometry(10, 50, 60, 24);
    auto* nachbar = new QPushButton("X", &form);
    nachbar->setGeometry(72, 50, 30, 24);
    auto* rechts = new QLabel("Telefonnummer", &form);
    rechts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rechts->setGeometry(200, 100, 20, 20);
    form.show();
    QApplication::processEvents();
    // This is the bare text width. A button also needs room for its frame, hence the strict
    // comparison below.
    const int bedarf = frei->fontMetrics().horizontalAdvance(frei->text());
    EXPECT_GT(frei->width(), bedarf);
    EXPECT_EQ(frei->x(), 10);
    EXPECT_EQ(eng->width(), 60);  // the neighbour stands in the way
    EXPECT_GE(rechts->width(), rechts->sizeHint().width());
    // QRect::right() is x + width - 1, here 200 + 20 - 1 = 219, so the right edge must stay while
    // the width grows.
    EXPECT_EQ(rechts->geometry().right(), 219);  // a right-aligned label grows to the left
    // Only the blocked button may be left over. The free one has the same text, so it is the count
    // together with the width checks that tells them apart.
    const auto funde = tix::UnpassendeTexte(&form);
    ASSERT_EQ(funde.size(), 1u);
    EXPECT_NE(funde[0].find("Kurse umwandeln und importieren"), std::string::npos);
}

// On a tab page the user turns to later a control gets its text's width too.
TEST(FormTexte, AControlOnALaterTabPageGrowsWhenThePageIsShown)
{
    tix::FormRegelnInstallieren();
    QTabWidget tabs;
    tabs.resize(500, 300);
    tabs.addTab(new QWidget, "Erste");
    auto* zweite = new QWidget;
    auto* knopf = new QPushButton("Kurse umwandeln und importieren", zweite);
    knopf->setGeometry(10, 10, 60, 24);
    tabs.addTab(zweite, "Zweite");
    tabs.show();
    QApplication::processEvents();
    // Until this call the second page is hidden behind the first, so its button has not been on
    // screen yet.
    tabs.setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_GT(knopf->width(), knopf->fontMetrics().horizontalAdvance(knopf->text()));
    EXPECT_TRUE(tix::UnpassendeTexte(&tabs).empty());
}

// A field made for a laid-out form but never placed lies over the form's top left corner.
TEST(FormTexte, AFieldLeftOutOfTheLayoutIsFound)
{
    QWidget form;
    auto* g = new QGridLayout(&form);
    g->addWidget(new QLabel("Ab Datum", &form), 0, 0);
    g->addWidget(new QLineEdit(&form), 0, 1);
    // It has the form as parent but is never added to the grid, so no layout positions it.
    auto* lose = new QLineEdit(&form);
    lose->setObjectName("Text5");
    form.show();
    ASSERT_EQ(tix::LoseControls(&form).size(), 1u);
    // rfind with position 0 tests for a prefix: the finding must begin with the object name.
    EXPECT_EQ(tix::LoseControls(&form)[0].rfind("Text5", 0), 0u);
    // A hidden control covers nothing the user sees, so it is no longer reported.
    lose->hide();
    EXPECT_TRUE(tix::LoseControls(&form).empty());
}

TEST(FormTexte, EveryWindowAndChartFrameCarriesTheProgramsIconAndACaption)
{
    tix::FormRegelnInstallieren();
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    QWidget ohneTitel;
    ohneTitel.show();
    EXPECT_FALSE(ohneTitel.windowTitle().isEmpty());
    QMdiArea bereich;
    auto* chart = new QWidget;
    chart->setWindowTitle("DEMO1 1-Minuten");
    auto* rahmen = new QMdiSubWindow;
    rahmen->setWidget(chart);
    // Clears whatever caption the frame has by now, so the title checked below must be taken from
    // the chart afterwards.
    rahmen->setWindowTitle(QString());
    bereich.addSubWindow(rahmen);
    bereich.show();
    rahmen->show();
    EXPECT_EQ(rahmen->windowTitle().toStdString(), "DEMO1 1-Minuten");
    // QIcon has no equality operator, so equal cache keys stand for the same icon.
    EXPECT_EQ(rahmen->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

// A caption shows no access-key "&": the tester's "&Auswahl" reads "Auswahl", "&&" stays one "&".
TEST(FormTexte, ACaptionShowsNoAccessKeyAmpersand)
{
    tix::FormRegelnInstallieren();
    for (const auto& [titel, soll] : std::vector<std::pair<QString, std::string>>{
             {"&Auswahl", "Auswahl"}, {"&Kursdateien löschen", "Kursdateien löschen"}, {"Kauf && Verkauf", "Kauf & Verkauf"}}) {
        QWidget fenster;
        fenster.setWindowTitle(titel);
        fenster.show();
        EXPECT_EQ(fenster.windowTitle().toStdString(), soll);
    }
}

}  // namespace

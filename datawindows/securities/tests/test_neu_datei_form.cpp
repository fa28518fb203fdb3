/*
 * Drives the real NeuDatei widget under a QApplication: text goes into the fields, buttons are
 * clicked, and the outcome is checked in the controls, the global security tables and the quote
 * folder on disk. One test adds a security, one changes a security in place and then rebuilds it,
 * and two cover the wide layout and the help notice. The fixture gives the form fresh tables,
 * collects notices in hinweise and closes stray message boxes from a timer, because a modal box
 * would otherwise hold up the click that opened it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/startup_tables.h"
#include "core/runtime/file_system.h"
#include "data/quotes/quote_records.h"
#include "data/securities/combinations_file.h"
#include "datawindows/securities/neu_datei.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::Feld;

// The form reads its mode and its extension hooks from globals, so the fixture saves and empties
// NeuDateiHandler for the test and restores it afterwards. AendernNr goes back to 0 as well; a
// number left there would open the next form in change mode.
class NeuDateiFormTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::SetzeProgrammordner();
        tix::Datenquelle = 0;
        tix::AendernNr = 0;
        tix::NeuWP.clear();
        tix::neudatei_hooks::Reset();
        handler = tix::NeuDateiHandler();
        tix::NeuDateiHandler() = {};
        tix::DimensioniereWPTabellen(5);
        tix::DimensioniereLimits(5);
        tix::DimensioniereSpreads(5);
        tix::DimensioniereDoppelWP(5);
        // A modal box runs its own event loop, in which this timer keeps firing, so a box that
        // blocks a click is gone after about 5 ms. The form is exempted by its class name, since
        // it can be the active modal widget itself.
        schliesser.setInterval(5);
        QObject::connect(&schliesser, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget(); w && !w->inherits("tix::NeuDatei")) w->close();
        });
        schliesser.start();
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    }
    void TearDown() override
    {
        schliesser.stop();
        // The hook captured this, so it has to be taken out before the fixture object is
        // destroyed.
        tix::SetHinweisHook(nullptr);
        tix::NeuDateiHandler() = handler;
        tix::AendernNr = 0;
        QuoteFolderTest::TearDown();
    }
    // setText emits textChanged but not textEdited, so the form's rules run as they would for
    // typing only where they hang on textChanged. The whole text arrives in one step, without the
    // intermediate states of single key strokes.
    static void tippen(QLineEdit* e, const char* text)
    {
        e->setFocus();
        e->setText(QString::fromUtf8(text));
    }
    tix::NeuDateiErweiterung handler;
    QTimer schliesser;
    std::vector<std::string> hinweise;
};

TEST_F(NeuDateiFormTest, OpensOffscreenWithItsFieldsAndAddsASecurity)
{
    tix::NeuDatei f;
    f.show();
    ASSERT_TRUE(f.geladen());
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Wertpapier hinzufügen/ändern"));
    EXPECT_EQ(f.Command1->text(), QString::fromUtf8("Hinzufügen"));
    EXPECT_EQ(f.Combo1->count(), 36);
    EXPECT_EQ(f.Combo1->itemText(21), QString::fromUtf8("München"));
    EXPECT_EQ(f.Combo3->itemText(2), QString::fromUtf8("Umsätze ignorieren"));
    EXPECT_EQ(f.feld(Feld::Text8)->text(), "10");
    EXPECT_EQ(f.feld(Feld::Text4)->text(), "010190");
    EXPECT_FALSE(f.feld(Feld::Text4)->isVisible());
    EXPECT_EQ(f.Check4[6]->text(), "Kurse von Ersatzquelle TWS beziehen");
    EXPECT_EQ(f.findChild<QLineEdit*>("Text7"), f.feld(Feld::Text7));
    EXPECT_TRUE(f.Check40->isVisible());
    EXPECT_FALSE(f.Command11[1]->isVisible());

    // Typing runs the field rules.
    tippen(f.feld(Feld::Text1), "so:da.x");
    EXPECT_EQ(f.feld(Feld::Text1)->text(), "sodax");
    f.Check40->click();
    EXPECT_TRUE(f.feld(Feld::Text4)->isVisible());
    f.Check40->click();
    EXPECT_FALSE(f.feld(Feld::Text4)->isVisible());

    f.Combo1->setCurrentIndex(2);
    tippen(f.feld(Feld::Text2), "sap");
    f.Verlassen(Feld::Text2);
    EXPECT_EQ(f.feld(Feld::Text2)->text(), "SAP");
    EXPECT_EQ(f.feld(Feld::Text12)->text(), "AB:SAP");
    tippen(f.feld(Feld::Text5), "9");
    tippen(f.feld(Feld::Text6), "8");
    tippen(f.feld(Feld::Text7), "1000");
    tippen(f.feld(Feld::Text8), "5");
    f.Command1->click();

    ASSERT_EQ(tix::WPAnzahl[0], 1);
    EXPECT_EQ(tix::WPOrdner[1], folder() + "SAP");
    // Combo1 counts from 0 and Boersenplatz from 1, so index 2 is stored as 3.
    EXPECT_EQ(tix::WPTabelle[1].Boersenplatz, 3);
    // 1000 ticks of 16 bytes each.
    EXPECT_EQ(core::fs::FileSize(folder() + "SAP/trades.re2"), 16000);
    // 8 hours are 480 minutes. The short interval was left at its default of 1 minute, which gives
    // 480 bars a day, and 5 days make 2400 slots.
    EXPECT_EQ(tix::IntervallTabelle[1][1].Kapazitaet, 5 * 480);
    EXPECT_EQ(f.Command1->text(), QString::fromUtf8("weiter hinzufügen"));
    EXPECT_EQ(f.Label17->text(), "Fertig");
    EXPECT_TRUE(f.Command1->isEnabled());

    f.Command3->click();
    EXPECT_TRUE(f.entladen());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.gf_wpc_ok, -3);
}

TEST_F(NeuDateiFormTest, ChangeModeThroughTheForm)
{
    const int16_t wp = NeuesWertpapier("ALT");
    tix::WPTabelle[1].Bezeichnung = "Alt";
    tix::WPTabelle[1].Boersenplatz = 2;
    tix::schreib_ordner(wp);
    tix::AendernNr = wp;
    tix::NeuDatei f;
    f.fernmodus = 0;
    f.show();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Wertpapier ändern"));
    EXPECT_EQ(f.Command1->text(), QString::fromUtf8("&Ändern"));
    EXPECT_EQ(f.Combo2[0]->count(), 1);
    EXPECT_EQ(f.feld(Feld::Text4)->text(), "*");
    EXPECT_EQ(f.feld(Feld::Text1)->text(), "ALT");
    EXPECT_EQ(f.Combo1->currentIndex(), 1);
    EXPECT_FALSE(f.Check40->isVisible());

    const std::string kurs = readFile("ALT/kurs1.rel");
    tippen(f.feld(Feld::Text3), "Neuer Name");
    f.Check4[4]->click();
    f.Command1->click();
    EXPECT_EQ(tix::WPTabelle[1].Bezeichnung, "Neuer Name");
    // Check4[4] maps to bit 4 of Optionen, and 1 << 4 is 16.
    EXPECT_EQ(tix::WPTabelle[1].Optionen, 16);
    // Name and options belong to the record, so changing them must leave the bar file byte for
    // byte as it was.
    EXPECT_EQ(readFile("ALT/kurs1.rel"), kurs);

    // A new day count rebuilds the rings through the temporary folder.
    tippen(f.feld(Feld::Text8), "10");
    f.Command13->click();
    EXPECT_EQ(tix::WPAnzahl[0], 1);
    // 8 hours in 60-minute bars make 8 slots a day, so 10 days need 80 slots of 48 bytes.
    EXPECT_EQ(tix::IntervallTabelle[1][1].Kapazitaet, 80);
    EXPECT_EQ(core::fs::FileSize(folder() + "ALT/kurs1.rel"), 80 * 48);
    EXPECT_FALSE(core::fs::Exists(folder() + "DUMMY"));
    EXPECT_EQ(f.logik.erfolg, 1);
    f.close();
    EXPECT_TRUE(f.entladen());
    EXPECT_FALSE(f.fernmodus.has_value());
}

// "mehr >>" switches between the narrow form (the right-hand frames hidden) and the wide one.
TEST_F(NeuDateiFormTest, MoreButtonShowsAndHidesTheRightHandFrames)
{
    tix::NeuDatei f;
    f.show();
    // Layout changes are partly delivered as posted events, so the width is read after these have
    // been handled. The same holds after both clicks below.
    QCoreApplication::processEvents();
    const int schmal = f.width();
    EXPECT_EQ(f.Command15->text(), "mehr >>");
    EXPECT_FALSE(f.Frame2->isVisible());
    EXPECT_FALSE(f.Frame3->isVisible());

    f.Command15->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Command15->text(), "weniger >>");
    EXPECT_TRUE(f.Frame2->isVisible());
    EXPECT_TRUE(f.Frame3->isVisible());
    EXPECT_GT(f.width(), schmal + f.Frame2->width() / 2);
    // Every frame lies inside the form, to the right of the left-hand part.
    EXPECT_LE(f.rechtsBereich->geometry().right(), f.width());
    EXPECT_GE(f.rechtsBereich->x(), f.Command15->mapTo(&f, QPoint(0, 0)).x());

    f.Command15->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Command15->text(), "mehr >>");
    EXPECT_FALSE(f.Frame2->isVisible());
    EXPECT_EQ(f.width(), schmal);
    f.close();
}

// The help button without a help file names the missing file.
TEST_F(NeuDateiFormTest, HelpButtonNamesAMissingHelpFile)
{
    tix::HilfeDatei = "QVZENT.HLP";
    tix::NeuDatei f;
    f.show();
    f.Command8->click();
    EXPECT_NE(std::find(hinweise.begin(), hinweise.end(), "Die Hilfedatei QVZENT.HLP gibt es nicht !"), hinweise.end());
    f.close();
}

}  // namespace

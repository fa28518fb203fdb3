/*
 * Opens the import, export, CSV and automatic export windows, works their controls and checks the
 * texts shown and the files written; further tests pack exports with the external program lha. The
 * fixture points the global base path at a fresh temporary folder, where the windows and the
 * packer find and leave their files. Tests that go through the menu register the windows, call the
 * menu target, pick the window out of the application's top-level widgets and reset the targets at
 * the end. Search path, notice hook and working folder are global to the process too, so the tests
 * that change them put them back themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <fstream>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "exchange/windows/csv_window.h"
#include "exchange/windows/export_services.h"
#include "exchange/windows/registration.h"
#include "core/menu_targets.h"
#include "exchange/windows/export_window.h"
#include "exchange/windows/import_ascii_window.h"
#include "exchange/windows/import_window.h"

namespace {

// Saves a picture of the window when VX_SHOTS names a folder (looking at the layout).
void Bild(QWidget& w, const char* name)
{
    // The result of save is not looked at, so a folder that cannot be written to does not fail a
    // test.
    if (const char* o = std::getenv("VX_SHOTS")) w.grab().save(QString(o) + "/" + name + ".png");
}

// Gives each test its own base folder. GoogleTest builds a new fixture object per test, so tmp is
// new every time, and TearDown restores the old path even when an ASSERT has left the test early.
class FensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alt = tix::Basispfad;
        tix::Basispfad = tmp.path().toStdString();
    }
    void TearDown() override { tix::Basispfad = alt; }
    QTemporaryDir tmp;
    std::string alt;
};

TEST_F(FensterTest, ExportFensterZeigtSeineStartwerte)
{
    tix::ExportFenster f(tix::EchteExportDiensteVon());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "EXPORT");
    EXPECT_EQ(f.ansicht().text4, "SDTCVMHLBA12345");
    EXPECT_EQ(f.ansicht().setups.front(), "DEFAULT");
    // rfind with position 0 asks whether the text starts this way; the total after "von" is left
    // open.
    EXPECT_EQ(f.ansicht().label3.rfind("Wertpapier: (0 von", 0), 0u);
    Bild(f, "export");
    f.close();
}

// The window comes as a reference to a heap object, which the delete at the end frees; f must not
// be used after that.
TEST_F(FensterTest, ImportFensterImportiertUndZeigtDenStartText)
{
    tix::ImportFenster& f = tix::ImportFensterVon();
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "IMPORT");
    EXPECT_EQ(f.ansicht().text1, "EXPORT.ASC;EXPORT.QVT");
    // Neither file is there: both are passed over without a notice.
    f.Command2_Click();
    // After the run the start button has to be usable again and the other button has to read as a
    // cancel button, not as one for a run in progress.
    EXPECT_TRUE(f.ansicht().command2Aktiv);
    EXPECT_EQ(f.ansicht().command3, "&Abbruch");
    // The file box shows a whole path, not its first twenty letters.
    QLineEdit* datei = nullptr;
    // The box is found through the label whose buddy it is, so the test does not depend on the
    // order of the boxes. If no label matches, datei stays null and the ASSERT ends the test.
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->text() == "&Dateiname:") datei = qobject_cast<QLineEdit*>(l->buddy());
    ASSERT_TRUE(datei);
    const QString pfad = "/home/anwender/VELTRAX/import/DAX_2026.ASC";
    datei->setText(pfad);
    // The path has 42 characters. The width is read right after setText, with no events processed
    // in between, so the box must already be wide enough by then; 8 pixels are asked for beyond
    // the text.
    EXPECT_GE(datei->width(), datei->fontMetrics().horizontalAdvance(pfad) + 8);
    Bild(f, "import");
    f.close();
    delete &f;
}

TEST_F(FensterTest, AsciiImportFensterSchreibtSeinStandardlayout)
{
    tix::ImportAsciiFenster f;
    f.show();
    QApplication::processEvents();
    // Opening the window is enough to write the layout file; nothing has been clicked yet.
    EXPECT_TRUE(core::fs::IsFile(tix::Basispfad + "/AST.ASI"));
    // The source is the first line edit in child order, so a box created ahead of it would be
    // taken in its place. Setting its text must fill in a target name with the ending replaced:
    // VUDI.AST gives VUDI.qvt.
    auto* quelle = f.findChildren<QLineEdit*>().front();
    quelle->setText("VUDI.AST");
    bool gefunden = false;
    for (auto* e : f.findChildren<QLineEdit*>()) gefunden = gefunden || e->text() == "VUDI.qvt";
    EXPECT_TRUE(gefunden);
    Bild(f, "import_ascii");
    f.close();
}

}  // namespace

namespace {

TEST_F(FensterTest, CsvFensterOeffnetVomMenueUndWandeltUm)
{
    tix::RegistriereImportExportFenster();
    ASSERT_TRUE(tix::menue_ziele::Rufe("csvinascii", 1));
    auto* f = qobject_cast<tix::CsvFenster*>(QApplication::activeWindow());
    // Whether a shown window becomes the active one depends on the platform, so the top-level
    // widgets are searched when it did not.
    if (!f)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<tix::CsvFenster*>(w)) f = c;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "CSV/Daily -> ASC");
    EXPECT_EQ(f->findChild<QComboBox*>()->currentText(), "Tageskurse: Datum;C;V;H;L;O");
    const std::string quelle = tmp.path().toStdString() + "/DAX.TXT";
    // The columns follow the type chosen above: date, close 4011,5, volume 1200, high 4020, low
    // 4000, open 4005. The temporary stream is closed at the end of the statement, so the file is
    // complete before the conversion reads it.
    std::ofstream(quelle) << "31.01.2003;4011,5;1200;4020;4000;4005\r\n";
    f->findChild<QLineEdit*>()->setText(QString::fromStdString(quelle));
    f->Umwandeln();
    // The target name is derived from the source: same folder, DAX.TXT becomes DAX.ASC.
    EXPECT_TRUE(core::fs::IsFile(tmp.path().toStdString() + "/DAX.ASC"));
    bool ende = false;
    for (auto* l : f->findChildren<QLabel*>()) ende = ende || l->text() == "E N D E";
    EXPECT_TRUE(ende);
    f->close();
    tix::menue_ziele::Reset();
}

}  // namespace

#include "exchange/windows/auto_tick_export_window.h"
#include "exchange/windows/auto_tick_export.h"
#include "exchange/windows/mini_export.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

TEST_F(FensterTest, AutoTickExportOeffnetVomMenueUndStartetDieMiniexportAutomatisch)
{
    const std::string p = tmp.path().toStdString() + "/";
    tix::Basispfad = p;
    // The fixture restores only the base path; this folder is put back at the end of the test.
    const std::string altOrdner = tix::Arbeitsordner;
    tix::Arbeitsordner = tmp.path().toStdString();
    // A static value outlives a single run, so it is set back to 0 to keep an earlier run in the
    // same process from influencing this one.
    tix::MiniExportLauf::historieDatum = 0;
    tix::AtexEinstellungen e;
    e.intervall = 2;
    e.zielpfad = p + "atex";
    e.miniZiel = p + "mini";
    e.autoMini = true;
    // The settings must be on disk before the window is opened, as it takes its values from there.
    // Both target paths are given without a closing separator, and neither folder exists yet.
    tix::SchreibeAtex(p + "ATEx.ini", e);

    tix::RegistriereImportExportFenster();
    ASSERT_TRUE(tix::menue_ziele::Rufe("AutoTickExport", 0));
    tix::AutoTickExportFenster* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<tix::AutoTickExportFenster*>(w)) f = a;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "AutoTickExport");
    EXPECT_EQ(f->findChildren<QComboBox*>().size(), 4);
    EXPECT_EQ(f->findChild<QPushButton*>("Command3")->text(), "Ändern");
    // The autostart: the mini export is switched on and runs once at once.
    f->Autostart();
    // The button now offers to stop, which shows that the mini export is switched on.
    EXPECT_EQ(f->findChild<QPushButton*>("Command7")->text(), "STOP");
    for (const char* n : {"MINISTAMM.DAT", "MINISTAMM2.DAT", "MINISTAMMF.DAT"})
        EXPECT_TRUE(core::fs::IsFile(p + "mini/" + n)) << n;
    auto* list1 = f->findChild<QListWidget*>("List1");
    EXPECT_EQ(list1->item(0)->text(), "AUTOSTART ist erfolgt");
    Bild(*f, "autotickexport");
    // Closing stores the settings, the target with its separator and its folders made.
    f->close();
    tix::AtexEinstellungen g;
    ASSERT_TRUE(tix::LiesAtex(p + "ATEx.ini", g));
    EXPECT_EQ(g.zielpfad, p + "atex/");
    EXPECT_EQ(g.intervall, 2);
    EXPECT_TRUE(g.autoMini);
    EXPECT_TRUE(core::fs::IsDir(p + "atex"));
    // The next test also searches the top-level widgets for a window of this class, so this one
    // must be gone by then.
    delete f;
    tix::menue_ziele::Reset();
    tix::Arbeitsordner = altOrdner;
}

}  // namespace

#include <QGuiApplication>
#include <QScreen>

namespace {

// Opened from the menu, the window lies wholly on the screen with all its parts usable.
TEST_F(FensterTest, AutoTickExportOeffnetGanzAufDemBildschirm)
{
    tix::Basispfad = tmp.path().toStdString() + "/";
    tix::RegistriereImportExportFenster();
    ASSERT_TRUE(tix::menue_ziele::Rufe("AutoTickExport", 0));
    tix::AutoTickExportFenster* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<tix::AutoTickExportFenster*>(w)) f = a;
    ASSERT_NE(f, nullptr);
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    // Inside the screen as far as the window's own minimum allows (the test screen is small).
    const QRect g = f->frameGeometry();
    EXPECT_GE(g.left(), bild.left());
    EXPECT_GE(g.top(), bild.top());
    // The larger of screen and minimum size is the limit: on a screen 800 wide, a window with a
    // minimum of 900 may be 900 wide but no more.
    EXPECT_LE(f->width(), std::max(bild.width(), f->minimumSize().width()));
    EXPECT_LE(f->height(), std::max(bild.height(), f->minimumSize().height()));
    // A frame wider than the screen cannot end inside it, so the right edge is checked only when
    // the frame fits.
    if (g.width() <= bild.width()) {
        EXPECT_LE(g.right(), bild.right());
    }
    for (QWidget* k : f->findChildren<QListWidget*>()) EXPECT_GE(k->width(), 60) << "a list squeezed";
    delete f;
    tix::menue_ziele::Reset();
}

}  // namespace

#include "core/boxes.h"
#include "core/file_helpers.h"

#include "exchange/windows/self_extract.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The packer lha adds the exported files to export.lzh; what it packed unpacks unchanged.
TEST_F(FensterTest, PackenSchreibtExportLzhMitLha)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("lha").isEmpty()) << "scripts/setup-deps installs jlha-utils";
    const std::string p = tmp.path().toStdString();
    std::ofstream(p + "/DAX_A.asc") << "\"DAX\"\r\n31.01.2003,4011.5\r\n";
    std::ofstream(p + "/DAX.qvt") << std::string(48, '\x01');
    tix::ExportDienste& d = tix::EchteExportDiensteVon();
    // The names are relative and are looked up in the base folder. The second call must add to the
    // archive of the first, not replace it, or DAX_A.asc would be missing after unpacking.
    d.Packer({"a", "export.lzh", "DAX_A.asc"});
    d.Packer({"a", "export.lzh", "DAX.qvt"});
    ASSERT_TRUE(core::fs::IsFile(p + "/export.lzh"));

    // Unpacking goes into a folder of its own, so that the originals stay untouched for the
    // comparison.
    QDir(tmp.path()).mkdir("aus");
    QProcess lha;
    lha.setWorkingDirectory(tmp.path() + "/aus");
    lha.start("lha", {"x", "../export.lzh"});
    ASSERT_TRUE(lha.waitForFinished(60000));
    for (const char* n : {"DAX_A.asc", "DAX.qvt"}) {
        QFile a(tmp.path() + "/" + n), b(tmp.path() + "/aus/" + n);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << n;
        EXPECT_EQ(a.readAll(), b.readAll()) << n;
    }
}

// The export.exe of the packing step unpacks on another machine with "sh export.exe", byte for
// byte, into the folder it is run in.
TEST_F(FensterTest, ExportExeEntpacktSichMitSh)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("lha").isEmpty()) << "scripts/setup-deps installs jlha-utils";
    const std::string p = tmp.path().toStdString();
    std::string binaer;
    // 7 and 256 share no factor, so the values run through all 256 byte values before they repeat:
    // 0, 7, 14 and on to 252, then 3. Zero bytes and line ends are among them, which a script
    // treating its payload as text would damage.
    for (int i = 0; i < 3000; ++i) binaer += static_cast<char>(i * 7 % 256);
    std::ofstream(p + "/DAX_A.asc", std::ios::binary) << "\"DAX\"\r\n31.01.2003,4011.5\r\n";
    std::ofstream(p + "/DAX.qvt", std::ios::binary) << binaer;
    tix::ExportDienste& d = tix::EchteExportDiensteVon();
    d.Packer({"a", "export.lzh", "DAX_A.asc"});
    d.Packer({"a", "export.lzh", "DAX.qvt"});
    // An empty text means success; on failure the assertion prints the text that came back.
    ASSERT_EQ(tix::SchreibeSelbstentpacker(p + "/export.lzh", p + "/export.exe"), "");

    QDir(tmp.path()).mkdir("empfaenger");
    QProcess sh;
    // The script is started from a neighbouring folder, so files unpacked beside the script
    // instead of into the current folder would not be found below.
    sh.setWorkingDirectory(tmp.path() + "/empfaenger");
    sh.start("sh", {"../export.exe"});
    ASSERT_TRUE(sh.waitForFinished(60000));
    EXPECT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
    for (const char* n : {"DAX_A.asc", "DAX.qvt"}) {
        QFile a(tmp.path() + "/" + n), b(tmp.path() + "/empfaenger/" + n);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << n;
        EXPECT_EQ(a.readAll(), b.readAll()) << n;
    }
}

// A file named lha in the program folder that cannot be run (not executable, or no program at
// all) is passed over for the search path's lha, which packs; with no other lha the notice names
// the one that does not start and the package, and nothing is packed.
TEST_F(FensterTest, EinLhaImProgrammordnerDasNichtStartetWirdUebergangen)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("lha").isEmpty()) << "scripts/setup-deps installs jlha-utils";
    const std::string p = tmp.path().toStdString();
    std::ofstream(p + "/DAX_A.asc") << "\"DAX\"\r\n31.01.2003,4011.5\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    struct Fall {
        const char* was;
        const char* inhalt;
        QFile::Permissions rechte;
    } faelle[] = {
        {"not executable", "#!/bin/sh\nexit 0\n", QFile::ReadOwner | QFile::WriteOwner},
        {"no program", "\x7f" "ELF kaputt", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
    };
    const QByteArray altPfad = qgetenv("PATH");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // An archive left from the round before would let the check for a new one pass without any
        // packing.
        core::fs::Remove(p + "/export.lzh");
        std::ofstream(p + "/lha", std::ios::binary | std::ios::trunc) << f.inhalt;
        ASSERT_TRUE(QFile::setPermissions(tmp.path() + "/lha", f.rechte));
        hinweise.clear();
        EXPECT_EQ(tix::EchteExportDiensteVon().Packer({"a", "export.lzh", "DAX_A.asc"}), 0);
        EXPECT_TRUE(hinweise.empty());
        EXPECT_TRUE(core::fs::IsFile(p + "/export.lzh"));

        QTemporaryDir leer;
        // An empty folder becomes the whole search path, which leaves the broken file in the
        // program folder as the only lha. The file helpers are reset after each change of the
        // path, so that nothing they hold from the former one carries over.
        qputenv("PATH", leer.path().toLocal8Bit());
        tix::ResetFileHelpers();
        core::fs::Remove(p + "/export.lzh");
        EXPECT_EQ(tix::EchteExportDiensteVon().Packer({"a", "export.lzh", "DAX_A.asc"}), -1);
        // The path is restored before the ASSERT below, which on failure leaves the test at once
        // and would pass the empty path on to later tests.
        qputenv("PATH", altPfad);
        tix::ResetFileHelpers();
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find("Das Programm " + p + "/lha startet nicht"), std::string::npos) << hinweise[0];
        EXPECT_NE(hinweise[0].find("jlha-utils"), std::string::npos) << hinweise[0];
        EXPECT_FALSE(core::fs::IsFile(p + "/export.lzh"));
    }
    // The hook writes into the local vector hinweise and so must be removed before that goes out
    // of scope.
    tix::SetHinweisHook(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
}

// Without lha on the search path the packing gives the notice of a missing program, naming
// the package that brings it.
TEST_F(FensterTest, PackenOhneLhaGibtDenHinweis)
{
    const QByteArray altPfad = qgetenv("PATH");
    QTemporaryDir leer;
    qputenv("PATH", leer.path().toLocal8Bit());
    tix::ResetFileHelpers();
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::ofstream(tmp.path().toStdString() + "/DAX_A.asc") << "x\r\n";
    tix::EchteExportDiensteVon().Packer({"a", "export.lzh", "DAX_A.asc"});
    // Path and hook are put back before the first check, so a failed ASSERT cannot leave them
    // changed.
    qputenv("PATH", altPfad);
    tix::SetHinweisHook(nullptr);
    ASSERT_FALSE(hinweise.empty());
    EXPECT_NE(hinweise.front().find("lha gibt es nicht !"), std::string::npos) << hinweise.front();
    EXPECT_NE(hinweise.front().find("apt-get install jlha-utils"), std::string::npos) << hinweise.front();
    EXPECT_FALSE(core::fs::IsFile(tmp.path().toStdString() + "/export.lzh"));
    // Close the modeless notice the test left open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
}

}  // namespace

#include "core/boxes.h"
#include "core/mmsg.h"

#include <QTimer>

namespace {

// The CSV window's hour offset: a text no offset can be is named and nothing is converted.
TEST_F(FensterTest, CsvFensterNenntEinenZeitoffsetDenEsNichtGibt)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        // The click is queued, not made here, because the box is still to come when the hook runs.
        // It answers the notice once events are processed, so that a box waiting for its button
        // cannot hold up the test; without a box nothing is clicked.
        QTimer::singleShot(0, [] {
            if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
        });
    });
    tix::RegistriereImportExportFenster();
    ASSERT_TRUE(tix::menue_ziele::Rufe("csvinascii", 1));
    tix::CsvFenster* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<tix::CsvFenster*>(w)) f = c;
    ASSERT_NE(f, nullptr);
    // The intraday type, the one with an hour offset.
    f->findChild<QComboBox*>()->setCurrentIndex(0);
    const auto felder = f->findChildren<QLineEdit*>();
    ASSERT_GE(felder.size(), 2);
    // Refused are values far out of range in both directions, a text that is no number, and 25
    // hours. The source time is 0930 and an empty offset gives 093500, five minutes later; 2 and
    // -2 move that by whole hours to 113500 and 073500.
    const struct {
        const char* offset;
        bool umgewandelt;
        const char* zeit;
    } faelle[] = {{"1e40", false, ""}, {"-1e40", false, ""}, {"abc", false, ""}, {"25", false, ""},
                  {"2", true, ";113500;"}, {"-2", true, ";073500;"}, {"", true, ";093500;"}};
    const std::string quelle = tmp.path().toStdString() + "/FDAX-5.CSV";
    const std::string ziel = tmp.path().toStdString() + "/FDAX-5.ASC";
    for (const auto& fall : faelle) {
        hinweise.clear();
        // The target of the round before has to go, or a refused offset would seem to have been
        // converted.
        core::fs::Remove(ziel);
        std::ofstream(quelle) << "01/31/2003,0930,4012.5,4020,4010,4011,120\r\n";
        felder[0]->setText(QString::fromStdString(quelle));
        felder[1]->setText(QString::fromUtf8(fall.offset));
        f->Umwandeln();
        EXPECT_EQ(core::fs::IsFile(ziel), fall.umgewandelt) << fall.offset;
        if (fall.umgewandelt) {
            EXPECT_NE(core::fs::ReadBytes(ziel).value_or("").find(fall.zeit), std::string::npos) << fall.offset;
        }
        EXPECT_EQ(hinweise.size(), fall.umgewandelt ? 0u : 1u) << fall.offset;
        if (!fall.umgewandelt && !hinweise.empty()) {
            // The notice must begin with the offset as typed. The space after it makes sure the
            // whole text is named: a notice about 250 would not pass for 25.
            EXPECT_EQ(hinweise[0].rfind(std::string("Zeitoffset ") + fall.offset + " ", 0), 0u) << hinweise[0];
        }
    }
    f->close();
    tix::SetHinweisHook(nullptr);
    tix::menue_ziele::Reset();
}

}  // namespace

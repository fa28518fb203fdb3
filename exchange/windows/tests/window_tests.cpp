#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "exchange/windows/export_services.h"
#include "exchange/windows/export_window.h"
#include "exchange/windows/import_ascii_window.h"
#include "exchange/windows/import_window.h"

namespace {

// Saves a picture of the window when VX_SHOTS names a folder (looking at the layout).
void Bild(QWidget& w, const char* name)
{
    if (const char* o = std::getenv("VX_SHOTS")) w.grab().save(QString(o) + "/" + name + ".png");
}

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
    EXPECT_EQ(f.ansicht().label3.rfind("Wertpapier: (0 von", 0), 0u);
    Bild(f, "export");
    f.close();
}

TEST_F(FensterTest, ImportFensterImportiertUndZeigtDenStartText)
{
    tix::ImportFenster& f = tix::ImportFensterVon();
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "IMPORT");
    EXPECT_EQ(f.ansicht().text1, "EXPORT.ASC;EXPORT.QVT");
    // Neither file is there: both are passed over without a notice.
    f.Command2_Click();
    EXPECT_TRUE(f.ansicht().command2Aktiv);
    EXPECT_EQ(f.ansicht().command3, "&Abbruch");
    Bild(f, "import");
    f.close();
    delete &f;
}

TEST_F(FensterTest, AsciiImportFensterSchreibtSeinStandardlayout)
{
    tix::ImportAsciiFenster f;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(core::fs::IsFile(tix::Basispfad + "/AST.ASI"));
    auto* quelle = f.findChildren<QLineEdit*>().front();
    quelle->setText("VUDI.AST");
    bool gefunden = false;
    for (auto* e : f.findChildren<QLineEdit*>()) gefunden = gefunden || e->text() == "VUDI.qvt";
    EXPECT_TRUE(gefunden);
    Bild(f, "import_ascii");
    f.close();
}

}  // namespace

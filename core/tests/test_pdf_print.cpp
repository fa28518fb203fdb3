#include "core/pdf_print.h"
#include "core/runtime/write_failures.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/write_faults.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Gemeldet = std::vector<std::pair<std::string, int>>;

class PdfDruckTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        core::fs::SetWriteFailureReport([this](const std::string& pfad, int fehler) { gemeldet.emplace_back(pfad, fehler); });
    }
    void TearDown() override
    {
        for (const std::string& p : geschuetzt) vxtest::Schreibschutz(p, false);
        ProgramFolderTest::TearDown();
    }
    // One page with a line of text, as a print job of the program draws it.
    static bool seite(QPrinter& drucker)
    {
        QPainter p;
        if (!p.begin(&drucker)) return false;
        p.drawText(100, 100, QStringLiteral("Depot 2"));
        return p.end();
    }
    std::vector<std::string> namen() const
    {
        std::vector<std::string> n;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder())) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    Gemeldet gemeldet;
    std::vector<std::string> geschuetzt;
};

// A print into a PDF file replaces the file only with a complete document; every way the file
// cannot be written is reported once with its reason and leaves what was there, and no
// temporary file stays behind.
TEST_F(PdfDruckTest, APdfThatCannotBeWrittenIsReportedAndLeavesTheOldFile)
{
    struct Fall {
        const char* name;
        std::string datei;                 // the file printed into
        std::function<bool()> vorher;      // the fault; false when it cannot be made here
        bool voll;                         // every write fails while the page is drawn
        int fehler;                        // 0: printed
    };
    const std::string ordner = folder();
    const Fall faelle[] = {
        {"beschreibbar", ordner + "charts.pdf", [] { return true; }, false, 0},
        {"neu", ordner + "neu.pdf", [] { return true; }, false, 0},
        {"Ordner fehlt", ordner + "fehlt/charts.pdf", [] { return true; }, false, 76},
        {"Datei geschützt", ordner + "charts.pdf",
         [&] { return vxtest::Schreibschutz(ordner + "charts.pdf", true) && (geschuetzt.push_back(ordner + "charts.pdf"), true); },
         false, 70},
        {"Platte voll", ordner + "charts.pdf", [] { return true; }, true, 57},
    };
    for (const Fall& f : faelle) {
        writeFile("charts.pdf", "alter Ausdruck");
        gemeldet.clear();
        if (!f.vorher()) {
            ADD_FAILURE() << f.name << ": no write protection here";
            continue;
        }
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(f.datei));
        bool gedruckt = false;
        {
            tix::PdfDruck datei(drucker);
            EXPECT_EQ(datei.Bereit(), f.fehler == 0 || f.fehler == 57) << f.name;
            if (f.voll) {
                vxtest::VolleDisk voll;
                gedruckt = datei.Abschliessen(seite(drucker));
            } else {
                gedruckt = datei.Abschliessen(seite(drucker));
            }
        }
        for (const std::string& p : geschuetzt) vxtest::Schreibschutz(p, false);
        geschuetzt.clear();
        EXPECT_EQ(gedruckt, f.fehler == 0) << f.name;
        if (f.fehler == 0) {
            EXPECT_TRUE(gemeldet.empty()) << f.name;
            const std::string pdf = readFile(std::filesystem::path(f.datei).filename().string());
            EXPECT_EQ(pdf.substr(0, 4), "%PDF") << f.name;
        } else {
            ASSERT_EQ(gemeldet.size(), 1u) << f.name;
            EXPECT_EQ(gemeldet[0].first, f.datei) << f.name;
            EXPECT_EQ(gemeldet[0].second, f.fehler) << f.name;
            EXPECT_EQ(readFile("charts.pdf"), "alter Ausdruck") << f.name;
        }
        // The printer names the file it was given again.
        EXPECT_EQ(drucker.outputFileName().toStdString(), f.datei) << f.name;
        for (const std::string& n : namen()) EXPECT_EQ(n.find(".~"), std::string::npos) << f.name << ": " << n;
    }
}

// A job that prints nothing, or a printer that prints on paper: the file stays as it was and
// nothing is reported.
TEST_F(PdfDruckTest, NothingPrintedLeavesTheFileAndAPaperPrinterIsLeftAlone)
{
    writeFile("charts.pdf", "alter Ausdruck");
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(QString::fromStdString(folder() + "charts.pdf"));
    {
        tix::PdfDruck datei(drucker);
        EXPECT_TRUE(datei.Bereit());
    }
    EXPECT_EQ(readFile("charts.pdf"), "alter Ausdruck");
    EXPECT_EQ(namen(), std::vector<std::string>{"charts.pdf"});

    QPrinter papier(QPrinter::HighResolution);
    papier.setOutputFormat(QPrinter::NativeFormat);
    tix::PdfDruck datei(papier);
    EXPECT_TRUE(datei.Bereit());
    EXPECT_TRUE(papier.outputFileName().isEmpty());
    EXPECT_FALSE(datei.Abschliessen(false));
    EXPECT_TRUE(gemeldet.empty());
}

}  // namespace

// Every form the tester's menus and buttons open by name, shown in the assembled program: no
// label shows an access-key "&", every text fits its control, nothing lies loose over a form,
// and every window has a caption and the program's icon.
#include "apps/tester/frame/main_form.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/program_window.h"
#include "core/form_texts.h"
#include "core/testing/form_sweep.h"
#include "core/testing/program_folder_test.h"

#include <QApplication>

#include <string>
#include <vector>

namespace {

class TesterFormen : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // What the application object of every program does when it is made.
        tix::FormRegelnInstallieren();
    }
};

TEST_F(TesterFormen, EveryFormOpenedByNameShowsItsTextsWholeWithCaptionAndIcon)
{
    trev::Testerprogramm p;
    ASSERT_TRUE(p.Starten(""));
    QApplication::processEvents();
    std::vector<std::string> funde;
    const auto namen = p.nachbarn().formNamen();
    ASSERT_FALSE(namen.empty());
    int geoeffnet = 0;
    for (const auto& name : namen)
        for (auto was : {vxtest::FormPruefung::Texte, vxtest::FormPruefung::TitelUndSymbol}) {
            bool fenster = true;
            for (auto& s : vxtest::FormBefunde(name, [&] { p.nachbarn().oeffne(name); }, was)) {
                // Some forms open only with a system or a result to show, or inside the main
                // window: those are checked with it below.
                if (s == name + ": kein Fenster") fenster = false;
                else funde.push_back(std::move(s));
            }
            if (was == vxtest::FormPruefung::Texte && fenster) ++geoeffnet;
        }
    EXPECT_GE(geoeffnet, 10) << namen.size();
    QWidget* haupt = p.hauptfenster();
    for (const auto& s : tix::SichtbareUndZeichen(haupt)) funde.push_back("Mainform: " + s);
    for (const auto& s : tix::UnpassendeTexte(haupt)) funde.push_back("Mainform: " + s);
    for (const auto& s : tix::LoseControls(haupt)) funde.push_back("Mainform: " + s);
    std::string alle;
    for (const auto& s : funde) alle += s + "\n";
    EXPECT_TRUE(funde.empty()) << namen.size() << " Formen, " << funde.size() << " Befunde:\n" << alle;
}

}  // namespace

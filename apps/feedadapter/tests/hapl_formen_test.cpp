// The feed adapter's windows as its buttons open them: no label shows an access-key "&", every
// text fits, nothing lies loose, and each has a caption and the program's icon.
#include "apps/feedadapter/hapl_form.h"
#include "apps/feedadapter/tests/hapl_form_fixture.h"
#include "core/form_texts.h"
#include "core/testing/form_sweep.h"

#include <QPushButton>

#include <string>
#include <vector>

namespace {

class HaplFormenTest : public haplt::HaplFormFixture {};

TEST_F(HaplFormenTest, TheFormAndTheWindowsItsButtonsOpenShowTheirTextsWhole)
{
    // What the application object of every program does when it is made.
    tix::FormRegelnInstallieren();
    std::vector<std::string> funde;
    auto pruefe = [&](const std::string& name, const std::function<void()>& oeffnen) {
        for (auto was : {vxtest::FormPruefung::Texte, vxtest::FormPruefung::TitelUndSymbol})
            for (auto& s : vxtest::FormBefunde(name, oeffnen, was)) funde.push_back(std::move(s));
    };
    pruefe("QV-HAPL-32", [&] { form->show(); });
    form->show();
    for (const char* text : {"&Puffer ansehen", "WPK-Liste", "&Laufband", "Protokoll"}) {
        QPushButton* b = nullptr;
        for (auto* k : form->findChildren<QPushButton*>())
            if (k->text() == QString::fromUtf8(text)) b = k;
        ASSERT_NE(b, nullptr) << text;
        pruefe(text, [b] { b->click(); });
    }
    std::string alle;
    for (const auto& s : funde) alle += s + "\n";
    EXPECT_TRUE(funde.empty()) << alle;
}

}  // namespace

// The b.i.s Trans window "Form1" over the link: its buttons run START and STOP, it follows the
// link's list and list switch, and only the adapter's confirmed end may close it.
#include "apps/feedadapter/bis_dde_link.h"
#include "apps/feedadapter/hapl_form.h"
#include "apps/feedadapter/hapl_transdll.h"
#include "apps/feedadapter/tests/hapl_test_helfer.h"
#include "platform/vendor/trans_link.h"
#include "platform/winmsg/bus.h"

#include <filesystem>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

namespace pv = platform::vendor;

class LeereTrans : public pv::TransQuelle {
public:
    int32_t InitTrans(int32_t, int32_t) override { return 1; }
    int32_t TransSchliessen(int32_t, int32_t) override { return 2; }
    int32_t TransLesen(int32_t, uint8_t*, int32_t) override { return 0; }
};

class HaplTransDllTest : public haplt::AdapterTest {
protected:
    std::unique_ptr<hapl::TransLink> link;
    void SetUp() override
    {
        AdapterTest::SetUp();
        ASSERT_NE(QApplication::instance(), nullptr);
        pv::SetzeTransQuelle(std::make_unique<LeereTrans>());
        adapter.Feedart = hapl::kFeedBisTrans;
        adapter.TransKanal = 28;
        link = std::make_unique<hapl::TransLink>(adapter, prot);
        link->pumpe = [] {};
    }
    void TearDown() override
    {
        link.reset();
        pv::SetzeTransQuelle(nullptr);
        AdapterTest::TearDown();
    }
};

TEST_F(HaplTransDllTest, ButtonsRunTheLinkAndTheWindowFollowsItsListAndSwitch)
{
    hapl::TransDllFenster f(adapter, *link);
    EXPECT_EQ(f.windowTitle(), "Form1");
    EXPECT_EQ(f.command1->text(), "START");
    EXPECT_EQ(f.command2->text(), "STOP");
    EXPECT_EQ(f.command3->text(), "Ablegen");
    EXPECT_EQ(f.check1->text(), "Liste");
    EXPECT_EQ(f.label1->text(), "Label1");
    EXPECT_TRUE(f.check1->isChecked());

    f.command1->click();
    EXPECT_EQ(link->TransGestartet, 1);
    ASSERT_EQ(f.list1->count(), 2);
    EXPECT_TRUE(f.list1->item(0)->text().endsWith("Start Timer"));
    EXPECT_EQ(f.list1->item(1)->text(), "Init  28: 1");

    // The link's own switch-off after 10 s shows in the box; a click sets the link's switch.
    link->timer2Tick();
    f.abgleichen();
    EXPECT_FALSE(f.check1->isChecked());
    EXPECT_TRUE(f.list1->item(f.list1->count() - 1)->text().endsWith("Schalte Liste ab"));
    f.check1->click();
    EXPECT_EQ(link->TransListeAn, 1);

    f.command2->click();
    EXPECT_TRUE(f.list1->item(f.list1->count() - 2)->text().endsWith("Stop Timer"));
    EXPECT_EQ(f.list1->item(f.list1->count() - 1)->text(), "Exit  28: 2");

    f.show();
    f.command3->click();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(HaplTransDllTest, ClosingIsRefusedUntilTheAdapterEnds)
{
    hapl::TransDllFenster f(adapter, *link);
    f.show();
    f.close();
    EXPECT_TRUE(f.isVisible());
    adapter.TransEndet = 1;
    f.close();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(HaplTransDllTest, MainFormLoadsItHiddenAndSichtbarShowsItInThisFeed)
{
    char vorlage[] = "/tmp/vxtransdll-XXXXXX";
    ASSERT_NE(::mkdtemp(vorlage), nullptr);
    const std::string busOrdner = vorlage;
    auto bus = std::make_unique<platform::winmsg::Bus>(busOrdner);
    auto dde = std::make_unique<hapl::BisDdeLink>(adapter, prot, *bus);
    auto form = std::make_unique<hapl::HaplForm>(adapter, prot, weg);
    form->verbindeDdeLink(*dde);
    form->transDllLaden(*link);
    ASSERT_NE(form->transDll, nullptr);
    EXPECT_FALSE(form->transDll->isVisible());
    hapl::TransDllFenster* erstes = form->transDll.get();
    form->transDllLaden(*link);
    EXPECT_EQ(form->transDll.get(), erstes) << "loaded once";
    dde->check1Click(true);
    EXPECT_TRUE(form->transDll->isVisible());
    adapter.TransEndet = 1;
    form.reset();
    dde.reset();
    bus.reset();
    std::error_code ec;
    std::filesystem::remove_all(busOrdner, ec);
}

}  // namespace

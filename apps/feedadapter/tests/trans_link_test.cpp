// The b.i.s Trans link: symbol texts, the quote update from a fed source, the restart of a
// silent link and polls that never nest.
#include "apps/feedadapter/tests/hapl_test_helfer.h"
#include "apps/feedadapter/trans_link.h"
#include "platform/vendor/trans_link.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace haplt {
namespace {

namespace pv = platform::vendor;

// A Trans source the test feeds with reply blocks (or bare result codes).
class FakeTrans : public pv::TransQuelle {
public:
    struct Antwort {
        int32_t ret = 0;
        std::vector<uint8_t> block;
    };
    std::deque<Antwort> antworten;
    std::vector<std::string> aufrufe;
    int lesungen = 0;
    std::function<void()> beimLesen;

    int32_t InitTrans(int32_t k, int32_t) override
    {
        aufrufe.push_back("init" + std::to_string(k));
        return 1;
    }
    int32_t TransSchliessen(int32_t k, int32_t) override
    {
        aufrufe.push_back("close" + std::to_string(k));
        return 2;
    }
    int32_t TransLesen(int32_t, uint8_t* puffer, int32_t kap) override
    {
        ++lesungen;
        if (beimLesen) beimLesen();
        if (antworten.empty()) return 0;
        Antwort a = antworten.front();
        antworten.pop_front();
        if (!a.block.empty()) std::memcpy(puffer, a.block.data(), std::min<std::size_t>(a.block.size(), std::size_t(kap)));
        return a.block.empty() ? a.ret : int32_t(a.block.size());
    }
};

struct Kurs {
    int16_t hapl = 3;
    int32_t wpk = 0;
    int16_t exmo = 0;
    uint16_t expr = 0;
    float k8 = 0, k11 = 0, k12 = 0, k13 = 0, k14 = 0, k15 = 0, k16 = 0;
};

std::vector<uint8_t> tl_block(int16_t dataId, const std::vector<Kurs>& kurse, std::size_t extra = 0)
{
    std::vector<uint8_t> b(12 + 109 * kurse.size() + extra, 0);
    std::memcpy(b.data() + 10, &dataId, 2);
    for (std::size_t k = 0; k < kurse.size(); ++k) {
        uint8_t* r = b.data() + 12 + 109 * k;
        const Kurs& s = kurse[k];
        std::memcpy(r + 2, &s.hapl, 2);
        std::memcpy(r + 4, &s.wpk, 4);
        std::memcpy(r + 8, &s.exmo, 2);
        std::memcpy(r + 10, &s.expr, 2);
        auto k_ = [&](int n, float v) { std::memcpy(r + 25 + 4 * (n - 1), &v, 4); };
        k_(8, s.k8), k_(11, s.k11), k_(12, s.k12), k_(13, s.k13), k_(14, s.k14), k_(15, s.k15), k_(16, s.k16);
    }
    return b;
}

class TransLinkTest : public AdapterTest {
protected:
    FakeTrans* quelle = nullptr;
    std::unique_ptr<hapl::TransLink> link;

    void SetUp() override
    {
        AdapterTest::SetUp();
        auto q = std::make_unique<FakeTrans>();
        quelle = q.get();
        pv::SetzeTransQuelle(std::move(q));
        adapter.Feedart = hapl::kFeedBisTrans;
        adapter.TransKanal = 28;
        adapter.dimensioniere(4);
        adapter.WpAnzahl = 4;
        adapter.Itemanzahl = 4;
        const char* ticker[] = {"", "C:1234", "AR:997290", "E:55", "J:5678F06"};
        for (int i = 1; i <= 4; ++i) adapter.Tickerliste[std::size_t(i)] = ticker[i];
        link = std::make_unique<hapl::TransLink>(adapter, prot);
        link->pumpe = [] {};
    }
    void TearDown() override
    {
        link.reset();
        pv::SetzeTransQuelle(nullptr);
        AdapterTest::TearDown();
    }
    void gib(std::vector<uint8_t> b) { quelle->antworten.push_back({0, std::move(b)}); }
    void gibCode(int32_t ret) { quelle->antworten.push_back({ret, {}}); }
    int zaehleListe(const std::string& teil) const
    {
        return int(std::count_if(link->liste.begin(), link->liste.end(),
                                 [&](const std::string& z) { return z.find(teil) != std::string::npos; }));
    }
    const formats::PufferSatz& p(int i) const { return adapter.Puffersaetze[std::size_t(i)]; }
};

TEST(TransKennung, SymbolTextsOfTheExchangeClasses)
{
    struct Fall {
        int16_t hapl;
        int32_t wpk;
        int16_t exmo;
        uint16_t expr;
        const char* text;
    } faelle[] = {
        {3, 1234, 0, 0, "C:1234"},
        {44, 997290, 0, 0, "AR:997290"},
        {10, 5678, 42, 0, "J:5678F06"},
        {10, 5678, 42, 4500, "J:5678C064500"},
        {10, 5678, 12, 0, "J:5678F12"},
        {10, 5678, 24, 0, "J:5678F12"},
        {10, 5678, 132, 6000, "J:5678P126000"},
        {10, 5678, 132, 0, "J:5678120"},
        {10, 5678, 241, 100, "J:5678"},  // beyond the put range: no suffix
        {27, -5, -1, 0, "AA:-5"},
        {286, 7, int16_t('Z' << 8 | '3'), 0, "JZ:7Z3"},
        {45, 7, int16_t(' ' << 8 | 'M'), 65000, "AS:7M65000"},
        {44, 7, int16_t(0x80 << 8 | 'M'), 12, "AR:712"},
        {0, 9, 0, 0, ":9"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(hapl::trans_kennung(f.hapl, f.wpk, f.exmo, f.expr), f.text) << f.text;
}

TEST(TransKennung, TwoFiftySixthsListIsASubstringTest)
{
    EXPECT_TRUE(hapl::in_256tel_liste("997290"));
    EXPECT_TRUE(hapl::in_256tel_liste("997939"));
    EXPECT_TRUE(hapl::in_256tel_liste("9972"));
    EXPECT_TRUE(hapl::in_256tel_liste("99"));
    EXPECT_FALSE(hapl::in_256tel_liste("997291"));
    EXPECT_FALSE(hapl::in_256tel_liste("97290"));
    EXPECT_NEAR(hapl::aus_256teln(110.128f), 110.5f, 1e-4);
    EXPECT_NEAR(hapl::aus_256teln(99.0f), 99.0f, 1e-6);
    EXPECT_TRUE(hapl::exmo_ist_text(286));
    EXPECT_FALSE(hapl::exmo_ist_text(46));
}

TEST_F(TransLinkTest, RecordsOfABlockUpdateQueueAndAnswerAnOpenRequest)
{
    link->start();
    EXPECT_EQ(quelle->aufrufe, (std::vector<std::string>{"init1", "close1", "init28"}));
    EXPECT_EQ(zaehleListe("Init  28: 1"), 1);
    anfrage();  // nothing pending yet: the request stays open
    ASSERT_EQ(adapter.Anforderungen, 1);

    Kurs a;
    a.hapl = 3, a.wpk = 1234, a.k8 = 10.5f, a.k12 = 300, a.k13 = 10.4f, a.k14 = 5, a.k15 = 10.6f, a.k16 = 7, a.k11 = 20;
    Kurs b;
    b.hapl = 10, b.wpk = 5678, b.exmo = 42, b.k8 = 3.25f;
    Kurs c;
    c.hapl = 3, c.wpk = 1234, c.k13 = 10.45f;  // bid only: the rest stays
    gib(tl_block(33, {a, b, c}));
    link->timer1Tick();

    EXPECT_EQ(p(1).Letzter, 10.5f);
    EXPECT_EQ(p(1).Volumen, 300.0f);
    EXPECT_EQ(p(1).Geld, 10.45f);
    EXPECT_EQ(p(1).Geldgroesse, 5.0f);
    EXPECT_EQ(p(1).Brief, 10.6f);
    EXPECT_EQ(p(1).Briefgroesse, 7.0f);
    EXPECT_EQ(p(1).Tradevolumen, 20.0f);
    EXPECT_EQ(p(4).Letzter, 3.25f);
    EXPECT_EQ(adapter.Itemzaehler[1], 2);
    EXPECT_EQ(adapter.Itemzaehler[4], 1);
    EXPECT_EQ(adapter.Bloecke, 3);
    EXPECT_EQ(adapter.Nachschub, 1);  // only while a request was open
    // The first record answered the open request with security 1's record.
    ASSERT_FALSE(weg.kopien.empty());
    EXPECT_EQ(weg.kopien[0].dwData, 65536u + 1);
    EXPECT_EQ(satzlauf(weg.kopien[0].bytes).at(0).Letzter, 10.5f);
    EXPECT_EQ(adapter.Anforderungen, 0);
    EXPECT_EQ(zaehleListe("J:5678F06:L: 3.25"), 1);
}

TEST_F(TransLinkTest, ShortEarlyAndFragmentBlocksAreNotDecoded)
{
    Kurs a;
    a.hapl = 3, a.wpk = 1234, a.k8 = 1;
    gib(tl_block(33, {a}));  // before the first START
    link->timer1Tick();
    EXPECT_EQ(adapter.Bloecke, 0);

    link->start();
    std::vector<uint8_t> kurz = tl_block(33, {a});
    kurz.resize(120);
    gib(kurz);
    link->timer1Tick();
    EXPECT_EQ(adapter.Bloecke, 0);

    gib(tl_block(33, {a}));                    // 121 bytes: one record
    gib(tl_block(33, {a, a, a}));              // three records
    gib(tl_block(33, {a}, 60));                // a trailing fragment is dropped
    link->timer1Tick();
    EXPECT_EQ(adapter.Bloecke, 5);
    EXPECT_EQ(adapter.Warteanzahl[1], 5);
}

TEST_F(TransLinkTest, QuoteUpdateRules)
{
    link->start();
    Kurs null;
    null.hapl = 3, null.wpk = 1234;
    Kurs p256;
    p256.hapl = 44, p256.wpk = 997290, p256.k8 = 110.128f;
    Kurs letzter;
    letzter.hapl = 5, letzter.wpk = 55, letzter.k8 = 7.0f;
    Kurs geld = letzter;
    geld.k8 = 0, geld.k13 = 8.0f, geld.k15 = 9.0f;
    gib(tl_block(33, {null, p256, p256, letzter}));
    link->timer1Tick();

    // All values 0: only the change mark, counters and queue move.
    EXPECT_EQ(p(1).AenderungB, 1);
    EXPECT_EQ(p(1).Letzter, 0.0f);
    EXPECT_EQ(adapter.Warteanzahl[1], 1);
    // 256ths: stored converted, so the same delivery counts as a change again.
    EXPECT_NEAR(p(2).Letzter, 110.5f, 1e-4);
    EXPECT_EQ(p(2).AenderungB, 2);
    EXPECT_EQ(adapter.Warteanzahl[2], 2);
    // Midpoint exchange: a last price alone stays, a bid and ask replace it by the middle.
    EXPECT_EQ(p(3).Letzter, 7.0f);
    gib(tl_block(33, {geld}));
    link->timer1Tick();
    EXPECT_EQ(p(3).Letzter, 8.5f);
    EXPECT_EQ(p(3).AenderungB, 2);
}

TEST_F(TransLinkTest, AnEleventhRecordWaitsBehindTheTenAndUnknownSymbolsStillHandOver)
{
    link->start();
    std::vector<Kurs> elf;
    for (int k = 1; k <= 11; ++k) {
        Kurs s;
        s.hapl = 3, s.wpk = 1234, s.k8 = float(k);
        elf.push_back(s);
    }
    gib(tl_block(33, elf));
    link->timer1Tick();
    EXPECT_EQ(adapter.Warteanzahl[1], 11);
    EXPECT_EQ(adapter.Wartelaeufe[1], 0);
    EXPECT_EQ(adapter.Wartesaetze[1][10].Letzter, 11.0f);
    EXPECT_EQ(adapter.Wartesaetze[1][9].Letzter, 10.0f);

    adapter.Anforderungen = 1;
    const int32_t nachschub = adapter.Nachschub;
    Kurs fremd;
    fremd.hapl = 3, fremd.wpk = 999, fremd.k8 = 5;
    gib(tl_block(33, {fremd}));
    link->timer1Tick();
    EXPECT_EQ(zaehleListe("unbekannt: C:999"), 1);
    EXPECT_EQ(adapter.Nachschub, nachschub + 1);
    EXPECT_EQ(adapter.Bloecke, 11);
}

TEST_F(TransLinkTest, SilentLinkRestartsOnceAfterElevenEmptyReadsNotOnEveryTick)
{
    link->start();
    quelle->aufrufe.clear();
    for (int t = 1; t <= 11; ++t) link->timer1Tick();
    EXPECT_EQ(link->NullblockZaehler, 11);
    EXPECT_EQ(zaehleListe("Nullblocks ... Reset!"), 0);

    link->timer1Tick();  // the 12th tick restarts the link
    EXPECT_EQ(zaehleListe("Nullblocks ... Reset!"), 1);
    EXPECT_EQ(quelle->aufrufe,
              (std::vector<std::string>{"init1", "close1", "close28", "init1", "close1", "init28"}));
    EXPECT_EQ(zaehleListe("Stop Timer"), 1);
    EXPECT_EQ(zaehleListe("Exit  28: 2"), 1);
    EXPECT_EQ(link->NullblockZaehler, 1);
    EXPECT_TRUE(link->timer1An);

    for (int t = 13; t <= 22; ++t) link->timer1Tick();
    EXPECT_EQ(zaehleListe("Nullblocks ... Reset!"), 1);
    link->timer1Tick();
    EXPECT_EQ(zaehleListe("Nullblocks ... Reset!"), 2);
}

TEST_F(TransLinkTest, AnyBlockPerPollKeepsTheLinkAndFailureCodesAreNotEmpty)
{
    link->start();
    for (int t = 0; t < 30; ++t) {
        gib(tl_block(7, {}));  // header-only
        link->timer1Tick();
        EXPECT_LE(link->NullblockZaehler, 1);
    }
    EXPECT_EQ(zaehleListe("Nullblocks"), 0);
    EXPECT_EQ(zaehleListe("12erBLock DataId= 7"), 30);

    // A failure code ends the poll at once and resets the counter.
    link->NullblockZaehler = 5;
    gibCode(-3);
    Kurs a;
    gib(tl_block(33, {a}));
    const int vorher = quelle->lesungen;
    link->timer1Tick();
    EXPECT_EQ(quelle->lesungen, vorher + 1);
    EXPECT_EQ(link->NullblockZaehler, 0);
}

TEST_F(TransLinkTest, DataIdLinesAndTheListSwitch)
{
    link->start();
    Kurs a;
    std::vector<uint8_t> b8 = tl_block(8, {a}), b19 = tl_block(19, {a}), b3006 = tl_block(3006, {a});
    gib(b8), gib(b19), gib(b3006);
    link->timer1Tick();
    EXPECT_EQ(zaehleListe("DataId= 8"), 1);
    EXPECT_EQ(zaehleListe("DataId= 19"), 0);
    EXPECT_EQ(zaehleListe("ISSERVERDATASTREAM"), 1);

    link->timer2Tick();
    EXPECT_EQ(link->TransListeAn, 0);
    EXPECT_EQ(zaehleListe("Schalte Liste ab"), 1);
    const std::size_t n = link->liste.size();
    gib(b8);
    link->timer1Tick();
    EXPECT_EQ(link->liste.size(), n);  // poll lines only while the list is on
    link->stop();
    EXPECT_EQ(link->liste.size(), n + 2);  // START/STOP lines always
    EXPECT_FALSE(link->timer1An);
}

TEST_F(TransLinkTest, TickDuringAPollDoesNotStartASecondPoll)
{
    link->start();
    Kurs a;
    a.hapl = 3, a.wpk = 1234, a.k8 = 1;
    gib(tl_block(33, {a}));
    gib(tl_block(33, {a}));
    int innen = 0;
    // The message loop served inside the poll delivers further timer ticks.
    link->pumpe = [&] {
        EXPECT_TRUE(link->imPoll());
        ++innen;
        link->timer1Tick();
    };
    link->timer1Tick();
    EXPECT_EQ(innen, 3);
    EXPECT_EQ(quelle->lesungen, 3);  // two blocks and the empty read, all in one poll
    EXPECT_EQ(link->Pollzahl, 1);
    EXPECT_EQ(adapter.Bloecke, 2);
    EXPECT_FALSE(link->imPoll());
}

}  // namespace
}  // namespace haplt

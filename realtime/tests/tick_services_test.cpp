// The services around the quote processing: the tick protocol file, the spoken price text, the
// message waits, the tick-writer timing test and the day cycle of the live rows.
#include "tick_intake_fixture.h"

#include "core/list_control.h"
#include "core/runtime/file_system.h"
#include "realtime/speech_text.h"

namespace tick_services_tests {

using namespace tick_intake_testing;

// Keeps each state reported through TickprotHaken in call order, so a test can check the sequence
// of switches as well as the final state.
class TickprotTest : public IntakeTest {
protected:
    std::vector<bool> haken;
    void SetUp() override
    {
        IntakeTest::SetUp();
        tix::tick_hooks::TickprotHaken = [this](bool h) { haken.push_back(h); };
    }
    std::vector<std::string> Zeilen() const
    {
        std::vector<std::string> r;
        std::string alles = readFile("protokol.txt");
        // Cuts one line per pass off the front of the text; p + 2 removes both the CR and the LF.
        // Whatever is left at the end had no terminator, and the check below then fails.
        for (size_t p; (p = alles.find("\r\n")) != std::string::npos; alles.erase(0, p + 2)) r.push_back(alles.substr(0, p));
        EXPECT_TRUE(alles.empty()) << "every line ends in CR LF";
        return r;
    }
};

// Each call of tickprotokoll_schalten toggles the protocol. The file is continued on reopening, so
// the two header lines stand once at the top while every opening adds its own START line.
TEST_F(TickprotTest, SwitchingWritesHeaderOnceAndAStartLineEachTime)
{
    const int16_t a = Wertpapier("ALPHA", 1);
    tix::tickprot::tickprotokoll_schalten();
    EXPECT_GT(tix::TickprotDatei, 0);
    EXPECT_EQ(Zeilen(), (std::vector<std::string>{"QV-ZENT-EXPORTDATEI SDTVC", "MIN=0", "START;050324;0;0"}));
    Einzeln(Kurs(12.5f, 100), 1);
    tix::tickprot::tickprotokoll_schalten();
    EXPECT_EQ(tix::TickprotDatei, 0);
    Einzeln(Kurs(12.75f, 150), 1);  // closed: no line
    tix::tickprot::tickprotokoll_schalten();
    // The quote taken while the protocol was closed still moved the day volume to 150. The next
    // line therefore shows 200 - 150 = 50 pieces and not 100, the difference to the last written
    // line.
    Einzeln(Kurs(13.0f, 200), 1);
    EXPECT_EQ(Zeilen(), (std::vector<std::string>{"QV-ZENT-EXPORTDATEI SDTVC", "MIN=0", "START;050324;0;0",
                                                  "ALPHA;;100000;100;12.5;100", "START;050324;0;0",
                                                  "ALPHA;;100000;50;13;200"}));
    EXPECT_EQ(haken, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(tix::TickprotGehakt, 1);
    (void)a;

    // The exit's hook closes it.
    tix::RegistriereTickprotokoll();
    // RegistriereTickprotokoll fills this function slot. Without the assertion an empty slot would
    // be called in the next line. The protocol is open after three switches, so this fourth one
    // closes it.
    ASSERT_TRUE(tix::tickprotokoll_schalten);
    tix::tickprotokoll_schalten();
    EXPECT_EQ(tix::TickprotDatei, 0);
    EXPECT_EQ(tix::TickprotGehakt, 0);
}

// Lines with a volume leave the ticker empty while the security is the same as in the volume line
// before. A price line names its ticker but does not count as a change, which is why ALPHA's line
// after IDX still starts with an empty field.
TEST_F(TickprotTest, TickerOnlyWhenItChangesAndPriceLinesAlwaysWithTicker)
{
    const int16_t a = Wertpapier("ALPHA", 1);
    const int16_t idx = Wertpapier("IDX", 2);
    const int16_t b = Wertpapier("BETA", 3);
    const int16_t dup = Wertpapier("DUP", 4);
    tix::DoppelWP[dup] = 1;
    tix::tickprot::tickprotokoll_schalten();
    Einzeln(Kurs(10.0f, 100), 1);
    Einzeln(Kurs(10.5f, 150), 1);
    Einzeln(Kurs(1000.5f, 0), 2);   // volume-less: a price line
    Einzeln(Kurs(11.0f, 175), 1);
    Einzeln(Kurs(20.0f, 10), 3);
    Einzeln(Kurs(11.5f, 180), 1);
    Einzeln(Kurs(30.0f, 10), 4);    // a duplicate gets no line
    // The day volume falls from 180 to 90 here, and such a quote leaves no trace in the protocol.
    Einzeln(Kurs(10.0f, 90), 1);    // not stored as a tick: no line
    // Entry 0 of a run is a filler; the quotes stand at 1 to 2. The run yields one line, for its
    // last quote, with the volume against the quote before it in the run: 35 - 20 = 15.
    std::vector<PufferSatz> lauf{{}, Kurs(21.0f, 20), Kurs(22.0f, 35)};
    tix::tick_mehrere(lauf, 2, b);
    const auto z = Zeilen();
    // Skips the two header lines and the START line.
    EXPECT_EQ(std::vector<std::string>(z.begin() + 3, z.end()),
              (std::vector<std::string>{"ALPHA;;100000;100;10;100", ";;100000;50;10.5;150", "IDX;;100000;1;1000.5",
                                        ";;100000;25;11;175", "BETA;;100000;10;20;10", "ALPHA;;100000;5;11.5;180",
                                        "BETA;;100000;15;22;35"}));
    (void)a;
    (void)idx;
}

// Calls the line writer directly to pin the number texts. A day volume of 0 drops the last field
// altogether, -300 is written, and 12345678 appears with seven digits as 1.234568E+07. A fraction
// has no leading zero, so 0.25 becomes .25.
TEST_F(TickprotTest, DayVolumeFieldAndSignsAndTheLogList)
{
    const int16_t a = Wertpapier("ALPHA", 1);
    tix::tickprot::tickprotokoll_schalten();
    tix::tickprot_zeilen(a, 5, 1.5f, false);
    Z(a).GVol = -300;
    tix::tickprot_zeilen(a, 0.25f, -2.0f, false);
    Z(a).GVol = 12345678;
    // From here the line also goes to the log list, which has a format of its own: the name is
    // given even where the file leaves the ticker empty, and positive numbers keep a blank in the
    // sign's place.
    tix::TickprotAn = 1;
    tix::tickprot_zeilen(a, 7, 3.0f, false);
    const auto z = Zeilen();
    EXPECT_EQ(std::vector<std::string>(z.begin() + 3, z.end()),
              (std::vector<std::string>{"ALPHA;;100000;5;1.5", ";;100000;.25;-2;-300", ";;100000;7;3;1.234568E+07"}));
    const auto& liste = tix::ProtokollListe(1).lines();
    ASSERT_FALSE(liste.empty());
    EXPECT_EQ(liste.back(), "ALPHA;100000; 7; 3;1.234568E+07");
}

TEST_F(TickprotTest, AProtocolThatCannotBeOpenedStaysClosed)
{
    // A directory with the protocol's name makes opening the file fail.
    ASSERT_TRUE(core::fs::MakeDir(folder() + "protokol.txt"));
    tix::tickprot::tickprotokoll_schalten();
    EXPECT_EQ(tix::TickprotDatei, 0);
    EXPECT_EQ(tix::TickprotGehakt, 0);
    // The hook first hears true and then false: the switched-on state is reported before the
    // failed opening takes it back.
    EXPECT_EQ(haken, (std::vector<bool>{true, false}));
    EXPECT_TRUE(LogHat("F:tickprotokoll_schalten"));
}

class SprachtextTest : public IntakeTest {
protected:
    int16_t wp = 0;
    std::vector<std::string> gesagt;
    void SetUp() override
    {
        IntakeTest::SetUp();
        wp = Wertpapier("SPR", 1);
        W(wp).SpracheVorlage = 1;
        tix::SpracheSagen = [this](const std::string& t, int16_t modus) {
            EXPECT_EQ(modus, 0);
            gesagt.push_back(t);
        };
    }
    void TearDown() override
    {
        // The templates are global and would otherwise still be set in the next test.
        for (auto& s : tix::SprachBefehle) s.clear();
        IntakeTest::TearDown();
    }
    // Speaks one template for wp and returns the last text passed to SpracheSagen. The marker
    // <nichts> means the hook was not called, which keeps silence apart from an empty spoken text.
    std::string Sag(const std::string& vorlage)
    {
        tix::SprachBefehle[1] = vorlage;
        gesagt.clear();
        tix::sprachtext(wp, 1);
        return gesagt.empty() ? "<nichts>" : gesagt.back();
    }
};

// The last spoken price is kept in SpracheKurs. While the hundreds stay the same, only the part
// below 100 is spoken: after 4513 the price 4512.5 becomes "12,5". With 0 stored, the price is
// spoken whole.
TEST_F(SprachtextTest, LastPriceIsShortenedToWhatChanged)
{
    Z(wp).Last = 4513;
    Z(wp).LVol = 12;
    EXPECT_EQ(Sag("last vol"), " 4513 12");
    EXPECT_EQ(W(wp).SpracheKurs, 4513.0f);
    Z(wp).Last = 4512.5f;
    EXPECT_EQ(Sag("last"), "12,5");
    Z(wp).Last = 4513;
    EXPECT_EQ(Sag("last"), "13");
    // From 999.5 to 1000 the hundreds change, so nothing may be left out; the shortened form would
    // lose the new thousand.
    W(wp).SpracheKurs = 999.5f;
    Z(wp).Last = 1000;
    EXPECT_EQ(Sag("last"), "1000");
    // A negative price reads below 100 from its sign on, so it is spoken whole.
    W(wp).SpracheKurs = -4512.0f;
    Z(wp).Last = -4513;
    EXPECT_EQ(Sag("last"), "-4513");
    W(wp).SpracheKurs = 0;
    Z(wp).Last = -4.5f;
    // The decimal point becomes a comma and a value below 1 has no leading zero, so 0.25 is spoken
    // as ",25".
    Z(wp).High = 0.25f;
    EXPECT_EQ(Sag("last high"), "-4,5 ,25");
}

TEST_F(SprachtextTest, WordsNamesAndEmptyTemplates)
{
    Z(wp).Trend = -1;
    EXPECT_EQ(Sag("updown plusminus raufrunter hochtief"), "Down minus runter tiefer ");
    // A trend of 0 counts as rising; only the words for -1 differ.
    Z(wp).Trend = 0;
    EXPECT_EQ(Sag("updown plusminus raufrunter hochtief"), "Up + rauf höher ");
    W(wp).Nickname = "Spr";
    // The nickname fills a field of 13 characters and a separating blank follows, hence 10 + 1
    // blanks after "Spr".
    EXPECT_EQ(Sag("name"), "Spr" + std::string(10, ' ') + " ");
    W(wp).Nickname = "";
    Z(wp).Last = 7;
    // An empty nickname falls back to the longer name in a field of 20 characters. The doubled
    // blank in the template adds nothing to the text.
    EXPECT_EQ(Sag("name  hochtief last"), "SPR AG" + std::string(14, ' ') + " höher  7");
    // A nickname of blanks is not empty, so there is no fallback and 13 + 1 blanks are spoken.
    W(wp).Nickname = "   ";
    EXPECT_EQ(Sag("name"), std::string(14, ' '));

    W(wp).SpracheKurs = 5;
    Z(wp).Last = 8;
    // Template words are matched in lower case only. None is recognised here, so the hook stays
    // uncalled and SpracheKurs keeps its 5.
    EXPECT_EQ(Sag("Last NAME xyz"), "<nichts>");
    // The security's SpracheVorlage selects the template. Sag fills entry 1 alone, and neither 0
    // nor 11 leads to speech.
    W(wp).SpracheVorlage = 0;
    EXPECT_EQ(Sag("last"), "<nichts>");
    W(wp).SpracheVorlage = 11;
    EXPECT_EQ(Sag("last"), "<nichts>");
    EXPECT_EQ(W(wp).SpracheKurs, 5.0f) << "nothing spoken keeps the last spoken price";
}

TEST_F(SprachtextTest, TheQuotePathSpeaksByTheSecuritysMode)
{
    tix::SprachBefehle[1] = "last";
    tix::SprachStatus = 1;
    W(wp).SpracheModus = 1;
    Einzeln(Kurs(10.0f, 100), 1);
    EXPECT_EQ(gesagt, (std::vector<std::string>{" 10"}));
    std::vector<PufferSatz> lauf{{}, Kurs(10.5f, 200), Kurs(11.0f, 300)};
    tix::tick_mehrere(lauf, 2, wp);
    EXPECT_EQ(gesagt.size(), 2u) << "once per run";
    EXPECT_EQ(gesagt.back(), " 11");
    W(wp).SpracheModus = 2;
    Einzeln(Kurs(12.0f, 400), 1);
    EXPECT_EQ(gesagt.size(), 2u) << "mode 2 speaks only with a chart window";
    // With a chart reported for the security, the same mode 2 that was silent for the quote before
    // now speaks.
    tix::intake_hooks::WPChartNr = [](int16_t) { return int16_t{1}; };
    tix::NaechsteZeit[1][wp] = kNow + 1;
    Einzeln(Kurs(13.0f, 500), 1);
    EXPECT_EQ(gesagt.size(), 3u);
    tix::SprachStatus = 0;
    Einzeln(Kurs(14.0f, 600), 1);
    EXPECT_EQ(gesagt.size(), 3u);
}

class WartenTest : public IntakeTest {
protected:
    int pumpen = 0;
    void SetUp() override
    {
        IntakeTest::SetUp();
        core::SetEventPump([this] { ++pumpen; });
    }
    void TearDown() override
    {
        // The pump's lambda holds this fixture's address, so it must be removed before the fixture
        // is gone.
        core::SetEventPump({});
        IntakeTest::TearDown();
    }
};

TEST_F(WartenTest, WaitsProcessMessagesAsOftenAsAsked)
{
    struct Fall {
        float n;
        int passes;
    };
    // The passes run from 0 up to and including n, so 5 gives 6 and -1 gives none. Halves round to
    // the even number: 2.5 becomes 2 and gives 3 passes, 3.5 becomes 4 and gives 5.
    for (const Fall f : {Fall{5, 6}, Fall{0, 1}, Fall{-1, 0}, Fall{2.5f, 3}, Fall{3.5f, 5}}) {
        pumpen = 0;
        float n = f.n;
        tix::warte_doevents(n);
        EXPECT_EQ(pumpen, f.passes) << f.n;
    }

    pumpen = 0;
    tix::doevents300();
    tix::doevents300();
    EXPECT_EQ(pumpen, 1);
    // Exactly 300 ms after the last pass is still too early; it takes 301.
    core::clock::Advance(300);
    tix::doevents300();
    EXPECT_EQ(pumpen, 1);
    core::clock::Advance(1);
    tix::doevents300();
    EXPECT_EQ(pumpen, 2);
    core::clock::SetFixed(kNow, 0xFFFFFF00u);
    tix::doevents300();
    EXPECT_EQ(pumpen, 3);
    core::clock::SetFixed(kNow, 0x00000020u);  // the counter wrapped: 288 ms later
    tix::doevents300();
    EXPECT_EQ(pumpen, 3);
    // The unsigned difference across the wrap is 0x200, that is 512 ms, and so beyond the limit.
    core::clock::SetFixed(kNow, 0x00000100u);
    tix::doevents300();
    EXPECT_EQ(pumpen, 4);

    pumpen = 0;
    // While SetupUmschaltung is set, hammers logs the call and lets no messages run.
    tix::SetupUmschaltung = 1;
    tix::hammers();
    tix::hammers();
    EXPECT_EQ(pumpen, 0);
    EXPECT_TRUE(LogHat("Hammers"));
    tix::SetupUmschaltung = 0;
    tix::hammers();
    EXPECT_EQ(pumpen, 1);
}

TEST_F(WartenTest, FanOutLetsMessagesRunBeforeEveryAlias)
{
    const int16_t a = Wertpapier("A", 9);
    const int16_t b = NeuesWertpapier("B");
    const int16_t c = NeuesWertpapier("C");
    // A negative feed entry names the first of several securities sharing the index; the others
    // point back to it with -9 in BisAlias.
    tix::FeedIndexWP[9] = static_cast<int16_t>(-a);
    tix::BisAlias[b] = -9;
    tix::BisAlias[c] = -9;
    W(c).Art = tix::wpart::Kombination;
    Einzeln(Kurs(10.0f, 100), 9);
    // Messages run once for b and once for c, although c then takes no quote because of its kind.
    EXPECT_EQ(pumpen, 2);
    EXPECT_EQ(Z(b).Last, 10.0f);
    EXPECT_EQ(Z(c).Last, 0.0f) << "only ordinary securities take quotes";
}

TEST_F(WartenTest, AlarmMenuFollowsTheOpenAlarmWindows)
{
    std::vector<bool> sichtbar;
    tix::tick_hooks::AlarmmenueSichtbar = [&](bool s) { sichtbar.push_back(s); };
    tix::LinienalarmOffen = 1;
    tix::zeige_alarmmenue();
    tix::LinienalarmOffen = 0;
    tix::zeige_alarmmenue();
    // Either source alone keeps the menu visible: an open line alarm or any bit of the alarm
    // windows.
    tix::AlarmFensterBits = 2;
    tix::zeige_alarmmenue();
    EXPECT_EQ(sichtbar, (std::vector<bool>{true, false, true}));
}

struct ZeilenListe : tix::ListControl {
    std::vector<std::string> zeilen;
    int count() const override { return static_cast<int>(zeilen.size()); }
    std::string item(int i) const override { return zeilen.at(static_cast<size_t>(i)); }
    void add(const std::string& t) override { zeilen.push_back(t); }
    void clear() override { zeilen.clear(); }
};

class TickBenchmarkTest : public IntakeTest {};

TEST_F(TickBenchmarkTest, WritesTenThousandTicksPerStepAndReportsFourLines)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = 7;
    const int16_t a = NeuesWertpapier("A", g);
    const int16_t b = NeuesWertpapier("B", g);
    ZeilenListe liste;
    tix::tick_benchmark(5, liste, a, b);
    // The trailing 0 of each line is the measured time; the test's clock stands still during the
    // run.
    EXPECT_EQ(liste.zeilen, (std::vector<std::string>{"10000 mal 1 WP 0", "10000 mal im Kreis 0", "10000a100 mal 1 WP 0",
                                                      "10000a100 mal im Kreis 0"}));
    // Gives the ring position, 1 to 7, after a number of writes starting from position 0. For a
    // this is 90000 writes: 89999 % 7 + 1 = 1; for b 30000 writes give 5.
    const auto zeiger = [](int64_t schreibungen) { return static_cast<int32_t>((schreibungen - 1) % 7 + 1); };
    // The summands are the four measurements: 10000 single ticks, half of 10000 in turn, 10000
    // blocks of 5 and half of those in turn.
    EXPECT_EQ(W(a).TickZeiger, zeiger(10000 + 5000 + 50000 + 25000));
    EXPECT_EQ(W(b).TickZeiger, zeiger(5000 + 25000));
    EXPECT_EQ(Tick(b, W(b).TickZeiger).Volumen, 1.0f);
    EXPECT_EQ(Tick(b, W(b).TickZeiger).Kurs, 0.0f);

    // Without blocks and with a range that ends before it starts, only the first is written.
    W(a).TickZeiger = W(b).TickZeiger = 0;
    liste.clear();
    // The range ends at 0, so the step in turn exceeds its end each time and returns to a. Blocks
    // of length 0 add nothing, which leaves the 2 x 10000 single ticks.
    tix::tick_benchmark(0, liste, a, 0);
    EXPECT_EQ(liste.count(), 4);
    EXPECT_EQ(W(a).TickZeiger, zeiger(20000));
    EXPECT_EQ(W(b).TickZeiger, 0);
    EXPECT_EQ(Tick(a, W(a).TickZeiger).Volumen, 0.0f);
}

class TagesResetTest : public IntakeTest {};

TEST_F(TagesResetTest, DailyResetAndRetrievalStop)
{
    const int16_t a = Wertpapier("A", 1);
    const int16_t b = Wertpapier("B", 2);
    Einzeln(Kurs(10.0f, 500, 9.5f, 10.5f), 1);
    Einzeln(Kurs(11.0f, 600, 10.5f, 11.5f), 1);
    Einzeln(Kurs(20.0f, 0), 2);
    // The retrieval stop clears prices and volumes of the day but keeps bid, arrows and trend. The
    // day volume is saved in TagesVolumen before GVol becomes 0.
    tix::kurszeilen_abrufstopp();
    EXPECT_EQ(Z(a).Last, 0.0f);
    EXPECT_EQ(Z(a).GVol, 0.0f);
    EXPECT_EQ(Z(a).High, 0.0f);
    EXPECT_EQ(Z(a).LVol, 0.0f);
    EXPECT_EQ(Z(a).GleichVol, 0.0f);
    EXPECT_EQ(Z(a).Bid, 10.5f);
    EXPECT_EQ(Z(a).UpDown, "++ ");
    EXPECT_EQ(Z(a).Trend, 1);
    EXPECT_EQ(W(a).TagesVolumen, 600.0f);
    EXPECT_EQ(W(b).TagesVolumen, 0.0f);

    writeFile("merkkurs.da3", "x");
    B(1, a).VorHigh = 5;
    tix::kurszeilen_tagesreset();
    EXPECT_FALSE(core::fs::Exists("merkkurs.da3"));
    ASSERT_EQ(tix::KurszeilenTabelle.size(), 3u);
    EXPECT_EQ(Z(a).Bid, 0.0f);
    EXPECT_EQ(Z(a).UpDown, "");
    for (int k = 1; k <= 3; ++k) {
        // The low starts far above real prices so that the first quote replaces it; row 0 belongs
        // to no security and stays at 0.
        EXPECT_EQ(B(k, a).Low, 999999.0f);
        EXPECT_EQ(B(k, b).High, 0.0f);
        EXPECT_EQ(B(k, 0).Low, 0.0f);
    }
    EXPECT_EQ(B(1, a).VorHigh, 0.0f);
    // The bar table keeps a minimum size, even with just two securities.
    EXPECT_GE(tix::AktBalken[1].size(), 41u);
    // The first quote after the reset starts the bars again.
    Einzeln(Kurs(12.0f, 100), 1);
    EXPECT_EQ(B(1, a).Low, 12.0f);
}

}  // namespace tick_services_tests

#include "core/damaged_files.h"
#include "core/form_placement.h"
#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/system_dat.h"
#include "core/toolbars.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Fixture for tests that share the global settings. The globals are reset both before and after
// each test, so neither an earlier test's values nor this test's own leak into the next one. The
// helpers exchange the file as raw lines, which lets a test damage one line and leave its
// neighbours byte for byte as the writer made them.
class SystemDatTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        resetAll();
    }
    void TearDown() override
    {
        resetAll();
        ProgramFolderTest::TearDown();
    }
    // Tests also call this in their middle to stand in for a program restart: it clears what is in
    // memory, while a system.dat already written stays in the folder for the next read.
    static void resetAll()
    {
        tix::ResetSettings();
        tix::ResetSystemDatHooks();
        tix::ResetStartupTables();
        tix::ResetStartFiles();
        tix::ResetFormPlacement();
        tix::ResetProgramExit();
        tix::ResetToolbars();
        tix::TickprotAn = 0;
    }
    // The file's lines as written (Windows-1252 bytes), split at CR LF.
    std::vector<std::string> rawLines() const
    {
        const std::string bytes = readFile("system.dat");
        std::vector<std::string> lines;
        std::size_t pos = 0;
        // Each line end is skipped as two bytes. A last piece without CR LF still becomes a line,
        // and a file that ends in CR LF gives no empty line after it, so 165 written lines give
        // exactly 165 entries.
        while (pos < bytes.size()) {
            const std::size_t e = bytes.find("\r\n", pos);
            if (e == std::string::npos) {
                lines.push_back(bytes.substr(pos));
                break;
            }
            lines.push_back(bytes.substr(pos, e - pos));
            pos = e + 2;
        }
        return lines;
    }
    // A file of the given lines 1..n (line 1 first), CR LF ended.
    void writeLines(const std::vector<std::string>& lines) const
    {
        // The text goes out byte for byte, with no quoting or conversion, so a test must supply
        // quotes and Windows-1252 bytes itself where a line needs them.
        std::string s;
        for (const auto& l : lines) s += l + "\r\n";
        writeFile("system.dat", s);
    }
    // The lines a fresh writer gives, for tests that change a few of them.
    std::vector<std::string> defaultLines()
    {
        // The writer puts its file in the test folder as a side effect, and the reset afterwards
        // drops any settings made before the call. Set globals after calling this, not before.
        tix::SchreibSystemDat();
        auto l = rawLines();
        resetAll();
        return l;
    }
};

// Fills the settings for the write tests. Several texts hold commas and umlauts, which come back
// whole only if the writer quotes them and converts the characters. TickprotAn, Startautomatik and
// FadenkreuzSchwarz are set here too, although the reader does not bring their stored values back.
// A new setting needs a value here and a check in the round-trip test.
void setEveryValue()
{
    using namespace tix;
    TickprotAn = 1;
    TickprotDatei = 4;
    ZeichenUeber = "Ü,1";
    ZeichenUnter = "u";
    ZeichenGroesser = "g";
    ZeichenKleiner = "k";
    TonJederHandel = WaagerechteLinien = SenkrechteLinien = 1;
    Schrift1 = {"Arial, Fett", 1, 8.25f};
    Schrift3 = {"Courier", 0, 10};
    ProtokollAn = 1;
    SystemDatReserve = {7, 8, 9, "frei,text", 123456, 11, 12};
    SicherungsMinuten = 60;
    AktSetup = 4;
    Startautomatik = 0;
    Schrift2 = {"Times", 1, 12.5f};
    AlarmNichtVorne = 1;
    DepotPasswortAktiv = OhneUnfixiert = PCRServer = US32tel = PFAlarme = 1;
    AlleTicksMerken = 0;
    RasterLinienstil = 2;
    for (int n = 1; n <= 10; ++n) SetupNamen[n] = "Setup " + std::to_string(n) + ", Öl";
    EinstellChartWert = 4.5f;
    Schrift4 = {"Verdana", 1, 9};
    HaplTimerMs = 750;
    // Each entry gets a different number, 1003 to 5003, so two groups swapped or shifted by one
    // line would be noticed.
    for (int n = 1; n <= 5; ++n) SyncGruppen[n] = 1000 * n + 3;
    ListenFont = {"MS Sans Serif", 1, 7.5f};
    for (int n = 1; n <= 10; ++n) SprachBefehle[n] = "Kurs %K, Zeit " + std::to_string(n);
    DialogeSprechen = 1;
    FixFarben = OhneKursmarker = DododeruOhneChartpar = ImportAltTicker = 1;
    VerteilenLuecken = 0;
    VollchartFaktor1 = 3;
    VollchartFaktor2 = 4;
    TCPKursServerAn = 1;
    TCPTickerArt = 5;
    TCPSignalServerAn = 1;
    TCPKursPort = "5001";
    TCPSignalPort = "5002";
    AusfallSekunden = 45;
    InfoModus = 2;
    PopupSichtbar = {0, 1, 1};
    MitternachtMinuten = 30;
    AlarmMinimiert = MarkttiefeEmpfangen = DDEServerAn = ListenScrollbar = KursausfallAlarm = 1;
    DDETickerArt = 3;
    AusfallVonStunde = 7.5f;
    AusfallBisStunde = 22.25f;
    Atomzeit = OhneImportFrage = 1;
    CaptureZielordner = "bilder/export, neu/";
    CaptureIntervall = 3;
    CaptureAlleAufEinmal = 1;
    CaptureAuswahl = 45356.5;
    CaptureFormate = 5;
    CaptureSetFocus = 1;
    DauerFadenkreuz = 1;
    Wertanzeige = 2;
    KeineSkalenSchattierung = SkalaTausch = FiboKurse = AusfallNeustart = OhneSchatten = 1;
    NeustartSekunden = 90;
    FadenkreuzSchwarz = 1;
    CandleVolBreite = 2.5f;
    CandleVolMaxVolume = 250000;
    BidAskStattLast = 2;
    MultiRefresh = 1;
    TransPfad = "bis/trans/";
    AlarmVonStunde = 8.5f;
    AlarmBisStunde = 17.75f;
    TCPKurseSichtbar = 1;
    VudiTimerAn = {1, 1};
    LetzteUmstellung = 45000;
    InstrumentUmstellung = 45001;
    TradeModulTimerAn = TCPTabAusAktiv = CaptureTimerAktiv = LueckenFuellen = 1;
    CaptureImmerOben = CaptureFensterSperre = CaptureUhrzeit = RasterStopNichtAnpassen = 1;
    CaptureSperrFenster = "Chart 1, DAX";
}

TEST_F(SystemDatTest, EveryValueSurvivesWriteAndRead)
{
    setEveryValue();
    tix::SchreibSystemDat();
    // Without this reset, a line the writer or reader left out would go unnoticed, since the value
    // set above would still be in its global.
    resetAll();
    writeFile("proton.dat", "");  // keeps the log switch of line 21

    const auto e = tix::LiesSystemDat("");
    ASSERT_TRUE(e.vorhanden);
    EXPECT_EQ(e.bisZeile, 165);

    using namespace tix;
    EXPECT_EQ(SystemDatZeit, "10:00:00");
    EXPECT_EQ(SystemDatDatum, "03-05-2024");
    EXPECT_EQ(TickprotAn, 0);      // off after every start
    EXPECT_EQ(TickprotStart, 4);   // the open protocol file as written
    EXPECT_EQ(ZeichenUeber, "Ü,1");
    EXPECT_EQ(ZeichenUnter, "u");
    EXPECT_EQ(ZeichenGroesser, "g");
    EXPECT_EQ(ZeichenKleiner, "k");
    // Flags that are all 1 are checked by their sum. A wrong sum does not tell which flag was
    // lost, so look at them one by one when such a check fails.
    EXPECT_EQ(TonJederHandel + WaagerechteLinien + SenkrechteLinien, 3);
    EXPECT_EQ(Schrift1.Name, "Arial, Fett");
    EXPECT_EQ(Schrift1.Fett, 1);
    EXPECT_FLOAT_EQ(Schrift1.Groesse, 8.25f);
    EXPECT_EQ(Schrift3.Name, "Courier");
    EXPECT_FLOAT_EQ(Schrift3.Groesse, 10);
    EXPECT_EQ(ProtokollAn, 1);
    EXPECT_EQ(SystemDatReserve.z22, 7);
    EXPECT_EQ(SystemDatReserve.z76, 8);
    EXPECT_EQ(SystemDatReserve.z77, 9);
    EXPECT_EQ(SystemDatReserve.z88, "frei,text");
    EXPECT_EQ(SystemDatReserve.z138, 123456);
    EXPECT_EQ(SystemDatReserve.z139, 11);
    EXPECT_EQ(SystemDatReserve.z155, 12);
    EXPECT_EQ(SicherungsMinuten, 60);
    EXPECT_EQ(AktSetup, 4);
    EXPECT_EQ(Startautomatik, -1);  // the stored value has no effect
    EXPECT_EQ(Schrift2.Name, "Times");
    EXPECT_FLOAT_EQ(Schrift2.Groesse, 12.5f);
    EXPECT_EQ(AlarmNichtVorne, 1);
    EXPECT_EQ(DepotPasswortAktiv + OhneUnfixiert + PCRServer + US32tel + PFAlarme, 5);
    EXPECT_EQ(AlleTicksMerken, 0);
    EXPECT_EQ(RasterLinienstil, 2);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(SetupNamen[n], "Setup " + std::to_string(n) + ", Öl");
    // Reading the setup names also fills the toolbar texts: the name of setup 3 is expected at
    // index 13.
    EXPECT_EQ(ToolbarTexte[13], "Setup 3, Öl");
    EXPECT_FLOAT_EQ(EinstellChartWert, 4.5f);
    EXPECT_EQ(Schrift4.Name, "Verdana");
    EXPECT_EQ(Schrift4.Fett, 1);
    EXPECT_FLOAT_EQ(Schrift4.Groesse, 9);
    EXPECT_EQ(HaplTimerMs, 750);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(SyncGruppen[n], 1000 * n + 3);
    EXPECT_EQ(ListenFont.Name, "MS Sans Serif");
    EXPECT_FLOAT_EQ(ListenFont.Groesse, 7.5f);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(SprachBefehle[n], "Kurs %K, Zeit " + std::to_string(n));
    EXPECT_EQ(DialogeSprechen, 1);
    EXPECT_EQ(FixFarben + OhneKursmarker + DododeruOhneChartpar + ImportAltTicker, 4);
    EXPECT_EQ(VerteilenLuecken, 0);
    EXPECT_EQ(VollchartFaktor1, 3);
    EXPECT_EQ(VollchartFaktor2, 4);
    EXPECT_EQ(TCPKursServerAn, 1);
    EXPECT_EQ(TCPTickerArt, 5);
    EXPECT_EQ(TCPSignalServerAn, 1);
    EXPECT_EQ(TCPKursPort, "5001");
    EXPECT_EQ(TCPSignalPort, "5002");
    EXPECT_EQ(AusfallSekunden, 45);
    EXPECT_EQ(InfoModus, 2);
    EXPECT_EQ(PopupSichtbar[1] + PopupSichtbar[2], 2);
    EXPECT_EQ(MitternachtMinuten, 30);
    EXPECT_EQ(AlarmMinimiert + MarkttiefeEmpfangen + DDEServerAn + ListenScrollbar + KursausfallAlarm, 5);
    EXPECT_EQ(DDETickerArt, 3);
    EXPECT_FLOAT_EQ(AusfallVonStunde, 7.5f);
    EXPECT_FLOAT_EQ(AusfallBisStunde, 22.25f);
    EXPECT_EQ(Atomzeit + OhneImportFrage, 2);
    EXPECT_EQ(CaptureZielordner, "bilder/export, neu/");
    EXPECT_EQ(CaptureIntervall, 3);
    EXPECT_EQ(CaptureAlleAufEinmal, 1);
    EXPECT_DOUBLE_EQ(CaptureAuswahl, 45356.5);
    EXPECT_EQ(CaptureFormate, 5);
    EXPECT_EQ(CaptureSetFocus, 1);
    EXPECT_EQ(DauerFadenkreuz, 1);
    EXPECT_EQ(Wertanzeige, 2);
    EXPECT_EQ(KeineSkalenSchattierung + SkalaTausch + FiboKurse + AusfallNeustart + OhneSchatten, 5);
    EXPECT_EQ(NeustartSekunden, 90);
    EXPECT_EQ(FadenkreuzSchwarz, 0);  // off after every start
    EXPECT_FLOAT_EQ(CandleVolBreite, 2.5f);
    EXPECT_EQ(CandleVolMaxVolume, 250000);
    EXPECT_EQ(BidAskStattLast, 2);
    EXPECT_EQ(MultiRefresh, 1);
    EXPECT_EQ(TransPfad, "bis/trans/");
    EXPECT_FLOAT_EQ(AlarmVonStunde, 8.5f);
    EXPECT_FLOAT_EQ(AlarmBisStunde, 17.75f);
    EXPECT_EQ(TCPKurseSichtbar, 1);
    EXPECT_EQ(VudiTimerAn[0] + VudiTimerAn[1], 2);
    EXPECT_EQ(LetzteUmstellung, 45000);
    EXPECT_EQ(InstrumentUmstellung, 45001);
    EXPECT_EQ(TradeModulTimerAn + TCPTabAusAktiv + CaptureTimerAktiv + LueckenFuellen, 4);
    EXPECT_EQ(CaptureImmerOben + CaptureFensterSperre + CaptureUhrzeit + RasterStopNichtAnpassen, 4);
    EXPECT_EQ(CaptureSperrFenster, "Chart 1, DAX");
}

TEST_F(SystemDatTest, FileBytesHoldTheLinesInTheirPlaces)
{
    // This pins the format itself, which a round trip cannot do: a writer and a reader that both
    // moved a line would still agree with each other.
    setEveryValue();
    tix::SchreibSystemDat();
    const std::string bytes = readFile("system.dat");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const auto l = rawLines();
    ASSERT_EQ(l.size(), 165u);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "1"}, {2, "-"}, {3, "-"}, {4, "10:00:00"}, {5, "03-05-2024"}, {6, " 1"}, {7, " 4"},
        {8, "\"\xDC,1\""}, {15, "\"Arial, Fett\""}, {16, " 8.25"}, {17, " 1"}, {22, " 7"}, {23, "0"},
        {24, " 60"}, {25, "0"}, {26, " 4"}, {28, "0"}, {29, "0"}, {30, "\"Times\""}, {33, " 1"},
        {41, "\"Setup 1, \xD6l\""}, {50, "\"Setup 10, \xD6l\""}, {51, " 4.5"}, {52, "\"Verdana\""},
        {55, " 750"}, {56, "0"}, {57, " 1003"}, {61, " 5003"}, {62, "\"MS Sans Serif\""},
        {65, "\"Kurs %K, Zeit 1\""}, {74, "\"Kurs %K, Zeit 10\""}, {80, " 0"}, {83, " 3"},
        {88, "\"frei,text\""}, {89, "5001"}, {90, "5002"}, {91, " 45"}, {102, " 7.5"},
        {106, "\"bilder\\export, neu\\\""}, {109, " 45356.5"}, {113, "-"}, {133, "-"}, {138, " 123456"},
        {144, " 2.5"}, {145, " 250000"}, {148, "\"bis\\trans\\\""}, {153, " 45000"},
        {162, "\"Chart 1, DAX\""}, {165, " 1"}};
    for (const auto& [nr, text] : expected) EXPECT_EQ(l[nr - 1], text) << "line " << nr;
}

// Covers the writer's limits and the steps that follow a save. The hooks record their calls in
// order: messages, then the Grafik step, then merkkurs. The Grafik hook reads system.dat and adds
// 1 to its entry if the file has content, which shows that the settings are already on disk when
// the follow-up files are saved.
TEST_F(SystemDatTest, WriterClampsBackupIntervalAndAlarmFlagAndSavesPricesLast)
{
    std::vector<std::string> calls;
    tix::SystemDatFolgedateien[tix::folgedatei::Grafik] = [&] {
        calls.push_back("folge:" + std::to_string(readFile("system.dat").size() > 0));
    };
    tix::SystemDatFolgedateien[tix::folgedatei::Messages] = [&] {
        calls.push_back("messages");
        core::raiseError(core::err::DateiEA);  // a failing step does not stop the next
    };
    tix::hooks::schreib_merkkurs = [&] { calls.push_back("merkkurs"); };
    const std::vector<std::pair<int16_t, std::string>> cases = {{0, " 1"}, {300, " 300"}, {500, " 300"}};
    for (const auto& [minuten, text] : cases) {
        tix::SicherungsMinuten = minuten;
        tix::AlarmNichtVorne = 3;
        tix::SchreibSystemDat();
        EXPECT_EQ(rawLines()[23], text) << minuten;
        EXPECT_EQ(rawLines()[32], " 1");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"messages", "folge:1", "merkkurs", "messages", "folge:1", "merkkurs",
                                                "messages", "folge:1", "merkkurs"}));

    // Within three minutes after midnight the last prices are not saved.
    calls.clear();
    // The whole part of the clock value is the day and the fraction the time, so 2.0 / 1440.0 is
    // two minutes past midnight. The messages and Grafik steps still run; just merkkurs is left
    // out.
    core::clock::SetFixed(45356.0 + 2.0 / 1440.0, 1000000);
    tix::SchreibSystemDat();
    EXPECT_EQ(calls, (std::vector<std::string>{"messages", "folge:1"}));
}

TEST_F(SystemDatTest, MissingFileReadsNothing)
{
    // An odd value is set first to show that a missing file leaves the settings alone. The two
    // zeros below show that the reader's presets are not applied either; a file long enough to
    // reach them would change Wertanzeige to 1.
    tix::HaplTimerMs = 1234;
    const auto e = tix::LiesSystemDat("");
    EXPECT_FALSE(e.vorhanden);
    EXPECT_EQ(tix::HaplTimerMs, 1234);
    EXPECT_EQ(tix::Wertanzeige, 0);
    EXPECT_FLOAT_EQ(tix::CandleVolBreite, 0);
}

TEST_F(SystemDatTest, ShortFileKeepsDefaultsAndPresetsOnlyWhereReached)
{
    auto l = defaultLines();
    l.resize(133);
    l[54] = "800";  // line 55
    writeLines(l);
    tix::AusfallSekunden = 77;
    const auto e = tix::LiesSystemDat("");
    EXPECT_EQ(e.bisZeile, 133);
    EXPECT_EQ(tix::HaplTimerMs, 800);
    EXPECT_EQ(tix::Wertanzeige, 1);          // preset made, line itself not read
    EXPECT_FLOAT_EQ(tix::CandleVolBreite, 0);  // reader never reached line 144
    EXPECT_EQ(tix::CandleVolMaxVolume, 0);
}

// A line that cannot be read keeps its setting; every later line is read, so the save at the
// end writes the user's later settings back, and the file as it was is kept aside first.
TEST_F(SystemDatTest, AnUnreadableLineKeepsItsValueAndTheLaterLinesAreRead)
{
    struct Fall {
        std::vector<std::pair<int, std::string>> zeilen;  // line number, text
        std::string genannt;                               // in the notice
    } const faelle[] = {
        {{{12, "abc"}}, "Zeile 12 von 165 kann"},
        {{{95, "abc"}}, "Zeile 95 von 165 kann"},
        {{{95, "1e40"}, {102, "\x01"}}, "die Zeilen 95, 102 von 165 können"},
        // The program writes its numbers with a decimal point: a comma is damage, not the end.
        {{{102, "1,5"}}, "Zeile 102 von 165 kann"},
        // Every number line is written, 0 as "0": an emptied one lost its setting.
        {{{102, ""}}, "Zeile 102 von 165 kann"},
        {{{104, "   "}}, "Zeile 104 von 165 kann"},
        {{{1, ""}}, "Zeile 1 von 165 kann"},
        // Line 1 counts the pairs after it: a count that is none leaves the rest read as written.
        {{{1, "1e400"}}, "Zeile 1 von 165 kann"},
        {{{1, "NaN"}}, "Zeile 1 von 165 kann"},
        {{{1, "2147483648"}}, "Zeile 1 von 165 kann"},
        {{{1, "1,5"}}, "Zeile 1 von 165 kann"},
        {{{1, "100"}}, "Zeile 1 von 165 kann"},
        // A line kept for nothing holds its marker ("0"): a value there is damage too.
        {{{25, "1e400"}}, "Zeile 25 von 165 kann"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.genannt);
        auto l = defaultLines();
        // These four lines lie before, between and after the damaged ones. Their values differ
        // from the defaults, so finding them after the read proves that the reader went on past
        // the damage.
        l[54] = " 1500";     // line 55, HaplTimerMs
        l[95] = " 1";        // line 96, AlarmMinimiert
        l[101] = " 9.5";     // line 102, AusfallVonStunde
        l[143] = " 7";       // line 144, CandleVolBreite
        for (const auto& [nr, text] : f.zeilen) l[static_cast<std::size_t>(nr - 1)] = text;
        writeLines(l);
        const std::string vorher = readFile("system.dat");
        std::vector<std::string> hinweise;
        tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
        tix::ResetDateiMeldungen();
        const auto e = tix::LiesSystemDat("");
        tix::SetHinweisHook({});
        EXPECT_EQ(e.bisZeile, 165);
        EXPECT_EQ(tix::HaplTimerMs, 1500);
        EXPECT_EQ(tix::AlarmMinimiert, 1);
        const bool zeile102 = std::any_of(f.zeilen.begin(), f.zeilen.end(), [](const auto& z) { return z.first == 102; });
        EXPECT_FLOAT_EQ(tix::AusfallVonStunde, zeile102 ? 8.1f : 9.5f);
        EXPECT_FLOAT_EQ(tix::CandleVolBreite, 7);
        EXPECT_EQ(tix::MitternachtMinuten, 5);  // line 95 unread or taken as before: its default
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(f.genannt), std::string::npos) << hinweise[0];
        EXPECT_NE(hinweise[0].find("system.dat.verworfen aufbewahrt"), std::string::npos) << hinweise[0];
        EXPECT_EQ(readFile("system.dat.verworfen"), vorher);
        // The save writes the later settings back, not their defaults.
        tix::SchreibSystemDat();
        const auto neu = rawLines();
        EXPECT_EQ(neu[54], " 1500");
        EXPECT_EQ(neu[95], " 1");
        EXPECT_EQ(neu[143], " 7");
        // The kept copy is removed so that the next case has to make its own; a leftover would
        // otherwise be there before the read.
        std::filesystem::remove(folder() + "system.dat.verworfen");
        resetAll();
    }
}

// The settings file is bounded by its lines at their longest: one whose setup names and voice
// commands are as long as a field holds is read whole, one grown past every line is not read,
// and the damage of a short file is named once.
TEST_F(SystemDatTest, TheSettingsFileIsBoundByItsLinesAtTheirLongest)
{
    // Every name is filled with its own letter, from 'b' for n = 1 to 'k' for n = 10, and the
    // commands likewise in capitals. Checking entry 10 for 'k' and 'K' thus also shows that no
    // line was shifted.
    for (int n = 1; n <= 10; ++n) {
        tix::SetupNamen[static_cast<std::size_t>(n)] = std::string(32767, static_cast<char>('a' + n));
        tix::SprachBefehle[static_cast<std::size_t>(n)] = std::string(32767, static_cast<char>('A' + n));
    }
    tix::SchreibSystemDat();
    // The long file must be taken into memory here, because defaultLines below writes system.dat
    // anew.
    const std::string lang = readFile("system.dat");
    resetAll();
    const std::string kurz = [&] {
        std::string k;
        for (const auto& z : defaultLines()) k += z + "\r\n";
        return k;
    }();
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(folder() + "system.dat", {
        {"the lines as written", kurz, nullptr},
        {"every name as long as a field holds", lang, nullptr},
        {"grown past every line", lang + std::string(tix::SystemDatGrenze(), ' ') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        resetAll();
        tix::LiesSystemDat("");
    }, hinweise);
    // The long file is written once more and read on its own, since the cases above worked on the
    // same path with other contents.
    writeFile("system.dat", lang);
    resetAll();
    tix::LiesSystemDat("");
    EXPECT_EQ(tix::SetupNamen[10], std::string(32767, 'k'));
    EXPECT_EQ(tix::SprachBefehle[10], std::string(32767, 'K'));
    tix::SetHinweisHook({});
}

// A file cut inside its last line: the cut value is not taken, the lines before it are.
TEST_F(SystemDatTest, AFileCutInsideALineIsNamedAndItsLastValueRefused)
{
    auto l = defaultLines();
    l[54] = " 1500";  // line 55
    l.resize(55);
    std::string s;
    for (const auto& z : l) s += z + "\r\n";
    s.resize(s.size() - 4);  // " 15" of the last line
    writeFile("system.dat", s);
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    tix::ResetDateiMeldungen();
    const auto e = tix::LiesSystemDat("");
    tix::SetHinweisHook({});
    // The remaining " 15" is a well-formed number, so its text alone does not give the damage
    // away; what is missing is the CR LF after it. The last line taken is therefore 54, and the
    // timer must not become 15.
    EXPECT_EQ(e.bisZeile, 54);
    EXPECT_NE(tix::HaplTimerMs, 15);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Zeile 55 von 165"), std::string::npos) << hinweise[0];
}

TEST_F(SystemDatTest, ReaderRulesPerLine)
{
    auto l = defaultLines();
    l[0] = "3";                                   // three reserved pairs
    l.insert(l.begin() + 3, {"-", "-", "-", "-"});
    auto at = [&](int nr) -> std::string& { return l[nr - 1 + 4]; };
    at(24) = "  500  ";                           // blanks around a number
    at(26) = "-3";
    at(33) = "7";
    at(55) = "30000";
    at(83) = "0";
    at(89) = "";
    at(90) = "\"\"";
    at(91) = "0";
    at(92) = "9";
    at(95) = "0";
    at(102) = "0";
    at(103) = "0";
    at(144) = " .5";
    at(145) = "0";
    at(148) = "\"C:\\bis\\\"";
    writeLines(l);
    std::vector<int16_t> timer;
    // The timer hook must be called exactly once, and with the limited value: 30000 in the file
    // arrives as 20000.
    tix::HaplTimerSetzen = [&](int16_t ms) { timer.push_back(ms); };
    tix::BisPfad = [] { return std::string("/opt/bis/"); };

    const auto e = tix::LiesSystemDat("");
    EXPECT_EQ(e.bisZeile, 165);
    EXPECT_EQ(tix::SicherungsMinuten, 300);
    EXPECT_EQ(tix::AktSetup, 0);
    EXPECT_EQ(tix::AlarmNichtVorne, 1);
    EXPECT_EQ(tix::HaplTimerMs, 20000);
    EXPECT_EQ(timer, std::vector<int16_t>{20000});
    EXPECT_EQ(tix::VollchartFaktor1, 1);
    EXPECT_EQ(tix::TCPKursPort, "4001");
    EXPECT_EQ(tix::TCPSignalPort, "4002");
    EXPECT_EQ(tix::AusfallSekunden, 10);
    EXPECT_EQ(tix::InfoModus, 2);
    EXPECT_EQ(tix::MitternachtMinuten, 5);
    EXPECT_FLOAT_EQ(tix::AusfallVonStunde, 8.1f);
    EXPECT_FLOAT_EQ(tix::AusfallBisStunde, 20);
    EXPECT_FLOAT_EQ(tix::CandleVolBreite, 3);
    EXPECT_EQ(tix::CandleVolMaxVolume, 10000);
    EXPECT_EQ(tix::TransPfad, "/opt/bis/");
}

TEST_F(SystemDatTest, FeedTimerKeepsAStoredSecondAndProtocolNeedsProtonDat)
{
    auto l = defaultLines();
    l[54] = " 1000";
    l[20] = " 1";
    writeLines(l);
    tix::LiesSystemDat("");
    EXPECT_EQ(tix::HaplTimerMs, 1000);
    EXPECT_EQ(tix::ProtokollAn, 0);
}

TEST_F(SystemDatTest, CommandLineSetsSetupAndAutomaticStart)
{
    struct Fall {
        const char* kommando;
        bool zentstop;
        int16_t setup;
        int16_t automatik;
    };
    const std::vector<Fall> faelle = {{"", false, 2, -1},     {"3", false, 2, -1},   {"10", false, 9, -1},
                                      {"11", false, 2, -1},   {"DEMO 3", false, 2, -1}, {"STOP", false, 2, 0},
                                      {"stop", false, 2, -1}, {"a XY b", false, 2, 0}, {"", true, 2, 0}};
    auto l = defaultLines();
    l[25] = " 2";
    l[26] = " 0";
    writeLines(l);
    for (const auto& f : faelle) {
        resetAll();
        if (f.zentstop) writeFile("zentstop.dat", "");
        tix::LiesSystemDat(f.kommando);
        EXPECT_EQ(tix::AktSetup, f.setup) << f.kommando;
        EXPECT_EQ(tix::Startautomatik, f.automatik) << f.kommando << f.zentstop;
    }
}

TEST_F(SystemDatTest, DoubleQuoteInATextDoesNotShiftLaterLines)
{
    tix::SetupNamen[1] = "Mein \"DAX\", Intraday";
    tix::SetupNamen[2] = "zwei";
    tix::SchreibSystemDat();
    resetAll();
    tix::LiesSystemDat("");
    // A double quote inside a text would end the quoted field early, so it is stored as a single
    // quote and does not come back as typed. The second name shows that the next line still lands
    // in its own place.
    EXPECT_EQ(tix::SetupNamen[1], "Mein 'DAX', Intraday");
    EXPECT_EQ(tix::SetupNamen[2], "zwei");
}

TEST_F(SystemDatTest, ObjectFontStartsAsCopyOfChartFont)
{
    auto l = defaultLines();
    l[29] = "\"Times\"";
    l[30] = " 11";
    l[31] = " 1";
    l[51] = "\"\"";
    l[52] = " 0";
    writeLines(l);
    tix::LiesSystemDat("");
    EXPECT_EQ(tix::Schrift4.Name, "Times");
    EXPECT_FLOAT_EQ(tix::Schrift4.Groesse, 0);
    EXPECT_EQ(tix::Schrift4.Fett, 0);
}

}  // namespace

namespace {

// Uses the folder fixture directly, without the reset of all settings, so its test has to reset
// the toolbars itself, before and after.
class SystemDatMakroTest : public vxtest::ProgramFolderTest {};

TEST_F(SystemDatMakroTest, WritingTheSettingsAlsoSavesTheFunctionKeys)
{
    // Clears other key assignments first, because the whole of makro.dat is compared and one more
    // assigned key could add lines to it.
    tix::ResetToolbars();
    tix::FunktionsTasten[112] = 5;  // F1 runs the fifth function
    tix::SchreibSystemDat();
    EXPECT_FALSE(readFile("system.dat").empty());
    // The key code and its function number stand on separate lines, each with the leading blank
    // that numbers have in system.dat.
    EXPECT_EQ(readFile("makro.dat"), " 112\r\n 5\r\n");
    tix::ResetToolbars();
}

}  // namespace

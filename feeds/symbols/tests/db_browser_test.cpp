// The Tenfore browser against a hand-made field database: key code texts, the group, field and
// record lists with their early redraws, data-tree files, the key-tree choice and the map
// bistenfo.vgl applied to the master records.
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/program_exit.h"
#include "core/protokol.h"
#include "core/runtime/file_system.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/symbols/db_browser.h"
#include "feeds/symbols/satquote_listen.h"
#include "feeds/testing/modal_closer.h"
#include "platform/vendor/tenfore_db.h"
#include "platform/vendor/vendor_lookup.h"

#include <map>

namespace db_browser_tests {

namespace pv = platform::vendor;

// Groups with records of numbered fields; the handle of a group is its number, a record's
// handle is 1000 + its number; group 3840 names the fields.
class FakeDB : public pv::TenforeDatenbank {
public:
    struct Gruppe {
        std::string name;
        // When false, fCFG_GetIdent answers 0 and the group counts as one without a name.
        bool identOk = true;
        std::vector<int32_t> felder;                          // field numbers in order
        std::vector<std::map<int32_t, std::string>> saetze;  // record n at n - 1
    };
    std::map<int32_t, Gruppe> gruppen;
    std::map<int32_t, std::string> woerterbuch;
    // Handles open at the moment. Tests expect it empty after a call, which shows that each open
    // was paired with a close.
    std::vector<int32_t> offen;
    // When false, no subscription bitmap is handed out and the handle is 0.
    bool abo = true;

    // 0 stands for a group that does not open. Group 3840 opens without an entry in gruppen,
    // because its texts come from woerterbuch.
    int32_t hCFG_Open(int32_t g, int32_t) override
    {
        if (g != 3840 && !gruppen.count(g)) return 0;
        offen.push_back(g);
        return g;
    }
    // The handle must be open, as erase needs a valid position. One entry is removed per call, so
    // a group opened twice has to be closed twice.
    void CFG_Close(int32_t h, int32_t) override
    {
        offen.erase(std::find(offen.begin(), offen.end(), h));
    }
    // A field's number doubles as its handle, which fCFG_FormatField then uses as the key into the
    // record; -1 means the group lacks the field.
    int32_t hCFG_FindField(int32_t h, int32_t f) override
    {
        const auto& v = gruppen.at(h).felder;
        return std::find(v.begin(), v.end(), f) != v.end() ? f : -1;
    }
    // For the dictionary group nr is a field number; for the others it is a record number, and
    // when it is 0 the record comes from the handle, so rh 1005 means record 5. Each text carries
    // a NUL with further characters behind it, so a caller that does not cut at the NUL fails the
    // comparisons. The blanks around a value show who trims: keycode_text yields "BASF", while the
    // content list keeps "  WP1  ".
    int32_t fCFG_FormatField(int32_t h, int32_t nr, int32_t rh, int32_t fh, std::string& text, int32_t, int32_t,
                             int32_t) override
    {
        if (h == 3840) {
            if (!woerterbuch.count(nr)) return 0;
            text = woerterbuch[nr] + std::string(1, '\0') + "rest";
            return 1;
        }
        const int32_t satz = nr != 0 ? nr : rh - 1000;
        const auto& s = gruppen.at(h).saetze;
        // Records count from 1. Number 0, a number past the end and a record without the field all
        // answer 0, so the at() below cannot throw.
        if (satz < 1 || satz > static_cast<int32_t>(s.size()) || !s[static_cast<size_t>(satz) - 1].count(fh)) return 0;
        text = "  " + s[static_cast<size_t>(satz) - 1].at(fh) + "  " + std::string(1, '\0') + "xx";
        return 1;
    }
    // One cursor serves all groups, so sequential reads of two groups must not be interleaved.
    int32_t naechster = 0;
    // -1 starts again at the first record. Three records give 1001, 1002 and 1003, then 0 as the
    // end.
    int32_t hCFG_SeqGetRec(int32_t h, int32_t erster, int32_t) override
    {
        naechster = erster == -1 ? 1 : naechster + 1;
        return naechster <= static_cast<int32_t>(gruppen.at(h).saetze.size()) ? 1000 + naechster : 0;
    }
    uint32_t uCFG_NoOfFields(int32_t h) override { return static_cast<uint32_t>(gruppen.at(h).felder.size()); }
    // Positions count from 0, unlike record numbers, and at() throws for one outside the group.
    int32_t iCFG_GetFieldNo(int32_t h, int32_t p) override { return gruppen.at(h).felder.at(static_cast<size_t>(p)); }
    int32_t fCFG_GetIdent(int32_t h, int32_t& ident, std::string& name) override
    {
        // The group number sits in the low 16 bits under an extra bit, 0x10011 for group 0x11, and
        // the list text must still read "0011".
        ident = 0x10000 + h;
        name = gruppen.at(h).name;
        return gruppen.at(h).identOk ? 1 : 0;
    }
    int32_t hCTL_GetSubscriptionBMP(int32_t) override { return abo ? 77 : 0; }
    int32_t fCTL_GroupSubscribed(int32_t, int32_t g) override { return gruppen.count(g) ? 1 : 0; }
    void CTL_FreeSubscriptionBMP(int32_t) override {}
};

class KeyTree : public pv::VendorDienste {
public:
    // The test sets this before each choice, and KeyTreeSelect hands it back unchanged.
    pv::KeyTreeErgebnis e;
    pv::KeyTreeErgebnis KeyTreeSelect() override { return e; }
};

class DBBrowserTest : public vxtest::QuoteFolderTest {
protected:
    // Not owned: SetUp hands the database over and keeps this pointer so that tests can fill it.
    FakeDB* db = nullptr;
    std::vector<std::string> hinweise, gezeigt, neu;
    feedtest::ModalSchliesser schliesser;
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        auto f = std::make_unique<FakeDB>();
        // Taken before the move, after which f is empty.
        db = f.get();
        pv::SetzeTenforeDatenbank(std::move(f));
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    }
    // The notice hook captures this fixture and the other settings are global, so they are taken
    // back before the object goes away and the next test starts.
    void TearDown() override
    {
        pv::SetzeTenforeDatenbank(nullptr);
        pv::ResetVendor();
        tix::SetHinweisHook(nullptr);
        tix::BistenfoSchreiben = nullptr;
        QuoteFolderTest::TearDown();
    }
    // The callbacks write to the fixture's vectors, so the form must not be used after the test.
    // The workstation counts as present unless a test says otherwise.
    tix::DBBrowserLogik Form()
    {
        tix::DBBrowserLogik f;
        f.WorkstationDa = [] { return true; };
        f.Zeigen = [this](const std::string& p) { gezeigt.push_back(p); };
        f.Neuzeichnen = [this](const std::string& l) { neu.push_back(l); };
        return f;
    }
    // Group 0x11 with n records of fields 1 (name) and 3 (exchange), without field 254.
    void Gruppe11(int n)
    {
        FakeDB::Gruppe g{"Xetra", true, {1, 3}, {}};
        for (int i = 1; i <= n; ++i) g.saetze.push_back({{1, "WP" + std::to_string(i)}, {3, "ETR"}});
        db->gruppen[0x11] = g;
    }
    static tix::WPSatz& W(int16_t wp) { return tix::WPTabelle[static_cast<size_t>(wp)]; }
};

TEST_F(DBBrowserTest, KeycodeTextFillsTheFiveTexts)
{
    // The first record is empty on purpose: key 0x00110002 means group 0x11, record 2, and a
    // reader off by one would find no texts.
    db->gruppen[0x11] = {"Xetra", true, {1, 2, 3, 4, 254}, {{}, {{1, "F1"}, {2, "BASF"}, {3, "ETR"}, {4, "DE"}, {254, "X"}}}};
    EXPECT_EQ(tix::Keycodetext(0x0011002A), "0011002A");
    tix::TenforeSatz s;
    // The key text is put in beforehand and has to be there still once the other five are filled.
    s.Texte[0] = "00110002";
    EXPECT_TRUE(tix::keycode_text(0x00110002, s));
    EXPECT_EQ(s.Texte, (std::array<std::string, 6>{"00110002", "F1", "BASF", "ETR", "DE", "X"}));
    EXPECT_TRUE(db->offen.empty());
    // A group that does not open leaves the record as it was.
    tix::TenforeSatz t;
    t.Texte[2] = "alt";
    EXPECT_FALSE(tix::keycode_text(0x00220001, t));
    EXPECT_EQ(t.Texte[2], "alt");
}

TEST_F(DBBrowserTest, KeyTreeChoiceFillsTheInstrumentLines)
{
    Gruppe11(3);
    auto baum = std::make_unique<KeyTree>();
    KeyTree* k = baum.get();
    pv::SetzeVendorDienste(std::move(baum));
    auto f = Form();
    // With 2 as the last value the choice must leave the lines empty; the same key with 3 fills
    // them.
    k->e = {true, 0x00110002, 2};
    f.TenforeSuchen();
    EXPECT_TRUE(f.List4.empty());
    EXPECT_EQ(f.Text1, "");
    k->e = {true, 0x00110002, 3};
    f.TenforeSuchen();
    // The group lacks field 254: nothing after the "_".
    EXPECT_EQ(f.List4, (std::vector<std::string>{"Ausgewähltes Instrument:", "Keycode: 00110002", "Börse: ETR_",
                                                 "Name: ", "ISOCode: "}));
    EXPECT_EQ(f.Text1, "00110002");
    // A failed choice must give a notice. The rfind with position 0 below tests that the notice
    // begins with "Fehler ".
    k->e = {false, 0, 0};
    f.TenforeSuchen();
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back().rfind("Fehler ", 0), 0u);
}

TEST_F(DBBrowserTest, DatabaseListsAndDataTrees)
{
    Gruppe11(12);
    db->gruppen[0x12] = {"", false, {1}, {{{1, "a"}}}};
    db->woerterbuch = {{1, "Name"}, {3, "Boerse"}};
    db->gruppen[0x11].felder = {1, 3, 5, 6, 7, 8, 9, 10};
    auto f = Form();
    f.DatenbankLaden();
    ASSERT_EQ(f.Gruppen.size(), 2u);
    EXPECT_EQ(f.Gruppen[0].text, "0011 Xetra");
    EXPECT_EQ(f.Gruppen[1].text, "0012");
    EXPECT_EQ(f.GruppeGewaehlt, 0);
    EXPECT_EQ(f.Felder, (std::vector<std::string>{"Name", "Boerse", "???", "???", "???", "???", "???", "???"}));
    ASSERT_EQ(f.Inhalt.size(), 12u);
    EXPECT_EQ(f.Inhalt[0], "  WP1  ");
    // Eight fields and twelve records: each list redrawn once while filling.
    EXPECT_EQ(neu, (std::vector<std::string>{"Felder", "Inhalt"}));
    EXPECT_TRUE(db->offen.empty());

    // List positions count from 0: field row 1 is field 3, the exchange, and content row 4 below
    // is record 5, hence "00110005".
    f.FeldKlick(1);
    EXPECT_EQ(f.Inhalt[11], "  ETR  ");
    f.InhaltKlick(4);
    EXPECT_EQ(f.Text1, "00110005");
    f.Datenbaum();
    const std::string tfd = readFile("B0011.TFD");
    // 52 characters are the title line with 12 and two record lines with 20 each, line ends
    // included.
    EXPECT_EQ(tfd.substr(0, 52), "0011 Xetra\r\n=00110001 '  ETR  \r\n=00110002 '  ETR  \r\n");
    ASSERT_EQ(gezeigt.size(), 1u);

    // A group without a name writes no tree; a run over all writes only the named ones.
    f.GruppeKlick(1);
    EXPECT_EQ(f.Inhalt, (std::vector<std::string>{"  a  "}));
    f.Datenbaum();
    EXPECT_FALSE(core::fs::Exists("B0012.TFD"));
    // Removed so that its return proves the run over all groups wrote it.
    core::fs::Remove("B0011.TFD");
    gezeigt.clear();
    f.AlleDatenbaeume();
    EXPECT_TRUE(core::fs::Exists("B0011.TFD"));
    EXPECT_FALSE(core::fs::Exists("B0012.TFD"));
    EXPECT_TRUE(gezeigt.empty());
    EXPECT_EQ(f.Command7Text, "&Alle Datenbäume...");
    f.GruppeKlick(0);
    f.Datenbaum();  // after the run a single write opens the viewer again
    EXPECT_EQ(gezeigt.size(), 1u);
}

TEST_F(DBBrowserTest, NineRecordsAreNotRedrawnAndNoWorkstationIsNamed)
{
    // Nine records with two fields cause no redraw, whereas the test above with twelve records and
    // eight fields gets one for each list.
    Gruppe11(9);
    db->woerterbuch = {{1, "Name"}};
    auto f = Form();
    f.DatenbankLaden();
    EXPECT_EQ(f.Inhalt.size(), 9u);
    EXPECT_TRUE(neu.empty());
    f.WorkstationDa = [] { return false; };
    // Emptied first, so that a list still empty afterwards shows that nothing was loaded without
    // the workstation.
    f.Gruppen.clear();
    f.DatenbankLaden();
    EXPECT_TRUE(f.Gruppen.empty());
    EXPECT_EQ(hinweise.back(), "Wo ist die Tenfore Workstation ??");
}

TEST_F(DBBrowserTest, MapAppliedToTheSecuritiesAndTakenOverByHand)
{
    for (const char* n : {"A", "B", "C", "D"}) NeuesWertpapier(n);
    // Padded to the field width, while the map holds the bare ticker, so the look-up has to ignore
    // trailing blanks.
    W(1).BisTicker = tix::FeldBreite("ETR.BAS", 18);
    W(1).TenforeTicker = "00000000";
    W(2).BisTicker = "ETR.BAY";
    W(2).TenforeTicker = "00119999";
    W(3).BisTicker = "ETR.SIE";
    W(3).TenforeTicker = "";
    W(4).BisTicker = "";
    auto f = Form();
    f.bistenfore();
    EXPECT_EQ(hinweise.back(), "Die Datei BISTENFO.VGL existiert nicht");
    // The four lines cover a full entry with number and comment, a bare one, a repeated left side
    // and a right side that is empty once cut at the "/".
    writeFile("bistenfo.vgl", "ETR.BAS=00110001/ 0 'BASF\r\nETR.BAY=00110002\r\nETR.BAS=00110009\r\nETR.SIE=/ 2 'x\r\n");
    f.bistenfore();
    EXPECT_EQ(W(1).TenforeTicker, "00110001");  // the first line wins
    EXPECT_EQ(W(2).TenforeTicker, "00119999");  // only missing tickers are filled
    EXPECT_EQ(W(3).TenforeTicker, "");          // an empty right side is no entry
    EXPECT_EQ(f.Prot, (std::vector<std::string>{"00110001-> " + tix::FeldBreite(W(1).Bezeichnung, 20)}));
    // The form starts with this switched on, which is why the first run left security 2 alone.
    // With 0 the map also replaces tickers already set.
    f.NurFehlende = 0;
    f.bistenfore();
    EXPECT_EQ(W(2).TenforeTicker, "00110002");
    EXPECT_EQ(f.Zeilen.size(), 4u);
    // The cells of a row are parted by tabs, and the text after the last tab is the Tenfore
    // ticker.
    EXPECT_EQ(f.Zeilen[1].substr(f.Zeilen[1].rfind('\t') + 1), "00110002");

    // Rows count from 1 here, so row 2 shows the ticker of security 2.
    f.ZelleKlick(2, 3);
    EXPECT_EQ(f.Text1, "00110002");
    f.ZelleKlick(4, 1);
    f.Text1 = "ABC";
    f.Uebernehmen();
    // Taken over by hand, the text is padded to the eight characters of the field.
    EXPECT_EQ(W(4).TenforeTicker, "ABC     ");
    EXPECT_EQ(f.Geaendert, 1);

    tix::BistenfoSchreiben = [] { return std::string("geschrieben.vgl"); };
    f.TabelleErzeugen();
    EXPECT_EQ(gezeigt.back(), "geschrieben.vgl");

    bool zu = false;
    f.Schliessen = [&] { zu = true; };
    // The notice about restarting belongs to a form with changes that is closed while this is 1.
    // It is global, so it goes back to 0 at once.
    tix::AbrufInit = 1;
    f.OK();
    tix::AbrufInit = 0;
    EXPECT_TRUE(zu);
    EXPECT_EQ(hinweise.back(),
              "Damit die Änderungen wirksam werden müssen Sie jetzt den Abruf einmal beenden und wieder starten");
}

}  // namespace db_browser_tests

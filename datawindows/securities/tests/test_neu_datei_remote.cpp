#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/mmsg.h"
#include "core/program_globals.h"
#include "data/quotes/quote_records.h"
#include "datawindows/securities/neu_datei.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "datawindows/securities/neu_datei_remote.h"
#include "datawindows/securities/presets.h"
#include "data/securities/combinations_file.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "datawindows/securities/tests/neu_datei_fixture.h"
#include "data/testing/quote_folder_test.h"
#include "platform/vendor/vendor_lookup.h"

namespace neu_datei_remote_tests {

using tix::Feld;
using tix::NeuDateiLogik;

// A Trans link that answers from a table of requests and records what it is asked.
struct TransAttrappe : platform::vendor::VendorDienste {
    std::vector<platform::vendor::TransAnfrageSatz> antworten;  // request r = index + 1
    std::vector<std::string> anfragen;
    std::vector<std::tuple<int32_t, int32_t, int32_t, int16_t>> historie;  // r, minutes, count, buffered
    std::vector<std::string> protokoll;
    int gesendet = 0;
    int abbruchNach = 0;  // sets the abort request with that request

    // Requests are numbered from 1 in the order they arrive, and once the table is used up the
    // result is 0, meaning no answer. The order number starts at 101, so it can't be mistaken for
    // the request number. The abort flag is raised before the return, so the line that triggers it
    // still gets its answer.
    int32_t TransAnfordern(const std::string& zeile, int32_t& auftrag) override
    {
        anfragen.push_back(zeile);
        auftrag = 100 + static_cast<int32_t>(anfragen.size());
        if (abbruchNach == static_cast<int>(anfragen.size())) platform::vendor::TransAbbruch = 1;
        return anfragen.size() <= antworten.size() ? static_cast<int32_t>(anfragen.size()) : 0;
    }
    // Request numbers are one-based, so 1 reads entry 0, and anything outside the table gives
    // null. The pointer leads into the vector, so the table must not change while a caller still
    // holds it.
    const platform::vendor::TransAnfrageSatz* TransAnfrage(int32_t r) override
    {
        return r >= 1 && r <= static_cast<int32_t>(antworten.size()) ? &antworten[r - 1] : nullptr;
    }
    // Stores the buffering flag as it stands at the moment of the call, because the drop resets it
    // at the end and a later look would no longer show it.
    bool TransHistoryAusStamm(int32_t r, int32_t, int32_t minuten, int32_t anzahl, int32_t) override
    {
        historie.emplace_back(r, minuten, anzahl, platform::vendor::TransPuffern);
        return true;
    }
    // Only counts the calls, so a test can tell a single closing send from none or several.
    void ArbeiteAuftraege() override { ++gesendet; }
    void TransProt(int16_t, const std::string& text, int32_t) override { protokoll.push_back(text); }
};

// The defaults show up again in the form: 9 and 8.5 become the session fields, and the symbol
// BAY000 with number 5 is expected as *BAY0005. Kind 1 raises no factor question, kind 5 does.
platform::vendor::TransAnfrageSatz Anfrage(const std::string& name, const std::string& symbol, int16_t art = 1)
{
    platform::vendor::TransAnfrageSatz a;
    a.name = name;
    a.transSymbol = symbol;
    a.eigenSymbol = "BAY000";
    a.eigenNummer = 5;
    a.art = art;
    a.startStunden = 9;
    a.dauerStunden = 8.5f;
    a.devisenFaktor = 100;
    a.stammdatenDa = true;
    return a;
}

// The preset of combination n as kombi.dat holds it: 09:00 for 8 hours, bars of 1, 4 and 8 hours.
tix::VorgabeSatz KombiVorgabe(int n)
{
    const std::string k = std::to_string(n);
    tix::VorgabeSatz v;
    v.Boersenplatz = 4;
    v.Ticker = v.Ordner = k + "KOMBI";
    v.Name = "Kombi " + k;
    v.Start = 9;
    v.Dauer = 8;
    v.Ticks = 1000;
    // Bar lengths sit at index 1 to 3. Each divides the 480 minutes of the session: 8, 2 and 1
    // bars per day.
    v.Intervall[1] = 60;
    v.Intervall[2] = 240;
    v.Intervall[3] = 480;
    v.Tage[1] = v.Tage[2] = v.Tage[3] = 10;
    v.GDStart = 100;
    v.BisTicker = "XX:KOMBI" + k;
    return v;
}

class NeuDateiRemoteTest : public vxtest::NeuDateiTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the globals are cleared, so that a preset name or
        // change list left by an earlier test can't steer this one.
        NeuDateiTest::SetUp();
        tix::VorgabeDateiname.clear();
        tix::VorgabePruefen = 0;
        tix::UmstellListe.clear();
        platform::vendor::ResetVendor();
        auto t = std::make_unique<TransAttrappe>();
        // The raw pointer is taken before ownership moves to the vendor layer. It is valid only as
        // long as that layer keeps the object, so tests must not install other services and go on
        // using it.
        trans = t.get();
        platform::vendor::SetzeVendorDienste(std::move(t));
    }
    void TearDown() override
    {
        NeuDateiTest::TearDown();
        platform::vendor::ResetVendor();
        tix::UmstellListe.clear();
        tix::VorgabeDateiname.clear();
    }
    TransAttrappe* trans = nullptr;
};

TEST(NeuDateiIntervallAnpassung, LengthsThatDivideStayOthersKeepTheirBarsPerDay)
{
    // The session grows from 480 to 540 minutes. 1 and 15 divide 540 and stay; 480 doesn't, but it
    // was one bar per day, and one bar of the new session is 540. Index 0 is not looked at, as its
    // 0 would otherwise count as a misfit.
    float a[4] = {0, 1, 15, 480};
    EXPECT_EQ(tix::PasseIntervalleAn(480, 540, a), 0);
    EXPECT_FLOAT_EQ(a[1], 1);
    EXPECT_FLOAT_EQ(a[2], 15);
    EXPECT_FLOAT_EQ(a[3], 540);

    float b[4] = {0, 1, 15, 60};
    // The result is the number of lengths that don't fit. 15 was 32 bars a day, which would now
    // need 15.625 minutes, and 60 was 8 bars, which would need 62.5. Such lengths are left
    // unchanged.
    EXPECT_EQ(tix::PasseIntervalleAn(480, 500, b), 2);  // 15 and 60 fit neither way
    EXPECT_FLOAT_EQ(b[2], 15);

    float c[4] = {0, 60, 240, 0};
    EXPECT_EQ(tix::PasseIntervalleAn(480, 540, c), 1);  // a length of 0 never fits
    // 240 was two bars of 480 minutes, and half of 540 is 270.
    EXPECT_FLOAT_EQ(c[2], 270);
}

TEST(NeuDateiTransLink, LinkTextIsSplitIntoTopicAndItemParts)
{
    std::string topic;
    std::vector<std::string> teile;
    // The part before the bar and the quote mark are dropped, and the topic comes back in
    // capitals. Item parts count from 1, so ETR is part 1 and Vol part 5.
    tix::FillTrans("bis|kurse!'ETR/BAY/Last/Zeit/Vol/Rest", topic, teile);
    EXPECT_EQ(topic, "KURSE!");
    ASSERT_GE(teile.size(), 6u);
    EXPECT_EQ(teile[1], "ETR");
    EXPECT_EQ(teile[5], "Vol");
    std::string t = "abc!";
    // The text is changed in place, so the caller's own string ends up in capitals.
    EXPECT_EQ(tix::F_TransHapl(t), 0);
    EXPECT_EQ(t, "ABC!");
}

TEST_F(NeuDateiRemoteTest, DropWithALineWithoutEqualsStopsAfterTheFirstRequest)
{
    trans->antworten = {Anfrage("Bayer", "ETR:BAY"), Anfrage("BASF", "ETR:BAS")};
    NeuDateiLogik d;
    d.Form_Load();
    int hinzu = 0;
    tix::TransAbarbeiten(d, "ETR:BAY=1\r\nohne Gleich\r\nETR:BAS=2", [&] { ++hinzu; });
    // The second line has no equals sign and ends the run, so the valid third line is never
    // requested.
    EXPECT_EQ(trans->anfragen, std::vector<std::string>{"ETR:BAY=1"});
    EXPECT_TRUE(Gemeldet("Bitte verwenden Sie nach Möglichkeit eines der Kursfelder !"));
    EXPECT_EQ(trans->gesendet, 0);  // the closing steps are skipped
    EXPECT_EQ(hinzu, 0);            // "1 Click Sofort" is off
    EXPECT_TRUE(Gemeldet(" 1.WP Stammdaten Bayerwurden angefordert..."));
    EXPECT_EQ(d.t(Feld::Text1), "ETRBAY");  // the name itself while no file has it
    EXPECT_EQ(d.t(Feld::Text2), "ETRBAY");
    EXPECT_EQ(d.t(Feld::Text3), "Bayer");
    EXPECT_EQ(d.t(Feld::Text17), "*BAY0005");
    EXPECT_EQ(d.t(Feld::Text22), "ETR:BAY");
    // Numbers reach the form as text with a leading blank in place of a sign, here and in the
    // request number below.
    EXPECT_EQ(d.t(Feld::Text5), " 9");
    EXPECT_EQ(d.t(Feld::Text6), " 8.5");
    EXPECT_EQ(d.Label26, " 1");
    EXPECT_EQ(trans->protokoll, (std::vector<std::string>{"Stammdaten sind da:Bayer", "Zeiten:  9  8.5"}));
}

TEST_F(NeuDateiRemoteTest, OneClickDropAddsEachSecurityAndSendsTheBufferedHistoryOnce)
{
    trans->antworten = {Anfrage("Bayer", "ETR:BAY"), Anfrage("BASF", "ETR:BAS")};
    // The second request gets a number but no master data, so it must be reported and passed over
    // without ending the drop.
    trans->antworten[1].stammdatenDa = false;
    trans->antworten.push_back(Anfrage("SAP", "ETR:SAP"));
    NeuDateiLogik d;
    d.Form_Load();
    d.Check6 = 1;
    std::vector<int16_t> puffernBeimHinzufuegen;
    // The callback stands for the add button and notes the buffering flag while the drop is
    // running. The line break at the end of the text must not count as one more line without an
    // equals sign.
    tix::TransAbarbeiten(d, "A=1\r\nB=2\r\nC=3\r\n",
                         [&] { puffernBeimHinzufuegen.push_back(platform::vendor::TransPuffern); });
    EXPECT_EQ(trans->anfragen.size(), 3u);
    EXPECT_EQ(puffernBeimHinzufuegen, (std::vector<int16_t>{1, 1}));  // Bayer and SAP
    EXPECT_TRUE(Gemeldet("Kein Erfolg der Stammdatenanforderung !"));
    EXPECT_TRUE(Gemeldet("Nun wird die Historie angefordert..."));
    EXPECT_EQ(trans->gesendet, 1);
    // Buffering has to be off again after the drop, otherwise later history requests would be held
    // back too.
    EXPECT_EQ(platform::vendor::TransPuffern, 0);
    EXPECT_EQ(tix::HinweisText, "");
    EXPECT_EQ(d.t(Feld::Text3), "SAP");
}

TEST_F(NeuDateiRemoteTest, AbortRequestEndsTheDropAfterTheCurrentLine)
{
    trans->antworten = {Anfrage("Bayer", "ETR:BAY"), Anfrage("BASF", "ETR:BAS"), Anfrage("SAP", "ETR:SAP")};
    trans->abbruchNach = 2;
    NeuDateiLogik d;
    d.Form_Load();
    tix::TransAbarbeiten(d, "A=1\r\nB=2\r\nC=3", {});
    // The abort is seen after the second line is finished, so the third is not requested.
    EXPECT_EQ(trans->anfragen.size(), 2u);
    EXPECT_EQ(trans->protokoll.back(), "ABBRUCH");
    EXPECT_EQ(platform::vendor::TransAbbruch, 0);
    // Unlike a line without an equals sign, an abort still runs the closing send. The flag is back
    // at 0, so the next drop isn't stopped by it.
    EXPECT_EQ(trans->gesendet, 1);
}

TEST_F(NeuDateiRemoteTest, CurrencyFactorAndOutsideSymbolsBecomeSafeValues)
{
    trans->antworten = {Anfrage("Euro/Dollar", "..\\FX:EUR/USD", 5), Anfrage("Yen", "FX:JPY", 5)};
    std::vector<std::string> prompts;
    // Answers are handed out front first, one per question: "1" for the first drop, "2.5" for the
    // second. A third question would find the list empty.
    std::vector<std::string> antworten = {"1", "2.5"};
    tix::SetEingabeHook([&](const std::string& prompt, const std::string& titel, const std::string& vorgabe) {
        prompts.push_back(prompt + "|" + titel + "|" + vorgabe);
        const std::string a = antworten.front();
        antworten.erase(antworten.begin());
        return a;
    });
    NeuDateiLogik d;
    d.Form_Load();
    tix::TransAbarbeiten(d, "A=1", {});
    // The question shows the factor 100 from the answer record and offers 1 as its default.
    EXPECT_EQ(prompts, std::vector<std::string>{"Multiplikationsfaktor für Devise Kurs: 100|Frage|1"});
    EXPECT_FLOAT_EQ(d.kursfaktor, 0);  // "1" gives no multiplier
    // The dropped symbol becomes a plain folder name inside the data folder.
    EXPECT_EQ(d.t(Feld::Text1), "FXEURUSD");

    trans->anfragen.clear();
    trans->antworten.erase(trans->antworten.begin());
    tix::TransAbarbeiten(d, "B=1", {});
    EXPECT_FLOAT_EQ(d.kursfaktor, 2.5f);
}


TEST_F(NeuDateiRemoteTest, RemoteChangeGivesAResultCodePerEntry)
{
    const int16_t a = NeuesWertpapier("EINS");  // 09:00 for 8 hours, bars of 60, 240 and 480 minutes
    // Set to -1 beforehand, so the check after the run can show that the change leaves no security
    // selected for editing.
    tix::AendernNr = -1;
    NeuDateiLogik d;
    d.Form_Load();
    int zu = 0;
    d.gf_wpc_startzeit = 9;
    d.gf_wpc_stunden = 8;
    // Entry 0 is a placeholder and -1 an entry to skip, and both come back untouched. The other
    // entries are replaced by their result code: the first already has these session times, and 77
    // doesn't exist.
    tix::UmstellListe = {0, a, -1, 77};
    tix::UmstellungAbarbeiten(d, [&] { ++zu; });
    EXPECT_EQ(tix::UmstellListe, (std::vector<int16_t>{0, tix::umstellung::KeineAenderung, -1,
                                                       tix::umstellung::Unauffindbar}));
    // The closing callback runs once for the whole list, not once per entry.
    EXPECT_EQ(zu, 1);
    EXPECT_EQ(tix::AendernNr, -1);

    // This is a session of 500 minutes. Bars of 60 minutes don't divide it, and keeping 8 bars a
    // day would need 62.5 minutes, so the change is refused and the stored 480 minutes stay.
    d.gf_wpc_stunden = 500.0f / 60.0f;  // 60 and 240 fit neither way
    tix::UmstellListe = {0, a};
    tix::UmstellungAbarbeiten(d, {});
    EXPECT_EQ(tix::UmstellListe[1], tix::umstellung::IntervalleFalsch);
    EXPECT_EQ(tix::WPTabelle[a].DauerMinuten, 480);
}

TEST_F(NeuDateiRemoteTest, RemoteChangeRebuildsWithAdaptedIntervals)
{
    const int16_t a = NeuesWertpapier("EINS");
    tix::AendernNr = -1;
    NeuDateiLogik d;
    d.Form_Load();
    d.gf_wpc_startzeit = 9;
    // Nine hours are 540 minutes: 60 still divides them and stays, 240 becomes 270 for two bars a
    // day, and 480 becomes 540 for one. The form fields and the stored tables must agree on these
    // values.
    d.gf_wpc_stunden = 9;
    tix::UmstellListe = {0, a};
    tix::UmstellungAbarbeiten(d, {});
    EXPECT_EQ(tix::UmstellListe[1], tix::umstellung::OK);
    EXPECT_EQ(d.t(Feld::Text19), " 60");
    EXPECT_EQ(d.t(Feld::Text20), " 270");
    EXPECT_EQ(d.t(Feld::Text21), " 540");
    EXPECT_EQ(tix::WPTabelle[a].DauerMinuten, 540);
    EXPECT_FLOAT_EQ(tix::IntervallTabelle[2][a].IntervallMinuten, 270);
    EXPECT_FLOAT_EQ(tix::IntervallTabelle[3][a].IntervallMinuten, 540);
}

TEST_F(NeuDateiRemoteTest, PresetAddCreatesTheSecurityOfKombiDat)
{
    const tix::VorgabeSatz v = KombiVorgabe(1);
    // The first record is an empty placeholder, since the presets proper start at index 1.
    tix::SchreibVorgabedatei("kombi.dat", {tix::VorgabeSatz{}, v});
    tix::VorgabeDateiname = "kombi.dat";

    tix::VorgabePruefen = 1;  // only chosen, the user adds
    NeuDateiLogik pruefen;
    pruefen.Form_Load();
    int zu = 0;
    // Element 0 holds the number of securities, which is also the index of the newest one. The
    // tests use it in both ways.
    const int16_t vorher = tix::WPAnzahl[0];
    tix::VorgabeAbarbeiten(pruefen, [&] { ++zu; });
    EXPECT_EQ(pruefen.Combo2[1].items(), std::vector<std::string>{"Kombi 1 1KOMBI"});
    EXPECT_EQ(pruefen.t(Feld::Text2), "1KOMBI");
    EXPECT_EQ(pruefen.t(Feld::Text4), "010190");
    // With the check flag set, the preset only fills the form: nothing is added and the dialog
    // isn't closed.
    EXPECT_EQ(tix::WPAnzahl[0], vorher);
    EXPECT_EQ(zu, 0);

    tix::VorgabePruefen = 0;
    NeuDateiLogik d;
    d.Form_Load();
    tix::VorgabeAbarbeiten(d, [&] { ++zu; });
    ASSERT_EQ(tix::WPAnzahl[0], vorher + 1) << ::testing::PrintToString(hinweise);
    // Only the leading characters are compared, so whatever follows them in the stored field
    // doesn't matter.
    EXPECT_EQ(tix::WPTabelle[tix::WPAnzahl[0]].Bezeichnung.substr(0, 7), "Kombi 1");
    EXPECT_EQ(tix::WPTabelle[tix::WPAnzahl[0]].LorbaneTicker.substr(0, 8), "XX:KOMBI");
    EXPECT_EQ(zu, 1);

    // Without the file nothing is added and the dialog stays open.
    tix::VorgabeDateiname = "fehlt.dat";
    NeuDateiLogik leer;
    leer.Form_Load();
    tix::VorgabeAbarbeiten(leer, [&] { ++zu; });
    EXPECT_EQ(leer.Combo2[1].count(), 0);
    EXPECT_EQ(tix::WPAnzahl[0], vorher + 1);
    EXPECT_EQ(zu, 1);
}

class NeuDateiTransAddTest : public NeuDateiRemoteTest {
protected:
    // Fills the form with an entry that can be added: 09:00 for 8 hours and bars that divide the
    // session. The label holds request number 7, which the history calls must pass on.
    void Felder(NeuDateiLogik& d, const std::string& name)
    {
        d.t(Feld::Text1) = name;
        d.t(Feld::Text2) = name;
        d.t(Feld::Text3) = name + " AG";
        d.t(Feld::Text5) = "9";
        d.t(Feld::Text6) = "8";
        d.t(Feld::Text7) = "1000";
        d.t(Feld::Text19) = "60";
        d.t(Feld::Text20) = "240";
        d.t(Feld::Text21) = "480";
        d.t(Feld::Text22) = "ETR:" + name;
        d.Label26 = " 7";
    }
};

TEST_F(NeuDateiTransAddTest, AddWithHistoryRequestsTicksAndEveryBarFile)
{
    tix::Datenquelle = 5;
    NeuDateiLogik d;
    d.Form_Load();
    Felder(d, "BAY");
    d.Check5 = 1;
    const int16_t vorher = tix::WPAnzahl[0];
    ASSERT_TRUE(tix::TransHinzufuegen(d)) << ::testing::PrintToString(hinweise);
    ASSERT_EQ(tix::WPAnzahl[0], vorher + 1);
    const int16_t wp = tix::WPAnzahl[0];
    ASSERT_EQ(trans->historie.size(), 4u);
    // The ticks come first, with a bar length of 0 and a count of 20000. The flag is 0 because no
    // drop is running to switch buffering on.
    EXPECT_EQ(trans->historie[0], std::make_tuple(7, 0, 20000, int16_t{0}));
    for (int16_t k = 1; k <= 3; ++k) {
        const tix::IntervallSatz& iv = tix::IntervallTabelle[k][wp];
        EXPECT_EQ(std::get<1>(trans->historie[k]), static_cast<int32_t>(iv.IntervallMinuten));
        // The count is the number of days the bar file can hold, but at least 10. With room for 40
        // bars at 8 a day, for example, the division gives 5 and 10 is requested.
        EXPECT_EQ(std::get<2>(trans->historie[k]), std::max<int32_t>(iv.Kapazitaet / iv.BarsJeTag, 10));
    }
    EXPECT_TRUE(Gemeldet("Das Wertpapier  7  wurde nun angelegt und die Historie wird im Hintergrund empfangen!"));
    EXPECT_EQ(trans->protokoll, std::vector<std::string>{"Historienanforderung Nummer  7"});
    EXPECT_EQ(d.Label24, "Nächstes Wertpapier bitte !");
    EXPECT_EQ(d.t(Feld::Text22), "");
}

TEST_F(NeuDateiTransAddTest, AddWithoutHistoryStillEmptiesTheTickersAndARefusedAddStops)
{
    tix::Datenquelle = 5;
    NeuDateiLogik d;
    d.Form_Load();
    Felder(d, "BAS");
    d.Check5 = 0;
    ASSERT_TRUE(tix::TransHinzufuegen(d)) << ::testing::PrintToString(hinweise);
    EXPECT_TRUE(trans->historie.empty());
    EXPECT_TRUE(Gemeldet("Das Wertpapier wurde nun angelegt!"));
    EXPECT_EQ(d.t(Feld::Text22), "");
    EXPECT_EQ(d.Label24, "Nächstes Wertpapier bitte !");

    // A marker text: if the label still shows it afterwards, the refused add stopped before the
    // closing steps that invite the next security.
    d.Label24 = "vorher";
    Felder(d, "SAP");
    d.t(Feld::Text22) = "";  // refused: no Trans symbol
    const int16_t vorher = tix::WPAnzahl[0];
    EXPECT_FALSE(tix::TransHinzufuegen(d));
    EXPECT_EQ(tix::WPAnzahl[0], vorher);
    EXPECT_EQ(d.Label24, "vorher");
}

// The callers' side of the protocol, through the dialog form shown modally on the offscreen
// platform with the extensions installed.
class NeuDateiAufruferTest : public NeuDateiRemoteTest {
protected:
    void SetUp() override
    {
        // The link and the cleared globals must be in place before the extensions are installed on
        // top of them.
        NeuDateiRemoteTest::SetUp();
        tix::InstalliereNeuDateiErweiterungen();
    }
    void TearDown() override
    {
        // The handlers are global too, so they are emptied here to keep the extensions out of
        // dialogs opened by other tests.
        tix::NeuDateiHandler() = {};
        NeuDateiRemoteTest::TearDown();
    }
};

TEST_F(NeuDateiAufruferTest, SessionChangerGetsItsResultCodes)
{
    const int16_t a = NeuesWertpapier("EINS");
    const int16_t b = NeuesWertpapier("ZWEI");
    // The codes come back in the positions of the entries, with the leading 0 and the -1 kept. Two
    // real changes in one list also show that the first leaves nothing behind that disturbs the
    // second.
    const auto codes = tix::SitzungszeitenUmstellen({0, a, -1, b, 42}, 9, 9);
    EXPECT_EQ(codes, (std::vector<int16_t>{0, tix::umstellung::OK, -1, tix::umstellung::OK,
                                           tix::umstellung::Unauffindbar}));
    EXPECT_EQ(tix::WPTabelle[a].DauerMinuten, 540);
    EXPECT_EQ(tix::WPTabelle[b].DauerMinuten, 540);
}

TEST_F(NeuDateiAufruferTest, CombinationWindowAddsThroughKombiDat)
{
    const tix::VorgabeSatz v = KombiVorgabe(2);
    const int16_t vorher = tix::WPAnzahl[0];
    tix::KombiVorgabeAnlegen(v, 0);
    ASSERT_EQ(tix::WPAnzahl[0], vorher + 1);
    EXPECT_EQ(tix::WPTabelle[tix::WPAnzahl[0]].Bezeichnung.substr(0, 7), "Kombi 2");
    // The file name and the flag are the way the preset reaches the dialog. Both must be cleared
    // afterwards, or the next dialog opened would pick up the same preset.
    EXPECT_EQ(tix::VorgabeDateiname, "");
    EXPECT_EQ(tix::VorgabePruefen, 0);
}

TEST_F(NeuDateiAufruferTest, MainWindowDropRunsInTheHiddenDialog)
{
    // The result is the index of the security added, or 0 if there is none. Text without an equals
    // sign is turned away before a request is sent.
    EXPECT_EQ(tix::TransDropHauptfenster("kein Kursfeld"), 0);
    EXPECT_TRUE(Gemeldet("Bitte verwenden Sie nach Möglichkeit eines der Kursfelder !"));
    EXPECT_TRUE(trans->anfragen.empty());

    tix::Datenquelle = 5;
    trans->antworten = {Anfrage("Bayer", "ETR:BAY")};
    const int16_t vorher = tix::WPAnzahl[0];
    const int16_t neu = tix::TransDropHauptfenster("ETR:BAY=1");
    ASSERT_EQ(tix::WPAnzahl[0], vorher + 1) << ::testing::PrintToString(hinweise);
    EXPECT_EQ(neu, tix::WPAnzahl[0]);
    EXPECT_EQ(tix::WPTabelle[neu].Bezeichnung.substr(0, 5), "Bayer");
    EXPECT_EQ(tix::TransDropAktiv, 0);
    // History of the ticks and the three bar files, buffered during the drop and sent once.
    EXPECT_EQ(trans->historie.size(), 4u);
    // The same add as in the direct test, but here the flag is 1: the drop holds the history
    // requests back and releases them with one send at the end.
    EXPECT_EQ(std::get<3>(trans->historie[0]), 1);
    EXPECT_EQ(trans->gesendet, 1);
}

}  // namespace neu_datei_remote_tests

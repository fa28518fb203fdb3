// The b.i.s transfer link against a hand-fed transfer library: exchange letters and security
// codes, request blocks byte by byte, the reply reader's lines and master data, data replies
// into files (ticks as records turned into a tick file, ticks as text, interval bars), the
// driver's waits end to end, and the request log.
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/reader_damage.h"
#include "core/protocol_log.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/testing/modal_closer.h"
#include "feeds/transfer/btrans_fenster.h"
#include "feeds/transfer/trans_anfragen.h"
#include "feeds/transfer/trans_antworten.h"
#include "feeds/transfer/trans_boersen.h"
#include "feeds/transfer/trans_prot.h"
#include "feeds/transfer/trans_treiber.h"
#include "feeds/transfer/trans_zeit.h"
#include "formats/qvt_satz.h"
#include "platform/vendor/trans_link.h"
#include "platform/vendor/vendor_lookup.h"

#include <QCoreApplication>
#include <QListWidget>

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

namespace pv = platform::vendor;
using Bytes = std::vector<uint8_t>;

// Little-endian, low byte first: 27 becomes 1B 00 and -1 becomes FF FF. The block offsets used
// further down rely on exactly two bytes being added.
void le16(Bytes& b, int16_t v)
{
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF));
}
void le32(Bytes& b, uint32_t v)
{
    // Shifting the value instead of copying its memory fixes the order as lowest byte first,
    // whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void lef(Bytes& b, float f)
{
    uint32_t u;
    // Copies the bit pattern, not the number: 1.0f goes out as 00 00 80 3F. A plain cast to
    // uint32_t would send 1 instead.
    std::memcpy(&u, &f, 4);
    le32(b, u);
}
// Writes a field of exactly n bytes: shorter text is filled up with zeros, longer text is cut and
// then has no closing zero. Zero bytes inside t are passed on as they are, which the master reply
// test needs for its "BA\0S".
void text(Bytes& b, const std::string& t, size_t n)
{
    for (size_t i = 0; i < n; ++i) b.push_back(i < t.size() ? static_cast<uint8_t>(t[i]) : 0);
}

// The 12-byte head shared by requests and replies: 2 bytes, 4 zero bytes, the request number at
// offset 6 and the block id at offset 10. Nummer() and FakeTrans::Text() depend on these offsets,
// so a change here must be made there too.
Bytes Kopf(int32_t nr, int16_t id)
{
    Bytes b;
    le16(b, 27);
    le32(b, 0);
    le32(b, static_cast<uint32_t>(nr));
    le16(b, id);
    return b;
}

// One security of a master reply. The tests fill it by position, so the order of the members must
// stay as it is.
struct Eintrag {
    int16_t land = 49;
    int32_t wpk = 0;
    int16_t typ = 1;
    std::string symbol, name, isin, awkn;
};

// Builds a master reply of 12 head bytes, 2 count bytes and 87 bytes per entry
// (2+4+2+4+2+9+41+13+10). Two entries make 12 + 2 + 2 * 87 = 188 bytes, the size the master reply
// test checks.
Bytes BtrAntwort(int32_t nr, const std::vector<Eintrag>& e, int16_t id = 51)
{
    Bytes b = Kopf(nr, id);
    le16(b, 99);  // the count is not read
    for (const Eintrag& x : e) {
        le16(b, 0);
        le32(b, 0);
        le16(b, x.land);
        le32(b, static_cast<uint32_t>(x.wpk));
        le16(b, x.typ);
        text(b, x.symbol, 9);
        text(b, x.name, 41);
        text(b, x.isin, 13);
        text(b, x.awkn, 10);
    }
    return b;
}

// One record of a data reply, 24 bytes on the wire. summe is the day's running volume, from which
// the written volumes are formed as differences; menge is the size of the record itself. Filled by
// position, so the order counts.
struct Satz {
    uint32_t zeit = 0;
    float kurs = 0, menge = 0, summe = 0, ask = 0, bid = 0;
};

// Builds a data reply: 25 bytes before the records, then 24 per record. mehr = 1 announces further
// data, which can make the driver send a follow-up request. A negative anzahl writes the true
// record count; a value from 0 up is written as given, so a test can announce 5 records and
// deliver 1.
Bytes DatenAntwort(int32_t nr, uint8_t mehr, const std::vector<Satz>& s, int16_t anzahl = -1)
{
    Bytes b = Kopf(nr, 19);
    b.push_back(mehr);
    le16(b, 7);
    le32(b, 8);
    le16(b, 0);
    le16(b, 0);
    le16(b, anzahl >= 0 ? anzahl : static_cast<int16_t>(s.size()));
    for (const Satz& x : s) {
        le32(b, x.zeit);
        lef(b, x.kurs);
        lef(b, x.menge);
        lef(b, x.summe);
        lef(b, x.ask);
        lef(b, x.bid);
    }
    return b;
}

// Uses the driver's own conversion, so expected times agree with it by construction. The fixed
// number 3404151360 in the data request test is what pins the conversion itself.
uint32_t Zeit(int j, int m, int t, int h, int mi, int s)
{
    return static_cast<uint32_t>(tix::Trans_Machdatum(static_cast<int16_t>(j), static_cast<int16_t>(m),
                                                      static_cast<int16_t>(t), static_cast<int16_t>(h),
                                                      static_cast<int16_t>(mi), static_cast<int16_t>(s)));
}

// The transfer library as tests feed it: every write is kept, replies wait in a queue (a
// reply may be a bare result code), and a reaction to writes can queue the answer.
class FakeTrans : public pv::TransQuelle {
public:
    // What one read returns. A block that isn't empty wins; code counts only when block is empty.
    struct Antwort {
        int32_t code = 0;
        Bytes block;
    };
    // Channel and copied bytes of the writes in the order they came. Master requests arrive on
    // channel 0, data requests on channel 2.
    std::vector<std::pair<int32_t, Bytes>> geschrieben;
    std::vector<int32_t> inits;
    std::deque<Antwort> antworten;
    int32_t initErgebnis = 1000;  // 1000: the slot itself
    std::function<void(int32_t kanal, const Bytes& block)> beimSchreiben;

    int32_t InitTrans(int32_t k, int32_t) override
    {
        inits.push_back(k);
        return initErgebnis == 1000 ? k : initErgebnis;
    }
    int32_t TransSchliessen(int32_t, int32_t) override { return 0; }
    int32_t TransSchreiben(int32_t k, const uint8_t* b, int32_t n) override
    {
        // The block is stored before the reaction runs, so the reaction can read the request
        // number from it. It gets a reference into geschrieben, so it must not trigger another
        // write while it still uses the block: a growing vector would move the element.
        geschrieben.emplace_back(k, Bytes(b, b + n));
        if (beimSchreiben) beimSchreiben(k, geschrieben.back().second);
        return n;
    }
    int32_t TransLesen(int32_t, uint8_t* p, int32_t kap) override
    {
        // 0 means nothing is waiting; the reader then ends its pass without a log line.
        if (antworten.empty()) return 0;
        Antwort a = antworten.front();
        antworten.pop_front();
        // A bare code is returned without touching the buffer, as the library does for results
        // that carry no data.
        if (a.block.empty()) return a.code;
        // Cut to the caller's buffer, so a long block can't be written past its end. The rest of
        // the block is lost, since the answer has already left the queue.
        const auto n = std::min<size_t>(a.block.size(), static_cast<size_t>(kap));
        std::memcpy(p, a.block.data(), n);
        return static_cast<int32_t>(n);
    }
    void Block(Bytes b) { antworten.push_back({0, std::move(b)}); }
    void Code(int32_t c) { antworten.push_back({c, {}}); }
    // The request text after the 12-byte head. The closing zero byte stays in, which is why the
    // expected strings end in '\0'. at() throws if there was no write number i, so a missing
    // request shows up as a failed test.
    std::string Text(size_t i) const
    {
        const Bytes& b = geschrieben.at(i).second;
        return std::string(b.begin() + 12, b.end());
    }
};

// Reads the request number back from offset 6, low byte first, so an answer can be addressed to
// the request just written. The top byte is shifted as unsigned to keep the shift out of the sign
// bit of an int.
int32_t Nummer(const Bytes& b)
{
    return static_cast<int32_t>(b[6] | (b[7] << 8) | (b[8] << 16) | (static_cast<uint32_t>(b[9]) << 24));
}

class TransLinkTest : public vxtest::QuoteFolderTest {
protected:
    // Not owned: SetUp hands the object over and keeps this pointer to feed and inspect it. It
    // must not be used after TearDown has replaced the source.
    FakeTrans* dll = nullptr;
    std::vector<std::string> hinweise;
    feedtest::ModalSchliesser schliesser;

    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        auto f = std::make_unique<FakeTrans>();
        // The pointer has to be taken before the move in the next line; afterwards f is null.
        dll = f.get();
        pv::SetzeTransQuelle(std::move(f));
        // Empties the request tables as well, so the first request of a test gets number 1. Many
        // tests write that number directly into their replies or use it as an index.
        tix::ResetTransLink();
        tix::ResetTransProtokoll();
        tix::ProtokollListe(3).clear();
        // The hook holds this fixture's address, so TearDown has to remove it before the fixture
        // is destroyed.
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    }
    void TearDown() override
    {
        // The pumps set by tests call the driver's timer. They go first, so that nothing reads
        // from the library while it is being taken away.
        core::SetEventPump(nullptr);
        tix::SetHinweisHook(nullptr);
        pv::SetzeTransQuelle(nullptr);
        pv::ResetVendor();
        tix::ResetTransLink();
        tix::ResetTransProtokoll();
        QuoteFolderTest::TearDown();
    }
    const std::vector<std::string>& prot() const { return tix::TransProtokoll().List1; }
    // The log lines without their time of day.
    std::vector<std::string> protTexte() const
    {
        std::vector<std::string> v;
        // The time stamp "09:05:03" takes 8 characters and the text follows without a blank.
        // substr throws for a shorter line, so the log must keep that form.
        for (const std::string& z : prot()) v.push_back(z.substr(8));
        return v;
    }
    bool ProtHat(const std::string& t) const
    {
        // Compares whole lines, not parts of them: a line with further text behind t isn't found.
        const auto v = protTexte();
        return std::find(v.begin(), v.end(), t) != v.end();
    }
    // A data request as the driver makes it.
    int32_t Daten(const std::string& art, const std::string& intervall, const std::string& datei, int32_t ticks = 0)
    {
        // Takes a new slot and fills it but sends nothing. Replies fed with the number k find the
        // request, so writes seen later are follow-ups made by the reader.
        const int32_t k = tix::Trans_NeueDatenAnfrage();
        tix::TransDatenAnfrageSatz& d = tix::TransDatenAnfragen[static_cast<size_t>(k)];
        d.AnfrageNr = k;
        d.Art = art;
        d.Intervall = intervall;
        d.Datei = folder() + datei;
        d.Symbol = "XABC";
        d.Aktiv = 1;
        // Starts at 1 and is 0 after the first block of the two-block tick test, whose file then
        // holds the ticks of both blocks.
        d.Loeschen = 1;
        d.Tickanzahl = ticks;
        d.Boerse = "5";
        d.Nummer = "123456";
        d.Monat = "0";
        d.Strike = "0";
        return k;
    }
    // Request numbers are used as the index directly, so the first request stands at 1.
    tix::TransDatenAnfrageSatz& D(int32_t k) { return tix::TransDatenAnfragen[static_cast<size_t>(k)]; }
    // One reading pass of the driver. It goes on over several waiting blocks until the queue is
    // empty or a code such as -2 ends it, so one call can finish a request that needs two replies.
    void Lies() { tix::Trans_check(tix::ProtokollListe(3)); }
    // Exchange 5 (number 40), securities number 123456.
    static tix::TransSymbolSatz Xetra123456()
    {
        tix::TransSymbolSatz w;
        w.Boersennummer = 40;
        w.Hapl = 5;
        w.Wpk = 123456;
        return w;
    }
};

// ---- exchange letters and security codes

TEST_F(TransLinkTest, ExchangeLettersAndTickersBothWays)
{
    // Exchange letters count in base 26 without a zero digit, A = 1 to Z = 26: AR is 1 * 26 + 18 =
    // 44 and JZ is 10 * 26 + 26 = 286. The pairs sit on the edges where the number of letters or
    // the first letter changes (26/27, 52/53).
    const std::pair<int, const char*> buchstaben[] = {{1, "A"}, {5, "E"}, {26, "Z"}, {27, "AA"},
                                                      {44, "AR"}, {52, "AZ"}, {53, "BA"}, {286, "JZ"}};
    for (const auto& [code, text] : buchstaben) {
        EXPECT_EQ(tix::Trans_HaplBuchstaben(code), text);
        EXPECT_EQ(tix::Trans_BuchstabenHapl(text), code) << text;
    }
    EXPECT_EQ(tix::Trans_HaplAusTicker("JZ:1"), 286);
    EXPECT_EQ(tix::Trans_HaplAusTicker(""), 0);

    int16_t hapl = 0, mc = 0, strike = 0;
    int32_t wpk = 0;
    tix::Trans_TickerZerlegen("E:123456", hapl, wpk, mc, strike);
    EXPECT_EQ(hapl, 5);
    EXPECT_EQ(wpk, 123456);
    EXPECT_EQ(mc, 0);
    EXPECT_EQ(strike, 0);
    EXPECT_EQ(tix::Trans_HaplnachWpk(5, 123456, 0, 0), "E:123456");

    // The letter exchange 44: two letters and a strike.
    tix::Trans_TickerZerlegen("AR:123456AB100", hapl, wpk, mc, strike);
    EXPECT_EQ(hapl, 44);
    EXPECT_EQ(wpk, 123456);
    // Both letters are packed into one 16-bit value, the first in the high byte: 65 * 256 + 66 =
    // 16706. The digits behind them are the strike.
    EXPECT_EQ(mc, 16706);
    EXPECT_EQ(strike, 100);
    EXPECT_EQ(tix::Trans_HaplnachWpk(44, 123456, 16706, 100), "AR:123456AB100");

    // A 16-bit word seen as signed: 40000 - 65536 = -25536, and the way back gives 40000 again
    // with the blank kept for the sign. 70000 doesn't fit into 16 bits and gives 0.
    EXPECT_EQ(tix::Trans_TextWort("40000"), -25536);
    EXPECT_EQ(tix::Trans_WortText(-25536), " 40000");
    EXPECT_EQ(tix::Trans_TextWort("70000"), 0);
    for (const char* n : {"997290", "99729", "997"}) EXPECT_EQ(tix::Trans_Notiz256(n), 1) << n;
    EXPECT_EQ(tix::Trans_Notiz256("123456"), 0);
}

TEST_F(TransLinkTest, ContractCodesFollowTheMonthRule)
{
    // The expected codes depend on today's date. With 14 May 2024 fixed, June still lies ahead in
    // this year while March has passed and moves to the next.
    core::clock::SetFixed(core::DateSerial(2024, 5, 14) + 0.5, 1000000);
    struct Fall {
        const char* code;
        int16_t jahrform;
        int16_t mc, strike;
    };
    // The code is 12 * year offset + month, with offset 4 for 2024: June gives 48 + 6 = 54, March
    // of the next year 60 + 3 = 63 and June 2033 156 + 6 = 162. The letter P adds 120, so P06 is
    // 174. With jahrform 1 the first digit after the letter is the year, and the two after it the
    // month.
    const Fall faelle[] = {
        {"123456F06", 0, 54, 0},     // this year's June
        {"123456F03", 0, 63, 0},     // March has passed: next year
        {"123456P06150", 0, 174, 150},
        {"123456C05200", 0, 53, 200},
        {"123456F406", 1, 54, 0},    // year form: 2024
        {"123456F306", 1, 162, 0},   // year digit 3 lies before 2024: 2033 (offset 13)
        {"123456", 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        int16_t mc = 0, strike = 0;
        int32_t wpk = 0;
        tix::Trans_CodeZerlegen(5, f.code, mc, strike, wpk, f.jahrform);
        EXPECT_EQ(wpk, 123456) << f.code;
        EXPECT_EQ(mc, f.mc) << f.code;
        EXPECT_EQ(strike, f.strike) << f.code;
    }
    // The way back picks the letter from code and strike: 174 is above the P offset, 53 with a
    // strike gives C, and 54 without a strike gives F. A code of 300 matches no contract, so just
    // the plain number remains.
    EXPECT_EQ(tix::Trans_HaplnachWpk(5, 123456, 174, 150), "E:123456P06150");
    EXPECT_EQ(tix::Trans_HaplnachWpk(5, 123456, 54, 0), "E:123456F06");
    EXPECT_EQ(tix::Trans_HaplnachWpk(5, 123456, 53, 200), "E:123456C05200");
    EXPECT_EQ(tix::Trans_HaplnachWpk(5, 123456, 300, 0), "E:123456");
}

TEST_F(TransLinkTest, ExchangeTableAndDroppedLinks)
{
    // The comment line and the blank line make no record, so three remain. The records differ in
    // how many fields they have, to show what short lines get.
    writeFile("Trans_Hapl.dat", "' Boersen\r\n5;40;XETRA;Xetra\r\n\r\n44;70;EUREX;Eurex;9;\r\n5;41;XETRA2\r\n");
    tix::LiesTransHapl();
    ASSERT_EQ(tix::TransHaplAnzahl, 3);
    // The 9 is read from the line; its empty sixth field gives 12. Record 1 ends after four fields
    // and gets 8 in Zahl1.
    EXPECT_EQ(tix::TransHapl[2].Zahl1, 9.0f);
    EXPECT_EQ(tix::TransHapl[2].Zahl2, 12.0f);
    EXPECT_EQ(tix::TransHapl[1].Zahl1, 8.0f);
    EXPECT_EQ(tix::Trans_HaplNummer(5), 40);  // the first record
    EXPECT_EQ(tix::Trans_HaplName(5), "XETRA2");  // the last record
    EXPECT_EQ(tix::Trans_NameHapl("EUREX"), 44);
    EXPECT_EQ(tix::Trans_NameHapl("eurex"), 0);

    tix::TransSymbolSatz s;
    // The exchange name stands between "|" and "!", the security behind it. The "'ID:" in front is
    // dropped, and the name is turned into code 5 and number 40 through the table loaded above.
    tix::Trans_DDELinkZerlegen("bis|XETRA!'ID:123456", s);
    EXPECT_EQ(s.Hapl, 5);
    EXPECT_EQ(s.Boersennummer, 40);
    EXPECT_EQ(s.Wpk, 123456);
    EXPECT_EQ(s.Kennung, "123456");
    // An item of several parts separated by slashes is no securities number. The exchange is still
    // taken, and the values of the previous link must not remain in the reused s.
    tix::Trans_DDELinkZerlegen("bis|EUREX!1/2/3/4/5", s);
    EXPECT_EQ(s.Hapl, 44);
    EXPECT_EQ(s.Boersennummer, 70);
    EXPECT_EQ(s.Wpk, 0);
    EXPECT_EQ(s.Kennung, "");
    // An exchange that isn't in the table gives code 0 but doesn't spoil the number behind it.
    tix::Trans_DDELinkZerlegen("bis|UNBEKANNT!777", s);
    EXPECT_EQ(s.Hapl, 0);
    EXPECT_EQ(s.Wpk, 777);
}

TEST_F(TransLinkTest, MissingExchangeTableLeavesItEmpty)
{
    // The fixture's folder holds no table here. Loading then shows a notice instead of failing,
    // and lookups in the empty table answer 0 or an empty text.
    tix::LiesTransHapl();
    EXPECT_EQ(tix::TransHaplAnzahl, 0);
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back(), "Die Datei Trans_hapl.dat fehlt !");
    EXPECT_EQ(tix::Trans_HaplNummer(5), 0);
    EXPECT_EQ(tix::Trans_HaplName(5), "");
}

// ---- request blocks

TEST_F(TransLinkTest, MasterRequestIsAThirtyByteBlock)
{
    tix::TransSymbolSatz w = Xetra123456();
    int32_t n = 0;
    tix::Trans_StammRequest(w, n);
    ASSERT_EQ(n, 1);
    ASSERT_EQ(dll->geschrieben.size(), 1u);
    EXPECT_EQ(dll->geschrieben[0].first, 0);
    // Kopf puts 27 into the first two bytes, but a request carries the driver's slot there, so the
    // first byte is replaced. 12 head bytes, 17 characters and the closing zero make the 30 bytes.
    Bytes erwartet = Kopf(1, 51);
    erwartet[0] = static_cast<uint8_t>(tix::TransSlot);
    for (char c : std::string("21;40;-1;1;123456")) erwartet.push_back(static_cast<uint8_t>(c));
    erwartet.push_back(0);
    EXPECT_EQ(dll->geschrieben[0].second, erwartet);
    EXPECT_EQ(dll->geschrieben[0].second.size(), 30u);
    // The first request opens both slots, the data slot before slot 0.
    EXPECT_EQ(dll->inits, (std::vector<int32_t>{tix::TransDatenSlot, 0}));

    // Without a securities number the code text goes out.
    w.Wpk = 0;
    w.Kennung = "DE0001";
    tix::Trans_StammRequest(w, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(dll->Text(1), std::string("21;40;-1;1;DE0001") + '\0');
}

TEST_F(TransLinkTest, DataRequestTextAndItsBookkeeping)
{
    const double von = tix::Trans_MachdatumAusZeit(static_cast<float>(core::DateSerial(2004, 3, 5)));
    // Pins the time format to a known number. The cast to float loses nothing, since a day serial
    // such as 38051 is far below the limit up to which a float holds whole numbers exactly.
    EXPECT_EQ(von, 3404151360.0);
    const int32_t k = Daten("1", "15", "XABC15.asc");
    D(k).Von = core::StrTrim(von);
    D(k).Bis = "3404239200";
    D(k).Bereiche = " 1; 2;";
    D(k).ErsterSatz = 1;
    D(k).LetzterSatz = 2;
    // The second argument decides on the bookkeeping of records already written: 1 keeps Bereiche
    // as a further block needs it, 0 clears it together with ErsterSatz and LetzterSatz, as the
    // second call below shows.
    tix::Trans_ProcessDatenRequest(k, 1);
    ASSERT_EQ(dll->geschrieben.size(), 1u);
    EXPECT_EQ(dll->geschrieben[0].first, 2);
    // The fields are Art, Boerse, Nummer, Monat, Strike, Von, Bis and Intervall. They go out as
    // the texts stored in the request, without being formatted again.
    EXPECT_EQ(dll->Text(0), std::string("1;5;123456;0;0;3404151360;3404239200;15") + '\0');
    EXPECT_EQ(dll->geschrieben[0].second[10], 19);
    EXPECT_EQ(D(k).Bereiche, " 1; 2;");  // kept
    EXPECT_EQ(tix::TransShapeFarbe, tix::kTransBlau);
    // A missing target file is logged, and the request still goes out.
    const auto log = logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& z) {
        return z.find("F:Trans_ProcessDatenRequest ") != std::string::npos;
    }));

    D(k).Von = " 77";  // a follow-up written in sign-blank form keeps its blank
    tix::Trans_ProcessDatenRequest(k, 0);
    EXPECT_EQ(D(k).Bereiche, "");
    EXPECT_EQ(D(k).ErsterSatz, 0);
    EXPECT_EQ(D(k).LetzterSatz, 0);
    EXPECT_EQ(dll->Text(1), std::string("1;5;123456;0;0; 77;3404239200;15") + '\0');
}

TEST_F(TransLinkTest, SlotResultsAreNamedAndShown)
{
    dll->initErgebnis = -2;
    // -2 means no connection was made, so the user gets a notice besides the log line. -3, tested
    // below, means the slot is already connected, which counts as success and is logged without a
    // notice.
    EXPECT_EQ(tix::XTrans_init(7, 0), -2);
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back(), "Slot 7Zu viele Verbindungen mit Transdll!");
    EXPECT_EQ(logLines().back().substr(9), "XTrans_init ( 7 0) ->-2 Zu viele Verbindungen");
    dll->initErgebnis = -3;
    hinweise.clear();
    tix::XTrans_init(7, 0);
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(logLines().back().substr(9), "XTrans_init ( 7 0) ->-3 Bereits verbunden - ok");
}

// ---- the reply reader

TEST_F(TransLinkTest, ReaderLinesForShortAndUnhandledBlocks)
{
    // A result between 1 and 11 bytes can't hold a head and is logged as a short block. A reply of
    // exactly 12 bytes is logged with its id, since it has no content to work on.
    dll->Code(7);
    dll->Block(Kopf(1, 19));
    Bytes strom = Kopf(0, 3006);
    strom.push_back(0);
    dll->Block(strom);
    // Id 33 is taken without a log line, so five blocks and codes before the -2 leave four lines.
    Bytes kurs = Kopf(0, 33);
    kurs.resize(40);
    dll->Block(kurs);
    Bytes anders = Kopf(0, 99);
    anders.push_back(1);
    dll->Block(anders);
    dll->Code(-2);
    dll->Block(Kopf(0, 99));  // after the end of the pass: stays waiting
    Lies();
    EXPECT_EQ(tix::ProtokollListe(3).lines(),
              (std::vector<std::string>{"Kurzer Block  7", "12erBLock DataId= 19", "ISSERVERDATASTREAM", "DataId= 99"}));
    EXPECT_EQ(dll->antworten.size(), 1u);
    // Nothing waiting: the pass ends without a line.
    dll->antworten.clear();
    Lies();
    EXPECT_EQ(tix::ProtokollListe(3).count(), 4);
}

TEST_F(TransLinkTest, MasterReplyFillsTheRequestWithItsLastEntry)
{
    int32_t n = 0;
    tix::Trans_StammRequest(Xetra123456(), n);
    // The explicit length 4 is needed, because building the string from the literal alone would
    // stop at the zero byte. The log then shows "BAS".
    const Bytes b = BtrAntwort(n, {{49, 111, 1, std::string("BA\0S", 4), "BASF SE", "DE000BASF111", "123456"},
                                   {49, 123456, 5, "BAS2", "BASF Zwei", "DE000BASF112", "999"}});
    ASSERT_EQ(b.size(), 188u);
    dll->Block(b);
    Lies();
    // Both entries belong to one request and are stored one after the other, so the last one
    // stays. Its ticker is formed from the exchange of the request (5 = E) and the number in the
    // reply.
    const tix::TransAnfrageSatz& a = tix::TransAnfragen[1];
    EXPECT_EQ(a.Beantwortet, 1);
    EXPECT_EQ(a.Wertpapier.Symbol, "BAS2");
    EXPECT_EQ(a.Wertpapier.Name, "BASF Zwei");
    EXPECT_EQ(a.Wertpapier.Wpk, 123456);
    EXPECT_EQ(a.Wertpapier.TransTicker, "E:123456");
    const auto t = protTexte();
    EXPECT_EQ(std::count(t.begin(), t.end(), "Symbol:BAS"), 1);  // zero bytes inside are skipped
    EXPECT_EQ(std::count(t.begin(), t.end(), "QV:E:111"), 1);
    // Only the first entry's AWKN holds the asked number: one summary line.
    const auto summen = std::count_if(t.begin(), t.end(), [](const std::string& z) { return z.rfind("Land:", 0) == 0 && z.size() > 8; });
    EXPECT_EQ(summen, 1);
    EXPECT_TRUE(ProtHat("Land: 49 HAPL: 5 WPK: 111 Symbol:BAS Name:BASF SE ISIN:DE000BASF111 AWKN:123456"));

    // A reply nobody asked for stores nothing and leaves the record-less lines.
    tix::ResetTransProtokoll();
    // Request 77 doesn't exist, so no exchange is known and no ticker line can be formed. The
    // entry's own fields are logged all the same, and request 1 keeps its data.
    dll->Block(BtrAntwort(77, {{1, 5, 1, "X", "Y", "Z", "W"}}));
    Lies();
    EXPECT_TRUE(ProtHat("WPK: 5"));
    EXPECT_FALSE(ProtHat("QV:E:5"));
    EXPECT_EQ(tix::TransAnfragen[1].Wertpapier.Wpk, 123456);
}

// ---- data replies

TEST_F(TransLinkTest, TickRecordsInTwoBlocksBecomeOneTickFileInTimeOrder)
{
    const int32_t k = Daten("0", "0", "XABC0.qvt", 500);
    const uint32_t t0 = Zeit(2024, 3, 4, 9, 0, 0);
    // The library sends the newest ticks first; tick j (time order) has cumulative volume 100 + 2j.
    const auto satz = [t0](int j) {
        const float kurs = 10.0f + 0.01f * static_cast<float>(j);
        return Satz{t0 + static_cast<uint32_t>(j), kurs, 2.0f, 100.0f + 2.0f * static_cast<float>(j), kurs + 0.01f,
                    kurs - 0.01f};
    };
    std::vector<Satz> neu, alt;
    for (int j = 499; j >= 250; --j) neu.push_back(satz(j));
    for (int j = 249; j >= 0; --j) alt.push_back(satz(j));
    dll->Block(DatenAntwort(k, 1, neu));
    Lies();
    ASSERT_EQ(dll->geschrieben.size(), 1u);  // the follow-up asks for the time before tick 250
    EXPECT_EQ(D(k).Von, "0");
    // Ticks are fetched backwards: the oldest received tick is t0 + 250, so the next request ends
    // one second earlier at t0 + 249 and starts at 0. Asking up to t0 + 250 would bring that tick
    // a second time.
    EXPECT_EQ(D(k).Bis, core::Str(static_cast<double>(t0 + 249)));
    EXPECT_EQ(D(k).Loeschen, 0);
    EXPECT_EQ(D(k).Fertig, 0);
    dll->Block(DatenAntwort(k, 1, alt));
    Lies();
    // The second block still announces more data, but 250 + 250 records reach the 500 asked for,
    // and that ends the request.
    EXPECT_EQ(dll->geschrieben.size(), 1u);  // 500 ticks reached: no third request
    EXPECT_EQ(D(k).Fertig, 1);
    // First and last record of the blocks, the block written last in front. Going through the
    // ranges in this order and backwards within each gives the ticks from oldest to newest.
    EXPECT_EQ(D(k).Bereiche, " 251; 500; 1; 250;");

    // A tick file starts with two 24-byte records, one of zeros and one with the name. Tick j
    // therefore stands at byte 24 * (j + 2).
    std::string erwartet(24, '\0');
    erwartet += formats::QvtNamensSatz("XABC");
    for (int j = 0; j < 500; ++j) {
        const Satz s = satz(j);
        std::string d, z;
        double dz = 0;
        tix::Trans_DatumundZeit(s.zeit, d, z, dz);
        std::array<uint8_t, 24> out{};
        // The file holds volume differences: the running volume 100 + 2j grows by 2 per tick, and
        // the first tick has no predecessor and keeps its whole 100. Bid comes before ask here,
        // the other way round than on the wire.
        formats::PackQvtSatz({s.kurs, j == 0 ? 100.0f : 2.0f, dz, s.bid, s.ask}, out);
        erwartet.append(reinterpret_cast<const char*>(out.data()), 24);
    }
    EXPECT_EQ(readFile("XABC0.qvt"), erwartet);
    EXPECT_TRUE(ProtHat("Tickdatei umdrehen " + folder() + "XABC0.qvt_"));
}

TEST_F(TransLinkTest, TickFileTurnsEachBlockRangeNewestLast)
{
    const int32_t k = Daten("0", "0", "T0.qvt", 20);
    const uint32_t t0 = Zeit(2024, 3, 4, 9, 0, 0);
    std::vector<Satz> a, b;
    // The price j + 1 names the tick, so the check below sees at once where a record ended up. The
    // running volumes start at 6000, above the 5000 limit that applies to the first tick of a day.
    for (int j = 19; j >= 10; --j) a.push_back({t0 + static_cast<uint32_t>(j), static_cast<float>(j + 1), 1, 6000.0f + j, 0, 0});
    for (int j = 9; j >= 0; --j) b.push_back({t0 + static_cast<uint32_t>(j), static_cast<float>(j + 1), 1, 6000.0f + j, 0, 0});
    // Written in the order the blocks came: records 1..10 hold ticks 19..10, 11..20 ticks 9..0.
    dll->Block(DatenAntwort(k, 1, a));
    dll->Block(DatenAntwort(k, 0, b));
    Lies();
    ASSERT_EQ(D(k).Bereiche, " 11; 20; 1; 10;");
    const std::string f = readFile("T0.qvt");
    ASSERT_EQ(f.size(), 22u * 24u);
    for (int j = 0; j < 20; ++j) {
        // Skips the zero record and the name record. Tick 0 was written as record 20 and has to
        // come out first.
        const auto q = formats::UnpackQvtSatz(std::span(reinterpret_cast<const uint8_t*>(f.data()) + 24 * (j + 2), 24));
        EXPECT_EQ(q.Kurs, static_cast<float>(j + 1)) << j;
        // The first tick of the day gets 5 when its cumulative volume is above 5000.
        EXPECT_EQ(q.Volumen, j == 0 ? 5.0f : 1.0f) << j;
    }
}

TEST_F(TransLinkTest, FirstTickBlockWithoutPricesEndsTheRequest)
{
    const int32_t k = Daten("0", "0", "T0.qvt", 500);
    // A price of -1 marks a record without a price, and it isn't stored. With nothing stored there
    // is no time to continue from, so the request ends although more data are announced, and the
    // file keeps just its two head records.
    dll->Block(DatenAntwort(k, 1, {{Zeit(2024, 3, 4, 9, 0, 0), -1, 1, 1, 0, 0}}));
    Lies();
    EXPECT_TRUE(dll->geschrieben.empty());
    EXPECT_EQ(D(k).LetzterSatz, 0);
    EXPECT_EQ(D(k).Fertig, 1);
    EXPECT_EQ(readFile("T0.qvt"), std::string(24, '\0') + formats::QvtNamensSatz("XABC"));
}

TEST_F(TransLinkTest, IntervalBarsGoToOneAsciiFileAcrossFollowUps)
{
    const int32_t k = Daten("1", "15", "XABC15.asc");
    const uint32_t t1 = Zeit(2024, 3, 4, 9, 15, 0), t2 = Zeit(2024, 3, 4, 9, 30, 0), t3 = Zeit(2024, 3, 5, 9, 15, 0);
    dll->Block(DatenAntwort(k, 1, {{t1, 10.5f, 3, 100, 11, 10}, {t2, 10.75f, 4, 150, 11.5f, 10.25f}}));
    Lies();
    // Bars are fetched forwards, unlike ticks: the next request starts one second after the last
    // bar and Bis stays. LetztesDatum and LetzteMenge are kept so that the next block can carry on
    // the volume differences.
    EXPECT_EQ(D(k).Von, core::Str(static_cast<double>(t2) + 1));
    EXPECT_EQ(D(k).LetztesDatum, "040324");
    EXPECT_EQ(D(k).LetzteMenge, 150);
    ASSERT_EQ(dll->geschrieben.size(), 1u);
    dll->Block(DatenAntwort(k, 0, {{t3, 12, 5, 40, 12.5f, 11.5f}}));
    Lies();
    EXPECT_EQ(D(k).Fertig, 1);
    // The columns after the time are price, ask, bid, volume difference and size. The second bar
    // has 150 - 100 = 50. The third opens a new day, where the running volume starts again, so its
    // 40 stays whole. The head lines appear once although two blocks were written.
    EXPECT_EQ(readFile("XABC15.asc"), "QV-ZENT-EXPORTDATEI SDTCHLVM\r\nMIN=15\r\n"
                                      "XABC;040324;091500; 10.5; 11; 10; 100; 3\r\n"
                                      "XABC;040324;093000; 10.75; 11.5; 10.25; 50; 4\r\n"
                                      "XABC;050324;091500; 12; 12.5; 11.5; 40; 5\r\n");
    // The small request without import completes without the all-done step.
    EXPECT_FALSE(ProtHat("Alle Datenanfragen wurden bearbeitet"));
}

TEST_F(TransLinkTest, TextTicksWriteVolumeDifferences)
{
    // Art "1" with interval "0" gives ticks as text lines, not as tick records. They have no head
    // lines, and the file isn't turned round afterwards.
    const int32_t k = Daten("1", "0", "XABC0.txt");
    const uint32_t t = Zeit(2024, 3, 4, 9, 0, 0);
    dll->Block(DatenAntwort(k, 0, {{t, 10, 5, 50, 0, 0},        // first of the request: the whole 50
                                   {t + 1, 11, 7, 50, 0, 0},    // no change: no line
                                   {t + 2, 12, 7, 57, 0, 0},
                                   {Zeit(2024, 3, 5, 9, 0, 0), 13, 2, 3, 0, 0}}));  // new day: the whole 3
    Lies();
    EXPECT_EQ(readFile("XABC0.txt"), "XABC;040324;090000; 10; 50 ; 50 \r\n"
                                     "XABC;040324;090002; 12; 7 ; 57 \r\n"
                                     "XABC;050324;090000; 13; 3 ; 3 \r\n");
}

TEST_F(TransLinkTest, ExchangeListAndQuarterPricesAdjustRecords)
{
    const int32_t k = Daten("1", "15", "B15.asc");
    D(k).ListenBoerse = 1;
    const uint32_t t = Zeit(2024, 3, 4, 9, 15, 0);
    const uint32_t t2 = Zeit(2024, 3, 4, 9, 30, 0), t3 = Zeit(2024, 3, 4, 9, 45, 0);
    dll->Block(DatenAntwort(k, 0, {{t, 7, 1, 1, 10, 8}, {t2, 7, 1, 2, 0, 8}, {t3, -1, 1, 3, 10, 9}}));
    Lies();
    // With ListenBoerse the price becomes the middle of ask and bid: (10 + 8) / 2 = 9. It needs
    // both, so the bar with ask 0 keeps its 7. It is formed before records without a price are
    // dropped, so the third bar with -1 still appears with 9.5.
    EXPECT_EQ(readFile("B15.asc"), "QV-ZENT-EXPORTDATEI SDTCHLVM\r\nMIN=15\r\n"
                                   "XABC;040324;091500; 9; 10; 8; 1; 1\r\n"
                                   "XABC;040324;093000; 7; 0; 8; 1; 1\r\n"
                                   "XABC;040324;094500; 9.5; 10; 9; 1; 1\r\n");
    const int32_t q = Daten("1", "15", "Q15.asc");
    // With ListenWert the three decimals count 256ths: .128 is 128 / 256 = 0.5 and .064 is 64 /
    // 256 = 0.25. The second record has neither a price nor ask and bid, and it is left out.
    D(q).ListenWert = 1;
    dll->Block(DatenAntwort(q, 0, {{t, 101.128f, 1, 1, 101.128f, 101.064f}, {t2, -1, 1, 2, 0, 0}}));
    Lies();
    EXPECT_EQ(readFile("Q15.asc"), "QV-ZENT-EXPORTDATEI SDTCHLVM\r\nMIN=15\r\n"
                                   "XABC;040324;091500; 101.5; 101.5; 101.25; 1; 1\r\n");
}

TEST_F(TransLinkTest, UnknownRequestShortCountAndEmptyMoreData)
{
    // No request 42 exists, so its two records are dropped with three log lines for the block. No
    // follow-up is sent either, although more data are announced.
    dll->Block(DatenAntwort(42, 1, {{1, 1, 1, 1, 0, 0}, {2, 1, 1, 1, 0, 0}}));
    Lies();
    const auto t = protTexte();
    EXPECT_EQ(std::count(t.begin(), t.end(), "Keine Requestnummer für TAC 42 gefunden !"), 3);
    EXPECT_TRUE(dll->geschrieben.empty());

    // A count beyond the block is cut to what the block holds.
    const int32_t k = Daten("1", "15", "C15.asc");
    dll->Block(DatenAntwort(k, 0, {{Zeit(2024, 3, 4, 9, 15, 0), 1, 1, 1, 0, 0}}, 5));
    Lies();
    EXPECT_TRUE(ProtHat("Block mit 5 Sätzen, nur 1 im Block"));
    EXPECT_EQ(readFile("C15.asc"), "QV-ZENT-EXPORTDATEI SDTCHLVM\r\nMIN=15\r\nXABC;040324;091500; 1; 0; 0; 1; 1\r\n");

    // More data announced without a record: nothing to continue from, the request ends.
    const int32_t e = Daten("1", "15", "E15.asc");
    dll->Block(DatenAntwort(e, 1, {}));
    Lies();
    EXPECT_TRUE(dll->geschrieben.empty());
    EXPECT_EQ(D(e).Fertig, 1);
    // The number is 2 because the unknown request 42 took no slot: k was the first and e is the
    // second.
    EXPECT_TRUE(ProtHat("Weitere Daten ohne Sätze: Anfrage 2 beendet"));
}

TEST_F(TransLinkTest, AllDoneOnlyAfterTheLastImportedRequest)
{
    const int32_t a = Daten("1", "0", "A0.qvt");
    const int32_t b = Daten("1", "0", "B0.qvt");
    // Requests with Importieren count towards the all-done step. While b is still open, the
    // finished a must not trigger it.
    D(a).Importieren = 1;
    D(b).Importieren = 1;
    const uint32_t t = Zeit(2024, 3, 4, 9, 0, 0);
    dll->Block(DatenAntwort(a, 0, {{t, 1, 1, 1, 0, 0}}));
    Lies();
    EXPECT_FALSE(ProtHat("Alle Datenanfragen wurden bearbeitet"));
    // Ticks written as text lines are not handed to the tick import.
    EXPECT_TRUE(ProtHat("Kein Tickimport der Textdatei " + folder() + "A0.qvt"));
    // While this is 1 an import is still placing its requests, so the all-done step is held back
    // even though no request is open at the moment.
    tix::TransDatenSlotImport = 1;
    dll->Block(DatenAntwort(b, 0, {{t, 1, 1, 1, 0, 0}}));
    Lies();
    EXPECT_FALSE(ProtHat("Alle Datenanfragen wurden bearbeitet"));
    EXPECT_EQ(tix::Trans_OffeneDaten(), 0);
    tix::TransDatenSlotImport = 0;
    // Opens b again so that the same reply completes it a second time, now with the hold removed.
    D(b).Fertig = 0;
    dll->Block(DatenAntwort(b, 0, {{t, 1, 1, 1, 0, 0}}));
    Lies();
    EXPECT_TRUE(ProtHat("Alle Datenanfragen wurden bearbeitet"));
    EXPECT_EQ(tix::TransShapeFarbe, tix::kTransGruen);
}

// ---- the driver

TEST_F(TransLinkTest, SessionFromTheFirstDayOfFifteenMinuteData)
{
    struct Fall {
        const char* erster;
        const char* letzter;
        float start, laenge;
    };
    // The length is the span from first to last bar, rounded to half hours: 17:20 is 8.33 hours
    // and gives 8.5, 17:10 is 8.17 and gives 8.0. 17:15 lies exactly in between at 8.25 and goes
    // down to 8.0. A single bar gives length 0.
    const Fall faelle[] = {
        {"0900", "1720", 9.0f, 8.5f}, {"0900", "1710", 9.0f, 8.0f}, {"0900", "1750", 9.0f, 9.0f},
        {"0900", "1715", 9.0f, 8.0f}, {"0900", "1744", 9.0f, 8.5f}, {"0930", "", 9.5f, 0.0f},
    };
    for (const Fall& f : faelle) {
        std::string inhalt = "QV-ZENT-EXPORTDATEI SDTCHLVM\r\nMIN=15\r\nX;040324;" + std::string(f.erster) + "00; 10;\r\n";
        if (*f.letzter) inhalt += "X;040324;" + std::string(f.letzter) + "00; 12;\r\n";
        // A line of the next day, which must change neither the length nor the price. Read by
        // mistake, its 99 would show up in kurs.
        inhalt += "X;050324;120000; 99;\r\n";
        writeFile("Trans.asc", inhalt);
        float start = -1, laenge = -1, kurs = 0;
        tix::Trans_Machstunden("Trans.asc", start, laenge, kurs);
        EXPECT_FLOAT_EQ(start, f.start) << f.letzter;
        EXPECT_FLOAT_EQ(laenge, f.laenge) << f.letzter;
        EXPECT_EQ(kurs, *f.letzter ? 12.0f : 10.0f);
    }
    float start = -1, laenge = -1, kurs = 0;
    // Without a file the session is taken as the whole day, start 0 and length 24, and the old
    // values of -1 don't remain.
    tix::Trans_Machstunden("fehlt.asc", start, laenge, kurs);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(laenge, 24);
}

TEST_F(TransLinkTest, DroppedKeyEndToEndThroughTheVendorServices)
{
    writeFile("Trans_Hapl.dat", "5;40;XETRA;Xetra\r\n");
    tix::LiesTransHapl();
    tix::RegistriereTransLink();
    // The library answers each request at once: master data, then one day of 15-minute bars.
    dll->beimSchreiben = [this](int32_t kanal, const Bytes& b) {
        const int32_t nr = Nummer(b);
        if (kanal == 0) {
            dll->Block(BtrAntwort(nr, {{49, 123456, 1, "BAS", "BASF SE", "DE000BASF111", "BASF11"}}));
        } else {
            dll->Block(DatenAntwort(nr, 0, {{Zeit(2024, 3, 4, 9, 0, 0), 50, 1, 1, 51, 49},
                                            {Zeit(2024, 3, 4, 17, 20, 0), 52, 1, 2, 53, 51}}));
        }
    };
    // The driver waits inside TransAnfordern and runs the event pump meanwhile. Each turn moves
    // the clock and lets the timer read the queue; without the pump neither the reply nor the time
    // limit would be reached.
    core::SetEventPump([] {
        core::clock::Advance(100);
        tix::TransTimer();
    });
    int32_t auftrag = 0;
    const int32_t s = pv::Dienste().TransAnfordern("bis|XETRA!123456", auftrag);
    ASSERT_EQ(s, 1);
    EXPECT_EQ(auftrag, 1);
    EXPECT_EQ(dll->Text(0), std::string("21;40;-1;1;123456") + '\0');
    // The small request asks for Monday, the day before the fixture's Tuesday.
    const double montag = core::DateSerial(2024, 3, 4);
    EXPECT_EQ(tix::TransDatenAnfragen[1].Von, core::StrTrim(tix::Trans_MachdatumAusZeit(static_cast<float>(montag))));
    EXPECT_EQ(tix::TransDatenAnfragen[1].Bis,
              core::StrTrim(tix::Trans_MachdatumAusZeit(static_cast<float>(montag + 1))));
    EXPECT_EQ(tix::TransDatenAnfragen[1].ListenBoerse, 1);  // exchange 5 is in the list: mid prices
    const pv::TransAnfrageSatz* a = pv::Dienste().TransAnfrage(s);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->stammdatenDa);
    EXPECT_EQ(a->name, "BASF SE");
    EXPECT_EQ(a->transSymbol, "E:123456");
    EXPECT_EQ(a->eigenSymbol, "BAS");
    // Taken from the two bars of the reply: 9:00 is the start, 17:20 is 8.33 hours later and is
    // rounded to 8.5, and the last price of 52 becomes the factor. The mid prices (51 + 49) / 2
    // and (53 + 51) / 2 equal the prices sent.
    EXPECT_FLOAT_EQ(a->startStunden, 9.0f);
    EXPECT_FLOAT_EQ(a->dauerStunden, 8.5f);
    EXPECT_FLOAT_EQ(a->devisenFaktor, 52.0f);
    EXPECT_TRUE(ProtHat("Erfolg der kleinen Kursdatenanforderung:  1 bis|XETRA!123456"));
    EXPECT_TRUE(hinweise.empty());
}

TEST_F(TransLinkTest, SmallRequestDayAndTimeOuts)
{
    // Larger steps than in the test before, so that the waits run into their time limits after few
    // turns.
    core::SetEventPump([] {
        core::clock::Advance(1000);
        tix::TransTimer();
    });
    // Master data come, the small request never completes.
    dll->beimSchreiben = [this](int32_t kanal, const Bytes& b) {
        if (kanal == 0) dll->Block(BtrAntwort(Nummer(b), {{49, 1, 1, "S", "N", "I", "A"}}));
    };
    struct Fall {
        double heute, tag;
    };
    // The day asked for is the last trading day before today. Weekends are stepped over, and so
    // are the days from 24 December past New Year: from 3 January 2024 the search goes back to 23
    // December, a Saturday, and on to Friday the 22nd.
    const Fall faelle[] = {
        {core::DateSerial(2024, 3, 4), core::DateSerial(2024, 3, 1)},     // Monday: the Friday before
        {core::DateSerial(2022, 12, 27), core::DateSerial(2022, 12, 23)},  // over the Christmas days
        {core::DateSerial(2021, 12, 27), core::DateSerial(2021, 12, 23)},
        {core::DateSerial(2024, 1, 3), core::DateSerial(2023, 12, 22)},    // 23 December 2023 was a Saturday
    };
    for (const Fall& f : faelle) {
        core::clock::SetFixed(f.heute + 0.4, 1000000);
        hinweise.clear();
        int32_t s = 0, d = 0;
        tix::Trans_Anfordern("bis|X!1", s, d);
        ASSERT_GT(d, 0);
        EXPECT_EQ(tix::TransDatenAnfragen[static_cast<size_t>(d)].Von,
                  core::StrTrim(tix::Trans_MachdatumAusZeit(static_cast<float>(f.tag))))
            << core::Str(f.heute);
        // The data request was sent and stays in the table, marked as failed. This differs from
        // the last case below, where no master data arrive, no data request is made and d stays 0.
        EXPECT_EQ(tix::TransDatenAnfragen[static_cast<size_t>(d)].Fehler, 1);
        ASSERT_FALSE(hinweise.empty());
        EXPECT_EQ(hinweise.back(), "Kein Erfolg mit History-Anforderung !bis|X!1");
    }
    EXPECT_TRUE(ProtHat("Zeitablauf"));

    // No master reply at all: the request is given up.
    dll->beimSchreiben = nullptr;
    int32_t s = 0, d = 0;
    tix::Trans_Anfordern("bis|X!1", s, d);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(tix::TransAnfragen[static_cast<size_t>(s)].Fehlgeschlagen, 1);
    EXPECT_TRUE(ProtHat("Kein Erfolg der Stamm-Datenanforderung: " + core::Str(s)));
}

TEST_F(TransLinkTest, HistoryRequestsAndBufferedJobs)
{
    const int32_t s = tix::Trans_NeueAnfrage();
    tix::TransAnfrageSatz& a = tix::TransAnfragen[static_cast<size_t>(s)];
    a.AnfrageNr = s;
    // Marked as answered by hand, so that history can be requested from it without a master reply
    // from the library.
    a.Beantwortet = 1;
    a.Wertpapier.Hapl = 44;
    a.Wertpapier.Wpk = 997290;
    a.Wertpapier.TransTicker = "AR:997290";
    const double y = core::DateSerial(2024, 3, 1);
    int32_t d = 0;
    tix::Trans_HistoryAusStamm(s, d, 15, 10, static_cast<int32_t>(y));
    const tix::TransDatenAnfrageSatz& b = tix::TransDatenAnfragen[static_cast<size_t>(d)];
    EXPECT_EQ(b.Art, "1");
    // Ten days include the end day, so the range starts at y - 9. It ends at midnight of y + 1, so
    // the end day is covered whole.
    EXPECT_EQ(b.Von, core::Str(tix::Trans_MachdatumAusZeit(static_cast<float>(y - 9))));
    EXPECT_EQ(b.Bis, core::Str(tix::Trans_MachdatumAusZeit(static_cast<float>(y + 1))));
    // The file name is the ticker without its colon, then the interval and the ending: "AR997290"
    // + "15" + ".asc".
    EXPECT_EQ(b.Datei, folder() + "AR99729015.asc");
    EXPECT_EQ(b.Importieren, 1);
    EXPECT_EQ(b.ListenWert, 1);
    EXPECT_EQ(b.ListenBoerse, 0);
    tix::Trans_HistoryAusStamm(s, d, 15, 10, 0);
    EXPECT_EQ(tix::TransDatenAnfragen[static_cast<size_t>(d)].Von,
              core::Str(tix::Trans_MachdatumAusZeit(static_cast<float>(core::clock::Date() - 9))));
    // End day 0 means up to now: the days are counted back from today and the end goes out as -1.
    EXPECT_EQ(tix::TransDatenAnfragen[static_cast<size_t>(d)].Bis, "-1");
    // With interval 0 the fourth argument is a number of ticks, not days. It goes into Tickanzahl,
    // the start is 0, and the file is a tick file.
    tix::Trans_HistoryAusStamm(s, d, 0, 20000, 0);
    const tix::TransDatenAnfrageSatz& t = tix::TransDatenAnfragen[static_cast<size_t>(d)];
    EXPECT_EQ(t.Art, "0");
    EXPECT_EQ(t.Tickanzahl, 20000);
    EXPECT_EQ(t.Von, "0");
    EXPECT_EQ(t.Bis, "-1");
    EXPECT_EQ(t.Datei, folder() + "AR9972900.qvt");
    EXPECT_EQ(dll->geschrieben.size(), 3u);

    // Buffered jobs go out newest first.
    pv::TransPuffern = 1;
    for (int32_t m : {5, 10, 15}) tix::Trans_HistoryAusStamm(s, d, m, 3, 0);
    EXPECT_EQ(tix::TransAuftragAnzahl, 3);
    EXPECT_EQ(dll->geschrieben.size(), 3u);
    pv::TransPuffern = 0;
    tix::ArbeiteAuftraege();
    EXPECT_EQ(tix::TransAuftragAnzahl, 0);
    // Three direct requests and three buffered ones. The buffer was filled with 5, 10, 15 and is
    // emptied from the end, so 15 gets number 4.
    ASSERT_EQ(tix::TransDatenAnzahl, 6);
    EXPECT_EQ(tix::TransDatenAnfragen[4].Intervall, "15");
    EXPECT_EQ(tix::TransDatenAnfragen[5].Intervall, "10");
    EXPECT_EQ(tix::TransDatenAnfragen[6].Intervall, "5");

    // A request without master data sends nothing; a symbol that is no plain name makes no file.
    a.Beantwortet = 0;
    const int32_t vorher = tix::TransDatenAnzahl;
    tix::Trans_HistoryAusStamm(s, d, 15, 10, 0);
    EXPECT_EQ(tix::TransDatenAnzahl, vorher);
    a.Beantwortet = 1;
    // The ticker becomes part of a file name, so one with path characters is refused by an
    // exception. The count checked below shows that this happens before a request is created.
    a.Wertpapier.TransTicker = "AR:../x";
    EXPECT_ANY_THROW(tix::Trans_HistoryAusStamm(s, d, 15, 10, 0));
    EXPECT_EQ(tix::TransDatenAnzahl, vorher);

    EXPECT_TRUE(tix::Trans_ListenBoerse(41));   // compared as text: "41" lies between "403" and "423"
    EXPECT_FALSE(tix::Trans_ListenBoerse(44));
    EXPECT_TRUE(tix::Trans_ListenBoerse(415));
}

TEST_F(TransLinkTest, ImportOfOneSecurityAsksForTicksAndItsIntervals)
{
    const int16_t wp = NeuesWertpapier("BASF");
    tix::WPTabelle[static_cast<size_t>(wp)].BisTransTicker = "E:123456";
    dll->beimSchreiben = [this](int32_t kanal, const Bytes& b) {
        if (kanal == 0) dll->Block(BtrAntwort(Nummer(b), {{49, 123456, 1, "BAS", "BASF", "I", "A"}}));
    };
    core::SetEventPump([] {
        core::clock::Advance(100);
        tix::TransTimer();
    });
    std::vector<std::string> fortschritt;
    // After the security come the tick count and the days for its three intervals; -1 leaves an
    // interval out. So one tick request and the intervals 60 and 480 follow, and the second
    // interval is missing.
    tix::Trans_ImportWP(wp, 1000, 5, -1, 3, [&](const std::string& t) { fortschritt.push_back(t); }, 0);
    EXPECT_EQ(fortschritt, (std::vector<std::string>{"Fordere an:E:123456", "verarbeite Ticks", "verarbeite Minutendaten"}));
    ASSERT_EQ(tix::TransDatenAnzahl, 3);
    EXPECT_EQ(tix::TransDatenAnfragen[1].Tickanzahl, 1000);
    EXPECT_EQ(tix::TransDatenAnfragen[2].Intervall, "60");
    EXPECT_EQ(tix::TransDatenAnfragen[3].Intervall, "480");
    EXPECT_EQ(tix::TransDatenSlotImport, 0);
    // No exchange table was loaded here, so the exchange number goes out as 0 instead of 40.
    EXPECT_EQ(dll->Text(0), std::string("21;0;-1;1;123456") + '\0');
}

// ---- the request log

TEST_F(TransLinkTest, LogLinesLevelsAndTheRequestDisplay)
{
    core::clock::SetFixed(core::DateSerial(2024, 3, 5) + core::TimeSerial(9, 5, 3), 1000000);
    // Levels 0 and 5 leave no line, while 1 and 4 below do.
    tix::TransProt(0, "nein", 0);
    tix::TransProt(5, "nein", 0);
    EXPECT_TRUE(prot().empty());
    for (int i = 0; i < 11; ++i) tix::TransProt(4, "x", 0);
    std::vector<std::pair<std::string, int32_t>> status;
    tix::trans_hooks::ImportStatus = [&](const std::string& t, int32_t f) { status.emplace_back(t, f); };
    tix::BTransImportOffen = 1;
    tix::TransProt(1, "ok", tix::kTransGruen);
    tix::BTransImportOffen = 0;
    tix::trans_hooks::ImportStatus = nullptr;
    EXPECT_EQ(prot().back(), "09:05:03ok");
    // The label shows the number of lines and the last text: 11 times "x" and one "ok" make 12.
    EXPECT_EQ(tix::TransProtokoll().Label1, " 12 ok");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].second, tix::kTransGruen);

    Daten("1", "15", "a.asc");
    const int32_t b = Daten("1", "15", "b.asc");
    D(1).Fertig = 1;
    D(b).Bereiche = " 1; 2;";
    tix::TransProtokoll().Refresh();
    // The newest request comes first. Request 1 is finished, so the label counts 1 open out of 2
    // data requests, and no master requests at all.
    EXPECT_EQ(tix::TransProtokoll().List2,
              (std::vector<std::string>{" 2 Datenrequest läuft noch XABC  1; 2;", " 1 Datenrequest OK XABC "}));
    EXPECT_EQ(tix::TransProtokoll().Shape0, tix::kTransSilber);
    EXPECT_EQ(tix::TransProtokoll().Shape1, tix::kTransGruen);
    EXPECT_EQ(tix::TransProtokoll().Label2, "Offene Requests Daten/Stamm: 1( 2) 0( 0)");

    tix::TransProtokoll().Abbruch();
    EXPECT_EQ(pv::TransAbbruch, 1);
    tix::TransProtokoll().Save();
    // The saved file has one byte per character: the letter that takes two bytes in the program's
    // UTF-8 text is written as E4.
    EXPECT_EQ(readFile("btransPrt2.txt"), " 2 Datenrequest l\xE4uft noch XABC  1; 2;\r\n 1 Datenrequest OK XABC \r\n");
    // Writes the log to its file under a heading of date and time and then empties the list. The
    // 22 characters compared are that heading, 12 for the date line and 10 for the time line.
    tix::TransProtokoll().List1Doppelklick();
    EXPECT_TRUE(prot().empty());
    EXPECT_EQ(readFile("BtransProt.txt").substr(0, 22), "05.03.2024\r\n09:05:03\r\n");
}


// ---- the import form

struct ImportAufruf {
    // One recorded call, members in the order of the callback's arguments. -1 stands for ticks or
    // an interval that was not ticked, endtag 0 for no chosen end day.
    int16_t wp;
    int32_t ticks, t1, t2, t3, endtag;
    bool operator==(const ImportAufruf&) const = default;
};

TEST_F(TransLinkTest, ImportFormNamesACountBeyondItsFieldAndRequestsNothing)
{
    struct Fall {
        const char* ticks;
        const char* tage;
        const char* hinweis;  // the start of the one notice; empty: requested
    };
    const Fall faelle[] = {
        {"1e40", "7", "Ticks 1e40"},
        {"-1e40", "7", "Ticks -1e40"},
        {"abc", "7", "Ticks abc"},
        {"100", "1e40", "60 Min.  Tage: 1e40"},
        {"100", "-5", "60 Min.  Tage: -5"},
        {"100", "7,5", "60 Min.  Tage: 7,5"},  // no fraction of a day count
        {"100", "7", ""},
    };
    vxtest::Geometrie g;
    g.tickKapazitaet = 500;
    NeuesWertpapier("A", g);
    for (const Fall& c : faelle) {
        tix::BTransImportLogik f;
        std::vector<ImportAufruf> aufrufe;
        f.Importieren = [&](int16_t wp, int32_t ticks, int32_t t1, int32_t t2, int32_t t3, int32_t e) {
            aufrufe.push_back({wp, ticks, t1, t2, t3, e});
        };
        f.Laden();
        // The click comes before the typed values, since choosing a security may itself lower
        // Text1: the default 1000 exceeds the room of 500.
        f.List1_Click(0);
        f.Check1[3] = true;
        f.Check1[0] = true;
        f.Text1 = c.ticks;
        f.Text2[0] = c.tage;
        // Emptied just before the import, so that the count of 1 below refers to its own notices.
        hinweise.clear();
        f.Import();
        if (*c.hinweis == 0) {
            ASSERT_EQ(aufrufe.size(), 1u);
            // Ticks and the first interval are switched on, so 100 and 7 are passed; the two other
            // intervals stay at -1.
            EXPECT_EQ(aufrufe[0], (ImportAufruf{1, 100, 7, -1, -1, 0}));
            continue;
        }
        EXPECT_TRUE(aufrufe.empty()) << c.ticks << " " << c.tage;
        ASSERT_EQ(hinweise.size(), 1u) << c.ticks << " " << c.tage;
        EXPECT_EQ(hinweise[0].rfind(c.hinweis, 0), 0u) << hinweise[0];
    }
}

// Choosing a security lowers a typed tick count above its ring's room to the room; a count the
// guard refuses stays as typed, without a word, for the import to name.
TEST_F(TransLinkTest, ChoosingASecurityLowersOnlyACountTheGuardTakes)
{
    const struct {
        const char* getippt;
        const char* danach;
    } faelle[] = {{"900", "500"}, {"300", "300"}, {"1e40", "1e40"}, {"1e400", "1e400"}, {"INF", "INF"}, {"abc", "abc"}, {"", ""}};
    vxtest::Geometrie g;
    g.tickKapazitaet = 500;
    NeuesWertpapier("A", g);
    for (const auto& c : faelle) {
        tix::BTransImportLogik f;
        f.Laden();
        // Typed before the click, the reverse of the test above, because the lowering done by the
        // click is what is checked.
        f.Text1 = c.getippt;
        hinweise.clear();
        f.List1_Click(0);
        EXPECT_EQ(f.Text1, c.danach) << c.getippt;
        EXPECT_TRUE(hinweise.empty()) << c.getippt << ": " << (hinweise.empty() ? "" : hinweise[0]);
        EXPECT_EQ(f.Check1Text[0], " 60 Min.  Tage:") << c.getippt;
        f.Entladen();
    }
}

TEST_F(TransLinkTest, ImportFormChoicesBecomeImports)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = 500;
    for (const char* n : {"A", "B", "C", "D"}) NeuesWertpapier(n, g);
    tix::BTransImportLogik f;
    std::vector<ImportAufruf> aufrufe;
    f.Importieren = [&](int16_t wp, int32_t ticks, int32_t t1, int32_t t2, int32_t t3, int32_t e) {
        aufrufe.push_back({wp, ticks, t1, t2, t3, e});
    };
    bool zu = false;
    f.Schliessen = [&] { zu = true; };
    f.Laden();
    EXPECT_EQ(tix::BTransImportOffen, 1);
    ASSERT_EQ(f.List1.size(), 4u);
    // Entries 0 to 100, so the index is the number of days itself and Combo1Index = 3 means 3
    // days.
    EXPECT_EQ(f.Combo1.size(), 101u);
    EXPECT_EQ(f.Combo1[3], " 3 Tage");
    ASSERT_FALSE(f.WLCombo1.empty());
    EXPECT_EQ(f.WLCombo1[0], "5.3.2024");  // the fixture's Tuesday
    // The second list holds the day serial of the day shown at the same position in the first. The
    // import takes its end day from there, so both lists must stay in step.
    EXPECT_EQ(f.WLCombo2[0], " 45356");
    for (const std::string& w : f.WLCombo2) {
        const int tag = core::Weekday(core::Val(w));
        EXPECT_TRUE(tag != 1 && tag != 7) << w;
    }

    f.Import();
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back(), "Bitte ein Wertpapier aus der Liste anklicken !");
    EXPECT_TRUE(aufrufe.empty());

    // The list counts from 0 and securities from 1, so entry 1 is security 2. The preset 1000
    // ticks are lowered to its room of 500.
    f.List1_Click(1);
    EXPECT_EQ(f.Gewaehlt, 2);
    EXPECT_EQ(f.Text1, "500");
    EXPECT_EQ(f.Check1Text[0], " 60 Min.  Tage:");
    f.Check1[3] = true;
    f.Check1[1] = true;
    f.Text2[1] = "7";
    f.Import();
    EXPECT_EQ(f.Label1, "Anforderung beendet");
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0], (ImportAufruf{2, 500, -1, 7, -1, 0}));

    aufrufe.clear();
    f.Combo1Index = 3;
    f.WLComboIndex = 1;
    // Goes through the securities regardless of the selection. The check boxes play no part: no
    // ticks are requested and the three intervals get the same 3 days. The form closes itself
    // afterwards.
    f.XTage(false);
    const int32_t e = static_cast<int32_t>(core::Val(f.WLCombo2[1]));
    ASSERT_EQ(aufrufe.size(), 4u);
    for (int16_t wp = 1; wp <= 4; ++wp) EXPECT_EQ(aufrufe[static_cast<size_t>(wp - 1)], (ImportAufruf{wp, -1, 3, 3, 3, e}));
    EXPECT_TRUE(zu);

    // A saved selection comes back.
    f.Auswahl = {true, false, true, true};
    f.SelSichern();
    // Clears the selection in between, so that what comes back can only stem from the saved file.
    f.Alle(false);
    f.SelLaden();
    EXPECT_EQ(f.Auswahl, (std::vector<bool>{true, false, true, true}));
    aufrufe.clear();
    f.XTage(true);
    ASSERT_EQ(aufrufe.size(), 3u);
    EXPECT_EQ(aufrufe[1].wp, 3);
    f.Alle(true);
    EXPECT_EQ(f.Auswahl, (std::vector<bool>(4, true)));
    // Without a saved file, loading clears the selection and doesn't keep the former one.
    core::fs::Remove("BtAuswahl.dat");
    f.SelLaden();
    EXPECT_EQ(f.Auswahl, (std::vector<bool>(4, false)));

    f.Entladen();
    EXPECT_EQ(tix::BTransImportOffen, 0);
}

// The exchange table, a day of quarter-hour data and the saved selection, each on every kind of
// damage: named once, the readable lines taken, a long legitimate file read whole.
TEST_F(TransLinkTest, DamagedTransferFilesAreNamedOnceAndTheirGoodLinesTaken)
{
    const std::string tabelle = "' Boersen\r\n5;40;XETRA;Xetra\r\n44;70;EUREX;Eurex;9;\r\n";
    std::string vieleBoersen;
    // As many records as a 16-bit code allows, with long names. Such a file is large but
    // legitimate, so the size limit must not refuse it.
    for (int i = 1; i <= 32767; ++i) vieleBoersen += std::to_string(i) + ";" + std::to_string(-i) + ";B" + std::string(200, 'x') + ";;8;12\r\n";
    vxtest::PruefeLeseschaeden(folder() + "Trans_Hapl.dat", {
        {"two exchanges", tabelle, nullptr},
        {"every exchange code", vieleBoersen, nullptr},
        {"a code past 16 bits", tabelle + "70000;1;X\r\n", "Zeile 4: 70000 ist zu groß"},
        {"an infinite fifth field", tabelle + "6;1;X;Y;INF\r\n", "Zeile 4: INF"},
        {"letters for a number", "6;abc;X\r\n" + tabelle, "Zeile 1: abc"},
        {"a control character", tabelle + "6;1;X\x01Y\r\n", "Steuerzeichen"},
        {"cut inside a line", tabelle + "6;1;XE", "gekürzt"},
        {"grown past every exchange", std::string(17000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] { tix::LiesTransHapl(); }, hinweise);
    // A damaged line still makes a record. Fields that can't be read keep the value of the line
    // before, here 44, 70 and 9, while the readable name is taken.
    writeFile("Trans_Hapl.dat", tabelle + "70000;1e40;XETRA3;;INF\r\n");
    tix::ResetDateiMeldungen();
    tix::LiesTransHapl();
    ASSERT_EQ(tix::TransHaplAnzahl, 3);
    EXPECT_EQ(tix::TransHapl[3].Hapl, 44) << "a refused code keeps the line before's";
    EXPECT_EQ(tix::TransHapl[3].Boersennummer, 70);
    EXPECT_EQ(tix::TransHapl[3].Boersenname, "XETRA3");
    EXPECT_EQ(tix::TransHapl[3].Zahl1, 9.0f);
    writeFile("Trans_Hapl.dat", vieleBoersen);
    tix::LiesTransHapl();
    ASSERT_EQ(tix::TransHaplAnzahl, 32767);
    EXPECT_EQ(tix::TransHapl[32767].Boersennummer, -32767);

    const std::string tag = "QV-ZENT-EXPORTDATEI SDTCHLVM\r\nMIN=15\r\nX;040324;090000; 10;\r\nX;040324;172000; 12;\r\n";
    std::string minuten = "MIN=1\r\n";
    // One line per minute of the day with many empty fields behind, the longest form a day's file
    // may take. It must pass the size limit.
    for (int m = 0; m < 1440; ++m) {
        char z[40];
        std::snprintf(z, sizeof z, "X;040324;%02d%02d00;4528.75", m / 60, m % 60);
        minuten += z + std::string(96, ';') + "\r\n";
    }
    float start = 0, laenge = 0, kurs = 0;
    // The control character case is written as two literals because a hex escape takes in all hex
    // digits that follow; in one piece the "000" would become part of the character.
    vxtest::PruefeLeseschaeden(folder() + "Trans.asc", {
        {"a day of quarter hours", tag, nullptr},
        {"a day of minutes with every field", minuten, nullptr},
        {"an infinite price", tag + "X;040324;173000; INF;\r\n", "Zeile 5: INF"},
        {"a price past any price", "X;040324;090000; 1e40;\r\n" + tag, "Zeile 1: 1e40 ist zu groß"},
        {"an hour past the day", "X;040324;990000; 10;\r\n", "Zeile 1: 99 ist zu groß"},
        {"a control character", "X;040324;09\x01" "000; 10;\r\n" + tag, "Steuerzeichen"},
        {"cut inside a line", tag + "X;040324;17", "gekürzt"},
        {"grown past a day of minutes", std::string(2700000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { tix::Trans_Machstunden("Trans.asc", start, laenge, kurs); }, hinweise);
    writeFile("Trans.asc", tag + "X;040324;173000; INF;\r\n");
    tix::ResetDateiMeldungen();
    // Reset first, so that the 10 found below must come from the new reading and not from the
    // cases before.
    kurs = 0;
    tix::Trans_Machstunden("Trans.asc", start, laenge, kurs);
    EXPECT_EQ(kurs, 10.0f) << "a refused last price leaves the first one's";
    EXPECT_FLOAT_EQ(start, 9.0f);
    EXPECT_FLOAT_EQ(laenge, 8.5f);
    writeFile("Trans.asc", minuten);
    tix::Trans_Machstunden("Trans.asc", start, laenge, kurs);
    EXPECT_EQ(kurs, 4528.75f);
    EXPECT_FLOAT_EQ(start, 0.0f);
    // From 0:00 to 23:59 is 23.98 hours, which the rounding to half hours makes 24.
    EXPECT_FLOAT_EQ(laenge, 24.0f);
    hinweise.clear();
}

TEST_F(TransLinkTest, ADamagedSavedSelectionIsNamedAndItsGoodFoldersChosen)
{
    for (const char* n : {"A", "B", "C"}) NeuesWertpapier(n);
    tix::BTransImportLogik f;
    f.Laden();
    ASSERT_EQ(f.List1.size(), 3u);
    const std::string a = tix::WPOrdner[1], c = tix::WPOrdner[3];
    std::string viele;
    // Many long folder lines that match no security, with one known folder at the very end. It is
    // found only if the file is read to its last line.
    for (int i = 0; i < 32000; ++i) viele += "/" + std::string(250, 'o') + "\r\n";
    viele += c + "\r\n";
    vxtest::PruefeLeseschaeden(folder() + "BtAuswahl.dat", {
        {"two folders", a + "\r\n" + c + "\r\n", nullptr},
        {"a folder for every security", viele, nullptr},
        {"a control character", a + "\x01\r\n" + c + "\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", a + "\r\n/da", "gekürzt"},
        {"grown past every security", std::string(9000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { f.SelLaden(); }, hinweise);
    writeFile("BtAuswahl.dat", a + "\x01\r\n" + c + "\r\n");
    tix::ResetDateiMeldungen();
    f.SelLaden();
    // The line with the control character is refused whole, so A stays unselected, while the line
    // after it still selects C.
    EXPECT_EQ(f.Auswahl, (std::vector<bool>{false, false, true}));
    writeFile("BtAuswahl.dat", viele);
    f.SelLaden();
    EXPECT_EQ(f.Auswahl, (std::vector<bool>{false, false, true}));
    f.Entladen();
    hinweise.clear();
}

TEST_F(TransLinkTest, ImportWindowOpensAtTheChartsSecurity)
{
    NeuesWertpapier("A");
    NeuesWertpapier("B");
    tix::RegistriereTransFenster();
    tix::BTransImport& f = tix::ZeigeBTransImport(2);
    EXPECT_EQ(f.Logik().Gewaehlt, 2);
    EXPECT_TRUE(f.List1->item(1)->isSelected());
    // The status line reaches the form only while it counts as open, so the flag is set here
    // before the log line is written.
    tix::BTransImportOffen = 1;
    tix::TransProt(1, "Zeile", tix::kTransRot);
    EXPECT_EQ(f.Logik().Label2, "Zeile");
    f.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(tix::BTransImportOffen, 0);
    // These hooks are global and outlive the test. Left in place, log lines of later tests would
    // still reach the windows.
    tix::trans_hooks::ProtokollLaden = nullptr;
    tix::trans_hooks::ProtokollGeaendert = nullptr;
    tix::trans_hooks::ImportStatus = nullptr;
}

}  // namespace

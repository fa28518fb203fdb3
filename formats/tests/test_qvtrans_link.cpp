/*
 * Tests the link between the bridge and its client in three layers. RahmenSchneider collects
 * arriving bytes and hands out whole frames, TeileFelder splits a frame into numbered fields, and
 * the login functions prove with an HMAC over two nonces that both ends hold the same key. The
 * last tests cover the key file: how it is created, which contents and access rights are accepted,
 * and which message explains a refusal.
 */
#include "formats/qvtrans_link.h"

#include "core/runtime/file_system.h"

#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace Q = formats::QvTrans;

std::string R(const std::string& t) { return Q::Rahmen(t); }

// One row of the cutting table: the arrivals as they come in, and the frames, reports and buffered
// bytes expected from them.
struct Schnitt {
    const char* name;
    std::vector<std::string> ankuenfte;
    std::vector<std::string> rahmen;   // frames taken after all arrivals, in order
    std::vector<Q::RahmenSchneider::Verwurf> verworfen;
    std::size_t rest;                   // bytes left in the buffer
};

TEST(QvTransRahmen, CutsFramesFromArrivals)
{
    using V = Q::RahmenSchneider::Verwurf;
    // A start byte and eight letters with no end byte. The start byte counts in the rest, so nine
    // bytes stay buffered.
    const std::string halb = "\x01ORDERSTA";
    // Stray text outside a frame vanishes without a report; just a frame without end and one over
    // the limit are reported. The limit of 32 applies to the content without its two frame bytes:
    // 32 characters pass, 33 do not. After each kind of damage the next good frame must still come
    // through.
    const std::vector<Schnitt> faelle = {
        {"two and a half frames", {R("HB") + R("NEXTVALIDID; 7") + halb}, {"HB", "NEXTVALIDID; 7"}, {}, halb.size()},
        {"half frame completed later", {halb, "TUS; 1;Filled\x02"}, {"ORDERSTATUS; 1;Filled"}, {}, 0},
        {"split over three arrivals", {"\x01", "HB", "\x02"}, {"HB"}, {}, 0},
        {"text before the start is dropped", {"garbage" + R("HB")}, {"HB"}, {}, 0},
        {"unframed text is dropped", {"HB;unframed"}, {}, {}, 0},
        {"end without start", {"lost\x02" + R("HB")}, {"HB"}, {}, 0},
        {"start without end", {"\x01" "first\x01second\x02"}, {"second"}, {V::OhneEnde}, 0},
        {"empty frame", {R("")}, {""}, {}, 0},
        {"frame over the limit", {R(std::string(33, 'x')) + R("HB")}, {"HB"}, {V::ZuLang}, 0},
        {"frame at the limit", {R(std::string(32, 'x'))}, {std::string(32, 'x')}, {}, 0},
        {"endless frame bounded", {"\x01" + std::string(40, 'z'), R("HB")}, {"HB"}, {V::ZuLang}, 0},
    };
    for (const auto& f : faelle) {
        std::vector<V> verworfen;
        Q::RahmenSchneider s(32, [&](V v, std::size_t) { verworfen.push_back(v); });
        std::vector<std::string> rahmen;
        for (const auto& a : f.ankuenfte) {
            // Frames are drained after every arrival, so an unfinished frame has to survive a call
            // that finds nothing. The loop tests whether there is a result, not whether it has
            // text, as an empty frame is valid.
            s.anhaengen(a);
            while (auto r = s.naechster()) rahmen.push_back(*r);
        }
        EXPECT_EQ(rahmen, f.rahmen) << f.name;
        EXPECT_EQ(verworfen, f.verworfen) << f.name;
        EXPECT_EQ(s.gepuffert(), f.rest) << f.name;
    }
}

TEST(QvTransRahmen, FramesArrivingWhileOneIsHandledComeOnceInOrder)
{
    Q::RahmenSchneider s;
    std::vector<std::string> gesehen;
    // A std::function, because the handler calls itself by name. While A is being handled the
    // inner call takes B and C, and the outer loop then finds nothing. This works only if
    // naechster has removed A from the buffer before returning it.
    std::function<void()> nehmen = [&] {
        while (auto r = s.naechster()) {
            gesehen.push_back(*r);
            // The handler of the first frame lets events run and a new arrival comes in.
            if (*r == "A") {
                s.anhaengen(R("C"));
                nehmen();
            }
        }
    };
    s.anhaengen(R("A") + R("B"));
    nehmen();
    EXPECT_EQ(gesehen, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(QvTransFelder, SplitsIntoAtMostTheGivenFields)
{
    std::string text = "F1";
    for (int i = 2; i <= 250; ++i) text += ";F" + std::to_string(i);
    const auto f = Q::TeileFelder(text, 200);
    // 200 fields plus the empty entry 0.
    ASSERT_EQ(f.size(), 201u);
    EXPECT_EQ(f[0], "");
    EXPECT_EQ(f[1], "F1");
    EXPECT_EQ(f[199], "F199");
    std::string rest = "F200";
    for (int i = 201; i <= 250; ++i) rest += ";F" + std::to_string(i);
    // The last permitted field takes the whole remainder with its semicolons, so nothing is lost
    // beyond the limit.
    EXPECT_EQ(f[200], rest);

    const auto kurz = Q::TeileFelder("ERRMSG;  0;;text", 20);
    // The result is filled up with empty fields to the full count, so a short message can be
    // indexed up to 20 without a length check. Blanks inside a field are kept.
    ASSERT_EQ(kurz.size(), 21u);
    EXPECT_EQ(kurz[1], "ERRMSG");
    EXPECT_EQ(kurz[2], "  0");
    EXPECT_EQ(kurz[3], "");
    EXPECT_EQ(kurz[4], "text");
    EXPECT_EQ(kurz[5], "");
    EXPECT_EQ(Q::TeileFelder("a;b;c", 2)[2], "b;c");
}

TEST(QvTransAnmeldung, ProofsMatchOnlyWithTheSameKeyAndNonces)
{
    const std::string key(64, 'a'), fremd(64, 'b');
    const std::string nB = Q::Nonce(), nC = Q::Nonce();
    ASSERT_TRUE(Q::IstNonce(nB));
    EXPECT_NE(nB, nC);
    EXPECT_EQ(Q::WhoIsIt(nB), "WHOISIT;" + nB);

    // The answer carries the name, the client's nonce and the MAC. nB is not sent back: the
    // checker supplies the one it issued itself, which binds the answer to this login.
    const auto f = Q::TeileFelder(Q::UserAntwort(key, "USER", nB, nC), 20);
    EXPECT_EQ(f[1], "USER");
    EXPECT_EQ(f[2], "USER");
    EXPECT_EQ(f[3], nC);
    EXPECT_EQ(f[4], Q::Mac(key, "USER;USER;" + nB + ";" + nC));
    EXPECT_EQ(f[4].size(), 64u);
    EXPECT_TRUE(Q::PruefeUser(key, nB, f[2], f[3], f[4]));
    EXPECT_FALSE(Q::PruefeUser(fremd, nB, f[2], f[3], f[4]));        // other key
    EXPECT_FALSE(Q::PruefeUser(key, Q::Nonce(), f[2], f[3], f[4]));  // replayed for another nB
    EXPECT_FALSE(Q::PruefeUser(key, nB, "ANDERER", f[3], f[4]));     // other name
    // The MAC is correct for this text, so only the check of the nonce's form can refuse it.
    EXPECT_FALSE(Q::PruefeUser(key, nB, f[2], "kein-nonce", Q::Mac(key, "USER;USER;" + nB + ";kein-nonce")));

    const auto ok = Q::TeileFelder(Q::UserOk(key, nB, nC), 20);
    EXPECT_EQ(ok[1], "USER OK");
    EXPECT_TRUE(Q::PruefeUserOk(key, nB, nC, ok[2]));
    EXPECT_FALSE(Q::PruefeUserOk(fremd, nB, nC, ok[2]));
    // The confirmation must be computed over other text than the answer; otherwise the client's
    // own MAC could be sent back to it as proof.
    EXPECT_FALSE(Q::PruefeUserOk(key, nB, nC, Q::Mac(key, "USER;USER;" + nB + ";" + nC)));  // the client's own MAC
    EXPECT_FALSE(Q::PruefeUserOk(key, nB, nC, ""));
    EXPECT_TRUE(Q::GleichKonstant("abc", "abc"));
    EXPECT_FALSE(Q::GleichKonstant("abc", "abd"));
    // Equal beginnings are not enough, the lengths must match too.
    EXPECT_FALSE(Q::GleichKonstant("abc", "abcd"));
}

TEST(QvTransAnmeldung, MacIsTheStandardHmacSha256)
{
    // RFC 4231, test case 2.
    EXPECT_EQ(Q::Mac("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

class QvTransSchluessel : public vxtest::ProgramFolderTest {};

TEST_F(QvTransSchluessel, TheBridgeCreatesAnOwnerOnlyKeyThatTheClientReads)
{
    EXPECT_FALSE(Q::LiesSchluessel(Q::kSchluesselDatei));
    const auto neu = Q::SchluesselAnlegen(Q::kSchluesselDatei);
    ASSERT_TRUE(neu);
    EXPECT_TRUE(Q::IstSchluessel(*neu));
    struct stat st {};
    ASSERT_EQ(::stat((folder() + "qvtrans.key").c_str(), &st), 0);
    // Masked to the permission bits, as st_mode also holds the file type.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Q::LiesSchluessel(Q::kSchluesselDatei), neu);
    // A second start keeps the key; a copy on another machine reads the same.
    EXPECT_EQ(Q::SchluesselAnlegen(Q::kSchluesselDatei), neu);
    EXPECT_NE(*neu, *Q::SchluesselAnlegen("zweiter.key"));

    writePrivateFile("KOPIE.KEY", " " + std::string(64, 'C') + " \r\n");
    // Blanks and line end around the key are removed, its letters keep their case, and the name is
    // found in another case.
    EXPECT_EQ(Q::LiesSchluessel("kopie.key"), std::string(64, 'C'));
    // One character short of the 64 a key needs.
    writeFile("KAPUTT.KEY", std::string(63, 'c') + "\r\n");
    EXPECT_FALSE(Q::LiesSchluessel("kaputt.key"));
    EXPECT_FALSE(Q::SchluesselAnlegen("kaputt.key"));  // a broken key is not replaced
}

TEST_F(QvTransSchluessel, AKeyThatOthersCanReachIsRefusedAndSaysWhatTheyMayDo)
{
    const std::string key = std::string(64, 'a') + "\r\n";
    using F = core::fs::FremdZugriff;
    // Rights of the group and of others are taken together: in 0642 the group may read and others
    // may write, which gives "lesbar und schreibbar". 0601 allows neither, yet still counts as
    // access.
    struct Fall {
        unsigned modus;
        F fremd;
        const char* text;
    } faelle[] = {{0600, F::Keiner, ""},
                  {0400, F::Keiner, ""},
                  {0644, F::Lesen, "lesbar"},
                  {0640, F::Lesen, "lesbar"},
                  {0604, F::Lesen, "lesbar"},
                  {0602, F::Schreiben, "schreibbar"},
                  {0620, F::Schreiben, "schreibbar"},
                  {0606, F::LesenUndSchreiben, "lesbar und schreibbar"},
                  {0642, F::LesenUndSchreiben, "lesbar und schreibbar"},
                  {0601, F::Sonst, "zugänglich"}};
    for (const Fall& f : faelle) {
        // The trace prints the mode in decimal, so 0600 appears as 384 and 0644 as 420.
        SCOPED_TRACE(std::to_string(f.modus));
        writePrivateFile("qvtrans.key", key);
        ASSERT_EQ(::chmod((folder() + "qvtrans.key").c_str(), f.modus), 0);
        const bool gut = f.fremd == F::Keiner;
        Q::SchluesselLage lage{};
        // The call gives no key on refusal and puts the reason into lage, from which
        // SchluesselMangel builds its message.
        const auto k = Q::LiesSchluessel(Q::kSchluesselDatei, &lage);
        EXPECT_EQ(k.has_value(), gut);
        EXPECT_EQ(lage.art, gut ? Q::SchluesselLage::Gut : Q::SchluesselLage::FuerAndereOffen);
        EXPECT_EQ(lage.fremd, f.fremd);
        if (!gut) {
            EXPECT_EQ(Q::SchluesselMangel(lage), std::string("Schlüsseldatei qvtrans.key ist für andere Benutzer ") +
                                                     f.text + " (chmod 600 qvtrans.key)");
        }
        // The bridge's start neither takes nor replaces such a file.
        EXPECT_EQ(Q::SchluesselAnlegen(Q::kSchluesselDatei, &lage).has_value(), gut);
        // The content is compared after the creating call too, so a refused key must still be
        // there unchanged.
        EXPECT_EQ(readFile("qvtrans.key"), key);
        ::chmod((folder() + "qvtrans.key").c_str(), 0600);
    }
    Q::SchluesselLage lage{};
    EXPECT_FALSE(Q::LiesSchluessel("fehlt.key", &lage));
    EXPECT_EQ(lage.art, Q::SchluesselLage::Fehlt);
    EXPECT_EQ(Q::SchluesselMangel({Q::SchluesselLage::Ungueltig}), "Schlüsseldatei qvtrans.key fehlt oder ist ungültig");
    // A key file grown far past its one line is not read and is no key; the key with its line
    // end and blanks around it is one.
    const struct {
        std::string inhalt;
        Q::SchluesselLage::Art art;
    } inhalte[] = {{" " + std::string(64, 'b') + " \r\n", Q::SchluesselLage::Gut},
                   {std::string(64, 'b') + "\r\n" + std::string(std::size_t{64} << 20, '\0'), Q::SchluesselLage::Ungueltig},
                   {std::string(64, 'b') + std::string(300, ' '), Q::SchluesselLage::Ungueltig}};
    for (const auto& f : inhalte) {
        writePrivateFile("gross.key", f.inhalt);
        EXPECT_EQ(Q::LiesSchluessel("gross.key", &lage).has_value(), f.art == Q::SchluesselLage::Gut);
        // lage is reused from the previous calls, so a success must also set it; the first file
        // expects Gut where Fehlt stood before.
        EXPECT_EQ(lage.art, f.art);
    }
}

}  // namespace

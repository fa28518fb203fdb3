/*
 * Checks file, folder, disk and text routines against real files in a scratch folder and against
 * byte arrays built in the tests. The file tests write a source through the fixture, call the
 * routine with full paths, then compare the return code and the bytes read back. Some output
 * variables start at a value no case expects, so a call that wrote nothing would show. The text
 * tests touch no files and run without the fixture.
 */
#include "libs/indicators/qvx6_32.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

namespace stdfs = std::filesystem;

class IndFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so it needs a writable string; dir_ takes the
        // name only once the folder exists.
        std::string muster = (stdfs::temp_directory_path() / "indfiles-XXXXXX").string();
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        dir_ = muster;
    }
    void TearDown() override
    {
        // With an error_code, remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        stdfs::remove_all(dir_, ec);
    }
    std::string pfad(const std::string& name) const { return (dir_ / name).string(); }
    void schreibe(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the routine under test opens it.
        std::ofstream(pfad(name), std::ios::binary) << bytes;
    }
    std::string lies(const std::string& name) const
    {
        // A missing file also reads as an empty string, so tests that care about existence ask
        // gibt.
        std::ifstream in(pfad(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool gibt(const std::string& name) const { return stdfs::exists(dir_ / name); }

    stdfs::path dir_;
};

TEST_F(IndFiles, CopyfilepartPadsARangePastTheEndWithZeros)
{
    schreibe("q.bin", "0123456789");
    // first counts from 1: position 5 is the character '4', six bytes remain, and the count of 10
    // is met with four zeros.
    EXPECT_EQ(copyfilepart(pfad("q.bin").c_str(), pfad("z.bin").c_str(), 5, 10, 0, 0), 0);
    EXPECT_EQ(lies("z.bin"), std::string("456789") + std::string(4, '\0'));
}

TEST_F(IndFiles, CopyfilepartRangesAndBlockSizes)
{
    schreibe("q.bin", "0123456789");
    struct Fall {
        int32_t first, count, transfer;
        std::string erwartet;
    };
    // A count of 0 means up to the end of the source, while a positive count fixes the target's
    // length even where the source runs out.
    for (const Fall& f : {
             Fall{1, 0, 0, "0123456789"},
             Fall{-3, 0, 3, "0123456789"},  // first below 1 counts as 1, blocks of 3
             Fall{3, 4, 1, "2345"},
             Fall{10, 0, 0, "9"},
             Fall{10, 3, 2, std::string("9") + std::string(2, '\0')},
             Fall{20, 5, 0, std::string(5, '\0')},  // wholly past the end: only the count in zeros
         }) {
        // Refilled before each case with more bytes than any result has, so a target that was not
        // cut to length would show old text at its end.
        schreibe("z.bin", "previous contents, longer than any result");
        EXPECT_EQ(copyfilepart(pfad("q.bin").c_str(), pfad("z.bin").c_str(), f.first, f.count, f.transfer, 1), 0)
            << f.first << "/" << f.count;
        EXPECT_EQ(lies("z.bin"), f.erwartet) << f.first << "/" << f.count;
    }
}

TEST_F(IndFiles, CopyfilepartCopiesALargeFileInBlocks)
{
    std::mt19937 rng(7);
    std::string daten(25003, '\0');
    for (char& c : daten) c = static_cast<char>(rng());
    schreibe("q.bin", daten);
    EXPECT_EQ(copyfilepart(pfad("q.bin").c_str(), pfad("z.bin").c_str(), 1, 0, 0, 0), 0);
    EXPECT_EQ(lies("z.bin"), daten);
    // Starting at byte 1001 leaves 24003 bytes, which is no multiple of 4096, so the data ends
    // inside a block and 5997 zeros follow.
    EXPECT_EQ(copyfilepart(pfad("q.bin").c_str(), pfad("z2.bin").c_str(), 1001, 30000, 4096, 0), 0);
    EXPECT_EQ(lies("z2.bin"), daten.substr(1000) + std::string(30000 - 24003, '\0'));
}

TEST_F(IndFiles, CopyfilepartWithNothingToCopyLeavesTheTargetAlone)
{
    schreibe("q.bin", "0123456789");
    // Position 11 is just past the ten bytes and count 0 asks for the rest, which is empty: the
    // result is 5 and no target is created. A positive count there would give zeros instead.
    EXPECT_EQ(copyfilepart(pfad("q.bin").c_str(), pfad("neu.bin").c_str(), 11, 0, 0, 0), 5);
    EXPECT_FALSE(gibt("neu.bin"));
    schreibe("alt.bin", "keep");
    EXPECT_EQ(copyfilepart(pfad("q.bin").c_str(), pfad("alt.bin").c_str(), 15, 0, 0, 0), 5);
    EXPECT_EQ(copyfilepart(pfad("q.bin").c_str(), pfad("alt.bin").c_str(), 1, -4, 0, 0), 5);
    EXPECT_EQ(lies("alt.bin"), "keep");
}

TEST_F(IndFiles, CopyfilepartOpenFailuresReturnOne)
{
    schreibe("q.bin", "0123456789");
    EXPECT_EQ(copyfilepart(pfad("fehlt.bin").c_str(), pfad("z.bin").c_str(), 1, 0, 0, 0), 1);
    EXPECT_FALSE(gibt("z.bin"));
    EXPECT_EQ(copyfilepart(pfad("q.bin").c_str(), pfad("kein/ordner.bin").c_str(), 1, 0, 0, 0), 1);
    // POSIX lets a folder be opened for reading, so a successful open alone does not prove that
    // the source is a file.
    stdfs::create_directory(dir_ / "ordner");
    EXPECT_EQ(copyfilepart(pfad("ordner").c_str(), pfad("z.bin").c_str(), 1, 0, 0, 0), 1);
    EXPECT_FALSE(gibt("z.bin"));
    // The source as its own target is refused and stays whole.
    EXPECT_EQ(copyfilepart(pfad("q.bin").c_str(), pfad("q.bin").c_str(), 3, 0, 0, 0), 1);
    EXPECT_EQ(lies("q.bin"), "0123456789");
}

TEST_F(IndFiles, DiskRoutinesReportTheCurrentFolderFileSystem)
{
    const auto vorher = stdfs::current_path();
    // The routines look at the current folder, so it has to change before they run; it is put back
    // before TearDown deletes dir_.
    stdfs::current_path(dir_);
    const auto platz = stdfs::space(".");
    int64_t frei64 = 0, gesamt64 = 0;
    int32_t frei = 0, gesamt = 0;
    diskspace64(&frei64, 0);
    diskcap64(&gesamt64, 3);
    diskspace(&frei, 3);
    diskcap(&gesamt, 0);
    stdfs::current_path(vorher);

    EXPECT_EQ(static_cast<uintmax_t>(gesamt64), platz.capacity);
    // Other programs write meanwhile: the free space only has to be close.
    EXPECT_NEAR(static_cast<double>(frei64), static_cast<double>(platz.available), 512.0 * 1024 * 1024);
    // The 32-bit results stop at 2147483647 instead of wrapping into negative numbers.
    const int64_t maxi = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(gesamt, static_cast<int32_t>(std::min<int64_t>(gesamt64, maxi)));
    // The two free-space readings are taken at different moments, so the exact limit is expected
    // only with 1 GiB to spare.
    if (frei64 > maxi + int64_t(1024) * 1024 * 1024) {
        EXPECT_EQ(frei, maxi);
    }
    EXPECT_GE(frei, 0);
}

TEST_F(IndFiles, RmvdirRemovesOnlyEmptyFolders)
{
    stdfs::create_directory(dir_ / "leer");
    stdfs::create_directory(dir_ / "voll");
    schreibe("voll/x.txt", "x");
    int32_t r = -5;
    rmvdir(pfad("leer").c_str(), &r);
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(gibt("leer"));
    rmvdir(pfad("voll").c_str(), &r);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(gibt("voll/x.txt"));
    // The call before left 0 here, which is also the expected answer, so the marker is set again
    // to prove that a missing folder writes a result.
    r = -5;
    rmvdir(pfad("fehlt").c_str(), &r);
    EXPECT_EQ(r, 0);
}

TEST_F(IndFiles, RmvdirUsesAtMost255Characters)
{
    const std::string basis = dir_.string() + "/";
    // Keeps the unsigned subtraction below from wrapping and leaves at least six characters for
    // the folder name.
    ASSERT_LT(basis.size(), 250u);
    const std::string name(255 - basis.size(), 'd');
    stdfs::create_directory(basis + name);
    const std::string lang = basis + name + "zzz";  // the tail past 255 characters is ignored
    int32_t r = 0;
    // Taken whole, the 258-character path names nothing and r would stay 0; cut to 255 it is
    // exactly the folder made above.
    rmvdir(lang.c_str(), &r);
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(stdfs::exists(basis + name));
}

TEST(IndText, StrupperRaisesOnlyAtoZ)
{
    // The characters {, ` and @ sit right beside z, a and A in ASCII, so a range check that is off
    // by one would change them. Bytes above 0x7F stay as they are.
    char text[] = "abc xyz \xE4\xF6\xFC\xDF AZ 09 {`@";
    char* p = text;
    strupper(&p);
    EXPECT_STREQ(text, "ABC XYZ \xE4\xF6\xFC\xDF AZ 09 {`@");
    char* leer = nullptr;
    strupper(&leer);
    strupper(nullptr);
}

TEST(IndText, BtxinstrLooksAtExactlyFortyBytes)
{
    char text[41] = {};
    std::memset(text, '.', 40);
    text[0] = 'A';
    // A zero byte inside the field does not end the search: K at 10 and Z at 39 are still found,
    // and '\0' itself can be searched for.
    text[5] = '\0';
    text[10] = 'K';
    text[39] = 'Z';
    text[40] = 'Q';  // one past the field
    struct Fall {
        char c;
        int16_t pos;
    };
    for (const Fall f : {Fall{'A', 0}, Fall{'K', 10}, Fall{'Z', 39}, Fall{'Q', -1}, Fall{'x', -1}, Fall{'\0', 5},
                         Fall{'.', 1}}) {
        int16_t pos = 77;
        btxinstr(text, &f.c, &pos);
        EXPECT_EQ(pos, f.pos) << f.c;
    }
}

TEST(IndText, BtxdoswandelConvertsTheGermanLettersOfFortyBytes)
{
    auto wandel = [](unsigned char b) -> unsigned char {
        switch (b) {
        case 0xBA: case 0xFE: return 0x20;
        case 0x8E: return 0xC4;
        case 0x9A: return 0xDC;
        case 0x99: return 0xD6;
        case 0xE1: return 0xDF;
        case 0x84: return 0xE4;
        case 0x81: return 0xFC;
        case 0x94: return 0xF6;
        default: return b;
        }
    };
    // Seven fields of 40 cover all 256 byte values; the last starts at 240 and wraps to 0 after
    // 255.
    for (int start = 0; start < 256; start += 40) {
        unsigned char feld[41];
        for (int i = 0; i < 40; ++i) feld[i] = static_cast<unsigned char>((start + i) & 0xFF);
        // A byte the routine would convert, so running one past the field turns it into 0xC4.
        feld[40] = 0x8E;
        btxdoswandel(reinterpret_cast<char*>(feld));
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(feld[i], wandel(static_cast<unsigned char>((start + i) & 0xFF))) << start + i;
        EXPECT_EQ(feld[40], 0x8E);
    }
}

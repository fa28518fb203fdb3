#include "core/runtime/record_file.h"
#include "core/testing/child_signal.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/program_folder_test.h"

#include <bit>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes recBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

template <typename F>
int recErrorOf(F&& f)
{
    try {
        f();
    } catch (const core::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// A record of every field kind, laid out field by field.
const std::string recGolden = std::string("\xFE\xFF", 2)               // i16 -2
                              + std::string("\x78\x56\x34\x12", 4)     // i32 0x12345678
                              + std::string("\x07", 1)                 // u8 7
                              + std::string("\x00\x00\xC0\x3F", 4)     // f32 1.5
                              + std::string("\x9A\x99\x99\x99\x99\x99\xB9\xBF", 8)  // f64 -0.1
                              + std::string("Gr\xFC\xDF  ", 6);        // text "Grüß", 6 bytes

TEST(RecordFields, RecordIsWrittenByteByByte)
{
    Bytes rec(25, 0xAA);
    core::FieldWriter w(rec);
    w.i16(-2);
    w.i32(0x12345678);
    w.u8(7);
    w.f32(1.5f);
    w.f64(-0.1);
    w.text("Grüß", 6);
    EXPECT_EQ(w.pos(), 25u);
    EXPECT_EQ(rec, recBytes(recGolden));
}

TEST(RecordFields, RecordIsReadFieldByField)
{
    const Bytes rec = recBytes(recGolden);
    core::FieldReader r(rec);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), 0x12345678);
    EXPECT_EQ(r.u8(), 7);
    EXPECT_EQ(r.f32(), 1.5f);
    EXPECT_EQ(r.f64(), -0.1);
    EXPECT_EQ(r.text(6), "Grüß");
    EXPECT_EQ(r.pos(), 25u);
}

// A field never assigned is NUL-filled, one assigned from a shorter C string ends in NULs: the
// text ends at the first NUL and loses the padding blanks, so no control byte reaches a text.
TEST(RecordFields, TextFieldsEndAtTheirFirstNulWithoutTrailingBlanks)
{
    struct Fall {
        std::string bytes;
        const char* text;
    };
    const Fall faelle[] = {
        {std::string(8, '\0'), ""},
        {"TESTX" + std::string(3, '\0'), "TESTX"},
        {"AB" + std::string(1, '\0') + "CDE  ", "AB"},
        {"  A B   ", "  A B"},
        {"        ", ""},
        {"ABCDEFGH", "ABCDEFGH"},
        {"Gr\xFC\xDF" + std::string(4, '\0'), "Grüß"},
        {std::string(1, '\0') + "XYZ    ", ""},
    };
    for (const Fall& f : faelle) {
        const Bytes rec(f.bytes.begin(), f.bytes.end());
        core::FieldReader r(rec);
        EXPECT_EQ(r.text(rec.size()), f.text) << f.text;
        EXPECT_EQ(r.pos(), rec.size());
        EXPECT_EQ(core::FieldText(rec), f.text);
    }
}

TEST(RecordFields, FloatsKeepTheirBitPattern)
{
    const uint32_t nanBits = 0x7FA00001;  // a signalling NaN with payload
    Bytes rec(12);
    core::FieldWriter w(rec);
    w.f32(std::bit_cast<float>(nanBits));
    w.f64(-0.0);
    core::FieldReader r(rec);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.f32()), nanBits);
    EXPECT_EQ(std::bit_cast<uint64_t>(r.f64()), 0x8000000000000000ull);
}

TEST(RecordFields, PastTheEndRaisesError62)
{
    Bytes rec(5);
    core::FieldReader r(rec);
    r.i32();
    EXPECT_EQ(recErrorOf([&] { r.i16(); }), 62);
    EXPECT_EQ(r.u8(), 0);  // a failed read takes nothing
    EXPECT_EQ(recErrorOf([&] { r.skip(1); }), 62);

    core::FieldWriter w(rec);
    w.skip(2);
    EXPECT_EQ(recErrorOf([&] { w.f64(1); }), 62);
    EXPECT_EQ(recErrorOf([&] { w.text("abcd", 4); }), 62);
    w.text("abc", 3);
    EXPECT_EQ(rec[4], 'c');
}

TEST(RecordFields, FixedTextFieldsAndUnassignedFields)
{
    EXPECT_EQ(core::FixedField("BASF AG", 4), "BASF");
    EXPECT_EQ(core::FixedField("Öl", 5), "\xD6l   ");
    EXPECT_EQ(core::FixedField("中", 2), "? ");
    EXPECT_EQ(core::FixedField("", 3), "   ");

    const Bytes zeros(4, 0), blank{0, 0, ' ', 0};
    EXPECT_TRUE(core::FieldUnassigned(zeros));
    EXPECT_FALSE(core::FieldUnassigned(blank));
}

class RecordFileTest : public vxtest::ProgramFolderTest {};

TEST_F(RecordFileTest, WriteBeyondTheEndFillsTheGapWithZeros)
{
    {
        core::RecordFile f("kurs1.rel", 4);
        EXPECT_EQ(f.count(), 0);
        f.write(3, recBytes("ABCD"));
        EXPECT_EQ(f.count(), 3);
        EXPECT_EQ(f.read(1), Bytes(4, 0));
        EXPECT_EQ(f.read(3), recBytes("ABCD"));
        f.write(1, recBytes("wxyz"));
    }
    EXPECT_EQ(readFile("kurs1.rel"), std::string("wxyz\0\0\0\0ABCD", 12));
}

TEST_F(RecordFileTest, ReadBeyondTheEndGivesZeros)
{
    writeFile("kurs2.rel", "12345678");
    core::RecordFile f("kurs2.rel", 3, core::RecordFile::Mode::Read);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.read(3), recBytes(std::string("78\0", 3)));  // the cut last record
    EXPECT_EQ(f.read(9), Bytes(3, 0));
    Bytes out(3, 0xEE);
    f.read(2, out);
    EXPECT_EQ(out, recBytes("456"));
}

TEST_F(RecordFileTest, RunsOfRecordsInOneReadOrWrite)
{
    core::RecordFile f("kurs3.rel", 3);
    f.writeRun(2, recBytes("abcdefghi"));
    EXPECT_EQ(readFile("kurs3.rel"), std::string("\0\0\0abcdefghi", 12));
    // A run over the end reads the rest as zeros, like single reads.
    Bytes run(9, 0xEE);
    f.readRun(3, run);
    EXPECT_EQ(run, recBytes(std::string("defghi\0\0\0", 9)));
    EXPECT_EQ(recErrorOf([&] { f.writeRun(1, recBytes("abcd")); }), core::err::UngueltigerAufruf);
    EXPECT_EQ(recErrorOf([&] { f.readRun(0, run); }), 63);
}

// A reader that keeps what it read compares stamps: every write through any handle of the file
// changes it, reading does not, and a file put in its place by a rename is another file.
TEST_F(RecordFileTest, AFilesStampChangesWithEveryWriteAndWithAFilePutInItsPlace)
{
    writeFile("stempel.rel", "abcdefgh");
    core::RecordFile lesen("stempel.rel", 4, core::RecordFile::Mode::Read);
    const core::FileStamp anfang = lesen.stamp();
    EXPECT_EQ(core::RecordFile::stampOf("stempel.rel"), anfang);
    EXPECT_EQ(core::RecordFile::stampOf("STEMPEL.REL"), anfang);
    (void)lesen.read(2);
    EXPECT_EQ(lesen.stamp(), anfang);
    struct Fall {
        const char* name;
        std::function<void()> schreiben;
    };
    const Fall faelle[] = {
        {"a record", [] { core::RecordFile("stempel.rel", 4).write(1, recBytes("wxyz")); }},
        {"a run", [] { core::RecordFile("stempel.rel", 4).writeRun(1, recBytes("12345678")); }},
        {"a short record", [] { core::RecordFile("stempel.rel", 4).write(3, recBytes("q")); }},
    };
    core::FileStamp vorher = anfang;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.schreiben();
        EXPECT_NE(lesen.stamp(), vorher);
        EXPECT_EQ(core::RecordFile::stampOf("stempel.rel"), lesen.stamp());
        vorher = lesen.stamp();
    }
    writeFile("stempel.neu", "abcdefgh");
    std::rename((folder() + "/stempel.neu").c_str(), (folder() + "/stempel.rel").c_str());
    EXPECT_NE(core::RecordFile::stampOf("stempel.rel"), vorher);
    EXPECT_EQ(core::RecordFile::stampOf("fehlt.rel"), core::FileStamp{});
}

TEST_F(RecordFileTest, OpensForReadingAreCountedByFileOnlyWhileATestCountsThem)
{
    writeFile("gezaehlt.rel", "abcd");
    writeFile("anderer.rel", "abcd");
    { core::RecordFile f("gezaehlt.rel", 4, core::RecordFile::Mode::Read); }
    core::RecordFile::countOpens(true);
    for (int i = 0; i < 3; ++i) core::RecordFile f("GEZAEHLT.rel", 4, core::RecordFile::Mode::Read);
    { core::RecordFile f("anderer.rel", 4, core::RecordFile::Mode::Read); }
    { core::RecordFile f("anderer.rel", 4); }
    EXPECT_EQ(core::RecordFile::opens("gezaehlt.rel"), 3);
    EXPECT_EQ(core::RecordFile::opens("anderer.rel"), 1);
    core::RecordFile::countOpens(false);
    { core::RecordFile f("gezaehlt.rel", 4, core::RecordFile::Mode::Read); }
    EXPECT_EQ(core::RecordFile::opens("gezaehlt.rel"), 0);
}

TEST_F(RecordFileTest, CountAtOpenKeepsTheLengthTheOpenSaw)
{
    struct Fall {
        const char* inhalt;
        std::size_t satz;
        int64_t saetze;
    };
    const Fall faelle[] = {{"", 4, 0}, {"abc", 4, 0}, {"abcd", 4, 1}, {"abcdefghij", 4, 2}, {"abcdefghijkl", 3, 4}};
    for (const Fall& f : faelle) {
        writeFile("zaehl.rel", f.inhalt);
        core::RecordFile lesen("zaehl.rel", f.satz, core::RecordFile::Mode::Read);
        EXPECT_EQ(lesen.countAtOpen(), f.saetze) << f.inhalt;
        EXPECT_EQ(lesen.countAtOpen(), lesen.count()) << f.inhalt;
        // Records written since, through this handle or another, show only in count.
        core::RecordFile schreiben("zaehl.rel", f.satz);
        schreiben.write(f.saetze + 2, Bytes(f.satz, 'x'));
        EXPECT_EQ(lesen.count(), f.saetze + 2) << f.inhalt;
        EXPECT_EQ(lesen.countAtOpen(), f.saetze) << f.inhalt;
        EXPECT_EQ(schreiben.countAtOpen(), f.saetze) << f.inhalt;
    }
}

TEST_F(RecordFileTest, ShortRecordStillTakesItsWholeLength)
{
    core::RecordFile f("k.rel", 6);
    f.write(2, recBytes("ab"));
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.read(2), recBytes(std::string("ab\0\0\0\0", 6)));
}

TEST_F(RecordFileTest, FileIsFoundWhateverItsCase)
{
    writeFile("Daten/BASF/KURS1.REL", "abcdef");
    core::RecordFile f("daten\\basf\\kurs1.rel", 3);
    EXPECT_EQ(f.read(2), recBytes("def"));
    f.write(3, recBytes("ghi"));
    EXPECT_EQ(readFile("Daten/BASF/KURS1.REL"), "abcdefghi");
}

TEST_F(RecordFileTest, OpenErrorsCarryTheOldNumbers)
{
    using M = core::RecordFile::Mode;
    EXPECT_EQ(recErrorOf([] { core::RecordFile f("fehlt.rel", 4, M::Read); }), 53);
    EXPECT_EQ(recErrorOf([] { core::RecordFile f("Fehlt/neu.rel", 4, M::ReadWrite); }), 76);
    writeFile("Ordner/x", "");
    EXPECT_EQ(recErrorOf([] { core::RecordFile f("Ordner", 4, M::ReadWrite); }), 75);
    EXPECT_EQ(recErrorOf([] { core::RecordFile f("Ordner", 4, M::Read); }), 75);
    core::RecordFile f("neu.rel", 4);
    EXPECT_EQ(recErrorOf([&] { f.read(0); }), 63);
    EXPECT_EQ(recErrorOf([&] { f.write(1, Bytes(5)); }), 5);
}

// A ring written through its mapped pages: the same bytes as plain writes, runs across the
// mapping's end and single records beyond it, read back at once by other handles.
TEST_F(RecordFileTest, MappedRingHoldsTheSameBytesAsPlainWrites)
{
    const auto satz = [](int i) { return Bytes(16, static_cast<uint8_t>('a' + i % 26)); };
    struct Schritt {
        int64_t n;     // first record
        int anzahl;    // records in the run (1 = write())
    };
    // Inside, up to the mapping's last record, across its end, beyond the file's end.
    const Schritt schritte[] = {{1, 1}, {2, 5}, {7, 1}, {8, 1}, {6, 4}, {12, 1}, {4, 2}};
    writeFile("ebene.re2", std::string(8 * 16, '\0'));
    writeFile("ring.re2", std::string(8 * 16, '\0'));
    core::RecordFile eben("ebene.re2", 16);
    core::RecordFile ring("ring.re2", 16);
    ASSERT_TRUE(ring.mapForWriting(8));
    core::RecordFile leser("ring.re2", 16, core::RecordFile::Mode::Read);
    int z = 0;
    for (const Schritt& s : schritte) {
        Bytes run;
        for (int i = 0; i < s.anzahl; ++i) {
            const Bytes r = satz(z++);
            run.insert(run.end(), r.begin(), r.end());
        }
        for (core::RecordFile* f : {&eben, &ring}) {
            if (s.anzahl == 1) f->write(s.n, run);
            else f->writeRun(s.n, run);
        }
        Bytes gelesen(run.size());
        leser.readRun(s.n, gelesen);
        EXPECT_EQ(gelesen, run) << "record " << s.n;
        EXPECT_EQ(readFile("ring.re2"), readFile("ebene.re2")) << "record " << s.n;
    }
    EXPECT_TRUE(ring.mapped());
    EXPECT_EQ(ring.count(), 12);
}

// Rings of whole 16-byte records are mapped; in pieces, records of any multiple of 16 bytes.
TEST_F(RecordFileTest, OnlyWholeSixteenByteRingsAreMapped)
{
    struct Fall {
        std::size_t dateiBytes, satz;
        int64_t saetze;
        bool inStuecken;
        bool gemappt;
    };
    const Fall faelle[] = {{160, 16, 10, false, true}, {160, 16, 4, false, true}, {144, 16, 10, false, false},
                           {0, 16, 10, false, false},  {160, 8, 10, false, false}, {160, 16, 0, false, false},
                           {512, 256, 2, false, false}, {512, 256, 2, true, true},  {480, 48, 10, true, true},
                           {256, 256, 2, true, false},  {240, 24, 10, true, false}, {160, 8, 20, true, false}};
    for (const Fall& f : faelle) {
        writeFile("r.re2", std::string(f.dateiBytes, '\0'));
        core::RecordFile r("r.re2", f.satz);
        EXPECT_EQ(f.inStuecken ? r.mapForWritingInPieces(f.saetze) : r.mapForWriting(f.saetze), f.gemappt)
            << f.dateiBytes << " " << f.satz << " " << f.saetze << " " << f.inStuecken;
        EXPECT_EQ(r.mapped(), f.gemappt);
        // Written either way.
        r.write(2, Bytes(f.satz, 'q'));
        EXPECT_EQ(readFile("r.re2").substr(f.satz, f.satz), std::string(f.satz, 'q'));
    }
    writeFile("r.re2", std::string(160, '\0'));
    core::RecordFile lesen("r.re2", 16, core::RecordFile::Mode::Read);
    EXPECT_FALSE(lesen.mapForWriting(10)) << "a file opened for reading is not written";
}

// Someone else cuts the file short under the mapping: the writes go on plainly (a mapped page
// beyond the end would end the program) and the file grows again as plain writes make it.
TEST_F(RecordFileTest, RingCutShortUnderTheMappingIsWrittenPlainly)
{
    writeFile("ring.re2", std::string(10 * 16, '\0'));
    core::RecordFile ring("ring.re2", 16);
    ASSERT_TRUE(ring.mapForWriting(10));
    ring.write(9, Bytes(16, 'a'));
    ASSERT_EQ(::truncate("ring.re2", 4 * 16), 0);
    ring.writeRun(8, Bytes(32, 'b'));
    EXPECT_FALSE(ring.mapped());
    EXPECT_EQ(readFile("ring.re2"), std::string(4 * 16, '\0') + std::string(3 * 16, '\0') + std::string(32, 'b'));
}

// A ring of several pages cut short by someone else wherever the cut and the next write lie:
// the write lands in the file as a plain write would put it there, and the program goes on.
TEST_F(RecordFileTest, RingCutShortAnywhereGetsThePlainWritesBytes)
{
    constexpr int64_t kSaetze = 1000;  // four pages, the last one partly
    struct Fall {
        const char* name;
        int64_t schnitt;  // records left by the cut
        int64_t n;        // first record written after it
        int anzahl;
        bool nochGemappt;  // the write lay inside what the cut left
    };
    const Fall faelle[] = {
        {"cut to nothing", 0, 10, 1, false},
        {"cut in an earlier page", 100, 600, 3, false},
        {"cut in the written page", 300, 310, 2, false},
        {"cut on a page boundary", 256, 300, 1, false},
        {"run across the cut", 520, 510, 20, false},
        {"write before the cut in its page", 300, 290, 5, false},
        {"cut inside the last page", 990, 995, 2, false},
        {"cut inside the last page, write before it", 990, 100, 2, true},
    };
    for (const Fall& f : faelle) {
        writeFile("ring.re2", std::string(kSaetze * 16, '\0'));
        writeFile("eben.re2", std::string(kSaetze * 16, '\0'));
        core::RecordFile ring("ring.re2", 16);
        core::RecordFile eben("eben.re2", 16);
        ASSERT_TRUE(ring.mapForWriting(kSaetze)) << f.name;
        for (core::RecordFile* r : {&ring, &eben}) r->writeRun(f.n - 2, Bytes(32, 'a'));
        ASSERT_EQ(::truncate("ring.re2", f.schnitt * 16), 0);
        ASSERT_EQ(::truncate("eben.re2", f.schnitt * 16), 0);
        const Bytes run(std::size_t(f.anzahl) * 16, 'b');
        for (core::RecordFile* r : {&ring, &eben}) {
            if (f.anzahl == 1) r->write(f.n, run);
            else r->writeRun(f.n, run);
        }
        EXPECT_EQ(readFile("ring.re2"), readFile("eben.re2")) << f.name;
        EXPECT_EQ(ring.mapped(), f.nochGemappt) << f.name;
        // And on: the next writes follow the same way.
        for (core::RecordFile* r : {&ring, &eben}) r->write(f.n + f.anzahl, Bytes(16, 'c'));
        EXPECT_EQ(readFile("ring.re2"), readFile("eben.re2")) << f.name;
    }
}

// The guard takes only the faults of a ring's own write: any other SIGBUS, a fault elsewhere or
// one sent by another program, still ends the program as it did.
TEST_F(RecordFileTest, OtherBusErrorsStillEndTheProgram)
{
    writeFile("ring.re2", std::string(1000 * 16, '\0'));
    writeFile("fremd.dat", std::string(3 * 4096, 'x'));
    for (const bool gesendet : {false, true}) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            core::RecordFile ring("ring.re2", 16);
            if (!ring.mapForWriting(1000)) ::_exit(2);
            ring.write(1, Bytes(16, 'a'));
            if (gesendet) {
                core::SignalAnMich(SIGBUS);
                ::_exit(0);
            }
            const int fd = ::open("fremd.dat", O_RDWR);
            void* p = ::mmap(nullptr, 3 * 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (p == MAP_FAILED || ::ftruncate(fd, 0) != 0) ::_exit(2);
            static_cast<volatile char*>(p)[2 * 4096] = 'y';
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << (gesendet ? "sent: " : "fault: ") << "exit code " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGBUS);
    }
}

// Threads that write rings of their own at the same time each find their own ring's cut: the
// guard of one thread's write takes no fault of another's.
TEST_F(RecordFileTest, ThreadsWritingRingsCutShortAtOnceEachWritePlainly)
{
    constexpr int kThreads = 4;
    constexpr int64_t kSaetze = 1000;
    std::vector<std::unique_ptr<core::RecordFile>> ringe;
    for (int t = 0; t < kThreads; ++t) {
        const std::string name = "ring" + std::to_string(t) + ".re2";
        writeFile(name, std::string(kSaetze * 16, '\0'));
        ringe.push_back(std::make_unique<core::RecordFile>(name, 16));
        ASSERT_TRUE(ringe.back()->mapForWriting(kSaetze));
        ASSERT_EQ(::truncate(name.c_str(), 100 * 16), 0);
    }
    std::latch zugleich(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            zugleich.arrive_and_wait();
            for (int64_t n = 300; n < 700; ++n) ringe[t]->write(n, Bytes(16, char('a' + t)));
        });
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_FALSE(ringe[t]->mapped()) << t;
        const std::string inhalt = readFile("ring" + std::to_string(t) + ".re2");
        EXPECT_EQ(inhalt, std::string(299 * 16, '\0') + std::string(400 * 16, char('a' + t))) << t;
    }
}

// A program killed while it writes a run of records through the mapping leaves each record
// whole: all old or all new bytes, never a mix.
TEST_F(RecordFileTest, KilledWhileWritingLeavesNoHalfRecord)
{
    constexpr int64_t kSaetze = 4096;
    for (int runde = 0; runde < 8; ++runde) {
        writeFile("ring.re2", std::string(kSaetze * 16, '\0'));
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            core::RecordFile ring("ring.re2", 16);
            if (!ring.mapForWriting(kSaetze)) ::_exit(2);
            Bytes run(kSaetze * 16);
            for (uint8_t g = 1;; g = static_cast<uint8_t>(g % 250 + 1)) {
                // Each record's bytes all carry the generation, so a mix shows.
                std::fill(run.begin(), run.end(), g);
                ring.writeRun(1, run);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 3 * runde));
        core::SignalAnId(kind, SIGKILL);
        int status = 0;
        ::waitpid(kind, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer did not map the ring";
        const std::string b = readFile("ring.re2");
        ASSERT_EQ(b.size(), static_cast<std::size_t>(kSaetze * 16));
        int64_t halbe = 0;
        for (std::size_t o = 0; o < b.size(); o += 16)
            if (b.find_first_not_of(b[o], o) < o + 16) ++halbe;
        EXPECT_EQ(halbe, 0) << "round " << runde;
    }
}

}  // namespace

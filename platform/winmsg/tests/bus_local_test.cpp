// The bus within one process: registration, the window search, sends, posts and copy data
// between windows of the same program, and the drop of entries that dead programs left.
#include "bus_fixture.h"
#include "platform/winmsg/window_registry.h"

#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace winmsgtest {
namespace {

using BusLocalTest = BusTest;

// The pid of a process that has ended and been reaped.
uint32_t localDeadPid()
{
    pid_t pid = 0;
    char name[] = "/bin/true";
    char* argv[] = {name, nullptr};
    // A failed spawn gives 0, which the calling test rules out with an assertion.
    if (::posix_spawn(&pid, name, nullptr, nullptr, argv, environ) != 0) return 0;
    ::waitpid(pid, nullptr, 0);
    return uint32_t(pid);
}

TEST_F(BusLocalTest, SendToOwnWindowCallsItsHandlerAtOnce)
{
    wm::Bus bus(busFolder());
    RecordingHandler a, b;
    b.answer = [](const wm::Message& m) { return m.wParam * m.lParam; };
    const wm::Handle ha = bus.registerWindow("VELTRAX/32", "MDIForm", &a);
    const wm::Handle hb = bus.registerWindow("QV-HAPL-32", "QVHAPL", &b);
    ASSERT_NE(ha, 0u);
    ASSERT_NE(hb, 0u);
    EXPECT_NE(ha, hb);

    // The receiver is the first argument, the sender the second. No events are pumped before the
    // checks, so the handler must have run inside send, and its -6 * 7 comes back as -42 with the
    // sign kept.
    const wm::SendResult r = bus.send(hb, ha, 1289, -6, 7, 1000);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, -42);
    ASSERT_EQ(b.messages.size(), 1u);
    EXPECT_EQ(b.messages[0].from, ha);
    EXPECT_EQ(b.messages[0].to, hb);
    EXPECT_EQ(b.messages[0].msg, 1289u);
    EXPECT_TRUE(a.messages.empty());
}

TEST_F(BusLocalTest, PostsWaitForTheEventLoopAndKeepTheirOrder)
{
    wm::Bus bus(busFolder());
    RecordingHandler h;
    const wm::Handle w = bus.registerWindow("VELTRAX/32", "MDIForm", &h);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(bus.post(w, 0, 1296, i, 0));
    EXPECT_TRUE(bus.requestActivate(w));
    EXPECT_TRUE(bus.requestRestore(w));
    EXPECT_TRUE(h.messages.empty()) << "a post is not handled inside the call";
    EXPECT_EQ(h.activations, 0);
    // The restore was requested last. As order is kept, the three posts and the activation must
    // have arrived once it is counted, so the checks below need no further waiting.
    ASSERT_TRUE(pumpUntil([&] { return h.restores == 1; }, 2000));
    ASSERT_EQ(h.messages.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.messages[i].wParam, i + 1);
    EXPECT_EQ(h.activations, 1);
    EXPECT_FALSE(bus.post(0x7FFFFFF0, 0, 1296, 0, 0)) << "no such window";
}

TEST_F(BusLocalTest, CopyDataUpToTheLimit)
{
    wm::Bus bus(busFolder());
    RecordingHandler h;
    const wm::Handle w = bus.registerWindow("VELTRAX/32", "MDIForm", &h);
    std::string block(48, '\0');
    // The bytes run 1, 6, 11 up to 236 and are all different, so a lost or moved byte would show;
    // from i = 26 (131) on they lie above 127 and test that the block is not treated as plain
    // ASCII.
    for (int i = 0; i < 48; ++i) block[i] = char(i * 5 + 1);
    wm::SendResult r = bus.sendCopyData(w, 0, 0, 0x10003, block, 1000);
    EXPECT_TRUE(r.ok);
    // The result is the handler's own answer, which RecordingHandler gives as the number of bytes
    // it received.
    EXPECT_EQ(r.result, 48);
    ASSERT_EQ(h.copies.size(), 1u);
    EXPECT_EQ(h.copies[0].wParam, 0);
    EXPECT_EQ(h.copies[0].dwData, 0x10003u);
    EXPECT_EQ(h.copies[0].bytes, block);

    // Tests both sides of the limit: exactly kMaxCopyData bytes pass, one byte more fails. The
    // final count of 2 stands for the 48-byte block and this one.
    const std::string largest(wm::kMaxCopyData, 'z');
    r = bus.sendCopyData(w, 0, 7, 1, largest, 1000);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, int32_t(wm::kMaxCopyData));
    r = bus.sendCopyData(w, 0, 7, 1, largest + "z", 1000);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(h.copies.size(), 2u) << "a block over the limit is not delivered";
}

TEST_F(BusLocalTest, CopyDataRunToAWindowOfThisProgram)
{
    wm::Bus bus(busFolder());
    RecordingHandler h;
    const wm::Handle w = bus.registerWindow("VELTRAX/32", "MDIForm", &h);
    // Only the third block is over the limit, by one byte. Each block has its own result in the
    // order of the run, so a refused one does not undo the two delivered before it.
    const std::vector<wm::CopyDataBlock> run{{5, "eins"}, {6, "zwei"}, {7, std::string(wm::kMaxCopyData + 1, 'z')}};
    const std::vector<wm::SendResult> r = bus.sendCopyDataRun(w, 0, 2, run, 1000);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].ok && r[1].ok);
    EXPECT_FALSE(r[2].ok);
    ASSERT_EQ(h.copies.size(), 2u);
    EXPECT_EQ(h.copies[0].dwData, 5u);
    EXPECT_EQ(h.copies[1].bytes, "zwei");
    // Even when the window does not exist the returned list is not empty, which front() relies on.
    EXPECT_TRUE(bus.sendCopyDataRun(0x7FFFFFF0, 0, 2, run, 200).front().ok == false) << "no such window";
}

TEST_F(BusLocalTest, FindModesAndOrder)
{
    wm::Bus bus(busFolder());
    RecordingHandler h;
    // The three captions and kinds are chosen to tell the modes apart: one caption has leading
    // blanks, one has its search word at the end, and the kind QVHAPL differs from the caption's
    // QV-HAPL by the dash.
    const wm::Handle main = bus.registerWindow("VELTRAX/32 - Demo", "MDIForm", &h);
    const wm::Handle hapl = bus.registerWindow("  QV-HAPL-32", "QVHAPL", &h);
    const wm::Handle bridge = bus.registerWindow("Order QVTRANS", "ThunderRT6FormDC", &h);
    struct FindCase {
        int mode;
        const char* text;
        wm::Handle expected;
    };
    // Mode 0 finds "qv-hapl" because the two leading blanks are skipped, but not "QVTRANS", which
    // stands at the end of its caption; mode 2 finds that one. Mode 128 looks at the kind, so
    // "qvh" matches QVHAPL while "QV-HAPL" does not. Mode 129 is the same with case counting.
    const FindCase cases[] = {
        {0, "veltrax/32", main},   {1, "veltrax/32", 0},     {1, "VELTRAX/32", main},
        {0, "qv-hapl", hapl},      {2, "hapl", hapl},        {2, "qvtrans", bridge},
        {0, "QVTRANS", 0},         {128, "thunder", bridge}, {128, "qvh", hapl},
        {128, "QV-HAPL", 0},       {129, "QVHAPL", hapl},    {2, "nirgends", 0},
        {0, "", bridge},  // the empty text finds the newest window
    };
    for (const auto& c : cases)
        EXPECT_EQ(bus.find(c.mode, c.text), c.expected) << "mode " << c.mode << " " << c.text;
    // Unlike the prefix modes, findExact skips no blanks: the caption has to be given with both of
    // them.
    EXPECT_EQ(bus.findExact("  QV-HAPL-32"), hapl);
    EXPECT_EQ(bus.findExact("QV-HAPL-32"), 0u);

    // This text also begins the caption of main, "VELTRAX/32 - Demo", so two windows now match and
    // age decides.
    const wm::Handle second = bus.registerWindow("VELTRAX/32", "MDIForm", &h);
    EXPECT_EQ(bus.find(0, "VELTRAX/32"), second) << "newer windows come first";
    const auto list = bus.windows();
    ASSERT_EQ(list.size(), 4u);
    // The list runs from newest to oldest: second, bridge, hapl, main.
    EXPECT_EQ(list[0].handle, second);
    EXPECT_EQ(list[3].handle, main);
    EXPECT_EQ(list[1].kind, "ThunderRT6FormDC");
    EXPECT_EQ(list[1].pid, uint32_t(::getpid()));
    EXPECT_EQ(bus.processOf(hapl), uint32_t(::getpid()));
}

TEST_F(BusLocalTest, CaptionChangeAndUnregisterAreSeenAtOnce)
{
    wm::Bus bus(busFolder());
    wm::Bus finder(busFolder());  // another bus on the folder reads the same entries
    RecordingHandler h;
    const wm::Handle w = bus.registerWindow("VELTRAX/32", "MDIForm", &h);
    EXPECT_EQ(finder.find(0, "VELTRAX/32"), w);
    // An empty caption hides the window from searches with a text but does not unregister it: the
    // same handle takes a new caption below.
    EXPECT_TRUE(bus.setCaption(w, ""));
    EXPECT_EQ(finder.find(0, "VELTRAX/32"), 0u);
    EXPECT_EQ(bus.find(0, "VELTRAX/32"), 0u);
    EXPECT_TRUE(bus.setCaption(w, "VELTRAX/32"));
    EXPECT_EQ(finder.findExact("VELTRAX/32"), w);
    EXPECT_EQ(finder.info(w)->caption, "VELTRAX/32");

    EXPECT_TRUE(bus.unregisterWindow(w));
    // Once unregistered, the handle is void for good here: a second unregister, a send and a
    // caption change all report failure.
    EXPECT_FALSE(bus.unregisterWindow(w));
    EXPECT_EQ(finder.find(0, "VELTRAX/32"), 0u);
    EXPECT_FALSE(bus.send(w, 0, 1, 0, 0, 500).ok);
    EXPECT_FALSE(bus.setCaption(w, "x"));
}

TEST_F(BusLocalTest, HandlerCanBeReplacedAndPutBack)
{
    wm::Bus bus(busFolder());
    RecordingHandler original, hook;
    original.answer = [](const wm::Message&) { return 1; };
    hook.answer = [](const wm::Message&) { return 2; };
    const wm::Handle w = bus.registerWindow("VELTRAX/32", "MDIForm", &original);
    // setHandler returns the handler it replaces, so a hook can keep it and put it back later.
    EXPECT_EQ(bus.setHandler(w, &hook), &original);
    EXPECT_EQ(bus.send(w, 0, 74, 0, 9, 500).result, 2);
    EXPECT_EQ(bus.setHandler(w, &original), &hook);
    EXPECT_EQ(bus.send(w, 0, 74, 0, 9, 500).result, 1);
    // The hook saw only the send made while it was in place.
    EXPECT_EQ(hook.messages.size(), 1u);
}

TEST_F(BusLocalTest, CloseRequestToOwnWindow)
{
    wm::Bus bus(busFolder());
    RecordingHandler h;
    const wm::Handle w = bus.registerWindow("VELTRAX/32", "MDIForm", &h);
    wm::SendResult r = bus.requestClose(w, 500);
    // ok says that the request was answered, result what the handler decided: 0 for a refusal, 1
    // once acceptClose is set. A refused close is therefore still a successful call.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, 0);
    h.acceptClose = true;
    r = bus.requestClose(w, 500);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(h.closes, 2);
    EXPECT_FALSE(bus.endProgram(w, 500)) << "a program never ends itself this way";
}

TEST_F(BusLocalTest, HandlesAreUniquePositiveAndGoneWithTheBus)
{
    RecordingHandler h;
    std::set<wm::Handle> handles;
    {
        // The inner block ends the bus before the folder is examined; the handler is declared
        // outside because it must outlive the bus that points to it.
        wm::Bus bus(busFolder());
        for (int i = 0; i < 200; ++i) {
            const wm::Handle w = bus.registerWindow("Chart " + std::to_string(i), "Chart", &h);
            ASSERT_NE(w, 0u);
            // The upper bound keeps a handle positive when it is held in a signed 32-bit number.
            EXPECT_LE(w, 0x7FFFFFFFu);
            // The set drops duplicates, so its size of 200 at the end proves that no handle was
            // given twice.
            handles.insert(w);
        }
        EXPECT_EQ(bus.windows().size(), 200u);
    }
    EXPECT_EQ(handles.size(), 200u);
    EXPECT_TRUE(folderNames().empty()) << "entries and socket are removed with the bus";
}

TEST_F(BusLocalTest, EntriesOfDeadProgramsAreDropped)
{
    const uint32_t dead = localDeadPid();
    ASSERT_NE(dead, 0u);
    // The entries are written straight through the registry, since a Bus would register only
    // windows of this living process.
    wm::WindowRegistry registry(busFolder());
    wm::RegistryEntry e;
    e.pid = dead;
    e.order = 1;
    e.socket = "s" + std::to_string(dead) + "-0000000000000000";
    e.kind = "MDIForm";
    e.caption = "VELTRAX/32";
    const wm::Handle ofDead = registry.create(e);
    // A running process whose socket does not answer: its pid was reused by another program.
    e.pid = uint32_t(::getppid());
    e.socket = "s" + std::to_string(e.pid) + "-0000000000000001";
    e.caption = "VELTRAX/32 alt";
    const wm::Handle ofReused = registry.create(e);
    ASSERT_NE(ofDead, 0u);
    ASSERT_NE(ofReused, 0u);
    // The registry itself does not ask whether the process lives: the entry can still be read
    // until a bus searches the folder.
    ASSERT_TRUE(registry.read(ofDead));

    wm::Bus bus(busFolder());
    // The text begins both captions, "VELTRAX/32" and "VELTRAX/32 alt", so this one search has to
    // meet both entries, and it returns 0 only if it discards both.
    EXPECT_EQ(bus.find(0, "VELTRAX/32"), 0u);
    EXPECT_FALSE(registry.read(ofDead)) << "the entry is dropped";
    EXPECT_FALSE(registry.read(ofReused));
    EXPECT_FALSE(bus.send(ofDead, 0, 1283, 0, 0, 500).ok);
    EXPECT_TRUE(bus.windows().empty());
}

TEST_F(BusLocalTest, RegistryEntryKeepsEveryField)
{
    wm::WindowRegistry registry(busFolder());
    wm::RegistryEntry e;
    e.pid = 4242;
    // Larger than 32 bits can hold, so a narrowed order would show.
    e.order = 123456789012345ull;
    e.socket = "s4242-abc";
    e.kind = "QVHAPL";
    // The line break and the letters outside ASCII would be damaged by a format that splits
    // captions at lines or does not keep their bytes.
    e.caption = "Zeile 1\nZeile 2 – äöü";
    const wm::Handle h = registry.create(e);
    ASSERT_NE(h, 0u);
    const auto back = registry.read(h);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->handle, h);
    EXPECT_EQ(back->pid, 4242u);
    EXPECT_EQ(back->order, e.order);
    EXPECT_EQ(back->socket, e.socket);
    EXPECT_EQ(back->kind, e.kind);
    EXPECT_EQ(back->caption, e.caption);
    // The folder holds exactly one file, named after the handle.
    EXPECT_EQ(folderNames(), std::vector<std::string>{wm::WindowRegistry::entryName(h)})
        << "no temporary file is left";
}

}  // namespace
}  // namespace winmsgtest

// The per-user message bus that stands in for captioned top-level windows and window messages:
// a program registers its windows (caption, program kind, handler), finds other programs'
// windows by caption and sends, posts and copies data blocks to them. Only processes of the same
// user reach the bus (a private 0700 folder of Unix domain sockets; every peer's uid is checked).
//
// Threading: single-threaded. Call everything from the thread that runs the Qt event loop (a
// QCoreApplication must exist before the first window is registered). Incoming messages are
// dispatched from that loop; messages SENT to this process are also served while one of its own
// sends waits (a blocking send polls only the bus's sockets: no timers or other events run).
// Posted messages, activate and restore requests always wait for the event loop.
//
// Data that a window message's lParam would point to travels as a copy-data block instead
// (sendCopyData); where a sender passes the address of a dummy value, it passes 0 here.
#pragma once
#include "bus_folder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::winmsg {

// A window handle: unique among all windows on the bus, 0 = none, never above 2^31-1, so it
// fits the programs' signed 32-bit handle variables as a positive value.
using Handle = uint32_t;

inline constexpr std::size_t kMaxCopyData = 1024 * 1024;  // bytes in one copy-data block

struct Message {
    Handle from = 0;
    Handle to = 0;
    uint32_t msg = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;
};

// A copy-data block (WM_COPYDATA): wParam says what the data is, dwData is the block's own
// 32-bit value. The receiver gets its own copy of the bytes.
struct CopyData {
    Handle from = 0;
    Handle to = 0;
    int32_t wParam = 0;
    uint32_t dwData = 0;
    std::string bytes;
};

// The window procedure of a registered window. The bus does not own it; it must stay alive
// until the window is unregistered (or its handler replaced). Handlers must not throw: an
// exception is logged, caught, and the send reported to the sender as failed.
class Handler {
public:
    virtual ~Handler() = default;
    virtual int32_t onMessage(const Message&) { return 0; }
    virtual int32_t onCopyData(const CopyData&) { return 0; }
    virtual void onActivate() {}
    virtual void onRestore() {}
    // A close request, as the window's close button: the program saves as on a normal exit and
    // returns true when it will end (it then leaves its event loop; it must not exit() inside
    // the handler, or the requester sees no answer). False refuses.
    virtual bool onClose() { return false; }
};

struct WindowInfo {
    Handle handle = 0;
    uint32_t pid = 0;
    std::string kind;
    std::string caption;
};

// ok is false when the window does not exist (any more), the data is too large, the receiver
// did not answer in time, or its program ended meanwhile; result is then 0. takenNs: when the
// receiving program began to handle the message, on the machine's steady clock (nanoseconds
// of std::chrono::steady_clock, the same for every process); 0 when not known (a window of this
// program, no answer).
struct SendResult {
    bool ok = false;
    int32_t result = 0;
    int64_t takenNs = 0;
};

// One block of a run of copy-data sends.
struct CopyDataBlock {
    uint32_t dwData = 0;
    std::string bytes;
};

class Bus {
public:
    // A bus on the given folder, which is created (0700) or checked; a folder that is not
    // private to the user is refused and the bus stays unavailable (see error()). A program
    // has one bus: a send between two buses of one process is never served while it waits.
    explicit Bus(std::string folder);
    ~Bus();  // unregisters this bus's windows
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    // The process's bus on defaultBusFolder(), created on first use.
    static Bus& instance();

    bool available() const;
    const std::string& error() const;
    // Why the folder was refused (None while the bus is available).
    BusFolderProblem folderProblem() const;
    const std::string& folder() const;

    // Windows of this process. registerWindow returns 0 when the bus is unavailable.
    Handle registerWindow(std::string caption, std::string kind, Handler* handler);
    bool unregisterWindow(Handle window);
    // Visible to every finder at once.
    bool setCaption(Handle window, std::string caption);
    // Installs another window procedure (a hook) and returns the one it replaces.
    Handler* setHandler(Handle window, Handler* handler);

    // Every live window on the bus, newest first; entries of programs that died are dropped.
    std::vector<WindowInfo> windows();
    // The first window whose caption (modes below 128) or kind (128 and above) matches in the
    // window search's mode (caption_match.h: 0 prefix any case, 2 substring any case, other
    // modes prefix with case counting); 0 when none. An empty text matches the first window.
    Handle find(int mode, std::string_view text);
    // The first window whose caption is exactly the text.
    Handle findExact(std::string_view caption);
    std::optional<WindowInfo> info(Handle window);
    // The process id of the window's program, 0 when there is no such window.
    uint32_t processOf(Handle window);

    // Synchronous send; waits at most timeoutMs (0 or less: until answered or the receiver's
    // program has gone). A window of this bus is called directly.
    SendResult send(Handle to, Handle from, uint32_t msg, int32_t wParam, int32_t lParam,
                    int timeoutMs);
    // Queues the message for the receiver's event loop; false when there is no such window.
    bool post(Handle to, Handle from, uint32_t msg, int32_t wParam, int32_t lParam);
    // Sends a copy-data block of at most kMaxCopyData bytes, synchronously as send().
    SendResult sendCopyData(Handle to, Handle from, int32_t wParam, uint32_t dwData,
                            std::string_view bytes, int timeoutMs);

    // Sends the blocks to one window in their order without waiting between them, then waits
    // for all their answers (timeoutMs for the whole run); one result per block, in order.
    std::vector<SendResult> sendCopyDataRun(Handle to, Handle from, int32_t wParam,
                                            const std::vector<CopyDataBlock>& blocks, int timeoutMs);

    bool requestActivate(Handle window);
    bool requestRestore(Handle window);
    // Asks the window's program to close; result 1 when it accepted.
    SendResult requestClose(Handle window, int timeoutMs);
    // Ends the program that owns the window: asks it to close and waits up to timeoutMs for
    // the process to end; when it is still there, SIGTERM, and after a second SIGKILL. True when
    // the program has ended. Never ends this process itself.
    bool endProgram(Handle window, int timeoutMs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::winmsg

// Inner state of the message bus, shared by its window side (bus.cpp: registration, search,
// requests) and its transport (bus_transport.cpp: sockets, frames, the serving wait). Internal.
#pragma once
#include "bus.h"
#include "window_registry.h"
#include "wire_format.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

namespace platform::winmsg {

using BusClock = std::chrono::steady_clock;

// The time a request was taken, as its reply carries it (wire_format.h).
inline void stampTaken(wire::Frame& reply, BusClock::time_point taken)
{
    const auto ns = uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(taken.time_since_epoch()).count());
    reply.msg = uint32_t(ns & 0xFFFFFFFFu);
    reply.dwData = uint32_t(ns >> 32);
}

// What a sync request's reply tells its sender.
inline SendResult resultOf(const wire::Frame& reply)
{
    if (!reply.ok) return {false, 0, 0};
    return {true, reply.result, int64_t((uint64_t(reply.dwData) << 32) | reply.msg)};
}

// One socket connection. Outgoing ones (opened by this bus) carry our requests and their
// replies; incoming ones (accepted) carry requests to our windows and our replies.
struct BusConnection {
    int fd = -1;
    bool outgoing = false;
    bool broken = false;
    std::string socket;  // outgoing: the peer's socket name in the bus folder
    std::string in;      // bytes read; those before inPos are taken frames not yet dropped
    std::size_t inPos = 0;
    std::string out;     // bytes not yet written
    int holdWrites = 0;  // > 0 while a pass over received frames runs: its answers go out together
    int working = 0;     // passes over this connection's frames now running (nested in handlers)
    QPointer<QSocketNotifier> reader;
    QPointer<QSocketNotifier> writer;
};
using BusConnectionPtr = std::shared_ptr<BusConnection>;

struct Bus::Impl {
    struct Window {
        RegistryEntry entry;
        Handler* handler = nullptr;
    };

    explicit Impl(std::string folderPath);
    ~Impl();

    std::string folder;
    std::string error;
    BusFolderProblem problem = BusFolderProblem::None;
    bool ok = false;
    WindowRegistry registry;
    std::map<Handle, Window> windows;
    uint64_t lastOrder = 0;

    int listenFd = -1;
    std::string socketName;
    QPointer<QObject> qt;  // parent of the notifiers; a child of the application
    QPointer<QSocketNotifier> listenNotifier;
    std::vector<BusConnectionPtr> connections;
    std::map<std::string, BusConnectionPtr> outgoing;  // by peer socket name
    // Sockets of other programs' windows already looked up: a send need not read the window's
    // entry again. Dropped when a send through it fails or its connection breaks.
    std::map<Handle, std::string> routes;
    uint32_t nextId = 1;
    std::set<uint32_t> waiting;                 // ids of sync requests still waiting
    std::map<uint32_t, wire::Frame> replies;    // replies that arrived for them
    // A run of sync blocks waiting for its replies: ids first .. first + results.size() - 1.
    struct RunWait {
        uint32_t first = 0;
        std::vector<SendResult> results;
        std::vector<uint8_t> answered;
        std::size_t open = 0;
    };
    std::vector<RunWait*> runs;  // the runs now waiting (nested sends may add one)
    std::deque<wire::Frame> posted;             // for the event loop
    bool drainScheduled = false;

    // Window side (bus.cpp).
    bool isOwn(const RegistryEntry& e) const;
    // probed, when given, remembers each socket's probe for the rest of one scan.
    bool alive(const RegistryEntry& e, std::map<std::string, bool>* probed = nullptr) const;
    void dropStale(const RegistryEntry& e);
    std::optional<RegistryEntry> firstLive(const std::function<bool(const RegistryEntry&)>& match);
    SendResult request(wire::Frame frame, int timeoutMs);
    // Sends the frame over the connection; a sync frame waits for its reply.
    SendResult transmit(const BusConnectionPtr& c, wire::Frame& frame, int timeoutMs);
    // A copy-data frame's payload moves on to the handler.
    SendResult deliver(wire::Frame& frame);

    // Transport (bus_transport.cpp).
    QObject* qtContext();
    void attachNotifiers(const BusConnectionPtr& c);
    bool ensureListening();
    BusConnectionPtr addConnection(int fd, bool isOutgoing, const std::string& socket);
    BusConnectionPtr connectionTo(const std::string& socket);
    void dropConnection(BusConnectionPtr c);  // by value: callers may pass a list element
    void closeAll();
    void acceptWaiting();
    void onReadable(const BusConnectionPtr& c);
    bool readAvailable(BusConnection& c);
    void processFrames(const BusConnectionPtr& c);
    // taken: when the frame was taken off the connection, which a reply tells its sender.
    void handleFrame(const BusConnectionPtr& c, wire::Frame& frame, BusClock::time_point taken);
    void flushSome(const BusConnectionPtr& c);
    void queuePosted(wire::Frame frame);
    std::vector<SendResult> requestRun(Handle to, Handle from, int32_t wParam,
                                       std::span<const CopyDataBlock> blocks, int timeoutMs);
    // Appends the frame (with the payload given apart) to the connection's output.
    void queueFrame(const BusConnectionPtr& c, const wire::Frame& frame, std::string_view payload = {});
    // A reply for a block of a waiting run is noted there; false when it belongs to none.
    bool takeRunReply(const wire::Frame& reply);
    void drainPosted();
    // Serves this bus's sockets (sent messages are handled, posted ones queued) until done()
    // holds or the deadline passes; false on the time-out. pollCapMs bounds each poll so that
    // done() is looked at again even when nothing arrives.
    bool serveUntil(const std::function<bool()>& done, std::optional<BusClock::time_point> deadline,
                    int pollCapMs = -1);
    // One poll of the bus's sockets and the service of what it found; skipWorking leaves out
    // the connections whose frames are being worked. The poll's count of ready sockets.
    int serveOnce(int timeoutMs, bool skipWorking);
};

}  // namespace platform::winmsg

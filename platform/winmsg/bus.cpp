// The window side of the bus: registration, caption changes, the window search with its drop of
// dead programs' entries, and the requests (send, post, copy data, activate, restore, close, end).
#include "bus.h"

#include "bus_folder.h"
#include "bus_impl.h"
#include "caption_match.h"
#include "process_state.h"
#include "unix_socket.h"
#include "core/runtime/process_signal.h"

#include <QtGlobal>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace platform::winmsg {
namespace {

constexpr int kBusKillGraceMs = 1000;  // after SIGTERM, and again after SIGKILL
constexpr int kBusGonePollMs = 20;

uint32_t busOwnPid() { return uint32_t(::getpid()); }

WindowInfo busInfoOf(const RegistryEntry& e) { return {e.handle, e.pid, e.kind, e.caption}; }

// A timeout of 0 or less gives no deadline at all, not one that has already passed.
std::optional<BusClock::time_point> busDeadline(int timeoutMs)
{
    if (timeoutMs <= 0) return std::nullopt;
    return BusClock::now() + std::chrono::milliseconds(timeoutMs);
}

wire::Frame busFrame(wire::FrameType type, Handle to, Handle from, bool sync)
{
    wire::Frame f;
    f.type = type;
    f.to = to;
    f.from = from;
    f.sync = sync;
    return f;
}

}  // namespace

// ---- inner state ----------------------------------------------------------------------------

Bus::Impl::Impl(std::string folderPath) : folder(std::move(folderPath)), registry(folder)
{
    // An empty text means success. On failure the bus object still exists, but registration and
    // requests test ok first and fail without touching the folder.
    error = prepareBusFolder(folder, &problem);
    ok = error.empty();
    if (!ok) {
        qWarning("message bus unavailable: %s", error.c_str());
        return;
    }
    // Clears out what programs that ended without unregistering have left, before this one adds
    // its own entries.
    registry.removeLeftovers(processGone);
}

Bus::Impl::~Impl() { closeAll(); }

// The pid alone is not enough, because an entry left by an earlier process may carry the same
// reused number; its socket name tells the two apart. While socketName is empty, no entry counts
// as own.
bool Bus::Impl::isOwn(const RegistryEntry& e) const
{
    return e.pid == busOwnPid() && !socketName.empty() && e.socket == socketName;
}

bool Bus::Impl::alive(const RegistryEntry& e, std::map<std::string, bool>* probed) const
{
    // An own window is looked up in the table, so no probe of the program's own socket is needed.
    if (isOwn(e)) return windows.count(e.handle) > 0;
    // The zombie test catches a dead child not yet reaped; the probe catches a reused pid.
    if (processGone(e.pid)) return false;
    if (!probed) return sock::answers(registry.path(e.socket));
    // The answer is kept per socket, so a program with ten windows is probed once in a pass and
    // not ten times. The caller's map must not outlive the pass, or it would report a program that
    // has since ended.
    const auto [it, fresh] = probed->try_emplace(e.socket, false);
    if (fresh) it->second = sock::answers(registry.path(e.socket));
    return it->second;
}

void Bus::Impl::dropStale(const RegistryEntry& e)
{
    registry.remove(e.handle);
    // If the process is gone, its other leftovers go as well. If only its socket is silent, just
    // this one entry is removed.
    if (!isOwn(e) && processGone(e.pid)) registry.removeLeftovers(processGone);
}

std::optional<RegistryEntry> Bus::Impl::firstLive(
    const std::function<bool(const RegistryEntry&)>& match)
{
    if (!ok) return std::nullopt;
    std::map<std::string, bool> probed;
    for (const auto& e : registry.readAll()) {
        // Matching comes before the liveness test, so entries that do not match cost no probe.
        // Those that match but are dead are dropped, and the search goes on to the next match.
        if (!match(e)) continue;
        if (alive(e, &probed)) return e;
        dropStale(e);
    }
    return std::nullopt;
}

SendResult Bus::Impl::deliver(wire::Frame& f)
{
    const auto it = windows.find(f.to);
    // The empty result means not delivered, which differs from a window without a handler: that
    // one accepts the frame and answers 0.
    if (it == windows.end()) return {};
    Handler* h = it->second.handler;
    if (!h) return {true, 0};
    try {
        switch (f.type) {
        case wire::FrameType::Message:
            return {true, h->onMessage(Message{f.from, f.to, f.msg, f.wParam, f.lParam})};
        case wire::FrameType::CopyData:
            // Moves the payload out of the frame, so the frame cannot be delivered or sent again
            // afterwards.
            return {true, h->onCopyData(CopyData{f.from, f.to, f.wParam, f.dwData, std::move(f.payload)})};
        case wire::FrameType::Activate:
            h->onActivate();
            return {true, 0};
        case wire::FrameType::Restore:
            h->onRestore();
            return {true, 0};
        case wire::FrameType::Close:
            return {true, h->onClose() ? 1 : 0};
        case wire::FrameType::Reply:
            break;
        }
    } catch (const std::exception& e) {
        // An exception ends here and becomes a failed result, so a faulty handler does not unwind
        // through the code that is serving the bus.
        qWarning("message bus: handler of window %u failed: %s", f.to, e.what());
    } catch (...) {
        qWarning("message bus: handler of window %u failed", f.to);
    }
    return {};
}

SendResult Bus::Impl::request(wire::Frame f, int timeoutMs)
{
    if (!ok || f.to == 0) return {};
    if (windows.count(f.to)) {
        // For a window of this program a synchronous request runs the handler right here, on the
        // caller's stack. A posted one is queued, so post returns before the handler has run.
        if (f.sync) return deliver(f);
        queuePosted(std::move(f));
        return {true, 0};
    }
    // A window looked up before goes straight to its program's open connection. After a
    // failure there the window is looked up afresh; the message goes out once more only when
    // the handle now belongs to another program (the old one cannot have handled it).
    std::string bisher;
    if (const auto r = routes.find(f.to); r != routes.end()) {
        bisher = r->second;
        // The route is taken out before the attempt and put back only on success, so a broken or
        // outdated one is not used a second time.
        routes.erase(r);
        const auto c = outgoing.find(bisher);
        if (c != outgoing.end() && !c->second->broken) {
            // Held here: a write that finds the peer gone drops the connection from the table.
            const BusConnectionPtr verbindung = c->second;
            const SendResult res = transmit(verbindung, f, timeoutMs);
            if (res.ok) {
                routes[f.to] = bisher;
                return res;
            }
            const auto neu = registry.read(f.to);
            // If the handle is gone or still belongs to the same socket, the failure is final.
            // Sending again could make the receiver handle the message twice, for example when
            // only its reply came too late.
            if (!neu || neu->socket == bisher) return res;
        }
    }
    const auto entry = registry.read(f.to);
    if (!entry) return {};
    if (isOwn(*entry)) {  // an entry of ours that is no longer registered
        dropStale(*entry);
        return {};
    }
    // A failed connection alone does not prove the program dead, so the entry is dropped only if
    // the liveness test fails too.
    const BusConnectionPtr c = connectionTo(entry->socket);
    if (!c) {
        if (!alive(*entry)) dropStale(*entry);
        return {};
    }
    const SendResult res = transmit(c, f, timeoutMs);
    // Remembers the socket so that the next request to this window needs no registry read.
    if (res.ok) routes[f.to] = entry->socket;
    return res;
}

std::vector<SendResult> Bus::Impl::requestRun(Handle to, Handle from, int32_t wParam,
                                              std::span<const CopyDataBlock> blocks, int timeoutMs)
{
    // One result per block in the order given. They start as failures, and a block that gets no
    // answer keeps that value.
    std::vector<SendResult> res(blocks.size());
    if (!ok || blocks.empty()) return res;
    const auto frameOf = [&](const CopyDataBlock& b) {
        wire::Frame f = busFrame(wire::FrameType::CopyData, to, from, true);
        f.wParam = wParam;
        f.dwData = b.dwData;
        return f;
    };
    BusConnectionPtr c;
    // Only an open connection found through a known route is used here; the registry is not read.
    if (!windows.count(to)) {
        if (const auto r = routes.find(to); r != routes.end()) {
            const auto o = outgoing.find(r->second);
            if (o != outgoing.end() && !o->second->broken) c = o->second;
        }
    }
    // Windows of this program, and a receiver not reached before, take the blocks one by one
    // (the first send finds the route for the next run).
    if (!c) {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            wire::Frame f = frameOf(blocks[i]);
            f.payload = blocks[i].bytes;
            // Each block then waits for its own reply, so the timeout applies per block and not to
            // the run as a whole.
            res[i] = request(std::move(f), timeoutMs);
        }
        return res;
    }
    // The run's ids follow each other without wrapping, so a reply finds its block by its id.
    if (uint64_t(nextId) + blocks.size() > 0xFFFFFFFFu) nextId = 1;
    RunWait run;
    run.first = nextId;
    // Sized before the run is entered in the list, because takeRunReply finds the block by its
    // index and checks it against this size.
    run.results.resize(blocks.size());
    run.answered.assign(blocks.size(), 0);
    run.open = blocks.size();
    nextId += uint32_t(blocks.size());
    if (nextId == 0) nextId = 1;
    // The list holds a pointer to a local variable, so the entry must be gone before this function
    // returns.
    runs.push_back(&run);
    // The run leaves the list however the wait ends, also by an exception.
    struct Austragen {
        std::vector<RunWait*>& runs;
        RunWait* run;
        ~Austragen() { std::erase(runs, run); }
    } austragen{runs, &run};
    // The run leaves in as few writes as the socket takes, not one per block; each block is
    // encoded straight into the connection's output.
    ++c->holdWrites;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        wire::Frame f = frameOf(blocks[i]);
        // Ids count up from first: if first is 40, the third block gets 42, and a reply with id 42
        // fills results[2].
        f.id = run.first + uint32_t(i);
        queueFrame(c, f, blocks[i].bytes);
    }
    --c->holdWrites;
    flushSome(c);
    // Ends when the last block is answered, the connection breaks or the time for the whole run is
    // up. A result that is still a failure then does not prove that the receiver never handled the
    // block.
    serveUntil([&] { return run.open == 0 || c->broken; }, busDeadline(timeoutMs));
    if (c->broken) routes.erase(to);
    return std::move(run.results);
}

bool Bus::Impl::takeRunReply(const wire::Frame& reply)
{
    for (RunWait* run : runs) {
        // The subtraction is unsigned, so one comparison covers both ends. With first 10 and 4
        // blocks, id 12 gives 2, while id 9 wraps to 0xFFFFFFFF and is passed over.
        const uint32_t k = reply.id - run->first;
        if (k >= run->results.size()) continue;
        // A second reply to the same block is still claimed but changes nothing, otherwise open
        // would be counted down twice and the wait would end early.
        if (!run->answered[k]) {
            run->answered[k] = 1;
            run->results[k] = resultOf(reply);
            --run->open;
        }
        return true;
    }
    return false;
}

SendResult Bus::Impl::transmit(const BusConnectionPtr& c, wire::Frame& f, int timeoutMs)
{
    if (!f.sync) {
        queueFrame(c, f, f.payload);
        // Success means that the frame was queued on a working connection, not that the receiver
        // has seen it.
        return {!c->broken, 0};
    }
    f.id = nextId++;
    // Id 0 is skipped when the counter wraps.
    if (nextId == 0) nextId = 1;
    const uint32_t id = f.id;
    // Entered before the frame is queued, so the id is already known as expected whenever the
    // reply comes in.
    waiting.insert(id);
    queueFrame(c, f, f.payload);
    serveUntil([&] { return replies.count(id) > 0 || c->broken; }, busDeadline(timeoutMs));
    waiting.erase(id);
    // The reply is looked up even after a break, so an answer that arrived before the connection
    // was lost still counts.
    const auto it = replies.find(id);
    if (it == replies.end()) return {};
    const SendResult r = resultOf(it->second);
    replies.erase(it);
    return r;
}

// ---- the public calls -------------------------------------------------------------------------

Bus::Bus(std::string folder) : impl_(std::make_unique<Impl>(std::move(folder))) {}

Bus::~Bus() = default;

Bus& Bus::instance()
{
    static Bus bus(defaultBusFolder());
    return bus;
}

bool Bus::available() const { return impl_->ok; }
const std::string& Bus::error() const { return impl_->error; }
BusFolderProblem Bus::folderProblem() const { return impl_->problem; }
const std::string& Bus::folder() const { return impl_->folder; }

Handle Bus::registerWindow(std::string caption, std::string kind, Handler* handler)
{
    Impl& d = *impl_;
    // The program must be listening before its entry is written, since the entry names the socket
    // that other programs probe and connect to.
    if (!d.ok || !d.ensureListening()) return 0;
    RegistryEntry e;
    e.pid = busOwnPid();
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        BusClock::now().time_since_epoch());
    // Keeps the order strictly rising even when the clock has not moved: with a last order of 500
    // and a clock still at 500 the next window gets 501.
    e.order = std::max<uint64_t>(uint64_t(now.count()), d.lastOrder + 1);
    d.lastOrder = e.order;
    e.socket = d.socketName;
    e.kind = std::move(kind);
    e.caption = std::move(caption);
    e.handle = d.registry.create(e);
    // Without a registry entry nothing goes into the table, so a handle of 0 never stands for a
    // window.
    if (e.handle == 0) return 0;
    d.windows[e.handle] = Impl::Window{e, handler};
    return e.handle;
}

bool Bus::unregisterWindow(Handle window)
{
    // Only windows of this program are in the table, so a foreign handle returns false and its
    // registry entry stays.
    if (impl_->windows.erase(window) == 0) return false;
    impl_->registry.remove(window);
    return true;
}

bool Bus::setCaption(Handle window, std::string caption)
{
    const auto it = impl_->windows.find(window);
    if (it == impl_->windows.end()) return false;
    // Works on a copy, so that if the registry refuses the update the table still holds the
    // caption that other programs see.
    RegistryEntry changed = it->second.entry;
    changed.caption = std::move(caption);
    if (!impl_->registry.update(changed)) return false;
    it->second.entry = std::move(changed);
    return true;
}

Handler* Bus::setHandler(Handle window, Handler* handler)
{
    const auto it = impl_->windows.find(window);
    // Null is returned for an unknown window as well as for one that had no handler, so the result
    // does not tell the two apart.
    if (it == impl_->windows.end()) return nullptr;
    Handler* previous = it->second.handler;
    it->second.handler = handler;
    return previous;
}

std::vector<WindowInfo> Bus::windows()
{
    std::vector<WindowInfo> list;
    if (!impl_->ok) return list;
    std::map<std::string, bool> probed;
    for (const auto& e : impl_->registry.readAll()) {
        if (impl_->alive(e, &probed)) list.push_back(busInfoOf(e));
        else impl_->dropStale(e);
    }
    return list;
}

Handle Bus::find(int mode, std::string_view text)
{
    const auto e = impl_->firstLive([mode, text](const RegistryEntry& e) {
        // The mode decides both how the text is compared and whether it is held against the
        // window's kind or its caption.
        return captionMatches(mode, comparesKind(mode) ? e.kind : e.caption, text);
    });
    return e ? e->handle : 0;
}

Handle Bus::findExact(std::string_view caption)
{
    const auto e = impl_->firstLive([caption](const RegistryEntry& e) { return e.caption == caption; });
    return e ? e->handle : 0;
}

std::optional<WindowInfo> Bus::info(Handle window)
{
    // Goes through the search and not a plain registry read, so a handle whose program has died
    // gives no result and its entry is dropped.
    const auto e = impl_->firstLive([window](const RegistryEntry& e) { return e.handle == window; });
    if (!e) return std::nullopt;
    return busInfoOf(*e);
}

uint32_t Bus::processOf(Handle window)
{
    const auto w = info(window);
    return w ? w->pid : 0;
}

SendResult Bus::send(Handle to, Handle from, uint32_t msg, int32_t wParam, int32_t lParam,
                     int timeoutMs)
{
    wire::Frame f = busFrame(wire::FrameType::Message, to, from, true);
    f.msg = msg;
    f.wParam = wParam;
    f.lParam = lParam;
    return impl_->request(std::move(f), timeoutMs);
}

bool Bus::post(Handle to, Handle from, uint32_t msg, int32_t wParam, int32_t lParam)
{
    wire::Frame f = busFrame(wire::FrameType::Message, to, from, false);
    f.msg = msg;
    f.wParam = wParam;
    f.lParam = lParam;
    // No reply is awaited, so the timeout of 0 has no effect here.
    return impl_->request(std::move(f), 0).ok;
}

SendResult Bus::sendCopyData(Handle to, Handle from, int32_t wParam, uint32_t dwData,
                             std::string_view bytes, int timeoutMs)
{
    // Refused before the bytes are copied into a frame; the caller gets the same empty result as
    // for an unreachable window.
    if (bytes.size() > kMaxCopyData) return {};
    wire::Frame f = busFrame(wire::FrameType::CopyData, to, from, true);
    f.wParam = wParam;
    f.dwData = dwData;
    f.payload.assign(bytes);
    return impl_->request(std::move(f), timeoutMs);
}

std::vector<SendResult> Bus::sendCopyDataRun(Handle to, Handle from, int32_t wParam,
                                             const std::vector<CopyDataBlock>& blocks, int timeoutMs)
{
    std::size_t n = 0;
    while (n < blocks.size() && blocks[n].bytes.size() <= kMaxCopyData) ++n;
    // Stops at the first block over the limit so that the receiver never gets a later block
    // without the one before it. If the third of four is too large, two are sent and the last two
    // results are failures.
    std::vector<SendResult> res = impl_->requestRun(to, from, wParam, std::span(blocks).first(n), timeoutMs);
    res.resize(blocks.size());  // blocks over the limit are not sent
    return res;
}

bool Bus::requestActivate(Handle window)
{
    return impl_->request(busFrame(wire::FrameType::Activate, window, 0, false), 0).ok;
}

bool Bus::requestRestore(Handle window)
{
    return impl_->request(busFrame(wire::FrameType::Restore, window, 0, false), 0).ok;
}

SendResult Bus::requestClose(Handle window, int timeoutMs)
{
    // Sent synchronously because the answer matters: the value is 1 if the window's handler agreed
    // to close and 0 if it declined.
    return impl_->request(busFrame(wire::FrameType::Close, window, 0, true), timeoutMs);
}

bool Bus::endProgram(Handle window, int timeoutMs)
{
    Impl& d = *impl_;
    if (!d.ok) return false;
    const auto entry = d.registry.read(window);
    // Refuses the program's own windows, as it would otherwise signal itself.
    if (!entry || entry->pid == busOwnPid()) return false;
    const uint32_t pid = entry->pid;
    // The process that holds the window now: its id is not signalled once it names another.
    const core::ProzessMarke prozess = core::ProzessMarkieren(pid);
    const auto gone = [pid] { return processGone(pid); };
    if (!gone()) {
        // At least 1 ms, because 0 would mean no deadline and a program that hangs would block
        // this call.
        const int answerMs = std::max(timeoutMs, 1);
        // Fixed before the request so that the reply and the exit share one time limit: if 3000 of
        // 5000 ms pass before the answer, 2000 are left for the process to end.
        const auto deadline = busDeadline(answerMs);
        // The answer is not used; what counts is whether the process disappears.
        requestClose(window, answerMs);
        d.serveUntil(gone, deadline, kBusGonePollMs);
    }
    // SIGTERM lets the process end by itself, and SIGKILL follows only if it is still there after
    // the grace period. At worst the two steps add 2 * 1000 ms to the caller's timeout.
    for (int signal : {SIGTERM, SIGKILL}) {
        if (gone()) break;
        core::SignalAn(prozess, signal);
        d.serveUntil(gone, busDeadline(kBusKillGraceMs), kBusGonePollMs);
    }
    // The entries of a process that outlived both signals stay, since its windows may still be in
    // use.
    if (!gone()) return false;
    // The program may have had more windows than the one named, so the entries are matched by pid.
    for (const auto& e : d.registry.readAll())
        if (e.pid == pid) d.dropStale(e);
    return true;
}

}  // namespace platform::winmsg

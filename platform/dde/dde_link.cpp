/*
 * Runs the client end of a DDE conversation over the message bus. The synchronous calls send a
 * block and judge the server's numeric result, while the server's own blocks arrive in onCopyData,
 * possibly during such a call. Changes and the closed notice go into one queue, which deliver()
 * empties from the event loop, so they keep their order. A nonzero conv means connected, and gen
 * ties queued events to the conversation they came from.
 */
#include "dde.h"
#include "dde_protocol.h"

#include "core/runtime/error_step.h"
#include "platform/winmsg/bus.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

namespace platform::dde {

namespace dde_link_detail {

// The item keeps the spelling of the first startAdvise, and changes are reported under it whatever
// case the server uses.
struct LinkAdvise {
    std::string item;
    LinkMode mode = LinkMode::Automatic;
    Link::ChangeHandler onChange;
};

// A change or the closed notice, waiting for the event loop; gen is the conversation it
// belongs to, so nothing of an earlier conversation reaches the owner after a reconnect.
struct LinkEvent {
    uint64_t gen = 0;
    bool closed = false;
    std::string item, value;
    // A copy taken when the change is queued, so the running callback survives a stopAdvise or the
    // deletion of the link.
    Link::ChangeHandler onChange;
};

// A failed send is judged by the time it took; a time-out of 0 or less never counts as used up.
bool linkUsedTimeout(std::chrono::steady_clock::time_point start, int timeoutMs)
{
    return timeoutMs > 0 && std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(timeoutMs);
}

}  // namespace dde_link_detail

using namespace dde_link_detail;

struct Link::Impl : winmsg::Handler {
    winmsg::Bus& bus;
    winmsg::Handle self = 0;
    winmsg::Handle server = 0;
    uint32_t conv = 0;
    uint64_t gen = 1;
    std::vector<LinkAdvise> advises;
    std::deque<LinkEvent> events;
    ClosedHandler onClosed;
    uint32_t seq = 0;
    uint32_t replySeq = 0;  // the request waiting for its reply, 0 none
    bool replied = false;
    std::string reply;
    QObject context;  // cancels queued deliveries and the watch when the link goes
    QTimer watch;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // a callback may delete the link

    explicit Impl(winmsg::Bus& b) : bus(b)
    {
        watch.setInterval(kWatchIntervalMs);
        // Notices a server that vanished without posting the end of the conversation.
        QObject::connect(&watch, &QTimer::timeout, &context, [this] {
            if (conv && !bus.info(server)) lost();
        });
    }

    // deliver() holds its own reference to this flag and can still read it once the object is
    // gone.
    ~Impl() override { *alive = false; }

    bool connected() const { return conv != 0; }

    void schedule()
    {
        QTimer::singleShot(0, &context, [this] { deliver(); });
    }

    // The server's side ended the conversation: the owner hears it after the changes before it.
    void lost()
    {
        // The watch, a terminate message and a failed call may all notice the same end; only the
        // first one queues a notice.
        if (!conv) return;
        conv = 0;
        server = 0;
        advises.clear();
        watch.stop();
        LinkEvent e;
        // gen is not raised here, so changes queued before the end still pass the check in
        // deliver().
        e.gen = gen;
        e.closed = true;
        events.push_back(std::move(e));
        schedule();
    }

    // After a failed send: a send that used up its time-out timed out; a window that is gone
    // ends the link; else the server failed the operation (the watch sees a program that died).
    Status failure(bool usedTimeout)
    {
        if (usedTimeout) return Status::TimedOut;
        // server is already 0 if the end was noticed during the send; lost() then does nothing and
        // the answer is NotConnected.
        if (server && bus.info(server)) return Status::Refused;
        lost();
        return Status::NotConnected;
    }

    void deliver()
    {
        const std::shared_ptr<bool> token = alive;
        // The flag must be tested first, because events belongs to the link that the last callback
        // may have deleted. Each event leaves the queue before its callback runs, so the callback
        // may also close or reconnect.
        while (*token && !events.empty()) {
            LinkEvent e = std::move(events.front());
            events.pop_front();
            if (e.gen != gen) continue;
            if (e.closed) {
                if (onClosed) {
                    // The copy keeps the function alive if it replaces the handler or deletes the
                    // link.
                    ClosedHandler handler = onClosed;
                    core::Step("dde_link ", [&] { handler(); });
                }
            } else if (e.onChange) {
                core::Step("dde_link ", [&] { e.onChange(e.item, e.value); });
            }
        }
    }

    int32_t onMessage(const winmsg::Message& m) override
    {
        // Sender and id must both match, so a late notice for an earlier conversation cannot end
        // the present one.
        if (m.msg == proto::kTerminateMsg && conv && m.from == server && uint32_t(m.wParam) == conv) lost();
        return 0;
    }

    int32_t onCopyData(const winmsg::CopyData& c) override
    {
        if (!conv || c.from != server || c.dwData != conv) return 0;
        std::vector<std::string> f;
        if (c.wParam == proto::Reply) {
            if (!proto::unpack(c.bytes, 3, f)) return 0;
            if (replySeq == 0 || f[0] != std::to_string(replySeq)) return 0;  // a late answer
            // This happens while request() is still waiting in its send; it picks the text up when
            // the send returns.
            replied = true;
            reply = std::move(f[2]);
            return 1;
        }
        if (c.wParam == proto::Data) {
            if (!proto::unpack(c.bytes, 3, f)) return 0;
            auto it = std::find_if(advises.begin(), advises.end(),
                                   [&](const LinkAdvise& a) { return proto::sameName(a.item, f[0]); });
            if (it == advises.end()) return 0;
            LinkEvent e;
            e.gen = gen;
            e.item = it->item;
            // The link's own mode decides whether the value is passed on, not the third field of
            // the block.
            if (it->mode == LinkMode::Automatic) e.value = std::move(f[1]);
            e.onChange = it->onChange;
            events.push_back(std::move(e));
            schedule();
            return 1;
        }
        return 0;
    }

    // One operation of an open conversation; Ok when the server answered 1.
    Status call(proto::Op op, const std::string& block, int timeoutMs)
    {
        if (!conv) return Status::NotConnected;
        if (block.size() > winmsg::kMaxCopyData) return Status::Refused;
        const auto start = std::chrono::steady_clock::now();
        const winmsg::SendResult r = bus.sendCopyData(server, self, op, conv, block, timeoutMs);
        if (!r.ok) return failure(linkUsedTimeout(start, timeoutMs));
        return r.result == 1 ? Status::Ok : Status::Refused;
    }
};

Link::Link(winmsg::Bus& bus) : impl_(std::make_unique<Impl>(bus)) {}

Link::~Link()
{
    // close() names self as the sender of its notice, so the window is given up only afterwards.
    close();
    if (impl_->self) impl_->bus.unregisterWindow(impl_->self);
}

Status Link::connect(std::string_view application, std::string_view topic, int timeoutMs)
{
    close();
    Impl& d = *impl_;
    if (application.empty() || topic.empty()) return Status::BadLinkTopic;
    // The window is registered at the first connect and serves later conversations too, until the
    // destructor.
    if (!d.self) d.self = d.bus.registerWindow("", std::string(kClientKind), &d);
    if (!d.self) return Status::NoServer;
    bool timedOut = false;
    // Every server of that application is asked in turn, newest first, until one has the topic.
    for (const auto& w : d.bus.windows()) {
        if (w.kind != kServerKind || !proto::sameName(w.caption, application)) continue;
        const auto start = std::chrono::steady_clock::now();
        const winmsg::SendResult r =
            d.bus.sendCopyData(w.handle, d.self, proto::Initiate, 0, proto::pack({topic}), timeoutMs);
        if (!r.ok) {
            timedOut = timedOut || linkUsedTimeout(start, timeoutMs);
            continue;
        }
        if (r.result <= 0) continue;
        d.server = w.handle;
        d.conv = uint32_t(r.result);
        ++d.gen;
        d.watch.start();
        return Status::Ok;
    }
    // TimedOut means that no server took the topic and at least one used up its time.
    return timedOut ? Status::TimedOut : Status::NoServer;
}

Status Link::connect(std::string_view linkTopic, int timeoutMs)
{
    const auto bar = linkTopic.find('|');
    // Only the first bar separates: "A|B|C" asks application "A" for topic "B|C".
    if (bar == std::string_view::npos) {
        close();
        return Status::BadLinkTopic;
    }
    return connect(linkTopic.substr(0, bar), linkTopic.substr(bar + 1), timeoutMs);
}

void Link::close()
{
    Impl& d = *impl_;
    // After lost() conv is 0, so nothing is posted to a server that has already ended the
    // conversation.
    if (d.conv) d.bus.post(d.server, d.self, proto::kTerminateMsg, int32_t(d.conv), 0);
    d.conv = 0;
    d.server = 0;
    d.advises.clear();
    d.watch.stop();
    // Together with clearing the queue this keeps changes and a pending closed notice from
    // reaching the owner.
    ++d.gen;
    d.events.clear();
}

bool Link::connected() const { return impl_->connected(); }

Status Link::request(std::string_view item, std::string& value, int timeoutMs)
{
    Impl& d = *impl_;
    if (!d.conv) return Status::NotConnected;
    // 0 stands for no waiting request, so the counter skips it on wrapping: 4294967295 is followed
    // by 1.
    d.replySeq = ++d.seq == 0 ? ++d.seq : d.seq;
    d.replied = false;
    d.reply.clear();
    const std::string seqText = std::to_string(d.replySeq);
    const Status s = d.call(proto::Request, proto::pack({seqText, item}), timeoutMs);
    const bool got = d.replied;
    // From here on onCopyData drops a reply that comes after the time-out. The caller's value is
    // changed only on Ok.
    d.replySeq = 0;
    if (s != Status::Ok) return s;
    if (!got) return Status::Refused;
    value = std::move(d.reply);
    return Status::Ok;
}

Status Link::execute(std::string_view command, int timeoutMs)
{
    return impl_->call(proto::Execute, proto::pack({command}), timeoutMs);
}

Status Link::poke(std::string_view item, std::string_view value, int timeoutMs)
{
    return impl_->call(proto::Poke, proto::pack({item, value}), timeoutMs);
}

Status Link::startAdvise(std::string_view item, LinkMode mode, ChangeHandler onChange, int timeoutMs)
{
    Impl& d = *impl_;
    if (mode != LinkMode::Automatic && mode != LinkMode::Notify) return Status::Refused;
    if (!d.conv) return Status::NotConnected;
    // The callback is in place before the server's first value can arrive.
    auto it = std::find_if(d.advises.begin(), d.advises.end(),
                           [&](const LinkAdvise& a) { return proto::sameName(a.item, item); });
    const bool existed = it != d.advises.end();
    LinkAdvise previous;
    if (existed) {
        // Kept so that a failed restart puts the earlier mode and callback back.
        previous = *it;
        it->mode = mode;
        it->onChange = std::move(onChange);
    } else {
        d.advises.push_back({std::string(item), mode, std::move(onChange)});
    }
    const Status s = d.call(proto::Advise, proto::pack({item, mode == LinkMode::Automatic ? "1" : "0"}), timeoutMs);
    if (s != Status::Ok && d.conv) {
        // Searched again because messages served during the call may have changed the list and
        // made the iterator invalid. If the conversation ended meanwhile, the list is already
        // empty.
        auto at = std::find_if(d.advises.begin(), d.advises.end(),
                               [&](const LinkAdvise& a) { return proto::sameName(a.item, item); });
        if (at != d.advises.end()) {
            if (existed) *at = std::move(previous);
            else d.advises.erase(at);
        }
    }
    return s;
}

Status Link::stopAdvise(std::string_view item, int timeoutMs)
{
    Impl& d = *impl_;
    if (!d.conv) return Status::NotConnected;
    // Removed before the server is asked, so a change arriving during the call finds no entry and
    // is ignored.
    const auto n = std::erase_if(d.advises, [&](const LinkAdvise& a) { return proto::sameName(a.item, item); });
    // Changes already queued for the item are not delivered any more.
    std::erase_if(d.events, [&](const LinkEvent& e) { return !e.closed && proto::sameName(e.item, item); });
    const Status s = d.call(proto::Unadvise, proto::pack({item}), timeoutMs);
    if (s == Status::Refused && n == 0) return Status::Refused;
    return s;
}

// The handler is read at delivery, so one set after the end was queued is still called.
void Link::setClosedHandler(ClosedHandler handler) { impl_->onClosed = std::move(handler); }

}  // namespace platform::dde

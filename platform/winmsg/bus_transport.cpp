// The bus's sockets: the listening socket and its connections, watched by the event loop through
// socket notifiers, and the serving wait of a blocking send, which polls these sockets only.
#include "bus_impl.h"
#include "unix_socket.h"

#include <QCoreApplication>
#include <QTimer>

#include <cerrno>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::winmsg {
namespace {

constexpr std::size_t kTransportReadChunk = 64 * 1024;
constexpr std::size_t kTransportMaxBuffered = 2 * (4 + wire::kHeaderBytes + wire::kMaxPayload);
// A long pass over one connection's frames looks at the other connections this often, so a
// message from another window waits behind at most this much of a run.
constexpr auto kTransportSlice = std::chrono::microseconds(100);
// Passes over one connection's frames that handlers pumping events may nest: past them the
// frames wait for the passes below, so a long backlog cannot run the stack out.
constexpr int kTransportMaxNested = 8;

std::string transportSocketName()
{
    static std::mt19937_64 gen{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = "s" + std::to_string(::getpid()) + "-";
    uint64_t token = gen();
    for (int i = 0; i < 16; ++i, token >>= 4) name.push_back(kDigits[token & 0xF]);
    return name;
}

}  // namespace

QObject* Bus::Impl::qtContext()
{
    if (qt) return qt;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    qt = new QObject(app);
    if (listenFd >= 0) {
        listenNotifier = new QSocketNotifier(qintptr(listenFd), QSocketNotifier::Read, qt);
        QObject::connect(listenNotifier, &QSocketNotifier::activated, qt, [this] { acceptWaiting(); });
    }
    for (const auto& c : connections) attachNotifiers(c);
    return qt;
}

void Bus::Impl::attachNotifiers(const BusConnectionPtr& c)
{
    if (!qt || c->reader) return;
    std::weak_ptr<BusConnection> weak = c;
    c->reader = new QSocketNotifier(qintptr(c->fd), QSocketNotifier::Read, qt);
    QObject::connect(c->reader, &QSocketNotifier::activated, qt, [this, weak] {
        if (auto conn = weak.lock(); conn && !conn->broken) onReadable(conn);
    });
    c->writer = new QSocketNotifier(qintptr(c->fd), QSocketNotifier::Write, qt);
    c->writer->setEnabled(!c->out.empty());
    QObject::connect(c->writer, &QSocketNotifier::activated, qt, [this, weak] {
        if (auto conn = weak.lock(); conn && !conn->broken) flushSome(conn);
    });
}

bool Bus::Impl::ensureListening()
{
    if (listenFd >= 0) return true;
    std::string why;
    const std::string name = transportSocketName();
    const int fd = sock::listenAt(registry.path(name), why);
    if (fd < 0) {
        error = why;
        return false;
    }
    listenFd = fd;
    socketName = name;
    if (qt) {
        listenNotifier = new QSocketNotifier(qintptr(listenFd), QSocketNotifier::Read, qt);
        QObject::connect(listenNotifier, &QSocketNotifier::activated, qt, [this] { acceptWaiting(); });
    } else {
        qtContext();
    }
    return true;
}

BusConnectionPtr Bus::Impl::addConnection(int fd, bool isOutgoing, const std::string& socket)
{
    auto c = std::make_shared<BusConnection>();
    c->fd = fd;
    c->outgoing = isOutgoing;
    c->socket = socket;
    connections.push_back(c);
    if (isOutgoing) outgoing[socket] = c;
    if (qtContext()) attachNotifiers(c);
    return c;
}

BusConnectionPtr Bus::Impl::connectionTo(const std::string& socket)
{
    if (auto it = outgoing.find(socket); it != outgoing.end() && !it->second->broken) return it->second;
    const int fd = sock::connectTo(registry.path(socket));
    if (fd < 0) return nullptr;
    return addConnection(fd, true, socket);
}

void Bus::Impl::dropConnection(BusConnectionPtr c)
{
    if (c->fd < 0) return;
    c->broken = true;
    // The notifier may be the one whose signal is running: disable now, delete later.
    for (QSocketNotifier* n : {c->reader.data(), c->writer.data()}) {
        if (!n) continue;
        n->setEnabled(false);
        n->deleteLater();
    }
    sock::closeFd(c->fd);
    c->fd = -1;
    std::erase(connections, c);
    if (auto it = outgoing.find(c->socket); c->outgoing && it != outgoing.end() && it->second == c)
        outgoing.erase(it);
}

void Bus::Impl::closeAll()
{
    for (const auto& [handle, w] : windows) registry.remove(handle);
    windows.clear();
    while (!connections.empty()) dropConnection(connections.front());
    if (listenFd >= 0) {
        if (listenNotifier) listenNotifier->setEnabled(false);
        sock::closeFd(listenFd);
        ::unlink(registry.path(socketName).c_str());
        listenFd = -1;
    }
    delete qt.data();
}

void Bus::Impl::acceptWaiting()
{
    if (listenFd < 0) return;
    for (int fd; (fd = sock::acceptSameUser(listenFd)) >= 0;) addConnection(fd, false, {});
}

void Bus::Impl::onReadable(const BusConnectionPtr& c)
{
    const bool open = readAvailable(*c);
    // Deep inside nested passes only read: the passes below go on from the same position, and
    // a peer's end is taken once they are done, as its socket stays readable.
    if (c->working >= kTransportMaxNested) return;
    // Frames that came before the end (a reply, then the peer's exit) still count.
    processFrames(c);
    if (!open) dropConnection(c);
}

bool Bus::Impl::readAvailable(BusConnection& c)
{
    char buffer[kTransportReadChunk];
    while (c.fd >= 0 && c.in.size() - c.inPos < kTransportMaxBuffered) {
        const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
        if (n > 0) {
            c.in.append(buffer, std::size_t(n));
            // A short read took all there was: the next frame wakes the poll again, so no
            // extra read is spent only to hear "nothing more".
            if (std::size_t(n) < sizeof buffer) return true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return c.fd >= 0;
}

void Bus::Impl::processFrames(const BusConnectionPtr& c)
{
    // The answers to the frames of one read leave in one write after the pass: a peer sends
    // one request at a time or waits for a whole run, so none of them waits longer, and a run
    // of a thousand blocks no longer costs a thousand writes and wake-ups on both sides.
    struct Hold {
        Bus::Impl& bus;
        const BusConnectionPtr& c;
        explicit Hold(Bus::Impl& b, const BusConnectionPtr& conn) : bus(b), c(conn) { ++c->holdWrites; }
        ~Hold()
        {
            if (--c->holdWrites == 0 && !c->out.empty()) bus.flushSome(c);
        }
    } hold(*this, c);
    // Taken frames are dropped from the buffer once per pass; the position is the
    // connection's own, so a handler that pumps events and reads on goes on from there.
    struct Verbraucht {
        const BusConnectionPtr& c;
        ~Verbraucht()
        {
            if (c->holdWrites > 1 || c->inPos == 0) return;
            c->in.erase(0, std::min(c->inPos, c->in.size()));
            c->inPos = 0;
        }
    } verbraucht{c};
    // Between the frames of a long pass the other connections' waiting frames are served here,
    // without going back to the event loop: the rest of the run then never lands inside some
    // other handler's event pump. This connection is not read meanwhile, so its order holds.
    struct Working {
        BusConnection& c;
        explicit Working(BusConnection& conn) : c(conn) { ++c.working; }
        ~Working() { --c.working; }
    } working(*c);
    auto sliceStart = BusClock::now();
    // One frame for the whole pass: each take assigns every field, and the payload's room is
    // used again by the next frame unless a handler took it.
    wire::Frame frame;
    std::size_t handled = 0;
    while (!c->broken) {
        const wire::Take taken = wire::takeFrame(std::string_view(c->in), c->inPos, frame);
        if (taken == wire::Take::Incomplete) return;
        if (taken == wire::Take::Bad) {
            dropConnection(c);
            return;
        }
        // The clock read for the slice also stamps the frame's taking.
        auto now = BusClock::now();
        // A run's second frame first lets the others go: a message that came while the program
        // was busy elsewhere (a repaint) then does not wait for the run's first slice as well.
        if (handled++ == 1 || now - sliceStart >= kTransportSlice) {
            serveOnce(0, true);
            sliceStart = now = BusClock::now();
        }
        handleFrame(c, frame, now);
    }
}

void Bus::Impl::handleFrame(const BusConnectionPtr& c, wire::Frame& frame, BusClock::time_point taken)
{
    if (frame.type == wire::FrameType::Reply) {
        if (!c->outgoing || takeRunReply(frame)) return;
        if (waiting.count(frame.id)) replies[frame.id] = std::move(frame);
        return;
    }
    if (c->outgoing) return;  // requests come only over connections that peers opened to us
    if (!frame.sync) {
        queuePosted(std::move(frame));
        return;
    }
    const SendResult r = deliver(frame);
    wire::Frame reply;
    stampTaken(reply, taken);
    reply.type = wire::FrameType::Reply;
    reply.id = frame.id;
    reply.from = frame.to;
    reply.to = frame.from;
    reply.ok = r.ok;
    reply.result = r.result;
    queueFrame(c, reply);
}

void Bus::Impl::queueFrame(const BusConnectionPtr& c, const wire::Frame& frame, std::string_view payload)
{
    if (c->broken) return;
    wire::encodeTo(c->out, frame, payload);
    if (c->holdWrites == 0) flushSome(c);
}

void Bus::Impl::flushSome(const BusConnectionPtr& c)
{
    while (!c->out.empty() && !c->broken) {
        const ssize_t n = ::send(c->fd, c->out.data(), c->out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c->out.erase(0, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        dropConnection(c);
        return;
    }
    if (c->writer) c->writer->setEnabled(!c->out.empty());
}

void Bus::Impl::queuePosted(wire::Frame frame)
{
    posted.push_back(std::move(frame));
    if (drainScheduled || !qtContext()) return;
    drainScheduled = true;
    QTimer::singleShot(0, qt, [this] {
        drainScheduled = false;
        drainPosted();
    });
}

void Bus::Impl::drainPosted()
{
    // A handler may pump events and so drain further entries itself; each is taken off first.
    while (!posted.empty()) {
        wire::Frame frame = std::move(posted.front());
        posted.pop_front();
        deliver(frame);
    }
}

bool Bus::Impl::serveUntil(const std::function<bool()>& done,
                           std::optional<BusClock::time_point> deadline, int pollCapMs)
{
    for (;;) {
        if (done()) return true;
        int timeout = -1;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - BusClock::now());
            if (left.count() <= 0) return false;
            timeout = int(std::min<int64_t>(left.count(), 60'000));
        }
        if (pollCapMs >= 0 && (timeout < 0 || timeout > pollCapMs)) timeout = pollCapMs;
        if (serveOnce(timeout, false) < 0) return done();
    }
}

int Bus::Impl::serveOnce(int timeoutMs, bool skipWorking)
{
    // Nested calls (a handler served here sends and waits) each keep their own lists.
    std::vector<pollfd> fds;
    std::vector<BusConnectionPtr> polled;
    polled.reserve(connections.size());
    for (const auto& c : connections)
        if (!skipWorking || c->working == 0) polled.push_back(c);
    const bool listening = listenFd >= 0;
    fds.reserve(polled.size() + 1);
    if (listening) fds.push_back({listenFd, POLLIN, 0});
    for (const auto& c : polled)
        fds.push_back({c->fd, short(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
    const int n = ::poll(fds.data(), nfds_t(fds.size()), timeoutMs);
    if (n < 0) return errno == EINTR ? 0 : -1;
    if (n == 0) return 0;

    std::size_t at = 0;
    if (listening && (fds[at++].revents & POLLIN)) acceptWaiting();
    for (std::size_t k = 0; k < polled.size(); ++k) {
        const short events = fds[at + k].revents;
        const auto& c = polled[k];
        if (events == 0 || c->broken) continue;
        if (events & POLLNVAL) {
            dropConnection(c);
            continue;
        }
        if (events & POLLOUT) flushSome(c);
        // A connection that a handler served above has begun to work is left to that pass.
        if (skipWorking && c->working > 0) continue;
        if (!c->broken && (events & (POLLIN | POLLHUP | POLLERR))) onReadable(c);
    }
    return n;
}

}  // namespace platform::winmsg

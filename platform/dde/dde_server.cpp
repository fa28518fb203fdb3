#include "dde.h"
#include "dde_protocol.h"

#include "core/runtime/error_step.h"
#include "platform/winmsg/bus.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace platform::dde {

namespace dde_server_detail {

struct ServerTopic {
    std::string name;
    std::vector<std::pair<std::string, std::string>> items;  // name, value
};

struct ServerAdvise {
    std::string item;
    bool withData = true;
};

struct ServerConversation {
    uint32_t id = 0;
    winmsg::Handle client = 0;
    std::string topic;
    std::vector<ServerAdvise> advises;
};

struct ServerPoke {
    std::string topic, item, value;
};

}  // namespace dde_server_detail

using namespace dde_server_detail;

struct Server::Impl : winmsg::Handler {
    winmsg::Bus& bus;
    std::string application;
    winmsg::Handle self = 0;
    std::vector<ServerTopic> topics;
    std::vector<ServerConversation> conversations;
    uint32_t nextId = 1;
    PokeHandler onPoke;
    ExecuteHandler onExecute;
    std::deque<ServerPoke> pokes;
    QObject context;  // cancels queued poke deliveries when the server goes
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // a poke handler may delete the server

    Impl(winmsg::Bus& b, std::string app) : bus(b), application(std::move(app)) {}
    ~Impl() override { *alive = false; }

    ServerTopic* topic(std::string_view name)
    {
        for (auto& t : topics)
            if (proto::sameName(t.name, name)) return &t;
        return nullptr;
    }
    static std::pair<std::string, std::string>* entry(ServerTopic& t, std::string_view item)
    {
        for (auto& e : t.items)
            if (proto::sameName(e.first, item)) return &e;
        return nullptr;
    }
    static std::string* value(ServerTopic& t, std::string_view item)
    {
        auto* e = entry(t, item);
        return e ? &e->second : nullptr;
    }
    ServerConversation* conversation(uint32_t id, winmsg::Handle client)
    {
        for (auto& c : conversations)
            if (c.id == id && c.client == client) return &c;
        return nullptr;
    }

    void drop(uint32_t id, bool tellClient)
    {
        auto it = std::find_if(conversations.begin(), conversations.end(),
                               [id](const ServerConversation& c) { return c.id == id; });
        if (it == conversations.end()) return;
        if (tellClient) bus.post(it->client, self, proto::kTerminateMsg, int32_t(id), 0);
        conversations.erase(it);
    }

    void push(uint32_t id, std::string_view item, std::string_view v, bool withData)
    {
        auto it = std::find_if(conversations.begin(), conversations.end(),
                               [id](const ServerConversation& c) { return c.id == id; });
        if (it == conversations.end()) return;  // dropped by an earlier push meanwhile
        const std::string block = proto::pack({item, withData ? v : std::string_view{}, withData ? "1" : "0"});
        const winmsg::SendResult r =
            bus.sendCopyData(it->client, self, proto::Data, id, block, kPushTimeoutMs);
        if (!r.ok) drop(id, true);
    }

    // Passes the item's value to every advise link on it; the list is taken first, as a push
    // may drop conversations.
    void advise(const std::string& topicName, std::string_view item, std::string_view v)
    {
        std::vector<std::pair<uint32_t, bool>> targets;
        for (const auto& c : conversations) {
            if (!proto::sameName(c.topic, topicName)) continue;
            for (const auto& a : c.advises)
                if (proto::sameName(a.item, item)) targets.emplace_back(c.id, a.withData);
        }
        const std::string copy(v);
        for (const auto& [id, withData] : targets) push(id, item, copy, withData);
    }

    void deliverPokes()
    {
        const std::shared_ptr<bool> token = alive;
        while (*token && !pokes.empty()) {
            ServerPoke p = std::move(pokes.front());
            pokes.pop_front();
            if (onPoke) {
                PokeHandler handler = onPoke;
                core::Step("dde_poke ", [&] { handler(p.topic, p.item, p.value); });
            }
        }
    }

    int32_t onMessage(const winmsg::Message& m) override
    {
        if (m.msg == proto::kTerminateMsg && conversation(uint32_t(m.wParam), m.from))
            drop(uint32_t(m.wParam), false);
        return 0;
    }

    int32_t onCopyData(const winmsg::CopyData& c) override
    {
        std::vector<std::string> f;
        if (c.wParam == proto::Initiate) {
            if (!proto::unpack(c.bytes, 1, f)) return 0;
            ServerTopic* t = topic(f[0]);
            if (!t) return 0;
            // Conversations of clients whose program ended without a word go here at the latest.
            std::erase_if(conversations, [this](const ServerConversation& old) { return !bus.info(old.client); });
            ServerConversation conv;
            conv.id = nextId++;
            if (nextId > 0x7FFFFFFF) nextId = 1;
            conv.client = c.from;
            conv.topic = t->name;
            conversations.push_back(conv);
            return int32_t(conv.id);
        }
        ServerConversation* conv = conversation(c.dwData, c.from);
        if (!conv) return 0;
        ServerTopic* t = topic(conv->topic);
        if (!t) return 0;
        const uint32_t id = conv->id;
        switch (c.wParam) {
        case proto::Request: {
            if (!proto::unpack(c.bytes, 2, f)) return 0;
            const std::string* v = value(*t, f[1]);
            if (!v) return 0;
            const std::string block = proto::pack({f[0], f[1], *v});
            return bus.sendCopyData(c.from, self, proto::Reply, id, block, kPushTimeoutMs).ok ? 1 : 0;
        }
        case proto::Poke: {
            if (!proto::unpack(c.bytes, 2, f)) return 0;
            auto* e = entry(*t, f[0]);
            if (!e) return 0;
            e->second = f[1];
            // The handler sees the server's own spelling of the names.
            const std::string topicName = t->name, itemName = e->first;
            pokes.push_back({topicName, itemName, f[1]});
            QTimer::singleShot(0, &context, [this] { deliverPokes(); });
            advise(topicName, itemName, f[1]);
            return 1;
        }
        case proto::Execute: {
            if (!proto::unpack(c.bytes, 1, f) || !onExecute) return 0;
            ExecuteHandler handler = onExecute;
            return handler(t->name, f[0]) ? 1 : 0;
        }
        case proto::Advise: {
            if (!proto::unpack(c.bytes, 2, f)) return 0;
            const std::string* v = value(*t, f[0]);
            if (!v) return 0;
            const bool withData = f[1] == "1";
            auto it = std::find_if(conv->advises.begin(), conv->advises.end(),
                                   [&](const ServerAdvise& a) { return proto::sameName(a.item, f[0]); });
            if (it == conv->advises.end()) conv->advises.push_back({f[0], withData});
            else it->withData = withData;
            // The link starts with the current value, as a fresh hot link shows it at once.
            push(id, f[0], *v, withData);
            return conversation(id, c.from) ? 1 : 0;
        }
        case proto::Unadvise: {
            if (!proto::unpack(c.bytes, 1, f)) return 0;
            const auto n = std::erase_if(conv->advises, [&](const ServerAdvise& a) { return proto::sameName(a.item, f[0]); });
            return n ? 1 : 0;
        }
        default:
            return 0;
        }
    }
};

Server::Server(winmsg::Bus& bus, std::string application)
    : impl_(std::make_unique<Impl>(bus, std::move(application)))
{
    impl_->self = bus.registerWindow(impl_->application, std::string(kServerKind), impl_.get());
}

Server::~Server()
{
    if (!impl_->self) return;
    for (const auto& c : impl_->conversations)
        impl_->bus.post(c.client, impl_->self, proto::kTerminateMsg, int32_t(c.id), 0);
    impl_->conversations.clear();
    impl_->bus.unregisterWindow(impl_->self);
}

bool Server::available() const { return impl_->self != 0; }
const std::string& Server::application() const { return impl_->application; }

void Server::addTopic(std::string_view topic)
{
    if (!impl_->topic(topic)) impl_->topics.push_back({std::string(topic), {}});
}

void Server::addItem(std::string_view topic, std::string_view item, std::string_view value)
{
    addTopic(topic);
    ServerTopic* t = impl_->topic(topic);
    if (!Impl::value(*t, item)) t->items.emplace_back(std::string(item), std::string(value));
}

bool Server::setItem(std::string_view topic, std::string_view item, std::string_view value)
{
    ServerTopic* t = impl_->topic(topic);
    std::string* v = t ? Impl::value(*t, item) : nullptr;
    if (!v) return false;
    *v = value;
    impl_->advise(t->name, item, value);
    return true;
}

bool Server::item(std::string_view topic, std::string_view item, std::string& value) const
{
    ServerTopic* t = impl_->topic(topic);
    const std::string* v = t ? Impl::value(*t, item) : nullptr;
    if (!v) return false;
    value = *v;
    return true;
}

void Server::setPokeHandler(PokeHandler handler) { impl_->onPoke = std::move(handler); }
void Server::setExecuteHandler(ExecuteHandler handler) { impl_->onExecute = std::move(handler); }

int Server::conversationCount() const { return int(impl_->conversations.size()); }

int Server::adviseCount(std::string_view topic, std::string_view item) const
{
    int n = 0;
    for (const auto& c : impl_->conversations) {
        if (!proto::sameName(c.topic, topic)) continue;
        for (const auto& a : c.advises) n += proto::sameName(a.item, item) ? 1 : 0;
    }
    return n;
}

int runtimeErrorNumber(Status status)
{
    switch (status) {
    case Status::Ok: return 0;
    case Status::NoServer: return 282;
    case Status::Refused: return 285;
    case Status::TimedOut: return 286;
    case Status::NotConnected: return 293;
    case Status::BadLinkTopic: return 294;
    }
    return 285;
}

}  // namespace platform::dde

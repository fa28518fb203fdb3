// DDE conversations between the suite's programs, carried by the per-user message bus: a server
// offers an application name with topics and items (request, poke, execute, advise links); a
// client link talks to one application|topic. Only the same user's programs reach each other.
//
// Threading: single-threaded, on the Qt event loop (as platform::winmsg::Bus). A client's
// synchronous calls wait at most their time-out and serve messages sent to this process
// meanwhile. Advised changes and link-closed notices reach the client's callbacks from the event
// loop, in the order the server sent them; a client's pokes reach the server's poke callback from
// the event loop too, so a long reaction never holds the poking client.
//
// Texts are UTF-8, also on the wire: every peer is one of the suite's programs.
// Names (application, topic, item) are compared without regard to ASCII case.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::winmsg {
class Bus;
}

namespace platform::dde {

// The bus window kind of a DDE server; its caption is the application name.
inline constexpr std::string_view kServerKind = "dde-server";
inline constexpr std::string_view kClientKind = "dde-client";

enum class Status {
    Ok,
    NoServer,      // no server with that application, or it does not offer the topic
    Refused,       // the server refused: unknown item, or an execute or poke it did not accept
    TimedOut,      // no answer within the time-out (the server is busy or hangs)
    NotConnected,  // the link is not connected (never, or closed meanwhile)
    BadLinkTopic,  // an application|topic text without "|", or with an empty part
};

// The run-time error number the program raises for the status (282 no server, 285
// refused, 286 time-out, 293 no link, 294 bad link topic); 0 for Ok.
int runtimeErrorNumber(Status status);

// The link modes of a client: none, automatic (hot: every change arrives with its value),
// manual (cold: the client requests), notify (warm: a change arrives without its value).
enum class LinkMode { None = 0, Automatic = 1, Manual = 2, Notify = 3 };

class Server {
public:
    // A client's poke replaced an item's value (called from the event loop, in order).
    using PokeHandler =
        std::function<void(const std::string& topic, const std::string& item, const std::string& value)>;
    // A client's execute; true accepts the command, false refuses it. It runs while the client
    // waits for the answer, so long work belongs in a later step of the event loop.
    using ExecuteHandler = std::function<bool(const std::string& topic, const std::string& command)>;

    // Registers the server's bus window; available() is false when the bus refused it.
    Server(winmsg::Bus& bus, std::string application);
    ~Server();  // ends every conversation: the clients' links see it closed
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool available() const;
    const std::string& application() const;

    void addTopic(std::string_view topic);
    // Adds an item to a topic (the topic is added when missing); an existing item keeps its value.
    void addItem(std::string_view topic, std::string_view item, std::string_view value = {});
    // Replaces the item's value and passes it to every client that advised it; false when the
    // topic or item does not exist.
    bool setItem(std::string_view topic, std::string_view item, std::string_view value);
    // The item's value; false when the topic or item does not exist.
    bool item(std::string_view topic, std::string_view item, std::string& value) const;

    void setPokeHandler(PokeHandler handler);
    void setExecuteHandler(ExecuteHandler handler);

    // Open conversations, and advise links on one item (over all conversations).
    int conversationCount() const;
    int adviseCount(std::string_view topic, std::string_view item) const;

    // How long a pushed change may wait for a client; a client that does not take it in time
    // loses its conversation (so one hanging client cannot stall the server for long).
    static constexpr int kPushTimeoutMs = 2000;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

class Link {
public:
    // An advised item changed: its new value (empty for a notify link).
    using ChangeHandler = std::function<void(const std::string& item, const std::string& value)>;
    using ClosedHandler = std::function<void()>;

    explicit Link(winmsg::Bus& bus);
    ~Link();  // closes the conversation
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Opens a conversation with the application's server on the topic (an open one is closed
    // first). linkTopic is "application|topic".
    Status connect(std::string_view application, std::string_view topic, int timeoutMs);
    Status connect(std::string_view linkTopic, int timeoutMs);
    // Ends the conversation and its advise links; no closed notice for a close of one's own.
    void close();
    bool connected() const;

    Status request(std::string_view item, std::string& value, int timeoutMs);
    Status execute(std::string_view command, int timeoutMs);
    Status poke(std::string_view item, std::string_view value, int timeoutMs);
    // Starts a hot (Automatic) or warm (Notify) link on the item; the current value arrives
    // first as a change. A new start on the same item replaces its callback and mode.
    Status startAdvise(std::string_view item, LinkMode mode, ChangeHandler onChange, int timeoutMs);
    Status stopAdvise(std::string_view item, int timeoutMs);

    // The conversation ended from the server's side (server closed, its program ended, or it
    // dropped this client); after the changes that came before it.
    void setClosedHandler(ClosedHandler handler);

    // How often a connected link checks that the server's window still exists.
    static constexpr int kWatchIntervalMs = 500;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::dde

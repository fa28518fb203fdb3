/*
 * Runs one listening port of the quote server on Qt's event loop and turns socket signals into the
 * callbacks of Rueckrufe. A new connection queues a pass that numbers each waiting client, parks
 * its socket and asks the server, which takes it into a numbered place or lets it be dropped. From
 * then on data, close and error signals of that place go to the server with its index. Closing a
 * place detaches its socket at once but puts off the delete to a timer, because the close may come
 * from inside that socket's own signal.
 */
#include "feeds/tcpserver/socket_layer.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <map>
#include <vector>

#include <poll.h>

namespace tix {

// The index into the table is the state itself, so the order must match the sock constants: 7
// gives "sckConnected". A value outside 0 to 9 gives an empty text.
std::string SocketLogName(int16_t zustand)
{
    static const char* const namen[] = {"sckClosed",       "sckOpen",       "sckListening",
                                        "sckConnectionPending", "sckResolvingHost", "sckHostResolved",
                                        "sckConnecting",   "sckConnected",  "sckClosing",
                                        "sckError"};
    return zustand >= 0 && zustand <= 9 ? namen[zustand] : std::string();
}

std::string SocketListName(int16_t zustand)
{
    static const char* const namen[] = {"geschlossen", "geöffnet", "überwachen", "Verbindung anstehend",
                                        "Hostname wird aufgelöst", "Hostname wurde aufgelöst", "verbinden",
                                        "verbunden", "Partner schließt die Verbindung", "Fehler"};
    return zustand >= 0 && zustand <= 9 ? namen[zustand] : std::string();
}

namespace {

// A client that comes in as an IPv4-mapped IPv6 address is written in plain dotted form, so that
// one IPv4 peer has one spelling; other addresses keep theirs.
std::string qslAdresse(const QHostAddress& a)
{
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    return (ok ? QHostAddress(v4) : a).toString().toStdString();
}

class QtSocketSchicht final : public KursSocketSchicht {
public:
    QtSocketSchicht()
    {
        // The requests are taken in a pass of their own: the server's accept loop goes on while
        // the kernel holds connections, and a flood of them taken at once would hold the window
        // thread from the quotes, the arrivals and a signal to end. Between two passes the
        // server holds at most its pending maximum and the event loop runs.
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // Several signals before the pass runs share one pass, which takes all waiting
            // connections in its loop.
            if (annahmeGeplant_) return;
            annahmeGeplant_ = true;
            // With server_ as the context object, a pass still queued when the server is destroyed
            // is dropped by Qt.
            QMetaObject::invokeMethod(
                &server_,
                [this] {
                    // Cleared before the pass, so that a connection signalled during it queues the
                    // next one.
                    annahmeGeplant_ = false;
                    const Handler h(*this);
                    neueVerbindungen();
                },
                Qt::QueuedConnection);
        });
        friedhofTimer_.setSingleShot(true);
        friedhofTimer_.setInterval(10);
        QObject::connect(&friedhofTimer_, &QTimer::timeout, [this] { begraben(); });
    }
    ~QtSocketSchicht() override
    {
        // loesen moves each socket to friedhof_, so this loop must come before the one that
        // empties that list. Pending sockets have no parent and are deleted here by hand.
        for (auto& p : sockets_) loesen(p);
        for (auto& [n, s] : anstehend_) delete s;
        for (QTcpSocket* s : friedhof_) delete s;
    }

    void SetzeRueckrufe(Rueckrufe r) override { r_ = std::move(r); }

    bool Lauschen(const std::string& adresse, int32_t port, std::string& fehler) override
    {
        // QTcpServer refuses to listen while it is already listening, so a repeated call has to
        // close first.
        server_.close();
        fehler0_ = false;
        // All clients of an outage connect again at once: the kernel keeps them all waiting for
        // the accept, instead of dropping the surplus for a retry a second or more later.
        server_.setListenBacklogSize(1024);
        // The range is tested before the cast: 70000 would otherwise wrap to 4464 and open the
        // wrong port. An empty address means loopback only.
        if (port < 0 || port > 65535 ||
            !server_.listen(QHostAddress(QString::fromStdString(adresse.empty() ? "127.0.0.1" : adresse)),
                            static_cast<quint16>(port))) {
            fehler = port < 0 || port > 65535 ? "Ungültiger Port" : server_.errorString().toStdString();
            fehler0_ = true;
            return false;
        }
        return true;
    }

    // Asks the server rather than remembering the argument of Lauschen: for port 0 the system
    // chooses one, and this returns the choice.
    int32_t LokalerPort() const override { return server_.isListening() ? server_.serverPort() : 0; }

    int16_t Zustand(int16_t idx) const override
    {
        // QTcpServer has no error state of its own, so fehler0_ tells a failed Lauschen from a
        // port that was closed or not yet opened.
        if (idx == 0) return server_.isListening() ? sock::Lauscht : (fehler0_ ? sock::Fehler : sock::Geschlossen);
        const Platz* p = platz(idx);
        if (!p || !p->s) return p && p->zu ? sock::PartnerSchliesst : sock::Geschlossen;
        switch (p->s->state()) {
        case QAbstractSocket::ConnectedState: return sock::Verbunden;
        case QAbstractSocket::ClosingState: return sock::PartnerSchliesst;
        case QAbstractSocket::HostLookupState: return sock::Aufloesen;
        case QAbstractSocket::ConnectingState: return sock::Verbinden;
        case QAbstractSocket::BoundState: return sock::Offen;
        case QAbstractSocket::ListeningState: return sock::Lauscht;
        case QAbstractSocket::UnconnectedState: break;
        }
        // An unconnected socket still sits in its place until Schliessen or the next Annehmen. An
        // error outranks the peer's close when both flags are set.
        return p->fehler ? sock::Fehler : (p->zu ? sock::PartnerSchliesst : sock::Geschlossen);
    }

    std::string EntfernteAdresse(int16_t idx) const override
    {
        const Platz* p = platz(idx);
        // The text outlives the socket: after Schliessen it still names the last client, until the
        // place takes another request.
        return p ? p->adresse : std::string();
    }

    // Moves a pending socket into place idx and wires its signals. An unknown request number or an
    // index below 1 changes nothing, and the request, if there is one, stays pending.
    void Annehmen(int16_t idx, int32_t anfrage) override
    {
        const auto it = anstehend_.find(anfrage);
        if (it == anstehend_.end() || idx < 1) return;
        QTcpSocket* s = it->second;
        anstehend_.erase(it);
        // The index is used directly, so idx 3 on an empty vector makes four entries, with entry 0
        // unused. Growing may move the entries, which is why the handlers below capture idx and
        // look the place up again.
        if (static_cast<std::size_t>(idx) >= sockets_.size()) sockets_.resize(static_cast<std::size_t>(idx) + 1);
        Platz& p = sockets_[static_cast<std::size_t>(idx)];
        // A socket still in the place is retired first; its handlers are cut, so it cannot report
        // under the index of its successor.
        loesen(p);
        p.s = s;
        p.zu = p.fehler = false;
        p.adresse = qslAdresse(s->peerAddress());
        QObject::connect(s, &QTcpSocket::readyRead, [this, idx, s] {
            const Handler h(*this);
            // The bytes are copied out before the callback, which may close this very place.
            const QByteArray b = s->readAll();
            if (r_.Daten) r_.Daten(idx, std::string(b.constData(), static_cast<std::size_t>(b.size())));
        });
        QObject::connect(s, &QTcpSocket::disconnected, [this, idx, s] {
            const Handler h(*this);
            Platz* q = platz(idx);
            if (!q || q->s != s) return;
            q->zu = true;
            if (r_.PartnerZu) r_.PartnerZu(idx);
        });
        QObject::connect(s, &QTcpSocket::errorOccurred, [this, idx, s](QAbstractSocket::SocketError e) {
            const Handler h(*this);
            Platz* q = platz(idx);
            // A close by the peer also raises an error signal. It is left to the disconnected
            // handler, so that the place reads PartnerSchliesst and not Fehler.
            if (!q || q->s != s || e == QAbstractSocket::RemoteHostClosedError) return;
            q->fehler = true;
            if (r_.Fehler) r_.Fehler(idx, s->errorString().toStdString());
        });
        // Bytes the client sent before it was taken on.
        if (s->bytesAvailable() > 0)
            QMetaObject::invokeMethod(s, "readyRead", Qt::QueuedConnection);
    }

    void Verwerfen(int32_t anfrage) override
    {
        const auto it = anstehend_.find(anfrage);
        if (it == anstehend_.end()) return;
        it->second->abort();
        it->second->deleteLater();
        anstehend_.erase(it);
    }

    void Schliessen(int16_t idx) override
    {
        if (idx == 0) {
            server_.close();
            fehler0_ = false;
            return;
        }
        Platz* p = platz(idx);
        if (!p) return;
        loesen(*p);
        // Without this reset a place closed after an error or a peer close would not read as
        // Geschlossen.
        p->zu = p->fehler = false;
    }

    bool Senden(int16_t idx, const std::string& bytes) override
    {
        Platz* p = platz(idx);
        if (!p || !p->s || p->s->state() != QAbstractSocket::ConnectedState) return false;
        // True means that Qt has queued all the bytes, not that the client has received them;
        // Unversandt shows what still waits.
        return p->s->write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    }

    int64_t Unversandt(int16_t idx) const override
    {
        const Platz* p = platz(idx);
        return p && p->s ? p->s->bytesToWrite() : 0;
    }

    bool NochOffen(int16_t idx) const override
    {
        const Platz* p = platz(idx);
        if (!p || !p->s || p->s->state() != QAbstractSocket::ConnectedState) return false;
        // The kernel knows of the client's close before the socket notifier has run.
        pollfd f{static_cast<int>(p->s->socketDescriptor()), POLLRDHUP, 0};
        // The zero timeout makes this a look without waiting. POLLRDHUP reports the client's close
        // even while its last bytes are unread; a poll that fails counts as open.
        return ::poll(&f, 1, 0) <= 0 || (f.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) == 0;
    }

    std::string EigeneAdresse() const override
    {
        std::string ip = "127.0.0.1";
        // The first IPv4 address outside loopback wins; without one the loopback address stays.
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
                ip = a.toString().toStdString();
                break;
            }
        return ip + " " + QHostInfo::localHostName().toStdString();
    }

private:
    struct Platz {
        QTcpSocket* s = nullptr;
        std::string adresse;
        bool zu = false;
        bool fehler = false;
    };

    // Null for 0, the listener, and for places not yet made. The pointer is good until Annehmen
    // grows the vector.
    Platz* platz(int16_t idx) { return idx >= 1 && static_cast<std::size_t>(idx) < sockets_.size() ? &sockets_[static_cast<std::size_t>(idx)] : nullptr; }
    const Platz* platz(int16_t idx) const
    {
        return idx >= 1 && static_cast<std::size_t>(idx) < sockets_.size() ? &sockets_[static_cast<std::size_t>(idx)] : nullptr;
    }

    // Set while one of the sockets' handlers runs: a socket is only deleted once none does, since
    // the socket whose signal is being handled would otherwise be deleted under its own signal.
    struct Handler {
        explicit Handler(QtSocketSchicht& s) : s_(s) { ++s_.tiefe_; }
        ~Handler() { --s_.tiefe_; }
        QtSocketSchicht& s_;
    };

    // Disconnecting comes before abort, since abort can emit disconnected and the server would be
    // told of a peer close it caused itself. Unsent bytes are discarded.
    void loesen(Platz& p)
    {
        if (!p.s) return;
        QObject::disconnect(p.s, nullptr, nullptr, nullptr);
        p.s->abort();
        friedhof_.push_back(p.s);
        p.s = nullptr;
        if (!friedhofTimer_.isActive()) friedhofTimer_.start();
    }

    void begraben()
    {
        // Reached when a handler lets the event loop run; the timer then tries again 10 ms later.
        if (tiefe_ > 0) {
            friedhofTimer_.start();
            return;
        }
        std::vector<QTcpSocket*> weg;
        weg.swap(friedhof_);
        for (QTcpSocket* s : weg) delete s;
    }

    void neueVerbindungen()
    {
        // A request that arrives while one is handled (should a handler ever let events run)
        // waits for it: the loop below takes it next, so requests never pile up inside each other.
        if (inAnfrage_) return;
        inAnfrage_ = true;
        // Resets the flag on every way out, also when a callback throws; left set, it would block
        // all later requests.
        struct Ende {
            bool& b;
            ~Ende() { b = false; }
        } ende{inAnfrage_};
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            const int32_t n = ++anfragen_;
            // The server is the socket's parent and would delete it with itself; from here this
            // class owns it.
            s->setParent(nullptr);
            // Entered before the callback, because Annehmen and Verwerfen find the request by its
            // number here.
            anstehend_[n] = s;
            if (r_.Verbindungsanfrage) r_.Verbindungsanfrage(n, qslAdresse(s->peerAddress()));
            Verwerfen(n);  // not taken on
        }
    }

    QTcpServer server_;
    bool fehler0_ = false;
    bool inAnfrage_ = false;
    bool annahmeGeplant_ = false;
    // A count and not a flag, since handlers can nest.
    int tiefe_ = 0;
    std::vector<QTcpSocket*> friedhof_;
    QTimer friedhofTimer_;
    std::vector<Platz> sockets_;
    std::map<int32_t, QTcpSocket*> anstehend_;
    int32_t anfragen_ = 0;
    Rueckrufe r_;
};

}  // namespace

std::unique_ptr<KursSocketSchicht> NeueQtSocketSchicht() { return std::make_unique<QtSocketSchicht>(); }

}  // namespace tix

/*
 * Plays the bridge's end of the link inside the test process, for one client at a time. A new
 * connection gets a WHOISIT at once; its frames then pass through nachricht, which records them,
 * checks USER and answers HI. Client and server share one thread, so nothing moves unless the test
 * runs the event loop, for which warteBis is there.
 */
#include "orders/link/testing/fake_bridge.h"

#include "formats/qvtrans_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace linktest {

namespace Q = formats::QvTrans;

FakeBridge::FakeBridge(std::string schluessel, std::string user)
    : schluessel_(std::move(schluessel)), user_(std::move(user)), server_(std::make_unique<QTcpServer>()),
      puffer_(std::make_unique<Q::RahmenSchneider>())
{
    // Port 0 lets the system pick a free port, which port() reports.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_.get(), &QTcpServer::newConnection, this, [this] {
        QTcpSocket* s = server_->nextPendingConnection();
        if (!s) return;
        // A client that reconnects replaces its old connection, whose end may not be seen yet.
        if (client_) {
            // abort() reports the end at once, which forgets client_: the old one is held here.
            QTcpSocket* alt = client_;
            alt->abort();
            alt->deleteLater();
        }
        client_ = s;
        angemeldet_ = false;
        puffer_->leeren();
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            const QByteArray b = s->readAll();
            puffer_->anhaengen(std::string(b.constData(), static_cast<size_t>(b.size())));
            while (auto r = puffer_->naechster()) nachricht(*r);
        });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            // Only the current client is forgotten; the end of a replaced connection must not
            // clear its successor.
            if (client_ == s) client_ = nullptr;
            angemeldet_ = false;
            s->deleteLater();
        });
        nB_ = Q::Nonce();
        senden(mitNonce ? Q::WhoIsIt(nB_) : std::string("WHOISIT"));
    });
}

FakeBridge::~FakeBridge()
{
    // The bus was given a pointer to handler_, so the window goes before that member does. The
    // client is aborted here too, while the members its disconnected handler touches still exist.
    fenster(false);
    if (client_) client_->abort();
}

quint16 FakeBridge::port() const { return server_->serverPort(); }

void FakeBridge::fenster(bool da)
{
    auto& bus = platform::winmsg::Bus::instance();
    if (da && !fenster_) fenster_ = bus.registerWindow(Q::kFensterTitel, "qvtrans", &handler_);
    if (!da && fenster_) {
        bus.unregisterWindow(fenster_);
        fenster_ = 0;
    }
}

std::vector<std::string> FakeBridge::neu()
{
    // gelesen_ is a position in empfangen, so a test must not shorten that list between two calls.
    std::vector<std::string> r(empfangen.begin() + static_cast<long>(gelesen_), empfangen.end());
    gelesen_ = empfangen.size();
    return r;
}

bool FakeBridge::verbunden() const { return client_ && client_->state() == QAbstractSocket::ConnectedState; }

void FakeBridge::senden(const std::string& text)
{
    // A WHOISIT sent by the script starts a new log-on with its nonce.
    if (text.rfind("WHOISIT;", 0) == 0) nB_ = text.substr(8);
    sendeRoh(Q::Rahmen(text));
}

void FakeBridge::sendeRoh(const std::string& bytes)
{
    if (!client_) return;
    client_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    client_->flush();
}

void FakeBridge::trennen()
{
    if (client_) client_->disconnectFromHost();
}

void FakeBridge::nachricht(const std::string& text)
{
    // Recorded before the checks, so a refused USER is seen by the test as well.
    empfangen.push_back(text);
    const auto f = Q::TeileFelder(text, 20);
    if (f[1] == "USER" && antworten) {
        // The fields are user name, client nonce and proof; a wrong one ends the connection
        // without an answer.
        if (f[2] != user_ || !Q::PruefeUser(schluessel_, nB_, f[2], f[3], f[4])) {
            client_->abort();
            return;
        }
        angemeldet_ = true;
        senden(falscherBeweis ? "USER OK;" + Q::Mac(schluessel_, "falsch") : Q::UserOk(schluessel_, nB_, f[3]));
        return;
    }
    if (f[1] == "HI") {
        senden("HERE I AM;12:00:00");
        return;
    }
    if (aufBefehl) aufBefehl(text);
}

bool warteBis(const std::function<bool()>& bedingung, int ms)
{
    QElapsedTimer t;
    t.start();
    // Asked before the time is looked at, so a condition that already holds succeeds without
    // waiting. The limit counts real time, not the clock that tests advance.
    while (!bedingung()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

}  // namespace linktest

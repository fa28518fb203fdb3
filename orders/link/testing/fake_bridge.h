// A scripted order bridge for tests: a QTcpServer on 127.0.0.1 that speaks the bridge's side of
// the link (WHOISIT with its nonce, the checked USER answer, HB on request) and keeps every
// frame it received; optionally a window "QV-Trans" on the message bus.
#pragma once
#include "platform/winmsg/bus.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace formats::QvTrans {
class RahmenSchneider;
}

namespace linktest {

class FakeBridge : public QObject {
public:
    explicit FakeBridge(std::string schluessel, std::string user = "USER");
    ~FakeBridge() override;

    quint16 port() const;
    // Registers (or removes) a window captioned "QV-Trans" on the program's bus.
    void fenster(bool da);

    // Frames received, in order (the log-on included).
    std::vector<std::string> empfangen;
    // Every frame received since the last call.
    std::vector<std::string> neu();
    bool verbunden() const;
    bool angemeldet() const { return angemeldet_; }
    // Sends one framed text, or raw bytes.
    void senden(const std::string& text);
    void sendeRoh(const std::string& bytes);
    void trennen();

    // Script switches: send WHOISIT with a nonce; prove USER OK with a wrong MAC; answer USER
    // at all; send the frames of a command back (a hook for replies).
    bool mitNonce = true;
    bool falscherBeweis = false;
    bool antworten = true;
    std::function<void(const std::string& frame)> aufBefehl;
    std::string nonce() const { return nB_; }

private:
    void nachricht(const std::string& text);
    std::string schluessel_, user_, nB_;
    std::unique_ptr<QTcpServer> server_;
    QTcpSocket* client_ = nullptr;
    std::unique_ptr<formats::QvTrans::RahmenSchneider> puffer_;
    bool angemeldet_ = false;
    size_t gelesen_ = 0;
    struct Leer : platform::winmsg::Handler {};
    Leer handler_;
    platform::winmsg::Handle fenster_ = 0;
};

// Runs the event loop until the condition holds (at most the milliseconds); the result.
bool warteBis(const std::function<bool()>& bedingung, int ms = 3000);

}  // namespace linktest

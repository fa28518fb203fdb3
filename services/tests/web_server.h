// A small HTTP server on loopback for the download tests: each path answers with its bytes;
// "/still" accepts the request and never answers; anything else is 404.
#pragma once
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>

namespace vxtest {

// Works through Qt signals alone, so an event loop has to run in the thread that owns it. A test
// fills seiten with path and body, and reads anfragen to see how many requests arrived.
class WebServer {
public:
    WebServer()
    {
        // Port 0 lets the system pick a free port, which basis() then reports.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] { anfrage(s); });
            // Deletion is deferred to the event loop, so the socket isn't destroyed inside its own
            // signal.
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        });
    }
    std::string basis() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
    std::map<std::string, std::string> seiten;
    int anfragen = 0;

private:
    void anfrage(QTcpSocket* s)
    {
        const std::string text = s->readAll().toStdString();
        if (text.rfind("GET ", 0) != 0) {
            s->write("HTTP/1.0 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        // Counts "/still" and unknown paths too, but not requests refused with 400.
        ++anfragen;
        // The path lies between the first two blanks: "GET /a.txt HTTP/1.1" has the second at
        // position 10, so 6 characters from position 4 give "/a.txt".
        const std::string pfad = text.substr(4, text.find(' ', 4) - 4);
        if (pfad == "/still") return;
        const auto it = seiten.find(pfad);
        const std::string kopf = it == seiten.end() ? "HTTP/1.0 404 Not Found\r\n" : "HTTP/1.0 200 OK\r\n";
        const std::string rumpf = it == seiten.end() ? std::string() : it->second;
        s->write((kopf + "Content-Length: " + std::to_string(rumpf.size()) + "\r\n\r\n").c_str());
        // Written with its length, so a body may contain zero bytes.
        s->write(rumpf.data(), qint64(rumpf.size()));
        s->disconnectFromHost();
    }
    QTcpServer server_;
};

}  // namespace vxtest

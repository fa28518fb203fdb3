/*
 * Serves the files of one folder over two TCP ports. On the command port a client gives user id
 * and password, receives a ticket and asks for files; on the data port it presents the ticket and
 * receives the bytes of the file last asked for. Two tables hold the state of the connections by
 * socket, and a session points to its running transfer. The work runs in Qt signal handlers, and a
 * socket's disconnected handler removes its table entry. The request has to come before the
 * ticket, since a ticket without a waiting file closes the data connection.
 */
#include "apps/history/lorhis_server.h"

#include "apps/history/lorhis_ini.h"
#include "apps/history/lorhis_zeilen.h"
#include "core/runtime/file_system.h"
#include "core/runtime/password_hash.h"
#include "core/runtime/paths.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <filesystem>
#include <vector>

namespace lorhis {

namespace {

constexpr qint64 hsStueck = 64 * 1024;
constexpr qint64 hsVorrat = 256 * 1024;  // bytes queued in the socket before we wait for it
constexpr int hsTicketFrist = 10000;     // ms a data connection has to present its ticket
constexpr std::size_t hsMaxBenutzer = 64;

std::string hsTicket()
{
    // The padding keeps the ticket at 16 digits, the length uebertragungLesen insists on: 255
    // becomes "00000000000000FF".
    const quint64 z = QRandomGenerator::system()->generate64();
    return QString::number(z, 16).rightJustified(16, '0').toUpper().toStdString();
}

std::vector<std::string> hsTeile(const std::string& zeile)
{
    // Starts with one empty part, so an empty line gives one empty name and "a\" gives "a" and an
    // empty name; DateiImOrdner hands both to SafeName.
    std::vector<std::string> teile(1);
    for (char c : zeile) {
        if (c == '\\' || c == '/') teile.emplace_back();
        else teile.back() += c;
    }
    return teile;
}

// Both paths are made canonical first, so symbolic links and ".." are resolved before the
// comparison; a path that does not exist counts as outside. Whole path components are compared:
// for the folder /data, /data/x/a.txt gives "x/a.txt" and is inside, while /data2/a.txt gives
// "../data2/a.txt" and is not.
bool hsInnerhalb(const std::string& datei, const std::string& ordner)
{
    std::error_code ec;
    const auto d = std::filesystem::canonical(datei, ec);
    if (ec) return false;
    const auto o = std::filesystem::canonical(ordner.empty() ? std::string(".") : ordner, ec);
    if (ec) return false;
    const auto rel = d.lexically_relative(o);
    return !rel.empty() && *rel.begin() != "..";
}

// Text that is no IP address falls back to loopback; host names are not looked up.
QHostAddress hsAdresse(const std::string& a)
{
    QHostAddress h;
    if (!h.setAddress(QString::fromStdString(a))) h = QHostAddress::LocalHost;
    return h;
}

}  // namespace

// Accepts a file name with at most one subfolder before it. With the folder "/data/", "A1\x.txt"
// becomes "/data/A1/x.txt", while "a\b\c" has three parts and is refused. The folder must end in
// "/" or be empty, because the first part is appended directly.
std::optional<std::string> DateiImOrdner(const std::string& ordner, const std::string& zeile)
{
    const std::vector<std::string> teile = hsTeile(zeile);
    if (teile.size() > 2) return std::nullopt;
    std::string pfad = ordner;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (!core::SafeName(teile[i])) return std::nullopt;
        pfad += teile[i] + (i + 1 < teile.size() ? "/" : "");
    }
    const std::string echt = core::fs::Resolve(pfad);
    if (!core::fs::IsFile(echt) || !hsInnerhalb(echt, ordner)) return std::nullopt;
    return echt;
}

struct HistorienServer::Sitzung {
    QTcpSocket* socket = nullptr;
    ZeilenPuffer puffer;
    int stufe = 0;  // 0 waits for the user id, 1 for the password, 2 admitted
    std::string benutzer;
    std::string ticket;
    std::string datei;  // the file asked for and not yet fetched
    qint64 laenge = 0;
    // Null while no transfer runs; a QPointer also becomes null when the socket is deleted.
    QPointer<QTcpSocket> daten;
};

struct HistorienServer::Uebertragung {
    ZeilenPuffer puffer;
    bool laeuft = false;
    bool fertig = false;
    QFile datei;
    // Bytes not yet handed to the socket, counted down from the announced length.
    qint64 rest = 0;
};

HistorienServer::HistorienServer(const LorhisIni& ini, std::function<void(const std::string&)> log, QObject* parent)
    : QObject(parent),
      adresse_(ini.adresse),
      befehlsPortWunsch_(ini.befehlsPort),
      datenPortWunsch_(ini.datenPort),
      hash_(ini.GeheimnisZuNutzen()),
      hashMangel_(ini.geheimnisMangel),
      ordner_(ini.ordner),
      log_(std::move(log))
{
    befehle_ = new QTcpServer(this);
    daten_ = new QTcpServer(this);
    connect(befehle_, &QTcpServer::newConnection, this, [this] { neueSitzung(); });
    connect(daten_, &QTcpServer::newConnection, this, [this] { neueUebertragung(); });
}

// The sockets are deleted by the QObject base after the tables are gone, so their disconnected
// handlers must be cut off first.
HistorienServer::~HistorienServer()
{
    // The sockets are children of the servers; the tables only point at them.
    for (auto& [s, z] : sitzungen_) s->disconnect(this);
    for (auto& [s, u] : uebertragungen_) s->disconnect(this);
}

bool HistorienServer::starten(std::string& fehler)
{
    const QHostAddress a = hsAdresse(adresse_);
    if (!befehle_->listen(a, befehlsPortWunsch_)) {
        fehler = "Port " + std::to_string(befehlsPortWunsch_) + ": " + befehle_->errorString().toStdString();
        return false;
    }
    if (!daten_->listen(a, datenPortWunsch_)) {
        fehler = "Port " + std::to_string(datenPortWunsch_) + ": " + daten_->errorString().toStdString();
        // The server runs with both ports or not at all, so the command port is released again.
        befehle_->close();
        return false;
    }
    log_("Server bereit auf " + a.toString().toStdString() + " Ports " + std::to_string(befehlsPort()) + "/" +
         std::to_string(datenPort()));
    if (!hashMangel_.empty()) hashMangelMelden();
    else if (hash_.empty()) log_("Kein Passwort eingerichtet: niemand wird zugelassen");
    return true;
}

void HistorienServer::hashMangelMelden()
{
    log_(hashMangel_);
    log_("Das Passwort wird nicht verwendet: niemand wird zugelassen");
}

const std::string& HistorienServer::gueltigerHash()
{
    if (iniPfad_.empty()) return hash_;
    const LorhisIni ini = LiesLorhisIni(iniPfad_);
    // Compared before hashMangel_ is overwritten, so an unchanged defect is not logged again at
    // each login.
    const bool neu = ini.geheimnisMangel != hashMangel_;
    hashMangel_ = ini.geheimnisMangel;
    if (neu && !hashMangel_.empty()) hashMangelMelden();
    hash_ = ini.GeheimnisZuNutzen();
    return hash_;
}

uint16_t HistorienServer::befehlsPort() const { return befehle_->serverPort(); }
uint16_t HistorienServer::datenPort() const { return daten_->serverPort(); }

void HistorienServer::neueSitzung()
{
    // One newConnection signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* s = befehle_->nextPendingConnection()) {
        auto z = std::make_unique<Sitzung>();
        z->socket = s;
        sitzungen_[s] = std::move(z);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { sitzungLesen(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            const auto it = sitzungen_.find(s);
            if (it == sitzungen_.end()) return;
            // abort() raises the data socket's own disconnected handler at once; it looks through
            // sitzungen_, so the session is erased afterwards.
            if (it->second->daten) it->second->daten->abort();
            sitzungen_.erase(it);
            // The socket is still emitting its signal here, so it may not be deleted directly.
            s->deleteLater();
        });
        s->write(Zeile('U').c_str());
    }
}

void HistorienServer::sitzungLesen(QTcpSocket* s)
{
    const auto it = sitzungen_.find(s);
    if (it == sitzungen_.end()) return;
    Sitzung& z = *it->second;
    z.puffer.dazu(s->readAll().toStdString());
    while (auto zeile = z.puffer.naechste()) {
        befehl(z, *zeile);
        // One read can bring several commands. If befehl ended the connection, the disconnected
        // handler may already have destroyed z, so neither z nor its buffer is touched again.
        if (s->state() != QAbstractSocket::ConnectedState) return;
    }
    if (z.puffer.zuLang()) abweisen(z, "Zeile zu lang");
}

void HistorienServer::abweisen(Sitzung& z, const std::string& grund)
{
    z.socket->write(Zeile('X', grund).c_str());
    abbrechen(z);
    // disconnectFromHost sends the queued reason first. It can also destroy z, so callers return
    // right after abweisen.
    z.socket->disconnectFromHost();
}

void HistorienServer::abbrechen(Sitzung& z)
{
    z.datei.clear();
    z.laenge = 0;
    if (z.daten) z.daten->abort();
}

// The reply depends on both the code and the stage of the login. A known code at the wrong stage,
// such as R before the password, falls through to the end and closes the session, as does an empty
// line.
void HistorienServer::befehl(Sitzung& z, const std::string& zeile)
{
    const char code = zeile.empty() ? '\0' : zeile[0];
    const std::string rest = zeile.empty() ? std::string() : zeile.substr(1);
    if (code == 'Q') {
        abbrechen(z);
        z.socket->disconnectFromHost();
        return;
    }
    if (z.stufe == 0 && code == 'U') {
        z.benutzer = rest.substr(0, hsMaxBenutzer);
        z.stufe = 1;
        z.socket->write(Zeile('P').c_str());
        return;
    }
    if (z.stufe == 1 && code == 'P') {
        const std::string& hash = gueltigerHash();
        if (hash.empty() || !core::PasswortPruefen(rest, hash)) {
            log_("Anmeldung abgelehnt: " + z.benutzer);
            abweisen(z, "Anmeldung abgelehnt");
            return;
        }
        z.stufe = 2;
        z.ticket = hsTicket();
        log_("Angemeldet: " + z.benutzer);
        z.socket->write(Zeile('O', z.ticket).c_str());
        return;
    }
    if (z.stufe == 2 && code == 'R') {
        // A new request drops the previous one and stops its transfer, so a session has at most
        // one file in progress.
        abbrechen(z);
        const auto datei = DateiImOrdner(ordner_, rest);
        if (!datei) {
            log_(z.benutzer + ": " + rest + " nicht vorhanden");
            z.socket->write(Zeile('N').c_str());
            return;
        }
        z.datei = *datei;
        // The length announced here is also the number of bytes sent: a file that grows afterwards
        // is cut off at this length.
        z.laenge = core::fs::FileSize(*datei);
        log_(z.benutzer + ": " + rest + " (" + std::to_string(z.laenge) + " Bytes)");
        z.socket->write(Zeile('L', std::to_string(z.laenge)).c_str());
        return;
    }
    if (z.stufe == 2 && code == 'C') {
        abbrechen(z);
        return;
    }
    abweisen(z, "Unbekannter Befehl");
}

void HistorienServer::neueUebertragung()
{
    while (QTcpSocket* s = daten_->nextPendingConnection()) {
        uebertragungen_[s] = std::make_unique<Uebertragung>();
        connect(s, &QTcpSocket::readyRead, this, [this, s] { uebertragungLesen(s); });
        connect(s, &QTcpSocket::bytesWritten, this, [this, s] { weiterSenden(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            for (auto& [sock, z] : sitzungen_)
                if (z->daten == s) z->daten = nullptr;
            uebertragungen_.erase(s);
            s->deleteLater();
        });
        // The socket is the timer's context, so the timer lapses if the socket is deleted earlier.
        QTimer::singleShot(hsTicketFrist, s, [this, s] {
            const auto it = uebertragungen_.find(s);
            if (it != uebertragungen_.end() && !it->second->laeuft && !it->second->fertig) s->abort();
        });
    }
}

void HistorienServer::uebertragungLesen(QTcpSocket* s)
{
    const auto it = uebertragungen_.find(s);
    if (it == uebertragungen_.end()) return;
    Uebertragung& u = *it->second;
    if (u.laeuft || u.fertig) {
        s->readAll();
        return;
    }
    u.puffer.dazu(s->readAll().toStdString());
    const auto zeile = u.puffer.naechste();
    if (!zeile) {
        if (u.puffer.zuLang()) s->abort();
        return;
    }
    Sitzung* z = nullptr;
    // 17 characters are the "T" and the 16 digits of the ticket.
    if (zeile->size() == 17 && (*zeile)[0] == 'T')
        for (auto& [sock, sitzung] : sitzungen_)
            if (sitzung->stufe == 2 && sitzung->ticket == zeile->substr(1)) z = sitzung.get();
    // The ticket stays the same for the whole session, so a waiting file must exist as well and no
    // other transfer may be running.
    if (!z || z->datei.empty() || z->daten) {
        s->abort();
        return;
    }
    u.datei.setFileName(QString::fromStdString(z->datei));
    if (!u.datei.open(QIODevice::ReadOnly)) {
        s->abort();
        return;
    }
    u.laeuft = true;
    u.rest = z->laenge;
    z->daten = s;
    // Uses up the request: the next data connection needs a new R.
    z->datei.clear();
    // The first call is made by hand, since bytesWritten comes only after something was written.
    // An empty file has rest 0 and is closed at once.
    weiterSenden(s);
}

void HistorienServer::weiterSenden(QTcpSocket* s)
{
    const auto it = uebertragungen_.find(s);
    if (it == uebertragungen_.end() || !it->second->laeuft) return;
    Uebertragung& u = *it->second;
    // Fills the queue and returns; each bytesWritten signal calls again for more, so a large file
    // is never held in memory whole. A file of 150000 bytes goes out as 65536, 65536 and 18928
    // bytes in one pass.
    while (u.rest > 0 && s->bytesToWrite() < hsVorrat) {
        const QByteArray stueck = u.datei.read(std::min(hsStueck, u.rest));
        if (stueck.isEmpty()) {
            // The file shrank after its length was announced: the client sees a broken transfer.
            s->abort();
            return;
        }
        s->write(stueck);
        u.rest -= stueck.size();
    }
    if (u.rest == 0) {
        // Closing waits until the queued bytes have gone out.
        u.laeuft = false;
        // Both flags are set before disconnecting, because the disconnected handler may destroy u
        // during that call.
        u.fertig = true;
        s->disconnectFromHost();
    }
}

}  // namespace lorhis

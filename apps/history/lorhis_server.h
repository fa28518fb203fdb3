// The history server: QvLorhis started without arguments. It listens on the command and the
// data port of qvlorhis.ini (127.0.0.1 unless the file names another address), admits a user
// whose password matches the stored hash, and serves the files of its folder: a plain name or
// one folder level below it, found whatever the case, never a file outside the folder.
#pragma once
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QTcpServer;
class QTcpSocket;

namespace lorhis {

struct LorhisIni;

// The file a job line names inside the folder (ending with "/", empty = the current folder),
// as a path to open; nullopt when the line is not a plain name or one level below, or no such
// file is there.
std::optional<std::string> DateiImOrdner(const std::string& ordner, const std::string& zeile);

class HistorienServer : public QObject {
    Q_OBJECT
public:
    // log gets each protocol line (user ids and job lines, never a password).
    HistorienServer(const LorhisIni& ini, std::function<void(const std::string&)> log, QObject* parent = nullptr);
    ~HistorienServer() override;

    // Listens on both ports; false with a reason in fehler when one cannot be opened.
    bool starten(std::string& fehler);
    // The ports actually listened on (a port 0 of the settings takes a free one).
    uint16_t befehlsPort() const;
    uint16_t datenPort() const;
    // A new password hash takes effect for the next login.
    void setzeHash(std::string hash) { hash_ = std::move(hash); }
    // Each login then takes the hash as the file holds it now, and none while others may reach
    // the file: a mode mended or a password set counts from the next login, without a restart.
    void hashAusDatei(std::string iniPfad) { iniPfad_ = std::move(iniPfad); }
    const std::string& ordner() const { return ordner_; }

private:
    struct Sitzung;
    struct Uebertragung;
    void neueSitzung();
    void sitzungLesen(QTcpSocket* s);
    void befehl(Sitzung& z, const std::string& zeile);
    void abweisen(Sitzung& z, const std::string& grund);
    void abbrechen(Sitzung& z);
    void neueUebertragung();
    void uebertragungLesen(QTcpSocket* s);
    void weiterSenden(QTcpSocket* s);
    // The hash for a login (read again when hashAusDatei was given); a changed reason it cannot
    // be used is logged.
    const std::string& gueltigerHash();
    void hashMangelMelden();

    std::string adresse_;
    uint16_t befehlsPortWunsch_ = 0, datenPortWunsch_ = 0;
    std::string hash_;
    std::string hashMangel_;
    std::string iniPfad_;
    std::string ordner_;
    std::function<void(const std::string&)> log_;
    QTcpServer* befehle_ = nullptr;
    QTcpServer* daten_ = nullptr;
    std::map<QTcpSocket*, std::unique_ptr<Sitzung>> sitzungen_;
    std::map<QTcpSocket*, std::unique_ptr<Uebertragung>> uebertragungen_;
};

}  // namespace lorhis

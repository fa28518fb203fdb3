// The TCP quote server of the window "Einstellungen Autoorder" without its widgets: the quote
// port (login against LorServer.uid and the server's password, the symbol table once, every
// quote line of the intake, heartbeats and the outage alarm), the idle signal port, the
// protocol, the connection list and the settings frame. It runs on the UI thread, and no handler
// lets events run inside it: a connection, a line or a log-on is handled to its end before the
// next event. Only the password check of a log-on runs on a worker thread; its result comes back
// as an event. The sockets come from a KursSocketSchicht.
#pragma once
#include "feeds/tcpserver/socket_layer.h"
#include "formats/quote_port.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tix {

// Per quote socket 0..n.
struct TCPVerbindungSatz {
    int16_t Angemeldet = 0;
    std::string IP;
    std::string Benutzer;
    std::string Zeit;
};

// The switches that live only in the window (every load starts from these).
struct ServerSchalter {
    bool KeineRahmen = false;  // "Keine Init/Exitstrings!"
    bool DoEvents = false;
    bool Udp = false;
    bool AlleIps = false;      // "Alle IPs durchlassen"
    bool Alarm = true;         // "&Alarm"
    std::string AlarmSekunden = "60";
    bool Heartbeats = false;   // "&Heartbeats senden"
    std::string MultiIp1, MultiIp2;
};

// The settings frame "&Einstellungen" (copied into the globals at "übernehmen").
struct ServerFelder {
    bool KursServerAn = false;
    bool SignalServerAn = false;
    bool KurseSichtbar = false;
    bool TabAusAktiv = false;
    int16_t TickerArt = 0;
    std::string PortKurse, PortSignale, PwSignale;
    std::string Adresse;          // the listening address (LorServer.pw)
    std::string NeuesPasswort;    // masked; empty keeps the stored one
};

inline constexpr int16_t kMaxServerSockets = 32767;
// A client that has not answered the question for its user this long after it was asked is
// closed, so silent connections cannot hold sockets or addresses for ever.
inline constexpr uint32_t kAnmeldeFristMs = 5000;
// A client with this many bytes still queued for it takes no more and is closed, so a client
// that stops reading costs at most this much memory (and one more message).
inline constexpr int64_t kSendestauBytes = 512 * 1024;
// Messages a client may send while its password is being checked; they are handled in order
// after the check. A client that sends more is closed, so it cannot fill the memory meanwhile.
inline constexpr std::size_t kWartendeNachrichten = 32;

class KursServer : public QObject {
public:
    KursServer(std::unique_ptr<KursSocketSchicht> kurse, std::unique_ptr<KursSocketSchicht> signale);
    ~KursServer() override;

    // The load sequence and the unload.
    void Laden();
    void Entladen();

    // Public operations of the window.
    void SendeTabelle(int16_t socket);
    void zeig();
    void C_verbinden_Click();
    void lprot_additem(const std::string& text);
    void LadeUsers();
    bool CheckUser(const std::string& name);
    void Remoteinit() { versteckt_ = true; }

    // "&Schliessen" (deactivation).
    void Command5_Click();
    // The caption change of the label DDEKURS: distributes the quote line.
    void DDEKURS_Change(const std::string& zeile);
    // The two 30-second timers: connection list; heartbeats and the outage alarm.
    void Timer1_Timer();
    void Timer2_Timer();
    // Closes every connected client that has not answered within kAnmeldeFristMs of its
    // question (each second); a client whose log-on is being checked has answered.
    void AnmeldefristPruefen();
    // Password checks started and not yet come back.
    int PruefungenOffen() const { return offenePruefungen_; }

    // Buttons of the protocol tab.
    void GetIPs();
    void GetUserIDs();
    void CloseNichtVerbunden();
    void ProtokollLeeren() { Lprot.clear(); }
    void Save();
    void UserVerwalten();
    // "&Einstellungen ändern" / "&Einstellungen übernehmen".
    void EinstellungenKnopf();
    bool EinstellungenOffen() const { return einstellungenOffen_; }
    void AlleHaekchenAktivieren();
    // Switches with an effect on their click.
    void AlarmKlick(bool an);
    void TabAusAktivKlick(bool an);
    void KurseSichtbarKlick(bool an);

    ServerSchalter Schalter;
    ServerFelder Felder;

    // Displays of the window.
    std::vector<std::string> Lprot;            // protocol list
    std::vector<std::string> Verbindungsliste; // "Liste"
    std::vector<std::string> Anfrageliste;     // "C.REQ" lines of the frame "TCP/IP"
    std::vector<std::string> Fehlerliste;      // error list of the frame "TCP/IP"
    std::vector<std::string> Tabellenliste;    // table list of the settings frame
    std::string Statuszeile;
    std::string EigeneIP;
    std::string DDEKURS = "---";               // the last line (shown with "Kurse sichtbar")
    std::string DDESIGNALE = "---";
    enum class Rahmenfarbe { Keine, Gruen, Grau } Farbe = Rahmenfarbe::Keine;

    // State read by the window and tests.
    int16_t Sockets() const { return n_; }
    int16_t SignalSockets() const { return m_; }
    const TCPVerbindungSatz& Verbindung(int16_t i) const { return saetze_[static_cast<std::size_t>(i)]; }
    int32_t Gesendet(int16_t i) const { return gesendet_[static_cast<std::size_t>(i)]; }
    int32_t Ausfallschwelle() const { return schwelleMs_; }
    const std::vector<std::string>& Benutzerliste() const { return benutzer_; }
    const std::string& TabellenNachricht() const { return tabelle_; }
    const std::string& Protokolldatei() const { return protDatei_; }
    KursSocketSchicht& KursSockets() { return *kurse_; }
    KursSocketSchicht& SignalSockets_() { return *signale_; }

private:
    void verbindungsanfrage(int32_t anfrage, const std::string& adresse);
    void signalAnfrage(int32_t anfrage);
    void daten(int16_t idx, const std::string& bytes);
    void nachricht(int16_t idx, const std::string& text);
    void anmelden(int16_t idx, const std::string& name, const std::string& passwort);
    void anmeldungGeprueft(int16_t idx, uint32_t generation, const std::string& name, bool ok);
    void wartendeAbarbeiten(int16_t idx);
    void partnerZu(int16_t idx);
    void schliesseMitZeile(int16_t idx);
    void wachsen(int16_t n);
    void satzSetzen(int16_t idx, const std::string& adresse);
    std::string rahmen(const std::string& text) const;
    void senden(int16_t idx, const std::string& text);
    bool gestaut(int16_t idx);
    void protokollDateiOeffnen(const std::string& name);

    std::unique_ptr<KursSocketSchicht> kurse_, signale_;
    int16_t n_ = 0, m_ = 0;
    std::vector<TCPVerbindungSatz> saetze_;
    std::vector<formats::KursportEmpfang> empfang_;
    std::vector<int32_t> gesendet_;
    std::vector<bool> wartetAufId_;
    std::vector<uint32_t> angenommenTick_;
    // Counts the clients a socket has taken on: a password check that comes back sees by it
    // whether its socket still serves the same client.
    std::vector<uint32_t> generation_;
    // Per socket: its log-on is being checked, and the messages that came meanwhile.
    std::vector<bool> pruefung_;
    std::vector<std::deque<std::string>> wartend_;
    int offenePruefungen_ = 0;
    std::vector<std::string> benutzer_;
    std::string tabelle_;
    double aktivZeit_ = 0;
    int16_t ersteZeile_ = 0;
    uint32_t letzteZeile_ = 0;
    int32_t schwelleMs_ = 0;
    std::string protDatei_;
    bool einstellungenOffen_ = false;
    bool versteckt_ = false;
    QTimer timer1_{this}, timer2_{this}, fristTimer_{this};
    // Last, so it is gone first: no check outlives the server.
    QThreadPool pruefer_;
};

}  // namespace tix

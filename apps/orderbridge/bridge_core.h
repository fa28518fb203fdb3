// The order bridge's logic: settings, the one client link (peer check, checked log-on, frame
// cutting, field splitting), the command table on the broker control, the event lines sent
// back, the three debug lists and the log file. The window and the real socket sit on top of
// it; tests drive it through a fake socket.
#pragma once
#include "platform/broker/broker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace formats::QvTrans {
class RahmenSchneider;
}

namespace bridge {

// Socket states as the window shows them.
enum Zustand : int { Geschlossen = 0, Offen = 1, Lauschen = 2, Anstehend = 3, Verbunden = 7, PartnerSchliesst = 8, Fehler = 9 };
std::string ZustandText(int zustand);

// The one socket of the bridge: listening, or connected to the one client.
class Sockel {
public:
    virtual ~Sockel() = default;
    virtual int zustand() const = 0;
    // Listens on the port; on loopback only when nurLokal. Raises a core::RuntimeError.
    virtual void lauschen(uint16_t port, bool nurLokal) = 0;
    virtual void schliessen() = 0;
    // Drops the connected client only; a socket that listens beside its client goes on
    // listening. By default the whole socket is closed.
    virtual void trennen() { schliessen(); }
    // Sends the bytes to the connected client; raises a core::RuntimeError when it cannot.
    virtual void senden(const std::string& bytes) = 0;
    virtual std::string lokaleAdresse() const = 0;
};

struct Einstellungen {
    std::string port = "4100";
    std::string adresse = "127.0.0.1";  // the one accepted client address
    std::string user = "USER";
};

class Bruecke : public platform::broker::Ereignisse {
public:
    // programmOrdner ends with "/"; it holds qvtrans.ini, qvtrans.key, qvtrans.log, qvtrans.txt.
    Bruecke(Sockel& sockel, platform::broker::Workstation& tws, std::string programmOrdner);
    ~Bruecke() override;

    // Start: settings, key, LISTEN. False when no key could be read or made (nobody can log on
    // until the key file is mended: each log-on reads it again).
    bool start();
    void ende();  // saves the settings

    Einstellungen einstellungen;
    void loadinit();
    void saveinit();

    // ---- the link
    void LISTEN();
    void CLOSE();
    int16_t listenmodus() const { return listenmodus_; }
    // A connection request from this address (IPv4 text): true when it is accepted (the socket
    // layer then makes it the connection); false closes it at once.
    bool verbindungsAnfrage(const std::string& adresse, int32_t nummer);
    void datenEingang(const std::string& bytes);
    void getrennt();
    void timer1();
    void hb();
    bool angemeldet() const { return angemeldet_; }

    void senden(const std::string& text);
    void sendevent(const std::string& text);
    void verarbeiten(const std::vector<std::string>& feld);

    // ---- lists and log
    bool debug = false;
    bool logDatei = false;
    bool yield = false;
    std::vector<std::string> eingang, ausgang, fehler;
    void log_eingang(const std::string& text);
    void log_ausgang(const std::string& text);
    void log_fehler(const std::string& text);
    // "Listen speichern": the file in the program's form (a fixed Windows path goes to the
    // program folder).
    std::string listenDatei = "C:\\qvtrans.txt";
    bool anhaengen = true;
    void listenSpeichern();
    std::string logPfad() const;
    std::string schluesselPfad() const;

    // Lets pending events run (the window's message loop); empty = nothing to run.
    std::function<void()> ereignisseLaufen;
    // Turns the heartbeat timer on (a client was accepted).
    std::function<void()> heartbeatAn;
    // A fault the user must see in the window (a missing or damaged key, a refused log-on);
    // an empty text when a log-on has worked since.
    std::function<void(const std::string&)> meldungZeigen;
    const std::string& meldung() const { return meldung_; }
    // Seconds a connected client has to prove the key before it is dropped.
    static constexpr double kAnmeldeFristSekunden = 5;
    // A list changed (0 input, 1 output, 2 error).
    std::function<void(int)> listeGeaendert;

    // ---- control events as lines
    void connectionClosed() override;
    void errMsg(int32_t id, int32_t errorCode, const std::string& errorMsg) override;
    void execDetails(const platform::broker::ExecDetails&) override;
    void managedAccounts(const std::string& accountsList) override;
    void nextValidId(int32_t id) override;
    void openOrder1(const platform::broker::OpenOrder1&) override;
    void openOrder2(const platform::broker::OpenOrder2&) override;
    void openOrder3(const platform::broker::OpenOrder3&) override;
    void orderStatus(const platform::broker::OrderStatus&) override;
    void permId(int32_t id, int32_t permId) override;
    void receiveFA(int32_t faDataType, const std::string& cxml) override;
    void tickPrice(int32_t id, int32_t tickType, double price) override;
    void tickSize(int32_t id, int32_t tickType, int32_t size) override;
    void updateAccountTime(const std::string& timeStamp) override;
    void updateAccountValue(const std::string& key, const std::string& value, const std::string& curency,
                            const std::string& accountName) override;
    void updatePortfolio(const platform::broker::Portfolio&) override;

    platform::broker::Workstation& tws() { return tws_; }

private:
    void nachricht(const std::string& text);
    void trennenUndLauschen();
    void rausschreiben(const std::string& text);
    void liste(std::vector<std::string>& l, int nr, const std::string& text);
    void sicher(const char* meldung, bool fehlerListe, const std::function<void()>& fn);
    // Into the error list, the window and qvtrans.log, whatever the debug and log switches say.
    void warnen(const std::string& text);

    Sockel& sockel_;
    platform::broker::Workstation& tws_;
    std::string ordner_;
    std::unique_ptr<formats::QvTrans::RahmenSchneider> puffer_;
    std::string nB_;
    int16_t listenmodus_ = 2;
    bool angemeldet_ = false;
    // Set when a wrong log-on dropped the connection: the rest of the arrival is not handled.
    bool abgebrochen_ = false;
    // When the connection not yet logged on was accepted (date serial); 0 = none.
    double verbundenSeit_ = 0;
    std::string meldung_;
};

// The number form of the event lines: a blank or "-", then the digits.
std::string Zahl(int32_t v);
std::string Zahl(double v);
// The local form (the locale's decimal separator, no blank).
std::string LandesForm(double v);

}  // namespace bridge

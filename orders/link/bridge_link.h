// The order form's TCP link to the order bridge qvtrans (or the simulation server): the
// connection settings, starting the bridge on this machine, connecting, framing and sending,
// cutting received frames into fields, the checked log-on, the one-second supervision
// (heartbeats, bridge window, keep-alive, connection test, alarm), the workstation connect and
// the command builders. What a message word means is the order form's; it gets the fields
// through LinkWirt. Until the peer has proved the shared key only the log-on words are taken
// and nothing but the log-on answers is sent. Time stamps are core::clock::TickCount64.
#pragma once
#include "orders/engine/neighbours.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTcpSocket;
class QTimer;

namespace formats::QvTrans {
class RahmenSchneider;
}

namespace tix {

// What the link needs of the order form around it.
class LinkWirt {
public:
    virtual ~LinkWirt() = default;
    virtual void l2add(const std::string& text) = 0;
    virtual void warning(const std::string& text) = 0;
    // A message for the dispatch (field 1 the word, 1-based, 200 fields).
    virtual void verarbeiten(const std::vector<std::string>& felder) = 0;
    // The simulation server's blocks "@SAE", "@OR", "@IL": the text after the word and its ";".
    virtual void pelmoraBlock(const std::string& wort, const std::string& rest) = 0;
    // The click handlers of "KELVARON AKTIV" and "Reco-Check aktiv" (end of the connect).
    virtual void nachVerbinden() = 0;
    // Ticks "KELVARON AKTIV" (the workstation connect).
    virtual void kelvaronAktivAn() = 0;
    // The order form's cancel of order id 0, the connection test.
    virtual void verbindungstest() = 0;
    // The link-state label: text and back colour (Windows value; -1 black).
    virtual void statusLabel(const std::string& text, int32_t farbe) = 0;
    // The repeating alarm window: shown with its button caption, or its repeat stopped.
    virtual void daueralarm(const std::string& knopf) = 0;
    virtual void daueralarmAus() = 0;
};

// The text fields of the frame "Verbindungsparameter".
struct LinkEinstellungen {
    std::string Text1 = "USER";       // user name of the log-on
    std::string Text2 = "4100";       // port of the bridge
    std::string Text3 = "127.0.0.1";  // host of the bridge (or of the simulation server)
    std::string Text10;               // host of the workstation for "CONNECT"; not saved
    std::string Text12;               // the own address, shown only
};

class BridgeLink : public QObject, public TraderLink {
    Q_OBJECT
public:
    explicit BridgeLink(LinkWirt& wirt, QObject* parent = nullptr);
    ~BridgeLink() override;

    LinkEinstellungen Einstellungen;

    // ---- TraderLink
    bool TWS_senden(const std::string& text, int16_t NoProt) override;
    bool Verbunden() const override;
    int64_t ZeitLetztesSenden() const override { return zeitLetztesSenden_; }
    int64_t ZeitLetzteDaten() const override { return zeitLetzteDaten_; }

    // "Conn. QVTRANS" / "Connect PELMORA": starts the bridge when needed and (re)connects.
    void Command11_Click();
    // "TWS &Conn." and "TWS &Disconnect".
    void Command3_Click();
    void Command3d_Click();
    // Closes the socket (the form's unload); delayed connects scheduled before do not run.
    void Schliessen();

    // Receive: the bytes of one arrival; one message (a frame's text, UTF-8).
    void DataArrival(const std::string& bytes);
    void Nachricht(const std::string& text);

    // The supervision: one tick, and its timer (Timer_heartbeat, 1000 ms).
    void Timer_heartbeat_Timer();
    void SetzeUeberwachung(bool an);
    bool UeberwachungAn() const;

    // "HB" arrived (the dispatch tells the link).
    void HerzschlagEmpfangen();
    // The "STATUS" word's number as the link-state label.
    void QvTransStatusHandler(const std::string& text);

    // The host is this machine (a loopback address or one of its interfaces).
    static bool IstEigenerRechner(const std::string& host);
    // The machine's own address as the form shows it.
    static std::string EigeneAdresse();
    // Starts the bridge program hidden in the program folder and remembers it, so that it ends
    // with this program (BeendeGestarteteBruecke); its process id, 0 when none was started.
    static int32_t StarteBruecke();
    // Ends the bridge this program started, if it still runs: asked to close, killed when not.
    static void BeendeGestarteteBruecke();

    // ---- command builders
    void Tws1M_connect(const std::string& host, int32_t port);
    void Tws1M_disconnect();
    void Tws1M_test();
    void Tws1M_reqmktdata(int32_t id, const std::string& symbol, const std::string& secType, const std::string& expiry,
                          float strike, const std::string& right, const std::string& exchange,
                          const std::string& currency);
    void Tws1M_reqmktdata2(int32_t id, const std::string& localSymbol, const std::string& secType,
                           const std::string& exchange, const std::string& currency);
    void Tws1M_cancelmktdata(int32_t id);
    void Tws1M_placeorder(int32_t id, const std::string& action, int32_t quantity, const std::string& symbol,
                          const std::string& secType, const std::string& expiry, float strike,
                          const std::string& right, const std::string& exchange, const std::string& currency,
                          const std::string& orderType, float lmtPrice, float auxPrice);
    void Tws1M_placeorder2(int32_t id, const std::string& action, int32_t quantity, const std::string (&texte)[5],
                           float lmtPrice, float auxPrice);
    void Tws1M_reqopenorders(int16_t NoProt);
    void Tws1M_reqaccountupdates();
    void Tws1M_reqexecutions();
    void Tws1M_reqids();
    void Tws1M_transmit(int32_t n);

    // State the supervision works on (tests read it).
    int16_t Verbindungstest() const { return verbindungstest_; }
    int16_t LinkGeprueft() const { return linkGeprueft_; }
    int32_t HBZaehler() const { return hbZaehler_; }
    bool Angemeldet() const { return angemeldet_; }
    int64_t ZeitLetzterHB() const { return zeitLetzterHB_; }

    // Runs fn after the milliseconds, on the event loop (tests may run it at once instead).
    std::function<void(int ms, std::function<void()> fn)> Spaeter;

private:
    void verbinden();
    void neuVerbinden(const std::string& meldung);
    void anmelden(const std::vector<std::string>& f);
    void anmeldungBestaetigt(const std::vector<std::string>& f);
    void senden(const std::string& text);
    bool bruecke() const;
    bool fensterDa() const;

    LinkWirt& wirt_;
    std::unique_ptr<QTcpSocket> ws_;
    std::unique_ptr<QTimer> heartbeat_;
    std::unique_ptr<formats::QvTrans::RahmenSchneider> empfangspuffer_;

    int64_t zeitLetzterHB_ = 0;
    int64_t zeitLetzteDaten_ = 0;
    int64_t zeitLetztesSenden_ = 0;
    int64_t zeitLetzterUser_ = 0;
    int16_t verbindungstest_ = 0;
    int32_t hbZaehler_ = 0;
    int16_t linkGeprueft_ = 0;

    bool angemeldet_ = false;
    uint32_t schliessungen_ = 0;  // counts the closes; a delayed step of an older state is dropped
    std::string nonceBruecke_;  // the bridge's nonce of the last answered WHOISIT
    std::string nonceClient_;   // ours
};

}  // namespace tix

/*
 * Keeps one TCP connection to the order bridge or the simulation server, logs on and watches that
 * it stays alive. Arrivals pass from DataArrival to Nachricht, which handles the log-on words
 * itself and gives the rest to LinkWirt once angemeldet_ is set. Commands go the other way: a
 * builder makes the text, TWS_senden checks the log-on and catches errors, senden frames and
 * writes. The supervision tick compares the stamps left by receiving and reconnects through
 * Command11_Click. Schliessen raises schliessungen_, by which a delayed connect notices that it is
 * out of date.
 */
#include "orders/link/bridge_link.h"

#include "orders/engine/order_records.h"

#include "formats/qvtrans_link.h"

#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/started_adapter.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/process_signal.h"
#include "core/runtime/runtime_error.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTimer>

#include <csignal>

namespace tix {

namespace Q = formats::QvTrans;

namespace {

int64_t jetzt() { return static_cast<int64_t>(core::clock::TickCount64()); }

std::string gross(const std::string& t)
{
    std::string g = t;
    for (char& c : g)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return g;
}

bool enthaelt(const std::string& t, const char* such) { return t.find(such) != std::string::npos; }

// The broker's answer to the connection test's cancel of order 0 leaves no protocol line.
bool antwortAufTestCancel(const std::string& t)
{
    // Error 135 names the id in one of three spellings: "Can't find order with id = 0" matches,
    // the same text with "id = 7" does not.
    return enthaelt(t, "135") && (enthaelt(t, "id = 0") || enthaelt(t, "id =0") || enthaelt(t, "=:0"));
}

}  // namespace

// The handlers are wired once and serve all later reconnects, which reuse the same socket. The
// timer gets its interval here but stays stopped until SetzeUeberwachung(true).
BridgeLink::BridgeLink(LinkWirt& wirt, QObject* parent)
    : QObject(parent), wirt_(wirt), ws_(std::make_unique<QTcpSocket>()), heartbeat_(std::make_unique<QTimer>()),
      empfangspuffer_(std::make_unique<Q::RahmenSchneider>(Q::kMaxRahmen))
{
    // With this as context object the call is dropped when the link is destroyed before the time
    // is up.
    Spaeter = [this](int ms, std::function<void()> fn) { QTimer::singleShot(ms, this, std::move(fn)); };
    heartbeat_->setInterval(1000);
    connect(heartbeat_.get(), &QTimer::timeout, this, [this] { Timer_heartbeat_Timer(); });
    connect(ws_.get(), &QTcpSocket::readyRead, this, [this] {
        const QByteArray b = ws_->readAll();
        DataArrival(std::string(b.constData(), static_cast<size_t>(b.size())));
    });
    // A log-on belongs to one connection: after a disconnect TWS_senden refuses until a new
    // handshake is through.
    connect(ws_.get(), &QTcpSocket::disconnected, this, [this] { angemeldet_ = false; });
    // A failed connect shows in the protocol; equal lines fold there when it repeats.
    connect(ws_.get(), &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError fehler) {
        if (fehler == QAbstractSocket::RemoteHostClosedError) return;
        std::string grund;
        switch (fehler) {
        case QAbstractSocket::ConnectionRefusedError: grund = "Verbindung abgelehnt"; break;
        case QAbstractSocket::HostNotFoundError: grund = "Rechner nicht gefunden"; break;
        case QAbstractSocket::SocketTimeoutError: grund = "Zeitüberschreitung"; break;
        case QAbstractSocket::NetworkError: grund = "Netzwerkfehler"; break;
        default: grund = "Socketfehler " + std::to_string(static_cast<int>(fehler)); break;
        }
        std::string text = "Keine Verbindung zu ";
        text.append(bruecke() ? "QVTRANS" : "PELMORA").append(" (").append(Einstellungen.Text3);
        text.append(":").append(Einstellungen.Text2).append("): ").append(grund);
        wirt_.warning(text);
    });
}

// Defined here because unique_ptr needs the full types to delete them, and the header only
// declares them.
BridgeLink::~BridgeLink() = default;

// Reads the global mode at each call: 0 is the bridge, any other value the simulation server,
// which is spared the program start, the window check and the heartbeat check.
bool BridgeLink::bruecke() const { return PelmoraModus == 0; }

bool BridgeLink::fensterDa() const { return FindeFenster(0, Q::kFensterTitel) != 0; }

bool BridgeLink::Verbunden() const { return ws_->state() == QAbstractSocket::ConnectedState; }

// Makes no name lookup: apart from "localhost", a host name yields no QHostAddress and counts as
// another machine.
bool BridgeLink::IstEigenerRechner(const std::string& host)
{
    const QString h = QString::fromStdString(host).trimmed();
    if (h.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress a(h);
    if (a.isNull()) return false;
    if (a.isLoopback()) return true;
    for (const QHostAddress& eigen : QNetworkInterface::allAddresses())
        if (eigen.isEqual(a, QHostAddress::ConvertV4MappedToIPv4)) return true;
    return false;
}

std::string BridgeLink::EigeneAdresse()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString().toStdString();
    return "127.0.0.1";
}

// ---- connecting

void BridgeLink::Command11_Click()
{
    // Stays false when no start was needed or the start failed; the connect is then tried at once.
    bool gestartet = false;
    core::StepWith(
        [&](const core::RuntimeError& e) {
            wirt_.warning(e.text());
            return std::string();
        },
        [&] {
            if (!bruecke() || fensterDa() || !IstEigenerRechner(Einstellungen.Text3)) return;
            // A bridge that could not be started was reported by Starte; no "restarted" notice.
            // In the program folder, where this link reads the key the bridge makes.
            if (StarteBruecke() == 0) return;
            // Set before the notice, so the wait for the port is kept even if showing the notice
            // fails.
            gestartet = true;
            Hinweis("QVTRANS wurde neu gestartet. Nun bitte TWS connect ausführen !", 0);
        });
    // The started bridge gets two seconds to open its port before the connect.
    if (!gestartet) {
        verbinden();
        return;
    }
    // verbinden closes first and so raises the counter itself. Two clicks that both noted 3 give
    // one connect: the first delayed call moves it to 4, the second finds 4 instead of 3 and does
    // nothing.
    const uint32_t stand = schliessungen_;
    Spaeter(2000, [this, stand] {
        if (stand == schliessungen_) verbinden();
    });
}

namespace {
// The bridge program this program started.
GestartetesProgramm& blGestarteteBruecke()
{
    static GestartetesProgramm b;
    return b;
}
}  // namespace

int32_t BridgeLink::StarteBruecke()
{
    const std::string programm = SuiteProgramm("qvtrans");
    // Window style 0: hidden, so the window the user opened keeps the activation.
    const int32_t pid = Starte(BefehlsWort(programm), 0, 0, Basispfad);
    if (pid != 0) blGestarteteBruecke().merken(pid, core::fs::Resolve(programm));
    return pid;
}

void BridgeLink::BeendeGestarteteBruecke()
{
    // Pid and mark are taken before the record is cleared, because both are still needed below.
    const int32_t pid = blGestarteteBruecke().pid();
    const core::ProzessMarke prozess = blGestarteteBruecke().marke();
    blGestarteteBruecke().vergessen();
    if (pid == 0) return;
    Padd2("Beende QV-Trans" + core::Str(pid));
    // Without its window on the bus it cannot be asked: it is told to end.
    if (kill_prozess(pid) == 0 && ProzessLaeuft(pid)) {
        core::SignalAn(prozess, SIGTERM);
        ProzessEndeAbwarten(pid, 1000);
    }
}

// Closing, connecting and the form's follow-up are separate steps, each with its own error report,
// so a bad port still lets nachVerbinden run. connectToHost returns before the connection stands;
// success shows later, when the peer's WHOISIT arrives.
void BridgeLink::verbinden()
{
    const auto melde = [&](const core::RuntimeError& e) {
        wirt_.warning(e.text());
        return std::string();
    };
    core::StepWith(melde, [&] { Schliessen(); });
    core::StepWith(melde, [&] {
        const double port = core::Val(Einstellungen.Text2);
        // Checked while still a double, since a value outside quint16 must not be cast: 0 and
        // 65536 raise the error, 4100 passes.
        if (port < 1 || port > 65535) core::raiseError(core::err::Eigenschaftswert);
        ws_->connectToHost(QString::fromStdString(Einstellungen.Text3), static_cast<quint16>(port));
    });
    core::StepWith(melde, [&] { wirt_.nachVerbinden(); });
}

void BridgeLink::Schliessen()
{
    // Counts even when the socket is already closed, so a connect still waiting in Spaeter is
    // called off.
    ++schliessungen_;
    angemeldet_ = false;
    nonceClient_.clear();
    // A half-received frame would otherwise be joined to the first bytes of the next connection.
    empfangspuffer_->leeren();
    ws_->abort();
}

void BridgeLink::neuVerbinden(const std::string& meldung)
{
    Schliessen();
    // Noted after Schliessen, which has just raised the counter; noted before it, the comparison
    // below would fail each time.
    const uint32_t stand = schliessungen_;
    Spaeter(1000, [this, meldung, stand] {
        // Closed again meanwhile (the form's unload): no reconnect.
        if (stand != schliessungen_) return;
        // Goes through the click handler and not straight to verbinden, so a bridge that has
        // vanished is started again first.
        Command11_Click();
        wirt_.warning(meldung);
    });
}

// ---- sending

void BridgeLink::senden(const std::string& text)
{
    // Failures are thrown: TWS_senden turns them into false, while replies sent from Nachricht
    // leave them to the handler in DataArrival.
    if (!Verbunden()) throw core::RuntimeError(core::err::UngueltigerAufruf, "keine Verbindung");
    const std::string rahmen = Q::Rahmen(core::Utf8ToCp1252(text));
    if (ws_->write(rahmen.data(), static_cast<qint64>(rahmen.size())) < 0)
        throw core::RuntimeError(core::err::DateiEA, ws_->errorString().toStdString());
    ws_->flush();
    zeitLetztesSenden_ = jetzt();
}

bool BridgeLink::TWS_senden(const std::string& text, int16_t NoProt)
{
    // Written before the attempt, so a refused command shows too. NoProt 1 drops this line but not
    // the warnings below.
    if (NoProt != 1) wirt_.l2add(" >OUT:" + text);
    try {
        // Nothing but the log-on answers goes to a peer that has not proved the key.
        if (!angemeldet_) throw core::RuntimeError(core::err::UngueltigerAufruf, "QVTRANS nicht angemeldet");
        senden(text);
        return true;
    } catch (const core::RuntimeError& e) {
        wirt_.warning("wollte senden:" + text);
        wirt_.warning("TWS_senden F:" + e.text());
        return false;
    }
}

// ---- receiving

void BridgeLink::DataArrival(const std::string& bytes)
{
    core::StepWith(
        [&](const core::RuntimeError& e) {
            wirt_.warning("f: ws1_DataArrival" + e.text());
            return std::string();
        },
        [&] {
            // Looks at the raw arrival before it is cut. Such a message leaves the data stamp and
            // the test state alone, so repeated reports of a lost workstation do not hold back the
            // alarm.
            if (enthaelt(gross(bytes), "NOT CONNECTED")) {
                wirt_.l2add("TWS IS NOT CONNECTED!");
            } else {
                // Other arrivals, even bytes outside a frame, count as a sign of life and end a
                // running connection test.
                zeitLetzteDaten_ = jetzt();
                verbindungstest_ = 0;
            }
            empfangspuffer_->anhaengen(bytes);
            while (auto rahmen = empfangspuffer_->naechster()) Nachricht(core::Cp1252ToUtf8(*rahmen));
        });
}

// The order of the branches is the rule: log-on words and HI come before the angemeldet_ check,
// whatever reaches the form comes after it.
void BridgeLink::Nachricht(const std::string& text)
{
    // Gives 201 entries with the word at index 1, however short the text, so f[2] can be read
    // without a size check.
    const std::vector<std::string> f = Q::TeileFelder(text, 200);
    if (!antwortAufTestCancel(text)) wirt_.l2add("< IN:" + text);
    const std::string& wort = f[1];
    if (wort == "WHOISIT") {
        anmelden(f);
    } else if (wort == "HI") {
        // Sent with senden because TWS_senden refuses before the log-on; the protocol line is
        // therefore written here.
        const std::string antwort = "HERE I AM;" + ZeitHMS(core::clock::Now());
        wirt_.l2add(" >OUT:" + antwort);
        senden(antwort);
    } else if (wort == "USER OK") {
        anmeldungBestaetigt(f);
    } else if (!angemeldet_) {
        // Before the peer proved the key its messages have no effect.
    } else if (wort == "@SAE") {
        // Cut from the raw text, as the rest may hold separators itself. Five characters are the
        // word and its ';': "@SAE;a;b" hands on "a;b", a bare "@SAE" an empty text.
        wirt_.pelmoraBlock(wort, text.size() > 5 ? text.substr(5) : std::string());
    } else if (wort == "@OR" || wort == "@IL") {
        wirt_.pelmoraBlock(wort, text.size() > 4 ? text.substr(4) : std::string());
    } else {
        wirt_.verarbeiten(f);
    }
}

void BridgeLink::anmelden(const std::vector<std::string>& f)
{
    // Only an answered WHOISIT sets the stamp. One that comes 150 ms after an answer is ignored,
    // one after 250 ms is answered, even if others were ignored in between.
    if (jetzt() - zeitLetzterUser_ <= 200) {
        wirt_.l2add("Abfang! User-Loop");
        return;
    }
    const std::string& nB = f[2];
    // The connection stays open, so a later WHOISIT with a valid nonce can still log on.
    if (!Q::IstNonce(nB)) {
        wirt_.warning("QVTRANS meldet sich ohne Prüfung an - keine Anmeldung!");
        return;
    }
    Q::SchluesselLage lage;
    const auto schluessel = Q::LiesSchluessel(Q::SchluesselPfad(Basispfad), &lage);
    if (!schluessel) {
        wirt_.warning(Q::SchluesselMangel(lage) + " - keine Anmeldung!");
        return;
    }
    // A new WHOISIT ends an earlier log-on. Both nonces are kept, because the check of USER OK
    // needs the same pair.
    angemeldet_ = false;
    nonceBruecke_ = nB;
    nonceClient_ = Q::Nonce();
    const std::string antwort = Q::UserAntwort(*schluessel, Einstellungen.Text1, nB, nonceClient_);
    wirt_.l2add(" >OUT:" + antwort);
    senden(antwort);
    zeitLetzterUser_ = jetzt();
    wirt_.l2add("Time=" + core::Str(jetzt() - zeitLetzterUser_));
}

void BridgeLink::anmeldungBestaetigt(const std::vector<std::string>& f)
{
    const auto schluessel = Q::LiesSchluessel(Q::SchluesselPfad(Basispfad));
    // An empty nonceClient_ means that no answer of ours is pending, so an unasked USER OK ends
    // the connection just as a wrong proof does.
    if (nonceClient_.empty() || !schluessel || !Q::PruefeUserOk(*schluessel, nonceBruecke_, nonceClient_, f[2])) {
        wirt_.warning("QVTRANS hat die Anmeldung nicht bestätigt (falscher Nachweis) - Verbindung getrennt!");
        Schliessen();
        return;
    }
    nonceClient_.clear();
    angemeldet_ = true;
    wirt_.l2add("Anmeldung bei QVTRANS geprüft");
}

// The link does not recognise "HB" itself; unless the dispatch calls this, the tick takes the
// heartbeats as missing.
void BridgeLink::HerzschlagEmpfangen() { zeitLetzterHB_ = jetzt(); }

// ---- supervision

void BridgeLink::SetzeUeberwachung(bool an)
{
    if (an) heartbeat_->start();
    else heartbeat_->stop();
}

bool BridgeLink::UeberwachungAn() const { return heartbeat_->isActive(); }

// hbZaehler_ goes back to 0 once it has passed 10, so the heartbeat check and the keep-alive
// normally come at each eleventh tick. verbindungstest_ is 0 with no test open, 1 after a dummy
// cancel and 2 while the user is asked.
void BridgeLink::Timer_heartbeat_Timer()
{
    ++hbZaehler_;
    bool fensterPruefen = true;
    // At the eleventh tick a last heartbeat 11.5 s old leads to a reconnect, one 9 s old does not.
    if (hbZaehler_ > 10 && bruecke() && Verbunden() && jetzt() - zeitLetzterHB_ > 10000) {
        wirt_.warning("Achtung keine Heartbeats von QVTRANS !!");
        neuVerbinden("QVTRANS wurde neu verbunden");
        // A reconnect is already under way; a missing window must not set off a second one in the
        // same tick.
        fensterPruefen = false;
    }
    // Only a bridge on this machine has a window here to look for.
    if (fensterPruefen && bruecke() && IstEigenerRechner(Einstellungen.Text3) && !fensterDa()) {
        neuVerbinden("QVTRANS wurde neu gestartet");
        return;
    }
    if (hbZaehler_ > 10) {
        if (Verbunden()) {
            Tws1M_reqopenorders(1);
            linkGeprueft_ = 1;
        } else {
            wirt_.warning("QVTRANS nicht mehr verbunden !");
        }
        hbZaehler_ = 0;
    }
    // A data stamp of 0 makes the difference the whole tick count, so the test can go out at once,
    // while the alarm below stays off.
    if (verbindungstest_ == 0 && jetzt() - zeitLetzteDaten_ > 15000) {
        verbindungstest_ = 1;
        wirt_.warning("Dummy Cancelorder als Verbindungstest");
        wirt_.verbindungstest();
    }
    // With no test open and a silence already over 30 s, the dummy cancel and the alarm fall into
    // one tick.
    if (zeitLetzteDaten_ != 0 && linkGeprueft_ && verbindungstest_ == 1 && jetzt() - zeitLetzteDaten_ > 30000) {
        // Set before the question: a tick that comes while the user is asked meets neither
        // condition and opens no second alarm.
        verbindungstest_ = 2;
        wirt_.daueralarm("ACHTUNG TWS FEHLT!");
        const int16_t antwort =
            Frage("Achtung - keine Meldung von TWS - bitte prüfen! JA=weiter testen NEIN=nicht mehr", 0, nullptr, 0, 0);
        wirt_.daueralarmAus();
        if (antwort == kAntwortJa) {
            wirt_.warning("Dummy Cancelorder als Verbindungstest");
            wirt_.verbindungstest();
            // The data stamp is unchanged, so the next tick asks again unless data arrives.
            verbindungstest_ = 1;
        } else {
            verbindungstest_ = 0;
            Command3d_Click();
        }
    }
}

// ---- the workstation

void BridgeLink::Command3_Click()
{
    const std::string host = Einstellungen.Text10;
    core::IgnoreErrors([&] { Tws1M_disconnect(); });
    Spaeter(100, [this, host] {
        core::IgnoreErrors([&] { Tws1M_connect(host, 7496); });
        // Holds the alarm back until the first data after the new connect.
        zeitLetzteDaten_ = 0;
        core::IgnoreErrors([&] { wirt_.kelvaronAktivAn(); });
    });
}

void BridgeLink::Command3d_Click()
{
    // Ends the workstation connection only; the socket to the bridge stays open, but no tick
    // reconnects it once the timer is stopped.
    core::IgnoreErrors([&] { Tws1M_disconnect(); });
    SetzeUeberwachung(false);
}

void BridgeLink::QvTransStatusHandler(const std::string& text)
{
    // The colours are Windows values with red in the lowest byte: 65535 is red 255 plus green 255,
    // so yellow, 65280 is green and 255 red.
    const double v = core::Val(text);
    if (v == 0) wirt_.statusLabel("nicht initialisiert", 65535);
    else if (v == 1) wirt_.statusLabel("Verbindung OK", 65280);
    else if (v == 2) wirt_.statusLabel("nicht verbunden", 255);
    else wirt_.statusLabel("", 0);
}

// ---- builders

void BridgeLink::Tws1M_connect(const std::string& host, int32_t port)
{
    // The builders drop the result of TWS_senden, so a failed command shows in the warnings only.
    // core::Str puts a blank before a number that is not negative: 7496 goes out as " 7496".
    TWS_senden("CONNECT;" + host + ";" + core::Str(port), 0);
}
void BridgeLink::Tws1M_disconnect() { TWS_senden("DISCONNECT", 0); }
void BridgeLink::Tws1M_test() { TWS_senden("TEST", 0); }

void BridgeLink::Tws1M_reqmktdata(int32_t id, const std::string& symbol, const std::string& secType,
                                  const std::string& expiry, float strike, const std::string& right,
                                  const std::string& exchange, const std::string& currency)
{
    TWS_senden("REQMKTDATA;" + core::Str(id) + ";" + symbol + ";" + secType + ";" + expiry + ";" + core::Str(strike) +
                   ";" + right + ";" + exchange + ";" + currency,
               0);
}

void BridgeLink::Tws1M_reqmktdata2(int32_t id, const std::string& localSymbol, const std::string& secType,
                                   const std::string& exchange, const std::string& currency)
{
    TWS_senden("REQMKTDATA2;" + core::Str(id) + ";" + localSymbol + ";" + secType + ";" + exchange + ";" + currency, 0);
}

void BridgeLink::Tws1M_cancelmktdata(int32_t id) { TWS_senden("CANCELMKTDATA;" + core::Str(id), 0); }

void BridgeLink::Tws1M_placeorder(int32_t id, const std::string& action, int32_t quantity, const std::string& symbol,
                                  const std::string& secType, const std::string& expiry, float strike,
                                  const std::string& right, const std::string& exchange, const std::string& currency,
                                  const std::string& orderType, float lmtPrice, float auxPrice)
{
    // quantity goes through LStr, which writes no leading blank: id 17 and quantity 2 give
    // "PLACEORDER; 17;BUY;2;".
    TWS_senden("PLACEORDER;" + core::Str(id) + ";" + action + ";" + LStr(quantity) + ";" + symbol + ";" + secType +
                   ";" + expiry + ";" + core::Str(strike) + ";" + right + ";" + exchange + ";" + currency + ";" +
                   orderType + ";" + core::Str(lmtPrice) + ";" + core::Str(auxPrice),
               0);
}

void BridgeLink::Tws1M_placeorder2(int32_t id, const std::string& action, int32_t quantity,
                                   const std::string (&texte)[5], float lmtPrice, float auxPrice)
{
    std::string t = "PLACEORDER2;" + core::Str(id) + ";" + action + ";" + LStr(quantity);
    // The texts go out in array order, so the caller decides which field each one fills.
    for (const std::string& x : texte) t += ";" + x;
    TWS_senden(t + ";" + core::Str(lmtPrice) + ";" + core::Str(auxPrice), 0);
}

void BridgeLink::Tws1M_reqopenorders(int16_t NoProt) { TWS_senden("REQOPENORDERS", NoProt); }
// Flag 1 with an empty account: without fields the bridge would read 0 and stop the updates.
void BridgeLink::Tws1M_reqaccountupdates() { TWS_senden("REQACCOUNTUPDATES;" + core::Str(int32_t{1}) + ";", 0); }
void BridgeLink::Tws1M_reqexecutions() { TWS_senden("REQEXECUTIONS", 0); }
void BridgeLink::Tws1M_reqids() { TWS_senden("REQIDS", 0); }
void BridgeLink::Tws1M_transmit(int32_t n) { TWS_senden("TRANSMIT;" + core::Str(n), 0); }

}  // namespace tix

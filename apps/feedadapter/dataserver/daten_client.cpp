// Connection side of the data-server client: connect and close, the address list, the
// settings files, the watchdog with its daily reset, the log list and its dump.
#include "apps/feedadapter/dataserver/daten_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/text_helpers.h"
#include "core/update_check.h"

namespace hapl {

namespace daten_client {

constexpr const char* kPwDatei = "qvombrix.pw";
constexpr const char* kIpDatei = "qvombrix.ip";
constexpr const char* kDumpDatei = "qvdaten.txt";
constexpr uint32_t kConnectMs = 5000;
constexpr int32_t kMaxPauseSekunden = 60;

}  // namespace daten_client

// SocketZustand never returns 3 or 5, though both have a text here; an unknown number gives an
// empty name.
std::string SocketZustandName(int16_t zustand)
{
    switch (zustand) {
    case 0: return "Geschlossen";
    case 1: return "Geöffnet";
    case 2: return "Überwachen";
    case 3: return "Verbindung anstehend";
    case 4:
    case 5: return "Host-Name wird aufgelöst";
    case 6: return "Verbinden";
    case 7: return "Verbunden";
    case 8: return "Partner schließt Verbindung";
    case 9: return "Fehler";
    default: return {};
    }
}

std::string OpenUrl(const std::string& url)
{
    tix::HoleArt art;
    // Restricts the fetch to web addresses; the size limit below is 1 MiB, and a fetch without a
    // result becomes an empty text.
    art.nurWeb = true;
    art.maxBytes = 1 << 20;  // an address list is small
    return tix::HoleDatei(url, art).value_or(std::string());
}

DatenClient::DatenClient(DatenAdapter& adapter, std::vector<std::string> tickerliste, QObject* parent)
    : QObject(parent), adapter_(adapter), tickerliste_(std::move(tickerliste))
{
    // Guarantees an element 0, because the symbols count from 1 and the loops start there.
    // itemSaetze_ gets the same size so that one index fits both lists.
    if (tickerliste_.empty()) tickerliste_.emplace_back();
    itemSaetze_.assign(tickerliste_.size(), ItemSatz{});
    // These lists also count from 1, so they start with an unused element 0 and a count of zero.
    serverSymbole_.assign(1, std::string());
    serverzuordnung_.assign(1, 0);
    ipListe_.assign(1, std::string());
    connect(&ws_, &QTcpSocket::connected, this, [this] { aufVerbunden(); });
    connect(&ws_, &QTcpSocket::disconnected, this, [this] { aufGetrennt(); });
    connect(&ws_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // A close by the partner is no error: aufGetrennt records it, and the state then reads 8
        // instead of 9.
        if (e == QAbstractSocket::RemoteHostClosedError) return;
        fehler_ = true;
    });
    connect(&ws_, &QTcpSocket::readyRead, this, [this] {
        const QByteArray b = ws_.readAll();
        DatenEmpfangen(std::string(b.constData(), static_cast<std::size_t>(b.size())));
    });
    watchdog_.setInterval(1000);
    connect(&watchdog_, &QTimer::timeout, this, [this] { WatchdogTick(); });
    // Fires once from the event loop, so the caller of Starten returns before the blocking start
    // steps begin.
    initTimer_.setSingleShot(true);
    initTimer_.setInterval(1);
    connect(&initTimer_, &QTimer::timeout, this, [this] { InitSchritte(); });
}

DatenClient::~DatenClient()
{
    // abort() can emit disconnected; the flag makes aufGetrennt ignore it while the object is
    // going away.
    selbstZu_ = true;
    ws_.abort();
}

void DatenClient::Starten()
{
    geladen_ = true;
    watchdog_.start();
    initTimer_.start();
}

// The order matters: LoadInit supplies the list pages that HolIps asks and the address and port
// that Verbinden uses.
void DatenClient::InitSchritte()
{
    initTimer_.stop();
    adapter_.FormGeladen(true);
    LoadInit();
    HolIps();
    // WechsleAdresse counts up before it reads, so 0 makes the first change start with entry 1.
    ipIndex_ = 0;
    list3_.clear();
    for (std::size_t k = 1; k < tickerliste_.size(); ++k) list3_.push_back(tickerliste_[k]);
    Verbinden();
}

// Saves first, then writes the log only if DumpEinschalten was called. The dump is appended, so
// earlier ones stay in the file, each headed by its date and time. The log holds UTF-8 and is
// converted to 8-bit codes on the way out.
void DatenClient::Beenden()
{
    SaveInit();
    geladen_ = false;
    watchdog_.stop();
    adapter_.FormGeladen(false);
    if (dumpAn_) {
        std::string text = core::Utf8ToCp1252(tix::DatumZeitS(core::clock::Now())) + "\r\n";
        for (const auto& z : list1_) text += core::Utf8ToCp1252(z) + "\r\n";
        core::Step("DumpSchreiben", [&] { core::fs::AppendBytes(daten_client::kDumpDatei, text); });
    }
}

// The settings are saved in both cases, also when closing is refused with a message.
bool DatenClient::Schliessen(bool adapterEndet)
{
    SaveInit();
    if (!adapterEndet) {
        adapter_.Meldung("Bitte über QVHAPL beenden !");
        return false;
    }
    return true;
}

void DatenClient::Ladd(const std::string& text)
{
    list1_.push_back(tix::ZeitHMS(core::clock::Now()) + " " + text);
}

// The login is kept as UTF-8 and goes out in 8-bit codes; the suffix is what tells the two login
// requests apart.
std::string DatenClient::loginText(const char* suffix) const
{
    return core::Utf8ToCp1252(felder_.Login) + suffix;
}

// Raises an error when not connected or when the write fails, so callers that must not fail go
// through sendeSicher. The text has to be in 8-bit codes already; the frame is added here.
void DatenClient::senden(const std::string& textCp1252)
{
    if (ws_.state() != QAbstractSocket::ConnectedState) core::raiseError(core::err::UngueltigerAufruf);
    const std::string rahmen = formats::KursportRahmen(textCp1252);
    if (ws_.write(rahmen.data(), static_cast<qint64>(rahmen.size())) < 0) core::raiseError(core::err::UngueltigerAufruf);
    ws_.flush();
}

// A send of the adapter's own operations while not connected is lost without a message.
void DatenClient::sendeSicher(const std::string& textCp1252)
{
    core::IgnoreErrors([&] { senden(textCp1252); });
}

void DatenClient::SendeWillMD() { sendeSicher(loginText(formats::kKursportMitTiefe)); }
void DatenClient::SendeKeineMD() { sendeSicher(loginText(formats::kKursportOhneTiefe)); }
void DatenClient::SendeMessage(const std::string& text) { sendeSicher(text); }
void DatenClient::SendeCDS() { Ladd("fehlt SendeCDS"); }

// Joins the Qt state with the client's own flags. A disconnected socket reads as 9 after an error,
// as 8 after a close by the partner and as 0 otherwise, with the error taking precedence.
int16_t DatenClient::SocketZustand() const
{
    switch (ws_.state()) {
    case QAbstractSocket::UnconnectedState:
        return fehler_ ? kSockFehler : (partnerZu_ ? kSockPartnerSchliesst : kSockGeschlossen);
    case QAbstractSocket::HostLookupState: return 4;
    case QAbstractSocket::ConnectingState: return 6;
    case QAbstractSocket::ConnectedState: return kSockVerbunden;
    case QAbstractSocket::BoundState: return 1;
    case QAbstractSocket::ListeningState: return 2;
    case QAbstractSocket::ClosingState: return kSockPartnerSchliesst;
    }
    return kSockGeschlossen;
}

void DatenClient::aufVerbunden() { Ladd("WS connected!"); }

void DatenClient::aufGetrennt()
{
    // Closes made by the client itself set selbstZu_ around abort(), so only a close from outside
    // is logged and marked.
    if (selbstZu_) return;
    partnerZu_ = true;
    Ladd("WS closed");
}

// Blocks until the connection stands or fails, for at most about five seconds, while events keep
// running. Returns either kSockVerbunden or kSockGeschlossen, because a failed attempt is cleaned
// up before the return.
int16_t DatenClient::ConnectWinsock(const std::string& adresse, const std::string& port)
{
    // Events run during the wait, so the watchdog may tick meanwhile; this value makes
    // WatchdogTick return early instead of starting a second connect inside this one.
    beschaeftigt_ = 1;
    selbstZu_ = true;
    ws_.abort();
    selbstZu_ = false;
    // Flags left from the previous connection would make the new attempt look failed at once.
    fehler_ = false;
    partnerZu_ = false;
    core::PumpEvents();
    int32_t p = 0;
    // A port text that cannot be converted leaves p at 0 and so takes the failure branch, as "0"
    // and "70000" do.
    core::Quiet([&] { p = core::CLng(core::Val(port)); });
    if (p >= 1 && p <= 65535 && !adresse.empty()) {
        ws_.connectToHost(QString::fromStdString(adresse), static_cast<quint16>(p));
        // The difference is taken without sign, so it stays right when the tick count wraps around
        // to 0.
        const uint32_t start = core::clock::TickCount();
        QElapsedTimer echt;  // bounds the wait also when the program clock stands still
        echt.start();
        while (SocketZustand() != kSockVerbunden && SocketZustand() != kSockFehler &&
               SocketZustand() != kSockGeschlossen && core::clock::TickCount() - start <= daten_client::kConnectMs &&
               echt.elapsed() <= static_cast<qint64>(daten_client::kConnectMs)) {
            core::PumpEvents();
            if (SocketZustand() != kSockVerbunden) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } else {
        fehler_ = true;
    }
    // Logged before the cleanup below, which resets the flags; afterwards the state would read as
    // closed and the reason would be lost.
    Ladd("State:" + SocketZustandName(SocketZustand()));
    if (SocketZustand() != kSockVerbunden) {
        // Also drops an attempt still running after the timeout, so it cannot connect later behind
        // the caller's back.
        selbstZu_ = true;
        ws_.abort();
        selbstZu_ = false;
        fehler_ = false;
        partnerZu_ = false;
    }
    beschaeftigt_ = 0;
    return SocketZustand();
}

// abort() closes at once and discards data not yet sent. With the flags cleared, the state reads
// as closed.
void DatenClient::WS_Trennen()
{
    Ladd("trennen");
    selbstZu_ = true;
    ws_.abort();
    selbstZu_ = false;
    fehler_ = false;
    partnerZu_ = false;
}

void DatenClient::Verbinden()
{
    Ladd("verbinden");
    const int16_t z = ConnectWinsock(felder_.Adresse, felder_.Port);
    Ladd("S=" + core::Str(z));
}

void DatenClient::Trennen() { WS_Trennen(); }

// Waits for the next step of the tick count; the real clock bounds it when the program clock
// stands still (tests freeze it).
void DatenClient::pauseTick()
{
    const uint32_t t0 = core::clock::TickCount();
    QElapsedTimer echt;
    echt.start();
    while (core::clock::TickCount() == t0 && echt.elapsed() < 20) std::this_thread::yield();
}

// Entries count from 1. The old connection is closed even when n is out of range. As
// gewechselteAdresse_ is not set here, WechsleAdresse later treats the chosen address as the
// configured one if the two differ.
void DatenClient::WechsleZuEintrag(int n)
{
    Trennen();
    pauseTick();
    if (n < 1 || n > ipAnzahl_ || n >= static_cast<int>(ipListe_.size())) return;
    felder_.Adresse = ipListe_[n];
    Verbinden();
}

void DatenClient::anaus(int16_t wert)
{
    if (wert != 0)
        Verbinden();
    else
        Trennen();
}

// Returns the number of entries, or 0 when the page is no usable list. A text that looks like an
// error page, has no dot or is shorter than six bytes leaves liste and anzahl untouched, so an
// older list survives a failed fetch.
int DatenClient::TryLoadList(const std::string& url, std::vector<std::string>& liste, int16_t& anzahl)
{
    const std::string text = url.empty() ? std::string() : adapter_.SeiteLaden(url);
    if (text.find("error") != std::string::npos || text.find("existiert") != std::string::npos ||
        text.find('.') == std::string::npos || text.size() < 6)
        return 0;
    // From here on the old list is gone: a page that passed the first test but has no line break
    // leaves an empty one.
    anzahl = 0;
    liste.assign(1, std::string());
    std::string trenner;
    // Tested first because a page with "\r\n" also contains '\n'; splitting at that alone would
    // leave a '\r' at the end of the entries.
    if (text.find("\r\n") != std::string::npos)
        trenner = "\r\n";
    else if (text.find('\n') != std::string::npos)
        trenner = "\n";
    else
        return 0;
    std::vector<std::string> teile;
    int16_t n = 0;
    tix::Teile(text, teile, kDsMaxIps, trenner, n);
    if (n > kDsMaxIps) n = kDsMaxIps;
    // Both lists keep element 0 unused, so entry i of the page is entry i of the list, also when
    // it was too long and became empty.
    for (int i = 1; i <= n && i < static_cast<int>(teile.size()); ++i) {
        // An entry too long for an address cannot be one; it stays as an empty entry.
        liste.push_back(teile[i].size() <= kDsMaxFeld ? core::Cp1252ToUtf8(teile[i]) : std::string());
    }
    anzahl = static_cast<int16_t>(liste.size() - 1);
    return anzahl;
}

void DatenClient::HolIps()
{
    Ladd("Lese IPs");
    // The decision below rests on ipAnzahl_, not on the return value. If the first page fails
    // while an older list is loaded, that list stays in use and the second page is not asked.
    TryLoadList(felder_.ListenSeite1, ipListe_, ipAnzahl_);
    if (ipAnzahl_ <= 0) {
        TryLoadList(felder_.ListenSeite2, ipListe_, ipAnzahl_);
        if (ipAnzahl_ <= 0) return;
    }
    for (int i = 1; i <= ipAnzahl_; ++i) list1_.push_back(ipListe_[i]);
}

// Without a file the fields keep their present values, and so does a field whose line is not
// accepted.
void DatenClient::LoadInit()
{
    using namespace daten_client;
    if (core::fs::Exists(kPwDatei)) {
        // The login text on one line; the rest of the file is not read.
        core::Lesebericht pw(kPwDatei, 4 * 1024);
        std::string login;
        if (pw.Text(login) && pw.Genommen()) felder_.Login = core::Trim(login);
        tix::LeseberichtMelden(pw, "Anmeldung am Datenserver", tix::LeseFolge::WerteErsetzt);
    }
    if (core::fs::Exists(kIpDatei)) {
        // Eight lines: the address, four numbers, the switch and the two list pages' addresses.
        core::Lesebericht ip(kIpDatei, 8 * 1024);
        // Returns false only when there is no line to read, which ends the chain below. A refused
        // value still returns true, so the lines after it keep matching their fields.
        const auto text = [&](std::string& ziel) {
            std::string t;
            if (!ip.Text(t)) return false;
            if (ip.Genommen()) ziel = core::Trim(t);
            return true;
        };
        // A number the field cannot be keeps the field's text; the form reads it as typed.
        const auto zahl = [&](std::string& ziel, const core::Zahlbereich& bereich) {
            std::string t;
            if (!ip.Text(t)) return false;
            if (ip.Genommen() && ip.Wert(t, bereich)) ziel = core::Trim(t);
            return true;
        };
        constexpr core::Zahlbereich kPort{0, 65535, true};
        constexpr core::Zahlbereich kStunde{0, 24};
        // The && chain reads one line per field from top to bottom, in the order in which SaveInit
        // writes them; change both together.
        bool weiter = text(felder_.Adresse) && zahl(felder_.Port, kPort) && zahl(felder_.VonStunde, kStunde) &&
                      zahl(felder_.BisStunde, kStunde) && zahl(felder_.ResetZeit, kStunde);
        if (weiter) {
            // Preset with the current switch, so a number that is not accepted leaves the setting
            // as it was.
            int16_t an = felder_.SwitchAnhalten ? 1 : 0;
            weiter = ip.Zahl(an, core::zahlbereich::Int16);
            felder_.SwitchAnhalten = an != 0;
        }
        if (weiter && text(felder_.ListenSeite1)) text(felder_.ListenSeite2);
        tix::LeseberichtMelden(ip, "Verbindung zum Datenserver", tix::LeseFolge::WerteErsetzt);
    }
}

void DatenClient::SaveInit()
{
    using namespace daten_client;
    // Shared by both writes: the error becomes a message to the user, and a failure with the login
    // file does not keep the second file from being written.
    const auto melde = [this](const core::RuntimeError& e) {
        adapter_.Meldung("Fehler beim Speichern " + e.text() +
                         " Prüfen Sie ob QVOMBRIX.PW irrtümlich schreibgeschützt ist !");
        return std::string();
    };
    // The login goes through the private variant of the write, the connection settings through the
    // ordinary one.
    core::StepWith(melde, [&] { core::fs::ReplaceFilePrivate(kPwDatei, core::Utf8ToCp1252(felder_.Login) + "\r\n"); });
    std::string ip;
    const auto zeile = [&ip](const std::string& z) { ip += core::Utf8ToCp1252(z) + "\r\n"; };
    // Writes numbers in one uniform form instead of as typed. A text whose conversion fails
    // becomes " 0"; LoadInit trims the blank when reading.
    const auto zahl = [](const std::string& t) {
        std::string s;
        core::IgnoreErrors([&] { s = core::Str(core::Val(t)); });
        return s.empty() ? std::string(" 0") : s;
    };
    zeile(felder_.Adresse);
    zeile(zahl(felder_.Port));
    zeile(zahl(felder_.VonStunde));
    zeile(zahl(felder_.BisStunde));
    zeile(zahl(felder_.ResetZeit));
    zeile(felder_.SwitchAnhalten ? "1" : "0");
    zeile(felder_.ListenSeite1);
    zeile(felder_.ListenSeite2);
    core::StepWith(melde, [&] { core::fs::ReplaceFile(kIpDatei, ip); });
}

// Runs every second: updates the two labels, reacts to silence within the time window and makes
// the daily reconnect.
void DatenClient::WatchdogTick()
{
    if (beschaeftigt_ == 1) {
        label7_ = "busy";
        return;
    }
    label8_ = "D:" + core::Str(datenZaehler_);
    label7_ = SocketZustandName(SocketZustand());
    const double jetzt = core::clock::Now();
    // The fraction of the date value is the time of day in decimal hours: a fraction of 0.3125
    // gives 7.5, which is half past seven.
    const float h = static_cast<float>(24.0 * (jetzt - std::floor(jetzt)));
    const uint32_t t = core::clock::TickCount();
    float von = 0, bis = 0, reset = 0;
    // Each field is converted on its own, so one unreadable text leaves just that value at 0.
    core::IgnoreErrors([&] { von = core::CSng(core::Val(felder_.VonStunde)); });
    core::IgnoreErrors([&] { bis = core::CSng(core::Val(felder_.BisStunde)); });
    core::IgnoreErrors([&] { reset = core::CSng(core::Val(felder_.ResetZeit)); });
    // The signed difference allows letzteDaten_ to lie in the future: it is then negative and does
    // not count as silence. Both the 60000 below and the pause in WechsleAdresse rely on this.
    const bool still = static_cast<int32_t>(t - letzteDaten_) > 10000;
    const bool imFenster = von <= h && h <= bis;
    if (!felder_.SwitchAnhalten) {
        if (imFenster && still) WechsleAdresse();
    } else if (imFenster && still) {
        // Set 60 seconds ahead so that the reconnects do not follow each other every few seconds:
        // without new data, silence is reached again only after 60000 + 10000 ms.
        letzteDaten_ = core::clock::TickCount() + 60000;
        Ladd("Reconnect");
        Trennen();
        pauseTick();
        Verbinden();
    }
    // True only on the tick that crosses the reset time: with 7.75 set, a last hour of 7.7499 and
    // a current one of 7.7502 trigger it once. The 0 at program start prevents a reset when the
    // client starts later in the day, and at midnight the last hour is far above the reset time.
    if (letzteStunde_ != 0 && letzteStunde_ < reset && reset <= h) {
        Ladd("Reco");
        Trennen();
        pauseTick();
        Verbinden();
    }
    letzteStunde_ = h;
}

// One pass over the listed addresses and then the configured one. A pass without a connection
// waits 1, 2, 4 ... up to 60 seconds before the next, so the feed comes back with the server.
void DatenClient::WechsleAdresse()
{
    // An address the watchdog did not set itself is the configured one (the settings, the user).
    if (felder_.Adresse != gewechselteAdresse_) eigeneAdresse_ = felder_.Adresse;
    // Stores the address in both fields, which is how the next pass recognises it as set by the
    // watchdog and keeps eigeneAdresse_ unchanged.
    const auto versuche = [this](const std::string& adresse) {
        felder_.Adresse = gewechselteAdresse_ = adresse;
        Ladd("Wechsle IP ->" + adresse);
        return ConnectWinsock(adresse, felder_.Port) == kSockVerbunden;
    };
    bool verbunden = false;
    // Notes whether the configured address is itself in the list, so that it is not tried a second
    // time after the loop.
    bool eigeneVersucht = false;
    // Continues behind the entry used last and wraps round: with three entries and ipIndex_ at 2,
    // the order is 3, 1, 2. It stops at the first connection.
    for (int versuch = 0; versuch < ipAnzahl_ && !verbunden; ++versuch) {
        ++ipIndex_;
        if (ipIndex_ > ipAnzahl_) ipIndex_ = 1;
        eigeneVersucht = eigeneVersucht || ipListe_[ipIndex_] == eigeneAdresse_;
        verbunden = versuche(ipListe_[ipIndex_]);
    }
    if (!verbunden && !eigeneVersucht && !eigeneAdresse_.empty()) verbunden = versuche(eigeneAdresse_);
    if (verbunden) {
        // A fresh connection counts as data, or the next tick would leave it again.
        letzteDaten_ = core::clock::TickCount();
        // The next outage starts again with the shortest pause.
        pauseSekunden_ = 0;
        return;
    }
    // The pauses run 1, 2, 4, 8, 16, 32 and then stay at 60. With 4 seconds, letzteDaten_ is set
    // to 6000 ms in the past, so the 10000 ms of silence are exceeded after about 4000 more.
    pauseSekunden_ = std::min(pauseSekunden_ == 0 ? 1 : 2 * pauseSekunden_, daten_client::kMaxPauseSekunden);
    Ladd("Neuer Versuch in " + core::StrTrim(pauseSekunden_) + " s");
    // Silence counts from here on, so the next pass comes after the pause.
    letzteDaten_ = core::clock::TickCount() + static_cast<uint32_t>(pauseSekunden_) * 1000u - 10000u;
    // Fetches the list again for the next pass. It may be shorter now; ipIndex_ is kept, and the
    // wrap in the loop brings it back to 1 if it is beyond the end.
    HolIps();
}

// Rebuilds the list from both sides: for each symbol its server number, then for each server
// number its symbol index.
void DatenClient::InfoListeFuellen()
{
    list3_.clear();
    list3_.push_back("In VELTRAX:");
    for (std::size_t k = 1; k < tickerliste_.size(); ++k) {
        std::string z = tickerliste_[k] + "->";
        for (int i = 1; i <= serverAnzahl_; ++i) {
            // serverzuordnung_ leads from server number to symbol index, so the reverse is
            // searched. The first match wins; a symbol unknown to the server ends in a bare "->".
            if (serverzuordnung_[i] == static_cast<int32_t>(k)) {
                z += core::Str(static_cast<int32_t>(i));
                break;
            }
        }
        list3_.push_back(z);
    }
    list3_.push_back("Serverzuordnung:");
    for (int i = 1; i <= serverAnzahl_; ++i)
        list3_.push_back(core::Str(static_cast<int32_t>(i)) + " " + serverSymbole_[i] + "->" +
                         core::Str(serverzuordnung_[i]));
}

// Only sets the flag; the file is written in Beenden.
void DatenClient::DumpEinschalten() { dumpAn_ = true; }

int32_t DatenClient::Serverzuordnung(int i) const
{
    if (i < 1 || i > serverAnzahl_) core::raiseError(core::err::Index);
    return serverzuordnung_[i];
}

ItemSatz DatenClient::ItemSaetze(int j) const
{
    // Element 0 is refused as well, since it belongs to no symbol. The caller gets a copy, which
    // later quotes do not change.
    if (j < 1 || j >= static_cast<int>(itemSaetze_.size())) core::raiseError(core::err::Index);
    return itemSaetze_[j];
}

}  // namespace hapl

#include "apps/history/lorhis_client.h"

#include "core/damaged_files.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace lorhis {

namespace {

constexpr const char* hcKeineVerbindung = "Server meldet sich nicht oder keine Verbindung - manuell versuchen!";

bool hcGleich(const std::string& a, const std::string& b)
{
    return core::Cp1252Upper(a) == core::Cp1252Upper(b);
}

bool hcTicket(const std::string& t)
{
    if (t.size() != 16) return false;
    for (char c : t)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::optional<int64_t> hcLaenge(const std::string& text)
{
    if (text.empty() || text.size() > 15) return std::nullopt;
    int64_t n = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::optional<Aufruf> LiesAufruf(std::string_view kommandozeile)
{
    const std::string z(kommandozeile);
    const auto b1 = z.find(' ');
    if (b1 == std::string::npos) return std::nullopt;
    const std::string rest = z.substr(b1 + 1);
    const auto b2 = rest.find(' ');
    if (b2 == std::string::npos) return std::nullopt;
    Aufruf a{z.substr(0, b1), rest.substr(0, b2), core::Trim(rest.substr(b2 + 1))};
    if (a.auftrag.empty() || a.bericht.empty()) return std::nullopt;
    return a;
}

std::optional<std::string> LokalerName(const std::string& zeile, const Aufruf& aufruf)
{
    std::string name = zeile;
    if (const auto p = name.find('\\'); p != std::string::npos) name[p] = '_';
    if (!core::SafeName(name)) return std::nullopt;
    for (const std::string& eigene : {aufruf.auftrag, aufruf.bericht, std::string(kIniDatei)})
        if (hcGleich(name, eigene)) return std::nullopt;
    return name;
}

int16_t SocketZustandNummer(const QTcpSocket& s)
{
    switch (s.state()) {
    case QAbstractSocket::UnconnectedState:
        if (s.error() == QAbstractSocket::RemoteHostClosedError) return 8;
        return s.error() == QAbstractSocket::UnknownSocketError ? 0 : 9;
    case QAbstractSocket::HostLookupState: return 4;
    case QAbstractSocket::ConnectingState: return 6;
    case QAbstractSocket::ConnectedState: return 7;
    case QAbstractSocket::BoundState: return 1;
    case QAbstractSocket::ListeningState: return 2;
    case QAbstractSocket::ClosingState: return 8;
    }
    return 0;
}

HistorienClient::HistorienClient(LorhisIni ini, Aufruf aufruf, QObject* parent)
    : QObject(parent), ini_(std::move(ini)), aufruf_(std::move(aufruf))
{
}

HistorienClient::~HistorienClient()
{
    befehl_.abort();
    daten_.abort();
}

bool HistorienClient::warte(const std::function<bool()>& bis, uint32_t ms)
{
    const uint32_t start = core::clock::TickCount();
    for (;;) {
        if (bis && bis()) return true;
        if (abbruch_ || core::clock::TickCount() - start >= ms) return false;
        core::PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void HistorienClient::senden(char code, const std::string& nutzlast)
{
    if (befehl_.state() != QAbstractSocket::ConnectedState) return;
    befehl_.write(Zeile(code, nutzlast).c_str());
    befehl_.flush();
}

std::optional<std::string> HistorienClient::zeileLesen(uint32_t fristMs)
{
    std::optional<std::string> z;
    warte(
        [&] {
            puffer_.dazu(befehl_.readAll().toStdString());
            z = puffer_.naechste();
            return z.has_value() || puffer_.zuLang() ||
                   (befehl_.state() == QAbstractSocket::UnconnectedState && befehl_.bytesAvailable() == 0);
        },
        fristMs);
    return z;
}

bool HistorienClient::verbinden()
{
    befehl_.abort();
    puffer_.leeren();
    ticket_.clear();
    angemeldet_ = false;
    if (!ini_.geheimnisMangel.empty()) log(ini_.geheimnisMangel + " - das Passwort wird nicht verwendet");
    const std::string passwort = ini_.GeheimnisZuNutzen();
    const uint32_t start = core::clock::TickCount();
    const auto rest = [&]() -> uint32_t {
        const uint32_t vergangen = core::clock::TickCount() - start;
        return vergangen >= kVerbindenMs ? 0 : kVerbindenMs - vergangen;
    };
    befehl_.connectToHost(QString::fromStdString(ini_.adresse), ini_.befehlsPort);
    while (rest() > 0) {
        const auto z = zeileLesen(rest());
        if (!z || z->empty()) break;
        const char code = (*z)[0];
        const std::string nutzlast = z->substr(1);
        if (code == 'U') {
            log("Anmeldung als " + aufruf_.benutzer);
            senden('U', aufruf_.benutzer);
        } else if (code == 'P') {
            senden('P', passwort);
        } else if (code == 'O' && hcTicket(nutzlast)) {
            ticket_ = nutzlast;
            angemeldet_ = true;
            return true;
        } else {
            if (code == 'X') log("Server: " + nutzlast);
            break;
        }
    }
    befehl_.abort();
    return false;
}

void HistorienClient::keineVerbindung()
{
    log("keine aut.Verbindung möglich");
    laeuft_ = false;
    if (meldung) meldung(hcKeineVerbindung);
}

void HistorienClient::Starten()
{
    if (laeuft_ || beendet_) return;
    laeuft_ = true;
    abbruch_ = false;
    if (!verbinden()) {
        if (abbruch_) return beenden();
        return keineVerbindung();
    }
    warte(nullptr, kPauseMs);
    if (abbruch_) return beenden();
    if (!geladen_) {
        if (!core::fs::IsFile(aufruf_.auftrag)) {
            log("Auftragsdatei " + aufruf_.auftrag + " nicht gefunden");
            return beenden();
        }
        // A line for each day of the download list for each security the main program takes:
        // ticker, "\", day key and ".QVT".
        core::Lesebericht bericht(aufruf_.auftrag, std::size_t(32767) * 1001 * 32, core::Lesebericht::Einteilung::Zeilen);
        zeilen_.clear();
        for (std::string z; bericht.Zeile(z); z.clear())
            if (bericht.Genommen()) zeilen_.push_back(std::move(z));
        tix::LeseberichtMelden(bericht, "Auftrag des Historienabrufs", tix::LeseFolge::ZeilenUebergangen);
        // The report exists from the job's start: the main program waits for it and the window.
        if (!berichten("")) return;
        geladen_ = true;
    }
    for (; naechste_ < zeilen_.size(); ++naechste_) {
        const std::string zeile = core::Trim(zeilen_[naechste_]);
        if (zeile.empty()) continue;
        const auto lokal = LokalerName(zeile, aufruf_);
        if (!lokal) {
            log(zeile + " ist kein zulässiger Dateiname - übersprungen");
            continue;
        }
        if (!zeileAbrufen(zeile, *lokal)) return;
    }
    beenden();
}

// False when the job stops here: cancelled (the program ends) or the connection is lost.
bool HistorienClient::zeileAbrufen(const std::string& zeile, const std::string& lokal)
{
    for (int versuch = 0;; ++versuch) {
        int16_t zustand = 0;
        switch (holen(zeile, lokal, zustand)) {
        case Abruf::Ok:
            log(zeile + " ok");
            return berichten(core::Utf8ToCp1252(lokal) + "\r\n");
        case Abruf::NichtGefunden:
            log(zeile + " nicht gefunden");
            return true;
        case Abruf::Gecancelt:
            log(zeile + " gecancelled!");
            beenden();
            return false;
        case Abruf::NichtGespeichert:
            // Another try would fetch the whole file again onto the same disk: the job stops at
            // this line and goes on with it after "Verbinden".
            senden('C');
            nichtGespeichert(zeile, lokal);
            return false;
        case Abruf::Haengt:
            break;
        }
        log(zeile + " hängt beim Empfang ! R=" + std::to_string(zustand));
        if (versuch >= kWiederholungen) return true;
        // The server forgets the broken transfer; a lost connection is made again.
        senden('C');
        if (befehl_.state() != QAbstractSocket::ConnectedState || !angemeldet_) {
            if (!verbinden()) {
                if (abbruch_) {
                    beenden();
                    return false;
                }
                keineVerbindung();
                return false;
            }
        }
    }
}

HistorienClient::Abruf HistorienClient::holen(const std::string& zeile, const std::string& lokal, int16_t& zustand)
{
    if (befehl_.state() != QAbstractSocket::ConnectedState || !angemeldet_) {
        zustand = SocketZustandNummer(befehl_);
        return Abruf::Haengt;
    }
    senden('R', zeile);
    const auto antwort = zeileLesen(kStockungMs);
    if (abbruch_) return Abruf::Gecancelt;
    if (antwort && *antwort == "N") return Abruf::NichtGefunden;
    const auto laenge = antwort && !antwort->empty() && (*antwort)[0] == 'L' ? hcLaenge(antwort->substr(1))
                                                                            : std::nullopt;
    if (!laenge) {
        zustand = SocketZustandNummer(befehl_);
        return Abruf::Haengt;
    }
    return empfangen(*laenge, lokal, zustand);
}

HistorienClient::Abruf HistorienClient::empfangen(int64_t laenge, const std::string& lokal, int16_t& zustand)
{
    // The bytes go to a temporary name; only a complete file gets the local name.
    const std::string ziel = core::fs::Resolve(lokal);
    const std::string teil = ziel + ".teil";
    std::string pfad;
    const int fd = core::fs::Open(teil, O_WRONLY | O_CREAT | O_TRUNC, pfad);
    if (fd < 0) {
        schreibFehler_ = core::fs::ErrorFromErrno(errno, pfad);
        zustand = 0;
        return Abruf::NichtGespeichert;
    }
    // Each block is written at once, so a full disk shows at the block that does not fit.
    const auto schreiben = [&](const char* p, std::size_t n) {
        while (n > 0) {
            const ssize_t w = ::write(fd, p, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                schreibFehler_ = core::fs::ErrorFromErrno(w < 0 ? errno : ENOSPC, pfad);
                return false;
            }
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    };
    int64_t erhalten = 0;
    bool kaputt = false;
    bool nichtGespeichert = false;
    if (laenge > 0) {
        daten_.abort();
        daten_.connectToHost(QString::fromStdString(ini_.adresse), ini_.datenPort);
        daten_.write(Zeile('T', ticket_).c_str());
        uint32_t bewegung = core::clock::TickCount();
        if (fortschritt) fortschritt(0, laenge);
        for (;;) {
            const QByteArray b = daten_.readAll();
            if (!b.isEmpty()) {
                if (erhalten + b.size() > laenge) {
                    kaputt = true;
                    break;
                }
                if (!schreiben(b.constData(), static_cast<std::size_t>(b.size()))) {
                    nichtGespeichert = true;
                    break;
                }
                erhalten += b.size();
                bewegung = core::clock::TickCount();
                if (fortschritt) fortschritt(erhalten, laenge);
            }
            if (erhalten == laenge || abbruch_) break;
            if ((daten_.state() == QAbstractSocket::UnconnectedState && daten_.bytesAvailable() == 0) ||
                core::clock::TickCount() - bewegung >= kStockungMs) {
                kaputt = true;
                break;
            }
            core::PumpEvents();
            // Only a socket that has nothing waits a moment; a stream of data is read at once.
            if (b.isEmpty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        zustand = SocketZustandNummer(daten_);
        daten_.abort();
    }
    if (::close(fd) != 0 && !nichtGespeichert && !kaputt) {
        schreibFehler_ = core::fs::ErrorFromErrno(errno, pfad);
        nichtGespeichert = true;
    }
    if (abbruch_ && erhalten < laenge) {
        core::fs::Remove(teil);
        return Abruf::Gecancelt;
    }
    if (nichtGespeichert) {
        core::fs::Remove(teil);
        return Abruf::NichtGespeichert;
    }
    if (kaputt) {
        core::fs::Remove(teil);
        return Abruf::Haengt;
    }
    if (!core::fs::RenameOver(teil, ziel)) {
        schreibFehler_ = core::fs::LastError();
        core::fs::Remove(teil);
        return Abruf::NichtGespeichert;
    }
    return Abruf::Ok;
}

bool HistorienClient::berichten(const std::string& bytes)
{
    try {
        core::fs::AppendBytes(aufruf_.bericht, bytes);
        return true;
    } catch (const core::RuntimeError& e) {
        schreibFehler_ = e.number();
        nichtGespeichert(std::string(), aufruf_.bericht);
        return false;
    }
}

void HistorienClient::nichtGespeichert(const std::string& zeile, const std::string& datei)
{
    const std::string grund = core::errorText(schreibFehler_ != 0 ? schreibFehler_ : core::err::DateiEA);
    log((zeile.empty() ? datei : zeile) + " nicht gespeichert: " + grund);
    laeuft_ = false;
    if (meldung)
        meldung(grund + ": " + datei + " konnte nicht gespeichert werden. Bitte Platz schaffen und mit \"Verbinden\" "
                "fortsetzen.");
}

void HistorienClient::Abbrechen()
{
    if (laeuft_) {
        abbruch_ = true;
        return;
    }
    beenden();
}

void HistorienClient::beenden()
{
    if (beendet_) return;
    beendet_ = true;
    laeuft_ = false;
    if (abbruch_) senden('C');
    senden('Q');
    befehl_.disconnectFromHost();
    daten_.abort();
    if (ende) ende();
}

}  // namespace lorhis

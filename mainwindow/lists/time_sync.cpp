/*
 * Asks a time server over TCP and shifts the program's clock offset to match its answer.
 * GetAtomZeit gathers bytes until the server closes the connection; ZeitAntwortVerarbeiten then
 * passes the whole text to ZeitAntwortAuswerten, which tells four bytes from a daytime line and
 * lets tsStellen move the offset. A failed or overdue connection goes through ZeitFehler, which
 * picks the server for the next request. Successive requests share one socket pointer and one
 * receive buffer, so a new request first drops the old socket and empties the buffer.
 */
#include "mainwindow/lists/time_sync.h"

#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/text_helpers.h"
#include "mainwindow/main_timers.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>
#include <sstream>
#include <vector>

namespace tix {

std::string Zeitantwort;
uint16_t ZeitPort = 37;

namespace zeit_hooks {
std::function<void(bool)> Lampe;
}

namespace {

// Becomes null by itself once the socket is deleted, so a later request or reset can test it after
// deleteLater has taken effect.
QPointer<QTcpSocket> tsSocket;
std::string tsEmpfangen;

void tsLampe(bool gruen)
{
    // Calling an empty std::function would throw, so without a lamp the call is skipped.
    if (zeit_hooks::Lampe) core::Quiet([gruen] { zeit_hooks::Lampe(gruen); });
}

// The last Sunday of the month at 01:00 UTC: from day 24 one day on at a time until a Sunday.
double tsLetzterSonntag(int jahr, int monat)
{
    // March and October have 31 days, so the 25th to the 31st hold exactly one Sunday (Weekday 1).
    // In March 2024 the 25th is a Monday and the loop stops at the 31st. A shorter month could run
    // over into the next.
    double d = core::DateSerial(jahr, monat, 25);
    while (core::Weekday(d) != 1) d += 1;
    return d + 1.0 / 24.0;
}

std::vector<std::string> tsWoerter(const std::string& text)
{
    // Even an empty text gives one (empty) word, so callers may read w[0] unchecked. Two blanks in
    // a row give an empty word between them, and text after the tenth word is dropped.
    std::vector<std::string> w;
    size_t a = 0;
    while (w.size() < 10) {
        const size_t b = text.find(' ', a);
        w.push_back(text.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos) break;
        a = b + 1;
    }
    return w;
}

bool tsUhrzeit(const std::string& t, int& h, int& m, int& s)
{
    // The length is tested first so that the fixed positions exist; the digit check below keeps
    // std::stoi from throwing. A text of the wrong form leaves h, m and s untouched, while
    // 24:00:00 fills them and still returns false.
    if (t.size() != 8 || t[2] != ':' || t[5] != ':') return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (t[static_cast<size_t>(i)] < '0' || t[static_cast<size_t>(i)] > '9') return false;
    h = std::stoi(t.substr(0, 2));
    m = std::stoi(t.substr(3, 2));
    s = std::stoi(t.substr(6, 2));
    return h < 24 && m < 60 && s < 60;
}

// Sets the program's time of day to h:m:s (the date stays), and returns the correction text.
ZeitAuswertung tsStellen(int h, int m, int s, double jetzt)
{
    ZeitAuswertung a;
    a.zeitAntwort = true;
    // The day comes from jetzt and only the time from the answer, so callers compare the dates
    // beforehand. If jetzt is 10:00:00 and the answer 10:00:02, delta is 2 and is added to the
    // offset already in force.
    const double ziel = std::floor(jetzt) + core::TimeSerial(h, m, s);
    const double delta = (ziel - jetzt) * 86400.0;
    core::clock::SetOffsetSeconds(core::clock::OffsetSeconds() + delta);
    a.korrigiert = true;
    // Rounds down to hundredths, also below zero: 1.239 becomes 1.23, -1.231 becomes -1.24. The
    // offset itself took the unrounded delta.
    a.korrekturSekunden = std::floor(delta * 100.0) / 100.0;
    a.ergebnis = "Uhrzeit korrigiert um!" + core::Str(a.korrekturSekunden) + " sec";
    Padd2(a.ergebnis);
    return a;
}

}  // namespace

double SommerzeitBeginn(int jahr) { return tsLetzterSonntag(jahr, 3); }
double SommerzeitEnde(int jahr) { return tsLetzterSonntag(jahr, 10); }

double AtomZeit(const std::string& antwort, std::string& zeittext)
{
    double sek = 0;
    // The highest byte comes first: 00 01 51 80 (hex) gives 1, 337, then 86400. The cast keeps
    // bytes from 80 hex up positive where char is signed.
    for (size_t i = 0; i < 4 && i < antwort.size(); ++i) sek = sek * 256.0 + static_cast<uint8_t>(antwort[i]);
    // The protocol counts seconds from 1 January 1900, which is day 2 of the date serial; 86400
    // seconds therefore give 3.0, the 2nd of January.
    const double t = sek / 86400.0 + 2.0;
    const int jahr = core::Year(core::clock::Now());
    // The limits are UTC and are compared with t before any shift. The start belongs to summer
    // time and the end does not; the year is that of the program's clock, not of the answer.
    const double stunden = (SommerzeitBeginn(jahr) <= t && t < SommerzeitEnde(jahr)) ? 2.0 : 1.0;
    const double lokal = t + stunden / 24.0;
    zeittext = core::StrTrim(static_cast<int32_t>(core::Hour(lokal))) + ":" +
               core::StrTrim(static_cast<int32_t>(core::Minute(lokal))) + ":" +
               core::StrTrim(static_cast<int32_t>(core::Second(lokal)));
    return lokal;
}

ZeitAuswertung ZeitAntwortAuswerten(const std::string& antwort, double jetzt)
{
    ZeitAuswertung a;
    Zeitantwort = antwort;
    // Exactly four bytes are the time protocol's answer, whatever they hold.
    if (antwort.size() == 4) {
        std::string text;
        const double t = AtomZeit(antwort, text);
        Zeitantwort = text;
        if (core::Year(t) == core::Year(jetzt) && core::Day(t) == core::Day(jetzt) && core::Month(t) == core::Month(jetzt))
            return tsStellen(core::Hour(t), core::Minute(t), core::Second(t), jetzt);
        a.zeitAntwort = true;
        a.ergebnis = "Uhrzeit wegen falschem(?) Datum " + TTMMJJ(t) + " " + text + " nicht korrigiert!";
        Padd2(a.ergebnis);
        return a;
    }
    const std::vector<std::string> w = tsWoerter(antwort);
    if (Entwicklermodus[0]) Padd2("W1 Data: " + w[0]);
    // In "14 MAR 2024 10:20:30 MET" the words 0, 2, 3 and 4 are day, year, time and zone. The
    // prefix test also accepts longer zone names such as "METDST". The size check must come first,
    // as shorter answers have no w[4].
    if (w.size() >= 5 && w[4].compare(0, 3, "MET") == 0) {
        a.zeitAntwort = true;
        int h = 0, m = 0, s = 0;
        const bool uhr = tsUhrzeit(w[3], h, m, s);
        if (uhr && LValVorn(w[2]) == core::Year(jetzt) && LValVorn(w[0]) == core::Day(jetzt))
            return tsStellen(h, m, s, jetzt);
        a.ergebnis = "Uhrzeit nicht korrigiert!";
        Padd2(a.ergebnis);
        Padd2(antwort);
    }
    return a;
}

void ZeitAntwortVerarbeiten(const std::string& antwort)
{
    if (Entwicklermodus[0])
        core::Quiet([&] {
            const double jetzt = core::clock::Now();
            const core::DateParts p = core::SplitDate(jetzt);
            char datum[16];
            std::snprintf(datum, sizeof datum, "%02d-%02d-%04d", p.month, p.day, p.year);
            core::TextWriter w(Basispfad + "qv1data.dat", true);
            w.line(std::string(datum) + " " + ZeitHMS(jetzt) + ":" + antwort);
            w.commit();
        });
    ZeitAuswertung a;
    if (!antwort.empty()) {
        tsLampe(true);
        a = ZeitAntwortAuswerten(antwort, core::clock::Now());
    } else {
        // Drops the text of an earlier request, so that the box below reports a missing connection
        // instead of an old time.
        Zeitantwort.clear();
    }
    if (ZeitAnzeigen) {
        if (!Zeitantwort.empty())
            Hinweis("Zeit:" + Zeitantwort + CRLF + a.ergebnis, 0);
        else
            Hinweis("Keine Internetverbindung!", 0);
    }
    ZeitAnzeigen = 0;
}

void ZeitFehler()
{
    if (tsSocket) tsSocket->abort();
    tsLampe(false);
    for (int i = 1; i <= 3; ++i)
        if (!ZeitServer.empty() && ZeitServer == ZeitServerListe[static_cast<size_t>(i)]) {
            // Steps round the list: 1 to 2, 2 to 3, 3 to 1. Without the break the next pass would
            // match the server just chosen and move on again. If the next entry is empty, ZeitHost
            // falls back to entry 1.
            ZeitServer = ZeitServerListe[static_cast<size_t>(i % 3 + 1)];
            break;
        }
}

std::string ZeitHost()
{
    if (ZeitServer.empty()) ZeitServer = ZeitServerListe[1];
    return ZeitServer;
}

void GetAtomZeit(QObject* besitzer)
{
    Padd2("Hole Atomzeit");
    if (tsSocket) {
        // The signals are cut before abort, which could otherwise emit disconnected and have a
        // half-received answer judged.
        tsSocket->disconnect();
        tsSocket->abort();
        tsSocket->deleteLater();
    }
    tsEmpfangen.clear();
    const std::string host = ZeitHost();
    if (host.empty()) {
        ZeitFehler();
        if (ZeitAnzeigen) Hinweis("Keine Internetverbindung!", 0);
        ZeitAnzeigen = 0;
        return;
    }
    auto* s = new QTcpSocket(besitzer);
    tsSocket = s;
    QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
        const QByteArray b = s->readAll();
        tsEmpfangen.append(b.constData(), static_cast<size_t>(b.size()));
    });
    QObject::connect(s, &QTcpSocket::disconnected, s, [s] {
        const QByteArray rest = s->readAll();
        tsEmpfangen.append(rest.constData(), static_cast<size_t>(rest.size()));
        // The answer is copied and the shared buffer emptied before processing, so nothing of it
        // is left for a later request.
        const std::string antwort = tsEmpfangen;
        tsEmpfangen.clear();
        s->deleteLater();
        core::Step("GetAtomZeit", [&] { ZeitAntwortVerarbeiten(antwort); });
    });
    // A request the user asked for that reaches no server says so.
    const auto keineVerbindung = [] {
        if (ZeitAnzeigen) Hinweis("Keine Internetverbindung!", 0);
        ZeitAnzeigen = 0;
    };
    QObject::connect(s, &QTcpSocket::errorOccurred, s, [s, keineVerbindung](QAbstractSocket::SocketError e) {
        // The server closing the connection is the normal end of an answer; the disconnected
        // handler judges it.
        if (e == QAbstractSocket::RemoteHostClosedError) return;
        Padd2("WS1 " + s->errorString().toStdString());
        s->disconnect();
        s->deleteLater();
        ZeitFehler();
        keineVerbindung();
    });
    // A server that does not answer at all: given up after ten seconds.
    QTimer::singleShot(10000, s, [s, keineVerbindung] {
        // The ten seconds cover the whole request, so a server that sends but never closes is
        // given up too. With s as context the timer does nothing once the socket is deleted.
        if (s->state() == QAbstractSocket::UnconnectedState) return;
        Padd2("WS1 keine Antwort");
        s->disconnect();
        s->abort();
        s->deleteLater();
        ZeitFehler();
        keineVerbindung();
    });
    s->connectToHost(QString::fromStdString(host), ZeitPort);
}

void ResetTimeSync()
{
    if (tsSocket) {
        tsSocket->disconnect();
        tsSocket->abort();
        // Deleted at once and not by deleteLater, so this must not run inside one of the socket's
        // own handlers.
        delete tsSocket.data();
    }
    ZeitServer.clear();
    for (auto& s : ZeitServerListe) s.clear();
    Zeitantwort.clear();
    ZeitPort = 37;
    zeit_hooks::Lampe = nullptr;
    tsEmpfangen.clear();
}

}  // namespace tix

/*
 * Takes in network clients, logs them on by name and password, sends them the symbol table and
 * then passes each quote line on. Socket callbacks lead from verbindungsanfrage through daten and
 * nachricht to anmelden; the password check runs in a thread pool and comes back through the event
 * queue to anmeldungGeprueft, which sends the table and opens the client to DDEKURS_Change. The
 * per-client vectors share one index, so wachsen must enlarge them before a new slot is used.
 * Laden fills the fields from which C_verbinden_Click later takes its ports. Three timers refresh
 * the list, watch for missing quotes and close silent clients.
 */
#include "feeds/tcpserver/kurs_server.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/exit_request.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/password_hash.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/securities/wp_satz.h"
#include "feeds/tcpserver/server_settings.h"
#include "core/main_window_face.h"
#include "realtime/server_lines.h"

#include <QThread>

#include <algorithm>
#include <array>

namespace tix {

namespace {

// A single bit of Optionen: it is set with OR and tested with AND, so the other bits survive.
// Optionen 5 becomes 7, and 7 stays 7.
constexpr int32_t ksAktivMarke = 2;

std::string ksJetzt() { return ZeitHMS(core::clock::Now()); }

// The run-time error of a handler becomes one protocol line with its label.
template <typename F>
void ksSchritt(KursServer& s, const std::string& label, F&& fn)
{
    // The handlers run from Qt events, and an exception must not travel through Qt's event loop.
    // It ends here, so the rest of fn is skipped but the server goes on with the next event.
    try {
        fn();
    } catch (const core::RuntimeError& e) {
        s.lprot_additem(label + e.text());
    } catch (const std::exception& e) {
        s.lprot_additem(label + e.what());
    }
}

int32_t ksPort(const std::string& text)
{
    // The leading digits of the field; a text without digits gives port 0.
    int64_t p = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        p = p * 10 + (text[i] - '0');
        // Stops the value before it can overflow: "1234567" ends after six digits as 123456. The
        // result is at most 999999, so the cast below loses nothing, but it can lie above the port
        // range of 65535.
        if (p > 99999) break;
    }
    return static_cast<int32_t>(p);
}

// Pads to two digits so that dated file names sort by day: 7 gives "07", 12 stays "12".
std::string ksZweistellig(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// Binds the socket callbacks to this object and wires the timers, but starts neither; Laden starts
// the timers and C_verbinden_Click the listening. The callbacks hold a plain this, so the server
// has to outlive any event of its socket layers.
KursServer::KursServer(std::unique_ptr<KursSocketSchicht> kurse, std::unique_ptr<KursSocketSchicht> signale)
    : kurse_(std::move(kurse)), signale_(std::move(signale))
{
    KursSocketSchicht::Rueckrufe r;
    r.Verbindungsanfrage = [this](int32_t a, const std::string& adr) {
        ksSchritt(*this, "f: ws1_ConReq", [&] { verbindungsanfrage(a, adr); });
    };
    r.Daten = [this](int16_t i, const std::string& b) { ksSchritt(*this, "f: ws1_DataArrival", [&] { daten(i, b); }); };
    r.PartnerZu = [this](int16_t i) {
        try {
            partnerZu(i);
        } catch (const core::RuntimeError& e) {
            Padd2("f: ws1_close" + e.text());
        }
    };
    r.Fehler = [this](int16_t i, const std::string& t) { lprot_additem("F: w1(" + std::to_string(i) + ")_error" + t); };
    kurse_->SetzeRueckrufe(std::move(r));
    // The signal side sets only the connection request and the error callback; data and closes on
    // that port reach no handler of this class.
    KursSocketSchicht::Rueckrufe rs;
    rs.Verbindungsanfrage = [this](int32_t a, const std::string&) {
        ksSchritt(*this, "F: ws2_ConnReq ", [&] { signalAnfrage(a); });
    };
    rs.Fehler = [this](int16_t i, const std::string& t) { lprot_additem("F: w2(" + std::to_string(i) + ")_error" + t); };
    signale_->SetzeRueckrufe(std::move(rs));
    timer1_.setInterval(30000);
    timer2_.setInterval(30000);
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(&timer2_, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    fristTimer_.setInterval(1000);
    connect(&fristTimer_, &QTimer::timeout, this, [this] { AnmeldefristPruefen(); });
    // The checks leave a processor to the window thread, which serves the clients meanwhile.
    pruefer_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    // Slot 0 exists from the start, because the loops over 0..n_ read the vectors even while no
    // client has ever connected.
    wachsen(0);
}

// Checks still queued are dropped and running ones are waited for, since a worker uses this to
// post its result. The destructor can therefore block for as long as a running password check
// takes.
KursServer::~KursServer()
{
    pruefer_.clear();
    pruefer_.waitForDone();
}

// Gives the parallel vectors n + 1 entries, so that index n is valid: wachsen(3) leaves slots 0 to
// 3. It also shrinks, as Laden uses it with 0. A new per-client vector has to be resized here too.
// Resizing can move the entries, so no reference into them may be held across a call.
void KursServer::wachsen(int16_t n)
{
    const auto g = static_cast<std::size_t>(n) + 1;
    saetze_.resize(g);
    empfang_.resize(g);
    gesendet_.resize(g, 0);
    wartetAufId_.resize(g, false);
    angenommenTick_.resize(g, 0);
    generation_.resize(g, 0);
    pruefung_.resize(g, false);
    wartend_.resize(g);
}

void KursServer::Laden()
{
    AlarmKlick(true);
    if (Entwicklermodus[0] != 0) {
        const double d = core::clock::Date();
        // The date is padded to eight digits: 7 March 2024 gives "P20240307.log".
        protokollDateiOeffnen("P" + std::to_string(core::Year(d)) + ksZweistellig(core::Month(d)) +
                              ksZweistellig(core::Day(d)) + ".log");
    }
    // Back to slot 0 alone. The counters are reset together with the vectors, because an n_ larger
    // than the vectors would make the loops read past their end.
    wachsen(0);
    n_ = m_ = 0;
    Felder.PwSignale = TCPSignalPasswort;
    core::Quiet([&] { EigeneIP = kurse_->EigeneAdresse(); });
    Felder.TickerArt = TCPTickerArt;
    Felder.KursServerAn = TCPKursServerAn != 0;
    Felder.KurseSichtbar = TCPKurseSichtbar != 0;
    Felder.SignalServerAn = TCPSignalServerAn != 0;
    Felder.PortKurse = TCPKursPort;
    Felder.PortSignale = TCPSignalPort;
    Felder.TabAusAktiv = TCPTabAusAktiv != 0;
    const ServerZugang z = LiesServerZugang();
    Felder.Adresse = z.adresse;
    // A defect in the access data is only reported here; the load goes on. anmelden reads the data
    // again at a log-on, so this message does not fix the state for the session.
    if (!z.mangel.empty()) lprot_additem(z.mangel + " - niemand wird zugelassen");
    LadeUsers();
    timer1_.start();
    timer2_.start();
    fristTimer_.start();
}

// Stops the timers and the writing to the protocol file. Sockets are not closed here; that is the
// work of Command5_Click.
void KursServer::Entladen()
{
    timer1_.stop();
    timer2_.stop();
    fristTimer_.stop();
    protDatei_.clear();
}

// Sets the file that lprot_additem appends to. The name is cleared first and taken over only after
// an empty append has succeeded, so a file that cannot be written leaves file logging off instead
// of failing at each line.
void KursServer::protokollDateiOeffnen(const std::string& name)
{
    protDatei_.clear();
    core::Quiet([&] {
        core::fs::AppendBytes(name, "");
        protDatei_ = name;
    });
}

// Puts one line into the program log, the visible list and, when one is open, the protocol file.
// The error handlers report through this method, so the two outside writes run under core::Quiet
// and the list entry does not depend on them. The list grows until ProtokollLeeren empties it.
void KursServer::lprot_additem(const std::string& text)
{
    core::Quiet([&] { Padd2(text); });
    const std::string zeile = ksJetzt() + " " + text;
    Lprot.push_back(zeile);
    if (!protDatei_.empty()) core::Quiet([&] { core::fs::AppendBytes(protDatei_, core::Utf8ToCp1252(zeile) + "\r\n"); });
}

void KursServer::Save()
{
    const double d = core::clock::Date();
    protokollDateiOeffnen("P" + std::to_string(core::Year(d)) + std::to_string(core::Month(d)) +
                          std::to_string(core::Day(d)) + ".log");
}

// ---- users

namespace {
// A user name a line, each at most a login line's length, for as many users as the server counts.
constexpr std::size_t kBenutzerBytes = std::size_t{32767} * (256 + 2);
}  // namespace

// Works in two separate steps: create the file with the start users if it is absent, then read it.
// DateiDa answers -1 for a file that is there, hence the comparisons with -1.
void KursServer::LadeUsers()
{
    const auto fehler = [this](const core::RuntimeError& e) {
        lprot_additem("Fehler LadeUsers " + e.text());
        return std::string();
    };
    core::StepWith(fehler, [&] {
        if (DateiDa(ServerBenutzerDatei) != -1) core::WriteLines(ServerBenutzerDatei, ServerStartBenutzer);
    });
    // Still absent, so the write above failed and has been reported; the list in memory stays as
    // it was.
    if (DateiDa(ServerBenutzerDatei) != -1) return;
    core::StepWith(fehler, [&] {
        // The byte limit works out to 32767 * 258 = 8453886. A file above it is still read as far
        // as the reader delivers lines, because only a failure other than tooLarge raises the
        // error below.
        core::Lesebericht in(ServerBenutzerDatei, kBenutzerBytes);
        if (!in.Leser().ok() && !in.Leser().tooLarge()) core::raiseError(core::err::DateiNichtGefunden);
        // The names are gathered in a local list and moved into benutzer_ at the end, so a read
        // that fails halfway leaves the previous users in force.
        std::vector<std::string> neu;
        std::string f;
        while (in.Text(f))
            if (in.Genommen()) neu.push_back(f);
        LeseberichtMelden(in, "Benutzer des Kursservers", LeseFolge::ZeilenUebergangen);
        benutzer_ = std::move(neu);
    });
}

// Compares without regard to case and ignores what follows a slash or a dot, logging the cut part.
// "meier.5/1" loses "1" at the slash, then "5" at the dot, and is looked up as "MEIER". An error
// counts as not found, because ok is set only on a match.
bool KursServer::CheckUser(const std::string& name)
{
    bool ok = false;
    core::StepWith(
        [this](const core::RuntimeError& e) {
            lprot_additem("Fehler CheckUser " + e.text());
            return std::string();
        },
        [&] {
            std::string u = core::Cp1252Upper(name);
            if (const auto p = u.find('/'); p != std::string::npos) {
                lprot_additem("Extra:" + u.substr(p + 1));
                u.erase(p);
            }
            if (const auto p = u.find('.'); p != std::string::npos) {
                lprot_additem("Extra:" + u.substr(p + 1));
                u.erase(p);
            }
            for (const std::string& b : benutzer_)
                if (core::Cp1252Upper(b) == u) {
                    ok = true;
                    break;
                }
        });
    return ok;
}

void KursServer::UserVerwalten()
{
    ZeigeText(ServerBenutzerDatei);
    if (Frage("Wenn fertig mit Editieren bitte OK drücken", 0, nullptr, 0, 1) == kAntwortJa) LadeUsers();
}

// ---- settings frame

void KursServer::EinstellungenKnopf()
{
    // One button with two meanings: the first click only opens the frame, the second takes the
    // fields over and closes it. TabAusAktiv is absent from the copying below because
    // TabAusAktivKlick writes its global at once.
    if (!einstellungenOffen_) {
        einstellungenOffen_ = true;
        return;
    }
    TCPTickerArt = Felder.TickerArt;
    TCPKursServerAn = Felder.KursServerAn ? 1 : 0;
    TCPKurseSichtbar = Felder.KurseSichtbar ? 1 : 0;
    TCPSignalServerAn = Felder.SignalServerAn ? 1 : 0;
    TCPKursPort = Felder.PortKurse;
    TCPSignalPort = Felder.PortSignale;
    TCPSignalPasswort = Felder.PwSignale;
    // The server's own address and password live in the owner-only LorServer.pw.
    ServerZugang z = LiesServerZugang();
    const bool neuesPw = !Felder.NeuesPasswort.empty();
    // The access file is rewritten only when the address or the password has changed. As z was
    // just read from it, an empty password field carries the stored hash over unchanged. A new
    // address takes effect at the next C_verbinden_Click, which reads it from the file.
    if (neuesPw || z.adresse != Felder.Adresse) {
        z.adresse = Felder.Adresse;
        if (neuesPw) z.hash = core::PasswortHash(Felder.NeuesPasswort);
        ksSchritt(*this, "Fehler LorServer.pw ", [&] { SchreibServerZugang(z); });
    }
    // The typed password is not kept in the fields, whether or not the file could be written.
    Felder.NeuesPasswort.clear();
    einstellungenOffen_ = false;
}

void KursServer::AlleHaekchenAktivieren()
{
    for (int16_t i = 1; i <= WPAnzahl[0] && static_cast<std::size_t>(i) < WPTabelle.size(); ++i)
        WPTabelle[static_cast<std::size_t>(i)].Optionen |= ksAktivMarke;
    Hinweis("Alle Wertpapiere wurden aktiviert", 0);
}

void KursServer::AlarmKlick(bool an)
{
    Schalter.Alarm = an;
    // The seconds field becomes milliseconds, "60" giving 60000. Zero means no alarm, which is
    // what Timer2_Timer tests. The text is read only here, so a changed field counts from the next
    // call.
    schwelleMs_ = an ? static_cast<int32_t>(core::Val(Schalter.AlarmSekunden) * 1000.0) : 0;
}

void KursServer::TabAusAktivKlick(bool an)
{
    Felder.TabAusAktiv = an;
    TCPTabAusAktiv = an ? 1 : 0;
}

void KursServer::KurseSichtbarKlick(bool an) { Felder.KurseSichtbar = an; }

// ---- activation

void KursServer::C_verbinden_Click()
{
    if (TCPKursServerAn == 0) return;
    // Each step catches its own run-time error, so a failing one does not keep the later ones from
    // running; without an own address, for instance, the ports are still opened.
    const auto schritt = [this](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const core::RuntimeError& e) {
            Fehlerliste.push_back(e.text());
        }
    };
    // Start of the three seconds in which DDEKURS_Change may hold back the first line.
    schritt([&] { aktivZeit_ = core::clock::Timer(); });
    schritt([&] { EigeneIP = kurse_->EigeneAdresse(); });
    // Has to come before the table is built: it closes old sockets and empties tabelle_, without
    // which SendeTabelle would keep the cached table.
    schritt([&] { Command5_Click(); });
    schritt([&] {
        SendeTabelle(-1);
        zeig();
    });
    const std::string adresse = ServerAdresse(LiesServerZugang());
    // A port that cannot be bound also goes into the protocol and the program log: at start-up
    // the window is hidden, and the error list alone would keep the failure from the user.
    const auto fehlschlag = [this](const std::string& port, const std::string& f) {
        Fehlerliste.push_back(f);
        lprot_additem("F: TCP-Server Port " + port + ": " + f);
    };
    schritt([&] {
        std::string f;
        if (!kurse_->Lauschen(adresse, ksPort(Felder.PortKurse), f)) fehlschlag(Felder.PortKurse, f);
    });
    schritt([&] {
        std::string f;
        // Compared as numbers, not as text, so "5000" and " 5000" count as the same port. The
        // quote port has been opened by then and keeps it.
        if (ksPort(Felder.PortSignale) == ksPort(Felder.PortKurse))
            fehlschlag(Felder.PortSignale, "Port Signale gleich Port Kurse - Signal-Port nicht geöffnet");
        else if (!signale_->Lauschen(adresse, ksPort(Felder.PortSignale), f))
            fehlschlag(Felder.PortSignale, f);
    });
    schritt([&] {
        zeig();
        Farbe = Rahmenfarbe::Gruen;
    });
}

void KursServer::Command5_Click()
{
    ksSchritt(*this, "F: c5_click", [&] {
        tabelle_.clear();
        Tabellenliste.clear();
        // Closes the slots but keeps n_ and the client records, so the slots can be reused. A
        // record may still say logged on afterwards, which is why distribution also asks for the
        // socket state.
        for (int16_t k = 0; k <= n_; ++k)
            if (kurse_->Zustand(k) != sock::Geschlossen) kurse_->Schliessen(k);
        for (int16_t k = 0; k <= m_; ++k)
            if (signale_->Zustand(k) != sock::Geschlossen) signale_->Schliessen(k);
        Farbe = Rahmenfarbe::Grau;
    });
}

// ---- the table

void KursServer::SendeTabelle(int16_t socket)
{
    ksSchritt(*this, "f: sendetabelle ", [&] {
        if (tabelle_.empty()) {
            Tabellenliste.clear();
            const int16_t n = WPAnzahl[0];
            // Maps the index of a security to its 1-based place in the table, 0 meaning not
            // listed. If the second of three securities has no ticker, entries 1 to 3 become 1, 0,
            // 2.
            TabellenNr.assign(static_cast<std::size_t>(n) + 1, 0);
            std::vector<std::string> ticker;
            for (int16_t i = 1; i <= n; ++i) {
                const WPSatz& w = WPTabelle[static_cast<std::size_t>(i)];
                const std::string t = core::RTrim(w.LorbaneTicker);
                if (t.empty() || t[0] == '\0') continue;
                if (TCPTabAusAktiv != 0 && (w.Optionen & ksAktivMarke) == 0) continue;
                ticker.push_back(t);
                Tabellenliste.push_back(core::StrTrim(static_cast<int32_t>(i)) + t + "(" + WPOrdner[static_cast<std::size_t>(i)] + ")");
                TabellenNr[static_cast<std::size_t>(i)] = static_cast<int16_t>(ticker.size());
            }
            tabelle_ = formats::KursportTabelle(ticker);
        }
        if (socket < 0) return;
        if (kurse_->Zustand(socket) == sock::Verbunden) senden(socket, tabelle_);
    });
}

// ---- connection requests

void KursServer::satzSetzen(int16_t idx, const std::string& adresse)
{
    TCPVerbindungSatz& s = saetze_[static_cast<std::size_t>(idx)];
    s.Benutzer = "?";
    s.IP = adresse;
    s.Angemeldet = 0;
    s.Zeit = ksJetzt();
    ++generation_[static_cast<std::size_t>(idx)];
    empfang_[static_cast<std::size_t>(idx)].Leeren();
    wartetAufId_[static_cast<std::size_t>(idx)] = false;
    pruefung_[static_cast<std::size_t>(idx)] = false;
    wartend_[static_cast<std::size_t>(idx)].clear();
    angenommenTick_[static_cast<std::size_t>(idx)] = core::clock::TickCount();
    lprot_additem("IP:" + adresse);
}

void KursServer::verbindungsanfrage(int32_t anfrage, const std::string& adresse)
{
    lprot_additem("Conn.Request");
    if (EndeAngefordert()) {
        // The program ends: no new client.
        kurse_->Verwerfen(anfrage);
        return;
    }
    int16_t doppelt = 0;
    // The two configured addresses may connect any number of times, so the search for a duplicate
    // is skipped for them.
    if (!adresse.empty() && (adresse == Schalter.MultiIp1 || adresse == Schalter.MultiIp2)) {
        lprot_additem("Multi-IP" + adresse);
    } else {
        // Only a logged-on client that has not closed holds its address (also while its close
        // waits to be handled): silent local connections must not lock the real clients out.
        for (int16_t k = 1; k <= n_ && doppelt == 0; ++k)
            if (kurse_->Zustand(k) == sock::Verbunden && saetze_[static_cast<std::size_t>(k)].Angemeldet == 1 &&
                kurse_->EntfernteAdresse(k) == adresse && kurse_->NochOffen(k))
                doppelt = k;
    }
    if (doppelt != 0) {
        const std::string& b = saetze_[static_cast<std::size_t>(doppelt)].Benutzer;
        // A second connection from a logged-on address is refused unless AlleIps is set; then it
        // is only noted in the protocol and goes on like any other.
        if (!Schalter.AlleIps) {
            lprot_additem("Doppelte IP " + b + " - kein User-Request möglich");
            kurse_->Verwerfen(anfrage);
            return;
        }
        lprot_additem("Doppelte IP " + b + " - toleriert");
    }
    int16_t gewaehlt = 0;
    for (int16_t k = 1; k <= n_ && gewaehlt == 0; ++k) {
        const int16_t alt = kurse_->Zustand(k);
        // Only slots that are closed, closing from the far side or failed can be reused. The
        // lowest one is taken, and the vectors grow only if none is left.
        if (alt != sock::Geschlossen && alt != sock::PartnerSchliesst && alt != sock::Fehler) continue;
        // Nothing waits for a socket here: one that does not close at once is passed over.
        kurse_->Schliessen(k);
        if (kurse_->Zustand(k) != sock::Geschlossen) {
            lprot_additem(core::Str(k) + "Läßt nicht closen :" + SocketLogName(alt) + "(->)" +
                          SocketLogName(kurse_->Zustand(k)));
            continue;
        }
        gewaehlt = k;
    }
    if (gewaehlt == 0) {
        if (n_ >= kMaxServerSockets) {
            lprot_additem("Kein Socket mehr frei - Anfrage" + core::Str(anfrage) + " abgelehnt");
            kurse_->Verwerfen(anfrage);
            return;
        }
        // n_ is raised and the vectors enlarged before the slot is touched; Annehmen and
        // satzSetzen below work with this index.
        wachsen(++n_);
        Anfrageliste.push_back("C.REQ" + core::Str(anfrage));
        gewaehlt = n_;
    }
    if (Schalter.Udp) {
        // The datagram protocol takes no connection on.
        kurse_->Verwerfen(anfrage);
        satzSetzen(gewaehlt, adresse);
        return;
    }
    kurse_->Annehmen(gewaehlt, anfrage);
    // Must precede the question to the client, because it empties the receive state and starts a
    // new generation that the answer will be counted under.
    satzSetzen(gewaehlt, adresse);
    // A taken request is connected at once; a client that is gone again already is not asked
    // (its close comes as an event of its own).
    if (kurse_->Zustand(gewaehlt) != sock::Verbunden) return;
    gesendet_[static_cast<std::size_t>(gewaehlt)] = 0;
    // The time to answer counts from the question.
    angenommenTick_[static_cast<std::size_t>(gewaehlt)] = core::clock::TickCount();
    senden(gewaehlt, formats::kKursportUser);
}

void KursServer::signalAnfrage(int32_t anfrage)
{
    zeig();
    if (m_ >= kMaxServerSockets) {
        lprot_additem("Kein Signal-Socket mehr frei - Anfrage" + core::Str(anfrage) + " abgelehnt");
        signale_->Verwerfen(anfrage);
        return;
    }
    ++m_;
    Anfrageliste.push_back("C.REQ" + core::Str(anfrage));
    // Signal clients get an index of their own counted by m_. They have no record in the vectors,
    // which belong to the quote port.
    signale_->Annehmen(m_, anfrage);
}

// ---- receiving

std::string KursServer::rahmen(const std::string& text) const
{
    return formats::KursportRahmen(core::Utf8ToCp1252(text), !Schalter.KeineRahmen);
}

// Returns quietly when the client was closed for its backlog, so a caller that goes on with the
// socket must look at its state again. A refused send raises an error, which ends the calling
// handler's step.
void KursServer::senden(int16_t idx, const std::string& text)
{
    if (gestaut(idx)) return;
    if (!kurse_->Senden(idx, rahmen(text))) core::raiseError(core::err::UngueltigerAufruf);
}

// More than a question: at the limit it closes the client and returns true. With 524287 bytes
// waiting the client stays, with 524288 it goes.
bool KursServer::gestaut(int16_t idx)
{
    const int64_t offen = kurse_->Unversandt(idx);
    if (offen < kSendestauBytes) return false;
    lprot_additem("socket " + core::Str(idx) + " liest nicht:" + core::Str(static_cast<double>(offen)) +
                  " Bytes unversandt - Verbindung getrennt");
    schliesseMitZeile(idx);
    return true;
}

void KursServer::daten(int16_t idx, const std::string& bytes)
{
    if (idx < 1 || idx > n_) return;
    // The receiver belongs to the slot because a message can arrive in several pieces; what is
    // incomplete waits in it for the next call.
    auto& e = empfang_[static_cast<std::size_t>(idx)];
    const auto stuecke = Schalter.KeineRahmen ? e.EmpfangenOhneRahmen(bytes) : e.Empfangen(bytes, true);
    for (const formats::KursportStueck& st : stuecke) {
        if (st.art == formats::KursportStueck::Art::ZuLang)
            lprot_additem("D" + core::Str(idx) + ": Rahmen zu lang, verworfen (" + core::Str(static_cast<double>(st.laenge)) + " Bytes)");
        if (st.art != formats::KursportStueck::Art::Nachricht) continue;
        // A message closed for stops the arrival: the rest is not for a closed socket.
        if (kurse_->Zustand(idx) != sock::Verbunden) break;
        nachricht(idx, core::Cp1252ToUtf8(st.text));
    }
}

void KursServer::nachricht(int16_t idx, const std::string& text)
{
    // Comes before anything else, so that messages stay in order. The waiting text is stored
    // untouched and passes through this method again once the check is back.
    if (pruefung_[static_cast<std::size_t>(idx)]) {
        // The log-on before it is being checked: this one follows when the check is back.
        auto& w = wartend_[static_cast<std::size_t>(idx)];
        if (w.size() >= kWartendeNachrichten) {
            lprot_additem("socket " + core::Str(idx) + " sendet während der Anmeldung zu viel - Verbindung getrennt");
            schliesseMitZeile(idx);
            return;
        }
        w.push_back(text);
        return;
    }
    std::string passwort;
    // The password never reaches a log: the message is logged and read without it.
    const std::string ohne = PasswortHerausnehmen(text, passwort);
    // What a client sends reaches the log cut, however long it is.
    lprot_additem("D" + core::Str(idx) + ":" + AussenText(ohne) + " " + kurse_->EntfernteAdresse(idx));
    if (wartetAufId_[static_cast<std::size_t>(idx)]) {
        // The answer to "!;ID" names the client; it is no login.
        wartetAufId_[static_cast<std::size_t>(idx)] = false;
        lprot_additem("Identifikation" + core::Str(idx) + ": " + AussenText(ohne));
        return;
    }
    // Reduces the message to an upper-case name or command: "user=meier.v2" becomes "USER=MEIER",
    // read as command USER with value MEIER. A message without an equals sign is taken whole as
    // the name, so "meier" logs on the same way.
    std::string t = ohne;
    if (const auto p = t.find('.'); p != std::string::npos) t.erase(p);
    if (const auto p = t.find('/'); p != std::string::npos) t.erase(p);
    t = core::Cp1252Upper(t);
    const auto gleich = t.find('=');
    if (gleich == std::string::npos) {
        anmelden(idx, t, passwort);
        return;
    }
    const std::string befehl = t.substr(0, gleich);
    const std::string wert = t.substr(gleich + 1);
    if (befehl == "USER" || befehl == "TTUSER") {
        anmelden(idx, wert, passwort);
        return;
    }
    lprot_additem("unbekannter Befehl " + AussenText(befehl + "=" + wert));
    schliesseMitZeile(idx);
}

void KursServer::schliesseMitZeile(int16_t idx)
{
    // Logged off before the socket is closed, so the record no longer admits the client to
    // distribution. The name stays in the record for the list.
    saetze_[static_cast<std::size_t>(idx)].Angemeldet = 0;
    kurse_->Schliessen(idx);
    lprot_additem("socket " + core::Str(idx) + " closed");
}

void KursServer::anmelden(int16_t idx, const std::string& name, const std::string& passwort)
{
    // A name of the user file and the server's password: a name alone admits nobody. The
    // password file is read as it is now, so a mode mended counts from the next login.
    std::string hash;
    if (CheckUser(name)) {
        const ServerZugang z = LiesServerZugang();
        if (!z.mangel.empty()) lprot_additem(z.mangel + " - niemand wird zugelassen");
        hash = z.HashZuNutzen();
    }
    // An unknown name or a missing hash goes straight to the refusal, without a worker.
    // anmeldungGeprueft then runs inside this call and closes the socket before it returns.
    if (hash.empty()) {
        anmeldungGeprueft(idx, generation_[static_cast<std::size_t>(idx)], name, false);
        return;
    }
    // The check takes a quarter of a second by design: it runs on a worker, and the window
    // thread serves the other clients meanwhile. Its result comes back as an event.
    pruefung_[static_cast<std::size_t>(idx)] = true;
    ++offenePruefungen_;
    const uint32_t generation = generation_[static_cast<std::size_t>(idx)];
    // The worker gets copies of all it needs and touches no member; the members belong to the
    // window thread. The queued call brings the result back there, so no lock is needed.
    pruefer_.start([this, idx, generation, name, passwort, hash] {
        const bool ok = core::PasswortPruefen(passwort, hash);
        QMetaObject::invokeMethod(
            this,
            [this, idx, generation, name, ok] {
                --offenePruefungen_;
                ksSchritt(*this, "f: ws1_DataArrival", [&] { anmeldungGeprueft(idx, generation, name, ok); });
            },
            Qt::QueuedConnection);
    });
}

void KursServer::anmeldungGeprueft(int16_t idx, uint32_t generation, const std::string& name, bool ok)
{
    // A client gone meanwhile (its socket closed, or taken by another client) is not logged on.
    if (idx > n_ || generation_[static_cast<std::size_t>(idx)] != generation) return;
    pruefung_[static_cast<std::size_t>(idx)] = false;
    if (kurse_->Zustand(idx) != sock::Verbunden) {
        wartend_[static_cast<std::size_t>(idx)].clear();
        return;
    }
    if (!ok) {
        lprot_additem("USER " + AussenText(name) + " = ??");
        wartend_[static_cast<std::size_t>(idx)].clear();
        schliesseMitZeile(idx);
        return;
    }
    lprot_additem("USER " + name + " = OK");
    // A client that logs on again while logged on gets no second table.
    if (saetze_[static_cast<std::size_t>(idx)].Angemeldet == 0) {
        lprot_additem(core::Str(idx) + " Sende Tabelle");
        SendeTabelle(idx);
        // Sending the table can close the client through gestaut, so the state is checked again
        // before it is marked as logged on.
        if (kurse_->Zustand(idx) != sock::Verbunden) {
            wartend_[static_cast<std::size_t>(idx)].clear();
            return;
        }
    }
    TCPVerbindungSatz& s = saetze_[static_cast<std::size_t>(idx)];
    // Set only after the table has gone out, so a client gets the table before its first quote
    // line.
    s.Angemeldet = 1;
    s.Benutzer = name;
    wartendeAbarbeiten(idx);
}

void KursServer::wartendeAbarbeiten(int16_t idx)
{
    auto& w = wartend_[static_cast<std::size_t>(idx)];
    // A waiting message may itself start a new check or close the socket. In the first case the
    // loop stops and the rest keeps waiting in order; in the second the rest is dropped.
    while (!w.empty() && !pruefung_[static_cast<std::size_t>(idx)] && kurse_->Zustand(idx) == sock::Verbunden) {
        const std::string t = std::move(w.front());
        w.pop_front();
        nachricht(idx, t);
    }
    if (kurse_->Zustand(idx) != sock::Verbunden) w.clear();
}

void KursServer::partnerZu(int16_t idx)
{
    if (idx < 1 || idx > n_) return;
    // The list is refreshed before the close, so it still shows the state the far side left
    // behind. A running check is not cancelled: its result finds the socket not connected, or a
    // newer generation, and ends there.
    zeig();
    kurse_->Schliessen(idx);
    saetze_[static_cast<std::size_t>(idx)].Angemeldet = 0;
    wartend_[static_cast<std::size_t>(idx)].clear();
    lprot_additem("WS" + std::to_string(idx) + " Closed=" + saetze_[static_cast<std::size_t>(idx)].Benutzer + " S:" +
                  SocketLogName(kurse_->Zustand(idx)));
}

// ---- distribution, heartbeat, list

void KursServer::DDEKURS_Change(const std::string& zeile)
{
    // Stored before any test, so the display also gets a line that is held back below.
    DDEKURS = zeile;
    ksSchritt(*this, "F: DDEKURS_Change", [&] {
        // Framed once and sent unchanged to each client, not rebuilt in the loop.
        const std::string nachricht = rahmen(zeile);
        // Holds back the very first line if it comes within three seconds of activation: activated
        // at 36000.0, a line at 36001.5 is dropped. ersteZeile_ stays 1 afterwards, so this
        // happens at most once per server object.
        if (ersteZeile_ == 0 && core::clock::Timer() - aktivZeit_ < 3.0) {
            ersteZeile_ = 1;
            Fehlerliste.push_back("Startwert unterdrückt");
            return;
        }
        ersteZeile_ = 1;
        for (int16_t k = 0; k <= n_; ++k) {
            if (saetze_[static_cast<std::size_t>(k)].Angemeldet != 1 || kurse_->Zustand(k) != sock::Verbunden) continue;
            // A client that is stuck or refuses the line is passed over without an error, so it
            // cannot keep the line from those after it.
            if (gestaut(k) || !kurse_->Senden(k, nachricht)) continue;
            ++gesendet_[static_cast<std::size_t>(k)];
        }
        letzteZeile_ = core::clock::TickCount();
    });
}

void KursServer::Timer2_Timer()
{
    ksSchritt(*this, " F: T2_timer", [&] {
        if (n_ == 0) return;
        // Unsigned subtraction stays right when the tick counter wraps. Silence of up to ten
        // seconds does nothing; as the timer runs every 30 seconds, heartbeat and alarm come with
        // that delay.
        const uint32_t still = core::clock::TickCount() - letzteZeile_;
        if (still <= 10000) return;
        if (Schalter.Heartbeats) {
            for (int16_t k = 0; k <= n_; ++k) {
                // Heartbeats go to connected clients whether or not they are logged on, and they
                // do not count in gesendet_.
                if (kurse_->Zustand(k) != sock::Verbunden || gestaut(k)) continue;
                kurse_->Senden(k, rahmen(formats::kKursportHerzschlag));
            }
        }
        // The time of the last line stays, so the alarm repeats while the quotes stay away.
        if (schwelleMs_ != 0 && still > static_cast<uint32_t>(schwelleMs_)) {
            lprot_additem("Kursausfallalarm" + core::Str(static_cast<double>(still) / 1000.0));
            if (timer_hooks::SpieleKlang) timer_hooks::SpieleKlang("qv1.wav");
        }
    });
}

void KursServer::AnmeldefristPruefen()
{
    ksSchritt(*this, "F: Anmeldefrist ", [&] {
        const uint32_t jetzt = core::clock::TickCount();
        for (int16_t k = 1; k <= n_; ++k) {
            // A client whose log-on is being checked has answered in time.
            if (saetze_[static_cast<std::size_t>(k)].Angemeldet != 0 || pruefung_[static_cast<std::size_t>(k)] ||
                kurse_->Zustand(k) != sock::Verbunden)
                continue;
            // Asked at 10000, a client passes at 14900 (4900 ms) and is closed by the check at
            // 15900, so the limit is really five to about six seconds. Across a counter wrap,
            // 4294967000 to 4704 still gives 5000.
            if (jetzt - angenommenTick_[static_cast<std::size_t>(k)] < kAnmeldeFristMs) continue;
            lprot_additem("socket " + core::Str(k) + " ohne Anmeldung nach " + core::Str(static_cast<int32_t>(kAnmeldeFristMs / 1000)) +
                          " s");
            schliesseMitZeile(k);
        }
    });
}

void KursServer::Timer1_Timer()
{
    if (n_ > 0) zeig();
}

void KursServer::zeig()
{
    ksSchritt(*this, "F: zeig", [&] {
        Verbindungsliste.clear();
        std::array<int32_t, 10> anzahl{};
        for (int16_t k = 0; k <= n_; ++k) {
            const int16_t z = kurse_->Zustand(k);
            // The range test guards the array of ten counters; a state outside 0 to 9 is listed
            // but not summed.
            if (z >= 0 && z <= 9) ++anzahl[static_cast<std::size_t>(z)];
            Verbindungsliste.push_back(core::Str(k) + " " + SocketListName(z) + " " + kurse_->EntfernteAdresse(k) +
                                       " U=" + saetze_[static_cast<std::size_t>(k)].Benutzer + " D=" +
                                       core::Str(gesendet_[static_cast<std::size_t>(k)]));
        }
        for (int16_t z = 0; z <= 9; ++z)
            if (anzahl[static_cast<std::size_t>(z)] > 0)
                Verbindungsliste.push_back("Summe " + SocketListName(z) + " =" + core::Str(anzahl[static_cast<std::size_t>(z)]));
    });
}

void KursServer::GetIPs()
{
    ksSchritt(*this, "f: getip", [&] {
        for (int16_t k = 0; k <= n_; ++k) {
            const int16_t z = kurse_->Zustand(k);
            if (z == sock::Geschlossen || z == sock::Lauscht || z == sock::Anstehend || z == sock::PartnerSchliesst)
                continue;
            Statuszeile = "GETIP von " + core::Str(k);
            // Marked before the question is sent, so that the client's next message is read as the
            // identification and not as a log-on.
            wartetAufId_[static_cast<std::size_t>(k)] = true;
            senden(k, formats::kKursportId);
        }
    });
}

void KursServer::GetUserIDs()
{
    ksSchritt(*this, "f: getuserip", [&] {
        for (int16_t k = 0; k <= n_; ++k) {
            const int16_t z = kurse_->Zustand(k);
            if (z == sock::Geschlossen || z == sock::Lauscht || z == sock::Anstehend || z == sock::PartnerSchliesst)
                continue;
            Statuszeile = "GETUSER von " + core::Str(k);
            // No mark is set here, unlike in GetIPs: the answer goes through nachricht as an
            // ordinary log-on. A client already logged on is checked again and closed if the check
            // fails.
            senden(k, formats::kKursportUser);
        }
    });
}

void KursServer::CloseNichtVerbunden()
{
    // Starts at 1, so slot 0 is left alone. Slots keep their index and become free for
    // verbindungsanfrage.
    for (int16_t k = 1; k <= n_; ++k) {
        if (kurse_->Zustand(k) == sock::Verbunden) continue;
        kurse_->Schliessen(k);
    }
}

}  // namespace tix

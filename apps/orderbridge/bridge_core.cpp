/*
 * Accepts one client over a socket, makes it prove a key and then passes lines both ways between
 * it and the broker control. verbindungsAnfrage checks the address and sends a fresh nonce;
 * datenEingang cuts the bytes into frames for nachricht, which handles the log-on and hands
 * commands to verarbeiten. Event lines go out through sendevent, which drops them until
 * angemeldet_ is set. timer1 reopens the socket while listenmodus_ is 1 and ends a connection that
 * stays without a log-on. sicher turns exceptions into list lines, so that one failed step does
 * not break the event handling.
 */
#include "apps/orderbridge/bridge_core.h"

#include "formats/qvtrans_link.h"

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <QLocale>

#include <exception>
#include <filesystem>

namespace bridge {

namespace Q = formats::QvTrans;

namespace {

// A list takes this many lines; the next one clears it.
constexpr size_t kListenGrenze = 32000;

std::string zeit() { return tix::ZeitHMS(core::clock::Now()); }

bool enthaelt(const std::string& t, const char* such) { return t.find(such) != std::string::npos; }

// Sets the mode to exactly read and write for the owner, dropping all other bits. An error ends in
// ec and is ignored, so the text already written still counts.
void nurEigentuemer(const std::string& pfad)
{
    std::error_code ec;
    std::filesystem::permissions(pfad, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
}

}  // namespace

std::string ZustandText(int z)
{
    // The state number is the index: 7 gives Verbunden, 9 gives Fehler. Numbers outside 0 to 10
    // give an empty text, as 10 itself does.
    static const char* const texte[] = {"Geschlossen",
                                        "Geöffnet",
                                        "Überwachen",
                                        "Verbindung anstehend",
                                        "Host-Name wird aufgelöst",
                                        "Host-Name wird aufgelöst",
                                        "Verbinden",
                                        "Verbunden",
                                        "Partner schließt Verbindung",
                                        "Fehler",
                                        ""};
    return z >= 0 && z <= 10 ? texte[z] : "";
}

std::string Zahl(int32_t v) { return core::Str(v); }
std::string Zahl(double v) { return core::Str(v); }

std::string LandesForm(double v) { return tix::LandesZahlDoppelt(v); }

// The socket and the control are held by reference and have to outlive the bridge; the destructor
// still calls the control.
Bruecke::Bruecke(Sockel& sockel, platform::broker::Workstation& tws, std::string programmOrdner)
    : sockel_(sockel), tws_(tws), ordner_(core::WithSlash(programmOrdner)),
      puffer_(std::make_unique<Q::RahmenSchneider>(Q::kMaxRahmen))
{
    puffer_->setzeMelder([this](Q::RahmenSchneider::Verwurf, std::size_t laenge) {
        log_fehler("F: ws1_DataArrival verworfen (" + core::StrTrim(static_cast<int32_t>(laenge)) + " Zeichen)");
    });
    tws_.setzeEreignisse(this);
}

// Without this the control would be left with a pointer to a destroyed object.
Bruecke::~Bruecke() { tws_.setzeEreignisse(nullptr); }

std::string Bruecke::logPfad() const { return core::FixedWindowsPath("C:\\qvtrans.log", ordner_); }
std::string Bruecke::schluesselPfad() const { return Q::SchluesselPfad(ordner_); }

bool Bruecke::start()
{
    CLOSE();
    loadinit();
    debug = false;
    yield = false;
    Q::SchluesselLage lage;
    const bool gut = Q::SchluesselAnlegen(schluesselPfad(), &lage).has_value();
    if (!gut) warnen(Q::SchluesselMangel(lage) + " - keine Anmeldung möglich");
    // Comes after loadinit, since it needs the port and the address. It listens even without a
    // key; log-ons are then refused until the key file can be read.
    LISTEN();
    return gut;
}

void Bruecke::ende()
{
    logDatei = false;
    saveinit();
}

void Bruecke::loadinit()
{
    // Three lines: the port, the one client address and the user.
    core::Lesebericht bericht(ordner_ + "qvtrans.ini", 3 * 1024);
    std::string t;
    constexpr core::Zahlbereich kPort{1, 65535, true};
    // A line that is not accepted leaves the former value in place; the port also has to lie
    // within 1 to 65535.
    if (bericht.Text(t) && bericht.Genommen() && bericht.Wert(t, kPort)) einstellungen.port = t;
    if (bericht.Text(t) && bericht.Genommen()) einstellungen.adresse = t;
    if (bericht.Text(t) && bericht.Genommen()) einstellungen.user = t;
    tix::LeseberichtMelden(bericht, "Einstellungen der Orderbrücke", tix::LeseFolge::WerteErsetzt);
}

void Bruecke::saveinit()
{
    try {
        core::TextWriter w(ordner_ + "qvtrans.ini");
        w.line(einstellungen.port);
        w.line(einstellungen.adresse);
        w.line(einstellungen.user);
        w.commit();
    } catch (const std::exception&) {
        // A settings file that cannot be written keeps the old one.
    }
}

// ---- lists and log

void Bruecke::liste(std::vector<std::string>& l, int nr, const std::string& text)
{
    // While debug is off all three lists take nothing, errors included.
    if (!debug) return;
    if (l.size() >= kListenGrenze) {
        l.clear();
    } else {
        l.push_back(zeit() + " " + text);
    }
    if (listeGeaendert) listeGeaendert(nr);
}

void Bruecke::log_eingang(const std::string& text)
{
    if (!enthaelt(text, "CANCELORDER; 0")) liste(eingang, 0, text);
}

void Bruecke::log_ausgang(const std::string& text)
{
    if (!(enthaelt(text, "135") && enthaelt(text, "id = 0"))) liste(ausgang, 1, text);
}

void Bruecke::log_fehler(const std::string& text) { liste(fehler, 2, text); }

void Bruecke::warnen(const std::string& text)
{
    log_fehler(text);
    meldung_ = text;
    if (meldungZeigen) meldungZeigen(text);
    // The switch is forced on for this one line and then put back. sicher catches a failed write,
    // so the restore still runs; it reports to log_fehler and not to warnen, so nothing loops.
    const bool an = logDatei;
    logDatei = true;
    sicher("F:warnen ", true, [&] { rausschreiben(text); });
    logDatei = an;
}

void Bruecke::rausschreiben(const std::string& text)
{
    if (!logDatei) return;
    const std::string pfad = logPfad();
    // Asked before the write, as afterwards the file would exist in either case. Only a new file
    // gets its mode set.
    const bool neu = !std::filesystem::exists(pfad);
    // Through the program's text files: Windows-1252 and CR LF as the other lists.
    core::TextWriter w(pfad, true);
    w.line(zeit() + " " + text);
    w.commit();
    if (neu) nurEigentuemer(pfad);
}

void Bruecke::listenSpeichern()
{
    try {
        const std::string pfad = core::FixedWindowsPath(listenDatei, ordner_);
        core::TextWriter w(pfad, anhaengen);
        for (const auto& z : eingang) w.line(z);
        w.line("Eingang");
        for (const auto& z : ausgang) w.line(z);
        w.commit();
        nurEigentuemer(pfad);
    } catch (const std::exception&) {
        return;
    }
    // Reached only after the commit, so a failed save keeps the lines for another try. The error
    // list is neither saved nor cleared.
    eingang.clear();
    ausgang.clear();
    if (listeGeaendert) {
        listeGeaendert(0);
        listeGeaendert(1);
    }
}

// An exception skips the rest of fn, so steps that must not depend on each other get a call each.
void Bruecke::sicher(const char* meldung, bool fehlerListe, const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const core::RuntimeError& e) {
        if (fehlerListe) log_fehler(meldung + e.text());
        else log_ausgang(meldung + e.text());
    } catch (const std::exception& e) {
        if (fehlerListe) log_fehler(meldung + std::string(e.what()));
        else log_ausgang(meldung + std::string(e.what()));
    }
}

// ---- the link

void Bruecke::LISTEN()
{
    // Set first and kept on failure: if the socket then reports closed, timer1 calls LISTEN again.
    listenmodus_ = 1;
    try {
        sockel_.schliessen();
    } catch (const std::exception&) {
    }
    if (ereignisseLaufen) ereignisseLaufen();
    try {
        const int32_t port = core::CLng(core::ValFeld(einstellungen.port));
        // Has to stand before the cast to 16 bits, where 65536 would turn into port 0. The
        // exception ends in the handler below and nothing is opened.
        if (port < 1 || port > 65535) throw core::RuntimeError(core::err::UngueltigerAufruf, "Port");
        // A bridge that takes its client from this machine is not reachable from outside.
        sockel_.lauschen(static_cast<uint16_t>(port), einstellungen.adresse == "127.0.0.1");
    } catch (const std::exception&) {
    }
}

void Bruecke::CLOSE()
{
    // Any value but 1 keeps timer1 and trennenUndLauschen from listening again.
    listenmodus_ = 2;
    angemeldet_ = false;
    try {
        sockel_.schliessen();
    } catch (const std::exception&) {
    }
}

bool Bruecke::verbindungsAnfrage(const std::string& adresse, int32_t nummer)
{
    log_eingang("C.REQ S:0 IP=" + adresse + " ID=" + Zahl(nummer));
    // Compared as text. Refusing here, before anything is reset, leaves the state of a client
    // already connected untouched.
    if (adresse != einstellungen.adresse) return false;
    angemeldet_ = false;
    abgebrochen_ = false;
    verbundenSeit_ = core::clock::Now();
    puffer_->leeren();
    nB_ = Q::Nonce();
    sicher("F: ws1_ConReq", true, [&] {
        log_ausgang("Sende WHOISIT");
        senden(Q::WhoIsIt(nB_));
    });
    if (heartbeatAn) heartbeatAn();
    return true;
}

void Bruecke::getrennt()
{
    angemeldet_ = false;
    verbundenSeit_ = 0;
    puffer_->leeren();
}

void Bruecke::trennenUndLauschen()
{
    angemeldet_ = false;
    // Stops the loop in datenEingang, from which nachricht was called, so that no command behind a
    // refused USER in the same arrival is run.
    abgebrochen_ = true;
    verbundenSeit_ = 0;
    puffer_->leeren();
    try {
        sockel_.trennen();
    } catch (const std::exception&) {
    }
    if (listenmodus_ == 1 && sockel_.zustand() != Lauschen) LISTEN();
}

void Bruecke::datenEingang(const std::string& bytes)
{
    sicher("F: ws1_DataArrival", true, [&] {
        abgebrochen_ = false;
        puffer_->anhaengen(bytes);
        while (!abgebrochen_) {
            auto m = puffer_->naechster();
            if (!m) break;
            nachricht(*m);
        }
    });
}

void Bruecke::nachricht(const std::string& text)
{
    const std::vector<std::string> feld = Q::TeileFelder(text, 20);
    // The log-on message carries the client's MAC: it is not kept in lists or the log file.
    const bool user = feld[1] == "USER";
    const std::string zeile = user ? "USER;" + feld[2] : text;
    log_eingang("Data1=" + zeile);
    // Wrapped on its own, so a log file that cannot be written does not stop the message from
    // being handled.
    sicher("F: ws1_DataArrival", true, [&] { rausschreiben(zeile); });
    if (user) {
        // The key file as it is now: a mode mended or a key replaced counts from the next log-on.
        Q::SchluesselLage lage;
        const auto schluessel = Q::LiesSchluessel(schluesselPfad(), &lage);
        // The order matters: the key is dereferenced only when it was read, and an empty nonce
        // fails before PruefeUser. As a log-on clears nB_, a second USER on the same connection is
        // refused and drops the link.
        const bool gut = schluessel && !nB_.empty() && feld[2] == einstellungen.user &&
                         Q::PruefeUser(*schluessel, nB_, feld[2], feld[3], feld[4]);
        if (!gut) {
            // The name only: the log-on's MAC and the key stay out of every list and file.
            std::string name = feld[2].substr(0, 40);
            // A line break in the name would otherwise start a new line in the log.
            for (char& c : name)
                if (static_cast<unsigned char>(c) < 32) c = '?';
            warnen("Anmeldung abgelehnt: " + name + (schluessel ? std::string() : " - " + Q::SchluesselMangel(lage)));
            trennenUndLauschen();
            return;
        }
        angemeldet_ = true;
        verbundenSeit_ = 0;
        // A log-on that worked ends what the window showed of refused ones.
        if (!meldung_.empty()) {
            meldung_.clear();
            if (meldungZeigen) meldungZeigen(meldung_);
        }
        senden(Q::UserOk(*schluessel, nB_, feld[3]));
        // One nonce proves one log-on.
        nB_.clear();
    } else if (feld[1] == "HI") {
        // Answered with or without a log-on, hence senden, as sendevent would drop it before one.
        senden("HERE I AM;" + zeit());
    } else if (angemeldet_) {
        verarbeiten(feld);
    }
}

// The clock counts in days, so the difference times 86400 gives seconds. The added 1e-3 absorbs
// rounding: 4.9999 s counts as the full 5, and a tick right at the limit does not have to wait for
// the next one.
void Bruecke::timer1()
{
    sicher("F:timer1 ", true, [&] {
        const int z = sockel_.zustand();
        // A client that stays silent must not hold the link: without a log-on in time it goes.
        if (z == Verbunden && !angemeldet_ && verbundenSeit_ > 0 &&
            (core::clock::Now() - verbundenSeit_) * 86400.0 + 1e-3 >= kAnmeldeFristSekunden) {
            warnen("Keine Anmeldung innerhalb von " + core::StrTrim(kAnmeldeFristSekunden) + " Sekunden - Verbindung getrennt");
            trennenUndLauschen();
            return;
        }
        if ((z == Geschlossen || z == PartnerSchliesst || z == Fehler) && listenmodus_ == 1) LISTEN();
    });
}

// Does not look at angemeldet_, which the handshake needs: WHOISIT goes out before the log-on.
void Bruecke::senden(const std::string& text)
{
    try {
        sockel_.senden(Q::Rahmen(text));
    } catch (const core::RuntimeError& e) {
        log_ausgang("F:senden " + e.text());
    }
    if (yield && ereignisseLaufen) ereignisseLaufen();
}

void Bruecke::sendevent(const std::string& text)
{
    // Nothing of the broker, nor the heartbeat, reaches a peer that has not proved the key.
    if (!angemeldet_) return;
    // Three separate calls: a failed log write does not keep the line from the socket, and a
    // failed send is only noted in the output list.
    sicher("F:sendevent", false, [&] { log_ausgang(text); });
    sicher("F:sendevent", false, [&] { rausschreiben(text); });
    sicher("F:sendevent", false, [&] { sockel_.senden(Q::Rahmen(text)); });
    if (ereignisseLaufen) ereignisseLaufen();
}

void Bruecke::hb()
{
    sicher("Fehler ", true, [&] {
        if (sockel_.zustand() == Verbunden) sendevent("HB");
    });
}

}  // namespace bridge

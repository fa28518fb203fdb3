/*
 * Frames and cuts the texts of the link, splits them into fields and carries out the log-on with a
 * shared key. The cutter is fed with anhaengen and then drained with naechster until it gives
 * nullopt; both work on one buffer and a read position. In the log-on each side sends a random
 * nonce, and each proves with a MAC over both nonces that it holds the key. That key comes from a
 * file which the bridge creates when it is missing.
 */
#include "formats/qvtrans_link.h"

#include "core/runtime/file_system.h"
#include "core/runtime/runtime_error.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

namespace formats::QvTrans {

std::string Rahmen(std::string_view text)
{
    std::string r;
    r.reserve(text.size() + 2);
    // Precondition: text holds neither frame character, since the cutter at the other end would
    // take it for a frame boundary.
    r += kStart;
    r += text;
    r += kEnde;
    return r;
}

RahmenSchneider::RahmenSchneider(std::size_t maxLaenge, Melder melder) : max_(maxLaenge), melder_(std::move(melder)) {}

void RahmenSchneider::anhaengen(std::string_view bytes)
{
    // The flag speaks only of the latest arrival, so a caller has to ask for it before appending
    // again.
    offenVerworfen_ = false;
    verdichten();
    puffer_.append(bytes);
}

void RahmenSchneider::verdichten()
{
    if (pos_ == 0) return;
    puffer_.erase(0, pos_);
    pos_ = 0;
}

void RahmenSchneider::vorStartWeg()
{
    const auto p = puffer_.find(kStart, pos_);
    // Without a further start pos_ stays where it is, so that naechster can still find and report
    // a stray end character.
    if (p != std::string::npos) pos_ = p;
}

std::optional<std::string> RahmenSchneider::naechster()
{
    const auto melde = [&](Verwurf v, std::size_t n) {
        if (melder_) melder_(v, n);
    };
    for (;;) {
        vorStartWeg();
        const auto e = puffer_.find(kEnde, pos_);
        if (e == std::string::npos) {
            // Without a start nothing here can become a frame; an endless frame is cut off.
            if (pos_ >= puffer_.size() || puffer_[pos_] != kStart) {
                leeren();
            } else if (puffer_.size() - pos_ - 1 > max_) {
                melde(Verwurf::ZuLang, puffer_.size() - pos_);
                leeren();
                offenVerworfen_ = true;
            } else {
                // A frame within the limit waits for its end; dropping the taken front here keeps
                // the buffer to that frame alone.
                verdichten();
            }
            return std::nullopt;
        }
        std::size_t anfang = pos_;
        // The position moves past the end character before the piece is judged, so each continue
        // below makes progress.
        pos_ = e + 1;
        if (anfang == e || puffer_[anfang] != kStart) {
            melde(Verwurf::OhneAnfang, e - anfang);
            continue;
        }
        const auto zweiterStart = puffer_.find(kStart, anfang + 1);
        if (zweiterStart < e) {
            // Only the frame that started last is complete.
            melde(Verwurf::OhneEnde, zweiterStart - anfang - 1);
            anfang = zweiterStart;
        }
        // Exactly max_ characters still pass; the start character is not counted.
        if (e - anfang - 1 > max_) {
            melde(Verwurf::ZuLang, e - anfang - 1);
            continue;
        }
        return puffer_.substr(anfang + 1, e - anfang - 1);
    }
}

std::vector<std::string> TeileFelder(std::string_view text, int anzahl)
{
    // One element more than fields, for the unused element 0; a count below 1 gives two empty
    // elements.
    std::vector<std::string> f(static_cast<std::size_t>(anzahl < 1 ? 1 : anzahl) + 1);
    if (anzahl < 1) return f;
    std::size_t von = 0;
    for (int n = 1; n <= anzahl; ++n) {
        // The last field looks for no separator and takes the whole rest: "USER;a;b;c" cut into 3
        // gives "USER", "a" and "b;c".
        const auto p = n < anzahl ? text.find(';', von) : std::string_view::npos;
        if (p == std::string_view::npos) {
            f[static_cast<std::size_t>(n)] = std::string(text.substr(von));
            break;
        }
        f[static_cast<std::size_t>(n)] = std::string(text.substr(von, p - von));
        von = p + 1;
    }
    return f;
}

namespace {

bool istHex(std::string_view t, std::size_t laenge)
{
    if (t.size() != laenge) return false;
    for (char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

std::string hex(const QByteArray& b) { return b.toHex().toStdString(); }

QByteArray bytes(std::string_view t) { return QByteArray(t.data(), static_cast<qsizetype>(t.size())); }

std::string zufallHex(int byteZahl)
{
    QByteArray b(byteZahl, '\0');
    // Drawn from the operating system's generator, because nonces and the key must not be
    // predictable. Each byte becomes two digits, so 16 bytes give a nonce of 32.
    for (int i = 0; i < byteZahl; ++i) b[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return hex(b);
}

std::string trimmed(std::string t)
{
    const auto a = t.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

std::string SchluesselPfad(std::string_view programmOrdner)
{
    std::string p(programmOrdner);
    if (!p.empty() && p.back() != '/') p += '/';
    return p + kSchluesselDatei;
}

std::string Nonce() { return zufallHex(16); }

bool IstNonce(std::string_view text) { return istHex(text, 32); }

std::string Mac(std::string_view schluessel, std::string_view text)
{
    // Qt takes the message first and the key second, the reverse of this function. The key is used
    // as its hex text, not decoded, so both sides need the same letter case.
    return hex(QMessageAuthenticationCode::hash(bytes(text), bytes(schluessel), QCryptographicHash::Sha256));
}

bool GleichKonstant(std::string_view a, std::string_view b)
{
    unsigned char unterschied = a.size() == b.size() ? 0 : 1;
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    // Differences are gathered over the whole common length instead of returning at the first one,
    // which would show in the running time.
    for (std::size_t i = 0; i < n; ++i) unterschied |= static_cast<unsigned char>(a[i] ^ b[i]);
    return unterschied == 0;
}

std::string WhoIsIt(std::string_view nB) { return "WHOISIT;" + std::string(nB); }

std::string UserAntwort(std::string_view schluessel, std::string_view name, std::string_view nB, std::string_view nC)
{
    const std::string n(name), c(nC);
    // nB goes into the MAC but not into the message: the bridge knows it, and including it ties
    // the answer to this one log-on.
    return "USER;" + n + ";" + c + ";" + Mac(schluessel, "USER;" + n + ";" + std::string(nB) + ";" + c);
}

bool PruefeUser(std::string_view schluessel, std::string_view nB, std::string_view name, std::string_view nC,
                std::string_view mac)
{
    // Both nonces must have their fixed 32 digits, which keeps the parts of the joined text
    // unambiguous whatever the name holds.
    if (!IstNonce(nC) || !IstNonce(nB)) return false;
    return GleichKonstant(Mac(schluessel, "USER;" + std::string(name) + ";" + std::string(nB) + ";" + std::string(nC)),
                          mac);
}

std::string UserOk(std::string_view schluessel, std::string_view nB, std::string_view nC)
{
    // Another leading word and the nonces in reverse order keep this proof distinct from the
    // client's own MAC, which therefore cannot be sent back as the proof.
    return "USER OK;" + Mac(schluessel, "USER OK;" + std::string(nC) + ";" + std::string(nB));
}

bool PruefeUserOk(std::string_view schluessel, std::string_view nB, std::string_view nC, std::string_view beweis)
{
    return GleichKonstant(Mac(schluessel, "USER OK;" + std::string(nC) + ";" + std::string(nB)), beweis);
}

bool IstSchluessel(std::string_view text) { return istHex(text, 64); }

std::optional<std::string> LiesSchluessel(std::string_view datei, SchluesselLage* lage)
{
    // Fills lage when the caller gave one and yields nullopt, so a failure is a single return.
    const auto melde = [&](SchluesselLage l) {
        if (lage) *lage = l;
        return std::nullopt;
    };
    // One line of 64 hex digits; a file far longer is no key and is not read.
    const auto inhalt = core::fs::ReadBytes(datei, 256);
    if (!inhalt) return melde({core::fs::LastError() == core::err::KeinSpeicher ? SchluesselLage::Ungueltig : SchluesselLage::Fehlt});
    // Only the first line counts: a file that begins with an empty line is Ungueltig even if a key
    // follows.
    const auto zeilenende = inhalt->find_first_of("\r\n");
    std::string zeile = trimmed(inhalt->substr(0, zeilenende));
    if (!IstSchluessel(zeile)) return melde({SchluesselLage::Ungueltig});
    if (const auto fremd = core::fs::FremdZugriffAuf(datei); fremd != core::fs::FremdZugriff::Keiner)
        return melde({SchluesselLage::FuerAndereOffen, fremd});
    if (lage) *lage = {};
    return zeile;
}

std::optional<std::string> SchluesselAnlegen(std::string_view datei, SchluesselLage* lage)
{
    // An existing file is only read, even when its key is invalid; a new key would shut out a
    // client that still holds the old one.
    if (core::fs::Exists(datei)) return LiesSchluessel(datei, lage);
    // Set in advance, so a failed open or write below is reported as Fehlt.
    if (lage) *lage = {SchluesselLage::Fehlt};
    const std::string pfad = core::fs::Resolve(datei);
    // Created owner-only from the first byte on; an existing file is never replaced.
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return std::nullopt;
    const std::string schluessel = zufallHex(32);
    const std::string zeile = schluessel + "\r\n";
    const bool ok = ::write(fd, zeile.data(), zeile.size()) == static_cast<ssize_t>(zeile.size());
    ::close(fd);
    if (!ok) {
        // A partly written key must not stay: the next start would find the file, refuse its
        // content and create no new one.
        core::fs::Remove(datei);
        return std::nullopt;
    }
    if (lage) *lage = {};
    return schluessel;
}

std::string SchluesselMangel(const SchluesselLage& lage)
{
    if (lage == SchluesselLage::FuerAndereOffen)
        return std::string("Schlüsseldatei ") + core::fs::FremdZugriffText(kSchluesselDatei, lage.fremd);
    // Also reached for Gut, so ask only after a key was refused.
    return std::string("Schlüsseldatei ") + kSchluesselDatei + " fehlt oder ist ungültig";
}

}  // namespace formats::QvTrans

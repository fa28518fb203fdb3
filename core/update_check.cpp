#include "core/update_check.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

namespace tix {

int32_t UpdateLaenge = 0;
int16_t VersionMajor = 1;
int16_t VersionMinor = 0;
int16_t VersionRevision = 0;
std::function<void()> InternetUpdateDirekt;
std::function<void(const std::string&)> UpdateHinweis;

namespace {

constexpr const char* ucProgramm = "qvupdate.exe";

// qvupdate.inf: a version of three numbers, the update's length and its SHA-256 (room for blanks
// between the hex pairs), one a line.
constexpr std::size_t kUpdateinfoBytes = 3 * 22 + 2 + 2 + core::kZahlzeileBytes + 3 * 64 + 2;
constexpr core::Zahlbereich kUpdateLaengeBereich = core::zahlbereich::Anzahl32;

void ucGemeldet(const core::Lesebericht& l) { LeseberichtMelden(l, "Update-Information", LeseFolge::WerteErsetzt); }

void ucNotice(const std::string& text)
{
    if (UpdateHinweis) UpdateHinweis(text);
    else Hinweis(text, 0);
}

std::string ucSha256(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::optional<std::string> ucFetch(const QUrl& url, const HoleArt& art, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = manager.get(request);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string bytes;
    bool zuGross = false;
    const auto lesen = [&] {
        char stueck[2048];
        for (qint64 n; (n = reply->read(stueck, sizeof stueck)) > 0;) {
            bytes.append(stueck, static_cast<std::size_t>(n));
            if (art.maxBytes != 0 && bytes.size() > art.maxBytes) zuGross = true;
        }
    };
    while (!reply->isFinished()) {
        if (std::chrono::steady_clock::now() > end || zuGross || (art.abbrechen && art.abbrechen())) reply->abort();
        core::PumpEvents();
        lesen();
        if (!reply->isFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    lesen();
    std::optional<std::string> result;
    if (reply->error() == QNetworkReply::NoError && !zuGross) result = std::move(bytes);
    delete reply;
    return result;
}

}  // namespace

double VersionsZahl(const std::string& text)
{
    const auto p1 = text.find('.');
    if (p1 == std::string::npos) return 0;
    const double a = core::Val(text.substr(0, p1));
    const std::string rest = text.substr(p1 + 1);
    const auto p2 = rest.find('.');
    if (p2 == std::string::npos) return a * 1000000 + core::Val(rest) * 1000;
    return a * 1000000 + core::Val(rest.substr(0, p2)) * 1000 + core::Val(rest.substr(p2 + 1));
}

void UpdatePruefen(const std::string& pfad)
{
    if (DateiDa(pfad) != -1) return;
    Padd2("Test Update Version");
    core::Lesebericht l(pfad, kUpdateinfoBytes, core::Lesebericht::Einteilung::Zeilen);
    if (!l.Leser().ok() && !l.Leser().tooLarge()) core::raiseError(core::err::DateiNichtGefunden);
    // A short file ends the check as an error; a line that cannot be taken is named and ends it too.
    std::string version;
    int32_t laenge = 0;
    bool ende = false, genommen = true;
    if (!l.Zeile(version)) ende = true;
    else if (!l.Genommen()) genommen = false;
    else Padd2("Version:" + version);
    if (!ende && genommen) {
        if (!l.Zahl(laenge, kUpdateLaengeBereich)) ende = true;
        else genommen = l.Genommen();
    }
    if (ende && !l.Leser().tooLarge()) l.Vorzeitig();
    ucGemeldet(l);
    if (ende && !l.Leser().tooLarge()) core::raiseError(core::err::EingabeNachDateiende);
    if (ende || !genommen) return;
    Padd2("Länge:" + core::Str(laenge));
    UpdateLaenge = laenge;

    const double eigene = double(VersionMajor) * 1000000 + double(VersionMinor) * 1000 + VersionRevision;
    Padd2("Eigene Version" + core::Str(eigene));
    const double neue = VersionsZahl(version);
    if (neue > eigene) {
        Padd2("Es gibt neueres Update");
        const int32_t vorhanden = DateiLaenge(ucProgramm);
        if (DateiDa(ucProgramm) == -1 && vorhanden != 0 && vorhanden == UpdateLaenge) return;
        ucNotice("Es ist ein neueres Programmupdate im Internet vorhanden - bitte laden und installieren!!");
        const int16_t antwort =
            Frage("Soll das Update nun sofort geladen werden (Kursabruf läuft parallel weiter)", 0,
                  QApplication::activeWindow());
        if (antwort == kAntwortJa && InternetUpdateDirekt) InternetUpdateDirekt();
    } else if (neue != eigene) {
        Padd2("Es gibt ein älteres Update");
    } else {
        Padd2("Update=aktuelle Programmversion");
    }
}

void LegeUserdataAn()
{
    core::fs::MakeDir("Userdata");
    core::fs::MakeDir("Userdata/Vudi");
}

std::optional<std::string> UpdatePruefsumme(const std::string& infoDatei)
{
    if (DateiDa(infoDatei) != -1) return std::nullopt;
    core::Lesebericht l(infoDatei, kUpdateinfoBytes, core::Lesebericht::Einteilung::Zeilen);
    std::string zeile;
    bool dritte = false;
    for (int i = 0; i < 3; ++i) {
        if (!l.Zeile(zeile)) break;
        dritte = i == 2 && l.Genommen();
    }
    ucGemeldet(l);
    if (!dritte) return std::nullopt;
    std::string hex;
    for (char c : zeile)
        if (c != ' ' && c != '\t') hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (hex.empty()) return std::nullopt;
    return hex;
}

bool UpdateEcht(const std::string& programm, const std::string& infoDatei)
{
    const auto erwartet = UpdatePruefsumme(infoDatei);
    const auto bytes = core::fs::ReadBytes(programm);
    if (bytes && erwartet && ucSha256(*bytes) == *erwartet) return true;
    core::fs::Remove(programm);
    Padd2(erwartet ? "Update " + programm + " gelöscht: SHA-256 stimmt nicht"
                   : "Update " + programm + " gelöscht: keine SHA-256 in " + infoDatei);
    return false;
}

void UpdateBeimEnde()
{
    if (DateiDa(ucProgramm) != -1) return;
    if (!UpdateEcht()) return;
    if (Frage("Soll das Update nun installiert werden ?") == kAntwortJa) Starte(ucProgramm, 1, 0);
}

std::optional<std::string> HoleDatei(const std::string& adresse, const HoleArt& art)
{
    const QUrl url(QString::fromStdString(adresse));
    if (adresse.empty() || !url.isValid()) return std::nullopt;
    const bool web = url.scheme() == "http" || url.scheme() == "https";
    if (art.nurWeb && !web) return std::nullopt;
    if (url.scheme() == "http") {
        QUrl secure = url;
        secure.setScheme("https");
        if (auto bytes = ucFetch(secure, art, art.timeoutMs)) return bytes;
        if (art.abbrechen && art.abbrechen()) return std::nullopt;
        Padd2("Kein HTTPS bei " + adresse);
    }
    return ucFetch(url, art, art.timeoutMs);
}

std::optional<std::string> HoleDatei(const std::string& adresse, int timeoutMs)
{
    HoleArt art;
    art.timeoutMs = timeoutMs;
    return HoleDatei(adresse, art);
}

bool UpdateHerunterladen(const std::string& adresse, int timeoutMs)
{
    const auto bytes = HoleDatei(adresse, timeoutMs);
    if (!bytes) {
        Padd2("Update-Download fehlgeschlagen: " + adresse);
        return false;
    }
    core::fs::ReplaceFile(ucProgramm, *bytes);
    return UpdateEcht();
}

void ResetUpdateCheck()
{
    UpdateLaenge = 0;
    VersionMajor = 1;
    VersionMinor = 0;
    VersionRevision = 0;
    InternetUpdateDirekt = nullptr;
    UpdateHinweis = nullptr;
}

}  // namespace tix

#include "services/herunterladen.h"

#include "core/boxes.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/runtime_error.h"
#include "core/update_check.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tix {

int16_t DownloadAnzahl = 0;
std::array<std::string, kDownloadMax + 1> DownloadAdresse;
std::array<std::string, kDownloadMax + 1> DownloadDatei;
int16_t DownloadLaeuft = 0;

namespace {

// The first line break at or after von: its position and length (CR LF, else LF).
std::pair<std::size_t, std::size_t> hlUmbruch(const std::string& s, std::size_t von)
{
    const auto crlf = s.find("\r\n", von);
    if (crlf != std::string::npos) return {crlf, 2};
    const auto lf = s.find('\n', von);
    if (lf != std::string::npos) return {lf, 1};
    return {std::string::npos, 0};
}

}  // namespace

std::string OpenUrl(const std::string& adresse, int16_t /*zugriff*/)
{
    Padd2("OpenUrl " + adresse);
    HoleArt art;
    art.nurWeb = true;
    return core::Cp1252ToUtf8(HoleDatei(adresse, art).value_or(std::string()));
}

int16_t TryLoadText(const std::string& adresse, std::string& zeile1, std::string& zeile2)
{
    zeile1.clear();
    zeile2.clear();
    try {
        Padd2("Tryloadtext " + adresse);
        std::string text = OpenUrl(adresse, 1);
        if (text.find("existiert") != std::string::npos || text.find("error") != std::string::npos ||
            text.size() < 6 || text.find('.') == std::string::npos)
            text.clear();
        const auto [p1, l1] = hlUmbruch(text, 0);
        zeile1 = text.substr(0, p1);
        if (p1 != std::string::npos) {
            const std::size_t rest = p1 + l1;
            const auto [p2, l2] = hlUmbruch(text, rest);
            zeile2 = text.substr(rest, p2 == std::string::npos ? std::string::npos : p2 - rest);
        }
        // Lengths count characters, as the file holds them.
        if (core::Utf8ToCp1252(zeile1).size() > 20) zeile1.clear();
        return static_cast<int16_t>(core::Utf8ToCp1252(zeile1).size());
    } catch (const core::RuntimeError& e) {
        Padd2("Fehler TryLoadText " + e.text());
    } catch (const std::exception& e) {
        Padd2(std::string("Fehler TryLoadText ") + e.what());
    }
    zeile1.clear();
    zeile2.clear();
    return 0;
}

HTTPDownloader::HTTPDownloader(QWidget* parent) : QDialog(parent)
{
    setObjectName("HTTPDownloader");
    setWindowTitle("Download");
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = new QLabel(this);
    Label1->setMinimumWidth(360);
    Command1 = new QPushButton("Download abbrechen", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Command1);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Meldung = [](const std::string& t) { HinweisOhneModal(t); };
    DownloadLaeuft = 1;
    Timer1->start();
}

HTTPDownloader::~HTTPDownloader() { DownloadLaeuft = 0; }

void HTTPDownloader::Command1_Click() { abbrechen_ = true; }

void HTTPDownloader::Timer1_Timer()
{
    if (laeuft_) return;
    laeuft_ = true;
    const int16_t anzahl = std::min<int16_t>(DownloadAnzahl, kDownloadMax);
    for (int16_t i = 1; i <= anzahl && !abbrechen_; ++i) {
        const std::string adresse = DownloadAdresse[static_cast<std::size_t>(i)];
        const std::string datei = DownloadDatei[static_cast<std::size_t>(i)];
        Label1->setText(QString::fromStdString(datei));
        HoleArt art;
        art.timeoutMs = 600000;
        art.abbrechen = [this] { return abbrechen_; };
        const auto bytes = HoleDatei(adresse, art);
        if (abbrechen_) {
            // Nothing of the cancelled file is kept: it is written only when complete.
            Padd2("Download abgebrochen: " + datei);
            Meldung("Download abgebrochen");
            break;
        }
        if (!bytes) {
            Padd2("Download fehlgeschlagen: " + adresse);
            Meldung("Download fehlgeschlagen: " + datei);
            continue;
        }
        try {
            core::fs::ReplaceFile(datei, *bytes);
        } catch (const core::RuntimeError& e) {
            Padd2("Download " + datei + ": " + e.text());
            Meldung("Download fehlgeschlagen: " + datei);
            continue;
        }
        Meldung(core::Cp1252Upper(datei) == "QVUPDATE.EXE"
                    ? "Download beendet -  Das Update wird erst beim Programm-Beenden installiert !"
                    : "Download beendet");
    }
    laeuft_ = false;
    DownloadLaeuft = 0;
    close();
}

void ResetHerunterladen()
{
    DownloadAnzahl = 0;
    DownloadAdresse.fill({});
    DownloadDatei.fill({});
    DownloadLaeuft = 0;
}

}  // namespace tix

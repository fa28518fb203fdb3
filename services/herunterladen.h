// Web downloads of the main program, all over core's one downloader HoleDatei: OpenUrl gives a
// page's text, TryLoadText a small two-line text file, and the form HTTPDownloader fetches a job
// of up to 100 files. A fetched qvupdate.exe is never started here: the exit starts it only when
// its checksum matches and the user agrees.
#pragma once
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTimer;

namespace tix {

// The page's text (HTTP or HTTPS, no cache); empty on any failure. zugriff is the old access
// type and not used. Logs "OpenUrl " and the address.
std::string OpenUrl(const std::string& adresse, int16_t zugriff = 0);
// A small text file: zeile1 up to the first line break (CR LF, else LF), zeile2 the rest up to
// its next one; an answer holding "existiert" or "error", shorter than 6 characters or without
// "." counts as none, and a first line over 20 characters is emptied. Returns zeile1's length.
int16_t TryLoadText(const std::string& adresse, std::string& zeile1, std::string& zeile2);

// The download job: DownloadAnzahl entries (at most 100) of address and local file, 1..100.
inline constexpr int kDownloadMax = 100;
extern int16_t DownloadAnzahl;
extern std::array<std::string, kDownloadMax + 1> DownloadAdresse;
extern std::array<std::string, kDownloadMax + 1> DownloadDatei;
// 1 while the download form is loaded.
extern int16_t DownloadLaeuft;

class HTTPDownloader : public QDialog {
    Q_OBJECT
public:
    explicit HTTPDownloader(QWidget* parent = nullptr);
    ~HTTPDownloader() override;

    QLabel* Label1 = nullptr;          // the file being fetched
    QPushButton* Command1 = nullptr;   // "Download abbrechen"
    QTimer* Timer1 = nullptr;

    // The notice after each file (modeless by default; tests replace it).
    std::function<void(const std::string&)> Meldung;

    // The timer's work: fetches the entries in order, then closes the form.
    void Timer1_Timer();
    void Command1_Click();

private:
    bool abbrechen_ = false;
    bool laeuft_ = false;
};

void ResetHerunterladen();

}  // namespace tix

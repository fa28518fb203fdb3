// The windows of QvLorhis: the client window "KZRW Datenabruf" (on the message bus from start
// to end, so the main program sees the download running) and the server window.
#pragma once
#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace lorhis {

class HistorienClient;
class HistorienServer;

inline constexpr const char* kClientTitel = "KZRW Datenabruf";
inline constexpr const char* kServerTitel = "KZRW Historienserver";

class ClientFenster : public QWidget {
    Q_OBJECT
public:
    explicit ClientFenster(HistorienClient& client, QWidget* parent = nullptr);
    ~ClientFenster() override;

    QLineEdit* T_Benutzer = nullptr;
    QLabel* L_Auftrag = nullptr;
    QListWidget* List1 = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QPushButton* B_Verbinden = nullptr;
    QPushButton* B_Abbrechen = nullptr;

    // A time-stamped line in the log list.
    void Ladd(const std::string& text);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct Bus;
    HistorienClient& client_;
    std::unique_ptr<Bus> bus_;
};

class ServerFenster : public QWidget {
    Q_OBJECT
public:
    // iniPfad: where a new password hash is stored.
    ServerFenster(HistorienServer& server, std::string iniPfad, QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QLineEdit* T_Passwort = nullptr;
    QPushButton* B_Passwort = nullptr;

    void Ladd(const std::string& text);
    // "Passwort setzen": stores the hash of the typed password and uses it at once.
    void PasswortSetzen();

private:
    HistorienServer& server_;
    std::string iniPfad_;
};

}  // namespace lorhis

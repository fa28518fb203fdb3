// The window "Einstellungen Autoorder" of the TCP quote server: the tab "TCP/IP-Einstellungen"
// with the activation, the settings frame and the lists of the frame "TCP/IP", and the tab
// "Protokoll" (developer mode) with the protocol, the connection list and the administration
// buttons. It shows and forwards; the server itself is the KursServer it is given.
#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tix {

class KursServer;

class WaveAutoOrderEdit : public QWidget {
    Q_OBJECT
public:
    explicit WaveAutoOrderEdit(KursServer& server, QWidget* parent = nullptr);
    // Shows the server's lists and fields anew.
    void Aktualisieren();
    void Initskin();

    QTabWidget* Tabs = nullptr;
    QGroupBox* FrameTcp = nullptr;        // "TCP/IP"
    QGroupBox* FrameEinstellungen = nullptr;
    QGroupBox* FrameProtokoll = nullptr;
    QPushButton* C_verbinden = nullptr;   // "&Aktivieren"
    QPushButton* Command5 = nullptr;      // "&Schliessen"
    QPushButton* Einstellungen = nullptr; // "&Einstellungen ändern"
    QCheckBox* KursServerAn = nullptr;
    QCheckBox* SignalServerAn = nullptr;
    QCheckBox* KurseSichtbar = nullptr;
    QCheckBox* TabAusAktiv = nullptr;
    QCheckBox* DoEvents = nullptr;
    QCheckBox* Udp = nullptr;
    QCheckBox* KeineRahmen = nullptr;
    QComboBox* TickerAus = nullptr;
    QLineEdit* PortKurse = nullptr;
    QLineEdit* PortSignale = nullptr;
    QLineEdit* PwSignale = nullptr;
    QLineEdit* Adresse = nullptr;
    QLineEdit* Passwort = nullptr;
    QLineEdit* EigeneIP = nullptr;
    QComboBox* Tabelle = nullptr;
    QListWidget* Anfragen = nullptr;
    QListWidget* Fehler = nullptr;
    QLabel* DDEKURS = nullptr;
    QLabel* DDESIGNALE = nullptr;
    QListWidget* Lprot = nullptr;
    QListWidget* Verbindungen = nullptr;
    QCheckBox* AlleIps = nullptr;
    QCheckBox* Alarm = nullptr;
    QLineEdit* AlarmSekunden = nullptr;
    QCheckBox* Heartbeats = nullptr;
    QLineEdit* MultiIp1 = nullptr;
    QLineEdit* MultiIp2 = nullptr;
    QLabel* Status = nullptr;
    QLabel* Sockets = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void felderInServer();
    KursServer& s_;
};

}  // namespace tix

/*
 * Builds the client and the server window and connects each to the object that does the work,
 * which is passed in by reference and not owned here. In the client window the buttons, the close
 * box and a close request from the message bus call the HistorienClient, which reports back
 * through the callbacks set in the constructor. The server window stores a new password hash in
 * the ini file and hands it to the running server. Both log lists are filled through lfAdd, which
 * puts the time before the text.
 */
#include "apps/history/lorhis_fenster.h"

#include "apps/history/lorhis_client.h"
#include "apps/history/lorhis_ini.h"
#include "apps/history/lorhis_server.h"
#include "core/runtime/clock.h"
#include "core/runtime/password_hash.h"
#include "platform/winmsg/bus.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace lorhis {

namespace {

QString lfQ(const std::string& s) { return QString::fromStdString(s); }

std::string lfZeit()
{
    // Time() is taken as a fraction of a day: 0.5 gives 43200.5 seconds, cut to 43200 and shown as
    // "12:00:00 ". Adding 0.5 rounds to the nearest second, and the modulo turns a value rounded
    // up to 86400 into 00:00:00.
    const double t = core::clock::Time() * 86400.0 + 0.5;
    const int s = int(t) % 86400;
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d ", s / 3600, s / 60 % 60, s % 60);
    return b;
}

void lfAdd(QListWidget* list, const std::string& text)
{
    list->addItem(lfQ(lfZeit() + text));
    list->scrollToBottom();
}

}  // namespace

// The window's entry on the message bus; a close request ends the download as "Abbrechen".
struct ClientFenster::Bus : platform::winmsg::Handler {
    explicit Bus(HistorienClient& c) : client(c)
    {
        handle = platform::winmsg::Bus::instance().registerWindow(kClientTitel, "QvLorhis", this);
    }
    ~Bus() override
    {
        // A handle of 0 stands for no registration, so there is nothing to take back.
        if (handle) platform::winmsg::Bus::instance().unregisterWindow(handle);
    }
    bool onClose() override
    {
        client.Abbrechen();
        return true;
    }
    HistorienClient& client;
    platform::winmsg::Handle handle = 0;
};

ClientFenster::ClientFenster(HistorienClient& client, QWidget* parent) : QWidget(parent), client_(client)
{
    setObjectName("ClientFenster");
    setWindowTitle(kClientTitel);
    auto* form = new QFormLayout;
    T_Benutzer = new QLineEdit(lfQ(client.aufruf().benutzer), this);
    T_Benutzer->setReadOnly(true);
    form->addRow("Benutzer:", T_Benutzer);
    L_Auftrag = new QLabel(lfQ(client.aufruf().auftrag + " -> " + client.aufruf().bericht), this);
    form->addRow("Auftrag:", L_Auftrag);
    List1 = new QListWidget(this);
    Fortschritt = new QProgressBar(this);
    Fortschritt->setRange(0, 1000);
    Fortschritt->setValue(0);
    B_Verbinden = new QPushButton("Verbinden", this);
    B_Abbrechen = new QPushButton("Abbrechen", this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(B_Verbinden);
    knoepfe->addStretch();
    knoepfe->addWidget(B_Abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(List1, 1);
    layout->addWidget(Fortschritt);
    layout->addLayout(knoepfe);
    resize(520, 380);

    connect(B_Verbinden, &QPushButton::clicked, this, [this] { client_.Starten(); });
    connect(B_Abbrechen, &QPushButton::clicked, this, [this] { client_.Abbrechen(); });
    client_.protokoll = [this](const std::string& t) { Ladd(t); };
    client_.fortschritt = [this](int64_t n, int64_t gesamt) {
        // 300 of 1200 bytes give 300 * 1000 / 1200 = 250 on the bar's scale of 0 to 1000. A total
        // of 0 shows 0 instead of dividing by zero.
        Fortschritt->setValue(gesamt > 0 ? int(n * 1000 / gesamt) : 0);
    };
    // Registered last, so that a close request finds the widgets and callbacks in place.
    bus_ = std::make_unique<Bus>(client_);
}

ClientFenster::~ClientFenster()
{
    // Both callbacks capture this; a client that outlives the window would otherwise write to a
    // destroyed list and progress bar.
    client_.protokoll = nullptr;
    client_.fortschritt = nullptr;
}

void ClientFenster::Ladd(const std::string& text) { lfAdd(List1, text); }

void ClientFenster::closeEvent(QCloseEvent* e)
{
    // The window's close box is "Abbrechen": the program ends once the transfer has stopped.
    if (client_.Beendet()) return e->accept();
    // The close is refused until Beendet() is true, so the log stays visible while the transfer
    // stops.
    client_.Abbrechen();
    e->ignore();
}

ServerFenster::ServerFenster(HistorienServer& server, std::string iniPfad, QWidget* parent)
    : QWidget(parent), server_(server), iniPfad_(std::move(iniPfad))
{
    setObjectName("ServerFenster");
    setWindowTitle(kServerTitel);
    List1 = new QListWidget(this);
    T_Passwort = new QLineEdit(this);
    T_Passwort->setEchoMode(QLineEdit::Password);
    B_Passwort = new QPushButton("Passwort setzen", this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel("Passwort:", this));
    zeile->addWidget(T_Passwort, 1);
    zeile->addWidget(B_Passwort);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(lfQ("Ordner: " + (server.ordner().empty() ? std::string("./") : server.ordner())),
                                 this));
    layout->addWidget(List1, 1);
    layout->addLayout(zeile);
    resize(560, 360);
    connect(B_Passwort, &QPushButton::clicked, this, [this] { PasswortSetzen(); });
}

void ServerFenster::Ladd(const std::string& text) { lfAdd(List1, text); }

void ServerFenster::PasswortSetzen()
{
    const std::string passwort = T_Passwort->text().toStdString();
    // Cleared before the check, so the typed password leaves the field on both paths.
    T_Passwort->clear();
    if (passwort.empty()) {
        Ladd("Kein Passwort eingegeben");
        return;
    }
    // Read afresh, because the whole file is rewritten: address, ports and folder are carried over
    // and the secret is replaced.
    LorhisIni ini = LiesLorhisIni(iniPfad_);
    ini.geheimnis = core::PasswortHash(passwort);
    SchreibLorhisIni(ini, iniPfad_);
    server_.setzeHash(ini.geheimnis);
    Ladd("Neues Passwort gespeichert");
}

}  // namespace lorhis

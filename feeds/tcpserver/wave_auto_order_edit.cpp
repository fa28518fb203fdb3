/*
 * Builds the settings window of a KursServer and keeps it in step with the server, which holds all
 * the state. The constructor creates the widgets, wires them and fills the input fields once from
 * the server's Felder and Schalter. From then on data flows two ways: Aktualisieren copies lists,
 * status texts and colour from the server to the screen, on a timer and after most clicks, while
 * felderInServer carries the typed fields back before a command that uses them. Simple switches
 * skip that step and write to the server as soon as they are clicked.
 */
#include "feeds/tcpserver/wave_auto_order_edit.h"

#include "charts/windows/chart_windows.h"
#include "core/program_globals.h"
#include "core/skins.h"
#include "feeds/tcpserver/kurs_server.h"
#include "feeds/tcpserver/server_settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tix {

namespace {

// Reads the server's strings as UTF-8; toStdString on the way back writes UTF-8 too, so umlauts
// survive the round trip.
QString waoQ(const std::string& s) { return QString::fromStdString(s); }

// Makes the list show exactly these lines, but leaves it untouched when nothing has changed.
// Without that test, each timer tick would clear the list and so lose the user's selection and
// scroll position.
void waoListe(QListWidget* w, const std::vector<std::string>& zeilen)
{
    if (w->count() == static_cast<int>(zeilen.size())) {
        bool gleich = true;
        // The loop stops at the first difference. Two empty lists count as equal, since gleich
        // starts as true.
        for (int i = 0; i < w->count() && gleich; ++i) gleich = w->item(i)->text() == waoQ(zeilen[static_cast<std::size_t>(i)]);
        if (gleich) return;
    }
    w->clear();
    for (const auto& z : zeilen) w->addItem(waoQ(z));
    w->scrollToBottom();
}

// The protocol only grows, or is emptied: the rows shown stay and the new ones are added, so a
// long protocol costs nothing at each refresh.
void waoProtokoll(QListWidget* w, const std::vector<std::string>& zeilen)
{
    const auto n = static_cast<std::size_t>(w->count());
    // Fewer lines than rows, or another first line, means the protocol was emptied and begun
    // again, so the list is rebuilt. The order of the tests matters: front() is reached only when
    // n > 0 and n is not above the size, hence never on an empty vector.
    if (n > zeilen.size() || (n > 0 && w->item(0)->text() != waoQ(zeilen.front()))) {
        waoListe(w, zeilen);
        return;
    }
    if (n == zeilen.size()) return;
    for (std::size_t i = n; i < zeilen.size(); ++i) w->addItem(waoQ(zeilen[i]));
    w->scrollToBottom();
}

}  // namespace

// Only a reference to the server is kept, and the timer and all click handlers use it, so the
// server must outlive this window. Widgets created without a parent get one when their layout or
// tab page takes them in, and are deleted with the window.
WaveAutoOrderEdit::WaveAutoOrderEdit(KursServer& server, QWidget* parent) : QWidget(parent), s_(server)
{
    setWindowTitle(QStringLiteral("Einstellungen Autoorder"));
    auto* haupt = new QVBoxLayout(this);
    Tabs = new QTabWidget(this);
    haupt->addWidget(Tabs);

    // Tab "Protokoll" (shown in developer mode).
    auto* protSeite = new QWidget;
    auto* protLayout = new QVBoxLayout(protSeite);
    FrameProtokoll = new QGroupBox(QStringLiteral("Protokoll"));
    auto* fp = new QVBoxLayout(FrameProtokoll);
    Lprot = new QListWidget;
    // One line each: the layout of a long protocol needs no measure of every row.
    Lprot->setUniformItemSizes(true);
    Verbindungen = new QListWidget;
    fp->addWidget(Lprot, 3);
    fp->addWidget(Verbindungen, 2);
    auto* knoepfe = new QHBoxLayout;
    // Makes a button that runs fn and then refreshes, so the result shows without waiting for the
    // timer. fn is captured by value because the click comes long after this constructor has
    // returned; a reference would dangle.
    const auto knopf = [&](const char* text, auto fn) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        connect(b, &QPushButton::clicked, this, [this, fn] {
            fn();
            Aktualisieren();
        });
        knoepfe->addWidget(b);
        return b;
    };
    knopf("Get USER-IDs", [this] { s_.GetUserIDs(); });
    knopf("Get IPs", [this] { s_.GetIPs(); });
    knopf("Close <> verbunden", [this] { s_.CloseNichtVerbunden(); });
    knopf("Liste", [this] { s_.zeig(); });
    knopf("&X", [this] { s_.ProtokollLeeren(); });
    knopf("SAVE", [this] { s_.Save(); });
    knopf("USER verwalten", [this] { s_.UserVerwalten(); });
    fp->addLayout(knoepfe);
    auto* schalter = new QHBoxLayout;
    AlleIps = new QCheckBox(QStringLiteral("Alle IPs durchlassen"));
    Alarm = new QCheckBox(QStringLiteral("&Alarm"));
    AlarmSekunden = new QLineEdit;
    Heartbeats = new QCheckBox(QStringLiteral("&Heartbeats senden"));
    MultiIp1 = new QLineEdit;
    MultiIp2 = new QLineEdit;
    // The casts give all elements the one type QWidget*, which the braced list needs for its type
    // to be deduced.
    for (QWidget* w : {static_cast<QWidget*>(AlleIps), static_cast<QWidget*>(Alarm), static_cast<QWidget*>(AlarmSekunden),
                       static_cast<QWidget*>(Heartbeats), static_cast<QWidget*>(new QLabel(QStringLiteral("Multi-IP"))),
                       static_cast<QWidget*>(MultiIp1), static_cast<QWidget*>(MultiIp2)})
        schalter->addWidget(w);
    fp->addLayout(schalter);
    Status = new QLabel;
    Sockets = new QLabel;
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(Status, 1);
    zeile->addWidget(new QLabel(QStringLiteral("Sockets:")));
    zeile->addWidget(Sockets);
    fp->addLayout(zeile);
    protLayout->addWidget(FrameProtokoll);
    // Stays hidden until a tab is clicked in developer mode, see the tabBarClicked handler below.
    FrameProtokoll->setVisible(false);

    // Tab "TCP/IP-Einstellungen".
    auto* tcpSeite = new QWidget;
    auto* tcpLayout = new QHBoxLayout(tcpSeite);
    FrameTcp = new QGroupBox(QStringLiteral("TCP/IP"));
    auto* ft = new QVBoxLayout(FrameTcp);
    Anfragen = new QListWidget;
    Fehler = new QListWidget;
    ft->addWidget(Anfragen);
    ft->addWidget(Fehler);
    C_verbinden = new QPushButton(QStringLiteral("&Aktivieren"));
    Command5 = new QPushButton(QStringLiteral("&Schliessen"));
    Einstellungen = new QPushButton(QStringLiteral("&Einstellungen ändern"));
    for (auto* b : {C_verbinden, Command5, Einstellungen}) ft->addWidget(b);
    DDEKURS = new QLabel(QStringLiteral("---"));
    DDESIGNALE = new QLabel(QStringLiteral("---"));
    ft->addWidget(DDEKURS);
    ft->addWidget(DDESIGNALE);
    tcpLayout->addWidget(FrameTcp);

    FrameEinstellungen = new QGroupBox(QStringLiteral("&Einstellungen"));
    auto* fe = new QFormLayout(FrameEinstellungen);
    KursServerAn = new QCheckBox(QStringLiteral("TCP-Kurs-Server"));
    SignalServerAn = new QCheckBox(QStringLiteral("TCP-Signal-Server"));
    KurseSichtbar = new QCheckBox(QStringLiteral("Kurse sichtbar"));
    TabAusAktiv = new QCheckBox(QStringLiteral("&Tab aus AKTIV"));
    DoEvents = new QCheckBox(QStringLiteral("DoEvents"));
    Udp = new QCheckBox(QStringLiteral("&UDP"));
    KeineRahmen = new QCheckBox(QStringLiteral("Keine Init/Exitstrings!"));
    for (auto* c : {KursServerAn, SignalServerAn, KurseSichtbar, TabAusAktiv, DoEvents, Udp, KeineRahmen}) fe->addRow(c);
    auto* haekchen = new QPushButton(QStringLiteral("Alle Häkchen aktivieren"));
    fe->addRow(haekchen);
    TickerAus = new QComboBox;
    // The position in this box is the ticker number itself: it is set from Felder.TickerArt and
    // read back as an index, so the names must stay in the order of TickerArtNamen.
    for (const auto& n : TickerArtNamen()) TickerAus->addItem(waoQ(n));
    fe->addRow(QStringLiteral("Ticker aus:"), TickerAus);
    PortKurse = new QLineEdit;
    PortSignale = new QLineEdit;
    PwSignale = new QLineEdit;
    Adresse = new QLineEdit;
    Adresse->setPlaceholderText(QStringLiteral("127.0.0.1"));
    Passwort = new QLineEdit;
    Passwort->setEchoMode(QLineEdit::Password);
    EigeneIP = new QLineEdit;
    EigeneIP->setReadOnly(true);
    Tabelle = new QComboBox;
    fe->addRow(QStringLiteral("Port Kurse:"), PortKurse);
    fe->addRow(QStringLiteral("Port Signale:"), PortSignale);
    fe->addRow(QStringLiteral("PW Signale:"), PwSignale);
    fe->addRow(QStringLiteral("Adresse:"), Adresse);
    fe->addRow(QStringLiteral("Server-Passwort:"), Passwort);
    fe->addRow(QStringLiteral("eigene IP"), EigeneIP);
    fe->addRow(Tabelle);
    tcpLayout->addWidget(FrameEinstellungen);

    Tabs->addTab(protSeite, QStringLiteral("Protokoll"));
    Tabs->addTab(tcpSeite, QStringLiteral("TCP/IP-Einstellungen"));
    Tabs->setCurrentIndex(1);
    // tabBarClicked comes from a mouse click on the tab bar, not from setCurrentIndex, so choosing
    // the start tab above does not trigger it. The mode is tested at each click, so it may be
    // switched on while the window exists.
    connect(Tabs, &QTabWidget::tabBarClicked, this, [this](int) {
        if (Entwicklermodus[0] != 0) FrameProtokoll->setVisible(true);
    });

    // The fields go to the server first, so that it connects with what is on screen and not with
    // older values.
    connect(C_verbinden, &QPushButton::clicked, this, [this] {
        felderInServer();
        s_.C_verbinden_Click();
        Aktualisieren();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        s_.Command5_Click();
        Aktualisieren();
    });
    // One button both opens and applies the settings, and the fields are copied on either click.
    // The password box is emptied afterwards, so the typed password does not stay in the window.
    connect(Einstellungen, &QPushButton::clicked, this, [this] {
        felderInServer();
        s_.EinstellungenKnopf();
        Passwort->clear();
        Aktualisieren();
    });
    connect(haekchen, &QPushButton::clicked, this, [this] { s_.AlleHaekchenAktivieren(); });
    // These handlers use clicked rather than toggled, because clicked fires for the user's action
    // only. The setChecked calls further down therefore don't call back into the server.
    connect(KurseSichtbar, &QCheckBox::clicked, this, [this](bool an) {
        s_.KurseSichtbarKlick(an);
        Aktualisieren();
    });
    connect(TabAusAktiv, &QCheckBox::clicked, this, [this](bool an) { s_.TabAusAktivKlick(an); });
    connect(KeineRahmen, &QCheckBox::clicked, this, [this](bool an) { s_.Schalter.KeineRahmen = an; });
    connect(DoEvents, &QCheckBox::clicked, this, [this](bool an) { s_.Schalter.DoEvents = an; });
    connect(Udp, &QCheckBox::clicked, this, [this](bool an) { s_.Schalter.Udp = an; });
    connect(AlleIps, &QCheckBox::clicked, this, [this](bool an) { s_.Schalter.AlleIps = an; });
    connect(Heartbeats, &QCheckBox::clicked, this, [this](bool an) { s_.Schalter.Heartbeats = an; });
    // The seconds are stored before AlarmKlick, so the server already has the typed text when the
    // alarm is switched.
    connect(Alarm, &QCheckBox::clicked, this, [this](bool an) {
        s_.Schalter.AlarmSekunden = AlarmSekunden->text().toStdString();
        s_.AlarmKlick(an);
    });
    // textEdited, unlike textChanged, does not fire for setText from code, only for typing.
    connect(MultiIp1, &QLineEdit::textEdited, this, [this](const QString& t) { s_.Schalter.MultiIp1 = t.toStdString(); });
    connect(MultiIp2, &QLineEdit::textEdited, this, [this](const QString& t) { s_.Schalter.MultiIp2 = t.toStdString(); });

    // The fields from the server once; afterwards the lists follow it.
    KursServerAn->setChecked(s_.Felder.KursServerAn);
    SignalServerAn->setChecked(s_.Felder.SignalServerAn);
    KurseSichtbar->setChecked(s_.Felder.KurseSichtbar);
    TabAusAktiv->setChecked(s_.Felder.TabAusAktiv);
    TickerAus->setCurrentIndex(s_.Felder.TickerArt);
    PortKurse->setText(waoQ(s_.Felder.PortKurse));
    PortSignale->setText(waoQ(s_.Felder.PortSignale));
    PwSignale->setText(waoQ(s_.Felder.PwSignale));
    Adresse->setText(waoQ(s_.Felder.Adresse));
    Alarm->setChecked(s_.Schalter.Alarm);
    AlarmSekunden->setText(waoQ(s_.Schalter.AlarmSekunden));
    // A child of the window, so it ends with it. It goes on running while the window is hidden,
    // and the lists are current when it is shown again.
    auto* uhr = new QTimer(this);
    uhr->setInterval(500);
    connect(uhr, &QTimer::timeout, this, [this] { Aktualisieren(); });
    uhr->start();
    // Must come after the three frames have been created, as it passes their pointers on.
    Initskin();
    move(0, 0);
    Aktualisieren();
}

void WaveAutoOrderEdit::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(FrameTcp);
    SkinFenster(FrameEinstellungen);
    SkinFenster(FrameProtokoll);
}

// Copies the input fields into the server's Felder without checking them; ports are handed over as
// plain text. TabAusAktiv is not among them, since its own click handler reports it.
void WaveAutoOrderEdit::felderInServer()
{
    ServerFelder& f = s_.Felder;
    f.KursServerAn = KursServerAn->isChecked();
    f.SignalServerAn = SignalServerAn->isChecked();
    f.KurseSichtbar = KurseSichtbar->isChecked();
    // currentIndex is -1 when nothing is selected; max turns that into 0, so a negative number
    // never reaches the server.
    f.TickerArt = static_cast<int16_t>(std::max(0, TickerAus->currentIndex()));
    f.PortKurse = PortKurse->text().toStdString();
    f.PortSignale = PortSignale->text().toStdString();
    f.PwSignale = PwSignale->text().toStdString();
    f.Adresse = Adresse->text().trimmed().toStdString();
    f.NeuesPasswort = Passwort->text().toStdString();
}

// Runs every 500 ms, so it must not write to the editable fields: doing so would overwrite what
// the user is typing. Only displays, lists and the read-only own IP are set here.
void WaveAutoOrderEdit::Aktualisieren()
{
    // The server decides whether the settings are open. While they are not, the whole group is
    // disabled and the button offers to change them; while they are, it offers to apply them.
    FrameEinstellungen->setEnabled(s_.EinstellungenOffen());
    Einstellungen->setText(s_.EinstellungenOffen() ? QStringLiteral("&Einstellungen übernehmen")
                                                   : QStringLiteral("&Einstellungen ändern"));
    waoProtokoll(Lprot, s_.Lprot);
    waoListe(Verbindungen, s_.Verbindungsliste);
    waoListe(Anfragen, s_.Anfrageliste);
    waoListe(Fehler, s_.Fehlerliste);
    // Refilled only when the number of entries changes, since clear() on every tick would reset
    // the user's choice.
    if (Tabelle->count() != static_cast<int>(s_.Tabellenliste.size())) {
        Tabelle->clear();
        for (const auto& z : s_.Tabellenliste) Tabelle->addItem(waoQ(z));
    }
    EigeneIP->setText(waoQ(s_.EigeneIP));
    Status->setText(waoQ(s_.Statuszeile));
    Sockets->setText(QString::number(s_.Sockets()));
    DDEKURS->setVisible(s_.Felder.KurseSichtbar);
    DDESIGNALE->setVisible(s_.Felder.KurseSichtbar);
    DDEKURS->setText(waoQ(s_.DDEKURS));
    switch (s_.Farbe) {
    case KursServer::Rahmenfarbe::Gruen: FrameTcp->setStyleSheet(QStringLiteral("QGroupBox{background:#00ff00}")); break;
    case KursServer::Rahmenfarbe::Grau: FrameTcp->setStyleSheet(QStringLiteral("QGroupBox{background:#c0c0c0}")); break;
    // No new colour: the frame keeps the one it was given last.
    case KursServer::Rahmenfarbe::Keine: break;
    }
}

void WaveAutoOrderEdit::keyPressEvent(QKeyEvent* e)
{
    // The key is handed on first, then the base class gets the same event for its default
    // handling.
    TasteWeitergeben(*e, 0);
    QWidget::keyPressEvent(e);
}

// The server goes on serving while its window is not shown.
void WaveAutoOrderEdit::closeEvent(QCloseEvent* e)
{
    // Ignoring the event stops Qt from closing the widget, which is merely hidden. Entered fields,
    // connections and the timer live on until the window is shown again.
    e->ignore();
    hide();
}

}  // namespace tix

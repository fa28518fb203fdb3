/*
 * Puts the bridge logic behind a Qt window, with a real TCP socket on one side and the simulated
 * broker on the other. Bytes of the accepted client go from the socket's readyRead signal into the
 * bridge's datenEingang, and answers leave through senden on the same connection. Settings and
 * lists belong to the bridge: the form writes edits into it and is refreshed through callbacks the
 * bridge calls. Those callbacks must be in place before start(), which may already report a fault.
 * Timers on the event loop drive the state check, the heartbeat, the broker's clock and the watch
 * on the starting program.
 */
#include "apps/orderbridge/qvtrans_form.h"

#include "apps/orderbridge/bridge_core.h"
#include "platform/broker/sim_broker.h"
#include "platform/winmsg/bus.h"

#include "core/damaged_files.h"
#include "core/program_finder.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

namespace bridge {

namespace qtteile {

// The one socket: a listening server until a client is taken, then that client's connection.
class QtSockel : public QObject, public Sockel {
public:
    // Not owned. It is set after construction, because the bridge takes the socket in its own
    // constructor; while it is null, newcomers are aborted and data is ignored.
    Bruecke* bruecke = nullptr;
    // Counts the connections put before the bridge, so the first gets 1; those turned away earlier
    // in neu() take no number.
    int32_t anfragen = 0;

    QtSockel()
    {
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { neu(); });
    }

    // The client's state hides the server's, although the server goes on listening: Lauschen is
    // reported only while no client is held.
    int zustand() const override
    {
        if (client_) {
            switch (client_->state()) {
            case QAbstractSocket::ConnectedState: return Verbunden;
            case QAbstractSocket::ClosingState: return PartnerSchliesst;
            case QAbstractSocket::ConnectingState: return 6;
            case QAbstractSocket::HostLookupState: return 4;
            default: return Geschlossen;
            }
        }
        return server_.isListening() ? Lauschen : Geschlossen;
    }

    void lauschen(uint16_t port, bool nurLokal) override
    {
        // A failed listen, such as on a port already taken, becomes a runtime error with Qt's
        // text, so the caller has to expect a throw.
        if (!server_.listen(nurLokal ? QHostAddress::LocalHost : QHostAddress::Any, port))
            throw core::RuntimeError(core::err::DateiEA, server_.errorString().toStdString());
    }

    void schliessen() override
    {
        // The server closes first so that no newcomer can arrive once the client is dropped.
        server_.close();
        trennen();
    }

    void trennen() override
    {
        if (client_) {
            // abort() raises disconnected at once. With client_ already cleared, that handler
            // returns early and the bridge gets no getrennt() for a drop made from this side. The
            // deletion is deferred because this can run inside one of the socket's own signals.
            QTcpSocket* c = client_;
            client_ = nullptr;
            c->abort();
            c->deleteLater();
        }
    }

    void senden(const std::string& bytes) override
    {
        if (!client_ || client_->state() != QAbstractSocket::ConnectedState)
            throw core::RuntimeError(core::err::DateiEA, "nicht verbunden");
        if (client_->write(bytes.data(), static_cast<qint64>(bytes.size())) < 0)
            throw core::RuntimeError(core::err::DateiEA, client_->errorString().toStdString());
        // Hands over what the system takes now instead of waiting for the event loop; any rest
        // stays in Qt's buffer and follows later.
        client_->flush();
    }

    std::string lokaleAdresse() const override
    {
        return server_.isListening() ? server_.serverAddress().toString().toStdString() : std::string("127.0.0.1");
    }

private:
    void neu()
    {
        // Takes every waiting connection, as several may have queued up by the time the signal is
        // handled.
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            QHostAddress a = s->peerAddress();
            bool v4 = false;
            const quint32 ip = a.toIPv4Address(&v4);
            const std::string text = (v4 ? QHostAddress(ip) : a).toString().toStdString();
            if (!bruecke) {
                s->abort();
                s->deleteLater();
                continue;
            }
            if (client_) {
                // One client at a time; but a client that has not logged on yet holds nothing:
                // it makes way for the newcomer, so no one waits on another's silence.
                if (bruecke->angemeldet() || text != bruecke->einstellungen.adresse) {
                    bruecke->log_fehler("Weitere Verbindung abgewiesen: " + text);
                    s->abort();
                    s->deleteLater();
                    continue;
                }
                bruecke->log_fehler("Verbindung ohne Anmeldung getrennt, neue Verbindung von " + text);
                // trennen() tells the bridge nothing, so getrennt() has to follow here, before the
                // newcomer is put before the bridge.
                trennen();
                bruecke->getrennt();
            }
            // Must be set before verbindungsAnfrage(), which sends the greeting through senden();
            // without a client that would throw.
            client_ = s;
            // The window's end clears the bridge before the sockets go: a client still connected
            // then reports its close to nobody.
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                // Drops signals of a socket that has since been replaced, so old bytes cannot mix
                // with the new client's.
                if (s != client_ || !bruecke) return;
                const QByteArray b = s->readAll();
                bruecke->datenEingang(std::string(b.constData(), static_cast<size_t>(b.size())));
            });
            QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
                if (s != client_) return;
                // Cleared before the bridge is told, so that zustand() already gives the server's
                // state when getrennt() runs.
                client_ = nullptr;
                s->deleteLater();
                if (bruecke) bruecke->getrennt();
            });
            if (!bruecke->verbindungsAnfrage(text, ++anfragen)) {
                // A foreign address is closed at once.
                if (client_ == s) client_ = nullptr;
                // client_ no longer points to this socket, so the disconnected signal from abort()
                // passes by and the bridge is not told of the end of a connection it refused.
                s->abort();
                s->deleteLater();
                continue;
            }
            // The bridge goes on listening: a silent client cannot lock the others out.
        }
    }

    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
};

struct BusFenster : platform::winmsg::Handler {
    QWidget* w = nullptr;
    platform::winmsg::Handle handle = 0;
    bool onClose() override
    {
        // Closing waits for the next turn of the event loop, so the bus has its answer before
        // closeEvent() ends the program. With w as context, the call lapses if the window goes
        // first.
        QTimer::singleShot(0, w, [w = w] { w->close(); });
        return true;
    }
    void onActivate() override
    {
        // This also shows a bridge that was started hidden; from then on the watch in
        // endeMitStarter() leaves it running.
        w->showNormal();
        w->raise();
    }
    void onRestore() override { w->showNormal(); }
};

}  // namespace qtteile

// The order of the members matters. The bridge works on sockel and broker, so both stand before
// it: they exist when it is built and outlive it on destruction, which runs in reverse. The
// widgets are plain pointers because their Qt parents own them.
struct QvTransFenster::Teile {
    qtteile::QtSockel sockel;
    platform::broker::SimBroker broker;
    std::unique_ptr<Bruecke> b;
    QElapsedTimer uhr;
    QTimer timer1, timer2, takt, starterWache;
    qtteile::BusFenster bus;
    QLabel* label2 = nullptr;
    QLabel* label7 = nullptr;
    QLabel* meldung = nullptr;  // the last fault the user must see
    QListWidget* listen[3] = {};
    QPlainTextEdit* text5 = nullptr;
    QGroupBox* frame = nullptr;
};

QvTransFenster::QvTransFenster(std::string programmOrdner, QWidget* parent) : QWidget(parent), t_(std::make_unique<Teile>())
{
    setWindowTitle("QV-Trans");
    Teile& t = *t_;
    t.b = std::make_unique<Bruecke>(t.sockel, t.broker, programmOrdner);
    t.sockel.bruecke = t.b.get();
    Bruecke& b = *t.b;
    // Delivery waits for the next turn of the event loop, so the broker's events do not come back
    // into the bridge while it is still inside the call that caused them.
    t.broker.anstossen = [this] { QTimer::singleShot(0, this, [this] { t_->broker.ausliefern(); }); };
    t.broker.setzeSkript(platform::broker::LiesSkript(programmOrdner + "brokersim.txt", [](const core::Lesebericht& l) {
            tix::LeseberichtMelden(l, "Skript des simulierten Brokers", tix::LeseFolge::ZeilenUebergangen);
        }));
    // Clicks and keys are held back meanwhile, but timers and socket signals still fire, so bridge
    // code must bear being entered again here.
    b.ereignisseLaufen = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };

    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QGridLayout;
    haupt->addLayout(oben);
    auto* listen = new QPushButton("LISTEN");
    auto* close = new QPushButton("CLOSE");
    auto* debug = new QCheckBox("Debug in Liste");
    auto* log = new QCheckBox("QVTRANS.LOG");
    auto* hbBox = new QCheckBox("Heartbeat");
    auto* doev = new QCheckBox("DoEvents");
    auto* hi = new QPushButton("Sende HI");
    auto* hbKnopf = new QPushButton("sende HB");
    auto* con = new QPushButton("Connect");
    auto* dis = new QPushButton("Disconnect");
    auto* c0 = new QPushButton("Cancel 0");
    auto* text2 = new QLineEdit(QString::fromStdString(b.einstellungen.adresse));
    auto* text3 = new QLineEdit;
    t.label2 = new QLabel;
    t.label7 = new QLabel;
    t.meldung = new QLabel;
    t.meldung->setStyleSheet("color: #b00000;");
    t.meldung->setWordWrap(true);
    t.meldung->hide();
    oben->addWidget(listen, 0, 0);
    oben->addWidget(close, 0, 1);
    oben->addWidget(con, 0, 2);
    oben->addWidget(dis, 0, 3);
    oben->addWidget(c0, 0, 4);
    oben->addWidget(new QLabel("IP-QVC"), 1, 0);
    oben->addWidget(text2, 1, 1);
    oben->addWidget(new QLabel("USER"), 1, 2);
    oben->addWidget(text3, 1, 3);
    oben->addWidget(t.label2, 1, 4);
    oben->addWidget(debug, 2, 0);
    oben->addWidget(log, 2, 1);
    oben->addWidget(hbBox, 2, 2);
    oben->addWidget(doev, 2, 3);
    oben->addWidget(t.label7, 2, 4);
    oben->addWidget(hi, 3, 0);
    oben->addWidget(hbKnopf, 3, 1);
    oben->addWidget(t.meldung, 4, 0, 1, 5);

    t.frame = new QGroupBox;
    auto* fl = new QVBoxLayout(t.frame);
    auto* zeile = new QHBoxLayout;
    const char* titel[3] = {"Eingang:", "Ausgang:", "Fehler:"};
    for (int i = 0; i < 3; ++i) {
        auto* spalte = new QVBoxLayout;
        spalte->addWidget(new QLabel(titel[i]));
        t.listen[i] = new QListWidget;
        spalte->addWidget(t.listen[i]);
        zeile->addLayout(spalte);
    }
    fl->addLayout(zeile);
    auto* speichern = new QPushButton("Listen speichern");
    auto* anh = new QCheckBox("anhängen");
    // Ticked before toggled is connected, so the bridge does not hear of it: this start value and
    // that of anhaengen have to be kept equal by hand.
    anh->setChecked(true);
    auto* text4 = new QLineEdit(QString::fromStdString(b.listenDatei));
    auto* unten = new QHBoxLayout;
    unten->addWidget(speichern);
    unten->addWidget(anh);
    unten->addWidget(text4);
    fl->addLayout(unten);
    t.text5 = new QPlainTextEdit;
    t.text5->setMaximumHeight(60);
    fl->addWidget(t.text5);
    haupt->addWidget(t.frame);
    t.frame->hide();

    // Brings the widget up to date by length alone. With 5 items shown and 8 in the list, entries
    // 5 to 7 are added; with 1 in the list, the widget is cleared and refilled. A list that was
    // emptied must therefore be reported before it has grown back to the shown length.
    b.listeGeaendert = [this](int nr) {
        const std::vector<std::string>* l[3] = {&t_->b->eingang, &t_->b->ausgang, &t_->b->fehler};
        QListWidget* w = t_->listen[nr];
        if (static_cast<size_t>(w->count()) > l[nr]->size()) w->clear();
        for (size_t i = static_cast<size_t>(w->count()); i < l[nr]->size(); ++i)
            w->addItem(QString::fromStdString((*l[nr])[i]));
    };
    std::vector<std::string>* daten[3] = {&b.eingang, &b.ausgang, &b.fehler};
    for (int i = 0; i < 3; ++i) {
        connect(t.listen[i], &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { t_->text5->setPlainText(it->text()); });
        // d points to the bridge's own list. List and widget are emptied together, so the length
        // comparison in listeGeaendert still holds.
        connect(t.listen[i], &QListWidget::itemDoubleClicked, this, [this, i, d = daten[i]] {
            d->clear();
            t_->listen[i]->clear();
        });
    }

    connect(listen, &QPushButton::clicked, this, [this] {
        t_->b->LISTEN();
        t_->label2->setText(QString::fromStdString("IP=" + t_->sockel.lokaleAdresse()));
    });
    connect(close, &QPushButton::clicked, this, [this] { t_->b->CLOSE(); });
    connect(debug, &QCheckBox::toggled, this, [this](bool an) {
        t_->b->debug = an;
        t_->frame->setVisible(an);
        // Without the lists the window is 116 high, or more if a shown notice needs it: a size
        // hint of 150 gives 150, one of 90 gives 116.
        resize(width(), an ? 604 : (!t_->meldung->isHidden() ? std::max(116, sizeHint().height()) : 116));
    });
    connect(log, &QCheckBox::toggled, this, [this](bool an) { t_->b->logDatei = an; });
    connect(doev, &QCheckBox::toggled, this, [this](bool an) { t_->b->yield = an; });
    connect(hbBox, &QCheckBox::toggled, this, [this](bool an) {
        if (an) t_->timer2.start();
        else t_->timer2.stop();
    });
    // Goes through the box, so its toggled signal starts timer2 and the display agrees. If the box
    // is already ticked, no signal comes and the running interval is not restarted.
    b.heartbeatAn = [hbBox] { hbBox->setChecked(true); };
    b.meldungZeigen = [this](const std::string& text) {
        t_->meldung->setText(QString::fromStdString(text));
        t_->meldung->setVisible(!text.empty());
        // Only grows the window, so a height the user has chosen is kept; with the lists open the
        // height is left alone.
        if (t_->frame->isHidden()) resize(width(), std::max(height(), sizeHint().height()));
    };
    connect(hi, &QPushButton::clicked, this, [this] { t_->b->senden("HI"); });
    connect(hbKnopf, &QPushButton::clicked, this, [this] { t_->b->hb(); });
    // This button and the next two call the broker directly, so they work without a client logged
    // on.
    connect(con, &QPushButton::clicked, this, [this] { t_->broker.connect("", 7496, 1); });
    connect(dis, &QPushButton::clicked, this, [this] { t_->broker.disconnect(); });
    connect(c0, &QPushButton::clicked, this, [this] { t_->broker.cancelOrder(0); });
    // Taken over on Enter or when the field loses focus, so a half-typed address is not compared
    // with a peer's.
    connect(text2, &QLineEdit::editingFinished, this, [this, text2] { t_->b->einstellungen.adresse = text2->text().toStdString(); });
    connect(text3, &QLineEdit::editingFinished, this, [this, text3] { t_->b->einstellungen.user = text3->text().toStdString(); });
    connect(text4, &QLineEdit::editingFinished, this, [this, text4] { t_->b->listenDatei = text4->text().toStdString(); });
    connect(anh, &QCheckBox::toggled, this, [this](bool an) { t_->b->anhaengen = an; });
    connect(speichern, &QPushButton::clicked, this, [this] {
        t_->b->listenSpeichern();
        // Saving empties the bridge's input and output lists, so their widgets follow; the fault
        // list stays.
        for (auto* l : {t_->listen[0], t_->listen[1]}) l->clear();
    });

    t.timer1.setInterval(1000);
    connect(&t.timer1, &QTimer::timeout, this, [this] {
        // Shows the state before timer1() acts on it, so a socket brought back to listening
        // appears one second later.
        t_->label7->setText(QString::fromStdString(ZustandText(t_->sockel.zustand())));
        t_->b->timer1();
    });
    t.timer2.setInterval(5000);
    connect(&t.timer2, &QTimer::timeout, this, [this] { t_->b->hb(); });
    t.takt.setInterval(50);
    connect(&t.takt, &QTimer::timeout, this, [this] { t_->broker.takt(t_->uhr.elapsed()); });

    // The result is not needed here: a failed start shows its reason through meldungZeigen.
    b.start();
    // start() has read the settings file, so the fields are filled again. setText() does not raise
    // editingFinished, and nothing is written back.
    text2->setText(QString::fromStdString(b.einstellungen.adresse));
    text3->setText(QString::fromStdString(b.einstellungen.user));
    t.label2->setText(QString::fromStdString("IP=" + t.sockel.lokaleAdresse()));
    t.label7->setText(QString::fromStdString(ZustandText(t.sockel.zustand())));
    t.uhr.start();
    t.timer1.start();
    t.takt.start();
    // Set before registering, since the handlers use w unchecked.
    t.bus.w = this;
    t.bus.handle = platform::winmsg::Bus::instance().registerWindow("QV-Trans", "qvtrans", &t.bus);
    // Asks isHidden() because the window is not shown yet: isVisible() would be false even for a
    // notice that start() has put up.
    resize(560, !t.meldung->isHidden() ? std::max(116, sizeHint().height()) : 116);
}

QvTransFenster::~QvTransFenster()
{
    // The bus holds a pointer to t_->bus and must let go of it before the parts are destroyed.
    if (t_->bus.handle) platform::winmsg::Bus::instance().unregisterWindow(t_->bus.handle);
    t_->sockel.bruecke = nullptr;
}

void QvTransFenster::endeMitStarter(const tix::StarterProzess& starter)
{
    t_->starterWache.setInterval(1000);
    connect(&t_->starterWache, &QTimer::timeout, this, [this, starter] {
        // The watch keeps running while the window is shown, so a window hidden again later still
        // ends with its starter.
        if (!isHidden() || starter.laeuft()) return;
        t_->starterWache.stop();
        t_->b->log_fehler("Startendes Programm beendet - QV-Trans endet");
        close();
    });
    t_->starterWache.start();
}

void QvTransFenster::closeEvent(QCloseEvent* e)
{
    // Timers stop before ende(), as a late timer1() could bring a closed socket back to listening.
    t_->timer1.stop();
    t_->timer2.stop();
    t_->starterWache.stop();
    t_->b->ende();
    e->accept();
    // Also a bridge started hidden ends when its window is closed (by a close request).
    QCoreApplication::quit();
}

}  // namespace bridge

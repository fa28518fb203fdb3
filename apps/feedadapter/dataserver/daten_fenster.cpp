/*
 * Puts a Qt window over a DatenClient and keeps the two in step. An edit in a field or check box
 * goes straight into the client's settings; a one-second timer, the buttons and double clicks on
 * the lists call Auffrischen, which copies settings, labels and lists back into the widgets. Both
 * directions pair the six text fields with settings by position, so the pointer arrays in
 * felderUebernehmen and Auffrischen must keep the same order. Whether the window may close is
 * decided by the client.
 */
#include "apps/feedadapter/dataserver/daten_fenster.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace hapl {

namespace daten_fenster {

QString dfText(const std::string& t) { return QString::fromStdString(t); }

// Refills the list only when a line differs: clear() would drop the selection, and the timer calls
// this every second.
void dfListeZeigen(QListWidget* w, const std::vector<std::string>& zeilen)
{
    // Equal counts come first, so the loop can index zeilen by the widget's rows.
    if (w->count() == static_cast<int>(zeilen.size())) {
        bool gleich = true;
        for (int i = 0; i < w->count() && gleich; ++i) gleich = w->item(i)->text() == dfText(zeilen[i]);
        if (gleich) return;
    }
    w->clear();
    for (const auto& z : zeilen) w->addItem(dfText(z));
}

}  // namespace daten_fenster

DatenFenster::DatenFenster(DatenClient& client, std::function<bool()> adapterEndet, QWidget* parent)
    : QWidget(parent), client_(client), adapterEndet_(std::move(adapterEndet))
{
    using namespace daten_fenster;
    setWindowTitle(QStringLiteral("QVDATEN"));
    auto* g = new QGridLayout(this);
    const char* beschriftung[6] = {"IP", "Port", "Username:", "Reset-Zeit:", "Zeitfenster:", "-"};
    for (int i = 0; i < 6; ++i) {
        text_[i] = new QLineEdit(this);
        // Two pairs per row: i = 3 gives row 1, label in column 2, input in column 3.
        g->addWidget(new QLabel(QString::fromUtf8(beschriftung[i]), this), i / 2, (i % 2) * 2);
        g->addWidget(text_[i], i / 2, (i % 2) * 2 + 1);
        // textEdited fires for typing and not for setText, so a refresh does not write back into
        // the settings.
        connect(text_[i], &QLineEdit::textEdited, this, [this] { felderUebernehmen(); });
    }
    // The login is not shown while nobody edits it.
    text_[2]->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    check1_ = new QCheckBox(QStringLiteral("Debug"), this);
    check2_ = new QCheckBox(QStringLiteral("Switch anhalten"), this);
    g->addWidget(check1_, 3, 0);
    g->addWidget(check2_, 3, 1);
    connect(check1_, &QCheckBox::toggled, this, [this] { felderUebernehmen(); });
    connect(check2_, &QCheckBox::toggled, this, [this] { felderUebernehmen(); });
    label7_ = new QLabel(this);
    label8_ = new QLabel(QStringLiteral("Label8"), this);
    g->addWidget(label7_, 3, 2);
    g->addWidget(label8_, 3, 3);

    const auto knopf = [&](const char* text, int zeile, int spalte, std::function<void()> tun) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        g->addWidget(b, zeile, spalte);
        // The connected lambda outlives the constructor and therefore owns tun by value.
        connect(b, &QPushButton::clicked, this, [this, tun = std::move(tun)] {
            tun();
            Auffrischen();
        });
    };
    knopf("Lies IPs", 4, 0, [this] { client_.HolIps(); });
    knopf("Verbinden", 4, 1, [this] { client_.Verbinden(); });
    knopf("Trennen", 4, 2, [this] { client_.Trennen(); });
    knopf("Ablegen", 4, 3, [this] { showMinimized(); });
    knopf("INFO", 5, 0, [this] { client_.InfoListeFuellen(); });
    knopf("&Sichern", 5, 1, [this] { client_.Sichern(); });
    for (int n = 1; n <= 4; ++n) {
        const std::string t = std::to_string(n);
        knopf(t.c_str(), 6, n - 1, [this, n] { client_.WechsleZuEintrag(n); });
    }
    for (int i = 0; i < 3; ++i) {
        list_[i] = new QListWidget(this);
        g->addWidget(list_[i], 7 + i, 0, 1, 4);
        list_[i]->installEventFilter(this);
    }
    connect(list_[0], &QListWidget::itemDoubleClicked, this, [this] {
        client_.LogListeLeeren();
        Auffrischen();
    });
    connect(list_[1], &QListWidget::itemDoubleClicked, this, [this] {
        client_.ServerListeLeeren();
        Auffrischen();
    });
    connect(list_[2], &QListWidget::itemDoubleClicked, this, [this] {
        client_.InfoListeFuellen();
        Auffrischen();
    });
    anzeige_ = new QTimer(this);
    anzeige_->setInterval(1000);
    connect(anzeige_, &QTimer::timeout, this, [this] { Auffrischen(); });
    anzeige_->start();
    // Fills the widgets at once instead of after the first timer interval.
    Auffrischen();
}

// Copies all fields whichever one changed, and stores the texts as typed, without a check.
void DatenFenster::felderUebernehmen()
{
    DatenEinstellungen& e = client_.Einstellungen();
    std::string* ziel[6] = {&e.Adresse, &e.Port, &e.Login, &e.ResetZeit, &e.VonStunde, &e.BisStunde};
    for (int i = 0; i < 6; ++i) *ziel[i] = text_[i]->text().toStdString();
    e.DebugAn = check1_->isChecked();
    e.SwitchAnhalten = check2_->isChecked();
}

void DatenFenster::Auffrischen()
{
    using namespace daten_fenster;
    const DatenEinstellungen& e = client_.Einstellungen();
    const std::string* quelle[6] = {&e.Adresse, &e.Port, &e.Login, &e.ResetZeit, &e.VonStunde, &e.BisStunde};
    // A field with the focus is skipped, or the timer would overwrite half-typed input.
    for (int i = 0; i < 6; ++i)
        if (!text_[i]->hasFocus() && text_[i]->text() != dfText(*quelle[i])) text_[i]->setText(dfText(*quelle[i]));
    // setChecked emits toggled on a change. Unblocked, setting check1_ would run
    // felderUebernehmen, which would copy the old state of check2_ over e.SwitchAnhalten before
    // the line for it is reached.
    const QSignalBlocker b1(check1_), b2(check2_);
    check1_->setChecked(e.DebugAn);
    check2_->setChecked(e.SwitchAnhalten);
    label7_->setText(dfText(client_.Label7()));
    label8_->setText(dfText(client_.Label8()));
    dfListeZeigen(list_[0], client_.LogListe());
    dfListeZeigen(list_[1], client_.ServerListe());
    dfListeZeigen(list_[2], client_.InfoListe());
}

// With no adapterEndet function the client is asked as if the adapter were still running.
void DatenFenster::closeEvent(QCloseEvent* e)
{
    if (client_.Schliessen(adapterEndet_ && adapterEndet_()))
        e->accept();
    else
        e->ignore();
}

bool DatenFenster::eventFilter(QObject* o, QEvent* e)
{
    // Ctrl+H in the server or info list switches the dump on and makes the window tall.
    if ((o == list_[1] || o == list_[2]) && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_H && (k->modifiers() & Qt::ControlModifier)) {
            dumpAn_ = true;
            client_.DumpEinschalten();
            // The integer division gives 533 pixels; the width stays.
            resize(width(), 8000 / 15);  // 8000 twips at 15 twips a pixel
            // Returning true keeps the key from the list's own handling.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// n counts from 1; a number outside the range gives nullptr.
QLineEdit* DatenFenster::Feld(int n) const { return (n >= 1 && n <= 6) ? text_[n - 1] : nullptr; }
QListWidget* DatenFenster::Liste(int n) const { return (n >= 1 && n <= 3) ? list_[n - 1] : nullptr; }

// Compares the full button text including the mnemonic mark, so "&Sichern" is found and "Sichern"
// is not.
QPushButton* DatenFenster::Knopf(const QString& text) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace hapl

/*
 * Moves the securities that share one ticker to a new ticker, for the feed selected by
 * Datenquelle. A click in the first list makes the logic class read the old ticker, propose a new
 * one and collect the securities with the same old ticker, all ticked. The window copies its text
 * box and ticks into the logic object and then calls Umstellen, which writes the ticked records
 * and reports whether the dialog may close. A selection has to come first, because Umstellen works
 * on the list and the old ticker that Gewaehlt leaves behind.
 */
#include "feeds/symbols/kontrakt_umstellung.h"

#include "core/boxes.h"
#include "core/list_control.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/text_trim.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"
#include "core/text_helpers.h"
#include "core/window_helpers.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"

#include <QApplication>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace tix {

namespace {

// The ticker field of the feed and its width; nullptr for a feed without one.
std::string* kuFeld(int16_t wp, int16_t dq, size_t& breite)
{
    // Security numbers start at 1, so entry 0 of the table is refused like a number past its end.
    if (wp < 1 || static_cast<size_t>(wp) >= WPTabelle.size()) return nullptr;
    WPSatz& w = WPTabelle[static_cast<size_t>(wp)];
    // breite is set only where a field is returned, so callers must test the pointer before using
    // the width. Returning a pointer lets reading and writing share this one mapping.
    switch (dq) {
    case 0: breite = 18; return &w.BisTicker;
    case 1: breite = 8; return &w.TenforeTicker;
    case 2: breite = 21; return &w.SatQuoteTicker;
    case 4: breite = 14; return &w.LorbaneTicker;
    case 5: breite = 20; return &w.BisTransTicker;
    default: return nullptr;
    }
}

}  // namespace

// Trimming on the right makes a blank-padded ticker and a cut one compare equal, which the search
// for equal securities in Gewaehlt relies on.
std::string UmstellTicker(int16_t wp, int16_t dq)
{
    size_t breite = 0;
    const std::string* f = kuFeld(wp, dq, breite);
    return f ? core::RTrim(*f) : std::string();
}

// Too long a ticker is shortened without a message: for kind 1 "ABCDEFGHIJ" is kept as "ABCDEFGH".
// Only memory changes here; Umstellen calls schreib_ordner afterwards.
void SetzeUmstellTicker(int16_t wp, int16_t dq, const std::string& ticker)
{
    size_t breite = 0;
    std::string* f = kuFeld(wp, dq, breite);
    if (!f) return;
    // The stored record pads the field; in memory it is kept cut to its width.
    *f = ticker.substr(0, breite);
}

std::string NaechsterKontrakt(const std::string& alt)
{
    // With fewer than two characters, size() - 2 would wrap around, so such a text goes back
    // unchanged.
    if (alt.size() < 2) return alt;
    const std::string ende = alt.substr(alt.size() - 2);
    std::string neu = ende;
    if (ende == "03") neu = "06";
    else if (ende == "06") neu = "09";
    else if (ende == "09") neu = "12";
    else if (ende == "12") neu = "03";
    // Only the last two characters are exchanged: "ABC09" becomes "ABC12", and "ABC12" becomes
    // "ABC03" with the front part untouched.
    return alt.substr(0, alt.size() - 2) + neu;
}

KontraktUmstellungLogik::KontraktUmstellungLogik()
{
    // zonen_text fills a plain list instead of a widget, so the logic can be built without a
    // window.
    PlainList l;
    core::Quiet([&] { zonen_text(l, 5, 0); });
    Liste1 = l.items();
    // The cast gives null when there is no application object or only a non-GUI one; a message box
    // needs a QApplication, so then just MeldeHinweisText runs.
    Meldung = [](const std::string& t) {
        MeldeHinweisText(t);
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::information(QApplication::activeWindow(), QString(), QString::fromStdString(t));
    };
}

int KontraktUmstellungLogik::angehakt() const
{
    int n = 0;
    for (const auto& e : Liste2) n += e.angehakt ? 1 : 0;
    return n;
}

void KontraktUmstellungLogik::HakenGeaendert()
{
    Knopftext = core::Str(static_cast<int32_t>(angehakt())) + " ausgewählte Instrumente umstellen!";
}

// Takes the zero-based row, so row 4 stands for security 5. This holds only while Liste1 keeps one
// line per security in table order.
void KontraktUmstellungLogik::Gewaehlt(int index)
{
    Liste2.clear();
    const auto s = static_cast<int16_t>(index + 1);
    const int16_t dq = Datenquelle;
    AlterTicker = UmstellTicker(s, dq);
    // Kinds 0, 4 and 5 get a proposal from the month rule. Kinds 1 and 2 start empty, so the user
    // has to type a ticker before Umstellen accepts it. Other kinds keep the value the window put
    // in before the call.
    switch (dq) {
    case 0:
    case 4:
    case 5: NeuerTicker = NaechsterKontrakt(AlterTicker); break;
    case 1:
    case 2: NeuerTicker.clear(); break;
    default: break;
    }
    // The clicked security matches itself and so appears in the list too. Both limits are needed,
    // since Liste1 is indexed with i - 1.
    for (int16_t i = 1; i <= WPAnzahl[0] && i <= static_cast<int16_t>(Liste1.size()); ++i)
        if (UmstellTicker(i, dq) == AlterTicker) Liste2.push_back({Liste1[static_cast<size_t>(i - 1)], true});
    HakenGeaendert();
}

// Both checks on the new ticker come before the loop, so a refused value changes no record. False
// keeps the dialog open for another try.
bool KontraktUmstellungLogik::Umstellen()
{
    if (NeuerTicker.empty()) {
        Meldung("Bitte sinnvollen Wert für das neue Abrufsymbol eintragen !");
        return false;
    }
    if (NeuerTicker == AlterTicker) {
        Meldung("Altes und neues Symbol sind gleich. Bitte sinnvollen Wert für das neue Abrufsymbol eintragen !");
        return false;
    }
    int32_t zaehler = 0;
    for (const auto& e : Liste2) {
        if (!e.angehakt) continue;
        // The security number is read back from the start of the line, because Liste2 holds a
        // selection and its row says nothing about the table index.
        const auto wp = static_cast<int16_t>(LValVorn(e.text));
        SetzeUmstellTicker(wp, Datenquelle, NeuerTicker);
        ++zaehler;
        core::Quiet([&] { schreib_ordner(wp); });
    }
    if (zaehler == 0) {
        Hinweis("Bitte die gewünschten Instrumente anhaken !", 0);
        return false;
    }
    // The restart waits until all ticked records carry the new ticker, and is left out when
    // AbrufInit is zero.
    if (AbrufInit != 0) {
        HinweisZeit("Damit die Änderungen wirksam werden wird jetzt der Kursabruf neu gestartet", 5000);
        A_B_S();
    }
    HinweisZeit("Es wurden " + core::Str(zaehler) + " Instrumente umgestellt!", 5000);
    return true;
}

KontraktUmstellung::KontraktUmstellung(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kontraktumstellung"));
    auto* aussen = new QGridLayout(this);
    auto* frame = new QGroupBox;
    frame1_ = frame;
    aussen->addWidget(frame);
    auto* g = new QGridLayout(frame);
    auto* beschreibung = new QLabel(QStringLiteral(
        "Automatische Umstellung von Wertpapieren mit fester Laufzeit (Futures) auf den nächsten Fälligkeitstermin."));
    beschreibung->setWordWrap(true);
    g->addWidget(beschreibung, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Wertpapier(e) auswählen")), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("&gleiche Wertpapiere")), 1, 1);
    List1 = new QListWidget;
    List2 = new QListWidget;
    g->addWidget(List1, 2, 0);
    g->addWidget(List2, 2, 1);
    Text1 = new QLineEdit;
    Text1->setReadOnly(true);
    Text2 = new QLineEdit;
    g->addWidget(new QLabel(QStringLiteral("Alter Ticker:")), 3, 0);
    g->addWidget(Text1, 4, 0);
    g->addWidget(new QLabel(QStringLiteral("Neuer Ticker:")), 3, 1);
    g->addWidget(Text2, 4, 1);
    Command1 = new QPushButton(QString::fromStdString(logik_.Knopftext));
    Command2 = new QPushButton(QStringLiteral("&Abbruch"));
    g->addWidget(Command1, 5, 0);
    g->addWidget(Command2, 5, 1);
    // logik_ is a member and thus complete before this body runs, so Liste1 is already filled. The
    // rows keep its order, which Gewaehlt needs to turn a row into a security number.
    for (const auto& e : logik_.Liste1) List1->addItem(QString::fromStdString(e));

    connect(List1, &QListWidget::itemClicked, this, [this] {
        // The typed text goes in first because Gewaehlt leaves NeuerTicker alone for some feed
        // kinds; it would otherwise be overwritten with an older value below.
        logik_.NeuerTicker = Text2->text().toStdString();
        logik_.Gewaehlt(List1->currentRow());
        Text1->setText(QString::fromStdString(logik_.AlterTicker));
        Text2->setText(QString::fromStdString(logik_.NeuerTicker));
        liste2Zeigen();
    });
    // Rows of List2 and entries of Liste2 correspond one to one, so the tick can be stored by row.
    connect(List2, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        const int r = List2->row(it);
        if (r >= 0 && r < static_cast<int>(logik_.Liste2.size()))
            logik_.Liste2[static_cast<size_t>(r)].angehakt = it->checkState() == Qt::Checked;
        logik_.HakenGeaendert();
        Command1->setText(QString::fromStdString(logik_.Knopftext));
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        logik_.NeuerTicker = Text2->text().toStdString();
        if (logik_.Umstellen()) accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Hasinitskin = 1;
    Initskin();
}

void KontraktUmstellung::liste2Zeigen()
{
    // Without the blocker, setFlags would already emit itemChanged while the item is unticked; the
    // handler would store false in the entry, and the next line would then show it unticked.
    const QSignalBlocker sperre(List2);
    List2->clear();
    for (const auto& e : logik_.Liste2) {
        auto* it = new QListWidgetItem(QString::fromStdString(e.text), List2);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(e.angehakt ? Qt::Checked : Qt::Unchecked);
    }
    // The blocked handler did not refresh the caption, so it is set here.
    Command1->setText(QString::fromStdString(logik_.Knopftext));
}

void KontraktUmstellung::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(frame1_);
}

void ZeigeKontraktUmstellung()
{
    KontraktUmstellung f(QApplication::activeWindow());
    f.exec();
}

}  // namespace tix

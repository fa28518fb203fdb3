/*
 * Searches the symbol list files, shows the hits and keeps edits to their records. Suchen fills
 * three parallel lists: the shown line, its origin as row and record number, and the ticker with
 * its record; Position indexes them all. An edit lives in Aktuell with Bearbeitet set until the
 * next search or selection writes it back. The search runs in the window's thread and handles
 * events through Fortschritt, so the flags Sucht and Stopp can be used by a button click while it
 * is still running. Ok and Abbruch pass the outcome on through globals.
 */
#include "feeds/symbols/sat_such.h"

#include "charts/windows/chart_lifecycle.h"
#include "core/file_helpers.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/text_trim.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"
#include "datawindows/securities/presets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tix {

SatSuchLogik::SatSuchLogik() = default;

// Clearing the flag means that an edit still pending in the boxes is not written back by the next
// search or selection.
void SatSuchLogik::GruppeGewaehlt(int position)
{
    Gruppe = position;
    Bearbeitet = false;
}

std::string SatSuchLogik::zeile(int reihe, const SatQuoteSatz& s, bool blanksWeg) const
{
    // The plain variant removes only the zero padding; the other one also trims the blanks that
    // FeldBreite adds when an edited record is stored.
    const auto f = [blanksWeg](const std::string& t) { return blanksWeg ? core::Trim(t) : ohne_nullen(t); };
    std::string z = f(s.name) + " " + f(s.symbol) + " " + f(s.wpk);
    // The record fields are Windows-1252 while the group names in the table are already UTF-8.
    // Only the fields may be converted, or the umlaut in a name like "München Aktien" would be
    // encoded twice.
    if (Modus != 2) z = std::string(SatQuoteGruppen()[static_cast<size_t>(reihe)].name) + ": " + core::Cp1252ToUtf8(z);
    else z = core::Cp1252ToUtf8(z);
    return z;
}

void SatSuchLogik::Suchen(const std::string& textUtf8)
{
    // Has to come first: the lists and Position are reset below, and the edit could then no longer
    // be matched to its record.
    if (Bearbeitet) bearbeitungSpeichern();
    Sucht = true;
    // The lists hold Windows-1252 bytes, so the search text is converted once and compared
    // bytewise, which makes the search case-sensitive.
    const std::string text = core::Utf8ToCp1252(textUtf8);
    Liste1.clear();
    Liste2.clear();
    Aktuell = SatQuoteSatz{};
    Position = -1;
    Ergebnis.clear();
    Ergebnis.reserve(100);
    // A selection leaves Stopp set, so without this reset the next search would end at once.
    Stopp = false;
    std::vector<int> reihen;
    // The rows are fixed before reading starts, so a group change during event handling does not
    // affect the running search. The global search begins at row 2 and leaves out row 1,
    // "Deutschland alle", which is searched only when chosen.
    if (Gruppe == 0) {
        Modus = 0;
        for (int r = 2; r <= 33; ++r) reihen.push_back(r);
    } else if (Gruppe == 1) {
        Modus = 2;
        reihen.push_back(1);
    } else {
        Modus = 1;
        reihen.push_back(Gruppe);
    }
    for (const int r : reihen) {
        if (Stopp) break;
        const SatQuoteGruppe& g = SatQuoteGruppen()[static_cast<size_t>(r)];
        const std::string datei = SatQuoteListenDatei(g.code);
        // A group without a list file is skipped, and the search goes on with the next one.
        if (DateiDa(datei) != -1) continue;
        core::Quiet([&] {
            LiesSatQuoteListe(datei, [&](int32_t nr, const SatQuoteSatz& s) {
                // An empty search text is found in every string, so it lists all records just as
                // "*" does.
                const bool treffer = text == "*" || s.name.find(text) != std::string::npos ||
                                     s.symbol.find(text) != std::string::npos || s.wpk.find(text) != std::string::npos;
                if (treffer) {
                    Liste1.push_back(zeile(r, s, false));
                    Liste2.push_back(core::Str(static_cast<int32_t>(r)) + ";" + core::Str(nr));
                    const std::string sym = ohne_nullen(s.symbol);
                    // With symbol ABC, row 2 gives "F:ABCf" from its prefix and suffix. In mode 2
                    // the suffix comes from the chosen market instead, so Berlin gives "ABCbf".
                    const std::string ticker = Modus == 2 ? sym + MarktSuffix : g.praefix + sym + g.suffix;
                    Ergebnis.push_back({ticker, s});
                    // -1 reports a hit without a record number; the window then only handles
                    // events and leaves its counter as it is.
                    if (Fortschritt) Fortschritt(-1);
                }
                if (nr % 500 == 0 && Fortschritt) Fortschritt(nr);
                // False ends the reading of this file; the test at the top of the outer loop then
                // ends the remaining groups.
                return !Stopp;
            });
        });
    }
    Stopp = false;
    Sucht = false;
}

// Writes Aktuell to the entry at Position, so it must run before Position moves. The result list
// and shown line are updated even if the list file is gone; just the file write depends on it.
void SatSuchLogik::bearbeitungSpeichern()
{
    Bearbeitet = false;
    if (Position < 0 || Position >= static_cast<int>(Ergebnis.size())) return;
    // The boxes show the fields without their zero padding; they are stored padded with blanks.
    const auto box = [](const std::string& f, std::size_t n) { return FeldBreite(ohne_nullen(f), n); };
    SatQuoteSatz s{box(Aktuell.name, 40), box(Aktuell.symbol, 10), box(Aktuell.wpk, 8), box(Aktuell.schluessel, 4)};
    Ergebnis[static_cast<size_t>(Position)].satz = s;
    if (Position >= static_cast<int>(Liste2.size())) return;
    const std::string& herkunft = Liste2[static_cast<size_t>(Position)];
    // The origin "4;17" yields row 4 and record 17: the number before the semicolon picks the
    // file, the one after it the place in it.
    const int reihe = static_cast<int>(core::Val(herkunft));
    const auto semi = herkunft.find(';');
    const auto nr = static_cast<int32_t>(core::Val(herkunft.substr(semi + 1)));
    if (reihe < 1 || reihe > 33 || nr < 1) return;
    Liste1[static_cast<size_t>(Position)] = zeile(reihe, s, Modus != 2);
    const std::string datei = SatQuoteListenDatei(SatQuoteGruppen()[static_cast<size_t>(reihe)].code);
    if (DateiDa(datei) == -1) core::Quiet([&] { SchreibSatQuoteSatz(datei, nr, s); });
}

void SatSuchLogik::Gewaehlt(int position)
{
    // Position still names the previous entry here, which is the one the edit belongs to.
    if (Bearbeitet) bearbeitungSpeichern();
    if (position < 0 || position >= static_cast<int>(Liste1.size())) return;
    Position = position;
    // Liste1 can be longer than Ergebnis, because Neu adds its line before it finds that the list
    // file is missing. Such a line gets an empty ticker and record.
    if (position < static_cast<int>(Ergebnis.size())) {
        GewaehlterTicker = Ergebnis[static_cast<size_t>(position)].ticker;
        Aktuell = Ergebnis[static_cast<size_t>(position)].satz;
    } else {
        GewaehlterTicker.clear();
        Aktuell = SatQuoteSatz{};
    }
    Bearbeitet = false;
    // Ends a search that is still running.
    Stopp = true;
}

// Stores the text as typed, without padding; bearbeitungSpeichern brings it to field width.
void SatSuchLogik::Geaendert(int feld, const std::string& textUtf8)
{
    const std::string t = core::Utf8ToCp1252(textUtf8);
    switch (feld) {
    case 0: Aktuell.name = t; break;
    case 1: Aktuell.symbol = t; break;
    case 2: Aktuell.wpk = t; break;
    default: Aktuell.schluessel = t; break;
    }
    Bearbeitet = true;
}

void SatSuchLogik::Neu()
{
    // The global search has no single file to which a record could be added.
    if (Gruppe < 1) return;
    Liste1.push_back("NEU");
    const std::string datei = SatQuoteListenDatei(SatQuoteGruppen()[static_cast<size_t>(Gruppe)].code);
    if (DateiDa(datei) != -1) return;
    // The origin points one past the last record: with 250 records in the file of row 4 it is
    // "4;251". Nothing is written to the file at this point.
    Liste2.push_back(core::Str(static_cast<int32_t>(Gruppe)) + ";" + core::Str(SatQuoteAnzahl(datei) + 1));
    // The new line starts as an empty record with an empty ticker.
    while (Ergebnis.size() < Liste1.size()) Ergebnis.push_back({});
    Gewaehlt(static_cast<int>(Liste1.size()) - 1);
    // Set after Gewaehlt, which clears the flag. The new record is thereby saved at the next
    // selection or search even if nothing was typed.
    Bearbeitet = true;
}

void SatSuchLogik::Ok()
{
    SatQuoteAuswahl = GewaehlterTicker;
    // The fields are joined without separators in stored order; an unedited record from a list
    // gives 40 + 10 + 8 + 4 = 62 characters.
    SatQuoteName = Aktuell.name + Aktuell.symbol + Aktuell.wpk + Aktuell.schluessel;
}

// Only the ticker is emptied; SatQuoteName keeps its former value.
void SatSuchLogik::Abbruch() { SatQuoteAuswahl.clear(); }

// ---- the window

SatSuch::SatSuch(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("SatQuote-Ticker-Suche"));
    auto* aussen = new QGridLayout(this);
    auto* frame = new QGroupBox;
    frame1_ = frame;
    aussen->addWidget(frame);
    auto* g = new QGridLayout(frame);
    Combo1 = new QComboBox;
    Combo1->addItem(QStringLiteral("Globale Suche"));
    // The fixed first entry takes index 0 and the table is added from row 1, so the combo index is
    // the table row and can go to GruppeGewaehlt unchanged.
    for (size_t r = 1; r < SatQuoteGruppen().size(); ++r) Combo1->addItem(QString::fromUtf8(SatQuoteGruppen()[r].name));
    Combo2 = new QComboBox;
    // The part before the blank is used as the ticker suffix, so each entry must begin with it.
    // The first entry agrees with the default of MarktSuffix, as no signal is connected yet to set
    // it.
    for (const char* m : {"if Xetra", "f Frankfurt", "bf Berlin", "rf Bremen", "df Düsseldorf", "hf Hamburg",
                          "af Hannover", "mf München"})
        Combo2->addItem(QString::fromUtf8(m));
    Combo2->setVisible(false);
    Text1 = new QLineEdit;
    Command1 = new QPushButton(QStringLiteral("&Suchen"));
    Command2 = new QPushButton(QStringLiteral("&OK"));
    Command3 = new QPushButton(QStringLiteral("&Abbruch"));
    Command4 = new QPushButton(QStringLiteral("&Neu"));
    Command4->setVisible(false);
    Command5 = new QPushButton(QStringLiteral(">>"));
    List1 = new QListWidget;
    Label3 = new QLabel;
    g->addWidget(new QLabel(QStringLiteral("Börsenplatz")), 0, 0);
    g->addWidget(Combo1, 0, 1);
    g->addWidget(Combo2, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("&Name")), 1, 0);
    g->addWidget(Text1, 1, 1);
    g->addWidget(Command1, 1, 2);
    g->addWidget(List1, 2, 0, 1, 3);
    g->addWidget(Label3, 3, 0);
    auto* knoepfe = new QHBoxLayout;
    for (auto* b : {Command2, Command3, Command4, Command5}) knoepfe->addWidget(b);
    g->addLayout(knoepfe, 4, 0, 1, 3);
    const char* titel[4] = {"&Name", "&Ticker", "&WPK", "&ISOCode"};
    auto* boxen = new QWidget;
    auto* bl = new QGridLayout(boxen);
    for (int i = 0; i < 4; ++i) {
        Text2[i] = new QLineEdit;
        bl->addWidget(new QLabel(QString::fromUtf8(titel[i])), i, 0);
        bl->addWidget(Text2[i], i, 1);
        // textEdited fires only for user input. Filling the boxes with setText therefore does not
        // mark the record as edited.
        connect(Text2[i], &QLineEdit::textEdited, this, [this, i](const QString& t) { logik_.Geaendert(i, t.toStdString()); });
    }
    boxen->setVisible(false);
    g->addWidget(boxen, 0, 3, 5, 1);

    // Handling events here is what lets a click on the stop button get through while Suchen is
    // still running.
    logik_.Fortschritt = [this](int32_t nr) {
        if (nr >= 0) Label3->setText(QString::fromStdString(core::Str(nr)));
        core::PumpEvents();
    };
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The market choice matters only for row 1, where MarktSuffix replaces the suffix of the
        // table.
        Combo2->setVisible(i == 1);
        Command4->setVisible(i >= 1);
        logik_.GruppeGewaehlt(i);
    });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] {
        const std::string t = Combo2->currentText().toStdString();
        logik_.MarktSuffix = t.substr(0, t.find(' '));
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // This branch runs nested inside the search started by an earlier click. It only sets the
        // flag; the outer call then returns from Suchen and shows the hits found so far.
        if (logik_.Sucht) {
            Command1->setText(QStringLiteral("&Suchen"));
            logik_.Stopp = true;
            return;
        }
        Command1->setText(QStringLiteral("&Stop"));
        List1->setVisible(false);
        logik_.Suchen(Text1->text().toStdString());
        Label3->setText(QStringLiteral("'''"));
        listeZeigen();
        boxenZeigen();
        List1->setVisible(true);
        Command1->setText(QStringLiteral("&Suchen"));
    });
    connect(List1, &QListWidget::currentRowChanged, this, [this](int r) {
        // Clearing and refilling the list also changes the current row; without fuellt_ each
        // refill would select again and call itself.
        if (fuellt_ || r < 0) return;
        logik_.Gewaehlt(r);
        // The whole list is rebuilt because Gewaehlt may have saved an edit and changed the line
        // of the previous entry.
        listeZeigen();
        boxenZeigen();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] {
        logik_.Ok();
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        logik_.Ok();
        accept();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        logik_.Abbruch();
        reject();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        logik_.Neu();
        listeZeigen();
        boxenZeigen();
    });
    connect(Command5, &QPushButton::clicked, this, [boxen, this] {
        boxen->setVisible(true);
        resize(std::max(width(), 590), height());
    });
    Initskin();
    resize(560, 420);
}

void SatSuch::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(frame1_);
}

void SatSuch::listeZeigen()
{
    fuellt_ = true;
    List1->clear();
    for (const auto& z : logik_.Liste1) List1->addItem(QString::fromStdString(z));
    // After a search Position is -1, which leaves no row selected.
    List1->setCurrentRow(logik_.Position);
    fuellt_ = false;
}

void SatSuch::boxenZeigen()
{
    const SatQuoteSatz& s = logik_.Aktuell;
    const std::string f[4] = {s.name, s.symbol, s.wpk, s.schluessel};
    for (int i = 0; i < 4; ++i) Text2[i]->setText(QString::fromStdString(core::Cp1252ToUtf8(ohne_nullen(f[i]))));
}

void SatSuchAnmelden()
{
    // exec blocks until the dialog closes, so the globals set by Ok or Abbruch are ready when the
    // hook returns.
    ZeigeSatSuch = [](QWidget* ueber) {
        SatSuch f(ueber);
        f.exec();
    };
}

}  // namespace tix

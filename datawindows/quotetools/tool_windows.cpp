/*
 * Builds the windows for viewing and repairing stored quotes and ticks. Each window except the
 * dump holds a logik object that keeps texts, rows and record numbers; a handler typically copies
 * the fields into it, calls one of its methods and fills the widgets from it again. The two entry
 * dialogs return their result through the globals EditKurs and TickEingabe and set bestaetigt only
 * on OK, which the opening window tests before it writes. Kursliste and tradeedit open these
 * dialogs for a double-clicked row, and Kursliste also opens tradeedit for its security.
 */
#include "datawindows/quotetools/tool_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "charts/chart_record.h"
#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/input_boxes.h"
#include "core/list_control.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/small_settings_files.h"
#include "core/text_helpers.h"
#include "datawindows/quotetools/quote_dump.h"
#include "exchange/ascii_import.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

QPushButton* knopf(const char* text, QWidget* eltern, QLayout* l)
{
    auto* b = new QPushButton(QString::fromUtf8(text), eltern);
    l->addWidget(b);
    return b;
}

void fuelle(QListWidget* w, const std::vector<std::string>& zeilen)
{
    // clear() deletes the items along with the selection and the current row, so handlers read
    // their row number before they call this.
    w->clear();
    for (const auto& z : zeilen) w->addItem(q(z));
}

QFont festeSchrift() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

// A tick number, volume threshold or count typed into an input box: an empty answer (Abbrechen)
// reads as 0, a number the guard refuses is named and false tells the caller to do nothing.
bool zahlAus(const std::string& feld, const std::string& t, int32_t& ziel)
{
    // Set before the test, so an empty answer leaves 0. A typed 0 looks the same, so callers for
    // which 0 makes no sense test for it after a true return.
    ziel = 0;
    return t.empty() || ZahlFeld(feld, t, core::zahlbereich::Int32, ziel);
}

// The range buttons show a tick number the program set, or their "setze" caption (0).
int32_t knopfZahl(const QString& t) { return static_cast<int32_t>(ZahlSonstNull(t.toStdString(), core::zahlbereich::Int32)); }

}  // namespace

// ---- Abrufweg

Abrufweg::Abrufweg(int16_t modus, QWidget* parent) : QDialog(parent), logik(modus)
{
    setWindowTitle(q(logik.Titel()));
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(q(logik.Erklaerung()), this);
    Label1->setWordWrap(true);
    v->addWidget(Label1);
    auto* listen = new QHBoxLayout;
    List1 = new QListWidget(this);
    List2 = new QListWidget(this);
    List3 = new QListWidget(this);
    for (auto* l : {List1, List2, List3}) {
        l->setFont(festeSchrift());
        listen->addWidget(l);
    }
    // List3 and Text3 exist in every mode and are only hidden unless modus is 4, so Zeigen() and
    // Command1_Click() use them without asking for the mode.
    List3->setVisible(modus == 4);
    v->addLayout(listen);
    Frame1 = new QFrame(this);
    auto* f = new QGridLayout(Frame1);
    f->addWidget(new QLabel(QStringLiteral("Verschieben des Zeitrahmens"), Frame1), 0, 0, 1, 3);
    Combo1 = new QComboBox(Frame1);
    for (const auto& z : AbrufwegLogik::StartzeitVorgaben()) Combo1->addItem(q(z));
    Command3 = new QPushButton(QStringLiteral("Alle WP mit folgender Startzeit suchen:"), Frame1);
    f->addWidget(Command3, 1, 0);
    f->addWidget(Combo1, 1, 1);
    Label2 = new QLabel(q(logik.Label2()), Frame1);
    Text2 = new QLineEdit(Frame1);
    Label3 = new QLabel(QStringLiteral("Dauer Stunden:"), Frame1);
    Text3 = new QLineEdit(Frame1);
    f->addWidget(Label2, 2, 0);
    f->addWidget(Text2, 2, 1);
    f->addWidget(Label3, 3, 0);
    f->addWidget(Text3, 3, 1);
    Label3->setVisible(modus == 4);
    Text3->setVisible(modus == 4);
    Frame1->setVisible(logik.ZeitrahmenSichtbar());
    v->addWidget(Frame1);
    auto* k = new QHBoxLayout;
    Command1 = knopf("", this, k);
    Command1->setText(q("&" + logik.Titel()));
    Command4 = knopf("&Liste leeren", this, k);
    Command2 = knopf("Abbrechen", this, k);
    v->addLayout(k);
    // Laden() comes before the first Zeigen(), which would otherwise show the lists as they were
    // before loading. Text2 is set once here, because Zeigen() refills only the lists.
    logik.Laden();
    Text2->setText(q(logik.Text2));
    Zeigen();
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        // Zeigen() deletes the items of the lists, including i, so the row is taken from it first
        // and i must not be used afterwards.
        logik.Waehle(List1->row(i));
        Zeigen();
    });
    connect(List2, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        logik.Zurueck(List2->row(i));
        Zeigen();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        logik.ListeLeeren();
        Zeigen();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        logik.StartzeitSuchen(s(Combo1->currentText()));
        Zeigen();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    resize(900, 500);
}

void Abrufweg::Zeigen()
{
    fuelle(List1, logik.List1);
    fuelle(List2, logik.List2);
    fuelle(List3, logik.List3);
}

// Carries the typed fields into logik, runs it and refills the lists, since the run may have
// changed them. Only the result Geschlossen closes the dialog; after another result it stays open
// with the fields as typed.
void Abrufweg::Command1_Click()
{
    logik.Text2 = s(Text2->text());
    logik.Text3 = s(Text3->text());
    const auto e = logik.Ausfuehren();
    Zeigen();
    if (e == AbrufwegLogik::Ergebnis::Geschlossen) accept();
}

// ---- Kursedit

Kursedit::Kursedit(QWidget* parent) : QDialog(parent), logik(EditKurs, EditKombi != 0)
{
    // The initializer list has already read EditKurs and EditKombi into logik, so the caller has
    // to set both globals before it creates this dialog.
    setWindowTitle(QStringLiteral("Kurseingabe"));
    auto* g = new QGridLayout(this);
    // Label1, Text1 and logik.texte are all used from 1 to 12, so the grid row is i - 1 and slot 0
    // stays out of the loops.
    for (int i = 1; i <= 12; ++i) {
        Label1[i] = new QLabel(q(logik.Beschriftung(i)), this);
        Text1[i] = new QLineEdit(this);
        g->addWidget(Label1[i], i - 1, 0);
        g->addWidget(Text1[i], i - 1, 1);
        connect(Text1[i], &QLineEdit::editingFinished, this, [this, i] { KommaZuPunkt(*Text1[i]); });
    }
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("&Alle Kurse löschen"), this);
    Command3 = new QPushButton(QStringLiteral("&zurück"), this);
    Command4 = new QPushButton(QStringLiteral("&Alle Kurse multiplizieren mit:"), this);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    for (const auto& f : KurseditLogik::Faktoren()) Combo1->addItem(q(f));
    g->addWidget(Command1, 0, 2);
    g->addWidget(Command2, 1, 2);
    g->addWidget(Command3, 2, 2);
    g->addWidget(Command4, 3, 2);
    g->addWidget(Combo1, 4, 2);
    Command3->setVisible(false);
    Zeigen();
    // The result travels in the global EditKurs, and bestaetigt tells the caller to use it.
    // Closing the dialog in another way leaves both alone.
    connect(Command1, &QPushButton::clicked, this, [this] {
        Lesen();
        EditKurs = logik.Ergebnis();
        bestaetigt = true;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        Lesen();
        logik.AlleLoeschen();
        Zeigen();
    });
    // No Lesen() here, since going back discards what stands in the fields: Zeigen() overwrites
    // them with the texts logik holds after Zurueck().
    connect(Command3, &QPushButton::clicked, this, [this] {
        logik.Zurueck();
        Zeigen();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        Lesen();
        logik.Multiplizieren(s(Combo1->currentText()));
        Zeigen();
    });
}

void Kursedit::Zeigen()
{
    for (int i = 1; i <= 12; ++i) Text1[i]->setText(q(logik.texte[i]));
    Command3->setVisible(logik.zurueckSichtbar);
}

void Kursedit::Lesen()
{
    for (int i = 1; i <= 12; ++i) logik.texte[i] = s(Text1[i]->text());
}

// ---- Kursliste

Kursliste::Kursliste(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Kursliste"));
    auto* v = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    Combo1 = new QComboBox(this);
    Combo3 = new QComboBox(this);
    Check1 = new QCheckBox(QStringLiteral("mehr.."), this);
    oben->addWidget(Combo1, 3);
    oben->addWidget(Combo3, 1);
    oben->addWidget(Check1);
    Command1 = knopf("Anzeigen", this, oben);
    auto* druck = knopf("Druck", this, oben);
    Command9 = knopf(">Datei", this, oben);
    Command4 = knopf("Ticks", this, oben);
    Command6 = knopf("&Löschen", this, oben);
    Command7 = knopf("&L.Zukunft", this, oben);
    auto* hilfe = knopf("&?", this, oben);
    auto* abbruch = knopf("&Abbruch", this, oben);
    v->addLayout(oben);
    auto* blaettern = new QHBoxLayout;
    // The index is what logik.Blaettern() gets, so the order of the captions matters. tradeedit
    // has another order for its own logik: there ">|" is 3, here it is 5.
    const char* texte[] = {"|<", "<<", "<", ">", ">>", ">|"};
    for (int i = 0; i < 6; ++i) {
        auto* b = knopf(texte[i], this, blaettern);
        connect(b, &QPushButton::clicked, this, [this, i] {
            logik.Blaettern(i);
            Anzeigen();
        });
    }
    Picture1 = new QLabel(this);
    Picture1->setMinimumHeight(12);
    blaettern->addWidget(Picture1, 4);
    v->addLayout(blaettern);
    list1 = new QListWidget(this);
    list1->setFont(festeSchrift());
    v->addWidget(list1, 1);

    // Securities without extern.dat; the active chart's security first selected.
    ComboBoxList liste(*Combo1);
    zonen_text(liste, 2, 0);
    // A negative chart number is raised to 0 so that it can serve as an index. If aktiv is not
    // above 0, the loop selects nothing and the combo box keeps its first entry.
    const int16_t aktiv = ChartFenster[static_cast<std::size_t>(std::max<int16_t>(AktChart[0], 0))].WP;
    for (int i = 0; i < Combo1->count(); ++i)
        if (aktiv > 0 && static_cast<int16_t>(ValVorn(s(Combo1->itemText(i)))) == aktiv) Combo1->setCurrentIndex(i);
    for (const char* t : {"Int: kurz", "Int: mittel", "Int: lang"}) Combo3->addItem(QString::fromUtf8(t));
    // Has to be cleared before waehle(), which returns at once while it is set. With fuellt_ set,
    // waehle() also swaps the three placeholder captions for the real minutes.
    laden_ = false;
    fuellt_ = true;
    waehle();

    connect(Combo1, &QComboBox::activated, this, [this](int) {
        logik.cursor = 0;
        // Another security has its own interval lengths, so fuellt_ asks waehle() to rebuild
        // Combo3. The cursor goes back to 0 because the old place belongs to the old series.
        fuellt_ = true;
        waehle();
    });
    // activated fires only on a choice by the user, so the changes waehle() makes to Combo3 do not
    // come back as new events.
    connect(Combo3, &QComboBox::activated, this, [this](int) {
        if (fuellt_) return;
        logik.cursor = 0;
        waehle();
    });
    connect(Check1, &QCheckBox::toggled, this, [this](bool an) {
        logik.mehr = an;
        logik.Fuellen();
        Anzeigen();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { waehle(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(Command7, &QPushButton::clicked, this, [this] { ZukunftLoeschen(); });
    connect(Command9, &QPushButton::clicked, this, [this] {
        logik.InDatei(s(Combo1->currentText()) + " " + s(Combo3->currentText()));
        ZeigeText("kurslist.txt");
    });
    connect(druck, &QPushButton::clicked, this, [this] {
        ListWidgetList l(*list1);
        DruckeListbox(l, "Kursliste von: " + s(Combo1->currentText()) + " Int.:" + s(Combo3->currentText()));
    });
    connect(Command4, &QPushButton::clicked, this, [this] { ZeigeTickeditor(logik.wp); });
    connect(hilfe, &QPushButton::clicked, this, [] { Hilfe(11); });
    connect(abbruch, &QPushButton::clicked, this, &QWidget::close);
    connect(list1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { Bearbeiten(list1->row(i)); });
    // The window deletes itself on close; the QPointer in ZeigeKursliste() then turns null and the
    // next call builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 600);
}

void Kursliste::waehle()
{
    if (laden_) return;
    logik.wp = static_cast<int16_t>(std::nearbyint(ValVorn(s(Combo1->currentText()))));
    // Index 0 to 2 becomes interval 1 to 3; an index of -1, as in an empty combo box, would give 0
    // and is raised to 1.
    logik.intervall = MaxI(1, static_cast<int16_t>(Combo3->currentIndex() + 1));
    if (fuellt_ && logik.wp >= 1 && logik.wp <= WPAnzahl[0]) {
        // clear() sets the index to -1 and the first addItem() sets it to 0. Without the saved
        // idx, a user on index 2 would see the first interval while logik.intervall is 3.
        const int idx = Combo3->currentIndex();
        Combo3->clear();
        for (int k = 1; k <= 3; ++k)
            Combo3->addItem(q("Int:" + core::Str(IntervallTabelle[static_cast<std::size_t>(k)][static_cast<std::size_t>(logik.wp)].IntervallMinuten)));
        Combo3->setCurrentIndex(std::max(idx, 0));
    }
    fuellt_ = false;
    logik.Anzeigen();
    Anzeigen();
}

// Only paints what logik.tabelle holds. Where data, security or page size has changed,
// logik.Anzeigen() must run before it.
void Kursliste::Anzeigen()
{
    fuelle(list1, logik.tabelle);
    zeichnePosition();
}

void Kursliste::zeichnePosition()
{
    const int w = std::max(Picture1->width(), 1), h = std::max(Picture1->height(), 1);
    QPixmap p(w, h);
    p.fill(Qt::white);
    // A capacity of 0 leaves the strip white and avoids a division by zero. The block also ends
    // the painter before the pixmap is handed over.
    const int32_t cap = logik.kapazitaet();
    if (cap > 0) {
        QPainter m(&p);
        // The red bar shows how far the cursor is through the capacity: cursor 250 of 1000 on a
        // label 400 wide gives 100 pixels. The product is formed in double, as cursor * w could
        // overflow an int.
        m.fillRect(0, 0, static_cast<int>(static_cast<double>(logik.cursor) * w / cap), h, Qt::red);
    }
    Picture1->setPixmap(p);
}

void Kursliste::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (isMinimized() || !list1) return;
    const int zeile = std::max(list1->fontMetrics().height(), 1);
    // Two lines are held back from the page: a list 320 high with lines of 16 gives 20 - 2 = 18
    // rows. A very low window still gets 1.
    logik.zeilenJeSeite = std::max(1, list1->height() / zeile - 2);
    if (!laden_) {
        logik.Anzeigen();
        Anzeigen();
    }
}

void Kursliste::Bearbeiten(int zeile)
{
    const int32_t satz = logik.SatzVonZeile(zeile);
    if (satz < 1) return;
    EditKurs = logik.Lesen(satz);
    EditKombi = WPTabelle[static_cast<std::size_t>(logik.wp)].Boersenplatz == 4 ? 1 : 0;
    QPointer<Kursedit> f = new Kursedit(this);
    Zentriere(f, false, false, false);
    // Only a confirmed edit is written back.
    const bool ok = f && f->bestaetigt;
    delete f;
    if (ok) logik.Schreiben(satz, EditKurs);
    logik.Anzeigen();
    Anzeigen();
}

void Kursliste::Loeschen()
{
    const int z = list1->currentRow();
    if (logik.SatzVonZeile(z) < 1) {
        Hinweis("Bitte zuerst eine Zeile mit Kursen auswählen !", 0);
        return;
    }
    if (Frage("Sollen die Kurse ab der Cursorposition gelöscht werden ?") != kAntwortJa) return;
    logik.LoeschenAb(logik.SlotVonZeile(z));
    logik.Anzeigen();
    Anzeigen();
}

void Kursliste::ZukunftLoeschen()
{
    if (Frage("Sollen ALLE Kurse in der Zukunft gelöscht werden ?") != kAntwortJa) return;
    MausWarten();
    // Called on the class and not on logik, so the security and interval chosen in this window do
    // not limit it, which is why the question says ALLE.
    KurslisteLogik::ZukunftLoeschen();
    MausNormal();
    logik.cursor = 0;
    logik.Anzeigen();
    Anzeigen();
}

void ZeigeKursliste()
{
    static QPointer<Kursliste> f;
    if (!f) f = new Kursliste(FensterBesitzer());
    Showup(f);
}

// ---- Tradeeingabe

Tradeeingabe::Tradeeingabe(const TickEingabeSatz& t, bool bidAsk, QWidget* parent) : QDialog(parent), logik(t)
{
    setWindowTitle(QStringLiteral("Tickeingabe"));
    auto* g = new QGridLayout(this);
    auto feld = [&](const char* label, int zeile) {
        g->addWidget(new QLabel(QString::fromUtf8(label), this), zeile, 0);
        auto* e = new QLineEdit(this);
        g->addWidget(e, zeile, 1, 1, 3);
        return e;
    };
    Text1 = feld("Kurs:", 0);
    Text2 = feld("Volumen:", 1);
    Frame2 = new QFrame(this);
    auto* ba = new QHBoxLayout(Frame2);
    ba->addWidget(new QLabel(QStringLiteral("Bid / Ask"), Frame2));
    Text3 = new QLineEdit(Frame2);
    Text4 = new QLineEdit(Frame2);
    ba->addWidget(Text3);
    ba->addWidget(Text4);
    g->addWidget(Frame2, 2, 0, 1, 4);
    Frame2->setVisible(bidAsk);
    Text5 = feld("Serielles Datum:", 3);
    g->addWidget(new QLabel(QStringLiteral("Jahr Mon Tag"), this), 4, 0);
    g->addWidget(new QLabel(QStringLiteral("Std Min Sec"), this), 5, 0);
    g->addWidget(new QLabel(QStringLiteral("Spezial"), this), 6, 0);
    for (int i = 0; i < 10; ++i) {
        WLText1[i] = new QLineEdit(this);
        // Boxes 0 to 8 fill three rows of three from grid row 4 on: box 5 goes to row 5, column 3.
        // Box 9 is the fourth of the special row, at row 6, column 4.
        g->addWidget(WLText1[i], 4 + (i < 9 ? i / 3 : 2), 1 + (i < 9 ? i % 3 : 3));
    }
    auto* k = new QHBoxLayout;
    auto* ok = knopf("OK", this, k);
    auto* ueb = knopf("übernehmen", this, k);
    auto* spez = knopf("Spezial-übernehmen", this, k);
    auto* reset = knopf("Reset", this, k);
    auto* merken = knopf("&merken", this, k);
    auto* einf = knopf("&einfügen", this, k);
    g->addLayout(k, 7, 0, 1, 5);
    for (QLineEdit* e : {Text1, Text2, Text3, Text4})
        connect(e, &QLineEdit::editingFinished, this, [e] { KommaZuPunkt(*e); });
    // A change of the serial date recomputes the date boxes. Zeigen() sets Text5 itself, which can
    // fire this signal again; zeigt_ stops that inner call before it runs in a circle.
    connect(Text5, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (zeigt_) return;
        logik.Text5 = s(t);
        logik.fill();
        Zeigen();
    });
    // Builds the handler for the steps that follow one pattern: read the fields, run the step,
    // show the result. The inner lambda copies f, because schritt and its parameter are gone by
    // the time a button is clicked.
    auto schritt = [this](void (TickeingabeLogik::*f)()) {
        return [this, f] {
            Lesen();
            (logik.*f)();
            Zeigen();
        };
    };
    connect(ueb, &QPushButton::clicked, this, schritt(&TickeingabeLogik::Uebernehmen));
    connect(spez, &QPushButton::clicked, this, schritt(&TickeingabeLogik::SpezialUebernehmen));
    connect(reset, &QPushButton::clicked, this, schritt(&TickeingabeLogik::Reset));
    connect(einf, &QPushButton::clicked, this, schritt(&TickeingabeLogik::Einfuegen));
    connect(merken, &QPushButton::clicked, this, [this] { logik.Merken(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        Lesen();
        // A refused entry leaves the global TickEingabe as it was, so the caller's tick stays in
        // force.
        if (!logik.Ok(TickEingabe)) return;  // the dialog stays open for another try
        bestaetigt = true;
        accept();
    });
    Zeigen();
}

void Tradeeingabe::Zeigen()
{
    zeigt_ = true;
    Text1->setText(q(logik.Text1));
    Text2->setText(q(logik.Text2));
    Text3->setText(q(logik.Text3));
    Text4->setText(q(logik.Text4));
    Text5->setText(q(logik.Text5));
    for (int i = 0; i < 10; ++i) WLText1[i]->setText(q(logik.WL[i]));
    zeigt_ = false;
}

void Tradeeingabe::Lesen()
{
    logik.Text1 = s(Text1->text());
    logik.Text2 = s(Text2->text());
    logik.Text3 = s(Text3->text());
    logik.Text4 = s(Text4->text());
    logik.Text5 = s(Text5->text());
    for (int i = 0; i < 10; ++i) logik.WL[i] = s(WLText1[i]->text());
}

// ---- tradeedit

tradeedit::tradeedit(int16_t wp, QWidget* parent) : QWidget(parent, Qt::Window), logik(wp)
{
    setWindowTitle(q("Ticks bearbeiten #" + core::Str(wp) + " " + OrdnerVonWP(wp)));
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(q(OrdnerVonWP(wp) + " " + WPTabelle[static_cast<std::size_t>(wp)].Bezeichnung), this);
    v->addWidget(Label1);
    Label2 = new QLabel(QStringLiteral("Nr   Datum    Zeit     Last     Volumen"), this);
    Label2->setFont(festeSchrift());
    v->addWidget(Label2);
    auto* mitte = new QHBoxLayout;
    List1 = new QListWidget(this);
    List1->setFont(festeSchrift());
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mitte->addWidget(List1, 3);
    auto* rechts = new QVBoxLayout;
    auto* seiten = new QHBoxLayout;
    const char* texte[] = {"<<", "<", ">", ">|", "|<", ">>"};
    for (int i = 0; i < 6; ++i) {
        auto* b = knopf(texte[i], this, seiten);
        connect(b, &QPushButton::clicked, this, [this, i] { Blaettern(i); });
    }
    rechts->addLayout(seiten);
    Check1 = new QCheckBox(QStringLiteral("Live folgen"), this);
    rechts->addWidget(Check1);
    auto* suchen = knopf("-> Tick suchen", this, rechts);
    auto* vb = new QHBoxLayout;
    Command11[0] = knopf("setze VON", this, vb);
    Command11[1] = knopf("setze BIS", this, vb);
    rechts->addLayout(vb);
    auto* sel = knopf("&Selektion Löschen", this, rechts);
    auto* ber = knopf("&Bereich Löschen", this, rechts);
    auto* vol = knopf("Fehlticks löschen", this, rechts);
    auto* ptr = knopf("&Tickpointer setzen", this, rechts);
    auto* datei = knopf("&in Datei", this, rechts);
    auto* tage = knopf("Tages-Tickfiles erzeugen", this, rechts);
    auto* minuten = knopf("> Minuten", this, rechts);
    minuten->setObjectName(QStringLiteral("Command5"));
    auto* hilfe = knopf("&?", this, rechts);
    auto* x = knopf("&X", this, rechts);
    rechts->addStretch();
    mitte->addLayout(rechts, 1);
    v->addLayout(mitte, 1);
    if (ServerModus == 2)
        for (QPushButton* b : {ptr, sel, ber, minuten}) b->setEnabled(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // Redraws only when the pointer has moved since the last look, twice a second at most.
        // While it stands still, the page on screen is kept.
        if (logik.zeiger() != logik.letzterZeiger) {
            logik.start = logik.letzterZeiger = logik.zeiger();
            TicksZeigen();
        }
    });
    connect(Check1, &QCheckBox::toggled, this, [this](bool an) { an ? Timer1->start() : Timer1->stop(); });
    // Ticked only after connect(), because it is the toggled signal that starts the timer.
    Check1->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(Command11[i], &QPushButton::clicked, this, [this, i] {
            // The caption is the store for the chosen record: von() and bis() read the number back
            // from it. With no row chosen it becomes 0, which counts as not set.
            Command11[i]->setText(q(core::Str(gewaehlterSatz())));
        });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { Bearbeiten(List1->row(i)); });
    connect(suchen, &QPushButton::clicked, this, [this] { TickSuchen(); });
    connect(sel, &QPushButton::clicked, this, [this] { SelektionLoeschen(); });
    connect(ber, &QPushButton::clicked, this, [this] { BereichLoeschen(); });
    connect(vol, &QPushButton::clicked, this, [this] { VolumenErsetzen(); });
    connect(ptr, &QPushButton::clicked, this, [this] { TickpointerSetzen(); });
    connect(datei, &QPushButton::clicked, this, [this] { InDatei(); });
    connect(tage, &QPushButton::clicked, this, [this] { TagesDateien(); });
    connect(minuten, &QPushButton::clicked, this, [this] { InMinuten(); });
    connect(hilfe, &QPushButton::clicked, this, [] { Hilfe(99); });
    connect(x, &QPushButton::clicked, this, &QWidget::close);
    setAttribute(Qt::WA_DeleteOnClose);
    TickeditOffen = -1;
    resize(900, 600);
    TicksZeigen();
}

tradeedit::~tradeedit() { TickeditOffen = 0; }

void tradeedit::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!isMinimized()) TicksZeigen();
}

void tradeedit::TicksZeigen()
{
    const int zeile = std::max(List1->fontMetrics().height(), 1);
    // One line is held back: a list 340 high with lines of 17 gives 20 - 1 = 19 rows. The value is
    // kept in logik because its Blaettern() steps by it, so it has to follow each resize.
    logik.zeilen = std::max(1, List1->height() / zeile - 1);
    logik.TicksZeigen(logik.zeilen);
    fuelle(List1, logik.liste);
}

void tradeedit::Blaettern(int index)
{
    Label1->clear();
    // Paging with a button other than ">|" stops live following first, otherwise the next new tick
    // would pull the list back to the pointer. ">|" turns following on, once the page has been
    // set.
    if (index != 3) Check1->setChecked(false);
    logik.Blaettern(index);
    if (index == 3) Check1->setChecked(true);
    fuelle(List1, logik.liste);
}

void tradeedit::Bearbeiten(int zeile)
{
    // b keeps the record, the suggested tick and whether it is an insert. Speichern() gets the
    // same b and not the row, since Timer1 can redraw the list with other records while the dialog
    // is open.
    const auto b = logik.Bearbeiten(zeile);
    if (b.satz < 1) return;
    TickEingabe = b.tick;
    QPointer<Tradeeingabe> f = new Tradeeingabe(b.tick, WPTabelle[static_cast<std::size_t>(logik.wp)].BidAskMerken != 0, this);
    Zentriere(f, false, false, false);
    // Closing the entry window without "OK" writes nothing.
    if (!f || !f->bestaetigt) {
        delete f;
        return;
    }
    delete f;
    logik.Speichern(b, TickEingabe);
    fuelle(List1, logik.liste);
}

void tradeedit::SelektionLoeschen()
{
    std::vector<int> zeilen;
    for (auto* i : List1->selectedItems()) zeilen.push_back(List1->row(i));
    if (zeilen.empty()) return;
    if (Frage("Sollen wirklich alle Ticks im gewählten Bereich gelöscht werden ?") != kAntwortJa) return;
    Check1->setChecked(false);
    // The rows must be one block in ring order. If the newest and the oldest tick stand next to
    // each other in the list and both are chosen, logik returns false, deletes nothing and the
    // list stays as it is.
    if (logik.SelektionLoeschen(zeilen)) fuelle(List1, logik.liste);
}

int32_t tradeedit::gewaehlterSatz() const
{
    const int z = List1->currentRow();
    // listeSaetze runs parallel to the shown lines, so the row is its index. No row, -1, gives 0,
    // which callers take as nothing chosen.
    return z >= 0 && z < static_cast<int>(logik.listeSaetze.size()) ? logik.listeSaetze[z] : 0;
}

int32_t tradeedit::von() const { return knopfZahl(Command11[0]->text()); }
int32_t tradeedit::bis() const { return knopfZahl(Command11[1]->text()); }

void tradeedit::BereichLoeschen()
{
    if (Frage("Sollen wirklich alle Ticks im gewählten Bereich gelöscht werden ?") != kAntwortJa) return;
    // While quotes are being retrieved the first try only brings the warning and ends here; the
    // user has to press the button again to go on.
    if (!logik.BereichLoeschenErlaubt()) return;
    const int32_t gewaehlt = gewaehlterSatz();
    int32_t a = 0;
    // A stored VON wins over the selected row as the suggestion. Cancel and 0 both leave a at 0
    // and end the action before anything is deleted.
    if (!zahlAus("1.Tick", EingabeBox("1.Tick", "", core::Str(von() ? von() : gewaehlt)), a) || a == 0) return;
    int32_t b = 0;
    if (!zahlAus("L.Tick", EingabeBox("L.Tick (0=Abbruch)", "", core::Str(bis() ? bis() : gewaehlt)), b) || b == 0) return;
    Check1->setChecked(false);
    if (logik.BereichLoeschen(a, b)) {
        // The delete closes the gap in the ring, so the stored record numbers now stand for other
        // ticks: after deleting 10 to 30, record 10 can hold the former record 31. The captions
        // therefore go back to unset.
        Command11[0]->setText(QStringLiteral("setze VON"));
        Command11[1]->setText(QStringLiteral("setze BIS"));
        fuelle(List1, logik.liste);
    }
}

void tradeedit::VolumenErsetzen()
{
    int32_t schwelle = 0;
    if (!zahlAus("Umsatz", EingabeBox("Bei welchem Umsatz streichen ?" + core::Str(int32_t{1000}), "Fehlticks löschen", "1000"), schwelle) ||
        schwelle <= 0)
        return;
    // Unset limits widen to the whole ring, record 1 to the capacity. Despite the button's caption
    // no tick is removed: with a threshold of 1000, a volume of 1500 becomes 1 and one of 1000
    // stays.
    const int32_t n = logik.VolumenErsetzen(von() ? von() : 1, bis() ? bis() : logik.kapazitaet(), schwelle);
    Hinweis("Insgesamt ersetzt " + core::Str(n), 0);
    TicksZeigen();
}

void tradeedit::TickpointerSetzen()
{
    const int32_t r = gewaehlterSatz();
    if (r < 1) return;
    if (Frage("Soll der Tickpointer von " + core::Str(logik.zeiger()) + " auf " + core::Str(r) + " gesetzt werden ?") == kAntwortJa)
        logik.TickpointerSetzen(r);
    else
        logik.Blaettern(3);
    fuelle(List1, logik.liste);
}

void tradeedit::InDatei()
{
    int32_t n = 0;
    if (!zahlAus("Anzahl Ticks",
                 EingabeBox("Wieviele Ticks sollen gespeichert werden (max." + core::Str(logik.kapazitaet()) + ")", "Ticks in Datei speichern", "1000"),
                 n))
        return;
    MausWarten();
    const std::string datei = logik.TicksInDatei(n, Basispfad + "ticks.dat");
    MausNormal();
    ZeigeText(datei);
    TicksZeigen();
}

void tradeedit::TagesDateien()
{
    const std::string a = EingabeBox("Startdatum wie 311298", "", "010190");
    if (a.empty()) return;
    const std::string b = EingabeBox("Endedatum wie 311298", "", "010110");
    if (b.empty()) return;
    MausWarten();
    // The end date alone means midnight at the start of that day; 0.9999 of a day moves it to
    // about 23:59:51, so the ticks of the last day are included.
    const int32_t n = logik.TagesDateien(TTMMJJzuDatum(a), TTMMJJzuDatum(b) + 0.9999);
    MausNormal();
    Hinweis("Es wurden " + core::Str(n) + " Dateien erzeugt", 0);
}

void tradeedit::InMinuten()
{
    // Five questions come first, with suggestions from logik or fixed dates; an empty answer to
    // one of them ends the action before anything is converted.
    const std::string datei = EingabeBox("Dateiname", "Tick->Minuten-Umwandlung", logik.MinutenDatei());
    if (datei.empty()) return;
    const std::string intervalle = EingabeBox("Minutenintervalle", "", logik.MinutenIntervalle());
    if (intervalle.empty()) return;
    const std::string stunde = EingabeBox("Startzeit in Stunden", "", logik.MinutenStartStunde());
    if (stunde.empty()) return;
    const std::string a = EingabeBox("Startdatum wie 311298", "", "010190");
    if (a.empty()) return;
    const std::string b = EingabeBox("Endedatum wie 311298", "", "010110");
    if (b.empty()) return;
    // A refused start hour is named and nothing is converted.
    float ab = 0;
    if (!ZahlFeld("Startzeit in Stunden", stunde, core::Zahlbereich{0, 24}, ab)) return;
    MausWarten();
    try {
        logik.InMinuten(datei, intervalle, ab, TTMMJJzuDatum(a), TTMMJJzuDatum(b));
    } catch (const core::RuntimeError& e) {
        // A file that cannot be read or written costs this run only; the user learns why.
        MausNormal();
        Hinweis(e.what(), 0);
        return;
    }
    MausNormal();
    if (Frage("Wollen Sie die Daten gleich importieren ?") != kAntwortJa) return;
    float faktor = 0;
    // The conversion is already finished here, so a failed import only brings a notice.
    try {
        AsciiImport(datei, "CVHLM12345BA", Label1, 0, 0, 0, faktor);
    } catch (const core::RuntimeError& e) {
        Hinweis(e.what(), 0);
    }
}

void tradeedit::TickSuchen()
{
    int32_t start = 0;
    if (!zahlAus("Tick", EingabeBox("Tick", "", core::Str(logik.zeiger())), start)) return;
    logik.start = start;
    TicksZeigen();
}

// ---- dump

dump::dump(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Dump"));
    auto* v = new QVBoxLayout(this);
    auto* k = new QHBoxLayout;
    auto* neu = knopf("&Dump", this, k);
    auto* druck = knopf("&Drucken", this, k);
    auto* abbruch = knopf("&Abbruch", this, k);
    v->addLayout(k);
    List1 = new QListWidget(this);
    List1->setFont(festeSchrift());
    v->addWidget(List1, 1);
    connect(neu, &QPushButton::clicked, this, [this] { MachDump(); });
    connect(druck, &QPushButton::clicked, this, [this] {
        ListWidgetList l(*List1);
        DruckeListbox(l, "Datendump");
    });
    connect(abbruch, &QPushButton::clicked, this, &QWidget::close);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1400, 400);
    MachDump();
}

// tix:: is needed: inside the class the plain name would find this member and not the free
// function that delivers the lines.
void dump::MachDump() { fuelle(List1, tix::MachDump()); }

void ZeigeDump()
{
    static QPointer<dump> f;
    if (!f) f = new dump(FensterBesitzer());
    Showup(f);
}

void ZeigeTickeditor(int16_t wp)
{
    static QPointer<tradeedit> f;
    // Numbers outside 1 to WPAnzahl[0] are dropped without a notice, because the constructor uses
    // wp as an index.
    if (wp < 1 || wp > WPAnzahl[0]) return;
    // The window is bound to its wp by the constructor, so an open one is closed and replaced, not
    // brought up again as in ZeigeDump().
    if (f) f->close();
    f = new tradeedit(wp, FensterBesitzer());
    Showup(f);
}

}  // namespace tix

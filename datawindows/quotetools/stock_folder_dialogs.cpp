/*
 * Builds the windows for choosing a stock folder, choosing a security in it, converting prices and
 * correcting quote errors. The windows hold the widgets, while the work is done by functions and
 * logic objects whose lists and status they show afterwards. The stock windows hand their result
 * on through globals such as AktienordnerName, OrdnerAuswahl and OrdnerTage, and are opened
 * through the functions set up in RegistriereAktienordnerDialoge(). In the conversion and
 * correction windows the logic draws its progress through callbacks held by the window, so the
 * window must outlive a run.
 */
#include "datawindows/quotetools/stock_folder_dialogs.h"
#include "core/number_fields.h"

#include "core/progress_box.h"
#include "core/boxes.h"
#include "core/form_placement.h"
#include "core/runtime/events.h"
#include "core/runtime/error_step.h"
#include "core/skins.h"
#include "core/small_settings_files.h"
#include "core/list_control.h"
#include "core/text_helpers.h"
#include "data/quotes/stockfolders/stock_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace tix {

namespace {
QString SfdText(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

AktienordnerLaden::AktienordnerLaden(QWidget* parent) : QDialog(parent)
{
    setObjectName("Aktienordner_laden");
    setWindowTitle("Aktienordner Laden");
    auto* g = new QGridLayout(this);
    auto* label1 = new QLabel("&Aktienordner:", this);
    g->addWidget(label1, 0, 0, 1, 3);
    List1 = new QListWidget(this);
    label1->setBuddy(List1);
    g->addWidget(List1, 1, 0, 1, 3);
    Label2 = new QLabel(this);
    g->addWidget(Label2, 2, 0, 1, 3);
    auto* c1 = new QPushButton("&OK", this);
    auto* c3 = new QPushButton("&Abbruch", this);
    auto* c6 = new QPushButton("&?", this);
    g->addWidget(c1, 3, 0);
    g->addWidget(c3, 3, 1);
    g->addWidget(c6, 3, 2);
    connect(c1, &QPushButton::clicked, this, [this] { OK(); });
    // Only sets the flag: the running search asks for it through its callback and returns early,
    // and the timer code below then closes the window.
    connect(c3, &QPushButton::clicked, this, [this] { abbruch = true; });
    connect(c6, &QPushButton::clicked, this, [] { Hilfe(49); });
    // A click in the list is the choice.
    connect(List1, &QListWidget::itemClicked, this, [this] {
        abbruch = true;
        OK();
    });
    MachSkin(this, 0);
    wurzeln = AktienordnerWurzeln();
    // The search starts from the event loop, so the constructor returns and the window can appear
    // first. A search ended by the flag closes the window with AktienordnerName unchanged.
    QTimer::singleShot(5, this, [this] {
        Suchen();
        if (abbruch) accept();
    });
}

// Runs the search to its end before the list is filled, with Label2 showing the folder being
// examined. The callback has to pump events, because a click on Abbruch could not set the flag
// during the loop otherwise.
void AktienordnerLaden::Suchen()
{
    List1->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto eintraege = SucheAktienordner(
        wurzeln, [this](const std::string& p) { Label2->setText(SfdText(p)); },
        [this] {
            core::PumpEvents();
            return !abbruch;
        });
    QApplication::restoreOverrideCursor();
    for (const auto& e : eintraege) List1->addItem(SfdText(e));
}

void AktienordnerLaden::OK()
{
    QListWidgetItem* it = List1->currentItem();
    // An empty list passes this check, so OK can close a window whose search found nothing;
    // AktienordnerName then keeps its value.
    if (List1->count() > 0 && (!it || !it->isSelected())) {
        Hinweis("Bitte einen Aktienordner aus der Liste auswählen!", 0);
        return;
    }
    if (it) {
        const std::string t = it->text().toStdString();
        // Only the first blank separates number and path, so "3 /data/My Stocks" is cut at
        // position 1 and gives "/data/My Stocks" whole.
        const auto b = t.find(' ');
        AktienordnerName = b == std::string::npos ? std::string() : t.substr(b + 1);
    }
    accept();
}

Aktienwahl::Aktienwahl(QWidget* parent) : QDialog(parent)
{
    setObjectName("Aktienwahl");
    setWindowTitle(SfdText("Aktienauswahl [" + AktienordnerPfad + "]"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* g = new QGridLayout(this);
    auto* l1 = new QLabel("&Namenssuche:", this);
    g->addWidget(l1, 0, 0);
    Text1 = new QLineEdit(this);
    l1->setBuddy(Text1);
    g->addWidget(Text1, 0, 1);
    auto* l3 = new QLabel("&Kennummersuche:", this);
    g->addWidget(l3, 0, 2);
    Text2 = new QLineEdit(this);
    l3->setBuddy(Text2);
    g->addWidget(Text2, 0, 3);
    List1 = new QListWidget(this);
    List2 = new QListWidget(this);
    g->addWidget(List1, 1, 0, 1, 2);
    g->addWidget(List2, 1, 2, 1, 2);
    Text3 = new QLineEdit(this);
    Command4 = new QPushButton("Suche alle..", this);
    g->addWidget(Text3, 2, 0, 1, 3);
    g->addWidget(Command4, 2, 3);
    List3 = new QListWidget(this);
    g->addWidget(List3, 3, 0, 1, 4);
    auto* l4 = new QLabel("&Packs", this);
    g->addWidget(l4, 4, 0);
    Combo2 = new QComboBox(this);
    l4->setBuddy(Combo2);
    g->addWidget(Combo2, 4, 1);
    auto* l2 = new QLabel("&Anzahl Tage:", this);
    g->addWidget(l2, 4, 2);
    Combo1 = new QComboBox(this);
    l2->setBuddy(Combo1);
    Combo1->setEditable(true);
    g->addWidget(Combo1, 4, 3);
    List4 = new QListWidget(this);
    g->addWidget(List4, 5, 0, 1, 2);
    Picture1 = new QLabel(this);
    Picture1->setMinimumHeight(60);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    g->addWidget(Picture1, 5, 2, 1, 2);
    auto* c1 = new QPushButton("&OK", this);
    auto* c2 = new QPushButton("&Abbruch", this);
    auto* c3 = new QPushButton("&Hilfe", this);
    g->addWidget(c1, 6, 1);
    g->addWidget(c2, 6, 2);
    g->addWidget(c3, 6, 3);

    logik.Laden();
    for (const auto& n : logik.namen) List1->addItem(SfdText(n));
    for (const auto& n : logik.nummern) List2->addItem(SfdText(n));
    if (OrdnerTage == 0) OrdnerTage = 500;
    for (const char* t : {"100", "250", "500", "1000", "1500"}) Combo1->addItem(t);
    Combo1->setCurrentIndex(2);
    {
        ComboBoxList packs(*Combo2);
        core::Quiet([&] { DirInListe(AktienordnerPfad + "/key/*.key", packs); });
    }
    PackPosition = 0;
    QApplication::restoreOverrideCursor();

    // Moves the other list to the same row. setCurrentRow() emits currentRowChanged, and without
    // fuellt_ that handler would choose again from the other column and move this list in turn.
    auto parallel = [this](QListWidget* andere, int i) {
        fuellt_ = true;
        andere->setCurrentRow(i);
        fuellt_ = false;
    };
    connect(List1, &QListWidget::currentRowChanged, this, [this, parallel](int i) {
        if (fuellt_ || i < 0) return;
        logik.Waehle(false, i);
        parallel(List2, i);
        fakten();
    });
    connect(List2, &QListWidget::currentRowChanged, this, [this, parallel](int i) {
        if (fuellt_ || i < 0) return;
        logik.Waehle(true, i);
        parallel(List1, i);
        fakten();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { OK(); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { OK(); });
    // The name and the number search: both lists follow the hit.
    auto suche = [this](bool nummer, const QString& t) {
        // Suche() has already set OrdnerAuswahl(1) from the list that was searched, so both rows
        // are moved under fuellt_; the row handlers would otherwise set the choice again.
        const int i = logik.Suche(nummer, t.toStdString(), (nummer ? List2 : List1)->currentRow());
        fuellt_ = true;
        if (i >= 0) {
            List1->setCurrentRow(i);
            List2->setCurrentRow(i);
        }
        fuellt_ = false;
        fakten();
    };
    connect(Text1, &QLineEdit::textChanged, this, [suche](const QString& t) { suche(false, t); });
    connect(Text2, &QLineEdit::textChanged, this, [suche](const QString& t) { suche(true, t); });
    connect(Text3, &QLineEdit::textChanged, this, [this, c1] {
        c1->setDefault(false);
        Command4->setDefault(true);
    });
    connect(Command4, &QPushButton::clicked, this, [this] { SucheAlle(); });
    connect(List3, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        // The entry begins with its List1 row, as in "17 name", so ValVorn gives 17. Moving List1
        // there runs its handler, which sets the choice before OK() closes the window.
        List1->setCurrentRow(int(ValVorn(it->text().toStdString())));
        OK();
    });
    connect(Combo2, &QComboBox::activated, this, [this] {
        core::Quiet([&] { lies_keyliste("\\" + Combo2->currentText().toStdString(), kSpalteKurzname, PackKeys); });
        List4->clear();
        // Keys count from 1, so key k lands in row k - 1, which WaehlePack() turns back into k.
        // The loop also stops at the column's end when Anzahl is larger.
        for (int32_t k = 1; k <= PackKeys.Anzahl && size_t(k) < PackKeys.Kurzname.size(); ++k)
            List4->addItem(SfdText(PackKeys.Kurzname[size_t(k)].Text));
        PackPosition = 0;
    });
    connect(List4, &QListWidget::itemClicked, this, [this] {
        logik.WaehlePack(List4->currentRow());
        fakten();
    });
    connect(List4, &QListWidget::itemDoubleClicked, this, [this] { OK(); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString& t) {
        const int16_t tage = AktienwahlLogik::Tage(t.toStdString());
        // Writes the limit back only when the typed number was above it: with LetzterTag 300, 3000
        // becomes 300. setEditText() emits this signal again, and the second pass stops because
        // 300 is not greater than 300.
        if (OrdnerKopf.LetzterTag > 0 && tage == OrdnerKopf.LetzterTag &&
            ZahlSonstNull(t.toStdString(), core::zahlbereich::Double) > tage)
            Combo1->setEditText(QString::number(tage));
    });
    connect(c1, &QPushButton::clicked, this, [this] { OK(); });
    connect(c2, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(c3, &QPushButton::clicked, this, [] { Hilfe(201); });
    MachSkin(this, 0);
}

void Aktienwahl::fakten()
{
    std::vector<std::string> z;
    if (core::Quiet([&] { z = AktienwahlLogik::Fakten(); }) != 0) z.clear();
    std::string t;
    for (const auto& s : z) t += s + "\n";
    Picture1->setText(SfdText(t));
}

void Aktienwahl::SucheAlle()
{
    List3->clear();
    for (const auto& e : logik.SucheAlle(Text3->text().toStdString())) List3->addItem(SfdText(e));
}

void Aktienwahl::OK()
{
    // A refused day count is named; the window stays open showing the count in force.
    const std::string text = Combo1->currentText().toStdString();
    double tage = OrdnerTage;
    if (!ZahlFeld("Tage", text, core::zahlbereich::Double, tage)) {
        Combo1->setEditText(QString::number(OrdnerTage));
        return;
    }
    // tage served only the check; the stored count comes from Tage(), which rounds it and limits
    // it to the folder's last day.
    OrdnerTage = AktienwahlLogik::Tage(text);
    // The window is hidden, not destroyed, so its lists and texts are there again at the next
    // call; done() gives a modal exec() the Accepted result.
    hide();
    if (isModal()) done(QDialog::Accepted);
}

namespace {
// Holds the one security choice window. The pointer turns null when the window is deleted, by the
// unload hook or with its parent, and the next call then builds a new one.
QPointer<Aktienwahl>& SfdAktienwahl()
{
    static QPointer<Aktienwahl> f;
    return f;
}
}  // namespace

// Sets the hooks for opening the folder window and unloading the security window, and returns the
// function that opens the latter. The folder window is new at each call and so searches again; the
// security window is kept, and since Laden() runs in its constructor, newly read keys show up only
// after AktienwahlEntladen has deleted it.
std::function<void()> RegistriereAktienordnerDialoge()
{
    AktienordnerDialog = [] {
        // The parent may delete the window while exec() runs; the pointer is then null and the
        // delete below does nothing.
        QPointer<AktienordnerLaden> f = new AktienordnerLaden(DialogHauptfenster());
        f->exec();
        delete f;
    };
    AktienwahlEntladen = [] { delete SfdAktienwahl().data(); };
    return [] {
        if (!SfdAktienwahl()) SfdAktienwahl() = new Aktienwahl(DialogHauptfenster());
        SfdAktienwahl()->exec();
    };
}

}  // namespace tix

#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "data/securities/security_lists.h"

#include <QCheckBox>

namespace tix {

// The progress drawing of a conversion or correction run into the window's picture: the bar
// grows from the scale's left edge.
GDFortschritt SfdFortschritt(Fortschrittsfeld* f)
{
    f->setObjectName("Picture1");
    f->setFixedHeight(14);
    GDFortschritt b;
    // leeren has to come first in a run, since it sets the scale whose left edge balken starts
    // from. Both callbacks keep f itself, so they may be called only while the widget exists.
    b.leeren = [f](double links, double rechts) {
        f->skala(links, rechts);
        f->leeren(QColor(255, 255, 255));
    };
    b.balken = [f](double bis, uint32_t rgb) { f->balken(f->links(), bis, QColor::fromRgb(QRgb(rgb))); };
    return b;
}

KursKorrektur::KursKorrektur(QWidget* parent) : QDialog(parent)
{
    setObjectName("KursKorrektur");
    setWindowTitle("Kurse Umrechnen");
    auto* g = new QGridLayout(this);
    auto* nicht = new QLabel("&nicht umrechnen", this);
    g->addWidget(nicht, 0, 0);
    g->addWidget(new QLabel("umrechnen", this), 0, 1);
    List1 = new QListWidget(this);
    List2 = new QListWidget(this);
    nicht->setBuddy(List1);
    g->addWidget(List1, 1, 0);
    g->addWidget(List2, 1, 1);
    auto* rechts = new QGridLayout;
    g->addLayout(rechts, 0, 2, 2, 1);
    const char* const namen[2] = {"Startdatum", "Endedatum"};
    for (int i = 0; i < 2; ++i) {
        rechts->addWidget(new QLabel(namen[i], this), i, 0);
        Text1[i] = new QLineEdit(this);
        rechts->addWidget(Text1[i], i, 1);
    }
    rechts->addWidget(new QLabel("Multiplikator", this), 2, 0);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    for (const char* f : {"0.5112919", "10", "100", "1000", "0.1", "0.01", "0.001", "0.0001", "0.00001"}) Combo1->addItem(f);
    Combo1->setCurrentIndex(7);
    rechts->addWidget(Combo1, 2, 1);
    Check1 = new QCheckBox("Neu = 1/Kurs * Multiplikator", this);
    rechts->addWidget(Check1, 3, 0, 1, 2);
    rechts->addWidget(new QLabel("Fangbereich von/bis", this), 4, 0, 1, 2);
    Text2 = new QLineEdit("0", this);
    Text3 = new QLineEdit("999999", this);
    rechts->addWidget(Text2, 5, 0);
    rechts->addWidget(Text3, 5, 1);
    Command1 = new QPushButton("&Umrechnen", this);
    auto* c2 = new QPushButton("&Abbruch", this);
    rechts->addWidget(Command1, 6, 0);
    rechts->addWidget(c2, 6, 1);
    Label5 = new QLabel(this);
    rechts->addWidget(Label5, 7, 0, 1, 2);
    g->addWidget(new QLabel("History", this), 2, 0);
    List3 = new QListWidget(this);
    List3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->addWidget(List3, 3, 0, 1, 3);
    auto* c3 = new QPushButton("Umrechungen wieder rückgängig machen", this);
    g->addWidget(c3, 4, 0, 1, 3);
    Picture1 = new Fortschrittsfeld(this);
    g->addWidget(Picture1, 5, 0, 1, 3);
    // logik holds the address of the member bild_, not a copy, so the callbacks must stay in this
    // window as long as logik may draw.
    logik.Bild = &(bild_ = SfdFortschritt(Picture1));

    {
        ListWidgetList l(*List1);
        zonen_text(l, 2, 0);
    }
    logik.ll3();
    historieZeigen();
    // takeItem() hands the item over and addItem() gives it to the other list, so a click moves
    // the same item and its leading number is kept for Umrechnen().
    auto wechsel = [](QListWidget* von, QListWidget* nach, QListWidgetItem* it) { nach->addItem(von->takeItem(von->row(it))); };
    connect(List1, &QListWidget::itemClicked, this, [this, wechsel](QListWidgetItem* it) { wechsel(List1, List2, it); });
    connect(List2, &QListWidget::itemClicked, this, [this, wechsel](QListWidgetItem* it) { wechsel(List2, List1, it); });
    connect(Command1, &QPushButton::clicked, this, [this] { Umrechnen(); });
    connect(c2, &QPushButton::clicked, this, [this] { reject(); });
    connect(c3, &QPushButton::clicked, this, [this] { Rueckgaengig(); });
    MachSkin(this, 0);
}

// Row i shows historie[i]; Rueckgaengig() relies on this when it passes the selected rows as
// indices.
void KursKorrektur::historieZeigen()
{
    List3->clear();
    for (const auto& h : logik.historie) List3->addItem(SfdText(h));
}

void KursKorrektur::Umrechnen()
{
    // The factor and the catch range through the number guard first: a refused one converts nothing.
    // A refused one is named with the value in force, which its field shows again.
    Zahleingabe e;
    float faktor = faktorInKraft_, fangVon = fangInKraft_[0], fangBis = fangInKraft_[1];
    std::string faktorText = Combo1->currentText().toStdString();
    if (e.feld("Multiplikator", Combo1, core::zahlbereich::Kurs, faktor)) faktorText = ZahlInKraft(faktor);
    e.feld("Fangbereich von", Text2, core::zahlbereich::Kurs, fangVon);
    e.feld("Fangbereich bis", Text3, core::zahlbereich::Kurs, fangBis);
    if (!e.melden()) return;
    faktorInKraft_ = faktor;
    fangInKraft_ = {fangVon, fangBis};
    Command1->setEnabled(false);
    // Works on row 0 until the list is empty; takeItem() releases the item and delete frees it, so
    // the loop moves on. One security goes to the logic per pass, read from the number in front of
    // the text, and Label5 is set after each. A converted security is not put back into List1.
    while (List2->count() > 0) {
        const auto wp = int16_t(std::lround(ValVorn(List2->item(0)->text().toStdString())));
        logik.Umrechnen({wp}, Text1[0]->text().toStdString(), Text1[1]->text().toStdString(),
                        faktorText, Check1->isChecked(), fangVon, fangBis, core::clock::Now());
        Label5->setText(SfdText(logik.status));
        delete List2->takeItem(0);
    }
    historieZeigen();
    Command1->setEnabled(true);
}

void KursKorrektur::Rueckgaengig()
{
    std::vector<int> auswahl;
    // The rows are collected before the logic removes entries, because a removal shifts the
    // indices behind it.
    for (int i = 0; i < List3->count(); ++i)
        if (List3->item(i)->isSelected()) auswahl.push_back(i);
    logik.Rueckgaengig(auswahl, core::clock::Now());
    historieZeigen();
    Label5->setText(SfdText(logik.status));
}

}  // namespace tix

#include "core/date_texts.h"
#include "core/program_exit.h"
#include "data/quotes/ma_recalc.h"
#include "data/quotes/tick_averages.h"

#include <QHBoxLayout>
#include <QMessageBox>

#include "core/protocol_log.h"

namespace tix {

Fehlerkorrektur::Fehlerkorrektur(QWidget* parent) : QDialog(parent)
{
    setObjectName("Fehlerkorrektur");
    setWindowTitle("Automatische Fehlerkorrektur");
    auto* g = new QGridLayout(this);
    Combo1 = new QComboBox(this);
    g->addWidget(Combo1, 0, 0, 1, 4);
    g->addWidget(new QLabel("Kursnormbereich:", this), 1, 0);
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    g->addWidget(Text1, 1, 1);
    g->addWidget(Text2, 1, 2);
    Combo2 = new QComboBox(this);
    for (const char* t : {"Int: kurz", "Int: mittel", "Int: lang"}) Combo2->addItem(t);
    g->addWidget(Combo2, 1, 3);
    g->addWidget(new QLabel("Zeitbereich:", this), 2, 0);
    Text3 = new QLineEdit(this);
    Text4 = new QLineEdit(this);
    g->addWidget(Text3, 2, 1);
    g->addWidget(Text4, 2, 2);
    auto* c1 = new QPushButton("Fehler suchen", this);
    auto* c2 = new QPushButton("..in 3 Intervallen", this);
    auto* c5 = new QPushButton("T", this);
    auto* c4 = new QPushButton("GDs neu ber.", this);
    auto* c3 = new QPushButton("&Abbruch", this);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {c1, c2, c5, c4, c3}) knoepfe->addWidget(b);
    g->addLayout(knoepfe, 3, 0, 1, 4);
    List1 = new QListWidget(this);
    g->addWidget(List1, 4, 0, 1, 4);
    Picture1 = new Fortschrittsfeld(this);
    g->addWidget(Picture1, 5, 0, 1, 4);
    logik.Bild = &(bild_ = SfdFortschritt(Picture1));
    Label2 = new QLabel(this);
    g->addWidget(Label2, 6, 0, 1, 4);
    // Connected before the list is filled: the first entry added to an empty combo box becomes
    // current, and this signal then fills in its norm range.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        std::string u, o;
        FehlerkorrekturLogik::Normbereich(Combo1->itemText(i).toStdString(), u, o);
        Text1->setText(SfdText(u));
        Text2->setText(SfdText(o));
    });
    {
        ComboBoxList l(*Combo1);
        // Row i is taken as security i + 1 when the order is read, so the entries must stay in the
        // order zonen_text() adds them.
        zonen_text(l, 0, 0);
    }
    // The request for the small window counts once; clearing it lets the next one open at its
    // normal size.
    if (FehlerkorrekturKompakt == 1) {
        FehlerkorrekturKompakt = 0;
        resize(354, 45);
    }
    connect(c1, &QPushButton::clicked, this, [this] { FehlerSuchen(); });
    connect(c2, &QPushButton::clicked, this, [this] { DreiIntervalle(); });
    connect(c5, &QPushButton::clicked, this, [this] { NurTicks(); });
    connect(c4, &QPushButton::clicked, this, [this] { GDsNeu(); });
    connect(c3, &QPushButton::clicked, this, [this] { reject(); });
    MachSkin(this, 0);
}

bool Fehlerkorrektur::auftragLesen()
{
    // A bound the guard refuses keeps the order's bound and is named; nothing is searched then.
    Zahleingabe e;
    e.feld("Kursnormbereich von", Text1->text().toStdString(), core::zahlbereich::Kurs, logik.a.Untergrenze);
    e.feld("Kursnormbereich bis", Text2->text().toStdString(), core::zahlbereich::Kurs, logik.a.Obergrenze);
    // Row 0 is security 1, and a box without a current row, -1, gives 0.
    logik.a.WP = int16_t(Combo1->currentIndex() + 1);
    return e.melden();
}

void Fehlerkorrektur::listeZeigen()
{
    List1->clear();
    for (const auto& s : logik.liste) List1->addItem(SfdText(s));
}

// Reads the order from the fields, searches, and shows the list also when the search reports
// failure. An empty date field gives 0 for that end, and the intervals count from 1, so the row
// "Int: mittel" gives 2.
void Fehlerkorrektur::FehlerSuchen()
{
    if (!auftragLesen()) return;
    logik.a.Intervall = int16_t(Combo2->currentIndex() + 1);
    logik.a.Von = Text3->text().isEmpty() ? 0 : TextZuDatumZeit(Text3->text().toStdString());
    logik.a.Bis = Text4->text().isEmpty() ? 0 : TextZuDatumZeit(Text4->text().toStdString());
    std::string meldung;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = logik.FehlerSuchen(meldung);
    QApplication::restoreOverrideCursor();
    if (!ok && !meldung.empty()) QMessageBox::information(this, windowTitle(), SfdText(meldung));
    listeZeigen();
}

void Fehlerkorrektur::DreiIntervalle()
{
    for (int k = 0; k < 3; ++k) {
        // FehlerSuchen() takes the interval from this box, so rows 0, 1 and 2 give intervals 1, 2
        // and 3. The tick pass follows once, after the three bar searches.
        Combo2->setCurrentIndex(k);
        FehlerSuchen();
    }
    logik.KorrekturTrades(core::clock::Now());
}

void Fehlerkorrektur::NurTicks()
{
    if (!auftragLesen()) return;
    logik.KorrekturTrades(core::clock::Now());
    Label2->setText(SfdText("Ticks entfernt: " + core::Str(logik.tickEntfernt)));
}

void Fehlerkorrektur::GDsNeu()
{
    if (AbrufInit != 0) {
        Hinweis("Hierzu bitte zuerst den Kursabruf beenden !", 0);
        return;
    }
    const auto wp = int16_t(Combo1->currentIndex() + 1);
    core::Quiet([&] {
        gds_neu_berechnen(wp, &bild_, Label2);
        alle_gd_init(wp, 0);  // all five averages in one pass, the bars in progress once
    });
    Picture1->leeren();
    Label2->setText("OK");
}

// Works through the preset order without reading a field: for the intervals 1 to 3 it tests, logs
// the number of errors and then replaces them, so the logged count is from before the replacement.
// The preset is taken over first because the Intervall set in the loop must win over its own
// value. The tick pass runs once at the end, and accept() closes the window.
void Fehlerkorrektur::Automatisch()
{
    logik.a = FehlerkorrekturVorgabe;
    for (int16_t k = 1; k <= 3; ++k) {
        logik.a.Intervall = k;
        logik.Fehlertest();
        Padd2("Zahl Fehler bei Minuten:" + core::Str(logik.FehlerAnzahl));
        logik.fehler_ersetzen();
    }
    logik.KorrekturTrades(core::clock::Now());
    accept();
}

}  // namespace tix

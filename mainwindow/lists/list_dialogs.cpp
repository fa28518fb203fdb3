/*
 * Builds the small list dialogs: sorting the price window, choosing the rows of a user window,
 * loading and saving chart sets, chart synchronisation and the elements of a chart's info window.
 * Each Zeige function creates a new dialog that is destroyed on closing, so lasting state lives in
 * shared data such as SortReihenfolge, UserZeilenWP, SyncGruppen and ChartFenster. Several lists
 * carry a security or set number at the front of the row text, and LValVorn reads it back from
 * there. Sorting takes effect at once, UserEdit waits for OK, and SyncEdit stores whenever it
 * closes.
 */
#include "mainwindow/lists/list_dialogs.h"

#include "charts/chart_record.h"
#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/print_start_files.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"
#include "core/small_settings_files.h"
#include "core/text_helpers.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/list_columns.h"
#include "mainwindow/lists/info_window.h"
#include "mainwindow/lists/list_logic.h"
#include "mainwindow/lists/list_window.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/menu_targets.h"

#include <QMainWindow>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {

namespace {

QString ldQ(const std::string& s) { return QString::fromStdString(s); }

void ldSkin(QWidget* w)
{
    core::Quiet([w] { MachSkin(w, 1); });
}

// Shows the dialog without blocking the caller. Deletion on close frees it; otherwise each opening
// would leave one more hidden dialog under the main window. The pointer must not be kept past
// close().
void ldZeigen(QDialog* d)
{
    d->setAttribute(Qt::WA_DeleteOnClose);
    Zentriere(d, false, true, false);
    d->show();
}

// The position in this table is the key number that Sortieren() passes on: "Ticker" is 2,
// "%-Änderung" is 7. Reordering the names would silently change what gets sorted.
const char* const ldSortSchluessel[22] = {
    "Börsenplatz", "Ordnername", "Ticker", "Bezeichnung", "Ticker2", "Farbe", "Ur-Reihenfolge", "%-Änderung",
    "Punkte-Änderung", "=Vol", "Gesamtumsatz", "Bid", "BidVolumen", "Ask", "AskVolumen", "Last", "Max.Tickpuffer",
    "Tenforeticker", "Tenforealias", "UpDown", "+-Summe", "SatQuote"};

// Called after each change of the sort order, so that the price window is rebuilt from it. The
// target may be unset, hence the test.
void ldKursfensterNeu()
{
    if (userfenster_neu) core::Quiet([] { userfenster_neu(0, 1); });
}

}  // namespace

// ---- mlsort

MlSort::MlSort(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Sortieren des Kursfensters"));
    auto* haupt = new QVBoxLayout(this);
    auto* auto_ = new QGroupBox(QStringLiteral("&Automatische Sortierung"));
    auto* a = new QGridLayout(auto_);
    for (int i = 0; i < 2; ++i) {
        a->addWidget(new QLabel(i == 0 ? QStringLiteral("1.Sortierkriterium") : QStringLiteral("2.Sortierkriterium")), i, 0);
        Combo1[static_cast<size_t>(i)] = new QComboBox;
        for (const char* k : ldSortSchluessel) Combo1[static_cast<size_t>(i)]->addItem(QString::fromUtf8(k));
        Combo1[static_cast<size_t>(i)]->setCurrentIndex(0);
        a->addWidget(Combo1[static_cast<size_t>(i)], i, 1);
    }
    Command1[0] = new QPushButton(QStringLiteral("&Sortieren Aufwärts"));
    Command1[1] = new QPushButton(QStringLiteral("&Sortieren Abwärts"));
    a->addWidget(Command1[0], 0, 2);
    a->addWidget(Command1[1], 1, 2);
    WLCombo1 = new QComboBox;
    // Entry 0 is the first backup, so Sichern() and Laden() add 1 to the index to get numbers 1 to
    // 10.
    for (int n = 1; n <= 10; ++n) WLCombo1->addItem(QString::number(n) + QStringLiteral(".Sicherung"));
    WLCombo1->setCurrentIndex(0);
    Command3[0] = new QPushButton(QStringLiteral("Sichern"));
    Command3[1] = new QPushButton(QStringLiteral("Laden"));
    Command2 = new QPushButton(QStringLiteral("&Abbruch"));
    a->addWidget(WLCombo1, 2, 0);
    a->addWidget(Command3[0], 2, 1);
    a->addWidget(Command3[1], 2, 2);
    a->addWidget(Command2, 3, 2);
    haupt->addWidget(auto_);
    auto* hand = new QGroupBox(QStringLiteral("&Manuelle Sortierung"));
    auto* h = new QVBoxLayout(hand);
    h->addWidget(new QLabel(QStringLiteral("Bezeichnung / Ticker / Ordnername")));
    h->addWidget(new QLabel(QStringLiteral("Einträge selektieren und mit rechter Maustaste verschieben")));
    List1 = new QListWidget;
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A fixed-pitch font keeps the columns inside the row texts aligned.
    List1->setFont(QFont(QStringLiteral("Courier New"), 9));
    // Mouse events of a list arrive at its viewport, not at the QListWidget. indexAt() in
    // eventFilter() expects viewport coordinates as well.
    List1->viewport()->installEventFilter(this);
    h->addWidget(List1);
    haupt->addWidget(hand, 1);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Sortieren(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Sortieren(1); });
    connect(Command3[0], &QPushButton::clicked, this, [this] { Sichern(); });
    connect(Command3[1], &QPushButton::clicked, this, [this] { Laden(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    Hasinitskin = true;
    ldSkin(this);
    sortliste_fuellen();
    resize(640, 7320 / 15);
}

// Rebuilds the list from SortReihenfolge, whose ranks start at 1: if SortReihenfolge[1] is 7,
// security 7 stands in the top row. The list is hidden meanwhile so that it does not repaint row
// by row.
void MlSort::sortliste_fuellen()
{
    List1->hide();
    List1->clear();
    // Bounded by the number of securities and by the vector's size, because the order may be
    // shorter than the table.
    for (int16_t r = 1; r <= WPAnzahl[0] && static_cast<size_t>(r) < SortReihenfolge.size(); ++r)
        List1->addItem(ldQ(SortListenZeile(SortReihenfolge[static_cast<size_t>(r)])));
    List1->show();
}

void MlSort::Sortieren(int16_t abwaerts)
{
    // Combo positions serve as key numbers; the first combo is the main criterion, the second the
    // next one.
    const std::array<int16_t, 2> keys = {static_cast<int16_t>(Combo1[0]->currentIndex()),
                                         static_cast<int16_t>(Combo1[1]->currentIndex())};
    core::Quiet([&] { mainlist_sortieren(keys, 0, abwaerts); });
    // Both displays read the new order, so they follow the sort and cannot be moved before it.
    ldKursfensterNeu();
    sortliste_fuellen();
}

void MlSort::Sichern()
{
    // Any answer other than yes leaves the backup as it was.
    if (Frage("Wollen Sie wirklich die Einstellung überschreiben ?", 0, this) != kAntwortJa) return;
    const auto n = static_cast<int16_t>(WLCombo1->currentIndex() + 1);
    core::Quiet([n] { machsortnames(1, n); });
}

void MlSort::Laden()
{
    // If loading fails, the order on display remains and nothing is redrawn.
    if (!LadeSortSicherung(static_cast<int16_t>(WLCombo1->currentIndex() + 1))) return;
    ldKursfensterNeu();
    sortliste_fuellen();
}

// Moves the selected rows to drop position t, which is a row index or the row count for the end of
// the list. HandVerschieben returns for each new position the old row index, and the securities'
// new order is built from that.
void MlSort::Fallen(int t)
{
    // Selection and texts are copied first, because clear() below deletes the items they come
    // from.
    std::vector<bool> gewaehlt(static_cast<size_t>(List1->count()));
    std::vector<std::string> zeilen;
    for (int i = 0; i < List1->count(); ++i) {
        gewaehlt[static_cast<size_t>(i)] = List1->item(i)->isSelected();
        zeilen.push_back(List1->item(i)->text().toStdString());
    }
    const std::vector<int> ordnung = HandVerschieben(gewaehlt, t);
    List1->clear();
    // Element 0 is a filler, since ranks count from 1. With rows for securities 5, 8 and 3 and
    // ordnung {2, 0, 1}, neu becomes {0, 3, 5, 8}.
    std::vector<int16_t> neu(1, 0);
    int erste = -1;
    for (size_t i = 0; i < ordnung.size(); ++i) {
        const std::string& z = zeilen[static_cast<size_t>(ordnung[i])];
        List1->addItem(ldQ(z));
        // Remembers the new place of the first moved row, so that it can be made current and stays
        // in view.
        if (erste < 0 && gewaehlt[static_cast<size_t>(ordnung[i])]) erste = static_cast<int>(i);
        neu.push_back(static_cast<int16_t>(LValVorn(z)));
    }
    if (erste >= 0) List1->setCurrentRow(erste);
    // The order has to be applied before the price window is rebuilt. The list itself already
    // shows it and needs no refill.
    WendeKursOrdnungAn(neu);
    ldKursfensterNeu();
}

bool MlSort::eventFilter(QObject* o, QEvent* e)
{
    // Remembers from press to release that a right-button drag has begun on the list; a release
    // without such a press is passed on.
    static bool ziehen = false;
    if (o == List1->viewport()) {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            ziehen = true;
            List1->viewport()->setCursor(Qt::DragMoveCursor);
            // Consuming the press keeps the list from changing the selection that is about to be
            // moved. Left clicks fall through and select as usual.
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && ziehen) {
            ziehen = false;
            List1->viewport()->unsetCursor();
            const QModelIndex i = List1->indexAt(static_cast<QMouseEvent*>(e)->pos());
            // Where no row lies under the mouse, the drop position is the row count, so the rows
            // go to the end.
            Fallen(i.isValid() ? i.row() : List1->count());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void MlSort::closeEvent(QCloseEvent* e)
{
    // Runs however the dialog is closed, "Abbruch" included; orders applied meanwhile are not
    // taken back.
    core::Quiet([] { machsortnames(0, 0); });
    QDialog::closeEvent(e);
}

// ---- useredit

UserEdit::UserEdit(QWidget* eltern) : QDialog(eltern)
{
    // The user window's number is checked against 0 to 30 before it indexes the titles; outside
    // that range the title stays empty.
    const int16_t k = AktUserfenster;
    const std::string titel = k >= 0 && k <= 30 ? Userfenstertitel[static_cast<size_t>(k)] : std::string();
    auto* haupt = new QVBoxLayout(this);
    auto* t = new QHBoxLayout;
    auto* titelLabel = new QLabel(QStringLiteral("&Titel Userfenster:"));
    t->addWidget(titelLabel);
    Text1 = new QLineEdit(ldQ(titel));
    titelLabel->setBuddy(Text1);
    t->addWidget(Text1);
    haupt->addLayout(t);
    auto* listen = new QHBoxLayout;
    List1 = new QListWidget;
    List2 = new QListWidget;
    for (QListWidget* l : {List1, List2}) l->setFont(QFont(QStringLiteral("Courier New"), 9));
    listen->addWidget(List1);
    listen->addWidget(List2);
    haupt->addLayout(listen, 1);
    auto* knoepfe = new QHBoxLayout;
    Command3 = new QPushButton(QStringLiteral("&Alle->"));
    Command1 = new QPushButton(QStringLiteral("&OK"));
    Command2 = new QPushButton(QStringLiteral("&Abbruch"));
    knoepfe->addWidget(Command3);
    knoepfe->addStretch();
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    haupt->addLayout(knoepfe);
    Hasinitskin = true;
    ldSkin(this);
    setWindowTitle(ldQ("Userfenster " + core::StrTrim(static_cast<int32_t>(k)) + ":" + titel));
    // Row s - 1 holds security s. The loop below depends on this, so the list must be complete and
    // unsorted at this point.
    for (int16_t s = 1; s <= WPAnzahl[0]; ++s) List1->addItem(ldQ(zonen_zeile(s, 0, 0)));
    for (int16_t r = 1; r <= UserZeilen && static_cast<size_t>(r) < UserZeilenWP.size(); ++r) {
        const int16_t s = UserZeilenWP[static_cast<size_t>(r)];
        // Numbers that no longer match a security, such as 0 or one past the last, are skipped.
        if (s < 1 || s > List1->count()) continue;
        List2->addItem(List1->item(s - 1)->text());
        // Taken rows are only marked here, because removing them now would shift the rows behind
        // and break the s - 1 lookup. With four securities and user rows 3 and 1, the left list
        // ends up with 2 and 4.
        List1->item(s - 1)->setText(QStringLiteral("-"));
    }
    // Goes backwards so that a removal does not move rows still to be checked. takeItem() gives up
    // ownership, so the item has to be deleted here.
    for (int i = List1->count() - 1; i >= 0; --i)
        if (List1->item(i)->text() == QStringLiteral("-")) delete List1->takeItem(i);
    // takeItem() releases the item and addItem() hands it to the other list, so nothing is copied
    // or freed. Items join at the end: the order of clicks becomes the order of the user window's
    // rows.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        List2->addItem(List1->takeItem(List1->row(it)));
    });
    connect(List2, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        List1->addItem(List2->takeItem(List2->row(it)));
    });
    // Takes from the front each time, so the remaining rows keep their order behind those already
    // chosen.
    connect(Command3, &QPushButton::clicked, this, [this] {
        while (List1->count() > 0) List2->addItem(List1->takeItem(0));
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Ok(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    resize(760, 480);
}

void UserEdit::Ok()
{
    const std::string titel = Text1->text().toStdString();
    const int16_t k = AktUserfenster;
    // The open user window gets its merk() call before UserlisteUebernehmen changes the rows.
    // ListenFenster may return null, and then the step is skipped.
    core::IgnoreErrors([] {
        if (MainList* u = ListenFenster(1)) u->merk();
    });
    core::IgnoreErrors([&] {
        // Updates the menu entry of this user window: number 3 with the title "Tech" reads "&3
        // Tech", where "&" makes the digit the shortcut key.
        if (MenueZustand* m = Menues()) m->SetzeText("m2_0111", k, "&" + core::StrTrim(static_cast<int32_t>(k)) + " " + titel);
    });
    std::vector<int16_t> mitglieder;
    // The row text is the only carrier of the security's number, read back from its front in list
    // order.
    for (int i = 0; i < List2->count(); ++i) mitglieder.push_back(static_cast<int16_t>(LValVorn(List2->item(i)->text().toStdString())));
    UserlisteUebernehmen(titel, mitglieder);
    close();
}

// ---- chart sets

ChartsetLoad::ChartsetLoad(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Chartset laden..."));
    auto* haupt = new QVBoxLayout(this);
    List1 = new QListWidget;
    haupt->addWidget(List1, 1);
    Command3 = new QPushButton(QStringLiteral("&Liste der Chartsets neu laden"));
    Command2 = new QPushButton(QStringLiteral("&Hilfe"));
    Command1 = new QPushButton(QStringLiteral("&Abbruch"));
    for (QPushButton* b : {Command3, Command2, Command1}) haupt->addWidget(b);
    Hasinitskin = true;
    ldSkin(this);
    Fuellen();
    // One click is enough: the set number is read from the row's front, the set is loaded and the
    // dialog closes.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        ChartsetLaden(static_cast<int16_t>(LValVorn(it->text().toStdString())));
        close();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        // The names are fetched again before the list is filled, or the refill would show the old
        // ones.
        core::Quiet(HolChartsetnames);
        Fuellen();
    });
    connect(Command2, &QPushButton::clicked, this, [] { Hilfe(21); });
    connect(Command1, &QPushButton::clicked, this, [this] { close(); });
}

void ChartsetLoad::Fuellen()
{
    // Needed because the reload button fills the list a second time.
    List1->clear();
    for (const std::string& z : ChartsetLadeZeilen()) List1->addItem(ldQ(z));
}

ChartsetSave::ChartsetSave(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Chartset speichern"));
    auto* g = new QGridLayout(this);
    auto* auswahl = new QLabel(QStringLiteral("&Auswahl:"));
    g->addWidget(auswahl, 0, 0);
    Combo1 = new QComboBox;
    auswahl->setBuddy(Combo1);
    Combo1->setEditable(true);
    for (const std::string& z : ChartsetSpeicherZeilen()) Combo1->addItem(ldQ(z));
    // Adding the first entry selects it by itself, so the selection is removed and the prompt
    // shown instead.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QStringLiteral("Bitte Auswahl vornehmen!"));
    g->addWidget(Combo1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Bezeichnung")), 1, 0);
    Text1 = new QLineEdit;
    g->addWidget(Text1, 1, 1);
    Command1 = new QPushButton(QStringLiteral("&Speichern"));
    Command2 = new QPushButton(QStringLiteral("&Hilfe"));
    Command3 = new QPushButton(QStringLiteral("&Abbruch"));
    auto* k = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3}) k->addWidget(b);
    g->addLayout(k, 2, 0, 1, 2);
    Hasinitskin = true;
    ldSkin(this);
    // Proposes the set's present name, which is the text after the first blank: "3 Trend" gives
    // "Trend", and an entry without a blank gives an empty name. GewaehltesSet becomes nonzero,
    // which Speichern() takes as proof that an entry was picked.
    connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        const QString t = Combo1->itemText(i);
        const int b = t.indexOf(QLatin1Char(' '));
        Text1->setText(b >= 0 ? t.mid(b + 1) : QString());
        GewaehltesSet = static_cast<int16_t>(i + 1);
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(Command2, &QPushButton::clicked, this, [] { Hilfe(22); });
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });
}

void ChartsetSave::Speichern()
{
    // Checked first, because the prompt text in the combo does not begin with a set number.
    if (GewaehltesSet == 0) {
        Hinweis("Bitte zuerst einen Eintrag in der Liste anklicken !", 0);
        return;
    }
    // The number comes from the text now in the editable combo, not from GewaehltesSet: "3 Trend"
    // saves as set 3.
    const auto n = static_cast<int16_t>(LValVorn(Combo1->currentText().toStdString()));
    // A save that reports failure leaves the dialog open with the entries intact.
    if (ChartsetSpeichern(n, Text1->text().toStdString())) close();
}

// ---- syncedit

SyncEdit::SyncEdit(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Einstellung Synchronisation"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Einstellung Nummer: ")), 0, 0);
    Combo2 = new QComboBox;
    // The extra first entry stands for no setting, so the combo index equals the setting's number,
    // 1 to 5. The leader combo below is built the same way.
    Combo2->addItem(QStringLiteral("Auswahl.."));
    for (int i = 1; i <= 5; ++i) Combo2->addItem(QStringLiteral("Einstellung %1").arg(i));
    g->addWidget(Combo2, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Die folgenden Charts:")), 1, 0);
    List1 = new QListWidget;
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 1; i <= 30; ++i) List1->addItem(QStringLiteral("Chart %1").arg(i));
    g->addWidget(List1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("werden synchronisiert mit:")), 2, 0);
    Combo1 = new QComboBox;
    Combo1->addItem(QStringLiteral("Auswahl.."));
    // Leaders 22..30 would overflow the stored 32-bit value.
    for (int i = 1; i <= 21; ++i) Combo1->addItem(QStringLiteral("Chart %1").arg(i));
    g->addWidget(Combo1, 2, 1);
    Command1[0] = new QPushButton(QStringLiteral("&OK"));
    Command1[1] = new QPushButton(QStringLiteral("&Abbruch"));
    auto* k = new QHBoxLayout;
    k->addWidget(Command1[0]);
    k->addWidget(Command1[1]);
    g->addLayout(k, 3, 0, 1, 2);
    Hasinitskin = true;
    ldSkin(this);
    connect(Combo2, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        // The old setting is stored before AktEinstellung changes; the other way round its edits
        // would land in the newly chosen one. Picking "Auswahl.." stores the old setting and loads
        // nothing.
        if (AktEinstellung > 0) einstellung_merken();
        AktEinstellung = static_cast<int16_t>(i);
        if (AktEinstellung > 0) einstellung_zeigen();
    });
    // Neither button stores anything itself: closeEvent() does it for both.
    connect(Command1[0], &QPushButton::clicked, this, [this] { close(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { close(); });
}

// Splits the stored number of the current setting into the marked followers and the leader.
// AktEinstellung must be above 0, which the callers check.
void SyncEdit::einstellung_zeigen()
{
    const int32_t v = SyncGruppen[AktEinstellung];
    const auto folger = SyncFolger(v);
    for (int i = 0; i < 10; ++i) List1->item(i)->setSelected(folger[static_cast<size_t>(i)]);
    const int16_t k = SyncLeiter(v);
    // A leader outside 1 to 21 has no entry in the combo and shows as "Auswahl..".
    Combo1->setCurrentIndex(k >= 1 && k <= 21 ? k : 0);
}

// Reverse of einstellung_zeigen(): packs followers and leader into one number. With "Auswahl.."
// chosen, leader 0 is passed to SyncWert.
void SyncEdit::einstellung_merken()
{
    std::array<bool, 10> folger{};
    for (int i = 0; i < 10; ++i) folger[static_cast<size_t>(i)] = List1->item(i)->isSelected();
    SyncGruppen[AktEinstellung] = SyncWert(folger, static_cast<int16_t>(Combo1->currentIndex()));
}

void SyncEdit::closeEvent(QCloseEvent* e)
{
    // Every way of closing keeps the edits of the setting shown.
    if (AktEinstellung > 0) einstellung_merken();
    // With no setting current, a further close event stores nothing.
    AktEinstellung = 0;
    QDialog::closeEvent(e);
}

// ---- Infoedit

InfoEdit::InfoEdit(QWidget* eltern) : QDialog(eltern)
{
    // Fixed when the dialog opens, so activating another chart later does not change which one is
    // edited.
    chart = AktChart[0];
    setWindowTitle(QStringLiteral("Einstellung Infofenster [%1]").arg(chart));
    auto* haupt = new QHBoxLayout(this);
    auto* boxen = new QVBoxLayout;
    // Without a valid chart number all boxes start unticked, and Speichern() returns without doing
    // anything.
    const auto haken = chart >= 0 && chart <= kChartFensterMax ? InfoHaken(ChartFenster[static_cast<size_t>(chart)].InfoFelder)
                                                               : std::array<bool, 18>{};
    for (int i = 0; i < 18; ++i) {
        Check1[static_cast<size_t>(i)] = new QCheckBox(QString::fromUtf8(InfoElementNamen[static_cast<size_t>(i)]));
        Check1[static_cast<size_t>(i)]->setChecked(haken[static_cast<size_t>(i)]);
        boxen->addWidget(Check1[static_cast<size_t>(i)]);
    }
    haupt->addLayout(boxen);
    auto* k = new QVBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&OK"));
    Command3 = new QPushButton(QStringLiteral("&für ALLE"));
    Command2 = new QPushButton(QStringLiteral("&Abbruch"));
    Command4 = new QPushButton(QStringLiteral("&Zeichensatz"));
    Command5 = new QPushButton(QStringLiteral("&WP-Info"));
    Command6 = new QPushButton(QStringLiteral("Edit YDay"));
    Command7 = new QPushButton(QStringLiteral("Einstellungen NEUE Infofenster"));
    for (QPushButton* b : {Command1, Command3, Command2, Command4, Command5, Command6, Command7}) k->addWidget(b);
    k->addStretch();
    haupt->addLayout(k);
    Hasinitskin = true;
    ldSkin(this);
    connect(Command1, &QPushButton::clicked, this, [this] {
        Speichern(false);
        close();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        Speichern(true);
        close();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    // Leaves without calling Speichern(), so ticks changed here are dropped.
    connect(Command4, &QPushButton::clicked, this, [this] {
        menue_ziele::Rufe("zeichensatz_waehlen", 0);
        close();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        if (chart < 0 || chart > kChartFensterMax) return;
        // ZeigeWPInfo() shows whatever security InfoWP names, so it has to be set first. This
        // dialog stays open.
        InfoWP = ChartFenster[static_cast<size_t>(chart)].WP;
        ZeigeWPInfo();
    });
    connect(Command6, &QPushButton::clicked, this, [this] {
        if (chart < 0 || chart > kChartFensterMax) return;
        const int16_t s = ChartFenster[static_cast<size_t>(chart)].WP;
        // The chart's security number is checked before it indexes the table; rows count from 1,
        // so 0 is refused too.
        if (s < 1 || static_cast<size_t>(s) >= WPTabelle.size()) return;
        const std::string a = EingabeBox("Vortags-Schlußkurs", "Frage", core::Str(WPTabelle[static_cast<size_t>(s)].Vortagsclose));
        // A refused close is named and the old one stays.
        float v = 0;
        // Needs an accepted number other than 0; entering 0 keeps the old close. The value goes
        // straight into the table, so "Abbruch" does not undo it.
        if (ZahlFeld("Vortags-Schlußkurs", a, core::zahlbereich::Kurs, v) && v != 0)
            WPTabelle[static_cast<size_t>(s)].Vortagsclose = v;
    });
    connect(Command7, &QPushButton::clicked, this, [] { menue_ziele::Rufe("Info2Edit"); });
}

void InfoEdit::InitCursor() { MausAufMitte(Command5); }

// Turns the ticks into a mask and a line count once and gives both to this chart or, with alle, to
// the other charts as well.
void InfoEdit::Speichern(bool alle)
{
    if (chart < 0 || chart > kChartFensterMax) return;
    std::array<bool, 18> haken{};
    for (int i = 0; i < 18; ++i) haken[static_cast<size_t>(i)] = Check1[static_cast<size_t>(i)]->isChecked();
    const InfoMaske m = InfoMaskeAus(haken);
    const auto setze = [&](int16_t n) {
        ChartFenster[static_cast<size_t>(n)].InfoFelder = static_cast<float>(m.maske);
        ChartFenster[static_cast<size_t>(n)].InfoZeilen = static_cast<float>(m.zeilen);
        // Redraws only loaded charts. If ChartGeladen is not set, the chart counts as loaded and
        // is redrawn too.
        if (listen_aktionen::InfoBildNeu && (!listen_aktionen::ChartGeladen || listen_aktionen::ChartGeladen(n)))
            core::Quiet([n] { listen_aktionen::InfoBildNeu(n); });
    };
    setze(chart);
    if (alle)
        for (int16_t n = 1; n <= kChartFensterMax; ++n)
            if (n != chart) setze(n);
}

// Each call builds a fresh dialog, so its constructor reads the present order and titles.
void ZeigeMlSort() { ldZeigen(new MlSort(DialogHauptfenster())); }
void ZeigeUserEdit() { ldZeigen(new UserEdit(DialogHauptfenster())); }
void ZeigeChartsetLoad()
{
    // Without an active chart no dialog is created; saving a chart set below has the same
    // condition.
    if (!AktiverChartDa()) return;
    ldZeigen(new ChartsetLoad(DialogHauptfenster()));
}
void ZeigeChartsetSave()
{
    if (!AktiverChartDa()) return;
    ldZeigen(new ChartsetSave(DialogHauptfenster()));
}
void ZeigeSyncEdit() { ldZeigen(new SyncEdit(DialogHauptfenster())); }
void ZeigeInfoEdit() { ldZeigen(new InfoEdit(DialogHauptfenster())); }

}  // namespace tix

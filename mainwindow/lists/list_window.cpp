/*
 * Runs the quote list window, one widget class used twice, where IstUserfenster picks the global
 * layout, row texts, colours and placement record. The table holds about as many rows as fit;
 * VScroll1 holds the list row at the top, and ErsteZeile turns grid rows into list rows.
 * Form_Resize has the texts rebuilt, measures the rows, fills the grid, returns to the scroll
 * position and records the placement. Mouse input comes through eventFilter, which notes the row
 * on the press and calls Klick on the release. The window state flags set by init and closeEvent
 * decide in ListenfensterStart which lists open.
 */
#include "mainwindow/lists/list_window.h"

#include "charts/windows/quote_list_rows.h"
#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/text_helpers.h"
#include "core/window_helpers.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/list_columns.h"
#include "mainwindow/list_grid.h"
#include "mainwindow/list_grid_qt.h"
#include "mainwindow/lists/list_logic.h"
#include "mainwindow/main_form.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/menu_targets.h"

#include <QMainWindow>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace tix {

namespace {

constexpr int kTw = 15;  // twips per pixel

// The colour numbers carry red in the lowest byte and blue in the third: 0x0000FF gives
// QColor(255, 0, 0), which is red.
QColor lwFarbe(int32_t f) { return QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

void lwSchritt(const std::function<void()>& fn) { core::Quiet(fn); }

// The flash round's view of the window's grid.
class lwBlink : public BlinkGitter {
public:
    explicit lwBlink(QtListenGitter& g) : g_(g) {}
    int Zeilen() const override { return g_.Zeilen(); }
    int Spalten() const override { return g_.Spalten(); }
    std::string Zelle(int g, int c) const override { return g_.Zelle(g, c); }
    void SetzeZelle(int g, int c, const std::string& text) override { g_.SetzeZelle(g, c, text); }
    int32_t Zeilenwert(int g) const override { return g_.Zeilenwert(g); }
    void SetzeZeilenwert(int g, int32_t wert) override { g_.SetzeZeilenwert(g, wert); }
    void Hintergrund(int g, int c1, int c2, int32_t farbe) override { g_.SetzeHintergrund(g, c1, c2, farbe); }
    // The round's changes reach the table a few rows per turn (the grid's picture steps); held
    // and let go at once they would repaint the whole list in one go.
    void Neuzeichnen(bool) override {}

private:
    QtListenGitter& g_;
};

// Slot 0 is the Kursfenster, slot 1 the Userfenster. Kursfenster() and Userfenster() fill the
// slots, the window's destructor empties them.
MainList* lwFenster[2] = {nullptr, nullptr};

std::vector<std::string>& lwZeilen(int16_t user) { return user ? UserZeilentexte : Zeilentexte; }

}  // namespace

// Ends with init, so the colour table, the layouts and the placement records must be filled before
// a window is created. The slot in lwFenster is still empty while this runs: ListenFenster gives
// nullptr, and a call of Kursfenster() or Userfenster() for the same list from here would build a
// second window.
MainList::MainList(int16_t istUser, QWidget* eltern) : QWidget(eltern, Qt::Window), IstUserfenster(istUser)
{
    setWindowTitle(istUser ? QStringLiteral("Userfenster") : QStringLiteral("Kursfenster"));
    setProperty("Tag", QString::number(istUser));
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    MF = new QTableWidget(1, 4, this);
    MF->setToolTip(QStringLiteral("Überschrift anklicken -> sortieren"));
    // The table's own vertical bar stays off because the table holds only the visible part of the
    // list; VScroll1 moves through the whole of it.
    MF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MF->setHorizontalScrollBarPolicy(ListenScrollbar == 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    MF->setSelectionMode(QAbstractItemView::SingleSelection);
    MF->horizontalHeader()->setHighlightSections(false);
    // Qt delivers mouse events to the viewports of the table and of its header, not to the table
    // itself, so the filter sits on both.
    MF->viewport()->installEventFilter(this);
    // Without tracking, move events come only while a button is held, and the tooltip over the
    // rows would not follow the column.
    MF->viewport()->setMouseTracking(true);
    MF->horizontalHeader()->viewport()->installEventFilter(this);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setRange(1, 1);
    lay->addWidget(MF, 1);
    lay->addWidget(VScroll1);
    Timer1 = new QTimer(this);
    Timer1->setInterval(700);
    gitter_ = std::make_unique<QtListenGitter>(MF, istUser);
    // Keeps a reference to *gitter_, so it is created after it; the member order in the class
    // destroys it first.
    blink_ = std::make_unique<lwBlink>(*gitter_);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        // Also reached when code changes the bar's value, as suchen does with setValue.
        lwSchritt([&] { ListScroll(Layout(), *gitter_, lwZeilen(IstUserfenster), v); });
    });
    resize(640, 360);
    Hasinitskin = true;
    Initskin();
    init();
}

// The window can be deleted by its Qt parent as well as by ResetListWindows; clearing the slot
// here keeps ListenFenster from returning a dead pointer in both cases.
MainList::~MainList()
{
    for (auto*& f : lwFenster)
        if (f == this) f = nullptr;
}

ListenLayoutSatz& MainList::Layout() { return IstUserfenster ? UserLayout : KursLayout; }

void MainList::Initskin()
{
    lwSchritt([this] { MachSkin(this, 1); });
}

// The two flash colours, entries 58 and 59, are shared by both lists, the background is not. Since
// visibility depends on all three, call this after any of them changes; it is also what restarts a
// timer that Timer1_Timer has stopped.
void MainList::HintergrundSetzen()
{
    const int32_t bg = Farbtabelle[IstUserfenster ? 57 : 22];
    QPalette p = MF->palette();
    p.setColor(QPalette::Base, lwFarbe(bg));
    MF->setPalette(p);
    if (BlinkSichtbar(bg, Farbtabelle[58], Farbtabelle[59]))
        Timer1->start();
    else
        Timer1->stop();
}

// Sets the window up from the globals and may be repeated: the constructor, ZeigeListe for a
// hidden window and the menu all call it. The order matters at the end, where the header format
// comes before the stored column widths so that these have the last word.
void MainList::init()
{
    lwSchritt([] { Padd2("###mlinit"); });
    lwSchritt([this] {
        MF->clearContents();
        // clearContents leaves the row values alone, so they are reset here; row 0 is the header
        // and is left out.
        for (int g = 1; g < gitter_->Zeilen(); ++g) gitter_->SetzeZeilenwert(g, 0);
        gitter_->Neuzeichnen(true);
    });
    Fensterlage& platz = IstUserfenster ? UserfensterPlatz : KursfensterPlatz;
    lwSchritt([this] {
        if (IstUserfenster == 0) {
            ListenZustand[1] = 1;
            GitterAnpassen(MF, VScroll1, KursLayout, WPAnzahl[0], Schrift3);
            // Marks the list as open, which closeEvent takes back. Merely creating the window
            // therefore already counts as open.
            KursfensterZu = 0;
        } else {
            setWindowTitle(QString::fromStdString("Userfenster " + core::StrTrim(static_cast<int32_t>(AktUserfenster))));
            GitterAnpassen(MF, VScroll1, UserLayout, UserZeilen, ListenFont);
            UserfensterZu = 0;
        }
    });
    lwSchritt([this] { HintergrundSetzen(); });
    lwSchritt([&] { form_platzieren(0, this, platz); });
    lwSchritt([this] {
        const std::string format = mainlist_kopf(SpaltenZahl, IstUserfenster);
        gitter_->SetzeFormat(format);
        Padd2("###fms" + format);
    });
    lwSchritt([&] {
        if (platz.Spaltenbreiten.empty()) return;
        // Widths in twips as the last end stored them; one no column can have keeps the layout's.
        std::vector<std::string> teile;
        int32_t anzahl = 0;
        ZerlegeZeichen(platz.Spaltenbreiten, teile, anzahl, "|");
        for (int c = 0; c < MF->columnCount() && c < anzahl; ++c) {
            // The parts are counted from 1, so column c reads part c + 1. A stored "1200" gives
            // 1200 / 15 = 80 pixels; a small value such as "30" is first raised to 50 twips and
            // gives 3 pixels. A text that is no number in range leaves the column as it is.
            const core::Zahlpruefung p = core::PruefeZahltext(teile[static_cast<size_t>(c) + 1], core::Zahlbereich{0, 32767.0 * kTw, true});
            if (p) MF->setColumnWidth(c, std::max(50, static_cast<int>(*p.wert)) / kTw);
        }
    });
}

void MainList::zeilenAnpassen()
{
    ListenLayoutSatz& l = Layout();
    l.ZeilenGesamt = IstUserfenster ? UserZeilen : WPAnzahl[0];
    const int zh = std::max(1, MF->verticalHeader()->defaultSectionSize());
    const int kopf = MF->horizontalHeader()->height();
    l.Zeilenhoehe = static_cast<float>(zh * kTw);
    // A partly visible row counts once 0.31 of it fits: 310 pixels at 20 per row are 15.5, plus
    // 0.69 gives 16, while 306 pixels are 15.3 and give 15. The result is at least 1, also for a
    // window lower than its header.
    l.ZeilenSichtbar = static_cast<int16_t>(std::max(1, static_cast<int>((MF->height() - kopf) / double(zh) + 0.69)));
    // Saved before the reset to row 1 because ListZeilen needs the old and the new range.
    const int16_t alteErste = l.ErsteZeile, alteLetzte = l.ZeilenGezeigt;
    l.ErsteZeile = 1;
    l.ZeilenGezeigt = std::min(l.ZeilenGesamt, l.ZeilenSichtbar);
    ListZeilen(l, alteErste, alteLetzte, *gitter_);
    // The highest value puts the last row at the bottom: 100 rows with 20 visible give 81, which
    // shows rows 81 to 100. A list that fits completely gives 1, so the bar cannot move.
    VScroll1->setMaximum(std::max(1, l.ZeilenGesamt - l.ZeilenSichtbar + 1));
    // A page is one row short of the visible count, so one row stays in view when paging.
    VScroll1->setPageStep(std::max(1, l.ZeilenSichtbar - 1));
    VScroll1->setSingleStep(1);
    ListFuellen(l, *gitter_, lwZeilen(IstUserfenster));
}

// Besides resizeEvent, ZeigeListe and the menu call this directly. A minimised window only sets
// ListenZustand[0] to -1, since its size says nothing about the rows.
void MainList::Form_Resize()
{
    if (isMinimized()) {
        ListenZustand[0] = -1;
        return;
    }
    ListenZustand[0] = 0;
    lwSchritt([this] { Padd2("Kursf.neu berechnen " + core::StrTrim(static_cast<int32_t>(IstUserfenster))); });
    lwSchritt([this] {
        if (userfenster_neu) userfenster_neu(IstUserfenster, 1);
    });
    // While a placement is running the texts have been renewed, but the grid and the recorded
    // placement stay untouched.
    if (PlatzierungAktiv) return;
    lwSchritt([this] {
        const int zh = std::max(1, MF->verticalHeader()->defaultSectionSize());
        const int kopf = MF->horizontalHeader()->height();
        // Rounds up more readily than zeilenAnpassen: at 306 pixels and 20 per row, 15.3 plus 0.9
        // gives 16 grid rows while ZeilenSichtbar is 15, so the strip at the bottom is not left
        // without a row.
        const int zeilen = std::max(1, static_cast<int>((MF->height() - kopf) / double(zh) + 0.9));
        gitter_->SetzeZeilenzahl(zeilen);
        gitter_->Neuzeichnen(true);
    });
    // A counter, so that nested holds work. It covers zeilenAnpassen because setMaximum can cut
    // the bar's value there and so trigger a ListScroll in the middle of the rebuild.
    ++ListenSperre;
    lwSchritt([this] { zeilenAnpassen(); });
    ListenSperre = static_cast<int16_t>(std::max(0, ListenSperre - 1));
    // zeilenAnpassen has put the list back to row 1; this brings it to the row the bar stands on,
    // after the hold is released.
    lwSchritt([this] { ListScroll(Layout(), *gitter_, lwZeilen(IstUserfenster), VScroll1->value()); });
    merk();
}

void MainList::Fuellen()
{
    ListFuellen(Layout(), *gitter_, lwZeilen(IstUserfenster));
}

void MainList::Zeichne(int16_t zeile)
{
    ListZeichne(Layout(), *gitter_, lwZeilen(IstUserfenster), zeile);
}

void MainList::suchen()
{
    const std::string antwort = EingabeBox("Suchen nach", "Suche", Suchtext);
    // SucheZeile expects upper case; the kept text is also the proposal of the next search.
    Suchtext = core::Cp1252Upper(antwort);
    // The search needs the map from security to row. For the Kursfenster that is
    // ListenReihenfolge; SortReihenfolge, used in Klick, goes from row to security.
    const auto& karte = IstUserfenster ? UserZeileVonWP : ListenReihenfolge;
    const int16_t r = SucheZeile(Suchtext, lwZeilen(IstUserfenster), VScroll1->value(), WPAnzahl[0], karte);
    if (r == 0) {
        Hinweis("Die Suche führte leider zu keinem Ergebnis !", 0);
        return;
    }
    // A hit near the end cannot become the top row: with 100 rows, 20 visible and a maximum of 81,
    // hit 95 scrolls to 81 and appears in grid row 15.
    VScroll1->setValue(std::min<int>(r, VScroll1->maximum()));
    Layout().AktZeile = r;
    lwSchritt([this] { Fuellen(); });
    lwSchritt([&] { Zeichne(r); });
}

void MainList::merk()
{
    // A minimised or maximised window keeps the last normal placement in the record.
    if (PlatzierungAktiv || ListeLageNichtMerken || isMinimized() || isMaximized()) return;
    Fensterlage& platz = IstUserfenster ? UserfensterPlatz : KursfensterPlatz;
    // The outer place, as the end of the program stores it and the next start puts it back.
    FensterlageMerken(this, platz);
    std::string breiten;
    // Pixels times 15, joined by "|": widths 80 and 64 become "1200|960", the form init reads
    // back.
    for (int c = 0; c < MF->columnCount(); ++c) breiten += (c ? "|" : "") + core::StrTrim(static_cast<int32_t>(MF->columnWidth(c) * kTw));
    platz.Spaltenbreiten = breiten;
}

void MainList::SpaltenEinpassen()
{
    int summe = 0;
    for (int c = 0; c < MF->columnCount(); ++c) summe += MF->columnWidth(c);
    if (summe <= 0) return;
    // Widths 100 and 300 in a viewport of 600 give the factor 1.5 and become 150 and 450. Cutting
    // to whole pixels can leave a narrow gap, and the minimum of 4 can make the sum exceed the
    // viewport.
    const double f = MF->viewport()->width() / double(summe);
    for (int c = 0; c < MF->columnCount(); ++c) MF->setColumnWidth(c, std::max(4, static_cast<int>(MF->columnWidth(c) * f)));
}

void MainList::Timer1_Timer()
{
    // The timer keeps running in these modes, so a change to a lower mode takes effect at its next
    // tick.
    if (ListenBlinkModus >= 2) return;
    const uint32_t start = core::clock::TickCount();
    const bool weiter = BlinkRunde(*blink_, start, Farbtabelle[IstUserfenster ? 57 : 22], Farbtabelle[58],
                                   Farbtabelle[59], ListenBlinkModus);
    if (!weiter) {
        Timer1->stop();
        return;
    }
    // Summed over 50 rounds and logged undivided: "MLRefr 150/50" means 3 ms per round.
    RefreshMs += static_cast<int32_t>(core::clock::TickCount() - start);
    if (++RefreshZahl >= 50) {
        Padd2("MLRefr " + core::StrTrim(RefreshMs) + "/50");
        RefreshZahl = 0;
        RefreshMs = 0;
    }
}

void MainList::Klick(int c, int gitterZeile, bool kopf, bool links)
{
    if (!links) return;
    if (!kopf) {
        // Grid row 1 shows ErsteZeile: with ErsteZeile 11, grid row 3 is list row 13.
        const int16_t r = static_cast<int16_t>(gitterZeile + Layout().ErsteZeile - 1);
        if (gitterZeile < 1 || !ListenKlick(IstUserfenster, static_cast<int16_t>(c), r)) return;
        // Reached only after ListenKlick returned true, which it does not for a row without a
        // security. The row's text is then built again before Zeichne writes it into the grid.
        const int16_t s = (IstUserfenster ? UserZeilenWP : SortReihenfolge)[static_cast<size_t>(r)];
        lwSchritt([&] {
            if (listen_gitter_hooks::liste_zeichnen)
                listen_gitter_hooks::liste_zeichnen(r, s, lwZeilen(IstUserfenster), ListenSpalten[IstUserfenster ? 1 : 0]);
        });
        lwSchritt([&] { Zeichne(r); });
        return;
    }
    const std::string name = c == 0 ? std::string("_") : core::Trim(gitter_->Zelle(0, c));
    const int16_t schluessel = KopfSortSchluessel(name);
    if (schluessel == -1) QApplication::beep();
    if (Frage("Soll die Liste nach dieser Spalte neu sortiert werden ?", 0, this) != kAntwortJa) return;
    // One switch for all columns of the window: it starts at 0, so the first confirmed sort runs
    // with 1, the next with 0, whichever header is clicked.
    SortAbwaerts = static_cast<int16_t>(SortAbwaerts ? 0 : 1);
    if (schluessel == -1) return;
    lwSchritt([&] { mainlist_sortieren({schluessel, 1}, IstUserfenster, SortAbwaerts); });
    lwSchritt([this] {
        if (userfenster_neu) userfenster_neu(IstUserfenster, 1);
    });
}

void MainList::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Stops a resize that Form_Resize itself sets off from starting the whole computation again.
    if (imResize_) return;
    imResize_ = true;
    Form_Resize();
    imResize_ = false;
}

void MainList::closeEvent(QCloseEvent* e)
{
    // Recorded first, while the window is still open with its final place and widths.
    merk();
    if (IstUserfenster == 0) {
        KursfensterZu = 1;
        ListenZustand[1] = 0;
    } else {
        UserfensterZu = 1;
        // No user list is current after closing, which ListenfensterStart also tests.
        AktUserfenster = 0;
    }
    e->accept();
}

void MainList::keyPressEvent(QKeyEvent* e)
{
    // Qt's modifier flags start at bit 25, so the shift gives 1 for Shift, 2 for Ctrl and 4 for
    // Alt, added when held together. The base class still gets the key afterwards.
    menue_ziele::Rufe("Keyhandler", static_cast<int16_t>(e->modifiers() >> 25), 0, static_cast<int16_t>(e->key() & 0x7FFF));
    QWidget::keyPressEvent(e);
}

bool MainList::eventFilter(QObject* o, QEvent* e)
{
    const bool kopf = o == MF->horizontalHeader()->viewport();
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            // Set before the popup opens, because exec returns only after it has closed and its
            // entries need to know the list.
            PopupAufUserfenster = IstUserfenster;
            if (MainForm* f = Hauptfenster(); f && f->mlp1) f->mlp1->exec(QCursor::pos());
            return true;
        }
        // rowAt counts from 0 and gives -1 below the last row, so adding 1 yields the grid row, or
        // 0 for header and empty space. The click uses this row and the column of the release.
        MausZeile = kopf ? int16_t(0) : static_cast<int16_t>(MF->rowAt(m->pos().y()) + 1);
    } else if (e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) return true;
        const int c = kopf ? MF->horizontalHeader()->logicalIndexAt(m->pos().x()) : MF->columnAt(m->pos().x());
        if (!kopf && MausZeile >= 1 && c >= 0) MF->setCurrentCell(MausZeile - 1, c);
        const int spalte = kopf && c >= 0 && m->pos().x() < MF->columnViewportPosition(0) + MF->columnWidth(0) ? 0 : c;
        if (spalte >= 0) lwSchritt([&] { Klick(spalte, MausZeile, kopf, true); });
        // A release on the header ends here; one on the rows goes on to the table.
        return kopf;
    } else if (e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        QString tipp;
        // The split at column 4 follows ListenKlick; the min keeps the index valid for a table
        // with fewer columns, such as the four it is created with.
        if (kopf)
            tipp = QStringLiteral("Anklicken -> Spalte sortieren");
        else if (m->pos().x() >= MF->columnViewportPosition(std::min(4, MF->columnCount() - 1)))
            tipp = QStringLiteral("Linksclick -> WP-Info anzeigen  Rechtsclick->Popup-Menü");
        else
            tipp = QStringLiteral("Linksclick -> Chart kurzes/mittleres/langes Zeitintervall");
        MF->setToolTip(tipp);
    }
    return QWidget::eventFilter(o, e);
}

MainList& Kursfenster()
{
    if (!lwFenster[0]) lwFenster[0] = new MainList(0, DialogHauptfenster());
    return *lwFenster[0];
}

MainList& Userfenster()
{
    if (!lwFenster[1]) lwFenster[1] = new MainList(1, DialogHauptfenster());
    return *lwFenster[1];
}

MainList* ListenFenster(int16_t liste) { return lwFenster[liste ? 1 : 0]; }

void ZeigeListe(int16_t liste)
{
    MainList& f = liste ? Userfenster() : Kursfenster();
    // Only a hidden window is set up again; a visible one keeps its columns and place.
    if (!f.isVisible()) f.init();
    if (f.isMinimized()) f.showNormal();
    // Above the main window, also a maximised one, and wholly on the screen.
    UeberHauptfenster(&f);
    f.show();
    InsSichtbare(&f);
    f.raise();
    f.activateWindow();
    // Measured once more after show, when the header and table have their real heights, even if no
    // resize event came.
    lwSchritt([&] { f.Form_Resize(); });
}

void ListenfensterStart()
{
    if (KursfensterZu == 0) ZeigeListe(0);
    if (UserfensterZu == 0 && AktUserfenster != 0) ZeigeListe(1);
}

void ResetListWindows()
{
    for (auto*& f : lwFenster) {
        delete f;
        f = nullptr;
    }
}

}  // namespace tix

/*
 * Runs the program's one info window: it loads the security in InfoWP into the controls, notes
 * what the user edits and hands the edits back for storing. check() copies InfoWP into nr and
 * fills the controls from WPInfoFuellen; edits then set marks, and uebernehmen() passes nr,
 * Felder() and the marks to WPInfoUebernehmen. Callers set InfoWP first and then call
 * ZeigeWPInfo(). The Bid/Ask box and a click on the palette go past this path and store at once.
 * Closing sets nr to 0, so the next showing loads afresh, and whatever needs nr has to run before
 * close().
 */
#include "mainwindow/lists/info_window.h"

#include "data/zones/zone_table.h"
#include "datawindows/zones/zone_view.h"
#include "core/farbwahl2.h"
#include "core/runtime/error_step.h"
#include "core/skins.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/lists/list_logic.h"
#include "mainwindow/menu_targets.h"

#include <QMainWindow>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {

namespace wpinfo_hooks {
// Both hooks are empty until another part sets them. Calling an empty std::function throws, so the
// buttons test the hook first.
std::function<void(int16_t)> ZonenZeigen;
std::function<void(int16_t, int16_t)> Kursliste;
}  // namespace wpinfo_hooks

namespace {

// Pixel sizes by integer division: 249 wide for the short form, 1003 for the wide one, both 298
// high.
constexpr int kKurzBreite = 3735 / 15;
constexpr int kBreitBreite = 15045 / 15;
constexpr int kHoehe = 4470 / 15;

// Set by WPInfo() on first use and reset by the destructor, so it never points to a destroyed
// window.
WPInfoFenster* wiFenster = nullptr;

QString wiQ(const std::string& s) { return QString::fromStdString(s); }
std::string wiS(const QLineEdit* e) { return e->text().toStdString(); }

// Red sits in the lowest byte, then green, then blue: 255 is pure red, 16711680 (255 << 16) pure
// blue. eventFilter() packs a picked colour in the same order.
QColor wiFarbe(int32_t f) { return QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

// The colour palette: hues across, light to dark downwards.
QImage wiPalette()
{
    QImage bild(96, 48, QImage::Format_RGB32);
    // Hue runs from 0 at the left to 95 * 359 / 96 = 355 at the right, brightness from 255 at the
    // top to 255 - 47 * 200 / 48 = 60 at the bottom. The palette therefore holds neither black nor
    // grey.
    for (int x = 0; x < bild.width(); ++x)
        for (int y = 0; y < bild.height(); ++y)
            bild.setPixelColor(x, y, QColor::fromHsv(x * 359 / bild.width(), 255, 255 - y * 200 / bild.height()));
    return bild;
}

}  // namespace

WPInfoFenster::WPInfoFenster(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Info"));
    setModal(false);
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    Frame01 = new QGroupBox;
    auto* g = new QGridLayout(Frame01);
    int z = 0;
    // Adds one row of label and edit field. The pointer comes by reference, so the member itself
    // is set here, and the row counter moves on only after both cells are placed. The buddy makes
    // an "&" letter in the label jump to the field.
    const auto feld = [&](QGridLayout* lay, int& zeile, const char* text, QLineEdit*& e) {
        auto* l = new QLabel(QString::fromUtf8(text));
        e = new QLineEdit;
        l->setBuddy(e);
        lay->addWidget(l, zeile, 0);
        lay->addWidget(e, zeile++, 1);
    };
    feld(g, z, "Bezeichnung", Text1[0]);
    feld(g, z, "Ticker (Import)", Text1[1]);
    feld(g, z, "Nickname", Text9);
    feld(g, z, "&Ordner", Text2);
    // Display only: Felder() does not read the folder back.
    Text2->setReadOnly(true);
    // The names stay readable when the wide form shares the width with its four columns; a
    // field of twelve capitals still lets the short form keep its own width.
    for (QLineEdit* e : {Text1[0], Text1[1], Text9, Text2}) e->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('X')) * 12);
    Label8 = new QLabel(QStringLiteral("momentane Farbe.."));
    g->addWidget(Label8, z++, 0, 1, 2);
    links->addWidget(Frame01);
    auto* knoepfe = new QGridLayout;
    Command1 = new QPushButton(QStringLiteral("&OK"));
    Command3 = new QPushButton(QStringLiteral("&Abbruch"));
    Command8[0] = new QPushButton(QStringLiteral("&<"));
    Command8[1] = new QPushButton(QStringLiteral("&>"));
    Command13 = new QPushButton(QStringLiteral("mehr..."));
    knoepfe->addWidget(Command1, 0, 0);
    knoepfe->addWidget(Command3, 0, 1);
    knoepfe->addWidget(Command8[0], 1, 0);
    knoepfe->addWidget(Command8[1], 1, 1);
    knoepfe->addWidget(Command13, 2, 0, 1, 2);
    links->addLayout(knoepfe);
    links->addStretch();
    haupt->addLayout(links);

    Mehr = new QWidget;
    auto* m = new QGridLayout(Mehr);
    m->setContentsMargins(0, 0, 0, 0);
    auto* spalte1 = new QGridLayout;
    int z1 = 0;
    feld(spalte1, z1, "Ticker2 (b.i.s)", Text1[2]);
    feld(spalte1, z1, "Tenfore-Ticker", Text6);
    feld(spalte1, z1, "Tenfore-Alias", Text7);
    feld(spalte1, z1, "SatQuote-Ticker", Text10);
    feld(spalte1, z1, "&Lorbane-Ticker", Text11);
    feld(spalte1, z1, "&BIS-TransTicker", Text13);
    spalte1->addWidget(new QLabel(QStringLiteral("Tenfore Kurstyp")), z1, 0);
    Combo2 = new QComboBox;
    // The entry's position is the stored price type, so the order of WPInfoKurstypen must match
    // the record's values.
    for (const char* k : WPInfoKurstypen) Combo2->addItem(QString::fromUtf8(k));
    spalte1->addWidget(Combo2, z1++, 1);
    feld(spalte1, z1, "Kursmultiplikator(0=kein)", Text12);
    feld(spalte1, z1, "Kursumrechnung 1=1/32 2=1/256", Text14);
    m->addLayout(spalte1, 0, 0);
    auto* spalte2 = new QGridLayout;
    int z2 = 0;
    feld(spalte2, z2, "&Intervalle", Text3);
    feld(spalte2, z2, "Tage", Text8);
    feld(spalte2, z2, "Tickpuffer", Text4);
    feld(spalte2, z2, "&Uhrzeit", Text5);
    // These four are shown for information and are left out by Felder(), so typing into them would
    // have no effect.
    for (QLineEdit* e : {Text3, Text8, Text4, Text5}) e->setReadOnly(true);
    spalte2->addWidget(new QLabel(QStringLiteral("Sonstiges")), z2, 0);
    Combo1 = new QComboBox;
    spalte2->addWidget(Combo1, z2++, 1);
    spalte2->addWidget(new QLabel(QStringLiteral("belegte TradeIds")), z2, 0);
    Combo3 = new QComboBox;
    spalte2->addWidget(Combo3, z2++, 1);
    Check1 = new QCheckBox(QStringLiteral("Open statt Median-Kurs merken"));
    Check3 = new QCheckBox(QStringLiteral("Bid/Ask mit Ticks merken"));
    spalte2->addWidget(Check1, z2++, 0, 1, 2);
    spalte2->addWidget(Check3, z2++, 0, 1, 2);
    Label15 = new QLabel;
    Command12 = new QPushButton(QStringLiteral("Zonen"));
    spalte2->addWidget(Label15, z2, 0);
    spalte2->addWidget(Command12, z2++, 1);
    m->addLayout(spalte2, 0, 1);
    // The thirteen switches in one column, close together: side by side they would take the
    // width the wide form does not have.
    auto* spalte3 = new QVBoxLayout;
    spalte3->setSpacing(0);
    for (int i = 0; i < 13; ++i) {
        Check4[static_cast<size_t>(i)] = new QCheckBox(QString::fromUtf8(WPInfoSchalterNamen[static_cast<size_t>(i)]));
        spalte3->addWidget(Check4[static_cast<size_t>(i)]);
    }
    spalte3->addStretch(1);
    m->addLayout(spalte3, 0, 2);
    auto* spalte4 = new QVBoxLayout;
    Picture3 = new QLabel;
    Picture3->setPixmap(QPixmap::fromImage(wiPalette()));
    // A QLabel has no click signal, so the palette's mouse events are caught in eventFilter().
    Picture3->installEventFilter(this);
    spalte4->addWidget(Picture3);
    Command2 = new QPushButton(QStringLiteral("&Farbe einstellen"));
    Command4[0] = new QPushButton(QStringLiteral("Kursfenster Spalten einstellen"));
    Command4[1] = new QPushButton(QStringLiteral("Userfenster Spalten einstellen"));
    Command5 = new QPushButton(QStringLiteral("Kursfenster sortieren"));
    Command6 = new QPushButton(QStringLiteral("&Userfenster Zeilen einstellen"));
    Command9[0] = new QPushButton(QStringLiteral("&Kursliste"));
    Command9[1] = new QPushButton(QStringLiteral("&Tickliste"));
    Command10 = new QPushButton(QStringLiteral("Chart"));
    for (QPushButton* b : {Command2, Command4[0], Command4[1], Command5, Command6, Command9[0], Command9[1], Command10})
        spalte4->addWidget(b);
    spalte4->addStretch();
    m->addLayout(spalte4, 0, 3);
    haupt->addWidget(Mehr, 1);
    // The hidden part, the button text "mehr..." and the short width set at the end belong
    // together as the starting state.
    Mehr->hide();

    // Storing has to come before close(), because closeEvent() sets nr to 0 and drops the marks.
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (marken.geaendert) uebernehmen();
        close();
    });
    // Drops the marked edits through closeEvent(). A colour or a Bid/Ask switch changed before was
    // stored at once and stays.
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });
    // Edits are stored before InfoWP moves, since check() overwrites every field with the next
    // security's values. At security 1 the arrow stays on 1 and merely reloads it.
    connect(Command8[0], &QPushButton::clicked, this, [this] {
        if (marken.geaendert) uebernehmen();
        InfoWP = static_cast<int16_t>(std::max(1, InfoWP - 1));
        check();
    });
    connect(Command8[1], &QPushButton::clicked, this, [this] {
        if (marken.geaendert) uebernehmen();
        // Stops at the last security: with 40 of them and InfoWP at 40, min(40, 41) keeps 40.
        InfoWP = static_cast<int16_t>(std::min<int>(WPAnzahl[0], InfoWP + 1));
        check();
    });
    connect(Command13, &QPushButton::clicked, this, [this] {
        // The button's own text is the record of which form is showing; changing the caption in
        // one place only would break the toggle.
        const bool breit = Command13->text() == QStringLiteral("mehr...");
        Mehr->setVisible(breit);
        Command13->setText(breit ? QStringLiteral("weniger...") : QStringLiteral("mehr..."));
        // The layout first takes the new form's least size, or the short form kept the wide one's.
        layout()->activate();
        resize(breit ? kBreitBreite : kKurzBreite, kHoehe);
        // The wider form may reach past the screen's edge: it moves back onto the screen.
        InsSichtbare(this);
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        SchliessenNach([this] {
            // The colour is read after SchliessenNach() has stored pending edits and while nr is
            // still valid. at() throws on a number outside the table instead of reading past it.
            int32_t f = WPTabelle.at(static_cast<size_t>(nr)).Farbe;
            FarbWahl(f);
            WPFarbeSetzen(nr, f);
        });
    });
    connect(Command4[0], &QPushButton::clicked, this, [this] { SchliessenNach([] { menue_ziele::Rufe("kursfenster_einstellen", 0); }); });
    connect(Command4[1], &QPushButton::clicked, this, [this] { SchliessenNach([] { menue_ziele::Rufe("kursfenster_einstellen", 1); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { SchliessenNach([] { menue_ziele::Rufe("mlsort"); }); });
    connect(Command6, &QPushButton::clicked, this, [this] { SchliessenNach([] { menue_ziele::Rufe("useredit"); }); });
    for (int i = 0; i < 2; ++i)
        connect(Command9[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            if (wpinfo_hooks::Kursliste) core::Quiet([&] { wpinfo_hooks::Kursliste(nr, static_cast<int16_t>(i)); });
        });
    connect(Command10, &QPushButton::clicked, this, [this] {
        // Command 1 shows the graph for this security; check() later sends 2 to redraw it.
        // Activating the window afterwards brings the keyboard back here.
        if (wpinfo_hooks::XGraph) core::Quiet([this] { wpinfo_hooks::XGraph(nr, 1); });
        activateWindow();
    });
    connect(Command12, &QPushButton::clicked, this, [this] {
        // The globals ZonenWP and Zonen are set before the hook runs, so whatever it opens finds
        // them already on this security.
        ZonenWP = nr;
        core::Quiet([this] { Zonen = WPTabelle.at(static_cast<size_t>(nr)).Zeitzonen; });
        if (wpinfo_hooks::ZonenZeigen) core::Quiet([this] { wpinfo_hooks::ZonenZeigen(nr); });
    });
    // The guard covers the time in which check() fills the controls. textEdited and clicked also
    // report only user actions, not setText() or setChecked().
    const auto geaendert = [this] {
        if (!fuellt_) marken.geaendert = true;
    };
    for (QLineEdit* e : {Text1[0], Text1[1], Text1[2], Text6, Text7, Text9, Text10, Text11, Text12, Text13, Text14})
        connect(e, &QLineEdit::textEdited, this, geaendert);
    // Blanks at either end are removed with each keystroke. setText() does not send textEdited, so
    // this handler does not call itself again.
    connect(Text10, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.trimmed()) Text10->setText(t.trimmed());
    });
    // Corrects the field while typing: a 3 turns into "0" at once, whereas 0, 1 and 2 are left as
    // they are.
    connect(Text14, &QLineEdit::textEdited, this, [this](const QString& t) {
        const std::string neu = KursumrechnungText(t.toStdString());
        if (neu != t.toStdString()) Text14->setText(wiQ(neu));
    });
    connect(Check1, &QCheckBox::clicked, this, geaendert);
    for (int i = 0; i < 13; ++i)
        connect(Check4[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i] {
            if (fuellt_) return;
            marken.geaendert = marken.flagsGeaendert = true;
            // Switch 2 carries a mark of its own besides the one for the switches, which
            // WPInfoUebernehmen receives with the others.
            if (i == 2) marken.mtGeaendert = true;
        });
    // activated fires for a choice by the user, not for setCurrentIndex() in check(). It also
    // fires when the same entry is picked again, which then counts as a change.
    connect(Combo2, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        marken.geaendert = marken.kurstypGeaendert = true;
    });
    // Stored directly for nr without setting a mark, so neither OK nor an arrow is needed to keep
    // it. The wait cursor is there because switching on may create a file.
    connect(Check3, &QCheckBox::clicked, this, [this](bool an) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        BidAskSofort(nr, an);
        QApplication::restoreOverrideCursor();
    });
    resize(kKurzBreite, kHoehe);
}

// The main window owns this dialog as its Qt parent and may destroy it; clearing the pointer lets
// WPInfo() build a new one.
WPInfoFenster::~WPInfoFenster()
{
    if (wiFenster == this) wiFenster = nullptr;
}

void WPInfoFenster::Initskin()
{
    core::Quiet([this] { MachSkin(this, 1); });
}

void WPInfoFenster::InitCursor() { MausAufMitte(Command1); }

void WPInfoFenster::SchliessenNach(const std::function<void()>& aktion)
{
    // Pending edits are stored before the window closes after its action.
    if (marken.geaendert) uebernehmen();
    // Runs while nr still names the shown security; after close() it would be 0.
    core::Quiet(aktion);
    close();
}

// Reloads the whole window for InfoWP and replaces what the fields held. Callers that want to keep
// edits run uebernehmen() first.
void WPInfoFenster::check()
{
    fuellt_ = true;
    nr = InfoWP;
    const WPInfoFelder f = WPInfoFuellen(nr);
    QPalette p = Label8->palette();
    p.setColor(QPalette::WindowText, wiFarbe(f.farbe));
    Label8->setPalette(p);
    Frame01->setTitle(wiQ(f.rahmen));
    for (int i = 0; i < 13; ++i) Check4[static_cast<size_t>(i)]->setChecked(f.schalter[static_cast<size_t>(i)]);
    // A stored price type outside 0 to 2 shows as the nearest entry: 7 selects the third. Felder()
    // then reads back the clamped value.
    Combo2->setCurrentIndex(std::clamp<int>(f.kurstyp, 0, 2));
    Text12->setText(wiQ(f.kursmultiplikator));
    Text11->setText(wiQ(f.lorbane));
    Text13->setText(wiQ(f.bisTrans));
    Text9->setText(wiQ(f.nickname));
    Text1[0]->setText(wiQ(f.bezeichnung));
    Text1[1]->setText(wiQ(f.ticker));
    Text1[2]->setText(wiQ(f.bisTicker));
    Text6->setText(wiQ(f.tenforeTicker));
    Text10->setText(wiQ(f.satQuote));
    Text7->setText(wiQ(f.tenforeAlias));
    Check1->setChecked(f.openStattMedian);
    Text14->setText(wiQ(f.kursumrechnung));
    Check3->setChecked(f.bidAskMerken);
    Text3->setText(wiQ(f.intervalle));
    Text8->setText(wiQ(f.tage));
    Text4->setText(wiQ(f.tickpuffer));
    Text2->setText(wiQ(f.ordner));
    Text5->setText(wiQ(f.uhrzeit));
    Combo1->clear();
    for (const std::string& s : f.sonstiges) Combo1->addItem(wiQ(s));
    Combo1->setCurrentIndex(0);
    marken.geaendert = marken.flagsGeaendert = false;
    // Both hooks are tested before use, and the graph is redrawn only if it is open, that is, if
    // XGraphNr() is not 0.
    if (wpinfo_hooks::XGraphNr && wpinfo_hooks::XGraph && wpinfo_hooks::XGraphNr() != 0)
        core::Quiet([this] { wpinfo_hooks::XGraph(nr, 2); });
    Label15->setText(wiQ(f.zonenLabel));
    Command12->setVisible(f.zonenKnopf);
    Combo3->clear();
    for (const std::string& s : f.tradeIds) Combo3->addItem(wiQ(s));
    Combo3->setCurrentIndex(0);
    // The fields hold blank-padded texts: they show from their start, not their blanks.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->setCursorPosition(0);
    fuellt_ = false;
}

// Collects what the user can edit. The frame title, folder, storage texts, zones, trade IDs and
// colour keep their empty defaults, so the result must not be taken for a full copy of the record.
WPInfoFelder WPInfoFenster::Felder() const
{
    WPInfoFelder f;
    for (int i = 0; i < 13; ++i) f.schalter[static_cast<size_t>(i)] = Check4[static_cast<size_t>(i)]->isChecked();
    // A combo box without a selection returns -1, which becomes price type 0.
    f.kurstyp = static_cast<int16_t>(std::max(0, Combo2->currentIndex()));
    f.kursmultiplikator = wiS(Text12);
    f.lorbane = wiS(Text11);
    f.bisTrans = wiS(Text13);
    f.nickname = wiS(Text9);
    f.bezeichnung = wiS(Text1[0]);
    f.ticker = wiS(Text1[1]);
    f.bisTicker = wiS(Text1[2]);
    f.tenforeTicker = wiS(Text6);
    f.satQuote = wiS(Text10);
    f.tenforeAlias = wiS(Text7);
    f.openStattMedian = Check1->isChecked();
    f.kursumrechnung = wiS(Text14);
    f.bidAskMerken = Check3->isChecked();
    return f;
}

// Stores into nr and not into InfoWP, because another caller may already have set InfoWP to the
// next security.
void WPInfoFenster::uebernehmen() { WPInfoUebernehmen(nr, Felder(), marken); }

void WPInfoFenster::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    WPInfoOffen = 1;
    // After a close nr is 0 and the fields are loaded. Restoring a minimised window leaves nr
    // equal to InfoWP, so edits in progress survive.
    if (InfoWP != nr) check();
}

void WPInfoFenster::closeEvent(QCloseEvent* e)
{
    WPInfoOffen = 0;
    // Closed is unloaded: the next showing fills the window anew, unsaved edits are gone.
    nr = 0;
    marken = {};
    QDialog::closeEvent(e);
}

bool WPInfoFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == Picture3 && e->type() == QEvent::MouseButtonRelease) {
        const QPoint p = static_cast<QMouseEvent*>(e)->pos();
        const QImage bild = Picture3->pixmap().toImage();
        // Releases outside the 96 by 48 picture pick nothing, yet they are still consumed below.
        if (bild.valid(p)) {
            const QColor c = bild.pixelColor(p);
            // Packs the pixel in wiFarbe()'s byte order: the top left corner is pure red (255, 0,
            // 0) and gives 255.
            const int32_t f = c.red() | (c.green() << 8) | (c.blue() << 16);
            WPFarbeSetzen(nr, f);
            // The label is recoloured directly; calling check() for it would throw away pending
            // edits.
            QPalette pal = Label8->palette();
            pal.setColor(QPalette::WindowText, c);
            Label8->setPalette(pal);
        }
        return true;
    }
    // Qt sends a release before the double click, so the colour is already stored when the window
    // closes.
    if (o == Picture3 && e->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

WPInfoFenster& WPInfo()
{
    if (!wiFenster) wiFenster = new WPInfoFenster(DialogHauptfenster());
    return *wiFenster;
}

void ZeigeWPInfo()
{
    WPInfoFenster& f = WPInfo();
    Zentriere(&f, true, true, true);
    f.show();
    // show() on a window that is already visible sends no show event, so a changed InfoWP is
    // loaded here. After a fresh opening showEvent() has done it and nr equals InfoWP.
    if (f.nr != InfoWP) f.check();
}

}  // namespace tix

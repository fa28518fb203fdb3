/*
 * Puts two windows of the transfer on screen: one requests quotes for chosen securities, the other
 * shows the request log. The import's rules sit in a logic object without widgets; the window
 * copies its inputs into it, runs one action and copies the result back, while progress comes
 * through callbacks. The log window holds no data of its own and draws from the shared object
 * behind TransProtokoll(). One pointer per window keeps it single, and the transfer code reaches
 * both through hooks that RegistriereTransFenster must set first.
 */
#include "feeds/transfer/btrans_fenster.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/number_fields.h"
#include "core/runtime/text_trim.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/skins.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "feeds/transfer/trans_antworten.h"
#include "feeds/transfer/trans_prot.h"
#include "feeds/transfer/trans_treiber.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tix {

namespace {

// 0xC0C0C0: all three colour bytes are 192, so the byte order does not matter here.
constexpr int32_t kGrau = 12632256;

QString bfQ(const std::string& s) { return QString::fromStdString(s); }

// A Windows colour value (red in the low byte) as the background of a label.
void bfFarbe(QLabel* l, int32_t farbe)
{
    // Unsigned, so that the shifts bring in no sign bits. Example: 65280 is 0x00FF00 and gives
    // rgb(0,255,0), green.
    const auto u = static_cast<uint32_t>(farbe);
    l->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3);")
                         .arg(u & 0xFF)
                         .arg((u >> 8) & 0xFF)
                         .arg((u >> 16) & 0xFF));
}

// Ticker of a security, or an empty text outside the table. A negative number becomes a huge
// size_t in the cast and fails the same single comparison.
std::string bfTicker(int16_t wp)
{
    return static_cast<size_t>(wp) < WPTicker.size() ? WPTicker[static_cast<size_t>(wp)] : std::string();
}

std::string bfOrdner(int16_t wp)
{
    return static_cast<size_t>(wp) < WPOrdner.size() ? WPOrdner[static_cast<size_t>(wp)] : std::string();
}

// The one import window. It deletes itself on closing and the QPointer then turns null, so the
// next call for it builds a new one instead of using a dead pointer.
QPointer<BTransImport>& bfImport()
{
    static QPointer<BTransImport> f;
    return f;
}

QPointer<BTransProtokoll>& bfProtokoll()
{
    static QPointer<BTransProtokoll> f;
    return f;
}

}  // namespace

// ---- the import form's rules

BTransImportLogik::BTransImportLogik()
{
    // The default request; as a replaceable function it lets the rules run without the transfer.
    // The end day e comes last, behind the status callback. That callback passes the current
    // Label1Farbe, so progress texts keep the colour set before the request. The lambda holds
    // this, so a copy of the object would still write to the original's label.
    Importieren = [this](int16_t wp, int32_t ticks, int32_t t1, int32_t t2, int32_t t3, int32_t e) {
        core::Step("BTransImport ", [&] {
            Trans_ImportWP(wp, ticks, t1, t2, t3, [this](const std::string& t) { label1(t, Label1Farbe); }, e);
        });
    };
}

// Sets the status line and tells the window at once, so progress shows while an import is still
// running. Without a window Geaendert is empty and only the fields change.
void BTransImportLogik::label1(const std::string& t, int32_t farbe)
{
    Label1 = t;
    Label1Farbe = farbe;
    if (Geaendert) Geaendert();
}

void BTransImportLogik::Laden()
{
    BTransImportOffen = 1;
    // Position equals meaning: entry 0 stands for all days and entry i for i days. The XTage
    // methods pass Combo1Index straight on as the day count, so an entry inserted here would shift
    // every request.
    Combo1 = {"0 = Alle Tage"};
    for (int32_t i = 1; i <= 100; ++i) Combo1.push_back(core::Str(i) + " Tage");
    Combo1Index = 1;
    ListeFuellen();
    WLCombo1.clear();
    WLCombo2.clear();
    const double heute = core::clock::Date();
    // Today and the 100 days before it, newest first. Days with weekday number 1 or 7 are skipped
    // for both lists together: WLCombo1 holds the date to read and WLCombo2 the day number at the
    // same index, which endtag() relies on.
    for (int i = 0; i <= 100; ++i) {
        const double d = heute - i;
        const int w = core::Weekday(d);
        if (w == 1 || w == 7) continue;
        WLCombo1.push_back(std::to_string(core::Day(d)) + "." + std::to_string(core::Month(d)) + "." +
                           std::to_string(core::Year(d)));
        WLCombo2.push_back(core::Str(static_cast<int32_t>(d)));
    }
    WLComboIndex = 0;
}

// Reloads the securities and drops the selection, because Auswahl must have one entry for each row
// of List1.
void BTransImportLogik::ListeFuellen()
{
    PlainList l;
    zonen_text(l, 0, 0);
    List1 = l.items();
    Auswahl.assign(List1.size(), false);
}

namespace {
// The counts of ticks and days the import asks for.
constexpr core::Zahlbereich kTickAnzahl{0, 2147483647.0, true};
}  // namespace

void BTransImportLogik::List1_Click(int eintrag)
{
    if (eintrag < 0) return;
    // Rows count from 0, securities from 1; so 0 in Gewaehlt means that none has been clicked yet.
    Gewaehlt = static_cast<int16_t>(eintrag + 1);
    core::Step("BTransImport.List1_Click ", [&] {
        for (int16_t k = 1; k <= 3; ++k)
            Check1Text[k - 1] = core::Str(RingZustand(k, Gewaehlt).IntervallMinuten) + " Min.  Tage:";
        const int32_t kap = WPTabelle.at(static_cast<size_t>(Gewaehlt)).TickKapazitaet;
        // A count above the ring's room is lowered to it; one the guard refuses stays for the
        // import to name.
        const core::Zahlpruefung p = core::PruefeZahltext(Text1, kTickAnzahl);
        // Example: with room for 2000 ticks, an entry of 5000 becomes 2000, while 1500 stays as
        // typed.
        if (p && *p.wert > kap) Text1 = core::StrTrim(kap);
    });
}

// Day number of the chosen end day, read from the list that runs parallel to the visible dates; 0
// when no entry is chosen.
int32_t BTransImportLogik::endtag() const
{
    if (WLComboIndex < 0 || static_cast<size_t>(WLComboIndex) >= WLCombo2.size()) return 0;
    return static_cast<int32_t>(core::Val(WLCombo2[static_cast<size_t>(WLComboIndex)]));
}

void BTransImportLogik::Import()
{
    // Counts beyond 32 bits or below 0 request nothing: named once, before anything is asked for.
    constexpr core::Zahlbereich anzahl = kTickAnzahl;
    Zahleingabe e;
    // -1 marks a kind of data that is not requested, as opposed to 0, which is a count.
    int32_t ticks = -1;
    int32_t tage[3] = {-1, -1, -1};
    // The assignment yields the variable itself, so feld can write its number there. A ticked box
    // thus starts from 0, while an unticked one stays at -1 and its text is not checked at all.
    if (Check1[3]) e.feld("Ticks", Text1, anzahl, ticks = 0);
    for (int k = 0; k < 3; ++k)
        if (Check1[k]) e.feld(core::Trim(Check1Text[k]), Text2[k], anzahl, tage[k] = 0);
    if (!e.melden()) return;
    if (Gewaehlt == 0) {
        HinweisZeit("Bitte ein Wertpapier aus der Liste anklicken !", 2000);
        return;
    }
    HinweisOhneModal("Der Import läuft nun im Hintergrund!");
    label1("Kursanforderung: " + bfTicker(Gewaehlt), 65280);
    // The status stays green during the request and turns grey afterwards. This path passes 0 as
    // end day: the choice in the end day box counts only for the X Tage buttons.
    Importieren(Gewaehlt, ticks, tage[0], tage[1], tage[2], 0);
    label1("Anforderung beendet", kGrau);
}

// Requests the last clicked security, whatever else is selected: no ticks, and the same number of
// days for all three intervals. Without a clicked security the window stays open; otherwise it
// closes after the request.
void BTransImportLogik::XTage1WP()
{
    const int32_t x = Combo1Index;
    if (Gewaehlt == 0) {
        Hinweis("Bitte ein Wertpapier aus der Liste anklicken !", 0);
        return;
    }
    label1("Kursanforderung: " + bfTicker(Gewaehlt), Label1Farbe);
    Importieren(Gewaehlt, -1, x, x, x, endtag());
    HinweisZeit("Der Import läuft nun im Hintergrund!", 2000);
    if (Schliessen) Schliessen();
}

// The same request for the whole table or only for the selected rows. The day count and end day
// are read once before the loop, so they are equal for each security.
void BTransImportLogik::XTage(bool nurAuswahl)
{
    const int32_t x = Combo1Index;
    const int32_t e = endtag();
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
        const size_t i = static_cast<size_t>(wp - 1);
        // Auswahl can be shorter than the table when securities were added after the list was
        // filled; those count as not selected.
        if (nurAuswahl && (i >= Auswahl.size() || !Auswahl[i])) continue;
        label1("Kursanforderung: " + bfTicker(wp), Label1Farbe);
        Importieren(wp, -1, x, x, x, e);
    }
    HinweisZeit("Der Import läuft nun im Hintergrund!", 2000);
    label1("", Label1Farbe);
    if (Schliessen) Schliessen();
}

// Stores the folder names, not the row numbers, so SelLaden finds the securities again even if
// their rows have moved.
void BTransImportLogik::SelSichern()
{
    std::vector<std::string> zeilen;
    for (size_t i = 0; i < Auswahl.size(); ++i)
        if (Auswahl[i]) zeilen.push_back(bfOrdner(static_cast<int16_t>(i + 1)));
    core::WriteLines("BtAuswahl.dat", zeilen);
}

void BTransImportLogik::SelLaden()
{
    // Cleared before the file is looked for: loading replaces the selection, and without a file
    // nothing remains selected.
    Auswahl.assign(List1.size(), false);
    if (!core::fs::Exists("BtAuswahl.dat")) return;
    // A folder for each security the program can hold, one a line.
    core::Lesebericht l("BtAuswahl.dat", std::size_t{32767} * 262, core::Lesebericht::Einteilung::Zeilen);
    std::string z;
    // Each accepted line is compared with every security. Names that match none are ignored, and a
    // repeated name changes nothing.
    while (l.Zeile(z))
        if (l.Genommen())
            for (size_t i = 0; i < Auswahl.size(); ++i)
                if (bfOrdner(static_cast<int16_t>(i + 1)) == z) Auswahl[i] = true;
    tix::LeseberichtMelden(l, "b.i.s-Auswahl", tix::LeseFolge::ZeilenUebergangen);
}

// Sized by List1, so this also brings Auswahl back to the length of the list.
void BTransImportLogik::Alle(bool an) { Auswahl.assign(List1.size(), an); }

// Counterpart of Laden, run when the window closes: the charts are renewed and the open flag is
// taken back.
void BTransImportLogik::Entladen()
{
    TransAlleChartsNeu();
    BTransImportOffen = 0;
}

// ---- the import form

BTransImport::BTransImport(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("b.i.s Import"));
    // Closing destroys the window, which is what empties the pointer in bfImport().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* aussen = new QVBoxLayout(this);
    frame1_ = new QWidget;
    aussen->addWidget(frame1_);
    auto* g = new QGridLayout(frame1_);
    g->addWidget(new QLabel(QStringLiteral("Wertpapier:")), 0, 0);
    List1 = new QListWidget;
    // Several rows can be selected at once. This selection is separate from Gewaehlt, which holds
    // only the row clicked last.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    g->addWidget(List1, 1, 0, 12, 1);
    g->setColumnStretch(0, 1);
    check1_[3] = new QCheckBox(QStringLiteral("Tickdaten"));
    text1_ = new QLineEdit;
    text1_->setMaximumWidth(70);
    g->addWidget(check1_[3], 1, 1);
    g->addWidget(text1_, 1, 2);
    for (int k = 0; k < 3; ++k) {
        check1_[k] = new QCheckBox(QStringLiteral(" 9999 Min.  Tage:"));
        // The long sample caption fixes the width, so the real intervals set later do not shift
        // the layout.
        check1_[k]->setMinimumWidth(check1_[k]->sizeHint().width());
        text2_[k] = new QLineEdit;
        text2_[k]->setMaximumWidth(70);
        g->addWidget(check1_[k], 2 + k, 1);
        g->addWidget(text2_[k], 2 + k, 2);
    }
    combo1_ = new QComboBox;
    wlcombo1_ = new QComboBox;
    g->addWidget(combo1_, 5, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Endtag:")), 6, 1);
    g->addWidget(wlcombo1_, 6, 2);
    auto* import = new QPushButton(QStringLiteral("Import"));
    auto* x1 = new QPushButton(QStringLiteral("X Tage 1 WP"));
    auto* xAlle = new QPushButton(QStringLiteral("X Tage Alle"));
    auto* xSel = new QPushButton(QStringLiteral("X Tage Selektion"));
    auto* sichern = new QPushButton(QStringLiteral("Sel.sichern"));
    auto* laden = new QPushButton(QStringLiteral("Sel.laden"));
    auto* allePlus = new QPushButton(QStringLiteral("alle+"));
    auto* alleMinus = new QPushButton(QStringLiteral("alle-"));
    auto* protokoll = new QPushButton(QStringLiteral("Protokoll"));
    auto* abbruch = new QPushButton(QStringLiteral("&Abbruch"));
    int zeile = 7;
    for (auto [a, b] : {std::pair{import, x1}, std::pair{xAlle, xSel}, std::pair{sichern, laden},
                        std::pair{allePlus, alleMinus}, std::pair{protokoll, abbruch}}) {
        g->addWidget(a, zeile, 1);
        g->addWidget(b, zeile, 2);
        ++zeile;
    }
    label1_ = new QLabel;
    label2_ = new QLabel;
    label1_->setAutoFillBackground(true);
    g->addWidget(label1_, 13, 0, 1, 3);
    g->addWidget(label2_, 14, 0, 1, 3);

    // The close waits for the event loop, because the rules call this in the middle of a button's
    // handler, which still has to run zeigen().
    logik_.Schliessen = [this] { QTimer::singleShot(0, this, &QWidget::close); };
    // Updates only the two labels. A full zeigen() during an import would overwrite what the user
    // is typing with the values read at the click.
    logik_.Geaendert = [this] {
        label1_->setText(bfQ(logik_.Label1));
        bfFarbe(label1_, logik_.Label1Farbe);
        label2_->setText(bfQ(logik_.Label2));
        bfFarbe(label2_, logik_.Label2Farbe);
    };
    // Every action button runs the same three steps: inputs into the rules, the action, the result
    // back to the widgets. Without the first the rules would work with old inputs; without the
    // last a loaded selection would stay invisible.
    const auto knopf = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            einlesen();
            f();
            zeigen();
        });
    };
    knopf(import, [this] { logik_.Import(); });
    knopf(x1, [this] { logik_.XTage1WP(); });
    knopf(xAlle, [this] { logik_.XTage(false); });
    knopf(xSel, [this] { logik_.XTage(true); });
    knopf(sichern, [this] { logik_.SelSichern(); });
    knopf(laden, [this] { logik_.SelLaden(); });
    knopf(allePlus, [this] { logik_.Alle(true); });
    knopf(alleMinus, [this] { logik_.Alle(false); });
    connect(protokoll, &QPushButton::clicked, this, [] { ZeigeBTransProtokoll(); });
    connect(abbruch, &QPushButton::clicked, this, &QWidget::close);
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(wlcombo1_, &QComboBox::activated, this, [this](int i) { logik_.WLComboIndex = i; });

    Hasinitskin = 1;
    core::Step("FormLoad ", [this] { Initskin(); });
    logik_.Laden();
    for (const std::string& e : logik_.List1) List1->addItem(bfQ(e));
    for (const std::string& e : logik_.Combo1) combo1_->addItem(bfQ(e));
    for (const std::string& e : logik_.WLCombo1) wlcombo1_->addItem(bfQ(e));
    // Must come before any einlesen(): the filled combo box stands at entry 0, and reading it
    // first would overwrite the preset of 1 day.
    zeigen();
}

BTransImport::~BTransImport() = default;

void BTransImport::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(frame1_);
}

void BTransImport::List1_Click()
{
    einlesen();
    logik_.List1_Click(List1->currentRow());
    zeigen();
}

// Takes over all inputs at once. Index 3 of the boxes is the tick data, 0 to 2 are the intervals,
// in the order the rules expect.
void BTransImport::einlesen()
{
    for (int k = 0; k < 4; ++k) logik_.Check1[k] = check1_[k]->isChecked();
    logik_.Text1 = text1_->text().toStdString();
    for (int k = 0; k < 3; ++k) logik_.Text2[k] = text2_[k]->text().toStdString();
    logik_.Combo1Index = combo1_->currentIndex();
    logik_.WLComboIndex = wlcombo1_->currentIndex();
    logik_.Auswahl.assign(logik_.List1.size(), false);
    for (int i = 0; i < List1->count() && static_cast<size_t>(i) < logik_.Auswahl.size(); ++i)
        logik_.Auswahl[static_cast<size_t>(i)] = List1->item(i)->isSelected();
}

void BTransImport::zeigen()
{
    // Refilled only when the number of rows differs, since clearing the list would also lose the
    // current row.
    if (List1->count() != static_cast<int>(logik_.List1.size())) {
        List1->clear();
        for (const std::string& e : logik_.List1) List1->addItem(bfQ(e));
    }
    for (int i = 0; i < List1->count() && static_cast<size_t>(i) < logik_.Auswahl.size(); ++i)
        List1->item(i)->setSelected(logik_.Auswahl[static_cast<size_t>(i)]);
    for (int k = 0; k < 3; ++k) {
        check1_[k]->setText(bfQ(logik_.Check1Text[k]));
        text2_[k]->setText(bfQ(logik_.Text2[k]));
    }
    text1_->setText(bfQ(logik_.Text1));
    // An index outside the box is passed over and the box keeps its entry.
    if (logik_.Combo1Index >= 0 && logik_.Combo1Index < combo1_->count()) combo1_->setCurrentIndex(logik_.Combo1Index);
    if (logik_.WLComboIndex >= 0 && logik_.WLComboIndex < wlcombo1_->count())
        wlcombo1_->setCurrentIndex(logik_.WLComboIndex);
    label1_->setText(bfQ(logik_.Label1));
    bfFarbe(label1_, logik_.Label1Farbe);
    label2_->setText(bfQ(logik_.Label2));
    bfFarbe(label2_, logik_.Label2Farbe);
}

void BTransImport::closeEvent(QCloseEvent* e)
{
    logik_.Entladen();
    QWidget::closeEvent(e);
}

// Opens the window or brings the open one forward. A wp from 1 to the number of rows is also
// selected as if clicked; other values just show the window.
BTransImport& ZeigeBTransImport(int16_t wp)
{
    QPointer<BTransImport>& f = bfImport();
    if (!f) f = new BTransImport;
    f->show();
    f->raise();
    if (wp >= 1 && wp <= f->List1->count()) {
        f->List1->item(wp - 1)->setSelected(true);
        // List1_Click() reads the current row, so it must be set first. Example: wp 3 selects row
        // 2, and the click turns that back into Gewaehlt 3.
        f->List1->setCurrentRow(wp - 1, QItemSelectionModel::Current);
        f->List1_Click();
    }
    return *f;
}

// ---- the request log window

BTransProtokoll::BTransProtokoll(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("BTrans Protokoll"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    frame1_ = new QWidget;
    aussen->addWidget(frame1_);
    auto* v = new QVBoxLayout(frame1_);
    list1_ = new QListWidget;
    label1_ = new QLabel;
    label1_->setAcceptDrops(true);
    auto* zeile = new QHBoxLayout;
    shape0_ = new QLabel;
    shape1_ = new QLabel;
    for (QLabel* s : {shape0_, shape1_}) s->setFixedSize(16, 16);
    label2_ = new QLabel;
    auto* refresh = new QPushButton(QStringLiteral("Refresh"));
    auto* save = new QPushButton(QStringLiteral("Save"));
    auto* abbruch = new QPushButton(QStringLiteral("Command3"));
    for (QWidget* w : std::initializer_list<QWidget*>{shape0_, shape1_, refresh, save, abbruch}) zeile->addWidget(w);
    list2_ = new QListWidget;
    v->addWidget(list1_, 3);
    v->addWidget(label1_);
    v->addLayout(zeile);
    v->addWidget(label2_);
    v->addWidget(list2_, 2);
    connect(refresh, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(save, &QPushButton::clicked, this, [] { TransProtokoll().Save(); });
    connect(abbruch, &QPushButton::clicked, this, [] { TransProtokoll().Abbruch(); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [] {
        const std::string datei = TransProtokoll().List1Doppelklick();
        ZeigeText(Basispfad + datei);
    });
    connect(list2_, &QListWidget::itemDoubleClicked, this, [this] {
        TransProtokoll().List2Doppelklick();
        zeigen();
    });
    Hasinitskin = 1;
    core::Step("FormLoad ", [this] { Initskin(); });
    // At 15 twips a pixel, 4770 twips are 318 pixels; resizeEvent holds the same width.
    resize(318, 500);  // 4770 twips
    zeigen();
}

BTransProtokoll::~BTransProtokoll() = default;

void BTransProtokoll::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(frame1_);
}

void BTransProtokoll::LRefresh()
{
    TransProtokoll().Refresh();
    zeigen();
}

void BTransProtokoll::zeigen()
{
    const TransProtokollLogik& p = TransProtokoll();
    // The log only grows between clears: add what is new.
    if (list1_->count() > static_cast<int>(p.List1.size())) list1_->clear();
    // Starts at the number of rows already shown: with 40 rows and 43 log lines, only indexes 40
    // to 42 are added.
    for (int i = list1_->count(); i < static_cast<int>(p.List1.size()); ++i)
        list1_->addItem(bfQ(p.List1[static_cast<size_t>(i)]));
    // Makes the newest line current, so the view follows the log.
    if (list1_->count() > 0) list1_->setCurrentRow(list1_->count() - 1);
    // Unlike the log, this list is rebuilt on each call, so entries that changed or went away are
    // shown correctly.
    list2_->clear();
    for (const std::string& z : p.List2) list2_->addItem(bfQ(z));
    label1_->setText(bfQ(p.Label1));
    label2_->setText(bfQ(p.Label2));
    bfFarbe(shape0_, p.Shape0);
    bfFarbe(shape1_, p.Shape1);
}

void BTransProtokoll::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Keeps the width fixed while the height stays free. The inner resize raises this event again,
    // but with width 318 it ends there. Maximised and minimised windows are left alone.
    if (windowState() == Qt::WindowNoState && width() != 318) resize(318, height());
}

BTransProtokoll& ZeigeBTransProtokoll()
{
    QPointer<BTransProtokoll>& f = bfProtokoll();
    if (!f) f = new BTransProtokoll;
    // showNormal rather than show, because the ProtokollLaden hook may have created the window
    // minimised.
    f->showNormal();
    f->raise();
    return *f;
}

// Connects the transfer to the windows without it having to know them. Each hook looks up the
// window when called, so windows may open and close at any time.
void RegistriereTransFenster()
{
    trans_hooks::ProtokollLaden = [] {
        QPointer<BTransProtokoll>& f = bfProtokoll();
        // An open log keeps its state; only a new one starts minimised.
        if (f) return;
        f = new BTransProtokoll;
        f->showMinimized();
    };
    trans_hooks::ProtokollGeaendert = [] {
        if (QPointer<BTransProtokoll>& f = bfProtokoll()) f->zeigen();
    };
    // Status texts from the transfer go to the second label, apart from Label1 of the running
    // request. With no import window open they are dropped, not kept for later.
    trans_hooks::ImportStatus = [](const std::string& text, int32_t farbe) {
        QPointer<BTransImport>& f = bfImport();
        if (!f) return;
        f->Logik().Label2 = text;
        f->Logik().Label2Farbe = farbe;
        if (f->Logik().Geaendert) f->Logik().Geaendert();
    };
}

}  // namespace tix

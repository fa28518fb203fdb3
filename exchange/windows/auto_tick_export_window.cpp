/*
 * Shows the window that starts, stops and repeats two exports, the tick export in lauf_ and the
 * mini export in mini_. Two timers tick every 10 seconds and count up to the chosen interval, and
 * a third starts the exports marked AUTO once, some time after opening. The flag exportLaeuft is
 * shared by both exports, so the handlers test it before they start a run. Settings go from the
 * file into the static einstellungen and the widgets, and take() brings them back and stores them.
 * The captions of several buttons also serve as state, so changing a text can change the
 * behaviour.
 */
#include "exchange/windows/auto_tick_export_window.h"
#include "core/number_fields.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/number_fields.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"
#include "core/text_helpers.h"
#include "exchange/windows/progress_box.h"
#include "exchange/windows/window_once.h"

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
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace tix {

// Static, so the settings and the mini counter outlast a closed window and are there when it is
// opened again.
AtexEinstellungen AutoTickExportFenster::einstellungen;
int32_t AutoTickExportFenster::miniZaehler_ = 0;

namespace {

QString AtexQ(const std::string& s) { return QString::fromStdString(s); }

// Basispfad is joined without a separator and so has to end in one.
std::string AtexIniDatei() { return Basispfad + "ATEx.ini"; }

void AtexSekundenFuellen(QComboBox* c)
{
    // The index in this list is what the settings store: index 2 shows 30 sec, and AtexTakte(2)
    // gives 3 ticks of 10 seconds.
    for (int i = 1; i <= 24; ++i) c->addItem(QString::number(i * 10) + " sec");
}

void AtexListenZeigen(QListWidget* aus, QListWidget* ein, int32_t bit)
{
    std::vector<std::string> a, e;
    AtexListenFuellen(bit, a, e);
    // Hidden while they are refilled, so the lists do not repaint for every entry. The refill
    // deletes the old items, and with them the selection and any item pointer a caller still
    // holds.
    aus->hide();
    ein->hide();
    aus->clear();
    ein->clear();
    for (const auto& s : a) aus->addItem(AtexQ(s));
    for (const auto& s : e) ein->addItem(AtexQ(s));
    aus->show();
    ein->show();
}

void AtexTitelfarbe(QGroupBox* f, bool gruen)
{
    // The selector names the box, so the colour stays off other group boxes; the box therefore
    // needs its object name before this call.
    const QString sel = "QGroupBox#" + f->objectName() + "::title { color: ";
    f->setStyleSheet(sel + (gruen ? "green; }" : "black; }"));
}

}  // namespace

AutoTickExportFenster::AutoTickExportFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("AutoTickExport");
    setWindowTitle("AutoTickExport");
    exportLaeuft = false;
    Hasinitskin = -1;

    auto* aussen = new QGridLayout(this);
    frame0_ = new QGroupBox(this);
    frame0_->setObjectName("Frame0");
    // Without this the red background set by rot() would not be painted by the frame.
    frame0_->setAutoFillBackground(true);
    frame0_->installEventFilter(this);
    aussen->addWidget(frame0_);
    auto* g = new QGridLayout(frame0_);

    frame1_ = new QGroupBox("&Einstellungen VELTRAX-Kursexport", frame0_);
    frame1_->setObjectName("Frame1");
    // The export settings stay locked until the "Ändern" button opens them.
    frame1_->setEnabled(false);
    auto* g1 = new QGridLayout(frame1_);
    g1->addWidget(new QLabel("Typ", frame1_), 0, 0);
    combo1_ = new QComboBox(frame1_);
    g1->addWidget(combo1_, 0, 1, 1, 2);
    g1->addWidget(new QLabel("Intervall", frame1_), 1, 0);
    combo3_ = new QComboBox(frame1_);
    g1->addWidget(combo3_, 1, 1, 1, 2);
    auto* label3 = new QLabel("&Zielpfad", frame1_);
    g1->addWidget(label3, 2, 0);
    text1_ = new QLineEdit(frame1_);
    label3->setBuddy(text1_);
    g1->addWidget(text1_, 2, 1, 1, 2);
    g1->addWidget(new QLabel("Zeitraum", frame1_), 3, 0);
    combo2_ = new QComboBox(frame1_);
    g1->addWidget(combo2_, 3, 1, 1, 2);
    text2_ = new QLineEdit("50", frame1_);
    g1->addWidget(text2_, 4, 1);
    g1->addWidget(new QLabel("Tage", frame1_), 4, 2);
    command6_ = new QPushButton("ASC-Historie erzeugen", frame1_);
    g1->addWidget(command6_, 4, 0);
    check1_ = new QCheckBox("nur NEUE Dateien erzeugen", frame1_);
    check1_->setChecked(true);
    g1->addWidget(check1_, 5, 0, 1, 3);
    check2_ = new QCheckBox("1 - Minuten Tagesdatei erzeugen", frame1_);
    check2_->setChecked(true);
    g1->addWidget(check2_, 6, 0, 1, 3);
    g->addWidget(frame1_, 0, 0, 1, 3);

    auto* knoepfe = new QHBoxLayout;
    command1_ = new QPushButton("&START", frame0_);
    command1_->setObjectName("Command1");
    check4_ = new QCheckBox("AUTO", frame0_);
    command3_ = new QPushButton("Ändern", frame0_);
    command3_->setObjectName("Command3");
    auto* command2 = new QPushButton("&suchen", frame0_);
    command4_ = new QPushButton("History", frame0_);
    auto* command5 = new QPushButton("<", frame0_);
    for (QWidget* w : {static_cast<QWidget*>(command1_), static_cast<QWidget*>(check4_),
                       static_cast<QWidget*>(command3_), static_cast<QWidget*>(command2),
                       static_cast<QWidget*>(command4_)})
        knoepfe->addWidget(w);
    g->addLayout(knoepfe, 1, 0, 1, 3);
    list2_ = new QListWidget(frame0_);
    list2_->setObjectName("List2");
    list3_ = new QListWidget(frame0_);
    list3_->setObjectName("List3");
    // Several securities can be marked here for one history run.
    list3_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->addWidget(list2_, 2, 0);
    g->addWidget(command5, 2, 1);
    g->addWidget(list3_, 2, 2);

    list1_ = new QListWidget(frame0_);
    list1_->setObjectName("List1");
    g->addWidget(list1_, 3, 0, 1, 3);
    auto* unten = new QHBoxLayout;
    auto* command11 = new QPushButton("&Liste leeren", frame0_);
    auto* command12 = new QPushButton("Liste->Edit", frame0_);
    label6_ = new QLabel(frame0_);
    unten->addWidget(command11);
    unten->addWidget(command12);
    unten->addWidget(label6_, 1);
    g->addLayout(unten, 4, 0, 1, 3);
    // Picture1(0) the automatic tick export, Picture1(1) the mini export.
    for (int i = 0; i < 2; ++i) {
        picture1_[size_t(i)] = new ExportBild(frame0_);
        picture1_[size_t(i)]->setObjectName(QString("Picture1_%1").arg(i));
        picture1_[size_t(i)]->setFixedHeight(14);
        g->addWidget(picture1_[size_t(i)], 5 + i, 0, 1, 3);
    }

    frame2_ = new QGroupBox("Einstellungen für QVMini - Kursexport", frame0_);
    frame2_->setObjectName("Frame2");
    auto* v2 = new QVBoxLayout(frame2_);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel("Zielpfad", frame2_));
    text4_ = new QLineEdit(frame2_);
    kopf->addWidget(text4_, 1);
    v2->addLayout(kopf);
    auto* h2 = new QHBoxLayout;
    v2->addLayout(h2);
    auto* g2 = new QGridLayout;
    h2->addLayout(g2);
    auto* rechts = new QVBoxLayout;
    h2->addLayout(rechts, 1);
    g2->addWidget(new QLabel("Tage/Ticks", frame2_), 0, 1);
    const char* const was[5] = {"1.Intervall", "2.Intervall", "3.Intervall", "Ticks", "Tages-1-Min"};
    for (int i = 0; i < 5; ++i) {
        check3_[size_t(i)] = new QCheckBox(was[i], frame2_);
        text3_[size_t(i)] = new QLineEdit(frame2_);
        text3_[size_t(i)]->setMaximumWidth(70);
        g2->addWidget(check3_[size_t(i)], 1 + i, 0);
        g2->addWidget(text3_[size_t(i)], 1 + i, 1);
    }
    g2->addWidget(new QLabel("Timer-Intervall", frame2_), 6, 0);
    combo4_ = new QComboBox(frame2_);
    g2->addWidget(combo4_, 6, 1);
    command7_ = new QPushButton("START", frame2_);
    command7_->setObjectName("Command7");
    command8_ = new QPushButton("Hist Neu", frame2_);
    check5_ = new QCheckBox("AUTO", frame2_);
    g2->addWidget(command7_, 7, 0);
    g2->addWidget(command8_, 7, 1);
    g2->addWidget(check5_, 8, 0);
    g2->setRowStretch(9, 1);
    auto* label10 = new QLabel("MINISTAMM.DAT", frame2_);
    label10->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rechts->addWidget(label10);
    const char* const abos[3] = {"in beiden Abos", "im Abo 2", "Abo Forex"};
    for (int n = 0; n < 3; ++n) {
        auto* box = new QGroupBox(abos[n], frame2_);
        auto* gb = new QGridLayout(box);
        list4_[size_t(n)] = new QListWidget(box);
        list5_[size_t(n)] = new QListWidget(box);
        auto* such = new QPushButton("Suchen", box);
        auto* weg = new QPushButton("<", box);
        gb->addWidget(list4_[size_t(n)], 0, 0, 2, 1);
        gb->addWidget(such, 0, 1);
        gb->addWidget(weg, 1, 1);
        gb->addWidget(list5_[size_t(n)], 0, 2, 2, 1);
        rechts->addWidget(box);
        connect(such, &QPushButton::clicked, this, [this, n] { MiniSuchen(n); });
        // A double click subscribes the entry.
        connect(list4_[size_t(n)], &QListWidget::itemActivated, this, [this, n](QListWidgetItem* it) {
            if (!it) return;
            // The text is read before MiniSuchen, which deletes the item while moving the entry to
            // the other list. n is captured by value because the loop variable is gone when the
            // signal arrives.
            AtexBitSetzen(it->text().toStdString(), kMiniAbo[n], true);
            MiniSuchen(n);
        });
        connect(weg, &QPushButton::clicked, this, [this, n] {
            QListWidgetItem* it = list5_[size_t(n)]->currentItem();
            // A list can have a current item that is not selected, so both are tested before the
            // bit is cleared.
            if (list5_[size_t(n)]->selectedItems().isEmpty() || !it) return;
            AtexBitSetzen(it->text().toStdString(), kMiniAbo[n], false);
            MiniSuchen(n);
        });
    }
    g->addWidget(frame2_, 0, 3, 5, 1);

    timer1_ = new QTimer(this);
    timer2_ = new QTimer(this);
    timer3_ = new QTimer(this);
    timer3_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, [this] { timer1(); });
    connect(timer2_, &QTimer::timeout, this, [this] { timer2(); });
    connect(timer3_, &QTimer::timeout, this, [this] { Autostart(); });
    connect(command1_, &QPushButton::clicked, this, [this] { StartKlick(); });
    connect(command3_, &QPushButton::clicked, this, [this] { aendern(); });
    connect(command2, &QPushButton::clicked, this, [this] { Suchen(); });
    connect(command4_, &QPushButton::clicked, this, [this] { HistoryKlick(); });
    connect(command6_, &QPushButton::clicked, this, [this] { AscHistorie(); });
    connect(command7_, &QPushButton::clicked, this, [this] { MiniKlick(); });
    connect(command8_, &QPushButton::clicked, this, [this] { HistNeu(); });
    connect(list2_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        // One click is enough in this list, while the mini lists react to an activated item.
        AtexBitSetzen(it->text().toStdString(), kAtexGewaehlt, true);
        Suchen();
    });
    connect(command5, &QPushButton::clicked, this, [this] {
        // Only the current item is removed from the choice, even when several are selected.
        QListWidgetItem* it = list3_->currentItem();
        if (list3_->selectedItems().isEmpty() || !it) return;
        AtexBitSetzen(it->text().toStdString(), kAtexGewaehlt, false);
        Suchen();
    });
    connect(command11, &QPushButton::clicked, list1_, &QListWidget::clear);
    connect(command12, &QPushButton::clicked, this, [this] {
        const std::string datei = Arbeitsordner + "/miniexport.txt";
        try {
            SchreibListe(ListWidgetList(*list1_), datei);
            ZeigeText(datei);
        } catch (const std::exception& e) {
            log("F:" + std::string(e.what()));
        }
    });
    // This interval applies at once, without take(). The signal comes from a choice by the user
    // and not from setCurrentIndex, so filling the box below does not touch the setting.
    connect(combo4_, &QComboBox::activated, this, [](int i) { einstellungen.miniIntervall = int16_t(i); });

    // The engines: both runs share the busy flag of the window.
    AtexDienste d = EchteAtexDienste(picture1_[0], label6_);
    // EchteAtexDienste leaves these hooks empty; they have to be set before d is moved into the
    // run.
    d.log = [this](const std::string& s) { log(s); };
    d.rot = [this] { rot(); };
    // Lets clicks through during a history, which is how a press on STOP reaches HistoryKlick
    // while History is still running.
    d.ereignisse = [] { core::PumpEvents(); };
    lauf_ = std::make_unique<AutoTickExportLauf>(std::move(d));
    MiniDienste m = EchteMiniDienste(picture1_[1], label6_);
    m.log = [this](const std::string& s) { log(s); };
    m.rot = [this] { rot(); };
    m.hinweis = [](const std::string& s) { Hinweis(s, 5); };
    // The mini run receives the window's own busy flag, while lauf_ has a flag of its own;
    // laufJetzt and AscHistorie therefore set the window's flag around Export.
    mini_ = std::make_unique<MiniExportLauf>(std::move(m), exportLaeuft);

    Initskin();
    // The stored settings, then the lists.
    for (int i = 0; i < 5; ++i) text3_[size_t(i)]->setText(AtexQ(einstellungen.miniTage[size_t(i)]));
    // A default folder is shown when none is stored. take() later saves whatever stands in the
    // field, so the default then becomes a stored path.
    text4_->setText(AtexQ(einstellungen.miniZiel.empty() ? Arbeitsordner + "/DATEN" : einstellungen.miniZiel));
    // Read into a copy, so that the settings in memory stay as they are when there is no file.
    AtexEinstellungen gelesen = einstellungen;
    if (LiesAtex(AtexIniDatei(), gelesen)) einstellungen = gelesen;
    for (int i = 0; i < 5; ++i) {
        check3_[size_t(i)]->setChecked(einstellungen.miniWas[size_t(i)]);
        text3_[size_t(i)]->setText(AtexQ(einstellungen.miniTage[size_t(i)]));
    }
    // An empty stored path leaves the default in the field.
    if (!einstellungen.miniZiel.empty()) text4_->setText(AtexQ(einstellungen.miniZiel));
    check4_->setChecked(einstellungen.autoTick);
    check5_->setChecked(einstellungen.autoMini);
    for (const char* t : {"Aliasticker", "ImportTicker", "BIS-Ticker", "Tenfore-Ticker", "Satquote-Ticker",
                          "Lorbane-Ticker", "Name", "Nickname"})
        combo1_->addItem(t);
    combo2_->addItem("Aktueller Tag");
    AtexSekundenFuellen(combo3_);
    AtexSekundenFuellen(combo4_);
    // The entries have to be in the box before an index can be chosen. A stored type outside 0..7
    // falls back to 5, "Lorbane-Ticker".
    combo1_->setCurrentIndex(einstellungen.typ < 8 ? einstellungen.typ : 5);
    // The box has a single entry, so take() stores 0 for the period, the one value for which
    // Export does any work.
    combo2_->setCurrentIndex(0);
    combo3_->setCurrentIndex(einstellungen.intervall < 24 ? einstellungen.intervall : 0);
    combo4_->setCurrentIndex(einstellungen.miniIntervall >= 0 && einstellungen.miniIntervall < 24 ? einstellungen.miniIntervall : 0);
    text1_->setText(AtexQ(einstellungen.zielpfad));
    Suchen();
    MiniSuchen(0);
    MiniSuchen(1);
    // Leaves 20 seconds before the automatic start; pressing START or "Ändern" in that time stops
    // this timer and cancels it.
    timer3_->start(20000);
}

AutoTickExportFenster::~AutoTickExportFenster() = default;

void AutoTickExportFenster::Initskin()
{
    Hasinitskin = -1;
    MachSkin(this, 0);
    for (QWidget* f : {frame0_, frame1_, frame2_}) SkinFenster(f);
}

void AutoTickExportFenster::log(const std::string& s) { list1_->addItem(AtexQ(s)); }

void AutoTickExportFenster::rot()
{
    // The colour stays after the run, as a sign that a rename failed, until a mouse press on the
    // frame resets it in eventFilter.
    QPalette p = frame0_->palette();
    p.setColor(QPalette::Window, Qt::red);
    frame0_->setPalette(p);
}

bool AutoTickExportFenster::eventFilter(QObject* o, QEvent* e)
{
    // The palette of frame1_, which rot() does not touch, serves as the source of the normal
    // colours. The event is then passed on, so the click keeps its usual effect.
    if (o == frame0_ && e->type() == QEvent::MouseButtonPress) frame0_->setPalette(frame1_->palette());
    return QWidget::eventFilter(o, e);
}

// Copies the widgets into einstellungen and writes the file. An index of -1, a box without a
// choice, leaves the old value in place.
void AutoTickExportFenster::take()
{
    AtexEinstellungen& e = einstellungen;
    if (combo1_->currentIndex() >= 0) e.typ = uint8_t(combo1_->currentIndex());
    if (combo2_->currentIndex() >= 0) e.zeitraum = uint8_t(combo2_->currentIndex());
    if (combo3_->currentIndex() >= 0) e.intervall = uint8_t(combo3_->currentIndex());
    if (!text1_->text().isEmpty()) {
        try {
            // If the folders cannot be made, the exception skips the assignment and the previous
            // path stays in force. On success the field shows the path with its final separator.
            e.zielpfad = AtexZielAnlegen(text1_->text().toStdString());
            text1_->setText(AtexQ(e.zielpfad));
            log("Zielverzeichnisse erzeugt");
        } catch (const std::exception&) {
            // Folders that cannot be made are the next run's error.
        }
    } else {
        e.zielpfad.clear();
    }
    if (combo4_->currentIndex() >= 0) e.miniIntervall = int16_t(combo4_->currentIndex());
    for (int i = 0; i < 5; ++i) {
        e.miniWas[size_t(i)] = check3_[size_t(i)]->isChecked();
        e.miniTage[size_t(i)] = text3_[size_t(i)]->text().toStdString();
    }
    e.miniZiel = text4_->text().toStdString();
    e.autoTick = check4_->isChecked();
    e.autoMini = check5_->isChecked();
    try {
        // A failed write is only logged; the new settings still apply in memory.
        SchreibeAtex(AtexIniDatei(), e);
    } catch (const std::exception& ex) {
        log("F:" + std::string(ex.what()));
    }
}

void AutoTickExportFenster::aendern()
{
    // Whoever opens or closes the settings no longer gets the automatic start.
    timer3_->stop();
    // The first press unlocks the frame, and the second locks it and adopts the values.
    if (frame1_->isEnabled()) {
        frame1_->setEnabled(false);
        command3_->setText("Ändern");
        take();
    } else {
        frame1_->setEnabled(true);
        command3_->setText("übernehmen");
    }
}

void AutoTickExportFenster::laufJetzt()
{
    // Keeps the log list from growing without end when the timer runs for days.
    if (list1_->count() > 1000) list1_->clear();
    // The path and the period come from the adopted settings, so edits not yet taken over have no
    // effect, while the day-file check box counts as it stands now.
    lauf_->zielpfad = einstellungen.zielpfad;
    lauf_->zeitraum = einstellungen.zeitraum;
    lauf_->tagesdatei = check2_->isChecked();
    if (exportLaeuft) return;
    exportLaeuft = true;
    // 3 sets both bits, the tick files and the day file.
    lauf_->Export(3, core::clock::Now());
    exportLaeuft = false;
}

void AutoTickExportFenster::StartKlick()
{
    timer3_->stop();
    // The caption tells whether the automatic export is on. Testing for a part of it works in
    // spite of the "&" that marks the shortcut.
    if (command1_->text().contains("STOP")) {
        timer1_->stop();
        command1_->setText("&START");
        // Ends a running export after its current security; stopping the timer alone would only
        // prevent the next run.
        lauf_->exportAbbruch = true;
        AtexTitelfarbe(frame1_, false);
        return;
    }
    command1_->setText("&STOP");
    AtexTitelfarbe(frame1_, true);
    lauf_->exportAbbruch = false;
    timer1_->start(10000);
    // The first run follows at once instead of waiting for a full interval.
    if (!exportLaeuft) laufJetzt();
}

void AutoTickExportFenster::timer1()
{
    ++timerZaehler_;
    // With intervall 5 the work starts on the sixth tick, so after about 60 seconds.
    if (timerZaehler_ < AtexTakte(einstellungen.intervall)) return;
    // The timer rests during the run, so the next interval is counted from its end.
    timer1_->stop();
    // If the other export is busy this turn is dropped and counting starts again from 0, whereas
    // timer2 tries again on the next tick.
    if (exportLaeuft) Padd2("AutoExport läuft noch..");
    else laufJetzt();
    timerZaehler_ = 0;
    // A stop pressed during the run stays stopped.
    if (command1_->text().contains("STOP")) timer1_->start(10000);
}

void AutoTickExportFenster::AscHistorie()
{
    // Days back from today; a count beyond the field is named and nothing is written.
    int32_t tage = 0;
    // 0 is allowed and means today alone, unless today falls on a weekend.
    if (!ZahlFeld("Tage", text2_->text().toStdString(), core::Zahlbereich{0, 32767, true}, tage)) return;
    const uint32_t start = core::clock::TickCount();
    lauf_->zielpfad = einstellungen.zielpfad;
    lauf_->zeitraum = einstellungen.zeitraum;
    for (double d : AtexAscHistorieTage(core::clock::Date(), tage)) {
        // The history consists of day files, so the option is switched on visibly and stays on
        // afterwards.
        check2_->setChecked(true);
        lauf_->tagesdatei = true;
        if (exportLaeuft) {
            Padd2("AutoExport läuft noch..");
            // A day met while an export is running is skipped, not made up for later.
            continue;
        }
        exportLaeuft = true;
        // 2 leaves out the tick files. d lies just before midnight, so the whole day is in the
        // range.
        lauf_->Export(2, d);
        exportLaeuft = false;
    }
    log("Z:" + core::Str(double(core::clock::TickCount() - start) / 1000.0));
}

void AutoTickExportFenster::HistoryKlick()
{
    // A caption other than "History" means that a history is running further down the call stack.
    // This press arrives through the events let in by History, sets the flag and returns, and the
    // outer call then stops after its current day.
    if (command4_->text() != "History") {
        lauf_->historyAbbruch = true;
        command4_->setText("History");
        return;
    }
    command4_->setText("STOP");
    std::vector<int32_t> wps;
    // The entry text starts with the number of the security, which is read back here.
    for (int i = 0; i < list3_->count(); ++i)
        if (list3_->item(i)->isSelected()) wps.push_back(LValVorn(list3_->item(i)->text().toStdString()));
    lauf_->zielpfad = einstellungen.zielpfad;
    lauf_->nurNeue = check1_->isChecked();
    lauf_->History(wps, core::clock::Now());
    command4_->setText("History");
}

void AutoTickExportFenster::miniEinstellen(MiniExportLauf& m) const
{
    // Taken straight from the widgets and not from einstellungen, so changes to the mini settings
    // count from the next run without being adopted first.
    m.ziel = text4_->text().toStdString();
    for (int i = 0; i < 5; ++i) {
        m.was[size_t(i)] = check3_[size_t(i)]->isChecked();
        m.tage[size_t(i)] = text3_[size_t(i)]->text().toStdString();
    }
}

void AutoTickExportFenster::miniJetzt()
{
    // The busy flag is not tested here; the callers do that before they come.
    if (list1_->count() > 1000) list1_->clear();
    miniEinstellen(*mini_);
    mini_->Lauf(core::clock::Now());
}

void AutoTickExportFenster::MiniKlick()
{
    // The running timer is the state here, not the caption. A stop prevents further runs but does
    // not break off one in progress.
    if (timer2_->isActive()) {
        timer2_->stop();
        command7_->setText("START");
        AtexTitelfarbe(frame2_, false);
        return;
    }
    timer2_->start(10000);
    if (!exportLaeuft) miniJetzt();
    // The caption changes only after the first run has returned.
    command7_->setText("STOP");
    AtexTitelfarbe(frame2_, true);
}

void AutoTickExportFenster::timer2()
{
    ++miniZaehler_;
    // The stored index fits a byte, as the list has 24 entries.
    if (miniZaehler_ < AtexTakte(uint8_t(einstellungen.miniIntervall))) return;
    if (exportLaeuft) {
        // Tried again on the next tick.
        Padd2("AutoExport läuft noch..");
        // The counter keeps its value, so the limit is still reached on the next tick and the run
        // is late by 10 seconds or so, not by a whole interval.
        return;
    }
    miniJetzt();
    miniZaehler_ = 0;
}

void AutoTickExportFenster::HistNeu()
{
    // With the mini export off, this button switches it on, first run included.
    if (command7_->text() == "START") {
        MiniKlick();
        return;
    }
    // The date is static, shared by the mini runs, and has to be reset before the run that
    // follows.
    MiniExportLauf::historieDatum = 0;
    if (!exportLaeuft) miniJetzt();
}

void AutoTickExportFenster::Autostart()
{
    log("AUTOSTART ist erfolgt");
    timer3_->stop();
    // StartKlick is a toggle, but it cannot switch a running export off here: an earlier press on
    // START has already stopped this timer.
    if (check4_->isChecked()) StartKlick();
    if (check5_->isChecked()) {
        command8_->setEnabled(false);
        // HistNeu and not MiniKlick, because the user may have started the mini export already and
        // MiniKlick would then stop it. The button is disabled meanwhile, so that a second press
        // cannot come in between.
        HistNeu();
        command8_->setEnabled(true);
    }
}

// Refills both lists from the option bits, so it has to follow each change of a bit for the entry
// to change sides.
void AutoTickExportFenster::Suchen() { AtexListenZeigen(list2_, list3_, kAtexGewaehlt); }

// n is 0..2 and picks the list pair and its subscription bit together.
void AutoTickExportFenster::MiniSuchen(int n) { AtexListenZeigen(list4_[size_t(n)], list5_[size_t(n)], kMiniAbo[n]); }

void AutoTickExportFenster::closeEvent(QCloseEvent* e)
{
    // Closing adopts and stores what the fields show, even when the settings were still open for
    // editing.
    take();
    timer1_->stop();
    timer2_->stop();
    timer3_->stop();
    // An export that is still running ends after its current security, and the stopped timers
    // start no new one.
    lauf_->exportAbbruch = true;
    QWidget::closeEvent(e);
}

void ZeigeAutoTickExport() { EinmalZeigen<AutoTickExportFenster>(); }

}  // namespace tix

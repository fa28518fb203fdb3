/*
 * Builds the demo server's window and ties it to a DemoServer, which does the actual work. Before
 * most actions felderInLogik copies the typed values into the logic, while some check boxes and
 * lists write theirs at once through their signals. The other way round, the logic reports state
 * and progress through three callbacks that colour the frame, set the captions and start or stop
 * the Qt timer. Timer1 drives the feed, and Timer2 independently steps the clock from minute to
 * minute. Closing stops the feed but keeps the window for the next call of ZeigeDemoserver.
 */
#include "feeds/demo/demoserver_form.h"

#include "core/boxes.h"
#include "core/form_placement.h"
#include "core/list_control.h"
#include "core/runtime/error_step.h"
#include "core/skins.h"
#include "charts/windows/quote_list_rows.h"
#include "data/securities/wp_satz.h"
#include "feeds/demo/demo_server.h"
#include "intake/intake_globals.h"
#include "core/menu_targets.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QScreen>
#include <QScrollArea>

namespace tix {

namespace {

// Both helpers convert through UTF-8, so umlauts in names and paths come through unchanged.
QString dsfQ(const std::string& s) { return QString::fromStdString(s); }
std::string dsfS(const QLineEdit* e) { return e->text().toStdString(); }

constexpr int kGross = 680;  // unfolded height, pixels
// Height when folded, and also the least that grossHoehe returns.
constexpr int kKlein = 200;

}  // namespace

// The order matters: widgets first, then the callbacks and connections, and the securities last,
// since choosing one already runs through them. Values set before the connections reach no slot,
// so the start values here must agree with the defaults of DemoServer, as with Check6, Check8 and
// the middle entry of Combo2.
Demoserver::Demoserver(QWidget* parent) : QWidget(parent), logik_(std::make_unique<DemoServer>())
{
    setWindowTitle(QStringLiteral("DEMOSERVER"));
    // Closing only hides the window, so its fields and its logic survive until it is shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    Frame0 = new QGroupBox;
    // Its frames need more height than a small screen has: they scroll inside the window.
    auto* rollen = new QScrollArea;
    // Lets Frame0 grow with the window; scroll bars appear only when it needs more room than there
    // is.
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidget(Frame0);
    aussen->addWidget(rollen);
    auto* haupt = new QVBoxLayout(Frame0);

    // Settings and the start/stop button.
    Frame1 = new QGroupBox(QStringLiteral("Demoserver-Einstellungen"));
    auto* f1 = new QGridLayout(Frame1);
    Combo1 = new QComboBox;
    f1->addWidget(new QLabel(QStringLiteral("Simuliertes Wertpapier:")), 0, 0);
    f1->addWidget(Combo1, 0, 1, 1, 3);
    Command1 = new QPushButton(QStringLiteral("Daten AN"));
    Command1->setMinimumHeight(40);
    f1->addWidget(Command1, 0, 4, 2, 1);
    Command13 = new QPushButton(QStringLiteral("v"));
    f1->addWidget(Command13, 0, 5);
    Text4 = new QLineEdit(QStringLiteral("1"));
    Text5 = new QLineEdit(QStringLiteral("1"));
    Text6 = new QLineEdit(QStringLiteral("1"));
    Text2 = new QLineEdit(QStringLiteral("1000"));
    f1->addWidget(new QLabel(QStringLiteral("Kurse je Lauf")), 1, 0);
    f1->addWidget(Text4, 1, 1);
    f1->addWidget(new QLabel(QStringLiteral("WP Offset von bis")), 2, 0);
    f1->addWidget(Text5, 2, 1);
    f1->addWidget(Text6, 2, 2);
    f1->addWidget(new QLabel(QStringLiteral("Timer [msec]")), 3, 0);
    f1->addWidget(Text2, 3, 1);
    Check1 = new QCheckBox(QStringLiteral("Pause"));
    f1->addWidget(Check1, 3, 2);
    Shape1 = new QLabel;
    Shape1->setFixedSize(18, 18);
    Shape1->setStyleSheet(QStringLiteral("background: rgb(255,0,0);"));
    Label5 = new QLabel;
    LKurse = new QLabel;
    f1->addWidget(Shape1, 4, 0);
    f1->addWidget(Label5, 4, 1);
    f1->addWidget(LKurse, 4, 2, 1, 3);
    haupt->addWidget(Frame1);

    Frame5 = new QGroupBox(QStringLiteral("Kurse automatisch erfinden"));
    auto* f5 = new QFormLayout(Frame5);
    Text1 = new QLineEdit(QStringLiteral("1000"));
    f5->addRow(QStringLiteral("Startkurs"), Text1);
    Combo2 = new QComboBox;
    // The position is the value: position minus 2 is the drift, so "-- runter" gives -2 and
    // "normal" 0. A new entry has to keep that spacing.
    for (const char* r : {"-- runter", "- runter", "normal", "+ rauf", "++ rauf"}) Combo2->addItem(QString::fromUtf8(r));
    Combo2->setCurrentIndex(2);
    f5->addRow(QStringLiteral("&Kursrichtung"), Combo2);
    Check7 = new QCheckBox(QStringLiteral("Uhr-Kurse Speziell zum optischen Untersuchen von Ordnern"));
    f5->addRow(Check7);
    haupt->addWidget(Frame5);

    Frame4 = new QGroupBox(QStringLiteral("Kurse aus Datei lesen"));
    auto* f4 = new QGridLayout(Frame4);
    Check5 = new QCheckBox(QStringLiteral(" Datei:"));
    Check5->setChecked(true);
    Check5->setToolTip(QStringLiteral("Nummer Kurs Vol ..."));
    Combo4 = new QComboBox;
    // Editable, so the text may name a file that is not in the list; felderInLogik sorts that out.
    Combo4->setEditable(true);
    Command14 = new QPushButton(QStringLiteral("<- &Alle"));
    f4->addWidget(Check5, 0, 0);
    f4->addWidget(Combo4, 0, 1);
    f4->addWidget(Command14, 0, 2);
    Check6 = new QCheckBox(QStringLiteral("&Zeit setzen"));
    Check6->setChecked(true);
    Check8 = new QCheckBox(QStringLiteral("Automatisch heutige Ticks löschen"));
    Check8->setChecked(true);
    Command7 = new QPushButton(QStringLiteral("&heutige Ticks löschen"));
    f4->addWidget(Check6, 1, 0);
    f4->addWidget(Check8, 1, 1);
    f4->addWidget(Command7, 1, 2);
    haupt->addWidget(Frame4);

    Frame2 = new QGroupBox(QStringLiteral("&Einzelkurse absenden"));
    auto* f2 = new QGridLayout(Frame2);
    Text9 = new QLineEdit(QStringLiteral("100"));
    Text11 = new QLineEdit(QStringLiteral("0"));
    Command10 = new QPushButton(QStringLiteral("&Kurs senden"));
    f2->addWidget(new QLabel(QStringLiteral("Kurs")), 0, 0);
    f2->addWidget(Text9, 0, 1);
    f2->addWidget(new QLabel(QStringLiteral("Volumen")), 0, 2);
    f2->addWidget(Text11, 0, 3);
    f2->addWidget(Command10, 0, 4);
    Command3 = new QPushButton(QStringLiteral("&Zeit->nächste Minute setzen"));
    f2->addWidget(Command3, 1, 0, 1, 2);
    f2->addWidget(new QLabel(QStringLiteral("Zeit [msec] bis nächste Minute:")), 1, 2);
    Text3 = new QLineEdit(QStringLiteral("500"));
    f2->addWidget(Text3, 1, 3);
    Command4 = new QPushButton(QStringLiteral("Speedup -> AN"));
    f2->addWidget(Command4, 1, 4);
    auto* stunden = new QHBoxLayout;
    // The click handlers further down hold the same six hours by index; change both together, or a
    // button sets another hour than it shows.
    const int h[6] = {7, 8, 9, 17, 18, 19};
    for (int i = 0; i < 6; ++i) {
        Command11[i] = new QPushButton(QString::number(h[i]));
        stunden->addWidget(Command11[i]);
    }
    Command12 = new QPushButton(QStringLiteral("+1 H"));
    stunden->addWidget(Command12);
    f2->addLayout(stunden, 2, 0, 1, 5);
    Command2 = new QPushButton(QStringLiteral("aktivieren wie Anbieter:"));
    Combo3 = new QComboBox;
    // The position is written to Datenquelle as a number, so the order must stay.
    // AnbieterAktivieren accepts 0 to 5, which fits these six entries.
    for (const char* a : {"bis", "Tenfore", "Satquote", "Demo", "KRZW", "BisTrans"}) Combo3->addItem(QString::fromUtf8(a));
    Combo3->setCurrentIndex(4);
    f2->addWidget(Command2, 3, 0, 1, 2);
    f2->addWidget(Combo3, 3, 2);
    haupt->addWidget(Frame2);

    Frame3 = new QGroupBox(QStringLiteral("Tests"));
    auto* f3 = new QGridLayout(Frame3);
    Command6 = new QPushButton(QStringLiteral("Speedtest"));
    Text10 = new QLineEdit(QStringLiteral("10000"));
    Check4 = new QCheckBox(QStringLiteral("DoEvents einfügen"));
    f3->addWidget(Command6, 0, 0);
    f3->addWidget(Text10, 0, 1);
    f3->addWidget(Check4, 0, 2);
    Command5 = new QPushButton(QStringLiteral("Zeittest"));
    Text7 = new QLineEdit(QStringLiteral("1"));
    Text7->setToolTip(QStringLiteral("x von100"));
    Text12a = new QLineEdit(QStringLiteral("1"));
    Text12a->setToolTip(QStringLiteral("WP von"));
    Text12b = new QLineEdit(QStringLiteral("1"));
    Text12b->setToolTip(QStringLiteral("WP bis"));
    f3->addWidget(Command5, 1, 0);
    f3->addWidget(Text7, 1, 1);
    f3->addWidget(Text12a, 1, 2);
    f3->addWidget(Text12b, 1, 3);
    Check2 = new QCheckBox(QStringLiteral("kein GD-Update"));
    Check3 = new QCheckBox(QStringLiteral("&sperr Listenupdate"));
    Command8 = new QPushButton(QStringLiteral("&Capture"));
    Command9 = new QPushButton(QStringLiteral("C-Einstellungen"));
    f3->addWidget(Check2, 2, 0);
    f3->addWidget(Check3, 2, 1);
    f3->addWidget(Command8, 2, 2);
    f3->addWidget(Command9, 2, 3);
    List1 = new QListWidget;
    List1->setMaximumHeight(80);
    f3->addWidget(List1, 3, 0, 1, 4);
    haupt->addWidget(Frame3);
    // Capture and the chart settings belong to windows this program part does not own: the
    // buttons work when their owners registered them.
    Command8->setEnabled(menue_ziele::Da("capture_test"));
    Command9->setEnabled(menue_ziele::Da("c_einstell"));
    connect(Command8, &QPushButton::clicked, this, [] { menue_ziele::Rufe("capture_test"); });
    connect(Command9, &QPushButton::clicked, this, [] { menue_ziele::Rufe("c_einstell"); });

    Timer1 = new QTimer(this);
    // Matches the "1000" in Text2; the interval is set anew at each start.
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);

    DemoServer& d = *logik_;
    rahmenStil_ = Frame0->styleSheet();
    // Called by the logic from StartStop and Stoppen, so it also runs when a replay file ends in
    // the middle of a pass. Stopping restores the frame's saved style and ends the speedup too.
    d.ZustandGeaendert = [this](bool laeuft) {
        Frame0->setStyleSheet(laeuft ? QStringLiteral("QGroupBox { background: rgb(0,255,0); }") : rahmenStil_);
        Command1->setText(dsfQ(logik_->Beschriftung));
        if (laeuft) {
            const int iv = logik_->TimerIntervall();
            // A typed 0 becomes 1 here, since a QTimer at 0 would fire without rest; the logic
            // still makes no pass, because it reads the interval itself.
            Timer1->setInterval(iv < 1 ? 1 : iv);
            Timer1->start();
        } else {
            Timer1->stop();
            speedupAus();
        }
    };
    d.DurchlaufAnzeige = [this](bool aktiv) {
        Shape1->setStyleSheet(aktiv ? QStringLiteral("background: rgb(0,255,0);") : QStringLiteral("background: rgb(255,0,0);"));
        // A pass keeps the event loop busy, so an ordinary update would show only after it, when
        // the lamp is already red again. repaint draws at once.
        Shape1->repaint();
    };
    d.Anzeigen = [this] {
        Label5->setText(QString::number(logik_->LetzterDurchlaufMs));
        // The text is empty until a pass has measured a rate; until then the label is left alone.
        if (!logik_->KurseText.empty()) LKurse->setText(dsfQ(logik_->KurseText));
    };

    // The fields must be copied first, as StartStop reads the file, price and security from the
    // logic. It may also preselect another file, so the list follows DateiWahl afterwards.
    connect(Command1, &QPushButton::clicked, this, [this] {
        felderInLogik();
        logik_->StartStop();
        Combo4->setCurrentIndex(logik_->DateiWahl);
        Command1->setText(dsfQ(logik_->Beschriftung));
    });
    // Copying the fields at each timeout lets changes take effect while the feed runs. In the
    // continuous mode these timeouts arrive through PumpEvents: the fields are still copied, and
    // the nested Timer1 call returns at once.
    connect(Timer1, &QTimer::timeout, this, [this] {
        felderInLogik();
        logik_->Timer1();
    });
    // Takes effect with each keystroke: typing 500 passes through 5 and 50. Going straight to the
    // logic, a new value also ends the continuous loop. At 0 the QTimer keeps its old interval
    // while the logic refuses passes.
    connect(Text2, &QLineEdit::textChanged, this, [this] {
        logik_->Intervall = dsfS(Text2);
        const int iv = logik_->TimerIntervall();
        if (iv > 0) Timer1->setInterval(iv);
    });
    connect(Check1, &QCheckBox::toggled, this, [this](bool an) { logik_->Pause = an; });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        // -1 means no entry is selected, and there is no security to list files for.
        if (i < 0) return;
        logik_->WPGewaehlt(i);
        dateienZeigen();
    });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int i) {
        logik_->Kursrichtung = i;
        logik_->DemoRichtung = static_cast<int16_t>(i - 2);
    });
    // The logic starts these flags at -1 and gets 1 from here; it only compares them with 0, so
    // both mean on.
    connect(Check6, &QCheckBox::toggled, this, [this](bool an) { logik_->ZeitSetzen = an ? 1 : 0; });
    connect(Check7, &QCheckBox::toggled, this, [this](bool an) { logik_->UhrKurse = an ? 1 : 0; });
    connect(Check8, &QCheckBox::toggled, this, [this](bool an) { logik_->TicksAutoLoeschen = an ? 1 : 0; });
    connect(Command14, &QPushButton::clicked, this, [this] {
        logik_->AlleDateien();
        dateienZeigen();
    });
    connect(Command7, &QPushButton::clicked, this, [this] {
        felderInLogik();
        logik_->HeutigeTicksLoeschen();
    });
    // Any height below the full one unfolds first, even if the window was dragged to a size in
    // between; only at full height does the button fold it to kKlein.
    connect(Command13, &QPushButton::clicked, this, [this] { resize(width(), height() < grossHoehe() ? grossHoehe() : kKlein); });

    // Tools.
    connect(Command3, &QPushButton::clicked, this, [this] { logik_->NaechsteMinuteSetzen(); });
    // Each timeout moves the clock to the next minute: at 500 ms that is two program minutes a
    // second.
    connect(Timer2, &QTimer::timeout, this, [this] { logik_->NaechsteMinuteSetzen(); });
    // Only changes the pace; empty or zero input keeps the last interval, and an idle timer is not
    // started by it.
    connect(Text3, &QLineEdit::textChanged, this, [this] {
        const int iv = DemoZahl(dsfS(Text3));
        if (iv > 0) Timer2->setInterval(iv);
    });
    // The timer itself is the switch state, so the caption cannot disagree with it after a stop of
    // the feed has called speedupAus.
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (Timer2->isActive()) {
            speedupAus();
            return;
        }
        const int iv = DemoZahl(dsfS(Text3));
        Timer2->setInterval(iv < 1 ? 1 : iv);
        Timer2->start();
        Command4->setText(QStringLiteral("Speedup -> AUS"));
        Command4->setStyleSheet(QStringLiteral("background: rgb(255,0,0);"));
    });
    for (int i = 0; i < 6; ++i)
        connect(Command11[i], &QPushButton::clicked, this, [this, i] {
            // Same hours in the same order as the captions above.
            const int hh[6] = {7, 8, 9, 17, 18, 19};
            logik_->StundeSetzen(hh[i]);
        });
    connect(Command12, &QPushButton::clicked, this, [this] { logik_->EineStundeWeiter(); });
    connect(Command10, &QPushButton::clicked, this, [this] {
        felderInLogik();
        logik_->KursSenden();
    });
    connect(Command6, &QPushButton::clicked, this, [this] {
        // With Check4 on, the test pumps events, and a second click would start another test
        // inside the first.
        Command6->setEnabled(false);
        felderInLogik();
        logik_->Speedtest();
        Command6->setEnabled(true);
        QApplication::beep();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        logik_->AnbieterWahl = Combo3->currentIndex();
        logik_->AnbieterAktivieren();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        // Both texts are read before the question, so the test runs with the same input the
        // question was built from.
        const std::string von = dsfS(Text12a), bis = dsfS(Text12b);
        if (Frage(logik_->ZeittestFrage(von, bis), 0, this) != kAntwortJa) return;
        ListWidgetList liste(*List1);
        logik_->Zeittest(dsfS(Text7), von, bis, liste);
    });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1->clear(); });
    // Both boxes write program-wide flags directly, past the DemoServer; closing the window does
    // not reset them.
    connect(Check2, &QCheckBox::toggled, this, [](bool an) { KeinGDUpdate = an ? 1 : 0; });
    connect(Check3, &QCheckBox::toggled, this, [](bool an) { ListenUpdateSperre = an ? 1 : 0; });

    // Load: the securities by name, the first chosen (which lists its day files).
    core::Quiet([&] {
        // Position 0 must be security 1, because the logic takes WPListe + 1 as the number.
        // Sorting this list would feed the wrong securities.
        for (int16_t s = 1; s <= WPAnzahl[0]; ++s) Combo1->addItem(dsfQ(WPTabelle[static_cast<size_t>(s)].Bezeichnung));
    });
    if (Combo1->count() > 0) {
        Combo1->setCurrentIndex(0);
        // Called directly because setCurrentIndex sends no signal when entry 0 is already current,
        // as it is once the first entry was added.
        logik_->WPGewaehlt(0);
        dateienZeigen();
    }
    // Comes after all frames exist, since Initskin goes through all six.
    Initskin();
    resize(std::max(620, Frame0->sizeHint().width() + 20), grossHoehe());
}

// Takes the content's height, at least kGross, but no more than the screen leaves free. With
// content 900 and 728 pixels available, a title bar of 30 leaves 728 - 30 - 40 = 658, and the rest
// is reached by scrolling. Without a screen the content's height counts as free.
int Demoserver::grossHoehe() const
{
    // Unfolded it shows all its frames as far as the screen's free height allows.
    const int inhalt = Frame0->sizeHint().height() + 4;
    const QScreen* s = screen();
    const int frei = s ? s->availableGeometry().height() - (frameGeometry().height() - height()) - 40 : inhalt;
    return std::max(kKlein, std::min({std::max(kGross, inhalt), frei}));
}

// Defined in this file, where DemoServer is a complete type, as deleting logik_ requires.
Demoserver::~Demoserver() = default;

void Demoserver::Initskin()
{
    MachSkin(this, 0);
    for (QGroupBox* f : {Frame0, Frame1, Frame2, Frame3, Frame4, Frame5}) SkinFenster(f);
}

// Must run before each logic call that depends on typed values. ZeitSetzen, UhrKurse,
// TicksAutoLoeschen and the drift are not copied here, as their own signals keep them current.
void Demoserver::felderInLogik()
{
    DemoServer& d = *logik_;
    // With no security listed the index is -1; 0 is used then, so that WPListe never turns
    // negative.
    d.WPListe = std::max(0, Combo1->currentIndex());
    d.Startkurs = dsfS(Text1);
    d.KurseJeLauf = dsfS(Text4);
    d.OffsetVon = dsfS(Text5);
    d.OffsetBis = dsfS(Text6);
    d.MitDatei = Check5->isChecked();
    d.Intervall = dsfS(Text2);
    d.Pause = Check1->isChecked();
    d.EinzelKurs = dsfS(Text9);
    d.EinzelVolumen = dsfS(Text11);
    d.SpeedAnzahl = dsfS(Text10);
    d.SpeedDoEvents = Check4->isChecked();
    // A name typed into the file field counts as chosen.
    const std::string getippt = Combo4->currentText().toStdString();
    // The text decides, not the index: after typing over a chosen entry, currentIndex may still
    // point to the old one.
    if (Combo4->currentIndex() < 0 || d.GewaehlteDatei() != getippt) {
        const auto it = std::find(d.Dateien.begin(), d.Dateien.end(), getippt);
        // A new name is appended once; at the next copy it is found and not added again. With two
        // files listed, a typed third gets index 2.
        if (it == d.Dateien.end() && !getippt.empty()) d.Dateien.push_back(getippt);
        d.DateiWahl = static_cast<int>(std::find(d.Dateien.begin(), d.Dateien.end(), getippt) - d.Dateien.begin());
        // Empty text is not in the list, so the search above would leave an index past its end; -1
        // marks it as no choice.
        if (getippt.empty()) d.DateiWahl = -1;
    }
}

// Rebuilds the box from the logic's list in the same order, so that positions in both agree. The
// choice is set last, because adding entries can select one by itself.
void Demoserver::dateienZeigen()
{
    Combo4->clear();
    for (const auto& f : logik_->Dateien) Combo4->addItem(dsfQ(f));
    Combo4->setCurrentIndex(logik_->DateiWahl);
}

// Used by the button and by each stop of the feed, also when the speedup is not running; it then
// only sets the same caption and style again.
void Demoserver::speedupAus()
{
    Timer2->stop();
    Command4->setText(QStringLiteral("Speedup -> AN"));
    Command4->setStyleSheet(QString());
}

// The timer stops first so that no new pass begins, then Stoppen reports on and closes the replay
// file. If the window is closed from events pumped within a pass, that pass sees DemoAktiv at 0
// and ends its loop.
void Demoserver::closeEvent(QCloseEvent* e)
{
    Timer1->stop();
    logik_->Stoppen();
    QWidget::closeEvent(e);
}

Demoserver& ZeigeDemoserver()
{
    // Becomes null by itself if the window is ever destroyed, and the next call then builds a new
    // one; otherwise the same window is shown again with its last values.
    static QPointer<Demoserver> fenster;
    if (!fenster) fenster = new Demoserver;
    fenster->show();
    InsSichtbare(fenster);
    fenster->raise();
    fenster->activateWindow();
    return *fenster;
}

}  // namespace tix

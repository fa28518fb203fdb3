/*
 * Shows the alarm windows and passes input to the alarm logic: the alarm list, the two limit
 * alarms, the dialog that sets limits, and the repeating alarm. The list and the dialog copy their
 * contents from global tables or a logic object into the widgets; the limit windows do so again
 * after each timer tick and each finished entry. Apart from the dialog, each window is a single
 * object made on first use, and closing it hides it and updates the state the rest of the program
 * reads.
 */
#include "alarms/windows/alarm_windows.h"

#include "alarms/alarm_outputs.h"
#include "alarms/alarm_sounds.h"
#include "charts/chart_record.h"
#include "alarms/price_limits.h"
#include "core/form_placement.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"
#include "core/status_label.h"
#include "realtime/tick_intake.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tix {

namespace {

// The stored positions are in twips, 15 to a pixel, so a stored width of 9000 is 600 pixels.
constexpr int kTwips = 15;

void uhrFarbe(bool gelb)
{
    // The clock label belongs to the main window, so nothing is coloured while there is none.
    if (HauptfensterWidget() && L_Uhrzeit)
        L_Uhrzeit->setStyleSheet(gelb ? "background-color: yellow;" : "background-color: white;");
}

}  // namespace

// ---- Linienalarm

Linienalarm::Linienalarm()
{
    setWindowTitle("Alarmfenster");
    setObjectName("Linienalarm");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    List1 = new QListWidget;
    l->addWidget(List1);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { AlarmlisteKlick(List1->row(it)); });
    resize(600, 160);
}

// Uses the remembered place if both its height and width are above 0, otherwise the default place.
// The list is filled in either case, even when the window is not to be shown.
void Linienalarm::Laden(bool sichtbar)
{
    bool standard = false;
    if (AlarmlisteHoehe > 0 && AlarmlisteBreite > 0) {
        // setGeometry can lead to resizeEvent, which would store this place as if the user had
        // chosen it; the flag prevents that.
        platzieren_ = true;
        const QRect bild = screen() ? screen()->geometry() : QRect(0, 0, 1600, 1000);
        // Keeps a window stored on a larger screen within reach. On a screen 1000 pixels high the
        // top is at most 15000 - 200 = 14800 twips, or 986 pixels.
        const int oben = std::min<int>(AlarmlisteOben, bild.height() * kTwips - 200);
        const int links = std::min<int>(AlarmlisteLinks, bild.width() * kTwips - 100);
        setGeometry(links / kTwips, oben / kTwips, std::max<int>(100, AlarmlisteBreite) / kTwips,
                    std::max<int>(100, AlarmlisteHoehe) / kTwips);
        platzieren_ = false;
    } else {
        standard = true;
    }
    uhrFarbe(true);
    Geaendert();
    if (sichtbar) {
        show();
        // Placed once shown, when its frame is known: the title bar then lies inside the area too.
        if (standard) standardPlatz();
        InsSichtbare(this);
    }
}

void Linienalarm::standardPlatz()
{
    // No place of its own yet: along the lower edge of the main window's chart area, where it
    // covers neither the menus nor the tool bars (the window manager put it at the top).
    QMdiArea* bereich = HauptBereich();
    if (!bereich || !bereich->isVisible()) return;
    const QRect f = frameGeometry(), g = geometry();
    // The widths of the window frame on each side. setGeometry places the inside of the window, so
    // they are taken off the area first to keep the frame within it.
    const QMargins rand(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    const QRect innen = QRect(bereich->viewport()->mapToGlobal(QPoint(0, 0)), bereich->viewport()->size()).marginsRemoved(rand);
    platzieren_ = true;
    // QRect::bottom() is the last row inside, hence the + 1: an area from 100 to 699 and a height
    // of 160 give a top of 540. If the window is higher than the area, it starts at the top and is
    // cut to fit.
    setGeometry(innen.left(), std::max(innen.top(), innen.bottom() + 1 - height()), std::min(width(), innen.width()),
                std::min(height(), innen.height()));
    platzieren_ = false;
}

void Linienalarm::Zeigen()
{
    show();
    raise();
}

bool Linienalarm::Minimiert() const { return isMinimized(); }

void Linienalarm::Normal() { showNormal(); }

// The place is stored before hiding, and not for a minimised or maximised window, whose geometry
// is not the one to restore.
void Linienalarm::Entladen()
{
    if (isVisible() && !isMinimized() && !isMaximized()) platzMerken();
    hide();
    AlarmlisteEntladen();
    uhrFarbe(false);
}

// Rebuilt completely and in the order of AlarmListe, because a click passes on only the row
// number.
void Linienalarm::Geaendert()
{
    List1->clear();
    for (const AlarmZeile& z : AlarmListe) List1->addItem(QString::fromStdString(z.text));
}

void Linienalarm::closeEvent(QCloseEvent* e)
{
    Entladen();
    e->accept();
}

void Linienalarm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Takes sizes the user sets. A move alone does not come through here and is stored when the
    // window is closed.
    if (!platzieren_ && !isMinimized() && !isMaximized() && isVisible()) platzMerken();
}

void Linienalarm::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // A minimised alarm list does not hide the main program.
    if (e->type() == QEvent::WindowStateChange && isMinimized())
        if (QWidget* m = HauptfensterWidget()) m->show();
}

// The settings are 16-bit numbers, so larger values are capped: 2184 pixels give 32760 twips,
// while 2185 would give 32775 and are stored as 32767.
void Linienalarm::platzMerken()
{
    const QRect g = geometry();
    AlarmlisteLinks = static_cast<int16_t>(std::min(32767, g.x() * kTwips));
    AlarmlisteOben = static_cast<int16_t>(std::min(32767, g.y() * kTwips));
    AlarmlisteHoehe = static_cast<int16_t>(std::min(32767, g.height() * kTwips));
    AlarmlisteBreite = static_cast<int16_t>(std::min(32767, g.width() * kTwips));
}

Linienalarm& LinienalarmFenster()
{
    static Linienalarm* f = new Linienalarm;
    return *f;
}

// ---- alarm1, alarm2

LimitAlarmFenster::LimitAlarmFenster(LimitFenster& l) : logik(l)
{
    // Kind 1 is the target price window; any other kind gets the stop price texts.
    const bool ziel = l.art() == 1;
    setWindowTitle(ziel ? "ALARM ZIELKURS" : "ALARM STOPKURS");
    setObjectName(ziel ? "alarm1" : "alarm2");
    auto* haupt = new QVBoxLayout(this);
    Label1 = new QLabel;
    QFont f = Label1->font();
    f.setPointSize(14);
    f.setBold(true);
    Label1->setFont(f);
    haupt->addWidget(Label1);
    auto* rahmen = new QGroupBox;
    auto* g = new QGridLayout(rahmen);
    Check1 = new QCheckBox("Alarm aktiv");
    Check1->setChecked(true);
    Text1 = new QLineEdit;
    Text2 = new QLineEdit;
    auto* l2 = new QLabel(ziel ? "Neuer &Zielkurs:" : "Neuer Zielkurs:");
    auto* l3 = new QLabel(ziel ? "Neuer &Stopkurs:" : "Neuer Stopkurs:");
    l2->setBuddy(Text1);
    l3->setBuddy(Text2);
    g->addWidget(Check1, 0, 0, 1, 2);
    g->addWidget(l2, 1, 0);
    g->addWidget(Text1, 1, 1);
    g->addWidget(l3, 2, 0);
    g->addWidget(Text2, 2, 1);
    haupt->addWidget(rahmen);
    Command1 = new QPushButton("&Schließen");
    haupt->addWidget(Command1);
    Timer1 = new QTimer(this);

    // The logic moves on first, then the widgets follow, since the tick may change the texts, the
    // interval or whether the window stays open.
    connect(Timer1, &QTimer::timeout, this, [this] {
        logik.Tick();
        Zeigen();
    });
    // clicked comes only from the user, so setting the box in code does not call the logic.
    connect(Check1, &QCheckBox::clicked, this, [this](bool an) { logik.AktivKlick(an); });
    // A typed limit counts once it is taken (field left or Enter), not per keystroke.
    connect(Text1, &QLineEdit::editingFinished, this, [this] {
        if (!schreibt_ && Text1->isModified()) logik.ZielGesetzt(Text1->text().toStdString());
        // Clearing the mark lets Zeigen replace the text even while the field still has the focus.
        Text1->setModified(false);
        Zeigen();  // a refused limit shows the stored one again
    });
    connect(Text2, &QLineEdit::editingFinished, this, [this] {
        if (!schreibt_ && Text2->isModified()) logik.StopGesetzt(Text2->text().toStdString());
        Text2->setModified(false);
        Zeigen();
    });
    // Typing still stops the repetition at once.
    connect(Text1, &QLineEdit::textEdited, this, [this] { Timer1->stop(), logik.timerAn = false; });
    connect(Text2, &QLineEdit::textEdited, this, [this] { Timer1->stop(), logik.timerAn = false; });
    connect(Command1, &QPushButton::clicked, this, [this] { close(); });
}

// Brings the widgets in line with the logic. It can hide the window but does not show it; that is
// left to the caller.
void LimitAlarmFenster::Zeigen()
{
    schreibt_ = true;
    setWindowTitle(QString::fromStdString(logik.caption.empty() ? (logik.art() == 1 ? "ALARM ZIELKURS" : "ALARM STOPKURS") : logik.caption));
    Label1->setText(QString::fromStdString(logik.label1));
    // A field the user is typing in is left alone, otherwise a timer tick would wipe out the
    // half-typed limit.
    if (!Text1->hasFocus() || !Text1->isModified()) Text1->setText(QString::fromStdString(logik.text1));
    if (!Text2->hasFocus() || !Text2->isModified()) Text2->setText(QString::fromStdString(logik.text2));
    schreibt_ = false;
    if (!logik.geladen) {
        Timer1->stop();
        hide();
        return;
    }
    if (logik.timerAn) {
        // Starting a running timer begins its interval anew, so it is started only if it stands
        // still or the interval has changed.
        if (!Timer1->isActive() || Timer1->interval() != logik.timerMs) Timer1->start(logik.timerMs);
    } else {
        Timer1->stop();
    }
}

void LimitAlarmFenster::closeEvent(QCloseEvent* e)
{
    // The logic is unloaded first, because Zeigen stops the timer and hides the window according
    // to its state.
    logik.Entladen();
    Zeigen();
    e->accept();
}

LimitAlarmFenster& LimitAlarmFensterVon(int16_t art)
{
    static LimitAlarmFenster* f1 = new LimitAlarmFenster(Alarm1());
    static LimitAlarmFenster* f2 = new LimitAlarmFenster(Alarm2());
    return art == 1 ? *f1 : *f2;
}

// ---- AlarmEinstell

namespace {
// Shared by all instances of the dialog, and therefore set back in the constructor before it is
// loaded.
AlarmEinstellLogik einstellLogik;
}

AlarmEinstell::AlarmEinstell(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Alarm einstellen");
    setObjectName("AlarmEinstell");
    auto* haupt = new QVBoxLayout(this);
    auto* rahmen = new QGroupBox;
    auto* g = new QGridLayout(rahmen);
    Combo1 = new QComboBox;
    Check1 = new QCheckBox("Alarm an/aus");
    Text1 = new QLineEdit;
    Text2 = new QLineEdit;
    Text3 = new QLineEdit;
    auto* l3 = new QLabel("&Aktueller Kurs:");
    l3->setBuddy(Text3);
    // The current price is shown, never taken: nothing typed there may look as if it counted.
    Text3->setReadOnly(true);
    g->addWidget(Combo1, 0, 0, 1, 2);
    g->addWidget(Check1, 1, 0, 1, 2);
    g->addWidget(new QLabel("Alarm über:"), 2, 0);
    g->addWidget(Text1, 2, 1);
    g->addWidget(new QLabel("Alarm unter:"), 3, 0);
    g->addWidget(Text2, 3, 1);
    g->addWidget(l3, 4, 0);
    g->addWidget(Text3, 4, 1);
    haupt->addWidget(rahmen);
    auto* k = new QHBoxLayout;
    Command1 = new QPushButton("OK");
    Command2 = new QPushButton("Abbrechen");
    Command3 = new QPushButton("&Hilfe");
    // Without this, Enter in a limit field would also press a button of the dialog.
    for (QPushButton* b : {Command1, Command2, Command3}) k->addWidget(b), b->setAutoDefault(false);
    haupt->addLayout(k);

    // Security s becomes entry s - 1 of the box; the conversions by 1 below depend on no security
    // being skipped.
    for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<std::size_t>(s) < WPTabelle.size(); ++s) {
        const std::string t = (static_cast<std::size_t>(s) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(s)] : std::string()) +
                              " " + WPTabelle[static_cast<std::size_t>(s)].Bezeichnung;
        Combo1->addItem(QString::fromStdString(t));
    }
    // Starts with the security of the current chart, or with the first one if no chart is current
    // or the chart has none.
    int16_t vorwahl = 1;
    if (AktChart[0] >= 1 && AktChart[0] <= kChartFensterMax) vorwahl = std::max<int16_t>(1, ChartFenster[static_cast<std::size_t>(AktChart[0])].WP);
    einstellLogik = AlarmEinstellLogik{};
    einstellLogik.Laden(vorwahl);
    Combo1->setCurrentIndex(einstellLogik.gewaehlt - 1);
    zeigen();

    connect(Combo1, &QComboBox::activated, this, [this](int i) {
        // The fields are fetched before the logic changes security, since zeigen then overwrites
        // them.
        holen();
        einstellLogik.Waehlen(static_cast<int16_t>(i + 1));
        zeigen();
    });
    connect(Check1, &QCheckBox::clicked, this, [this](bool an) { einstellLogik.CheckKlick(an); });
    connect(Text1, &QLineEdit::editingFinished, this, [this] {
        holen();
        einstellLogik.Text1Verlassen();
        zeigen();
    });
    connect(Text2, &QLineEdit::editingFinished, this, [this] {
        holen();
        einstellLogik.Text2Verlassen();
        zeigen();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        holen();
        // OK passes the current security through the same call as a change of selection, after a
        // last fetch of the fields.
        einstellLogik.Waehlen(einstellLogik.gewaehlt);
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

void AlarmEinstell::zeigen()
{
    Check1->setChecked(einstellLogik.check);
    Text1->setText(QString::fromStdString(einstellLogik.text1));
    Text2->setText(QString::fromStdString(einstellLogik.text2));
    Text3->setText(QString::fromStdString(einstellLogik.text3));
}

// Text3 is not fetched, as it only displays the price.
void AlarmEinstell::holen()
{
    einstellLogik.check = Check1->isChecked();
    einstellLogik.text1 = Text1->text().toStdString();
    einstellLogik.text2 = Text2->text().toStdString();
}

// ---- Daueralarm

Daueralarm::Daueralarm()
{
    setWindowTitle("Daueralarm");
    setObjectName("Daueralarm");
    auto* l = new QVBoxLayout(this);
    Command1 = new QPushButton("&Stop");
    QFont f = Command1->font();
    f.setPointSize(16);
    f.setBold(true);
    Command1->setFont(f);
    l->addWidget(Command1);
    Timer1 = new QTimer(this);
    // Seconds limited to 5 to 30, so a setting of 3 gives 5000 ms. The interval is fixed here,
    // when the window is made, and the timer is not yet started.
    Timer1->setInterval(std::clamp<int>(DaueralarmZeit, 5, 30) * 1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    resize(260, 90);
    DaueralarmGeladen = 1;
}

// Each tick brings the window back to the front, even if it was covered, and makes one sound: the
// wave file if WaveAlarm is set, else the one for AusfallAktiv, else a beep. An error in doing so
// does not stop the repetition.
void Daueralarm::Timer1_Timer()
{
    core::IgnoreErrors([&] {
        DaueralarmGeladen = 1;
        show();
        raise();
        if (WaveAlarm != 0) SpieleKlang("qv5.wav", 1, 0);
        else if (AusfallAktiv == 1) SpieleKlang("qv1.wav", 1, 0);
        else Piepen();
    });
}

void Daueralarm::Command1_Click()
{
    // Stopped first, since another tick would show the window again and set DaueralarmGeladen back
    // to 1.
    Timer1->stop();
    ZeigeAlarme();
    hide();
    DaueralarmGeladen = 0;
}

// Closing by the title bar ends the repetition too, but does not call ZeigeAlarme as the button
// does.
void Daueralarm::closeEvent(QCloseEvent* e)
{
    Timer1->stop();
    DaueralarmGeladen = 0;
    e->accept();
}

Daueralarm& DaueralarmFenster()
{
    // The first call also sets DaueralarmGeladen to 1 through the constructor; later calls leave
    // it as it is.
    static Daueralarm* f = new Daueralarm;
    return *f;
}

}  // namespace tix

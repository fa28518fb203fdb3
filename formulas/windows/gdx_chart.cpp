/*
 * Shows a trade chart that redraws itself on a timer, and the dialog that sets its parameters. The
 * two windows share the Gdx variables: GdxMenue presets them and opens the dialog, Ok stores the
 * entries, shows the chart and restarts its timer, and each drawing hands the current values to
 * the xchart_zeichnen hook. A click on the picture clears it and opens the dialog again. There is
 * one chart window, reached through XChartFenster, while a new dialog is made for each opening.
 */
#include "formulas/windows/gdx_chart.h"
#include "core/number_fields.h"

#include "core/form_instance.h"
#include "core/list_control.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"
#include "core/small_settings_files.h"
#include "core/startup_tables.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "formulas/windows/picture_box.h"
#include "platform/surface/image_surface.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tix {

// Counts from 1, one more than the index in the dialog's list; 0 means nothing has been chosen
// yet.
int16_t GdxWertpapier = 0;
int32_t GdxGesamtTrades = 0;
int16_t GdxUmsatzMarke = 50;
int16_t GdxStrichlaenge = 0;
int16_t GdxTimerSekunden = 0;
// -1 asks for a print with the next drawing, which sets it back to 0.
int16_t GdxDrucken = 0;

namespace gdx_hooks {
// May stay empty; the chart window then draws nothing into its picture.
std::function<void(int16_t, int32_t, int32_t, platform::surface::Surface&, int16_t, int16_t, int16_t, float)>
    xchart_zeichnen;
}

namespace ps = platform::surface;

namespace {

QString gdxZahl(double v) { return QString::fromStdString(core::Trim(core::Str(v))); }
std::string gdxText(const QLineEdit* e) { return e->text().toStdString(); }
// The product is computed as int, so 60 seconds give 60000, which an int16_t could not hold.
int gdxMs() { return GdxTimerSekunden * 1000; }

}  // namespace

// ---- the chart window

XChart1::XChart1(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("XChart1");
    setWindowTitle("XChart 1");
    Picture1 = new Bildfeld(this);
    Timer1 = new QTimer(Picture1);
    connect(Timer1, &QTimer::timeout, this, [this] { TimerTick(); });
    Picture1->malen = [this] { Zeichnen(); };
    Picture1->mausBewegt = [this](double x, double) { MausImBild(x); };
    Picture1->geklickt = [] {
        XChartFenster().Picture1->Bild().Cls();
        XChartFenster().Picture1->update();
        auto* d = new GDXINIT;
        Showup(d);
    };
    // Without tracking, move events would arrive only while a mouse button is held down.
    setMouseTracking(true);
    resize(640, 420);
    core::Quiet([this] { Initskin(); });
    // Draws once right away; otherwise the picture would wait a whole interval for the first tick.
    TimerTick();
    if (GdxTimerSekunden == 0) GdxTimerSekunden = 60;
    Timer1->start(gdxMs());
}

XChart1::~XChart1() { Timer1->stop(); }

void XChart1::Initskin() { MachSkin(this, 0); }

void XChart1::Zeichnen()
{
    const uint32_t jetzt = core::clock::TickCount();
    // At most one drawing per second, however often a repaint or tick asks. The unsigned
    // difference stays right when the counter wraps: from 4294967196 to 200 it is 300. gezeichnet_
    // lets the first call through, when there is no earlier time to compare with.
    if (gezeichnet_ && jetzt - letzteZeichnung_ < 1000) return;
    gezeichnet_ = true;
    letzteZeichnung_ = jetzt;
    ps::Surface& b = Picture1->Bild();
    b.SetDrawMode(ps::DrawMode::CopyPen);
    // 0 means that no mouse line stands in the picture, so the next move has none to remove.
    mausX_ = 0;
    if (gdx_hooks::xchart_zeichnen)
        core::Quiet([&] {
            // The stroke length is passed in tenths: a setting of 4 arrives as 0.4.
            gdx_hooks::xchart_zeichnen(GdxWertpapier, GdxGesamtTrades, GdxGleitendeTrades, b, GdxTyp, GdxDrucken,
                                       GdxUmsatzMarke, static_cast<float>(GdxStrichlaenge) / 10.0f);
        });
    GdxDrucken = 0;
}

void XChart1::TimerTick()
{
    // A changed interval takes effect at the next tick.
    if (GdxTimerSekunden > 0) Timer1->setInterval(gdxMs());
    Zeichnen();
    Picture1->update();
}

// Moves a vertical line along with the mouse. Inverting the same pixels twice restores them: going
// from 120 to 150 first draws again at 120, which removes the old line, then draws at 150. Top and
// bottom are fetched only when no line stands, so that the removing stroke covers exactly the one
// drawn before.
void XChart1::MausImBild(double x)
{
    ps::Surface& b = Picture1->Bild();
    b.SetDrawMode(ps::DrawMode::Invert);
    if (mausX_ != 0) {
        b.Line(mausX_, oben_, mausX_, unten_);
    } else {
        oben_ = b.ScaleTop();
        unten_ = b.ScaleTop() + b.ScaleHeight();
    }
    b.Line(x, oben_, x, unten_);
    mausX_ = x;
    b.SetDrawMode(ps::DrawMode::CopyPen);
    Picture1->repaint();
}

void XChart1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A maximised, minimised or full-screen window leaves the picture at its last size.
    if (windowState() != Qt::WindowNoState) return;
    const QFontMetrics fm(font());
    // Leaves the width of three digits free at the right and three text lines below; the size
    // never falls under one pixel.
    Picture1->setGeometry(0, 0, std::max(1, width() - fm.horizontalAdvance("888")), std::max(1, height() - 3 * fm.height()));
}

void XChart1::mouseMoveEvent(QMouseEvent* e)
{
    setWindowTitle(QString::number(e->position().x() * 15));
}

XChart1& XChartFenster()
{
    QPointer<XChart1>& f = FormInstanz<XChart1>();
    // The QPointer turns null when the window is deleted, and the next call makes a new one. It is
    // set only after the constructor returns, so the constructor must not call XChartFenster.
    if (!f) f = new XChart1;
    return *f;
}

// ---- the dialog

GDXINIT::GDXINIT(QWidget* parent) : QDialog(parent)
{
    setObjectName("GDXINIT");
    setWindowTitle("Parametereingabe");
    // The dialog is created without an owner and frees itself on closing; no pointer to it may be
    // kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    Combo1 = new QComboBox(this);
    Text2 = new QLineEdit(this);
    Text3 = new QLineEdit(this);
    Text4 = new QLineEdit(this);
    Text5 = new QLineEdit(this);
    Text6 = new QLineEdit(this);
    Text1 = new QLineEdit(this);
    auto* felder = new QFormLayout;
    felder->addRow("Nummer", Combo1);
    felder->addRow("Gesamtbereich Trades", Text2);
    felder->addRow("Gleitende Trades", Text3);
    felder->addRow("Typ (1normal 2gleitend 3Spread)", Text4);
    felder->addRow("Markiere Umsätze ab", Text5);
    felder->addRow("Strichlänge 1-4", Text6);
    felder->addRow("Timerintervall Sekunden", Text1);
    Command1 = new QPushButton("&OK", this);
    Command2 = new QPushButton("&Drucken", this);
    Command3 = new QPushButton("&Hilfe", this);
    Command4 = new QPushButton("&Abbruch", this);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) knoepfe->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addLayout(knoepfe);

    core::Quiet([this] { Initskin(); });
    {
        ComboBoxList liste(*Combo1);
        core::Quiet([&] { zonen_text(liste, 0, 0); });
    }
    // Connected after the list is filled, so filling does not write into Text2. Entry i belongs to
    // WPTabelle[i + 1]; i is -1 when nothing is selected.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        const auto wp = static_cast<std::size_t>(i + 1);
        if (i >= 0 && wp < WPTabelle.size()) Text2->setText(QString::number(WPTabelle[wp].TickKapazitaet));
    });
    // std::clamp needs an upper bound not below the lower one, hence the test for an empty list.
    // This selection may put the security's capacity into Text2, so the stored trade count must be
    // written after it.
    if (Combo1->count() > 0) Combo1->setCurrentIndex(std::clamp(GdxWertpapier - 1, 0, Combo1->count() - 1));
    Text1->setText(gdxZahl(GdxTimerSekunden));
    Text2->setText(gdxZahl(GdxGesamtTrades));
    Text3->setText(gdxZahl(GdxGleitendeTrades));
    Text4->setText(gdxZahl(GdxTyp));
    Text5->setText(gdxZahl(GdxUmsatzMarke));
    Text6->setText(gdxZahl(GdxStrichlaenge));
    GdxDrucken = 0;

    connect(Command1, &QPushButton::clicked, this, [this] { Ok(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        // Set before Ok, because Ok shows the chart and a drawing may then read the flag.
        GdxDrucken = -1;
        Ok();
    });
    connect(Command3, &QPushButton::clicked, this, [] { Hilfe(8); });
    connect(Command4, &QPushButton::clicked, this, &QDialog::close);
}

void GDXINIT::Initskin() { MachSkin(this, 0); }

void GDXINIT::Ok()
{
    // With no selection the index is -1, which would give 0; the number is raised to 1.
    GdxWertpapier = static_cast<int16_t>(std::max(Combo1->currentIndex() + 1, 1));
    // A refused number keeps its value and is named; the window stays open for another try.
    Zahleingabe e;
    e.feld("Gesamtbereich Trades", gdxText(Text2), core::zahlbereich::Int32, GdxGesamtTrades);
    e.feld("Gleitende Trades", gdxText(Text3), core::zahlbereich::Int32, GdxGleitendeTrades);
    e.feld("Typ (1normal 2gleitend 3Spread)", gdxText(Text4), core::zahlbereich::Int16, GdxTyp);
    e.feld("Markiere Umsätze ab", gdxText(Text5), core::zahlbereich::Int16, GdxUmsatzMarke);
    // The stroke length and the timer keep their limits; only what is no number is refused.
    double strich = GdxStrichlaenge, sekunden = GdxTimerSekunden;
    // Limited first, then cut to a whole number: 9 becomes 4, 2.7 becomes 2.
    if (e.feld("Strichlänge 1-4", gdxText(Text6), core::zahlbereich::Kurs, strich))
        GdxStrichlaenge = static_cast<int16_t>(std::clamp(strich, 1.0, 4.0));
    // An entry of 5 becomes 10 seconds, 300 becomes 60.
    if (e.feld("Timerintervall Sekunden", gdxText(Text1), core::zahlbereich::Kurs, sekunden))
        GdxTimerSekunden = static_cast<int16_t>(std::clamp(sekunden, 10.0, 60.0));
    if (!e.melden()) return;
    XChart1& x = XChartFenster();
    x.show();
    // Starting a running timer again begins a full new interval with the value just entered.
    x.Timer1->start(gdxMs());
    close();
}

void GdxMenue()
{
    // Each call from the menu replaces earlier entries for these five values; the marking
    // threshold and the stroke length keep theirs. The click on the chart opens the dialog without
    // this reset.
    GdxWertpapier = 1;
    GdxGesamtTrades = 1000;
    GdxGleitendeTrades = 500;
    GdxTyp = 1;
    GdxTimerSekunden = 60;
    auto* d = new GDXINIT;
    Showup(d);
}

}  // namespace tix

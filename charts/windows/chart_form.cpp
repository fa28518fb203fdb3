/*
 * Chart1 takes the user's input on a chart window, and the functions below it turn that input into
 * changes of the window's ChartSatz, after which chart_auffrischen or ZeichneChart rebuilds the
 * picture. The picture lives on an off-screen surface from Bild, and paintEvent merely copies it.
 * gf_c ties a form to its record and must be right before loading or any event. The form sits in
 * an MDI frame that is hidden rather than deleted on closing, so form and frame each have to know
 * when the other goes away. While PlatzierungAktiv is set, a resize comes from the program and is
 * not stored as the user's choice.
 */
#include "charts/windows/chart_form.h"

#include "charts/chart_record.h"
#include "charts/chart_calls.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_timer.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/windows/tool_state.h"
#include "charts/windows/visible_range.h"
#include "core/boxes.h"
#include "core/form_placement.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"
#include "core/status_label.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"
#include "core/menu_targets.h"
#include "platform/surface/image_surface.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace tix {

namespace {

// Positions are kept in twips. The fallback of 15 keeps the many divisions by this value from
// dividing by zero before TwipsProPixel is set.
int tpp() { return TwipsProPixel > 0 ? TwipsProPixel : 15; }
ChartSatz& rec(int16_t n) { return ChartFenster.at(static_cast<std::size_t>(n)); }

// The least width and height of a normal chart window in twips; the resize enlarges a smaller one.
constexpr int32_t kMindestTwips = 500;

// Two thirds of the area a chart stands in, the size of a chart with no place of its own; before
// the main window is laid out, of the screen.
QSize vorgabeGroesse(const QMdiSubWindow* rahmen)
{
    QSize flaeche = rahmen && rahmen->mdiArea() ? rahmen->mdiArea()->viewport()->size() : QSize();
    // An area below 300 by 200 counts as not laid out yet. A usable area of 1200 by 900 gives a
    // chart of 800 by 600.
    if (flaeche.width() < 300 || flaeche.height() < 200) {
        const QScreen* bildschirm = QGuiApplication::primaryScreen();
        flaeche = bildschirm ? bildschirm->availableGeometry().size() : QSize(1024, 768);
    }
    return flaeche * 2 / 3;
}

// PlatzierungAktiv set for the duration of one change of a form's place, size or state.
template <typename F>
void platziert(int16_t wert, F&& f)
{
    const int16_t alt = PlatzierungAktiv;
    PlatzierungAktiv = wert;
    f();
    // Nested calls with the same value leave the mark to the outer one. Any other earlier value
    // ends at 0, so a caller that had set 1 itself finds it gone afterwards.
    PlatzierungAktiv = alt == wert ? alt : 0;
}

void knopfFarbe(QPushButton* b, int r, int g, int bl)
{
    b->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3)").arg(r).arg(g).arg(bl));
}

// The close event of a chart's sub-window unloads the chart but keeps the instance.
class ChartRahmen : public QMdiSubWindow {
public:
    // Without the automatic deletion rahmen_ stays valid after closing, and laden can show the
    // same frame again.
    explicit ChartRahmen(Chart1* chart) : chart_(chart) { setAttribute(Qt::WA_DeleteOnClose, false); }
    // The MDI area deletes its sub-windows, and this deletes the chart inside: the chart must
    // not delete its frame a second time.
    ~ChartRahmen() override { chart_->RahmenWeg(this); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QMdiSubWindow::closeEvent(event);
        // Qt hides the frame after this event, so an open chart still counts as loaded here and
        // gets unloaded once.
        if (chart_->geladen()) chart_->Form_Unload();
    }
    void changeEvent(QEvent* event) override
    {
        QMdiSubWindow::changeEvent(event);
        // Minimising goes to Form_Resize, which frees the chart's fields; other changes of size
        // arrive through resizeEvent.
        if (event->type() == QEvent::WindowStateChange && isMinimized()) chart_->Form_Resize();
    }

private:
    Chart1* chart_;
};

}  // namespace

Chart1::Chart1(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt no longer erases the background, so paintEvent has to fill the whole window itself, with
    // the picture or with white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    baueControls();
}

Chart1::~Chart1()
{
    // The global table must not keep a pointer to a form that is gone.
    for (Chart1*& f : ChartForm)
        if (f == this) f = nullptr;
    if (QMdiSubWindow* r = rahmen_) {
        // The order matters: the pointer is cleared first, then the chart is taken out of the
        // frame. Still inside, it would be deleted a second time by its own frame.
        rahmen_ = nullptr;
        r->setWidget(nullptr);
        setParent(nullptr);
        delete r;
    }
}

void Chart1::RahmenWeg(QMdiSubWindow* rahmen)
{
    // A frame that has been replaced must not clear the pointer to its successor.
    if (rahmen_ == rahmen) rahmen_ = nullptr;
}

void Chart1::insSichtbare()
{
    if (!rahmen_ || !rahmen_->mdiArea() || !rahmen_->mdiArea()->isVisible()) return;
    // A chart with no place of its own (a security never charted) takes two thirds of the area,
    // stepped by its number around the centre, so charts opened one after another stay apart.
    const QSize flaeche = rahmen_->mdiArea()->viewport()->size();
    // Measured before InsSichtbare, which may give the frame a size and so hide that it had none.
    const bool ohnePlatz = rahmen_->width() < 40 || rahmen_->height() < 30;
    InsSichtbare(rahmen_, flaeche.width() * 2 / 3, flaeche.height() * 2 / 3);
    if (!ohnePlatz) return;
    // Eight steps of 24 pixels around the centre: chart 1 moves by -96, chart 5 by 0, chart 8 by
    // 72, and chart 9 starts over at -96.
    const int versatz = ((gf_c - 1) % 8 - 4) * 24;
    const SichtbareFlaeche f = FlaecheFuer(rahmen_);
    const QRect g = rahmen_->geometry();
    const Lage neu = ImSichtbaren({g.x() + versatz, g.y() + versatz, g.width(), g.height()},
                                  {f.links, f.oben, f.breite, f.hoehe}, {g.x(), g.y(), g.width(), g.height()});
    rahmen_->move(neu.Left, neu.Top);
}

void Chart1::baueControls()
{
    Frame1 = new QFrame(this);
    Label1 = new QLabel(Frame1);
    Command1 = new QPushButton(QStringLiteral("Reset"), this);
    F_Trading = new QFrame(this);
    WLCommand1 = new QPushButton(QStringLiteral("Glatt!"), F_Trading);
    WLCommand1->setToolTip(QStringLiteral("Position sofort glattstellen!"));
    WLCommand2 = new QPushButton(QStringLiteral("AUS"), F_Trading);
    WLCommand2->setToolTip(QStringLiteral("Orderweiterleitung AUS / Manuell / Automatisch/Test(Simulation)"));
    knopfFarbe(WLCommand2, 255, 128, 128);
    WLCommand3 = new QPushButton(QStringLiteral("LL"), F_Trading);
    WLCommand3->setToolTip(QStringLiteral("Orderlinien löschen!"));
    L_Lorbane = new QLabel(QStringLiteral("KELVARON by Lorbane"), F_Trading);
    L_Trading = new QLabel(F_Trading);
    L_trading2 = new QLabel(F_Trading);
    F_Trading->hide();
    for (int i = 0; i < 2; ++i) {
        HScroll1[i] = new QScrollBar(Qt::Horizontal, this);
        // The filter lets eventFilter notice the focus, so using a scroller also makes its chart
        // the active one.
        HScroll1[i]->installEventFilter(this);
    }
    // Ranges and values are set before the signals are connected below, so no scroll is evaluated
    // while the form is being made. 100 is the newest end of the history.
    HScroll1[0]->setRange(0, 100);
    HScroll1[0]->setValue(100);
    HScroll1[1]->setRange(7, 100);
    Image1 = new QLabel(this);
    Image1->setToolTip(QStringLiteral(
        "Links: < zurück > vor P Parameter I Reset X schliessen >> Umschalten Minuten/Ticks Rechts:Popupmenü"));
    // Eight fields of 16 pixels after a margin of 2; ChartBildKlick computes the clicked field
    // from the same numbers.
    Image1->setFixedSize(2 + 8 * 16, 16);
    Image1->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192)"));
    Image1->installEventFilter(this);
    Picture1 = new QLabel(this);
    Picture1->setToolTip(QStringLiteral("KlickLinks:Gross/Klein  KlickRechts=Zeichenmodus wechseln // WP-Info"));
    Picture1->setFixedSize(2 + 8 * 16, 40);
    Picture1->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 225)"));
    Picture1->installEventFilter(this);
    P1 = new QWidget(this);
    P1->setFixedSize(190, 23);
    P1->hide();
    wc = new QLabel(QStringLiteral("0.000000"), this);
    wc->setToolTip(QStringLiteral("Links:Lineal Höhe Rechts:Label An/Aus"));
    wc->installEventFilter(this);
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::HLine);
    Timer1 = new QTimer(this);
    // The timer is prepared here but not started; a resize or sizepos_anwenden does that.
    Timer1->setInterval(5);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(WLCommand1, &QPushButton::clicked, this, [this] { WLCommand1_Click(); });
    connect(WLCommand2, &QPushButton::clicked, this, [this] { WLCommand2_Click(); });
    connect(WLCommand3, &QPushButton::clicked, this, [this] { WLCommand3_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(HScroll1[i], &QScrollBar::valueChanged, this, [this, i] {
            // While the slider is dragged the change is held back: sliderMoved shows the value,
            // and sliderReleased applies it. Otherwise each pixel of the drag would cost a full
            // build.
            if (!HScroll1[i]->isSliderDown()) HScroll1_Change(i);
        });
        connect(HScroll1[i], &QScrollBar::sliderMoved, this, [this, i] { HScroll1_Scroll(i); });
        connect(HScroll1[i], &QScrollBar::sliderReleased, this, [this, i] { HScroll1_Change(i); });
    }
}

// Creates the surface on first use and fits it to the window on each call, so a painter gets the
// current size. A window without extent still gets one pixel.
platform::surface::ImageSurface& Chart1::Bild()
{
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    if (!bild_) bild_ = std::make_unique<platform::surface::ImageSurface>(w, h);
    else if (bild_->PixelWidth() != w || bild_->PixelHeight() != h) bild_->Resize(w, h);
    return *bild_;
}

// In Qt a widget is visible only if its parents are too, so a chart inside a hidden main window
// counts as not loaded.
bool Chart1::geladen() const { return rahmen_ && rahmen_->isVisible(); }

void Chart1::laden()
{
    if (geladen()) return;
    QMdiArea* bereich = ChartBereich();
    // The frame is made once and used again after each closing. It joins the MDI area before
    // Form_Load, which asks for that area.
    if (!rahmen_) {
        auto* r = new ChartRahmen(this);
        r->setWidget(this);
        // A chart activated by its frame (title bar, window menu) is the active chart, as one
        // clicked into: printing and the chart menus act on it.
        connect(r, &QMdiSubWindow::aboutToActivate, this, [this] { setze_aktchart(gf_c); });
        rahmen_ = r;
        if (bereich) bereich->addSubWindow(rahmen_);
        Form_Load();
    } else {
        Form_Load();
    }
    // A window shown before its next build (one restored from a setup) already says what it
    // shows: not the program's name that an empty caption would get, nor its last security.
    core::Quiet([&] {
        if (const std::string titel = ChartTitel(gf_c); !titel.empty()) SetCaption(titel);
    });
    // Closing the frame closed the chart inside it as well (a sub-window closes its widget): the
    // form comes back with its frame, or the frame would stand empty.
    platziert(-1, [&] {
        show();
        rahmen_->show();
    });
    // Runs last because it works on the shown frame and gives up while the area is not visible.
    insSichtbare();
}

// Hides the frame and stops the timer; form, frame and record remain, so laden can bring the chart
// back.
void Chart1::entladen()
{
    if (!rahmen_ || !rahmen_->isVisible()) return;
    platziert(-1, [&] { rahmen_->hide(); });
    Timer1->stop();
}

int32_t Chart1::Left() const { return rahmen_ ? rahmen_->x() * tpp() : x() * tpp(); }
int32_t Chart1::Top() const { return rahmen_ ? rahmen_->y() * tpp() : y() * tpp(); }
int32_t Chart1::Width() const { return (rahmen_ ? rahmen_->width() : width()) * tpp(); }
int32_t Chart1::Height() const { return (rahmen_ ? rahmen_->height() : height()) * tpp(); }
// The inner area without frame and title. Form_Resize takes the difference to Height as the height
// of those two.
int32_t Chart1::ScaleWidth() const { return width() * tpp(); }
int32_t Chart1::ScaleHeight() const { return height() * tpp(); }

void Chart1::Move(int32_t links, int32_t oben, int32_t breite, int32_t hoehe)
{
    QWidget* w = rahmen_ ? static_cast<QWidget*>(rahmen_) : this;
    // Sizes round up, so a minimum in twips is never missed by a pixel; reckoned wide, as a
    // damaged setup line may hold the largest number, and no larger than a widget can be.
    const auto pixel = [t = int64_t{tpp()}](int64_t twips, bool aufrunden) {
        // At 15 twips per pixel, 500 twips round up to 34 pixels, which read back as 510. Rounded
        // down they would be 33 pixels or 495 twips, below the minimum again.
        const int64_t p = aufrunden ? (twips + t - 1) / t : twips / t;
        return static_cast<int>(std::clamp<int64_t>(p, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    };
    QRect r(pixel(links, false), pixel(oben, false), std::max(1, pixel(breite, true)), std::max(1, pixel(hoehe, true)));
    // A stored size too small to show (a damaged setup holds 0 x 0) takes the size of a chart with
    // no place of its own: the resize would enlarge it and the stored place be applied again, on
    // and on.
    if (breite < kMindestTwips || hoehe < kMindestTwips) r.setSize(vorgabeGroesse(rahmen_));
    // A stored place from a larger screen never reaches beyond the area.
    if (rahmen_ && rahmen_->mdiArea() && rahmen_->mdiArea()->isVisible()) {
        const SichtbareFlaeche f = FlaecheFuer(rahmen_);
        const Lage neu = ImSichtbaren({r.x(), r.y(), r.width(), r.height()}, {f.links, f.oben, f.breite, f.hoehe},
                                      {r.x(), r.y(), r.width(), r.height()});
        r = QRect(neu.Left, neu.Top, neu.Width, neu.Height);
    } else if (const QScreen* bild = QGuiApplication::primaryScreen()) {
        // Before the area shows, a chart is at most as large as the screen.
        r.setSize(r.size().boundedTo(bild->size()));
    }
    w->setGeometry(r);
}

// Gives 0 for normal, 1 for minimised and 2 for maximised, the numbers SetWindowState takes.
int16_t Chart1::WindowState() const
{
    const QWidget* w = rahmen_ ? static_cast<const QWidget*>(rahmen_) : this;
    if (w->isMinimized()) return 1;
    if (w->isMaximized()) return 2;
    return 0;
}

void Chart1::SetWindowState(int16_t zustand)
{
    QWidget* w = rahmen_ ? static_cast<QWidget*>(rahmen_) : this;
    // Setting the state a window already has would send needless state and resize events.
    if (zustand == WindowState()) return;
    if (zustand == 1) w->showMinimized();
    else if (zustand == 2) w->showMaximized();
    else w->showNormal();
}

bool Chart1::Sichtbar() const { return geladen(); }

// Unlike laden and entladen this touches neither Form_Load nor the timer, so it suits a short
// hiding during a build.
void Chart1::SetSichtbar(bool an)
{
    if (!rahmen_) return;
    platziert(-1, [&] { rahmen_->setVisible(an); });
}

// Caption reads the title back from the form, while the user sees the one of the frame, so both
// are set.
void Chart1::SetCaption(const std::string& text)
{
    setWindowTitle(QString::fromStdString(text));
    if (rahmen_) rahmen_->setWindowTitle(QString::fromStdString(text));
}

std::string Chart1::Caption() const { return windowTitle().toStdString(); }

void Chart1::Form_Load()
{
    const int16_t n = gf_c;
    core::Quiet([&] { MachSkin(this, 0); });
    Hasinitskin = true;
    Initskin();
    Frame1->hide();
    // Form_Paint compares against this value to notice that the setting was changed while the
    // chart was open.
    keineScrollerGesehen_ = KeineScroller;
    for (QWidget* w : {static_cast<QWidget*>(HScroll1[0]), static_cast<QWidget*>(HScroll1[1]), static_cast<QWidget*>(Command1)})
        w->setVisible(KeineScroller == 0);
    if (!rahmen_ || !rahmen_->mdiArea()) ChartsFrei[1] = 1;
    // Carries out a pending order for place and size before the frame is shown.
    sizepos_laden(*this, n);
    ChartGeladen[static_cast<std::size_t>(n)] = 1;
    ChartSatz& c = rec(n);
    // InfofensterArt is a set of bits: 1 stands for the info box in the chart, 2 for the panel P1,
    // and 3 for both.
    if (InfofensterArt & 1) {
        c.Infofenster = -1;
        if (chart_hooks::infobild_laden) chart_hooks::infobild_laden(n);
    } else {
        c.Infofenster = 0;
    }
    Picture1->setVisible(c.Infofenster != 0);
    Image1->setVisible(c.Infofenster != 0);
    if (OrderModulGeoeffnet) {
        F_Trading->show();
        // With no module assigned yet, WLCommand1_Click answers with its notice instead of its
        // question.
        HModulNr = 0;
    }
    if (InfofensterArt & 2) {
        P1->show();
        if (chart_hooks::info2_init) chart_hooks::info2_init(n);
    }
    // The price ruler shows once a paint has placed it at a last price; until then (no quote
    // yet) it would stand at half the window's height.
    wc->clear();
    wc->setVisible(false);
    Shape1->setVisible(false);
}

// Starts a build and is not called by paintEvent, which would otherwise trigger a build for each
// uncovering of the window.
void Chart1::Form_Paint()
{
    if (keineScrollerGesehen_ != KeineScroller) {
        for (QWidget* w : {static_cast<QWidget*>(HScroll1[0]), static_cast<QWidget*>(HScroll1[1]), static_cast<QWidget*>(Command1)})
            w->setVisible(KeineScroller == 0);
        keineScrollerGesehen_ = KeineScroller;
    }
    GroesseGeaendert[static_cast<std::size_t>(gf_c)] = 0;
    ZeichneChart(gf_c);
}

void Chart1::Form_Resize()
{
    const int16_t n = gf_c;
    if (n < 1 || n > kChartFensterMax) return;
    if (WindowState() == 1) {
        // A minimised chart needs no series. Returning here also keeps the minimised size out of
        // the record.
        chart_felder_frei(n);
        return;
    }
    if (PlatzierungAktiv == 0) {
        // The title's height in pixels is what the frame has beyond the inner area, less the
        // border: a difference of 750 twips at 15 per pixel and a RahmenPixel of 8 give 42.
        TitelPixel[static_cast<std::size_t>(n)] = static_cast<int16_t>(core::CInt(static_cast<double>(Height() - ScaleHeight()) / tpp() - RahmenPixel));
        chart_groesse_anpassen(n, *this);
        GroesseGeaendert[static_cast<std::size_t>(n)] = -1;
        // Starting a running QTimer begins its interval anew, so a quick run of resizes ends in
        // one timeout after the last of them.
        Timer1->start();
    }
    wc->clear();
    // The info panel's height depends on the window's: sized on load, when the window is not yet
    // laid out, it would keep a line or two.
    if ((InfofensterArt & 1) && rec(n).Infofenster != 0 && WindowState() != 1 && chart_hooks::infobild_laden)
        core::Quiet([n] { chart_hooks::infobild_laden(n); });
    if (InfofensterArt & 2) {
        // A panel left outside by a shrinking window is brought back to the edge, where it can be
        // reached again.
        if (P1->x() > width()) P1->move(0, P1->y());
        if (P1->y() > height()) P1->move(P1->x(), 0);
    }
}

void Chart1::Form_Unload() { chart_entladen(gf_c, 1); }

void Chart1::Initskin()
{
    core::Quiet([&] {
        MachSkin(this, 0);
        SkinForm(this);
        SkinFenster(F_Trading);
        SkinFenster(Frame1);
    });
}

void Chart1::Timer1_Timer() { Charttimer(gf_c, *this); }

void Chart1::Command1_Click() { setze_bereich(gf_c, 2, 0); }

void Chart1::HScroll1_Change(int i)
{
    // The value was set by the build itself, not by the user.
    if (ScrollSperre == -1) return;
    scroll_auswerten(gf_c, static_cast<int16_t>(i), HScroll1[i]->value());
}

void Chart1::HScroll1_Scroll(int i)
{
    const int v = HScroll1[i]->value();
    // The zoom scroller holds the square root of the bar count, so 20 is shown as 400.
    SetzeAnzeige(L_Uhrzeit, i == 0 ? core::Str(int32_t(v)) : core::Str(int32_t(v * v)));
    if (UpdateBeimSlider) HScroll1_Change(i);
}

void Chart1::Image1_MouseDown(int16_t knopf, int16_t shift, float xTwips, float yTwips)
{
    // The lower bits carry the button and the bits from 128 up the modifier keys: a left click
    // with Shift gives 129.
    const int16_t flags = static_cast<int16_t>(shift * 128 + knopf);
    const float hoehe = static_cast<float>(Image1->height() * tpp());
    ChartBildKlick(flags, gf_c, static_cast<int32_t>(std::floor(xTwips)), hoehe > 0 ? yTwips / 250.0f : 0);
}

void Chart1::wc_MouseDown(int16_t knopf)
{
    // The ruler's width is shared by all charts, which is why the loop below marks each window for
    // a full build. Empty windows are marked as well but not refreshed.
    LinealBreite = NaechsteLinealBreite(LinealBreite, knopf == 1);
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        ChartSatz& c = rec(w);
        c.Bauart = 0;
        // Bauart alone might not be enough: this order also makes a quick update that has reached
        // the edge rebuild in full.
        c.NeuaufbauAnforderung = -1;
        if (c.WP != 0) chart_auffrischen(c.WP, w);
    }
    Command1->setFocus();
}

void Chart1::WLCommand1_Click()
{
    if (HModulNr != 0) {
        Frage("Soll dieses Modul sofort glattgestellt werden?", 2, this, 0, 0);
        // Closing the module's position belongs to the order form, which is not part of this.
        return;
    }
    HinweisOhneModal("Dem Chart ist momentan kein Handelsmodul zugeordnet - bitte Trade-ID überprüfen!", 0);
}

void Chart1::WLCommand2_Click()
{
    // The button's text is the stored state: the next mode is derived from it, so renaming a
    // caption here breaks the cycle.
    const HandelsModus m = NaechsterHandelsModus(WLCommand2->text().toStdString());
    WLCommand2->setText(QString::fromUtf8(m.text));
    knopfFarbe(WLCommand2, m.rot, m.gruen, m.blau);
    if (chart_hooks::SignalmodusSetzen) chart_hooks::SignalmodusSetzen(gf_c, m.modus);
}

void Chart1::WLCommand3_Click()
{
    // Deleting order lines is a command on drawing objects; without them there is nothing to do.
}

void Chart1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Uses bild_ directly rather than Bild, so that a paint event neither creates nor resizes the
    // surface.
    if (bild_) p.drawImage(0, 0, bild_->Image());
    else p.fillRect(rect(), Qt::white);
}

void Chart1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The controls follow every resize, while the evaluation in Form_Resize waits until the frame
    // is visible.
    chart_controls_legen(*this);
    if (geladen() || (rahmen_ && rahmen_->isVisible())) Form_Resize();
}

void Chart1::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    setze_aktchart(gf_c);
    if (chart_hooks::Fokus) chart_hooks::Fokus(gf_c);
}

void Chart1::keyPressEvent(QKeyEvent* event)
{
    // A key the chart does not use goes on to Qt, which can offer it to the parent.
    if (!TasteWeitergeben(*event, gf_c)) QWidget::keyPressEvent(event);
}

void Chart1::mausEreignis(QMouseEvent* event, int art)
{
    // art is 0 for press, 1 for move and 2 for release. Without a registered handler the event is
    // dropped.
    const auto& hook = art == 0 ? chart_hooks::chart_maus_ab : art == 1 ? chart_hooks::cmm : chart_hooks::chart_maus_auf;
    if (!hook) return;
    // A drag that leaves the window upwards is not a chart position.
    if (event->position().y() < 0) return;
    // A move has no button of its own, so the buttons held down are asked instead. Both end up as
    // bits: left 1, right 2, middle 4.
    const auto b = art == 1 ? event->buttons() : event->button();
    const int16_t knopf = static_cast<int16_t>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                                               (b & Qt::MiddleButton ? 4 : 0));
    const auto m = event->modifiers();
    const int16_t shift = static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                                               (m & Qt::AltModifier ? 4 : 0));
    auto& s = Bild();
    // Converts pixels to the surface's own scale: at 800 pixels width and a scale from 0 to 400,
    // pixel 200 becomes 100.
    const double x = s.ScaleLeft() + event->position().x() / std::max(1, width()) * s.ScaleWidth();
    const double y = s.ScaleTop() + event->position().y() / std::max(1, height()) * s.ScaleHeight();
    hook(gf_c, knopf, shift, static_cast<float>(x), static_cast<float>(y));
}

void Chart1::mousePressEvent(QMouseEvent* event) { mausEreignis(event, 0); }
void Chart1::mouseMoveEvent(QMouseEvent* event) { mausEreignis(event, 1); }
void Chart1::mouseReleaseEvent(QMouseEvent* event) { mausEreignis(event, 2); }

bool Chart1::eventFilter(QObject* objekt, QEvent* event)
{
    // Focus on a watched control never reaches focusInEvent of the form, so the active chart is
    // set here too.
    if (event->type() == QEvent::FocusIn) setze_aktchart(gf_c);
    auto knopfVon = [](Qt::MouseButton b) -> int16_t { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 4; };
    auto shiftVon = [](Qt::KeyboardModifiers m) -> int16_t {
        return static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
    };
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (objekt == Image1)
            Image1_MouseDown(knopfVon(me->button()), shiftVon(me->modifiers()), static_cast<float>(me->position().x() * tpp()),
                             static_cast<float>(me->position().y() * tpp()));
        else if (objekt == wc)
            wc_MouseDown(knopfVon(me->button()));
    } else if (event->type() == QEvent::MouseButtonRelease && objekt == Picture1) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The height of the box is mapped to 0 to 2, so the handler gets a position independent of
        // the pixel size: pixel 10 of 40 is 0.5.
        const float y = static_cast<float>(me->position().y()) / std::max(1, Picture1->height()) * 2.0f;
        infofeld_maus_auf(knopfVon(me->button()), gf_c, static_cast<int32_t>(me->position().x() * tpp()), y, *this);
    } else if (event->type() == QEvent::MouseMove && objekt == Picture1) {
        auto* me = static_cast<QMouseEvent*>(event);
        const float y = static_cast<float>(me->position().y()) / std::max(1, Picture1->height()) * 2.0f;
        infofeld_mauszeiger(gf_c, static_cast<int32_t>(me->position().x() * tpp()), y, *this);
    }
    // The base filter lets the event through, so the scrollers and labels still handle it
    // themselves.
    return QWidget::eventFilter(objekt, event);
}

// ---- the logic of the form

// The scrollers, the reset button, the trading strip, the info boxes and the ruler follow the
// window's size on every resize, also on those that come while the chart is placed or loaded.
void chart_controls_legen(Chart1& form)
{
    const int w = form.width();
    const int h = form.height();
    const int sh = form.HScroll1[0]->sizeHint().height();
    int unten = h;
    if (KeineScroller == 0) {
        const int kb = form.Command1->sizeHint().width();
        // The reset button sits in the middle with a scroller on each side: at 800 pixels and a
        // button of 60, the left one takes 0 to 370 and the right one starts at 430.
        const int halb = std::max(0, w / 2 - kb / 2);
        form.HScroll1[0]->setGeometry(0, h - sh, halb, sh);
        form.Command1->setGeometry(halb, h - sh, kb, sh);
        form.HScroll1[1]->setGeometry(halb + kb, h - sh, std::max(0, w - halb - kb), sh);
        // The trading strip stands on top of the scrollers, or at the bottom edge when they are
        // switched off.
        unten = h - sh;
    }
    const int th = form.WLCommand1->sizeHint().height();
    form.F_Trading->setGeometry(0, unten - th, w, th);
    int x = 0;
    for (QWidget* b : {static_cast<QWidget*>(form.WLCommand1), static_cast<QWidget*>(form.WLCommand2),
                       static_cast<QWidget*>(form.WLCommand3), static_cast<QWidget*>(form.L_Lorbane),
                       static_cast<QWidget*>(form.L_Trading), static_cast<QWidget*>(form.L_trading2)}) {
        const int bw = b->sizeHint().width();
        b->setGeometry(x, 0, bw, th);
        x += bw + 2;
    }
    form.Image1->move(0, 0);
    form.Picture1->move(0, form.Image1->height());
    form.wc->move(std::max(0, w - form.wc->sizeHint().width()), h / 2);
    form.Shape1->setGeometry(0, h / 2, w, 1);
}

void chart_groesse_anpassen(int16_t n, Chart1& form)
{
    core::Step("chart_groesse_anpassen ", [&] {
        if (form.WindowState() == 0 && (form.Height() < kMindestTwips || form.Width() < kMindestTwips))
            platziert(-1, [&] {
                form.Move(form.Left(), form.Top(), std::max(kMindestTwips, form.Width()), std::max(kMindestTwips, form.Height()));
            });
        chart_controls_legen(form);
        if (form.WindowState() != 1) {
            // During a change of setup the stored place is applied to the window; at other times
            // the window's place is stored. Doing both would overwrite the new setup with the old
            // window.
            if (SetupWechselAktiv == -1) SetzeChartPos(form, n);
            loesche_flaeche(form);
            ChartSatz& c = rec(n);
            c.Baumerker = 0;
            AchsenMarkenZahl[static_cast<std::size_t>(n)] = 0;
            if (SetupWechselAktiv != -1) {
                // Place and size are taken from a normal window, so a maximised chart keeps the
                // size it returns to. The state itself is stored either way.
                if (form.WindowState() == 0) {
                    c.FensterBreite = form.Width();
                    c.FensterHoehe = form.Height();
                    c.FensterLinks = form.Left();
                    c.FensterOben = form.Top();
                }
                c.Fensterzustand = form.WindowState();
            }
        }
        // Remembers the maximised chart; any other state sets this back to 0.
        BereichChart = form.WindowState() == 2 ? n : int16_t(0);
    });
}

// Carries out a one-time order: POS takes the stored place and keeps the size, SIZE does the
// reverse, SIZEPOS takes both. The order is cleared at the end, so the next loading does not move
// the window again.
void sizepos_laden(Chart1& form, int16_t n)
{
    ChartSatz& c = rec(n);
    std::string& wunsch = ChartSizePos.at(static_cast<std::size_t>(n));
    if (wunsch == "POS") {
        form.Move(c.FensterLinks, c.FensterOben, form.Width(), form.Height());
    } else if (wunsch == "SIZEPOS") {
        const QScreen* bildschirm = QGuiApplication::primaryScreen();
        const int32_t hoehe = bildschirm ? bildschirm->geometry().height() * tpp() : 0;
        // A top edge below the screen, as from a taller monitor, is set to 0 in the record too, so
        // the correction lasts.
        if (hoehe < c.FensterOben) {
            Padd2(core::Str(n) + "Chart zu tief!");
            c.FensterOben = 0;
        }
        form.Move(c.FensterLinks, c.FensterOben, c.FensterBreite, c.FensterHoehe);
    } else if (wunsch == "SIZE") {
        form.Move(form.Left(), form.Top(), c.FensterBreite, c.FensterHoehe);
    }
    wunsch.clear();
}

// With modus 1 the stored place is applied first; other values just fit the window to its present
// size.
void sizepos_anwenden(int16_t n, int16_t modus)
{
    core::Step("sizepos_anwenden ", [&] {
        Chart1& form = ChartFormVon(n);
        if (modus == 1) {
            const ChartSatz& c = rec(n);
            // Set for the whole placing, so that resizes on the way do not store half-finished
            // values in the record that the Move below is still reading.
            PlatzierungAktiv = 1;
            // Given before laden, so that Form_Load places a form that is not open yet. An open
            // form is placed by the Move below, and the order is then withdrawn.
            ChartSizePos.at(static_cast<std::size_t>(n)) = "SIZEPOS";
            form.Tag.clear();
            // The stored size belongs to the normal state, so a maximised or minimised window is
            // restored first.
            if (form.WindowState() != 0) platziert(-1, [&] { form.SetWindowState(0); });
            if (form.WindowState() == 0) {
                platziert(-1, [&] {
                    if (!form.geladen()) form.laden();
                    form.Move(c.FensterLinks, c.FensterOben, c.FensterBreite, c.FensterHoehe);
                });
                ChartSizePos.at(static_cast<std::size_t>(n)).clear();
            }
            PlatzierungAktiv = 0;
        }
        // Called after the mark is cleared; it stores the place the window really got.
        chart_groesse_anpassen(n, form);
        ChartNeuPlatziert.at(static_cast<std::size_t>(n)) = -1;
        form.Timer1->start();
    });
}

void loesche_flaeche(Chart1& form) { form.Bild().Cls(); }

// The codes are not those of WindowState: 0 maximises, 1 restores and 2 minimises. Others change
// nothing.
void fensterzustand_setzen(Chart1& form, int16_t code)
{
    if (code == 0) form.SetWindowState(2);
    else if (code == 1) form.SetWindowState(0);
    else if (code == 2) form.SetWindowState(1);
}

void scroll_auswerten(int16_t n, int16_t i, int32_t q)
{
    if (ScrollSperre != 0 || n < 1 || n > kChartFensterMax) return;
    ChartSatz& c = rec(n);
    if (c.WP == 0) return;
    // The number of visible bars. Moving the position scroller keeps it and shifts both ends by
    // the same amount.
    const int32_t spanne = c.SichtBalken + c.FreiRechts;
    if (i == 0) {
        const WPSatz& w = WPTabelle.at(static_cast<std::size_t>(c.WP));
        // For tick charts the capacity is converted from ticks into bars, as the offsets count
        // bars.
        const double kap = c.Verdichtung < 1 ? static_cast<double>(RingZustand(c.Intervall, c.WP).Kapazitaet)
                                             : static_cast<double>(w.TickKapazitaet) / c.Verdichtung;
        // At 75 percent of 1000 bars the view ends 250 bars back: with 200 visible bars FreiRechts
        // becomes -250 and SichtBalken 450.
        const double zurueck = (100 - q) * kap / 100;
        c.FreiRechts = core::CLng(-zurueck);
        c.SichtBalken = core::CLng(zurueck + spanne);
    } else {
        const double neu = static_cast<double>(q) * q;
        // Zooming holds the centre of the view. From 450 to 250 bars back the centre is 350; a
        // scroller at 10 asks for 100 bars and gives 400 to 300 back. If half the new width
        // exceeds the centre, r is 0 and the view ends at the newest bar.
        const double mitte = (c.SichtBalken - c.FreiRechts) / 2.0;
        const double r = std::min(0.0, neu / 2 - mitte);
        c.SichtBalken = core::CLng(neu - r);
        c.FreiRechts = core::CLng(r);
    }
    c.Bauart = 0;
    chart_auffrischen(c.WP, n);
    if (i == 0 && c.SichtBalken + c.FreiRechts != spanne) c.FreiRechts = core::CLng(static_cast<double>(spanne) + c.FreiRechts);
}

void naechstes_intervall(int16_t n, int16_t knopf)
{
    if (n < 1 || n > kChartFensterMax) return;
    ChartSatz& c = rec(n);
    const bool links = knopf == 1;
    if (c.Verdichtung > 0) {
        // Ticks per bar double up to 100 and halve down to 1: 60 goes to 100, 8 goes back to 4.
        if (links) setze_verdichtung(n, static_cast<int16_t>(std::min<int>(100, 2 * c.Verdichtung)));
        else setze_verdichtung(n, std::max<int16_t>(1, core::CInt(c.Verdichtung / 2.0)));
    } else {
        // The left button runs in a circle, 1, 2, 3 and back to 1, while the other steps down and
        // stops at 1. In developer mode a step below 1 sets Verdichtung to -1.
        if (links) c.Intervall = static_cast<int16_t>(c.Intervall % 3 + 1);
        else {
            c.Intervall = static_cast<int16_t>(c.Intervall - 1);
            if (c.Intervall < 1) {
                c.Intervall = 1;
                if (Entwicklermodus[0] != 0) c.Verdichtung = -1;
            }
        }
        // The minutes depend on the interval just chosen and are read again, since the caption and
        // the build use them.
        if (c.WP != 0) c.IntervallMinuten = core::CInt(RingZustand(c.Intervall, c.WP).IntervallMinuten);
    }
    c.Bauart = 0;
    chart_auffrischen(c.WP, n);
}

void ChartBildKlick(int16_t flags, int16_t n, int32_t x, float yRel)
{
    // Turns the position into a field number: 70 pixels less the margin of 2, divided by 16, give
    // field 4.
    const int16_t k = static_cast<int16_t>(std::floor((static_cast<double>(x) / tpp() - 2) / 16));
    if (yRel < -1 || yRel > 1.6f) return;
    const bool links = (flags & 1) != 0;
    const bool rechts = (flags & 2) != 0;
    ChartSatz& c = rec(n);
    // The form may be missing, so it is checked before use; the changes to the record are made
    // regardless.
    Chart1* form = ChartForm.at(static_cast<std::size_t>(n));
    switch (k) {
    case 4:
        if (links) setze_zmodus(6);
        else if (rechts && form) {
            form->Image1->move(0, 0);
            form->Picture1->move(0, form->Image1->height());
        }
        return;
    case 5:
        c.Infofenster = 0;
        if (form) {
            form->Picture1->hide();
            form->Image1->hide();
        }
        return;
    case 6:
        // An external chart has no intervals to step through, so its folder is checked and the
        // chart rebuilt instead.
        if (c.WP != 0 && WPTabelle.at(static_cast<std::size_t>(c.WP)).Art == wpart::Extern) {
            pruefe_chartordner(n);
            c.Bauart = 0;
            chart_auffrischen(c.WP, n);
        } else {
            naechstes_intervall(n, links ? 1 : 2);
        }
        return;
    default:
        break;
    }
    if ((k == 0 || k == 1) && rechts) {
        // The scroll step dialog belongs to the chart add-ons.
        menue_ziele::Rufe("EditScrollSteps");
        return;
    }
    double modus = k;
    // The remaining fields pass their number on as the mode of the range change.
    chart_bereich_var(n, modus, flags);
}

// The cycle runs AUS, MAN, AUTO, TEST and back to AUS. An unknown caption also leads to AUS with
// mode 0, so a doubtful state ends switched off.
HandelsModus NaechsterHandelsModus(const std::string& caption)
{
    if (caption == "AUS") return {"MAN", 192, 192, 255, 1};
    if (caption == "MAN") return {"AUTO", 0, 255, 0, 2};
    if (caption == "AUTO") return {"TEST", 255, 192, 128, 3};
    return {"AUS", 255, 128, 128, 0};
}

// The left button widens by 2 and jumps to -1 beyond 10: from -1 it runs 1, 3, 5, 7, 9 and back to
// -1. The other button narrows by 1 down to -1 and then starts again at 10.
int16_t NaechsteLinealBreite(int16_t breite, bool links)
{
    if (links) {
        const int16_t neu = static_cast<int16_t>(breite + 2);
        return neu > 10 ? int16_t(-1) : neu;
    }
    return breite < 0 ? int16_t(10) : static_cast<int16_t>(breite - 1);
}

}  // namespace tix

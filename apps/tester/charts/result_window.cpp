/*
 * Builds the chart, zoom, single-trade and list windows of a backtest and ties their mouse,
 * buttons and timers to the drawing routines and the model. A Bildflaeche keeps its picture in an
 * image surface, copies it to the screen when painting and passes the mouse in scale coordinates
 * to callbacks set by its window. Redraws asked for by resizing or buttons go through a one-shot
 * timer, so several requests in a row end in one drawing. Ergebnisfenster creates the windows on
 * demand, puts itself in place of the frame's neighbours while it lives, and clears its pointers
 * when a window is destroyed.
 */
#include "apps/tester/backtest/result_list.h"
#include "apps/tester/charts/chart_drawing.h"
#include "apps/tester/charts/chart_windows_logic.h"
#include "apps/tester/charts/result_windows.h"
#include "apps/tester/frame/printer_font.h"
#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_dialogs.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "platform/surface/image_surface.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace trev {

using platform::surface::Rgb;

namespace {

// The bits add up, so left and right held together give 3, which equals neither kLinks nor kRechts
// in ChartMaus's comparisons.
int rw_knopf(Qt::MouseButtons b)
{
    int k = 0;
    if (b & Qt::LeftButton) k |= kLinks;
    if (b & Qt::RightButton) k |= kRechts;
    if (b & Qt::MiddleButton) k |= kMitte;
    return k;
}

// The button is owned by eltern through Qt's parent relation; its width follows the text but does
// not fall below 28.
QPushButton* rw_knopf(QWidget* eltern, const char* text, const char* tipp = nullptr)
{
    auto* b = new QPushButton(QString::fromUtf8(text), eltern);
    if (tipp) b->setToolTip(QString::fromUtf8(tipp));
    b->setFixedSize(b->sizeHint().width() < 28 ? 28 : b->sizeHint().width(), 22);
    return b;
}

// ChartMaus returns an empty text when nothing is to change, so the caption keeps its last
// read-out.
void rw_caption(QWidget* w, const std::string& text)
{
    if (!text.empty()) w->setWindowTitle(QString::fromStdString(text));
}

// A chart printout as the chart and zoom windows make it: the frame and title box on the page,
// the two title lines, the chart itself drawn with the page, the job ended.
void rw_drucke(TesterModel& m, const std::function<void(Bild&)>& zeichnen, Bild& bild, const std::string& zeile1,
               const std::string& zeile2, bool untereTitel)
{
    // Without a print output or page the routine ends before DruckAktiv is touched, and the screen
    // picture stays as it is.
    Druckausgabe* a = AktuelleDruckausgabe();
    platform::surface::Surface* seite = a ? a->seite() : nullptr;
    if (!seite) return;
    // Must be set before the chart is drawn, because the drawing repeats its steps on the page
    // only while this is set.
    m.bt.DruckAktiv = -1;
    const platform::surface::Font vorher = seite->GetFont();
    platform::surface::Font arial = vorher;
    arial.name = "Arial";
    arial.size = 12;
    seite->SetFont(arial);
    core::Quiet([&] {
        DruckRahmen(*seite, 0, 100, 100, 0);
        seite->SetDrawWidth(untereTitel ? seite->DrawWidth() : 5);
        seite->Line(0, 100, 100, 110, seite->ForeColor(), platform::surface::LineForm::Box);
        if (!untereTitel) seite->SetDrawWidth(1);
        const double h = seite->TextHeight("1") * (seite->ScaleHeight() < 0 ? -1 : 1);
        auto zentriert = [&](const std::string& t, double y) {
            // Starting half the text width left of 50 centres the line on the page scale, which
            // runs from 0 to 100.
            seite->SetCurrentX(50 - seite->TextWidth(t) / 2);
            seite->SetCurrentY(y);
            seite->Print(t);
        };
        if (untereTitel) {
            zentriert(zeile1, 110 - h);
            zentriert(zeile2, 110 - 2 * h);
        } else {
            zentriert(zeile1, 110 + h);
            zentriert(zeile2, 110 + 2 * h);
        }
    });
    // The title font goes back before the chart is drawn, so Arial 12 does not reach the chart's
    // own labels.
    seite->SetFont(vorher);
    // The callback runs twice: first with the page attached, then, after the job has ended and
    // DruckAktiv is 0, without it, so the second run renews the screen picture alone.
    bild.drucker = seite;
    zeichnen(bild);
    bild.drucker = nullptr;
    DruckEnde(m, m.einst.Druckfix);
    m.bt.DruckAktiv = 0;
    zeichnen(bild);
}

}  // namespace

// ---- Bildflaeche

Bildflaeche::Bildflaeche(QWidget* parent) : QWidget(parent), flaeche_(std::make_unique<platform::surface::ImageSurface>(400, 300))
{
    // Without tracking, Qt reports moves only while a button is held, and neither cross-hair nor
    // read-out would follow the free mouse.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // Tells Qt not to clear the background before painting; paintEvent covers the widget with an
    // image of the same size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// A later picture at the same place must not read this one's price scale.
Bildflaeche::~Bildflaeche() { Chartstatus().Preisskalen.erase(flaeche_.get()); }

void Bildflaeche::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, flaeche_->Image());
}

void Bildflaeche::resizeEvent(QResizeEvent*)
{
    // An empty size is not passed on to the surface, and no redraw is asked for.
    if (width() < 1 || height() < 1) return;
    flaeche_->Resize(width(), height());
    if (groesse) groesse();
}

void Bildflaeche::mousePressEvent(QMouseEvent* e)
{
    if (gedrueckt)
        gedrueckt(rw_knopf(e->button()), static_cast<float>(flaeche_->ToUserX(e->position().x())),
                  static_cast<float>(flaeche_->ToUserY(e->position().y())));
    // The callbacks draw on the image surface, not on the widget, so the widget has to be told to
    // copy it again.
    update();
}

// In the zoom window the callback closes the window that holds this widget. The update() after it
// still meets a living object, because Qt's WA_DeleteOnClose deletes later, from the event loop.
void Bildflaeche::mouseReleaseEvent(QMouseEvent* e)
{
    if (losgelassen)
        losgelassen(rw_knopf(e->button()), static_cast<float>(flaeche_->ToUserX(e->position().x())),
                    static_cast<float>(flaeche_->ToUserY(e->position().y())));
    update();
}

// A move event has no button of its own, so buttons(), the set held down, is used here where press
// and release use button().
void Bildflaeche::mouseMoveEvent(QMouseEvent* e)
{
    if (bewegt)
        bewegt(rw_knopf(e->buttons()), static_cast<float>(flaeche_->ToUserX(e->position().x())),
               static_cast<float>(flaeche_->ToUserY(e->position().y())));
    update();
}

// ---- P_Chart

P_Chart::P_Chart(TesterModel& m, Nachbarn& n, std::function<void()> zoomOeffnen) : m_(m), n_(n)
{
    setObjectName("P_Chart");
    // Until the mouse shows a read-out the caption says what the window holds.
    setWindowTitle("Backtest-Chart");
    FormFarben(this, m);
    Picture1 = new Bildflaeche(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Picture1);
    // The buttons are children of the picture and lie on top of it, so they take no room in the
    // layout.
    Command1 = rw_knopf(Picture1, "&P", "Drucken");
    Command2 = rw_knopf(Picture1, "&?", "Hilfe");
    Command2->move(Command1->width(), 0);
    Timer1 = new QTimer(this);
    // Starting a running timer restarts it, so a burst of resizes leads to one drawing, made at
    // the final size once the event loop is reached.
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    maus_ = std::make_unique<ChartMaus>(m, Picture1->flaeche());
    connect(Timer1, &QTimer::timeout, this, [this] { zeichne(); });
    connect(Command1, &QPushButton::clicked, this, [this] { drucke(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Hilfe(m_, 14); });
    // While a load is running a resize does not start a drawing from the half-filled data.
    Picture1->groesse = [this] {
        if (m_.LadeLaeuft == 0) Timer1->start();
    };
    Picture1->gedrueckt = [this](int k, float x, float y) { maus_->gedrueckt(k, x, y); };
    Picture1->bewegt = [this](int k, float x, float y) { rw_caption(this, maus_->bewegt(k, x, y)); };
    Picture1->losgelassen = [this, zoomOeffnen = std::move(zoomOeffnen)](int k, float x, float y) {
        // A right release asks for a redraw, a left drag to the right asks for the zoom; by then
        // losgelassen has already stored ZoomVon and ZoomBis.
        const ChartMaus::Folge f = maus_->losgelassen(k, x, y);
        if (f == ChartMaus::Folge::neuZeichnen) zeichne();
        else if (f == ChartMaus::Folge::zoom && zoomOeffnen) zoomOeffnen();
    };
    m_.ChartOffen = 1;
    Timer1->start();
}

P_Chart::~P_Chart() { m_.ChartOffen = 0; }

Bild P_Chart::bild()
{
    Bild b;
    b.flaeche = &Picture1->flaeche();
    // In an MDI area the parent is the frame around the chart, and a hidden frame hides the chart
    // too. Without a parent this does nothing.
    b.zeigen = [this] {
        if (parentWidget() && !parentWidget()->isVisible()) parentWidget()->show();
    };
    return b;
}

void P_Chart::zeichne()
{
    // This call does the work of a pending timer, so the timer is stopped to avoid drawing twice.
    Timer1->stop();
    // The new picture contains no cross. Were the old point kept, the next kreuzWeg would invert
    // its lines and leave them standing instead of erasing them.
    m_.Fadenkreuz = {0, 0};
    Bild b = bild();
    ZeichneAlles(m_, b, m_.VonBar, m_.BisBar - m_.VonBar + 1, m_.ErgebnisImChart, 0);
    Picture1->update();
}

void P_Chart::neu()
{
    // Skipped during a load and while Anordnung is above 0; zeichne itself has no such check, so
    // direct callers draw in any case.
    if (m_.Anordnung > 0 || m_.LadeLaeuft != 0) return;
    zeichne();
}

void P_Chart::drucke()
{
    std::string z1 = n_.liste ? n_.liste->zeileText(0) : std::string();
    std::string z2 = n_.liste ? n_.liste->zeileText(1) : std::string();
    if (z1.empty()) z1 = DruckTitel(m_, m_.Systemliste.text, m_.Kursliste.text);
    if (z2.empty()) z2 = std::string(20, '-');
    Bild b = bild();
    // Runs for the page and again for the screen, so it reads the range from the model at each
    // run.
    rw_drucke(m_, [this](Bild& x) {
        ZeichneAlles(m_, x, m_.VonBar, m_.BisBar - m_.VonBar + 1, m_.ErgebnisImChart, 0);
        Picture1->update();
    }, b, z1, z2, false);
}

void P_Chart::keyPressEvent(QKeyEvent* e)
{
    // Keys that produce no text, such as the arrows, are dropped; the others go on to the program
    // as upper-case character codes.
    if (e->key() == Qt::Key_F1) Hilfe(m_, 14);
    else if (!e->text().isEmpty()) ProgrammTaste(static_cast<int16_t>(e->text().toUpper().at(0).unicode()));
}

// ---- zoom

Zoomfenster::Zoomfenster(TesterModel& m, Nachbarn& n, std::function<void()> chartNeu)
    : m_(m), n_(n), chartNeu_(std::move(chartNeu))
{
    setObjectName("zoom");
    setWindowTitle("ZOOM");
    FormFarben(this, m);
    Picture1 = new Bildflaeche(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Picture1);
    auto* drucken = rw_knopf(Picture1, "&P", "Drucken");
    auto* hilfe = rw_knopf(Picture1, "&?", "Hilfe");
    auto* zurueck = rw_knopf(Picture1, "<", "zurück");
    auto* vor = rw_knopf(Picture1, ">", "vor");
    auto* bereich = rw_knopf(Picture1, "&B", "Bereich übernehmen");
    int x = 0;
    // Lines the buttons up along the top edge: the next one starts where the widths so far end.
    for (QPushButton* b : {drucken, hilfe, zurueck, vor, bereich}) {
        b->move(x, 0);
        x += b->width();
    }
    platform::surface::Font f;
    f.name = "ARIAL";
    f.size = 8;
    Picture1->flaeche().SetFont(f);
    // Remembered so that the destructor can undo a change of this setting made while the zoom
    // window was open.
    pfeileVorher_ = m_.einst.PfeileAnzeigen;
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { zeichne(); });
    connect(drucken, &QPushButton::clicked, this, [this] { drucke(); });
    connect(hilfe, &QPushButton::clicked, this, [this] { Hilfe(m_, 19); });
    connect(zurueck, &QPushButton::clicked, this, [this] {
        ZoomSchritt(m_, false);
        Timer1->start();
    });
    connect(vor, &QPushButton::clicked, this, [this] {
        ZoomSchritt(m_, true);
        Timer1->start();
    });
    connect(bereich, &QPushButton::clicked, this, [this] { uebernehmen(); });
    Picture1->groesse = [this] { Timer1->start(); };
    // Releasing any mouse button over the picture closes the zoom window, through its frame; with
    // no parent widget it stays open.
    Picture1->losgelassen = [this](int, float, float) {
        if (parentWidget()) parentWidget()->close();
    };
    // The zoom keeps its own cross in kreuz_ and kreuzDa_ and leaves the model's Fadenkreuz to the
    // backtest chart. The old lines are inverted a second time, which erases them, before the new
    // ones are drawn.
    Picture1->bewegt = [this](int, float x, float y) {
        platform::surface::Surface& s = Picture1->flaeche();
        const double oben = std::max(s.ScaleTop(), s.ScaleTop() + s.ScaleHeight());
        const double unten = std::min(s.ScaleTop(), s.ScaleTop() + s.ScaleHeight());
        s.SetDrawMode(platform::surface::DrawMode::Invert);
        auto kreuz = [&](float kx, float ky) {
            s.Line(s.ScaleLeft(), ky, s.ScaleLeft() + s.ScaleWidth(), ky, Rgb(0, 0, 0));
            s.Line(kx, oben, kx, unten, Rgb(0, 0, 0));
        };
        if (kreuzDa_) kreuz(kreuz_[0], kreuz_[1]);
        kreuz(x, y);
        kreuzDa_ = true;
        kreuz_ = {x, y};
        s.SetDrawMode(platform::surface::DrawMode::CopyPen);
        // Preiswert converts y from the scale of the pane drawn last into a price, so ZoomAnzeige
        // receives a price and not a position.
        rw_caption(this, ZoomAnzeige(m_, x, Preiswert(s, y)));
    };
    m_.ZoomOffen = 1;
    Timer1->start();
}

Zoomfenster::~Zoomfenster()
{
    m_.ZoomOffen = 0;
    m_.einst.PfeileAnzeigen = pfeileVorher_;
}

void Zoomfenster::zeichne()
{
    Timer1->stop();
    Bild b;
    b.flaeche = &Picture1->flaeche();
    ZeichneAlles(m_, b, m_.ZoomVon, m_.ZoomBis - m_.ZoomVon + 1, m_.ErgebnisImChart, 0);
    // Drawing has wiped the cross; with the flag still set, the next move would draw the old cross
    // instead of removing it.
    kreuzDa_ = false;
    Picture1->update();
}

void Zoomfenster::drucke()
{
    // Unlike the chart window, empty list rows are not replaced here, so the title lines may stay
    // blank.
    const std::string z1 = n_.liste ? n_.liste->zeileText(0) : std::string();
    const std::string z2 = n_.liste ? n_.liste->zeileText(1) : std::string();
    Bild b;
    b.flaeche = &Picture1->flaeche();
    rw_drucke(m_, [this](Bild& x) {
        ZeichneAlles(m_, x, m_.ZoomVon, m_.ZoomBis - m_.ZoomVon + 1, m_.ErgebnisImChart, 0);
        Picture1->update();
    }, b, z1, z2, true);
}

void Zoomfenster::uebernehmen()
{
    // Any answer but Yes leaves the range, the results and the zoom window as they are.
    if (tix::Frage("Soll der gezoomte Bereich für die weiteren Berechnungen übernommen werden") != tix::kAntwortJa) return;
    n_.optimierer->setzeStopflag(0);
    // The order matters: the model takes the new range first, so that those told by melde and the
    // chart redraw already read the new VonBar and BisBar. After that the results of the old range
    // are closed, and this window goes last.
    ZoomUebernehmen(m_);
    m_.melde(Aenderung::Bereich);
    if (chartNeu_) chartNeu_();
    m_.FadenkreuzAussetzen = 1;
    n_.SchliesseErgebnisse(1);
    if (parentWidget()) parentWidget()->close();
}

// ---- LPic

LPic::LPic(TesterModel& m, Nachbarn& n) : m_(m), n_(n)
{
    setObjectName("LPic");
    // Until the mouse shows a read-out the caption says what the window holds.
    setWindowTitle("Trade-Ansicht");
    FormFarben(this, m);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new QHBoxLayout;
    auto* plus = rw_knopf(this, "&+");
    auto* minus = rw_knopf(this, "&-");
    auto* drucken = rw_knopf(this, "&Drucken");
    auto* hilfe = rw_knopf(this, "&?");
    for (QPushButton* b : {plus, minus, drucken, hilfe}) leiste->addWidget(b);
    leiste->addStretch();
    l->addLayout(leiste);
    Picture1 = new Bildflaeche(this);
    l->addWidget(Picture1);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { zeichne(); });
    connect(plus, &QPushButton::clicked, this, [this] {
        BildBreiteAendern(m_, true);
        Timer1->start();
    });
    connect(minus, &QPushButton::clicked, this, [this] {
        BildBreiteAendern(m_, false);
        Timer1->start();
    });
    connect(drucken, &QPushButton::clicked, this, [this] {
        // Printing is an ordinary redraw with this flag set, which makes zeichne attach the
        // printer page. It has to be cleared afterwards, or the next resize would draw on the page
        // as well.
        m_.bt.DruckAktiv = -1;
        zeichne();
        m_.bt.DruckAktiv = 0;
    });
    connect(hilfe, &QPushButton::clicked, this, [this] { Hilfe(m_, 10); });
    Picture1->groesse = [this] { Timer1->start(); };
    Picture1->bewegt = [this](int, float x, float y) {
        core::Quiet([&] {
            // Place 1 is the first bar shown: with erster_ at 175, x = 26.4 reads as bar 200.
            rw_caption(this, core::Str(static_cast<int32_t>(std::floor(x)) + erster_ - 1) + " " +
                                 ZeitKurz(m_.kurse.BarZeitText(core::CLng(erster_ + x - 1))) +
                                 core::Str(Preiswert(Picture1->flaeche(), y)));
        });
    };
    // A newly opened trade view starts at 50 bars; while it stays open, the plus and minus buttons
    // and the clipping in TradeAusschnitt change this value.
    m_.TradefensterBreite = 50;
    // No timer is started here, because the drawing needs the list row in Tag.
    // Ergebnisfenster::zeigeTrade sets Tag and then starts the timer.
    m_.FensterOffen[0] = 1;
}

LPic::~LPic() { m_.FensterOffen[0] = 0; }

void LPic::zeichne()
{
    Timer1->stop();
    const Tradeausschnitt t = TradeAusschnitt(m_, Tag);
    // Kept for the mouse read-out, which must count from the first bar of the picture really
    // shown.
    erster_ = t.erster;
    Bild b;
    b.flaeche = &Picture1->flaeche();
    if (m_.bt.DruckAktiv != 0) {
        if (Druckausgabe* a = AktuelleDruckausgabe()) b.drucker = a->seite();
    }
    ZeichneAlles(m_, b, t.erster, t.anzahl, 0, 1);
    platform::surface::Surface& s = Picture1->flaeche();
    // A grey vertical line marks the trade's bar: bar 200 in a view starting at 175 stands at x =
    // 26. It is drawn after the chart so that it is not painted over, and on the screen surface
    // only.
    s.Line(t.bar - t.erster + 1, s.ScaleTop(), t.bar - t.erster + 1, s.ScaleTop() + s.ScaleHeight(), 0xA0A0A0);
    Picture1->update();
}

// ---- PListe

PListe::PListe(TesterModel& m, Nachbarn& n, std::function<void(const std::string&)> tradeZeigen) : m_(m), n_(n)
{
    setObjectName("PListe");
    setWindowTitle("Liste");
    FormFarben(this, m);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new QHBoxLayout;
    Command1 = rw_knopf(this, "&Drucken");
    Command2 = rw_knopf(this, "&-> Datei");
    Command3 = rw_knopf(this, "Datei <-");
    auto* hilfe = rw_knopf(this, "&?");
    Command5 = rw_knopf(this, "&Mischen");
    for (QPushButton* b : {Command1, Command2, Command3, hilfe, Command5}) leiste->addWidget(b);
    leiste->addStretch();
    l->addLayout(leiste);
    List1 = new QListWidget(this);
    QFont f("Courier New");
    f.setPointSizeF(8.25);
    // If Courier New is not installed, the hint makes Qt choose another fixed-width font, so the
    // columns of the rows still line up.
    f.setStyleHint(QFont::Monospace);
    List1->setFont(f);
    l->addWidget(List1);
    connect(Command1, &QPushButton::clicked, this, [this] { drucken(); });
    connect(Command2, &QPushButton::clicked, this, [this] { speichern(); });
    connect(Command3, &QPushButton::clicked, this, [this] { oeffnen(); });
    connect(hilfe, &QPushButton::clicked, this, [this] { Hilfe(m_, 16); });
    connect(Command5, &QPushButton::clicked, this, [this] { mischen(); });
    connect(List1, &QListWidget::itemClicked, this, [tradeZeigen = std::move(tradeZeigen)](QListWidgetItem* i) {
        const std::string z = i->text().toStdString();
        // The test is case-sensitive; a click on a row with neither word, such as a title row,
        // opens nothing.
        if ((z.find("SHORT") != std::string::npos || z.find("LONG") != std::string::npos) && tradeZeigen) tradeZeigen(z);
    });
    m_.FensterOffen[1] = 1;
}

PListe::~PListe() { m_.FensterOffen[1] = 0; }

// A list is filled in three steps: beginnen empties and hides it, zeile appends the rows, fertig
// shows it. Hiding it saves repainting for each added row, and without fertig it would stay
// invisible.
void PListe::beginnen()
{
    setWindowTitle("Liste wird erzeugt...");
    repaint();
    List1->clear();
    List1->hide();
}

void PListe::zeile(const std::string& text) { List1->addItem(QString::fromStdString(text)); }

void PListe::fertig()
{
    // Turns the button back on that mischen switches off, since the rows are new.
    Command5->setEnabled(true);
    setWindowTitle("Liste");
    List1->show();
}

void PListe::setzeZeile(int zeile, const std::string& text)
{
    // QListWidget returns null for a row outside the list, so setting such a row has no effect.
    if (QListWidgetItem* i = List1->item(zeile)) i->setText(QString::fromStdString(text));
}

std::string PListe::zeileText(int zeile) const
{
    // A missing row reads as empty text, just like an empty one; the chart's print title relies on
    // this for its fallback.
    const QListWidgetItem* i = List1->item(zeile);
    return i ? i->text().toStdString() : std::string();
}

void PListe::bedienbar(bool an)
{
    // The help button is left out and stays usable.
    for (QPushButton* b : {Command1, Command2, Command3, Command5}) b->setEnabled(an);
}

std::vector<std::string> PListe::zeilen() const
{
    std::vector<std::string> z;
    for (int i = 0; i < List1->count(); ++i) z.push_back(List1->item(i)->text().toStdString());
    return z;
}

void PListe::drucken()
{
    // The suggested answer is the row count, so accepting it covers the whole list.
    const std::string antwort = tix::EingabeBox("Drucken bis Zeile", "Drucken", core::Str(static_cast<int32_t>(List1->count())));
    // A refused line count is named and prints nothing.
    int32_t bis = 0;
    if (!tix::ZahlFeld("Drucken bis Zeile", antwort, core::zahlbereich::Int32, bis) || bis == 0) return;
    const Sanduhr sanduhr;
    DruckerFontSetzen(m_);
    const std::vector<std::string> z = Drucklinien(zeilen(), bis);
    if (Druckausgabe* a = AktuelleDruckausgabe())
        for (const auto& x : z) a->zeile(x);
    DruckEnde(m_, m_.einst.Druckfix);
}

void PListe::speichern()
{
    const std::string vorschlag = ErgebnisdateiVorschlag(m_.AktSystem.Kuerzel, m_.kurse.KursdateiName);
    const std::string datei = DateiWahl("Name der Ergebnisdatei  (" + vorschlag + ")", "", "Ergebnisdateien|*.er*", vorschlag, true);
    // An empty name means that no file was chosen, and nothing is written.
    if (datei.empty()) return;
    core::Quiet([&] { core::WriteLines(datei, zeilen()); });
}

void PListe::oeffnen()
{
    const std::string datei = DateiWahl("Bitte Datei auswählen", "", "Ergebnisdateien|*.er*|Alle Dateien|*.*", "");
    // Existiert reports a file that is there with -1, so a plain truth test would not say what is
    // meant here.
    if (!datei.empty() && Existiert(datei) == -1) n_.zeigeText(datei);
}

void PListe::mischen()
{
    const Sanduhr sanduhr;
    // Stays disabled after mixing until fertig closes a newly built list, so the same rows are not
    // mixed twice.
    Command5->setEnabled(false);
    // The rows are copied out before the list is cleared; the mixed result replaces them while the
    // widget is hidden.
    const std::vector<std::string> neu = MischeListe(zeilen());
    List1->hide();
    List1->clear();
    for (const auto& z : neu) List1->addItem(QString::fromStdString(z));
    List1->show();
}

// ---- Ergebnisfenster

Ergebnisfenster::Ergebnisfenster(TesterModel& m, Nachbarn& n, QMdiArea* mdi) : m_(m), n_(n), mdi_(mdi)
{
    // The previous neighbours are saved before being replaced, because the destructor has to hand
    // them back.
    chartVorher_ = n_.chart;
    listeVorher_ = n_.liste;
    schliessenVorher_ = n_.SchliesseErgebnisse;
    n_.chart = this;
    n_.liste = &listenweg_;
    // The lambda holds this object's address, so it must not stay in n_ beyond this object's life.
    n_.SchliesseErgebnisse = [this](int16_t modus) { schliesse(modus); };
}

Ergebnisfenster::~Ergebnisfenster()
{
    // The frame keeps calling its neighbours: give it back the ones it had.
    if (n_.chart == this) n_.chart = chartVorher_;
    if (n_.liste == &listenweg_) n_.liste = listeVorher_;
    // Chart and list are put back only if they still point here. A std::function cannot be
    // compared with another, so this one is put back without a test.
    n_.SchliesseErgebnisse = schliessenVorher_;
}

// Returns the outermost widget, which is the one to be placed and closed: the MDI frame, or w
// itself without an MDI area. That widget carries WA_DeleteOnClose, so closing it also destroys
// the content.
QWidget* Ergebnisfenster::einhaengen(QWidget* w)
{
    if (!mdi_) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }
    QMdiSubWindow* s = mdi_->addSubWindow(w);
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->show();
    return s;
}

void Ergebnisfenster::rahmenZu(QWidget* w)
{
    if (mdi_ && w->parentWidget()) w->parentWidget()->close();
    else w->close();
}

bool Ergebnisfenster::offen() const { return chart_ != nullptr; }

void Ergebnisfenster::zeigen()
{
    if (!chart_) {
        chart_ = new P_Chart(m_, n_, [this] { oeffneZoom(); });
        // Windows delete themselves on closing, and this keeps chart_ from dangling. With
        // waechter_ as context the connection ends together with it, so a window that outlives
        // this object does not write into freed memory.
        QObject::connect(chart_, &QObject::destroyed, &waechter_, [this] { chart_ = nullptr; });
        QWidget* rahmen = einhaengen(chart_);
        const QSize innen = mdi_ ? mdi_->size() : QSize(1200, 800);
        // The chart gets the upper half: in an area of 1200 by 800 that is 1196 by 396.
        rahmen->setGeometry(0, 0, innen.width() - 4, innen.height() / 2 - 4);
    }
    chart_->window()->show();
    if (chart_->parentWidget()) chart_->parentWidget()->show();
}

void Ergebnisfenster::fadenkreuzLoeschen() { m_.Fadenkreuz = {0, 0}; }

void Ergebnisfenster::zeichne(int32_t von, int32_t anzahl, int16_t mitErgebnis)
{
    // A drawing asked for from outside opens the chart window first if there is none.
    if (!chart_) zeigen();
    Bild b = chart_->bild();
    ZeichneAlles(m_, b, von, anzahl, mitErgebnis, 0);
    chart_->Picture1->update();
    // Lets the next mouse move in ChartMaus give its text without touching the cross.
    m_.FadenkreuzAussetzen = 1;
}

void Ergebnisfenster::neu()
{
    if (chart_) chart_->neu();
}

void Ergebnisfenster::anordnen(int32_t links, int32_t oben, int32_t breite, int32_t hoehe)
{
    // The measures are divided by 15 to get Qt's: a width of 9000 becomes 600. Without an MDI
    // frame there is no parent, and the call has no effect.
    if (chart_ && chart_->parentWidget()) chart_->parentWidget()->setGeometry(links / 15, oben / 15, breite / 15, hoehe / 15);
}

void Ergebnisfenster::listeAnordnen(int32_t links, int32_t oben, int32_t breite, int32_t hoehe)
{
    // Stored even when no list is open, so that liste() can use the position when it creates the
    // window later.
    listenLage_ = {links, oben, breite, hoehe};
    if (liste_ && liste_->parentWidget()) liste_->parentWidget()->setGeometry(links / 15, oben / 15, breite / 15, hoehe / 15);
}

PListe* Ergebnisfenster::liste()
{
    if (!liste_) {
        liste_ = new PListe(m_, n_, [this](const std::string& z) { zeigeTrade(z); });
        QObject::connect(liste_, &QObject::destroyed, &waechter_, [this] { liste_ = nullptr; });
        QWidget* rahmen = einhaengen(liste_);
        const QSize innen = mdi_ ? mdi_->size() : QSize(1200, 800);
        // A width of 0 means that no position has been given yet; the list then takes the lower
        // left quarter.
        if (listenLage_[2] > 0) rahmen->setGeometry(listenLage_[0] / 15, listenLage_[1] / 15, listenLage_[2] / 15, listenLage_[3] / 15);
        else rahmen->setGeometry(0, innen.height() / 2, innen.width() / 2 - 4, innen.height() / 2 - 4);
    }
    return liste_;
}

void Ergebnisfenster::oeffneZoom()
{
    // Closing deletes the old zoom window later, so for a short time it exists beside the new one.
    if (zoom_) rahmenZu(zoom_);
    zoom_ = new Zoomfenster(m_, n_, [this] {
        // The chart may have been closed while the zoom was open; then there is nothing to redraw.
        if (chart_) {
            m_.Fadenkreuz = {0, 0};
            Bild b = chart_->bild();
            ZeichneAlles(m_, b, m_.VonBar, m_.BisBar - m_.VonBar + 1, m_.ErgebnisImChart, 0);
            chart_->Picture1->update();
        }
    });
    Zoomfenster* z = zoom_;
    QObject::connect(z, &QObject::destroyed, &waechter_, [this, z] {
        // The old zoom window can be destroyed after zoom_ already points to its successor.
        // Comparing with z keeps that late signal from clearing the new pointer.
        if (zoom_ == z) zoom_ = nullptr;
    });
    QWidget* rahmen = einhaengen(z);
    if (mdi_) rahmen->setGeometry(0, 0, mdi_->width(), mdi_->height());
}

void Ergebnisfenster::zeigeTrade(const std::string& zeile)
{
    // An open trade view is reused: a click on another trade only swaps the row and redraws,
    // keeping the current width.
    if (!lpic_) {
        lpic_ = new LPic(m_, n_);
        QObject::connect(lpic_, &QObject::destroyed, &waechter_, [this] { lpic_ = nullptr; });
        QWidget* rahmen = einhaengen(lpic_);
        const QSize innen = mdi_ ? mdi_->size() : QSize(1200, 800);
        rahmen->setGeometry(innen.width() / 2, innen.height() / 2, innen.width() / 2 - 4, innen.height() / 2 - 4);
    }
    lpic_->Tag = zeile;
    lpic_->Timer1->start();
}

void Ergebnisfenster::schliesse(int16_t modus)
{
    // Modes other than 1 are accepted and close nothing.
    if (modus != 1) return;
    core::Quiet([&] {
        if (m_.FensterOffen[0] != 0 && lpic_) rahmenZu(lpic_);
        if (m_.FensterOffen[1] != 0 && liste_) rahmenZu(liste_);
        // An open optimiser window stays open; its results are emptied and its settings row is
        // written anew from the model, which by then holds the new range.
        if (n_.optimierer->offen()) {
            n_.optimierer->ergebnisseLeeren();
            n_.optimierer->einstellZeile(EinstellZeile(m_));
        }
        if (m_.DiagrammOffen != 0) n_.optimierer->diagrammSchliessen();
    });
}

}  // namespace trev

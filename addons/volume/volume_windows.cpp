/*
 * Builds the bar and polar data from a finished histogram and runs the up to five windows that
 * show them. The functions set by RegistriereVolumenFenster fetch or create the window in formen;
 * diagramme then builds the data, hands it to the va_graph_hooks or to a text label, and lays the
 * window out last. Placement lives in VaParameter, which a window reads on creation and writes
 * back on moving and closing. Timer1 closes the circle by calling va_fenster for the window's
 * number again.
 */
#include "addons/volume/volume_windows.h"
#include "charts/windows/window_arrangement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "addons/volume/volume_analysis.h"
#include "charts/settings/window_settings.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"
#include "data/securities/wp_satz.h"
#include "formulas/windows/volume_parameters.h"
#include "core/main_window_face.h"

namespace tix {

namespace {
// Stored and computed places are in fifteenths of a pixel: measured pixels are multiplied by this,
// 800 becoming 12000, and divided again before a widget is placed.
constexpr int kTpp = 15;
std::string wp_name(int16_t wp)
{
    if (wp < 1 || static_cast<size_t>(wp) >= WPTabelle.size()) return "";
    return core::RTrim(WPTabelle[static_cast<size_t>(wp)].Bezeichnung.substr(0, 20));
}
}  // namespace

VaBalkenGraph va_balkengraph(const VaHistogramm& h, const VaParamSatz& p, int16_t layout)
{
    VaBalkenGraph g;
    g.zoomAus = layout != 0;
    g.titel = wp_name(p.WP);
    g.untertitel = p.BereichText;
    // One entry for each bucket of the range, zeros where the histogram does not reach, so x and
    // the three y lists keep the same length.
    for (int32_t b = p.KlasseVon; b <= p.KlasseBis; ++b) {
        const bool da = !h.leer() && b >= h.von && b <= h.bis;
        const float v = da ? h[b].Volumen : 0.0f, t = da ? h[b].Handlungen : 0.0f;
        g.x.push_back(p.Step * static_cast<float>(b));
        g.y[0].push_back(v);
        // Trades go in negative while the quotient keeps its sign: volume 500 in 20 trades gives
        // 500, -20 and 25. Without trades the quotient is 0 instead of a division by zero.
        g.y[1].push_back(-t);
        g.y[2].push_back(t == 0 ? 0.0f : v / t);
    }
    if (p.LetzterKurs != 0) {
        const int32_t b = va_stufe(p.LetzterKurs, p.Step);
        const float v = !h.leer() && b >= h.von && b <= h.bis ? h[b].Volumen : 0.0f;
        const std::string s = core::Str(p.LetzterKurs);
        const std::string text = s.size() > 1 ? s.substr(1) : s;
        // Two marks at the exact last price, not at its bucket's price: one at the height of the
        // bucket's volume, one at zero. A LetzterKurs of 0 gives none.
        g.anmerkungen.push_back({p.LetzterKurs, v, text});
        g.anmerkungen.push_back({p.LetzterKurs, 0, text});
    }
    return g;
}

VaPolarGraph va_polargraph(const VaHistogramm& h, const VaParamSatz& p)
{
    VaPolarGraph g;
    g.titel = wp_name(p.WP);
    const int32_t spanne = p.KlasseBis - p.KlasseVon;
    // Both values are divisors below; if either is missing, only the title is returned.
    if (spanne < 1 || p.MaxVolumen == 0) return g;
    const float winkel = 360.0f / static_cast<float>(spanne);
    // Brings the volume to the trades' range so that both fit one radius: MaxTicks 50 and
    // MaxVolumen 2000 give 0.025, and a volume of 800 lands at 20.
    const float skala = static_cast<float>(p.MaxTicks) / static_cast<float>(p.MaxVolumen);
    g.maxR = static_cast<float>(p.MaxTicks);
    for (int32_t i = 0; i <= spanne; ++i) {
        const int32_t b = p.KlasseVon + i;
        const bool da = !h.leer() && b >= h.von && b <= h.bis;
        g.winkel.push_back(winkel * static_cast<float>(i));
        g.r[0].push_back(da ? skala * h[b].Volumen : 0.0f);
        g.r[1].push_back(da ? h[b].Handlungen : 0.0f);
    }
    float k = static_cast<float>(spanne) / 12.0f;
    if (k < 1) k = 1;
    // At most twelve labels go round: a span of 48 gives step 4 and labels at 0, 4 .. 44, where
    // the cap of 12 stops before 48, which would fall on the ray of 0. The lower bound of 1 keeps
    // the loop moving.
    const int32_t schritt = std::max<int32_t>(1, core::CLng(k));
    for (int32_t b = p.KlasseVon; b <= p.KlasseBis && g.beschriftungen.size() < 12; b += schritt) {
        g.beschriftungen.push_back(core::Str(p.Step * static_cast<float>(b)));
        g.beschriftungsWinkel.push_back(winkel * static_cast<float>(b - p.KlasseVon));
    }
    return g;
}

namespace va_graph_hooks {
// Empty until set from outside; the calls in VaForm1 test them first, so the windows also run
// without a graph.
std::function<void(QWidget*, const VaBalkenGraph&)> Balken;
std::function<void(QWidget*, const VaPolarGraph&)> Polar;
std::function<void(QWidget*)> ZoomZurueck;
std::function<void(QWidget*, int16_t)> Schrift;
}  // namespace va_graph_hooks

namespace {
// Index 0 stays unused. A closed window deletes itself and its QPointer turns null, so the next
// request makes a new one.
std::array<QPointer<VaForm1>, 6> formen;
}

VaForm1::VaForm1(int16_t nr, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("VaForm1");
    setWindowTitle("Volumenanalyse");
    setAttribute(Qt::WA_DeleteOnClose);
    Command3 = new QPushButton("&OK", this);
    Command2 = new QPushButton("Zoom zurück", this);
    Command1 = new QPushButton("Einstellen..", this);
    Pesgo1 = new QWidget(this);
    Pepso1 = new QWidget(this);
    for (QWidget* w : {Pesgo1, Pepso1}) {
        new QVBoxLayout(w);
        w->setAutoFillBackground(true);
    }
    Timer1 = new QTimer(this);
    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    // Load: the window's number (the one computed last when none is given) and its placement.
    GF_nr = nr != 0 ? nr : VaAktFenster;
    // Moves during placement must not be written back by moveEvent, and VanalyLayout has to know
    // that the window is still loading.
    laedt_ = true;
    core::Quiet([this] {
        if (GF_nr < 1 || GF_nr > 5) return;
        VaParamSatz& p = VaParameter[static_cast<size_t>(GF_nr)];
        const QRect bild = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1600, 1000);
        // Width 0 means no stored place: half the screen's width and a third of its height, on
        // 1600 x 1000 pixels 12000 and 5000 units.
        if (p.Breite == 0) {
            p.Breite = core::CLng(bild.width() * kTpp / 2.0);
            p.Hoehe = core::CLng(bild.height() * kTpp / 3.0);
        }
        int32_t innen = p.Hoehe;
        if (QWidget* m = HauptfensterWidget()) innen = std::min<int32_t>(p.Hoehe, m->height() * kTpp);
        // The stored place is the outer one, title bar included, as it is stored on unload.
        SetzeAussenrahmen(this, p.Links / kTpp, std::max(0, p.Oben) / kTpp, std::max(1, p.Breite / kTpp),
                          std::max(1, innen / kTpp));
    });
    laedt_ = false;
    Pesgo1->hide();
    Pepso1->hide();
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (va_graph_hooks::ZoomZurueck) va_graph_hooks::ZoomZurueck(Pesgo1);
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        VaStatus[0] = static_cast<int16_t>(GF_nr - 1);
        ZeigeVolumenanalyseParameter();
    });
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (GF_nr > 0) va_fenster(GF_nr, 0);
    });
}

VaForm1::~VaForm1() = default;

void VaForm1::Initskin() { MachSkin(this, 0); }

void VaForm1::VanalyLayout()
{
    // The arrangement is the settings' rule; the form only measures itself and applies it.
    VanalyMasse m;
    m.minimiert = isMinimized();
    m.maximiert = isMaximized();
    const Lage aussen = FormLage(this);
    m.innenBreite = width() * kTpp;
    m.innenHoehe = height() * kTpp;
    m.aussenBreite = aussen.Width;
    m.aussenHoehe = aussen.Height;
    m.knopfHoehe = Command1->sizeHint().height() * kTpp;
    m.links = aussen.Left;
    m.oben = aussen.Top;
    const int16_t laden = laedt_ || isMaximized() ? int16_t{1} : int16_t{0};
    const VanalyAnordnung a = ::tix::VanalyLayout(GF_nr, m, laden);
    if (!a.geaendert) return;
    const int kh = Command1->sizeHint().height();
    const int W = width();
    const int ok = Command3->sizeHint().width();
    Command1->setGeometry(0, 0, a.Command1Breite / kTpp, kh);
    // The OK button is not part of the computed arrangement, so its width is taken from Command2:
    // 4500 units are 300 pixels, less 80 for OK leaves 220.
    Command2->setGeometry(a.Command2Links / kTpp, 0, std::max(1, a.Command2Breite / kTpp - ok), kh);
    Command3->setGeometry(W - ok, 0, ok, kh);
    for (auto [w, r] : {std::pair{Pesgo1, a.Pesgo1}, std::pair{Pepso1, a.Pepso1}}) {
        if (!r.gesetzt) continue;
        w->setGeometry(r.links / kTpp, r.oben / kTpp, std::max(1, r.breite / kTpp), std::max(1, r.hoehe / kTpp));
    }
    // diagramme shows the graph before it calls this method, so a graph made with the old size is
    // corrected here.
    const bool neu = Schrift != a.Schrift;
    Schrift = a.Schrift;
    if (neu && va_graph_hooks::Schrift)
        for (QWidget* w : {Pesgo1, Pepso1}) va_graph_hooks::Schrift(w, Schrift);
}

void VaForm1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    VanalyLayout();
}

void VaForm1::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // Only the place of a normal window is kept; a maximized or minimized one would overwrite the
    // place to return to. The size is stored in closeEvent.
    if (!laedt_ && GF_nr >= 1 && GF_nr <= 5 && !isMaximized() && !isMinimized()) {
        VaParamSatz& p = VaParameter[static_cast<size_t>(GF_nr)];
        const Lage aussen = FormLage(this);
        p.Oben = aussen.Top;
        p.Links = aussen.Left;
    }
}

void VaForm1::closeEvent(QCloseEvent* e)
{
    Timer1->stop();
    // Back to normal first, so that the measures below are not those of the maximized window.
    if (isMaximized()) showNormal();
    if (GF_nr >= 1 && GF_nr <= 5) {
        VaParamSatz& p = VaParameter[static_cast<size_t>(GF_nr)];
        const Lage aussen = FormLage(this);
        p.Breite = aussen.Width;
        p.Hoehe = aussen.Height;
        p.Oben = aussen.Top;
        p.Links = aussen.Left;
        // No longer in use: a screen setup saved now does not reopen it.
        p.WP = 0;
    }
    QWidget::closeEvent(e);
}

void VaForm1::platzhalter(QWidget* platz, const std::string& titel, const std::string& zeile)
{
    auto* l = platz->findChild<QLabel*>("platzhalter");
    if (l == nullptr) {
        l = new QLabel(platz);
        l->setObjectName("platzhalter");
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        platz->layout()->addWidget(l);
    }
    l->setText(QString::fromStdString(titel + "\n" + zeile));
}

void VaForm1::timer_uebernehmen()
{
    if (GF_nr < 1 || GF_nr > 5) return;
    const VaFensterZustand& z = VaFenster[static_cast<size_t>(GF_nr)];
    // While TimerAn is false a running timer is left alone. Calling start() on a running timer
    // begins the interval anew, so the next refresh counts from this drawing.
    if (!z.TimerAn) return;
    // Interval 0: no automatic refresh.
    if (z.TimerIntervall > 0) Timer1->start(z.TimerIntervall);
    else Timer1->stop();
}

// Diagramm 0 shows the bars, 1 the circle, 2 both; any other value changes nothing but the timer.
// The layout comes last, when it is settled which places are visible and what they hold.
void VaForm1::diagramme(const VaHistogramm& h, const VaParamSatz& p, int16_t layout)
{
    timer_uebernehmen();
    const int16_t typ = p.Diagramm;
    if (typ < 0 || typ > 2) return;
    if (typ == 0 || typ == 2) {
        letzterBalken = va_balkengraph(h, p, layout);
        Pesgo1->show();
        if (va_graph_hooks::Balken) va_graph_hooks::Balken(Pesgo1, letzterBalken);
        else
            platzhalter(Pesgo1, letzterBalken.titel + "  " + letzterBalken.untertitel,
                        "Volumen, Handlungen und Quotienten über " + std::to_string(letzterBalken.x.size()) +
                            " Kursniveaus (Grafikanzeige nicht verfügbar)");
    }
    if (typ == 0) Pepso1->hide();
    if (typ == 1 || typ == 2) {
        letzterPolar = va_polargraph(h, p);
        Pepso1->show();
        if (va_graph_hooks::Polar) va_graph_hooks::Polar(Pepso1, letzterPolar);
        else
            platzhalter(Pepso1, letzterPolar.titel,
                        "Kreisdiagramm über " + std::to_string(letzterPolar.winkel.size()) +
                            " Kursniveaus (Grafikanzeige nicht verfügbar)");
    }
    if (typ == 1) Pesgo1->hide();
    VanalyLayout();
}

// Creates the window even when zeigen is false; that flag decides only whether it is shown.
// Numbers outside 1..5 give null.
VaForm1* VaFensterForm(int16_t n, bool zeigen)
{
    if (n < 1 || n > 5) return nullptr;
    QPointer<VaForm1>& f = formen[static_cast<size_t>(n)];
    if (!f) {
        f = new VaForm1(n);
        // Kept above the main window as the program's other windows are.
        UeberHauptfenster(f);
    }
    if (zeigen && !f->isVisible()) {
        f->show();
        // A place from a larger screen or an older setup still leaves the whole window visible.
        InsSichtbare(f);
    }
    return f;
}

void RegistriereVolumenFenster()
{
    // Loaded volume windows take part in "Fenster anordnen" and "Alle Charts schließen".
    for (size_t k = 1; k <= 5; ++k) anordnen_hooks::VaFenster[k] = [k]() -> QWidget* { return formen[k].data(); };
    vanaly_hooks::HolePlatz = [](int16_t n, int32_t& oben, int32_t& links) {
        if (n < 1 || n > 5 || !formen[static_cast<size_t>(n)] || !formen[static_cast<size_t>(n)]->isVisible()) return false;
        const Lage g = FormLage(formen[static_cast<size_t>(n)]);
        oben = g.Top;
        links = g.Left;
        return true;
    };
    // Activation sits here and not in va_diagramme, so redrawing a visible window leaves the focus
    // where it is.
    va_fenster_hooks::layout = [](int16_t n) {
        if (VaForm1* f = VaFensterForm(n, true)) {
            f->VanalyLayout();
            f->activateWindow();
        }
    };
    va_fenster_hooks::va_diagramme = [](int16_t n, const VaHistogramm& h, const VaParamSatz& p, int16_t layout) {
        if (VaForm1* f = VaFensterForm(n, true)) f->diagramme(h, p, layout);
    };
}

}  // namespace tix

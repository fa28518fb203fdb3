/*
 * Builds and drives one window of the wave stop system around three logic objects: W, Rt and Opti.
 * Data goes in a circle: Uebernehmen carries the typed fields into the logic, a handler calls the
 * logic, and Spiegeln writes the resulting state back into the controls and ends in Layout.
 * Spiegeln overwrites whatever has not been taken over, so handlers that depend on typed values
 * call Uebernehmen first. Actions that can fail run inside Sicher, which reports the error and
 * mirrors the state in either case. Long runs let events through, so a handler may start while
 * another is still working.
 */
#include "systems/dododeru/windows/dododeru_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/runtime/number_guard.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "charts/windows/chart_windows.h"
#include "platform/graph/graph_widget.h"
#include "systems/dododeru/windows/dododeru_registry.h"

namespace tix {

namespace {

// Design places are in twips; the screen has 15 twips to the pixel.
constexpr int px(int twips) { return twips / 15; }
// Height of a grid row in twips. px cuts 222 / 15 to 14 pixels, so 17 rows take 238 pixels; px(17
// * 222) would give 251. What stands below the grid is therefore placed with 17 *
// px(kZeilenHoehe).
constexpr int kZeilenHoehe = 222;
// 4815 twips are 321 pixels, the width Layout keeps free at the left; 1290 twips are 86 pixels,
// the least height StreifenAnordnen returns for the bottom strip.
constexpr int kFrame1Breite = 4815, kFrame3Hoehe = 1290;

QString q(const std::string& s) { return QString::fromStdString(s); }
// A local variable named s would hide this helper, which is why the settings are called st in the
// methods below.
std::string s(const QString& t) { return t.toStdString(); }

// Picture1: the sketch of the trailing-stop profile, "to" values red under "from" values blue.
class ProfilBild : public QWidget {
public:
    // Keeps a reference to the window's logic and no copy, so each paint asks for the profile as
    // it is at that moment; an update() is enough after a change.
    ProfilBild(QWidget* p, const Dododeru& w) : QWidget(p), w_(w) {}
    bool gesperrt = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        g.fillRect(rect(), Qt::white);
        if (gesperrt) return;
        const DododeruProfil p = w_.Profil();
        // Both extents are divisors below. Without a positive range in both directions the picture
        // stays white.
        if (p.X <= 0 || p.Y <= 0) return;
        const QColor farbe[2] = {Qt::red, Qt::blue};
        // Red is drawn first and blue second, so blue covers red where the two lines run together.
        for (int pass = 0; pass < 2; ++pass) {
            g.setPen(QPen(farbe[pass], 1));
            QPolygonF l;
            // Scales the profile to the widget and turns y round, since Qt counts downwards. In
            // the 110 x 28 picture the origin lands at (0, 27) and the point with both full
            // extents at (109, 0).
            for (auto [x, y] : p.Linien[pass]) l << QPointF(x / p.X * (width() - 1), (1 - y / p.Y) * (height() - 1));
            g.drawPolyline(l);
        }
    }

private:
    const Dododeru& w_;
};

}  // namespace

// The order is fixed: laden fills boxes that baue has created, and its closing Spiegeln call
// touches controls from all the build methods. Showing the window and starting the work are left
// to Starten.
DododeruForm::DododeruForm(int16_t nr, QWidget* parent) : QWidget(parent), W(nr)
{
    setObjectName("Dododeru");
    setWindowTitle("Dododeru");
    // Must be set before laden, which marks this window as open under the number and stores its
    // position with it.
    W.GF_nr = nr;
    W.LaderEinrichten();
    baue();
    laden();
}

// Takes the window out of the registry by its address, so that a later walk over DododeruFormen
// finds null and no pointer to a destroyed form.
DododeruForm::~DododeruForm()
{
    for (auto& f : DododeruFormen)
        if (f == this) f = nullptr;
}

// Creates the controls, connects them and then hands the logic its callbacks. Qt parents own the
// controls, so the form deletes none of them. Most line edits listen to textEdited, which setText
// does not fire; Spiegeln can therefore fill them without setting off their handlers. Frames come
// before the controls inside them, and bauDetails needs both Frame6 and Frame8.
void DododeruForm::baue()
{
    // The places are the form's design places: its captions fit them in the design's 8-point
    // font, not in the larger desktop default.
    QFont schrift = font();
    // pointSizeF is -1 for a font set in pixels; 8 is used then. Otherwise the size is capped: 10
    // becomes 8, while 7 stays 7.
    schrift.setPointSizeF(std::min<qreal>(schrift.pointSizeF() > 0 ? schrift.pointSizeF() : 8.0, 8.0));
    setFont(schrift);
    Frame1 = new QGroupBox("Optimierung", this);
    Frame1->setGeometry(0, 0, px(kFrame1Breite), px(7695));
    const char* kopf[] = {"Startraster von/bis/Schritt", "", "", "", ""};
    const int xs[5] = {px(180), px(2400), px(3120), px(3720), px(4200)};
    const int ws[5] = {px(2200), px(615), px(600), px(495), px(495)};
    for (int16_t r = 0; r < 17; ++r)
        for (int16_t c = 0; c < 5; ++c) {
            auto* l = new QLabel(r == 0 ? kopf[c] : "", Frame1);
            // Row r starts 162 + r * 14 pixels down, so row 16 starts at 386 and the grid ends at
            // 400.
            l->setGeometry(xs[c], px(2430) + r * px(kZeilenHoehe), ws[c], px(kZeilenHoehe));
            // The name gives column and row, for example "tbis(4)" for the "to" value of row 4.
            l->setObjectName(QString("%1(%2)").arg(QStringList{"lab", "tvon", "tbis", "tstep", "tstep2"}[c]).arg(r));
            if (c == 0) {
                // the longest row names need the smaller type to end before the "from" column
                QFont klein = l->font();
                klein.setPointSizeF(klein.pointSizeF() - 1);
                l->setFont(klein);
            }
            if (c > 0) {
                l->setFrameShape(QFrame::Box);
                // A QLabel has no click signal. eventFilter sees the press on columns 1 to 4 and
                // opens the editor there; column 0 holds the row name and stays fixed.
                l->installEventFilter(this);
            }
            Raster[r][c] = l;
        }
    // One editor serves the whole grid. cclick lays it over the chosen label and copies the
    // label's text in; it stays hidden until the first cell is opened.
    Text4 = new QLineEdit(Frame1);
    Text4->setObjectName("Text4");
    Text4->installEventFilter(this);
    Text4->hide();
    connect(Text4, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Leaves out the change that cclick itself makes while filling the editor, and any change
        // before a cell has been chosen (EditSpalte 0).
        if (editorFuellen_ || EditSpalte < 1) return;
        // Uebernehmen reads the labels and not the editor, so the typed text has to reach the
        // label first. If the number is refused, the label gets the old text back while the editor
        // keeps what was typed.
        Raster[EditZeile][EditSpalte]->setText(t);
        Uebernehmen();
        // A new "from" value can move the "to" value of its row, so column 1 takes the longer way;
        // for the others the run count and the sketch are enough.
        if (EditSpalte == 1) VonGeaendert(EditZeile);
        else zeigen();
    });
    // Created right after Text4, because Qt's default tab order is the order of creation: Tab in
    // the editor lands here, and eventFilter answers the focus with Command26Fokus, which opens
    // the next cell.
    Command26 = new QPushButton(this);
    Command26->setGeometry(-100, -100, 10, 10);  // outside the visible area: only a tab stop
    Command26->installEventFilter(this);

    // Frame12: start fields, side, variant and the run buttons.
    auto* f12 = new QGroupBox(Frame1);
    f12->setGeometry(px(120), px(240), px(4575), px(1770));
    Option1 = new QRadioButton("LONG", f12);
    Option1->setGeometry(4, 4, 60, 18);
    Option2 = new QRadioButton("SHORT", f12);
    Option2->setGeometry(64, 4, 64, 18);
    Combo1 = new QComboBox(f12);
    Combo1->setGeometry(130, 2, 160, 20);
    Combo1->setToolTip("Auswahl des Dododeru-Systems");
    auto feld = [&](QWidget* p, int x, int y, int w) {
        auto* e = new QLineEdit(p);
        e->setGeometry(x, y, w, 18);
        return e;
    };
    auto* l = new QLabel("Startkurs/Min.Gewinn/Punkte je Roundturn/Ticks ab", f12);
    l->setGeometry(4, 24, 290, 14);
    Text1 = feld(f12, 4, 40, 60), Text2 = feld(f12, 68, 40, 60), Text3 = feld(f12, 132, 40, 50);
    Text21 = feld(f12, 186, 40, 40);
    Check13 = new QCheckBox("&Auto", f12);
    Check13->setGeometry(232, 40, 60, 18);
    auto* b = Command2[0] = new QPushButton("&Berechnung", f12);
    b->setGeometry(4, 62, 76, 22);
    // While a run works "STOP" takes the place of "&Berechnung".
    Command3 = new QPushButton("STOP", f12);
    Command3->setGeometry(4, 62, 76, 22);
    Command3->setToolTip("Start und Ende der Berechnungen");
    Command1 = new QPushButton("&Abbruch", f12);
    Command1->setGeometry(82, 62, 64, 22);
    Command6 = new QPushButton("&-> Realtime", f12);
    Command6->setGeometry(148, 62, 76, 22);
    Command6->setToolTip("&weiter zur Realtime-Anwendung der zuletzt angewählten Einstellung");
    auto* c10 = new QPushButton("&-> aktuell", f12);
    c10->setGeometry(226, 62, 74, 22);
    c10->setToolTip("&aktualisiert Kurshistorie bis zum aktuellen Zeitpunkt");
    Check2 = new QCheckBox("Kompression verwenden", f12);
    Check2->setGeometry(4, 86, 172, 18);
    Check2->setToolTip("Ohne Kompression: auf Tickbasis Mit Kompression: Ticks zusammengefasst wie im Chart ausgewählt");
    label1_ = new QLabel(f12);
    label1_->setGeometry(4, 104, 172, 14);
    Picture1 = new ProfilBild(f12, W);
    Picture1->setGeometry(180, 86, 110, 28);
    // The fields are taken over inside the guarded step and before the run reads them. This button
    // passes 0; the two run buttons of Frame7 pass 1 and 2.
    connect(b, &QPushButton::clicked, this, [this] { Sicher("Berechnung", [this] { Uebernehmen(); W.Rechenlauf(0); }); });
    // Only sets a flag. The click arrives while the run is still on the call stack, let in by
    // W.Ereignisse, so the handler starts no work of its own. "&STOP" in Frame8 does the same with
    // BacktestStop.
    connect(Command3, &QPushButton::clicked, this, [this] { W.Abbruch = -1; });
    connect(Command1, &QPushButton::clicked, this, [this] { Sicher("Abbruch", [this] { Uebernehmen(); W.AbbruchKlick(); }); });
    connect(Check2, &QCheckBox::clicked, this, [this](bool an) { Sicher("Kompression", [this, an] { W.SetzeKompression(an ? 1 : 0); }); });
    connect(Command6, &QPushButton::clicked, this, [this] { Sicher("Realtime", [this] { Uebernehmen(); Rt.RealtimeKlick(); }); });
    connect(c10, &QPushButton::clicked, this, [this] { Sicher("aktuell", [this] { W.AktuellKlick(); }); });
    // activated comes from the user's choice alone, not from setCurrentIndex, so Spiegeln can set
    // the index without calling SetzeTyp again. The index is the type number.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int i) { Sicher("Systemwahl", [this, i] { W.SetzeTyp(static_cast<int16_t>(i)); }); });
    connect(Text21, &QLineEdit::textEdited, this, [this](const QString& t) { W.SetzeText21(s(t)); Spiegeln(); });
    connect(Check13, &QCheckBox::clicked, this, [this](bool an) { W.SetzeAuto(an ? 1 : 0); Spiegeln(); });

    auto* lg = new QLabel("Kursglättung", Frame1);
    // 162 + 17 * 14 + 4 puts this line at 404, just under the last grid row. The controls beside
    // it and the frame below take their place from lg->y(), so moving it moves them too.
    lg->setGeometry(px(180), px(2430) + 17 * px(kZeilenHoehe) + 4, 80, 18);
    Combo3 = new QComboBox(Frame1);
    Combo3->setGeometry(90, lg->y(), 110, 20);
    Text5 = feld(Frame1, 204, lg->y(), 40);
    auto* lp = new QLabel("Ph+-", Frame1);
    lp->setGeometry(250, lg->y(), 30, 18);
    Text7 = feld(Frame1, 280, lg->y(), 30);
    connect(Text5, &QLineEdit::textEdited, this, [this](const QString& t) { W.SetzeText5(s(t)); Spiegeln(); });
    connect(Text7, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The sign is dropped, the value rounded and then limited to the int16_t range before the
        // cast: -3.6 gives 4 and 40000 gives 32767.
        W.Verschiebung = static_cast<int16_t>(std::clamp(std::round(std::fabs(core::Val(s(t)))), 0.0, 32767.0));
        // The text is kept as typed and not replaced by the rounded number, so a Spiegeln call
        // does not rewrite the field under the user's hands.
        W.Steuerung.Text7 = s(t);
    });

    // Frame11: the result lines and their buttons, with the details frame.
    auto* f11 = new QGroupBox(Frame1);
    // With lg at 404 the frame starts at 428 and gets 513 - 404 - 28 = 81 pixels, which ends it
    // just above the lower edge of Frame1.
    f11->setGeometry(px(45), lg->y() + 24, px(4760), px(7695) - lg->y() - 28);
    Combo4 = new QComboBox(f11);
    Combo4->setGeometry(4, 4, 300, 20);
    // Editable because HochKlick works on the text of the box and not on an entry's index; a line
    // typed by hand is taken as well.
    Combo4->setEditable(true);
    Command4 = new QPushButton("&^", f11);
    Command4->setGeometry(4, 28, 24, 22);
    Command4->setToolTip("Einzelberechnung in die oberen Felder übernehmen");
    int x = 30;
    // The caption also decides which handler a button gets in the comparisons below. A changed
    // caption must be changed there too, or the button is left without a handler.
    for (const char* t : {"&Backtest", "&LoadList", "&SaveList", "&SaveSYS", "&LoadSYS"}) {
        auto* k = new QPushButton(t, f11);
        k->setGeometry(x, 28, 57, 22);
        x += 57;
        if (std::string(t) == "&Backtest") connect(k, &QPushButton::clicked, this, [this] { Sicher("Backtest", [this] { W.BacktestKlick(); }); });
        if (std::string(t) == "&LoadList") connect(k, &QPushButton::clicked, this, [this] { Sicher("LoadList", [this] { W.LoadListKlick(); }); });
        if (std::string(t) == "&SaveList") connect(k, &QPushButton::clicked, this, [this] { Sicher("SaveList", [this] { Uebernehmen(); W.SaveListKlick(); }); });
        if (std::string(t) == "&SaveSYS") connect(k, &QPushButton::clicked, this, [this] { Sicher("SaveSYS", [this] { Uebernehmen(); W.SaveSysKlick(); }); });
        // Here the data runs the other way: the loaded values must reach the fields. An
        // Uebernehmen between loading and Spiegeln would write the old field texts over them.
        // zeigen then works out the run count for the new grid.
        if (std::string(t) == "&LoadSYS") connect(k, &QPushButton::clicked, this, [this] { Sicher("LoadSYS", [this] { W.LoadSysKlick(); Spiegeln(); zeigen(); }); });
    }
    auto* c25 = new QPushButton("Spalten gleich!", f11);
    c25->setGeometry(4, 52, 92, 22);
    Command29 = new QPushButton("Optimieren", f11);
    Command29->setGeometry(98, 52, 68, 22);
    connect(Command29, &QPushButton::clicked, this, [this] { OptimierenKlick(); });
    Command39 = new QPushButton("&AUTO", f11);
    Command39->setGeometry(168, 52, 42, 22);
    // "&Go": the whole range loaded again and the shown setting recomputed.
    Command13 = new QPushButton("&Go", f11);
    Command13->setGeometry(212, 52, 30, 22);
    connect(Command13, &QPushButton::clicked, this, [this] { Sicher("Go", [this] { Uebernehmen(); W.GoKlick(); }); });
    Command39->setToolTip("Schaltet die Alarmierung bis zum nächsten neuen Signal ab");
    Command39->installEventFilter(this);
    connect(Command39, &QPushButton::clicked, this, [this] { Rt.AutoKlick(); Spiegeln(); });
    Frame6 = new QGroupBox("Details ...", f11);
    Frame6->setGeometry(px(45), 78, px(4605), px(270));
    // A group box has no click signal of this kind; eventFilter takes the press and opens or
    // closes the details.
    Frame6->installEventFilter(this);
    Text8 = feld(Frame6, 4, 20, 40), Text9 = feld(Frame6, 48, 20, 40), Text13 = feld(Frame6, 92, 20, 40);
    // The limits of this field are applied when it loses the focus, not at each key, so that a
    // half-typed number is left alone.
    Text13->installEventFilter(this);
    connect(Command4, &QPushButton::clicked, this, [this] { HochKlick(); });
    connect(c25, &QPushButton::clicked, this, [this] { SpaltenGleich(); });
    connect(Combo4, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Sicher("Ergebniswahl", [this, i] { Rt.Combo4Waehlen(s(Combo4->itemText(i))); });
    });
    // Uebernehmen does not read Text8 and Text9; these two handlers are the way from the fields to
    // the settings.
    connect(Text9, &QLineEdit::textEdited, this, [this](const QString& t) { W.Steuerung.Text9 = s(t); });
    connect(Text8, &QLineEdit::textEdited, this, [this](const QString& t) { W.Steuerung.Text8 = s(t); });

    // Frame5 "&Backtest" with the optimiser panel Frame9.
    Frame5 = new QGroupBox("&Backtest", this);
    Frame5->setGeometry(px(4920), 0, px(4815), px(7620));
    auto* lz = new QLabel("&Zeitbereich", Frame5);
    lz->setGeometry(4, 20, 70, 18);
    Text11 = feld(Frame5, 76, 20, 52), Text12 = feld(Frame5, 130, 20, 52);
    // The "&" in the label makes a shortcut key, and the buddy is the field that then gets the
    // focus.
    lz->setBuddy(Text11);
    auto* lt = new QLabel("&Tradingtime:", Frame5);
    lt->setGeometry(186, 20, 74, 18);
    Text14 = feld(Frame5, 262, 20, 26), Text15 = feld(Frame5, 290, 20, 26);
    lt->setBuddy(Text14);
    auto* c31 = new QPushButton("Optimierung Grob/Fein", Frame5);
    c31->setGeometry(4, 44, 150, 22);
    auto* c17 = new QPushButton("&Beenden", Frame5);
    c17->setGeometry(160, 44, 80, 22);
    connect(c17, &QPushButton::clicked, this, [this] { Sicher("Beenden", [this] { W.BeendenKlick(); }); });
    // Frame8: the day backtest with its list.
    Frame8 = new QGroupBox(Frame5);
    Frame8->setGeometry(0, 70, px(4815), px(7620) - 74);
    const char* laeufe[3] = {"&1 Lauf", "&Multi-Lauf", "&Detail"};
    for (int i = 0; i < 3; ++i) {
        auto* k = new QPushButton(laeufe[i], Frame8);
        k->setGeometry(4 + i * 74, 4, 72, 22);
        k->setVisible(i != 2);
        connect(k, &QPushButton::clicked, this, [this, i] { Sicher("Backtest", [this, i] { Uebernehmen(); W.Backtest(static_cast<int16_t>(i)); }); });
    }
    auto* c21 = new QPushButton("&STOP", Frame8);
    c21->setGeometry(226, 4, 50, 22);
    connect(c21, &QPushButton::clicked, this, [this] { W.BacktestStop = -1; });
    auto* c19 = new QPushButton("Drucken", Frame8);
    c19->setGeometry(4, 28, 72, 22);
    connect(c19, &QPushButton::clicked, this, [this] { W.DruckenKlick(); });
    auto* c20 = new QPushButton("&-> Datei", Frame8);
    c20->setGeometry(78, 28, 72, 22);
    connect(c20, &QPushButton::clicked, this, [this] { Sicher("Datei", [this] { W.DateiKlick(); }); });
    // "Pausen": a backtest lets the window's events run between its values.
    Check29 = new QCheckBox("Pausen", Frame8);
    Check29->setGeometry(4, 50, 70, 18);
    connect(Check29, &QCheckBox::clicked, this, [this](bool an) { W.Steuerung.Check29 = DododeruPausen = an ? 1 : 0; });
    List2 = new QListWidget(Frame8);
    List2->setGeometry(4, 72, px(4815) - 12, px(7620) - 158);
    connect(List2, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        Sicher("Backtestliste", [this, it] { W.List2Klick(List2->row(it)); });
    });
    Frame9 = new QGroupBox(Frame5);
    // Frame9 has the same rectangle as Frame8. Spiegeln shows one of the two, depending on
    // Opti.Frame9Sichtbar.
    Frame9->setGeometry(0, 70, px(4815), px(7620) - 74);
    Combo9 = new QComboBox(Frame9);
    Combo9->setGeometry(4, 28, 80, 20);
    const char* kn[3] = {"Grob rechnen", "Fein  rechnen >", "AUTO-Fein"};
    const int kx[3] = {4, 92, 192}, kw[3] = {86, 98, 76};
    for (int i = 0; i < 3; ++i) {
        Command32[i] = new QPushButton(kn[i], Frame9);
        Command32[i]->setGeometry(kx[i], 4, kw[i], 22);
        // The button's index selects the kind of run: 0 coarse, 1 fine, 2 automatic fine. The
        // order of the captions in kn must therefore match what Rechnen expects.
        connect(Command32[i], &QPushButton::clicked, this, [this, i] {
            Sicher("Optimierung", [this, i] { Uebernehmen(); Opti.Rechnen(static_cast<int16_t>(i)); });
        });
    }
    auto* c34 = new QPushButton("&Stop", Frame9);
    c34->setGeometry(88, 28, 50, 22);
    connect(c34, &QPushButton::clicked, this, [this] { Opti.Stop(); });
    Command37 = new QPushButton("&?", Frame9);
    Command37->setGeometry(140, 28, 28, 22);
    Command37->hide();
    connect(Command37, &QPushButton::clicked, this, [this] { Sicher("Grenzen", [this] { Opti.GrobGrenzen(); }); });
    Check26 = new QCheckBox("ADD", Frame9);
    Check26->setGeometry(172, 30, 52, 18);
    connect(Check26, &QCheckBox::clicked, this, [this](bool an) { Opti.Check26 = an ? 1 : 0; });
    Check24 = new QCheckBox("Stop-Pass", Frame9);
    Check24->setGeometry(226, 30, 88, 18);
    connect(Check24, &QCheckBox::clicked, this, [this](bool an) { Opti.Check24 = an ? 1 : 0; });
    auto beschriftet = [&](QWidget* p, const char* text, int x, int y, int wl, int wf) {
        auto* l = new QLabel(text, p);
        l->setGeometry(x, y, wl, 18);
        return feld(p, x + wl, y, wf);
    };
    Text17 = beschriftet(Frame9, "Max.Welle", 4, 54, 62, 28);
    Text19 = beschriftet(Frame9, "Gewinntag ab P>", 100, 54, 100, 34);
    Text20 = beschriftet(Frame9, "Häkchen setzen:", 4, 76, 96, 34);
    Label15 = new QLabel(Frame9);
    Label15->setGeometry(140, 76, 176, 18);
    Label17 = new QLabel(Frame9);
    Label17->setGeometry(4, 96, 312, 18);
    for (int i = 0; i < 2; ++i) {
        List4[i] = new QListWidget(Frame9);
        List4[i]->setGeometry(4 + i * 156, 116, 152, 160);
        auto* f = new QPushButton(i == 0 ? "&Grob Filtern" : "&Fein Filtern", Frame9);
        f->setGeometry(4 + i * 156, 278, 152, 22);
        connect(f, &QPushButton::clicked, this, [this, i] { Sicher("Filter", [this, i] { Uebernehmen(); Opti.Filtern(static_cast<int16_t>(i)); }); });
        auto* e = new QPushButton("in Liste und Ende", Frame9);
        e->setGeometry(4 + i * 156, 300, 152, 22);
        connect(e, &QPushButton::clicked, this, [this, i] { Sicher("Liste", [this, i] { Uebernehmen(); Opti.InListeUndEnde(static_cast<int16_t>(i)); }); });
        connect(List4[i], &QListWidget::itemChanged, this, [this, i](QListWidgetItem* it) {
            // Filling the list in listenSpiegeln fires this signal too. Without the guard the
            // ticks would be written back into the entries while these are being read.
            if (spiegeln_) return;
            const int k = List4[i]->row(it);
            // Row k of the box stands for entry k of Opti.List4[i], since listenSpiegeln adds them
            // in order. The list must not be sorted in the widget alone.
            if (k >= 0 && k < static_cast<int>(Opti.List4[i].size())) Opti.List4[i][k].Ausgewaehlt = it->checkState() == Qt::Checked;
        });
    }
    // Frame10: the filter's limits, wave, type, order and the duplicates switch.
    Frame10 = new QGroupBox(Frame9);
    Frame10->setGeometry(0, 324, px(4815), 106);
    const char* grenzen[3] = {"Min.Gewinn", "Min.Gew.Tage", "Max.Drawdown"};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(grenzen[i], Frame10);
        l->setGeometry(4 + i * 104, 4, 100, 16);
        Text18[i] = feld(Frame10, 4 + i * 104, 20, 60);
    }
    Combo6 = new QComboBox(Frame10);
    Combo6->setGeometry(4, 44, 80, 20);
    Combo6->setToolTip("Welle Nummer");
    Combo7 = new QComboBox(Frame10);
    Combo7->setGeometry(88, 44, 110, 20);
    Combo7->setToolTip("Typ");
    Combo8 = new QComboBox(Frame10);
    Combo8->setGeometry(202, 44, 114, 20);
    Combo8->setToolTip("Sortierung");
    Check27 = new QCheckBox("keine Dubletten", Frame10);
    Check27->setGeometry(4, 68, 140, 18);
    connect(Check27, &QCheckBox::clicked, this, [this](bool an) { Opti.Check27 = an ? 1 : 0; });
    // What is typed goes straight into the fields the runs read.
    for (auto [e, ziel] : {std::pair{Text14, &W.Steuerung.Text14}, std::pair{Text15, &W.Steuerung.Text15},
                           std::pair{Text17, &Opti.Text17}, std::pair{Text19, &Opti.Text19}, std::pair{Text20, &Opti.Text20},
                           std::pair{Text18[0], &Opti.Text18[0]}, std::pair{Text18[1], &Opti.Text18[1]},
                           std::pair{Text18[2], &Opti.Text18[2]}})
        connect(e, &QLineEdit::textEdited, this, [ziel](const QString& t) { *ziel = s(t); });
    connect(c31, &QPushButton::clicked, this, [this] {
        Sicher("Optimierung Grob/Fein", [this] {
            Opti.Oeffnen();
            // laden leaves the box without a choice (-1), so the first opening picks the first
            // set. setCurrentIndex does not fire activated, hence the direct call of
            // SetzeOptiSatz. On later openings the chosen set stays.
            if (Combo9->currentIndex() < 0) Combo9->setCurrentIndex(0), W.SetzeOptiSatz(0);
            GrenzenKnopf();
        });
    });
    connect(Combo9, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Sicher("Satzwahl", [this, i] {
            W.SetzeOptiSatz(static_cast<int16_t>(i));
            GrenzenKnopf();
        });
    });
    Combo10 = new QComboBox(Frame5);
    Combo10->setGeometry(244, 44, 70, 20);

    // Frame3: the bottom strip with the display options and the combination role.
    Frame3 = new QGroupBox(this);
    Check6 = new QCheckBox("&Alarm aktiv", Frame3);
    // The places given to controls in Frame3 are starting values. StreifenAnordnen sets x, y and
    // height anew at each Layout; the width given here remains as the least width, except for
    // Combo5.
    Check6->setGeometry(4, 4, 100, 18);
    connect(Check6, &QCheckBox::clicked, this, [this](bool an) { Rt.AlarmAktiv = an ? 1 : 0; });
    const char* rollen[3] = {"normal", "Kombi verwenden", "Ist Kombi"};
    for (int i = 0; i < 3; ++i) {
        Option3[i] = new QRadioButton(rollen[i], Frame3);
        const int ox[3] = {110, 184, 316}, ow[3] = {72, 130, 90};
        Option3[i]->setGeometry(ox[i], 4, ow[i], 18);
        connect(Option3[i], &QRadioButton::clicked, this, [this, i] { KombiRolle(static_cast<int16_t>(i)); });
    }
    Command8 = new QPushButton("-> zurück zur Optimierung", Frame3);
    Command8->setGeometry(4, 26, 170, 22);
    connect(Command8, &QPushButton::clicked, this, [this] { Rt.ZurueckKlick(); Spiegeln(); });
    Command22 = new QPushButton("&Signale drucken", Frame3);
    Command22->setGeometry(482, 26, 110, 22);
    // Passes the logic's own list of signals and not the entries of the box, which are a copy made
    // by Spiegeln.
    connect(Command22, &QPushButton::clicked, this, [this] { W.SignaleDruckenKlick(Rt.Combo5); });
    Combo5 = new QComboBox(Frame3);
    Combo5->setGeometry(178, 26, 300, 20);
    bauAnzeige();

    // Frame2: the real-time controls; Frame4 "Autosignal".
    Frame2 = new QGroupBox(this);
    Frame2->setGeometry(0, 0, px(4935), px(1260));
    Command12 = new QPushButton("&Stop ALARM", Frame2);
    Command12->setGeometry(4, 4, 200, 22);
    Command12->setToolTip("Schaltet die Alarmierung bis zum nächsten neuen Signal ab");
    connect(Command12, &QPushButton::clicked, this, [this] { W.StopAlarmKlick(); Spiegeln(); });
    Command38 = new QPushButton("&AUTO", Frame2);
    Command40 = new QPushButton("!!", Frame2);
    Command41 = new QPushButton("!GLATT", Frame2);
    Command38->setToolTip("Schaltet die Alarmierung bis zum nächsten neuen Signal ab");
    Command40->setToolTip("Testsignal");
    int bx = 4;
    for (QPushButton* k : {Command38, Command40, Command41}) {
        k->setGeometry(bx, 30, 60, 22);
        bx += 64;
    }
    connect(Command38, &QPushButton::clicked, this, [this] { Rt.AutoKlick(); Spiegeln(); });
    connect(Command40, &QPushButton::clicked, this, [this] { Rt.SendenKlick(); Spiegeln(); });
    connect(Command41, &QPushButton::clicked, this, [this] { Rt.GlattKlick(); Spiegeln(); });
    // The order form writes the assigned module's state and position here.
    Label22 = new QLabel(Frame2);
    Label22->setGeometry(206, 56, 60, 20);
    Label23 = new QLabel(Frame2);
    Label23->setGeometry(268, 56, 58, 20);
    auto* l6 = new QLabel("Max.Signale zeigen", Frame2);
    l6->setGeometry(200, 30, 110, 18);
    Text6 = feld(Frame2, 310, 30, 30);
    connect(Text6, &QLineEdit::textEdited, this, [this](const QString& t) { Rt.SetzeText6(s(t)); });
    Combo2 = new QComboBox(Frame2);
    Combo2->setGeometry(4, 56, 130, 20);
    // The number of ticks shown: re-runs real time; outside real time only the graph is redrawn
    // (a real-time re-run there would replace the loaded range by an empty one).
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // While laden fills the window, a choice must not start a run.
        if (W.Laedt != 0) return;
        W.Steuerung.Combo2Text = s(Combo2->currentText());
        if (W.Echtzeit) Rt.realtime(0, Rt.MaxSignale);
        else W.Neuzeichnen();
        Spiegeln();
    });
    Command7 = new QPushButton("&Start", Frame2);
    Command7->setGeometry(140, 56, 60, 22);
    connect(Command7, &QPushButton::clicked, this, [this] { Rt.StartKlick(); Spiegeln(); });
    Frame4 = new QGroupBox("Autosignal", this);
    Frame4->setGeometry(0, 0, 200, 60);
    auto* c15 = new QPushButton("STOP", Frame4);
    c15->setGeometry(4, 20, 60, 22);
    // Without stopping the timer here, Rt.Work would go on being called after the stop.
    connect(c15, &QPushButton::clicked, this, [this] { W.AutosignalStopKlick(); Timer2->stop(); Spiegeln(); });

    bauDetails(Frame6, Frame8);
    bauFrame7();

    Pesgo1 = new platform::graph::GraphWidget(this);
    Pesgo1->MausRunter = [this](double x, double y, int) { GrafikMaus(false, x, y); };
    Pesgo1->MausHoch = [this](double x, double y, int) { GrafikMaus(true, x, y); };
    // From here on the logic reaches the window through callbacks and needs no knowledge of the
    // widgets. They are set before laden, which already calls into the logic.
    W.GrafikZeigen = [this](const platform::graph::Beschreibung& b) { Pesgo1->Zeige(b); };
    W.GrafikSpeichern = [this](const std::string& datei) { platform::graph::SpeichereGrafik(datei, *Pesgo1); };
    W.GrafikGezoomt = [this] { return Pesgo1->Gezoomt(); };
    // A setting changed in the graph's menu is stored at once, as at close.
    Pesgo1->EinstellungenGeaendert = [this] { W.psichern(); };
    W.Meldung = [this](const std::string& t) { Hinweis(t, 0); };
    Opti.Meldung = [](const std::string& t) { Hinweis(t, 0); };
    // Long runs let the window's events through, so "STOP", "&Stop" and "&Abbruch" reach them.
    W.Ereignisse = [this] {
        // "STOP" in place of "&Berechnung" while the run works
        const DododeruSteuerung& st = W.Steuerung;
        // Brings just the run's buttons and Check2 up to date. A full Spiegeln at each pause would
        // rebuild the lists and overwrite fields in which something has been typed.
        Command3->setVisible(st.Command3Sichtbar);
        Command2[0]->setVisible(st.Command2_0Sichtbar);
        Command1->setVisible(st.Command1Sichtbar);
        Check2->setEnabled(st.Check2Aktiv);
        // Events handled here can start another handler in the middle of the run. Sicher counts
        // its depth for this case.
        core::PumpEventsThrottled();
    };
    Opti.Ereignisse = [] { core::PumpEventsThrottled(); };

    TimerStart = new QTimer(this);
    TimerStart->setInterval(50);
    // Fires once per start, and Starten then runs from the event loop and not from inside the call
    // that started the timer.
    TimerStart->setSingleShot(true);
    connect(TimerStart, &QTimer::timeout, this, [this] { Sicher("Start", [this] { Starten(); }); });
    Timer2 = new QTimer(this);
    connect(Timer2, &QTimer::timeout, this, [this] { Sicher("Realtime", [this] { Rt.Work(); }); });
    Rt.Timer2 = [this](bool an, int32_t ms) {
        // An interval of 0 would make the timer fire whenever the event loop is idle, so the
        // shortest one is 1 ms.
        if (an) Timer2->start(std::max(1, ms));
        else Timer2->stop();
    };
    Rt.Layout = [this] { Spiegeln(); Layout(); };
    W.Schliessen = [this] { close(); };
}

// A check box over a 0/1 field of the logic; Spiegeln sets it from the field.
namespace {
QCheckBox* haken(QWidget* p, const char* text, int x, int y, int w)
{
    auto* c = new QCheckBox(text, p);
    c->setGeometry(x, y, w, 18);
    return c;
}
}  // namespace

// Adds the display switches to the bottom strip. Each box is paired with its field: the pair goes
// into haken_, from which Spiegeln sets the tick, and a click writes the field and draws the graph
// again.
void DododeruForm::bauAnzeige()
{
    DododeruSteuerung& st = W.Steuerung;
    Check1 = haken(Frame3, "&Handelssignale", 4, 52, 110);
    Check3 = haken(Frame3, "High Low Close statt Linechart", 118, 52, 200);
    Check4 = haken(Frame3, "&ausführlich", 322, 52, 90);
    Check14 = haken(Frame3, "&Zeit", 416, 52, 60);
    Check28 = haken(Frame3, "Pr.oben", 480, 52, 70);
    Check5 = haken(Frame3, "&Zoommodus an", 554, 52, 120);
    for (auto [c, f] : {std::pair{Check1, &st.Check1}, std::pair{Check3, &st.Check3}, std::pair{Check4, &st.Check4},
                        std::pair{Check14, &st.Check14}, std::pair{Check28, &st.Check28}}) {
        // haken_ and the click handlers keep pointers into W.Steuerung. They stay good because
        // laden resets that object by assignment in place; it must not be replaced by another
        // object.
        haken_.push_back({c, f});
        connect(c, &QCheckBox::clicked, this, [this, f](bool an) {
            *f = an ? 1 : 0;
            AnzeigeOption();
        });
    }
    // Registered for mirroring like the others but not put in the loop: a click here has to go
    // through SetzeZoom and not just change the field and redraw.
    haken_.push_back({Check5, &st.Check5});
    connect(Check5, &QCheckBox::clicked, this, [this](bool an) { W.SetzeZoom(an ? 1 : 0); Spiegeln(); });
    Command5 = new QPushButton("&Zoom zurück", Frame3);
    Command5->setGeometry(660, 26, 100, 22);
    connect(Command5, &QPushButton::clicked, this, [this] { ZoomZurueck(); });
    Command14 = new QPushButton("&Reset", Frame3);
    Command14->setGeometry(596, 26, 60, 22);
    connect(Command14, &QPushButton::clicked, this, [this] { Uebernehmen(); W.ResetKlick(); Spiegeln(); });
}

// Fills the details frame and the backtest frame from one table of switches, then sets the
// questions the logic may ask. Must run once, since each call would add its boxes to haken_ again.
void DododeruForm::bauDetails(QGroupBox* frame6, QGroupBox* frame8)
{
    DododeruSteuerung& st = W.Steuerung;
    Text10 = new QLineEdit(frame6);
    Text10->setGeometry(240, 20, 32, 18);
    // textChanged also fires when Spiegeln sets the text, but that text comes from this same
    // field, so writing it back changes nothing.
    connect(Text10, &QLineEdit::textChanged, this, [this](const QString& t) { W.Steuerung.Text10 = s(t); });
    auto* l5 = new QLabel("&Fehlsignal unter:", frame6);
    l5->setGeometry(136, 20, 102, 18);
    l5->setBuddy(Text10);
    struct Eintrag {
        int nr;
        QGroupBox* frame;
        const char* text;
        int16_t* feld;
        int x, y, w;
    };
    // The number is the index in DetailHaken, which needs room up to 23; the order of the rows
    // does not matter for the lookup. A new switch needs its row here and a field in the settings,
    // and is then mirrored like the rest.
    const Eintrag liste[] = {
        {7, frame6, "Protokoll", &st.Check7, 4, 38, 70},        {8, frame6, "&%%", &st.Check8, 72, 38, 44},
        {9, frame6, "Zeitfaktor-Fix", &st.Check9, 116, 38, 100}, {10, frame6, "ZAbs", &st.Check10, 216, 38, 50},
        {11, frame6, "Gl.Typ", &st.Check11, 4, 58, 56},         {12, frame6, "2xZ", &st.Check12, 58, 58, 44},
        {15, frame6, "&Schw.", &st.Check15, 0, 0, 0},            {16, frame6, "ZLin", &st.Check16, 102, 58, 46},
        {17, frame6, "&Anlaufphase", &st.Check17, 148, 58, 92},  {21, frame6, "&AR", &st.Check21, 240, 58, 40},
        {22, frame6, "&N", &st.Check22, 266, 38, 34},            {23, frame6, "K", &st.Check23, 274, 20, 33},
        {18, frame8, "&Wellen-Analyse", &st.Check18, 154, 28, 114}, {19, frame8, "&Liste", &st.Check19, 154, 50, 52},
        {20, frame8, "P", &st.Check20, 206, 50, 32},
    };
    for (const Eintrag& e : liste) {
        QCheckBox* c = DetailHaken[static_cast<std::size_t>(e.nr)] = haken(e.frame, e.text, e.x, e.y, e.w);
        if (e.frame == frame6) {
            // twelve switches in three short rows: the smaller type keeps each caption whole
            QFont klein = c->font();
            klein.setPointSizeF(klein.pointSizeF() - 1);
            c->setFont(klein);
        }
        haken_.push_back({c, e.feld});
        // The handler lives longer than the local table, so it captures a copy of the pointer. A
        // reference to the table row would dangle once this method returns.
        int16_t* feld = e.feld;
        // Uebernehmen comes first in this handler, so that the conversion works on the grid as
        // typed. Spiegeln afterwards shows the converted values, or the old tick if the field did
        // not change.
        if (e.nr == 8) {
            // "&%%" converts the grid after asking; the logic owns that step.
            connect(c, &QCheckBox::clicked, this, [this](bool an) { Uebernehmen(); W.SetzeProzent(an ? 1 : 0); Spiegeln(); });
        } else {
            connect(c, &QCheckBox::clicked, this, [feld](bool an) { *feld = an ? 1 : 0; });
        }
    }
    DetailHaken[7]->setToolTip("Protokolldatei erzeugen");
    DetailHaken[15]->setToolTip("&Schwellwert vor Autosignal unterdrücken");
    // Its table row has no place or size, so the box is never meant to be seen; Spiegeln still
    // sets it from st.Check15.
    DetailHaken[15]->hide();
    DetailHaken[20]->setToolTip("Excel Format");
    // "3D Grafik": a backtest with the wave analysis opens the 3D view at its end.
    auto* c30 = haken(frame8, "3D Grafik", 238, 50, 80);
    c30->setToolTip("betrifft nur die Wellenanalyse");
    haken_.push_back({c30, &st.Check30});
    connect(c30, &QCheckBox::clicked, this, [this](bool an) { W.Steuerung.Check30 = W.Grafik3D = an ? 1 : 0; });
    Command42 = new QPushButton("3D anzeigen", frame8);
    Command42->setGeometry(76, 50, 76, 20);
    connect(Command42, &QPushButton::clicked, this, [this] {
        // The callback may be unset, and calling an empty std::function throws; the click does
        // nothing then.
        if (W.Zeige3D) W.Zeige3D();
    });
    // LadeSystem asks this when the loaded file changes Check8; true makes it convert the grid
    // with UmrechnenProzent. Any answer other than 6 leaves the grid as loaded.
    W.FrageUmrechnen = [] { return Frage("Parameter umrechnen ?", 4) == 6; };
    W.FrageOptiDatei = [this] {
        return Frage("Soll die bestehende Groboptimierungsdatei mit Parametern weiterverwendet werden ?", 4, this) == kAntwortJa;
    };
}

void DododeruForm::bauFrame7()
{
    Frame7 = new QGroupBox("Fein-Optimierung", this);
    Frame7->setGeometry(px(5400), px(120), px(7215), px(6630));
    Frame7->hide();
    List1 = new QListWidget(Frame7);
    List1->setGeometry(4, 20, 232, 330);
    List3 = new QListWidget(Frame7);
    List3->setGeometry(240, 20, 236, 330);
    connect(List3, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        // Spiegeln rebuilds this list each time, and setting the ticks fires the signal; the flag
        // keeps these changes out of W.List3.
        if (spiegeln_) return;
        const int k = List3->row(it);
        // The row is checked against the present size, because W.List3 belongs to the logic and
        // the box shows it as of the last Spiegeln.
        if (k >= 0 && k < static_cast<int>(W.List3.size())) W.List3[static_cast<std::size_t>(k)].Ausgewaehlt = it->checkState() == Qt::Checked;
    });
    Command2[1] = new QPushButton("Grobdurchlauf", Frame7);
    Command2[1]->setGeometry(4, 356, 110, 22);
    Command2[2] = new QPushButton("Feindurchlauf", Frame7);
    Command2[2]->setGeometry(118, 356, 110, 22);
    // Starts at 1: Command2[0] belongs to Frame12 and is connected in baue. The index is handed to
    // Rechenlauf.
    for (int i = 1; i <= 2; ++i)
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Uebernehmen(); W.Rechenlauf(static_cast<int16_t>(i)); Spiegeln(); });
    Command27 = new QPushButton("Alle AN:", Frame7);
    Command27->setGeometry(240, 356, 70, 22);
    Text16 = new QLineEdit(Frame7);
    Text16->setGeometry(314, 358, 50, 18);
    connect(Text16, &QLineEdit::textChanged, this, [this](const QString& t) { W.Steuerung.Text16 = s(t); });
    connect(Command27, &QPushButton::clicked, this, [this] { Opti.AlleAn(); Spiegeln(); });
    Command28 = new QPushButton("?", Frame7);
    Command28->setGeometry(368, 356, 24, 22);
    Label13 = new QLabel(Frame7);
    Label13->setGeometry(396, 358, 80, 18);
    connect(Command28, &QPushButton::clicked, this, [this] { Uebernehmen(); Opti.Gesamt(); Spiegeln(); });
    Command30 = new QPushButton("&Abbruch", Frame7);
    Command30->setGeometry(4, 382, 80, 22);
    connect(Command30, &QPushButton::clicked, this, [this] { Frame7Abbruch(); });
    L_grob = new QLabel(Frame7);
    L_grob->setGeometry(90, 384, 380, 18);
}

// Redraws after a display switch. Uebernehmen has to come first, since the closing Spiegeln would
// put the old values back over fields that were typed in but not yet taken over.
void DododeruForm::AnzeigeOption()
{
    // The options are read while the graph is built: the current result is drawn again.
    Uebernehmen();
    W.Neuzeichnen();
    Spiegeln();
}

// The zoom is cleared before the redraw and again after SetzeZoom, so neither step can leave a
// zoomed view behind. SetzeZoom gets the value already in force; the zoom mode itself does not
// change.
void DododeruForm::ZoomZurueck()
{
    Pesgo1->ZoomZuruecksetzen();
    Uebernehmen();
    W.Neuzeichnen();
    W.SetzeZoom(W.Steuerung.Check5);
    Pesgo1->ZoomZuruecksetzen();
    Spiegeln();
}

// Changes the view flags and leaves the rest to Spiegeln, which shows Frame7 and hides the graph
// and the bottom strip. Frame5 has to go because Frame7 lies over its place.
void DododeruForm::OptimierenKlick()
{
    W.Steuerung.Frame1Sichtbar = true;
    W.Steuerung.Frame5Sichtbar = false;
    Frame7Sichtbar = true;
    Spiegeln();
}

// Switches the view back and does nothing else: a run is not stopped here, and the lists and
// fields of Frame7 keep their contents.
void DododeruForm::Frame7Abbruch()
{
    W.Steuerung.Combo4Sichtbar = true;
    W.Steuerung.Frame1Sichtbar = true;
    Frame7Sichtbar = false;
    Spiegeln();
}

void DododeruForm::Initskin()
{
    MachSkin(this, 1);
    for (QWidget* f : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3),
                       static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame5), static_cast<QWidget*>(Frame6),
                       static_cast<QWidget*>(Frame7), static_cast<QWidget*>(Frame8), static_cast<QWidget*>(Frame9)})
        SkinFenster(f);
}

void DododeruForm::keyPressEvent(QKeyEvent* e)
{
    // Keys go to the program's key handler as in a chart window (chart window 0).
    if (!TasteWeitergeben(*e, 0)) QWidget::keyPressEvent(e);
}

// Puts the window into its starting state: settings to their defaults, boxes filled, then the
// system type chosen and everything mirrored. It runs in the constructor, before the window is
// shown, so its Layout call works with a hidden form.
void DododeruForm::laden()
{
    // Replaces a timer value under 10 by one second: 5 becomes 1000, while 250 is kept.
    if (WSTimerMs < 10) WSTimerMs = 1000;
    Hasinitskin = 1;
    Initskin();
    DododeruSteuerung& st = W.Steuerung;
    // Starts from the struct's own defaults, visibility flags included, and then sets the values
    // that differ. Anything put into the settings before this line is lost.
    st = DododeruSteuerung{};
    st.Text2 = "-1000", st.Text3 = "0", st.Text21 = "8", st.Text5 = "1", st.Text7 = "0";
    st.Text8 = "20", st.Text9 = "0.5", st.Text10 = "0", st.Text13 = "0.25";
    st.Check11 = 1, st.Check15 = 1, st.Text14 = "0", st.Text15 = "24", st.Text16 = "0";
    W.Echtzeit = false, W.KombiVerwenden = 0, W.SignalGefunden = 0, W.Abbruch = 0, W.SignalGesehen = 0;
    W.Verschiebung = 0;
    // Marks the window as loading until the boxes are filled and the type is set. LadeSystem asks
    // its conversion question only when this is 0.
    W.Laedt = -1;
    Combo10->clear();
    Combo10->addItem("Keine Zusammenfassung");
    for (int i = 1; i <= 5; ++i) Combo10->addItem(QString(" %1.Welle").arg(i));
    Combo9->clear();
    for (int i = 1; i <= 10; ++i) Combo9->addItem(QString("Satz %1").arg(i));
    // The first addItem selects its entry by itself. Set back to -1 here, the box says that no set
    // has been chosen, which the "Optimierung Grob/Fein" button tests.
    Combo9->setCurrentIndex(-1);
    Combo6->clear(), Combo7->clear(), Combo8->clear();
    for (int i = 1; i <= 5; ++i) Combo6->addItem(QString("%1.Welle").arg(i));
    Combo7->addItems({"normal", "Gewinnmitnahme"});
    Combo8->addItems({"Sum GTage Draw", "Sum Draw GTage", "GTage Sum Draw", "GTage Draw Sum", "Draw Sum GTage", "Draw GTage Sum"});
    detailsOffen_ = false;
    W.Steuerung.Frame5Sichtbar = false;
    Opti.Frame9Sichtbar = false;
    if (DateiDa("dododeru.prm") != 0) platform::graph::LadeGrafik("dododeru.prm", *Pesgo1);
    Rt.MaxSignale = 30, Rt.Text6 = "30";
    W.Prozentbasis = 10000;
    Combo3->clear();
    Combo3->addItems({"Keine", "linear", "exponentiell", "arithmetisch"});
    Combo2->clear();
    Combo2->addItems({"100 Ticks zeigen", "500 Ticks zeigen", "Alle Ticks zeigen"});
    const int16_t nr = W.GF_nr;
    // DododeruOffen is used for the numbers 1 to 5; a form with another number leaves it alone.
    // closeEvent clears the mark under the same condition.
    if (nr >= 1 && nr <= 5) DododeruOffen[static_cast<std::size_t>(nr)] = -1;
    resize(px(11475), px(9465));
    move(0, 0);
    Rt.AlarmAktiv = 1;
    W.SetzeVorgaben();
    Combo1->clear();
    Combo1->addItems({"Einfach Nur Trailing", "Einfach V", "Erweitert", "Komplex", "Komplex MaxTicks", "Komplex VFix",
                      "Komplex MaxTicks+VFix"});
    // Type 6 is the last of the seven entries above. Their order is the type number that is also
    // stored in the system file, so a new entry belongs at the end.
    W.SetzeTyp(6);
    W.Laedt = 0;
    // Column 0 means that no cell is being edited: changes in the editor are ignored, and the
    // first Tab opens column 1.
    EditZeile = 0, EditSpalte = 0;
    Spiegeln();
    zeigen();
    Layout();
}

// Writes the state of W, Rt and Opti into the controls. Typed text that the logic does not yet
// have is replaced, so Uebernehmen or the field's own handler must have run before. It is called
// very often, even at each key in some fields, which is why texts and longer lists are compared
// before they are set.
void DododeruForm::Spiegeln()
{
    // Mutes the itemChanged handlers of List3 and List4 until the lists are filled; it is cleared
    // again near the end.
    spiegeln_ = true;
    const DododeruSteuerung& st = W.Steuerung;
    for (int r = 0; r < 17; ++r) {
        // The order of the pointers is the column order of Raster: name, from, to, step, coarse
        // step.
        const std::array<const std::string*, 5> t{&st.lab[r], &st.tvon[r], &st.tbis[r], &st.tstep[r], &st.tstep2[r]};
        for (int c = 0; c < 5; ++c) {
            Raster[r][c]->setText(q(*t[c]));
            // Rows the chosen type does not use are hidden but keep their index; Command26Fokus
            // passes over them.
            Raster[r][c]->setVisible(st.ZeileSichtbar[r]);
        }
    }
    Combo1->setCurrentIndex(st.Combo1);
    Combo3->setCurrentIndex(st.Combo3);
    // setText moves the cursor to the end. Setting only a differing text keeps the cursor in place
    // when a handler mirrors after each key.
    auto text = [](QLineEdit* e, const std::string& v) {
        if (e->text() != q(v)) e->setText(q(v));
    };
    text(Text1, st.Text1), text(Text2, st.Text2), text(Text3, st.Text3), text(Text5, st.Text5), text(Text7, st.Text7);
    text(Text8, st.Text8), text(Text9, st.Text9), text(Text13, st.Text13), text(Text21, st.Text21);
    text(Text11, st.Text11), text(Text12, st.Text12), text(Text6, Rt.Text6);
    // Only Option1 is stored; SHORT is simply its opposite.
    Option1->setChecked(st.Option1), Option2->setChecked(!st.Option1);
    Option1->setEnabled(st.SeiteWaehlbar), Option2->setEnabled(st.SeiteWaehlbar);
    Check13->setChecked(st.Check13 != 0);
    Check2->setChecked(st.Check2 != 0);
    Check2->setEnabled(st.Check2Aktiv);
    Check29->setChecked(st.Check29 != 0);
    Command1->setVisible(st.Command1Sichtbar);
    Command2[0]->setVisible(st.Command2_0Sichtbar);
    Command3->setVisible(st.Command3Sichtbar);
    text(Text14, st.Text14), text(Text15, st.Text15);
    text(Text17, Opti.Text17), text(Text19, Opti.Text19), text(Text20, Opti.Text20);
    for (int i = 0; i < 3; ++i) text(Text18[i], Opti.Text18[static_cast<std::size_t>(i)]);
    Check24->setChecked(Opti.Check24 != 0);
    Check26->setChecked(Opti.Check26 != 0);
    Check26->setVisible(st.Check26Sichtbar);
    Check27->setChecked(Opti.Check27 != 0);
    Check6->setChecked(Rt.AlarmAktiv != 0);
    // The logic keeps the caption without the shortcut mark, so "&" is added for this one text;
    // other captions are shown as they are.
    Command6->setText(q(st.Command6 == "-> Realtime" ? "&-> Realtime" : st.Command6));
    Command12->setText(q(Rt.Command12.empty() ? "&Stop ALARM" : Rt.Command12));
    Command12->setVisible(st.Command12Sichtbar && Rt.Frame2Sichtbar);
    Command7->setEnabled(Rt.Command7Aktiv);
    label1_->setText(q(st.Label1));
    Picture1->update();
    // The box is refilled when the count or the first entry differs, not at each call.
    if (Combo4->count() != static_cast<int>(st.Combo4.size()) ||
        (Combo4->count() > 0 && s(Combo4->itemText(0)) != st.Combo4.front())) {
        Combo4->clear();
        for (const auto& z : st.Combo4) Combo4->addItem(q(z));
    }
    // Refilling puts the first entry into the edit line, so the text in force has to be set after
    // it.
    if (Combo4->currentText() != q(st.Combo4Text)) Combo4->setCurrentText(q(st.Combo4Text));
    Combo5->clear();
    for (const auto& z : Rt.Combo5) Combo5->addItem(q(z));
    // Frame1 gives way to Frame2 in the real-time view, whatever its own flag says.
    Frame1->setVisible(st.Frame1Sichtbar && !Rt.Frame2Sichtbar);
    Frame2->setVisible(Rt.Frame2Sichtbar);
    Frame4->setVisible(st.Frame4Sichtbar);
    Frame5->setVisible(st.Frame5Sichtbar);
    Frame9->setVisible(Opti.Frame9Sichtbar);
    Frame7->setVisible(Frame7Sichtbar);
    // The optimiser views take the graph's place.
    Pesgo1->setVisible(!Frame7Sichtbar && !Opti.Frame9Sichtbar);
    Frame3->setVisible(!Frame7Sichtbar && !Opti.Frame9Sichtbar);
    // setChecked does not fire clicked, so no handler runs and nothing is redrawn or converted
    // from here.
    for (auto [c, f] : haken_) c->setChecked(*f != 0);
    Command5->setVisible(st.Command5Sichtbar);
    text(Text10, st.Text10), text(Text16, st.Text16);
    Command2[1]->setText(q(st.Command2_1));
    Command30->setEnabled(st.Command30Aktiv);
    Label13->setText(q(Opti.Label13));
    L_grob->setText(q(st.L_grob));
    // A visible list is refilled when its length changes; a hidden one is refilled at each call.
    if (List1->count() != static_cast<int>(W.List1.size()) || !W.List1Sichtbar) {
        List1->clear();
        for (const auto& z : W.List1) List1->addItem(q(z.Text));
    }
    List1->setVisible(W.List1Sichtbar);
    // Built anew each time, because the ticks can change while the number of entries stays the
    // same.
    List3->clear();
    for (const auto& z : W.List3) {
        auto* it = new QListWidgetItem(q(z.Text), List3);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(z.Ausgewaehlt ? Qt::Checked : Qt::Unchecked);
    }
    List3->setVisible(W.List3Sichtbar);
    Frame8->setVisible(!Opti.Frame9Sichtbar);
    if (List2->count() != static_cast<int>(W.List2.size())) {
        List2->clear();
        for (const auto& z : W.List2) List2->addItem(q(z));
    }
    // Closed, only the caption sits beside the buttons; open, the switches lie over them.
    if (detailsOffen_) Frame6->setGeometry(3, 0, px(4605), px(1245)), Frame6->raise();
    else Frame6->setGeometry(244, 54, 66, px(270));
    // The fixed height from the earlier state still limits the setGeometry calls above, so the new
    // one is set after them: 1245 / 15 = 83 pixels open, 270 / 15 = 18 closed.
    Frame6->setFixedHeight(px(detailsOffen_ ? 1245 : 270));
    Frame6->setTitle(detailsOffen_ ? "&Details" : "Details ...");
    Label15->setText(q(Opti.Label15));
    Label17->setText(q(Opti.Label17));
    for (int i = 0; i < 3; ++i) Command32[i]->setEnabled(Opti.Command32Aktiv[i]);
    listenSpiegeln();
    Option3[1]->setChecked(W.KombiVerwenden != 0);
    Option3[2]->setChecked(DododeruKombiFenster == W.GF_nr);
    spiegeln_ = false;
    // Comes last because Layout decides by which frames are visible, and that has just been set.
    Layout();
}

// Called from Spiegeln while spiegeln_ is set. Called without it, each setCheckState would run the
// tick handler of a list that is only half filled.
void DododeruForm::listenSpiegeln()
{
    for (int i = 0; i < 2; ++i) {
        QListWidget* l = List4[i];
        l->clear();
        for (const auto& z : Opti.List4[i]) {
            auto* it = new QListWidgetItem(q(z.Text), l);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(z.Ausgewaehlt ? Qt::Checked : Qt::Unchecked);
        }
    }
}

// Takes the grid, the start fields and the boxes into the logic. Fields not read here have
// handlers of their own: most write at each key, Text13 when it loses the focus.
void DododeruForm::Uebernehmen()
{
    DododeruSteuerung& st = W.Steuerung;
    // A number the guard refuses keeps the text in force, which the field shows again; one
    // notice names every such field.
    tix::Zahleingabe e;
    // feld is auto* because both the grid's QLabel and the QLineEdit go through here; each has
    // text and setText.
    const auto zahltext = [&](const std::string& name, auto* feld, std::string& ziel, const core::Zahlbereich& b) {
        const std::string t = s(feld->text());
        const core::Zahlpruefung p = core::PruefeZahltext(t, b);
        if (p) {
            ziel = t;
            return;
        }
        // ziel still holds the old text at this point, so the notice can name both the refused
        // text and the one that stays in force.
        e.ablehnen(name, t, p.grund, core::Trim(ziel));
        feld->setText(q(ziel));
    };
    static const char* const kSpalten[] = {"", "von", "bis", "Schritt", "grob"};
    for (int r = 0; r < 17; ++r) {
        // Index 0 is the row name, which nobody edits; the null pointer and the empty caption keep
        // the indices equal to the grid's columns. A bad "to" value in row index 3 is reported as
        // "Raster Zeile 4 bis".
        std::string* ziele[] = {nullptr, &st.tvon[r], &st.tbis[r], &st.tstep[r], &st.tstep2[r]};
        for (int k = 1; k <= 4; ++k)
            zahltext("Raster Zeile " + std::to_string(r + 1) + " " + kSpalten[k], Raster[r][k], *ziele[k], core::zahlbereich::Single);
    }
    zahltext("Startkurs", Text1, st.Text1, core::zahlbereich::Kurs);
    zahltext("Min.Gewinn", Text2, st.Text2, core::zahlbereich::Kurs);
    zahltext("Punkte je Roundturn", Text3, st.Text3, core::zahlbereich::Kurs);
    zahltext("Ticks ab", Text21, st.Text21, core::zahlbereich::Single);
    st.Text11 = s(Text11->text()), st.Text12 = s(Text12->text());
    // currentIndex is -1 when nothing is chosen; the logic then gets 0, the first entry.
    st.Combo3 = static_cast<int16_t>(std::max(0, Combo3->currentIndex()));
    st.Option1 = Option1->isChecked();
    st.Combo4Text = s(Combo4->currentText());
    Opti.Combo6 = static_cast<int16_t>(std::max(0, Combo6->currentIndex()));
    Opti.Combo7 = static_cast<int16_t>(std::max(0, Combo7->currentIndex()));
    Opti.Combo8 = static_cast<int16_t>(std::max(0, Combo8->currentIndex()));
    e.melden();
}

// Works out the run count again and repaints the sketch. HochKlick sets OhneZeigen while it
// replaces the grid, so that no count is made from a half-changed one.
void DododeruForm::zeigen()
{
    if (W.OhneZeigen != 0) return;
    core::Quiet([&] {
        W.Steuerung.Label1 = W.LaufzahlText();
        label1_->setText(q(W.Steuerung.Label1));
        Picture1->update();
    });
}

QString DododeruForm::label1_text() const { return label1_->text(); }

// Called for press and release. The press position is remembered, and the release acts when it has
// exactly the same coordinates; a drag, such as one that zooms, ends at another point and does
// nothing here.
void DododeruForm::GrafikMaus(bool hoch, double x, double y)
{
    if (!hoch) {
        MausAbX = x, MausAbY = y;
        return;
    }
    // Only a click without movement toggles the graph between its place and the whole window.
    if (x != MausAbX || y != MausAbY) return;
    if (GrafikVoll != 0) {
        GrafikVoll = 0;
        Pesgo1->setGeometry(GrafikAltPos);
    } else {
        // The place is saved before the graph grows and given back at the next click. In between,
        // Layout sees GrafikVoll and fits the graph to the whole window.
        GrafikAltPos = Pesgo1->geometry();
        GrafikVoll = -1;
        Pesgo1->setGeometry(0, 0, width(), height());
        Pesgo1->raise();
    }
}

// Opens the editor over one cell. The column must be 1 to 4 and the row 0 to 16, since both index
// Raster directly.
void DododeruForm::cclick(int16_t zeile, int16_t spalte)
{
    core::Quiet([&] {
        EditZeile = zeile, EditSpalte = spalte;
        QLabel* l = Raster[zeile][spalte];
        // Usable as it is, because label and editor are both children of Frame1 and share its
        // coordinates.
        Text4->setGeometry(l->geometry());
        // EditZeile and EditSpalte already name the new cell, so without this flag filling the
        // editor would count as typing there and run Uebernehmen.
        editorFuellen_ = true;
        Text4->setText(l->text());
        editorFuellen_ = false;
        Text4->selectAll();
        Text4->show();
        Text4->raise();
        // show() has no visible effect while a parent is hidden; the focus is then left where it
        // is.
        if (Text4->isVisible()) Text4->setFocus();
    });
}

void DododeruForm::EditorEnter()
{
    // Enter goes down the column; after the last row to row 1 (row 0 is the threshold).
    const int16_t z = EditZeile >= 16 ? int16_t(1) : static_cast<int16_t>(EditZeile + 1);
    // Example: Enter in row 5 opens row 6 of the same column, and in row 16 it opens row 1. With
    // no column chosen yet, column 1 is taken.
    cclick(z, EditSpalte < 1 ? int16_t(1) : EditSpalte);
}

// Tab goes right through the row and then to column 1 of the next visible row. From (3, 4) with
// row 4 hidden it opens (5, 1); from the last row it returns to row 0.
void DododeruForm::Command26Fokus()
{
    int16_t spalte = static_cast<int16_t>(EditSpalte + 1), zeile = EditZeile;
    if (spalte > 4) {
        spalte = 1;
        if (zeile == 16) {
            zeile = 0;
        } else {
            // Sixteen steps reach each of the other 16 rows once, so the search ends even when no
            // row is visible.
            for (int i = 0; i < 16; ++i) {
                zeile = static_cast<int16_t>(zeile >= 16 ? 0 : zeile + 1);
                if (W.Steuerung.ZeileSichtbar[zeile]) break;
            }
        }
    }
    cclick(zeile, spalte);
}

// Follows a typed "from" value. The text is already in the settings; SetzeVon is what draws the
// consequences for the row.
void DododeruForm::VonGeaendert(int16_t zeile)
{
    // While the grid is being converted, the values change by program and must not be followed up
    // one by one.
    if (W.Umrechnen != 0) return;
    zeigen();
    W.SetzeVon(zeile, W.Steuerung.tvon[zeile]);
    // SetzeVon may have changed the "to" value. Its label is set directly, because the next
    // Uebernehmen reads the label and would bring the old value back.
    Raster[zeile][2]->setText(q(W.Steuerung.tbis[zeile]));
}

// Puts a result line back into the grid, with "from" and "to" equal in each row. Example:
// "12=5/3/2" drops the part up to "=" and gives row 0 the 5, row 1 the 3 and row 2 the 2; the rows
// after that get empty texts, and values beyond the 17th are ignored.
void DododeruForm::HochKlick()
{
    Uebernehmen();
    const std::string t = s(Combo4->currentText());
    // A text without "/" is no result line; the grid is left as it is.
    if (t.find('/') == std::string::npos) {
        zeigen();
        return;
    }
    W.OhneZeigen = -1;
    std::string rest = t.find('=') == std::string::npos ? t : t.substr(t.find('=') + 1);
    for (int r = 0; r < 17; ++r) {
        const std::size_t p = rest.find('/');
        const std::string v = p == std::string::npos ? rest : rest.substr(0, p);
        W.Steuerung.tvon[r] = W.Steuerung.tbis[r] = v;
        rest = p == std::string::npos ? std::string() : rest.substr(p + 1);
    }
    W.OhneZeigen = 0;
    Spiegeln();
    // The editor still holds the text of its old cell. Opening the first cell after Spiegeln fills
    // it with the new value.
    cclick(0, 1);
    zeigen();
}

// Sets "to" equal to "from", which leaves one value per row. Uebernehmen first, so that a "from"
// value just typed counts, then Spiegeln to show the new column.
void DododeruForm::SpaltenGleich()
{
    Uebernehmen();
    for (int r = 0; r < 17; ++r) W.Steuerung.tbis[r] = W.Steuerung.tvon[r];
    Spiegeln();
}

void DododeruForm::DetailsKlick()
{
    detailsOffen_ = !detailsOffen_;
    Spiegeln();
}

void DododeruForm::KombiRolle(int16_t index)
{
    if (index == 1) {
        // A window cannot use the combination and be it at the same time. It gives up the role
        // only if it holds it, so another window's role is untouched; 0 means that no window has
        // it.
        if (DododeruKombiFenster == W.GF_nr) DododeruKombiFenster = 0;
        W.KombiVerwenden = -1;
    } else if (index == 2) {
        DododeruKombiFenster = W.GF_nr;
        W.KombiVerwenden = 0;
    }
}

void DododeruForm::Text13Verlassen()
{
    // The exponent stays within 0.1 .. 1; a text that is no number keeps the one in force.
    const std::string text = s(Text13->text());
    // The decimal comma is turned into a point for the test alone; text keeps what was typed for
    // the notice.
    const core::Zahlpruefung p = core::PruefeZahltext(tix::KommaZuPunkt(text), core::zahlbereich::Single);
    if (!p) {
        tix::Zahleingabe e;
        e.ablehnen("Exponent", text, p.grund, W.Steuerung.Text13);
        e.melden();
        Text13->setText(q(W.Steuerung.Text13));
        return;
    }
    // "0,05" becomes 0.1 and "3" becomes 1. A number within the limits stays as typed, except that
    // one with a comma is written anew from its value.
    if (*p.wert < 0.1) Text13->setText("0.1");
    else if (*p.wert > 1) Text13->setText("1");
    else if (text.find(',') != std::string::npos) Text13->setText(q(core::StrTrim(*p.wert)));
    // Read back from the field, so the settings get the corrected text and not the typed one.
    W.Steuerung.Text13 = s(Text13->text());
}

// Called by TimerStart inside Sicher. The window is shown before Rt.Start, so if that fails the
// notice appears and the window stays open.
void DododeruForm::Starten()
{
    TimerStart->stop();
    show();
    if (isMaximized()) showNormal();
    Rt.Start();
    setWindowTitle(q(Rt.Fenstertitel));
    Spiegeln();
}

// Shares the window between the left frames, the graph and the bottom strip. At 765 x 631 with
// Frame1 shown, the graph starts at x = 321, is 444 wide and at most 631 - 86 = 545 high.
void DododeruForm::Layout()
{
    // The size of a minimised window is of no use for placing anything; returning here also keeps
    // the remembered position as it was.
    if (isMinimized()) return;
    core::StepWith([](const core::RuntimeError& e) { return "F:WS Resize" + std::string(e.what()); }, [&] {
        if (GrafikVoll != 0) {
            Pesgo1->setGeometry(0, 0, width(), height());
            return;
        }
        const bool links = !W.Steuerung.Frame1Sichtbar && !W.Steuerung.Frame5Sichtbar ? false
                         : (Frame1->isVisibleTo(this) || Frame5->isVisibleTo(this));
        const int x = links ? Frame1->width() : 0;
        const int breite = std::max(50, width() - x);
        // StreifenAnordnen places the controls for this width and returns the height they need, so
        // it has to run before the graph's height is known.
        const int oben = std::max(50, height() - StreifenAnordnen(breite));
        Pesgo1->setGeometry(x, 0, breite, oben);
        Frame3->setGeometry(x, oben, breite, height() - oben);
        Frame2->move(0, oben);
        // Frame5 slides into the place of Frame1 when that is hidden and stands to its right
        // otherwise.
        if (Frame5->isVisibleTo(this) && !Frame1->isVisibleTo(this)) Frame5->move(0, 0);
        else Frame5->move(Frame1->width(), 0);
    });
    // Outside the guarded step, so the position is noted in full graph view too, where the step
    // returns early.
    positionMerken();
}

// Runs one user action so that an error ends it with a notice. was names the action both in the
// log line and in the notice.
void DododeruForm::Sicher(const std::string& was, const std::function<void()>& schritt)
{
    // A damaged system file or grid value ends this one action of this one window; the rest of
    // the program goes on.
    std::string text;
    // Actions nest because a run lets events through: a button pressed during "Berechnung" runs at
    // depth 2. The depth is lowered again before the test below, so 0 there means the outermost
    // action.
    ++sicherTiefe_;
    const int nr = core::StepWith(
        [&](const core::RuntimeError& e) {
            text = e.text();
            return "F:Dododeru " + std::to_string(W.GF_nr) + " " + was + " " + e.text();
        },
        schritt);
    --sicherTiefe_;
    if (nr != 0) {
        // Only the outermost action resets the run state; an inner one ran inside a yielding run.
        if (sicherTiefe_ == 0) W.LaufAbgebrochen(), Opti.Abgebrochen();
        Hinweis("Dododeru " + std::to_string(W.GF_nr) + ": \"" + was + "\" wurde abgebrochen (" + text +
                    "). Bitte die Parameter oder die Systemdatei prüfen.",
                0);
    }
    // Runs after success and failure alike, so an action wrapped in Sicher needs no Spiegeln of
    // its own at the end.
    core::Quiet([&] { Spiegeln(); });
}

// 765 x 631 pixels, the same size laden gives the window.
QSize DododeruForm::sizeHint() const { return {px(11475), px(9465)}; }

void DododeruForm::GrenzenKnopf()
{
    // "&?" reads the grid from the chosen set's coarse file: offered while that file exists.
    Command37->setVisible(!W.OptiDatei.empty() && DateiDa(W.OptiDatei) == -1);
}

// Returns the height used. Rows are 24 pixels apart, starting at 4: three rows need 52 + 28 = 80
// and get the least height of 86, four rows need 76 + 28 = 104.
int DododeruForm::StreifenAnordnen(int breite)
{
    // The bottom strip's controls in their design order, row after row as the width allows, so
    // none is cut off however narrow the graph's side is.
    const std::vector<QWidget*> reihe{Check6, Option3[0], Option3[1], Option3[2], Command8, Combo5, Command22,
                                      Command14, Command5, Check1, Check3, Check4, Check14, Check28, Check5};
    int x = 4, y = 4;
    for (QWidget* w : reihe) {
        // isHidden asks only whether the control itself was hidden. isVisible would be false for
        // all of them while the form is not yet shown.
        if (w->isHidden()) continue;
        // Each control gets at least the width its caption needs; Combo5 is held to 300 pixels or
        // the strip's width, since its entries may be long.
        const int b = w == Combo5 ? std::min(300, breite - 8) : std::max(w->width(), w->sizeHint().width());
        // The test for x > 4 keeps a control that is wider than the strip on the current row when
        // that row is empty, so no blank row arises.
        if (x > 4 && x + b > breite - 4) x = 4, y += 24;
        // Check boxes and radio buttons are 18 high and sit 2 pixels lower, which puts their
        // middle level with that of the 22-pixel buttons.
        w->setGeometry(x, y + (qobject_cast<QPushButton*>(w) || w == Combo5 ? 0 : 2), b, qobject_cast<QPushButton*>(w) ? 22 : (w == Combo5 ? 20 : 18));
        x += b + 4;
    }
    return std::max(px(kFrame3Hoehe), y + 28);
}

void DododeruForm::positionMerken()
{
    const int16_t nr = W.GF_nr;
    if (nr < 0 || nr > 5) return;
    // Stored in twips, the reverse of px: 100 pixels are kept as 1500. Number 0 is allowed here,
    // unlike in DododeruOffen, so the array needs six places.
    DododeruPositionen[static_cast<std::size_t>(nr)] = {x() * 15, y() * 15, width() * 15, height() * 15};
}

void DododeruForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Layout();
}

void DododeruForm::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    positionMerken();
}

// Saves first, then stops the work, then frees the window's number. The saving steps need the
// fields and the logic still intact.
void DododeruForm::closeEvent(QCloseEvent* e)
{
    // Wrapped in a step of its own, so an error while saving the graph's settings does not keep
    // the window from closing.
    if (DododeruOhneChartpar == 0) core::Step("Dododeru psichern", [&] { W.psichern(); });
    // The settings go back into the security's system file, which the next start reads
    // ("&Abbruch" has written it already).
    if (!W.Geschlossen && W.BacktestWP() > 0) {
        // The file is written from the settings and not from the fields; what was typed last would
        // be missing without this.
        Uebernehmen();
        W.SpeichereSystem(W.Systemdatei());
    }
    // Both timers stop before Rt.Schliessen, so neither Rt.Work nor Starten can be called after
    // it.
    Timer2->stop();
    TimerStart->stop();
    // The close event can come in during a run through W.Ereignisse; the flag is the same one
    // "STOP" sets.
    W.Abbruch = -1;
    positionMerken();
    const int16_t nr = W.GF_nr;
    if (nr >= 1 && nr <= 5) DododeruOffen[static_cast<std::size_t>(nr)] = 0;
    Rt.Schliessen();
    QWidget::closeEvent(e);
}

// Receives the events of the grid labels, the editor and a few other controls that were given this
// filter. Returning true ends an event here; the others go on to their widget.
bool DododeruForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress)
        for (int16_t r = 0; r < 17; ++r)
            for (int16_t c = 1; c < 5; ++c)
                if (o == Raster[r][c]) {
                    cclick(r, c);
                    // The press is used up, so the label does not handle it again after the editor
                    // has been opened and focused.
                    return true;
                }
    if (o == Frame6 && e->type() == QEvent::MouseButtonPress) DetailsKlick();
    // The text is set on entering and again just before the tip is shown, so the tip names the
    // present trade. An unset AutoSatz gives an empty text and thus no tip.
    if (o == Command39 && (e->type() == QEvent::Enter || e->type() == QEvent::ToolTip)) Command39->setToolTip(q(Rt.Order.AutoSatz ? Rt.Order.AutoSatz(W.GF_nr).TradeID : std::string()));
    if (o == Text4 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            EditorEnter();
            // Keeps Enter from reaching the line edit, whose text has just been changed to that of
            // the next cell.
            return true;
        }
    }
    // The hidden button keeps the focus only for a moment: Command26Fokus opens the next cell and
    // gives the focus back to the editor.
    if (o == Command26 && e->type() == QEvent::FocusIn) Command26Fokus();
    if (o == Text13 && e->type() == QEvent::FocusOut) Text13Verlassen();
    return QWidget::eventFilter(o, e);
}

}  // namespace tix

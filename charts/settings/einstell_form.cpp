/*
 * Shows the chart settings dialog with Qt widgets and ties it to the EinstellDialog logic, which
 * sees only maps of texts, indexes, rows and flags keyed by control name. baueTabs enters the
 * widgets in alle_ under those names; zurAnsicht copies their state into the maps and ausAnsicht
 * writes the maps back with sperre_ raised. User events go to the logic through Ereignis.
 * c_einstell_form creates the one dialog that efInstanz holds and loads it; closing it or
 * c_einstell_entladen destroys it. RegistriereChartEinstellung sets the menu targets and hooks
 * through which other parts open it, apply it or ask for chart window positions.
 */
#include "charts/mouse/mouse_state.h"
#include "charts/settings/einstell_form.h"
#include "charts/panels/panels.h"

#include "charts/settings/pane_tools_form.h"
#include "charts/settings/popup_form.h"
#include "charts/settings/chart_parameter.h"
#include "charts/settings/folder_protocol.h"
#include "charts/settings/printer_choice.h"
#include "charts/settings/replay.h"
#include "charts/settings/window_settings.h"
#include "charts/setups/setup_hooks.h"
#include "alarms/windows/tool_windows.h"
#include "data/quotes/security_lookup.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "core/form_texts.h"
#include "core/menu_face.h"
#include "core/start_files.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/bereichswahl.h"
#include "charts/windows/chart_build.h"
#include "core/form_placement.h"
#include "core/program_globals.h"
#include "orders/engine/order_form_calls.h"
#include "orders/engine/trader.h"
#include "core/menu_targets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tix {

namespace {

QString efQ(const std::string& s) { return QString::fromStdString(s); }

// A caption as the old labels showed it: "&&" is one ampersand, a single "&" marks a key.
QString efBeschriftung(const std::string& s)
{
    // "P&&F" becomes "P&F" and "&Dicke" becomes "Dicke"; a single "&" at the very end is dropped.
    // A QLabel without a buddy would otherwise print the "&" itself.
    std::string t;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') t += s[i];
        else if (i + 1 < s.size() && s[i + 1] == '&') t += s[++i];
    }
    return efQ(t);
}
std::string efS(const QString& s) { return s.toStdString(); }

// Holds the dialog without owning it. QPointer turns null by itself when the dialog is deleted,
// also by a deferred delete, so the next c_einstell_form call builds a new one.
QPointer<c_einstell>& efInstanz()
{
    static QPointer<c_einstell> f;
    return f;
}

QWidget* efFenster(int16_t n)
{
    if (n < 1 || n > kChartFensterMax) return nullptr;
    QWidget* w = &ChartFormVon(n);
    // Inside the chart area the form sits in an MDI sub-window. Position, size and minimized state
    // belong to that frame, so it is returned in place of the form.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) w = sub;
    return w;
}

}  // namespace

// Builds the widgets first, then the connections, then the hooks, because knopf finds only what
// has already been entered in alle_.
c_einstell::c_einstell(QWidget* parent) : QDialog(parent)
{
    setObjectName("c_einstell");
    setWindowTitle("Chart-Einstellungen");
    Hasinitskin = true;
    auto* haupt = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    haupt->addWidget(SSTab1);
    baueTabs();
    auto* reihe = new QGridLayout;
    haupt->addLayout(reihe);
    int s = 0;
    // The list order is the order on screen, with s counting the columns. "Anwenden" is number 2
    // but stands to the right of "Zoom Immer", number 3; the handlers go by the number in the
    // name, not by the place.
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Command16", "&Info Edit"}, {"Command3", "Farben..."}, {"Command5", "GD´s ..."},
             {"Command1(0)", "OK"}, {"Command1(1)", "Zoom Reset"}, {"Command1(3)", "Zoom Immer"},
             {"Command1(2)", "Anwenden"}, {"Command10", "&Hilfe"}, {"Command2", "&Abbruch"}})
        neuerKnopf(name, QString::fromUtf8(text), reihe, 0, s++);
    // neuerKnopf switches auto-default off for each button, so Enter in a field goes to OK alone.
    knopf("Command1(0)")->setDefault(true);
    knopf("Command1(0)")->setToolTip("Zoomposition beibehalten - sonstige Einstellungen übernehmen");
    knopf("Command1(1)")->setToolTip("Zoomposition auf Grundeinstellung - Sonstige Einstellungen übernehmen");
    knopf("Command1(3)")->setToolTip("Zoomposition als neue Grundeinstellung übernehmen");
    // k is captured by value, because the loop variable is gone by the time a button is clicked.
    for (int16_t k = 0; k <= 3; ++k)
        connect(knopf("Command1(" + std::to_string(k) + ")"), &QPushButton::clicked, this,
                [this, k] { Ereignis([&] { logik.Command1_Click(k); }); });
    connect(knopf("Command2"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Abbruch(); }); });
    connect(knopf("Command3"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command3_Click(); }); });
    connect(knopf("Command5"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command5_Click(); }); });
    connect(knopf("Command16"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command16_Click(); }); });
    connect(knopf("Command10"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command10_Click(); }); });
    // Each slot shows its own controls: hidden ones keep their room, so the dialog keeps its size
    // (and the chart below it its place) whichever slot is chosen.
    for (QWidget* w : findChildren<QWidget*>()) {
        // This has to run after the tabs and the button row are built; a widget added later would
        // not keep its room when hidden.
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    // Started by c_einstell_oeffnen. It fires once, 10 ms later, from the event loop, so the
    // caller has normally returned before the logic's Timer runs; starting it again while it is
    // pending only restarts the wait.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, [this] { Ereignis([&] { logik.Timer(); }); });

    // These hooks capture this dialog and are valid only while it lives; the destructor has to
    // clear each one that is set here.
    einstell_dialog_hooks::Zeigen = [this] {
        show();
        raise();
        activateWindow();
    };
    einstell_dialog_hooks::Verbergen = [this] { hide(); };
    // Lengths cross the hooks as pixels times 15: a frame 400 pixels high is reported as 6000.
    // SetzeChartPlatz divides by the same 15, so the factor must be the same throughout.
    einstell_dialog_hooks::DialogAussenHoehe = [this] { return static_cast<float>(frameGeometry().height() * 15); };
    einstell_dialog_hooks::DialogInnenHoehe = [this] { return static_cast<float>(height() * 15); };
    // Tells how far the dialog reaches down into the chart area, measured from the top of that
    // area. Without a chart area, or while the dialog is hidden, its own outer height is given
    // instead.
    einstell_dialog_hooks::DialogUnterkante = [this] {
        QMdiArea* a = ChartBereich();
        if (!a || !isVisible()) return static_cast<float>(frameGeometry().height() * 15);
        // Both rectangles must be in screen coordinates to be compared, since the dialog is a
        // window of its own and not a child of the chart area.
        const QRect flaeche(a->viewport()->mapToGlobal(QPoint(0, 0)), a->viewport()->size());
        // A dialog beside the area leaves all of it free.
        if (!flaeche.intersects(frameGeometry())) return 0.0f;
        // QRect::bottom is the last row inside the rectangle, hence the + 1. With the area's top
        // at 100 and a bottom of 499, the result is (499 + 1 - 100) * 15 = 6000.
        return static_cast<float>((frameGeometry().bottom() + 1 - flaeche.top()) * 15);
    };
    einstell_dialog_hooks::OkAnzeige = [this](const std::string& name) { ok_anzeige(knopf(name), 0.25f); };
    einstell_dialog_hooks::Sprachbefedit = [this] {
        Sprachbefedit d(this);
        d.exec();
    };
    // A chart redraw asked for while the dialog is open brings the dialog forward instead.
    einstell_hooks::Normal = [this] { return (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0; };
    einstell_hooks::Aktiv = [this] { return isActiveWindow(); };
    einstell_hooks::Piep = [] { QApplication::beep(); };
    einstell_hooks::Fokus = [this] {
        raise();
        activateWindow();
    };
}

c_einstell::~c_einstell()
{
    // The constructor's hooks would otherwise call into a destroyed dialog. Callers such as
    // Command18_Click test a hook before using it, so null simply turns it off. The hooks from
    // RegistriereChartEinstellung capture no dialog and stay set.
    einstell_dialog_hooks::Zeigen = nullptr;
    einstell_dialog_hooks::Verbergen = nullptr;
    einstell_dialog_hooks::DialogAussenHoehe = nullptr;
    einstell_dialog_hooks::DialogInnenHoehe = nullptr;
    einstell_dialog_hooks::DialogUnterkante = nullptr;
    einstell_dialog_hooks::OkAnzeige = nullptr;
    einstell_dialog_hooks::Sprachbefedit = nullptr;
    einstell_hooks::Normal = einstell_hooks::Aktiv = nullptr;
    einstell_hooks::Piep = einstell_hooks::Fokus = nullptr;
}

// Gives null for an unknown name and also for a control of another type. The helper bei relies on
// the second case to find out what kind of control it has been given.
template <typename W>
W* c_einstell::holen(const std::string& name) const
{
    const auto it = alle_.find(name);
    return it == alle_.end() ? nullptr : qobject_cast<W*>(it->second);
}

QLineEdit* c_einstell::feld(const std::string& n) const { return holen<QLineEdit>(n); }
QComboBox* c_einstell::combo(const std::string& n) const { return holen<QComboBox>(n); }
QCheckBox* c_einstell::check(const std::string& n) const { return holen<QCheckBox>(n); }
QListWidget* c_einstell::liste(const std::string& n) const { return holen<QListWidget>(n); }
QPushButton* c_einstell::knopf(const std::string& n) const { return holen<QPushButton>(n); }

// Registers a new control: the name becomes its object name and its key in alle_, the same key the
// logic uses in its maps. Names must be unique, because a second control of the same name would
// replace the first in alle_ and no longer be copied in either direction. The widget is made
// without a parent; the grid hands it to the widget it lays out, which then owns it. hoehe is the
// number of grid rows it covers.
template <typename W>
W* c_einstell::dazu(const std::string& name, W* w, QGridLayout* g, int z, int s, int hoehe)
{
    w->setObjectName(efQ(name));
    g->addWidget(w, z, s, hoehe, 1);
    alle_[name] = w;
    return w;
}

QLineEdit* c_einstell::neuesFeld(const std::string& name, QGridLayout* g, int z, int s)
{
    return dazu(name, new QLineEdit, g, z, s);
}

QComboBox* c_einstell::neueCombo(const std::string& name, QGridLayout* g, int z, int s, bool editierbar)
{
    auto* w = dazu(name, new QComboBox, g, z, s);
    w->setEditable(editierbar);
    return w;
}

QCheckBox* c_einstell::neuerCheck(const std::string& name, const QString& text, QGridLayout* g, int z, int s)
{
    return dazu(name, new QCheckBox(text), g, z, s);
}

QListWidget* c_einstell::neueListe(const std::string& name, QGridLayout* g, int z, int s, int hoehe)
{
    return dazu(name, new QListWidget, g, z, s, hoehe);
}

QPushButton* c_einstell::neuerKnopf(const std::string& name, const QString& text, QGridLayout* g, int z, int s)
{
    auto* w = dazu(name, new QPushButton(text), g, z, s);
    // Push buttons in a QDialog are auto-default from the start, and Enter would then press
    // whichever of them has the focus.
    w->setAutoDefault(false);
    return w;
}

QLabel* c_einstell::neuesLabel(const std::string& name, const QString& text, QGridLayout* g, int z, int s)
{
    // Labels lose their "&" marks here, while buttons, check boxes and tab titles keep them
    // because Qt turns those into shortcut keys.
    return dazu(name, new QLabel(efBeschriftung(text.toStdString())), g, z, s);
}

// Builds the pages one by one and connects their controls. A control must exist before it is
// connected, since the helpers look it up by name in alle_.
void c_einstell::baueTabs()
{
    // Pages are numbered in the order of these calls, from 0 for "Wertpapier" to 6 for "Sprache".
    // TabWechsel receives this number and ZielTab is used as one, so a page put in between shifts
    // the numbers behind it.
    const auto seite = [this](const QString& titel) {
        auto* w = new QWidget;
        auto* g = new QGridLayout(w);
        SSTab1->addTab(w, titel);
        return g;
    };
    // Chooses the signal by the kind of control. textEdited and clicked come only from the user,
    // but currentIndexChanged also fires when code sets the index, which is one reason why
    // ausAnsicht raises sperre_. A name that is none of the three kinds is left unconnected
    // without a message.
    const auto bei = [this](const char* name, auto ereignis) {
        if (QComboBox* c = combo(name))
            connect(c, &QComboBox::currentIndexChanged, this, [this, ereignis] { Ereignis(ereignis); });
        else if (QLineEdit* f = feld(name))
            connect(f, &QLineEdit::textEdited, this, [this, ereignis] { Ereignis(ereignis); });
        else if (QCheckBox* k = check(name))
            connect(k, &QCheckBox::clicked, this, [this, ereignis] { Ereignis(ereignis); });
    };
    // editingFinished comes on Enter or when the field loses the focus, so the logic sees the
    // finished entry and not each keystroke, as it does with textEdited.
    const auto verlassen = [this](const char* name, auto ereignis) {
        connect(feld(name), &QLineEdit::editingFinished, this, [this, ereignis] { Ereignis(ereignis); });
    };
    // The lambdas below capture l by reference and outlive this function. That holds because l
    // names the member logik, which lives as long as the dialog that receives the signals.
    EinstellDialog& l = logik;

    // "&Wertpapier"
    QGridLayout* g = seite("&Wertpapier");
    neuesLabel("Label2(0)", "Wertpapier:", g, 0, 0);
    neueCombo("Combo2", g, 0, 1);
    neuesLabel("Label1(0)", "Nummer:", g, 1, 0);
    neueCombo("Combo1", g, 1, 1);
    neuesLabel("Label3(0)", "Intervall:", g, 2, 0);
    neueCombo("Combo3", g, 2, 1);
    neuerKnopf("Command15", "Aktienwahl", g, 0, 2);
    neuerKnopf("Command17", "&Ordnerwahl", g, 1, 2);
    neuesLabel("Label4(0)", "Einheiten Vergangenheit:", g, 3, 0);
    neueCombo("Combo11", g, 3, 1, true);
    neuesLabel("Label5", "Einheiten Zukunft:", g, 4, 0);
    neuesFeld("Text2", g, 4, 1);
    neuesLabel("Label7", "... mindestens frei:", g, 5, 0);
    neuesFeld("Text5", g, 5, 1);
    neuesLabel("Label13", "Chart-Offset:", g, 6, 0);
    neuesFeld("Text10", g, 6, 1);
    neuerCheck("Check1", "Handskalierung", g, 7, 0);
    neuerKnopf("Command4", "Skala Reset", g, 7, 1);
    neuesLabel("Label6", "Von/Bis:", g, 8, 0);
    neuesFeld("Text3", g, 8, 1);
    neuesFeld("Text4", g, 8, 2);
    neuesLabel("Label20", "Tick by Tick Faktor", g, 9, 0);
    neueCombo("Combo6", g, 9, 1, true);
    neuesLabel("Label2(2)", "Fenstergröße:", g, 10, 0);
    neuesFeld("Text35", g, 10, 1);
    neuesFeld("Text36", g, 10, 2);
    neuesLabel("Label44", "Trade-ID:", g, 11, 0);
    neuesFeld("Text34", g, 11, 1);
    neuerKnopf("Command34", "Vorschlag", g, 11, 2);
    // The empty row below the last controls takes the spare height, so the controls stay together
    // at the top.
    g->setRowStretch(12, 1);
    // activated comes only from a choice by the user, also when the same entry is chosen again.
    // Selecting a chart from code therefore does not run Combo1Wahl through this connection.
    connect(combo("Combo1"), &QComboBox::activated, this, [this] { Ereignis([&] { logik.Combo1Wahl(); }); });
    connect(combo("Combo2"), &QComboBox::activated, this, [this] { Ereignis([&] { logik.Combo2Wahl(); }); });
    // Combo11 can be typed into, so its text is watched rather than its index; this signal comes
    // for typed text and for a chosen entry alike.
    connect(combo("Combo11"), &QComboBox::editTextChanged, this, [this] { Ereignis([&] { logik.Combo11Text(); }); });
    connect(combo("Combo6"), &QComboBox::activated, this, [this] { Ereignis([&] { logik.Combo6Wahl(); }); });
    verlassen("Text2", [&l] { l.Text2Verlassen(); });
    verlassen("Text5", [&l] { l.Text5Verlassen(); });
    verlassen("Text10", [&l] { l.Text10Verlassen(); });
    connect(knopf("Command4"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command4_Click(); }); });
    connect(knopf("Command34"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command34_Click(); }); });

    // " &Chart Einstell."
    g = seite(" &Chart Einstell.");
    neuesLabel("Label1(1)", "Kursart:", g, 0, 0);
    neueListe("List1", g, 1, 0, 10)->setToolTip("Doppelclick: An / Aus");
    neuesLabel("Label2(1)", "Darstellungsart:", g, 0, 1);
    neueCombo("Combo4", g, 1, 1);
    neuesLabel("Label3(1)", "Position:", g, 2, 1);
    neueCombo("Combo5", g, 3, 1);
    neuesLabel("Label24", "&Dicke", g, 4, 1);
    neueCombo("Combo15", g, 5, 1);
    neuerKnopf("Command8", "&X", g, 5, 2);
    neuesLabel("Label27", "Handelssystem AKTIV", g, 6, 1);
    neuesLabel("Label25", "P&&F: 0=Automatik  >0 = Prozent/Kästchen  <0 = Festwert/Kästchen", g, 7, 1);
    neuesFeld("Text26", g, 7, 2);
    neuesLabel("Label26", "P&&F: Umkehreinheiten", g, 8, 1);
    neuesFeld("Text27", g, 8, 2);
    neuerCheck("Check4", "&Alarm aktiv", g, 9, 1);
    neuesLabel("Label29", "Line&&Circle Durchmesser:", g, 10, 1);
    neuesFeld("Text22", g, 10, 2);
    neuesLabel("Label30", "Dynamik Schwellwert:", g, 11, 1);
    neuesFeld("Text23", g, 11, 2);
    neuesLabel("Label32", "Parameter", g, 12, 1);
    neuesFeld("Text24", g, 12, 2);
    auto* rahmen1 = new QGroupBox("Indikator 1-5");
    rahmen1->setObjectName("Frame1");
    // Group boxes do not go through dazu, so they are entered in alle_ by hand. Only then can the
    // logic's sichtbar map show or hide a whole frame with its contents.
    alle_["Frame1"] = rahmen1;
    auto* g1 = new QGridLayout(rahmen1);
    // Covers rows 0 to 7 of columns 3 and 4. Frame6 follows in row 8 and Frame7 in rows 9 and 10,
    // so a change of one span has to be matched in the others.
    g->addWidget(rahmen1, 0, 3, 8, 2);
    neuesLabel("Label8", "Indikatortyp:", g1, 0, 0);
    neueCombo("Combo7", g1, 0, 1);
    neuesLabel("Label19", "", g1, 1, 0);
    neuesFeld("Text1", g1, 1, 1);
    neueCombo("Combo12", g1, 2, 0);
    neuesFeld("Text19", g1, 2, 1);
    neuerKnopf("Command20", "&V", g1, 2, 2);
    auto* rahmen2 = new QGroupBox;
    rahmen2->setObjectName("Frame2");
    alle_["Frame2"] = rahmen2;
    auto* g2 = new QGridLayout(rahmen2);
    g1->addWidget(rahmen2, 3, 0, 1, 3);
    neuesLabel("Label10", "Glättungstyp:", g2, 0, 0);
    neueCombo("Combo10", g2, 0, 1);
    neuesFeld("Text6", g2, 0, 2);
    neuesFeld("Text18", g2, 0, 3);
    neuesLabel("Label21", "&Signallinie:", g2, 1, 0);
    neuesFeld("Text17", g2, 1, 1);
    neuesLabel("Label22", "/-Einheiten:", g2, 1, 2);
    neuesLabel("Label12", "Parameter:", g2, 2, 0);
    neuesFeld("Text7", g2, 2, 1);
    neuesFeld("Text8", g2, 2, 2);
    neuesFeld("Text9", g2, 2, 3);
    neuerKnopf("Command11", "&Vorgabe", g2, 3, 3);
    neuesLabel("Label9", "Quelldaten:", g2, 3, 0);
    neueCombo("Combo8", g2, 3, 1);
    neueCombo("Combo9", g2, 3, 2);
    auto* rahmen5 = new QGroupBox("USER-Formeln");
    rahmen5->setObjectName("Frame5");
    alle_["Frame5"] = rahmen5;
    auto* g5 = new QGridLayout(rahmen5);
    g1->addWidget(rahmen5, 4, 0, 1, 3);
    neueListe("List2", g5, 0, 0);
    auto* rahmen6 = new QGroupBox("&Glättungslinie: Typ/Parameter");
    rahmen6->setObjectName("Frame6");
    alle_["Frame6"] = rahmen6;
    auto* g6 = new QGridLayout(rahmen6);
    g->addWidget(rahmen6, 8, 3, 1, 2);
    neueCombo("Combo13", g6, 0, 0);
    neuesFeld("Text20", g6, 0, 1);
    neuesLabel("Label18", "&Markierungslinien:", g, 13, 0);
    neuesFeld("Text15", g, 13, 1);
    neuesFeld("Text16(0)", g, 13, 2);
    neuesFeld("Text16(1)", g, 14, 1);
    neuesFeld("Text16(2)", g, 14, 2);
    neuerKnopf("Command12", "&Alle M. löschen", g, 13, 3);
    neuesLabel("Label45", "Zusatzrand 0-5", g, 15, 0);
    neuesFeld("WLText7", g, 15, 1);
    neuesLabel("Label40", "Fix-Skalenschritt:", g, 16, 0);
    // Text16(0) to Text16(2) belong to the marking lines above, while number 3 of the same family
    // holds the fixed scale step.
    neuesFeld("Text16(3)", g, 16, 1);
    neuesLabel("Label41", "Fix.Skalenumfang", g, 16, 2);
    neuesFeld("Text33", g, 16, 3);
    neuerKnopf("Command33", "Reset Fix", g, 16, 4);
    neuerCheck("Check5", "&Log.Skala", g, 17, 0);
    neuerCheck("Check6", "&Rechte Skala", g, 17, 1);
    neuerCheck("Check7", "Skalen->Einzeichnen", g, 17, 2);
    neuesLabel("Label28", "Farbpalette:", g, 18, 0);
    neuerKnopf("Command21", "&Auswahl", g, 18, 1);
    auto* rahmen7 = new QGroupBox("&Farbe");
    rahmen7->setObjectName("Frame7");
    alle_["Frame7"] = rahmen7;
    auto* g7 = new QGridLayout(rahmen7);
    g->addWidget(rahmen7, 9, 3, 2, 2);
    // A label without text that serves as a colour sample: ausAnsicht paints its background from
    // Line1Farbe. With no text to give it a width, it needs the minimum.
    neuesLabel("Line1", "", g7, 0, 0)->setMinimumWidth(40);
    neuerKnopf("Command19", "&ändern", g7, 0, 1);
    // Follows the current row, so moving with the arrow keys changes the slot just as a click
    // does. Double-clicking runs SlotAnAus as well, after the first click has already made that
    // row the current one.
    connect(liste("List1"), &QListWidget::currentRowChanged, this, [this] { Ereignis([&] { SlotWechsel(logik); }); });
    connect(liste("List1"), &QListWidget::itemDoubleClicked, this, [this] { Ereignis([&] { SlotAnAus(logik); }); });
    // A click is used here and not the row change, so that a formula already selected can be taken
    // again.
    connect(liste("List2"), &QListWidget::itemClicked, this, [this] {
        Ereignis([&] { FormelGewaehlt(logik, static_cast<int16_t>(liste("List2")->currentRow())); });
    });
    bei("Combo4", [&l] { l.DarstellungWechsel(); });
    bei("Combo5", [&l] { l.PositionWechsel(); });
    bei("Combo15", [&l] { l.DickeWechsel(); });
    // Combo boxes set through bei report changes from code as well; ausAnsicht clears the matching
    // Sperre counters of the logic once it has set the lists.
    bei("Combo7", [&l] { IndikatortypWechsel(l); });
    bei("Text1", [&l] { l.Text1Text(); });
    bei("Text33", [&l] { l.Text33Text(); });
    bei("Check4", [&l] { l.Check4Klick(); });
    verlassen("Text6", [&l] { l.Text6Verlassen(); });
    connect(knopf("Command11"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command11_Click(); }); });
    connect(knopf("Command12"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command12_Click(); }); });
    connect(knopf("Command8"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command8_Click(); }); });
    connect(knopf("Command33"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command33_Click(); }); });

    // "Handelssystem"
    g = seite("Handelssystem");
    neuesLabel("Label14", "Auswahl:", g, 0, 0);
    neuesFeld("Text11", g, 0, 1);
    neuerKnopf("Command9", "&?", g, 0, 2);
    neuerKnopf("Command14", "&X", g, 0, 3);
    neueListe("List3", g, 1, 1, 4);
    neuerKnopf("Command23", "&Quicksysteme erzeugen", g, 1, 2);
    neuesLabel("Label15", "Charts:", g, 5, 0);
    neuesFeld("Text12", g, 5, 1);
    neuesLabel("Label16", "&Alarmtyp: 0=normal 1=FAX 2=Drucker 3=still", g, 6, 0);
    neuesFeld("Text13", g, 6, 1);
    neuerCheck("Check2", "&H.System Aktiv", g, 7, 1);
    neuesLabel("Label17", "Time-LAG (Sekunden) ", g, 8, 0);
    neuesFeld("Text14", g, 8, 1);
    // Runs at each keystroke, unlike the fields connected through verlassen.
    bei("Text11", [&l] { l.Text11Text(); });
    connect(liste("List3"), &QListWidget::itemClicked, this, [this] { Ereignis([&] { logik.List3Klick(); }); });
    connect(knopf("Command9"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command9_Click(); }); });
    connect(knopf("Command14"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command14_Click(); }); });
    connect(knopf("Command23"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.machquicksystems(); }); });
    bei("Text12", [&l] { l.text12Text(); });
    bei("Check2", [&l] { l.Check2Klick(); });

    // "Parameterdatei"
    g = seite("Parameterdatei");
    neuesLabel("Label31", "Momentane Parameterdatei: ", g, 0, 0);
    neuesLabel("Label11", "Parameterdatei:", g, 1, 0);
    neuerCheck("Check3", "&immer sichern", g, 1, 1);
    neuerKnopf("Command6", "Laden", g, 2, 0);
    neuerKnopf("Command7(0)", "Sichern", g, 2, 1);
    neuerKnopf("Command7(1)", "Löschen", g, 2, 2);
    neuerKnopf("Command22", "&Info", g, 3, 0);
    neuerKnopf("Command13", "&Parameter ausdrucken", g, 3, 1);
    neueCombo("Combo14", g, 4, 0);
    neuesLabel("Label23", "&Bezeichnung:", g, 5, 0);
    neuesFeld("Text21", g, 5, 1);
    neuerKnopf("Command18", "Als Chartset sichern:", g, 6, 0);
    g->setRowStretch(7, 1);
    bei("Check3", [&l] { l.Check3Klick(); });
    bei("Combo14", [&l] { l.Combo14Wahl(); });

    // "Vergleichswerte"
    g = seite("Vergleichswerte");
    neuesLabel("Label33", "&Wertpapier zum Vergleich", g, 0, 0);
    neueCombo("Combo16", g, 0, 1);
    neuesLabel("Label35", "&Zeitintervall", g, 1, 0);
    neueCombo("Combo17", g, 1, 1);
    neuesLabel("Label36", "&Kursarten", g, 2, 0);
    neuesFeld("Text28", g, 2, 1);
    neuerKnopf("Command24", ">>", g, 3, 0);
    neuerKnopf("Command25", "<<", g, 3, 1);
    neuerKnopf("Command26", "&alle löschen", g, 3, 2);
    neuesLabel("Label34", "&Aktivierte Vergleichswerte Einstellungen", g, 4, 0);
    neueListe("List4", g, 5, 0, 2);
    neuerKnopf("Command27", "Sofort einem Indikator zuordnen", g, 7, 0);
    neueCombo("Combo18", g, 7, 1);
    neuesFeld("Text25", g, 8, 0);
    connect(combo("Combo16"), &QComboBox::activated, this, [this] { Ereignis([&] { logik.Combo16Wahl(); }); });
    bei("Text28", [&l] { l.Text28Text(); });
    connect(knopf("Command24"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command24_Click(); }); });
    connect(knopf("Command25"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command25_Click(); }); });
    connect(knopf("Command26"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command26_Click(); }); });
    connect(knopf("Command27"), &QPushButton::clicked, this, [this] { Ereignis([&] { logik.Command27_Click(); }); });

    // "VAnalyse"
    g = seite("VAnalyse");
    auto* rahmen10 = new QGroupBox("&Volumenanalyse-Einstellungen");
    rahmen10->setObjectName("Frame10");
    alle_["Frame10"] = rahmen10;
    auto* g10 = new QGridLayout(rahmen10);
    g->addWidget(rahmen10, 0, 0);
    neueCombo("Combo22", g10, 0, 0);
    neueCombo("Combo23", g10, 1, 0);
    neuesFeld("WLText2", g10, 1, 1);
    neuesLabel("Label4(1)", "Tick-Puffer", g10, 2, 0);
    neuesFeld("WLText3", g10, 2, 1);
    neuesLabel("Label1(2)", "Step", g10, 3, 0);
    neuesFeld("WLText1", g10, 3, 1);
    neuesLabel("Label43", "Variable", g10, 4, 0);
    neuesFeld("WLText5", g10, 4, 1);
    neuesLabel("Label42", "Dicke der Linien", g10, 5, 0);
    neuesFeld("WLText4", g10, 5, 1);
    neuerCheck("Check8", "Aktiviert", g10, 6, 0);
    neuerCheck("Check9", "Logarithmisch", g10, 7, 0);
    neuesFeld("WLText6", g10, 7, 1);
    auto* hinweis = neuesLabel("Label39",
                               "Farben bitte im Farbdialog einstellen. Log.Darstellung geht noch nicht Clipping "
                               "Realtime OK Funktionstasten-Switch kommt noch",
                               g10, 8, 0);
    hinweis->setWordWrap(true);
    auto* rahmen8 = new QGroupBox;
    rahmen8->setObjectName("Frame8");
    alle_["Frame8"] = rahmen8;
    auto* g8 = new QGridLayout(rahmen8);
    g->addWidget(rahmen8, 0, 1);
    neuerKnopf("Command28", "&Einstellen", g8, 0, 0);
    neuesFeld("Text29", g8, 1, 0);
    neuesFeld("Text30", g8, 2, 0);
    neuesFeld("Text31", g8, 3, 0);
    neueCombo("Combo19", g8, 4, 0);
    neueCombo("Combo20", g8, 5, 0);
    neuesFeld("Text32", g8, 6, 0);
    neuerKnopf("Command29", "&Daten erzeugen", g8, 7, 0);
    neuerKnopf("Command30", "Netzwerk aktivieren", g8, 8, 0);
    g8->setRowStretch(9, 1);
    g10->setRowStretch(9, 1);
    bei("Combo23", [&l] { l.Combo23Wahl(); });

    // "Sprache"
    g = seite("Sprache");
    neuesLabel("Label37", "&Aktivierungsmodus", g, 0, 0);
    neueCombo("Combo21", g, 0, 1);
    neuesLabel("Label38", "&Sprachbefehl", g, 1, 0);
    neueListe("List5", g, 2, 0, 3);
    neuerKnopf("Command31", "&Allg.Einstellungen", g, 2, 1);
    neuerKnopf("Command32", "&Sprachbefehle bearbeiten", g, 3, 1);
    g->setRowStretch(4, 1);

    // Stands behind the last page because these buttons lie on several pages, and knopf gives null
    // for a name that has not been built yet.
    const auto klick = [this](const char* name, auto ereignis) {
        connect(knopf(name), &QPushButton::clicked, this, [this, ereignis] { Ereignis(ereignis); });
    };
    klick("Command6", [&l] { l.Command6_Click(); });
    // Both buttons share one handler and differ only in the index: 0 saves, 1 deletes.
    klick("Command7(0)", [&l] { l.Command7_Click(0); });
    klick("Command7(1)", [&l] { l.Command7_Click(1); });
    klick("Command18", [&l] { l.Command18_Click(); });
    klick("Command13", [&l] { l.Command13_Click(); });
    klick("Command19", [&l] { l.Command19_Click(); });
    klick("Command20", [&l] { l.Command20_Click(); });
    klick("Command21", [&l] { l.Command21_Click(); });
    klick("Command15", [&l] { l.Command15_Click(); });
    klick("Command17", [&l] { l.Command17_Click(); });
    klick("Command28", [&l] { l.Command28_Click(); });
    klick("Command29", [&l] { l.Command29_Click(); });
    klick("Command30", [&l] { l.Command30_Click(); });
    klick("Command31", [&l] { l.Command31_Click(); });
    klick("Command32", [&l] { l.Command32_Click(); });

    // Connected last on purpose: adding the first page to an empty QTabWidget already emits
    // currentChanged, which would run TabWechsel in a half-built dialog.
    connect(SSTab1, &QTabWidget::currentChanged, this,
            [this](int tab) { Ereignis([&] { logik.TabWechsel(static_cast<int16_t>(tab)); }); });
}

// Copies what the user sees into the logic's maps. List rows and label texts are not read back,
// since only the logic changes those. A list or combo box without a selection gives index -1, and
// a check box gives 1 or 0.
void c_einstell::zurAnsicht()
{
    EinstellDialog& l = logik;
    for (const auto& [name, w] : alle_) {
        if (auto* f = qobject_cast<QLineEdit*>(w)) {
            l.text[name] = efS(f->text());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            l.index[name] = static_cast<int16_t>(c->currentIndex());
            // The text is stored beside the index, because an editable box can hold a typed text
            // that matches none of its rows.
            l.text[name] = efS(c->currentText());
        } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
            l.wert[name] = k->isChecked() ? 1 : 0;
        } else if (auto* li = qobject_cast<QListWidget*>(w)) {
            l.index[name] = static_cast<int16_t>(li->currentRow());
        }
    }
}

// The way back: writes the maps into the widgets. Only names present in a map are touched, so a
// control the logic has never set keeps its state.
void c_einstell::ausAnsicht()
{
    // Setting rows, indexes and texts makes the widgets signal as if the user had acted. The flag
    // stays up until the last control is written, so that these signals do not run the logic on
    // half-copied values.
    sperre_ = true;
    EinstellDialog& l = logik;
    const auto zeilenSetzen = [](auto* w, const std::vector<std::string>& z) {
        // The rows are compared first and refilled only when they differ, since clear would drop
        // the selection and the scroll position on each event, even if nothing had changed.
        bool gleich = w->count() == static_cast<int>(z.size());
        for (int i = 0; gleich && i < w->count(); ++i) {
            // The lambda serves both list types, which read a row's text through different
            // functions. if constexpr compiles only the fitting branch; an ordinary if would fail
            // to compile for either type.
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(w)>, QComboBox>)
                gleich = w->itemText(i) == efQ(z[static_cast<std::size_t>(i)]);
            else
                gleich = w->item(i)->text() == efQ(z[static_cast<std::size_t>(i)]);
        }
        if (gleich) return;
        w->clear();
        for (const std::string& s : z) w->addItem(efQ(s));
    };
    for (const auto& [name, w] : alle_) {
        if (auto* f = qobject_cast<QLineEdit*>(w)) {
            const auto it = l.text.find(name);
            // An equal text is not set again, because setText moves the cursor to the end and
            // would disturb someone typing in the middle of the field.
            if (it != l.text.end() && f->text() != efQ(it->second)) f->setText(efQ(it->second));
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (const auto z = l.zeilen.find(name); z != l.zeilen.end()) zeilenSetzen(c, z->second);
            // Comes after the rows, because filling an empty combo box selects its first entry by
            // itself. An index past the end is ignored and -1 clears the selection.
            if (const auto i = l.index.find(name); i != l.index.end() && i->second < c->count())
                c->setCurrentIndex(i->second);
            // Comes after the index, since setCurrentIndex puts the row's text into the edit line
            // and would overwrite a freely typed value.
            if (c->isEditable())
                if (const auto t = l.text.find(name); t != l.text.end()) c->setEditText(efQ(t->second));
        } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
            if (const auto v = l.wert.find(name); v != l.wert.end()) k->setChecked(v->second != 0);
        } else if (auto* li = qobject_cast<QListWidget*>(w)) {
            // These two lists keep their rows in members of their own and not in zeilen; a further
            // list needs no case here if it uses zeilen.
            if (name == "List1") zeilenSetzen(li, l.List1);
            else if (name == "List2") zeilenSetzen(li, l.List2);
            else if (const auto z = l.zeilen.find(name); z != l.zeilen.end()) zeilenSetzen(li, z->second);
            if (const auto i = l.index.find(name); i != l.index.end() && i->second < li->count())
                li->setCurrentRow(i->second);
        } else if (auto* lb = qobject_cast<QLabel*>(w)) {
            if (const auto b = l.beschriftung.find(name); b != l.beschriftung.end()) lb->setText(efBeschriftung(b->second));
        }
        // Applies to each kind of control, including group boxes and buttons, which have no branch
        // above.
        if (const auto s = l.sichtbar.find(name); s != l.sichtbar.end()) w->setVisible(s->second);
    }
    // Line1Farbe holds red in its lowest byte, while the style sheet wants red first, so the outer
    // bytes change places. 0xFF8040 becomes 0x4080FF and is written as "#4080ff". The width of 6
    // with '0' as filler keeps leading zeros, without which a dark colour would give too few
    // digits.
    if (QLabel* linie = qobject_cast<QLabel*>(alle_["Line1"]))
        linie->setStyleSheet(QString("background-color: #%1").arg(
            ((l.Line1Farbe & 0xFF) << 16) | (l.Line1Farbe & 0xFF00) | ((l.Line1Farbe >> 16) & 0xFF), 6, 16, QChar('0')));
    // The lists were set from code with their events held back: the locks that were to swallow
    // those events are spent.
    l.Combo4Sperre = l.Combo5Sperre = l.Combo7Sperre = l.Combo15Sperre = 0;
    sperre_ = false;
    // The page switch emits currentChanged and so runs TabWechsel, which is why it waits until
    // sperre_ is down. ZielTab is reset before the switch, so that a nested pass through here does
    // not find the same request again.
    if (l.ZielTab >= 0) {
        const int tab = l.ZielTab;
        l.ZielTab = -1;
        SSTab1->setCurrentIndex(tab);
    }
    // The labels' texts change while the dialog is open ("Momentane Parameterdatei: ..."): they
    // get their room again, as when the dialog was shown.
    TexteEinpassen(this);
}

void c_einstell::init()
{
    Ereignis([&] { logik.init(); });
}

void c_einstell::Initskin() {}

void c_einstell::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
}

void c_einstell::closeEvent(QCloseEvent* e)
{
    // The close box applies like OK (not at program end), then the dialog unloads.
    Ereignis([&] { logik.Schliessbox(ProgrammEnde != 0); });
    e->accept();
    // Deletion is put off because the dialog is still inside its own event handler. Until the
    // event loop carries it out, efInstanz still points to the dialog.
    deleteLater();
}

// Escape ends up here, and the inherited version would only hide the dialog. Going through close
// makes Escape take the same path as the close box, including Schliessbox and the deletion.
// closeEvent does not call its base version, so the two do not call each other in a circle.
void c_einstell::reject() { close(); }

// Gives the one dialog and creates it on the first call. Laden runs only at creation; a caller
// that needs fresh values in an existing dialog has to call init itself.
c_einstell& c_einstell_form()
{
    QPointer<c_einstell>& f = efInstanz();
    if (!f) {
        // A dialog over the main window: its own window with caption, inside the screen.
        f = new c_einstell(ChartBereich() ? ChartBereich()->window() : nullptr);
        // f is already set at this point, so code that Laden runs and that asks for the form gets
        // this dialog instead of creating a second one.
        f->Ereignis([&] { f->logik.Laden(); });
        // Callers that want the dialog to stay hidden must set EinstellVomPopup before they call
        // this function, since it is read only here and only at creation.
        if (EinstellVomPopup == 0) {
            f->show();
            InsSichtbare(f);
        }
    }
    return *f;
}

// Existing is not enough: the logic must also have Geladen set, so a dialog still being built or
// already unloaded can count as not loaded.
bool c_einstell_geladen() { return !efInstanz().isNull() && efInstanz()->logik.Geladen; }

// Creates the dialog if there is none, then leaves the rest to the timer.
void c_einstell_oeffnen() { c_einstell_form().Timer1->start(); }

void c_einstell_entladen()
{
    QPointer<c_einstell>& f = efInstanz();
    if (!f) return;
    // The logic unloads first, while its widgets still exist. The delete that follows is
    // immediate, not deferred as in closeEvent, so efInstanz is null when this returns.
    f->Ereignis([&] { f->logik.Entladen(); });
    delete f.data();
}

// Fills the table of menu targets and the hooks that do not depend on an open dialog. They capture
// nothing and look up the dialog, the chart window or the trader at the moment of the call, so
// they stay valid while dialogs come and go.
void RegistriereChartEinstellung()
{
    using menue_ziele::Setze;
    Setze("c_einstell", [](int16_t, int16_t, int16_t) { c_einstell_oeffnen(); });
    Setze("indikator_hinzu", [](int16_t typ, int16_t, int16_t) {
        // Set before c_einstell_form is called, because that function shows a newly created dialog
        // at once when the flag is 0.
        EinstellVomPopup = -1;
        c_einstell& f = c_einstell_form();
        f.Ereignis([&] { indikator_hinzu(f.logik, std::to_string(typ)); });
    });
    Setze("indikator_einstellen", [](int16_t fenster, int16_t slot, int16_t) {
        EinstellVomPopup = -1;
        c_einstell& f = c_einstell_form();
        f.Ereignis([&] { indikator_einstellen(f.logik, fenster, slot); });
    });
    Setze("Druckerauswahl", [](int16_t, int16_t, int16_t) { ZeigeDruckerauswahl(); });
    // The chart mouse's indicator choice of a pane uses the picker.
    maus_hooks::IndSel = [] {
        std::vector<int16_t> kandidaten;
        // Element 0 of IndikatorWahl is the number of candidates, and the candidates start at
        // element 1. The second test stops a count larger than the array: a count of 5 with an
        // array of 4 elements reads only 1 to 3. The choice goes back in element 1.
        for (int i = 1; i <= IndikatorWahl[0] && i < static_cast<int>(IndikatorKandidaten.size()); ++i)
            kandidaten.push_back(IndikatorKandidaten[static_cast<std::size_t>(i)]);
        IndikatorWahl[1] = IndSelWaehlen(AktChart[0], kandidaten);
    };
    Setze("Popupeinstell", [](int16_t wahl, int16_t, int16_t) { ZeigePopupeinstell(wahl); });
    Setze("c_einstell_entladen", [](int16_t, int16_t, int16_t) { c_einstell_entladen(); });
    // The popup's "&Indikator Löschen": applies at once without showing the dialog.
    Setze("c_einstell_anwenden", [](int16_t, int16_t, int16_t) {
        // The flag is borrowed only to keep a new dialog hidden, and is put back before init and
        // the apply step, which then see the caller's value.
        const int16_t vorher = EinstellVomPopup;
        EinstellVomPopup = -1;
        c_einstell& f = c_einstell_form();
        EinstellVomPopup = vorher;
        // Needed in either case, because an existing dialog does not run Laden again. Only then
        // does Command1_Click(0), the OK button's handler, apply the fields.
        f.init();
        f.Ereignis([&] { f.logik.Command1_Click(0); });
    });
    einstell_dialog_hooks::HoleChartPlatz = [](int16_t n, ChartPlatzSatz& p) {
        QWidget* w = efFenster(n);
        // With no such window the caller's record is left untouched and false tells that it holds
        // no position.
        if (!w) return false;
        const QRect r = w->geometry();
        // State 1 is minimized, 2 maximized and 0 normal, the same numbers SetzeChartPlatz reads.
        // A window 20 pixels from the left is stored as 300.
        p = {static_cast<float>(r.x() * 15), static_cast<float>(r.y() * 15), static_cast<float>(r.width() * 15),
             static_cast<float>(r.height() * 15),
             static_cast<int16_t>(w->isMinimized() ? 1 : w->isMaximized() ? 2 : 0)};
        return true;
    };
    einstell_dialog_hooks::SetzeChartPlatz = [](int16_t n, const ChartPlatzSatz& p) {
        QWidget* w = efFenster(n);
        if (!w) return;
        // The window is first brought back to normal, so that the new rectangle applies to its
        // normal size and not to a minimized or maximized one. The stored state is put on top at
        // the end; any value other than 1 or 2 leaves it normal.
        w->showNormal();
        // The division drops fractions, so a width of 10 would give 0; the lower limit of 1 keeps
        // the window from losing its size.
        w->setGeometry(static_cast<int>(p.Links / 15), static_cast<int>(p.Oben / 15),
                       std::max(1, static_cast<int>(p.Breite / 15)), std::max(1, static_cast<int>(p.Hoehe / 15)));
        if (p.Zustand == 1) w->showMinimized();
        else if (p.Zustand == 2) w->showMaximized();
    };
    einstell_dialog_hooks::Hauptflaeche = [](float& breite, float& hoehe) {
        // Without a chart area neither value is written, so the caller should put defaults in
        // before the call.
        if (QMdiArea* a = ChartBereich()) {
            breite = static_cast<float>(a->viewport()->width() * 15);
            hoehe = static_cast<float>(a->viewport()->height() * 15);
        }
    };
    einstell_dialog_hooks::Zeichnen = [](int16_t n) {
        // The number is tested first because it indexes ChartWP as well as naming the window to
        // redraw.
        if (n >= 1 && n <= kChartFensterMax) chart_auffrischen(ChartWP[static_cast<std::size_t>(n)], n);
    };
    bereichswahl_hooks::c_einstell_Timer1 = [] { c_einstell_oeffnen(); };
    RegistriereKleineChartWerkzeuge();
    RegistriereChartprotokoll();
    RegistriereChartParameter();
    RegistriereSimulation();
    Setze("chartprotokoll", [](int16_t, int16_t, int16_t) { ZeigeChartprotokoll(); });
    Setze("folderselect", [](int16_t, int16_t, int16_t) { ZeigeOrdnerwahl(); });
    einstell_dialog_hooks::ModulStatus = [] {
        // The program can run without a trader; TraderInstanz then gives null and the request is
        // dropped. ChartWechsel below does the same.
        if (Trader* t = TraderInstanz()) t->RequestModulStats();
    };
    einstell_dialog_hooks::ChartWechsel = [](int16_t k) {
        if (Trader* t = TraderInstanz()) t->ChartWechsel(k);
    };
    paint_hooks::quellen_liste = [](int16_t n, int16_t k) { return quellen_liste(n, k); };
    // The side files of the screen setup.
    bildschirm_hooks::SchreibVanaly = SchreibVanaly;
    bildschirm_hooks::LiesVanaly = LiesVanaly;
}

}  // namespace tix

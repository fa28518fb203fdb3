/*
 * Runs the numbered windows of a line indicator system, 1 to 50, and two timer windows that open,
 * start and close them by the clock. In a system window the fields are the source of all settings:
 * Daten() collects them, Kontext() turns them into the numbers of k_, Rechenlauf() computes with
 * k_, and charts, lists and labels are then drawn from w_. Real time uses the same k_, polled by
 * Work(). A closed window stays in gFenster, while tix::LinienSystemOffen says whether it counts
 * as open. RegistriereVudi() connects menu, order form, timer and priority hooks with these
 * windows.
 */
#include "systems/vudi/vudi_fenster.h"
#include "core/runtime/number_guard.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QRubberBand>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/runtime/number_guard.h"
#include "orders/form/module_marks.h"
#include "core/date_texts.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/list_control.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/small_settings_files.h"
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"
#include "core/menu_targets.h"
#include "platform/surface/image_surface.h"
#include "core/pictures/capture_window.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_lifecycle.h"
#include "core/file_helpers.h"
#include "core/runtime/text_file.h"
#include "data/quotes/quote_file_tools.h"
#include "datawindows/securities/neu_datei_remote.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "charts/setups/setup_globals.h"
#include "exchange/ascii_import.h"
#include "exchange/windows/import_ascii_logic.h"
#include "exchange/windows/import_ascii_window.h"
#include "systems/vudi/vudi_export.h"
#include "core/text_helpers.h"
#include "orders/engine/order_records.h"
#include "services/prio_steuerung.h"
#include "systems/vudi/vudi_chart.h"
#include "systems/vudi/vudi_gvchart.h"
#include "systems/vudi/vudi_linieneditor.h"
#include "systems/vudi/vudi_plchart.h"
#include "systems/vudi/vudi_echtzeit.h"
#include "core/program_globals.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"
#include "systems/vudi/vudi_kurse.h"
#include "systems/vudi/vudi_lauf.h"
#include "systems/vudi/vudi_listen.h"
#include "systems/vudi/vudi_paradatei.h"
#include "systems/vudi/vudi_timer.h"

namespace vudi {

namespace {

// Descriptions of the windows, indexed by window number 1 to 50. The array belongs to the caller
// of RegistriereVudi() and the pointer is null until that call, so each use tests it first.
std::string* gNamen = nullptr;
// Declared ahead because zeiginfo() calls it, while the timer window it works on is defined
// further down.
void VudiTimerTooltip(int16_t nr, const std::string& text);
// The window that last chose "BIG": the one the enlarged chart's "!" addresses.
int16_t gBigFenster = 0;
// The parameter file each window chose last lives in the screen setup, which saves it.
std::array<std::string, 51>& gParaDateien = tix::VudiParameter;

QString QT(const std::string& s) { return QString::fromStdString(s); }
std::string ST(const QString& s) { return s.toStdString(); }
// A field read at every drawing: its number when the guard takes it, else the value in force.
double LiveZahl(const QLineEdit* t, const core::Zahlbereich& b, double inKraft)
{
    const core::Zahlpruefung p = core::PruefeZahltext(tix::KommaZuPunkt(ST(t->text())), b);
    return p ? *p.wert : inKraft;
}
// One range for the +/- buttons, the check of the field and the drawing, so that all three agree
// on which font sizes count.
constexpr core::Zahlbereich kSchriftgroesse{3, 25};

// Screen order of the grid rows (row index k of parameter p(k+1)) with their labels.
struct Reihe {
    // Index into text_ and into the grid of PLParaDaten, 0 to 26. The run context holds the same
    // parameter one higher: "Vorglättung" has k 0 and becomes Von[1].
    int k;
    const char* text;
};
// Each k from 0 to 26 must occur exactly once, since the constructor creates the fields of text_
// from this table and a missing k would leave null pointers for the loops over all 27 rows. Moving
// a line changes the screen only: "Prozent-Typ" stands fifth but stays row 11 and parameter 12.
const Reihe kReihen[27] = {
    {0, "Vorglättung"},      {1, "Typ 0/1/2"},         {2, "Linien Art"},        {3, "Linien-Parameter"},
    {11, "Prozent-Typ"},     {4, "Trailing Stop"},     {5, "Schwellwert"},       {6, "1.Signal"},
    {7, "L.Signal"},         {8, "Handelszeit von"},   {9, "Handelszeit bis"},   {24, "Letzter Eintritt"},
    {10, "% für Mittellinien"}, {12, "Handel A.Linie 6"}, {13, "Handel A.Linie 5"}, {14, "Handel A.Linie 4"},
    {15, "Handel A.Linie 3"}, {16, "Handel A.Linie 2"}, {17, "Handel A.Linie 1"}, {18, "Toleranzband %"},
    {19, "Wechselpotential"}, {20, "Trades mit Fix-GM"}, {21, "FIX-Gew.mitnahme"}, {22, "Punkte(0) Proz(1)"},
    {23, "Max.Tagesverlust"}, {25, "%Gewinn bis TR"},   {26, "TR Wert"},
};

// The window of one system with its data, charts and real-time state, which all live as long as
// the object and so survive a close. A run keeps the event loop going through its progress
// function, so clicks and timers can arrive in the middle of it; laeuft_ is what the methods test
// against that.
class Voruzezero : public QWidget {
public:
    // The security of a line of the choice: the number stored with it, never read from its text.
    int16_t comboWP(int i) const { return i < 0 ? int16_t{0} : static_cast<int16_t>(Combo2->itemData(i).value<int>()); }
    // Gives 0 when nothing is selected, because the index is then -1. Code that looks into the
    // security tables therefore tests for wp >= 1 first.
    int16_t gewaehltesWP() const { return comboWP(Combo2->currentIndex()); }
    // The first size: the whole screen's area when the columns need it, else their own; the
    // columns' least sizes fit a 1600 x 1000 screen, so nothing needs scrolling there.
    void ImBildschirm()
    {
        // A window not yet tied to a screen falls back to the primary one. Without any screen it
        // takes its own size hint, and the column widths stay with the layout.
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize voll = sizeHint();
        if (!s) {
            resize(voll);
            return;
        }
        const QRect platz = s->availableGeometry();
        // room for the frame and title bar the window manager adds; once shown the window is
        // fitted into the screen by its real frame
        const QSize passt = platz.size() - QSize(8, 32);
        // The order of the two limits lets the screen win. With 1920 x 1040 available and a hint
        // of 1500 x 980 the result is 1600 x 1000; with 1366 x 728 available it is 1358 x 696.
        const QSize groesse = voll.expandedTo(QSize(1600, 1000)).boundedTo(passt);
        resize(groesse);
        move(platz.topLeft());
        // Comes last because the column widths are cut from the width just given to the window.
        Spaltenbreiten(groesse.width());
    }

    // Builds the fields first and connects or calls what reads them afterwards, so moving a block
    // up can make a handler meet a pointer not yet set. The chart picture starts at 760 x 380 and
    // takes the size of its box as soon as the layout has settled.
    explicit Voruzezero(int16_t nr) : nr_(nr), bild_(760, 380)
    {
        setWindowTitle("Advanced Line Indicator System " + QString::number(nr));
        // Closing hides the window instead of deleting it, and ZeigeVudiFenster() shows the same
        // object again.
        setAttribute(Qt::WA_DeleteOnClose, false);
        // ---- Fr1 "Systemauswahl": system, security, sources, period and the line file
        auto* auswahl = new QGridLayout;
        Combo1 = new QComboBox;
        Combo1->addItems({"System 1: variable Aktionslinien / long short nach Einstellung A",
                          "System 2: feste Aktionslinien HiLo 1.5 3.5 5",
                          "System 3: variable Aktionslinien / long short nach Einstellung B"});
        Combo2 = new QComboBox;
        for (int16_t i = 1; i <= tix::WPAnzahl[0] && i < static_cast<int16_t>(tix::WPTicker.size()); ++i)
            Combo2->addItem(QString::number(i) + " " + QT(tix::WPTicker[i]) + " " +
                                QT(tix::WPTabelle[static_cast<std::size_t>(i)].Bezeichnung) + " ",
                            QVariant(static_cast<int>(i)));
        Combo3 = new QComboBox;
        Combo4 = new QComboBox;
        for (auto* c : {Combo3, Combo4})
            c->addItems({"Ticks", " 1.Minuten", " 2.Minuten", " 3.Minuten"});
        // Lines start with 1-minute data, prices with ticks. The index itself goes into
        // LinienQuelle and KursQuelle, so the order of these four entries must not change.
        Combo3->setCurrentIndex(1);
        WLText4 = new QLineEdit("010103");
        WLText5 = new QLineEdit("010103");
        Combo5 = new QComboBox;
        Combo5->addItems({"Heute", "5 Tage", "30 Tage", "maximaler Zeitraum", "Von..Bis.. siehe unten"});
        Combo5->setCurrentIndex(1);
        // Needs Combo5 and both date fields and replaces the fixed dates given above: with "5
        // Tage" chosen they become today and four days before.
        Zeitraum();
        // activated fires for a choice by the user, not for setCurrentIndex(). Setze() can
        // therefore put in stored dates without this handler overwriting them.
        connect(Combo5, &QComboBox::activated, this, [this] { Zeitraum(); });
        WLText10 = new QLineEdit;
        connect(WLText10, &QLineEdit::textChanged, this, [this] { zeiginfo(); });
        for (int i = 0; i < 2; ++i) {
            Text7[i] = new QLineEdit("0");
            Text7[i]->setMaximumWidth(40);
        }
        Check5 = new QCheckBox("INVERS");
        WLCheck3 = new QCheckBox("TS Fix");
        Check6 = new QCheckBox("MANUELL");
        Combo11 = new QComboBox;
        Combo11->setEditable(true);
        fill();
        LabelQuelle = new QLabel("Linien-Quelldaten");
        // Long entries are read in the open list; closed, the lists take the column's width.
        for (QComboBox* c : {Combo1, Combo2, Combo3, Combo4, Combo5, Combo11}) {
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c->setMinimumContentsLength(4);
            // Measured from the entries present now, so it has to stand after the lists are
            // filled. Longer names added later do not widen the open list.
            c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 20);
        }
        auswahl->addWidget(new QLabel("System"), 0, 0);
        auswahl->addWidget(Combo1, 0, 1, 1, 3);
        auswahl->addWidget(new QLabel("Wertpapier"), 1, 0);
        auswahl->addWidget(Combo2, 1, 1, 1, 3);
        auswahl->addWidget(LabelQuelle, 2, 0);
        auswahl->addWidget(Combo3, 2, 1);
        auswahl->addWidget(new QLabel("Kurs-Quelldaten"), 2, 2);
        auswahl->addWidget(Combo4, 2, 3);
        auswahl->addWidget(new QLabel("&Zeitraum"), 3, 0);
        auswahl->addWidget(Combo5, 3, 1);
        auswahl->addWidget(WLText4, 3, 2);
        auswahl->addWidget(WLText5, 3, 3);
        for (QLineEdit* t : {WLText4, WLText5})
            t->setMaximumWidth(64);
        auto* checks = new QHBoxLayout;
        checks->addWidget(WLCheck3);
        checks->addWidget(Check6);
        checks->addWidget(Check5);
        checks->addStretch();
        auswahl->addLayout(checks, 4, 0, 1, 4);
        auto* linienDatei = new QHBoxLayout;
        Command30 = new QPushButton("!");
        Command29 = new QPushButton("&Edit");
        Command30->setMaximumWidth(30);
        linienDatei->addWidget(Combo11, 1);
        linienDatei->addWidget(Command30);
        linienDatei->addWidget(Command29);
        connect(Command30, &QPushButton::clicked, this, [this] { fill(); });
        connect(Command29, &QPushButton::clicked, this, [this] { ZeigeLinienEditor(ST(Combo11->currentText())); });
        auswahl->addLayout(linienDatei, 5, 0, 1, 4);
        auto* stunden = new QHBoxLayout;
        stunden->addWidget(new QLabel("Gew.Piv.Stunden Von/Bis (0=immer):"));
        stunden->addWidget(Text7[0]);
        stunden->addWidget(Text7[1]);
        stunden->addStretch();
        auswahl->addLayout(stunden, 6, 0, 1, 4);
        auswahl->addWidget(new QLabel("Beschreibung:"), 7, 0);
        auswahl->addWidget(WLText10, 7, 1, 1, 3);
        // The left column holds 35 lines: it is laid out tightly to fit a screen 1000 high.
        auswahl->setContentsMargins(4, 2, 4, 4);
        auswahl->setVerticalSpacing(2);
        Fr1 = new QGroupBox("Systemauswahl   <>");
        Fr1->setObjectName("Fr1");
        Fr1->setLayout(auswahl);
        // ---- Fr2 "Optimierungs-Parameter": the grid of 27 rows
        auto* raster = new QGridLayout;
        raster->setVerticalSpacing(1);
        raster->setContentsMargins(4, 2, 4, 4);
        raster->addWidget(new QLabel("von / bis /Schrittweite"), 0, 1, 1, 3);
        // Every row gets this height so that the 27 rows stay low: a font 15 pixels high gives 19
        // per row and 513 for the grid, plus the spacing.
        const int zeile = fontMetrics().height() + 4;
        for (int z = 0; z < 27; ++z) {
            // The field is stored under k but placed at row z. Saving and computing thus go by the
            // parameter and not by its place on the screen. The step column starts with 1, "von"
            // and "bis" with 0.
            const int k = kReihen[z].k;
            raster->addWidget(new QLabel(kReihen[z].text), z + 1, 0);
            for (int s = 0; s < 3; ++s) {
                text_[k][s] = new QLineEdit(s == 2 ? "1" : "0");
                text_[k][s]->setFixedHeight(zeile);
                text_[k][s]->setMaximumWidth(70);
                // A row hidden by the system, "TS Fix" or real time keeps its place.
                NichtSchieben(text_[k][s]);
                raster->addWidget(text_[k][s], z + 1, s + 1);
            }
        }
        Command19 = new QPushButton("von=bis");
        Command19->setToolTip("die zweite Spalte = die erste Spalte");
        raster->addWidget(Command19, 28, 1, 1, 3);
        Fr2 = new QGroupBox("Optimierungs-Parameter   <>");
        Fr2->setObjectName("Fr2");
        Fr2->setLayout(raster);
        // currentIndexChanged also fires when Setze() loads another system, so its rows are hidden
        // then too. The connection stands after the grid because the handler writes to text_.
        connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { SystemGewaehlt(); });
        // Rows 12 to 19 run from "Handel A.Linie 6" to "Wechselpotential". They are merely hidden:
        // their texts stay and Daten() still collects them.
        connect(WLCheck3, &QCheckBox::toggled, this, [this](bool an) {
            for (int k = 12; k <= 19; ++k)
                for (int sp = 0; sp < 3; ++sp)
                    text_[k][sp]->setVisible(!an);
        });
        NichtSchieben(LabelQuelle);
        NichtSchieben(Combo3);
        connect(Check6, &QCheckBox::toggled, this, [this](bool an) {
            // The lines held in k_ belong to the other way of getting them, so they lose their
            // valid mark here, as they do when real time is started, stopped or left.
            k_.LinienGueltig = 0;
            LabelQuelle->setVisible(!an);
            Combo3->setVisible(!an);
        });
        connect(Command19, &QPushButton::clicked, this, [this] { RasterKnopf(false); });
        links_ = new QWidget;
        linksLayout_ = new QVBoxLayout(links_);
        linksLayout_->setContentsMargins(0, 0, 0, 0);
        linksLayout_->setSpacing(2);
        linksLayout_->addWidget(Fr1);
        linksLayout_->addWidget(Fr2);
        linksLayout_->addStretch();
        // A click on either caption ("<>") swaps the two frames.
        for (QGroupBox* g : {Fr1, Fr2})
            g->installEventFilter(this);

        // ---- Fr4 "Ergebnisse" with Fr3 "Optimierung"
        auto* fr3 = new QGridLayout;
        for (int i = 0; i < 4; ++i) {
            static const char* namen[4] = {"START", "S1", "S2", "S3"};
            Command1[i] = new QPushButton(namen[i]);
            fr3->addWidget(Command1[i], 0, i);
            // The button's index is the kind of run: 0 ends with the ranking, 1 with protocol and
            // trade list, 2 is also what a click on a day in the protocol starts.
            connect(Command1[i], &QPushButton::clicked, this, [this, i] { Rechne(static_cast<int16_t>(i)); });
        }
        Combo7 = new QComboBox;
        Combo7->setEditable(true);
        Combo7->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo7->setMinimumContentsLength(8);
        Command2 = new QPushButton("save");
        Command3 = new QPushButton("load");
        Command25 = new QPushButton("?");
        Command9 = new QPushButton("Reset");
        auto* paraZeile = new QHBoxLayout;
        paraZeile->addWidget(Combo7, 1);
        // the small buttons only as wide as their texts, so the file name beside them stays readable
        for (QPushButton* b : {Command2, Command3, Command25, Command9}) {
            b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
            paraZeile->addWidget(b);
        }
        fr3->addLayout(paraZeile, 1, 0, 1, 4);
        Label10 = new QLabel("Counter:");
        Label10->setObjectName("Label10");
        // The counter's text never pushes its neighbours.
        Label10->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        fr3->addWidget(Label10, 2, 0, 1, 4);
        auto* Fr3 = new QGroupBox("Optimierung");
        Fr3->setLayout(fr3);
        connect(Command9, &QPushButton::clicked, this, [this] { RasterKnopf(true); });
        auto* rechts = new QVBoxLayout;
        rechts->addWidget(Fr3);
        auto* sortZeile = new QHBoxLayout;
        Combo6 = new QComboBox;
        Combo6->addItems({"Gewinn/Verlust", "Trades", "Max.Drawdown", "Gewinnverhältnis G/DrawDown", "Gewinn je Trade",
                          "GewinnTage/VerlustTage", "GewinnTrades/VerlustTrades"});
        Combo6->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo6->setMinimumContentsLength(8);
        Combo6->view()->setMinimumWidth(Combo6->view()->sizeHintForColumn(0) + 20);
        WLCombo1 = new QComboBox;
        WLCombo1->setEditable(true);
        WLCombo1->addItems({"0", "-999999"});
        // The very low minimum -999999 is preset, so Zeige() starts without a narrowing filter; 0
        // is the other value on offer.
        WLCombo1->setCurrentIndex(1);
        WLCombo1->setMaximumWidth(100);
        auto* zeigen = new QPushButton("Zeigen");
        connect(zeigen, &QPushButton::clicked, this, [this] { Zeige(); });
        sortZeile->addWidget(new QLabel("Sortierung:"));
        sortZeile->addWidget(Combo6, 1);
        sortZeile->addWidget(WLCombo1);
        sortZeile->addWidget(zeigen);
        rechts->addLayout(sortZeile);
        Check2 = new QCheckBox("Anzeige");
        // With this box ticked Kontext() hands the run a function that draws each point of the
        // preview.
        Check2->setChecked(true);
        WLCheck1 = new QCheckBox("ausführlich");
        WLCheck2 = new QCheckBox("CSV Liste");
        auto* checkZeile = new QHBoxLayout;
        checkZeile->addWidget(Check2);
        checkZeile->addWidget(WLCheck1);
        checkZeile->addWidget(WLCheck2);
        checkZeile->addStretch();
        rechts->addLayout(checkZeile);
        WLList1 = new QListWidget;
        WLList2 = new QListWidget;
        QFont mono("Courier New");
        mono.setStyleHint(QFont::Monospace);
        WLList4 = new QListWidget;
        WLList5 = new QListWidget;
        WLList1->setFont(mono);
        WLList2->setFont(mono);
        WLList4->setFont(mono);
        WLList1->setObjectName("WLList1");
        WLList2->setObjectName("WLList2");
        WLList4->setObjectName("WLList4");
        WLList5->setObjectName("WLList5");
        WLList4->hide();
        WLList5->hide();
        Text4 = new QPlainTextEdit;
        Text4->hide();
        // The ranking (or a set's details) above, the protocol (or the CSV list) below.
        auto* listen = new QVBoxLayout;
        listen->addWidget(WLList1, 1);
        listen->addWidget(WLList4, 1);
        listen->addWidget(WLList2, 1);
        listen->addWidget(WLList5, 1);
        listen->addWidget(Text4, 1);
        rechts->addLayout(listen, 1);
        // Shows the protocol list as one text to copy from, and hides it again.
        WLCommand1 = new QPushButton("Kopieransicht");
        Command8 = new QPushButton("Liste -> Datei");
        Command5 = new QPushButton("BIG");
        auto* listKnoepfe = new QHBoxLayout;
        for (QWidget* x : std::initializer_list<QWidget*>{WLCommand1, Command8, Command5})
            listKnoepfe->addWidget(x);
        listKnoepfe->addStretch();
        rechts->addLayout(listKnoepfe);
        Command24 = new QPushButton("Diesen Parametersatz durchrechnen und anzeigen");
        Command24->hide();
        NichtSchieben(Command24);
        rechts->addWidget(Command24);
        Combo8 = new QComboBox;
        Combo8->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo8->setMinimumContentsLength(12);
        for (const auto& n : SatzDateiListe(nr))
            Combo8->addItem(QT(n));
        Command10 = new QPushButton("Merken");
        Command14 = new QPushButton("&Laden");
        Command27 = new QPushButton("!");
        Command27->setMaximumWidth(30);
        Command6 = new QPushButton("<- Parameter eintragen");
        auto* satzZeile = new QHBoxLayout;
        satzZeile->addWidget(new QLabel("Parametersatz"));
        satzZeile->addWidget(Combo8, 1);
        satzZeile->addWidget(Command27);
        rechts->addLayout(satzZeile);
        auto* satzKnoepfe = new QHBoxLayout;
        satzKnoepfe->addWidget(Command10);
        satzKnoepfe->addWidget(Command14);
        satzKnoepfe->addWidget(Command6);
        satzKnoepfe->addStretch();
        rechts->addLayout(satzKnoepfe);
        connect(Command2, &QPushButton::clicked, this, [this] { save(); });
        connect(Command3, &QPushButton::clicked, this, [this] { load(); });
        connect(Command25, &QPushButton::clicked, this, [this] { ParaListe(); });
        connect(Command10, &QPushButton::clicked, this, [this] { Merken(); });
        connect(Command14, &QPushButton::clicked, this, [this] { Laden(); });
        // The first list comes from SatzDateiListe(); this button replaces it by the files in the
        // folder that match the pattern. An error while reading is ignored.
        connect(Command27, &QPushButton::clicked, this, [this] {
            tix::PlainList l;
            core::Quiet([&] { tix::DirInListe("PL_Satz*.dat", l); });
            Combo8->clear();
            for (int i = 0; i < l.count(); ++i)
                Combo8->addItem(QT(l.item(i)));
        });
        connect(Command6, &QPushButton::clicked, this, [this] { Eintragen(); });
        rechts_ = new QGroupBox("Ergebnisse");
        rechts_->setObjectName("Fr4");
        rechts_->setLayout(rechts);
        // The preview lies over the lists while an optimisation runs.
        Frame2 = new QGroupBox("Vorschau", rechts_);
        Picture4 = new QLabel;
        Picture4->setFixedSize(300, 300);
        (new QVBoxLayout(Frame2))->addWidget(Picture4);
        // The frame belongs to no layout, so it has to get its size here; VorschauZeigen() gives
        // it its place. The filled background keeps the lists beneath from showing through.
        Frame2->adjustSize();
        Frame2->setAutoFillBackground(true);
        Frame2->hide();

        // ---- Fr6 "Realtime": the real-time buttons, then Frame1 with the display settings
        auto* rt = new QVBoxLayout;
        Command11 = new QPushButton("Realtime-Modus!");
        Command13 = new QPushButton("&Start Realtime");
        Command12 = new QPushButton("zur.->Optimierung");
        WLCommand2 = new QPushButton("&AUS");
        Command17 = new QPushButton("Test");
        Text3 = new QLineEdit("L/XS");
        Text3->setMaximumWidth(50);
        // The Trade-ID links the window with the order side: Work() passes it on for signals and
        // HandelsmodulNr() compares it with the modules' IDs. Window 3 starts with "VUDI3".
        Text2 = new QLineEdit("VUDI" + QString::number(nr));
        Combo10 = new QComboBox;
        Combo10->setObjectName("Combo10");
        Combo10->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo10->setMinimumContentsLength(4);
        Combo10->view()->setMinimumWidth(300);
        Command18 = new QPushButton("&Glatt!");
        Command26 = new QPushButton("STOP Alarm");
        for (QWidget* b : std::initializer_list<QWidget*>{Command11, Command13, Command12, WLCommand2})
            rt->addWidget(b);
        auto* test = new QHBoxLayout;
        test->addWidget(Command17);
        test->addWidget(Text3);
        rt->addLayout(test);
        rt->addWidget(new QLabel("Trade-ID:"));
        rt->addWidget(Text2);
        rt->addWidget(Combo10);
        rt->addWidget(Command18);
        rt->addWidget(Command26);
        // The order form writes the assigned module's state (Label24) and position (Label23).
        Label24 = new QLabel;
        Label23 = new QLabel;
        for (QLabel* l : {Label24, Label23}) {
            l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            rt->addWidget(l);
        }
        // Buttons that come and go with the mode keep their places, so no other moves.
        for (QWidget* x : std::initializer_list<QWidget*>{Command11, Command13, Command12, Command17, Text3, Command26,
                                                          Command1[0], Command1[1], Command1[2], Command1[3], Command6,
                                                          Command8, Command14})
            NichtSchieben(x);
        // Test signals only for developers.
        Command17->setVisible(tix::Entwicklermodus[0] != 0);
        Text3->setVisible(tix::Entwicklermodus[0] != 0);
        Command12->hide();
        Command13->hide();
        Command26->hide();
        Timer2.setInterval(500);
        connect(&Timer2, &QTimer::timeout, this, [this] { Timer2_Tick(); });
        // Sound and blinking both come from Timer2, so stopping it ends the alarm completely.
        connect(Command26, &QPushButton::clicked, this, [this] {
            Timer2.stop();
            Command26->hide();
        });
        connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
        connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
        connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
        connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
        connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
        connect(WLCommand2, &QPushButton::clicked, this, [this] { WLCommand2_Click(); });
        // Looks for new quotes 20 times a second. Command13_Click() starts the timer; here just
        // the interval is set.
        Timer1.setInterval(50);
        connect(&Timer1, &QTimer::timeout, this, [this] { Work(); });
        auto* anzeige = new QGridLayout;
        anzeige->setSpacing(2);
        Check1 = new QCheckBox("Signale zeigen");
        Check1->setToolTip("&Handelspunkte einzeichnen");
        Check3 = new QCheckBox("Tol.Bänder");
        Check3->setChecked(true);
        Check4 = new QCheckBox("fett");
        Text1 = new QLineEdit("2");
        Text1->setToolTip("SkalierungAufweitung in %");
        Text5 = new QLineEdit("11");
        Command15 = new QPushButton("!");
        Command15->setToolTip("Chart neu aufbauen");
        Command23 = new QPushButton("Druck");
        anzeige->addWidget(Check1, 0, 0, 1, 3);
        anzeige->addWidget(Check3, 1, 0, 1, 3);
        anzeige->addWidget(Check4, 2, 0, 1, 3);
        auto* skala = new QLabel("Skala+-%");
        skala->setToolTip("SkalierungAufweitung in %");
        anzeige->addWidget(skala, 3, 0, 1, 3);
        anzeige->addWidget(Text1, 4, 0);
        for (int i = 0; i < 2; ++i) {
            Command7[i] = new QPushButton(i == 0 ? "+" : "-");
            Command7[i]->setMaximumWidth(24);
            anzeige->addWidget(Command7[i], 4, 1 + i);
            connect(Command7[i], &QPushButton::clicked, this, [this, i] {
                // The step starts from the number in force: with a refused text in the field and 2
                // in force, "+" gives 3. setText() fires textChanged, which redraws the chart, so
                // no call is needed here.
                const double v = LiveZahl(Text1, core::zahlbereich::Kurs, einst_.SkalaProzent) + (i == 0 ? 1 : -1);
                Text1->setText(QT(core::Str(static_cast<float>(v))));
            });
        }
        anzeige->addWidget(new QLabel("Schriftgröße:"), 5, 0, 1, 3);
        anzeige->addWidget(Text5, 6, 0);
        for (int i = 0; i < 2; ++i) {
            Command20[i] = new QPushButton(i == 0 ? "+" : "-");
            Command20[i]->setMaximumWidth(24);
            anzeige->addWidget(Command20[i], 6, 1 + i);
            connect(Command20[i], &QPushButton::clicked, this, [this, i] {
                // Passes a size beyond the range on to the field, whose handler below refuses it:
                // "+" at 25 gives 26, and the field then returns to 11.
                const double v = core::RoundHalfEven(LiveZahl(Text5, kSchriftgroesse, einst_.Schriftgroesse) + (i == 0 ? 1 : -1));
                Text5->setText(QT(core::StrTrim(static_cast<int32_t>(v))));
            });
        }
        Command16 = new QPushButton("Groß/Klein");
        Command16->setToolTip("Chart groß/klein machen");
        Command28 = new QPushButton("Parameter zeigen");
        anzeige->addWidget(Command23, 7, 0, 1, 3);
        anzeige->addWidget(Command16, 8, 0, 1, 3);
        anzeige->addWidget(Command28, 9, 0, 1, 3);
        NichtSchieben(Command28);
        auto* Frame1 = new QFrame;
        Frame1->setFrameShape(QFrame::StyledPanel);
        Frame1->setLayout(anzeige);
        rt->addWidget(Frame1);
        rt->addWidget(Command15);
        rt->addStretch();
        Fr6 = new QGroupBox("Realtime");
        Fr6->setObjectName("Fr6");
        Fr6->setLayout(rt);
        connect(Command16, &QPushButton::clicked, this, [this] { Grossklein(); });
        connect(Command28, &QPushButton::clicked, this, [this] { ParameterZeigen(); });
        // clicked instead of toggled: code that ticks the box, such as Command13_Click(), starts
        // no extra drawing.
        connect(Check1, &QCheckBox::clicked, this, [this] { ChartUpdate(); });
        connect(Check3, &QCheckBox::clicked, this, [this] { ChartUpdate(); });
        connect(Check4, &QCheckBox::clicked, this, [this] { ChartUpdate(); });
        connect(Command15, &QPushButton::clicked, this, [this] { ChartUpdate(); });
        connect(Text1, &QLineEdit::textChanged, this, [this] { ChartUpdate(); });
        // The chart keeps its margin while a refused text stands; leaving the field names it.
        connect(Text1, &QLineEdit::editingFinished, this, [this] {
            // Starts with the margin in force. The number read into v is not used further, since
            // Einstellungen() reads the field itself at every drawing; this handler serves the
            // message and puts the old number back.
            float v = einst_.SkalaProzent;
            if (!tix::ZahlFeld("Skala+-%", tix::KommaZuPunkt(ST(Text1->text())), core::zahlbereich::Kurs, v))
                Text1->setText(QT(core::StrTrim(einst_.SkalaProzent)));
        });
        connect(Text5, &QLineEdit::textChanged, this, [this] {
            if (!core::PruefeZahltext(ST(Text5->text()), kSchriftgroesse)) {
                Text5->setText("11");  // comes back here with the new text
                // The nested call caused by setText() has drawn already; going on would draw a
                // second time.
                return;
            }
            ChartUpdate();
        });
        connect(Command23, &QPushButton::clicked, this, [this] { Drucken(); });
        connect(Command5, &QPushButton::clicked, this, [this] { Big(); });

        // ---- Fr5 "&Grafik": info labels, signal box, chart, profit boxes and the export
        auto* grafik = new QVBoxLayout;
        auto* info = new QGridLayout;
        for (std::size_t i = 0; i < Label25.size(); ++i) {
            Label25[i] = new QLabel;
            Label25[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            // Six labels in two rows of three: label 4 stands in row 1, column 1.
            info->addWidget(Label25[i], static_cast<int>(i / 3), static_cast<int>(i % 3));
        }
        grafik->addLayout(info);
        auto* signal = new QHBoxLayout;
        Picture1 = new QLabel;
        Picture1->setObjectName("Picture1");
        Picture1->setAutoFillBackground(true);
        Picture1->setMinimumHeight(fontMetrics().height() + 8);
        Picture1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The signal box is also the handle that moves the column borders.
        Picture1->setCursor(Qt::SplitHCursor);
        Picture1->installEventFilter(this);
        Combo9 = new QComboBox;
        Combo9->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo9->setMinimumContentsLength(10);
        Combo9->view()->setMinimumWidth(400);
        signal->addWidget(Picture1, 1);
        signal->addWidget(Combo9);
        grafik->addLayout(signal);
        // The chart boxes take the frame's width, the chart the height the others leave.
        Pp1 = new QLabel;
        Pp1->setObjectName("Pp1");
        // A label's size hint follows its picture. Without Ignored the drawn chart would hold the
        // box at its size and the box could not shrink with the window.
        Pp1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        Pp1->setMinimumSize(200, 150);
        // With the picture in the upper left corner a mouse position in the box is the same pixel
        // in the picture, and the mouse methods convert it without an offset.
        Pp1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Without tracking, Qt reports moves only while a button is held, and the read-outs need
        // them without one.
        Pp1->setMouseTracking(true);
        grafik->addWidget(Pp1, 1);
        // This label and Label8 are children of the chart box and not part of a layout, so they
        // float over the picture; MausPp1() moves them.
        Label12 = new QLabel(Pp1);
        Label8 = new QLabel(Pp1);
        Label8->setStyleSheet("background: #ffffe0");
        Label8->hide();
        PX = new QLabel;
        PY = new QLabel;
        PX->setObjectName("PX");
        PY->setObjectName("PY");
        for (auto* p : {PX, PY}) {
            p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            p->setFixedHeight(110);
            p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            p->setMouseTracking(true);
            p->installEventFilter(this);
            grafik->addWidget(p);
        }
        Pp1->installEventFilter(this);
        for (int i = 0; i < 2; ++i) {
            // Children of PX, placed at its right edge by GroesseAnpassen() whenever the box
            // changes its size.
            Command22[i] = new QPushButton(i == 0 ? "<" : ">", PX);
            Command22[i]->resize(26, 20);
            connect(Command22[i], &QPushButton::clicked, this, [this, i] { GVTagKnopf(i == 0 ? -1 : 1); });
        }
        Label17 = new QLabel(PX);
        Label17->resize(100, 18);
        Label14 = new QLabel(PY);
        Label14->resize(100, 18);
        Text6 = new QLineEdit;
        // Removes blanks while the name is typed: "VUDI GV" becomes "VUDIGV". setText() fires this
        // handler again, and the comparison ends that second pass because nothing is left to
        // remove.
        connect(Text6, &QLineEdit::textChanged, this, [this] {
            const QString t = QT(core::Trim(tix::Entferne(ST(Text6->text()), " ")));
            if (t != Text6->text())
                Text6->setText(t);
        });
        auto* exportZeile = new QHBoxLayout;
        Text6->setFixedWidth(200);
        exportZeile->addWidget(Text6);
        for (int i = 0; i < 2; ++i) {
            Command21[i] = new QPushButton(i == 0 ? "Export" : "> Datei");
            exportZeile->addWidget(Command21[i]);
            connect(Command21[i], &QPushButton::clicked, this, [this, i] { Command21_Click(i); });
        }
        // The import's status text fills the rest of the line and moves nothing.
        Label21 = new QLabel;
        Label21->setObjectName("Label21");
        Label21->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        exportZeile->addWidget(Label21, 1);
        grafik->addLayout(exportZeile);
        Fr5 = new QGroupBox("&Grafik");
        Fr5->setObjectName("Fr5");
        Fr5->setLayout(grafik);
        connect(Combo2, &QComboBox::currentIndexChanged, this, [this] {
            const int16_t wp = gewaehltesWP();
            // Choosing another security replaces a name typed by hand: ticker ABC gives
            // "VUDI_GV_ABC".
            if (wp >= 1 && wp < static_cast<int16_t>(tix::WPTabelle.size()))
                Text6->setText(QT("VUDI_GV_" + tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker));
            zeiginfo();
        });
        // As children of their boxes the rubber bands take geometry in box coordinates, the same
        // as the mouse positions.
        band1_ = new QRubberBand(QRubberBand::Rectangle, Pp1);
        bandY_ = new QRubberBand(QRubberBand::Rectangle, PY);

        // ---- the columns: the left two at the widths the signal box sets, the right part the rest
        spalten_ = new QHBoxLayout(this);
        spalten_->setContentsMargins(2, 2, 2, 2);
        spalten_->setSpacing(4);
        spalten_->addWidget(links_);
        spalten_->addWidget(rechts_);
        spalten_->addWidget(Fr6);
        // The stretch factor gives the chart frame all width the other three columns leave;
        // dragging a border changes just the left two.
        spalten_->addWidget(Fr5, 1);
        connect(WLList1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { SatzUebernehmen(ST(it->text())); });
        connect(WLList2, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { ProtokollKlick(ST(it->text())); });
        connect(WLList1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { DetailAnsicht(ST(it->text())); });
        connect(WLList4, &QListWidget::itemClicked, this, [this] { DetailZurueck(); });
        connect(WLList2, &QListWidget::itemDoubleClicked, this, [this] {
            WLList2->clear();
            WLList5->clear();
            Pp1->clear();
        });
        connect(WLList5, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { WLList5->setToolTip(it->text()); });
        connect(WLList5, &QListWidget::itemDoubleClicked, this, [this] { WLList5->clear(); });
        connect(WLCheck2, &QCheckBox::toggled, this, [this] { CsvAnsicht(); });
        connect(WLCommand1, &QPushButton::clicked, this, [this] { KopieAnsicht(); });
        connect(Command8, &QPushButton::clicked, this, [this] { ListeInDatei(); });
        // The ranking is hidden while the details are shown but keeps its current line, which
        // names the set to compute. The run comes first, then the ranking returns.
        connect(Command24, &QPushButton::clicked, this, [this] {
            if (QListWidgetItem* it = WLList1->currentItem())
                SatzUebernehmen(ST(it->text()));
            DetailZurueck();
        });
        chart_ = std::make_unique<VudiChart>(bild_, w_, einst_);
        chart_->Verbinde();
        // The order of these calls counts: ParaListe() fills Combo7, from which load() takes the
        // file name, and zeiginfo() then shows the security and description just loaded.
        ParaListe();
        load();
        zeiginfo();
    }

    // Real time: the grid's "from" values on today, re-run whenever new quotes arrived.
    void Command11_Click()
    {
        // Column 0 holds "von" and stays; real time works with one value per parameter, so "bis"
        // and "Schrittweite" disappear.
        for (int k = 0; k < 27; ++k)
            for (int sp = 1; sp < 3; ++sp)
                text_[k][sp]->hide();
        Command11->hide();
        Command6->hide();
        Command8->hide();
        // The optimisation grid goes to the backup file while the window trades one set.
        const QString gemerkt = Combo7->currentText();
        // save() takes its file name from Combo7, so the name is lent for the call and put back
        // below. Window 3 writes to "zentback3".
        Combo7->setEditText(QT("zentback" + core::StrTrim(static_cast<int32_t>(nr_))));
        save();
        // Must follow save(): it overwrites the grid with the current set, and the backup has to
        // hold the grid as it was before.
        Eintragen();
        for (auto* b : Command1)
            b->hide();
        // The mode is on from here, though nothing trades until Command13_Click() starts real
        // time.
        w_.EchtzeitModus = 1;
        rt_.MerkTickZeiger = 0;
        Command12->show();
        Command13->show();
        Command14->show();
        Combo7->setEditText(gemerkt);
        Command28->show();
    }
    // Leaves real time mode: shows the optimisation buttons again and loads what Command11_Click()
    // saved to the backup file. The button is hidden while real time runs, so the user has to stop
    // that first.
    void Command12_Click()
    {
        Command12->hide();
        Command13->hide();
        Command14->hide();
        Command6->show();
        Command11->show();
        Command8->show();
        for (int k = 0; k < 27; ++k)
            for (int sp = 1; sp < 3; ++sp)
                text_[k][sp]->show();
        const QString gemerkt = Combo7->currentText();
        Combo7->setEditText(QT("zentback" + core::StrTrim(static_cast<int32_t>(nr_))));
        // Reads the backup under the lent name. This brings back all settings of the window, not
        // just the grid.
        load();
        Combo7->setEditText(gemerkt);
        // With the mode at 0 a further Work() returns at once, whoever calls it.
        w_.EchtzeitModus = 0;
        Timer1.stop();
        for (auto* b : Command1)
            b->show();
        k_.LinienGueltig = 0;
        Command28->hide();
    }
    // Tells whether trading has been started. The mode alone, w_.EchtzeitModus, is on earlier and
    // stays on after a stop.
    bool RealtimeLaeuft() const { return rt_.Laeuft; }
    // One button for both directions: the state in rt_ decides between start and stop, and its new
    // value then locks or frees the parameter and result columns.
    void Command13_Click()
    {
        if (!rt_.Laeuft) {
            // Takes the fields as they stand at the start. The columns are locked afterwards, so
            // k_ and the visible settings agree until the stop.
            Kontext(k_);
            EchtzeitStarten(k_, rt_);
            Check1->setChecked(true);
            Combo10->clear();
            WLList2->clear();
            WLList5->clear();
            Command13->setText("&Stop Realtime");
            Command12->hide();
            Timer1.start();
        } else {
            EchtzeitStoppen(k_, rt_);
            Command13->setText("&Start Realtime");
            Command12->show();
            Timer1.stop();
        }
        // Frames with settings stay locked while the window trades.
        links_->setEnabled(!rt_.Laeuft);
        rechts_->setEnabled(!rt_.Laeuft);
        // Flips the layout that stands: starting from the normal view hides the columns for
        // trading, and the stop brings them back.
        Grossklein();
        k_.LinienGueltig = 0;
    }
    // "Test": a test signal of the order kind in Text3 at the last price.
    void Command17_Click()
    {
        // For window 3 with "L/XS" in Text3 this gives "O=L/XS;L=(last price);Q=VUDI3;T=(time)".
        // The line goes into Combo10 before the trader is looked for, so the test is recorded even
        // when no trader is open.
        const std::string text = "O=" + ST(Text3->text()) + ";L=" + core::Str(w_.AktKurs) + ";Q=VUDI" +
                                 core::StrTrim(static_cast<int32_t>(nr_)) + ";T=" + hms(core::clock::Now());
        Combo10->addItem(QT(hms(core::clock::Now()) + " Test:" + text));
        Combo10->setCurrentIndex(Combo10->count() - 1);
        if (!(tix::OrderModulGeoeffnet != 0 && tix::TraderInstanz())) {
            tix::Hinweis("Bitte zuerst Kelvaron starten!", 0);
            return;
        }
        // process_glsv1() takes no arguments: the shared tix::Signal carries the signal, so all
        // its fields are set before the call. Source 4 with the window number is the same pair
        // under which Signalmodus keeps this window's mode.
        tix::Signal.SignalZiel = ST(Text2->text());
        tix::Signal.SignalErlaubnis = 16;
        tix::Signal.SignalQuelle = 4;
        tix::Signal.SignalQuellNr = nr_;
        tix::Signal.SignalWP = gewaehltesWP();
        tix::Signal.Signaltext = text;
        tix::TraderInstanz()->process_glsv1();
    }
    // The trade module the order form last assigned; before that, the one whose TradeID is this
    // window's Trade-ID; 0 when none.
    int32_t HandelsmodulNr() const
    {
        if (ModulNr != 0)
            return ModulNr;
        const std::string id = core::Trim(ST(Text2->text()));
        // Modules count from 1, with the table's size as a second limit. An empty Trade-ID is
        // excluded, as it would otherwise match the first module that has no ID.
        for (int32_t k = 1; k <= tix::HandelsmodulAnzahl && k < static_cast<int32_t>(tix::Handelsmodule.size()); ++k)
            if (!id.empty() && core::Trim(tix::Handelsmodule[static_cast<std::size_t>(k)].TradeID) == id)
                return k;
        return 0;
    }
    void Command18_Click()
    {
        const int32_t m = HandelsmodulNr();
        if (m == 0) {
            tix::HinweisOhneModal("VUDI ist momentan kein Handelsmodul zugeordnet - bitte Trade-ID überprüfen!");
            return;
        }
        // The question comes before the look at the trader, because the order form may be closed
        // while the question stands.
        if (tix::Frage("Soll dieses Modul sofort glattgestellt werden?", 0, this) == tix::kAntwortJa &&
            tix::OrderModulGeoeffnet != 0 && tix::TraderInstanz())
            tix::TraderInstanz()->Autoclose(m);
    }
    // One alarm sound: qv8.wav, else qv6.wav of the program folder.
    void alarm()
    {
        const std::string datei = core::fs::Exists("qv8.wav") ? "qv8.wav" : "qv6.wav";
        // The hook may be empty, and an error while playing is ignored; the window still comes to
        // the front.
        if (tix::timer_hooks::SpieleKlang)
            core::Quiet([&] { tix::timer_hooks::SpieleKlang(datei); });
        activateWindow();
    }
    // Sounds at once and then leaves the repeats to Timer2. A new alarm during an old one sets the
    // count back, so the next sound again comes a full interval later.
    void AlarmStarten()
    {
        alarm();
        alarmZaehler_ = 0;
        Timer2.start();
        Command26->setStyleSheet("background: #ff0000");
        Command26->show();
    }
    void Timer2_Tick()
    {
        // 20 ticks of 500 ms: the sound repeats every 10 seconds, while the colour below changes
        // with each tick.
        if (++alarmZaehler_ >= 20) {
            alarm();
            alarmZaehler_ = 0;
        }
        rot_ = !rot_;
        Command26->setStyleSheet(rot_ ? "background: #ff0000" : "background: #ffff00");
    }
    // The caption is the state: the next mode follows from the text now on the button. The mode is
    // stored in Signalmodus, from where Work() fetches it at each look, so a click counts without
    // restarting real time.
    void WLCommand2_Click()
    {
        const SignalModusSchritt m = NaechsterSignalModus(ST(WLCommand2->text()));
        WLCommand2->setText(QT(m.Text));
        tix::Signalmodus[4][nr_] = m.Modus;
        // The colour number holds red in its lowest byte and blue in the third, a style sheet
        // wants red first: 0x0080FF becomes "ff8000". Two digits with a leading zero keep each
        // part in place.
        WLCommand2->setStyleSheet(QString("background: #%1%2%3")
                                      .arg(m.Farbe & 0xFF, 2, 16, QChar('0'))
                                      .arg((m.Farbe >> 8) & 0xFF, 2, 16, QChar('0'))
                                      .arg((m.Farbe >> 16) & 0xFF, 2, 16, QChar('0')));
    }
    // Changes just the caption. Since WLCommand2_Click() goes on from that caption, this sets the
    // point from which the next click continues.
    void SetzeModusText(const QString& t) { WLCommand2->setText(t); }
    // One look for new quotes, called by Timer1 and by the priority hook. It gathers the positions
    // of the quotes, lets EchtzeitSchritt() decide what is to be done, and appends the new
    // protocol lines and signals to the lists.
    void Work()
    {
        // A timer still running after real time was left stops itself here.
        if (w_.EchtzeitModus == 0) {
            Timer1.stop();
            return;
        }
        // The security fixed by Kontext() at the start, not the one chosen in Combo2 now.
        const int16_t wp = k_.WPNr;
        int32_t c = 0, d = 0;
        if (wp >= 1 && wp < static_cast<int16_t>(tix::WPTabelle.size())) {
            c = tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger;
            // When this step fails d stays 0 and the look goes on with it.
            core::Step("Work", [&] { d = tix::RingZustand(1, wp).Zeiger; });
        }
        // Mode and Trade-ID are fetched at each look, so a changed mode or a retyped ID holds from
        // the next one.
        k_.ErlaubtesSignalmodus = tix::Signalmodus[4][nr_];
        k_.TradeId = ST(Text2->text());
        // Passes a signal on as Command17_Click() does, but with the values the run put into s.
        // The message is the non-modal kind, so a missing trader does not hold up real time with a
        // box.
        k_.SignalWeitergabe = [](const VudiSignal& s) {
            if (!(tix::OrderModulGeoeffnet != 0 && tix::TraderInstanz())) {
                tix::HinweisOhneModal("Bitte zuerst Kelvaron starten!");
                return;
            }
            tix::Signal.SignalZiel = s.Ziel;
            tix::Signal.SignalErlaubnis = 16;
            tix::Signal.SignalQuelle = 4;
            tix::Signal.SignalQuellNr = s.QuellNr;
            tix::Signal.SignalWP = s.WP;
            tix::Signal.Signaltext = s.Text;
            tix::TraderInstanz()->process_glsv1();
        };
        k_.Alarm = [this] { AlarmStarten(); };
        // The step may add signals to this list; the length kept here separates old from new. With
        // 3 before and 5 after, entries 3 and 4 go into Combo10.
        const std::size_t vorher = k_.SignalListe.size();
        for (const auto& z : EchtzeitSchritt(k_, rt_, c, d))
            WLList2->addItem(QT(z));
        for (std::size_t i = vorher; i < k_.SignalListe.size(); ++i)
            Combo10->addItem(QT(k_.SignalListe[i]));
        if (Combo10->count() > 0)
            Combo10->setCurrentIndex(Combo10->count() - 1);

        if (WLList2->count() > 0)
            WLList2->setCurrentRow(WLList2->count() - 1);
    }

    // Reads the line files of the folder anew. The name shown before is dropped for "Auswahl..."
    // until one is chosen or Setze() puts in a stored one.
    void fill()
    {
        Combo11->clear();
        tix::PlainList l;
        core::Quiet([&] { tix::DirInListe("Userdata/Vudi/*.LIN", l); });
        for (int i = 0; i < l.count(); ++i)
            Combo11->addItem(QT(l.item(i)));
        Combo11->setEditText("Auswahl...");
    }

    // The file that load() and save() use: the name in Combo7, or the window's own file when the
    // field is blank.
    std::string ParaName() const
    {
        const std::string n = core::Trim(ST(Combo7->currentText()));
        return n.empty() ? ParaDatei(nr_) : n;
    }
    void load()
    {
        // Begins with the present fields, so an entry that reading leaves untouched keeps what is
        // on the screen. When the file cannot be read nothing changes.
        PLParaDaten d = Daten();
        if (LiesParaDatei(ParaName(), d)) {
            Setze(d);
            Zeitraum();  // a period relative to today moves with the day of loading
        }
    }
    void save()
    {
        // Daten() is collected at the moment of writing, so the file gets the fields as they are,
        // including texts that are no numbers.
        if (!SchreibParaDatei(ParaName(), Daten()))
            tix::Hinweis("Die Parameterdatei " + ParaName() + " konnte nicht geschrieben werden.", 0);
    }
    // "?": the parameter-file list with the name this window chose last.
    void ParaListe()
    {
        tix::PlainList l;
        core::Quiet([&] { tix::DirInListe("PL_Para*.dat", l); });
        std::vector<std::string> ordner;
        for (int i = 0; i < l.count(); ++i)
            ordner.push_back(l.item(i));
        // Set by ParaDateiListe() to the position of the name remembered for this window;
        // closeEvent() is where that name is stored.
        int wahl = 0;
        Combo7->clear();
        for (const auto& n : ParaDateiListe(nr_, ordner, gParaDateien[static_cast<std::size_t>(nr_)], wahl))
            Combo7->addItem(QT(n));
        Combo7->setCurrentIndex(wahl);
    }
    void Merken()
    {
        const std::string datei = ST(Combo8->currentText());
        // The set is written as record 1, the one Laden() reads. The message appears only when the
        // step ran without an error.
        if (core::Step("Merken", [&] { SchreibSatzInDatei(datei, 1, k_.AktSatz); }) == 0)
            tix::Hinweis("Der Parametersatz wurde gesichert!", 0);
    }
    void Laden()
    {
        const std::string datei = ST(Combo8->currentText());
        if (!core::fs::Exists(datei)) {
            tix::Hinweis("Die gewünschte Datei existiert nicht!", 0);
            return;
        }
        core::Step("Laden", [&] {
            k_.AktSatz = LiesSatzAusDatei(datei, 1);
            // Set by hand after reading, as in SatzUebernehmen(), so the set is marked valid
            // whatever its stored mark was.
            k_.AktSatz.Gueltig = -1;
        });
        Eintragen();
    }
    // Writes the current set into the fields. SatzEintragen() changes a copy of all settings and
    // reports whether it took the set; if not, the fields stay as they are.
    void Eintragen()
    {
        PLParaDaten d = Daten();
        if (SatzEintragen(k_.AktSatz, d))
            Setze(d);
    }
    void RasterKnopf(bool reset)
    {
        PLParaDaten d = Daten();
        if (reset)
            RasterReset(d);
        else
            RasterVonGleichBis(d);
        // Writes back the grid alone. Going through Setze() would also set the other fields and
        // fire their handlers.
        for (int k = 0; k < 27; ++k)
            for (int sp = 0; sp < 3; ++sp)
                text_[k][sp]->setText(QT(d.Raster[k][sp]));
    }
    // The large chart layout hides the parameter and result columns and the profit boxes.
    void Grossklein()
    {
        // Holds 0 or 1. MausPicture1() reads it as well, to leave the borders alone in the large
        // layout.
        GrossAnsicht = GrossAnsicht ? 0 : 1;
        const bool gross = GrossAnsicht != 0;
        links_->setVisible(!gross);
        rechts_->setVisible(!gross);
        for (QWidget* x : std::initializer_list<QWidget*>{PX, PY, Text6, Command21[0], Command21[1]})
            x->setVisible(!gross);
        // The chart takes the room the hidden parts leave once the layout has settled.
        GroessePlanen();
        ChartUpdate();
    }
    // Shows the parameter columns for five seconds, then hides them.
    void ParameterZeigen()
    {
        links_->show();
        // Naming the window as the receiver cancels the pending call should the window be
        // destroyed within the five seconds.
        QTimer::singleShot(5000, this, [this] { links_->hide(); });
    }
    void ZeigeInfo()
    {
        // The signal box: red for a short signal, green for a long one; the drawn marks' texts.
        const std::string sig = SignalText(w_);
        Picture1->setText(QT(sig));
        Picture1->setStyleSheet(sig.find("S=SHORT") != std::string::npos   ? "background: #ff0000"
                                : sig.find("S=LONG") != std::string::npos ? "background: #00ff00"
                                                                           : "background: #ffffff");
        Combo9->clear();
        for (const auto& m : w_.MarkListe)
            Combo9->addItem(QT(m));
        const auto t = InfoTexte(w_);
        // The loop goes by the number of texts, so InfoTexte() must not give more than the six
        // labels of Label25.
        for (std::size_t i = 0; i < t.size(); ++i)
            Label25[i]->setText(QT(t[i]));
    }

    // A snapshot of all settings, with grid, dates and hours as texts. Nothing is checked here;
    // Kontext() turns the grid texts into numbers. Setze() is the way back, so a new setting has
    // to be added to both.
    PLParaDaten Daten() const
    {
        PLParaDaten d;
        d.System = static_cast<int16_t>(Combo1->currentIndex() + 1);
        d.WPNr = gewaehltesWP();
        d.LinienQuelle = static_cast<int16_t>(Combo3->currentIndex());
        d.KursQuelle = static_cast<int16_t>(Combo4->currentIndex());
        d.VonText = ST(WLText4->text());
        d.BisText = ST(WLText5->text());
        for (int k = 0; k < 27; ++k)
            for (int s = 0; s < 3; ++s)
                d.Raster[k][s] = ST(text_[k][s]->text());
        d.Zeitraum = static_cast<int16_t>(Combo5->currentIndex());
        d.Beschreibung = ST(WLText10->text());
        d.Stunden = {ST(Text7[0]->text()), ST(Text7[1]->text())};
        d.Invers = Check5->isChecked();
        d.TSFix = WLCheck3->isChecked();
        d.Manuell = Check6->isChecked();
        d.LinienDatei = ST(Combo11->currentText());
        return d;
    }
    void Setze(const PLParaDaten& d)
    {
        // The system goes first because its handler can write fixed values into rows 2 and 3; the
        // grid written below then puts those of d over them. The limit turns a stored 0 into the
        // first entry and a 7 into the third.
        Combo1->setCurrentIndex(std::clamp<int>(d.System - 1, 0, 2));
        // Looks for the stored number among the lines. When no line carries it the choice stays as
        // it was.
        for (int i = 0; i < Combo2->count(); ++i)
            if (comboWP(i) == d.WPNr)
                Combo2->setCurrentIndex(i);
        Combo3->setCurrentIndex(std::clamp<int>(d.LinienQuelle, 0, 3));
        Combo4->setCurrentIndex(std::clamp<int>(d.KursQuelle, 0, 3));
        WLText4->setText(QT(d.VonText));
        WLText5->setText(QT(d.BisText));
        for (int k = 0; k < 27; ++k)
            for (int s = 0; s < 3; ++s)
                text_[k][s]->setText(QT(d.Raster[k][s]));
        Combo5->setCurrentIndex(std::clamp<int>(d.Zeitraum, 0, 4));
        WLText10->setText(QT(d.Beschreibung));
        // An empty hour leaves the field with its present text.
        for (int i = 0; i < 2; ++i)
            if (!d.Stunden[static_cast<std::size_t>(i)].empty())
                Text7[i]->setText(QT(d.Stunden[static_cast<std::size_t>(i)]));
        Check5->setChecked(d.Invers);
        WLCheck3->setChecked(d.TSFix);
        Check6->setChecked(d.Manuell);
        Combo11->setEditText(QT(core::RTrim(d.LinienDatei)));
    }

    // Fills the context from the fields; to be called before a run or a real-time start, since k
    // keeps the values of the last call. The functions it sets point back to this window.
    void Kontext(VudiLaufKontext& k)
    {
        const PLParaDaten d = Daten();
        k.VudiNr = nr_;
        for (int q = 1; q <= 27; ++q) {
            // Grid rows count from 0, parameters from 1: row 4, "Trailing Stop", goes to Von[5],
            // Bis[5] and Schritt[5].
            k.Von[q] = static_cast<float>(core::Val(d.Raster[q - 1][0]));
            k.Bis[q] = static_cast<float>(core::Val(d.Raster[q - 1][1]));
            k.Schritt[q] = static_cast<float>(core::Val(d.Raster[q - 1][2]));
        }
        k.System = d.System;
        k.WPNr = d.WPNr;
        k.LinienQuelle = d.LinienQuelle;
        k.KursQuelle = d.KursQuelle;
        k.VonText = d.VonText;
        k.BisText = d.BisText;
        k.Invers = d.Invers;
        k.TSFix = d.TSFix;
        k.Manuell = d.Manuell;
        k.LinienDatei = d.LinienDatei;
        k.LadeKursreihe = LadeKursreihe;
        k.NachTagZeichnen = [this] { Zeichne(); };
        k.Fortschritt = [this](int64_t c, int64_t, int32_t) {
            // Called by the run as it goes on: shows the count and the preview as drawn up to now.
            Label10->setText(QString::number(c));
            Picture4->setPixmap(QPixmap::fromImage(vorschau_.Image()));
            // The pressed button reads "STOP" and can end the run.
            QCoreApplication::processEvents();
        };
        // Cleared first because the context is kept between runs: without this, unticking
        // "Anzeige" would leave the old drawing function in place.
        k.Vorschau = nullptr;
        if (Check2->isChecked())
            k.Vorschau = [this](float x, float y, int32_t farbe) {
                vorschau_.SetDrawWidth(1);
                vorschau_.PSet(x, y, static_cast<uint32_t>(farbe));
            };
    }

    // Does one run from start to end and shows its result; the call returns when the run has
    // finished or was stopped. Locking, caption and preview are set before Rechenlauf() and taken
    // back after it, and laeuft_ covers the whole time.
    void Rechne(int16_t index)
    {
        // This second entry happens while the first is still at work, through the events the
        // progress function lets in. It just sets the stop mark and returns; the first call then
        // ends the run and cleans up.
        if (laeuft_) {
            w_.Abbruch = 1;
            return;
        }
        laeuft_ = true;
        static const char* namen[4] = {"START", "S1", "S2", "S3"};
        Command1[index]->setText("STOP");
        Sperren(index, true);
        if (index == 0)
            VorschauVorbereiten();
        VorschauZeigen(index == 0);
        w_.SignaleZeigen = Check1->isChecked();
        w_.Ausfuehrlich = WLCheck1->isChecked();
        Kontext(k_);
        // Run 1 starts with both lists empty, as it shows them whole afterwards. The other kinds
        // leave them untouched.
        if (index == 1)
            w_.Protokoll.clear(), w_.Tradeliste.clear();
        Rechenlauf(k_, index);
        Command1[index]->setText(namen[index]);
        Sperren(index, false);
        VorschauZeigen(false);
        // Holds a parameter number counted from 1, with 0 for none, so the table is searched for
        // one less: 12 finds k 11 and names "Prozent-Typ".
        if (k_.AbgelehnteReihe > 0)
            for (const Reihe& r : kReihen)
                if (r.k == k_.AbgelehnteReihe - 1)
                    tix::Hinweis(std::string("Die Schrittweite von \"") + r.text + "\" ist zu klein.", 0);
        Label10->setText(QString::number(k_.Zaehler) + " Ende");
        // Has to be false before the planned resizing runs, which does nothing while a computation
        // goes on.
        laeuft_ = false;
        // A size change during the run is drawn now.
        GroessePlanen();
        if (index == 0)
            Zeige();
        if (index == 1) {
            WLList2->clear();
            for (const auto& z : w_.Protokoll)
                WLList2->addItem(QT(z));
            WLList5->clear();
            for (const auto& z : w_.Tradeliste)
                core::Quiet([&] { WLList5->addItem(QT(z)); });  // a failing insertion is ignored
        }
        // Runs 0 and 1 redraw the profit curve over its full length; the run of a single day
        // leaves it as it stands.
        if (index <= 1)
            ShowGV(0);
    }

    // The preview of an optimisation: loss at the left, profit up, drawdown to the right.
    void VorschauVorbereiten()
    {
        core::Quiet([this] {
            // Sets the drawing units: x from 0 to 300 rightwards, y from 300 at the top to -300 at
            // the bottom. On 300 pixels one pixel is thus 2 units of y; 0 lies at pixel 150 and a
            // profit of 100 at pixel 100.
            vorschau_.Scale(0, 300, 300, -300);
            vorschau_.Cls();
            vorschau_.Line(0, 0, 300, 0);
            vorschau_.Line(0, -300, 0, 300);
            vorschau_.PSet(0, -280);
            vorschau_.Print("G -300");
            vorschau_.SetCurrentX(0);
            vorschau_.SetCurrentY(280);
            vorschau_.Print("G +300");
            vorschau_.SetCurrentX(200);
            vorschau_.SetCurrentY(0);
            vorschau_.Print("Max.Drawdown -> 200");
        });
        Picture4->setPixmap(QPixmap::fromImage(vorschau_.Image()));
    }
    // While a run goes only its own button (now "STOP") stays usable.
    void Sperren(int16_t index, bool an)
    {
        links_->setEnabled(!an);
        // On unlocking, Command11 ("Realtime-Modus!") is the exception: in real time mode it stays
        // disabled. Command8 and Command24 are not in the list and stay usable during a run.
        for (QWidget* x : std::initializer_list<QWidget*>{WLList1, WLList2, Combo7, Combo8, Command2, Command3, Command25,
                                                          Command10, Command14, Command27, Command6, Command11, Command13})
            x->setEnabled(!an && (x != Command11 || w_.EchtzeitModus == 0));
        // The pressed button is left enabled, because its click is the way to stop the run.
        for (int i = 0; i < 4; ++i)
            if (i != index)
                Command1[i]->setEnabled(!an);
    }
    void Zeige()
    {
        WLList1->clear();
        float mindestens = 0;
        // The list has been cleared already, so a refused filter leaves it empty along with the
        // message.
        if (!tix::ZahlFeld("Ergebnisfilter", tix::KommaZuPunkt(ST(WLCombo1->currentText())), core::zahlbereich::Kurs, mindestens)) return;
        // Reads the result file of the last optimisation, so another order or minimum needs no new
        // run. The index of Combo6 is the sort key, which ties the order of its entries to
        // Zeigen().
        for (const auto& z : vudi::Zeigen(ResultDatei(nr_), static_cast<int16_t>(Combo6->currentIndex()), mindestens))
            WLList1->addItem(QT(z));
    }

    // Makes the set of a ranking line the current one and computes it. The line carries the number
    // of its record in the result file; 0 means it names no set, and nothing happens.
    void SatzUebernehmen(const std::string& zeile)
    {
        const int32_t r = SatzNrAusZeile(zeile);
        if (r == 0)
            return;
        k_.AktSatz = LiesSatzAusDatei(ResultDatei(nr_), r);
        k_.AktSatz.Gueltig = -1;
        k_.AktSatzNr = r;
        // Both totals are shown by SatzSummen() after the run, so they must start at 0 and not
        // carry over those of the last set.
        w_.ProtTrades = 0;
        w_.ProtGewinn = 0;
        Pp1->clear();
        Rechne(1);
        // Run 1 has cleared and refilled this list, so the heading can go in and the totals be
        // added only now.
        WLList2->insertItem(0, QT("Satz: #" + core::Str(r)));
        for (const auto& z : SatzSummen(k_.AktSatz, w_.ProtTrades, w_.ProtGewinn))
            WLList2->addItem(QT(z));
        if (WLList2->count() > 0)
            WLList2->setCurrentRow(WLList2->count() - 1);
        CsvAnsicht();
    }
    // A click in the ranking shows the set's parameters in place of the ranking.
    void DetailAnsicht(const std::string& zeile)
    {
        WLList4->show();
        Command24->show();
        WLList1->hide();
        WLList4->clear();
        const int32_t r = SatzNrAusZeile(zeile);
        if (r == 0)
            return;
        // Reads the set for display only. k_.AktSatz stays as it is until SatzUebernehmen() takes
        // the set over.
        for (const auto& z : DetailZeilen(LiesSatzAusDatei(ResultDatei(nr_), r)))
            WLList4->addItem(QT(z));
    }
    void DetailZurueck()
    {
        WLList4->hide();
        Command24->show();
        WLList1->show();
    }
    // "CSV Liste": the ';'-separated trade list in place of the protocol.
    void CsvAnsicht()
    {
        WLList5->setVisible(WLCheck2->isChecked());
        WLList2->setVisible(!WLCheck2->isChecked());
    }
    // The protocol as one text to copy from.
    void KopieAnsicht()
    {
        if (Text4->isVisible()) {
            Text4->hide();
            return;
        }
        std::vector<std::string> zeilen;
        for (int i = 0; i < WLList2->count(); ++i)
            zeilen.push_back(ST(WLList2->item(i)->text()));
        Text4->setPlainText(QT(KopieText(zeilen)));
        Text4->show();
    }
    // "Liste -> Datei": the protocol and both CSV files, each opened in the text viewer.
    void ListeInDatei()
    {
        // Takes the lines from the lists on the screen and not from w_, so the heading and totals
        // added by SatzUebernehmen() are in the file.
        std::vector<std::string> protokoll, csv;
        for (int i = 0; i < WLList2->count(); ++i)
            protokoll.push_back(ST(WLList2->item(i)->text()));
        for (int i = 0; i < WLList5->count(); ++i)
            csv.push_back(ST(WLList5->item(i)->text()));
        const std::string n = core::StrTrim(static_cast<int32_t>(nr_));
        const std::pair<std::string, std::vector<std::string>> dateien[3] = {
            {TradelistenDatei(nr_), protokoll}, {"PL_Result" + n + ".csv", ResultCsv(csv)},
            {"PL_GResult" + n + ".csv", GResultCsv(csv)}};
        // Each file is its own step: one that cannot be written is not opened, and the others are
        // still handled.
        for (const auto& [datei, zeilen] : dateien)
            if (core::Step("Command8", [&] { core::WriteLines(datei, zeilen); }) == 0)
                tix::ZeigeText(datei);
    }

    // Computes and shows the day to which the current protocol row belongs. The text passed in is
    // not used; the row is what counts, so callers select it first.
    void ProtokollKlick(const std::string& zeile)
    {
        PLChartNeben(this);
        // Goes upwards from the current row to the nearest line with "START", the head of that
        // row's day. Without one, nothing is computed.
        for (int i = WLList2->currentRow(); i >= 0; --i) {
            const std::string t = ST(WLList2->item(i)->text());
            const auto p = t.find("START");
            // The day stands six characters after the word begins: "START 150103" gives "150103".
            // The length test makes sure that all six digits are there.
            if (p != std::string::npos && t.size() >= p + 12) {
                k_.GewaehlterTag = t.substr(p + 6, 6);
                // The run takes the day from k_, the chart from einst_, so both are set before the
                // run draws.
                einst_.GewaehlterTag = k_.GewaehlterTag;
                Rechne(2);
                break;
            }
        }
        (void)zeile;
    }

    // The display settings as the chart reads them at every drawing.
    void Einstellungen()
    {
        einst_.SkalaProzent = static_cast<float>(LiveZahl(Text1, core::zahlbereich::Kurs, einst_.SkalaProzent));
        einst_.Schriftgroesse = static_cast<int>(LiveZahl(Text5, kSchriftgroesse, einst_.Schriftgroesse));
        einst_.Fett = Check4->isChecked();
        w_.SignaleZeigen = Check1->isChecked();
        w_.TolBaenderZeigen = Check3->isChecked();
    }
    // Once Big() has been called, the day chart goes to the enlarged picture for the rest of the
    // window's life. Drucken() goes past this and uses chart_ directly.
    VudiChart& Ziel() { return bigChart_ ? *bigChart_ : *chart_; }
    void ZeigeBilder()
    {
        Pp1->setPixmap(QPixmap::fromImage(bild_.Image()));
        if (bigBild_)
            PLChartBild(bigBild_->Image());
    }
    void Zeichne()
    {
        Einstellungen();
        if (bigBild_) {
            // The size is asked for at each drawing, so the enlarged chart follows its window.
            // Boxes of 10 pixels or less are ignored and the picture keeps its last size.
            int b = 0, h = 0;
            PLChartGroesse(b, h);
            if (b > 10 && h > 10 && (b != bigBild_->PixelWidth() || h != bigBild_->PixelHeight()))
                bigBild_->Resize(b, h);
        }
        Ziel().ChartUpdate();
        ZeigeBilder();
        // Comes after the drawing, so signal box, mark list and info labels show the same state of
        // w_ as the chart.
        ZeigeInfo();
    }
    // System 2 has fixed action lines: rows 2 and 3 are set and hidden.
    void SystemGewaehlt()
    {
        const int i = Combo1->currentIndex();
        const bool fest = i == 1;
        if (fest) {
            // Row 2 becomes 5 and row 3 becomes 3, each with "von" equal to "bis" and step 1, so
            // an optimisation has just one value to try in these rows.
            static const char* werte[2][3] = {{"5", "5", "1"}, {"3", "3", "1"}};
            for (int r = 0; r < 2; ++r)
                for (int sp = 0; sp < 3; ++sp)
                    text_[2 + r][sp]->setText(werte[r][sp]);
        }
        // In rows 2 and 3 system 2 shows nothing; the other systems show all three columns, or in
        // real time mode "von" alone. No selection, index -1, hides them too.
        for (int k = 2; k <= 3; ++k)
            for (int sp = 0; sp < 3; ++sp)
                text_[k][sp]->setVisible(i >= 0 && !fest && (sp == 0 || w_.EchtzeitModus == 0));
    }
    // The period: the to-date is today, the from-date by the chosen span.
    void Zeitraum()
    {
        // The whole part of the clock value is the day, so both dates are counted from today's
        // midnight.
        const double heute = std::floor(core::clock::Now());
        WLText5->setText(QT(tix::TagTTMMJJ(heute)));
        // Days to go back for the first four entries. Today itself counts: "5 Tage" goes back 4,
        // so on the 10th it begins on the 6th, and "30 Tage" goes back 29.
        static const int tage[4] = {0, 4, 29, 365};
        const int i = Combo5->currentIndex();
        if (i >= 0 && i <= 3)
            WLText4->setText(QT(tix::TagTTMMJJ(heute - tage[i])));
    }
    // Caption, menu item, window name and the timer's tooltip follow security and description.
    void zeiginfo()
    {
        const int16_t wp = gewaehltesWP();
        std::string ticker;
        if (wp >= 1 && wp < static_cast<int16_t>(tix::WPTabelle.size()))
            ticker = tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker;
        // Pads or cuts the ticker to 24 characters: "ABC" gets 21 blanks behind it. The
        // description in the caption thus begins at the same character for every security.
        ticker.resize(24, ' ');
        const std::string text = ST(WLText10->text());
        setWindowTitle(QT("VUDI #" + core::StrTrim(static_cast<int32_t>(nr_)) + ":" + ticker + " " + text));
        // The menu entry may be missing, and a failure here must not keep the name table and
        // tooltip below from being updated.
        core::Quiet([&] {
            if (QAction* a = tix::HauptAktion("m81", nr_)) a->setText(QT("VUDI #" + core::Str(nr_) + " " + text));
        });
        // Two ways for the timer windows: one created later reads this table, and
        // VudiTimerTooltip() reaches the first one if it is already open.
        if (gNamen)
            gNamen[nr_] = text;
        VudiTimerTooltip(nr_, text);
    }
    // The full redraw: the day chart and the profit curve over all trades.
    void ChartUpdate()
    {
        // During a run w_ is being filled, and a redraw let in by an event would read it half
        // done. Before the constructor has made chart_ there is nothing to draw on.
        if (laeuft_ || !chart_)
            return;
        Zeichne();
        ShowGV(0);
    }
    // Draws both profit boxes from the trade results. 0 shows the whole curve; MausPY() passes 1
    // after it has set a section in gv_.
    void ShowGV(int16_t flag)
    {
        ShowGVVerlauf(pxBild_, pyBild_, w_.GVListe, gv_, flag);
        PX->setPixmap(QPixmap::fromImage(pxBild_.Image()));
        PY->setPixmap(QPixmap::fromImage(pyBild_.Image()));
    }
    // The day of profit entry x is selected in the trade list, whose click shows it.
    void zeigPX(float x)
    {
        gv_.GVPos = x;
        // No day at this position: the position is remembered, but list and chart stay as they
        // are.
        const std::string tag = GVTag(w_.GVListe, x);
        if (tag.empty())
            return;
        einst_.GewaehlterTag = tag;
        std::vector<std::string> zeilen;
        for (int i = 0; i < WLList2->count(); ++i)
            zeilen.push_back(ST(WLList2->item(i)->text()));
        // Negative when the protocol does not hold the day, for instance after the list was
        // cleared.
        const int z = GVTagZeile(zeilen, tag);
        if (z < 0)
            return;
        // The row has to be current before the next call, since ProtokollKlick() starts its search
        // there.
        WLList2->setCurrentRow(z);
        ProtokollKlick(zeilen[static_cast<std::size_t>(z)]);
    }
    void GVTagKnopf(int richtung)
    {
        if (w_.GVListe.empty())
            return;
        // The new position depends on the present one in gv_ and the direction, -1 for "<" and 1
        // for ">". zeigPX() then does what a click at that position would do.
        gv_.GVPos = GVTagSchritt(w_.GVListe, gv_, richtung);
        zeigPX(gv_.GVPos);
    }
    // "Export" (0) makes the profit curve a security of its own; "> Datei" (1) writes it as text.
    void Command21_Click(int i)
    {
        const int16_t wp = gewaehltesWP();
        if (i == 1) {
            const std::string ticker =
                wp >= 1 && wp < static_cast<int16_t>(tix::WPTicker.size()) ? core::Trim(tix::WPTicker[wp]) : "";
            core::Step("Command21", [&] { core::WriteLines("VUDI_GV.TXT", GvTextZeilen(w_.GVListe, ticker)); });
            tix::ZeigeText("vudi_gv.txt");
            return;
        }
        // Gathers the steps that reach outside the export. GvExport() decides which of them run
        // and in which order; the functions are used during that call only.
        ExportSchritte e;
        e.FindeWertpapier = [](const std::string& name) -> int16_t {
            // Compares the last part of the folder path without an extension: "Kurse/VUDI_GV_ABC"
            // matches the name "VUDI_GV_ABC". The first match wins.
            for (int16_t n = 1; n <= tix::WPAnzahl[0] && n < static_cast<int16_t>(tix::WPOrdner.size()); ++n)
                if (std::filesystem::path(tix::WPOrdner[n]).stem().string() == name)
                    return n;
            return 0;
        };
        e.Anzahl = [] { return static_cast<int16_t>(tix::WPAnzahl[0]); };
        e.KurseLoeschen = [](int16_t t) { tix::kurse_loeschen(t); };
        e.ErzeugeWP = [](const std::string& name) {
            tix::KombiVorgabeAnlegen(ExportVorgabe(name), 0);
            // Follows the creation at once, so the tables kept per security are renewed before the
            // export goes on.
            NachNeuemWP();
        };
        e.Frage = [](const std::string& t) { return tix::Frage(t) == tix::kAntwortJa; };
        e.Importiere = [this](const std::string& d) {
            float faktor = 0;
            tix::AsciiImport(d, "CVHLM12345BA", Label21, 0, 0, 0, faktor);
        };
        e.LayoutImport = [](const std::string& d) {
            // ZeigeImportAscii() takes no arguments: the mark for the automatic import and the
            // file name reach it through these globals and must be set before it opens.
            tix::AsciiAutoImport = 1;
            tix::AsciiAutoDatei = d;
            tix::ZeigeImportAscii();
        };
        e.ChartZeigen = [](int16_t t) {
            // A chart already showing this security is unloaded first, so the one opened below is
            // built anew with the imported quotes. Chart windows count from 1 to 30 and the search
            // ends at the first hit.
            for (int16_t n = 1; n <= 30; ++n)
                if (tix::ChartFenster[static_cast<std::size_t>(n)].WP == t) {
                    tix::chart_entladen(n, 1);
                    break;
                }
            tix::oeffne_chart(t, 0, 0);
        };
        e.Meldung = [](const std::string& t) { tix::Hinweis(t, 0); };
        GvExport(w_.GVListe, ST(Text6->text()), e);
    }
    // "BIG": from now on the day chart goes to the enlarged chart window.
    void Big()
    {
        QWidget* f = ZeigePLChart();
        (void)f;
        int b = 0, h = 0;
        PLChartGroesse(b, h);
        // At least 100 x 100, because the chart window may not have a usable size yet; Zeichne()
        // adapts the picture at the next drawing.
        bigBild_ = std::make_unique<platform::surface::ImageSurface>(std::max(b, 100), std::max(h, 100));
        // Built on the same w_ and einst_ as the small chart, so both show the same run with the
        // same settings.
        bigChart_ = std::make_unique<VudiChart>(*bigBild_, w_, einst_);
        bigChart_->Verbinde();
        gBigFenster = nr_;
        // The function keeps no pointer to this window but looks it up by number at each press,
        // and it does nothing if the window is gone or no protocol row is selected.
        PLChartAusrufezeichen([] {
            if (auto* v = BigFenster(); v && v->WLList2->currentItem())
                v->ProtokollKlick(ST(v->WLList2->currentItem()->text()));
        });
    }
    static Voruzezero* BigFenster();
    // Printing always takes the window's own chart.
    void Drucken()
    {
        core::Step("Drucken", [this] {
            // Paper needs a white ground. If the chart has another colour it is redrawn in white
            // for the print and redrawn in grey afterwards; a white chart is printed as it stands.
            const bool weiss = bild_.BackColor() == 0xFFFFFF;
            if (!weiss) {
                bild_.SetBackColor(0xFFFFFF);
                chart_->ChartUpdate();
            }
            QPrinter drucker(QPrinter::HighResolution);
            tix::bild_drucken(drucker, bild_.Image());
            if (!weiss) {
                bild_.SetBackColor(0xC0C0C0);
                chart_->ChartUpdate();
            }
            // Puts the finished picture back into the chart box, whatever was drawn in between.
            ZeigeBilder();
        });
    }

    // Mouse over the chart boxes: read-outs, mark texts and the zooms.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const auto t = e->type();
        // The chart boxes follow their frame's size: their pictures are drawn anew at it.
        if (t == QEvent::Resize && (o == Pp1 || o == PX || o == PY))
            GroessePlanen();
        if (t == QEvent::MouseButtonPress && (o == Fr1 || o == Fr2)) {
            // The filter sees presses that no field inside has taken, so a press on a plain label
            // or the free area of the frame swaps as well as one on the caption.
            Swap12();
            return true;
        }
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
            return QWidget::eventFilter(o, e);
        auto* m = static_cast<QMouseEvent*>(e);
        // The position is relative to the watched box and so equals the pixel in its picture.
        const QPoint p = m->position().toPoint();
        // An error in a read-out or a redraw is ignored here, so that it does not leave through
        // Qt's event handling.
        core::Quiet([&] {
            if (o == Pp1)
                MausPp1(t, m, p);
            else if (o == PX)
                MausPX(t, p);
            else if (o == PY)
                MausPY(t, m, p);
            else if (o == Picture1)
                MausPicture1(t, m);
        });
        // The box still receives the event itself; only the press that swaps the frames is used
        // up.
        return false;
    }
    // The signal box as the handle of the column borders; in the large layout, with the left
    // columns hidden, it moves nothing.
    void MausPicture1(QEvent::Type t, QMouseEvent* m)
    {
        if (t == QEvent::MouseButtonPress) {
            if (m->button() != Qt::LeftButton)
                return;
            // Decided once at the press and kept for the whole drag: which border moves follows
            // from the place inside the signal box and from where the columns stand. 0 moves none.
            ziehmodus_ = GrossAnsicht ? 0
                                      : Ziehmodus(m->position().x(), Picture1->width(), width(), links_->width(),
                                                  Fr5->mapTo(this, QPoint(0, 0)).x());
            // Taken on the screen and not in the box: the box moves along with the border, so a
            // position inside it would not show the distance dragged.
            ziehX0_ = m->globalPosition().x();
            ziehStart_ = {links_->width(), rechts_->width(), Fr6->width() + Fr5->width()};
        } else if (t == QEvent::MouseMove && (m->buttons() & Qt::LeftButton) && ziehmodus_ != 0) {
            // Measured from the press each time, together with the widths kept then, so rounding
            // does not add up over many moves. A pointer going from 500 to 462.4 gives -38.
            const int dx = static_cast<int>(std::lround(m->globalPosition().x() - ziehX0_));
            // The third limit keeps room for the real-time column and for the least chart width of
            // 200.
            const VudiSpalten neu = SpaltenGezogen(ziehStart_, ziehmodus_, dx, {kSpalteMindestens, kSpalteMindestens,
                                                                               Fr6->minimumSizeHint().width() + 200});
            links_->setFixedWidth(neu.Links);
            rechts_->setFixedWidth(neu.Mitte);
        }
    }
    // The first widths of the left two columns within the window's width: each its own, the
    // results column narrower when the chart would have less than half the screen's width.
    void Spaltenbreiten(int gesamt)
    {
        const int links = links_->sizeHint().width();
        // What is left for results and chart, less 20 for margins and gaps. A window of 1600 with
        // a left column of 380 and a real-time column of 150 leaves 1050.
        const int rest = gesamt - links - Fr6->sizeHint().width() - 20;
        links_->setFixedWidth(links);
        // 640 are set aside for the chart, and the results get the remainder between 360 and 520:
        // 1050 left gives 410, 808 left gives the minimum of 360.
        rechts_->setFixedWidth(std::clamp(rest - 640, kSpalteMindestens + 300, 520));
    }
    // A frame or button that is hidden and shown again keeps its place in the layout.
    static void NichtSchieben(QWidget* w)
    {
        // sizePolicy() returns a copy, so the changed policy must be set again to take effect.
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    // "<>" on either caption: the lower of the two frames goes to the top.
    void Swap12()
    {
        // The order has to be read before the frames are taken out. Inserting at 0 and 1 keeps the
        // stretch below them at the end.
        const bool fr2Oben = linksLayout_->indexOf(Fr2) == 0;
        linksLayout_->removeWidget(Fr1);
        linksLayout_->removeWidget(Fr2);
        linksLayout_->insertWidget(0, fr2Oben ? Fr1 : Fr2);
        linksLayout_->insertWidget(1, fr2Oben ? Fr2 : Fr1);
    }
    // The chart and the profit boxes are drawn at their boxes' sizes, once the layout settled
    // and no computation draws into them.
    void GroessePlanen()
    {
        // One layout change resizes several boxes, each reporting by itself. The mark joins these
        // reports into a single redraw, which runs when control is back in the event loop.
        if (groesseGeplant_)
            return;
        groesseGeplant_ = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the work, so that a size change caused by the redraw can plan another
            // one.
            groesseGeplant_ = false;
            GroesseAnpassen();
        });
    }
    void GroesseAnpassen()
    {
        if (laeuft_)
            return;
        const QSize p = Pp1->size(), x = PX->size(), y = PY->size();
        // The layout has not given the box a real size yet; the next size change plans this again.
        if (p.width() < 10 || p.height() < 10)
            return;
        bool neu = false;
        // Each picture is compared with its own box, and just those that differ get a new size. If
        // none does, the redraw below is left out.
        for (auto [bild, g] : {std::pair{&bild_, p}, std::pair{&pxBild_, x}, std::pair{&pyBild_, y}}) {
            if (bild->PixelWidth() == g.width() && bild->PixelHeight() == g.height())
                continue;
            bild->Resize(g.width(), g.height());
            neu = true;
        }
        // Button positions count from the right edge: in a box 760 wide they stand at 700 and 730,
        // with 4 pixels between them as each is 26 wide.
        Command22[0]->move(x.width() - 60, 2);
        Command22[1]->move(x.width() - 30, 2);
        Label17->move(x.width() / 2 - Label17->width() / 2, 2);
        Label14->move(y.width() / 2 - Label14->width() / 2, 2);
        if (!neu)
            return;
        // Without a day the chart stays empty at its new size.
        if (w_.ReihenLaenge > 0) {
            ChartUpdate();
        } else {
            ZeigeBilder();
            ShowGV(0);
        }
    }
    // While an optimisation runs its preview lies over the lists.
    void VorschauZeigen(bool an)
    {
        if (an) {
            // Works out the place of the ranking anew at each start, because the columns may have
            // been dragged since.
            Frame2->move(WLList1->mapTo(rechts_, QPoint(0, 0)));
            Frame2->raise();
        }
        Frame2->setVisible(an);
    }
    // One drag in three steps: the press keeps the start in chart units and in pixels, moves
    // update read-out, band and mark text, and the release hides the band and zooms.
    void MausPp1(QEvent::Type t, QMouseEvent* m, QPoint p)
    {
        platform::surface::Surface& s = bild_;
        const double x = s.ToUserX(p.x()), y = s.ToUserY(p.y());
        if (t == QEvent::MouseButtonPress) {
            x0_ = x;
            y0_ = y;
            // The band needs the start in pixels, read-out and zoom need it in chart units, so
            // both are kept.
            p0_ = p;
            if (m->button() == Qt::LeftButton) {
                band1_->setGeometry(QRect(p, p));
                band1_->show();
            }
        } else if (t == QEvent::MouseMove) {
            // Moves arrive faster than texts can usefully change; those coming too soon after the
            // last one are dropped.
            if (!drossel_.Durch(core::clock::TickCount()))
                return;
            const bool links = (m->buttons() & Qt::LeftButton) != 0;
            const std::string text = Pp1Text(w_, x, y, y0_, links);
            // Without a text for this position the last read-out stays on the chart.
            if (!text.empty()) {
                Label12->setText(QT(text));
                Label12->adjustSize();
                Label12->move(Pp1->width() / 2 - Label12->width() / 2, 2);
            }
            if (links)
                band1_->setGeometry(QRect(p0_, p).normalized());
            int erste = -1;
            // The width of one letter in chart units is how near the mouse must be to a mark. The
            // absolute value is taken since a width in these units can carry a sign.
            const double breite = std::fabs(s.TextWidth("X"));
            const std::string marken = MarkTexteBei(w_, x, breite, erste);
            // Still -1 when no mark is near. Otherwise it is the index of the first mark found,
            // and the label with all their texts is placed at that one.
            if (erste >= 0) {
                Label8->setText(QT(marken));
                Label8->adjustSize();
                const Marke& mk = w_.Marken[static_cast<std::size_t>(erste)];
                Label8->move(static_cast<int>(s.ToPixelX(mk.X)), static_cast<int>(s.ToPixelY(mk.Y)));
                Label8->show();
            } else {
                Label8->hide();
            }
        } else {
            band1_->hide();
            // Passes the x values of press and release in chart units. ChartUpdate() then draws
            // the section that w_ now holds.
            Pp1Zoom(w_, x0_, x);
            ChartUpdate();
        }
    }
    void MausPX(QEvent::Type t, QPoint p)
    {
        const double x = pxBild_.ToUserX(p.x());
        // Adding 0.5 before cutting makes the read-out go to the nearest entry: x 4.6 names entry
        // 5, x 4.4 entry 4.
        if (t == QEvent::MouseButtonPress)
            zeigPX(static_cast<float>(x));
        else if (t == QEvent::MouseMove)
            Label17->setText(QT(GVTag(w_.GVListe, core::Int(x + 0.5))));
    }
    void MausPY(QEvent::Type t, QMouseEvent* m, QPoint p)
    {
        const double x = pyBild_.ToUserX(p.x()), y = pyBild_.ToUserY(p.y());
        if (t == QEvent::MouseButtonPress) {
            if (m->button() != Qt::LeftButton)
                return;
            yx1_ = x;
            py0_ = p;
            bandY_->setGeometry(QRect(p, p));
            bandY_->show();
        } else if (t == QEvent::MouseMove) {
            // Here the read-out is the value at the height of the mouse, while PX shows the day of
            // an entry.
            Label14->setText(QT(core::Str(static_cast<float>(y))));
            if (m->buttons() & Qt::LeftButton)
                bandY_->setGeometry(QRect(py0_, p).normalized());
        } else {
            bandY_->hide();
            // Puts the section between press and release into gv_; the 1 in the next call makes
            // the drawing keep that section instead of the whole curve.
            PYZoom(gv_, yx1_, x);
            ShowGV(1);
        }
    }

    // Window number, 1 to 50. The same number indexes gFenster, the open marks, the parameter
    // names and the signal modes.
    int16_t nr_;
    std::error_code fehler_;
    VudiDaten w_;
    // Built on w_, so it has to be declared after it: members are created in the order of their
    // declaration.
    VudiLaufKontext k_{w_};
    VudiChartEinstellung einst_;
    platform::surface::ImageSurface bild_;
    // Created at the end of the constructor; until then ChartUpdate() returns. It stands after the
    // data and picture it works on, so it is destroyed before them.
    std::unique_ptr<VudiChart> chart_;
    // True from the start to the end of Rechne(), also while that call lets events through.
    // Redrawing, resizing and closing test it.
    bool laeuft_ = false;
    VudiEchtzeit rt_;
    QTimer Timer1;
    QPushButton *Command11, *Command13, *WLCommand2;
    QLineEdit* Text2;
    QComboBox* Combo10;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo4, *Combo6, *Combo11, *WLCombo1;
    QLineEdit *WLText4, *WLText5, *WLText10;
    std::array<QLineEdit*, 2> Text7{};
    QComboBox* Combo5;
    QLabel* LabelQuelle;
    QCheckBox *Check1, *Check5, *Check6, *WLCheck1, *WLCheck3;
    // First index: parameter 0 to 26 as in kReihen. Second index: 0 "von", 1 "bis", 2
    // "Schrittweite".
    std::array<std::array<QLineEdit*, 3>, 27> text_{};
    std::array<QPushButton*, 4> Command1{};
    QLabel *Label10, *Pp1, *PX, *PY, *Label12, *Label8, *Label17, *Label14;
    QCheckBox *Check3, *Check4;
    QLineEdit *Text1, *Text5, *Text6;
    QPushButton *Command15, *Command23, *Command5;
    std::array<QPushButton*, 2> Command7{}, Command20{}, Command22{};
    QRubberBand *band1_, *bandY_;
    // The height 110 is also the fixed height of both boxes, so at first only the width has to be
    // adapted.
    platform::surface::ImageSurface pxBild_{760, 110}, pyBild_{760, 110};
    std::unique_ptr<platform::surface::ImageSurface> bigBild_;
    // Declared after bigBild_ so that on destruction the chart goes before the picture it draws
    // on.
    std::unique_ptr<VudiChart> bigChart_;
    GVAnsicht gv_;
    // Start of a drag in chart units: x0_ and y0_ for the day chart, yx1_ for the lower profit
    // box.
    double x0_ = 0, y0_ = 0, yx1_ = 0;
    QPoint p0_, py0_;
    MausDrossel drossel_;
    int16_t GrossAnsicht = 0;
    QWidget *links_, *rechts_;
    QHBoxLayout* spalten_ = nullptr;
    QVBoxLayout* linksLayout_ = nullptr;
    QGroupBox *Fr1, *Fr2, *Fr5, *Fr6;
    static constexpr int kSpalteMindestens = 60;
    // Border being dragged, fixed by the last press on the signal box; 0 for none.
    int16_t ziehmodus_ = 0;
    double ziehX0_ = 0;
    VudiSpalten ziehStart_;
    bool groesseGeplant_ = false;
    QComboBox *Combo7, *Combo8;
    QPushButton *Command2, *Command3, *Command25, *Command10, *Command14, *Command27, *Command6, *Command16,
        *Command28, *Command19, *Command9;
    std::array<QLabel*, 6> Label25{};
    std::array<QPushButton*, 2> Command21{};
    QLabel* Label21;
    QPushButton *Command29, *Command30;
    QPushButton *Command12, *Command17, *Command18, *Command26;
    QLabel *Label23, *Label24;
    int32_t ModulNr = 0;  // set by the order form with the strip
    QLineEdit* Text3;
    QTimer Timer2;
    // Ticks of Timer2 since the last sound; back to 0 at 20.
    int alarmZaehler_ = 0;
    bool rot_ = true;
    QGroupBox* Frame2;
    QLabel *Picture4, *Picture1;
    QComboBox* Combo9;
    QCheckBox* Check2;
    platform::surface::ImageSurface vorschau_{300, 300};
    QListWidget *WLList1, *WLList2, *WLList4, *WLList5;
    QCheckBox* WLCheck2;
    QPlainTextEdit* Text4;
    QPushButton *WLCommand1, *Command8, *Command24;

protected:
    // Ends the use of the window but not the object. The mark for a stop just asks the run to end:
    // Rechne() is still further up the call stack and finishes by itself.
    void closeEvent(QCloseEvent* e) override
    {
        if (laeuft_)
            w_.Abbruch = 1;  // a running computation ends at its next combination
        // ParaListe() selects this name again when the window is reopened.
        gParaDateien[static_cast<std::size_t>(nr_)] = ST(Combo7->currentText());
        // The 0 also tells ZeigeVudiFenster() that file list and parameters have to be read anew
        // next time.
        tix::LinienSystemOffen[static_cast<std::size_t>(nr_)] = 0;
        QWidget::closeEvent(e);
    }
};

// Index is the window number, entry 0 stays empty. The guarded pointer turns null by itself if a
// window is destroyed.
std::array<QPointer<Voruzezero>, 51> gFenster;

// Null as long as no window has chosen "BIG" or when that window no longer exists. Defined outside
// the class because it needs gFenster, which in turn needs the class.
Voruzezero* Voruzezero::BigFenster()
{
    return gBigFenster >= 1 && gBigFenster <= 50 ? gFenster[static_cast<std::size_t>(gBigFenster)].data() : nullptr;
}

// The face of one of the two timers. Hours, ticked windows and steps live in the VudiTimer t_,
// outside this window: uebernimm() copies the fields there before each action, zeigeWerte() copies
// them back. What the timer does to system windows goes through the functions in a_, by window
// number.
class TimerFenster : public QWidget {
public:
    // The actions in a_ are filled before the first Pruefe() at the end, as that look may already
    // start or close windows.
    explicit TimerFenster(int16_t k) : t_(VudiTimerFenster(k))
    {
        setWindowTitle(QT(t_.Titel()));
        auto* l = new QGridLayout(this);
        Text1 = new QLineEdit(QT(t_.StartText));
        Text2 = new QLineEdit(QT(t_.EndeText));
        Check1 = new QCheckBox("Timerstart ab:");
        Check2 = new QCheckBox("Vudi Close ab:");
        l->addWidget(Check1, 0, 0);
        l->addWidget(Text1, 0, 1);
        l->addWidget(Check2, 1, 0);
        l->addWidget(Text2, 1, 1);
        auto* boxen = new QGridLayout;
        for (int i = 0; i < 50; ++i) {
            // Box i stands for window i + 1, five in a row: i 12 is window 13 in row 2, column 2.
            fenster_[i] = new QCheckBox(QT(core::Str(static_cast<int16_t>(i + 1))));
            if (gNamen)
                fenster_[i]->setToolTip(QT(gNamen[i + 1]));
            boxen->addWidget(fenster_[i], i / 5, i % 5);
        }
        l->addLayout(boxen, 2, 0, 1, 2);
        static const char* schritte[7] = {"Vudi Fenster öffnen", "Realtime Modus", "STARTRealtime", "AUTO",
                                          "Kelvaron starten", "Kelvaron aktivieren", "Fenster nebeneinander"};
        for (int i = 0; i < 7; ++i) {
            schritt_[i] = new QCheckBox(schritte[i]);
            l->addWidget(schritt_[i], 3 + i, 0, 1, 2);
        }
        immer_ = new QCheckBox("VUDI Timer immer starten");
        l->addWidget(immer_, 10, 0, 1, 2);
        auto* start = new QPushButton("Ablauf Start");
        auto* zu = new QPushButton("VUDI schliessen");
        auto* reset = new QPushButton("Timer Reset");
        l->addWidget(start, 11, 0);
        l->addWidget(zu, 11, 1);
        l->addWidget(reset, 12, 0);
        // Opens a window the way its menu entry does, through the click hook, which may be empty.
        a_.FensterOeffnen = [](int16_t n) {
            if (tix::menue_hooks::Klick) tix::menue_hooks::Klick("m81", n);
        };
        a_.FensterSchliessen = [](int16_t n) { SchliesseVudiFenster(n); };
        // These functions reach the windows through gFenster and do nothing for a number whose
        // window does not exist.
        a_.RealtimeModus = [](int16_t n) {
            if (auto& f = gFenster[static_cast<std::size_t>(n)]) f->Command11_Click();
        };
        a_.RealtimeLaeuft = [](int16_t n) {
            auto& f = gFenster[static_cast<std::size_t>(n)];
            return f && f->RealtimeLaeuft();
        };
        a_.RealtimeKnopf = [](int16_t n) {
            if (auto& f = gFenster[static_cast<std::size_t>(n)]) f->Command13_Click();
        };
        a_.AutoSetzen = [](int16_t n) {
            if (auto& f = gFenster[static_cast<std::size_t>(n)]) {
                // The next mode follows from the caption, so setting "MAN" first makes the one
                // click below lead to the same mode, whatever the button showed before.
                f->SetzeModusText("MAN");
                f->WLCommand2_Click();
            }
        };
        a_.Frage = [](const std::string& t) { return tix::Frage(t, 0, nullptr, 0, 0) == tix::kAntwortJa; };
        // Loads the stored state into t_ first; the next call brings it to the fields.
        t_.LoadInit();
        zeigeWerte();
        VudiTimerOffen[t_.Instanz()] = 1;
        // clicked instead of toggled: zeigeWerte() can tick the box without switching the timer.
        // The fields are taken over first, so the hour just typed is the one that counts.
        connect(Check1, &QCheckBox::clicked, this, [this](bool an) {
            uebernimm();
            t_.SetzeCheck1(an, true);
            farben();
        });
        connect(Check2, &QCheckBox::clicked, this, [this](bool an) {
            uebernimm();
            t_.SetzeCheck2(an);
            farben();
        });
        connect(immer_, &QCheckBox::clicked, this, [this](bool an) { tix::VudiTimerAn[t_.Instanz()] = an; });
        connect(start, &QPushButton::clicked, this, [this] {
            uebernimm();
            t_.AblaufStart(a_);
        });
        connect(zu, &QPushButton::clicked, this, [this] {
            uebernimm();
            t_.Schliessen(a_);
        });
        connect(reset, &QPushButton::clicked, this, [this] { Reset(); });
        // The clock is looked at every 10 seconds, so a start or a close comes at most about that
        // much after its hour.
        uhr_.setInterval(10000);
        connect(&uhr_, &QTimer::timeout, this, [this] { Pruefe(); });
        uhr_.start();
        immer_->setChecked(tix::VudiTimerAn[t_.Instanz()] != 0);
        // A first look right away, without waiting for the first interval.
        Pruefe();
    }
    // Takes window numbers 1 to 50 and does not check them; VudiTimerTooltip() does that before
    // calling.
    void SetzeTooltip(int16_t nr, const std::string& text) { fenster_[static_cast<std::size_t>(nr) - 1]->setToolTip(QT(text)); }
    void Reset()
    {
        uebernimm();
        t_.Timer_Reset();
        farben();
    }

private:
    // The clock's own look: takes over the fields without messages, as no user may be there to
    // answer, then tests the start and after it the close.
    void Pruefe()
    {
        uebernimm(false);
        // The part of the day that has passed: 18:00 is 0.75.
        const double jetzt = core::clock::Now() - std::floor(core::clock::Now());
        t_.StartPruefen(a_, jetzt);
        t_.EndePruefen(a_, jetzt);
        farben();
    }
    // The two hours through the number road: a user's step names a refused one and its field
    // shows the hour in force; the clock's own look takes only what the guard takes.
    void uebernimm(bool melden = true, bool ohneWarten = false)
    {
        // Gathers what both fields refuse, so that melden() can report it in one go. With melden
        // false the fields get no collector and e stays empty.
        tix::Zahleingabe e;
        tix::ZahltextFeld(melden ? &e : nullptr, "Timerstart ab:", Text1, {0, 24}, t_.StartText);
        tix::ZahltextFeld(melden ? &e : nullptr, "Vudi Close ab:", Text2, {0, 24}, t_.EndeText);
        e.melden(ohneWarten);
        for (int i = 0; i < 50; ++i)
            t_.Fenster[i] = fenster_[i]->isChecked();
        for (int i = 0; i < 7; ++i)
            t_.Schritte[i] = schritt_[i]->isChecked();
    }
    void zeigeWerte()
    {
        Text1->setText(QT(t_.StartText));
        Text2->setText(QT(t_.EndeText));
        Check1->setChecked(t_.Check1());
        Check2->setChecked(t_.Check2());
        for (int i = 0; i < 50; ++i)
            fenster_[i]->setChecked(t_.Fenster[i]);
        for (int i = 0; i < 7; ++i)
            schritt_[i]->setChecked(t_.Schritte[i]);
        farben();
    }
    // A green field means that its timer is armed.
    void farben()
    {
        Text1->setStyleSheet(t_.Timer1An() ? "background: #00ff00" : "background: white");
        Text2->setStyleSheet(t_.Timer2An() ? "background: #00ff00" : "background: white");
    }
    void closeEvent(QCloseEvent* e) override
    {
        // Fields first, then saving, so that the last entries get into the stored state. The
        // second argument keeps the message from holding up the closing.
        uebernimm(true, true);
        t_.SaveInit();
        tix::VudiTimerAn[t_.Instanz()] = immer_->isChecked();
        VudiTimerOffen[t_.Instanz()] = 0;
        QWidget::closeEvent(e);
    }

    // A reference: the timer's state is not owned by this window, and a window created later finds
    // it again.
    VudiTimer& t_;
    VudiTimerAktionen a_;
    QLineEdit *Text1, *Text2;
    QCheckBox *Check1, *Check2, *immer_;
    std::array<QCheckBox*, 50> fenster_{};
    std::array<QCheckBox*, 7> schritt_{};
    QTimer uhr_;
};

// Index 0 and 1 are the two timers, also in VudiTimerOffen and tix::VudiTimerAn.
std::array<QPointer<TimerFenster>, 2> gTimer;

void VudiTimerTooltip(int16_t nr, const std::string& text)
{
    // Just the first timer window is kept up to date; the second has the descriptions from the
    // time it was built. The limits on nr protect the access to its 50 boxes.
    if (VudiTimerOffen[0] && gTimer[0] && nr >= 1 && nr <= 50)
        gTimer[0]->SetzeTooltip(nr, text);
}

}  // namespace

// Brings the program up to date after a security was added. The two steps stand apart so that an
// error in the first does not keep the second from running.
void NachNeuemWP()
{
    core::Step("ErzeugeWP", [] { tix::menue_ziele::Rufe("form_init"); });
    // One entry per security plus the unused entry 0, all set to 0: a count of 40 gives 41
    // entries. The lower limit keeps a negative count from becoming a huge length.
    core::Step("ErzeugeWP", [] { tix::NeuWP.assign(static_cast<std::size_t>(std::max<int16_t>(tix::WPAnzahl[1], 0)) + 1, 0); });
}

// Creates window n at its first use and later brings the same one to the front; null for a number
// outside 1 to 50. A window that is still open keeps its fields untouched.
QWidget* ZeigeVudiFenster(int16_t n)
{
    if (n < 1 || n > 50)
        return nullptr;
    auto& f = gFenster[static_cast<std::size_t>(n)];
    if (!f) {
        f = new Voruzezero(n);
        // Done at creation only, so a size the user has chosen survives closing and reopening.
        f->ImBildschirm();
    } else if (tix::LinienSystemOffen[static_cast<std::size_t>(n)] == 0) {
        // Reopened after a close: the file list and the chosen parameter file are read anew.
        f->ParaListe();
        f->load();
        f->zeiginfo();
    }
    tix::LinienSystemOffen[static_cast<std::size_t>(n)] = 1;
    f->show();
    tix::InsSichtbare(f);
    f->raise();
    f->activateWindow();
    return f;
}

// Opens the window if needed and then sets d, which thus wins over the parameter file read on
// opening. The cast is valid because ZeigeVudiFenster() returns nothing but these windows or null.
void VudiFensterSetze(int16_t n, const PLParaDaten& d)
{
    if (auto* f = static_cast<Voruzezero*>(ZeigeVudiFenster(n)))
        f->Setze(d);
}

// Runs a computation from outside as a user would start it: a day through the protocol, a set
// through the ranking, and a plain run when the list in question is empty or for any other index.
void VudiFensterRechnen(int16_t n, int16_t index)
{
    if (auto* f = static_cast<Voruzezero*>(ZeigeVudiFenster(n))) {
        f->Check1->setChecked(true);
        // Without a selected row the last one is taken, which leads ProtokollKlick() upwards to
        // the last day in the protocol.
        if (index == 2 && f->WLList2->count() > 0) {
            if (f->WLList2->currentRow() < 0)
                f->WLList2->setCurrentRow(f->WLList2->count() - 1);
            f->ProtokollKlick("");
        } else if (index == 1 && f->WLList1->count() > 0) {
            // The first line of the ranking, so the sorting chosen at the last display decides
            // which set is computed.
            f->SatzUebernehmen(ST(f->WLList1->item(0)->text()));
        } else {
            f->Rechne(index);
        }
    }
}

// Closing goes through closeEvent(), so a run is asked to stop and the file name is kept. The
// object stays in gFenster.
void SchliesseVudiFenster(int16_t n)
{
    if (n < 1 || n > 50)
        return;
    if (auto& f = gFenster[static_cast<std::size_t>(n)])
        f->close();
}

QWidget* ZeigeVudiTimer(int16_t k)
{
    // Every number other than 1 means the first timer window.
    const int16_t i = k == 1 ? 1 : 0;
    if (!gTimer[i])
        gTimer[i] = new TimerFenster(i);
    gTimer[i]->show();
    gTimer[i]->raise();
    return gTimer[i];
}

namespace {
// The order form's state strip on VUDI window n.
class VudiModulFenster final : public tix::ModulFenster {
public:
    explicit VudiModulFenster(std::size_t n) : n_(n) {}
    // Both are needed: a closed window still exists but is not open. The window is looked up by
    // number at each call, so this object can be registered before the window is created.
    bool offen() const override { return tix::LinienSystemOffen[n_] != 0 && gFenster[n_] != nullptr; }
    std::string tradeId() const override { return gFenster[n_] ? ST(gFenster[n_]->Text2->text()) : std::string(); }
    void zeige(const std::string& zustand, int32_t zustandFarbe, const std::string& position,
               int32_t positionFarbe) override
    {
        Voruzezero* f = gFenster[n_];
        if (!f)
            return;
        tix::ZeigeMarke(f->Label24, zustand, zustandFarbe);
        tix::ZeigeMarke(f->Label23, position, positionFarbe);
    }
    void setzeModulNr(int32_t m) override
    {
        // From now on HandelsmodulNr() uses this number and no longer compares Trade-IDs, unless
        // it is 0.
        if (gFenster[n_])
            gFenster[n_]->ModulNr = m;
    }

private:
    std::size_t n_;
};
}  // namespace

// Empty for a number outside 1 to 50 or a window not created yet. A closed window still gives its
// ID.
std::string VudiTradeId(int16_t n)
{
    if (n < 1 || n > 50 || !gFenster[static_cast<std::size_t>(n)]) return {};
    return ST(gFenster[static_cast<std::size_t>(n)]->Text2->text());
}

// Makes the windows known to the rest of the program. namen must have at least 51 entries and
// outlive the windows, because it is kept as a pointer and written by window number up to 50.
void RegistriereVudi(std::string* namen)
{
    gNamen = namen;
    // Static because tix::VudiMarken receives bare pointers to these objects, which must stay
    // valid after this function returns. A second call reuses them.
    static std::array<std::unique_ptr<VudiModulFenster>, 51> marken;
    for (std::size_t k = 1; k <= 50; ++k) {
        if (!marken[k])
            marken[k] = std::make_unique<VudiModulFenster>(k);
        tix::VudiMarken[k] = marken[k].get();
    }
    tix::menue_ziele::Setze("Voruzezero", [](int16_t n, int16_t, int16_t) { ZeigeVudiFenster(n); });
    tix::menue_ziele::Setze("VudiTimer", [](int16_t k, int16_t, int16_t) { ZeigeVudiTimer(k); });
    tix::prio_hooks::LinienSystemOffen = [](int16_t n) {
        return n >= 1 && n <= 50 && tix::LinienSystemOffen[static_cast<std::size_t>(n)] != 0;
    };
    // Hands over the whole text of the chosen security, number first, then ticker and name; empty
    // when the window does not exist.
    tix::prio_hooks::VudiCombo2 = [](int16_t n) -> std::string {
        if (n < 1 || n > 50 || !gFenster[static_cast<std::size_t>(n)])
            return {};
        return ST(gFenster[static_cast<std::size_t>(n)]->Combo2->currentText());
    };
    // A second way into Work() beside the window's own Timer1, limited to windows that are on the
    // screen.
    tix::prio_hooks::VoruzezeroWork = [](int16_t n) {
        if (n >= 1 && n <= 50)
            if (auto& f = gFenster[static_cast<std::size_t>(n)]; f && f->isVisible())
                f->Work();
    };
    tix::menue_ziele::Setze("VudiAnalyse", [](int16_t, int16_t, int16_t) { ZeigeVudiAnalyse(); });
    // Reset() takes the fields over first, so it is called only for a timer window marked as open.
    tix::timer_hooks::VudiTimerReset = [](int16_t k) {
        const int16_t i = k == 1 ? 1 : 0;
        if (VudiTimerOffen[i] && gTimer[i])
            gTimer[i]->Reset();
    };
}

// Opens the timers ticked as "immer starten", since the clock of a timer runs in its window. They
// are minimised afterwards unless the argument is other than 0.
void VudiTimerBeimStart(int16_t nichtMinimieren)
{
    for (int16_t k = 0; k <= 1; ++k) {
        if (!tix::VudiTimerAn[k])
            continue;
        QWidget* f = ZeigeVudiTimer(k);
        f->activateWindow();
        if (!nichtMinimieren)
            f->showMinimized();
    }
}

}  // namespace vudi

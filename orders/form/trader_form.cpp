/*
 * Builds the order module's main window and ties its widgets to a logic object that holds all
 * state. User actions copy the needed fields into the logic, call a handler there and then redraw,
 * while the logic reaches the window through callbacks such as Anzeigen, ZeigeTab and
 * FormSchliessen. Grids and lists read their models straight from the logic and need no copying.
 * Building the window does not load it: Laden starts the logic and entladen ends it, with geladen_
 * keeping the two paired, and the same window can go through this several times. There is one
 * form, made on first demand, and the rest of the program reaches it through hooks set once at the
 * start.
 */
#include "orders/form/trader_form.h"

#include "orders/engine/grid_models.h"
#include "orders/engine/order_form_calls.h"
#include "orders/engine/order_records.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"
#include "orders/form/hm_edit.h"
#include "orders/form/module_marks.h"
#include "orders/form/trader_logic.h"
#include "orders/form/trigger_pad.h"
#include "orders/form/widget_helpers.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "core/main_window_face.h"

#include "core/boxes.h"
#include "core/form_placement.h"
#include "core/program_exit.h"
#include "core/skins.h"
#include "core/settings_globals.h"
#include "core/small_settings_files.h"
#include "core/runtime/error_step.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tix {

namespace {

// Paints a grid cell in the status colour its model gives.
class FarbZelle final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class fills the option first, as it would otherwise overwrite the brush set here. A
    // cell without a colour, or with a negative one, keeps the normal background.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        const QVariant f = i.data(GridModell::FarbRolle);
        if (f.isValid() && f.toInt() >= 0) o->backgroundBrush = WindowsFarbe(f.toInt());
    }
};

// The view owns neither model nor delegate: the model belongs to the logic, the delegate is freed
// as the view's child. Single rows are selected because the buttons act on one current row, and
// cells are not edited in place.
QTableView* gitter(QAbstractItemModel* modell, QWidget* eltern)
{
    auto* v = new QTableView(eltern);
    v->setModel(modell);
    v->setItemDelegate(new FarbZelle(v));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(18);
    return v;
}

QListView* liste(QAbstractItemModel* modell, QWidget* eltern)
{
    auto* v = new QListView(eltern);
    v->setModel(modell);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row for all of them, which matters for long lists. Every entry
    // must then have the same height.
    v->setUniformItemSizes(true);
    return v;
}

// Puts a label and its field into one row of the grid and returns the field, so the caller can
// keep it as a member.
QLineEdit* feld(QGridLayout* g, int zeile, const char* titel, QWidget* eltern)
{
    g->addWidget(new QLabel(QString::fromUtf8(titel), eltern), zeile, 0);
    auto* e = new QLineEdit(eltern);
    g->addWidget(e, zeile, 1);
    return e;
}

// Rows count from 1 for the logic, with 0 for "none": the grid's first row gives 1, an empty grid
// gives 0.
int aktuelleZeile(QTableView* v) { return v->currentIndex().isValid() ? v->currentIndex().row() + 1 : 0; }

// The pointer turns null by itself when the form is deleted, so the next demand makes a new form
// instead of using a dead one.
QPointer<TraderForm>& instanz()
{
    static QPointer<TraderForm> form;
    return form;
}

}  // namespace

// Creates the form if there is none, but does not load it. Code that only wants to know whether it
// exists must ask OrderFormDa first, or it would bring a form into being.
TraderForm& OrderForm()
{
    if (!instanz()) instanz() = new TraderForm;
    return *instanz();
}

bool OrderFormDa() { return !instanz().isNull(); }

// The logic is made before any tab, because the build functions hand the addresses of its models
// to the views and keep references to it. The tabs' order is part of the contract with the logic,
// which chooses and receives them by index.
TraderForm::TraderForm(QWidget* parent) : QWidget(parent, Qt::Window), logik_(std::make_unique<TraderLogik>())
{
    setObjectName(QStringLiteral("Trader"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(baueModule(), QStringLiteral("Handelsmodule"));
    SSTab1->addTab(bauePortfolio(), QStringLiteral("&Portfolio / Account"));
    SSTab1->addTab(baueOrders(), QStringLiteral("Orders"));
    SSTab1->addTab(baueExecutions(), QStringLiteral("Executions"));
    SSTab1->addTab(baueProtokolle(), QStringLiteral("Protokolle"));
    SSTab1->addTab(baueEinstellungen(), QStringLiteral("Einstellungen"));
    SSTab1->addTab(baueSignale(), QStringLiteral("Signalliste"));
    v->addWidget(SSTab1, 1);
    v->addWidget(baueFrame6());
    resize(1000, 640);
    // Comes after all tabs are in place, since adding the first one already makes the tab control
    // report a change.
    verbinden();
    // Lets the module marks switch a pad's mode off. Numbers outside 1 to 10 and pads that do not
    // exist are ignored, and the pad is redrawn because ModusAus changes only its logic.
    logik_->marken().TriggerKnopfAus = [](int16_t k) {
        if (k < 1 || k > 10 || !TriggerForms[static_cast<size_t>(k)]) return;
        TriggerForms[static_cast<size_t>(k)]->logik.ModusAus();
        TriggerForms[static_cast<size_t>(k)]->zeigen();
    };
}

// The logic goes before the child widgets, which the base class deletes afterwards. For that short
// time the views exist without their models, so nothing may use them there.
TraderForm::~TraderForm() = default;

// Every button made here behaves alike: its action runs with errors ignored, then the whole form
// is redrawn. An action therefore need not refresh anything zeigen covers, and one that fails
// halfway is still followed by a redraw.
QPushButton* TraderForm::knopf(const char* text, QWidget* eltern, std::function<void()> aktion)
{
    auto* b = new QPushButton(QString::fromUtf8(text), eltern);
    connect(b, &QPushButton::clicked, this, [this, aktion = std::move(aktion)] {
        core::IgnoreErrors(aktion);
        zeigen();
    });
    return b;
}

// The info box under the grid has four rows of three labels. They stay empty here and are filled
// by zeigen from the logic's Info.
QWidget* TraderForm::baueModule()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    FX = gitter(&logik_->trader().modulGrid(), w);
    g->addWidget(FX, 0, 0, 1, 8);
    auto* info = new QGroupBox(w);
    auto* ig = new QGridLayout(info);
    for (int i = 0; i < 4; ++i) {
        Label2[i] = new QLabel(info);
        Label3[i] = new QLabel(info);
        Label1[i] = new QLabel(info);
        ig->addWidget(Label2[i], i, 0);
        ig->addWidget(Label3[i], i, 1);
        ig->addWidget(Label1[i], i, 2);
    }
    g->addWidget(info, 1, 0, 1, 8);
    // The button actions capture this reference. It is bound to the logic object itself and not to
    // a local, so they stay valid after the function returns.
    TraderLogik& l = *logik_;
    // These two are kept as members because their captions change with the state and are set again
    // by zeigen.
    Command33 = knopf("CHECK AN!", w, [&l] { l.Command33_Click(); });
    Command17 = knopf("ALLE AKTIVIEREN", w, [&l] { l.Command17_Click(); });
    const std::vector<QPushButton*> reihe1 = {
        Command33,
        knopf("MODUL GLATT", w, [&l] { l.Command30_Click(); }),
        knopf("ALLE GLATT", w, [&l] { l.Command31_Click(); }),
        knopf("MODUL AN/AUS", w, [&l] { l.Command32_Click(); }),
        Command17,
        knopf("ALLE CANCEL", w, [&l] { l.Command24_Click(); }),
        knopf("MODUL CANCEL", w, [&l] { l.Command13_Click(); }),
        knopf("Grid Reset", w, [&l] { l.Command35_Click(); })};
    for (size_t i = 0; i < reihe1.size(); ++i) g->addWidget(reihe1[i], 2, static_cast<int>(i));
    static const char* const kModulKnoepfe[] = {"Ansehen", "Löschen", "Kopieren", "&Einfügen", "Bearbeiten"};
    // The button's position is the number its handler gets, from 0 for "Ansehen" to 4 for
    // "Bearbeiten". Changing the order of the captions changes what the buttons do.
    for (int i = 0; i < 5; ++i) g->addWidget(knopf(kModulKnoepfe[i], w, [&l, i] { l.Command1_Click(i); }), 3, i);
    g->addWidget(knopf("Alle Module und Tabellen LÖSCHEN", w, [&l] { l.Command25_Click(); }), 3, 5, 1, 3);
    connect(FX, &QTableView::clicked, this, [this] {
        logik_->fx_Click(aktuelleZeile(FX));
        zeigen();
    });
    // A double click is preceded by a normal click, so fx_Click has already run for the row when
    // this is called.
    connect(FX, &QTableView::doubleClicked, this, [this] {
        logik_->fx_DblClick(aktuelleZeile(FX));
        zeigen();
    });
    return w;
}

QWidget* TraderForm::bauePortfolio()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    auto* a = new QGroupBox(QStringLiteral("Account"), w);
    (new QVBoxLayout(a))->addWidget(L_Account = liste(&logik_->L_Account, a));
    auto* p = new QGroupBox(QStringLiteral("Portfolio"), w);
    (new QVBoxLayout(p))->addWidget(L_Portfolio = liste(&logik_->L_Portfolio, p));
    h->addWidget(a);
    h->addWidget(p);
    return w;
}

// The fields for changing an order are not bound to the logic. Two helpers carry them: nimm from
// the widgets to the logic, zeige back again.
QWidget* TraderForm::baueOrders()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    FXO = gitter(&logik_->trader().orderGrid(), w);
    g->addWidget(FXO, 0, 0, 1, 2);
    TraderLogik& l = *logik_;
    g->addWidget(knopf("Update Tabelle!", w, [&l] { l.Command7_Click(); }), 1, 0);
    F_ChangeOrder = new QGroupBox(QStringLiteral("Order ändern/canceln"), w);
    auto* c = new QHBoxLayout(F_ChangeOrder);
    WLCombo1 = new QComboBox(F_ChangeOrder);
    WLCombo1->setToolTip(QStringLiteral("Ordertyp"));
    WLCombo1->setEditable(true);
    c->addWidget(WLCombo1);
    // Goes through the addresses of the members so that one loop both creates the fields and lays
    // them out. The order in the list is the order on the screen, not that of the numbers.
    for (QLineEdit** e : {&Text4, &Text8, &Text5, &Text9, &Text11}) {
        *e = new QLineEdit(F_ChangeOrder);
        c->addWidget(*e);
    }
    Text4->setToolTip(QStringLiteral("Kontrakte"));
    // Copies all six fields at once. The handler reads only the logic's copies, so without this
    // step it would work with the values of the last clicked order.
    const auto nimm = [this] {
        TraderLogik& x = *logik_;
        x.WLCombo1 = WLCombo1->currentText().toStdString();
        x.Text4 = Text4->text().toStdString();
        x.Text8 = Text8->text().toStdString();
        x.Text5 = Text5->text().toStdString();
        x.Text9 = Text9->text().toStdString();
        x.Text11 = Text11->text().toStdString();
    };
    // The fields show what is in force after the change: the order's numbers, or the taken ones.
    const auto zeige = [this] {
        TraderLogik& x = *logik_;
        WLCombo1->setCurrentText(QText(x.WLCombo1));
        Text4->setText(QText(x.Text4));
        Text8->setText(QText(x.Text8));
        Text5->setText(QText(x.Text5));
        Text9->setText(QText(x.Text9));
        Text11->setText(QText(x.Text11));
    };
    // Captures the two helpers by value, as they are locals of this function and the button lives
    // longer.
    c->addWidget(knopf("Order ändern", F_ChangeOrder, [&l, nimm, zeige] {
        nimm();
        l.Command10_Click();
        zeige();
    }));
    c->addWidget(knopf("Order Canceln!", F_ChangeOrder, [&l] { l.Command16_Click(); }));
    // textEdited reports typing only. The setText in zeige therefore does not look like a change
    // made by the user.
    connect(Text11, &QLineEdit::textEdited, this, [this] { logik_->Text11_Change(); });
    g->addWidget(F_ChangeOrder, 1, 1);
    // The logic first takes over the clicked order, then zeige shows its values in the fields.
    // zeigen does not touch these fields, so both calls are needed.
    connect(FXO, &QTableView::clicked, this, [this, zeige] {
        logik_->FXO_Click(aktuelleZeile(FXO));
        zeige();
        zeigen();
    });
    return w;
}

QWidget* TraderForm::baueExecutions()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    FXE = gitter(&logik_->trader().execGrid(), w);
    g->addWidget(FXE, 0, 0, 1, 2);
    g->addWidget(L_Exec = liste(&logik_->L_Exec, w), 0, 2);
    TraderLogik& l = *logik_;
    g->addWidget(knopf("Fill", w, [&l] { l.Command8_Click(); }), 1, 0);
    g->addWidget(knopf("Auswertungsfenster", w, [&l] { l.Command18_Click(); }), 1, 1);
    // Widget and model share the name L_Exec. This empties the logic's model, and the view
    // follows.
    connect(L_Exec, &QListView::doubleClicked, this, [this] { logik_->L_Exec.clear(); });
    return w;
}

// The protocol lists take clicks to read an entry and double clicks to empty a list. The logic's
// protocol can ask for scrolling but knows nothing of the widget.
QWidget* TraderForm::baueProtokolle()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    auto* teiler = new QSplitter(w);
    List1 = liste(&logik_->protokoll().List1, teiler);
    List3 = liste(&logik_->List3, teiler);
    teiler->addWidget(List1);
    teiler->addWidget(List3);
    g->addWidget(teiler, 0, 0, 1, 7);
    g->addWidget(l_warning = liste(&logik_->l_warning, w), 1, 0, 1, 7);
    l_warning->setMaximumHeight(60);
    Label7 = new QLabel(w);
    g->addWidget(Label7, 2, 0, 1, 7);
    Text6 = new QLineEdit(QStringLiteral("123"), w);
    g->addWidget(Text6, 3, 0);
    TraderLogik& l = *logik_;
    g->addWidget(knopf("Select", w, [this, &l] {
                     // The search text is handed over only at the click, right before the handler
                     // that uses it.
                     l.Text6 = Text6->text().toStdString();
                     l.Command12_Click();
                 }),
                 3, 1);
    g->addWidget(knopf("Löschen", w, [&l] { l.Command9_Click(); }), 3, 2);
    g->addWidget(knopf("Prot. sichern", w, [&l] { l.protokoll().Command29_Click(); }), 3, 3);
    g->addWidget(knopf("Laden", w, [&l] { l.Command34_Click(); }), 3, 4);
    Check6 = new QCheckBox(QStringLiteral("anhalten"), w);
    g->addWidget(Check6, 3, 5);
    auto* legende = new QLabel(QStringLiteral("< Eingang   > Ausgang"), w);
    g->addWidget(legende, 3, 6);
    connect(Check6, &QCheckBox::toggled, this, [this](bool an) { logik_->Check6_Click(an ? 1 : 0); });
    // Lists pass the row counted from 0, unlike the grids, whose rows go through aktuelleZeile and
    // count from 1.
    connect(List1, &QListView::clicked, this, [this](const QModelIndex& i) {
        logik_->List1_Click(i.row());
        zeigen();
    });
    connect(List1, &QListView::doubleClicked, this, [this] { logik_->protokoll().List1.clear(); });
    connect(l_warning, &QListView::clicked, this, [this](const QModelIndex& i) {
        logik_->l_warning_Click(i.row());
        zeigen();
    });
    connect(l_warning, &QListView::doubleClicked, this, [this] { logik_->l_warning.clear(); });
    // Set here because List1 now exists. The protocol calls it to bring its newest line into view.
    logik_->protokoll().ZumEnde = [this] { List1->scrollToBottom(); };
    return w;
}

QWidget* TraderForm::baueEinstellungen()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    TraderLogik& l = *logik_;

    auto* optionen = new QGroupBox(QStringLiteral("Optionen"), w);
    Check4 = new QCheckBox(QStringLiteral("Orders im Chart darstellen"), optionen);
    (new QVBoxLayout(optionen))->addWidget(Check4);
    // Reacts to toggled and not to clicked, so the setChecked in Laden also runs Check4_Click when
    // it changes the box.
    connect(Check4, &QCheckBox::toggled, this, [this](bool an) {
        logik_->Check4 = an ? 1 : 0;
        logik_->Check4_Click();
    });
    g->addWidget(optionen, 0, 0);

    auto* tabellen = new QGroupBox(QStringLiteral("Tabellen Editor"), w);
    auto* tg = new QGridLayout(tabellen);
    Combo3 = new QComboBox(tabellen);
    // The entries are copied once while the form is built, so the logic has to have them from its
    // construction on. Laden later sets only the chosen index.
    for (const std::string& e : l.Combo3Eintraege) Combo3->addItem(QText(e));
    tg->addWidget(Combo3, 0, 0, 1, 2);
    tg->addWidget(List5 = liste(&l.List5, tabellen), 1, 0);
    tg->addWidget(List6 = liste(&l.List6, tabellen), 1, 1);
    auto* kn = new QVBoxLayout;
    kn->addWidget(knopf("UP", tabellen, [&l] { l.Command19_Click(); }));
    kn->addWidget(knopf("DN", tabellen, [&l] { l.Command20_Click(); }));
    kn->addWidget(knopf("übernehmen", tabellen, [&l] { l.Command21_Click(); }));
    kn->addWidget(knopf("alle wählen", tabellen, [&l] { l.Command22_Click(); }));
    kn->addWidget(knopf("alle löschen", tabellen, [&l] { l.Command23_Click(); }));
    tg->addLayout(kn, 1, 2);
    // activated comes only from the user's choice. The setCurrentIndex in Laden does not start the
    // handler.
    connect(Combo3, &QComboBox::activated, this, [this](int i) { logik_->Combo3_Click(i); });
    connect(List5, &QListView::clicked, this, [this](const QModelIndex& i) {
        logik_->List5_Click(i.row());
        zeigen();
    });
    connect(List6, &QListView::clicked, this, [this](const QModelIndex& i) { logik_->List6Index = i.row(); });
    connect(List6, &QListView::doubleClicked, this, [this](const QModelIndex& i) { logik_->List6_DblClick(i.row()); });
    g->addWidget(tabellen, 0, 1, 2, 1);

    auto* verbindung = new QGroupBox(QStringLiteral("Verbindungsparameter"), w);
    auto* vg = new QGridLayout(verbindung);
    Text12 = feld(vg, 0, "eigene IP", verbindung);
    Text12->setReadOnly(true);
    Text10 = feld(vg, 1, "TWS Konto", verbindung);
    Text1 = feld(vg, 2, "Username", verbindung);
    Text3 = feld(vg, 3, "IP-QVTrans / TWS", verbindung);
    Text2 = feld(vg, 4, "Port QVTrans", verbindung);
    // Each typed character copies all four fields into the link's settings. It must be textEdited:
    // with textChanged, the first setText in Laden would write the three fields not yet filled
    // back over the settings about to be shown.
    for (QLineEdit* e : {Text10, Text1, Text3, Text2})
        connect(e, &QLineEdit::textEdited, this, [this] {
            LinkEinstellungen& s = logik_->link().Einstellungen;
            s.Text10 = Text10->text().toStdString();
            s.Text1 = Text1->text().toStdString();
            s.Text3 = Text3->text().toStdString();
            s.Text2 = Text2->text().toStdString();
        });
    g->addWidget(verbindung, 1, 0);

    auto* ib = new QGroupBox(QStringLiteral("IB-Wertpapiere"), w);
    auto* ig = new QGridLayout(ib);
    auto* wpid = new QLabel(QStringLiteral("WP - ID"), ib);
    ig->addWidget(wpid, 0, 0);
    Combo2 = new QComboBox(ib);
    ig->addWidget(Combo2, 0, 1);
    static const char* const kTitel[11] = {"ID beliebig", "TWS-Symbol", "Strike",   "Expiry", "Right",       "SecType",
                                           "Exchange",    "Currency",   "Lor-ID", "Lor-Nr", "Schrittweite"};
    for (int i = 0; i < 11; ++i) {
        auto* t = new QLabel(QString::fromUtf8(kTitel[i]), ib);
        // This label is kept because the logic may give it another caption, which zeigen then
        // sets.
        if (i == 8) {
            t->setToolTip(QStringLiteral("Hier den Lorbaneticker eingeben!"));
            l_wp11 = t;
        }
        ig->addWidget(t, i + 1, 0);
        Text7[i] = new QLineEdit(ib);
        ig->addWidget(Text7[i], i + 1, 1);
        // Runs when the field is left or Enter is pressed. The text goes to the editor first, as
        // its LostFocus handler checks the editor's copy and not the widget.
        connect(Text7[i], &QLineEdit::editingFinished, this, [this, i] {
            logik_->instrumente.Text7[i] = Text7[i]->text().toStdString();
            logik_->instrumente.Text7_LostFocus(i);
        });
    }
    Text7[0]->setToolTip(QStringLiteral("Frei wählbar  k- korrespondierend mit Chart TradeID"));
    Text7[10]->setToolTip(QStringLiteral("Der kleinste Kursschritt für dieses Wertpapier"));
    Check3 = new QCheckBox(QStringLiteral("löschen"), ib);
    ig->addWidget(Check3, 12, 1);
    InstrumentEditor& ed = l.instrumente;
    // Takes all eleven fields and the delete mark before they are stored. The mark has no signal
    // of its own, so this is the only place where it reaches the editor.
    const auto nimm = [this, &ed] {
        for (int i = 0; i < 11; ++i) ed.Text7[i] = Text7[i]->text().toStdString();
        ed.Check3 = Check3->isChecked() ? 1 : 0;
    };
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(knopf("NEU", ib, [&ed] { ed.Command14_Click(); }));
    knoepfe->addWidget(Command15 = knopf("übernehmen", ib, [&ed, nimm] {
                           nimm();
                           ed.Command15_Click();
                       }));
    knoepfe->addWidget(knopf("EDIT", ib, [&ed] { ed.Command27_Click(); }));
    knoepfe->addWidget(Command28 = knopf("ex", ib, [&ed] { ed.Command28_Click(); }));
    ig->addLayout(knoepfe, 13, 0, 1, 2);
    // The chosen entry is loaded by the editor, then its fields are shown. The redraw is called
    // here directly because zeigen leaves the instrument fields alone.
    connect(Combo2, &QComboBox::activated, this, [this](int i) {
        logik_->instrumente.Combo2_Click(i);
        instrumentFelderZeigen();
    });
    // Lets the editor's own buttons redraw these fields, for instance when editing begins or ends
    // and they have to be enabled or locked.
    ed.Anzeigen = [this] { instrumentFelderZeigen(); };
    g->addWidget(ib, 0, 2, 2, 1);
    return w;
}

// Both lists show models of the logic. Lines for the first one also arrive from outside through
// the Slist1Add hook.
QWidget* TraderForm::baueSignale()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    auto* a = new QGroupBox(QStringLiteral("Liste der Signale an TWS"), w);
    (new QVBoxLayout(a))->addWidget(Slist1 = liste(&logik_->Slist1, a));
    auto* b = new QGroupBox(QStringLiteral("Liste der Rückmeldungen vonTWS"), w);
    auto* bv = new QVBoxLayout(b);
    bv->addWidget(SList2 = liste(&logik_->SList2, b));
    bv->addWidget(new QPushButton(QStringLiteral("Listen löschen"), b));
    h->addWidget(a);
    h->addWidget(b);
    return w;
}

QWidget* TraderForm::baueFrame6()
{
    Frame6 = new QFrame(this);
    // Without this the frame would not paint its own background, and the state colour zeigen puts
    // into the palette would not be seen.
    Frame6->setAutoFillBackground(true);
    auto* g = new QGridLayout(Frame6);
    TraderLogik& l = *logik_;
    // These three are members because their caption, visibility or enabled state depends on the
    // kind of connection. The other buttons of the row never change.
    Command3 = knopf("TWS &Conn.", Frame6, [&l] { l.link().Command3_Click(); });
    Command3d = knopf("TWS &Disconnect", Frame6, [&l] { l.link().Command3d_Click(); });
    Command11 = knopf("Conn. QVTRANS", Frame6, [&l] { l.link().Command11_Click(); });
    const std::vector<QPushButton*> knoepfe = {knopf("&Ende", Frame6, [&l] { l.Command6_Click(); }),
                                               Command3,
                                               Command3d,
                                               Command11,
                                               knopf("Req.OpenOrders", Frame6, [&l] { l.Command4_Click(); }),
                                               knopf("Lies Executions", Frame6, [&l] { l.Command5_Click(); }),
                                               knopf("Lies Account", Frame6, [&l] { l.Command2_Click(); }),
                                               knopf("&Hilfe", Frame6, [] { HtmlHilfe2(1); })};
    for (size_t i = 0; i < knoepfe.size(); ++i) g->addWidget(knoepfe[i], 0, static_cast<int>(i));
    Check1 = new QCheckBox(QStringLiteral("KELVARON AKTIV"), Frame6);
    Check2 = new QCheckBox(QStringLiteral("Reco-Check aktiv"), Frame6);
    Check5 = new QCheckBox(QStringLiteral("D"), Frame6);
    Check5->setToolTip(QStringLiteral("erweiterte Debug-Meldungen"));
    Check7 = new QCheckBox(QStringLiteral("keine Hinweise"), Frame6);
    g->addWidget(Check1, 1, 0);
    g->addWidget(Check2, 1, 1);
    g->addWidget(Check5, 1, 2);
    g->addWidget(Check7, 1, 3);
    static const char* const kLampen[3] = {"E", "S", "C"};
    auto* lampen = new QHBoxLayout;
    // The lamps are small labels whose background is the signal. Their order matches the logic's
    // Lampen, index 0 for "E" to 2 for "C".
    for (int i = 0; i < 3; ++i) {
        Shape1[i] = new QLabel(QString::fromUtf8(kLampen[i]), Frame6);
        Shape1[i]->setFixedSize(18, 18);
        Shape1[i]->setAlignment(Qt::AlignCenter);
        lampen->addWidget(Shape1[i]);
    }
    g->addLayout(lampen, 1, 4);
    L_QvtransStatus = new QLabel(Frame6);
    Label5 = new QLabel(Frame6);
    LZeit = new QLabel(Frame6);
    g->addWidget(L_QvtransStatus, 1, 5);
    g->addWidget(Label5, 1, 6);
    g->addWidget(LZeit, 1, 7);
    l_warn = new QLabel(Frame6);
    g->addWidget(l_warn, 2, 0, 1, 8);
    // clicked and not toggled, because zeigen sets this box from the logic at each redraw. With
    // toggled, such a redraw could run Check1_Click as if the user had pressed it.
    connect(Check1, &QCheckBox::clicked, this, [this](bool an) {
        logik_->Check1 = an ? 1 : 0;
        logik_->Check1_Click();
        zeigen();
    });
    // Uses clicked for the same reason: zeigen sets the box to whether the link's monitoring is
    // really on, which may differ from what was last pressed.
    connect(Check2, &QCheckBox::clicked, this, [this](bool an) {
        logik_->Check2 = an ? 1 : 0;
        logik_->Check2_Click();
    });
    connect(Check5, &QCheckBox::clicked, this, [this](bool an) {
        logik_->Check5 = an ? 1 : 0;
        logik_->Check5_Click();
    });
    connect(Check7, &QCheckBox::clicked, this, [this](bool an) {
        logik_->Check7 = an ? 1 : 0;
        logik_->Check7_Click();
    });
    return Frame6;
}

// Gives the logic its ways to the window. They must be set before Form_Load, which may already
// want to redraw, show a message or close the form.
void TraderForm::verbinden()
{
    TraderLogik& l = *logik_;
    l.Anzeigen = [this] { zeigen(); };
    l.ZeigeTab = [this](int tab) { SSTab1->setCurrentIndex(tab); };
    // Unloads directly and only hides the window, so the object stays for the next opening. A
    // later close finds geladen_ false and does not save a second time.
    l.FormSchliessen = [this] {
        entladen();
        hide();
    };
    // A message that comes while another dialog is open is dropped, not queued. This keeps the
    // timer's messages from piling up boxes on top of each other.
    l.MsgBox = [this](const std::string& text) {
        if (QApplication::activeModalWidget() == nullptr) QMessageBox::information(this, QString(), QText(text));
    };
    l.ModulZeile = [this] { return aktuelleZeile(FX); };
    l.OrderZeile = [this] { return aktuelleZeile(FXO); };
    // The place is kept in twips, 15 to a pixel: a window at x = 100 is reported as 1500.
    // anStartplatz divides by the same 15.
    l.FensterLage = [this] { return std::pair<int32_t, int32_t>{x() * 15, y() * 15}; };
    // The editor lives only as long as its dialog. exec holds the call until it is closed, and
    // what is to last has to be in the logic or the global module by then.
    l.HMEditZeigen = [this](bool) {
        HMEdit editor(logik_.get(), this);
        editor.Laden();
        editor.exec();
    };
    // The hook may not be set yet, and calling an empty std::function would throw.
    l.AuswertungZeigen = [] {
        if (orderform_calls::AuswertungZeigen) orderform_calls::AuswertungZeigen();
    };
    // As the tab control's Click, also when the program chooses a tab.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        // Tab changes made while the form is not loaded stay without effect on the logic.
        if (geladen_) logik_->SSTab1_Click(tab);
    });
}

// Shows the instrument editor's state, including which fields are open. While an instrument is
// edited, the fields and the delete mark can be used and the choice of instrument is locked.
// Otherwise it is the other way round.
void TraderForm::instrumentFelderZeigen()
{
    InstrumentEditor& ed = logik_->instrumente;
    // The list is rebuilt only if its length changed. With equal length the texts are replaced in
    // place, which catches a renamed entry without emptying the box.
    if (Combo2->count() != ed.Combo2.count()) {
        Combo2->clear();
        for (const std::string& z : ed.Combo2.zeilen()) Combo2->addItem(QText(z));
    } else {
        for (int i = 0; i < ed.Combo2.count(); ++i) Combo2->setItemText(i, QText(ed.Combo2.item(i)));
    }
    Combo2->setCurrentIndex(ed.Combo2Index);
    Combo2->setEnabled(!ed.Bearbeiten);
    for (int i = 0; i < 11; ++i) {
        Text7[i]->setText(QText(ed.Text7[i]));
        Text7[i]->setEnabled(ed.Bearbeiten);
    }
    Text7[9]->setStyleSheet(HintergrundStil(ed.LorNrFarbe));
    Check3->setChecked(ed.Check3 != 0);
    Check3->setEnabled(ed.Bearbeiten);
    Command15->setVisible(ed.Bearbeiten);
}

// Frame6 is a plain frame and not a group box, so the loop does not reach it and it gets its skin
// separately.
void TraderForm::Initskin()
{
    core::Quiet([&] {
        MachSkin(this, 0);
        for (QGroupBox* f : findChildren<QGroupBox*>()) SkinFenster(f);
        SkinFenster(Frame6);
    });
}

// Starts the logic, then fills the fields that zeigen does not refresh: connection settings, order
// types, table choice and instrument fields. They are set once per loading, so a redraw by the
// timer does not overwrite what the user is typing.
void TraderForm::Laden()
{
    // Must be set before Form_Load. If the logic closes the form during loading, entladen works
    // only with this flag on, and the check after the call sees that it was cleared.
    geladen_ = true;
    Hasinitskin = true;
    Initskin();
    logik_->Form_Load();
    if (!geladen_) return;
    const TraderLogik& l = *logik_;
    const LinkEinstellungen& e = logik_->link().Einstellungen;
    Text1->setText(QText(e.Text1));
    Text2->setText(QText(e.Text2));
    Text3->setText(QText(e.Text3));
    Text10->setText(QText(e.Text10));
    Check4->setChecked(l.Check4 != 0);
    WLCombo1->clear();
    for (const std::string& t : l.WLCombo1Eintraege) WLCombo1->addItem(QText(t));
    Combo3->setCurrentIndex(l.Combo3Index);
    // Selecting the row also makes it the current one, so the module buttons have row 1 to work on
    // before anything was clicked. It does not count as a click, and fx_Click is not called.
    if (FX->model()->rowCount() > 0) FX->selectRow(0);
    instrumentFelderZeigen();
    zeigen();
}

// Brings the logic's whole visible state to the widgets, after each button and whenever the logic
// asks. It only reads from the logic.
void TraderForm::zeigen()
{
    // Setting widgets can send signals that lead back here. The flag ends such a nested call at
    // once, and the outer one finishes the drawing.
    if (zeigtGerade_) return;
    zeigtGerade_ = true;
    TraderLogik& l = *logik_;
    setWindowTitle(QText(l.Caption));
    Command11->setText(QText(l.Command11Caption));
    Command33->setText(QText(l.Command33Caption));
    Command17->setText(QText(l.Command17Caption));
    // The casts give the list one common element type, which a braced list in a loop needs.
    for (QWidget* b : {static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command3d),
                       static_cast<QWidget*>(F_ChangeOrder), static_cast<QWidget*>(Check2)})
        b->setVisible(l.BrueckenKnoepfe);
    Command3->setEnabled(l.VerbindungsKnoepfeAn);
    Command3d->setEnabled(l.VerbindungsKnoepfeAn);
    Command28->setVisible(l.ExSichtbar);
    // An empty caption means the usual one, "Lor-ID".
    if (l_wp11) l_wp11->setText(QText(l.LwpCaption.empty() ? "Lor-ID" : l.LwpCaption));
    Check1->setChecked(l.Check1 != 0);
    Check2->setChecked(logik_->link().UeberwachungAn());
    QPalette p = Frame6->palette();
    p.setColor(QPalette::Window, WindowsFarbe(l.Frame6Farbe));
    Frame6->setPalette(p);
    for (int i = 0; i < 3; ++i) Shape1[i]->setStyleSheet(HintergrundStil(l.Lampen[i]));
    L_QvtransStatus->setText(QText(l.StatusText));
    // A negative colour stands for "none" and clears the style, so an earlier colour does not
    // remain.
    L_QvtransStatus->setStyleSheet(l.StatusFarbe < 0 ? QString() : HintergrundStil(l.StatusFarbe));
    Label5->setText(QText(l.Label5Text));
    LZeit->setText(QText(l.LZeitText));
    l_warn->setText(QText(l.protokoll().LWarn));
    l_warn->setToolTip(QText(l.protokoll().LWarnTip));
    Label7->setText(QText(l.Label7));
    for (int i = 0; i < 4; ++i) {
        Label2[i]->setText(QText(l.Info.Label2[i]));
        Label3[i]->setText(QText(l.Info.Label3[i]));
        Label1[i]->setText(QText(l.Info.Label1[i]));
    }
    F_ChangeOrder->setEnabled(l.ChangeOrderAn);
    F_ChangeOrder->setToolTip(QText(l.ChangeOrderTip));
    Text12->setText(QText(logik_->link().Einstellungen.Text12));
    zeigtGerade_ = false;
}

// The one way to unload, used by closing the window and by the logic's FormSchliessen. The flag is
// cleared before Form_Unload, so a close set off from inside it returns at once and the unloading
// runs once.
void TraderForm::entladen()
{
    if (!geladen_) return;
    geladen_ = false;
    logik_->Form_Unload();
}

// Unloads first, while the window still has its place on the screen, which the logic can ask for
// through FensterLage.
void TraderForm::closeEvent(QCloseEvent* event)
{
    entladen();
    QWidget::closeEvent(event);
}

// Sizes set while the form is built are passed over. Once it is loaded, the logic decides by its
// return value whether the window is to go to its starting place.
void TraderForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (geladen_ && logik_->Form_Resize()) anStartplatz(0);
}

void TraderForm::anStartplatz(int versuch)
{
    // The stored place is the frame's (x(), y() at the unload); before the frame is known a
    // move would place the inner area there and the window would creep up at every start.
    const bool gerahmt = frameGeometry().topLeft() != geometry().topLeft();
    // Tries again every 20 ms, at most ten times, so about 200 ms in all. After that the window is
    // moved even if no frame was seen, as on a platform that draws none. With the form as context
    // the timer falls away if the form is deleted.
    if (!gerahmt && versuch < 10) {
        QTimer::singleShot(20, this, [this, versuch] { anStartplatz(versuch + 1); });
        return;
    }
    move(logik_->StartLinks / 15, logik_->StartOben / 15);
    // Nothing remembered yet: the top left corner, clear of the main window's menus.
    if (logik_->StartLinks == 0 && logik_->StartOben == 0) RausAusDemMenueStreifen(this);
}

// The key is first offered to the window named by the logic, then handled as usual here too.
void TraderForm::keyPressEvent(QKeyEvent* event)
{
    TasteWeitergeben(*event, logik_->TastenFenster);
    QWidget::keyPressEvent(event);
}

// Connects the rest of the program with the order form by filling its hooks, so that code can call
// the form without knowing it. It is called once at the start, before the menus are wired. No form
// is created here; that happens when a hook first needs one.
void RegistriereOrderform()
{
    // Sets the margin first, 795 or 615 without scroll bars, because the refresh at the end draws
    // the charts with it.
    orderform_calls::TraderZeigen = [] {
        // Room for the trading frame at the left of every chart (less without scroll bars).
        ChartRandLinks = static_cast<float>(795 - 180 * KeineScroller);
        TraderForm& f = OrderForm();
        if (!f.Geladen()) f.Laden();
        // Asked again after Laden, since the logic may have closed the form while loading. Such a
        // form must not be brought to the screen.
        if (f.Geladen()) Showup(&f);
        for (int n = 1; n <= kChartFensterMax; ++n)
            if (ChartGeladen[static_cast<size_t>(n)] && ChartForm[static_cast<size_t>(n)])
                ChartForm[static_cast<size_t>(n)]->F_Trading->show();
        alle_charts_auffrischen();
    };
    RegistriereTrigger();
    // A chart window's unload takes its trigger pads with it; its trading-system button sets its mode.
    chart_hooks::TriggerSchliessen = [](int16_t n) { SchliesseTrigger(n); };
    chart_hooks::SignalmodusSetzen = [](int16_t n, int16_t modus) {
        Signalmodus[1][n] = modus;  // kind 1: a chart window's trading system
    };
    // The order of the two questions matters: OrderForm() would create a form, so OrderFormDa has
    // to be asked first. Without a loaded form the line is dropped.
    orderform_calls::Slist1Add = [](const std::string& zeile) {
        if (OrderFormDa() && OrderForm().Geladen()) OrderForm().logik().Slist1Add(zeile);
    };
    orderform_calls::KelvaronAktivieren = [] {
        if (!OrderFormDa() || !OrderForm().Geladen()) return;
        OrderForm().Check1->setChecked(true);
        OrderForm().logik().link().Command3_Click();
    };
    // The timer's hook is looked up at the moment of the alarm and not copied now. It may
    // therefore be set later than this, and an empty one is skipped.
    TraderLogik::DaueralarmStarten = [](const std::string& knopf) {
        if (timer_hooks::DaueralarmStarten) timer_hooks::DaueralarmStarten(knopf);
    };
    TraderLogik::DaueralarmStoppen = [] {
        if (timer_hooks::DaueralarmStoppen) timer_hooks::DaueralarmStoppen();
    };
    // The bridge the order form started ends with the program.
    BrueckeBeenden = [] { BridgeLink::BeendeGestarteteBruecke(); };
    // The program's end closes the form, which saves modules, settings and protocol.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
            // close leads through closeEvent to entladen. A form that was already unloaded is left
            // alone, and one that never existed is not created at the very end.
            if (OrderFormDa() && OrderForm().Geladen()) OrderForm().close();
        });
}

}  // namespace tix

/*
 * Builds the widgets of the security dialog and carries their values to and from logik, the object
 * that holds the rules. Most user actions take the same path: Uebernehmen copies the controls into
 * logik, a logic method or an installed handler works on those values, and Anzeigen writes the
 * outcome back. While Anzeigen writes, sperre_ is above zero, so that the signals it sets off are
 * not taken for typing. geladen_ and entladen_ make loading and unloading happen once per form,
 * whichever way it is opened or closed. LiesVorgabedatei and VorigerKontrakt must be installed
 * before a form is constructed; the button and timer handlers are looked up when they fire.
 */
#include "datawindows/securities/neu_datei.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/skins.h"
#include "core/small_settings_files.h"

namespace tix {

// One table serves all forms of the process. As a function-local static it is built at the first
// call, so handlers can be installed from other translation units without regard to initialisation
// order.
NeuDateiErweiterung& NeuDateiHandler()
{
    static NeuDateiErweiterung h;
    return h;
}

namespace {

// The logic keeps its texts as UTF-8 std::string; the way back is toStdString, so umlauts survive
// the round trip.
QString nd_q(const std::string& s)
{
    return QString::fromStdString(s);
}

// One row per edit field: feld is the slot in felder, name becomes the Qt object name, and an
// ampersand in label marks the shortcut key that moves the focus to the field.
struct NdFeldInfo {
    Feld feld;
    const char* name;
    const char* label;
};

// The text fields with their control names and label captions.
const NdFeldInfo kNdFelder[] = {
    {Feld::Text2, "Text2", "Tickersymbol:"},
    {Feld::Text1, "Text1", "Verzeichnisname:"},
    {Feld::Text3, "Text3", "&Bezeichnung:"},
    {Feld::Text12, "Text12", "&BIS-Ticker:"},
    {Feld::Text22, "Text22", "&BIS-TransTicker:"},
    {Feld::Text13, "Text13", "Tenfore-Ticker:"},
    {Feld::Text15, "Text15", "Tenfore-Alias"},
    {Feld::Text16, "Text16", "SATQuote:"},
    {Feld::Text17, "Text17", "Lorbane-Ticker"},
    {Feld::Text4, "Text4", "Endedatum (TTMMJJ):"},
    {Feld::Text5, "Text5", "Startzeit (Std.):"},
    {Feld::Text6, "Text6", "Dauer (Std.):"},
    {Feld::Text7, "Text7", "Trade-Buffer::"},
    {Feld::Text19, "Text19", "Interv.kurz:"},
    {Feld::Text20, "Text20", "Interv.mittel:"},
    {Feld::Text21, "Text21", "Interv.lang:"},
    {Feld::Text8, "Text8", "Kurz-Tage:"},
    {Feld::Text9, "Text9", "Mittel-Tage:"},
    {Feld::Text10, "Text10", "Lang-Tage:"},
    {Feld::WLText1, "WLText1", "Kursumrechnung 1=1/32 2=1/256"},
    {Feld::Text11, "Text11", "Startwert GD1:"},
};

// Reports the focus leaving a text field.
class NdFokusFilter : public QObject {
public:
    // The parent given here owns the filter. verbinden passes the watched field itself, so the
    // filter lives exactly as long as that field.
    NdFokusFilter(QObject* parent, std::function<void(QObject*)> f) : QObject(parent), f_(std::move(f)) {}
    // The event is only observed: returning false lets the line edit handle its focus loss as
    // usual, whereas true would swallow it.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) f_(o);
        return false;
    }

private:
    std::function<void(QObject*)> f_;
};

}  // namespace

// The four references are aliases of members of logik, so what a caller writes through them
// reaches the logic at once. They can be bound here because logik is declared before them and is
// therefore constructed first.
NeuDatei::NeuDatei(QWidget* parent)
    : QDialog(parent),
      fernmodus(logik.fernmodus),
      gf_wpc_startzeit(logik.gf_wpc_startzeit),
      gf_wpc_stunden(logik.gf_wpc_stunden),
      gf_wpc_ok(logik.gf_wpc_ok)
{
    setObjectName("NeuDatei");
    setWindowTitle(nd_q(logik.Caption));
    // The order is fixed: verbinden dereferences the controls and timers that bauen creates.
    bauen();
    verbinden();
    logik.beep = [] { QApplication::beep(); };
    // The logic can ask for closing from inside a running Command1_Click. That is why the callers
    // of such a run test entladen_ before they redraw.
    logik.schliessen = [this] { Command3_Click(); };
    // Lets the logic show intermediate states in the middle of a long run.
    logik.anzeigen = [this] { Anzeigen(); };
    logik.timer1Starten = [this](int16_t ms) { Timer1->start(ms); };
    logik.timer2Starten = [this](int16_t ms) { Timer2->start(ms); };
    // Without a handler the callback in logik stays empty, which the logic tests before calling.
    // The lambda looks the handler up again at call time, so it may be replaced later but must not
    // be emptied while the form lives: calling an empty std::function throws.
    if (NeuDateiHandler().LiesVorgabedatei)
        logik.LiesVorgabedatei = [this](const std::string& d, int16_t l) { NeuDateiHandler().LiesVorgabedatei(*this, d, l); };
    if (NeuDateiHandler().VorigerKontrakt)
        logik.VorigerKontrakt = [this](const std::string& t, const std::string& o) {
            NeuDateiHandler().VorigerKontrakt(*this, t, o);
        };
}

// Child widgets and timers are deleted by Qt through their parent. The unload step hangs on
// closing and done, not on destruction.
NeuDatei::~NeuDatei() = default;

// Creates each control once, without values; those arrive with the first Anzeigen. The object
// names matter, since Anzeigen finds Label1 and Label20 through them.
void NeuDatei::bauen()
{
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    // The right-hand frames lie in one area that "mehr >>" shows and hides; the layout then
    // lets the form shrink to the left-hand part.
    rechtsBereich = new QWidget(this);
    rechtsBereich->setObjectName("rechtsBereich");
    auto* rechts = new QVBoxLayout(rechtsBereich);
    rechts->setContentsMargins(0, 0, 0, 0);
    haupt->addLayout(links);
    haupt->addWidget(rechtsBereich);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* knoepfe = new QHBoxLayout(Frame1);
    // The button starts as a child of the form; adding it to the layout of a frame later moves it
    // under that frame.
    auto knopf = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        return b;
    };
    Command11[1] = knopf("Command11_1", "Ändern !");
    Command15 = knopf("Command15", "mehr >>");
    Command13 = knopf("Command13", "Hinzufügen");
    Command14 = knopf("Command14", "Tage/Intervalle merken");
    for (auto* b : {Command11[1], Command15, Command13, Command14}) knoepfe->addWidget(b);
    links->addWidget(Frame1);

    auto* auswahl = new QHBoxLayout;
    Label13 = new QLabel("Auswahl:", this);
    Label13->setObjectName("Label13");
    Combo2[0] = new QComboBox(this);
    Combo2[0]->setObjectName("Combo2_0");
    Label7 = new QLabel("Optionen", this);
    Label7->setObjectName("Label7");
    Combo2[1] = new QComboBox(this);
    Combo2[1]->setObjectName("Combo2_1");
    auswahl->addWidget(Label13);
    auswahl->addWidget(Combo2[0], 1);
    auswahl->addWidget(Label7);
    auswahl->addWidget(Combo2[1], 1);
    links->addLayout(auswahl);

    auto* raster = new QGridLayout;
    links->addLayout(raster);
    int zeile = 0;
    auto* l1 = new QLabel("&Börsenplatz:", this);
    l1->setObjectName("Label1");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    // The position in this list is a stored value: the record keeps index plus 1 as Boersenplatz,
    // so the entries must stay in the order the logic delivers.
    for (const auto& b : NeuDateiBoersen()) Combo1->addItem(nd_q(b));
    l1->setBuddy(Combo1);
    raster->addWidget(l1, zeile, 0);
    raster->addWidget(Combo1, zeile++, 1, 1, 3);
    root = new QLabel(this);
    root->setObjectName("root");
    // Counts the fields placed since the last full-width row; its parity picks the column pair.
    // Example: Text2 goes to row 1 on the left, Text1 then ends that half-filled row and takes row
    // 2, Text3 and Text12 share row 3.
    int paar = 0;
    for (const auto& info : kNdFelder) {
        auto* e = new QLineEdit(this);
        e->setObjectName(info.name);
        felder[static_cast<size_t>(info.feld)] = e;
        auto* l = new QLabel(QString::fromUtf8(info.label), this);
        l->setBuddy(e);
        // This caption is kept in a member because it is hidden and shown together with Text4.
        if (info.feld == Feld::Text4) {
            Label5 = l;
            l->setObjectName("Label5");
        }
        // Two label/field pairs a row; the folder name takes a row of its own beside the data path.
        if (info.feld == Feld::Text1) {
            if (paar % 2 == 1) ++zeile;
            paar = 0;
            raster->addWidget(root, zeile, 0);
            raster->addWidget(l, zeile, 1);
            raster->addWidget(e, zeile++, 2, 1, 2);
            continue;
        }
        const int spalte = (paar % 2 == 0) ? 0 : 2;
        raster->addWidget(l, zeile, spalte);
        raster->addWidget(e, zeile, spalte + 1);
        if (++paar % 2 == 0) ++zeile;
    }
    // Nineteen fields follow the folder name, an odd count, so the last row is half full and has
    // to be left before the next control is placed.
    if (paar % 2 == 1) ++zeile;
    auto* l20 = new QLabel("Tenfore: Kurstyp", this);
    l20->setObjectName("Label20");
    Combo3 = new QComboBox(this);
    Combo3->setObjectName("Combo3");
    // The index of the chosen entry goes into the record as TenforeKurstyp, so the order of the
    // three texts is part of the data.
    Combo3->addItems({"Automatik", "mit Umsatzangaben", "Umsätze ignorieren"});
    raster->addWidget(l20, zeile, 0);
    raster->addWidget(Combo3, zeile++, 1);

    auto haken = [this](const char* name, const char* text) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(name);
        return c;
    };
    Check3 = haken("Check3", "&Open statt Median");
    Check2 = haken("Check2", "Ticks+BidAsk");
    Check40 = haken("Check40", "&Als Archivdatei Wertpapier sofort 'einfrieren'");
    const char* optionen[7] = {"&TExport", "TAktiv", "Markttiefe", ".1234 anzeigen", "keine Dubletten",
                               "LinienAlarm+BA", "Kurse von Ersatzquelle TWS beziehen"};
    auto* checks = new QGridLayout;
    checks->addWidget(Check3, 0, 0);
    checks->addWidget(Check2, 0, 1);
    for (int k = 0; k < 7; ++k) {
        // The seven boxes fill rows 1 to 4 in two columns: k = 5 lands in row 3, column 1, and k =
        // 6 alone in row 4. The index is also the bit number in the record's Optionen. The
        // temporary name string lives until haken has returned.
        Check4[static_cast<size_t>(k)] = haken(("Check4_" + std::to_string(k)).c_str(), optionen[k]);
        checks->addWidget(Check4[static_cast<size_t>(k)], 1 + k / 2, k % 2);
    }
    checks->addWidget(Check40, 5, 0, 1, 2);
    links->addLayout(checks);

    auto* unten = new QHBoxLayout;
    Command1 = knopf("Command1", "Hinzufügen");
    Command3 = knopf("Command3", "&X");
    Command5 = knopf("Command5", "Vorschau");
    Command6 = knopf("Command6", "&Vorschlag Langzeit");
    Command8 = knopf("Command8", "&?");
    Command4 = knopf("Command4", "Nach Vorgabedatei belegen");
    Command7[0] = knopf("Command7_0", "&Datei...");
    Command7[1] = knopf("Command7_1", "&Optionen ...");
    Command11[0] = knopf("Command11_0", "Zeitzonen bearbeiten");
    Command12 = knopf("Command12", "?");
    for (auto* b : {Command1, Command5, Command6, Command7[0], Command7[1], Command11[0], Command12, Command8, Command4,
                    Command3})
        unten->addWidget(b);
    links->addLayout(unten);

    auto* platz = new QGridLayout;
    auto* l15 = new QLabel("Platzbedarf Gesamt(Kurz/Mittel/Lang):", this);
    l15->setObjectName("Label15");
    Label14 = new QLabel(this);
    Label14->setObjectName("Label14");
    Label16 = new QLabel("Frei auf Platte:", this);
    Label16->setObjectName("Label16");
    Label17 = new QLabel(this);
    Label17->setObjectName("Label17");
    platz->addWidget(l15, 0, 0);
    platz->addWidget(Label14, 0, 1);
    platz->addWidget(Label16, 1, 0, 1, 2);
    platz->addWidget(Label17, 2, 0, 1, 2);
    links->addLayout(platz);

    Frame2 = new QGroupBox("Volumen-Indikatoren", this);
    Frame2->setObjectName("Frame2");
    auto* gd = new QGridLayout(Frame2);
    const char* gdLabel[3] = {"GD 1,2", "GD 3,4", "GD 5"};
    // These five fields are not in kNdFelder, so this loop alone fills their slots in felder. They
    // run two a row: field 3 goes to row 1, column 1, field 4 beside it, and the odd ones bring
    // the row caption.
    for (int i = 1; i <= 5; ++i) {
        auto* e = new QLineEdit(Frame2);
        e->setObjectName(QString("Text14_%1").arg(i));
        felder[static_cast<size_t>(Text14(i))] = e;
        if (i % 2 == 1) gd->addWidget(new QLabel(gdLabel[i / 2], Frame2), i / 2, 0);
        gd->addWidget(e, (i - 1) / 2, 1 + (i - 1) % 2);
    }
    Command2 = knopf("Command2", "Vom Startwert aus berechnen");
    gd->addWidget(Command2, 3, 0, 1, 3);
    rechts->addWidget(Frame2);

    Frame3 = new QGroupBox("Multi", this);
    Frame3->setObjectName("Frame3");
    // Constructing the layout with the frame as parent installs it there, so no pointer has to be
    // kept.
    new QVBoxLayout(Frame3);
    rechts->addWidget(Frame3);

    Frame4 = new QGroupBox("Tenfore/Satquote", this);
    Frame4->setObjectName("Frame4");
    auto* f4 = new QVBoxLayout(Frame4);
    Command9 = knopf("Command9", "&Datenbank absuchen...");
    Command10 = knopf("Command10", "&<<<");
    List1 = new QListWidget(Frame4);
    List1->setObjectName("List1");
    f4->addWidget(Command9);
    f4->addWidget(Command10);
    f4->addWidget(List1);
    rechts->addWidget(Frame4);

    FrameTrans = new QGroupBox("b.i.s Trans", this);
    FrameTrans->setObjectName("FrameTrans");
    auto* ft = new QVBoxLayout(FrameTrans);
    Check5 = haken("Check5", "Anlegen und Historie abrufen");
    Check6 = haken("Check6", "1 Click Sofort");
    Label24 = new QLabel("Hier Wertpapier ablegen!", FrameTrans);
    Label24->setObjectName("Label24");
    // Without this a label does not paint its own background, and the green that Form_Load puts
    // into the palette would not be seen.
    Label24->setAutoFillBackground(true);
    Label25 = new QLabel(FrameTrans);
    Label25->setObjectName("Label25");
    Label26 = new QLabel(FrameTrans);
    Label26->setObjectName("Label26");
    // The list type is spelled out because check boxes and labels have no common type the compiler
    // could deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{Check5, Check6, Label24, Label25, Label26}) ft->addWidget(w);
    rechts->addWidget(FrameTrans);
    rechts->addStretch(1);
    // The form opens narrow, so its first size is that of the left-hand part.
    rechtsBereich->hide();

    // Both timers fire once per start; the logic starts them through the callbacks set in the
    // constructor.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
}

// Connects the controls to the logic. Combo boxes use activated and check boxes clicked, which Qt
// emits for user actions but not for setCurrentIndex or setChecked. The line edits use
// textChanged, which setText also triggers, so they are the ones that need the sperre_ test.
void NeuDatei::verbinden()
{
    for (int i = 0; i < kFeldAnzahl; ++i) {
        QLineEdit* e = felder[static_cast<size_t>(i)];
        if (!e) continue;
        const Feld f = static_cast<Feld>(i);
        // Fires at each keystroke, so the limits in the logic act on half-typed numbers too.
        connect(e, &QLineEdit::textChanged, this, [this, f, e](const QString& text) {
            // Without this test the setText in Anzeigen would start Eingabe, which calls Anzeigen
            // again.
            if (sperre_ > 0) return;
            Eingabe(f, text.toStdString());
            (void)e;
        });
        // The ticker and the three intervals have a rule that waits until the user has finished
        // typing, so they also need the loss of focus.
        if (f == Feld::Text2 || f == Feld::Text19 || f == Feld::Text20 || f == Feld::Text21) {
            e->installEventFilter(new NdFokusFilter(e, [this, f](QObject*) {
                // Closing the window takes the focus away as well; a form already unloaded must
                // not run field rules any more.
                if (sperre_ > 0 || entladen_) return;
                Verlassen(f);
            }));
        }
    }
    connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        Uebernehmen();
        logik.Combo1_Click(static_cast<int16_t>(i));
        Anzeigen();
    });
    for (int16_t i = 0; i < 2; ++i)
        connect(Combo2[static_cast<size_t>(i)], QOverload<int>::of(&QComboBox::activated), this,
                [this, i](int idx) { Waehle(i, static_cast<int16_t>(idx)); });
    connect(Check2, &QCheckBox::clicked, this, [this] {
        Uebernehmen();
        logik.Check2_Click();
        Anzeigen();
    });
    // No Anzeigen follows, because Check4_Click only sets a change flag and alters nothing that is
    // shown.
    for (int16_t k = 0; k < 7; ++k)
        connect(Check4[static_cast<size_t>(k)], &QCheckBox::clicked, this, [this, k] {
            Uebernehmen();
            logik.Check4_Click(k);
        });
    connect(Check40, &QCheckBox::clicked, this, [this] {
        Uebernehmen();
        logik.Check40_Click();
        Anzeigen();
    });
    // Binds a button to a parameterless logic method, with the controls read before and written
    // after it.
    auto einfach = [this](QPushButton* b, void (NeuDateiLogik::*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] {
            Uebernehmen();
            (logik.*fn)();
            Anzeigen();
        });
    };
    einfach(Command2, &NeuDateiLogik::Command2_Click);
    einfach(Command5, &NeuDateiLogik::Vorschau);
    einfach(Command6, &NeuDateiLogik::Command6_Click);
    einfach(Command14, &NeuDateiLogik::SaveNeudateiVorgaben);
    connect(Command15, &QPushButton::clicked, this, [this] {
        logik.Command15_Click();
        Anzeigen();
        // Narrow: the form's width follows the left-hand part alone; wide: all frames.
        layout()->activate();
        // Runs after Anzeigen has shown or hidden the right-hand area, so the hint already counts
        // the right frames. The height stays as the user left it unless it is below the minimum:
        // 400 with a minimum of 450 becomes 450.
        resize(sizeHint().width(), std::max(height(), minimumSizeHint().height()));
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command8, &QPushButton::clicked, this, [] { Hilfe(14); });
    for (int16_t i = 0; i < 2; ++i) {
        connect(Command11[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command11_Click(i); });
        connect(Command7[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            Uebernehmen();
            if (NeuDateiHandler().Command7_Click) NeuDateiHandler().Command7_Click(*this, i);
            Anzeigen();
        });
    }
    // Takes a pointer to the handler member, not the handler itself, so that one installed after
    // the form was made is still found at the click.
    auto erweitert = [this](QPushButton* b, std::function<void(NeuDatei&)> NeuDateiErweiterung::*h) {
        connect(b, &QPushButton::clicked, this, [this, h] {
            Uebernehmen();
            if (NeuDateiHandler().*h) (NeuDateiHandler().*h)(*this);
            Anzeigen();
        });
    };
    erweitert(Command12, &NeuDateiErweiterung::Command12_Click);
    erweitert(Command9, &NeuDateiErweiterung::Command9_Click);
    erweitert(Command10, &NeuDateiErweiterung::Command10_Click);
    // Unlike the buttons, the timer handlers are called without Uebernehmen and Anzeigen around
    // them; they have to move the values themselves.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        if (NeuDateiHandler().Timer1_Timer) NeuDateiHandler().Timer1_Timer(*this);
    });
    connect(Timer2, &QTimer::timeout, this, [this] {
        Timer2->stop();
        if (NeuDateiHandler().Timer2_Timer) NeuDateiHandler().Timer2_Timer(*this);
    });
}

// Called by showEvent, or earlier by a caller that wants filled fields before showing the form.
// The flag is set before any work, so a nested or later call returns at once and keeps what the
// user has entered.
void NeuDatei::Form_Load()
{
    if (geladen_) return;
    geladen_ = true;
    Hasinitskin = true;
    Initskin();
    logik.Form_Load();
    Anzeigen();
    QPalette p = Label24->palette();
    // Pure green; the hint text of the logic tells the user to drop the security on the green
    // field.
    p.setColor(QPalette::Window, QColor(0, 255, 0));
    Label24->setPalette(p);
}

void NeuDatei::Initskin()
{
    MachSkin(this, 0);
    for (QWidget* f : std::initializer_list<QWidget*>{Frame1, Frame2, Frame3, FrameTrans}) SkinFenster(f);
}

// Uebernehmen has to come first: Combo3, Check3, Check5 and Check6 have no signal connected, so a
// change to them reaches logik only here, and Anzeigen would otherwise set them back.
void NeuDatei::LoadNeudateiVorgaben()
{
    Uebernehmen();
    logik.LoadNeudateiVorgaben();
    Anzeigen();
}

// Saving reads the fields and changes none, so nothing is redrawn.
void NeuDatei::SaveNeudateiVorgaben()
{
    Uebernehmen();
    logik.SaveNeudateiVorgaben();
}

void NeuDatei::LeereTickerFelder()
{
    Uebernehmen();
    logik.LeereTickerFelder();
    Anzeigen();
}

void NeuDatei::Command1_Click()
{
    Uebernehmen();
    logik.Command1_Click();
    // In remote mode the run may have closed the form through schliessen; the unloaded form is
    // then left alone.
    if (!entladen_) Anzeigen();
}

// Serves the X button and the logic's own request to close. The base version of done is called
// directly because the unload step has already run; a form that is not visible is only unloaded.
void NeuDatei::Command3_Click()
{
    if (entladen_) return;
    entladen_schritt();
    if (isVisible()) QDialog::done(QDialog::Rejected);
}

void NeuDatei::Command11_Click(int16_t index)
{
    Uebernehmen();
    if (NeuDateiHandler().Command11_Click) NeuDateiHandler().Command11_Click(*this, index);
    if (!entladen_) Anzeigen();
}

void NeuDatei::Command13_Click()
{
    Uebernehmen();
    // The fallback goes straight to the logic, since the controls have been read above.
    if (NeuDateiHandler().Command13_Click) NeuDateiHandler().Command13_Click(*this);
    else logik.Command1_Click();
    if (!entladen_) Anzeigen();
}

// By the time this runs, the edit already holds the new text, and Uebernehmen copies it into logik
// with the rest. So the old value is saved first and put back, and the logic then decides between
// the two. Example: Text8 holds 2000000000 and another 0 is typed; the number no longer fits 32
// bits, logik keeps the old text and Anzeigen writes it back into the field.
void NeuDatei::Eingabe(Feld f, const std::string& text)
{
    // The field's value in force is the one before this edit: a refused number goes back to it.
    const std::string alt = logik.t(f);
    Uebernehmen();
    logik.t(f) = alt;
    logik.Eingabe(f, text);
    Anzeigen();
}

void NeuDatei::Verlassen(Feld f)
{
    Uebernehmen();
    logik.Verlassen(f);
    Anzeigen();
}

// Uebernehmen first reads the row shown in the list; the logic then overwrites it with index, so a
// call from code wins over what is displayed.
void NeuDatei::Waehle(int16_t i, int16_t index)
{
    Uebernehmen();
    logik.Waehle(i, index);
    Anzeigen();
}

// Copies the control states into logik. It does nothing while Anzeigen is writing, because
// half-updated controls would overwrite the values still to be shown. An empty combo box delivers
// -1, which the logic has to expect.
void NeuDatei::Uebernehmen()
{
    if (sperre_ > 0) return;
    for (int i = 0; i < kFeldAnzahl; ++i)
        if (QLineEdit* e = felder[static_cast<size_t>(i)]) logik.texte[static_cast<size_t>(i)] = e->text().toStdString();
    logik.Combo1 = static_cast<int16_t>(Combo1->currentIndex());
    logik.Combo3 = static_cast<int16_t>(Combo3->currentIndex());
    logik.Check2 = Check2->isChecked() ? 1 : 0;
    logik.Check3 = Check3->isChecked() ? 1 : 0;
    logik.Check40 = Check40->isChecked() ? 1 : 0;
    logik.Check5 = Check5->isChecked() ? 1 : 0;
    logik.Check6 = Check6->isChecked() ? 1 : 0;
    for (size_t k = 0; k < 7; ++k) logik.Check4[k] = Check4[k]->isChecked() ? 1 : 0;
    for (size_t i = 0; i < 2; ++i) logik.Combo2Index[i] = static_cast<int16_t>(Combo2[i]->currentIndex());
}

void NeuDatei::Anzeigen()
{
    // A counter, not a flag, so that a nested call does not lift the lock of the outer one.
    ++sperre_;
    for (int i = 0; i < kFeldAnzahl; ++i)
        if (QLineEdit* e = felder[static_cast<size_t>(i)]) {
            const QString t = nd_q(logik.texte[static_cast<size_t>(i)]);
            // Only differing texts are set: setText moves the cursor to the end and clears the
            // undo history, which would disturb typing in the middle of a number.
            if (e->text() != t) e->setText(t);
        }
    Combo1->setCurrentIndex(logik.Combo1);
    Combo3->setCurrentIndex(logik.Combo3);
    Check2->setChecked(logik.Check2 != 0);
    Check3->setChecked(logik.Check3 != 0);
    Check40->setChecked(logik.Check40 != 0);
    Check5->setChecked(logik.Check5 != 0);
    Check6->setChecked(logik.Check6 != 0);
    for (size_t k = 0; k < 7; ++k) Check4[k]->setChecked(logik.Check4[k] != 0);
    for (size_t i = 0; i < 2; ++i) {
        QComboBox* c = Combo2[i];
        const PlainList& l = logik.Combo2[i];
        // The list is refilled only when its entries differ from those in the logic; the
        // comparison stops at the first difference.
        bool gleich = c->count() == l.count();
        for (int j = 0; gleich && j < l.count(); ++j) gleich = c->itemText(j).toStdString() == l.item(j);
        if (!gleich) {
            c->clear();
            for (int j = 0; j < l.count(); ++j) c->addItem(nd_q(l.item(j)));
        }
        // Comes after the refill, since clearing the box drops its selection; -1 selects nothing.
        c->setCurrentIndex(logik.Combo2Index[i]);
    }
    const auto& z = logik.z;
    setWindowTitle(nd_q(logik.Caption));
    Command1->setText(nd_q(logik.Command1Caption));
    Command13->setText(nd_q(logik.Command13Caption));
    Command15->setText(z.breit ? "weniger >>" : "mehr >>");
    root->setText(nd_q(logik.root));
    Label7->setText(nd_q(logik.Label7));
    Label14->setText(nd_q(logik.Label14));
    Label16->setText(nd_q(logik.Label16));
    Label17->setText(nd_q(logik.Label17));
    Label24->setText(nd_q(logik.Label24));
    Label25->setText(nd_q(logik.Label25));
    Label26->setText(nd_q(logik.Label26));
    Combo1->setVisible(z.boersenSichtbar);
    // The caption has no member and is looked up by object name. If the name in bauen changes, the
    // caption simply no longer follows its combo box.
    if (auto* l1 = findChild<QLabel*>("Label1")) l1->setVisible(z.boersenSichtbar);
    Label7->setVisible(z.boersenSichtbar);
    Command7[0]->setVisible(z.command7Sichtbar);
    Command7[1]->setVisible(z.command7Sichtbar);
    Combo3->setVisible(z.anbieterSichtbar);
    if (auto* l20 = findChild<QLabel*>("Label20")) l20->setVisible(z.anbieterSichtbar);
    rechtsBereich->setVisible(z.breit);
    // Qt shows a child only when its parent is shown, so these two frames also need the wide form.
    Frame4->setVisible(z.frame4Sichtbar);
    FrameTrans->setVisible(z.frameTransSichtbar);
    Check40->setVisible(z.check40Sichtbar);
    Label5->setVisible(z.endeDatumSichtbar);
    feld(Feld::Text4)->setVisible(z.endeDatumSichtbar);
    Combo2[0]->setVisible(z.combo2_0Sichtbar);
    Combo2[1]->setVisible(z.combo2_1Sichtbar && z.boersenSichtbar);
    Command11[0]->setVisible(z.command11_0Sichtbar);
    Command11[0]->setEnabled(z.command11_0Aktiv);
    Command11[1]->setVisible(z.command11_1Sichtbar);
    Command13->setVisible(z.command13Sichtbar);
    // Locked while the chosen security has time zones, which then govern its hours and intervals.
    for (QWidget* w : std::initializer_list<QWidget*>{Combo3, Check3, Check2, feld(Feld::WLText1), feld(Feld::Text4),
                                                      Frame2, Frame4})
        w->setEnabled(z.geraetAktiv);
    // Switched off for the length of a run. The logic processes events in between, and a second
    // click would otherwise start a run inside the first.
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command3, Command13}) w->setEnabled(z.knoepfeAktiv);
    --sperre_;
}

// Command3_Click, closeEvent and done all lead here, and one closing may pass through two of them,
// so the flag lets only the first do the work. The timers are stopped so that no pending one calls
// its handler on a closed form. Form_Unload undoes what Form_Load did and is skipped if that never
// ran.
void NeuDatei::entladen_schritt()
{
    if (entladen_) return;
    entladen_ = true;
    Timer1->stop();
    Timer2->stop();
    if (geladen_) logik.Form_Unload();
}

// Loading comes before the base class call so that the form appears with its values.
void NeuDatei::showEvent(QShowEvent* e)
{
    Form_Load();
    QDialog::showEvent(e);
}

// Closing by the window frame; the base class may go on to done, where the step then returns at
// once.
void NeuDatei::closeEvent(QCloseEvent* e)
{
    entladen_schritt();
    QDialog::closeEvent(e);
}

// Catches accept, reject and the Escape key, none of which has to pass through closeEvent.
void NeuDatei::done(int r)
{
    entladen_schritt();
    QDialog::done(r);
}

}  // namespace tix

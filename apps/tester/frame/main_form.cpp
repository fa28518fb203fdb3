/*
 * Builds the tester's main window: a selection bar on top, the menus and an MDI work area for
 * child windows. User input goes to the logic object, the model or the neighbouring forms; model
 * changes come back through the observer to anModell, which refills the widgets. The logic reaches
 * the window through the callbacks in its fenster member. The constructor builds bar and menus
 * before it hands out the progress bar and the callbacks, since these use the widgets. Signal
 * blockers and fuelle_ keep a refill from being taken for user input.
 */
#include "apps/tester/frame/main_form.h"

#include "apps/tester/frame/log_window.h"
#include "apps/tester/frame/main_form_logic.h"
#include "apps/tester/frame/menu_actions.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/tester_dialogs.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/macros/macro_interpreter.h"
#include "apps/tester/macros/macro_window.h"
#include "apps/tester/quotes/quote_loading.h"
#include "core/boxes.h"
#include "core/form_instance.h"
#include "core/form_placement.h"
#include "core/pictures/capture_window.h"
#include "core/runtime/file_system.h"
#include "core/skins.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace trev {

namespace {

// Form measures are written in twips and divided by this, 15 to the pixel: the bar's height of 645
// becomes 43. The division drops the remainder, so 500 gives 33.
constexpr int kTwips = 15;

// Places a widget given in twips and returns it, so that creating and placing fit in one
// expression. Without a width the size stays as it is; a width alone takes the height from the
// size hint, so 2775 gives 185 pixels at natural height.
template <class W>
W* mf_platz(W* w, int links, int oben, int breite = 0, int hoehe = 0)
{
    w->move(links / kTwips, oben / kTwips);
    if (breite > 0) w->resize(breite / kTwips, hoehe > 0 ? hoehe / kTwips : w->sizeHint().height());
    return w;
}

void mf_fuelle(QComboBox* c, const Auswahlliste& l)
{
    // Clearing and adding entries change the current index, and Qt selects the first entry added
    // to an empty box. The blocker hides these steps, and the index is set last so that the
    // model's value wins.
    const QSignalBlocker block(c);
    c->clear();
    for (const auto& e : l.eintraege) c->addItem(QString::fromStdString(e));
    c->setCurrentIndex(l.index);
    // Index -1 means that no entry is chosen. The free text then appears in an editable box only,
    // which here is Combo1; the other boxes stay blank.
    if (l.index < 0) c->setEditText(QString::fromStdString(l.text));
}

}  // namespace

Mainform::Mainform(TesterModel& m, MainformLogik& logik, Makrointerpreter& makro, Nachbarn& n)
    : m_(m), logik_(logik), makro_(makro), n_(n)
{
    setObjectName("Mainform");
    setWindowTitle(QString::fromStdString(m_.Caption));
    auto* mitte = new QWidget(this);
    auto* l = new QVBoxLayout(mitte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Picture1 = new QWidget(mitte);
    Picture1->setObjectName("Auswahlleiste");
    Picture1->setFixedHeight(645 / kTwips);
    Picture1->setAutoFillBackground(true);
    mdi_ = new QMdiArea(mitte);
    l->addWidget(Picture1);
    l->addWidget(mdi_, 1);
    setCentralWidget(mitte);
    baueLeiste();
    baueMenues();

    Timer1 = new QTimer(this);
    // Fires once for each start, when control is back in the event loop, so the logic's Timer1
    // does not run inside the call that started it. Timer2 below repeats every second.
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { logik_.Timer1(); });
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { logik_.Timer2(); });

    // The model gets a plain pointer to the bar made in baueLeiste(); the destructor takes it
    // back.
    m_.fortschritt = Picture2;
    m_.beobachte([this](Aenderung a) { anModell(static_cast<int>(a)); });

    Fensterseite& f = logik_.fenster;
    f.zeigen = [this] { show(); };
    f.minimiert = [this](bool b) { b ? showMinimized() : showNormal(); };
    // Running and creating a macro are hidden while one runs, and only then is the entry to abort
    // it visible.
    f.makroLaeuft = [this](bool laeuft) {
        m3_1->setVisible(!laeuft);
        m3_3->setVisible(!laeuft);
        m3_4->setVisible(laeuft);
    };
    f.timer1 = [this] { Timer1->start(); };
    f.timer2 = [this] { Timer2->start(); };
    f.makrolisteZeigen = [this] { makroliste(); };
    f.kommentar = [this](const std::string& name) { kommentar().zeigeSystem(name); };
    // Reports the work area in twips: 800 pixels wide gives 12000.
    f.innenmass = [this](int32_t& w, int32_t& h) {
        w = mdi_->width() * kTwips;
        h = mdi_->height() * kTwips;
    };
    // The window is restored first, so that the place measured below is that of the normal window
    // and not of the maximized or minimized one.
    f.normalisieren = [this] {
        if (isMinimized() || isMaximized()) showNormal();
        // The outer place, frame included, as it is put back: the same place comes back.
        const QRect r = frameGeometry();
        // Top comes before left and height before width. The pixel values times 15 divide back
        // without remainder in zeigeEinstellungen().
        m_.fenster = Fensterlage{0, r.y() * kTwips, r.x() * kTwips, r.height() * kTwips, r.width() * kTwips};
    };
    f.istMinimiert = [this] { return isMinimized(); };
}

Mainform::~Mainform()
{
    // Another progress display may have been set in the meantime; only this form's own bar is
    // withdrawn.
    if (m_.fortschritt == Picture2) m_.fortschritt = nullptr;
    // The windows of the work area end with the base class, after this form's own part has
    // gone: their end must not call back into it.
    for (QObject* fenster : std::initializer_list<QObject*>{protokoll_, makroliste_, kommentar_})
        if (fenster) QObject::disconnect(fenster, &QObject::destroyed, this, nullptr);
    // The handler that resets this flag when the comment window dies was disconnected just above,
    // so it is reset here.
    if (kommentar_) m_.KommentarOffen = 0;
}

void Mainform::baueLeiste()
{
    QWidget* p = Picture1;
    auto* label7 = mf_platz(new QLabel("&Auswahl:", p), 60, 60);
    Combo4 = mf_platz(new QComboBox(p), 840, 0, 2775);
    label7->setBuddy(Combo4);
    Combo4->setToolTip("Auswahlkriterien für Kursdateien");
    auto* command3 = mf_platz(new QPushButton("&E", p), 3630, 0, 300, 300);
    command3->setToolTip("Auswahlliste bearbeiten");
    auto* label1 = mf_platz(new QLabel("&Kurse:", p), 60, 300);
    Combo1 = mf_platz(new QComboBox(p), 840, 300, 2775);
    label1->setBuddy(Combo1);
    Combo1->setToolTip("Kursdatei anklicken");
    Combo1->setEditable(true);
    auto* command2 = mf_platz(new QPushButton("!", p), 3630, 300, 300, 300);
    command2->setToolTip("Liste neu einlesen");
    auto* label8 = mf_platz(new QLabel("&von:", p), 3960, 0);
    Text1 = mf_platz(new QLineEdit(p), 4440, 0, 800);
    label8->setBuddy(Text1);
    auto* label9 = mf_platz(new QLabel("&bis:", p), 3960, 360);
    Text2 = mf_platz(new QLineEdit(p), 4440, 300, 800);
    label9->setBuddy(Text2);
    auto* label2 = mf_platz(new QLabel("&System:", p), 5280, 60);
    Combo2 = mf_platz(new QComboBox(p), 6000, 0, 3135);
    label2->setBuddy(Combo2);
    // Lies exactly on top of Combo2. Check1 decides which of the two is visible, so they must keep
    // the same place and size.
    Combo5 = mf_platz(new QComboBox(p), 6000, 0, 3135);
    Combo5->setToolTip("Auswahl des Systems");
    Combo5->hide();
    auto* command4 = mf_platz(new QPushButton("&E", p), 9150, 0, 300, 300);
    auto* label6 = mf_platz(new QLabel("S&tops:", p), 5280, 360);
    Combo3 = mf_platz(new QComboBox(p), 6000, 300, 3135);
    label6->setBuddy(Combo3);
    auto* command5 = mf_platz(new QPushButton("&E", p), 9150, 300, 300, 300);
    Label4 = mf_platz(new QLabel(p), 9480, 500, 3855, 165);
    Check1 = mf_platz(new QCheckBox("&selektiv", p), 9480, 0);
    Check1->setToolTip("Nur eine Auswahl der Systeme anzeigen");
    Command6 = mf_platz(new QPushButton("Sel.Edit", p), 10440, 0);
    Command6->setToolTip("Auswahl der Systeme bearbeiten");
    Command6->hide();
    Picture2 = mf_platz(new Fortschrittsbalken(p), 9480, 360, 3855, 135);
    Text3 = mf_platz(new QLineEdit(p), 13920, 60, 1200);
    Text4 = mf_platz(new QLineEdit(p), 13920, 360, 1200);
    KOMMANDO = new QLineEdit(p);
    KOMMANDO->setObjectName("KOMMANDO");
    KOMMANDO->hide();
    STATUSLABEL = new QLabel(p);
    STATUSLABEL->setObjectName("STATUSLABEL");
    STATUSLABEL->hide();
    DDELABEL = new QLabel(p);
    DDELABEL->setObjectName("DDELABEL");
    DDELABEL->hide();

    // The two rows of the bar start at 0 and 300 twips, so a height of 20 pixels lets the lower
    // boxes begin where the upper ones end.
    for (QComboBox* c : {Combo4, Combo1, Combo2, Combo5, Combo3}) c->setFixedHeight(300 / kTwips);
    // Connects a box to its list in the model. activated comes from a choice by the user, not from
    // setCurrentIndex, and fuelle_ also shuts the handler while zeigeListen() is filling. The list
    // is held by reference and so must outlive the connection.
    auto waehle = [this](QComboBox* c, Auswahlliste& liste) {
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, &liste](int i) {
            if (!fuelle_) liste.waehle(i);
        });
    };
    waehle(Combo4, m_.Filterliste);
    waehle(Combo1, m_.Kursliste);
    waehle(Combo2, m_.Systemliste);
    waehle(Combo5, m_.Systemwahl);
    waehle(Combo3, m_.Stopliste);
    connect(command2, &QPushButton::clicked, this, [this] {
        logik_.FilterGewaehlt();
        // An empty list looks like nothing happened: say where the tester's quote files come from.
        if (m_.Kursliste.anzahl() == 0)
            Meldung("Es gibt keine Kursdateien zur Auswahl \"" + m_.Filterliste.text +
                    "\" im Programmordner oder in zentkurs\\. Kursdateien für den Tester schreibt das Hauptprogramm mit \"Daten -> TREVALON\".");
    });
    connect(command3, &QPushButton::clicked, this, [this] {
        FilterlisteBearbeiten(this);
        m_.Filterliste.waehle(0);
    });
    connect(command4, &QPushButton::clicked, this, [this] {
        n_.SchliesseErgebnisse(1);
        n_.oeffne("Systemedit");
    });
    // With no choice (-1) or the first entry (0) the form m2_4 opens; from entry 1 on it is
    // StopEdit.
    connect(command5, &QPushButton::clicked, this, [this] { n_.oeffne(m_.Stopliste.index <= 0 ? "m2_4" : "StopEdit"); });
    connect(Command6, &QPushButton::clicked, this, [this] {
        n_.oeffne("SelektivEdit");
        logik_.SelektionBearbeitet();
    });
    // The boxes are swapped before the logic is told, so the visible box already fits the new mode
    // when the logic refills the lists.
    connect(Check1, &QCheckBox::toggled, this, [this](bool an) {
        Combo2->setVisible(!an);
        Combo5->setVisible(an);
        Command6->setVisible(an);
        logik_.Selektiv(an);
    });
    // textEdited comes from typing and not from setText, so the texts written by zeigeBereich() do
    // not return as input. editingFinished follows on Enter or when the field loses the focus.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& t) { logik_.VonGeaendert(t.toStdString()); });
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString& t) { logik_.BisGeaendert(t.toStdString()); });
    connect(Text1, &QLineEdit::editingFinished, this, [this] { logik_.VonVerlassen(); });
    connect(Text2, &QLineEdit::editingFinished, this, [this] { logik_.BisVerlassen(); });
    connect(Text3, &QLineEdit::textEdited, this, [this](const QString& t) { logik_.ChartArtenA(t.toStdString()); });
    connect(Text4, &QLineEdit::textEdited, this, [this](const QString& t) { logik_.ChartArtenB(t.toStdString()); });
    // The field is hidden, so its text is set by code; that raises textChanged but not textEdited.
    // Setting the same text twice in a row raises nothing the second time.
    connect(KOMMANDO, &QLineEdit::textChanged, this, [this](const QString& t) {
        Meldung("COMM:" + t.toStdString());
        logik_.StarteMakrodatei(t.toStdString());
    });
    // Key presses that the bar's child widgets leave unhandled travel up to Picture1 and are taken
    // in eventFilter().
    Picture1->installEventFilter(this);
}

void Mainform::baueMenues()
{
    // Returns the action, because a few entries are shown, hidden or checked later through members
    // such as m3_4 and m5_10.
    auto eintrag = [this](QMenu* menu, const char* text, std::function<void()> tun) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        connect(a, &QAction::triggered, this, [tun = std::move(tun)] { tun(); });
        return a;
    };
    // Makes a handler that opens a form by name. It keeps the pointer and not a copy of the text,
    // so pass string literals.
    auto form = [this](const char* name) { return [this, name] { n_.oeffne(name); }; };
    QMenu* m1 = menuBar()->addMenu("&Datei");
    eintrag(m1, "&über Trevalon", [this] { ZeigeAbout(this, m_); });
    eintrag(m1, "&Druckereinrichtung", [] { StarteDatei(TesterProgramm("DRUCKER"), 1); });
    eintrag(m1, "&Druckerzeichensätze", [this] { DruckerFontWahl(this, m_, 1); });
    // Programmende must be 1 before closing: as long as it is not, eventFilter() refuses to close
    // the capture window.
    eintrag(m1, "&Beenden", [this] {
        m_.Programmende = 1;
        close();
    });
    QMenu* m2 = menuBar()->addMenu("&Bearbeiten");
    eintrag(m2, "&Systeme", [this] {
        n_.SchliesseErgebnisse(1);
        n_.oeffne("Systemedit");
        n_.optimierer->setzeStopflag(0);
    });
    eintrag(m2, "&System-Stopeinstellung", form("m2_4"));
    eintrag(m2, "&freie Stopeinstellung", form("stopauswahl"));
    eintrag(m2, "&Optimierung einstellen", form("OptiEdit"));
    eintrag(m2, "&Optimierung", [this] { n_.optimierer->zeigen(); });
    eintrag(m2, "&Kurse bearbeiten", [this] {
        if (m_.kurse.KursdateiName.empty()) Meldung("Es ist keine Kursdatei geladen: bitte zuerst unter \"Kurse:\" eine Kursdatei wählen.");
        else if (KursbearbeitungMoeglich(m_)) ZeigeKursedit(this, m_, logik_);
    });
    // The fixed commissions are applied before EinstellZeile() builds the optimiser's line from
    // the model; the other way round the line would be built too early.
    eintrag(m2, "&Fixe Commissions", [this] {
        n_.oeffne("Globalcom");
        WendeFixCommAn(m_);
        n_.optimierer->einstellZeile(EinstellZeile(m_));
    });
    eintrag(m2, "&Ergebnislisten Überblick", form("listview"));
    eintrag(m2, "&Ergebnislisten löschen", [] { ErgebnislistenLoeschen(); });
    // The filter is run again afterwards, as with the "!" button, so that the quote list does not
    // go on offering deleted files.
    eintrag(m2, "&Kursdateien löschen", [this] {
        ZeigeKursweg(this, m_);
        logik_.FilterGewaehlt();
    });
    eintrag(m2, "&Kursdateien bearbeiten", [this] { ZeigeKursx(this, m_, logik_); });
    eintrag(m2, "&Systeme alphabetisch sortieren", form("SortiereSysteme"));
    eintrag(m2, "&Alle Systemdateien exportieren", [this] { ExportiereAlleSysteme(*n_.ablage); });
    eintrag(m2, "&Systemdateien importieren", form("allimport"));
    eintrag(m2, "&Indikatoren als Datei", [this] { IndikatorListe(m_, n_); });
    eintrag(m2, "&Kurse->ASCII-Datei", [this] { AsciiExport(m_); });
    eintrag(m2, "&Farben", [this] { ZeigeFarbwahl(this, m_); });
    eintrag(m2, "&sonstige Einstellungen", [this] { ZeigeEinstell(this, m_, n_); });
    QMenu* m3 = menuBar()->addMenu("&Makrodatei");
    m3_1 = eintrag(m3, "&Ausführen", [this] { makro_.FuehreMakroAus(""); });
    eintrag(m3, "&Bearbeiten", [this] {
        const std::string d = DateiWahl("Bitte Datei auswählen", "", "Makrodateien|*.mak|Alle Dateien|*.*", "");
        if (!d.empty()) n_.zeigeText(d);
    });
    m3_3 = eintrag(m3, "&Erzeugen", [this] { ZeigeDauerlauf(this, m_, n_); });
    m3_4 = eintrag(m3, "&Abbrechen", [this] { makro_.Abbrechen(); });
    m3_4->setVisible(false);
    eintrag(m3, "Ergebnisdatei &laden", [this] {
        const std::string d = DateiWahl("Bitte Datei auswählen", "*.erg", "Ergebnisdateien|*.erg|Alle Dateien|*.*", "");
        if (!d.empty()) n_.zeigeText(d);
    });
    QMenu* m5 = menuBar()->addMenu("&Anzeige");
    eintrag(m5, "&Explorer", [this] { n_.zeigeOrdner(core::fs::CurrentFolder()); });
    eintrag(m5, "&Systemvergleichszeiten", form("Systemvergleichen"));
    eintrag(m5, "&Fenster anordnen", [this] { logik_.Anordnen(); });
    eintrag(m5, "&Protokoll", [this] { protokoll(); });
    eintrag(m5, "&Vergleich", form("vergleich"));
    eintrag(m5, "&Verwendete Quelldaten der Systeme", form("Zeigverwendetekurse"));
    QMenu* skin = m5->addMenu("&Skin");
    // The position in this list is the number passed to waehleSkin(), so its order must match the
    // two tables there: position 3, green, belongs to qvgreen.skn.
    const char* skins[] = {"&Aus", "&normal", "&klein", "&grün normal", "&rot normal", "&blau eckig"};
    for (int s = 0; s < 6; ++s) eintrag(skin, skins[s], [this, s] { waehleSkin(s); });
    eintrag(m5, "&Capture", [this] { m5_8_Click(); });
    eintrag(m5, "&Gesamten Bildschirm drucken", [this] { m5_9_Click(); });
    // triggered arrives after the check mark has changed, so isChecked() is already the new state:
    // 12 when checked, otherwise 8. setChecked() in zeigeEinstellungen() does not raise triggered,
    // so showing the setting does not write it again.
    m5_10 = eintrag(m5, "&Große Buchstaben", [this] {
        m_.einst.Listenschrift = m5_10->isChecked() ? 12 : 8;
        n_.optimierer->listenschrift(m_.einst.Listenschrift);
    });
    m5_10->setCheckable(true);
    QMenu* m4 = menuBar()->addMenu("&Hilfe");
    eintrag(m4, "&Inhalt", [this] { Hilfe(m_, 3); });
    eintrag(m4, "..über &TREVALON", [this] { ZeigeAbout(this, m_); });
}

// Locks or frees the menus and the bar. The menus are recognised by their exact text, ampersand
// included, so a title changed in baueMenues() must be changed here too. The help menu is not
// touched and keeps its state.
void Mainform::programmbedienung(bool ein)
{
    for (QAction* a : menuBar()->actions()) {
        const QString t = a->text();
        if (t == "&Datei" || t == "&Bearbeiten" || t == "&Anzeige") a->setEnabled(ein);
        // While a macro runs this menu stays open even when the rest is locked, since it holds the
        // entry to abort.
        if (t == "&Makrodatei") a->setEnabled(ein || m_.MakroLaeuft());
    }
    if (Picture1) Picture1->setEnabled(ein);
}

void Mainform::m5_9_Click()
{
    // Without a printer the picture could be taken but not printed: that is said first.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        Meldung("Kein Drucker eingerichtet: der Bildschirm kann nicht gedruckt werden.");
        return;
    }
    // Works the capture form through its own buttons, Command1 and then Command5, with a short
    // wait before each click so that the steps do not run straight into one another.
    tix::capture& f = captureFenster();
    f.show();
    Warte(0.1f);
    f.Command1->click();
    Warte(0.1f);
    f.Command5->click();
}

// Returns the shared capture form and creates it on first use. The QPointer turns null when the
// form is destroyed, so the next call makes a new one. Hochformat reads the setting at each call,
// so a later change takes effect without a new form.
tix::capture& Mainform::captureFenster()
{
    QPointer<tix::capture>& f = tix::FormInstanz<tix::capture>();
    if (!f) {
        f = new tix::capture(this);
        f->Hochformat = [this] { return m_.einst.CaptureHochformat == 1; };
        f->installEventFilter(this);
    }
    return *f;
}

void Mainform::m5_8_Click()
{
    tix::capture& f = captureFenster();
    f.showNormal();
    // 1800 x 3510 twips asked; the window's buttons keep it at least as large as they need.
    f.resize(1800 / kTwips, 3510 / kTwips);
    // The frame is measured after the resize, because centring needs the size really reached. With
    // the main window's centre at (600, 400) and a frame of 130 x 260, the form goes to (535,
    // 270).
    const QRect haupt = frameGeometry();
    f.move(haupt.center() - QPoint(f.frameGeometry().width() / 2, f.frameGeometry().height() / 2));
    tix::InsSichtbare(&f);
    f.raise();
    f.activateWindow();
    f.setFocus();
    f.InitCursor();
}

void Mainform::captureAmStart()
{
    tix::capture& f = captureFenster();
    f.show();
    f.resize(1500 / kTwips, 500 / kTwips);
    const QWidget* innen = centralWidget() != nullptr ? centralWidget() : this;
    // The position is needed in screen coordinates, hence mapToGlobal. The form is 100 x 33 pixels
    // and sits at the bottom left: in an area 600 high its top is at 567.
    f.move(innen->mapToGlobal(QPoint(0, innen->height() - 500 / kTwips)));
    tix::InsSichtbare(&f);
}

// Stores the menu position, not the number of a built-in skin, and applies the choice at once. s
// indexes both tables and so must lie between 0 and 5.
void Mainform::waehleSkin(int s)
{
    m_.einst.SkinNummer = static_cast<int16_t>(s);
    static const char* dateien[] = {"", "qv.skn", "qvxsmall.skn", "qvgreen.skn", "qvred.skn", "qvblaueckig.skn"};
    static const int16_t eingebaut[] = {0, 1, 2, 5, 4, 6};
    // The skin file comes first and the built-in skin is the fallback: for position 3 qvgreen.skn
    // is tried, then number 5. Position 0 loads nothing, and SkinInit() then removes the skin.
    if (s > 0 && !tix::SkinLadenDatei(dateien[s])) tix::SkinLadenNummer(eingebaut[s]);
    SkinInit();
    // Of the child windows, those whose property IsSkinInit is not 0 get the new skin. Their
    // SkinInit is called by name, so it must be a slot or invokable.
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        if (w->widget() && w->widget()->property("IsSkinInit").toInt() != 0) QMetaObject::invokeMethod(w->widget(), "SkinInit");
    }
}

void Mainform::SkinInit()
{
    if (m_.einst.SkinNummer != 0) tix::SkinAnwenden(this);
    else tix::SkinAbnehmen(this);
}

// Opens the protocol window or brings the existing one up to date. Closing deletes the subwindow
// together with its content; the destroyed handler then clears protokoll_, so the next call builds
// a new window instead of using a dead pointer.
Protokollfenster& Mainform::protokoll()
{
    if (!protokoll_) {
        protokoll_ = new Protokollfenster(m_);
        QMdiSubWindow* w = mdi_->addSubWindow(protokoll_);
        w->setAttribute(Qt::WA_DeleteOnClose);
        connect(protokoll_, &QObject::destroyed, this, [this] { protokoll_ = nullptr; });
        // Wide and high enough to read its lines: a loading time or a correction fits on a line,
        // eight of them at a time; at the bottom left of the work area.
        const QFontMetrics fm(protokoll_->font());
        const int titel = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
        // Sixty letters wide but at least 133 pixels, and no wider than the work area. At 7 pixels
        // a letter that is 420, or 300 in an area of 300. The floor of 200 keeps it usable while
        // the area is still tiny.
        const int breite = std::min(std::max(fm.horizontalAdvance(QString(60, 'x')), 2000 / kTwips), std::max(mdi_->width(), 200));
        const int hoehe = std::min(titel + fm.lineSpacing() * 8 + 16, std::max(mdi_->height(), 100));
        w->setGeometry(0, std::max(0, mdi_->height() - hoehe), breite, hoehe);
    }
    protokoll_->parentWidget()->show();
    protokoll_->neu();
    return *protokoll_;
}

Makroliste& Mainform::makroliste()
{
    if (!makroliste_) {
        makroliste_ = new Makroliste(m_, makro_);
        QMdiSubWindow* w = mdi_->addSubWindow(makroliste_);
        w->setAttribute(Qt::WA_DeleteOnClose);
        connect(makroliste_, &QObject::destroyed, this, [this] { makroliste_ = nullptr; });
        w->resize(360, 420);
    }
    makroliste_->parentWidget()->show();
    return *makroliste_;
}

// Unlike protokoll() and makroliste(), this does not show the window itself; the kommentar
// callback goes on to zeigeSystem(). KommentarOffen is -1 while the window exists and returns to 0
// when it is destroyed.
Kommentarfenster& Mainform::kommentar()
{
    if (!kommentar_) {
        kommentar_ = new Kommentarfenster(m_);
        QMdiSubWindow* w = mdi_->addSubWindow(kommentar_);
        w->setAttribute(Qt::WA_DeleteOnClose);
        connect(kommentar_, &QObject::destroyed, this, [this] {
            kommentar_ = nullptr;
            m_.KommentarOffen = 0;
        });
        const int breite = mdi_->width(), hoehe = mdi_->height();
        // Right half of the work area, second quarter from the top: 800 x 600 gives position (400,
        // 150) and size 399 x 149.
        w->setGeometry(breite / 2, hoehe / 4, breite / 2 - 1, hoehe / 4 - 1);
        m_.KommentarOffen = -1;
    }
    return *kommentar_;
}

void Mainform::anModell(int aenderung)
{
    switch (static_cast<Aenderung>(aenderung)) {
    case Aenderung::Listen:
    case Aenderung::System: zeigeListen(); break;
    case Aenderung::Bereich:
    case Aenderung::Kurse:
        zeigeBereich();
        zeigeListen();
        break;
    case Aenderung::Status: STATUSLABEL->setText(QString::fromStdString(m_.Statuslabel)); break;
    case Aenderung::Caption: setWindowTitle(QString::fromStdString(m_.Caption)); break;
    case Aenderung::Einstellungen: zeigeEinstellungen(); break;
    // A new protocol line opens the window again if it was closed. A macro change, in contrast,
    // only refreshes a list that already exists.
    case Aenderung::Protokoll: protokoll(); break;
    case Aenderung::Makro:
        if (makroliste_) makroliste_->neu();
        break;
    case Aenderung::Dde: DDELABEL->setText(QString::fromStdString(m_.Ddelabel)); break;
    }
}

void Mainform::zeigeListen()
{
    // Covers the whole refill, so that the handlers from baueLeiste() do not write a half-filled
    // box back to the model.
    fuelle_ = true;
    mf_fuelle(Combo4, m_.Filterliste);
    mf_fuelle(Combo1, m_.Kursliste);
    mf_fuelle(Combo2, m_.Systemliste);
    mf_fuelle(Combo5, m_.Systemwahl);
    mf_fuelle(Combo3, m_.Stopliste);
    const QSignalBlocker b3(Text3), b4(Text4);
    Text3->setText(QString::fromStdString(m_.einst.ChartArtenA));
    Text4->setText(QString::fromStdString(m_.einst.ChartArtenB));
    fuelle_ = false;
}

void Mainform::zeigeBereich()
{
    const QSignalBlocker b1(Text1), b2(Text2);
    Text1->setText(QString::fromStdString(m_.RangeVonText));
    Text2->setText(QString::fromStdString(m_.RangeBisText));
    Label4->setText(QString::fromStdString(m_.Bereichstext));
}

void Mainform::zeigeEinstellungen()
{
    const QSignalBlocker b3(Text3), b4(Text4);
    Text3->setText(QString::fromStdString(m_.einst.ChartArtenA));
    Text4->setText(QString::fromStdString(m_.einst.ChartArtenB));
    m5_10->setChecked(m_.einst.Listenschrift > 8);
    const Fensterlage& f = m_.fenster;
    // A place without width or height is not applied, and a maximized window is left as it is.
    if (f.Breite > 0 && f.Hoehe > 0 && !isMaximized())
        tix::SetzeAussenrahmen(this, f.Links / kTwips, f.Oben / kTwips, f.Breite / kTwips, f.Hoehe / kTwips);
    FormFarben(this, m_);
    // Follows FormFarben(), so that the bar's own background from the first window colour is set
    // last. It shows because the bar fills its background itself.
    QPalette p = Picture1->palette();
    p.setColor(QPalette::Window, Farbe(m_.einst.Fensterfarben[0]));
    Picture1->setPalette(p);
}

void Mainform::closeEvent(QCloseEvent* e)
{
    // The logic's unloading runs while the window and its widgets still exist; sofortBeendet skips
    // it. The close is accepted either way.
    if (!sofortBeendet) logik_.Entladen();
    e->accept();
}

void Mainform::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // Resize events also arrive while the window is being built and first shown; until StartFertig
    // is 1 the logic does not hear of them.
    if (m_.StartFertig == 1) logik_.Groesse();
}

bool Mainform::eventFilter(QObject* o, QEvent* e)
{
    // Closing the capture form only shrinks it, until Programmende is 1. It becomes 66 x 20 pixels
    // at most as asked, moves to the left edge of its screen and keeps its top. Returning true
    // keeps the event from the form, so it is neither closed nor destroyed.
    if (e->type() == QEvent::Close && m_.Programmende != 1 && o == tix::FormInstanz<tix::capture>().data()) {
        auto* f = static_cast<tix::capture*>(o);
        e->ignore();
        f->showNormal();
        const QScreen* s = f->screen() != nullptr ? f->screen() : QGuiApplication::primaryScreen();
        const int links = s != nullptr ? s->availableGeometry().left() : 0;
        f->resize(1000 / kTwips, 300 / kTwips);
        f->move(links, f->frameGeometry().top());
        tix::InsSichtbare(f);
        return true;
    }
    // F1 opens the help and other keys go to ProgrammTaste(). Each key press is used up here and
    // does not travel on to the main window.
    if (o == Picture1 && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_F1) Hilfe(m_, 3);
        else ProgrammTaste(static_cast<int16_t>(taste));
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

}  // namespace trev

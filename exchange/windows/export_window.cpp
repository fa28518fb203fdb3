/*
 * Shows the Export window and carries values between its controls and a plain view record, a_, on
 * which ExportLogik works. Nearly every signal runs through tu: Holen copies the controls into the
 * view, the logic changes the view, and Zeigen writes it back unless the window is to close. While
 * Zeigen runs, zeigt_ holds off signals raised by its own changes. The range bar reads the same
 * view and reports mouse positions. The export services draw on the window's picture and label,
 * which are registered on opening and withdrawn in the destructor.
 */
#include "exchange/windows/export_window.h"

#include "exchange/windows/progress_box.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "core/form_placement.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/small_settings_files.h"
#include "core/menu_targets.h"
#include "exchange/tick_bars_export.h"
#include "exchange/windows/export_services.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tix {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "&" marks the access key in captions as in the other forms.
QPushButton* Knopf(const char* text, QWidget* p) { return new QPushButton(QString::fromUtf8(text), p); }

}  // namespace

// The bar keeps a reference to the window's view instead of a copy, so a repaint shows the current
// range and Zeigen only has to call update(). The white background is filled by Qt before
// paintEvent, which may therefore return early and leave an empty bar.
BereichsBalken::BereichsBalken(const ExportAnsicht& a, QWidget* parent) : QWidget(parent), a_(a)
{
    setMinimumHeight(18);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// Scales a pixel to a bar position: in a bar 200 pixels wide with balkenMax 1000, x = 50 gives
// 250. The result is not limited to 0..balkenMax, since Qt also reports a release outside the
// widget to the one that was pressed: x = -10 gives -50.
int32_t BereichsBalken::position(int x) const
{
    if (width() <= 0 || a_.balkenMax <= 0) return 0;
    return static_cast<int32_t>(std::lround(double(x) * a_.balkenMax / width()));
}

void BereichsBalken::paintEvent(QPaintEvent*)
{
    if (a_.balkenLeer || a_.balkenMax <= 0) return;
    QPainter p(this);
    // Pixels per bar position, the inverse of position(). With a width of 200 and balkenMax 1000
    // it is 0.2, so a range from 250 to 500 is drawn from x = 50, 50 pixels wide.
    const double f = double(width()) / a_.balkenMax;
    p.fillRect(QRectF(a_.balkenVon * f, 0, (a_.balkenBis - a_.balkenVon) * f, height()), QColor(0, 0, 160));
}

void BereichsBalken::mousePressEvent(QMouseEvent* e) { drueck_ = position(e->position().toPoint().x()); }

void BereichsBalken::mouseReleaseEvent(QMouseEvent* e)
{
    // Both ends are passed in the order of the mouse, not sorted: a drag to the left gives a first
    // value larger than the second.
    if (maus) maus(drueck_, position(e->position().toPoint().x()));
}

// The frame around a user action. Holen has to come first, or the logic would work on old field
// contents and Zeigen would then overwrite what the user typed. f runs before tu returns, which is
// why the callers' inner lambdas may capture by reference.
template <typename F>
void ExportFenster::tu(F f)
{
    // Drops signals that Zeigen itself causes. Without this, Holen would read half-filled controls
    // back into the view, and Zeigen would be entered a second time.
    if (zeigt_) return;
    Holen();
    f();
    // The logic asks for closing through this flag. Zeigen is skipped then, because it could start
    // the timer again in a window that is about to be deleted.
    if (a_.geschlossen) {
        close();
        return;
    }
    Zeigen();
}

ExportFenster::ExportFenster(ExportDienste& d, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("EXPORT");
    setAttribute(Qt::WA_DeleteOnClose);
    logik_ = std::make_unique<ExportLogik>(a_, d, Basispfad);
    // Index 0 stays null so that text_[n] matches the view's field textn. The layouts below move
    // each placed field from the window to the group box that shows it.
    for (int i = 1; i <= 10; ++i) text_[i] = new QLineEdit(this);
    // Text5 holds the comment the export builds; the form has no place for it.
    text_[5]->setObjectName("Text5");
    text_[5]->hide();

    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links);

    auto* frame3 = new QGroupBox(QString::fromUtf8("Export kompletter Tagessätze"), this);
    auto* f3 = new QGridLayout(frame3);
    auto* c60 = Knopf("&Kursexport", frame3);
    auto* c61 = Knopf("&Tickexport", frame3);
    check3_ = new QCheckBox("Packen zu EXPORT.EXE", frame3);
    f3->addWidget(new QLabel("Ab Datum", frame3), 0, 0);
    f3->addWidget(text_[6], 0, 1);
    f3->addWidget(new QLabel("Zahl Tage bzw Startzeit-Endezeit", frame3), 1, 0);
    f3->addWidget(text_[7], 1, 1);
    f3->addWidget(c60, 2, 0);
    f3->addWidget(c61, 2, 1);
    f3->addWidget(check3_, 3, 0, 1, 2);
    links->addWidget(frame3);

    frame4_ = new QGroupBox("Spezielles...", this);
    auto* f4 = new QGridLayout(frame4_);
    label3_ = new QLabel("&Wertpapier:", frame4_);
    combo1_ = new QComboBox(frame4_);
    // The filter lets the window see the list's keys before the combo box does; eventFilter turns
    // some of them into list commands.
    combo1_->installEventFilter(this);
    f4->addWidget(label3_, 0, 0, 1, 3);
    f4->addWidget(combo1_, 1, 0, 1, 3);
    auto* frame2 = new QGroupBox("Zeitintervall/Minuten", frame4_);
    auto* f2 = new QHBoxLayout(frame2);
    for (int k = 0; k < 3; ++k) {
        // Radio buttons with the same parent exclude each other. The intervals sit in frame2 and
        // the field sets in frame1, so the two choices do not disturb one another.
        option1_[k] = new QRadioButton(frame2);
        f2->addWidget(option1_[k]);
    }
    f4->addWidget(frame2, 2, 0, 1, 3);
    balken_ = new BereichsBalken(a_, frame4_);
    f4->addWidget(balken_, 3, 0, 1, 3);
    f4->addWidget(text_[1], 4, 0);
    f4->addWidget(text_[2], 4, 1);
    auto* c14 = Knopf("&Heute!", frame4_);
    f4->addWidget(c14, 4, 2);
    check1_ = new QCheckBox("&Datum FEST", frame4_);
    check2_ = new QCheckBox("&Name FEST", frame4_);
    auto* c3 = Knopf("&?", frame4_);
    f4->addWidget(check1_, 5, 0);
    f4->addWidget(check2_, 5, 1);
    f4->addWidget(text_[3], 6, 0, 1, 2);
    f4->addWidget(c3, 6, 2);
    f4->addWidget(new QLabel("Tickdatei", frame4_), 7, 0);
    f4->addWidget(text_[10], 7, 1, 1, 2);
    command1_ = Knopf("&Kursexport 1 Intervall", frame4_);
    command4_ = Knopf("&Kursexport 3 Intervalle", frame4_);
    auto* c11 = Knopf("&Tickexport", frame4_);
    f4->addWidget(command1_, 8, 0);
    f4->addWidget(command4_, 8, 1);
    f4->addWidget(c11, 8, 2);
    auto* c50 = Knopf("Kursexport &Alle 'Aktien' ", frame4_);
    auto* c51 = Knopf("Tickexport &Alle 'Aktien' ", frame4_);
    auto* c12 = Knopf("&Aussortieren", frame4_);
    f4->addWidget(c50, 9, 0);
    f4->addWidget(c51, 9, 1);
    f4->addWidget(c12, 9, 2);
    auto* c80 = Knopf("&Neues Intervall erzeugen:", frame4_);
    auto* c81 = Knopf(".. dito mit Reimport", frame4_);
    f4->addWidget(c80, 10, 0);
    f4->addWidget(text_[8], 10, 1);
    f4->addWidget(c81, 10, 2);
    f4->addWidget(new QLabel("Importname", frame4_), 11, 0);
    f4->addWidget(text_[9], 11, 1, 1, 2);
    links->addWidget(frame4_);

    label1_ = new QLabel(this);
    links->addWidget(label1_);
    picture2_ = new ExportBild(this);
    picture2_->setObjectName("Picture2");
    picture2_->setFixedHeight(14);
    links->addWidget(picture2_);
    dienste_ = &d;
    // Registered while the window is being built, before a button can start an export that draws
    // on these controls.
    d.Anzeige(picture2_, label1_);
    auto* unten = new QHBoxLayout;
    command2_ = Knopf("&Abbruch", this);
    auto* c9 = Knopf("&?", this);
    auto* c10 = Knopf("mehr >>", this);
    auto* c15 = Knopf("Tickdatei->Minuten", this);
    unten->addWidget(command2_);
    unten->addWidget(c9);
    unten->addWidget(c15);
    unten->addWidget(c10);
    links->addLayout(unten);

    // The wider part: options, setups and the list commands.
    mehr_ = new QWidget(this);
    auto* rechts = new QVBoxLayout(mehr_);
    auto* frame1 = new QGroupBox(QString::fromUtf8("Datenauswahl für Kursexport"), mehr_);
    auto* f1 = new QGridLayout(frame1);
    const char* saetze[] = {"Alle Daten", "CHLVM plus GD's", "Nur Close High Low Volume Median", "Close Volume",
                            "Eigene Definition", "COHL"};
    for (int i = 0; i < 6; ++i) {
        option2_[i] = new QRadioButton(saetze[i], frame1);
        f1->addWidget(option2_[i], i, 0, 1, 2);
    }
    f1->addWidget(text_[4], 6, 0);
    auto* c7 = Knopf("&?", frame1);
    f1->addWidget(c7, 6, 1);
    // Builds a captioned combo box in one row of the grid. The position of an entry is its
    // meaning: Holen stores currentIndex as the setting, so a changed order would change what the
    // logic receives for the same caption.
    auto combo = [&](const char* titel, std::initializer_list<const char*> eintraege, int zeile) {
        auto* c = new QComboBox(frame1);
        for (const char* e : eintraege) c->addItem(QString::fromUtf8(e));
        f1->addWidget(new QLabel(titel, frame1), zeile, 0);
        f1->addWidget(c, zeile, 1);
        return c;
    };
    combo6_ = combo("Uhrzeitformat:", {"HHMMSS Default", "HH:MM:SS", "HH-MM-SS", "HH:MM"}, 7);
    combo2_ = combo("Datumsformat:",
                    {"TTMMJJ VELTRAX-Format", "MM/TT/JJ US-Format", "MM.TT.JJ US-Format", "JJJJMMTT US-Format",
                     "TT-MM-JJJJ"},
                    8);
    combo3_ = combo("Trennzeichen:", {"; Semikolon", ", Komma", "  Leerzeichen", "  Tab"}, 9);
    combo4_ = combo("Header:", {"VELTRAX ASCII", "<type>", "Headerlos"}, 10);
    check4_ = new QCheckBox(QString::fromUtf8("keine Optimierung der Dateilänge"), frame1);
    f1->addWidget(check4_, 11, 0, 1, 2);
    combo5_ = new QComboBox(frame1);
    f1->addWidget(new QLabel("Setup laden", frame1), 12, 0);
    f1->addWidget(combo5_, 12, 1);
    auto* c16 = Knopf("Setup speichern", frame1);
    f1->addWidget(c16, 13, 1);
    rechts->addWidget(frame1);
    const char* listenKnoepfe[] = {">> Liste erzeugen", "1 Wertpapier aus Liste entfernen", "<< Liste einlesen",
                                   "Liste komplett füllen", "&Liste bearbeiten"};
    // The letters are the commands ListenTaste knows, in the order of the captions above: the
    // third button sends 'E', just as Ctrl+E in the list does. Each click handler takes its own
    // copy of the letter.
    const char tasten[] = {'C', 'D', 'E', 'F', 'G'};
    for (int i = 0; i < 5; ++i) {
        auto* b = Knopf(listenKnoepfe[i], mehr_);
        rechts->addWidget(b);
        const char t = tasten[i];
        connect(b, &QPushButton::clicked, this, [this, t] { tu([&] { logik_->ListenTaste(t); }); });
    }
    rechts->addStretch();
    haupt->addWidget(mehr_);
    mehr_->hide();

    timer1_ = new QTimer(this);
    // A tick does not repeat by itself: the Zeigen that follows TimerTick starts the next wait if
    // the view still has timerAn set.
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, [this] { tu([&] { logik_->TimerTick(); }); });

    auto klick = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f] { tu(f); });
    };
    klick(c60, [this] { logik_->TagesExport(0); });
    klick(c61, [this] { logik_->TagesExport(1); });
    klick(command1_, [this] { logik_->Kursexport1(); });
    klick(command4_, [this] { logik_->Kursexport3(); });
    klick(c11, [this] { logik_->Tickexport1(); });
    klick(c50, [this] { logik_->AlleExport(0); });
    klick(c51, [this] { logik_->AlleExport(1); });
    klick(c12, [this] { logik_->aussortieren(); });
    klick(c80, [this] { logik_->NeuesIntervall(0); });
    klick(c81, [this] { logik_->NeuesIntervall(1); });
    klick(c14, [this] { logik_->Heute(); });
    klick(command2_, [this] { logik_->Abbruch(); });
    // The dialog opens inside tu, so the fields have already been copied to the view when it
    // appears. DateiGewaehlt gets the name just as the dialog leaves it.
    klick(c3, [this] {
        std::string name;
        DateiDialog("Exportdatei erstellen", logik_->LetzterOrdner(), "ASCII-Dateien|*.asc", name, 2);
        logik_->DateiGewaehlt(name);
    });
    klick(c16, [this] {
        // The chosen setup is offered as the file name; with setupIndex -1 nothing is chosen and
        // the dialog starts with an empty one.
        std::string name = a_.setupIndex >= 0 ? a_.setups[static_cast<size_t>(a_.setupIndex)] : "";
        DateiDialog("Exportdatei erstellen", Basispfad, "ASCII-Setup-Dateien|*.ass", name, 2);
        logik_->SetupGespeichert(core::Cp1252Upper(name));
    });
    klick(c7, [] { buchstaben_hilfe(); });
    klick(c9, [] { Hilfe(6); });
    klick(c15, [] { menue_ziele::Rufe("Tickinminuten"); });
    // Goes past tu because it only shows the wider part; no view field records it, and Zeigen does
    // not hide it again.
    connect(c10, &QPushButton::clicked, this, [this] {
        mehr_->show();
        adjustSize();
    });
    balken_->maus = [this](int32_t p, int32_t l) { tu([&] { logik_->BalkenMaus(p, l); }); };
    // activated comes only from a choice by the user, not from setCurrentIndex.
    // currentIndexChanged would also fire each time Zeigen refills the list.
    connect(combo1_, qOverload<int>(&QComboBox::activated), this, [this](int i) { tu([&] { logik_->WaehleWP(i); }); });
    // The buttons count from 0 but the logic counts intervals from 1, so the third button selects
    // interval 3. Zeigen uses the same shift when it marks the button.
    for (int k = 0; k < 3; ++k)
        connect(option1_[k], &QRadioButton::clicked, this,
                [this, k] { tu([&] { logik_->WaehleIntervall(static_cast<int16_t>(k + 1)); }); });
    for (int i = 0; i < 6; ++i)
        connect(option2_[i], &QRadioButton::clicked, this,
                [this, i] { tu([&] { logik_->WaehleFeldsatz(static_cast<int16_t>(i)); }); });
    // SetzeOptionen needs no argument, since Holen has already put all four combo boxes and
    // check4_ into the view. The same call serves whichever of them changed.
    for (QComboBox* c : {combo2_, combo3_, combo4_, combo6_})
        connect(c, qOverload<int>(&QComboBox::activated), this, [this](int) { tu([&] { logik_->SetzeOptionen(); }); });
    connect(check4_, &QCheckBox::clicked, this, [this] { tu([&] { logik_->SetzeOptionen(); }); });
    connect(check1_, &QCheckBox::clicked, this, [this](bool an) { tu([&] { logik_->HakenDatumFest(an); }); });
    connect(check2_, &QCheckBox::clicked, this, [this](bool an) { tu([&] { logik_->HakenNameFest(an); }); });
    connect(combo5_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        tu([&] {
            // Set by hand because Holen does not read combo5_. The index fits a_.setups, as Zeigen
            // filled the box from that vector in the same order.
            a_.setupIndex = i;
            logik_->LoadAscSetup(a_.setups[static_cast<size_t>(i)]);
        });
    });
    // The range fields are taken over when editing ends, so a half-typed entry is not evaluated.
    // The day fields 6 and 7 below report each keystroke instead; textEdited is not raised by the
    // setText in Zeigen.
    for (int f : {1, 2})
        connect(text_[f], &QLineEdit::editingFinished, this,
                [this, f] { tu([&] { logik_->TextVerlassen(static_cast<int16_t>(f)); }); });
    for (int f : {6, 7})
        connect(text_[f], &QLineEdit::textEdited, this, [this] { tu([&] { logik_->TageGeaendert(); }); });

    // The first filling goes past tu on purpose: Holen would copy the still empty controls over
    // the view before Laden could fill it.
    logik_->Laden();
    Zeigen();
}

ExportFenster::~ExportFenster()
{
    // The engines outlive the window: they must not draw into its controls any more.
    dienste_->Anzeige(nullptr, nullptr);
}

// Reads only what no handler passes on. The security, the interval, the field set, the setup and
// the two FEST boxes are missing here because their handlers give the new value to the logic or
// the view directly.
void ExportFenster::Holen()
{
    std::string* t[] = {nullptr, &a_.text1, &a_.text2, &a_.text3, &a_.text4, &a_.text5,
                        &a_.text6, &a_.text7, &a_.text8, &a_.text9, &a_.text10};
    for (int i = 1; i <= 10; ++i) *t[i] = text_[i]->text().toStdString();
    a_.zeitformat = static_cast<int16_t>(combo6_->currentIndex());
    a_.datumsformat = static_cast<int16_t>(combo2_->currentIndex());
    a_.trenner = static_cast<int16_t>(combo3_->currentIndex());
    a_.header = static_cast<int16_t>(combo4_->currentIndex());
    a_.keineOptimierung = check4_->isChecked();
    a_.packen = check3_->isChecked();
}

void ExportFenster::Zeigen()
{
    zeigt_ = true;
    const std::string* t[] = {nullptr, &a_.text1, &a_.text2, &a_.text3, &a_.text4, &a_.text5,
                              &a_.text6, &a_.text7, &a_.text8, &a_.text9, &a_.text10};
    // Only a changed text is set, because setText moves the cursor to the end and drops the
    // selection, which would disturb typing in fields 6 and 7.
    for (int i = 1; i <= 10; ++i)
        if (text_[i]->text().toStdString() != *t[i]) text_[i]->setText(Q(*t[i]));
    combo1_->clear();
    for (const auto& e : a_.liste) combo1_->addItem(Q(e));
    // clear() has dropped the selection, so it is restored from the view; an index of -1 leaves
    // the box without one.
    combo1_->setCurrentIndex(a_.listIndex);
    combo5_->clear();
    for (const auto& e : a_.setups) combo5_->addItem(Q(e));
    combo5_->setCurrentIndex(a_.setupIndex);
    combo6_->setCurrentIndex(a_.zeitformat);
    combo2_->setCurrentIndex(a_.datumsformat);
    combo3_->setCurrentIndex(a_.trenner);
    combo4_->setCurrentIndex(a_.header);
    check4_->setChecked(a_.keineOptimierung);
    check1_->setChecked(a_.datumFestHaken);
    check2_->setChecked(a_.nameFestHaken);
    check3_->setChecked(a_.packen);
    for (int k = 0; k < 3; ++k) {
        option1_[k]->setText(Q(a_.intervallText[static_cast<size_t>(k)]));
        // Qt ignores unchecking the marked button of an exclusive group; it goes off when another
        // is checked. From interval 1 to 2, the call for k = 0 does nothing and the one for k = 1
        // moves the mark.
        option1_[k]->setChecked(logik_->ExportIntervall() == k + 1);
    }
    // A value outside 0..5 would index past the array; the mark then stays where it was.
    if (a_.feldsatz >= 0 && a_.feldsatz < 6) option2_[a_.feldsatz]->setChecked(true);
    label1_->setText(Q(a_.label1));
    label3_->setText(Q(a_.label3));
    command2_->setText(Q(a_.command2));
    command1_->setVisible(a_.command1Sichtbar);
    command4_->setVisible(a_.command4Sichtbar);
    // Disabling the group can take the focus from a field in it and so raise editingFinished in
    // the middle of Zeigen; zeigt_ is still set and tu drops it.
    frame4_->setEnabled(a_.frame4Aktiv);
    balken_->update();
    if (a_.timerAn) {
        // start() on a running timer begins the wait anew, so each action that ends in Zeigen puts
        // the next tick off by the full timerMs.
        timer1_->start(a_.timerMs);
    } else {
        timer1_->stop();
    }
    zeigt_ = false;
}

bool ExportFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == combo1_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F1) {
            // A fixed help text that touches no view field, so it needs no tu. Returning true
            // keeps the key from the combo box.
            Hinweis(ExportLogik::ListenHilfe(), 0);
            return true;
        }
        if ((k->modifiers() & Qt::ControlModifier) && k->key() >= Qt::Key_C && k->key() <= Qt::Key_G) {
            // The Qt codes for C to G follow one another, so the distance from Key_C gives the
            // letter: Ctrl+E is 2 further and becomes 'E'. Shift held as well makes no difference,
            // since only the Control bit is tested.
            const char t = static_cast<char>('C' + (k->key() - Qt::Key_C));
            tu([&] { logik_->ListenTaste(t); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void ExportFenster::closeEvent(QCloseEvent* e)
{
    // Closing comes by two ways. If the logic asked for it, geschlossen is already set and it is
    // not told again; if the user closed the window, Schliessen is called here.
    if (!a_.geschlossen) logik_->Schliessen();
    // WA_DeleteOnClose deletes the window later from the event loop, so without the stop a tick
    // could still reach the logic after closing.
    timer1_->stop();
    e->accept();
}

void ZeigeExport()
{
    QPointer<ExportFenster>& f = FormInstanz<ExportFenster>();
    // The QPointer turns null when the closed window is deleted, so the next call builds a new
    // one; otherwise the open window is shown again.
    if (!f) f = new ExportFenster(EchteExportDiensteVon(), DialogHauptfenster());
    Showup(f);
}

}  // namespace tix

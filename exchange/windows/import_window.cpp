/*
 * Shows the import form and carries out the services its logic asks for. Actions that need the
 * form's values go through tu, which checks the two numbers, copies the fields into the view state
 * a_, runs the logic and copies the state back. The engines work inside that call, so what must be
 * visible during a run is set directly on the widgets. One instance is shared through FormInstanz,
 * and RegistriereImportFenster makes it reachable for other modules through function hooks.
 */
#include "exchange/windows/import_window.h"

#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "core/form_placement.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/small_settings_files.h"
#include "exchange/tick_bars_export.h"
#include "exchange/tick_export.h"
#include "exchange/tick_import.h"
#include "exchange/history_hooks.h"
#include "exchange/windows/export_services.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tix {

namespace {

QString QI(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

template <typename F>
void ImportFenster::tu(F f)
{
    // The two numbers first: a refused one is named, its field shows the one in force, nothing runs.
    Zahleingabe e;
    // The tolerance may be 0 to 86400 seconds, that is up to one full day. Both fields report into
    // the same Zahleingabe, and melden then decides once for the two.
    ZahltextFeld(&e, "Ticks max. Unschärfe [sec]", text_[3], {0, 86400}, a_.text3);
    ZahltextFeld(&e, "nur ansehen", text_[4], core::zahlbereich::Anzahl32, a_.text4);
    if (!e.melden()) return;
    // The order is fixed: without Holen the logic would work on old values, and without Zeigen its
    // changes to a_ would not reach the form.
    Holen();
    f();
    Zeigen();
    // The logic cannot close a widget and only sets this mark. It is reset before close because
    // the window object lives on, and a mark left standing would close it after its next action.
    if (a_.geschlossen) {
        a_.geschlossen = false;
        close();
    }
}

ImportFenster::ImportFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("IMPORT");
    auto* aussen = new QVBoxLayout(this);
    auto* frame1 = new QGroupBox(this);
    aussen->addWidget(frame1);
    auto* g = new QGridLayout(frame1);
    // Indexes 1 to 4 match text1 to text4 in the view state; entry 0 stays null.
    for (int i = 1; i <= 4; ++i) text_[i] = new QLineEdit(frame1);
    auto* c1 = new QPushButton("&?", frame1);
    auto* label2 = new QLabel("&Dateiname:", frame1);
    label2->setBuddy(text_[1]);
    // The box holds a path or a list of them: a full path shows whole, not its first words.
    text_[1]->setMinimumWidth(text_[1]->fontMetrics().horizontalAdvance(QStringLiteral("/home/anwender/VELTRAX/import/EXPORT.ASC;EXPORT.QVT")) + 12);
    g->addWidget(label2, 0, 0);
    g->addWidget(text_[1], 0, 1, 1, 2);
    g->addWidget(c1, 0, 3);
    option1_[0] = new QRadioButton("&Alle Daten einbinden", frame1);
    option1_[1] = new QRadioButton("&Frei definiert:", frame1);
    auto* c4 = new QPushButton("&?", frame1);
    g->addWidget(option1_[0], 1, 0);
    g->addWidget(option1_[1], 2, 0);
    g->addWidget(text_[2], 2, 1, 1, 2);
    g->addWidget(c4, 2, 3);
    const char* haken[] = {"nur ansehen", "&Abgeschaltete Wertpapiere ignorieren", "&unbekannte Wertpapiere auflisten",
                           "&Multiplikatoren verwenden", "&Tickimport: LorbaneTicker=Dateiname"};
    // Boxes 1 to 4 go to rows 3 to 6. Box 0 is placed separately in row 8, beside the line count
    // it belongs to.
    for (int i = 1; i <= 4; ++i) {
        check_[i] = new QCheckBox(haken[i], frame1);
        g->addWidget(check_[i], 2 + i, 0, 1, 4);
    }
    auto* label3 = new QLabel(QString::fromUtf8("&Ticks max. Unschärfe [sec]"), frame1);
    label3->setBuddy(text_[3]);
    g->addWidget(label3, 7, 0);
    g->addWidget(text_[3], 7, 1);
    check_[0] = new QCheckBox(haken[0], frame1);
    g->addWidget(check_[0], 8, 0);
    g->addWidget(text_[4], 8, 1);
    label1_ = new QLabel(frame1);
    g->addWidget(label1_, 9, 0, 1, 4);
    list1_ = new QListWidget(frame1);
    list2_ = new QListWidget(frame1);
    list3_ = new QListWidget(frame1);
    list3_->setMinimumHeight(100);
    g->addWidget(list1_, 10, 0, 1, 2);
    g->addWidget(list2_, 10, 2, 1, 2);
    g->addWidget(list3_, 11, 0, 1, 4);
    command2_ = new QPushButton("&Import", frame1);
    command3_ = new QPushButton("A&bbruch", frame1);
    auto* c5 = new QPushButton("&Hilfe", frame1);
    command6_ = new QPushButton("Editieren", frame1);
    auto* c7 = new QPushButton("&Drucken", frame1);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {command2_, command3_, c5, command6_, c7}) knoepfe->addWidget(b);
    g->addLayout(knoepfe, 12, 0, 1, 4);

    // The adapters have to exist before a_.liste1 is turned from its built-in list to the visible
    // one. liste1Control_ must live as long as the logic uses that pointer.
    liste1Control_ = std::make_unique<ListWidgetList>(*list1_);
    liste2Control_ = std::make_unique<ListWidgetList>(*list2_);
    liste3Control_ = std::make_unique<ListWidgetList>(*list3_);
    a_.liste1 = liste1Control_.get();
    // The logic keeps references to a_ and to this window, so both must outlive it. Its
    // constructor only stores them and calls no service yet.
    logik_ = std::make_unique<ImportLogik>(a_, *this, Basispfad);

    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(c1, &QPushButton::clicked, this, [this] {
        std::string namen;
        DateiDialog("ASCII-Datei Laden", logik_->DialogOrdner(), "ASCII-Dateien|*.asc|Tickdateien|*.qvt|ASR-Dateien|*.asr",
                    namen, 512);
        // The names are upper-cased before the logic sees them. A cancelled dialog that leaves
        // namen empty starts nothing.
        tu([&] { logik_->DateienGewaehlt(core::Cp1252Upper(namen)); });
    });
    connect(c4, &QPushButton::clicked, this, [] { buchstaben_hilfe(); });
    connect(c5, &QPushButton::clicked, this, [] { Hilfe(10); });
    connect(command6_, &QPushButton::clicked, this, [this] { tu([&] { logik_->Editieren(); }); });
    connect(c7, &QPushButton::clicked, this, [this] { DruckeListbox(*liste3Control_, "Importfile:" + a_.text1); });
    connect(option1_[0], &QRadioButton::clicked, this, [this] { tu([&] { logik_->AlleDaten(); }); });
    // Goes straight to the logic instead of through tu, so Holen does not read this box; Zeigen
    // sets it back from the logic.
    connect(check_[4], &QCheckBox::clicked, this, [this](bool an) { logik_->ombrix = an; });
    connect(list3_, &QListWidget::itemDoubleClicked, this, [this] { list3_->clear(); });
    // setChecked emits no clicked, so AlleDaten does not run here; text2 already starts with the
    // same letters.
    option1_[0]->setChecked(true);
    // Fills the fields with the defaults of a_ and hides both lists and the edit button until they
    // are needed.
    Zeigen();
}

// The shared pointer is cleared only if it refers to this object, so another registered instance
// is left alone.
ImportFenster::~ImportFenster()
{
    if (FormInstanz<ImportFenster>() == this) FormInstanz<ImportFenster>() = nullptr;
}

// Takes over only what the user can enter. Labels, visibility and button states flow the other
// way, through Zeigen.
void ImportFenster::Holen()
{
    a_.text1 = text_[1]->text().toStdString();
    a_.text2 = text_[2]->text().toStdString();
    a_.text3 = text_[3]->text().toStdString();
    a_.text4 = text_[4]->text().toStdString();
    a_.nurAnsehen = check_[0]->isChecked();
    a_.abgeschalteteIgnorieren = check_[1]->isChecked();
    a_.unbekannteAuflisten = check_[2]->isChecked();
    a_.multiplikatoren = check_[3]->isChecked();
}

void ImportFenster::Zeigen()
{
    // Entry 0 is a filler so that the index agrees with text_. A field with unchanged text is not
    // set again, because setText would move the cursor to the end and drop the undo history.
    const std::string* t[] = {nullptr, &a_.text1, &a_.text2, &a_.text3, &a_.text4};
    for (int i = 1; i <= 4; ++i)
        if (text_[i]->text().toStdString() != *t[i]) text_[i]->setText(QI(*t[i]));
    check_[4]->setChecked(logik_->ombrix);
    label1_->setText(QI(a_.label1));
    list1_->setVisible(a_.liste1Sichtbar);
    list2_->setVisible(a_.liste2Sichtbar);
    command6_->setVisible(a_.editierenSichtbar);
    command2_->setEnabled(a_.command2Aktiv);
    command3_->setText(QI(a_.command3));
}

bool ImportFenster::Normalzustand() const { return !isMinimized() && !isMaximized(); }
void ImportFenster::Sichtbar(bool an) { setVisible(an); }
// The parameters are top and left, while move expects x first, hence the swap.
void ImportFenster::Platzieren(int oben, int links) { move(links, oben); }

// Field and state are both set: tu reads the field again through Holen, so a value put only into
// a_ would be lost at the next action.
void ImportFenster::SetzeText1(const std::string& text)
{
    a_.text1 = text;
    text_[1]->setText(QI(text));
}

void ImportFenster::Command2_Click()
{
    // No second run from the button while the engines let events through.
    if (logik_->Beschaeftigt()) return;
    // command2Aktiv reaches the button only through Zeigen, after the run, so it is greyed here
    // for the time the engines work.
    command2_->setEnabled(false);
    tu([&] { logik_->Command2_Click(); });
}

// During a run this is a second tu inside the first. Its Zeigen brings "wird abgebrochen" onto the
// button at once, while the outer run is still going.
void ImportFenster::Command3_Click()
{
    tu([&] { logik_->Command3_Click(); });
}

// State and widget change together: show makes the list visible during the run, and the state
// keeps Zeigen from hiding it afterwards. The state also makes the logic write import.alt at the
// end.
void ImportFenster::ListeZeigen()
{
    a_.liste1Sichtbar = true;
    list1_->show();
}

// Set in both places for the same reason as the list above.
void ImportFenster::EditierenZeigen()
{
    a_.editierenSichtbar = true;
    command6_->show();
}

void ImportFenster::Hinweis(const std::string& text) { tix::Hinweis(text, 0); }

void ImportFenster::AsciiImport(const std::string& datei, const std::string& felder, int16_t ohneAbgeschaltete,
                                int16_t unbekannte, float faktor)
{
    // Names the current file while the engine works, as Zeigen would bring it only after the whole
    // run.
    text_[1]->setText(QI(datei));
    tix::AsciiImport(datei, felder, label1_, ohneAbgeschaltete, 0, unbekannte, faktor);
}

void ImportFenster::TickImport(const std::string& datei, double unschaerfe, bool ombrix)
{
    text_[1]->setText(QI(datei));
    // liste2Sichtbar takes effect only at the next Zeigen, so the list is shown here. Clearing it
    // leaves only the sections of the current file.
    list2_->show();
    list2_->clear();
    // The flag is passed as -1 or 0.
    tix::TickImport(datei, unschaerfe, *liste3Control_, *liste2Control_, ombrix ? -1 : 0);
}

void ImportFenster::ZeigTickdatei(const std::string& datei, int32_t maxZeilen)
{
    tix::ZeigTickdatei(datei, *liste3Control_, maxZeilen);
}

void ImportFenster::Konverter(const std::string& asr, const std::string& asc)
{
    ExportProgramm("asrasc32.exe", {asr, asc});
}

void ImportFenster::ZeigeText(const std::string& pfad) { tix::ZeigeText(pfad); }

void ImportFenster::closeEvent(QCloseEvent* e)
{
    // A close during a run stops the engines first.
    if (logik_->Beschaeftigt()) ImportAbbruch = -1;
    // A number typed but never taken by a run is not kept: opened again, the window shows the
    // numbers in force.
    text_[3]->setText(QI(a_.text3));
    // Works because a_ receives a number only through tu; the typed text is simply replaced.
    text_[4]->setText(QI(a_.text4));
    e->accept();
}

// Creates the window on first use. QPointer turns null when the widget is destroyed, for instance
// with its parent, so the next call builds a new one instead of using a dead pointer.
ImportFenster& ImportFensterVon()
{
    QPointer<ImportFenster>& f = FormInstanz<ImportFenster>();
    if (!f) f = new ImportFenster(DialogHauptfenster());
    return *f;
}

void ZeigeImport() { Showup(&ImportFensterVon()); }

// The lambdas look the window up when called, so registering creates no window and stores no
// pointer that could become stale.
void RegistriereImportFenster()
{
    ImportFensterListe = []() -> ImportListe* { return &ImportFensterVon(); };
    ImportFensterHolen = []() -> ImportFensterSteuerung* { return &ImportFensterVon(); };
    lorhis_hooks::TickDateiImport = [](const std::string& datei) {
        ImportFenster& f = ImportFensterVon();
        // Must be set before Command2_Click, because the logic passes it to the tick import during
        // that call.
        f.logik().ombrix = true;
        f.SetzeText1(datei);
        f.Command2_Click();
    };
    lorhis_hooks::ImportSchliessen = [] {
        // Asks FormInstanz directly, since ImportFensterVon would create a window just to close
        // it. ombrix is taken back first, so the setting does not carry over to the next import in
        // the same window.
        if (QPointer<ImportFenster>& f = FormInstanz<ImportFenster>(); f) {
            f->logik().ombrix = false;
            f->close();
        }
    };
}

}  // namespace tix

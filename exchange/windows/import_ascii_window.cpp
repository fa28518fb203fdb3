/*
 * Collects the settings for a tick text import, runs it and passes the written files on to the
 * Import window. Changing the source field fills in both target names, and Verarbeiten copies the
 * form into a job, runs it and shows the sections it reports. If files were written, it sets them
 * in the Import window, starts the import there and then presses that window's close button. When
 * AsciiAutoImport is set as the window is built, a timer runs the same path without the user and
 * closes the window afterwards.
 */
#include "exchange/windows/import_ascii_window.h"

#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "exchange/windows/window_once.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "data/securities/wp_satz.h"
#include "exchange/windows/ascii_layout.h"
#include "exchange/windows/import_ascii_logic.h"
#include "exchange/windows/import_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace tix {

namespace {

// Both helpers convert as UTF-8, which is what fromStdString and toStdString use.
QString QA(const std::string& s) { return QString::fromStdString(s); }
std::string SA(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

ImportAsciiFenster::ImportAsciiFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("Import von ASCII-Daten");
    setAttribute(Qt::WA_DeleteOnClose);
    const std::string ast = Basispfad + "/AST.ASI";
    // Must come before combo1_ is filled from the folder, or a layout created now could not be
    // offered in this window. An existing AST.ASI is left as it is.
    if (!core::fs::IsFile(ast)) core::Step("AST.ASI ", [&] { core::WriteLines(ast, StandardLayoutZeilen()); });
    auto* g = new QGridLayout(this);
    text1_ = new QLineEdit(this);
    auto* c1 = new QPushButton("&?", this);
    g->addWidget(new QLabel("Quelldatei:", this), 0, 0);
    g->addWidget(text1_, 0, 1);
    g->addWidget(c1, 0, 2);
    combo1_ = new QComboBox(this);
    auto* label5 = new QLabel("&Parameterdatei:", this);
    label5->setBuddy(combo1_);
    g->addWidget(label5, 1, 0);
    g->addWidget(combo1_, 1, 1, 1, 2);
    auto* frame1 = new QGroupBox("&Einstellung Minutendaten", this);
    auto* f1 = new QGridLayout(frame1);
    check1_ = new QCheckBox("&Minutendaten erzeugen", frame1);
    check1_->setChecked(true);
    text3_ = new QLineEdit("1/5/15", frame1);
    text4_ = new QLineEdit("8", frame1);
    text6_ = new QLineEdit("Text6", frame1);
    f1->addWidget(check1_, 0, 0, 1, 2);
    f1->addWidget(new QLabel("Intervalle", frame1), 1, 0);
    f1->addWidget(text3_, 1, 1);
    f1->addWidget(new QLabel("Startzeit/Dauer (Stunden)", frame1), 2, 0);
    f1->addWidget(text4_, 2, 1);
    auto* label22 = new QLabel("&Minutendatei:", frame1);
    label22->setBuddy(text6_);
    f1->addWidget(label22, 3, 0);
    f1->addWidget(text6_, 3, 1);
    g->addWidget(frame1, 2, 0, 1, 3);
    auto* frame2 = new QGroupBox("&Einstellung Tickdaten", this);
    auto* f2 = new QGridLayout(frame2);
    check2_ = new QCheckBox("&Tickdaten erzeugen", frame2);
    check2_->setChecked(true);
    text2_ = new QLineEdit("Text2", frame2);
    f2->addWidget(check2_, 0, 0, 1, 2);
    f2->addWidget(new QLabel("Tickdatei:", frame2), 1, 0);
    f2->addWidget(text2_, 1, 1);
    g->addWidget(frame2, 3, 0, 1, 3);
    auto* frame3 = new QGroupBox("Ziel-Wertpapier", this);
    auto* f3 = new QGridLayout(frame3);
    option1_[0] = new QRadioButton("&Automatisch", frame3);
    option1_[1] = new QRadioButton("Ticker fest zuordnen", frame3);
    combo2_ = new QComboBox(frame3);
    combo2_->setEditable(true);
    f3->addWidget(option1_[0], 0, 0);
    f3->addWidget(option1_[1], 1, 0);
    f3->addWidget(combo2_, 1, 1);
    g->addWidget(frame3, 4, 0, 1, 3);
    auto* c2 = new QPushButton("&Verarbeiten", this);
    auto* c3 = new QPushButton("&Vorschau", this);
    auto* c5 = new QPushButton("&Abbruch", this);
    g->addWidget(c2, 5, 0);
    g->addWidget(c3, 5, 1);
    g->addWidget(c5, 5, 2);
    label1_ = new QLabel(this);
    g->addWidget(label1_, 6, 0, 1, 3);
    list1_ = new QListWidget(this);
    g->addWidget(list1_, 7, 0, 1, 3);

    // Entries count from 1, and the second condition keeps the index inside WPTicker even if the
    // count in WPAnzahl[0] is larger.
    for (int wp = 1; wp <= WPAnzahl[0] && wp < static_cast<int>(WPTicker.size()); ++wp) {
        std::string name = WPVon(static_cast<int16_t>(wp)).Bezeichnung;
        // resize pads short names with blanks and cuts long ones to 20 bytes. The ticker stands
        // first in the line because FesterTickerAus later takes the text up to the first blank.
        name.resize(20, ' ');
        combo2_->addItem(QA(WPTicker[static_cast<size_t>(wp)] + " " + name));
    }
    // setChecked does not emit clicked, so tickerModus_ keeps its initial 0, which matches this
    // button.
    option1_[0]->setChecked(true);
    for (const auto& n : core::fs::List(Basispfad, "*.asi")) combo1_->addItem(QA(n));
    if (combo1_->count() > 0) combo1_->setCurrentIndex(0);

    // textChanged also fires for setText, so the file dialog and autoLauf get their target names
    // through this connection without calling QuelleGeaendert themselves.
    connect(text1_, &QLineEdit::textChanged, this, [this] { QuelleGeaendert(); });
    connect(c1, &QPushButton::clicked, this, [this] {
        // The first dialog opens in the program folder, later ones in the folder of the last
        // chosen file. A name without a separator leaves the remembered folder alone.
        if (dialogOrdner_.empty()) dialogOrdner_ = Basispfad;
        std::string name;
        DateiDialog("Kursdatei laden", dialogOrdner_, "Kursdateien *.txt|*.txt|Alle Dateien|*.*", name, 0);
        text1_->setText(QA(name));
        const auto s = name.find_last_of("\\/");
        if (s != std::string::npos) dialogOrdner_ = name.substr(0, s);
    });
    connect(option1_[0], &QRadioButton::clicked, this, [this] { tickerModus_ = 0; });
    connect(option1_[1], &QRadioButton::clicked, this, [this] { tickerModus_ = 1; });
    connect(c2, &QPushButton::clicked, this, [this] { Verarbeiten(); });
    connect(c3, &QPushButton::clicked, this, [this] { Vorschau(); });
    connect(c5, &QPushButton::clicked, this, [this] { close(); });
    // The delay lets the constructor finish and the event loop run before the conversion starts.
    // Passing this as context cancels the call if the window is destroyed earlier.
    if (AsciiAutoImport) QTimer::singleShot(50, this, [this] { autoLauf(); });
}

// A source without a dot leaves both target fields unchanged. Otherwise they are overwritten,
// including names typed by hand, so targets of one's own must be entered after the source.
void ImportAsciiFenster::QuelleGeaendert()
{
    std::string t, m;
    if (!AsciiZielnamen(SA(text1_), t, m)) return;
    text2_->setText(QA(t));
    text6_->setText(QA(m));
}

void ImportAsciiFenster::Verarbeiten()
{
    // The start hour first: a refused one is named, its field shows the one in force, nothing runs.
    if (!ZahlFeld("Startzeit/Dauer (Stunden)", text4_, {0, 24}, startStunde_)) return;
    AsciiImportAuftrag a;
    if (tickerModus_ == 1) {
        a.festerTicker = FesterTickerAus(combo2_->currentText().toStdString());
        // An empty fixed ticker would mean "ticker of each record" to the run anyway, so the mode
        // is set back to 0 to agree with it.
        if (a.festerTicker.empty()) {
            tickerModus_ = 0;
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusivity is lifted for this one step and then restored.
            option1_[1]->setAutoExclusive(false);
            option1_[1]->setChecked(false);
            option1_[1]->setAutoExclusive(true);
        }
    }
    a.minuten = check1_->isChecked();
    a.ticks = check2_->isChecked();
    list1_->clear();
    a.layout = Basispfad + "/" + combo1_->currentText().toStdString();
    a.quelle = SA(text1_);
    a.tickdatei = SA(text2_);
    a.minutendatei = SA(text6_);
    a.intervalle = SA(text3_);
    a.startStunde = startStunde_;
    // The run works in this thread, so without the repaint and processEvents the counter would
    // stand still and the window would not react until the end.
    const AsciiImportLauf lauf = FuehreAsciiImportAus(a, [this](const std::string& z) {
        label1_->setText(QA(z));
        label1_->repaint();
        QCoreApplication::processEvents();
    });
    for (const auto& z : lauf.abschnitte) list1_->addItem(QA(z));
    // The counter text stays empty when the layout or the source was missing; the label then keeps
    // its previous text.
    if (!lauf.zaehler.empty()) label1_->setText(QA(lauf.zaehler));
    // With nothing written, the Import window is neither created nor moved.
    if (lauf.uebergabe.empty()) return;
    ImportFenster& imp = ImportFensterVon();
    // Platzieren takes the top before the left edge; x() + width() puts the Import window directly
    // to the right of this one.
    imp.Platzieren(y(), x() + width());
    imp.SetzeText1(lauf.uebergabe);
    // Command2_Click returns only after the list has been worked through. The logic is then no
    // longer busy, so the following Command3_Click closes the window instead of cancelling a run;
    // the order matters.
    imp.Command2_Click();
    imp.Command3_Click();
}

void ImportAsciiFenster::Vorschau()
{
    const std::string q = SA(text1_);
    if (!core::fs::IsFile(q)) {
        QMessageBox::information(this, windowTitle(), QA("Die Datei " + q + " existiert nicht!"));
        return;
    }
    list1_->clear();
    // The preview shows the first 101 records: only their bytes are read, however large the file.
    auto r = core::TextReader::FromText(core::fs::ReadHead(q, 101 * 256).value_or(std::string()));
    // At most 101 * 256 = 25856 bytes are at hand, so long records can end the list before 101
    // rows. If ReadHead yields nothing, the text is empty.
    for (int i = 0; i < 101; ++i) {
        const auto s = r.field();
        if (!s) break;
        list1_->addItem(QA(*s));
    }
}

// Does what a user would do by hand: enter the source, pick the layout, process, close.
void ImportAsciiFenster::autoLauf()
{
    // Cleared before anything else, so that a window opened later does not start the same
    // conversion again.
    AsciiAutoImport = 0;
    // Sets the target names as well, since textChanged runs QuelleGeaendert before setText
    // returns; Verarbeiten below needs them.
    text1_->setText(QA(AsciiAutoDatei));
    const std::string layout = AutoLayoutName(AsciiAutoDatei);
    // AutoLayoutName gives upper case, so the entries are raised too before comparing. Without a
    // match the layout selected at the start stays in use.
    for (int i = 0; i < combo1_->count(); ++i)
        if (core::Cp1252Upper(combo1_->itemText(i).toStdString()) == layout) {
            combo1_->setCurrentIndex(i);
            break;
        }
    Verarbeiten();
    // The window has WA_DeleteOnClose, so closing also disposes of it.
    close();
}

void ZeigeImportAscii()
{
    EinmalZeigen<ImportAsciiFenster>().activateWindow();
}

}  // namespace tix

/*
 * Builds a dialog over the trading-system files and moves their text between disk and edit fields.
 * Choosing an entry in Combo1 runs dateiGewaehlt, which first writes the file shown so far and
 * then has lesen fill the fields from the new one. lesen also puts the lines behind the editor's
 * own block into rest_, and Speichern appends them again, so both depend on kHSKopfZeilen.
 * SystemdateiAktuell names the file both work on, and lesbar_ tells whether a change of entry may
 * write it.
 */
#include "formulas/windows/trading_system_editor.h"

#include "charts/chart_record.h"
#include "charts/trading_system.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/input_boxes.h"
#include "core/list_control.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"
#include "core/small_settings_files.h"
#include "core/window_helpers.h"
#include "formats/handelssystem_datei.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {

namespace {

QString hsQ(const std::string& s) { return QString::fromStdString(s); }
std::string hsS(const QLineEdit* e) { return e->text().toStdString(); }

// A line read as one delimited field: quotes removed, an unquoted field ends at a comma.
std::string hsFeld(const std::string& zeile)
{
    auto leser = core::TextReader::FromText(zeile);
    // A line that yields no field becomes empty text, so the result can go straight into an edit
    // field.
    return leser.field().value_or(std::string());
}

constexpr int kHSKopfZeilen = 3 + formats::kHSFormelZeilen + 2;  // the lines the editor writes

}  // namespace

HSBearbeiten::HSBearbeiten(QWidget* parent) : QDialog(parent)
{
    setObjectName("HSBearbeiten");
    setWindowTitle("Handelssysteme Bearbeiten");
    setAttribute(Qt::WA_DeleteOnClose);
    Combo1 = new QComboBox(this);
    Text3 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    Text4 = new QLineEdit(this);
    auto* kopf = new QFormLayout;
    kopf->addRow("Datei", Combo1);
    kopf->addRow("Header:", Text3);
    kopf->addRow("Opt.Parameter", Text2);
    kopf->addRow("&Bemerkung:", Text4);
    auto* zeilen = new QGridLayout;
    zeilen->addWidget(new QLabel("12 Gleichungen I1-IC", this), 0, 1);
    static const char* const kBedingung[] = {"Go Long", "Close", "Go Short", "Close"};
    for (int i = 1; i <= formats::kHSFormelZeilen; ++i) {
        Text1[i] = new QLineEdit(this);
        const QString name = i <= 12 ? QStringLiteral("I%1").arg(QString::number(i, 16).toUpper()) : kBedingung[i - 13];
        zeilen->addWidget(new QLabel(name, this), i, 0);
        zeilen->addWidget(Text1[i], i, 1);
        connect(Text1[i], &QLineEdit::returnPressed, this, [this, i] {
            if (i < formats::kHSFormelZeilen) Text1[i + 1]->setFocus();
        });
    }
    Text5 = new QLineEdit(this);
    Text6 = new QLineEdit(this);
    auto* fuss = new QFormLayout;
    fuss->addRow("&Welche Charts anzeigen (123456789ABC)", Text5);
    fuss->addRow("&Kurzname", Text6);
    Command1 = new QPushButton("&OK", this);
    Command2 = new QPushButton("&Speichern unter..", this);
    Command3 = new QPushButton("&Hilfe", this);
    Command4 = new QPushButton("&Abbruch", this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    knoepfe->addStretch();
    knoepfe->addWidget(Command3);
    knoepfe->addWidget(Command4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addLayout(zeilen);
    layout->addLayout(fuss);
    layout->addLayout(knoepfe);
    resize(760, 640);

    connect(Command1, &QPushButton::clicked, this, [this] { Ok(); });
    connect(Command2, &QPushButton::clicked, this, [this] { SpeichernUnter(); });
    connect(Command3, &QPushButton::clicked, this, [] { Hilfe(17); });
    // Cancel drops only the edits of the entry now shown: readable files left earlier through the
    // list were already saved by dateiGewaehlt.
    connect(Command4, &QPushButton::clicked, this, &QDialog::close);
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) { dateiGewaehlt(i); });

    core::Quiet([this] { Initskin(); });
    SystemdateiAktuell.clear();
    // Adding the first item to an empty combo box emits currentIndexChanged; laedt_, still true
    // here, keeps that from loading a file. The pattern also matches names ending in .hlp, hence
    // the second step.
    core::Quiet([this] {
        ComboBoxList liste(*Combo1);
        DirInListe("*.h*", liste);
        ListeEntferne(*Combo1, "HLP");
    });
    laedt_ = false;
    // With no file found SystemdateiAktuell stays empty, and Speichern then returns without
    // writing.
    if (Combo1->count() == 0) return;
    const std::string akt = AktChart[0] >= 0 && AktChart[0] <= kChartFensterMax
                                ? core::RTrim(ChartFenster[static_cast<std::size_t>(AktChart[0])].HSDatei)
                                : std::string();
    // A name that is not in the list, or differs in letter case, gives -1, and the first entry is
    // opened instead.
    const int gefunden = Combo1->findText(hsQ(akt));
    dateiGewaehlt(gefunden >= 0 ? gefunden : 0);
    // The direct call above has already loaded the file. Without the block, moving to entry 3,
    // say, would emit the signal and make dateiGewaehlt write and read the same file once more.
    Combo1->blockSignals(true);
    Combo1->setCurrentIndex(gefunden >= 0 ? gefunden : 0);
    Combo1->blockSignals(false);
}

void HSBearbeiten::Initskin() { MachSkin(this, 0); }

// The order matters, because Speichern writes the fields under the name in SystemdateiAktuell.
// Were the name changed first, the old file's formulas would land in the new file.
void HSBearbeiten::dateiGewaehlt(int index)
{
    if (laedt_ || index < 0) return;
    // A file that could not be read is not overwritten by a mere change of entry.
    if (!SystemdateiAktuell.empty() && lesbar_) Speichern();
    SystemdateiAktuell = Combo1->itemText(index).toStdString();
    lesen();
}

// Reads the file in two passes: an inner report parses the known lines into hs, then the outer one
// walks the same file line by line to collect rest_. Fields that a short file does not supply stay
// cleared.
void HSBearbeiten::lesen()
{
    for (QLineEdit* e : {Text2, Text3, Text4, Text5, Text6}) e->clear();
    for (int i = 1; i <= formats::kHSFormelZeilen; ++i) Text1[i]->clear();
    // 77 lines of at most an edit field: the editor's lines, then the tester's stop values kept as read.
    core::Lesebericht l(Basispfad + SystemdateiAktuell, std::size_t{77} * 32767, core::Lesebericht::Einteilung::Zeilen);
    // Emptied before any return, so a file that fails to load cannot inherit the stop values of
    // the one shown before.
    rest_.clear();
    if (l.Leser().tooLarge()) {
        // Kept aside whole before anything reads it: nothing is shown, and a change of entry writes nothing.
        LeseberichtMelden(l, "Handelssystem", LeseFolge::WerteErsetzt);
        lesbar_ = false;
        return;
    }
    formats::Handelssystemdatei hs;
    formats::HSGelesen gelesen;
    core::Quiet([&] {
        // This second reader hides the outer l, so parsing here uses up none of the lines that the
        // loop below counts from 1.
        core::Lesebericht l(Basispfad + SystemdateiAktuell, formats::kHSDateiBytes, core::Lesebericht::Einteilung::Zeilen);
        gelesen = formats::LiesHandelssystemdatei(l, hs);
        LeseberichtMelden(l, "Handelssystem", LeseFolge::WerteErsetzt);
    });
    // Only the change of entry asks lesbar_; OK and save-as write regardless of it.
    lesbar_ = gelesen.datei;
    if (!gelesen.datei) return;
    std::string zeile;
    for (int nr = 1; l.Zeile(zeile); ++nr)
        // A line that cannot be read goes back empty, so that the stop values after it keep their places.
        if (nr > kHSKopfZeilen) rest_.push_back(l.Genommen() ? zeile : std::string());
    LeseberichtMelden(l, "Handelssystem", LeseFolge::WerteErsetzt);
    Text3->setText(hsQ(hs.Kopfzeile));
    Text2->setText(hsQ(hs.Ergebniszeile));
    Text4->setText(hsQ(hs.Kommentar));
    for (int i = 1; i <= gelesen.formeln; ++i) Text1[i]->setText(hsQ(hs.Formeln[i]));
    if (gelesen.chartarten) Text5->setText(hsQ(hsFeld(hs.Chartarten)));
    if (gelesen.kuerzel) Text6->setText(hsQ(hs.Kuerzel));
}

// A failed write leaves lesbar_ as it was and reloads no chart.
void HSBearbeiten::Speichern()
{
    if (SystemdateiAktuell.empty()) return;
    const std::string pfad = Basispfad + SystemdateiAktuell;
    formats::Handelssystemdatei hs;
    hs.Kopfzeile = hsS(Text3);
    hs.Ergebniszeile = hsS(Text2);
    hs.Kommentar = hsS(Text4);
    for (int i = 1; i <= formats::kHSFormelZeilen; ++i) hs.Formeln[i] = hsS(Text1[i]);
    hs.Kuerzel = hsS(Text6);
    std::vector<std::string> zeilen = formats::HSystemZeilen(hs);
    zeilen.resize(kHSKopfZeilen);
    zeilen[kHSKopfZeilen - 2] = hsS(Text5);  // the chart kinds as typed
    // The stop settings the tester wrote after the short name stay as they were read.
    zeilen.insert(zeilen.end(), rest_.begin(), rest_.end());
    if (core::Quiet([&] { core::WriteLines(pfad, zeilen); }) != 0) return;
    lesbar_ = true;
    // Trailing blanks are cut on both sides of the comparison below, so a padded name in the chart
    // record still matches.
    const std::string datei = core::RTrim(SystemdateiAktuell);
    for (int16_t n = 1; n <= kChartFensterMax; ++n) {
        const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
        if (c.WP >= 1 && c.HSystemAktiv >= 1 && core::RTrim(c.HSDatei) == datei) core::Quiet([n] { LiesListe(n, 0); });
    }
}

void HSBearbeiten::Ok()
{
    Speichern();
    close();
}

void HSBearbeiten::SpeichernUnter()
{
    const std::string name = EingabeBox("Dateiname", "", SystemdateiAktuell);
    if (name.empty()) return;
    // Only a bare name: the files live in the program folder.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos || name.find(':') != std::string::npos) {
        Hinweis("Bitte nur einen Dateinamen ohne Ordner angeben!", 0);
        return;
    }
    // The name changes before Speichern runs, so the edits go to the new file and the one shown
    // until now is not written.
    SystemdateiAktuell = name;
    Speichern();
    // Must be read before the new entry is selected, since it is compared with the active chart's
    // file below. That selection runs dateiGewaehlt, which reads the new file back into the
    // fields.
    const std::string bisher = Combo1->currentText().toStdString();
    Combo1->addItem(hsQ(name));
    Combo1->setCurrentIndex(Combo1->count() - 1);
    const int16_t akt = AktChart[0];
    if (akt >= 1 && akt <= kChartFensterMax && ChartFenster[static_cast<std::size_t>(akt)].HSDatei == bisher) {
        ChartFenster[static_cast<std::size_t>(akt)].HSDatei = name;
        core::Quiet([akt] { LiesListe(akt, 0); });
    }
}

void ZeigeHandelssystemEditor()
{
    // The dialog has no parent and deletes itself on closing, so the pointer must not be kept.
    // Each call opens another editor.
    auto* f = new HSBearbeiten;
    Zentriere(f, false, true, false);
}

}  // namespace tix

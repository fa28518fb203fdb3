/*
 * Copies a chart window's formulas and titles into edit fields, lets the user exchange lines with
 * the shared list, and stores both on OK. The event filter turns a focus change into a line number
 * in FormelAktiv, which AusListe and InListe still use after the focus has gone to the list or a
 * button. The constructor and the copy methods change only the dialog's own fields and list;
 * Uebernehmen is the step that writes to the chart's arrays and the file.
 */
#include "formulas/windows/user_formula_editor.h"

#include "charts/chart_formulas.h"
#include "charts/chart_record.h"
#include "core/damaged_files.h"
#include "core/runtime/read_report.h"
#include "core/boxes.h"
#include "core/form_placement.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/write_failures.h"
#include "core/skins.h"
#include "core/small_settings_files.h"
#include "formulas/user_formulas.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {

int16_t UserFormelnGeaendert = 0;
// Being global, it outlives the dialog: a new editor starts with the number the last one left,
// until one of its fields gets the focus.
int16_t FormelAktiv = 0;

namespace {

QString ufQ(const std::string& s) { return QString::fromStdString(s); }
std::string ufS(const QString& s) { return s.toStdString(); }

}  // namespace

user::user(QWidget* parent) : QDialog(parent)
{
    setObjectName("user");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel("Formel:", this), 0, 1);
    raster->addWidget(new QLabel("Titel:", this), 0, 2);
    for (int i = 1; i <= 12; ++i) {
        Label3[i] = new QLabel(this);
        Label3[i]->setFixedWidth(14);
        Text1[i] = new QLineEdit(this);
        Text2[i] = new QLineEdit(this);
        Text2[i]->setMaximumWidth(160);
        // The focus is gone once a button is clicked, so the line has to be noted when a field
        // receives it.
        Text1[i]->installEventFilter(this);
        Text2[i]->installEventFilter(this);
        raster->addWidget(Label3[i], i, 0);
        raster->addWidget(Text1[i], i, 1);
        raster->addWidget(Text2[i], i, 2);
    }
    raster->setColumnStretch(1, 1);
    List1 = new QListWidget(this);
    Command2 = new QPushButton(">> aus Liste in Formel", this);
    Command3 = new QPushButton("<< aus Formel in Liste", this);
    Command4 = new QPushButton("&Zeile aus Formelliste löschen", this);
    Command1 = new QPushButton("&Hilfe", this);
    Command5 = new QPushButton("&OK", this);
    Command6 = new QPushButton("&Abbruch", this);
    auto* kopieren = new QHBoxLayout;
    for (QPushButton* b : {Command2, Command3, Command4}) kopieren->addWidget(b);
    kopieren->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addWidget(Command1);
    unten->addStretch();
    unten->addWidget(Command5);
    unten->addWidget(Command6);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addWidget(new QLabel("In allen Wertpapieren verwendbare Formelliste", this));
    layout->addWidget(List1, 1);
    layout->addLayout(kopieren);
    layout->addLayout(unten);
    resize(820, 620);

    // A click in the list allows only the copy into a formula line; a focused field switches the
    // two buttons round. FormelAktiv is not touched, so the target line is still known.
    connect(List1, &QListWidget::itemClicked, this, [this] {
        Command2->setEnabled(true);
        Command3->setEnabled(false);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { AusListe(); });
    connect(Command3, &QPushButton::clicked, this, [this] { InListe(); });
    connect(Command4, &QPushButton::clicked, this, [this] { ZeileLoeschen(); });
    connect(Command1, &QPushButton::clicked, this, [] { Hilfe(18); });
    connect(Command5, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(Command6, &QPushButton::clicked, this, &QDialog::close);

    core::Quiet([this] { Initskin(); });
    // Remembered once, so OK writes to the window the editor was opened for even if another chart
    // becomes active meanwhile. An index outside 0..kChartFensterMax falls back to 0, which keeps
    // the array accesses in range.
    fenster_ = AktChart[0] >= 0 && AktChart[0] <= kChartFensterMax ? AktChart[0] : 0;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(fenster_)];
    setWindowTitle(ufQ("Eingabe der USER-Formeln für " + c.Name));
    for (int i = 1; i <= 12; ++i) {
        Text1[i]->setText(ufQ(ChartFormelText[static_cast<std::size_t>(fenster_)][static_cast<std::size_t>(i)]));
        Text2[i]->setText(ufQ(ChartFormelName[static_cast<std::size_t>(fenster_)][static_cast<std::size_t>(i)]));
    }
    core::Quiet([this] {
        std::vector<std::string> eintraege;
        core::Lesebericht l(formulas::UserFormelDatei(Basispfad), formulas::kUserFormelGrenze);
        formulas::LadeUserFormeln(eintraege, 0, l);
        LeseberichtMelden(l, "USER-Formeln", LeseFolge::ZeilenUebergangen);
        for (const std::string& e : eintraege) List1->addItem(ufQ(e));
    });
    // The blank last row is a free place for a new entry. Copied into a formula line, it empties
    // that line.
    List1->addItem(QString());
}

void user::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(this);
}

bool user::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        for (int i = 1; i <= 12; ++i) {
            if (o == Text1[i]) FormelFokus(i);
            else if (o == Text2[i]) TitelFokus(i);
        }
    }
    // The focus event is only observed here, not consumed, because the field itself still has to
    // handle it.
    return QDialog::eventFilter(o, e);
}

void user::FormelFokus(int i)
{
    // Clears the label of the former line, so it must run while FormelAktiv still holds the old
    // number. The range test covers the 0 from before the first focus: Label3[0] is a null
    // pointer.
    if (FormelAktiv >= 1 && FormelAktiv <= 12) Label3[FormelAktiv]->clear();
    FormelAktiv = static_cast<int16_t>(i);
    Label3[i]->setText(">");
    Command3->setEnabled(true);
    Command2->setEnabled(false);
}

void user::TitelFokus(int i)
{
    FormelAktiv = static_cast<int16_t>(i);
    Command3->setEnabled(true);
    Command2->setEnabled(false);
}

// Splits the chosen entry at its first separator: "A+B", separator, "Summe" gives the formula A+B
// and the title Summe, and a further separator would stay in the title. An entry without one is
// all formula, and the title is cleared so that the old one does not stand beside the new formula.
void user::AusListe()
{
    // Needs both a chosen row and a line that has had the focus; if either is missing, nothing
    // changes.
    if (List1->currentRow() < 0 || FormelAktiv < 1 || FormelAktiv > 12) return;
    const std::string eintrag = ufS(List1->currentItem()->text());
    const auto tab = eintrag.find(TabZeichen);
    if (tab == std::string::npos) {
        Text1[FormelAktiv]->setText(ufQ(eintrag));
        Text2[FormelAktiv]->clear();
    } else {
        Text1[FormelAktiv]->setText(ufQ(eintrag.substr(0, tab)));
        Text2[FormelAktiv]->setText(ufQ(eintrag.substr(tab + TabZeichen.size())));
    }
}

// Joins formula and title with the same separator that AusListe splits at. With row 3 chosen, that
// row is overwritten; with no row chosen, the text goes to the end.
void user::InListe()
{
    if (FormelAktiv < 1 || FormelAktiv > 12) return;
    const QString neu = Text1[FormelAktiv]->text() + ufQ(TabZeichen) + Text2[FormelAktiv]->text();
    const int gewaehlt = List1->currentRow();
    if (gewaehlt > 0) {
        List1->item(gewaehlt)->setText(neu);
        return;
    }
    const int letzter = List1->count() - 1;
    // The blank last row gives way to the new entry: a, b, blank plus c becomes a, b, c. takeItem
    // only detaches the item from the list, so it must be deleted here.
    if (letzter >= 0 && List1->item(letzter)->text().isEmpty()) delete List1->takeItem(letzter);
    List1->addItem(neu);
}

// Removes the row on screen only; the file follows when Uebernehmen saves the remaining rows. With
// no row chosen currentRow is -1 and nothing happens.
void user::ZeileLoeschen()
{
    const int gewaehlt = List1->currentRow();
    if (gewaehlt >= 0) delete List1->takeItem(gewaehlt);
}

// Keeps a fixed order: test all texts, then fill the chart's arrays, then write the file. A double
// quote in any field or row thus stops it before anything has been stored.
bool user::Uebernehmen()
{
    std::vector<std::string> eintraege;
    bool anfuehrung = false;
    for (int i = 1; i <= 12; ++i)
        anfuehrung = anfuehrung || Text1[i]->text().contains('"') || Text2[i]->text().contains('"');
    for (int i = 0; i < List1->count(); ++i) {
        // The rows are gathered in the same pass that tests them; blank rows are handed on too.
        eintraege.push_back(ufS(List1->item(i)->text()));
        anfuehrung = anfuehrung || List1->item(i)->text().contains('"');
    }
    if (anfuehrung) {
        Hinweis("Formeln und Titel dürfen keine Anführungszeichen enthalten!", 0);
        return false;
    }
    for (int i = 1; i <= 12; ++i) {
        ChartFormelText[static_cast<std::size_t>(fenster_)][static_cast<std::size_t>(i)] = ufS(Text1[i]->text());
        ChartFormelName[static_cast<std::size_t>(fenster_)][static_cast<std::size_t>(i)] = ufS(Text2[i]->text());
    }
    // Set before the file is written, so after a failed write the chart already has its new
    // formulas and the flag is up, although the window stays open.
    UserFormelnGeaendert = 1;
    // A library that could not be written is named by the writer's notice; the window stays
    // open with the list as edited, so the change is not lost with it.
    const core::fs::WriteWatch schreiben;
    // The watch above has to exist before this step starts, since Failed() is asked about the
    // write made here.
    core::StepWith([](const core::RuntimeError& r) { return "F:user SpeichereUserFormeln " + r.text(); },
                   [&] { formulas::SpeichereUserFormeln(eintraege, 0, formulas::UserFormelDatei(Basispfad)); });
    if (schreiben.Failed()) return false;
    close();
    return true;
}

void ZeigeUserFormeln()
{
    // The range is tested first, so ChartFenster is not indexed with a value outside it. Window 0,
    // which the constructor would accept, is refused here, as is a window without a security.
    if (AktChart[0] < 1 || AktChart[0] > kChartFensterMax || ChartFenster[static_cast<std::size_t>(AktChart[0])].WP < 1) {
        Hinweis("Bitte zuerst einen Chart anwählen!", 0);
        return;
    }
    // Owned by the main window, as the chart settings dialog: it stays in front of the quote
    // list, which comes up above the main window each time that is clicked.
    auto* f = new user(DialogHauptfenster());
    ZentriereBeimLaden(f);
    f->show();
}

}  // namespace tix

/*
 * Edits the colours of the display elements, with the rules in FarbwahlLogik and the table of
 * coloured cells in farbwahl2. On each show the dialog builds a new FarbwahlLogik for the active
 * chart window, or for none. A colour change goes straight into the global tables, so there is
 * nothing to undo on closing. Loading a palette redraws the charts at once; single colour changes
 * wait for closing, which also passes them on to windows with the same palette name and writes the
 * palette file.
 */
#include "addons/dialogs/colour_settings.h"

#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_windows.h"
#include "core/farbwahl2.h"
#include "core/form_instance.h"
#include "core/form_placement.h"
#include "core/input_boxes.h"
#include "core/main_window_face.h"
#include "core/runtime/error_step.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cctype>

namespace tix {
namespace {

// Rows per column: elements fill the table downwards, so 99 of them take three full columns (84)
// and 15 rows of the fourth.
constexpr int fwZeilen = 28;

// Returns a reference, so assigning to the result renames the palette in the chart record itself.
std::string& paletteVon(int16_t w) { return ChartFenster[static_cast<std::size_t>(w)].Palette; }

// The window's palette name as it names the file: trimmed, upper case.
std::string dateiName(int16_t w)
{
    // Stored names are filled with blanks to eight characters. Trimming and upper case make "red"
    // and "RED     " the same palette when names are compared.
    std::string n = core::RTrim(paletteVon(w));
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n;
}

}  // namespace

// A number outside 1 to kChartFensterMax becomes 0, so the other methods only need to test for 0
// before indexing by window.
FarbwahlLogik::FarbwahlLogik(int16_t fenster) : fenster_(fenster >= 1 && fenster <= kChartFensterMax ? fenster : 0) {}

// The element is not checked here, so callers must pass one that exists in the tables; the dialog
// stays within 1 and the number of names.
int32_t FarbwahlLogik::Farbe(int e) const
{
    return fenster_ != 0 ? Paletten[static_cast<std::size_t>(fenster_)][static_cast<std::size_t>(e)] : Farbtabelle[e];
}

void FarbwahlLogik::SetzeFarbe(int e, int32_t farbe)
{
    if (e < 1 || e >= kPalettenEintraege) return;
    // The colour table is written in either case, so a later view without a chart window shows
    // this colour too.
    Farbtabelle[e] = farbe;
    if (fenster_ != 0) Paletten[static_cast<std::size_t>(fenster_)][static_cast<std::size_t>(e)] = farbe;
}

bool FarbwahlLogik::PaletteSpeichernAls()
{
    if (fenster_ == 0) return false;
    std::string name = core::RTrim(EingabeBox("Wie soll die Palette heißen (( Buchstaben))", "Farbeinstellungen",
                                              core::RTrim(paletteVon(fenster_))));
    if (name.empty()) return false;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Exactly eight characters are stored: "ABC" gets five blanks, and "LONGPALETTE" is cut to
    // "LONGPALE". The file name is then taken from the stored form, so file and chart record
    // agree.
    paletteVon(fenster_) = (name + "        ").substr(0, 8);
    palette_schreiben(dateiName(fenster_), fenster_);
    return true;
}

bool FarbwahlLogik::NeuePaletteLaden()
{
    // palette_waehlen is not called without a window, and when it returns false the charts are not
    // redrawn.
    if (fenster_ == 0 || !palette_waehlen(fenster_)) return false;
    alle_charts_auffrischen();
    return true;
}

bool FarbwahlLogik::PaletteFuerAlleLaden()
{
    if (fenster_ == 0 || !palette_waehlen(fenster_)) return false;
    const auto& quelle = Paletten[static_cast<std::size_t>(fenster_)];
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        // The window that supplies the palette already has it and is left out of the copying.
        if (w == fenster_) continue;
        // The name must be copied before dateiName(w) is asked for, or the colours would be
        // written under the window's former palette name.
        paletteVon(w) = paletteVon(fenster_);
        Paletten[static_cast<std::size_t>(w)] = quelle;
        palette_schreiben(dateiName(w), w);
    }
    alle_charts_auffrischen();
    return true;
}

void FarbwahlLogik::Schliessen()
{
    if (fenster_ == 0) return;
    // A window without a palette name shares its colours with no other and has no file.
    if (const std::string name = dateiName(fenster_); !name.empty()) {
        // If windows 2 and 5 both use RED and 2 was edited, 5 takes over the colours of 2. Without
        // this, two windows with one palette name would show different colours.
        for (int16_t w = 1; w <= kChartFensterMax; ++w)
            if (w != fenster_ && dateiName(w) == name)
                Paletten[static_cast<std::size_t>(w)] = Paletten[static_cast<std::size_t>(fenster_)];
        palette_schreiben(name, fenster_);
    }
    alle_charts_auffrischen();
}

farbwahl2::farbwahl2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("farbwahl2"));
    setWindowTitle(QStringLiteral("Farbeinstellungen"));
    auto* layout = new QVBoxLayout(this);
    Liste = new QTableWidget(fwZeilen, 4, this);
    Liste->horizontalHeader()->hide();
    Liste->verticalHeader()->hide();
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    // Element 0 is not listed. Element 30 goes to (30 - 1) % 28 = row 1 and (30 - 1) / 28 = column
    // 1.
    for (int e = 1; e < static_cast<int>(FarbNamen().size()); ++e)
        Liste->setItem((e - 1) % fwZeilen, (e - 1) / fwZeilen,
                       new QTableWidgetItem(QString::fromStdString(FarbNamen()[static_cast<std::size_t>(e)])));
    // The cells must exist by now because the colours are set as icons on them. Here logik_ still
    // has no window, so the colour table is shown until showEvent runs.
    zeigeAlle();
    Liste->resizeColumnsToContents();
    layout->addWidget(Liste);
    auto* knoepfe = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&Ändern"), this);
    Command3 = new QPushButton(QStringLiteral("&Palette speichern als..."), this);
    Command4 = new QPushButton(QStringLiteral("&Neue Palette laden"), this);
    Command5 = new QPushButton(QStringLiteral("& ... laden für ALLE Charts"), this);
    Command2 = new QPushButton(QStringLiteral("&OK"), this);
    for (QPushButton* k : {Command1, Command3, Command4, Command5, Command2}) knoepfe->addWidget(k);
    layout->addLayout(knoepfe);
    connect(Command1, &QPushButton::clicked, this, [this] { Aendern(Gewaehlt()); });
    connect(Liste, &QTableWidget::cellDoubleClicked, this, [this] { Aendern(Gewaehlt()); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    // Takes the method to run as a member pointer, so the three palette buttons share one error
    // step and repaint only after success. The slots capture it by value because this local is
    // gone when a button is clicked.
    const auto palette = [this](bool (FarbwahlLogik::*schritt)()) {
        core::Step("farbwahl2 ", [&] {
            if ((logik_.*schritt)()) zeigeAlle();
        });
    };
    connect(Command3, &QPushButton::clicked, this, [=] { palette(&FarbwahlLogik::PaletteSpeichernAls); });
    connect(Command4, &QPushButton::clicked, this, [=] { palette(&FarbwahlLogik::NeuePaletteLaden); });
    connect(Command5, &QPushButton::clicked, this, [=] { palette(&FarbwahlLogik::PaletteFuerAlleLaden); });
    resize(900, 640);
}

void farbwahl2::showEvent(QShowEvent* e)
{
    // The window edits the palette of the chart that is active when it opens.
    logik_ = FarbwahlLogik(AktChart[0]);
    // Saving and loading palettes need a chart window; changing a colour does not.
    for (QPushButton* k : {Command3, Command4, Command5}) k->setEnabled(logik_.Fenster() != 0);
    zeigeAlle();
    QDialog::showEvent(e);
}

// OK, Escape and the window's close button all end up here, so there is no way to close the dialog
// that discards changes.
void farbwahl2::done(int ergebnis)
{
    core::Step("farbwahl2 ", [&] { logik_.Schliessen(); });
    QDialog::done(ergebnis);
}

int farbwahl2::Gewaehlt() const
{
    const int r = Liste->currentRow(), c = Liste->currentColumn();
    if (r < 0 || c < 0) return 0;
    // The reverse of the placement in the constructor: row 1 of column 1 gives 28 + 1 + 1 = 30.
    // Cells behind the last name yield 0, which Aendern ignores.
    const int e = c * fwZeilen + r + 1;
    return e < static_cast<int>(FarbNamen().size()) ? e : 0;
}

void farbwahl2::zeigeEintrag(int e)
{
    QPixmap p(16, 16);
    p.fill(FarbQt(logik_.Farbe(e)));
    Liste->item((e - 1) % fwZeilen, (e - 1) / fwZeilen)->setIcon(QIcon(p));
}

void farbwahl2::zeigeAlle()
{
    for (int e = 1; e < static_cast<int>(FarbNamen().size()); ++e) zeigeEintrag(e);
}

void farbwahl2::Aendern(int e)
{
    if (e < 1 || e >= static_cast<int>(FarbNamen().size())) return;
    const int32_t vorher = logik_.Farbe(e);
    int32_t farbe = vorher;
    FarbWahl(farbe);
    // An unchanged colour means there is nothing to store, whether the choice was cancelled or the
    // same colour picked.
    if (farbe == vorher) return;
    logik_.SetzeFarbe(e, farbe);
    zeigeEintrag(e);
}

void ZeigeFarbwahl2()
{
    QPointer<farbwahl2>& f = FormInstanz<farbwahl2>();
    // Closing only hides this dialog, so the same one is shown again, and showEvent brings it up
    // to date. The pointer turns null by itself if the dialog is destroyed.
    if (!f) {
        f = new farbwahl2(HauptfensterWidget());
        // Kept above the main window as the quote list is.
        UeberHauptfenster(f);
    }
    Showup(f);
}

}  // namespace tix

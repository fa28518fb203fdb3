/*
 * Applies fonts to controls and fits grids and their scroll bars to them, cleans lists, selects a
 * printer, spreads an option among related securities and ends a running Abruf through a hook. The
 * last chosen font, the printer name and the stop state are globals shared with the rest of the
 * program; ResetWindowHelpers puts them back to their start values. GitterAnpassen builds on
 * SetzeFont, GitterLayout and GitterScrollMax, in that order, because the row height is known only
 * once the font is set.
 */
#include "core/window_helpers.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace tix {

SchriftSatz SchriftWahl;
int16_t AbrufStopArt = 0;
// Non-zero while A_B_S runs; it keeps a second call out.
int16_t A_B_S_Laeuft = 0;
std::string DruckerName;
std::function<void()> X_AbrufBeenden;

namespace {
// Turns Qt's pixels into twips, so that the heights given to GitterLayout share one unit.
constexpr int kHelperTwips = 15;

// Works on a copy of the control's font, so attributes other than family, weight and size are
// kept. The size must be above 0, which SetzeFont checks.
QFont helperFont(QFont f, const SchriftSatz& s)
{
    f.setFamily(QString::fromStdString(s.Name));
    f.setBold(s.Fett != 0);
    f.setPointSizeF(s.Groesse);
    return f;
}
}  // namespace

ListenLayoutSatz GitterLayout(int32_t gitterHoehe, int32_t kopfHoehe, int32_t zeilenHoehe, int16_t zeilen)
{
    ListenLayoutSatz l;
    l.ZeilenGesamt = zeilen;
    l.Zeilenhoehe = static_cast<float>(zeilenHoehe);
    // Adding 0.99 counts a partly visible row as visible. Height 4500, header 300 and rows of 240
    // give 17.5, then 18.49, so 18 rows. A row height of 0 avoids the division and gives 1, which
    // is also the minimum.
    const double sichtbar = zeilenHoehe > 0 ? std::floor((gitterHoehe - kopfHoehe) / double(zeilenHoehe) + 0.99) : 1;
    l.ZeilenSichtbar = static_cast<int16_t>(std::max(1.0, sichtbar));
    l.ErsteZeile = 1;
    l.ZeilenGezeigt = std::min(l.ZeilenGesamt, l.ZeilenSichtbar);
    return l;
}

int16_t GitterScrollMax(const ListenLayoutSatz& l)
{
    // The highest first row that still fills the grid: 40 rows with 18 visible give 23, so rows 23
    // to 40 show. When all rows fit, it is 1 and there is nothing to scroll.
    return static_cast<int16_t>(std::max(1, l.ZeilenGesamt - l.ZeilenSichtbar + 1));
}

void GitterAnpassen(QTableWidget* MF, QScrollBar* VScroll1, ListenLayoutSatz& layout, int16_t zeilen,
                    const SchriftSatz& schrift)
{
    if (!MF) return;
    const int spalten = MF->columnCount();
    // The column widths are saved before the font changes and put back afterwards, so the user's
    // layout survives it.
    std::vector<int> breiten;
    for (int c = 0; c < spalten; ++c) breiten.push_back(MF->columnWidth(c));
    SetzeFont(MF, schrift, 0);
    MF->setColumnCount(spalten);
    for (int c = 0; c < spalten; ++c) MF->setColumnWidth(c, breiten[static_cast<std::size_t>(c)]);
    const int kopf = MF->horizontalHeader()->isVisible() ? MF->horizontalHeader()->height() : 0;
    // The second row serves as the sample for all rows; a grid with fewer than two uses the
    // default height.
    const int zeile = MF->rowCount() > 1 ? MF->rowHeight(1) : MF->verticalHeader()->defaultSectionSize();
    layout = GitterLayout(MF->height() * kHelperTwips, kopf * kHelperTwips, zeile * kHelperTwips, zeilen);
    if (VScroll1) {
        VScroll1->setMaximum(GitterScrollMax(layout));
        VScroll1->setPageStep(2);
        VScroll1->setSingleStep(1);
    }
}

std::string OhneTrenner(const std::string& text)
{
    // substr throws when the start lies beyond the end, so a short text yields an empty piece
    // instead. "12.05.2024" becomes "12" + "05" + "24", the same as "12.05.24".
    auto mitte = [&text](std::size_t pos, std::size_t len) { return pos < text.size() ? text.substr(pos, len) : ""; };
    const std::string rechts = text.size() > 2 ? text.substr(text.size() - 2) : text;
    return mitte(0, 2) + mitte(3, 2) + rechts;
}

void SetzeFont(QWidget* control, const SchriftSatz& schrift, int16_t eltern)
{
    // A size of 0 or less counts as no font chosen and leaves the control as it is. With eltern
    // set, the font goes to the control's whole window.
    if (!control || schrift.Groesse <= 0) return;
    QWidget* ziel = eltern ? control->window() : control;
    ziel->setFont(helperFont(ziel->font(), schrift));
}

void FontWahl(QWidget* objekt, QWidget* objekt2, SchriftSatz& ergebnis, int16_t festeBreite)
{
    if (!objekt) return;
    const QFont start = objekt->font();
    // Filled with the present font first, so that after a cancelled dialog, or without a widget
    // application, both controls and ergebnis still get a valid choice. Bold is stored as -1.
    SchriftWahl = {start.family().toStdString(), static_cast<int16_t>(start.bold() ? -1 : 0),
                   static_cast<float>(start.pointSizeF())};
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, start, objekt, QString(),
                                             festeBreite ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions());
        if (ok)
            SchriftWahl = {f.family().toStdString(), static_cast<int16_t>(f.bold() ? -1 : 0),
                           static_cast<float>(f.pointSizeF())};
    }
    SetzeFont(objekt, SchriftWahl, 0);
    SetzeFont(objekt2, SchriftWahl, 0);
    ergebnis = SchriftWahl;
}

std::vector<std::string> InstallierteDrucker()
{
    std::vector<std::string> out;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
    return out;
}

void SetzeDrucker(const std::string& name)
{
    const std::string gesucht = core::Cp1252Upper(name);
    // No printer has an empty device name; the print plugin that lists them is dear to load.
    const std::vector<std::string> drucker = gesucht.empty() ? std::vector<std::string>{} : InstallierteDrucker();
    for (const std::string& d : drucker) {
        if (core::Cp1252Upper(d) != gesucht) continue;
        // Takes the installed spelling, not the caller's, as the comparison ignores case. An
        // unknown name leaves DruckerName unchanged.
        DruckerName = d;
        Padd2("Drucker auf " + name + " eingestellt");
        return;
    }
    Padd2("Drucker " + name + " unbekannt");
}

void ListeEntferne(QListWidget& liste, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    // Runs backwards so that a removal does not shift rows still to be tested. takeItem hands the
    // item over to the caller, hence the delete.
    for (int i = liste.count() - 1; i >= 0; --i)
        if (liste.item(i)->text().contains(t, Qt::CaseSensitive)) delete liste.takeItem(i);
}

void ListeEntferne(QComboBox& liste, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    for (int i = liste.count() - 1; i >= 0; --i)
        if (liste.itemText(i).contains(t, Qt::CaseSensitive)) liste.removeItem(i);
}

void ListBreite(QListWidget& liste, int32_t breite)
{
    liste.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The range is the part that does not fit: breite 500 in a 300 wide view gives 0 to 200, and a
    // narrower content gives 0.
    liste.horizontalScrollBar()->setRange(0, std::max(0, breite - liste.viewport()->width()));
}

// Copies the state of the maske bits from security s to all others with the same BisAlias,
// ignoring its sign, so 7 and -7 belong together. Index 0 is not a security. Returns how many
// really changed.
int32_t EigenschaftAlle(std::vector<SchwesterWP>& wps, int32_t maske, int16_t s,
                        const std::function<void(int16_t)>& schreib)
{
    if (s < 1 || s >= static_cast<int16_t>(wps.size())) return 0;
    const int alias = std::abs(static_cast<int>(wps[static_cast<std::size_t>(s)].BisAlias));
    // Securities without a b.i.s ticker (BisAlias 0) have no sisters.
    if (alias == 0) return 0;
    // With several bits in maske, one that is set in s is enough to set them all in the sisters.
    const bool setzen = (wps[static_cast<std::size_t>(s)].Optionen & maske) != 0;
    int32_t zahl = 0;
    std::string liste;
    for (int16_t k = 1; k < static_cast<int16_t>(wps.size()); ++k) {
        SchwesterWP& wp = wps[static_cast<std::size_t>(k)];
        if (k == s || std::abs(static_cast<int>(wp.BisAlias)) != alias) continue;
        const int32_t vorher = wp.Optionen;
        wp.Optionen = setzen ? (vorher | maske) : (vorher & ~maske);
        if (wp.Optionen != vorher) {
            ++zahl;
            liste += core::StrTrim(zahl) + "=" + QString::fromStdString(pad_rechts(wp.Bezeichnung, 20)).left(20).toStdString() + " ";
        }
        // Called for each sister, even one whose options were already right and which is not
        // counted.
        if (schreib) schreib(k);
        Padd2("mit geändert " + wp.Bezeichnung);
    }
    if (zahl > 0)
        HinweisZeit("Die Eigenschaft wurde bei" + core::Str(zahl) + " Wertpapieren ebenfalls geändert!" + CRLF +
                        liste,
                    5000);
    return zahl;
}

void A_B_S()
{
    // The hook may lead back here, for example by processing events; the second call then only
    // logs and returns.
    if (A_B_S_Laeuft) {
        Padd2("A_B_S working");
        return;
    }
    A_B_S_Laeuft = 1;
    MausWarten();
    Padd2("->m5_2 Abr.Beenden");
    // Set before the hook runs, so that the hook can already read it; it stays at 2 afterwards.
    AbrufStopArt = 2;
    if (X_AbrufBeenden) X_AbrufBeenden();
    MausNormal();
    A_B_S_Laeuft = 0;
    Padd2("A_B_S exit");
}

void ResetWindowHelpers()
{
    SchriftWahl = {};
    AbrufStopArt = 0;
    A_B_S_Laeuft = 0;
    DruckerName.clear();
    // The hook is dropped too and must be assigned again before A_B_S can end anything.
    X_AbrufBeenden = {};
}

}  // namespace tix

/*
 * Builds the tab-separated row texts of the main quote list and the user window, and lets the user
 * choose their columns. A column setup is a string of two-digit codes; liste_zeichnen walks it and
 * fills one cell per code, while liste_auffrischen renews a single row and liste_neu_aufbauen a
 * whole list. Index 0 of the setups and hooks means the main list, index 1 the user window. Texts
 * are stored first and the hooks then draw from them, so a row's text must be current before its
 * hook is called.
 */
#include "charts/windows/quote_list_rows.h"

#include "charts/chart_record.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/form_placement.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "core/main_window_face.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace tix {

// Element 1 belongs to the main list and 2 to the user window; 0 makes the next liste_neu_aufbauen
// build the rows again.
std::array<int16_t, 3> ListeAufgebaut{};
// Single rows of the main list are renewed only while element 1 is nonzero and element 0 is zero.
std::array<int16_t, 2> ListenZustand{};
const std::string KursfensterLayout = "mainedit.dat";
// While nonzero, liste_auffrischen still renews the row texts but does not ask for them to be
// drawn.
int16_t ListenUpdateSperre = 0;

namespace spalten_dialog_hooks {
std::function<void(QDialog&, QListWidget&)> Bedienen;
}

namespace listen_hooks {
std::function<void(int16_t)> ListFuellen;
std::function<void(int16_t, int16_t)> ListZeichne;
std::function<void(int16_t)> spalten_einpassen;
std::function<void(int16_t)> init;
std::function<bool(int16_t, int16_t)> ZeileSichtbar;
std::function<void(const std::string&)> UserfensterTitel;
}  // namespace listen_hooks

namespace {

// The column dialog's hand-off file: one line of two-digit column codes, at most a setup line.
std::optional<std::string> layoutZeile()
{
    core::Lesebericht l(KursfensterLayout, 1024 + 2, core::Lesebericht::Einteilung::Zeilen);
    std::string zeile;
    // Without a usable line the callers go on without it: kursfenster_einstellen keeps its present
    // columns, and the dialog starts with nothing ticked.
    const bool da = l.Zeile(zeile) && l.Genommen();
    LeseberichtMelden(l, "Spalten des Kursfensters", LeseFolge::WerteErsetzt);
    if (!da) return std::nullopt;
    return zeile;
}

// Lists the chart windows that show this security in this interval, for example "2/5" for windows
// 2 and 5, or nothing if there is none.
std::string chartZelle(int16_t wp, int16_t intervall)
{
    std::string z;
    for (int16_t n = 1; n <= kChartFensterMax; ++n) {
        const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
        if (ChartWP[static_cast<std::size_t>(n)] != wp || c.Intervall != intervall) continue;
        if (!z.empty()) z += "/";
        z += IStr(n);
    }
    return z;
}

std::string ordnerZelle(int16_t wp)
{
    // A folder directly below the working folder or the base path is shortened to its own name;
    // any other keeps its full path. The base path is compared with a slash added, so it has to
    // end in one to match.
    const std::string o = OrdnerVonWP(wp);
    const std::size_t t = o.find_last_of("/\\");
    if (t == std::string::npos) return o;
    const std::string vorn = o.substr(0, t);
    if (vorn == Arbeitsordner || vorn + "/" == Basispfad) return o.substr(t + 1);
    return o;
}

// Sends the price through its printed text and back, which drops whatever digits core::Str does
// not print.
float ueberText(float v) { return static_cast<float>(core::Val(core::Str(v))); }

float aenderung(float letzter, float vortag)
{
    // A price of 0 counts as missing, so the change is 0 instead of the whole other price.
    if (letzter == 0 || vortag == 0) return 0;
    // Rounds to four decimals with ties going to the even digit: 1.03125 against 1 gives 312.5,
    // then 312, and so 0.0312.
    return static_cast<float>(core::RoundHalfEven((ueberText(letzter) - ueberText(vortag)) * 10000.0) / 10000.0);
}

// Bounds-checked access for the tables indexed by security or row: null for a negative or too
// large index. The pointer is good only until the vector next changes its size.
template <typename V>
const typename V::value_type* zeileVon(const V& v, int16_t i)
{
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

// Text of one cell for column code c. Codes 27 to 35 each show one bit of Optionen by its value,
// so code 30 gives 8 or 0, the bit that listen_preis tests. Codes without a case, such as 40 to
// 44, give "-".
std::string zelle(int16_t c, int16_t wp, const WPSatz& w, const KurszeileSatz& z, int16_t us)
{
    const int16_t bisAlias = static_cast<std::size_t>(wp) < BisAlias.size() ? BisAlias[static_cast<std::size_t>(wp)] : int16_t(0);
    switch (c) {
    case 1: return core::Trim(w.Ticker);
    case 2: return core::Trim(w.Bezeichnung);
    case 3: return core::Trim(w.BisTicker);
    case 4: return ordnerZelle(wp);
    case 5: return listen_preis(z.Last, us, wp);
    case 6: return listen_preis(aenderung(z.Last, w.Vortagsclose), us, wp);
    case 7: return core::Str(z.GleichVol);
    case 8: return core::Str(z.GVol);
    case 9: return listen_preis(z.Bid, us, wp);
    case 10: return core::Str(z.BidVol);
    case 11: return listen_preis(z.Ask, us, wp);
    case 12: return core::Str(z.AskVol);
    case 13: {
        std::string t;
        for (int16_t v = 1; v <= 3; ++v) {
            // The three interval lengths in whole minutes, joined like "1/5/60"; a security beyond
            // the table's end shows 0.
            const auto& tab = IntervallTabelle[static_cast<std::size_t>(v)];
            const float m = static_cast<std::size_t>(wp) < tab.size() ? tab[static_cast<std::size_t>(wp)].IntervallMinuten : 0.0f;
            t += (v > 1 ? "/" : "") + IStr(core::CInt(m));
        }
        return t;
    }
    case 14: {
        // Change in percent of the previous close: 110 against 100 gives 10. The test for 0 also
        // keeps the division from having a zero divisor.
        const float v = z.Last == 0 || w.Vortagsclose == 0 ? 0.0f : (z.Last - w.Vortagsclose) / w.Vortagsclose * 100;
        return Preis2(v, us) + "%" + " ";
    }
    case 15: return core::Str(wp);
    case 16: return core::Str(w.TickKapazitaet);
    case 17: return core::Str(bisAlias) + " " + core::Trim(w.TenforeTicker);
    case 18: return core::Trim(w.TenforeAlias);
    case 19: return z.UpDown;
    case 20: return trend_zaehler(z.UpDown);
    case 21: return core::Trim(w.SatQuoteTicker);
    case 22: return core::Trim(w.LorbaneTicker);
    case 23: return core::Str(z.Open);
    case 24: return core::Str(z.High);
    case 25: return core::Str(z.Low);
    case 26: return core::Str(w.Optionen);
    case 36: return core::Str(bisAlias);
    case 37: return core::Str(w.Zeitzonen.ZAnzahl);
    // The end is start plus duration, so 540 and 510 give the span from minute 540 to minute 1050.
    case 38: return MinutenText(w.StartMinuten) + "-" + MinutenText(static_cast<int16_t>(w.StartMinuten + w.DauerMinuten));
    case 39: return pad_rechts(w.BisTransTicker, 20);
    default:
        if (c >= 27 && c <= 35) return core::Str(static_cast<int32_t>(w.Optionen & (1 << (c - 27))));
        return "-";
    }
}

}  // namespace

std::string SpaltenKopf(int16_t c)
{
    const ListenSpalte* sp = SpaltenKatalog(c);
    return sp ? sp->kopf : "";
}

std::vector<int16_t> SpaltenCodes(const std::string& spalten)
{
    std::vector<int16_t> codes;
    // Reads the codes in pairs: "010213" gives 1, 2 and 13. A single character left at the end is
    // read as a code of its own, and values outside 1..44 are dropped.
    for (std::size_t p = 0; p + 1 < spalten.size() + 1 && p < spalten.size(); p += 2) {
        const int16_t c = static_cast<int16_t>(core::Val(spalten.substr(p, 2)));
        if (c >= 1 && c <= 44) codes.push_back(c);
    }
    return codes;
}

std::string listen_preis(float wert, int16_t us, int16_t wp)
{
    const WPSatz* w = zeileVon(WPTabelle, wp);
    // Securities with this bit are written by Zahl4, and the us switch has no effect on them.
    if (w && (w->Optionen & 0x08) != 0) return Zahl4(wert);
    return Preis2(wert, us);
}

void liste_zeichnen(int16_t zeile, int16_t wp, std::vector<std::string>& zeilen, const std::string& spalten)
{
    // Security 0 or one outside the table leaves the stored row text untouched.
    if (wp == 0) return;
    const WPSatz* wz = zeileVon(WPTabelle, wp);
    if (!wz) return;
    const WPSatz& w = *wz;
    const int16_t us = w.Kursumrechnung * US32tel != 0 && Datenquelle == 0 ? 1 : 0;
    // Stands in when the security has no quote row, so the cells are built from default values.
    const KurszeileSatz leer;
    const KurszeileSatz* zp = zeileVon(KurszeilenTabelle, wp);
    const KurszeileSatz& z = zp ? *zp : leer;
    // Every row starts with an empty cell and three chart cells, one per interval 1 to 3, ahead of
    // the configured columns.
    std::string t = "\t" + chartZelle(wp, 1) + "\t" + chartZelle(wp, 2) + "\t" + chartZelle(wp, 3) + "\t";
    // One more column, numbered SpaltenZahl + 1, goes in front of the chosen ones. It is padded to
    // two digits to fit the pairwise reading: 3 + 1 becomes "004" and then "04".
    const std::string vorn = "00" + IStr(static_cast<int16_t>(SpaltenZahl + 1));
    const std::string codes = vorn.substr(vorn.size() - 2) + spalten;
    for (std::size_t p = 0; p < codes.size(); p += 2) {
        const int16_t c = static_cast<int16_t>(core::Val(codes.substr(p, 2)));
        if (c < 1 || c > 44) continue;
        // Rows of the type Extern have no quote cells; only codes 1 to 4 are filled.
        if (c > 4 && w.Art == wpart::Extern) continue;
        core::Quiet([&] { t += zelle(c, wp, w, z, us) + "\t"; });
    }
    if (w.Art == wpart::Extern) {
        const std::string o = OrdnerVonWP(wp);
        // The last character of the folder picks a block of three entries: a folder ending in 2
        // gives g = 1 and so entries 4 to 6. Anything other than 1 to 3 adds no entries.
        const int g = o.empty() ? -1 : static_cast<int>(core::Val(o.substr(o.size() - 1))) - 1;
        if (g >= 0 && g <= 2)
            for (int j = 1; j <= 3; ++j) {
                const auto index = static_cast<std::size_t>(3 * g + j);
                // An index past the table is treated like an empty name and shown as ".frei". For
                // a name of spaces only, the std::min keeps substr at the name's end, where it
                // returns an empty text instead of throwing.
                const std::string name = index < OrdnerWertpapiere.size() ? OrdnerWertpapiere[index].Name : std::string(1, '\0');
                if (name.empty() || name[0] == '\0') t += core::Str(int16_t(j)) + pad_rechts(".frei ", 17);
                else t += core::Str(int16_t(j)) + pad_rechts("." + name.substr(std::min(name.size(), name.find_first_not_of(' '))), 17);
            }
    }
    // Takes off the tab behind the last cell, which would otherwise start another, empty column.
    if (!t.empty()) t.pop_back();
    if (zeile >= 0) {
        // Rows may arrive in any order; the vector grows to reach the row, leaving empty texts in
        // between.
        if (zeilen.size() <= static_cast<std::size_t>(zeile)) zeilen.resize(static_cast<std::size_t>(zeile) + 1);
        zeilen[static_cast<std::size_t>(zeile)] = t;
    }
}

// welche is a bit mask: 1 for the main list, 2 for the user window, 3 for both. A security whose
// row is below 1 is not in that list and is skipped.
void liste_auffrischen(int16_t wp, int16_t welche)
{
    core::Quiet([&] {
        if ((welche & 1) && KursfensterZu == 0 && ListenZustand[1] != 0 && ListenZustand[0] == 0) {
            const int16_t* r = zeileVon(ListenReihenfolge, wp);
            // Rows out of view are skipped in the main list, and without the hook each row counts
            // as visible. The user window has no such test.
            if (r && *r >= 1 && (!listen_hooks::ZeileSichtbar || listen_hooks::ZeileSichtbar(0, *r))) {
                liste_zeichnen(*r, wp, Zeilentexte, ListenSpalten[0]);
                if (ListenUpdateSperre == 0 && listen_hooks::ListZeichne) listen_hooks::ListZeichne(0, *r);
            }
        }
        if ((welche & 2) && UserfensterZu == 0) {
            const int16_t* r = zeileVon(UserZeileVonWP, wp);
            if (r && *r >= 1) {
                liste_zeichnen(*r, wp, UserZeilentexte, ListenSpalten[1]);
                if (ListenUpdateSperre == 0 && listen_hooks::ListZeichne) listen_hooks::ListZeichne(1, *r);
            }
        }
    });
}

void liste_neu_aufbauen(int16_t user, int16_t neu)
{
    // While the lists are locked nothing is built or filled, not even when neu is 1.
    if (ListenSperre != 0) return;
    core::Quiet([&] {
        if (user != 0) {
            if (listen_hooks::UserfensterTitel) listen_hooks::UserfensterTitel("Userfenster" + core::Str(AktUserfenster) + " ");
            // The texts are built once and then reused; neu = 1 forces a new build, as is needed
            // after a change of columns. The filling hook runs in both cases.
            if (ListeAufgebaut[2] == 0 || neu == 1) {
                for (int16_t i = 1; i <= UserZeilen; ++i) {
                    const int16_t* wp = zeileVon(UserZeilenWP, i);
                    if (wp) liste_zeichnen(i, *wp, UserZeilentexte, ListenSpalten[1]);
                }
                ListeAufgebaut[2] = 1;
            }
            if (listen_hooks::ListFuellen) listen_hooks::ListFuellen(1);
            // One call serves one list only, so the main list needs a call of its own with user =
            // 0.
            return;
        }
        if (ListeAufgebaut[1] == 0 || neu == 1) {
            for (int16_t i = 1; i <= WPAnzahl[0]; ++i) {
                const int16_t* wp = zeileVon(SortReihenfolge, i);
                if (wp) liste_zeichnen(i, *wp, Zeilentexte, ListenSpalten[0]);
            }
            ListeAufgebaut[1] = 1;
        }
        if (listen_hooks::ListFuellen) listen_hooks::ListFuellen(0);
    });
}

void kursfenster_einstellen(int16_t k)
{
    const std::size_t liste = k == 0 ? 0 : 1;
    // Written before the dialog opens, because the dialog takes its starting choice from this file
    // and leaves its result there. After a cancel the file still holds these columns, so reading
    // it back changes nothing.
    core::Quiet([&] { core::WriteLines(KursfensterLayout, {ListenSpalten[liste]}); });
    ZeigeSpaltenDialog();
    if (core::fs::Exists(KursfensterLayout)) {
        if (const auto wert = layoutZeile()) ListenSpalten[liste] = *wert;
    }
    if (listen_hooks::init) listen_hooks::init(k == 0 ? 0 : 1);
    // New columns alter the text of each row, so the texts are rebuilt even if the list was
    // already marked as built.
    liste_neu_aufbauen(k != 0 ? 1 : 0, 1);
}

void kursfenster_zeigen(int16_t k)
{
    if (listen_hooks::spalten_einpassen) listen_hooks::spalten_einpassen(k == 0 ? 0 : 1);
}

bool ZeigeSpaltenDialog(QWidget* eltern)
{
    std::string zeile;
    if (const auto z = layoutZeile()) zeile = *z;
    QDialog d(eltern);
    d.setWindowTitle(QStringLiteral("Kursfenster einstellen"));
    auto* liste = new QListWidget(&d);
    const std::vector<int16_t> gewaehlt = SpaltenCodes(zeile);
    auto eintrag = [&](int16_t c, bool an) {
        auto* it = new QListWidgetItem(QString::fromStdString(Zwei(c) + "  " + SpaltenKopf(c)), liste);
        // The code travels with the item, so it can be read back after rows have moved without
        // parsing the caption.
        it->setData(Qt::UserRole, c);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    };
    // The chosen columns come first and in their saved order, since the order of the list becomes
    // the order of the columns; the others follow unticked by number.
    for (int16_t c : gewaehlt) eintrag(c, true);
    for (int16_t c = 1; c <= 44; ++c)
        if (std::find(gewaehlt.begin(), gewaehlt.end(), c) == gewaehlt.end()) eintrag(c, false);
    auto* hoch = new QPushButton(QStringLiteral("Nach &oben"), &d);
    auto* runter = new QPushButton(QStringLiteral("Nach &unten"), &d);
    auto verschiebe = [liste](int um) {
        const int r = liste->currentRow();
        // No selected row, or a move past either end, does nothing.
        if (r < 0 || r + um < 0 || r + um >= liste->count()) return;
        // takeItem hands the item over to the caller and insertItem gives it back to the list, so
        // it is moved with its tick and code and not copied.
        QListWidgetItem* it = liste->takeItem(r);
        liste->insertItem(r + um, it);
        liste->setCurrentRow(r + um);
    };
    QObject::connect(hoch, &QPushButton::clicked, &d, [=] { verschiebe(-1); });
    QObject::connect(runter, &QPushButton::clicked, &d, [=] { verschiebe(1); });
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Abbruch"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* seite = new QVBoxLayout;
    seite->addWidget(hoch);
    seite->addWidget(runter);
    seite->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addWidget(liste);
    oben->addLayout(seite);
    auto* layout = new QVBoxLayout(&d);
    layout->addLayout(oben);
    layout->addWidget(knoepfe);
    // A set hook runs in place of exec and has to accept the dialog itself; otherwise the result
    // stays at rejected and the file is not written.
    if (spalten_dialog_hooks::Bedienen) spalten_dialog_hooks::Bedienen(d, *liste);
    else d.exec();
    if (d.result() != QDialog::Accepted) return false;
    // Joins the ticked codes from top to bottom, for example 5, 9 and 11 to "050911". With nothing
    // ticked an empty line is written.
    std::string neu;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked) neu += Zwei(static_cast<int16_t>(liste->item(i)->data(Qt::UserRole).toInt()));
    core::WriteLines(KursfensterLayout, {neu});
    return true;
}

// Returns the lists to their starting state. Clearing the hooks also lets go of whatever their
// functions captured, so they must be set again before lists can be drawn.
void ResetQuoteListRows()
{
    ResetListColumns();
    ListeAufgebaut.fill(0);
    ListenZustand.fill(0);
    listen_hooks::ListFuellen = nullptr;
    listen_hooks::ListZeichne = nullptr;
    listen_hooks::spalten_einpassen = nullptr;
    listen_hooks::init = nullptr;
    listen_hooks::ZeileSichtbar = nullptr;
    listen_hooks::UserfensterTitel = nullptr;
    spalten_dialog_hooks::Bedienen = nullptr;
    ListenUpdateSperre = 0;
}

}  // namespace tix

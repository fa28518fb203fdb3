/*
 * Keeps the module, order and execution tables as rows of ready-made text and colour, which a view
 * reads through the Qt model calls without touching the records. The column set comes from
 * loadcols, which splits it into codes; fuellen then builds the header and rows from those codes,
 * so the columns must be loaded before a fill can show more than the number column and the empty
 * end column. Later, fxupdates redraws marked records row by row through zeichneZeile. Colours
 * take a second path: the grid calls back into Trader, which derives them from the record and
 * writes them with setzeFarbe, so a row must be in the model before it is coloured.
 */
#include "orders/engine/grid_models.h"

#include "orders/engine/engine_access.h"
#include "orders/engine/trader.h"

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/text_helpers.h"

#include <algorithm>

namespace tix {

using namespace tix::engine;

namespace {

constexpr int kCodes = 40;
// Room for column 0 "Nr", the 40 possible codes and the empty end column: 1 + 40 + 1 = 42, indices
// 0 to 41.
constexpr int kBreiten = 42;
// Packed as red + 256 green + 65536 blue: yellow is 255 + 256 * 255 = 65535, orange is 255 + 256 *
// 128 = 33023.
constexpr int32_t kGelb = 65535, kOrange = 33023, kRot = 255, kGruen = 65280, kWeiss = 16777215;

// The position in each header table is the column code, and it must match the case number in that
// grid's zelle. Codes are stored in the column file, so moving an entry would change what a saved
// column shows.
const char* const kModulKoepfe[] = {"",           "ID",           "IDRef",         "AutoC",     "Aktiv",
                                    "=Kon",       "LastOrderTime", "L.Zeit",       "Trade-ID",  "!Kon",
                                    "Status",     "Tvon",         "Tbis",          "TMax",      "TNr",
                                    "Action",     "IstOrder",     "NextOrder",     "OrdNr",     "AutoStop",
                                    "SL1",        "SL2",          "GM1",           "GM2",       "Bemerkung",
                                    "ChildCt",    "Anmerkung",    "Ist-Variante",  "Soll-Variante",
                                    "1.Fill-Zeit", "AGKon",       "ASKon",         "FAProfil"};
const char* const kOrderKoepfe[] = {"",        "BuySell", "Quantity", "OTyp",  "LmtPrice", "AuxPrice", "TIF",
                                    "Typ",     "OrderID", "PermID",   "HMNr",  "MainNr",   "ChildCt",  "SisNr",
                                    "WPRefNr", "Filled",  "Rem",      "Price", "Status",   "Time",     "ToDo",
                                    "Txt1",    "Txt2",    "Erledigt", "Instr", "ToCclTime"};
const char* const kExecKoepfe[] = {"", "OrderNr", "OrderID", "PermID", "Filled", "Price", "WPRef", "Time", "OrderPermID"};

// The table length is taken from the array type, so a longer table needs no change here. Code 0,
// which the empty end column yields, and codes past the table give an empty header.
template <size_t N>
std::string kopfAus(const char* const (&tabelle)[N], int code)
{
    return code >= 1 && code < static_cast<int>(N) ? tabelle[code] : "";
}

// Fields of 8 or 16 bits promote to int32_t and land here. An unsigned 32-bit value would fit both
// overloads equally well and not compile, so it needs a cast first.
std::string zahl(int32_t v) { return core::Str(v); }
std::string zahl(float v) { return core::Str(v); }

std::string tickZeitText(int64_t stempel) { return TickZeit(Stempel32(stempel)); }

std::string autoStopText(int16_t a)
{
    switch (a) {
    case 0: return "-";
    case 1: return "GM";
    case 2: return "SL";
    case 3: return "SL+GM";
    default: return "";
    }
}

std::string modulStatusText(int16_t s)
{
    switch (s) {
    case 0: return "-";
    case 1: return "erteilt";
    case 2: return "permitted";
    case 3: return "filled";
    case 4: return "to cancel";
    case 5: return "cancelled";
    default: return "";
    }
}

std::string orderTypText(uint8_t t)
{
    switch (t) {
    case 1: return "ExRep";
    case 2: return "Main";
    case 3: return "Child";
    case 4: return "M_ToDo";
    case 5: return "C_ToDo";
    default: return "";
    }
}

// Unlike the module status, an unlisted order status is shown as its number, so 0 or 7 stays
// visible in the grid.
std::string orderStatusText(int16_t s)
{
    switch (s) {
    case 1: return "Erteilt";
    case 2: return "Submitted";
    case 3: return "Filled";
    case 4: return "To Cancel";
    case 5: return "Cancelled";
    default: return core::Str(s);
    }
}

}  // namespace

// ---- the common model

GridModell::GridModell(Trader& trader) : t_(trader) { leereSpalten(); }

// A table has no child rows, so Qt expects 0 for a valid parent; the same holds for the columns.
int GridModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int GridModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kopf_.size());
}

// Serves only the stored texts and colours. A row can hold fewer cells than the header has
// columns, as the "?" rows do, so a missing cell reads as empty text and colour -1.
QVariant GridModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(zeilen_.size())) return {};
    const Zeile& z = zeilen_[static_cast<size_t>(index.row())];
    const auto c = static_cast<size_t>(index.column());
    if (role == Qt::DisplayRole)
        return c < z.texte.size() ? QString::fromStdString(z.texte[c]) : QString();
    if (role == FarbRolle) return c < z.farben.size() ? z.farben[c] : -1;
    return {};
}

QVariant GridModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString::fromStdString(kopfText(section));
}

// Leaves a grid with only its empty end column (Spaltenzahl 1) and all widths 0. SpaltenAnzahl is
// not touched. Index 0 of the codes stays unused, hence kCodes + 1 elements.
void GridModell::leereSpalten()
{
    Spaltenliste.clear();
    Spaltencodes.assign(kCodes + 1, std::string());
    Spaltenbreiten.assign(kBreiten, 0);
    Spaltenzahl = 1;
}

void GridModell::teileSpalten()
{
    int16_t n = 0;
    Zerlege(Spaltenliste, Spaltencodes, kCodes, ",", n);
    // The extra 1 is the empty end column: three codes give Spaltenzahl 4. Codes beyond the 40th
    // are dropped, so the highest value is 41.
    Spaltenzahl = static_cast<int16_t>(std::min<int>(n, kCodes) + 1);
}

void GridModell::setzeBreite(int spalte, int16_t twips)
{
    if (spalte >= 0 && spalte < kBreiten) Spaltenbreiten[static_cast<size_t>(spalte)] = twips;
}

// Returns 0 for a column without a code. With 40 codes Spaltenzahl is 41, one past the last
// element of Spaltencodes, so the test against kCodes is what keeps the lookup inside the vector.
int GridModell::code(int spalte) const
{
    if (spalte < 1 || spalte > Spaltenzahl || spalte > kCodes) return 0;
    return static_cast<int>(core::Val(Spaltencodes[static_cast<size_t>(spalte)]));
}

std::string GridModell::kopfText(int spalte) const
{
    return spalte >= 0 && spalte < static_cast<int>(kopf_.size()) ? kopf_[static_cast<size_t>(spalte)] : "";
}

// Searches the current column set, not the header of the last fill. Code 0 would match the first
// column without a code, normally the end column.
int GridModell::spalteVon(int c) const
{
    for (int s = 1; s <= Spaltenzahl; ++s)
        if (code(s) == c) return s;
    return 0;
}

// Produces Spaltenzahl + 1 cells, matching the header that fuellen builds. It only returns the
// row, so the stored rows change when the caller puts it in place.
GridModell::Zeile GridModell::baueZeile(int32_t m) const
{
    Zeile z;
    z.texte.reserve(static_cast<size_t>(Spaltenzahl) + 1);
    z.texte.push_back(core::Str(m));
    for (int s = 1; s <= Spaltenzahl; ++s) {
        // A cell that cannot be built stays empty.
        std::string text;
        // Each cell is guarded on its own: a module pointing to an order number outside the table
        // loses its ChildCt text, while the rest of the row is still built.
        core::IgnoreErrors([&] { text = zelle(m, code(s)); });
        z.texte.push_back(std::move(text));
    }
    // A rebuilt row starts with no colours, so every redraw has to be followed by faerben or the
    // status colours vanish.
    z.farben.assign(z.texte.size(), -1);
    return z;
}

void GridModell::fuellen()
{
    beginResetModel();
    kopf_.assign(1, "Nr");
    for (int s = 1; s <= Spaltenzahl; ++s) kopf_.push_back(kopf(code(s)));
    // The special column positions must be known before any row is coloured, because the colouring
    // looks them up.
    merkeSonderspalten();
    // From here on the count that savecols writes is the real one: "Nr", the codes and the end
    // column, so 32 codes give 34.
    SpaltenAnzahl = static_cast<int16_t>(kopf_.size());
    zeilen_.clear();
    const int32_t n = anzahl();
    zeilen_.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int32_t m = 1; m <= n; ++m) zeilen_.push_back(baueZeile(m));
    endResetModel();
    // Colouring waits until the reset has ended, because setzeFarbe emits dataChanged and needs
    // the rows to be in the model.
    for (int32_t m = 1; m <= n; ++m) faerben(m);
}

// Precondition: row m exists; there is no range check here. The whole row is reported as changed,
// since any of its texts and colours may differ.
void GridModell::setzeZeile(int32_t m, Zeile zeile)
{
    zeilen_[static_cast<size_t>(m - 1)] = std::move(zeile);
    emit dataChanged(index(m - 1, 0), index(m - 1, std::max(0, columnCount() - 1)));
}

// With 3 rows present and m = 6, rows 4 and 5 are added as "?" and record 6 becomes row 6. Each
// insertion is announced to the view separately, so model and view agree on the row count at every
// step.
void GridModell::neueZeile(int32_t m, Zeile zeile)
{
    // Rows the grid never got are filled with "?" so that row m shows record m.
    while (static_cast<int32_t>(zeilen_.size()) < m - 1) {
        t_.warning("Grid Abfang..");
        const int r = static_cast<int>(zeilen_.size());
        beginInsertRows({}, r, r);
        Zeile frage;
        frage.texte.assign(1, "?");
        frage.farben.assign(1, -1);
        zeilen_.push_back(std::move(frage));
        endInsertRows();
    }
    const int r = static_cast<int>(zeilen_.size());
    beginInsertRows({}, r, r);
    zeilen_.push_back(std::move(zeile));
    endInsertRows();
}

// Replaces the row if it exists, otherwise leaves the insertion to neueZeile.
void GridModell::zeichneZeile(int32_t m)
{
    if (m < 1) return;
    Zeile z = baueZeile(m);
    if (m <= static_cast<int32_t>(zeilen_.size())) setzeZeile(m, std::move(z));
    else neueZeile(m, std::move(z));
    // neueZeile may decline the row, as the module grid does when m is not the next one. Without
    // this check, colouring and follow-up work would run for a row that is not there.
    if (m > static_cast<int32_t>(zeilen_.size())) return;
    faerben(m);
    nachZeichnen(m);
}

// Returns a copy of the stored texts. It does not rebuild them, so a record change that has not
// been redrawn is not included.
std::vector<std::string> GridModell::zellen(int32_t m) const
{
    if (m < 1 || m > static_cast<int32_t>(zeilen_.size())) return {};
    return zeilen_[static_cast<size_t>(m - 1)].texte;
}

std::string GridModell::zeilentext(int32_t m) const
{
    std::string text;
    const auto z = zellen(m);
    for (size_t i = 0; i < z.size(); ++i) text += (i ? "\t" : "") + z[i];
    return text;
}

int32_t GridModell::farbe(int32_t m, int spalte) const
{
    if (m < 1 || m > static_cast<int32_t>(zeilen_.size()) || spalte < 0) return -1;
    const auto& f = zeilen_[static_cast<size_t>(m - 1)].farben;
    return static_cast<size_t>(spalte) < f.size() ? f[static_cast<size_t>(spalte)] : -1;
}

// Silently ignores rows and columns that do not exist. The second test also covers "?" rows, which
// have a colour slot for column 0 only.
void GridModell::setzeFarbe(int32_t m, int spalte, int32_t f)
{
    if (m < 1 || m > static_cast<int32_t>(zeilen_.size()) || spalte < 0) return;
    auto& farben = zeilen_[static_cast<size_t>(m - 1)].farben;
    if (static_cast<size_t>(spalte) >= farben.size()) return;
    farben[static_cast<size_t>(spalte)] = f;
    emit dataChanged(index(m - 1, spalte), index(m - 1, spalte), {Qt::BackgroundRole, FarbRolle});
}

// ---- module grid

std::string ModulGrid::kopf(int c) const { return kopfAus(kModulKoepfe, c); }

int32_t ModulGrid::anzahl() const { return HandelsmodulAnzahl; }

std::string ModulGrid::zelle(int32_t m, int c) const
{
    HandelsmodulSatz& h = Modul(m);
    // 0 and values above 4 fall back to variant 1, since the variants are numbered 1 to 4. Only
    // the AutoStop cell uses this; the SL, GM, AGKon, ASKon and Anmerkung cells read variant 1.
    const int32_t aktVar = h.IstVariante == 0 || h.IstVariante > 4 ? 1 : h.IstVariante;
    const Variante& a = h.Varianten[1];
    switch (c) {
    case 1: return h.ID;
    case 2: return zahl(h.IDRef);
    case 3: return zahl(h.AutoC);
    case 4: return h.Aktiv ? "AKTIV" : "";
    case 5: return zahl(h.IstKon);
    case 6: return tickZeitText(h.LastOrderTime);
    case 7: return h.LZeit;
    case 8: return h.TradeID;
    case 9: return zahl(h.SollKon);
    case 10: return modulStatusText(h.Status);
    case 11: return zahl(h.Tvon);
    case 12: return zahl(h.Tbis);
    case 13: return zahl(h.TMax);
    case 14: return zahl(h.TNr);
    case 15: return zahl(h.Action);
    case 16: return h.IstOrder;
    case 17: return h.NextOrder;
    case 18: return zahl(h.OrdNr);
    case 19: return autoStopText(h.Varianten[static_cast<size_t>(aktVar)].AutoStop);
    case 20: return zahl(a.SL1);
    case 21: return zahl(a.SL2);
    case 22: return zahl(a.GM1);
    case 23: return zahl(a.GM2);
    case 24: return h.Bemerkung;
    // Order number 0 means the module has no order, and Order would raise an error for it, so the
    // cell is left empty.
    case 25: return h.OrdNr != 0 ? zahl(Order(h.OrdNr).ChildCt) : "";
    case 26: return a.Anmerkung;
    case 27: return std::string(1, static_cast<char>(64 + h.IstVariante));
    // Turns the variant number into a letter: 64 + 1 gives "A", 64 + 4 gives "D".
    case 28: return std::string(1, static_cast<char>(64 + h.SollVariante));
    case 29: return tickZeitText(h.ErsteFillZeit);
    case 30: return zahl(a.AGKon);
    case 31: return zahl(a.ASKon);
    case 32: return h.FAProfil;
    default: return "";
    }
}

// Position 0 means the column is not shown; it cannot clash with a real one because column 0 is
// always "Nr". If a code occurs twice, the first place counts for =Kon and ChildCt, the last for
// Aktiv.
void ModulGrid::merkeSonderspalten()
{
    AktivSpalte = KonSpalte = ChildCtSpalte = 0;
    StatusSpalten[0] = StatusSpalten[1] = StatusSpalten[2] = 0;
    int status = 0;
    for (int s = 1; s <= Spaltenzahl; ++s) {
        const int c = code(s);
        if (c == 4) AktivSpalte = s;
        if (c == 5 && !KonSpalte) KonSpalte = s;
        if (c == 25 && !ChildCtSpalte) ChildCtSpalte = s;
        // Three slots are kept. With status columns at 3, 5, 7 and 9 the slots end up as 3, 5 and
        // 9, because each further one overwrites the last slot.
        if (c == 10) StatusSpalten[std::min(status++, 2)] = s;
    }
}

void ModulGrid::faerben(int32_t m) { t_.fx_zeigstatus(m); }

void ModulGrid::neueZeile(int32_t m, Zeile zeile)
{
    // The module grid has a row per module from its fill on; only the next row can be added.
    if (m != static_cast<int32_t>(zeilen_.size()) + 1) return;
    const int r = static_cast<int>(zeilen_.size());
    beginInsertRows({}, r, r);
    zeilen_.push_back(std::move(zeile));
    endInsertRows();
}

// ---- order grid

std::string OrderGrid::kopf(int c) const { return kopfAus(kOrderKoepfe, c); }

int32_t OrderGrid::anzahl() const { return OrderZahl; }

std::string OrderGrid::zelle(int32_t m, int c) const
{
    const OrderSatz& o = Order(m);
    switch (c) {
    case 1: return o.BuySell;
    case 2: return zahl(o.Quantity);
    case 3: return o.OTyp;
    case 4: return zahl(o.LmtPrice);
    case 5: return zahl(o.AuxPrice);
    case 6: return o.TIF;
    case 7: return orderTypText(o.Typ);
    case 8: return zahl(o.OrderID);
    case 9: return o.PermID;
    case 10: return zahl(o.HMNr);
    case 11: return zahl(o.MainNr);
    case 12: return zahl(o.ChildCt);
    case 13: return zahl(o.SisNr);
    case 14: return zahl(o.WPRefNr);
    case 15: return zahl(o.Filled);
    case 16: return zahl(o.Rem);
    case 17: return zahl(o.Price);
    case 18: return orderStatusText(o.Status);
    case 19: return o.Time;
    case 20: return zahl(o.ToDo);
    case 21: return o.Txt1;
    case 22: return o.Txt2;
    case 23: return o.Erledigt ? "Wahr" : "Falsch";
    case 24:
        // 0 is allowed and reads element 0 of the table. The at() call below additionally guards
        // against a table shorter than InstrumentZahl.
        if (o.WPRefNr < 0 || o.WPRefNr > InstrumentZahl) core::raiseError(core::err::Index);
        return Instrumente.at(static_cast<size_t>(o.WPRefNr)).ID;
    // Shown as a signed number, so stamps from 2147483648 up appear negative: 3000000000 becomes
    // -1294967296.
    case 25: return zahl(static_cast<int32_t>(Stempel32(o.ToCclTime)));
    default: return "";
    }
}

void OrderGrid::merkeSonderspalten()
{
    StatusSpalten[0] = StatusSpalten[1] = StatusSpalten[2] = 0;
    int status = 0;
    for (int s = 1; s <= Spaltenzahl; ++s)
        if (code(s) == 18) StatusSpalten[std::min(status++, 2)] = s;
}

void OrderGrid::faerben(int32_t m) { t_.fxo_zeigstatus(m); }

// Only single-row redraws reach this, so a full fill does not place the chart marks of every order
// again.
void OrderGrid::nachZeichnen(int32_t m)
{
    if (t_.OrdersImChart) t_.OrderKurztext(m);
}

// ---- execution grid

std::string ExecGrid::kopf(int c) const { return kopfAus(kExecKoepfe, c); }

int32_t ExecGrid::anzahl() const { return ExecutionZahl; }

std::string ExecGrid::zelle(int32_t m, int c) const
{
    if (m < 1 || m > ExecutionZahl) core::raiseError(core::err::Index);
    const ExecutionSatz& e = Executions[static_cast<size_t>(m)];
    switch (c) {
    case 1: return zahl(e.OrderNr);
    case 2: return zahl(e.OrderID);
    case 3: return e.PermID;
    case 4: return zahl(e.Filled);
    case 5: return zahl(e.Price);
    case 6: {
        std::string text = zahl(e.WPRef);
        // The name is added only when the reference lies within both the count and the table;
        // otherwise the cell shows the number alone.
        if (PelmoraModus && e.WPRef >= 1 && e.WPRef <= PelmoraInstrumentZahl &&
            e.WPRef < static_cast<int32_t>(PelmoraInstrumente.size()))
            text += " " + PelmoraInstrumente[static_cast<size_t>(e.WPRef)].Name;
        return text;
    }
    case 7:
        // Six characters are taken as hours, minutes and seconds, so "093015" becomes "09:30:15".
        // Any other length is shown unchanged.
        return e.Time.size() == 6 ? e.Time.substr(0, 2) + ":" + e.Time.substr(2, 2) + ":" + e.Time.substr(4, 2) : e.Time;
    case 8: return e.OrderPermID;
    default: return "";
    }
}

// ---- the order form's grid members

void Trader::loadcols(int16_t reset)
{
    GridModell* grids[3] = {modulGrid_.get(), orderGrid_.get(), execGrid_.get()};
    for (GridModell* g : grids) g->leereSpalten();
    if (reset != 0 || !core::fs::Exists("VOzizod2.dat")) {
        modulGrid_->Spaltenliste = "1,32,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31";
        orderGrid_->Spaltenliste = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25";
        execGrid_->Spaltenliste = "1,2,3,4,5,6,7,8";
        modulGrid_->SpaltenAnzahl = 30;
        orderGrid_->SpaltenAnzahl = 26;
        execGrid_->SpaltenAnzahl = 8;
        for (int c = 0; c <= 32; ++c) modulGrid_->setzeBreite(c, 800);
        for (int c = 0; c <= 31; ++c) {
            orderGrid_->setzeBreite(c, 800);
            execGrid_->setzeBreite(c, 800);
        }
    } else {
        schritt("loadcols f:", [&] {
            // For each of the three grids: its column list, its count of columns (the "Nr" column and
            // at most kCodes + 1 more, as a fill counts them) and their widths.
            core::Lesebericht r("VOzizod2.dat", 3 * (256 + (kBreiten + 1) * 16), core::Lesebericht::Einteilung::Zeilen);
            for (GridModell* g : grids) {
                std::string liste;
                if (!r.Zeile(liste)) break;
                // If the line is not taken, the list stays empty after the clearing above, and
                // that grid shows only "Nr" and the end column.
                if (r.Genommen()) g->Spaltenliste = liste;
                int16_t n = g->SpaltenAnzahl;
                // A count no grid can have leaves the widths after it unplaced: reading ends there.
                if (!r.Zahl(n, core::Zahlbereich{0, kBreiten, true}) || !r.Genommen()) break;
                g->SpaltenAnzahl = n;
                for (int c = 0; c < g->SpaltenAnzahl; ++c) {
                    int16_t breite = 0;
                    if (!r.Zahl(breite, core::zahlbereich::Int16)) break;
                    // A stored width of 0 becomes 20 twips, so a column cannot come back with no
                    // width at all.
                    if (r.Genommen()) g->setzeBreite(c, breite == 0 ? 20 : breite);
                }
            }
            LeseberichtMelden(r, "Spalten des Orderfensters", LeseFolge::WerteErsetzt);
        });
    }
    for (GridModell* g : grids) g->teileSpalten();
}

// Writes list, count and widths per grid in exactly the order loadcols reads them; both must be
// changed together. Columns without a stored width are written as 0, which keeps the number of
// lines equal to the count.
void Trader::savecols()
{
    schritt("savecols f:", [&] {
        core::TextWriter w("VOzizod2.dat");
        const GridModell* grids[3] = {modulGrid_.get(), orderGrid_.get(), execGrid_.get()};
        for (const GridModell* g : grids) {
            w.line(g->Spaltenliste);
            w.line(core::Str(g->SpaltenAnzahl));
            for (int c = 0; c < g->SpaltenAnzahl; ++c)
                w.line(core::Str(c < static_cast<int>(g->Spaltenbreiten.size()) ? g->Spaltenbreiten[static_cast<size_t>(c)]
                                                                                 : int16_t{0}));
        }
        w.commit();
    });
}

void Trader::fill_module()
{
    schritt("", [&] {
        // Columns whose width is still 0, such as those the column file did not cover, get 200
        // twips before the fill. Column 0 is left as it is.
        for (int c = 1; c <= modulGrid_->Spaltenzahl && c < kBreiten; ++c)
            if (modulGrid_->Spaltenbreiten[static_cast<size_t>(c)] == 0) modulGrid_->setzeBreite(c, 200);
        modulGrid_->fuellen();
    });
}

void Trader::fill_orders() { core::Quiet([&] { orderGrid_->fuellen(); }); }
void Trader::fill_executions() { core::Quiet([&] { execGrid_->fuellen(); }); }
void Trader::update_module(int32_t m) { core::Quiet([&] { modulGrid_->zeichneZeile(m); }); }
void Trader::update_order(int32_t m) { core::Quiet([&] { orderGrid_->zeichneZeile(m); }); }
void Trader::update_execution(int32_t m) { core::Quiet([&] { execGrid_->zeichneZeile(m); }); }

// The counts in the error report are table sizes minus 1, because element 0 is not a record; each
// can be compared directly with the record count printed after it.
void Trader::fxupdates()
{
    core::StepWith(
        [&](const core::RuntimeError& r) {
            warning("fxupdates f:" + r.text());
            warning("  Dim Orders:" + core::Str(static_cast<int32_t>(Orders.size()) - 1));
            warning("  Orders: " + core::Str(OrderZahl));
            warning("  Dim Execs:" + core::Str(static_cast<int32_t>(Executions.size()) - 1));
            warning("  Executions: " + core::Str(ExecutionZahl));
            warning("  Dim Module:" + core::Str(static_cast<int32_t>(Handelsmodule.size()) - 1));
            warning("  Module: " + core::Str(HandelsmodulAnzahl));
            return std::string();
        },
        [&] {
            // Each table: redraw the rows marked since the last pass, then clear its flag.
            const auto auffrischen = [](int16_t& flag, auto& tabelle, int32_t anzahl, const auto& zeichne) {
                if (!flag) return;
                for (int32_t m = 1; m <= anzahl; ++m) {
                    if (tabelle[static_cast<size_t>(m)].Geaendert != -1) continue;
                    // The mark is cleared before drawing, so a row whose drawing fails is not
                    // tried again until the record is marked anew. Only the exact value -1 counts
                    // as marked.
                    tabelle[static_cast<size_t>(m)].Geaendert = 0;
                    zeichne(m);
                }
                flag = 0;
            };
            auffrischen(ModulGridNeu, Handelsmodule, HandelsmodulAnzahl, [&](int32_t m) { update_module(m); });
            auffrischen(OrderGridNeu, Orders, OrderZahl, [&](int32_t m) { update_order(m); });
            auffrischen(ExecGridNeu, Executions, ExecutionZahl, [&](int32_t m) { update_execution(m); });
        });
}

void Trader::fx_zeigstatus(int32_t m)
{
    schritt("fx_zeigstatus f:", [&] {
        ModulGrid& g = *modulGrid_;
        const HandelsmodulSatz& h = Modul(m);
        const int32_t c = StatusFarbe(h.Status);
        g.setzeFarbe(m, 0, c);
        if (g.AktivSpalte) g.setzeFarbe(m, g.AktivSpalte, h.Aktiv ? kGruen : kWeiss);
        // Slots holding 0 must be skipped: setzeFarbe would take 0 as the "Nr" column.
        for (int s : g.StatusSpalten)
            if (s) g.setzeFarbe(m, s, c);
        if (h.OrdNr != 0 && g.ChildCtSpalte) {
            // An order number outside the table raises here and ends the step, so the =Kon colour
            // and the module mark below are not updated in that case.
            const int32_t cc = Order(h.OrdNr).ChildCt;
            g.setzeFarbe(m, g.ChildCtSpalte, cc == 0 ? kGelb : cc == 1 ? kOrange : kRot);
        }
        if (g.KonSpalte) g.setzeFarbe(m, g.KonSpalte, h.IstKon == 0 ? kGelb : h.IstKon > 0 ? kGruen : kRot);
        n_.modulMarken->ZeigModulStatus(m);
    });
}

void Trader::fxo_zeigstatus(int32_t m)
{
    core::StepWith(
        [&](const core::RuntimeError& r) {
            warning("fxo_zeigstatus F:" + r.text());
            warning("  Spalte:" + core::Str(m));
            warning("  Dim Orders:" + core::Str(static_cast<int32_t>(Orders.size()) - 1));
            warning("  Orders: " + core::Str(OrderZahl));
            return std::string();
        },
        [&] {
            OrderGrid& g = *orderGrid_;
            const int32_t c = StatusFarbe(Order(m).Status);
            g.setzeFarbe(m, 0, c);
            for (int s : g.StatusSpalten)
                if (s) g.setzeFarbe(m, s, c);
        });
}

// Fills the info texts from module k. Variants and actions count from 1 but the labels from 0, so
// variant 1 goes to Label2[0].
void Trader::ShowInfo(int16_t k)
{
    core::IgnoreErrors([&] {
        HandelsmodulSatz& h = Modul(k);
        for (int v = 1; v <= 4; ++v)
            info_.Label2[v - 1] = "T" + std::to_string(v) + " L:" + core::Str(h.Varianten[static_cast<size_t>(v)].MaxKonLong) +
                                  " S:" + core::Str(h.Varianten[static_cast<size_t>(v)].MaxKonShort);
        for (int i = 1; i <= 3; ++i) {
            const int16_t typ = h.Varianten[1].Aktionen[static_cast<size_t>(i)].Typ;
            // The range test keeps the name lookup to types 0 to 3; for any other type the label
            // keeps its previous text.
            if (typ >= 0 && typ <= 3) info_.Label3[i - 1] = "A " + std::to_string(i) + " " + Aktionsnamen[typ];
        }
        info_.Label3[3] = h.FAProfil.empty() ? "" : "FA-Profil: " + h.FAProfil;
        info_.Label1[0] = "Handelt:" + h.ID;
        info_.Label1[1] = "TradeID:" + h.TradeID;
        info_.Label1[2] = "Bemerkg:" + h.Bemerkung;
        info_.Label1[3] = "A.Close:" + core::StrTrim(h.AutoC);
    });
    // Stands outside the guarded block, so the display is refreshed even when building the texts
    // stopped early.
    n_.anzeige->ZeigeModulInfo(info_);
}

// Puts two marks for order m on the chart, one placed by time and one by tick position, with the
// same text, price and key.
void Trader::OrderKurztext(int32_t m)
{
    schritt("OrderKurztext f:", [&] {
        const OrderSatz& o = Order(m);
        const int32_t lorNr = Instrumente.at(static_cast<size_t>(Modul(o.HMNr).IDRef)).LorNr;
        ChartMarken& chart = *n_.chartMarken;
        std::string schluessel = chart.WertpapierSchluessel(lorNr);
        // Cuts trailing blanks. For a key of blanks only, the search returns npos, and npos + 1
        // wraps to 0, so the whole string is erased.
        schluessel.erase(schluessel.find_last_not_of(' ') + 1);
        static const char* const kennung[] = {"", "Wk", "Sb", "Fd", "tC", "Cd"};
        const std::string tag = o.Status >= 1 && o.Status <= 5 ? kennung[o.Status] : "";
        // The side is "B" only for exactly "BUY", otherwise "S". Status 3 shows the filled
        // quantity, every other status the ordered one.
        const std::string text = "_O" + LStr(m) + " " + tag + (o.BuySell == "BUY" ? "B" : "S") +
                                 core::Str(o.Status == 3 ? o.Filled : o.Quantity);
        float preis = o.Price;
        // The first nonzero price wins: the order's own price, then limit, then auxiliary, then
        // the last chart price. A market order with no price so far is therefore drawn at the last
        // price.
        if (preis == 0) preis = o.LmtPrice;
        if (preis == 0) preis = o.AuxPrice;
        if (preis == 0) preis = chart.LetzterKurs(lorNr);
        double altZeit = 0;
        int32_t altPosition = 0;
        // Has to run before the new marks are added under the same order number. A time or
        // position that comes back nonzero becomes the second end of the new mark; with 0 both
        // ends coincide.
        ge_OrderNummerWeg(m, altZeit, altPosition);
        const double jetzt = core::clock::Now();
        OrderMarke zeitMarke;
        zeitMarke.Zeit1 = jetzt;
        zeitMarke.Zeit2 = altZeit != 0 ? altZeit : jetzt;
        zeitMarke.Kurs1 = zeitMarke.Kurs2 = preis;
        zeitMarke.Text = text;
        zeitMarke.Schluessel = schluessel;
        zeitMarke.OrderNr = m;
        chart.Ge_add(zeitMarke);
        const int32_t tick = chart.TickZeiger(lorNr);
        // Copying keeps text, price, key and order number equal; only the two positions and the
        // anchor kind are replaced, so Zeit1 and Zeit2 hold tick positions here instead of times.
        OrderMarke tickMarke = zeitMarke;
        tickMarke.Zeit1 = tick;
        tickMarke.Zeit2 = altPosition != 0 ? altPosition : tick;
        tickMarke.TickAnker = 1;
        chart.Ge_add(tickMarke);
    });
}

}  // namespace tix

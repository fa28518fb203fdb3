/*
 * Keeps one futures depot in memory and moves it between its record file, the list and entry
 * window, the printout, the exports and the chart marks. LiesDepot fills DepotTabelle from the
 * file of the depot numbered by AktDepot, checks each record and copies aside what it refuses or
 * blanks. SchreibDepot packs the table back in the same layout, unless the last load left refused
 * bytes that could not be copied aside. The other functions work on the loaded table by entry
 * number, counted from 1, so a load must come before them. Profit and loss comes from DepotGV
 * wherever it is shown or summed.
 */
#include "core/damaged_files.h"
#include "orders/depot/depot_table.h"

#include "alarms/grafik_tabelle.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

#include <algorithm>
#include <cmath>

namespace tix {

// Slot 0 is unused and entries run from 1 to DepotAnzahl, so the vector needs one slot more than
// DepotKapazitaet: 11 for the starting capacity of 10.
std::vector<DepotSatz> DepotTabelle(11);
int16_t DepotAnzahl = 0;
int16_t DepotKapazitaet = 10;
int16_t QuickDepotOffen = 0;

namespace {

// std::string::substr throws when the start lies past the end. The guard gives an empty text
// instead, so a short or empty time stamp can still be split into its parts.
std::string dtTeil(const std::string& s, std::size_t von, std::size_t n)
{
    return von < s.size() ? s.substr(von, n) : std::string();
}

// The whole entry set to zero bytes: numbers 0, character fields of code 0.
DepotSatz dtLeer() { return DepotSatz{}; }

// Why an entry's numbers cannot be valued (the first one the number guard refuses, named as the
// window names its field); empty when all can. The sums are single precision: a number beyond
// the price range turns them into infinity or NaN.
std::string dtUngueltig(const DepotSatz& s)
{
    const std::pair<const char*, double> zahlen[] = {
        {"Anzahl", s.Stueck}, {"Kaufkurs", s.Kaufkurs}, {"Wertkurs", s.Wertkurs}, {"Euro/Punkt", s.Punktwert}, {"Gebühren", s.Gebuehr}};
    // The first refusal ends the search, so the order of the table above decides which field is
    // named when several numbers are bad.
    for (const auto& [name, wert] : zahlen)
        if (const core::Zahlpruefung p = core::PruefeZahl(wert, core::zahlbereich::Kurs); !p) return std::string(name) + " " + p.grund;
    return {};
}

bool dtZahlenGueltig(const DepotSatz& s) { return dtUngueltig(s).empty(); }

// The load blanks an entry whose valuation price lies above 1,000,000,000 or between 0 and 0.01.
bool dtWertkursAusserhalb(double w) { return w > 1000000000.0 || (w > 0 && w < 0.01); }

}  // namespace

std::string DepotFeld(const std::string& text, std::size_t n)
{
    // Cut by Windows-1252 characters, so a text with umlauts keeps its width.
    std::string b = core::Utf8ToCp1252(text);
    // The resize both cuts and pads, and it works on single-byte characters. "Bär" cut to 2
    // becomes "Bä", where cutting the UTF-8 bytes would split the umlaut; "AB" at width 4 gets two
    // blanks.
    b.resize(n, ' ');
    return core::Cp1252ToUtf8(b);
}

// The order and widths here are the file format. UnpackDepotSatz must mirror them, and dtFremd
// reads the same record by fixed offsets: ticker at 4, purchase date at 19, type at 29, valuation
// date at 46, status at 56, fee kind at 69, remark at 79. A changed width moves every field behind
// it.
void PackDepotSatz(const DepotSatz& s, std::span<uint8_t> out)
{
    core::FieldWriter w(out);
    w.f32(s.Stueck);
    w.text(s.Ticker, 13);
    w.i16(s.WPNr);
    w.text(s.Kaufdatum, 10);
    w.text(s.Typ, 1);
    w.f64(s.Kaufkurs);
    w.f64(s.Wertkurs);
    w.text(s.Wertdatum, 10);
    w.text(s.Status, 1);
    // Both reserve blocks are carried through unchanged, so loading and saving a depot keeps the
    // bytes that were in them.
    for (uint8_t b : s.Reserve1) w.u8(b);
    w.f32(s.Punktwert);
    for (uint8_t b : s.Reserve2) w.u8(b);
    w.i16(s.Gebuehrenart);
    w.f64(s.Gebuehr);
    w.text(s.Bemerkung, 20);
}

DepotSatz UnpackDepotSatz(std::span<const uint8_t> in)
{
    core::FieldReader r(in);
    DepotSatz s;
    s.Stueck = r.f32();
    s.Ticker = r.text(13);
    s.WPNr = r.i16();
    s.Kaufdatum = r.text(10);
    s.Typ = r.text(1);
    s.Kaufkurs = r.f64();
    s.Wertkurs = r.f64();
    s.Wertdatum = r.text(10);
    s.Status = r.text(1);
    for (uint8_t& b : s.Reserve1) b = r.u8();
    s.Punktwert = r.f32();
    for (uint8_t& b : s.Reserve2) b = r.u8();
    s.Gebuehrenart = r.i16();
    s.Gebuehr = r.f64();
    s.Bemerkung = r.text(20);
    return s;
}

// The number in the file name counts from 0 while the titles count from 1: AktDepot 0 is shown as
// Futures-Depot 1.
std::string DepotDateiname(int16_t nr) { return "depot" + IStr(nr) + ".rex"; }

std::string DepotVerworfenDateiname(int16_t nr) { return VerworfenName(DepotDateiname(nr)); }

namespace {

// Set while a record that the load refused could not be copied aside: the depot file then
// keeps its bytes, so the record is not lost by the next save.
bool dtNichtUeberschreiben = false;

}  // namespace

namespace {

// The most entries a depot holds: its table is counted in 16 bits with room for ten more.
constexpr int64_t dtEintraegeMax = 32000;

// Why a record is none the program wrote (control characters in a text field, a status other
// than open, closed or never set, a fee kind the window cannot choose), as junk bytes give it;
// empty when it could be one.
std::string dtFremd(const uint8_t* p)
{
    // Works on the raw bytes, before any conversion to text, so p must point to a whole record.
    // Offsets and lengths follow PackDepotSatz.
    struct Feld {
        std::size_t von, laenge;
        const char* name;
    };
    static constexpr Feld texte[] = {{4, 13, "Tickersymbol"}, {19, 10, "Kaufdatum"}, {29, 1, "Typ"},
                                     {46, 10, "Wertdatum"},   {56, 1, "Status"},     {79, 20, "Bemerkung"}};
    // Code 0 passes here and in the status check below, because a blanked entry has character
    // fields of code 0 and has to survive the next load.
    for (const Feld& f : texte)
        for (std::size_t k = f.von; k < f.von + f.laenge; ++k)
            if ((p[k] > 0 && p[k] < 0x20) || p[k] == 0x7F) return std::string(f.name) + " enthält Steuerzeichen";
    if (const uint8_t st = p[56]; st != '0' && st != '1' && st != 0) return "Status ist weder offen noch geschlossen";
    // The fee kind: 0 per contract, 1 for the whole position (-1 as an older program's true).
    if (const int16_t art = int16_t(p[69] | p[70] << 8); art < -1 || art > 1) return "Gebührenart ist weder einzeln noch gesamt";
    return {};
}

}  // namespace

// Replaces the whole table, so references to entries taken earlier are no longer valid. Each
// record is either taken, taken with its valuation price cleared, blanked in place or refused; a
// refused record closes up, so later entries get lower numbers than in the file. Entry numbers in
// the notice and the log count the file's records.
void LiesDepot()
{
    const std::string name = DepotDateiname(AktDepot);
    const std::string depot = "Futures-Depot " + IStr(int16_t(AktDepot + 1)) + ": ";
    // The write block belongs to one load only; a block left by another depot must not stop this
    // one from being saved.
    dtNichtUeberschreiben = false;
    int64_t laenge = 0;
    // A file that cannot be opened still gets its length from the file system, and a negative
    // length becomes 0, so the load then ends with an empty depot.
    try {
        core::RecordFile f(name, kDepotSatzBytes, core::RecordFile::Mode::ReadWrite);
        laenge = core::fs::FileSize(name);
    } catch (...) {
        laenge = std::max<int64_t>(0, core::fs::FileSize(name));
    }
    laenge = std::max<int64_t>(0, laenge);
    // The fields of PackDepotSatz end at byte 99. With records of that size a file of 250 bytes
    // has two whole records and a rest of 52 bytes.
    const int64_t ganze = laenge / int64_t(kDepotSatzBytes);
    const bool zuLang = ganze > dtEintraegeMax;
    const int64_t saetze = std::min(ganze, dtEintraegeMax);
    // The bytes of a last record cut short: no entry, but kept aside with the refused ones.
    const std::size_t rest = zuLang ? 0 : std::size_t(laenge % int64_t(kDepotSatzBytes));
    std::string hinweis;
    const auto dazu = [&](const std::string& t) { hinweis += (hinweis.empty() ? "" : "\n") + depot + t; };
    // A file longer than any depot is kept aside whole before its first entries are taken.
    std::string ganzAblage;
    if (zuLang) {
        ganzAblage = BeiseiteKopieren(name);
        if (ganzAblage.empty()) dtNichtUeberschreiben = true;
        Padd2("F:LiesDepot " + name + core::Str(laenge) + " Bytes, mehr als" + core::Str(int32_t(dtEintraegeMax)) + " Einträge");
        dazu(name + " ist mit" + core::Str(laenge) + " Bytes länger, als ein Depot sein kann (höchstens" +
             core::Str(int32_t(dtEintraegeMax)) + " Einträge); gelesen werden seine ersten Einträge" +
             (ganzAblage.empty() ? "; die Datei konnte nicht beiseitegelegt werden, " + name + " bleibt unverändert"
                                 : ", die Datei ist, wie sie war, als " + ganzAblage + " aufbewahrt"));
    }
    std::string bytes = core::fs::ReadHead(name, std::size_t(saetze) * kDepotSatzBytes + rest).value_or(std::string());
    bytes.resize(std::size_t(saetze) * kDepotSatzBytes + rest, '\0');
    std::vector<DepotSatz> eintraege;
    eintraege.reserve(std::size_t(saetze));
    int32_t verworfen = 0, repariert = 0;
    std::string gruende;   // the refused entries and why, for the notice
    std::string beiseite;  // the records refused or blanked here, as they were in the file
    for (int64_t i = 1; i <= saetze; ++i) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + std::size_t(i - 1) * kDepotSatzBytes;
        DepotSatz s = UnpackDepotSatz({p, kDepotSatzBytes});
        // Keeps the bytes as they stand in the file, not the unpacked entry, which may already
        // have been changed. The counter is raised only after this call, so logging stops once
        // five records have been refused; the copy goes on for all of them.
        const auto merken = [&](const std::string& warum) {
            beiseite.append(reinterpret_cast<const char*>(p), kDepotSatzBytes);
            if (verworfen < 5) Padd2("F:LiesDepot " + name + " Eintrag " + core::StrTrim(int32_t(i)) + " " + warum);
        };
        // A valuation price that reads as no number is only a lost price: the next refresh
        // brings a new one, so the position stays and the price is blanked.
        if (!std::isfinite(s.Wertkurs)) {
            // The test runs on a copy. If the record has another fault besides the price, s keeps
            // its bad number and is refused as a whole further down.
            DepotSatz ohnePreis = s;
            ohnePreis.Wertkurs = 0;
            if (dtZahlenGueltig(ohnePreis) && dtFremd(p).empty()) {
                s = std::move(ohnePreis);
                ++repariert;
                Padd2("F:LiesDepot " + name + " Eintrag " + core::StrTrim(int32_t(i)) + " Wertkurs ungültig - gelöscht");
            }
        }
        // Junk bytes read as NaN, infinite or huge numbers, which no sum survives, or as texts
        // no entry holds: such a record is no position, so it is refused and not listed, and the
        // user is told which one and why.
        // (A valuation price past the format's bounds is the format's own case, below.)
        DepotSatz geprueft = s;
        // An out-of-bounds price is hidden from the number check so that it does not count as a
        // reason to refuse. A price of 0.005 is tested as 0 here, and the entry is then blanked
        // below, where it keeps its place.
        if (dtWertkursAusserhalb(geprueft.Wertkurs)) geprueft.Wertkurs = 0;
        std::string warum = dtUngueltig(geprueft);
        if (warum.empty()) warum = dtFremd(p);
        if (!warum.empty()) {
            merken(warum);
            ++verworfen;
            // The notice names the first five refused records with their reasons; the sixth adds
            // the dots and later ones add nothing, which keeps the text short for a badly damaged
            // file.
            if (verworfen <= 5) gruende += ", Eintrag " + core::StrTrim(int32_t(i)) + ": " + warum;
            else if (verworfen == 6) gruende += ", ...";
            continue;
        }
        // The impossible valuation price of the format: the entry is blanked and stays in its place.
        if (dtWertkursAusserhalb(s.Wertkurs)) {
            merken("Wertkurs außerhalb");
            s = dtLeer();
        }
        // The security number stored in the file is dropped and looked up again by ticker, so it
        // fits the securities table loaded now. The first match wins, and 0 means that no security
        // was found.
        s.WPNr = 0;
        const std::string t = core::RTrim(s.Ticker);
        for (int16_t wp = 1; wp <= WPAnzahl[0] && std::size_t(wp) < WPTicker.size(); ++wp)
            if (WPTicker[wp] == t) {
                s.WPNr = wp;
                break;
            }
        eintraege.push_back(std::move(s));
    }
    if (verworfen > 5) Padd2("F:LiesDepot " + name + core::Str(verworfen) + " Einträge verworfen");
    if (rest > 0) {
        beiseite.append(bytes, std::size_t(saetze) * kDepotSatzBytes, rest);
        Padd2("F:LiesDepot " + name + " letzter Eintrag unvollständig:" + core::Str(int32_t(rest)) + " Bytes");
    }
    // The limit of 32000 entries makes both casts fit: the largest capacity is 32010, below the
    // 16-bit maximum of 32767.
    DepotAnzahl = int16_t(eintraege.size());
    DepotKapazitaet = int16_t(DepotAnzahl + 10);
    DepotTabelle.assign(std::size_t(DepotKapazitaet) + 1, DepotSatz{});
    // Entries start at slot 1, matching the extra slot in the size above.
    std::move(eintraege.begin(), eintraege.end(), DepotTabelle.begin() + 1);
    // What the load did not take as it was is copied aside before any save can overwrite it
    // (a file kept aside whole holds it already).
    const std::string ablage = DepotVerworfenDateiname(AktDepot);
    // For an overlong file everything depends on the copy of the whole file made at the start;
    // otherwise this stays true unless appending the refused bytes fails.
    bool gesichert = !zuLang || !ganzAblage.empty();
    if (!beiseite.empty() && !zuLang) {
        try {
            BeiseiteAnhaengen(name, beiseite);
        } catch (...) {
            gesichert = false;
            // Without a copy, the file is the only place that still has the refused bytes. The
            // flag makes SchreibDepot return early until another load or a reset clears it.
            dtNichtUeberschreiben = true;
            Padd2("F:LiesDepot " + ablage + " nicht geschrieben - " + name + " wird nicht überschrieben");
        }
    }
    const std::string verwahrt = zuLang ? std::string() : gesichert ? " in " + ablage + " aufbewahrt"
                                                                 : std::string();
    const std::string nichtKopiert = "; er konnte nicht nach " + ablage + " kopiert werden, " + name + " bleibt unverändert";
    if (repariert > 0)
        dazu("bei " + core::StrTrim(repariert) + (repariert == 1 ? " Eintrag war" : " Einträgen war") +
             " der Wertkurs ungültig; er wurde gelöscht, die Position bleibt erhalten");
    if (verworfen > 0)
        dazu(core::StrTrim(verworfen) + (verworfen == 1 ? " beschädigter Eintrag wurde" : " beschädigte Einträge wurden") +
             " verworfen (" + name + gruende + ")" +
             (zuLang ? std::string() : gesichert ? (verworfen == 1 ? "; der Eintrag ist" : "; die Einträge sind") + verwahrt : nichtKopiert));
    if (rest > 0)
        dazu(name + " endet in einem unvollständigen Eintrag (" + core::StrTrim(int32_t(rest)) + " von " +
             core::StrTrim(int32_t(kDepotSatzBytes)) + " Bytes); er wurde nicht übernommen" +
             (gesichert ? " und ist" + verwahrt : nichtKopiert));
    // All findings go out in one notice, and only after the table is complete.
    if (!hinweis.empty()) Hinweis(hinweis, 0);
}

// The caller gets no result: a blocked or failed save shows up neither as a return value nor as an
// exception.
void SchreibDepot()
{
    Padd2(" Sichere Depot " + IStr(AktDepot));
    if (dtNichtUeberschreiben) {
        Padd2("F:SchreibDepot " + DepotDateiname(AktDepot) + " nicht überschrieben - verworfene Einträge nicht gesichert");
        return;
    }
    // The whole file image is built first and then put in place with one call, so its length
    // always matches DepotAnzahl.
    std::string bytes(std::size_t(DepotAnzahl) * kDepotSatzBytes, '\0');
    for (int16_t i = 1; i <= DepotAnzahl; ++i)
        PackDepotSatz(DepotTabelle[i], {reinterpret_cast<uint8_t*>(bytes.data()) + std::size_t(i - 1) * kDepotSatzBytes,
                                        kDepotSatzBytes});
    try {
        core::fs::ReplaceFile(DepotDateiname(AktDepot), bytes);
    } catch (...) {
        // The table stays in memory; the old file stays whole.
    }
}

// Returns the number of a free slot at the end, which the caller fills. At full capacity the table
// is saved and loaded again, which sets the capacity to the count plus ten: with 10 of 10 used,
// the reload gives 20 and the new entry is number 11. The reload replaces the entries, so callers
// must hold numbers, not references, across this call.
int16_t DepotEintragNeu()
{
    if (DepotAnzahl >= DepotKapazitaet) {
        SchreibDepot();
        LiesDepot();
    }
    ++DepotAnzahl;
    if (DepotTabelle.size() <= std::size_t(DepotAnzahl)) DepotTabelle.resize(std::size_t(DepotAnzahl) + 1);
    return DepotAnzahl;
}

bool DepotEintragLoeschen(int16_t i)
{
    if (i < 1 || i > DepotAnzahl) return false;
    for (int16_t k = i; k < DepotAnzahl; ++k) DepotTabelle[k] = DepotTabelle[k + 1];
    // The last slot still holds a copy of the entry moved down from it, so it is cleared. The
    // count drops before the save, since SchreibDepot writes exactly DepotAnzahl records.
    DepotTabelle[DepotAnzahl] = DepotSatz{};
    --DepotAnzahl;
    SchreibDepot();
    return true;
}

// Touches memory only; the depot's file stays as it is. Clearing the write block is part of the
// reset, as the table no longer belongs to the load that set it.
void ResetDepot()
{
    dtNichtUeberschreiben = false;
    DepotTabelle.assign(11, DepotSatz{});
    DepotAnzahl = 0;
    DepotKapazitaet = 10;
    QuickDepotOffen = 0;
}

// The fee comes off after the sign is turned, so it lowers the result of a short position too. Two
// contracts at 25 per point, bought at 100 and valued at 110 with a fee of 5 each, give 500 - 10 =
// 490; with type S they give -500 - 10 = -510. With a fee for the whole position the first case
// gives 495.
float DepotGV(const DepotSatz& s)
{
    float gv = s.Stueck * s.Punktwert * float(s.Wertkurs - s.Kaufkurs);
    if (!s.Typ.empty() && s.Typ[0] == 'S') gv = -gv;
    if (s.Gebuehrenart != 0) gv -= float(s.Gebuehr);
    else gv -= s.Stueck * float(s.Gebuehr);
    return gv;
}

std::string DepotDatumText(const std::string& f)
{
    // The stamp is day, month, year, hour and minute with two digits each: "1503240930" becomes
    // "15.03.24 09:30".
    return dtTeil(f, 0, 2) + "." + dtTeil(f, 2, 2) + "." + dtTeil(f, 4, 2) + " " + dtTeil(f, 6, 2) + ":" +
           dtTeil(f, 8, 2);
}

std::string DepotKopfzeile()
{
    return "Kaufdatum Zeit Typ Stck  Tickersymbol   Bezeichnung Kaufkurs Wertdatum Zeit Istkurs  Status       G/V";
}

std::string DepotZeile(int16_t i)
{
    const DepotSatz& s = DepotTabelle[i];
    std::string z = DepotDatumText(s.Kaufdatum) + "  " + s.Typ.substr(0, 1) + " ";
    std::string st = core::Str(s.Stueck);
    z += (st.size() > 5 ? st.substr(st.size() - 5) : pad_links(st, 5)) + " ";
    z += pad_links(core::Trim(s.Ticker), 13) + " ";
    std::string name;
    if (s.WPNr > 0 && std::size_t(s.WPNr) < WPTabelle.size()) name = core::Trim(WPTabelle[s.WPNr].Bezeichnung);
    z += pad_links(name, 13) + " ";
    z += Zahl2L8(float(s.Kaufkurs)) + " ";
    z += DepotDatumText(s.Wertdatum) + Zahl2L8(float(s.Wertkurs)) + " ";
    // Every status other than "1" reads as open, a blanked entry included. DepotSummenRechnen
    // splits the sums by the same test, so list and totals agree.
    z += s.Status == "1" ? " closed " : " opened ";
    z += Zahl2L9(DepotGV(s)) + " ";
    return z;
}

DepotSummenWerte DepotSummenRechnen()
{
    DepotSummenWerte w;
    for (int16_t i = 1; i <= DepotAnzahl; ++i) {
        const DepotSatz& s = DepotTabelle[i];
        if (s.Status == "1") w.closed += DepotGV(s);
        else w.opened += DepotGV(s);
    }
    return w;
}

std::string DepotSummenzeile()
{
    const auto w = DepotSummenRechnen();
    return "Summe Closed " + core::Str(w.closed) + " Summe Opened " + core::Str(w.opened);
}

std::string DepotTitel()
{
    return "Futures-Depot" + core::Str(int16_t(AktDepot + 1)) + " Stand:" + core::Str(DepotSummenRechnen().opened);
}

// The shape matters to DepotDruckZeilen, which takes the first line as the header and the last as
// the sum.
std::vector<std::string> DepotListe()
{
    std::vector<std::string> l{DepotKopfzeile()};
    for (int16_t i = 1; i <= DepotAnzahl; ++i) l.push_back(DepotZeile(i));
    l.push_back(DepotSummenzeile());
    return l;
}

// Returns the numbers of the entries that got a new price, for the caller to act on; nothing is
// saved here. Closed entries keep their closing price, and blanked ones are passed over because
// their status is not "0".
std::vector<int16_t> DepotKurseHolen()
{
    std::vector<int16_t> geaendert;
    for (int16_t i = 1; i <= DepotAnzahl; ++i) {
        DepotSatz& s = DepotTabelle[i];
        if (s.Status != "0") continue;
        float kurs = 0;
        if (s.WPNr > 0 && std::size_t(s.WPNr) < KurszeilenTabelle.size()) kurs = KurszeilenTabelle[s.WPNr].Last;
        // A last price of 0 counts as no price: the entry then keeps its old valuation and date,
        // and only the log mentions it.
        if (kurs != 0) {
            // Cuts the price to four decimals. The added 0.1 makes up for single precision: 0.7 is
            // held as 0.69999999, which times 10000 falls just short of 7000 and would otherwise
            // be cut to 0.6999.
            s.Wertkurs = core::Int(double(kurs) * 10000 + 0.1) / 10000;
            s.Wertdatum = ZeitStempel12(core::clock::Now()).substr(0, 10);
            geaendert.push_back(i);
        } else {
            Padd2("Depot kein Kurs" + DepotFeld(s.Ticker, 13));
        }
    }
    return geaendert;
}

namespace {
// Year, month, day, hour, minute; the two-digit year read with the pivot of TTMMJJzuDatum.
std::string dtSortSchluessel(const std::string& k)
{
    // Putting the year first makes plain text comparison follow time: "1503240930" becomes
    // "202403150930". Years 00 to 29 count as 20xx and 30 to 99 as 19xx.
    const std::string jj = dtTeil(k, 4, 2);
    const int j = int(core::Val(jj));
    return (j < 30 ? "20" : "19") + jj + dtTeil(k, 2, 2) + dtTeil(k, 0, 2) + dtTeil(k, 6, 4);
}
}  // namespace

void DepotSortieren(bool neuesteZuerst)
{
    bool getauscht = true;
    while (getauscht) {
        getauscht = false;
        for (int16_t i = 1; i < DepotAnzahl; ++i) {
            const std::string a = dtSortSchluessel(DepotTabelle[i].Kaufdatum);
            const std::string b = dtSortSchluessel(DepotTabelle[i + 1].Kaufdatum);
            // The comparison is strict, so entries with the same time stamp keep their order.
            // Swapping equal ones would also keep the outer loop running forever.
            if (neuesteZuerst ? a < b : a > b) {
                std::swap(DepotTabelle[i], DepotTabelle[i + 1]);
                getauscht = true;
            }
        }
    }
}

// Both texts stay empty when nothing matches; a match without a fee fills only the point value.
DepotPunktwertTexte PunktwertSuchen(const std::string& comboText)
{
    DepotPunktwertTexte t;
    if (const auto treffer = SpesenFuer(comboText)) {
        t.punktwert = core::Str(treffer->punktwert);
        if (treffer->gebuehr) t.gebuehr = core::Str(*treffer->gebuehr);
    }
    return t;
}

DepotFelder DepotFelderVon(int16_t i)
{
    DepotFelder f;
    const DepotSatz& s = DepotTabelle[i];
    f.kaufDatum = dtTeil(s.Kaufdatum, 0, 6);
    f.kaufZeit = dtTeil(s.Kaufdatum, 6, 4);
    f.wertDatum = dtTeil(s.Wertdatum, 0, 6);
    f.wertZeit = dtTeil(s.Wertdatum, 6, 4);
    f.kaufKurs = core::Str(s.Kaufkurs);
    f.anzahl = core::Str(s.Stueck);
    f.punktwert = core::Str(s.Punktwert);
    f.gebuehr = core::Str(s.Gebuehr);
    f.wertKurs = core::Str(s.Wertkurs);
    f.typ = s.Typ.substr(0, 1);
    // A type of code 0, as in a blanked entry, is turned into an empty text for the window.
    if (!f.typ.empty() && f.typ[0] == '\0') f.typ.clear();
    f.notiz = s.Bemerkung;
    f.gebuehrenart = s.Gebuehrenart;
    f.closed = s.Status == "1";
    // The combo list counts from 0 and securities from 1, so an entry without a security gives -1,
    // no selection. DepotFelderNach adds the 1 back.
    f.comboIndex = s.WPNr - 1;
    f.comboText = core::RTrim(s.Ticker);
    return f;
}

// Changes the entry in memory only, and i must be a valid entry number. A refused number does not
// stop the rest: the texts, status and security are stored in any case, and the refusals are
// reported together at the end.
bool DepotFelderNach(int16_t i, const DepotFelder& f)
{
    DepotSatz& s = DepotTabelle[i];
    namespace zb = core::zahlbereich;
    Zahleingabe e;
    s.Kaufdatum = DepotFeld(DepotDatumFeld(f.kaufDatum) + DepotZeitFeld(f.kaufZeit), 10);
    // Every number here takes decimals, so a decimal comma reads as a point in each of them.
    e.feld("Anzahl", KommaZuPunkt(f.anzahl), zb::Kurs, s.Stueck);
    e.feld("Kaufkurs", KommaZuPunkt(f.kaufKurs), zb::Kurs, s.Kaufkurs);
    const std::string wertText = KommaZuPunkt(f.wertKurs);
    // The price is read into a local first, so a value such as 0.005, which is a proper number but
    // would not survive a load, never reaches the entry.
    double wert = s.Wertkurs;
    if (e.feld("Wertkurs", wertText, zb::Kurs, wert)) {
        // The next load would blank the whole entry for such a price.
        if (dtWertkursAusserhalb(wert))
            e.ablehnen("Wertkurs", wertText, "liegt zwischen 0 und 0.01 (das Laden löscht solche Einträge)", core::StrTrim(s.Wertkurs));
        else
            s.Wertkurs = wert;
    }
    e.feld("Euro/Punkt", KommaZuPunkt(f.punktwert), zb::Kurs, s.Punktwert);
    e.feld("Gebühren", KommaZuPunkt(f.gebuehr), zb::Kurs, s.Gebuehr);
    s.Typ = DepotFeld(f.typ.substr(0, 1), 1);
    s.Bemerkung = DepotFeld(f.notiz, 20);
    s.Gebuehrenart = int16_t(f.gebuehrenart);
    s.Wertdatum = DepotFeld(DepotDatumFeld(f.wertDatum) + DepotZeitFeld(f.wertZeit), 10);
    s.Status = f.closed ? "1" : "0";
    std::string t = core::RTrim(f.comboText);
    // The combo text is ticker, no-break space and name, as DepotComboText builds it; only the
    // part before that space is the ticker.
    if (const auto p = t.find("\xC2\xA0"); p != std::string::npos) t = t.substr(0, p);
    s.Ticker = DepotFeld(t, 13);
    s.WPNr = int16_t(f.comboIndex + 1);
    return e.melden();
}

std::string DepotTypText(const std::string& text, bool& hinweis)
{
    std::string t = core::Cp1252Upper(text);
    t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
    // An empty text is found in any string, so an empty entry raises no hint.
    hinweis = std::string("LSKV").find(t) == std::string::npos;
    return t;
}

std::string DepotDatumFeld(const std::string& t)
{
    const auto p = t.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : t.substr(p, 6);
}

std::string DepotZeitFeld(const std::string& t)
{
    const auto p = t.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : t.substr(p, 4);
}

std::string DepotComboText(int16_t wp)
{
    std::string name = std::size_t(wp) < WPTabelle.size() ? WPTabelle[wp].Bezeichnung : std::string();
    return (std::size_t(wp) < WPTicker.size() ? WPTicker[wp] : std::string()) + "\xC2\xA0" + DepotFeld(name, 20);
}

double DepotLivekurs(int16_t wp)
{
    const float k = wp > 0 && std::size_t(wp) < KurszeilenTabelle.size() ? KurszeilenTabelle[wp].Last : 0.0f;
    // The same rounding as in DepotKurseHolen, so both give the same price for a security. An
    // unknown number or a missing price gives 0.
    return core::Int(double(k) * 10000 + 0.1) / 10000;
}

// Moves part of a position into a new entry at the end that copies all other fields. False means
// that nothing was changed: a bad entry number, fewer than two contracts, or an answer that rounds
// to 0 or less.
bool DepotSplit(int16_t i, double antwort)
{
    if (i < 1 || i > DepotAnzahl) return false;
    const double a = core::RoundHalfEven(DepotTabelle[i].Stueck);
    if (a < 2) return false;
    double b = core::RoundHalfEven(antwort);
    if (b <= 0) return false;
    // An answer as large as the position would leave nothing behind, so one contract is split off
    // instead. Of 5 contracts, the answer 2 gives 3 and 2, and the answer 7 gives 4 and 1.
    if (b >= a) b = 1;
    // The new slot comes before any change, and the entries are reached by number afterwards,
    // because DepotEintragNeu may reload the table.
    const int16_t neu = DepotEintragNeu();
    DepotTabelle[neu] = DepotTabelle[i];
    DepotTabelle[i].Stueck = float(a - b);
    DepotTabelle[neu].Stueck = float(b);
    return true;
}

std::string DepotDruckTitel()
{
    const double jetzt = core::clock::Now();
    return "VELTRAX-Zentick Futures-Depot" + core::Str(int16_t(AktDepot + 1)) + "  Datum:" + DatumMMTTJJ() +
           " Zeit:" + ZeitHMS(jetzt);
}

std::vector<std::string> DepotDruckZeilen(const std::vector<std::string>& liste, const std::string& titel,
                                          int16_t leerzeilenOben, int16_t einzug)
{
    std::vector<std::string> z;
    if (liste.empty()) return z;
    const std::string vor(std::size_t(std::max<int16_t>(0, einzug)), ' ');
    const std::string strich(liste[0].size(), '_');
    auto zeile = [&](const std::string& t) { z.push_back(vor + t); };
    auto leer = [&] { z.emplace_back(); };
    for (int16_t k = 0; k < leerzeilenOben; ++k) leer();
    zeile(titel);
    leer();
    leer();
    zeile(liste[0]);
    zeile(strich);
    leer();
    // Runs from the second line to the last but one, leaving out the header printed above and the
    // sum printed below. The test k + 1 < size avoids a subtraction on an unsigned size.
    for (std::size_t k = 1; k + 1 < liste.size(); ++k) {
        zeile(liste[k]);
        leer();
    }
    leer();
    zeile(strich);
    leer();
    zeile(liste.size() > 1 ? liste.back() : std::string());
    leer();
    zeile(strich);
    return z;
}

std::vector<std::string> DepotTextDatei(const std::vector<std::string>& liste, const std::string& titel)
{
    std::vector<std::string> z{std::string(core::Trim(titel)), ""};
    z.insert(z.end(), liste.begin(), liste.end());
    return z;
}

namespace {
std::string dtQ(const std::string& t) { return "\"" + t + "\""; }
// A number as the line print writes it: sign place, the locale's decimal mark, a blank.
std::string dtDruckzahl(float v) { return (v < 0 ? "" : " ") + LandesZahl(v) + " "; }
}  // namespace

std::vector<std::string> DepotXLDatei()
{
    static const char* kopf[] = {"Ticker",    "Kaufdatum", "Kaufzeit", "Typ",       "Stück",  "Kaufkurs",
                                 "Wertdatum", "Wertzeit",  "Wertkurs", "Differenz", "Status", "Bemerkung"};
    std::vector<std::string> z;
    std::string k;
    // The 12 and 11 belong to the header table, and each row below must hold the same number of
    // fields in the same order. A new column means changing all of these places.
    for (std::size_t n = 0; n < 12; ++n) k += dtQ(kopf[n]) + (n < 11 ? ";" : "");
    z.push_back(k);
    for (int16_t i = 1; i <= DepotAnzahl; ++i) {
        const DepotSatz& s = DepotTabelle[i];
        const std::vector<std::string> f{DepotFeld(s.Ticker, 13),  dtTeil(s.Kaufdatum, 0, 6),
                                         dtTeil(s.Kaufdatum, 6, 4), s.Typ.substr(0, 1),
                                         dtDruckzahl(s.Stueck),     core::Str(s.Kaufkurs),
                                         dtTeil(s.Wertdatum, 0, 6), dtTeil(s.Wertdatum, 6, 4),
                                         core::Str(s.Wertkurs),     core::Str(DepotGV(s)),
                                         s.Status.substr(0, 1),     DepotFeld(s.Bemerkung, 20)};
        std::string l;
        for (std::size_t n = 0; n < f.size(); ++n) l += dtQ(f[n]) + (n + 1 < f.size() ? ";" : "");
        z.push_back(l);
    }
    return z;
}

void SchreibZeilen(const std::string& pfad, const std::vector<std::string>& zeilen)
{
    try {
        core::TextWriter w(pfad);
        for (const auto& z : zeilen) w.line(z);
        // Reached only when every line was written; an exception before it skips the commit.
        w.commit();
    } catch (...) {
        // A file that cannot be created leaves no file.
    }
}

std::string DepotExportOrdner(const std::string& gewaehlt)
{
    const auto blank = gewaehlt.find(' ');
    if (blank != std::string::npos) return gewaehlt.substr(0, blank);
    const auto p = gewaehlt.find_last_of("/\\");
    return p == std::string::npos ? std::string() : gewaehlt.substr(0, p);
}

// Builds the mark's text from the depot prefix, direction, quantity and price. Two contracts of
// type L bought at 100 in the first depot give "D1:Long 2 100". DepotMarkenSetzen relies on the
// same prefix to find the marks again.
std::string DepotMarkenText(const DepotSatz& s, bool schliessen)
{
    std::string t = "D" + IStr(int16_t(AktDepot + 1)) + ":";
    const char typ = s.Typ.empty() ? '\0' : s.Typ[0];
    if (typ == 'L' || typ == 'K') t += "Long ";
    else if (typ == 'S' || typ == 'V') t += "Short ";
    if (schliessen) t += "Close ";
    t += core::StrTrim(float(core::Int(s.Stueck)));
    t += core::Str(schliessen ? s.Wertkurs : s.Kaufkurs);
    return t;
}

void DepotMarkenSetzen()
{
    // The depot's earlier marks go first; otherwise each call would add a second set beside them.
    Ge_loeschen("", 0, "D" + IStr(int16_t(AktDepot + 1)) + ":", 0, 0);
    for (int16_t i = 1; i <= DepotAnzahl; ++i) {
        const DepotSatz& s = DepotTabelle[i];
        // The stored stamp ends at the minute, so "00" is added for the seconds.
        const double z1 = TextZuDatumZeit(s.Kaufdatum.substr(0, 10) + "00");
        Ge_add(0, 0, 0, 0, 0, 0, 0, 9, z1, float(s.Kaufkurs), z1, float(s.Kaufkurs), DepotMarkenText(s, false),
               s.Ticker, 0, 0, 1, 0);
        // A closed position gets a second mark, at its valuation date and price, which for a
        // closed entry are those of the close.
        if (s.Status == "1") {
            const double z2 = TextZuDatumZeit(s.Wertdatum.substr(0, 10) + "00");
            Ge_add(0, 0, 0, 0, 0, 0, 0, 9, z2, float(s.Wertkurs), z2, float(s.Wertkurs), DepotMarkenText(s, true),
                   s.Ticker, 0, 0, 1, 0);
        }
    }
}

}  // namespace tix

/*
 * Keeps the instrument table Instrumente in step with its text file, applies contract switches to
 * it and edits single records. Records count from 1: InstrumentZahl is the number in use,
 * InstrumentMax the room, and list row n is record n because row 0 reads "unbelegt". ReadIBStocks
 * fills the table and finds each LorNr through suchelorid, so WPTabelle must be filled before it
 * runs. UpdateIBStocks and the editor change records in place and save through SaveIBStocks. The
 * editor works on plain texts, and its view follows through Anzeigen.
 */
#include "orders/form/instrument_table.h"

#include "orders/engine/order_records.h"
#include "orders/form/form_values.h"
#include "orders/form/widget_helpers.h"

#include "data/securities/wp_satz.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/input_boxes.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/settings_globals.h"
#include "core/text_helpers.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace tix {

namespace {

std::string ibstocks() { return Basispfad + "Ibstocks.dat"; }

std::string gross(const std::string& t) { return QByteArray::fromStdString(t).toUpper().toStdString(); }

// Makes record n addressable. It must run before a reference into Instrumente is taken, since the
// resize can move the records. The vector is one longer than InstrumentMax because records count
// from 1. With 12 records read, InstrumentMax is 12 and the size 13; a call with n = 13 and
// schritt = 10 makes them 22 and 23.
void platzFuer(int32_t n, int32_t schritt)
{
    if (n <= InstrumentMax && n < static_cast<int32_t>(Instrumente.size())) return;
    InstrumentMax += schritt;
    Instrumente.resize(static_cast<size_t>(std::max(InstrumentMax, n)) + 1);
}

// A step of 0 counts as not set and gets the built-in one, 0.25 for "ES FUT". A step above 1 is
// put to the user with the built-in one as suggestion, so reading the table can stop at a dialog.
// Exactly 1, the built-in step of "SMI FUT", passes unasked.
void pruefeSchrittweite(InstrumentSatz& in)
{
    const std::string schluessel = in.Symbol + " " + in.SecType;
    if (in.Schrittweite == 0) {
        in.Schrittweite = StandardSchrittweite(schluessel);
    } else if (in.Schrittweite > 1) {
        Hinweis("Bitte die Schrittweite von" + in.Symbol + " prüfen. Eingestellt: " + DezimalText(in.Schrittweite), 0);
        const std::string antwort = EingabeBox("Richtiger Wert für den kleinsten Preisschritt:", "Frage",
                                               DezimalText(StandardSchrittweite(schluessel)));
        in.Schrittweite = ZahlVorn(antwort);
    }
}

}  // namespace

// Compares exactly, case included, with one blank between symbol and type. Whatever is not listed
// gets 0.1.
float StandardSchrittweite(const std::string& s)
{
    if (s == "DAX FUT" || s == "NQ FUT") return 0.5f;
    if (s == "ES FUT") return 0.25f;
    if (s == "ESTX50 FUT" || s == "SMI FUT") return 1;
    if (s == "GBL FUT") return 0.01f;
    return 0.1f;
}

int32_t suchelorid(const std::string& text)
{
    const std::string such = gross(OhneRandBlanks(text));
    // Counting from 1 leaves 0 free for "not found". The vector size is checked besides
    // WPAnzahl[0] so that a count larger than the vector cannot lead past its end.
    for (int32_t s = 1; s <= WPAnzahl[0] && s < static_cast<int32_t>(WPTabelle.size()); ++s)
        if (gross(OhneRandBlanks(WPTabelle[static_cast<size_t>(s)].LorbaneTicker)) == such) return s;
    return 0;
}

void ReadIBStocks()
{
    InstrumentZahl = 0;
    InstrumentMax = 100;
    Instrumente.assign(101, InstrumentSatz{});
    // One instrument a line, twelve short fields; far more lines than any broker lists.
    core::Lesebericht l(ibstocks(), std::size_t{10000} * 512, core::Lesebericht::Einteilung::Zeilen);
    // The fields are used from index 1, so 21 places hold the 20 asked for.
    std::vector<std::string> f(21);
    std::string zeile;
    while (l.Zeile(zeile)) {
        if (!l.Genommen() || zeile.empty()) continue;
        core::IgnoreErrors([&] {
            int16_t n = 0;
            Zerlege(zeile, f, 20, ",", n);
            // Room first, then the reference: growing the vector afterwards would leave the
            // reference dangling. Record 101 is the first to need it and lifts InstrumentMax from
            // 100 to 200.
            platzFuer(InstrumentZahl + 1, 100);
            InstrumentSatz& in = Instrumente[static_cast<size_t>(++InstrumentZahl)];
            in = InstrumentSatz{};
            in.ID = f[1];
            in.Symbol = f[2];
            in.SecType = f[3];
            in.Expiry = f[4];
            // Where Wert yields nothing, the field keeps the value of a fresh record and the rest
            // of the line is still used.
            if (const auto v = l.Wert(f[5], core::zahlbereich::Kurs)) in.Strike = static_cast<float>(*v);
            in.Right = f[6];
            in.Exchange = f[7];
            in.Currency = f[8];
            if (const auto v = l.Wert(f[9], core::zahlbereich::Int16)) in.Reserve = static_cast<int16_t>(*v);
            in.LorID = f[10];
            // Field 11, the stored LorNr, is passed over. It is a position in WPTabelle and holds
            // only for the table it was looked up in, so the ticker in field 10 finds it anew.
            in.LorNr = suchelorid(f[10]);
            if (const auto v = l.Wert(f[12], {0, 1e9})) in.Schrittweite = static_cast<float>(*v);
            pruefeSchrittweite(in);
        });
    }
    LeseberichtMelden(l, "Instrumente", LeseFolge::WerteErsetzt);
    // Cuts off the spare room, leaving InstrumentZahl + 1 entries; the next new record has to go
    // through platzFuer again.
    InstrumentMax = InstrumentZahl;
    Instrumente.resize(static_cast<size_t>(InstrumentZahl) + 1);
}

// The order must match f[1] to f[12] in ReadIBStocks. Nothing is quoted, so a comma inside a text
// would shift the fields after it; Text7_LostFocus turns typed commas into points. A number
// outside the vector throws through at().
std::string IbStocksZeile(int32_t nr)
{
    const InstrumentSatz& in = Instrumente.at(static_cast<size_t>(nr));
    return in.ID + "," + in.Symbol + "," + in.SecType + "," + in.Expiry + "," + DezimalText(in.Strike) + "," +
           in.Right + "," + in.Exchange + "," + in.Currency + "," + IStr(in.Reserve) + "," + in.LorID + "," +
           LStr(in.LorNr) + "," + DezimalText(in.Schrittweite);
}

void SaveIBStocks(const Warnung& warning)
{
    // With no instruments the existing file stays as it is instead of being emptied.
    if (InstrumentZahl < 1) return;
    core::StepWith(
        [&](const core::RuntimeError& e) {
            warning("saveibstocks f:" + e.text());
            return std::string();
        },
        [&] {
            core::TextWriter w(ibstocks());
            for (int32_t i = 1; i <= InstrumentZahl && i < static_cast<int32_t>(Instrumente.size()); ++i) {
                // In memory a marked record keeps its place, because a module's IDRef is a
                // position in this table and must not shift during the run.
                if (Instrumente[static_cast<size_t>(i)].Loeschen != 0) continue;
                w.line(IbStocksZeile(i));
            }
            // Comes after the last line, so an error while writing goes to the handler above
            // without reaching it.
            w.commit();
        });
}

// Each line holds date, symbol, type, old expiry, new expiry and new ticker. Lines apply in file
// order and are compared with the expiry as already changed, so a switch from A to B followed by
// one from B to C ends at C. InstrumentUmstellung remembers the newest date dealt with and keeps
// older lines from applying again.
void UpdateIBStocks(const std::string& datei, const Warnung& warning)
{
    if (DateiDa(datei) == 0) return;
    // A switch line for each instrument, of at most twenty short fields.
    core::Lesebericht r(datei, std::size_t{32767} * 256, core::Lesebericht::Einteilung::Zeilen);
    if (!r.Leser().ok()) {
        LeseberichtMelden(r, "Kontraktwechsel", LeseFolge::ZeilenUebergangen);
        return;
    }
    bool gefragt = false;
    int32_t zahl = 0;
    std::string zusammenfassung;
    int32_t neuestes = 0;
    const int32_t heute = static_cast<int32_t>(core::clock::Date());
    std::vector<std::string> f(21);
    std::string gelesen;
    while (r.Zeile(gelesen)) {
        if (!r.Genommen() || gelesen.empty()) continue;
        const std::string* zeile = &gelesen;
        int16_t n = 0;
        Zerlege(*zeile, f, 20, ",", n);
        // Symbol and type both empty means the line did not split at commas, so semicolons are
        // tried.
        if (f[2].empty() && f[3].empty()) Zerlege(*zeile, f, 20, ";", n);
        // Fields 1 to 6 must all be filled, and the date must have six characters before it is
        // converted.
        if (std::any_of(f.begin() + 1, f.begin() + 7, [](const std::string& x) { return x.empty(); }) ||
            f[1].size() != 6)
            continue;
        const int32_t d = DatfileInSerial(f[1]);
        // A line counts when it is newer than the last switch, at most seven days old and not in
        // the future. With today = 45000 and InstrumentUmstellung = 44990, the days 44993 to 45000
        // pass.
        if (!(d > InstrumentUmstellung && d >= heute - 7 && d <= heute)) continue;
        neuestes = std::max(neuestes, d);
        for (int32_t i = 1; i <= InstrumentZahl && i < static_cast<int32_t>(Instrumente.size()); ++i) {
            InstrumentSatz& in = Instrumente[static_cast<size_t>(i)];
            if (gross(in.Symbol) != gross(f[2]) || gross(in.SecType) != gross(f[3]) || gross(in.Expiry) != gross(f[4]))
                continue;
            // Asked at the first line that fits an instrument, so a file that concerns none of
            // them raises no question.
            if (!gefragt) {
                if (Frage("Es gibt eine Updatedatei für Tickersymbole(Futures-Kontraktwechsel) Soll diese eingebunden "
                          "werden ?") != kAntwortJa) {
                    // Two refusals set the mark to today, and lines dated up to today no longer
                    // pass. Wanting a reminder leaves the mark alone. Either way the file keeps
                    // its name.
                    if (Frage("Wollen Sie später nochmals daran erinnert werden (oder soll die Frage für diesmal "
                              "erledigt sein) ?") != kAntwortJa)
                        InstrumentUmstellung = heute;
                    LeseberichtMelden(r, "Kontraktwechsel", LeseFolge::ZeilenUebergangen);
                    return;
                }
                gefragt = true;
            }
            in.Expiry = f[5];
            in.LorID = f[6];
            in.LorNr = suchelorid(f[6]);
            if (in.LorNr == 0) {
                Hinweis("Achtung - das Wertpapier für " + *zeile + " wurde nicht gefunden. Bitte manuell korrigieren !", 0);
                continue;
            }
            ++zahl;
            zusammenfassung += " " + f[2] + f[4] + "->" + f[5];
        }
    }
    LeseberichtMelden(r, "Kontraktwechsel", LeseFolge::ZeilenUebergangen);
    // neuestes also covers lines that passed the date test but fitted no instrument.
    if (neuestes > InstrumentUmstellung) InstrumentUmstellung = neuestes;
    core::IgnoreErrors([&] {
        // The last character of the name becomes x, so ibswitch.inf turns into ibswitch.inx and is
        // not found under its old name next time. A file left from an earlier switch is removed
        // first to free the name.
        const std::string erledigt = datei.substr(0, datei.size() - 1) + "x";
        if (core::fs::Exists(erledigt)) core::fs::Remove(erledigt);
        core::fs::Rename(datei, erledigt);
    });
    if (zahl > 0) {
        Hinweis("Umgewandelt wurden:" + core::Str(zahl) + " Instrumente" + CRLF + zusammenfassung, 0);
        SaveIBStocks(warning);
    }
}

void FillIbStocks(ListControl& liste)
{
    // Records marked for deletion are listed too; leaving them out would break the match of row
    // and record number.
    liste.clear();
    liste.add("unbelegt");
    for (int32_t i = 1; i <= InstrumentZahl && i < static_cast<int32_t>(Instrumente.size()); ++i)
        liste.add(Instrumente[static_cast<size_t>(i)].ID);
}

// ---- the editor

void InstrumentEditor::melde()
{
    if (Anzeigen) Anzeigen();
}

void InstrumentEditor::FillIbStocks()
{
    // The qualification is needed: inside the class the plain name finds the member without
    // parameters.
    tix::FillIbStocks(Combo2);
    Combo2Index = Combo2.count() > 0 ? 0 : -1;
    melde();
}

// Row 0 and numbers beyond the table leave the fields as they are. The order of werte is that of
// the Text7 indexes, not that of the file.
void InstrumentEditor::zeige(int n)
{
    if (n < 1 || n > InstrumentZahl) return;
    const InstrumentSatz& in = Instrumente[static_cast<size_t>(n)];
    const std::string werte[11] = {in.ID,       in.Symbol,   core::Str(in.Strike), in.Expiry,
                                   in.Right,    in.SecType,  in.Exchange,          in.Currency,
                                   in.LorID,    core::Str(in.LorNr), core::Str(in.Schrittweite)};
    for (int i = 0; i < 11; ++i) Text7[i] = werte[i];
    Check3 = in.Loeschen != 0 ? 1 : 0;
    LorNrFarbe = in.LorNr != 0 ? 65280 : 12632256;
}

void InstrumentEditor::Combo2_Click(int n)
{
    core::IgnoreErrors([&] {
        Combo2Index = n;
        zeige(n);
    });
    melde();
}

void InstrumentEditor::Command27_Click()
{
    Bearbeiten = true;
    melde();
}

void InstrumentEditor::Command14_Click()
{
    core::IgnoreErrors([&] {
        // Noted before Combo2Index moves to the new record.
        const int quelle = Combo2Index;
        platzFuer(InstrumentZahl + 1, 10);
        ++InstrumentZahl;
        InstrumentSatz& neu = Instrumente[static_cast<size_t>(InstrumentZahl)];
        // InstrumentZahl is already raised here, so the test admits the old records only. With
        // five records and row 3 chosen, record 6 becomes a copy of record 3; with "unbelegt" or
        // no choice it starts blank. The record is in the table from now on, before "übernehmen".
        neu = quelle >= 1 && quelle < InstrumentZahl ? Instrumente[static_cast<size_t>(quelle)] : InstrumentSatz{};
        Combo2.add(neu.ID);
        Combo2Index = InstrumentZahl;
        zeige(InstrumentZahl);
    });
    Bearbeiten = true;
    melde();
}

void InstrumentEditor::Command15_Click()
{
    core::IgnoreErrors([&] {
        const int n = Combo2Index;
        // Leaves only the lambda: saving and the end of editing below still follow when no record
        // is chosen.
        if (n < 1 || n > InstrumentZahl) return;
        InstrumentSatz& in = Instrumente[static_cast<size_t>(n)];
        in.ID = Text7[0];
        in.Symbol = Text7[1];
        in.Strike = ZahlVorn(Text7[2]);
        in.Expiry = Text7[3];
        in.Right = Text7[4];
        in.SecType = Text7[5];
        in.Exchange = Text7[6];
        in.Currency = Text7[7];
        in.LorID = Text7[8];
        // LorNr follows from the ticker; what stands in Text7[9] is not read but overwritten with
        // the result.
        in.LorNr = suchelorid(Text7[8]);
        in.Schrittweite = ZahlVorn(Text7[10]);
        in.Loeschen = Check3 != 0 ? 1 : 0;
        Text7[9] = core::Str(in.LorNr);
        LorNrFarbe = in.LorNr != 0 ? 65280 : 12632256;
        // The list has no call to replace a line in the middle, so it is taken out and put back at
        // the same row, which keeps row and record number equal.
        if (n < Combo2.count()) {
            Combo2.entferne(n);
            Combo2.einfuegen(n, in.ID);
        }
    });
    SaveIBStocks(warning_);
    Bearbeiten = false;
    melde();
}

// Writes the six fields UpdateIBStocks reads, with the current expiry in both the old and the new
// column. A line left unedited therefore changes no expiry; the fifth field is the one to fill in
// for a switch.
void InstrumentEditor::Command28_Click()
{
    core::IgnoreErrors([&] {
        core::TextWriter w("kelvaron.inf");
        const std::string heute = TagTTMMJJ(core::clock::Date());
        for (int32_t i = 1; i <= InstrumentZahl && i < static_cast<int32_t>(Instrumente.size()); ++i) {
            const InstrumentSatz& in = Instrumente[static_cast<size_t>(i)];
            w.line(heute + "," + in.Symbol + "," + in.SecType + "," + in.Expiry + "," + in.Expiry + "," + in.LorID);
        }
        w.commit();
    });
    Hinweis("kelvaron.inf wurde erzeugt", 0);
}

// Works on all eleven fields, texts included: an ID "A,B" becomes "A.B".
void InstrumentEditor::Text7_LostFocus(int i)
{
    if (i < 0 || i > 10) return;
    std::replace(Text7[i].begin(), Text7[i].end(), ',', '.');
    melde();
}

}  // namespace tix

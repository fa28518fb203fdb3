/*
 * Holds the values and rules of the security dialog and carries out the add or change run on the
 * shared tables and the files of the data folder. Edits pass through Eingabe, Geaendert and
 * Verlassen, which correct the text and record in m what was changed; z tells the form what to
 * show. Command1_Click turns the flags into work: hinzufuegen creates a new slot with its folder,
 * neuAufbauen moves an existing security into such a slot and swaps the folders, and imOrtAendern
 * writes smaller changes in place. Each way out of that run goes through ende, which clears change
 * flags and releases the buttons. The tables count from 1, with WPAnzahl[0] as the number in use
 * and WPAnzahl[1] as the limit.
 */
#include "datawindows/securities/neu_datei_logic.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/zones/zone_computation.h"
#include "data/zones/zone_table.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/indicator_library.h"
#include "core/number_fields.h"
#include "core/number_texts.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/system_dat.h"
#include "core/text_helpers.h"
#include "core/trading_calendar.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/daily_roll.h"
#include "data/quotes/quote_file_tools.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_averages.h"
#include "data/securities/combinations_file.h"
#include "data/securities/folder_reader.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_import.h"
#include "exchange/bar_export.h"
#include "data/quotes/quote_row.h"

namespace tix {

// Set before the dialog loads. Form_Load copies it into the instance, so a later change does not
// affect a dialog that is already open.
int16_t AendernNr = 0;
// A name here makes Form_Load start the first timer, whose handler belongs to the form.
std::string VorgabeDateiname;
int16_t VorgabePruefen = 0;
std::vector<int16_t> UmstellListe;
// Non-zero means that a drop drives the dialog: Form_Load then gives no drag hint and marks the
// form as not visible.
int16_t TransDropAktiv = 0;

namespace neudatei_hooks {
// The hooks connect the logic to other parts of the program. Each is tested before it is called,
// so the logic also runs with none installed.
std::function<void()> chartmenue_texte;
std::function<void()> schreib_tickerlisten;
std::function<void(bool)> HaushaltsTimer;
// Gets whether the dialog was adding, and the number of the first slot that was free when it was
// loaded.
std::function<void(bool, int16_t)> NachHinzufuegen;
// When set, replaces the disk query of the indicator library.
std::function<int64_t(const std::string&)> FreierPlatz;
std::function<void(int32_t, int16_t)> EigenschaftAlle;
void Reset()
{
    EigenschaftAlle = nullptr;
    chartmenue_texte = nullptr;
    schreib_tickerlisten = nullptr;
    HaushaltsTimer = nullptr;
    NachHinzufuegen = nullptr;
    FreierPlatz = nullptr;
}
}  // namespace neudatei_hooks

namespace {

const char* const kNdFertig = "Fertig";
const char* const kNdAblegen = "Hier Wertpapier ablegen !";
const char* const kNdDoppelOrdner = "Doppelter Verzeichnisname - bitte einen Verzeichnisnamen ändern !";
const char* const kNdTabelleVoll =
    "Die maximale Anzahl von Wertpapieren ist erreicht. Weitere 100 nach Neustart des Programms möglich...";
const char* const kNdOrdnerFehlt = "Bitte einen gültigen Verzeichnisnamen eintragen !";
const char* const kNdPlatteVoll =
    "Die Platte ist voll - daher konnte die Änderung der Wertpapiere nicht durchgeführt werden";

void nd_call(const std::function<void()>& f)
{
    if (f) f();
}

// A number beyond single precision counts as 0 like a text without one, so no INF reaches a
// preview or a limit; the add run refuses such a field by name before anything is written.
float nd_val(const std::string& s)
{
    const core::Zahlpruefung p = core::PruefeZahltext(s, core::zahlbereich::Single);
    return p ? static_cast<float>(*p.wert) : 0.0f;
}

// Strips blanks and zero bytes from the end, so a padded table entry compares equal to the typed
// ticker.
std::string nd_rtrim(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// Removes blanks only, not tabs or zero bytes; a text of nothing but blanks becomes empty.
std::string nd_trim(const std::string& s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

// Goes through QString because a bytewise conversion would leave umlauts in UTF-8 unchanged.
std::string nd_upper(const std::string& s)
{
    return QString::fromStdString(s).toUpper().toStdString();
}

// The number of a field as a 16-bit / 32-bit integer; texts that do not fit count as 0.
int16_t nd_i16(const std::string& s)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding, so 40000 gives 0 and never a wrapped negative number.
    const double v = core::RoundHalfEven(core::Val(s));
    return (v < -32768 || v > 32767) ? 0 : static_cast<int16_t>(v);
}
int32_t nd_i32(const std::string& s)
{
    const double v = core::RoundHalfEven(core::Val(s));
    return (v < -2147483648.0 || v > 2147483647.0) ? 0 : static_cast<int32_t>(v);
}

// The last remaining character is kept, so that the root folder "/" does not turn into an empty
// path.
std::string nd_ohne_slash(std::string s)
{
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

// An empty path stays empty; a slash added to it would turn a relative path into the root folder.
std::string nd_mit_slash(const std::string& s)
{
    if (s.empty()) return s;
    return (s.back() == '/' || s.back() == '\\') ? s : s + "/";
}

// Tick rings are read in blocks of 100 ticks.
int32_t nd_tick_kapazitaet(int32_t c)
{
    // Rounds up to full blocks: 1 gives 100, 250 gives 300, and 300 stays 300. The sum is formed
    // in 64 bits because adding 99 could overflow near the 32-bit limit. The cap of 15000000
    // equals the field's own limit and keeps 16 bytes per tick within a 32-bit file length.
    if (c < 1) c = 1;
    const int64_t r = (static_cast<int64_t>(c) + 99) / 100 * 100;
    return static_cast<int32_t>(std::min<int64_t>(r, 15000000));
}

// The encoding of a moving-average start value: base and factor 1, 10 or 1000.
void nd_gd_kodieren(int32_t v, GDSatz& g)
{
    // Menge has 16 bits, so larger values are stored scaled and lose their last digits: 31999 is
    // kept as 31999 times 1, 50004 as 5000 times 10, and 400000 as 400 times 1000. Negative values
    // become 0, and 32000000 is the largest that fits.
    if (v < 32000) {
        g.Menge = static_cast<int16_t>(std::max<int32_t>(v, 0));
        g.Faktor = 1;
    } else if (v < 320001) {
        g.Menge = core::CInt(v / 10.0);
        g.Faktor = 10;
    } else {
        g.Menge = core::CInt(std::min<int32_t>(v, 32000000) / 1000.0);
        g.Faktor = 1000;
    }
    g.Ticks = 0;
    g.Start = 1;
    g.Volumen = 0;
    g.Umsatz = 0;
}

// Oldest day of a new ring of d trading days, counted back in trading days from today's
// trading day (a weekend counts as the Monday after), so that the checkpoint is that day.
double nd_ring_basis(int32_t d)
{
    double heute = core::Int(core::clock::Date());
    // Weekday counts Sunday as 1 and Saturday as 7, hence one or two days forward to Monday.
    const int wt = core::Weekday(heute);
    if (wt == 7) heute += 2;
    if (wt == 1) heute += 1;
    return PlusBoersentage(heute, static_cast<int16_t>(core::Weekday(heute)), -d);
}

// The name is appended without a separator, so the folder in front of it has to end with one.
// neuAufbauen writes and reads this file; ende and the abort path delete it.
std::string nd_dummy_asc()
{
    return (Basispfad.empty() ? core::fs::CurrentFolder() : Basispfad) + "dummy.asc";
}

// Packs the whole master record and writes it to the folder in place of the old one. iv and gd are
// used from index 1. neuAufbauen later takes the presence of this file as one sign that a folder
// was moved completely.
void nd_stamm_schreiben(const std::string& ordner, const WPSatz& s, const IntervallSatz iv[4], const GDSatz gd[6])
{
    const std::string pfad = nd_mit_slash(ordner) + "stamm33.dat";
    LDatei(pfad);
    core::PumpEvents();
    const LimitSatz limit{};
    const std::vector<uint8_t> b = PackStammSatz(s, iv, gd, limit, 0);
    core::fs::ReplaceFile(pfad, std::string(b.begin(), b.end()));
}

// Removes the characters a folder name cannot hold.
std::string nd_ordner_zeichen(const std::string& s)
{
    // Example: the ticker DAX/F09 becomes the folder name DAXF09. Dots are dropped too, so the
    // result holds neither an extension nor a step to the parent folder.
    std::string r;
    for (char c : s)
        if (std::string_view(".\\/:*?<>|\"").find(c) == std::string_view::npos) r += c;
    return r;
}

}  // namespace

// The index plus 1 is stored in the records as Boersenplatz, so entries must not be reordered or
// removed. KOMBI/SPREAD, for instance, has index 3 and therefore place 4, which hinzufuegen tests
// for. NeuDateiBoersenPraefixe runs parallel to this list.
const std::vector<std::string>& NeuDateiBoersen()
{
    static const std::vector<std::string> b = {
        "EUREX", "FWB", "XETRA", "KOMBI/SPREAD", "XETRA-DAX", "LIFFE", "Devisen", "Indices", "Metalle",
        "OTOB", "SOFFEX", "CBOT Futures", "CME Futures", "CBOT Options", "CME Options",
        "Marktüberblick Deutschland", "Hamburg", "Bremen", "Berlin", "Düsseldorf", "Stuttgart", "München",
        "Hannover", "Citibank Scheine", "SBV", "Trinkaus&Burkhardt", "Bayerische Vereinsbank", "DB-Bank",
        "Merryl Lynch", "Societe General", "Investmentkurse D", "Sonstige", "Citibank: Aktien",
        "Citibank DAX", "NASDAQ", "Gewinnkurve"};
    return b;
}

// One prefix for each exchange, at the same index as in NeuDateiBoersen. An empty entry means that
// Verlassen proposes no symbol in Text12 for that exchange.
const std::vector<std::string>& NeuDateiBoersenPraefixe()
{
    static const std::vector<std::string> p = {
        "A", "AA", "AB", "XX", "AB", "B", "BB", "BA", "BC", "C", "F", "GAA", "GAB", "GBA", "GBB", "DF", "AC", "AE",
        "AF", "AG", "AH", "AI", "AJ", "AK", "AL", "AM", "AN", "AO", "AP", "AQ", "AS", "", "AT", "A`", "GAS", ""};
    return p;
}

NeuDateiLogik::NeuDateiLogik() = default;

// Shows the current values and lets pending events run, so the window repaints during a long run.
// User events run as well, which is why Command1_Click disables the buttons before its first call.
void NeuDateiLogik::pumpen()
{
    nd_call(anzeigen);
    core::PumpEvents();
}

// ---------------------------------------------------------------- opening and closing

void NeuDateiLogik::Form_Load()
{
    // Each part of loading runs as its own step: an error is labelled and handled there, and the
    // steps after it still take place.
    auto schritt = [](const std::function<void()>& f) {
        core::StepWith([](const core::RuntimeError& e) { return "FormLoad" + e.text(); }, f);
    };
    aendernNr = AendernNr;
    datenquelle = Datenquelle;
    schritt([&] { z.sichtbar = VorgabePruefen != 0; });
    schritt([&] {
        // Form_Unload derives the first newly added slot from this count.
        wpAnzahlBeimLaden = WPAnzahl[0];
        Label24 = kNdAblegen;
    });
    schritt([&] { z.frame4Sichtbar = datenquelle == 1 || datenquelle == 2; });
    schritt([&] { root = core::fs::CurrentFolder(); });
    // Source 0 works with the exchange list, sources 1, 2, 4 and 5 with the provider setting. For
    // 5 the next step withdraws that setting again and offers the drop frame when adding.
    schritt([&] {
        z.boersenSichtbar = datenquelle == 0;
        z.anbieterSichtbar = datenquelle == 1 || datenquelle == 2 || datenquelle == 4 || datenquelle == 5;
        z.command7Sichtbar = z.boersenSichtbar;
    });
    schritt([&] {
        if (datenquelle == 5) {
            z.frameTransSichtbar = neuModus();
            z.anbieterSichtbar = false;
        }
    });
    schritt([&] { Combo3 = 0; });
    schritt([&] {
        // Switched off while the dialog is open; Form_Unload turns it on again.
        nd_call([] { if (neudatei_hooks::HaushaltsTimer) neudatei_hooks::HaushaltsTimer(false); });
        ZeigFreienPlatz();
    });
    schritt([&] { Combo1 = 0; });
    schritt([&] {
        LoadNeudateiVorgaben();
        t(Feld::Text4) = "010190";
        Check40 = 0;
        z.endeDatumSichtbar = false;
    });
    if (neuModus()) {
        schritt([&] {
            z.check40Sichtbar = true;
            z.command7Sichtbar = datenquelle == 0;
            z.combo2_0Sichtbar = true;
            z.combo2_1Sichtbar = false;
            Label7.clear();
            if (LiesVorgabedatei) LiesVorgabedatei("aktien2.dat", 0);
            z.command11_1Sichtbar = false;
        });
    } else {
        schritt([&] {
            z.check40Sichtbar = false;
            z.command7Sichtbar = false;
            Caption = "Wertpapier ändern";
            Command1Caption = Command13Caption = "&Ändern";
            z.combo2_0Sichtbar = true;
            z.combo2_1Sichtbar = false;
            Combo2[0].clear();
            for (int16_t i = 1; i <= WPAnzahl[0]; ++i) {
                // Externals are left out, so row and table number can differ. The number is
                // therefore written at the front of each entry, where GewaehlteNummer reads it
                // back: if number 2 is external, the second row starts with 3.
                if (WPTabelle[static_cast<size_t>(i)].Art == wpart::Extern) continue;
                Combo2[0].add(core::Str(i) + " " + WPTicker[static_cast<size_t>(i)] + " " +
                              WPFeld(WPTabelle[static_cast<size_t>(i)].Bezeichnung, 20));
            }
            z.command11_1Sichtbar = true;
            // Selecting the first entry fills the fields with that security, so the dialog never
            // opens on mere presets when there is something to change.
            if (Combo2[0].count() > 0) Waehle(0, 0);
        });
    }
    schritt([&] {
        // The fields hold hours, the records minutes: 8.5 becomes 510. The arrays set below use
        // index 1 to 3 for the short, middle and long ring; index 0 is a filler.
        dauerMinuten = core::CInt(nd_val(t(Feld::Text6)) * 60);
        startMinuten = core::CInt(nd_val(t(Feld::Text5)) * 60);
        intervalle = {0, nd_i16(t(Feld::Text19)), nd_i16(t(Feld::Text20)), nd_i16(t(Feld::Text21))};
        tage = {0, nd_i32(t(Feld::Text8)), nd_i32(t(Feld::Text9)), nd_i32(t(Feld::Text10))};
        gdStart = {0, 100, 300, 1000, 3000, 10000};
    });
    schritt([&] { Vorschau(); });
    schritt([&] {
        // The short delay lets loading finish; the handler then runs from the event loop.
        if (!VorgabeDateiname.empty() && timer1Starten) timer1Starten(5);
    });
    schritt([&] {
        // Mode 1 is used up here, so that it starts the second timer only once. Mode 2 is left
        // standing for ende, which closes the form after a run.
        if (fernmodus && *fernmodus == 1) {
            fernmodus = 0;
            if (timer2Starten) timer2Starten(5);
        }
    });
    schritt([&] {
        if (neuModus() && datenquelle == 5 && TransDropAktiv == 0)
            HinweisZeit("Nun bitte das Wertpapier mit Drag&Drop auf das grüne Feld ziehen !", 1000);
    });
    schritt([&] {
        if (TransDropAktiv != 0) z.sichtbar = false;
    });
}

// Undoes what Form_Load set up and tells the rest of the program about a run. erfolg is not
// touched, so the caller can still read it afterwards.
void NeuDateiLogik::Form_Unload()
{
    z.sichtbar = false;
    Vorgaben.clear();
    // Set at the start of Command1_Click, so a run that was refused also leads to the lists being
    // written again.
    if (gelaufen) {
        core::Step("neudatei", [&] {
            MausWarten();
            nd_call(neudatei_hooks::schreib_tickerlisten);
            // With 12 securities at loading this passes 13, the first slot a new one could take.
            if (neudatei_hooks::NachHinzufuegen)
                neudatei_hooks::NachHinzufuegen(neuModus() != 0, static_cast<int16_t>(wpAnzahlBeimLaden + 1));
            MausNormal();
        });
    }
    // Stands outside the step above, so the timer comes back even if writing the lists failed.
    if (neudatei_hooks::HaushaltsTimer) neudatei_hooks::HaushaltsTimer(true);
    Padd2("EXIT OK");
    gf_wpc_ok = -3;
    fernmodus.reset();
}

// ---------------------------------------------------------------- field rules

void NeuDateiLogik::geometrieVorschauFeld(Feld f, float minimum, float maximum)
{
    // Grenzen delivers a text only when the typed one has to be corrected. The fields with a lower
    // limit alone pass 0 as maximum. The preview is refreshed in either case, since the value may
    // have changed within its limits.
    if (auto korr = Grenzen(t(f), minimum, maximum)) {
        t(f) = *korr;
        nd_call(beep);
    }
    Vorschau();
}

// A refused number returns before the text is stored, so neither the value in force nor a change
// flag is touched. Otherwise the text has to be stored first, because Geaendert reads and may
// rewrite it.
void NeuDateiLogik::Eingabe(Feld f, const std::string& text)
{
    if (!zahlGenommen(f, text)) return;
    t(f) = text;
    Geaendert(f);
}

// Notes which part of the security was changed and corrects the text where needed. The flags later
// choose the way of saving: geometrie forces a rebuild with new files, the others are applied in
// place.
void NeuDateiLogik::Geaendert(Feld f)
{
    switch (f) {
    case Feld::Text6:
        m.geometrie = true;
        geometrieVorschauFeld(f, 0.5f, 0);
        break;
    case Feld::Text7:
        m.tickKapazitaet = true;
        geometrieVorschauFeld(f, 1, 15000000);
        break;
    case Feld::Text8:
    case Feld::Text9:
    case Feld::Text10:
        m.geometrie = true;
        geometrieVorschauFeld(f, 1, 0);
        break;
    // Only the flag is set while typing; the lower limit of the intervals is applied by Verlassen,
    // so an emptied field is not filled with 1 before the user has typed the new number.
    case Feld::Text19:
    case Feld::Text20:
    case Feld::Text21:
    case Feld::Text4:
        m.geometrie = true;
        break;
    // Not counted as geometry: a new start time may be a mere shift of the clock, which
    // Command1_Click asks about.
    case Feld::Text5:
        m.startzeit = true;
        break;
    case Feld::Text3:
        m.bezeichnung = true;
        break;
    case Feld::Text1:
        m.ordner = true;
        t(f) = nd_ordner_zeichen(t(f));
        break;
    case Feld::Text12:
    case Feld::Text13:
    case Feld::Text22:
        m.ticker = true;
        break;
    case Feld::Text16:
    case Feld::Text17:
        m.ticker = true;
        t(f) = nd_trim(t(f));
        break;
    case Feld::Text14_1:
    case Feld::Text14_2:
    case Feld::Text14_3:
    case Feld::Text14_4:
    case Feld::Text14_5:
        // The highest start value nd_gd_kodieren can store: 32000 times 1000.
        if (core::Val(t(f)) > 32000000) t(f) = "32000000";
        break;
    case Feld::WLText1:
        m.kursumrechnung = true;
        break;
    default:
        break;
    }
}

// Rules that need the finished text. For the ticker it derives the other names and symbols,
// depending on the data source and on whether a security is being added.
void NeuDateiLogik::Verlassen(Feld f)
{
    if (f == Feld::Text19 || f == Feld::Text20 || f == Feld::Text21) {
        geometrieVorschauFeld(f, 1, 0);
        return;
    }
    if (f != Feld::Text2) return;
    m.ticker = true;
    // All blanks are removed, also inner ones, before the text is raised to capitals: "dax / f09"
    // becomes DAX/F09.
    const std::string ticker = nd_upper(Entferne(t(Feld::Text2), " "));
    t(Feld::Text2) = ticker;
    // For an archive security the ticker is copied into all name and symbol fields; the source
    // rules below may then refine them.
    if (Check40 != 0)
        for (Feld g : {Feld::Text1, Feld::Text3, Feld::Text12, Feld::Text13, Feld::Text16, Feld::Text17, Feld::Text22})
            t(g) = ticker;
    if (datenquelle == 0) {
        // A reminder for the first exchange of the list, whose tickers carry an expiry after a
        // slash. The entry is accepted all the same.
        if (Combo1 == 0 && ticker.find('/') == std::string::npos)
            Hinweis("Prüfen Sie das Tickersymbol bitte nach - zB DAX/F09", 0);
        if (neuModus()) {
            // Example for exchange index 0: the ticker DAX/F09 gives the folder DAXF09, the
            // description DAX/F09 and, through the prefix A, the symbol A:DAX/F09 in Text12.
            t(Feld::Text1) = nd_ordner_zeichen(ticker);
            t(Feld::Text3) = ticker;
            const auto& praefixe = NeuDateiBoersenPraefixe();
            const std::string p = (Combo1 >= 0 && Combo1 < static_cast<int16_t>(praefixe.size()))
                                      ? praefixe[static_cast<size_t>(Combo1)] : std::string();
            // Text12 is left alone if it already begins with the prefix, so a symbol the user
            // entered is not overwritten.
            if (!p.empty() && t(Feld::Text12).rfind(p, 0) != 0) t(Feld::Text12) = p + ":" + ticker;
        }
    } else if ((datenquelle == 2 || datenquelle == 4 || datenquelle == 5) && neuModus()) {
        for (Feld g : {Feld::Text1, Feld::Text3, Feld::Text16, Feld::Text17, Feld::Text22}) t(g) = ticker;
        // Comes after the loop, which has just put the unfiltered ticker into the folder field.
        t(Feld::Text1) = nd_ordner_zeichen(ticker);
    }
}

// Estimates the disk space in bytes for the three bar rings and the tick ring and shows the total
// with its parts.
void NeuDateiLogik::Vorschau()
{
    // The preview reads the fields as they are typed: a text the guard refuses counts as 0 here
    // (the take-over names it), never as an error out of the typing.
    const auto zahl = [](const std::string& s) { return ZahlSonstNull(s, core::zahlbereich::Double); };
    const double d = zahl(t(Feld::Text6));
    const std::pair<Feld, Feld> teile[3] = {
        {Feld::Text8, Feld::Text19}, {Feld::Text9, Feld::Text20}, {Feld::Text10, Feld::Text21}};
    int64_t summe = 0;
    std::string einzeln;
    for (const auto& [tf, iv] : teile) {
        int32_t b = 0;
        const double i = zahl(t(iv));
        if (i != 0) {
            // A bar takes 48 bytes, and 48 times 60 minutes gives the 2880. Example: 20 days of 10
            // hours at 1 minute are 12000 bars or 576000 bytes. An empty or zero interval never
            // gets here, so nothing is divided by zero.
            const double v = core::RoundHalfEven(zahl(t(tf)) * 2880.0 * d / i);
            // A share beyond 32 bits counts as 0 and is not cut off to some arbitrary number.
            if (v >= -2147483648.0 && v <= 2147483647.0) b = static_cast<int32_t>(v);
        }
        // The total is kept in 64 bits, because several shares that fit on their own may exceed 32
        // bits together.
        summe += b;
        einzeln += core::Str(b);
    }
    // A tick takes 16 bytes, 32 when bid and ask are kept beside it.
    const double tv = core::RoundHalfEven(zahl(t(Feld::Text7)) * (Check2 != 0 ? 32.0 : 16.0));
    const int32_t ticks = (tv >= -2147483648.0 && tv <= 2147483647.0) ? static_cast<int32_t>(tv) : 0;
    summe += ticks;
    einzeln += core::Str(ticks);
    Label14 = core::Str(summe) + "(" + einzeln + ")";
}

void NeuDateiLogik::ZeigFreienPlatz()
{
    // The 64-bit query of the indicator library (drive 0: that of the current folder): the
    // 32-bit one saturates on today's disks.
    int64_t frei = -1;
    // If the query fills in nothing, the initial -1 is shown.
    if (neudatei_hooks::FreierPlatz) frei = neudatei_hooks::FreierPlatz(core::fs::CurrentFolder());
    else Qvx6.diskspace64(&frei, 0);
    Label16 = "Frei auf Platte " + core::Str(frei);
}

// Reverses nd_gd_kodieren: 5000 with factor 10 is shown as 50000. A number outside the table shows
// the values of an empty record.
void NeuDateiLogik::ZeigGDStartwerte(int16_t s)
{
    for (int i = 1; i <= 5; ++i) {
        const auto& tab = GDTabelle[static_cast<size_t>(i)];
        const GDSatz g = (s >= 0 && static_cast<size_t>(s) < tab.size()) ? tab[static_cast<size_t>(s)] : GDSatz{};
        t(Text14(i)) = core::Str(static_cast<int32_t>(g.Menge) * static_cast<int32_t>(g.Faktor));
    }
}

// Derives the five start values from the base in Text11.
void NeuDateiLogik::Command2_Click()
{
    // The five start values are whole 32-bit numbers: a hundred times the base must be one. A
    // refused base keeps the values in force, and the field shows the base they came from.
    float v = nd_val(t(Text14(1)));
    // v goes in with the first start value, whose factor is 1 and which therefore equals the base
    // in force. The limit follows from the largest factor: 21474836 times 100 is 2147483600, just
    // inside 32 bits.
    if (!ZahlFeld("Startwert GD1", t(Feld::Text11), {-21474836.0, 21474836.0}, v)) {
        t(Feld::Text11) = core::Trim(t(Text14(1)));
        return;
    }
    // A base of 100 gives 100, 300, 1000, 3000 and 10000. Index 0 is a filler, as the fields count
    // from 1.
    const float f[6] = {0, 1, 3, 10, 30, 100};
    for (int i = 1; i <= 5; ++i) t(Text14(i)) = core::Str(static_cast<float>(v * f[i]));
}

// Proposes settings for long histories: 20 days of 1-minute bars, 100 days of 15 minutes and 1000
// daily bars.
void NeuDateiLogik::Command6_Click()
{
    t(Feld::Text19) = "1";
    t(Feld::Text20) = "15";
    t(Feld::Text21) = "1440";
    t(Feld::Text8) = "20";
    t(Feld::Text9) = "100";
    t(Feld::Text10) = "1000";
    t(Feld::Text7) = "100000";
    // The texts were set directly, past Eingabe, so the flags have to be set by hand; without them
    // a change run would not rebuild the files.
    m.geometrie = m.tickKapazitaet = true;
    Vorschau();
}

void NeuDateiLogik::Command15_Click()
{
    z.breit = !z.breit;
}

namespace {
// Ties a numeric field to the name used in messages and to the range its record can hold. That
// range is wider than the limits Geaendert enforces and is tested before them.
struct ndZahlfeld {
    Feld feld;
    const char* name;
    core::Zahlbereich bereich;
};
// The field is in hours, the record holds 16-bit minutes: about 546.1 hours are 32767 minutes, so
// the later multiplication by 60 still fits.
constexpr core::Zahlbereich kNdMinuten{-32768.0 / 60.0, 32767.0 / 60.0};
// Only the fields listed here are checked as numbers. A new numeric field needs a row, or an
// unfitting entry is read as 0 without a message. Text11 is missing because Command2_Click checks
// it itself.
constexpr ndZahlfeld kNdZahlfelder[] = {
    {Feld::Text5, "Startzeit (Std.)", kNdMinuten},
    {Feld::Text6, "Dauer (Std.)", {0, 32767.0 / 60.0}},
    {Feld::Text19, "Interv.kurz", core::zahlbereich::Int16},
    {Feld::Text20, "Interv.mittel", core::zahlbereich::Int16},
    {Feld::Text21, "Interv.lang", core::zahlbereich::Int16},
    {Feld::Text8, "Kurz-Tage", core::zahlbereich::Int32},
    {Feld::Text9, "Mittel-Tage", core::zahlbereich::Int32},
    {Feld::Text10, "Lang-Tage", core::zahlbereich::Int32},
    {Feld::Text7, "Trade-Buffer", core::zahlbereich::Int32},
    {Feld::Text14_1, "Volumen-Indikatoren", core::zahlbereich::Int32},
    {Feld::Text14_2, "Volumen-Indikatoren", core::zahlbereich::Int32},
    {Feld::Text14_3, "Volumen-Indikatoren", core::zahlbereich::Int32},
    {Feld::Text14_4, "Volumen-Indikatoren", core::zahlbereich::Int32},
    {Feld::Text14_5, "Volumen-Indikatoren", core::zahlbereich::Int32},
    {Feld::WLText1, "Kursumrechnung", core::zahlbereich::Int16},
};
// Fields without a row get the 32-bit range.
const core::Zahlbereich& ndBereich(Feld f)
{
    for (const ndZahlfeld& z : kNdZahlfelder)
        if (z.feld == f) return z.bereich;
    return core::zahlbereich::Int32;
}
}  // namespace

namespace {
// The order is the line order of qvwptage.dat, with Text7 on the first line. Reader and writer
// share this list; a new order would assign the numbers of existing files to the wrong fields.
const Feld kNdVorgabeFelder[7] = {Feld::Text7, Feld::Text8, Feld::Text9, Feld::Text10,
                                  Feld::Text19, Feld::Text20, Feld::Text21};
}

// Fills the seven preset fields from the file, or with fixed values if there is none. It sets the
// texts directly, so no change flag is raised.
void NeuDateiLogik::LoadNeudateiVorgaben()
{
    const std::string pfad = "qvwptage.dat";
    if (core::fs::IsFile(pfad)) {
        // Seven numbers, one a line; an empty line or a number its field cannot hold keeps the
        // field's text.
        core::Lesebericht l(pfad, std::size(kNdVorgabeFelder) * 32, core::Lesebericht::Einteilung::Zeilen);
        // One line is read per field even if it is then refused, so the later numbers stay with
        // their fields. A file that ends early leaves the remaining fields as they are.
        for (Feld f : kNdVorgabeFelder) {
            std::string zeile;
            if (!l.Zeile(zeile)) break;
            if (l.Genommen() && !zeile.empty() && l.Wert(zeile, ndBereich(f))) t(f) = zeile;
        }
        LeseberichtMelden(l, "Vorgaben neuer Wertpapiere", LeseFolge::WerteErsetzt);
        return;
    }
    // Without a file these values apply; they match Command6_Click except for 10 short days in
    // place of 20.
    t(Feld::Text8) = "10";
    t(Feld::Text9) = "100";
    t(Feld::Text10) = "1000";
    t(Feld::Text7) = "100000";
    t(Feld::Text19) = "1";
    t(Feld::Text20) = "15";
    t(Feld::Text21) = "1440";
}

void NeuDateiLogik::SaveNeudateiVorgaben()
{
    // A number the presets' reader would refuse is not written: the fields are named instead.
    if (!zahlenPruefen(std::vector<Feld>(std::begin(kNdVorgabeFelder), std::end(kNdVorgabeFelder)))) return;
    // A failed write is passed over; the dialog goes on with the values it has.
    core::IgnoreErrors([&] {
        std::vector<std::string> zeilen;
        // A text without a number reads as 0 here and is stored as an empty line, which the
        // reader passes over.
        for (Feld f : kNdVorgabeFelder) zeilen.push_back(core::BeginntMitZahl(t(f)) ? t(f) : std::string());
        core::WriteLines("qvwptage.dat", zeilen);
    });
}

void NeuDateiLogik::LeereTickerFelder()
{
    for (Feld f : {Feld::Text1, Feld::Text2, Feld::Text3, Feld::Text12, Feld::Text22, Feld::Text16, Feld::Text17})
        t(f).clear();
}

// Finds the next interval below a that divides the trading time t without a remainder. a itself is
// never tested, so the caller checks it first. For t = 510 and a = 60 the answer is 51, ten bars a
// day; an interval longer than the day gives t itself, one bar a day; with nothing below a it is
// 1.
int16_t NeuDateiLogik::SucheMinutenIntervall(int16_t t, int16_t a)
{
    if (a > t) return t;
    // Multiplying the rounded quotient back gives t only when n divides it evenly.
    for (int n = a - 1; n >= 1; --n)
        if (n * core::RoundHalfEven(static_cast<double>(t) / n) == t) return static_cast<int16_t>(n);
    return 1;
}

// ---------------------------------------------------------------- modes

void NeuDateiLogik::Combo1_Click(int16_t index)
{
    // Sets a start base that depends on the exchange and spreads it over the five fields: a base
    // of 5 gives 5, 15, 50, 150 and 500. Values typed there before are replaced.
    Combo1 = index;
    m.boerse = true;
    t(Feld::Text11) = (index == 0 || index == 2 || index == 5) ? "100" : "5";
    Command2_Click();
}

// Bid and ask double the space per tick, so the preview has to be renewed.
void NeuDateiLogik::Check2_Click()
{
    m.bidAsk = true;
    Vorschau();
}

// Which box was clicked does not matter, because saving writes all seven option bits from Check4.
void NeuDateiLogik::Check4_Click(int16_t)
{
    m.optionen = true;
}

// The end date only has a meaning for a security that is frozen at once.
void NeuDateiLogik::Check40_Click()
{
    z.endeDatumSichtbar = Check40 != 0;
}

// The index is stored first because Combo2_Click takes it from there and not as an argument.
void NeuDateiLogik::Waehle(int16_t i, int16_t index)
{
    Combo2Index[static_cast<size_t>(i)] = index;
    Combo2_Click(i);
}

// Delivers the table number of the selected security, or 0 without a valid selection. As the table
// starts at 1, callers can treat 0 as out of range.
int16_t NeuDateiLogik::GewaehlteNummer() const
{
    const int16_t idx = Combo2Index[0];
    if (idx < 0 || idx >= Combo2[0].count()) return 0;
    return static_cast<int16_t>(ValVorn(Combo2[0].item(idx)));
}

// Fills the fields from the selected entry. When adding, the entry is a preset; when changing, it
// is a security of the table, and the change flags are cleared afterwards.
void NeuDateiLogik::Combo2_Click(int16_t i)
{
    const int16_t idx = Combo2Index[static_cast<size_t>(i)];
    if (neuModus()) {
        // Vorgaben is used from index 1, so row 0 is entry 1. No selection, -1, gives 0 and leaves
        // the fields as they are.
        const int p = idx + 1;
        if (p < 1 || static_cast<size_t>(p) >= Vorgaben.size()) return;
        const VorgabeSatz& v = Vorgaben[static_cast<size_t>(p)];
        Combo1 = static_cast<int16_t>(v.Boersenplatz - 1);
        Combo3 = static_cast<int16_t>(std::abs(v.TenforeKurstyp));
        Check2 = 0;
        t(Feld::WLText1) = nd_trim(core::Str(v.Kursumrechnung));
        Check3 = 1;
        t(Feld::Text2) = v.Ticker;
        // Only the bare folder name is taken: a new security always goes into the data folder.
        t(Feld::Text1) = Dateiteil(v.Ordner);
        t(Feld::Text3) = v.Name;
        t(Feld::Text12) = v.BisTicker;
        t(Feld::Text22) = v.BisTransTicker;
        t(Feld::Text13) = v.TenforeTicker;
        t(Feld::Text16) = v.SatQuoteTicker;
        t(Feld::Text17) = v.LorbaneTicker;
        t(Feld::Text15) = v.TenforeAlias;
        t(Feld::Text5) = core::Str(v.Start);
        t(Feld::Text6) = core::Str(v.Dauer);
        t(Feld::Text7) = core::Str(v.Ticks);
        t(Feld::Text19) = core::Str(v.Intervall[1]);
        t(Feld::Text20) = core::Str(v.Intervall[2]);
        t(Feld::Text21) = core::Str(v.Intervall[3]);
        t(Feld::Text8) = core::Str(v.Tage[1]);
        t(Feld::Text9) = core::Str(v.Tage[2]);
        t(Feld::Text10) = core::Str(v.Tage[3]);
        // The same steps as in Command2_Click, counted from the preset's own base.
        const float f[6] = {0, 1, 3, 10, 30, 100};
        for (int g = 1; g <= 5; ++g) t(Text14(g)) = core::Str(static_cast<float>(v.GDStart * f[g]));
        return;
    }
    // The entries of the first list carry the table number in their text; for the second list the
    // row position is the number.
    const int16_t nr = (i == 0) ? GewaehlteNummer() : static_cast<int16_t>(idx + 1);
    if (nr < 1 || nr > WPAnzahl[0]) return;
    const auto n = static_cast<size_t>(nr);
    const WPSatz& s = WPTabelle[n];
    Combo1 = static_cast<int16_t>(s.Boersenplatz - 1);
    Combo3 = static_cast<int16_t>(std::abs(s.TenforeKurstyp));
    Check3 = s.OpenStattMedian != 0 ? 1 : 0;
    Check2 = s.BidAskMerken != 0 ? 1 : 0;
    t(Feld::WLText1) = nd_trim(core::Str(s.Kursumrechnung));
    t(Feld::Text2) = WPTicker[n];
    t(Feld::Text1) = Dateiteil(WPOrdner[n]);
    // The path is split into the parent folder in root and the bare name in Text1. Renaming and
    // rebuilding join the two again, so root has to end with a slash.
    root = nd_mit_slash(Ordnerteil(WPOrdner[n]));
    t(Feld::Text3) = WPFeld(s.Bezeichnung, 20);
    t(Feld::Text12) = WPFeld(s.BisTicker, 18);
    t(Feld::Text22) = WPFeld(s.BisTransTicker, 20);
    t(Feld::Text13) = WPFeld(s.TenforeTicker, 8);
    t(Feld::Text16) = WPFeld(s.SatQuoteTicker, 21);
    t(Feld::Text17) = WPFeld(s.LorbaneTicker, 14);
    t(Feld::Text15) = WPFeld(s.TenforeAlias, 8);
    t(Feld::Text4) = "*";
    t(Feld::Text7) = core::Str(s.TickKapazitaet);
    const bool zonen = s.Zeitzonen.ZAnzahl > 0;
    // The first element repeats the short ring so that k can run from 1 to 3.
    const Feld iv[4] = {Feld::Text19, Feld::Text19, Feld::Text20, Feld::Text21};
    const Feld tg[4] = {Feld::Text8, Feld::Text8, Feld::Text9, Feld::Text10};
    // With time zones the hours and intervals come from the first zone, not from the record's own
    // fields.
    if (zonen) {
        const ZoneSatz& z0 = s.Zeitzonen.Zone[0];
        t(Feld::Text5) = core::Str(static_cast<float>(z0.ZHStartMinuten / 60.0f));
        t(Feld::Text6) = core::Str(static_cast<float>(z0.ZHMinutenDauer / 60.0f));
        for (int k = 1; k <= 3; ++k) {
            const IntervallSatz& r = IntervallTabelle[static_cast<size_t>(k)][n];
            t(iv[k]) = core::Str(z0.ZKInt[k]);
            t(tg[k]) = z0.ZKIntJeTag[k] != 0 ? core::Str(static_cast<float>(static_cast<float>(r.Kapazitaet) / z0.ZKIntJeTag[k]))
                                             : core::Str(int32_t{0});
        }
    } else {
        t(Feld::Text5) = core::Str(static_cast<float>(s.StartMinuten / 60.0f));
        t(Feld::Text6) = core::Str(static_cast<float>(s.DauerMinuten / 60.0f));
        for (int k = 1; k <= 3; ++k) {
            const IntervallSatz& r = IntervallTabelle[static_cast<size_t>(k)][n];
            t(iv[k]) = core::Str(r.IntervallMinuten);
            // The days are not stored but worked out again from the ring: 12000 bars at 600 a day
            // are 20 days. A ring without bars per day shows 0 days and avoids the division.
            t(tg[k]) = r.BarsJeTag != 0 ? core::Str(static_cast<float>(static_cast<float>(r.Kapazitaet) / r.BarsJeTag))
                                        : core::Str(int32_t{0});
        }
    }
    // A security with zones is changed through the zone button; the normal button disappears and
    // the geometry fields are locked further down.
    z.command11_1Sichtbar = zonen;
    z.command13Sichtbar = !zonen;
    ZeigGDStartwerte(nr);
    // The fields now show what is stored, so nothing counts as changed. This has to follow the
    // filling; a leftover flag would make the next run write or rebuild without need.
    m.kursumrechnung = m.geometrie = m.tickKapazitaet = m.bezeichnung = m.ordner = false;
    m.ticker = m.boerse = m.startzeit = m.bidAsk = false;
    // Bit k belongs to box k: a value of 5 ticks boxes 0 and 2. Higher bits have no box here.
    for (int k = 0; k <= 6; ++k) Check4[static_cast<size_t>(k)] = (s.Optionen >> k) & 1 ? 1 : 0;
    m.optionen = false;
    Combo1 = static_cast<int16_t>(s.Boersenplatz - 1);
    z.geraetAktiv = !zonen;
    Vorschau();
}

// ---------------------------------------------------------------- rename

int NeuDateiLogik::rename(const std::string& alt, const std::string& neu, int16_t& flag)
{
    // Success is flag -1 with result 0. 58 means that the new name is taken, which
    // ordnerUmbenennen answers with a message of its own.
    flag = 0;
    const std::string a = nd_ohne_slash(alt);
    const std::string n = nd_ohne_slash(neu);
    // Tested before renaming, so that an existing folder is never merged with or replaced.
    if (core::fs::Exists(n)) return 58;
    // The direct way first; only if that fails does OrdnerUmbenennen try and set the flag itself.
    if (core::fs::Rename(a, n)) {
        flag = -1;
        return 0;
    }
    OrdnerUmbenennen(a, n, flag);
    // 75 stands in when no error number was left behind, so a failure never returns 0.
    return flag == -1 ? 0 : (core::fs::LastError() != 0 ? core::fs::LastError() : 75);
}

// ---------------------------------------------------------------- the add/change run

void NeuDateiLogik::Command1_Click()
{
    // Counts as failed until ende says otherwise.
    erfolg = 0;
    gelaufen = true;
    // Read before events are processed, so the number stays the one the user saw at the click.
    const int16_t nr = GewaehlteNummer();
    z.knoepfeAktiv = false;
    pumpen();
    // ok says whether a new slot is to be created. A change that can be made in place sets it to 0
    // and still goes on below.
    int16_t ok = 1;
    auto schritt = [](const std::function<void()>& f) { core::Step("neudatei", f); };

    // All numbers are checked before any table or file is touched.
    if (!zahlenPruefen()) {
        ende(0);
        return;
    }
    // A frozen security's last day must be a day of the calendar; otherwise nothing is made.
    if (neuModus() && Check40 != 0) {
        const std::string tag = core::Trim(t(Feld::Text4));
        // The length is tested on its own so that only the six-digit form passes; an empty error
        // text means a valid day.
        if (tag.size() != 6 || !DatumZeitTextFehler(tag).empty()) {
            Hinweis(core::Zahlhinweis("Endedatum (TTMMJJ)", tag, "ist kein Tag der Form TTMMJJ") + " - es wurde nichts angelegt", 0);
            ende(0);
            return;
        }
    }
    if (neuModus()) {
        // The ticker the chosen feed needs.
        struct Pruefung { int16_t quelle; Feld feld; const char* text; bool hinweis; };
        // Each row belongs to one value of datenquelle; a source without a row needs no special
        // symbol.
        static const Pruefung pruefungen[] = {
            {1, Feld::Text13, "Sie müssen ein Tenfore-Tickersymbol eintragen bzw das Wertpapier aus der Datenbank aussuchen und die '<<<'-Schaltfläche anklicken !!", false},
            {4, Feld::Text17, "Sie müssen ein Lorbane-Tickersymbol eintragen", true},
            {2, Feld::Text16, "Sie müssen ein QuoteSpeed/SatQuote-Tickersymbol eintragen bzw das Wertpapier aus der Datenbank aussuchen und die '<<<'-Schaltfläche anklicken !!", false},
            {5, Feld::Text22, "Sie müssen ein BIS-Trans Symbol eingeben !!", false},
        };
        for (const auto& p : pruefungen) {
            if (p.quelle != datenquelle) continue;
            // Eight zeros count as an empty entry.
            if (nd_trim(t(p.feld)).empty() || t(p.feld) == "00000000") {
                Hinweis(p.text, 0);
                ende(0);
                return;
            }
        }
        // The same ticker may exist on several exchanges; only ticker and exchange together count
        // as a double, and the user can still allow it. A refusal sets ok to 0 and no slot is
        // created. The question is skipped for source 5.
        if (datenquelle != 5) {
            for (int16_t i = 1; i <= WPAnzahl[0]; ++i) {
                if (nd_rtrim(WPTicker[static_cast<size_t>(i)]) == t(Feld::Text2) &&
                    WPTabelle[static_cast<size_t>(i)].Boersenplatz == Combo1 + 1) {
                    ok = 0;
                    if (Frage("Doppeltes Tickersymbol + Börsenplatz" + t(Feld::Text2) + "!" + CRLF +
                                  "Wollen Sie diese Doppelbelegung durchführen") == kAntwortJa)
                        ok = 1;
                    break;
                }
            }
        }
        if (VorigerKontrakt) schritt([&] { VorigerKontrakt(t(Feld::Text2), t(Feld::Text1)); });
    }
    // Only a change of the start time alone is unclear. With Yes, imOrtAendern shifts the time
    // stamps and the bars stay; with No, the change becomes geometry and the quotes are rebuilt.
    if (m.startzeit && !m.geometrie) {
        if (Frage("Sie haben die Startzeit geändert." + CRLF +
                  "Handelt es sich um ein Anpassung wegen der Sommer/Winterzeit (Ja)" + CRLF +
                  "oder sollen die Kurse umgerechnet werden (Nein)") != kAntwortJa) {
            m.geometrie = true;
            m.startzeit = false;
        }
    }
    // Neither geometry nor zones changed: no new files are needed, and the in-place branch does
    // the work.
    if (!neuModus() && !m.geometrie && ZonenGeaendert == 0) ok = 0;
    // Fixed before the checks below can lower ok, so that a refused rebuild can later be told from
    // a change that never needed one.
    const bool aufbau = !neuModus() && ok == 1;
    int16_t neu = 0;
    if (!neuModus() && (nr < 1 || nr > WPAnzahl[0])) ok = 0;

    // Creation step: refused visibly when the table is full or the folder name is not usable.
    if (ok == 1) {
        const std::string name = t(Feld::Text1);
        // A rebuild is held to this limit too, because it needs a temporary slot.
        if (WPAnzahl[0] >= WPAnzahl[1]) {
            Hinweis(kNdTabelleVoll, 0);
            ok = 0;
        } else if (neuModus() && (!core::SafeName(name) || nd_trim(name).empty())) {
            Hinweis(kNdOrdnerFehlt, 0);
            ok = 0;
        } else if (neuModus()) {
            const std::string ordner = root + name;
            // Both the disk and the table are searched: a listed security may have lost its
            // folder, and a folder may exist without being listed.
            bool doppelt = core::fs::Exists(ordner);
            for (int16_t i = 1; i <= WPAnzahl[0] && !doppelt; ++i)
                doppelt = nd_ohne_slash(WPOrdner[static_cast<size_t>(i)]) == ordner;
            if (doppelt) {
                Hinweis(kNdDoppelOrdner, 0);
                ok = 0;
            }
        }
        if (ok == 1) neu = hinzufuegen(nr);
    }
    // A rebuild was needed but refused. The run stops here, so that none of the other changes is
    // written on its own.
    if (ok == 0 && aufbau) {
        ende(0);
        return;
    }

    schritt([&] { ZeigFreienPlatz(); });
    if (!neuModus() && nr >= 1 && nr <= WPAnzahl[0]) {
        schritt([&] { WPTabelle[static_cast<size_t>(nr)].OpenStattMedian = Check3; });
        // If bid and ask were just switched on, their file is created at the same size as the tick
        // file, 16 bytes for each tick. An existing file is kept with its contents.
        if (m.bidAsk) {
            schritt([&] {
                WPSatz& s = WPTabelle[static_cast<size_t>(nr)];
                s.BidAskMerken = Check2;
                if (s.BidAskMerken != 0 && DateiDa(BidAskDateiName(nr)) == 0) {
                    int32_t l = 16 * s.TickKapazitaet;
                    datei_anlegen(BidAskDateiName(nr), l);
                }
            });
        }
        // With changed geometry this is skipped, because hinzufuegen has already written all
        // fields into the new record.
        if (!m.geometrie) imOrtAendern(nr);
        // Only now are the quotes moved and the folders swapped; until then the old security is
        // complete.
        if (aufbau && neu > 0) {
            if (!neuAufbauen(nr, neu)) {
                ende(0);
                return;
            }
        }
    }
    Label17 = kNdFertig;
    Label24 = kNdAblegen;
    MausNormal();
    // erfolg becomes 1 only when a slot was created; a change made in place ends with 0.
    ende(ok);
}


bool NeuDateiLogik::zahlGenommen(Feld f, const std::string& text)
{
    // A typed number its record field cannot hold never reaches the field's limit rule: it is
    // named and the value in force stays; within that range the field's own limits still apply.
    for (const ndZahlfeld& z : kNdZahlfelder) {
        // A text that does not start with a number passes, so a field can be emptied while typing.
        if (z.feld != f || !core::BeginntMitZahl(text)) continue;
        if (const core::Zahlpruefung p = core::PruefeZahltext(text, z.bereich); !p) {
            Zahleingabe e;
            e.ablehnen(z.name, text, p.grund, core::Trim(t(f)));
            return e.melden();
        }
    }
    return true;
}

// Checks all fields of the table, as needed before a run.
bool NeuDateiLogik::zahlenPruefen()
{
    std::vector<Feld> alle;
    for (const ndZahlfeld& f : kNdZahlfelder) alle.push_back(f.feld);
    return zahlenPruefen(alle);
}

// Gathers all refused fields first and reports them together, so the user need not correct them
// one message at a time.
bool NeuDateiLogik::zahlenPruefen(const std::vector<Feld>& nur)
{
    // A text without a number still reads as 0; a number its record field cannot hold is named.
    Zahleingabe e;
    for (const ndZahlfeld& f : kNdZahlfelder) {
        if (std::find(nur.begin(), nur.end(), f.feld) == nur.end() || !core::BeginntMitZahl(t(f.feld))) continue;
        if (const core::Zahlpruefung p = core::PruefeZahltext(t(f.feld), f.bereich); !p)
            e.ablehnen(f.name, t(f.feld), p.grund);
    }
    return e.melden();
}

// Creates slot, folder, master record and data files from the fields and returns the slot number.
// When adding, the folder is the final one; for a rebuild it is DUMMY, and nr names the security
// whose ticks are copied. The caller must have checked the table limit, the numbers and the folder
// name.
int16_t NeuDateiLogik::hinzufuegen(int16_t nr)
{
    auto schritt = [](const std::function<void()>& f) { core::Step("neudatei", f); };
    MausWarten();
    // Working values.
    for (int g = 1; g <= 5; ++g) gdStart[static_cast<size_t>(g)] = nd_i32(t(Text14(g)));
    intervalle = {0, nd_i16(t(Feld::Text19)), nd_i16(t(Feld::Text20)), nd_i16(t(Feld::Text21))};
    tage = {0, nd_i32(t(Feld::Text8)), nd_i32(t(Feld::Text9)), nd_i32(t(Feld::Text10))};
    double ende = 0;
    if (neuModus() && Check40 != 0) {
        ende = TTMMJJzuDatum(core::Trim(t(Feld::Text4)));
        // An end date on a weekend moves to Monday, one day on from Sunday and two from Saturday.
        const int wt = core::Weekday(ende);
        if (wt == 1) ende += 1;
        if (wt == 7) ende += 2;
    }
    // New slot.
    const int16_t n = static_cast<int16_t>(WPAnzahl[0] + 1);
    // Sized for the limit plus the unused index 0, so that later additions need not grow it.
    if (NeuWP.size() <= static_cast<size_t>(WPAnzahl[1])) NeuWP.resize(static_cast<size_t>(WPAnzahl[1]) + 1, 0);
    NeuWP[static_cast<size_t>(n)] = 1;
    // From here on the slot counts as used. If a rebuild fails or is finished, slotFreigeben has
    // to give it back.
    WPAnzahl[0] = n;
    const auto sn = static_cast<size_t>(n);
    schritt([] { ClientStatusNeu(); });
    schritt([] { nd_call(neudatei_hooks::chartmenue_texte); });
    const std::string ordner = neuModus() ? root + t(Feld::Text1) : root + "DUMMY";
    WPOrdner[sn] = ordner;
    schritt([&] {
        // Only the dialog's own temporary folder may be cleared; a new security's folder is new.
        if (!neuModus() && core::fs::Exists(ordner)) LOrdner(ordner);
        core::fs::MakeDirs(ordner);
        if (Check40 != 0 && neuModus()) core::fs::ReplaceFile(ordner + "/stop.dat", "x\r\n");
    });
    WPTicker[sn] = t(Feld::Text2);

    WPSatz s;
    IntervallSatz iv[4];
    GDSatz gd[6];
    // The factor is meant for one security; it is reset so that the next one does not inherit it.
    if (kursfaktor != 0) {
        s.Kursmultiplikator = kursfaktor;
        kursfaktor = 0;
    }
    s.Ticker = t(Feld::Text2);
    s.Bezeichnung = t(Feld::Text3);
    s.BisTicker = t(Feld::Text12);
    s.BisTransTicker = t(Feld::Text22);
    s.TenforeTicker = t(Feld::Text13);
    s.SatQuoteTicker = t(Feld::Text16);
    s.LorbaneTicker = t(Feld::Text17);
    s.TenforeAlias = t(Feld::Text15);
    const int16_t dauer = core::CInt(nd_val(t(Feld::Text6)) * 60);
    // Kept as a fraction of minutes for the ring base: a start at 9 hours is 540 minutes, or 0.375
    // of a day after the division by 1440.
    const float start = nd_val(t(Feld::Text5)) * 60.0f;
    s.DauerMinuten = dauer;
    s.StartMinuten = core::CInt(start);
    s.Boersenplatz = static_cast<int16_t>(Combo1 + 1);
    // An empty selection delivers -1 and is stored as 0.
    s.TenforeKurstyp = std::max<int16_t>(0, Combo3);
    s.Kursumrechnung = nd_i16(t(Feld::WLText1));
    s.BidAskMerken = Check2;
    s.Optionen = 0;
    for (int k = 0; k <= 6; ++k)
        if (Check4[static_cast<size_t>(k)] != 0) s.Optionen |= (1 << k);
    s.OpenStattMedian = Check3;
    s.Art = Check40 != 0 ? wpart::Eingefroren : wpart::Normal;
    // Place 4 is KOMBI/SPREAD. The test comes last, so a combination stays one even if the freeze
    // box is ticked.
    if (s.Boersenplatz == 4) s.Art = wpart::Kombination;
    s.TickKapazitaet = nd_tick_kapazitaet(nd_i32(t(Feld::Text7)));
    s.TickZeiger = 0;

    // Works out one bar ring at a time: its oldest day, the bars per day and from both its size. A
    // fault in one ring does not stop the others.
    for (int k = 1; k <= 3; ++k) {
        schritt([&] {
            IntervallSatz& r = iv[k];
            const int32_t d = tage[static_cast<size_t>(k)];
            r.Zeiger = 1;
            if (Check40 == 0 || !neuModus()) {
                r.Basis = nd_ring_basis(d) + start / 1440.0;
            } else {
                // A frozen ring is counted back from its end date, with that day included. Five
                // trading days make seven calendar days, the rest is walked singly. Example: 20
                // days ending on a Friday go back three weeks, or 21 days, and then four more days
                // to a Monday.
                double b = ende - 7.0 * core::Int((d - 1) / 5.0) + start / 1440.0;
                const int zurueck = static_cast<int>((d - 1) - 5 * core::Int((d - 1) / 5.0));
                for (int j = 0; j < zurueck; ++j) {
                    // Saturday is 7 and Sunday 1, so the remainder is 0 or 1 on weekends and those
                    // days are stepped over.
                    do {
                        b -= 1;
                    } while (core::Weekday(b) % 7 <= 1);
                }
                r.Basis = b;
            }
            r.BasisWochentag = static_cast<int16_t>(core::Weekday(r.Basis));
            r.Checkpoint = PlusBoersentage(r.Basis, r.BasisWochentag, d);
            int16_t mm = std::max<int16_t>(1, intervalle[static_cast<size_t>(k)]);
            int16_t b = 0;
            // The bars must fill the trading day exactly. Example with 510 minutes: an interval of
            // 60 gives 8 bars but only 480 minutes, so SucheMinutenIntervall proposes 51, which
            // gives 10 bars and fits. 1440 becomes 510, one bar a day. The round limit only makes
            // sure that the loop ends.
            for (int runde = 0; runde < 40000; ++runde) {
                b = core::CInt(static_cast<double>(dauer) / mm);
                if (b * mm == dauer) break;
                mm = SucheMinutenIntervall(dauer, mm);
                intervalle[static_cast<size_t>(k)] = mm;
            }
            r.IntervallMinuten = mm;
            r.BarsJeTag = b;
            // 20 days at 10 bars a day need room for 200 bars.
            r.Kapazitaet = core::CLng(static_cast<double>(d) * b);
        });
    }
    for (int g = 1; g <= 5; ++g) nd_gd_kodieren(gdStart[static_cast<size_t>(g)], gd[g]);

    // The record has to be on disk before LiesOrdner reads the folder into the tables.
    schritt([&] { nd_stamm_schreiben(ordner, s, iv, gd); });
    schritt([&] { LiesOrdner(n); });
    pumpen();
    schritt([&] {
        int32_t l = 16 * s.TickKapazitaet;
        datei_anlegen(TickDateiName(n), l);
        if (s.BidAskMerken != 0) {
            l = 16 * s.TickKapazitaet;
            datei_anlegen(BidAskDateiName(n), l);
        }
    });
    WPTabelle[sn].TickKapazitaet = s.TickKapazitaet;
    WPTabelle[sn].TickZeiger = 0;
    if (!neuModus()) {
        schritt([&] {
            // The old ticks are copied into the new ring, whose size may differ, so the write
            // position changes with them. The bid and ask file runs in step with the ticks; its
            // own position is therefore not kept.
            const WPSatz& alt = WPTabelle[static_cast<size_t>(nr)];
            int32_t zeiger = 0;
            if (TradeCopy(TickDateiName(nr), TickDateiName(n), alt.TickKapazitaet, alt.TickZeiger,
                          s.TickKapazitaet, zeiger))
                s.TickZeiger = zeiger;
            if (s.BidAskMerken != 0 && DateiDa(BidAskDateiName(nr)) != 0) {
                int32_t z2 = 0;
                TradeCopy(BidAskDateiName(nr), BidAskDateiName(n), alt.TickKapazitaet, alt.TickZeiger,
                          s.TickKapazitaet, z2);
            }
        });
    }
    pumpen();
    for (int k = 1; k <= 3; ++k)
        schritt([&] {
            // 48 bytes per bar, the figure the preview is based on.
            int32_t l = 48 * iv[k].Kapazitaet;
            datei_anlegen(KursDateiName(n, static_cast<int16_t>(k)), l);
        });
    // Written a second time because the copying may have moved TickZeiger; the folder is then read
    // again so that table and file agree.
    schritt([&] { nd_stamm_schreiben(ordner, s, iv, gd); });
    MausNormal();
    schritt([&] { LiesOrdner(n); });
    schritt([] { save_spreads(); });
    schritt([] { lies_spreads(); });
    pumpen();
    schritt([&] {
        // Indexed by slot number and only ever enlarged, so existing rows keep their place.
        if (KurszeilenTabelle.size() <= sn) KurszeilenTabelle.resize(sn + 1);
    });
    schritt([] { SchreibSystemDat(); });
    if (AbrufInit != 0) {
        schritt([&] { Checkpointer(n, 0, nullptr, 1); });
        schritt([&] { alle_gd_init(n, 0); });
        schritt([] { markiere_dubletten(); });
        for (int16_t k = 1; k <= 3; ++k) schritt([&] { nexttime(k, n); });
    }
    return n;
}

// Applies each flagged change to the tables and writes the folder once at the end. Parts without a
// flag are left alone, so values that were only shown are not written back in rounded form.
void NeuDateiLogik::imOrtAendern(int16_t nr)
{
    auto schritt = [](const std::function<void()>& f) { core::Step("neudatei", f); };
    const auto n = static_cast<size_t>(nr);
    if (m.tickKapazitaet) {
        schritt([&] {
            WPSatz& s = WPTabelle[n];
            const int32_t c = nd_tick_kapazitaet(nd_i32(t(Feld::Text7)));
            int32_t zeiger = s.TickZeiger;
            // Source and target are the same file, so the ring is resized in place. If that fails,
            // the record keeps the old capacity and still fits the file.
            if (!TradeCopy(TickDateiName(nr), TickDateiName(nr), s.TickKapazitaet, s.TickZeiger, c, zeiger)) return;
            if (s.BidAskMerken != 0) {
                int32_t z2 = 0;
                TradeCopy(BidAskDateiName(nr), BidAskDateiName(nr), s.TickKapazitaet, s.TickZeiger, c, z2);
            }
            // Set only after both copies, since they need the old capacity and position to read
            // the rings.
            s.TickKapazitaet = c;
            s.TickZeiger = zeiger;
            if (ServerModus == 1) TptrUpdate(nr);
        });
    }
    if (m.kursumrechnung) schritt([&] { WPTabelle[n].Kursumrechnung = nd_i16(t(Feld::WLText1)); });
    if (m.boerse) schritt([&] { WPTabelle[n].Boersenplatz = static_cast<int16_t>(Combo1 + 1); });
    if (m.ticker) {
        schritt([&] {
            WPSatz& s = WPTabelle[n];
            // The ticker is held twice, in the list and in the record; both have to change
            // together.
            WPTicker[n] = t(Feld::Text2);
            s.Ticker = t(Feld::Text2);
            s.BisTicker = t(Feld::Text12);
            s.BisTransTicker = t(Feld::Text22);
            s.TenforeTicker = t(Feld::Text13);
            s.SatQuoteTicker = t(Feld::Text16);
            s.LorbaneTicker = t(Feld::Text17);
            s.TenforeAlias = t(Feld::Text15);
            nd_call(neudatei_hooks::schreib_tickerlisten);
        });
    }
    if (m.bezeichnung) schritt([&] { WPTabelle[n].Bezeichnung = t(Feld::Text3); });
    // Renamed before the folder is written below, so that the record goes to the new path.
    if (m.ordner) schritt([&] { ordnerUmbenennen(nr); });
    if (m.startzeit) {
        schritt([&] {
            const float neu = nd_val(t(Feld::Text5));
            // The shift is the new start as a fraction of a day minus the fraction in the present
            // base. From 9:00 to 8:00 it is about -0.0417, one hour back. All rings move by the
            // same amount and the bars stay as they are.
            const float d = static_cast<float>(neu / 24.0f - Nachkomma(IntervallTabelle[1][n].Basis));
            for (int k = 1; k <= 3; ++k) {
                IntervallTabelle[static_cast<size_t>(k)][n].Basis += d;
                IntervallTabelle[static_cast<size_t>(k)][n].Checkpoint += d;
            }
            WPTabelle[n].StartMinuten = core::CInt(neu * 60.0);
        });
    }
    if (m.optionen) {
        schritt([&] {
            // Clears the seven bits that have a box and keeps the higher ones: hexadecimal 85 with
            // only box 1 ticked becomes 82.
            int32_t o = WPTabelle[n].Optionen & ~0x7F;
            for (int k = 0; k <= 6; ++k)
                if (Check4[static_cast<size_t>(k)] != 0) o |= (1 << k);
            WPTabelle[n].Optionen = o;
        });
    }
    schritt([&] {
        if (neudatei_hooks::EigenschaftAlle) {
            neudatei_hooks::EigenschaftAlle(16, nr);
            neudatei_hooks::EigenschaftAlle(64, nr);
        }
    });
    schritt([&] { schreib_ordner(nr); });
}

// Renames the folder on disk and then in the table. Nothing happens if the name is unchanged.
void NeuDateiLogik::ordnerUmbenennen(int16_t nr)
{
    const auto n = static_cast<size_t>(nr);
    const std::string name = t(Feld::Text1);
    const std::string neu = root + name;
    if (nd_ohne_slash(WPOrdner[n]) == neu) return;
    if (!core::SafeName(name)) {
        Hinweis(kNdOrdnerFehlt, 0);
        return;
    }
    int16_t flag = 0;
    const int fehler = rename(OrdnerVonWP(nr), neu, flag);
    if (fehler == 58) {
        Hinweis("Doppelter Verzeichnisname - bitte ändern !", 0);
        return;
    }
    // The table is changed only after a successful rename, so it keeps pointing to the folder that
    // exists; a failure is written to the log.
    if (flag == -1) WPOrdner[n] = neu;
    else Padd2("F:neudatei rename " + OrdnerVonWP(nr));
}

// Takes back the last slot. Any other number is ignored, because the table has no gaps and the
// numbers behind it would shift; a second call for the same slot therefore does nothing.
void NeuDateiLogik::slotFreigeben(int16_t n)
{
    const auto sn = static_cast<size_t>(n);
    if (n < 1 || n != WPAnzahl[0]) return;
    WPTabelle[sn] = WPSatz{};
    WPOrdner[sn].clear();
    WPTicker[sn].clear();
    for (int k = 1; k <= 3; ++k) IntervallTabelle[static_cast<size_t>(k)][sn] = IntervallSatz{};
    if (NeuWP.size() > sn) NeuWP[sn] = 0;
    WPAnzahl[0] = static_cast<int16_t>(n - 1);
    core::Step("neudatei", [] { ClientStatusNeu(); });
    core::Step("neudatei", [] { nd_call(neudatei_hooks::chartmenue_texte); });
}

// Replaces security nr by the new version in slot n: export the old bars to a text file, import
// them into the temporary security, swap the two folders, free the slot and read nr again. On
// failure it returns false, and until the swap nothing in the old folder has been replaced.
bool NeuDateiLogik::neuAufbauen(int16_t nr, int16_t n)
{
    auto schritt = [](const std::function<void()>& f) { core::Step("neudatei", f); };
    const auto snr = static_cast<size_t>(nr);
    const auto sn = static_cast<size_t>(n);
    const std::string dummy = nd_dummy_asc();
    const std::string temp = root + "DUMMY";
    const std::string alt = root + "DUMMYALT";
    // Common clean-up of all failures: the temporary slot, the export file and the temporary
    // folder go. The message about a full disk belongs to failed exports only.
    auto abbrechen = [&](bool hinweis) {
        if (hinweis) Hinweis(kNdPlatteVoll, 0);
        slotFreigeben(n);
        LDatei(dummy);
        LOrdner(temp);
        ZonenGeaendert = 0;
        return false;
    };

    // After a change of zones the export file already exists, made for the old zones, so it is
    // neither deleted nor written again.
    if (ZonenGeaendert == 0) {
        LDatei(dummy);
        exportStart = {0, 1.0, 1.0, 1.0};
        for (int16_t k = 1; k <= 3; ++k) schritt([&] { nexttime(k, n); });
        float altLaenge[4] = {0};
        int16_t altBars[4] = {0};
        for (int j = 1; j <= 3; ++j) {
            altLaenge[j] = IntervallTabelle[static_cast<size_t>(j)][snr].IntervallMinuten;
            altBars[j] = IntervallTabelle[static_cast<size_t>(j)][snr].BarsJeTag;
        }
        // True when the interval m consists of whole old intervals: 60 over 15 fits, 20 over 15
        // does not. An old interval of 0 never fits.
        auto vielfach = [](float m, float l) {
            if (l == 0) return false;
            const float q = m / l;
            return q - static_cast<float>(core::Int(q)) == 0.0f;
        };
        for (int16_t k = 1; k <= 3; ++k) {
            const IntervallSatz& neu = IntervallTabelle[static_cast<size_t>(k)][sn];
            int16_t mm = core::CInt(neu.IntervallMinuten);
            // Takes the coarsest old ring from which the new interval can be built. With old
            // intervals 1, 15 and 1440, a new one of 30 is drawn from the 15-minute ring; if
            // neither the third nor the second fits, the first is used.
            int16_t s = vielfach(mm, altLaenge[3]) ? 3 : vielfach(mm, altLaenge[2]) ? 2 : 1;
            // One bar a day is best taken from an old ring that also holds daily bars, whatever
            // its length in minutes, since the trading time may have changed.
            if (neu.BarsJeTag == 1) {
                bool gefunden = false;
                for (int16_t j = 1; j <= 3; ++j)
                    if (altBars[j] == 1) {
                        s = j;
                        gefunden = true;
                    }
                if (gefunden) mm = 0;
            }
            // Equal intervals need no condensing, which the export is told by a 0.
            if (static_cast<float>(mm) == altLaenge[s]) mm = 0;
            // A ring whose old interval repeats that of an earlier ring is passed over; its bars
            // are already in the export.
            const bool exportieren = k == 1 || (k == 2 && altLaenge[2] != altLaenge[1]) ||
                                     (k == 3 && altLaenge[3] != altLaenge[1] && altLaenge[3] != altLaenge[2]);
            if (!exportieren) continue;
            int16_t ergebnis = 0;
            const int fehler = core::Step("neudatei", [&] {
                double bis = core::clock::Now();
                std::string buchstaben = "*";
                KursExport(1, exportStart[static_cast<size_t>(k)], bis, nr, s, buchstaben, dummy, Picture1,
                           "UPDATE-ASCII-Datei", Label17Anzeige, ergebnis, mm, "");
            });
            // An error thrown out of the export leaves the result at 0, so it is turned into a
            // failure here. The run then stops while the old files are still untouched.
            if (fehler != 0 && ergebnis == 0) ergebnis = -1;
            if (ergebnis != 0) return abbrechen(true);
        }
    }
    if (ZonenGeaendert != 0) {
        schritt([&] {
            double d = core::Int(core::clock::Date());
            const int wt = core::Weekday(d);
            if (wt == 7) d += 2;
            if (wt == 1) d += 1;
            // The new zones are put into the temporary security before the import, so that the
            // bars are sorted into the new layout. A weekend counts as the following Monday here
            // too.
            Neuezonen1(n, 0, Zonen, static_cast<int32_t>(d));
            WPTabelle[sn].Zeitzonen = Zonen;
            for (int k = 1; k <= 3; ++k) IntervallTabelle[static_cast<size_t>(k)][sn].Zeiger = 1;
            schreib_ordner(n);
        });
    }
    // Import into the temporary security; the old one must not catch the bars by its ticker.
    const std::string tickerAlt = WPTicker[snr];
    const std::string satzTickerAlt = WPTabelle[snr].Ticker;
    WPTicker[snr].clear();
    WPTabelle[snr].Ticker.clear();
    // The import runs as a step of its own, so that even after an error the two lines below put
    // the old ticker back.
    schritt([&] {
        if (DateiDa(dummy) != 0) {
            float faktor = 0;
            AsciiImport(dummy, "*", Label17Anzeige, 0, n, 0, faktor);
        }
    });
    WPTicker[snr] = tickerAlt;
    WPTabelle[snr].Ticker = satzTickerAlt;

    // Swap through DUMMYALT; the old files are dropped only once the new ones are in place.
    const std::string ordner = nd_ohne_slash(OrdnerVonWP(nr));
    // A DUMMYALT already there may hold the old files of a swap that was never finished, so it is
    // not overwritten.
    if (core::fs::Exists(alt)) {
        Padd2("F:neudatei " + alt);
        return abbrechen(false);
    }
    int16_t f1 = 0, f2 = 0;
    // First the old folder steps aside, then the new one takes its name. The second rename depends
    // on the first, because the name has to be free.
    rename(ordner, alt, f1);
    if (f1 == -1) rename(temp, ordner, f2);
    // The flag alone is not enough: the master record and the first bar file must really be in the
    // new place before the old data may go.
    const bool neuDa = f2 == -1 && DateiDa(ordner + "/stamm33.dat") != 0 && DateiDa(ordner + "/kurs1.rel") != 0;
    if (!neuDa) {
        Padd2("F:neudatei rename " + ordner);
        // Goes back in reverse order: the new folder returns to DUMMY to free the name, then the
        // old one comes back. The clean-up deletes DUMMY afterwards.
        if (f1 == -1) {
            if (f2 == -1) {
                int16_t f3 = 0;
                rename(ordner, temp, f3);
            }
            int16_t f4 = 0;
            rename(alt, ordner, f4);
        }
        return abbrechen(false);
    }
    Label17 = "Lösche" + root + "DUMMYALT";
    pumpen();
    LOrdner(alt);
    Label17 = "ok - Lösche dummy.asc";
    LDatei(dummy);
    // The rebuilt security first drops the temporary slot, then reads its folder.
    slotFreigeben(n);
    schritt([&] { LiesOrdner(nr); });
    // The swap used the old folder name; a new name is applied only now, to the finished security.
    if (m.ordner) schritt([&] { ordnerUmbenennen(nr); });
    schritt([&] {
        if (neudatei_hooks::EigenschaftAlle) {
            neudatei_hooks::EigenschaftAlle(16, nr);
            neudatei_hooks::EigenschaftAlle(64, nr);
        }
    });
    return true;
}

// The common end of each run, successful or not: releases the buttons, clears change flags and
// stores the result.
void NeuDateiLogik::ende(int16_t ok)
{
    z.knoepfeAktiv = true;
    // Only the first caption of the add mode is replaced, so in change mode the button keeps its
    // text.
    if (Command1Caption == "Hinzufügen") Command1Caption = Command13Caption = "weiter hinzufügen";
    m.geometrie = m.tickKapazitaet = m.optionen = m.bezeichnung = m.ordner = false;
    m.ticker = m.boerse = m.startzeit = false;
    z.command11_0Aktiv = true;
    // A zone export this run did not consume must not feed a later rebuild.
    if (ZonenGeaendert != 0) LDatei(nd_dummy_asc());
    ZonenGeaendert = 0;
    // Set before the form is redrawn or closed, so that the caller finds the result.
    erfolg = ok;
    nd_call(anzeigen);
    // Has to stay last: closing unloads the form, which also clears fernmodus.
    if (fernmodus && *fernmodus == 2) nd_call(schliessen);
}

}  // namespace tix

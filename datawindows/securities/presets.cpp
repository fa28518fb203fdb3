/*
 * Moves instrument descriptions from preset files and vendor searches into the fields of the
 * security dialog. LiesVorgaben and SchreibVorgabedatei are mirror images of one line-based
 * format, with ZerlegeFeedTicker taking apart the combined ticker line that the writer puts
 * together. LiesVorgabedatei fills a combo box and the dialog's preset table from such a file, and
 * Command7_Click can add its entries one after another. The vendor path has two steps:
 * Command9_Click leaves the choice in the globals TenforeAuswahl or SatQuoteAuswahl, and
 * Command10_Click carries it into the fields.
 */
#include "datawindows/securities/presets.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "datawindows/securities/neu_datei.h"
#include "data/securities/wp_satz.h"
#include "platform/vendor/vendor_lookup.h"

#include <cmath>
#include <cstdio>

namespace tix {

std::string SatQuoteAuswahl;
std::string SatQuoteName;
std::function<void(QWidget*)> ZeigeSatSuch;
TenforeInstrument TenforeAuswahl;

namespace presets_detail {

std::string psLinks(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Only a bare name inside the data folder is taken from a preset file.
std::string psOrdner(const std::string& wert)
{
    // What follows the last slash or backslash is the candidate, so "X:\DATA\ABC" is tested as
    // "ABC"; a name SafeName refuses becomes empty.
    const auto p = wert.find_last_of("\\/");
    const std::string name = p == std::string::npos ? wert : wert.substr(p + 1);
    return core::SafeName(name) ? name : std::string();
}

// Strips NUL characters at both ends only; one inside the text stays.
std::string psOhneNullen(std::string s)
{
    while (!s.empty() && s.front() == '\0') s.erase(s.begin());
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

std::string psAktuellerOrdner() { return core::fs::CurrentFolder(); }

}  // namespace presets_detail

// The text is taken apart from its right end: each ticker found is cut off rest before the next
// separator is looked for, so the order of the blocks must match the order in which
// SchreibVorgabedatei appends them. "ABC=DEF/2~GHI§JKLßMNO" gives MNO, JKL and GHI first, leaving
// "ABC=DEF/2", which splits into BisTicker ABC, TenforeTicker DEF and price type 2.
void ZerlegeFeedTicker(const std::string& text, bool kombi, VorgabeSatz& v, core::Lesebericht* bericht)
{
    using namespace presets_detail;
    std::string rest = text;
    const bool mitGleich = text.find('=') != std::string::npos;
    v.BisTransTicker.clear();
    v.LorbaneTicker.clear();
    v.SatQuoteTicker.clear();
    v.TenforeTicker.clear();
    v.TenforeKurstyp = 0;
    if (auto p = rest.find("ß"); p != std::string::npos) {
        // The separator's length is taken from the literal because "ß" and "§" can be more than
        // one byte long, depending on the encoding.
        v.BisTransTicker = psLinks(rest.substr(p + std::string("ß").size()), 20);
        rest.erase(p);
    }
    if (auto p = rest.find("§"); p != std::string::npos) {
        v.LorbaneTicker = psLinks(rest.substr(p + std::string("§").size()), 14);
        rest.erase(p);
    } else if (kombi) {
        v.LorbaneTicker = "XX:KOMBI";
    }
    if (auto p = rest.find('~'); p != std::string::npos) {
        v.SatQuoteTicker = psLinks(rest.substr(p + 1), 21);
        rest.erase(p);
    }
    const auto gleich = rest.find('=');
    // Without a "=" the whole remainder is the BisTicker, and the Tenfore fields keep the empty
    // values set above.
    if (!mitGleich || gleich == std::string::npos) {
        v.BisTicker = rest;
        return;
    }
    v.BisTicker = rest.substr(0, gleich);
    const std::string tenfore = rest.substr(gleich + 1);
    if (auto p = tenfore.find('/'); p != std::string::npos) {
        v.TenforeTicker = psLinks(tenfore.substr(0, p), 8);
        // The type's sign is dropped, so its range is the one both signs share.
        const std::string typ = tenfore.substr(p + 1);
        constexpr core::Zahlbereich kTyp{-32767, 32767, true};
        // A type that does not begin with a number is passed over without a report and stays 0;
        // "-2" is stored as 2.
        if (core::BeginntMitZahl(typ)) {
            const std::optional<double> w = bericht ? bericht->Wert(typ, kTyp) : core::PruefeZahltext(typ, kTyp).wert;
            if (w) v.TenforeKurstyp = static_cast<int16_t>(std::fabs(*w));
        }
    } else {
        v.TenforeTicker = psLinks(tenfore, 8);
    }
}

std::vector<VorgabeSatz> LiesVorgaben(const std::string& datei)
{
    using namespace presets_detail;
    std::vector<VorgabeSatz> liste;
    if (DateiDa(datei) == 0) return liste;
    // The count, then for each preset four texts (the longest a folder's path) and twelve numbers,
    // one value a line.
    constexpr std::size_t kVorgabeBytes = 4 * 320 + 12 * 16 + 16 * 2;
    core::Lesebericht r(datei, GrenzeNachAnzahl(datei, kVorgabeBytes, 16));
    // Compares the name exactly as passed, in any letter case, so kombi.dat given with a folder in
    // front does not get the "XX:KOMBI" default.
    const bool kombi = core::Cp1252Upper(datei) == "KOMBI.DAT";
    // A failed read marks the file as ended early but does not stop the loop; the text then counts
    // as empty.
    auto text = [&] {
        std::string t;
        if (!r.Text(t)) r.Vorzeitig();
        return t;
    };
    auto zahl = [&](auto& ziel, const core::Zahlbereich& b) {
        if (!r.Zahl(ziel, b)) r.Vorzeitig();
    };
    int16_t n = 0;
    // The lower bound 0 keeps a negative count from reaching the resize below, which adds one
    // element for the unused index 0.
    zahl(n, {0, 32767, true});
    liste.resize(static_cast<std::size_t>(n) + 1);
    int gelesen = 0;
    // At the end of the file the loop stops, but the list keeps its announced size: a count of 5
    // with 3 presets present leaves entries 4 and 5 at their initial values.
    for (int i = 1; i <= n && !r.Leser().eof(); ++i, ++gelesen) {
        VorgabeSatz& v = liste[i];
        // The values have no labels in the file, so the sequence of these reads is the format; a
        // change here needs the same change in SchreibVorgabedatei.
        zahl(v.Boersenplatz, core::zahlbereich::Int16);
        v.Ticker = text();
        v.Ordner = psOrdner(text());
        v.Name = text();
        zahl(v.Start, core::zahlbereich::Single);
        zahl(v.Dauer, core::zahlbereich::Single);
        zahl(v.Ticks, core::zahlbereich::Int32);
        for (int k = 1; k <= 3; ++k) zahl(v.Intervall[k], core::zahlbereich::Int16);
        for (int k = 1; k <= 3; ++k) zahl(v.Tage[k], core::zahlbereich::Int32);
        zahl(v.GDStart, core::zahlbereich::Int32);
        ZerlegeFeedTicker(text(), kombi, v, &r);
        v.Kursumrechnung = 0;
        v.TenforeAlias.clear();
    }
    // A count that promises more presets than the file holds.
    if (gelesen < n) r.Vorzeitig();
    LeseberichtMelden(r, "Vorgaben der Wertpapiere", LeseFolge::WerteErsetzt);
    return liste;
}

void SchreibVorgabedatei(const std::string& datei, const std::vector<VorgabeSatz>& vorgaben)
{
    core::TextWriter w(datei);
    // Element 0 is a placeholder and is not written: a vector of size 3 gives the count 2, and an
    // empty one gives 0 like a vector holding just the placeholder.
    const int n = vorgaben.empty() ? 0 : static_cast<int>(vorgaben.size()) - 1;
    auto zahl = [&](double x) { w.line(core::StrTrim(x)); };
    auto text = [&](const std::string& s) { w.line(core::TextWriter::Quoted(s)); };
    zahl(n);
    for (int i = 1; i <= n; ++i) {
        const VorgabeSatz& v = vorgaben[i];
        zahl(v.Boersenplatz);
        text(v.Ticker);
        text(v.Ordner);
        text(v.Name);
        w.line(core::StrTrim(v.Start));
        w.line(core::StrTrim(v.Dauer));
        zahl(v.Ticks);
        for (int k = 1; k <= 3; ++k) zahl(v.Intervall[k]);
        for (int k = 1; k <= 3; ++k) zahl(v.Tage[k]);
        zahl(v.GDStart);
        // Empty tickers leave out their separator too, so ABC with Tenfore DEF, type 2 and
        // SatQuote GHI becomes "ABC=DEF/2~GHI". The price type is written only together with a
        // Tenfore ticker, since the reader looks for "/" behind the "=".
        std::string feed = v.BisTicker;
        if (!v.TenforeTicker.empty()) {
            feed += "=" + v.TenforeTicker;
            if (v.TenforeKurstyp != 0) feed += "/" + std::to_string(v.TenforeKurstyp);
        }
        if (!v.SatQuoteTicker.empty()) feed += "~" + v.SatQuoteTicker;
        if (!v.LorbaneTicker.empty()) feed += "§" + v.LorbaneTicker;
        if (!v.BisTransTicker.empty()) feed += "ß" + v.BisTransTicker;
        text(feed);
    }
    w.commit();
}

std::string VorgabeEintrag(const VorgabeSatz& v) { return v.Name + " " + v.Ticker; }

bool LiesVorgabedatei(NeuDateiLogik& d, const std::string& datei, int16_t liste)
{
    if (liste < 0 || liste > 1 || DateiDa(datei) == 0) return false;
    ListeLeeren(d.Combo2[liste]);
    d.Combo2Index[liste] = -1;
    if (liste == 0)
        d.z.combo2_0Sichtbar = true;
    else
        d.z.combo2_1Sichtbar = true;
    // Both combo boxes share this one table, so loading a file for one list replaces the presets
    // behind the other as well. Row 0 of the list belongs to preset 1, because the table's index 0
    // is unused.
    d.Vorgaben = LiesVorgaben(datei);
    for (std::size_t i = 1; i < d.Vorgaben.size(); ++i) d.Combo2[liste].add(VorgabeEintrag(d.Vorgaben[i]));
    return true;
}

std::string AktiendateiWaehlen(const std::string& filter)
{
    std::string name;
    DateiDialog("Aktiendatei laden", presets_detail::psAktuellerOrdner(), filter, name, 0);
    return name;
}

void Label13_DblClick(NeuDateiLogik& d)
{
    const std::string datei = AktiendateiWaehlen("Aktiendateie|*.dat");
    if (!datei.empty()) LiesVorgabedatei(d, datei, 0);
}

void Command7_Click(NeuDateiLogik& d, int16_t index)
{
    if (index == 0) {
        const std::string datei = AktiendateiWaehlen("Aktiendateien|*.dat");
        if (!datei.empty()) LiesVorgabedatei(d, datei, 1);
        return;
    }
    // A false result ends here with a notice, before the lists or the preset table are touched.
    if (!platform::vendor::Dienste().OptionEditorAusfuehren()) {
        HinweisOhneModal("Die Datei optied32.exe gibt es nicht !", 0);
        return;
    }
    d.z.combo2_0Sichtbar = false;
    d.z.combo2_1Sichtbar = true;
    LiesVorgabedatei(d, "optiedit.dat", 1);
    // Redrawn before the question so that the user sees the options it refers to; anzeigen may be
    // unset.
    if (d.anzeigen) d.anzeigen();
    if (Frage("Sollen die ausgewählten Optionen nun nacheinander angelegt werden ?") != kAntwortJa) return;
    const int n = d.Combo2[1].count();
    for (int i = 0; i < n; ++i) {
        // Tested before each add because Command1_Click can raise the count. When the limit is
        // reached the batch ends, and securities added before that stay.
        if (WPAnzahl[0] >= WPAnzahl[1]) {
            Hinweis("Die maximale Anzahl von Wertpapieren ist erreicht. Weitere 100 nach Neustart des Programms "
                    "möglich...",
                    0);
            return;
        }
        // Selecting the row comes first, as Command1_Click works on what the dialog currently
        // holds.
        d.Waehle(1, static_cast<int16_t>(i));
        d.Command1_Click();
    }
}

void Command9_Click(NeuDateiLogik& d, ListControl& list1, QWidget* ueber)
{
    if (d.datenquelle == 1) {
        platform::vendor::KeyTreeErgebnis e;
        try {
            e = platform::vendor::Dienste().KeyTreeSelect();
            // Thrown inside the try so that an unavailable key tree ends in the same notice as a
            // failing call.
            if (!e.verfuegbar) throw core::RuntimeError(48);
        } catch (const core::RuntimeError&) {
            Hinweis("Fehler Keytree", 0);
        }
        char hex[16];
        // Padded to eight digits, so 0x1A2B becomes "00001A2B".
        std::snprintf(hex, sizeof hex, "%08X", e.keycode);
        // Emptied first so that a failed look-up leaves name, exchange and symbol blank instead of
        // showing those of the previous instrument beside the new key code.
        TenforeAuswahl = {};
        TenforeAuswahl.keycode = hex;
        platform::vendor::InstrumentSatz satz;
        if (platform::vendor::Dienste().KeycodeText(e.keycode, satz)) {
            TenforeAuswahl.name = satz.name;
            TenforeAuswahl.boerse = satz.boerse;
            TenforeAuswahl.iso = satz.iso;
            TenforeAuswahl.symbol = satz.symbol;
        }
        list1.clear();
        list1.add("Ausgewähltes Instrument:");
        list1.add("Keycode: " + TenforeAuswahl.keycode);
        list1.add("Börse: " + TenforeAuswahl.boerse + "_" + TenforeAuswahl.symbol);
        list1.add("Name: " + TenforeAuswahl.name);
        list1.add("ISOCode: " + TenforeAuswahl.iso);
        list1.add("rc:" + core::Str(e.rc));
        if (d.neuModus()) Command10_Click(d);
    } else if (d.datenquelle == 2) {
        if (ZeigeSatSuch) ZeigeSatSuch(ueber);
        // The search form answers through the global; an empty one means there is nothing to take
        // over.
        if (!SatQuoteAuswahl.empty() && d.neuModus()) Command10_Click(d);
    }
}

void Command10_Click(NeuDateiLogik& d)
{
    using namespace presets_detail;
    if (d.datenquelle == 1) {
        // The key code is entered even while an existing security is being changed; ticker,
        // description and folder fields are filled only for a new one.
        d.Eingabe(Feld::Text13, TenforeAuswahl.keycode);
        if (!d.neuModus()) return;
        std::string symbol;
        // Blanks inside the symbol are dropped, so exchange "XY" with symbol "AB C" gives
        // "XY_ABC".
        for (char c : TenforeAuswahl.symbol)
            if (c != ' ') symbol += c;
        d.Eingabe(Feld::Text2, TenforeAuswahl.boerse + "_" + symbol);
        d.Eingabe(Feld::Text3, TenforeAuswahl.name);
        d.Eingabe(Feld::Text1, d.t(Feld::Text2));
        d.root = psAktuellerOrdner();
    } else if (d.datenquelle == 2 && d.neuModus()) {
        std::string s = SatQuoteAuswahl;
        // The future's prefix is removed for the ticker only: "F:ABC" puts "ABC" into Text2, while
        // Text16 further down gets the full "F:ABC".
        if (s.rfind("F:", 0) == 0) s.erase(0, 2);
        d.Eingabe(Feld::Text2, s);
        // Cut to the 40 description characters first, then freed of NULs, so the padding of a
        // shorter description goes away too.
        d.Eingabe(Feld::Text3, psOhneNullen(psLinks(SatQuoteName, 40)));
        d.Eingabe(Feld::Text1, d.t(Feld::Text2));
        d.Eingabe(Feld::Text16, SatQuoteAuswahl);
        d.root = psAktuellerOrdner();
    }
}

std::string VorigerKontraktCode(const std::string& code)
{
    if (code == "/F03") return "/F12";
    if (code == "/F06") return "/F03";
    if (code == "/F09") return "/F06";
    if (code == "/F12") return "/F09";
    // Only an exact match is translated; a longer text such as "/F06X" comes back unchanged.
    return code;
}

int16_t VorigerKontrakt(NeuDateiLogik& d, const std::string& ticker, const std::string& ordner)
{
    const auto p = ticker.find("/F");
    if (p == std::string::npos) return 0;
    // Everything from the first "/F" on is handed over as the code: "ABC/F06" looks for "ABC/F03",
    // and "ABC/F03" wraps round to "ABC/F12".
    const std::string gesucht = ticker.substr(0, p) + VorigerKontraktCode(ticker.substr(p));
    int16_t s = 0;
    for (int i = 1; i <= WPAnzahl[0] && i < static_cast<int>(WPTabelle.size()); ++i) {
        // Trailing blanks and NULs of the stored ticker are removed from a copy, otherwise a
        // padded entry would not equal the searched text.
        std::string t = WPTabelle[i].Ticker;
        while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
        if (t == gesucht) {
            s = static_cast<int16_t>(i);
            break;
        }
    }
    if (s == 0) return 0;
    // The answer decides only about copying the files; the GD start values are shown and the
    // number is returned after a no as well.
    if (Frage("Sollen die Chartparameter des vorigen Kontraktes " + gesucht + " übernommen werden ?") == kAntwortJa) {
        const std::string quelle = PfadTeil(OrdnerVonWP(s), 1, 0);
        const std::string ziel = core::Cp1252Upper(ordner);
        // Both names become parts of file names, so nothing is copied unless each passes SafeName.
        if (core::SafeName(quelle) && core::SafeName(ziel)) {
            for (int k = 1; k <= 3; ++k) {
                const std::string endung = ".SE" + std::to_string(k);
                // Each of .SE1 to .SE3 has its own Step, so an error with one does not keep the
                // others from being copied.
                core::Step("VorigerKontrakt", [&] { KopiereDatei(quelle + endung, ziel + endung, 0); });
            }
        }
    }
    d.ZeigGDStartwerte(s);
    return s;
}

// The handlers are thin adapters from the form to its logik. The button and label handlers redraw
// the form afterwards; the first two do not and also drop the return value.
void InstalliereVorgaben(NeuDateiErweiterung& e)
{
    e.LiesVorgabedatei = [](NeuDatei& f, const std::string& datei, int16_t liste) {
        LiesVorgabedatei(f.logik, datei, liste);
    };
    e.VorigerKontrakt = [](NeuDatei& f, const std::string& ticker, const std::string& ordner) {
        VorigerKontrakt(f.logik, ticker, ordner);
    };
    e.Label13_DblClick = [](NeuDatei& f) {
        Label13_DblClick(f.logik);
        f.Anzeigen();
    };
    e.Command7_Click = [](NeuDatei& f, int16_t index) {
        Command7_Click(f.logik, index);
        f.Anzeigen();
    };
    e.Command9_Click = [](NeuDatei& f) {
        ListWidgetList liste(*f.List1);
        Command9_Click(f.logik, liste, &f);
        f.Anzeigen();
    };
    e.Command10_Click = [](NeuDatei& f) {
        Command10_Click(f.logik);
        f.Anzeigen();
    };
}

void ResetVorgaben()
{
    SatQuoteAuswahl.clear();
    SatQuoteName.clear();
    // The search form's callback goes too, so it has to be set again before the SatQuote search
    // can show anything.
    ZeigeSatSuch = {};
    TenforeAuswahl = {};
}

}  // namespace tix

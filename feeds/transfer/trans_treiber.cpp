/*
 * Turns requests for master data and price history into numbered entries of shared arrays and
 * sends them. A master request comes first; its reply fills the security record from which a
 * history request is built. Replies arrive while tdWarte pumps the event loop, and the waiting
 * code polls the flags Beantwortet and Fertig of its entry. While TransPuffern is set, history
 * requests go into TransAuftraege instead, and ArbeiteAuftraege sends them later. Numbers start at
 * 1, so 0 means that no request was made.
 */
#include "feeds/transfer/trans_treiber.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/system_dat.h"
#include "core/text_helpers.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "feeds/symbols/db_browser.h"
#include "feeds/transfer/trans_anfragen.h"
#include "feeds/transfer/trans_prot.h"
#include "feeds/transfer/trans_zeit.h"
#include "core/main_window_face.h"
#include "platform/vendor/trans_link.h"
#include "platform/vendor/vendor_lookup.h"

#include <cmath>
#include <optional>

namespace tix {

std::vector<TransAuftragSatz> TransAuftraege(1);
int16_t TransAuftragAnzahl = 0;

namespace {

constexpr double kWarteSekunden = 60;

std::string tdText(int64_t v) { return std::to_string(v); }

// Shows the 16 bits as an unsigned number: a stored -25536 becomes "40000".
std::string tdStrike(int16_t s) { return std::to_string(static_cast<uint16_t>(s)); }

// The packed time of a day (given as a day count held in a float, as the link computes it).
double tdZeit(double tag) { return Trans_MachdatumAusZeit(static_cast<float>(tag)); }

// Checks the number before indexing, so 0 or a number beyond the count raises a run-time error
// instead of reading outside the requests. Callers without a Step of their own pass that error on.
TransAnfrageSatz& tdStamm(int32_t s)
{
    if (s < 1 || s > TransAnfragenAnzahl) throw core::RuntimeError(9);
    return TransAnfragen[static_cast<size_t>(s)];
}

// Waits while the event loop runs until fertig() holds, 60 s pass or the clock passes midnight;
// t0 gets the start (seconds since midnight).
bool tdWarte(const std::function<bool()>& fertig, float& t0)
{
    t0 = core::clock::Timer();
    bool ok = false;
    // Events are pumped before each test, because replies are taken in there. fertig() runs at
    // least once and not again after it returns true, so it may carry out follow-up work on
    // success. After midnight the timer restarts: with a start at 86390, a reading of 5 gives 15,
    // which is below the start and ends the wait. The 10 s margin tolerates a clock set back
    // slightly.
    do {
        core::PumpEvents();
        if (fertig()) ok = true;
    } while (!ok && core::clock::Timer() - t0 <= kWarteSekunden && core::clock::Timer() + 10 >= t0);
    return ok;
}

bool tdWochenende(double d)
{
    const int w = core::Weekday(d);
    return w == 1 || w == 7;
}

// The day of the small request: yesterday, back over weekends and the Christmas days.
double tdKleinerTag()
{
    // Weekends are skipped before the holiday test. On Monday 27 December, yesterday is Sunday 26,
    // the weekend loop gives Friday 24, and the holiday branch then goes back to Thursday 23.
    double d = core::clock::Date() - 1;
    while (tdWochenende(d)) d -= 1;
    const int monat = core::Month(d), tag = core::Day(d);
    if (monat == 12 && tag >= 24 && tag <= 26) {
        while (core::Day(d) > 23) d -= 1;
        while (tdWochenende(d)) d -= 1;
    } else if (monat == 1 && tag <= 2) {
        // 1 and 2 January go back to 23 December of the year before, passing over the whole
        // holiday period.
        d = core::DateSerial(core::Year(d) - 1, 12, 23);
        while (tdWochenende(d)) d -= 1;
    }
    return d;
}

// The small request takes the 256ths only on exchange 44; a history request on every exchange.
void tdBoersenFlags(TransDatenAnfrageSatz& d, int16_t hapl, bool nur44)
{
    d.ListenBoerse = Trans_ListenBoerse(hapl) ? 1 : 0;
    // Reads d.Nummer, so tdVomWertpapier must have filled the request before. When the condition
    // fails, ListenWert keeps the value it had.
    if (!nur44 || (d.ListenBoerse == 0 && hapl == 44)) d.ListenWert = Trans_Notiz256(d.Nummer);
}

void tdVomWertpapier(TransDatenAnfrageSatz& d, const TransSymbolSatz& w)
{
    d.Monat = tdText(w.Monatscode);
    d.Strike = tdStrike(w.Strike);
    d.Boerse = tdText(w.Hapl);
    d.Nummer = tdText(w.Wpk);
    d.Symbol = platform::vendor::ohne_doppelpunkt(w.TransTicker);
}

// The security dialog's view of the transfer link and of the Tenfore field database.
class VendorAnbindung final : public platform::vendor::VendorDienste {
public:
    // Blocks until the waits of Trans_Anfordern end. The result is the master request's number, 0
    // if none was created; auftrag gets the number of the data request.
    int32_t TransAnfordern(const std::string& zeile, int32_t& auftrag) override
    {
        int32_t s = 0;
        auftrag = 0;
        Trans_Anfordern(zeile, s, auftrag);
        return s;
    }
    // The result points into this object's single buffer: the next call overwrites it, so the
    // caller must take what it needs first. A number outside the requests gives null.
    const platform::vendor::TransAnfrageSatz* TransAnfrage(int32_t r) override
    {
        if (r < 1 || r > TransAnfragenAnzahl) return nullptr;
        const TransAnfrageSatz& a = TransAnfragen[static_cast<size_t>(r)];
        const TransSymbolSatz& w = a.Wertpapier;
        satz_ = {};
        satz_.name = w.Name;
        satz_.transSymbol = w.TransTicker;
        satz_.eigenSymbol = w.Symbol;
        satz_.eigenNummer = w.EigenNummer;
        satz_.art = w.Typ;
        satz_.startStunden = w.Handelsbeginn;
        satz_.dauerStunden = w.Handelsdauer;
        satz_.devisenFaktor = w.Kurswert;
        satz_.stammdatenDa = a.Beantwortet != 0;
        return &satz_;
    }
    // True means only that no run-time error occurred. A buffered job and a master request without
    // a reply also give true, and the new data request's number stays in the local d.
    bool TransHistoryAusStamm(int32_t r, int32_t a, int32_t minuten, int32_t anzahl, int32_t b) override
    {
        int32_t d = a;
        return core::Step("Trans_HistoryAusStamm ", [&] { Trans_HistoryAusStamm(r, d, minuten, anzahl, b); }) == 0;
    }
    // The qualified name is needed: unqualified, the member would call itself without end.
    void ArbeiteAuftraege() override { tix::ArbeiteAuftraege(); }
    // The key's text goes into field 0 before the lookup. When the lookup fails, satz is left
    // untouched.
    bool KeycodeText(uint32_t keycode, platform::vendor::InstrumentSatz& satz) override
    {
        TenforeSatz t;
        t.Texte[0] = Keycodetext(keycode);
        if (!keycode_text(keycode, t)) return false;
        satz.name = t.Texte[2];
        satz.boerse = t.Texte[3];
        satz.iso = t.Texte[4];
        satz.symbol = t.Texte[5];
        return true;
    }
    void TransProt(int16_t stufe, const std::string& text, int32_t farbe) override { tix::TransProt(stufe, text, farbe); }

private:
    platform::vendor::TransAnfrageSatz satz_;
};

}  // namespace

bool Trans_ListenBoerse(int32_t hapl)
{
    static const int32_t liste[] = {5, 6, 7, 19, 21, 26, 27, 29, 57, 112, 113, 281, 282, 342, 354, 355, 366, 367};
    for (int32_t c : liste)
        if (c == hapl) return true;
    // Texts compare character by character, so besides 403 to 423 also 41 and 4100 match, while
    // "40" sorts before "403" and does not.
    const std::string t = std::to_string(hapl);
    return t >= "403" && t <= "423";
}

// Opens and closes slot 1 once before opening the working slot. The three results are only logged;
// no failure stops the sequence, and the timer hook is switched on in either case.
void TransInitExit()
{
    auto& dll = platform::vendor::TransDll();
    const int32_t r1 = XTrans_init(1, 0);
    TransProt(1, "Init " + core::Str(int32_t{1}) + ":" + core::Str(r1), kTransWeiss);
    const int32_t r2 = dll.TransSchliessen(1, 0);
    TransProt(1, "Exit " + core::Str(int32_t{1}) + ":" + core::Str(r2), kTransWeiss);
    const int32_t r3 = XTrans_init(TransSlot, 0);
    TransProt(1, "Init " + core::Str(TransSlot) + ":" + core::Str(r3), kTransWeiss);
    if (kurz_timer_hooks::TransTimerEin) kurz_timer_hooks::TransTimerEin(true);
}

// Opens the data slot on each call, then fills a new request and sends it. It does not wait: the
// caller polls Beantwortet under the returned number.
void Trans_StammRequest(const TransSymbolSatz& wp, int32_t& nummer)
{
    const int32_t r = XTrans_init(TransDatenSlot, 0);
    TransProt(1, "Init " + core::Str(TransDatenSlot) + ":" + core::Str(r), kTransWeiss);
    const int32_t n = Trans_NeueAnfrage();
    TransAnfrageSatz& a = TransAnfragen[static_cast<size_t>(n)];
    a.Anfrageart = "21";
    a.Boersennummer = tdText(wp.Boersennummer);
    // A positive number identifies the security; otherwise its text identifier is sent.
    a.Kennung = wp.Wpk > 0 ? tdText(wp.Wpk) : wp.Kennung;
    a.Zusatz1 = "1";
    a.Zusatz2 = "-1";
    a.Zusatz3 = "0";
    a.Zusatz4 = "0";
    // The request keeps its own copy of the security, which later steps read and extend with
    // session and price.
    a.Wertpapier = wp;
    a.AnfrageNr = n;
    a.Beantwortet = 0;
    a.Fehlgeschlagen = 0;
    // Set before sending, so a caller that catches an error from the send still has the number.
    nummer = n;
    Trans_ProcessBTRRequest(n);
}

// Works in two stages, each with its own wait of up to 60 s: the master data, then one day of
// 15-minute bars from which session and price are derived. s and d are set as soon as the entries
// exist, so they can be non-zero although a stage failed.
void Trans_Anfordern(const std::string& text, int32_t& s, int32_t& d)
{
    s = 0;
    d = 0;
    const char* label = "Trans_Anfordern ";
    core::Step(label, [&] {
        TransSymbolSatz wp;
        Trans_DDELinkZerlegen(text, wp);
        Trans_StammRequest(wp, s);
        TransProt(1, "StammdatenRequest erzeugt: " + core::Str(s), kTransSchwarz);
    });
    // No number means the text could not be turned into a request, so there is nothing to wait
    // for.
    if (s == 0) return;
    float t0 = 0;
    const int32_t stamm = s;
    const bool da = tdWarte(
        [&] {
            bool ok = false;
            core::Step(label, [&] {
                if (tdStamm(stamm).Beantwortet == 0) return;
                // Set before the data request is built: if a later line fails, the wait still ends
                // and the next round does not create a second data request.
                ok = true;
                TransProt(1, "Stammdaten Request Antwort da:" + core::Str(stamm), kTransSchwarz);
                d = Trans_NeueDatenAnfrage();
                const double tag = tdKleinerTag();
                TransDatenAnfrageSatz& q = TransDatenAnfragen[static_cast<size_t>(d)];
                const TransSymbolSatz& w = tdStamm(stamm).Wertpapier;
                q.Von = core::StrTrim(tdZeit(tag));
                // A float near 45000 moves in steps of 1/256 day, so 45000.999999 becomes 45001
                // and the end is 0:00 of the following day.
                q.Bis = core::StrTrim(tdZeit(static_cast<float>(tag + 0.999999)));
                tdVomWertpapier(q, w);
                q.Intervall = "15";
                q.AnfrageNr = d;
                q.Aktiv = 1;
                // Trans_Machstunden below reads this same path once the request is finished; the
                // two must agree.
                q.Datei = Basispfad + "Trans.asc";
                q.Loeschen = 1;
                q.Art = "1";
                q.Tickanzahl = 0;
                tdBoersenFlags(q, w.Hapl, true);
                TransProt(1, "Datenanforderung: " + core::Str(stamm), kTransSchwarz);
                Trans_ProcessDatenRequest(d, 0);
            });
            return ok;
        },
        t0);
    if (!da) {
        TransProt(1, "Kein Erfolg der Stamm-Datenanforderung: " + core::Str(stamm), kTransSchwarz);
        // Marks the master request as failed. The small data request was not made in this case.
        core::Step(label, [&] { tdStamm(stamm).Fehlgeschlagen = 1; });
        return;
    }
    TransProt(1, "Warten auf die kleine Kursdatenanforderung: " + core::Str(stamm), kTransSchwarz);
    const int32_t daten = d;
    const bool ok = tdWarte(
        [&] {
            bool fertig = false;
            core::Step(label, [&] {
                TransSymbolSatz& w = tdStamm(stamm).Wertpapier;
                // Written in each round before the test, so a security whose bars do not arrive
                // keeps a full-day session and price 0.
                w.Handelsbeginn = 0;
                w.Handelsdauer = 24;
                w.Kurswert = 0;
                if (TransDatenAnfragen.at(static_cast<size_t>(daten)).Fertig == 0) return;
                TransProt(1, "Stunden erzeugen", kTransSchwarz);
                Trans_Machstunden(Basispfad + "Trans.asc", w.Handelsbeginn, w.Handelsdauer, w.Kurswert);
                // Set last, unlike in the first wait: if deriving the hours raises an error here,
                // the next round tries again.
                fertig = true;
            });
            return fertig;
        },
        t0);
    const float jetzt = core::clock::Timer();
    // t0 was set anew by the second wait, so this measures only the bars. The two checks just log
    // why the wait ended; ok decides the outcome.
    if (jetzt - t0 > kWarteSekunden) TransProt(1, "Zeitablauf", kTransSchwarz);
    if (jetzt + 20 < t0) TransProt(1, "Zeitwechsel" + core::Str(jetzt) + core::Str(t0), kTransSchwarz);
    if (ok) {
        TransProt(1, "ok", kTransSchwarz);
        TransProt(1, "Erfolg der kleinen Kursdatenanforderung: " + core::Str(stamm) + " " + text, kTransSchwarz);
        return;
    }
    core::Step(label, [&] { TransDatenAnfragen.at(static_cast<size_t>(daten)).Fehler = 1; });
    TransProt(1, "Kein Erfolg der kleinen Kursdatenanforderung: " + core::Str(stamm) + " " + text, kTransSchwarz);
    Hinweis("Kein Erfolg mit History-Anforderung !" + text, 0);
}

// Takes session start, length in hours and a price from the first day in the file. The start is
// the first record's time, the length runs to the rounded time of the last one.
void Trans_Machstunden(const std::string& datei, float& start, float& laenge, float& kurs)
{
    // Set before the file is looked for: a missing file or one without usable records leaves a
    // session of 24 hours from 0:00, and kurs as the caller passed it.
    start = 0;
    laenge = 24;
    if (!core::fs::Exists(datei)) return;
    const auto schritt = [](const std::function<void()>& f) {
        core::StepWith([](const core::RuntimeError& e) { return std::string("F: Trans_Machstunden ") + e.what(); }, f);
    };
    // A record's price and time, read from its line while the account stands on that line.
    struct Satz {
        double kurs = 0;
        int hh = 0, mm = 0;
    };
    std::optional<Satz> erster, letzter;
    // A line for each minute of the day, each of its hundred fields at most a price's longest form.
    core::Lesebericht in(datei, std::size_t{1440} * 100 * 18, core::Lesebericht::Einteilung::Zeilen);
    schritt([&] {
        const auto zahl = [&in](const std::string& text, const core::Zahlbereich& b) { return in.Wert(text, b).value_or(0.0); };
        std::string tag, z;
        while (in.Zeile(z)) {
            if (!in.Genommen() || z.find(';') == std::string::npos) continue;
            std::vector<std::string> f;
            int16_t n = 0;
            Teile(z, f, 100, ";", n);
            // Short lines get empty fields up to index 100, so the fixed indexes below stay inside
            // the vector.
            f.resize(101);
            // The first record of another day ends the reading, so just the leading day counts.
            if (erster && f[2] != tag) break;
            Satz s;
            s.kurs = zahl(f[4], core::zahlbereich::Kurs);
            s.hh = static_cast<int>(zahl(f[3].substr(0, 2), core::Zahlbereich{0, 24, true}));
            // The length test is needed because substr throws when its start lies beyond the end,
            // as with a one-character time. Values that cannot be read count as 0.
            s.mm = static_cast<int>(zahl(f[3].size() > 2 ? f[3].substr(2, 2) : std::string(), core::Zahlbereich{0, 59, true}));
            if (!erster) {
                erster = s;
                tag = f[2];
            }
            letzter = s;
        }
    });
    if (erster) {
        // The last record's price replaces the first one's unless it is 0. If both are 0, kurs
        // stays unchanged.
        if (erster->kurs != 0) kurs = static_cast<float>(erster->kurs);
        if (letzter->kurs != 0) kurs = static_cast<float>(letzter->kurs);
        start = static_cast<float>(erster->hh + erster->mm / 60.0);
        const int hh = letzter->hh, mm = letzter->mm;
        // Rounds the last time to half hours: 17:15 gives 17, 17:30 gives 17.5 and 17:45 gives 18.
        // With a start of 9:00 the lengths are 8, 8.5 and 9 hours.
        const double ende = mm <= 15 ? hh : (mm <= 44 ? hh + 0.5 : hh + 1.0);
        // Cuts to whole minutes. start is a float and cannot hold 9:10 exactly, so up to 17:30 the
        // product may fall just short of 500; the added 0.001 keeps it from dropping to 499.
        laenge = static_cast<float>(std::floor((ende - start) * 60 + 0.001) / 60);
    }
    LeseberichtMelden(in, "Kursdaten eines Tages", LeseFolge::ZeilenUebergangen);
}

// Requests history for an answered master request: m is the bar length in minutes, 0 for ticks; n
// is the number of ticks or days; e is the last day, 0 for up to now. d changes only if a data
// request is created.
void Trans_HistoryAusStamm(int32_t s, int32_t& d, int32_t m, int32_t n, int32_t e)
{
    TransProt(1, "Trans_HistoryAusStamm " + core::Str(s), kTransSchwarz);
    if (platform::vendor::TransPuffern != 0) {
        // The count goes up first, since jobs start at index 1. The number s is not checked here
        // but when the job is carried out.
        ++TransAuftragAnzahl;
        if (static_cast<size_t>(TransAuftragAnzahl) >= TransAuftraege.size())
            TransAuftraege.resize(static_cast<size_t>(TransAuftragAnzahl) + 1);
        TransAuftraege[static_cast<size_t>(TransAuftragAnzahl)] = {s, d, m, n, e};
        TransProt(1, "Puffere Daten-Auftrag Bnr=" + core::Str(s) + core::Str(TransAuftragAnzahl), kTransSchwarz);
        return;
    }
    const TransAnfrageSatz& a = tdStamm(s);
    // Without a reply there is no usable security record, so the call ends with no request and d
    // unchanged.
    if (a.Beantwortet == 0) return;
    const TransSymbolSatz w = a.Wertpapier;
    // For symbol ABC the file is ABC15.asc with 15-minute bars and ABC0.qvt with ticks.
    const std::string symbol = platform::vendor::ohne_doppelpunkt(w.TransTicker);
    // The symbol comes from the reply: it names a file of the program folder only as a plain name.
    const std::string datei = core::SafeJoin(Basispfad, symbol + tdText(m) + (m != 0 ? ".asc" : ".qvt"));
    d = Trans_NeueDatenAnfrage();
    TransDatenAnfrageSatz& q = TransDatenAnfragen[static_cast<size_t>(d)];
    // Only a tick request with a count limits by number; bars and ticks without a count use the
    // date range set below.
    if (m != 0 || n == 0) {
        q.Art = "1";
    } else {
        q.Art = "0";
        q.Tickanzahl = n;
    }
    q.Bereiche.clear();
    if (m == 0) {
        q.Von = "0";
        q.Bis = "-1";
    } else if (e != 0) {
        // The n days include the end day: e = 45000 and n = 5 start at 44996. Adding 0.9999 rounds
        // in the float to 45001, the midnight that closes the end day.
        q.Von = core::Str(tdZeit(static_cast<double>(e) - n + 1));
        q.Bis = core::Str(tdZeit(static_cast<float>(e + 0.9999)));
    } else {
        // Today counts as one of the n days, so n = 1 starts at today's midnight; n = 0 sets no
        // start date.
        q.Von = n == 0 ? std::string("0") : core::Str(tdZeit(core::clock::Date() + 1 - n));
        q.Bis = "-1";
    }
    tdVomWertpapier(q, w);
    q.Intervall = tdText(m);
    q.AnfrageNr = d;
    q.Aktiv = 1;
    q.Datei = datei;
    q.Loeschen = 1;
    q.Importieren = 1;
    q.LetztesDatum.clear();
    tdBoersenFlags(q, w.Hapl, false);
    Trans_ProcessDatenRequest(d, 0);
}

// TransPuffern must be 0 by now, or Trans_HistoryAusStamm would put the jobs back into the buffer
// instead of sending them.
void ArbeiteAuftraege()
{
    // Works from the last job to the first, so lowering the count after each one leaves exactly
    // the jobs still to be done in 1..TransAuftragAnzahl.
    for (int16_t n = TransAuftragAnzahl; n >= 1; --n) {
        TransProt(1, "Arbeite gepufferten Auftrag " + core::Str(n) + " ab", kTransSchwarz);
        TransAuftragSatz& j = TransAuftraege[static_cast<size_t>(n)];
        // One job that cannot be sent does not hold back the others.
        core::Step("ArbeiteAuftraege ", [&] { Trans_HistoryAusStamm(j.Stamm, j.Daten, j.Minuten, j.Anzahl, j.Endtag); });
        --TransAuftragAnzahl;
    }
}

// Requests ticks and up to three bar series for a stored security. A negative count leaves that
// series out, while 0 still requests it without a limit on the count.
void Trans_ImportWP(int16_t wp, int32_t ticks, int32_t tage1, int32_t tage2, int32_t tage3,
                    const std::function<void(const std::string&)>& fortschritt, int32_t endtag)
{
    // Held while the requests of this security are sent, so the reader does not report all done.
    struct Import {
        Import() { TransDatenSlotImport = 1; }
        // The destructor clears the flag on every way out, including the range error below and
        // errors thrown inside the wait.
        ~Import() { TransDatenSlotImport = 0; }
    } import;
    const auto zeige = [&](const std::string& t) {
        if (fortschritt) fortschritt(t);
    };
    if (wp < 1 || static_cast<size_t>(wp) >= WPTabelle.size()) throw core::RuntimeError(9);
    const std::string ticker = core::RTrim(WPTabelle[static_cast<size_t>(wp)].BisTransTicker);
    TransSymbolSatz sym;
    Trans_TickerZerlegen(ticker, sym.Hapl, sym.Wpk, sym.Monatscode, sym.Strike);
    sym.Boersennummer = Trans_HaplNummer(sym.Hapl);
    sym.Kennung = core::Str(sym.Wpk);
    sym.TransTicker = ticker;
    zeige("Fordere an:" + ticker);
    int32_t s = 0;
    Trans_StammRequest(sym, s);
    // Element 0 is a filler, so k numbers both the day counts and the rings from 1 to 3.
    const int32_t tage[4] = {0, tage1, tage2, tage3};
    float t0 = 0;
    // The result is not used: if the master data does not arrive in time, the function returns
    // without requesting history. The requests are sent inside the callback, once, in the round
    // that finds the reply.
    tdWarte(
        [&] {
            if (tdStamm(s).Beantwortet == 0) return false;
            if (ticks >= 0) {
                zeige("verarbeite Ticks");
                int32_t d = 0;
                Trans_HistoryAusStamm(s, d, 0, ticks, 0);
            }
            if (tage1 >= 0 || tage2 >= 0 || tage3 >= 0) zeige("verarbeite Minutendaten");
            for (int16_t k = 1; k <= 3; ++k) {
                if (tage[k] < 0) continue;
                int32_t d = 0;
                Trans_HistoryAusStamm(s, d, core::CLng(RingZustand(k, wp).IntervallMinuten), tage[k], endtag);
            }
            return true;
        },
        t0);
}

// The folder hook reads TransPfad at each call, so a later change of the setting takes effect
// without registering again.
void RegistriereTransLink()
{
    platform::vendor::SetzeVendorDienste(std::make_unique<VendorAnbindung>());
    // Without a registry the b.i.s folder is the setting "Pfad TRANS.DLL" itself.
    BisPfad = [] { return TransPfad; };
}

// Each array keeps its unused element 0, so the next entry gets number 1. Earlier request numbers
// become invalid, and tdStamm rejects them.
void ResetTransLink()
{
    TransAnfragen.assign(1, TransAnfrageSatz{});
    TransAnfragenAnzahl = 0;
    TransDatenAnfragen.assign(1, TransDatenAnfrageSatz{});
    TransDatenAnzahl = 0;
    TransAuftraege.assign(1, TransAuftragSatz{});
    TransAuftragAnzahl = 0;
    TransDatenSlotImport = 0;
    TransShapeFarbe = 0;
    TransHapl.assign(1, TransHaplSatz{});
    TransHaplAnzahl = 0;
}

}  // namespace tix

/*
 * Runs the tick and day-file exports through a set of hooks, so that the run itself knows neither
 * the securities table nor the engines. Export walks the chosen securities, writes to temporary
 * files and lets ErsetzeDurchTmp put them in place, while History writes past days directly under
 * their final names. The abort flags are set from outside while a run is under way and are looked
 * at between steps. EchteAtexDienste binds the hooks to the real engines, and the remaining
 * functions store the settings and keep the option bits of the securities.
 */
#include "exchange/windows/auto_tick_export.h"

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

namespace tix {

void ErsetzeDurchTmp(const std::string& tmp, const std::string& ziel, std::string& fehler)
{
    fehler.clear();
    if (!core::fs::IsFile(tmp)) {
        // Nothing new to put in place: the old target goes, as the step always did.
        if (core::fs::IsFile(ziel)) core::fs::Remove(ziel);
        // Export compares fehler with this same text to tell a day without data from a rename that
        // failed.
        fehler = core::errorText(53);
        return;
    }
    if (!core::fs::RenameOver(tmp, ziel)) {
        const int e = core::fs::LastError();
        // The fallback keeps fehler from reporting success when the system gives no error number
        // after a failed rename.
        fehler = core::errorText(e ? e : 75);
    }
}

std::string AtexOrdnerTicker(const std::string& ticker)
{
    // Trimming comes before the test, so a "*" behind leading blanks is found too; blanks behind
    // the "*" stay.
    std::string t = core::Trim(ticker);
    if (!t.empty() && t[0] == '*') t.erase(0, 1);
    return t;
}

std::string AtexHistoryTicker(const std::string& ticker)
{
    // The test for empty is needed because substr(1) on an empty view throws.
    return ticker.empty() ? std::string() : core::Trim(std::string_view(ticker).substr(1));
}

std::string AtexTagesname(double zeit)
{
    // Cuts off the time of day first, so any moment of 5 March 2024 gives 20240305. The fixed
    // width makes the names sort by date.
    const core::DateParts p = core::SplitDate(std::floor(zeit));
    char b[16];
    std::snprintf(b, sizeof b, "%04d%02d%02d", p.year, p.month, p.day);
    return b;
}

void AutoTickExportLauf::Export(int16_t was, double zeit)
{
    // A call that arrives while a run is going on returns at once, which matters when a hook lets
    // window events through.
    if (exportLaeuft) return;
    exportLaeuft = true;
    exportAbbruch = false;
    // Each step runs inside this guard, so an exception from one security is logged and the loop
    // goes on with the next one.
    auto fang = [&](auto&& schritt) {
        try {
            schritt();
        } catch (const std::exception& e) {
            if (d_.protokoll) d_.protokoll(std::string("F:ATEx") + e.what());
        }
    };
    if (zeitraum == 0) {
        // Date values count days, so the range starts 0.0001 day, or 8.64 seconds, after midnight
        // and ends at the moment given.
        const double von = std::floor(zeit) + 0.0001, bis = zeit;
        std::string ziel = zielpfad;
        // An empty target path stays empty; a "/" alone would turn it into the root folder.
        if (!ziel.empty() && ziel.back() != '/' && ziel.back() != '\\') ziel += '/';
        if (was & 1) log("QVC Start:" + ZeitHMS(zeit));
        const std::string tag = AtexTagesname(zeit);
        const std::string tagBasis = ziel + tag;
        bool tagBegonnen = false;
        const int32_t n = d_.anzahl ? d_.anzahl() : 0;
        for (int32_t wp = 1; wp <= n; ++wp) {
            // Without this hook no security is filtered out.
            if (d_.gewaehlt && !d_.gewaehlt(wp)) continue;
            // A return inside this lambda ends only the tick step; the day file step for the same
            // security still follows.
            if (was & 1) fang([&] {
                const std::string t = AtexOrdnerTicker(d_.ticker ? d_.ticker(wp) : std::string());
                // A folder named by a ticker must stay inside the target folder.
                if (!t.empty() && !core::SafeName(t)) {
                    if (d_.protokoll) d_.protokoll("ATEx: Ticker als Ordnername ungültig: " + t);
                    return;
                }
                const std::string ordner = t.empty() ? ziel : ziel + t + "/";
                if (!t.empty()) core::fs::MakeDirs(ordner);
                const std::string basis = ordner + tag;
                // Without a ticker folder the tick file lies beside the day file: its temporary
                // name must not be the day file's, or the day's blocks would be overwritten.
                const std::string tmpName = basis + (t.empty() ? ".qvt.tmp" : ".tmp");
                // A temporary file left by an earlier run must not be renamed into place as if it
                // were today's.
                core::fs::Remove(tmpName);
                // Without ticks the step ends before the replacement, so a tick file already in
                // place stays as it is.
                if (!d_.tickExport || !d_.tickExport(tmpName, von, bis, wp)) {
                    log(basis + " Sind keine TickDaten zu erzeugen");
                    return;
                }
                std::string fehler;
                ErsetzeDurchTmp(tmpName, basis + ".qvt", fehler);
                if (fehler.empty()) log("OK Ticks:" + basis);
                else if (fehler == core::errorText(53) || fehler == "File not found")
                    log(basis + " keine TickDaten zu erzeugen");
                else {
                    if (d_.protokoll) d_.protokoll("tryRename:" + fehler);
                    log("Fehler 1 beim Umbenennen TMP->QVT " + basis);
                    log("F:" + fehler);
                    if (d_.rot) d_.rot();
                }
            });
            if ((was & 2) && tagesdatei) fang([&] {
                // The first chosen security starts the day file afresh, and the later ones append
                // their blocks to the same temporary file.
                if (!tagBegonnen) {
                    log("Neu: 1" + tagBasis);
                    core::fs::Remove(tagBasis + ".tmp");
                }
                // neu has to be taken before the flag is set. The flag is set before the engine
                // runs, so if the first block fails with an exception the next security still
                // appends.
                const bool neu = !tagBegonnen;
                tagBegonnen = true;
                if (d_.kursExport) d_.kursExport(tagBasis + ".tmp", von, bis, wp, neu);
            });
            // A stop takes effect after the current security is finished; the day file built so
            // far is still put in place below.
            if (exportAbbruch) break;
        }
        exportAbbruch = false;
        if (tagBegonnen) {
            std::string fehler;
            // kursExport returns nothing, so a missing temporary file is the sign here that no
            // block was written.
            ErsetzeDurchTmp(tagBasis + ".tmp", tagBasis + ".asc", fehler);
            if (fehler.empty()) log("OK: " + tagBasis);
            else if (fehler == core::errorText(53)) log(tagBasis + " 1 keine Daten zu erzeugen");
            else {
                if (d_.protokoll) d_.protokoll("tryRename:" + fehler);
                log("Fehler 2 beim Umbenennen TMP->ASC " + tagBasis);
                log("F: " + fehler);
                if (d_.rot) d_.rot();
            }
        } else {
            log(" 1 keine Daten zu erzeugen");
        }
    }
    exportLaeuft = false;
}

std::vector<double> AtexAscHistorieTage(double heute, int32_t n)
{
    std::vector<double> tage;
    // The fraction makes Export, which ends its range at the value given, cover the day until just
    // under a second before midnight.
    const double start = std::floor(heute) + 0.99999;
    for (int32_t i = 0; i <= n; ++i) {
        const double d = start - i;
        const int w = core::Weekday(d);
        // n counts calendar days: on a Monday, n = 2 looks at Monday, Sunday and Saturday and
        // returns Monday alone.
        if (w != 1 && w != 7) tage.push_back(d);
    }
    return tage;
}

std::vector<int32_t> AtexTickHistorieTage(double t, double jetzt)
{
    std::vector<int32_t> tage;
    // A time of 0 means that no tick was found, so there are no days to write.
    if (t == 0) return tage;
    const auto ende = int32_t(std::floor(jetzt));
    for (auto tag = int32_t(std::floor(t)); tag <= ende; ++tag) {
        // From Friday to the following Tuesday this gives Friday, Monday, Tuesday. A Sunday can
        // enter the list only as the very first day.
        if (core::Weekday(tag) == 7) tag += 2;
        tage.push_back(tag);
    }
    return tage;
}

void AutoTickExportLauf::History(const std::vector<int32_t>& wps, double jetzt)
{
    std::string ziel = zielpfad;
    if (!ziel.empty() && ziel.back() != '/' && ziel.back() != '\\') ziel += '/';
    for (int32_t wp : wps) {
        double t = d_.ersterTick ? d_.ersterTick(wp) : 0;
        log(ZeitStempel12(t));
        // While the ring has not wrapped, ersterTick gives 0; the start is then the first tick of
        // the last 500 days.
        if (t == 0 && d_.tickAb) t = d_.tickAb(wp, jetzt - 500);
        std::string tk = AtexHistoryTicker(d_.ticker ? d_.ticker(wp) : std::string());
        // A zero character would end the path early for the system, so the ticker is cut there
        // before the name is checked.
        const auto nul = tk.find('\0');
        if (nul != std::string::npos) {
            tk.erase(nul);
            log("DName Chr(0)->" + ziel + tk + "/");
        }
        if (!tk.empty() && !core::SafeName(tk)) {
            if (d_.protokoll) d_.protokoll("ATEx: Ticker als Ordnername ungültig: " + tk);
            continue;
        }
        const std::string ordner = tk.empty() ? ziel : ziel + tk + "/";
        for (int32_t tag : AtexTickHistorieTage(t, jetzt)) {
            try {
                core::fs::MakeDirs(ordner);
                const std::string datei = ordner + AtexTagesname(tag) + ".qvt";
                // With nurNeue set an existing file is left alone, and that includes today's file
                // from an earlier call.
                if (!(nurNeue && core::fs::IsFile(datei))) {
                    if (d_.tickExport && d_.tickExport(datei, tag, tag + 1 - 0.0001, wp)) log("OK Ticks:" + datei);
                    else log("?? Ticks:" + datei);
                }
            } catch (const std::exception&) {
                // A failed day does not stop the history.
            }
            // This is where a click on the stop button gets through and can set historyAbbruch,
            // which is tested right after.
            if (d_.ereignisse) d_.ereignisse();
            if (historyAbbruch) break;
        }
        if (historyAbbruch) break;
    }
    // Cleared at the end, so that a stop does not carry over into the next history.
    historyAbbruch = false;
}

}  // namespace tix

namespace tix {

bool LiesAtex(const std::string& datei, AtexEinstellungen& e)
{
    if (!core::fs::IsFile(datei)) return false;
    // Twelve numbers and seven texts of at most an edit field, one a line; an older file ends early.
    core::Lesebericht l(datei, 7 * 1024 + 12 * 16, core::Lesebericht::Einteilung::Zeilen);
    // The guard reads int16_t, so the byte goes through a wider variable limited to 0..255 and the
    // cast back loses nothing.
    auto klein = [&](uint8_t& ziel) {
        int16_t v = ziel;
        l.Zahl(v, core::Zahlbereich{0, 255, true});
        ziel = static_cast<uint8_t>(v);
    };
    auto schalter = [&](bool& ziel) {
        int16_t v = ziel ? 1 : 0;
        l.Zahl(v, core::Zahlbereich{0, 1, true});
        ziel = v != 0;
    };
    // Values are known only by their line, so this order has to match SchreibeAtex. A new value
    // belongs at the end, where an older file simply stops before it.
    klein(e.intervall);
    klein(e.typ);
    klein(e.zeitraum);
    l.Text(e.zielpfad);
    l.Zahl(e.miniIntervall, core::zahlbereich::Int16);
    for (bool& b : e.miniWas) schalter(b);
    for (auto& t : e.miniTage) l.Text(t);
    l.Text(e.miniZiel);
    schalter(e.autoTick);
    schalter(e.autoMini);
    LeseberichtMelden(l, "Einstellungen des automatischen Exports", LeseFolge::WerteErsetzt);
    return true;
}

void SchreibeAtex(const std::string& datei, const AtexEinstellungen& e)
{
    core::TextWriter w(datei);
    w.line(core::Str(int32_t(e.intervall)));
    w.line(core::Str(int32_t(e.typ)));
    w.line(core::Str(int32_t(e.zeitraum)));
    w.line(e.zielpfad);
    w.line(core::Str(int32_t(e.miniIntervall)));
    for (bool b : e.miniWas) w.line(b ? "1" : "0");
    for (const auto& t : e.miniTage) w.line(t);
    w.line(e.miniZiel);
    w.line(e.autoTick ? "1" : "0");
    w.line(e.autoMini ? "1" : "0");
    w.commit();
}

std::string AtexZielAnlegen(const std::string& pfad)
{
    std::string p = pfad;
    // An empty path would become "/", so callers pass a path that has text, as take() does.
    if (p.empty() || (p.back() != '/' && p.back() != '\\')) p += '/';
    core::fs::MakeDirs(p);
    return p;
}

}  // namespace tix

#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/record_file.h"
#include "core/text_helpers.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "exchange/bar_export.h"
#include "exchange/tick_export.h"

namespace tix {

AtexDienste EchteAtexDienste(Fortschrittsbild* bild, QLabel* status)
{
    // log, rot and ereignisse stay empty here and are filled by the window. The hooks keep the
    // plain pointers bild and status, so both widgets must live as long as the hooks are used.
    AtexDienste d;
    d.anzahl = [] { return int32_t(WPAnzahl[0]); };
    d.gewaehlt = [](int32_t wp) {
        return wp >= 0 && size_t(wp) < WPTabelle.size() && (WPTabelle[size_t(wp)].Optionen & kAtexGewaehlt) != 0;
    };
    d.ticker = [](int32_t wp) {
        return wp >= 0 && size_t(wp) < WPTabelle.size() ? WPTabelle[size_t(wp)].LorbaneTicker : std::string();
    };
    d.tickExport = [bild](const std::string& datei, double von, double bis, int32_t wp) {
        return TickExport(0, von, bis, int16_t(wp), datei, bild, 1, 0) != 0;
    };
    d.kursExport = [bild, status](const std::string& datei, double von, double bis, int32_t wp, bool neu) {
        std::string buchstaben = "SDTCVMHL";
        int16_t ergebnis = 0;
        // The first argument is 0 for a new file and 1 to append. ergebnis is dropped, so Export
        // learns the outcome only from whether the file exists.
        KursExport(neu ? 0 : 1, von, bis, int16_t(wp), 1, buchstaben, datei, bild, "Auto-Export", status, ergebnis,
                   0, "");
    };
    d.protokoll = [](const std::string& s) { Padd2(s); };
    d.ersterTick = [](int32_t wp) {
        if (wp < 0 || size_t(wp) >= WPTabelle.size()) return 0.0;
        const WPSatz& w = WPTabelle[size_t(wp)];
        // The slot after the newest tick holds the oldest one once the ring is full. Slots count
        // from 1: with a capacity of 100, pointer 40 leads to 41 and pointer 100 wraps to 1.
        int32_t r = w.TickZeiger + 1;
        if (r > w.TickKapazitaet) r = 1;
        return w.TickKapazitaet > 0 ? tick_zeit(int16_t(wp), r) : 0.0;
    };
    d.tickAb = [](int32_t wp, double ab) {
        int32_t satz = 0;
        TickSatz t;
        suche_tick(int16_t(wp), ab, 2, satz, t);
        return satz > 0 ? t.Datum : 0.0;
    };
    return d;
}

void AtexListenFuellen(int32_t bit, std::vector<std::string>& aus, std::vector<std::string>& ein)
{
    aus.clear();
    ein.clear();
    for (int32_t wp = 1; wp <= WPAnzahl[0] && size_t(wp) < WPTabelle.size(); ++wp) {
        const WPSatz& w = WPTabelle[size_t(wp)];
        const std::string t = core::RTrim(w.LorbaneTicker);
        if (t.empty() || t[0] == '\0') continue;
        // The number has to stand first, because AtexBitSetzen reads the security back from the
        // front of this text.
        const std::string e = core::Str(wp) + " " + core::Cp1252ToUtf8(core::FixedField(w.Bezeichnung, 20)) + " " +
                              OrdnerVonWP(int16_t(wp));
        ((w.Optionen & bit) ? ein : aus).push_back(e);
    }
}

void AtexBitSetzen(const std::string& eintrag, int32_t bit, bool an)
{
    const int32_t wp = LValVorn(eintrag);
    if (wp < 1 || size_t(wp) >= WPTabelle.size()) return;
    int32_t& o = WPTabelle[size_t(wp)].Optionen;
    // The other option bits stay untouched: clearing 0x80 in 0x81 leaves 0x01. Only the table in
    // memory changes here.
    o = an ? (o | bit) : (o & ~bit);
}

}  // namespace tix

#include "exchange/windows/auto_tick_export.h"

#include "core/date_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/number_text.h"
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
        fehler = core::errorText(53);
        return;
    }
    if (!core::fs::RenameOver(tmp, ziel)) {
        const int e = core::fs::LastError();
        fehler = core::errorText(e ? e : 75);
    }
}

std::string AtexOrdnerTicker(const std::string& ticker)
{
    std::string t = core::Trim(ticker);
    if (!t.empty() && t[0] == '*') t.erase(0, 1);
    return t;
}

std::string AtexHistoryTicker(const std::string& ticker)
{
    return ticker.empty() ? std::string() : core::Trim(std::string_view(ticker).substr(1));
}

std::string AtexTagesname(double zeit)
{
    const core::DateParts p = core::SplitDate(std::floor(zeit));
    char b[16];
    std::snprintf(b, sizeof b, "%04d%02d%02d", p.year, p.month, p.day);
    return b;
}

void AutoTickExportLauf::Export(int16_t was, double zeit)
{
    if (exportLaeuft) return;
    exportLaeuft = true;
    exportAbbruch = false;
    auto fang = [&](auto&& schritt) {
        try {
            schritt();
        } catch (const std::exception& e) {
            if (d_.protokoll) d_.protokoll(std::string("F:ATEx") + e.what());
        }
    };
    if (zeitraum == 0) {
        const double von = std::floor(zeit) + 0.0001, bis = zeit;
        std::string ziel = zielpfad;
        if (!ziel.empty() && ziel.back() != '/' && ziel.back() != '\\') ziel += '/';
        if (was & 1) log("QVC Start:" + ZeitHMS(zeit));
        const std::string tag = AtexTagesname(zeit);
        const std::string tagBasis = ziel + tag;
        bool tagBegonnen = false;
        const int32_t n = d_.anzahl ? d_.anzahl() : 0;
        for (int32_t wp = 1; wp <= n; ++wp) {
            if (d_.gewaehlt && !d_.gewaehlt(wp)) continue;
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
                core::fs::Remove(tmpName);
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
                if (!tagBegonnen) {
                    log("Neu: 1" + tagBasis);
                    core::fs::Remove(tagBasis + ".tmp");
                }
                const bool neu = !tagBegonnen;
                tagBegonnen = true;
                if (d_.kursExport) d_.kursExport(tagBasis + ".tmp", von, bis, wp, neu);
            });
            if (exportAbbruch) break;
        }
        exportAbbruch = false;
        if (tagBegonnen) {
            std::string fehler;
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

}  // namespace tix

namespace tix {

bool LiesAtex(const std::string& datei, AtexEinstellungen& e)
{
    if (!core::fs::IsFile(datei)) return false;
    try {
        core::TextReader r(datei);
        auto zahl = [&](auto& ziel) {
            auto z = r.line();
            if (!z) return false;
            ziel = static_cast<std::remove_reference_t<decltype(ziel)>>(core::Val(core::Trim(*z)));
            return true;
        };
        if (!zahl(e.intervall) || !zahl(e.typ) || !zahl(e.zeitraum)) return true;
        auto z = r.line();
        if (!z) return true;
        e.zielpfad = *z;
        if (!zahl(e.miniIntervall)) return true;
        for (bool& b : e.miniWas) {
            int16_t v = 0;
            if (!zahl(v)) return true;
            b = v != 0;
        }
        for (auto& t : e.miniTage) {
            auto s = r.line();
            if (!s) return true;
            t = *s;
        }
        if (auto s = r.line()) e.miniZiel = *s; else return true;
        int16_t v = 0;
        if (zahl(v)) e.autoTick = v != 0; else return true;
        if (zahl(v)) e.autoMini = v != 0;
    } catch (...) {
        // A broken file keeps what was read so far.
    }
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
    if (p.empty() || (p.back() != '/' && p.back() != '\\')) p += '/';
    core::fs::MakeDirs(p);
    return p;
}

}  // namespace tix

#include "core/protocol_log.h"
#include "data/securities/wp_satz.h"
#include "exchange/bar_export.h"
#include "exchange/tick_export.h"

namespace tix {

std::function<bool(int32_t wp)> AtexGewaehltHook;

AtexDienste EchteAtexDienste()
{
    AtexDienste d;
    d.anzahl = [] { return int32_t(WPAnzahl[0]); };
    d.gewaehlt = [](int32_t wp) { return AtexGewaehltHook && AtexGewaehltHook(wp); };
    d.ticker = [](int32_t wp) {
        return wp >= 0 && size_t(wp) < WPTabelle.size() ? WPTabelle[size_t(wp)].LorbaneTicker : std::string();
    };
    d.tickExport = [](const std::string& datei, double von, double bis, int32_t wp) {
        return TickExport(0, von, bis, int16_t(wp), datei, nullptr, 1, 0) != 0;
    };
    d.kursExport = [](const std::string& datei, double von, double bis, int32_t wp, bool neu) {
        std::string buchstaben = "SDTCVMHL";
        int16_t ergebnis = 0;
        KursExport(neu ? 0 : 1, von, bis, int16_t(wp), 1, buchstaben, datei, nullptr, "Auto-Export", nullptr, ergebnis,
                   0, "");
    };
    d.protokoll = [](const std::string& s) { Padd2(s); };
    return d;
}

}  // namespace tix

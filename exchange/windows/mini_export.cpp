#include "exchange/windows/mini_export.h"

#include "core/date_texts.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "exchange/windows/auto_tick_export.h"

#include <cmath>
#include <cstdio>

namespace tix {

int32_t MiniExportLauf::historieDatum = 0;
bool MiniExportLauf::historieGemeldet = false;

std::string MiniYmd(double zeit) { return TagTTMMJJ(std::floor(zeit)); }

double MiniHistorieVon(double heute, int32_t n)
{
    const double tag = std::floor(heute);
    const int seitSonntag = core::Weekday(tag) - 1;
    return tag - n - (n > seitSonntag ? 2 : 0);
}

namespace {

bool MiniNichtGefunden(const std::string& fehler) { return fehler == core::errorText(53) || fehler == "File not found"; }

std::string MiniMitTrenner(std::string p)
{
    if (!p.empty() && p.back() != '/' && p.back() != '\\') p += '/';
    return p;
}

}  // namespace

void MiniExportLauf::fehler(const std::string& s) const
{
    log("F:" + s);
    if (d_.protokoll) d_.protokoll("F:miniexport" + s);
}

std::string MiniExportLauf::balken(const std::string& basis, double von, double bis, int32_t wp, int16_t k) const
{
    // A leftover of an earlier failed replace must not become today's file.
    core::fs::Remove(basis + ".tmp");
    if (d_.kursExport) d_.kursExport(basis + ".tmp", von, bis, wp, k);
    std::string f;
    ErsetzeDurchTmp(basis + ".tmp", basis + ".asc", f);
    if (!f.empty() && !MiniNichtGefunden(f) && d_.protokoll) d_.protokoll("tryRename:" + f);
    return f;
}

void MiniExportLauf::Lauf(double jetzt)
{
    if (laeuft_) return;
    const uint32_t start = d_.millisekunden ? d_.millisekunden() : 0;
    laeuft_ = true;
    const auto heute = int32_t(std::floor(jetzt));
    {
        const core::DateParts p = core::SplitDate(heute);
        char b[16];
        std::snprintf(b, sizeof b, "%02d-%02d-%04d", p.month, p.day, p.year);
        log("MINI " + std::string(b) + " " + ZeitHMS(jetzt));
    }
    const bool historie = historieDatum < heute;
    const std::string z = MiniMitTrenner(ziel);
    auto schritt = [&](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            fehler(e.what());
        }
    };
    const int32_t n = d_.anzahl ? d_.anzahl() : 0;
    for (int32_t wp = 1; wp <= n; ++wp) {
        const int32_t fl = d_.flags ? d_.flags(wp) : 0;
        if (!(fl & (kMiniAbo[0] | kMiniAbo[1] | kMiniAbo[2]))) continue;
        const std::string t = AtexOrdnerTicker(d_.ticker ? d_.ticker(wp) : std::string());
        // A folder named by a ticker must stay inside the target folder.
        if (!t.empty() && !core::SafeName(t)) {
            if (d_.protokoll) d_.protokoll("miniexport: Ticker als Ordnername ungültig: " + t);
            continue;
        }
        core::fs::MakeDirs(z);
        const std::string ordner = t.empty() ? z : z + t + "/";
        core::fs::MakeDirs(ordner);
        if (was[3]) schritt([&] {
            const std::string basis = ordner + "TICKS";
            core::fs::Remove(basis + ".tmp");
            const double von = d_.tickStart ? d_.tickStart(wp, int32_t(core::Val(tage[3]))) : 0;
            if (d_.tickExport) d_.tickExport(basis + ".tmp", von, jetzt, wp);
            std::string f;
            ErsetzeDurchTmp(basis + ".tmp", basis + ".qvu", f);
            if (f.empty()) log("OK:" + basis);
            else if (MiniNichtGefunden(f)) log(basis + " keine Daten zu erzeugen");
            else {
                if (d_.protokoll) d_.protokoll("tryRename:" + f);
                log("Fehler 3 beim Umbenennen TMP->QVU " + basis);
                log("F:" + f);
                if (d_.rot) d_.rot();
            }
        });
        if (historie) {
            for (int16_t k = 1; k <= 3; ++k) {
                if (!was[size_t(k - 1)]) continue;
                const std::string kt = " " + std::to_string(k);
                for (int32_t d = heute - 21; d <= heute - 1; ++d) {
                    const int w = core::Weekday(d);
                    if (w == 1 || w == 7) continue;
                    schritt([&] {
                        const std::string basis = ordner + "Hist" + std::to_string(k) + "_" + MiniYmd(d);
                        log("Neu: " + basis);
                        const std::string f = balken(basis, d, d + 1 - 1.0 / 86400, wp, k);
                        if (f.empty()) return;
                        if (MiniNichtGefunden(f)) log(basis + " keine Daten zu erzeugen" + kt);
                        else {
                            log("Fehler 4 beim Umbenennen TMP->ASC " + basis + kt);
                            log("f:" + f);
                            if (d_.rot) d_.rot();
                        }
                    });
                }
                schritt([&] {
                    const std::string basis = ordner + "Hist" + std::to_string(k);
                    log("Neu:" + basis);
                    const double von = MiniHistorieVon(heute, int32_t(core::Val(tage[size_t(k - 1)])));
                    const std::string f = balken(basis, von, heute, wp, k);
                    if (f.empty()) return;
                    if (MiniNichtGefunden(f)) log(basis + kt + " keine Daten zu erzeugen");
                    else {
                        log("Fehler 5 beim Umbenennen TMP->ASC " + basis + kt);
                        log("Fehlermeldung:" + f);
                        if (d_.rot) d_.rot();
                    }
                });
            }
        } else {
            log("Historie bis gestern wurde bereits exportiert ...");
        }
        if (was[4]) {
            for (int16_t k = 1; k <= 3; ++k) schritt([&] {
                const std::string basis = ordner + "Day" + std::to_string(k);
                log("Neu " + basis);
                const std::string f = balken(basis, heute, jetzt, wp, k);
                if (f.empty()) return;
                if (MiniNichtGefunden(f)) log(basis + " " + std::to_string(k) + " keine Daten zu erzeugen");
                else {
                    log("Fehler 6 beim Umbenennen TMP->ASC " + ordner);
                    log(f);
                    if (d_.rot) d_.rot();
                }
            });
        }
    }
    if (historie && !historieGemeldet) {
        historieGemeldet = true;
        log("Ende Historienexport");
        if (d_.hinweis) d_.hinweis("Der einmalige Export der Historie ist nun beendet");
    }
    historieDatum = heute;
    schritt([&] { stammDateien(z); });
    laeuft_ = false;
    if (d_.protokoll && d_.millisekunden)
        d_.protokoll("Miniexport: " + std::to_string(int64_t(d_.millisekunden() - start)));
}

void MiniExportLauf::stammDateien(const std::string& z) const
{
    static const char* const namen[3] = {"MINISTAMM.DAT", "MINISTAMM2.DAT", "MINISTAMMF.DAT"};
    const int32_t n = d_.anzahl ? d_.anzahl() : 0;
    core::fs::MakeDirs(z);
    for (int i = 0; i < 3; ++i) {
        core::TextWriter w(z + namen[i]);
        for (int32_t wp = 1; wp <= n; ++wp) {
            if (!((d_.flags ? d_.flags(wp) : 0) & kMiniAbo[i])) continue;
            auto feld = [](const std::string& s, size_t breite) { return core::Cp1252ToUtf8(core::FixedField(s, breite)); };
            w.line(core::TextWriter::Quoted(d_.ordner ? d_.ordner(wp) : std::string()));
            w.line(core::TextWriter::Quoted(feld(d_.name ? d_.name(wp) : std::string(), 20)));
            w.line(core::TextWriter::Quoted(feld(d_.ticker ? d_.ticker(wp) : std::string(), 14)));
            const std::array<float, 8> v = d_.stamm ? d_.stamm(wp) : std::array<float, 8>{};
            for (float x : v) w.line(core::Str(x));
        }
        w.commit();
    }
}

}  // namespace tix

#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "exchange/bar_export.h"
#include "exchange/tick_export.h"
#include "data/quotes/quote_row.h"

namespace tix {

MiniDienste EchteMiniDienste(Fortschrittsbild* bild, QLabel* status)
{
    MiniDienste d;
    auto da = [](int32_t wp) { return wp >= 0 && size_t(wp) < WPTabelle.size(); };
    d.anzahl = [] { return int32_t(WPAnzahl[0]); };
    d.flags = [da](int32_t wp) { return da(wp) ? WPTabelle[size_t(wp)].Optionen : 0; };
    d.ticker = [da](int32_t wp) { return da(wp) ? WPTabelle[size_t(wp)].LorbaneTicker : std::string(); };
    d.name = [da](int32_t wp) { return da(wp) ? WPTabelle[size_t(wp)].Bezeichnung : std::string(); };
    d.ordner = [](int32_t wp) { return OrdnerVonWP(int16_t(wp)); };
    d.tickStart = [da](int32_t wp, int32_t n) {
        if (!da(wp)) return 0.0;
        const WPSatz& w = WPTabelle[size_t(wp)];
        int32_t s = w.TickZeiger - n;
        if (s < 1) s += w.TickKapazitaet;
        return s >= 1 && s <= w.TickKapazitaet ? tick_zeit(int16_t(wp), s) : 0.0;
    };
    d.tickExport = [bild](const std::string& datei, double von, double bis, int32_t wp) {
        return TickExport(0, von, bis, int16_t(wp), datei, bild, 1, 1) != 0;
    };
    d.kursExport = [bild, status](const std::string& datei, double von, double bis, int32_t wp, int16_t k) {
        std::string buchstaben = "SDTCVMHL";
        int16_t ergebnis = 0;
        KursExport(0, von, bis, int16_t(wp), k, buchstaben, datei, bild, "Auto-Export", status, ergebnis, 0, "");
    };
    d.stamm = [da](int32_t wp) {
        std::array<float, 8> v{};
        if (wp >= 0 && size_t(wp) < KurszeilenTabelle.size()) {
            const KurszeileSatz& z = KurszeilenTabelle[size_t(wp)];
            v = {z.Last, z.Open, z.High, z.Low, z.GVol, 0, 0, 0};
        }
        for (size_t k = 1; k <= 3; ++k)
            if (size_t(wp) < IntervallTabelle[k].size() && da(wp)) v[4 + k] = IntervallTabelle[k][size_t(wp)].IntervallMinuten;
        return v;
    };
    d.protokoll = [](const std::string& s) { Padd2(s); };
    d.millisekunden = [] { return core::clock::TickCount(); };
    return d;
}

}  // namespace tix

#include "systems/vudi/vudi_linien.h"

#include <array>
#include <cmath>
#include <optional>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"
#include "core/text_helpers.h"

namespace vudi {

std::function<void(int16_t, int16_t, int16_t, int16_t, int32_t, int16_t, float, float)> PivotQuelle;

namespace {

// A line's date and five values, split at any of its separators; fields past its end are empty.
std::array<std::string, 7> LinienFelder(const std::string& zeile)
{
    std::vector<std::string> teile(7);
    int32_t n = 0;
    tix::ZerlegeZeichen(zeile, teile, n, ";, ");
    std::array<std::string, 7> f;
    for (int i = 1; i <= n && i < 7; ++i)
        f[i] = teile[i];
    return f;
}

// A line for each day of two centuries: a date and five values of a price's longest form.
constexpr std::size_t kLinienBytes = std::size_t{73100} * (10 + 5 * 17 + 2);

// One line of a line file through the account: a date that is none or a value no price can be
// passes the line over; comments and empty lines are no days.
std::optional<PLLinienSatz> LinieAusDatei(core::Lesebericht& l, const std::string& zeile)
{
    if (zeile.empty() || zeile[0] == '\'')
        return std::nullopt;
    const auto f = LinienFelder(zeile);
    PLLinienSatz s;
    s.Tag = tix::DatStr2InSerial(f[1]);
    if (s.Tag == 0) {
        l.Falsch(f[1].substr(0, 24) + " ist kein Datum");
        return std::nullopt;
    }
    for (int v = 1; v <= 5; ++v) {
        if (f[v + 1].empty())
            continue;
        const auto w = l.Wert(f[v + 1], core::zahlbereich::Kurs);
        if (!w)
            return std::nullopt;
        s.Werte[v] = static_cast<float>(*w);
    }
    return s;
}

}  // namespace

PLLinienSatz LiesLinienZeile(const std::string& zeile)
{
    const auto f = LinienFelder(zeile);
    PLLinienSatz s;
    // Fields past the line's end read as 0: a short line never inherits the line before.
    s.Tag = tix::DatStr2InSerial(f[1]);
    for (int v = 1; v <= 5; ++v)
        s.Werte[v] = static_cast<float>(core::Val(f[v + 1]));
    return s;
}

std::string LinienZeile(const PLLinienSatz& s)
{
    std::string z = tix::DatumPunkt(s.Tag);
    for (int v = 1; v <= 5; ++v)
        z += ";" + tix::SStr(s.Werte[v]);
    return z;
}

std::vector<PLLinienSatz> LiesLiniendatei(const std::string& pfad, bool& ok)
{
    std::vector<PLLinienSatz> tage;
    core::Lesebericht l(pfad, kLinienBytes, core::Lesebericht::Einteilung::Zeilen);
    ok = l.Leser().ok();
    std::string z;
    while (l.Zeile(z))
        if (l.Genommen())
            if (auto s = LinieAusDatei(l, z))
                tage.push_back(*s);
    tix::LeseberichtMelden(l, "Linien", tix::LeseFolge::ZeilenUebergangen);
    return tage;
}

void SchreibLiniendatei(const std::string& pfad, const std::vector<PLLinienSatz>& tage)
{
    core::TextWriter w(pfad);
    for (const auto& t : tage)
        w.line(LinienZeile(t));
    w.commit();
}

void NeueLiniendatei(const std::string& pfad, int32_t von, int32_t bis)
{
    std::vector<PLLinienSatz> tage;
    for (int32_t t = von; t <= bis; ++t) {
        const int wd = core::Weekday(t);
        if (wd == 1 || wd == 7)
            continue;
        PLLinienSatz s;
        s.Tag = t;
        tage.push_back(s);
    }
    SchreibLiniendatei(pfad, tage);
}

void MittlereLinienFuellen(std::array<float, 6>& l)
{
    const float schritt = (l[5] - l[1]) / 4.0f;
    l[4] = l[5] - schritt;
    l[3] = l[4] - schritt;
    l[2] = l[3] - schritt;
}

std::vector<PLLinienSatz> GetManuelleLinien(const std::string& pfad, int32_t erster, int32_t letzter)
{
    std::vector<PLLinienSatz> genommen;
    tix::PivotLinien.assign(1, PLLinienSatz{});
    tix::PivotLinienAnzahl = 0;
    if (tix::DateiDa(pfad) == 0) {
        tix::Hinweis("Die Datei " + pfad + " gibt es nicht !", 0);
        return genommen;
    }
    core::Lesebericht l(pfad, kLinienBytes, core::Lesebericht::Einteilung::Zeilen);
    int zustand = 0;  // 0 before the range, 1 taking, 2 after it
    std::string z;
    while (l.Zeile(z)) {
        const auto satz = l.Genommen() ? LinieAusDatei(l, z) : std::nullopt;
        if (!satz)
            continue;
        PLLinienSatz s = *satz;
        if (zustand == 0 && s.Tag >= erster)
            zustand = 1;
        else if (zustand == 1 && s.Tag > letzter)
            zustand = 2;
        if (zustand == 1) {
            s.Werte[0] = 0;
            genommen.push_back(s);
        }
    }
    tix::LeseberichtMelden(l, "Linien", tix::LeseFolge::ZeilenUebergangen);
    for (auto it = genommen.rbegin(); it != genommen.rend(); ++it)
        tix::PivotLinien.push_back(*it);
    tix::PivotLinienAnzahl = static_cast<int32_t>(genommen.size());
    return genommen;
}

std::vector<float> FloatSchleife(float von, float bis, float schritt)
{
    std::vector<float> w;
    if (schritt == 0)
        return w;
    // A runaway grid (a tiny step over a wide range) is cut rather than filling the memory.
    for (float v = von; schritt > 0 ? v <= bis : v >= bis; v += schritt) {
        w.push_back(v);
        // A single value whose step it loses (a set's own value) is one value, not a run of them.
        if (w.size() > 10000000 || v + schritt == v)
            break;
    }
    return w;
}

PLLinienSatz LiesCacheTag(const std::string& pfad, int32_t ersterTag, int32_t tag)
{
    const int64_t n = static_cast<int64_t>(tag) - ersterTag + 1;
    if (n < 1)
        return {};
    try {
        core::RecordFile f(pfad, kPLLinienLaenge, core::RecordFile::Mode::Read);
        std::vector<uint8_t> b = f.read(n);
        return LiesPLLinienSatz(b);
    } catch (...) {
        return {};
    }
}

std::vector<PLLinienSatz> BaueLinienCache(const LinienAuftrag& a)
{
    std::vector<PLLinienSatz> tabelle;
    for (float art : FloatSchleife(a.artVon, a.artBis, a.artSchritt)) {
        for (float para : FloatSchleife(a.paraVon, a.paraBis, a.paraSchritt)) {
            tabelle.clear();
            if (a.manuell) {
                GetManuelleLinien(kLinienOrdner + a.manuellDatei.substr(0, 30), a.vonTag, a.bisTag);
            } else {
                const int16_t tage = static_cast<int16_t>(para);
                const int16_t bereich = static_cast<int16_t>(a.bisTag - a.vonTag + 1);
                if (PivotQuelle)
                    PivotQuelle(a.wp, tage, bereich, static_cast<int16_t>(art), a.bisTag, a.quelle, a.vonStunde,
                                a.bisStunde);
                else
                    tix::PivotMulti(a.wp, 0, 0, tage, bereich, static_cast<int16_t>(art), 0, 0, 1, a.bisTag, a.quelle,
                                    a.vonStunde, a.bisStunde, std::array<float, 7>{}, 0);
            }
            for (int32_t i = 1; i <= tix::PivotLinienAnzahl && i < static_cast<int32_t>(tix::PivotLinien.size()); ++i)
                tabelle.push_back(tix::PivotLinien[i]);
            const std::string cache = LinienCacheDatei(a.fenster, art, para);
            tix::LDatei(cache);
            // A file that cannot be written is logged and the build goes on with the next one.
            core::Step("BaueLinienCache", [&] {
                core::RecordFile f(cache, kPLLinienLaenge);
                std::array<uint8_t, kPLLinienLaenge> b{};
                for (const auto& s : tabelle) {
                    if (s.Tag < a.ersterTag)
                        continue;
                    Schreibe(s, b);
                    f.write(static_cast<int64_t>(s.Tag) - a.ersterTag + 1, b);
                }
            });
            if (!a.manuell)
                core::Step("BaueLinienCache", [&] {
                    std::vector<PLLinienSatz> alt(tabelle.rbegin(), tabelle.rend());
                    const std::string exp = LinienExportDatei(a.fenster, art, para);
                    tix::LDatei(exp);
                    SchreibLiniendatei(exp, alt);
                });
        }
    }
    return tabelle;
}

}  // namespace vudi

#include "alarms/grafik_text.h"

#include "alarms/grafik_tabelle.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

#include <vector>

namespace tix {

namespace {

std::string inAnfuehrung(const std::string& t) { return "\"" + t + "\""; }

// The fields of a line: a quoted field runs to the quote that stands before ";" or the line's
// end, so keys, texts and folders that hold ";" come back whole.
std::vector<std::string> felder(const std::string& zeile)
{
    std::vector<std::string> f;
    std::size_t i = 0;
    while (i <= zeile.size() && f.size() < 100) {
        std::size_t ende;
        if (i < zeile.size() && zeile[i] == '"') {
            ende = i + 1;
            for (;;) {
                const std::size_t q = zeile.find('"', ende);
                if (q == std::string::npos) {
                    ende = zeile.find(';', i);
                    break;
                }
                if (q + 1 == zeile.size() || zeile[q + 1] == ';') {
                    ende = q + 1;
                    break;
                }
                ende = q + 1;
            }
        } else {
            ende = zeile.find(';', i);
        }
        if (ende == std::string::npos) ende = zeile.size();
        f.push_back(zeile.substr(i, ende - i));
        i = ende + 1;
    }
    return f;
}

std::string innen(const std::string& f) { return f.size() >= 2 ? f.substr(1, f.size() - 2) : std::string(); }

}  // namespace

std::string ge_txt_zeile(const GrafikSatz& g)
{
    using core::Str;
    std::string z = inAnfuehrung(g.Schluessel);
    for (const std::string& teil : {Str(g.Typ), Str(g.Zeit1), Str(g.Wert1), Str(g.Zeit2), Str(g.Wert2)}) z += ";" + teil;
    z += ";" + inAnfuehrung(g.Text);
    for (const std::string& teil : {Str(g.AlarmBits), Str(g.Intervall), Str(g.Minuten), Str(g.TickFaktor), Str(g.Dicke),
                                    Str(g.Farbe), Str(g.LogModus), Str(g.Fuellung), Str(g.TickZeit1), Str(g.TickZeit2)})
        z += ";" + teil;
    z += ";" + inAnfuehrung(g.Ordner) + ";" + Str(g.Farbe2);
    return z;
}

GrafikSatz ge_txt_lesen(const std::string& zeile)
{
    GrafikSatz g;
    const std::vector<std::string> f = felder(zeile);
    const auto feld = [&](std::size_t k) { return k <= f.size() ? f[k - 1] : std::string(); };
    const auto zahl = [&](std::size_t k) { return core::Val(feld(k)); };
    const auto i16 = [&](std::size_t k) { return core::CInt(zahl(k)); };
    core::IgnoreErrors([&] {
        g.Schluessel = innen(feld(1));
        g.Typ = i16(2);
        g.Zeit1 = zahl(3);
        g.Wert1 = static_cast<float>(zahl(4));
        g.Zeit2 = zahl(5);
        g.Wert2 = static_cast<float>(zahl(6));
        g.Text = innen(feld(7));
        g.AlarmBits = i16(8);
        g.Intervall = i16(9);
        g.Minuten = i16(10);
        g.TickFaktor = i16(11);
        g.Dicke = i16(12);
        g.Farbe = core::CLng(zahl(13));
        g.LogModus = i16(14);
        g.Fuellung = i16(15);
        g.TickZeit1 = zahl(16);
        g.TickZeit2 = zahl(17);
        g.Ordner = innen(feld(18));
        g.Farbe2 = core::CLng(zahl(19));
    });
    return g;
}

bool GE_TxtExport(const std::string& datei)
{
    if (datei.empty()) {
        Hinweis("Bitte einen sinnvollen Dateinamen angeben!", 0);
        return false;
    }
    core::TextWriter w(datei);
    for (int32_t i = 1; i <= GeAnzahl; ++i) w.line(ge_txt_zeile(GrafikTabelle[static_cast<std::size_t>(i)]));
    w.commit();
    return true;
}

int32_t GE_TxtImport(const std::string& datei)
{
    if (DateiDa(datei) != -1) return -1;
    int32_t n = 0;
    for (const std::string& zeile : core::ReadLines(datei)) {
        if (zeile.starts_with("'")) continue;
        core::IgnoreErrors([&] {
            const GrafikSatz g = ge_txt_lesen(zeile);
            if (GeAnzahl + 1 >= GeKapazitaet) {
                GeKapazitaet += 100;
                GrafikTabelle.resize(static_cast<std::size_t>(GeKapazitaet) + 1);
            }
            GrafikTabelle[static_cast<std::size_t>(++GeAnzahl)] = g;
            ++n;
        });
    }
    Hinweis("Es wurden" + core::Str(n) + " Linien importiert!", 0);
    return n;
}

}  // namespace tix

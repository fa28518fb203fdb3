/*
 * Reads and writes the parameter file of a window and fills its parameter grid from a result
 * record. The file has no keys: a value is known by its line position alone, so SchreibParaDatei()
 * and LiesParaDatei() must keep the same order, and a new field changes both. The security is
 * stored as number and symbol, which lets WaehleWertpapier() find it again after the list has
 * shifted.
 */
#include "systems/vudi/vudi_paradatei.h"

#include <algorithm>

#include "core/damaged_files.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

namespace vudi {

// An exception on the way skips commit() and gives false. The symbol is cut or padded to 14 bytes,
// so readers have to trim it.
bool SchreibParaDatei(const std::string& pfad, const PLParaDaten& d)
{
    using namespace core::form;
    try {
        core::TextWriter w(pfad);
        w.line(N(d.System));
        std::string sym = d.Symbol.substr(0, 14);
        sym.resize(14, ' ');
        w.line(N(d.WPNr) + "=" + sym);
        w.line(N(d.LinienQuelle));
        w.line(N(d.KursQuelle));
        w.line(N(d.Zeitraum));
        w.line(T(d.VonText));
        w.line(T(d.BisText));
        auto reihen = [&](int von, int bis) {
            for (int r = von; r <= bis; ++r)
                for (int k = 0; k < 3; ++k)
                    w.line(T(d.Raster[r][k]));
        };
        reihen(0, 17);
        w.line(Q(d.Beschreibung));
        reihen(18, 23);
        w.line(T(d.Stunden[0]));
        w.line(T(d.Stunden[1]));
        reihen(24, 26);
        w.line(N(d.Invers));
        w.line(N(d.TSFix));
        w.line(N(d.Manuell));
        w.line(T(d.LinienDatei));
        w.commit();
        return true;
    } catch (...) {
        return false;
    }
}

bool LiesParaDatei(const std::string& pfad, PLParaDaten& d, ParaWertpapier* wp)
{
    // The 95 lines of the window's fields, none longer than a description line.
    core::Lesebericht l(pfad, std::size_t{95} * 1024, core::Lesebericht::Einteilung::Zeilen);
    // Nothing has been read into d yet, so on this exit it keeps its former values.
    if (!l.Leser().ok()) {
        tix::LeseberichtMelden(l, "VUDI-Parameter", tix::LeseFolge::WerteErsetzt);
        return false;
    }
    auto zahl = [&](int16_t& z) { l.Zahl(z, core::zahlbereich::Int16); };
    auto text = [&](std::string& t) { l.Zeile(t); };
    zahl(d.System);
    if (std::string zeile; l.Zeile(zeile) && l.Genommen()) {
        ParaWertpapier w;
        // The number stands before "=", the symbol behind it. A line without "=" still gives the
        // number, and mitSymbol stays false.
        if (const auto nr = l.Wert(zeile, core::zahlbereich::Int16)) {
            w.nr = static_cast<int16_t>(*nr);
            const auto p = zeile.find('=');
            if (p != std::string::npos) {
                w.mitSymbol = true;
                w.symbol = core::RTrim(zeile.substr(p + 1));
            }
            d.WPNr = w.nr;
            if (wp)
                *wp = w;
        }
    }
    zahl(d.LinienQuelle);
    zahl(d.KursQuelle);
    zahl(d.Zeitraum);
    text(d.VonText);
    text(d.BisText);
    auto reihen = [&](int von, int bis) {
        for (int z = von; z <= bis; ++z)
            for (int k = 0; k < 3; ++k)
                text(d.Raster[z][k]);
    };
    reihen(0, 17);
    if (std::string b; l.Zeile(b) && l.Genommen()) {
        // Takes off the quotes that surround the written description. The size check keeps a lone
        // quote from counting as both the opening and the closing one.
        if (b.size() >= 2 && b.front() == '"' && b.back() == '"')
            b = b.substr(1, b.size() - 2);
        d.Beschreibung = b;
    }
    reihen(18, 23);
    for (auto& s : d.Stunden)
        if (std::string h; l.Zeile(h) && l.Genommen() && !h.empty())
            s = h;
    // The fields from here on are emptied before they are read, so that a file ending early does
    // not leave values of a previously loaded one in d.
    for (int z = 24; z <= 26; ++z)
        for (int k = 0; k < 3; ++k)
            d.Raster[z][k].clear();
    reihen(24, 26);
    d.Invers = d.TSFix = d.Manuell = 0;
    zahl(d.Invers);
    zahl(d.TSFix);
    zahl(d.Manuell);
    d.LinienDatei.clear();
    text(d.LinienDatei);
    tix::LeseberichtMelden(l, "VUDI-Parameter", tix::LeseFolge::WerteErsetzt);
    return true;
}

// The stored number wins if its symbol still matches, which also settles duplicate symbols.
// Otherwise the first match counts: with 5 and ABC stored and ABC now at 7, the result is 7.
// Without a match the stored number comes back, even if it is outside the list.
int16_t WaehleWertpapier(const ParaWertpapier& w, const std::function<std::string(int16_t)>& symbolVon,
                         int16_t anzahl)
{
    if (!w.mitSymbol || !symbolVon)
        return w.nr;
    const std::string gesucht = core::RTrim(w.symbol);
    if (w.nr >= 1 && w.nr <= anzahl && core::RTrim(symbolVon(w.nr)) == gesucht)
        return w.nr;
    for (int16_t i = 1; i <= anzahl; ++i)
        if (core::RTrim(symbolVon(i)) == gesucht)
            return i;
    return w.nr;
}

// Turns a record into a grid of single values. P[k] goes to row k - 1 as both start and end, so a
// P[10] of 23 fills both columns of row 9. A record whose Gueltig is not -1 leaves d unchanged.
bool SatzEintragen(const PLSatz& s, PLParaDaten& d)
{
    if (s.Gueltig != -1)
        return false;
    for (int k = 1; k <= 25; ++k) {
        const std::string t = core::Str(s.P[k]);
        d.Raster[k - 1][0] = t;
        d.Raster[k - 1][1] = t;
    }
    for (auto& reihe : d.Raster)
        reihe[2] = "1";
    d.System = s.System;
    d.WPNr = s.WPNr;
    d.LinienQuelle = s.LinienQuelle;
    d.KursQuelle = s.KursQuelle;
    d.Zeitraum = s.Zeitraum;
    d.VonText = s.VonDatum;
    d.BisText = s.BisDatum;
    d.Invers = s.Invers;
    d.TSFix = s.TSFix;
    d.Manuell = s.Manuell;
    d.LinienDatei = s.LinienDatei;
    return true;
}

}  // namespace vudi

namespace vudi {

std::vector<std::string> ParaDateiListe(int16_t nr, const std::vector<std::string>& ordner,
                                        const std::string& gemerkt, int& wahl)
{
    std::vector<std::string> l;
    for (int k = 0; k <= 50; ++k)
        l.push_back(ParaDatei(nr, k));
    for (const auto& d : ordner)
        if (std::find(l.begin(), l.end(), d) == l.end())
            l.push_back(d);
    // An unlisted remembered name is put in front, so index 0 then points to it. An empty one
    // selects the first standard name.
    wahl = 0;
    const auto it = std::find(l.begin(), l.end(), gemerkt);
    if (it != l.end())
        wahl = static_cast<int>(it - l.begin());
    else if (!gemerkt.empty())
        l.insert(l.begin(), gemerkt);
    return l;
}

std::vector<std::string> SatzDateiListe(int16_t nr)
{
    std::vector<std::string> l;
    for (int k = 0; k <= 50; ++k)
        l.push_back(SatzDatei(nr, k));
    return l;
}

void RasterVonGleichBis(PLParaDaten& d)
{
    for (auto& r : d.Raster)
        r[1] = r[0];
}

// The general loop has to come first, because the special rows overwrite it. Row 9 changes start
// and end and keeps the step "1" from that loop.
void RasterReset(PLParaDaten& d)
{
    for (auto& r : d.Raster)
        r = {"1", "1", "1"};
    for (int k = 12; k <= 15; ++k)
        d.Raster[static_cast<std::size_t>(k)] = {"3", "3", "1"};
    d.Raster[9][0] = "23";
    d.Raster[9][1] = "23";
}

}  // namespace vudi

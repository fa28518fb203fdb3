/*
 * Works on trade lists as plain text lines: it merges the long and short sections by bar, lays
 * lines out for print, reads saved lists back and replays a saved list against the loaded quotes.
 * The lines themselves carry the data, so the functions lean on their layout: a word such as LONG
 * or XLONG, a tab, the bar number, a blank, the time. Nothing is kept between calls. Within one
 * replay, position and sums carry from line to line, so entries must come in their saved order.
 */
#include "apps/tester/backtest/result_list.h"

#include "apps/tester/backtest/backtest_results.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/price_model.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"

#include <algorithm>
#include <cmath>

namespace trev {

// Takes the number after the first tab, or at the start of a line without one: a line of XLONG,
// tab, "120 ..." gives 120. An empty line gives 0 and so sorts ahead of real bars in MischeListe.
int32_t ZeilenBar(const std::string& zeile)
{
    const auto tab = zeile.find('\t');
    std::string t = tab == std::string::npos ? zeile : zeile.substr(tab + 1);
    // For a text of blanks only the search returns npos; min turns that into the full length, and
    // the text becomes empty.
    t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
    return core::CLng(core::Val(t.substr(0, t.find(' '))));
}

// Splits by wording: three head lines, the run of lines holding LONG (XLONG too), the long summary
// up to the first line with SHORT, the SHORT run, the rest. Both runs must already ascend by bar,
// as the merge compares just their front lines.
std::vector<std::string> MischeListe(const std::vector<std::string>& z)
{
    const size_t c = z.size();
    std::vector<std::string> aus(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, c)));
    size_t i = 3;
    auto block = [&](const char* wort) {
        std::vector<std::string> b;
        while (i < c && z[i].find(wort) != std::string::npos) b.push_back(z[i++]);
        return b;
    };
    std::vector<std::string> lang = block("LONG");
    std::vector<std::string> langSumme;
    while (i < c && z[i].find("SHORT") == std::string::npos) {
        // Lines past the tenth are dropped, but i still moves on, so that the SHORT run starts at
        // its first line.
        if (langSumme.size() < 10) langSumme.push_back(z[i]);
        ++i;
    }
    std::vector<std::string> kurz = block("SHORT");
    std::vector<std::string> rest;
    for (; i < c; ++i)
        if (rest.size() < 20) rest.push_back(z[i]);
    // A side without trades leaves one blank line in the merged list.
    if (lang.empty()) lang.emplace_back();
    if (kurz.empty()) kurz.emplace_back();

    aus.emplace_back("Trades gemischt");
    size_t a = 0, b = 0;
    while (a < lang.size() && b < kurz.size()) {
        const int32_t la = ZeilenBar(lang[a]), kb = ZeilenBar(kurz[b]);
        // On the same bar a long exit goes before the short line; otherwise the short line goes
        // first. So XLONG 50 precedes SHORT 50, and XSHORT 50 precedes LONG 50.
        if (la < kb || (la == kb && !lang[a].empty() && lang[a][0] == 'X')) aus.push_back(lang[a++]);
        else aus.push_back(kurz[b++]);
    }
    for (; a < lang.size(); ++a) aus.push_back(lang[a]);
    for (; b < kurz.size(); ++b) aus.push_back(kurz[b]);
    aus.emplace_back(":LONG");
    aus.insert(aus.end(), langSumme.begin(), langSumme.end());
    aus.emplace_back(":SHORT");
    aus.insert(aus.end(), rest.begin(), rest.end());
    return aus;
}

std::string ErgebnisdateiVorschlag(const std::string& kuerzel, const std::string& kursdatei)
{
    std::string name = kursdatei;
    const auto sep = name.find_last_of("\\/");
    if (sep != std::string::npos) name = name.substr(sep + 1);
    // With "AB" and "daten\beispiel.dat" the first suggestion is "ABbeis.ER1".
    name = name.substr(0, name.find('.')).substr(0, 4);
    std::string basis = kuerzel + name;
    basis.erase(0, std::min(basis.size(), basis.find_first_not_of(' ')));
    std::string vorschlag;
    for (int nr = 1; nr <= 9; ++nr) {
        vorschlag = basis + ".ER" + std::to_string(nr);
        if (Existiert(vorschlag) != -1) break;
    }
    // If none of the nine names ends the loop early, this is the .ER9 name.
    return vorschlag;
}

// Three empty lines, then at most bis lines indented by ten blanks; a bis beyond the list stops at
// its end.
std::vector<std::string> Drucklinien(const std::vector<std::string>& zeilen, int32_t bis)
{
    std::vector<std::string> d(3);
    for (int32_t i = 0; i < bis && i < static_cast<int32_t>(zeilen.size()); ++i)
        d.push_back(std::string(10, ' ') + zeilen[static_cast<size_t>(i)]);
    return d;
}

void VergleichZahlen(const std::string& verzoegerung, const std::string& maximal, const std::string& kommission,
                     Vergleich& v, tix::Zahleingabe& e)
{
    constexpr core::Zahlbereich sekunden{0, 32767, true};
    e.feld("Verzögerung Sek.", verzoegerung, sekunden, v.verzoegerung);
    e.feld(".. maximal Sek.", maximal, sekunden, v.maximal);
    e.feld("Comm.", tix::KommaZuPunkt(kommission), core::zahlbereich::Kurs, v.kommission);
}

std::optional<std::vector<std::string>> LiesErgebnisdatei(const std::string& datei)
{
    // A saved result list: at most the list's lines, each as long as a list line can be.
    core::Lesebericht bericht(datei, std::size_t(kListenGrenze) * 512);
    std::vector<std::string> eintraege;
    for (std::string f; bericht.Text(f); f.clear())
        if (bericht.Genommen()) eintraege.push_back(std::move(f));
    const bool zuGross = bericht.Leser().tooLarge();
    tix::LeseberichtMelden(bericht, "Ergebnisliste des Testers", tix::LeseFolge::ZeilenUebergangen);
    // A file over the size limit still gives the entries taken so far; other read failures give
    // nullopt, which callers can tell from an empty list.
    if (!bericht.Leser().ok() && !zuGross) return std::nullopt;
    return eintraege;
}

std::vector<std::string> Ergebnisdateien()
{
    std::vector<std::string> namen;
    core::Quiet([&] {
        for (const std::string& d : core::fs::List(".", "*.er*")) {
            const std::string n = core::Cp1252Upper(d);
            // The names are in upper case by now, so "x.err" is left out as well.
            const std::string ende = n.size() >= 3 ? n.substr(n.size() - 3) : n;
            if (ende == "EXE" || ende == "ERR" || ende == "ERG") continue;
            namen.push_back(n);
        }
    });
    return namen;
}

namespace {

enum class Art { keine, langEin, langAus, kurzEin, kurzAus, status, ende };

Art rl_art(const std::string& wort)
{
    if (wort == "LONG") return Art::langEin;
    if (wort == "XLONG") return Art::langAus;
    if (wort == "SHORT") return Art::kurzEin;
    if (wort == "XSHORT") return Art::kurzAus;
    if (wort == "aktueller") return Art::status;
    if (wort == "Trades:") return Art::ende;
    return Art::keine;
}

// " (m:ss)" of a delay below an hour, else " (*****)".
std::string rl_verzug(double tage)
{
    // Written as a negation so that NaN also ends here. Delays are in days: 90 seconds give "
    // (1:30)".
    if (!(tage < 1.0 / 24)) return " (*****)";
    const auto sekunden = static_cast<int64_t>(std::llround(tage * 86400.0));
    const int64_t s = sekunden % 60, min = (sekunden / 60) % 60;
    return " (" + std::to_string(min) + ":" + (s < 10 ? "0" : "") + std::to_string(s) + ")";
}

}  // namespace

// Each entry handled adds one line to both lists, so equal indexes belong together; liste2 ends
// with one line more.
void VergleicheErgebnisse(const KursModell& kurse, const std::vector<std::string>& eintraege, const Vergleich& v,
                          std::vector<std::string>& liste1, std::vector<std::string>& liste2)
{
    liste1.clear();
    liste2.clear();
    // The search needs date values: a file with time texts gets them from its texts.
    KursModell zeiten;
    zeiten.AnzahlBars = kurse.AnzahlBars;
    zeiten.ZeitenNumerisch = 1;
    zeiten.BarZeiten.assign(static_cast<size_t>(std::max(0, kurse.AnzahlBars)) + 1, 0.0);
    for (int32_t i = 1; i <= kurse.AnzahlBars; ++i)
        zeiten.BarZeiten[static_cast<size_t>(i)] =
            kurse.ZeitenNumerisch == 1 ? kurse.BarZeiten[static_cast<size_t>(i)] : ZeitWert(kurse.BarZeitText(i));

    // g is the running cash flow, gx its value at the last exit, le and se the entry prices, q the
    // last price used. Long 100 to 105, then short 50 to 47, takes g through -100, 5, 55 and 8.
    float g = 0, gx = 0, le = 0, se = 0, q = 0;
    int16_t n = 0, r = 0, R = 0;
    int position = 0;  // 0 out, 1 long, 2 short
    for (const std::string& L : eintraege) {
        size_t p1 = L.find(' ');
        const size_t tab = L.find('\t');
        if (tab != std::string::npos) p1 = std::min(p1, tab);
        const std::string wort = p1 == std::string::npos ? std::string() : L.substr(0, p1);
        const Art art = rl_art(wort);
        if (art == Art::keine) continue;
        if (art == Art::status) {
            liste1.push_back(L);
            liste2.push_back("aktueller Kurs: " + core::Str(q) + " Status: " +
                             (position == 1 ? "LONG" : position == 2 ? "SHORT" : "OUT"));
            // Drops the open position's entry from g; gx keeps the closed result for the "Trades:"
            // line.
            g = 0;
            continue;
        }
        if (art == Art::ende) {
            liste1.push_back(L);
            // The section's result after its last exit, less its commissions.
            const float kom = static_cast<float>(n) * v.kommission;
            liste2.push_back("Trades:" + core::Str(n) + " G/V incl.Com:" + KursText(gx - kom) + "Comissions:" +
                             KursText(kom));
            n = 0;
            continue;
        }
        if (tab == std::string::npos) continue;
        const bool ausstieg = art == Art::langAus || art == Art::kurzAus;
        if (ausstieg) ++n;
        std::string nachTab = L.substr(tab + 1);
        nachTab.erase(0, std::min(nachTab.size(), nachTab.find_first_not_of(' ')));
        const auto blank = nachTab.find(' ');
        // The saved time, not the saved bar number, finds the bar, since numbering can differ
        // between loaded quotes.
        const std::string zeit = blank == std::string::npos ? std::string() : nachTab.substr(blank + 1, 12);
        std::string schwanz = L.substr(L.rfind('\t') + 1);
        schwanz.erase(0, std::min(schwanz.size(), schwanz.find_first_not_of(' ')));
        double t = 0, offset = v.verzoegerung / 86400.0, toleranz = v.maximal / 86400.0;
        const int32_t bar = zeiten.SucheZeitIndex(zeit, t, offset, toleranz);
        liste1.push_back(L);
        // Without a bar the entry leaves g, position and the losing run untouched.
        if (bar < 1) {
            liste2.push_back("Kein Kurs!" + wort + " \t" + core::Str(bar) + core::Str(q) + "\t" + KursText(g));
            continue;
        }
        // Closing a short is a purchase too, so it takes the same price field as a long entry.
        const bool kauf = art == Art::langEin || art == Art::kurzAus;
        float x = kurse.feld(bar, 1);
        if (v.regel == 1) x = kauf ? kurse.feld(bar, 2) : kurse.feld(bar, 3);
        if (v.regel == 2) {
            x = kauf ? kurse.feld(bar, 7) : kurse.feld(bar, 6);
            // A zero in field 6 or 7 counts as no price and falls back to field 1.
            if (x == 0) x = kurse.feld(bar, 1);
        }
        q = x;
        float ergebnis = 0;
        switch (art) {
        case Art::langEin: g -= x; position = 1; le = x; break;
        case Art::langAus: g += x; gx = g; position = 0; ergebnis = x - le; break;
        case Art::kurzEin: g += x; position = 2; se = x; break;
        case Art::kurzAus: g -= x; gx = g; position = 0; ergebnis = se - x; break;
        default: break;
        }
        const std::string prefix = wort + "\t" + core::Str(bar) + " " + kurse.BarZeitText(bar) +
                                   rl_verzug(zeiten.BarZeiten[static_cast<size_t>(bar)] - t);
        if (!ausstieg) {
            liste2.push_back(prefix + core::Str(x));
            continue;
        }
        // A result of exactly 0 ends a losing run; commission plays no part here.
        if (ergebnis < 0) {
            ++r;
        } else {
            R = std::max(R, r);
            r = 0;
        }
        liste2.push_back(prefix + core::Str(x) + "\t" + KursText(ergebnis) + "\t" + KursText(g) + " " + schwanz);
    }
    // Counts a losing run still open at the end: -1, -2, +3, -1, -1, -1 gives 3, not 2.
    R = std::max(R, r);
    liste2.push_back("Max.Minustrades in Folge: " + core::Str(R));
}

}  // namespace trev

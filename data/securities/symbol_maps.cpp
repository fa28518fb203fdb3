/*
 * Brings the tickers that different quote feeds use for one security into line, working directly
 * on the rows of WPTabelle. Two reconciliations read a table of ticker pairs, count the
 * differences, ask, and then change the side that the active Datenquelle does not use. A third job
 * applies dated contract switches from a file, and a small lookup translates ticker prefixes.
 * Tickers are compared without their padding and stored again at field width through WPFeld. A
 * processed file is renamed, and LetzteUmstellung additionally keeps old switch lines from being
 * applied twice.
 */
#include "data/securities/symbol_maps.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/window_helpers.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"

#include <vector>

namespace tix {

namespace {

constexpr int16_t sm_FeedBis = 0;
constexpr int16_t sm_FeedLorbane = 4;
constexpr int16_t sm_FeedBtrans = 5;

// Removes blanks only, at both ends, because the record fields are padded with them; a text of
// blanks alone becomes empty.
std::string sm_trim(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

struct sm_Eintrag {
    std::string lorbane;
    std::string anderer;
};

// Reads at most 1000 pairs. An empty line ends the table, while comment lines, lines without "="
// and pairs with an empty side are passed over.
std::vector<sm_Eintrag> sm_liesTabelle(const std::string& datei)
{
    std::vector<sm_Eintrag> tabelle;
    // A thousand pairs of tickers among as many comment lines again, each line at most 128 characters.
    core::Lesebericht l(datei, std::size_t{2000} * 128, core::Lesebericht::Einteilung::Zeilen);
    for (std::string zeile; tabelle.size() < 1000 && l.Zeile(zeile); zeile.clear()) {
        if (!l.Genommen()) continue;
        if (zeile.empty()) break;
        if (zeile[0] == '\'') continue;
        // The first "=" separates, so "A=B=C" gives the pair "A" and "B=C".
        const auto p = zeile.find('=');
        if (p == std::string::npos) continue;
        sm_Eintrag e{sm_trim(zeile.substr(0, p)), sm_trim(zeile.substr(p + 1))};
        if (!e.lorbane.empty() && !e.anderer.empty()) tabelle.push_back(std::move(e));
    }
    LeseberichtMelden(l, "Symboltabelle", LeseFolge::ZeilenUebergangen);
    return tabelle;
}

// What differs between the two reconciliations. feld selects the ticker field compared with
// LorbaneTicker, and breite must be that field's width in the master record. lorbaneFeed is the
// Datenquelle value at which LorbaneTicker is the side that gets changed.
struct sm_Abgleich {
    const char* datei;
    const char* bak;
    std::string WPSatz::*feld;
    std::size_t breite;
    int16_t lorbaneFeed;
    const char* frageLorbane;
    const char* frageAnderer;
    const char* log;
};

// Pass 1 counts, pass 2 changes; both keep the compared ticker trimmed.
int32_t sm_durchlauf(const sm_Abgleich& a, const std::vector<sm_Eintrag>& tabelle, bool aendern)
{
    int32_t anzahl = 0;
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
        WPSatz& s = WPTabelle[static_cast<std::size_t>(wp)];
        std::string& anderer = s.*(a.feld);
        // The ticker of the active feed is the key and stays; the other one follows it. With
        // Datenquelle 4, the pair L1=B1 and a security holding L1 and B2, the count rises by one
        // and the second pass turns B2 into B1. If several pairs share a key, the last one wins,
        // and the count is of differences, not of securities.
        for (const sm_Eintrag& e : tabelle) {
            if (Datenquelle == a.lorbaneFeed) {
                const std::string wert = sm_trim(anderer);
                anderer = WPFeld(wert, a.breite);
                if (wert == e.anderer && sm_trim(s.LorbaneTicker) != e.lorbane) {
                    ++anzahl;
                    if (aendern) s.LorbaneTicker = WPFeld(e.lorbane, 14);
                }
            } else if (Datenquelle == sm_FeedLorbane) {
                const std::string wert = sm_trim(s.LorbaneTicker);
                s.LorbaneTicker = WPFeld(wert, 14);
                if (wert == e.lorbane && sm_trim(anderer) != e.anderer) {
                    ++anzahl;
                    if (aendern) anderer = WPFeld(e.anderer, a.breite);
                }
            }
        }
    }
    return anzahl;
}

void sm_abgleich(const sm_Abgleich& a)
{
    if (!core::fs::IsFile(a.datei)) return;
    const std::vector<sm_Eintrag> tabelle = sm_liesTabelle(a.datei);
    int32_t anzahl = sm_durchlauf(a, tabelle, false);
    if (anzahl > 0) {
        // The question names the side that will change, which is the opposite of the active feed.
        const char* text = Datenquelle == sm_FeedLorbane ? a.frageAnderer : a.frageLorbane;
        const bool ja = Frage(std::string("Sollen") + core::Str(anzahl) + text) == kAntwortJa;
        // After a refusal the count is set to 0, so the log line below reports changes really
        // made.
        anzahl = ja ? sm_durchlauf(a, tabelle, true) : 0;
    }
    Padd2(a.log + core::Str(anzahl));
    // A table is applied once: it is kept only under its backup name.
    if (!tabelle.empty()) {
        if (core::fs::Exists(a.bak)) core::fs::Remove(a.bak);
        // A failed rename is raised, since a table left under its own name would be applied again
        // at the next call. Ticker changes already made stay.
        if (!core::fs::Rename(a.datei, a.bak)) core::raiseError(core::fs::LastError());
    }
}

// Fields of a switch line split at "," or, when that leaves fields 2 and 3 empty, at ";".
std::vector<std::string> sm_felder(const std::string& zeile)
{
    auto teile = [&](char t) {
        std::vector<std::string> f(1);
        for (char c : zeile) {
            if (c == t) f.emplace_back();
            else f.back() += c;
        }
        // Exactly 20 fields are returned, so callers may index the optional ones without checking;
        // surplus fields are dropped.
        f.resize(20);
        return f;
    };
    std::vector<std::string> f = teile(',');
    if (f[1].empty() && f[2].empty()) f = teile(';');
    return f;
}

}  // namespace

void bis_abgleich()
{
    sm_abgleich({"LorBis.Tab", "Lorbis.bak", &WPSatz::BisTicker, 18, sm_FeedBis,
                 " Lorbane Symbole an bis-Symbole angepasst werden ?",
                 " b.i.s Symbole an Lorbane-Symbole angepasst werden ?", "LorBis Abgleich Geändert:"});
}

void btrans_abgleich()
{
    sm_abgleich({"LorBtrans.Tab", "Lorbtrans.bak", &WPSatz::BisTransTicker, 20, sm_FeedBtrans,
                 " Lorbane Symbole an bistrans-Symbole angepasst werden ?",
                 " b.i.s trans Symbole an Lorbane-Symbole angepasst werden ?", "LorBTrans Abgleich Geändert:"});
}

// modus 1 skips the opening question and also reports when nothing had to be changed; the question
// about confirming single changes is still asked.
void kontrakt_umstellung(const std::string& datei, int16_t modus)
{
    if (Datenquelle != sm_FeedLorbane) return;
    Padd2("Datum Update-Änderungen" + TagTTMMJJ(static_cast<double>(LetzteUmstellung)));
    if (!core::fs::IsFile(datei)) return;

    const int32_t heute = static_cast<int32_t>(core::Int(core::clock::Date()));
    int32_t neuestes = 0;
    int32_t anzahl = 0;
    std::string bericht;
    bool gefragt = false;
    bool einzeln = false;
    {
        // One change a line, a date and at most twenty tickers and words, for each security the
        // program can hold.
        core::Lesebericht in(datei, std::size_t{32767} * 512, core::Lesebericht::Einteilung::Zeilen);
        // Called on both ways out of the block, so rejected lines are reported even when the user
        // declines.
        const auto melden = [&in] { LeseberichtMelden(in, "Kontrakt-Umstellungen", LeseFolge::ZeilenUebergangen); };
        for (std::string roh; in.Zeile(roh); roh.clear()) {
            if (!in.Genommen()) continue;
            Padd2("WP switch: " + roh);
            const std::string zeile = sm_trim(roh);
            if (zeile.empty() || zeile[0] == '\'') continue;
            const std::vector<std::string> f = sm_felder(zeile);
            if (f[0].empty() || f[1].empty() || f[2].empty() || f[0].size() != 6) continue;
            if (const std::string grund = DatumZeitTextFehler(f[0]); !grund.empty()) {
                in.Falsch(f[0] + " " + grund);
                continue;
            }
            const int32_t d = DatfileInSerial(f[0]);
            // Accepts a line newer than the last switch and at most seven days old. With heute
            // 45000 and LetzteUmstellung 44995, the days 44996 to 45000 pass.
            if (!(d > LetzteUmstellung && d <= heute && d >= heute - 7)) {
                if (d >= heute) Padd2("Datum der Änderung erreicht:");
                if (d > LetzteUmstellung) Padd2("Datum letzter Aktion überschritten");
                continue;
            }
            // Noted before any ticker is compared, so a line that matches no security or is
            // refused singly still counts as dealt with.
            neuestes = std::max(neuestes, d);
            const std::string alt = core::Cp1252Upper(sm_trim(f[1]));
            // Each line sees the changes of the lines before it: A to B followed by B to C leaves
            // the security at C, so the order in the file matters.
            for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
                WPSatz& s = WPTabelle[static_cast<std::size_t>(wp)];
                const std::string lorbane = sm_trim(s.LorbaneTicker);
                s.LorbaneTicker = WPFeld(lorbane, 14);
                if (core::Cp1252Upper(lorbane) != alt) continue;
                // Asked at the first matching security only; a file that concerns none of the
                // tickers held raises no question.
                if (!gefragt) {
                    gefragt = true;
                    const bool ja = modus == 1 ||
                                    Frage("Es gibt eine Updatedatei für Tickersymbole(Futures-Kontraktwechsel) Soll diese nun "
                                          "eingebunden werden ?") == kAntwortJa;
                    if (!ja) {
                        // Yes leaves LetzteUmstellung alone, so the file is offered again.
                        // Otherwise today's date shuts out every line dated up to today. The file
                        // keeps its name either way, and no ticker has been switched yet.
                        if (Frage("Wollen Sie später nochmals daran erinnert werden (oder soll die Frage für diesmal "
                                  "erledigt sein) ?") != kAntwortJa)
                            LetzteUmstellung = heute;
                        melden();
                        return;
                    }
                    einzeln = Frage("Soll jede Änderung einzeln bestätigt werden ?") == kAntwortJa;
                }
                if (einzeln && Frage("Soll " + f[1] + " zu " + f[2] + " geändert werden" + CRLF + f[3]) != kAntwortJa)
                    continue;
                ++anzahl;
                bericht += " " + f[3] + ":" + f[1] + "->" + f[2];
                s.LorbaneTicker = WPFeld(f[2], 14);
                // Fields 5 and 6 are optional; an empty one leaves the security's present ticker
                // in place.
                if (!f[4].empty()) s.BisTicker = WPFeld(f[4], 18);
                if (!f[5].empty()) s.BisTransTicker = WPFeld(f[5], 20);
            }
        }
        // Named before the file is renamed.
        melden();
    }
    if (neuestes > LetzteUmstellung) LetzteUmstellung = neuestes;
    // The file is kept under its done name so that it is not read again.
    const std::string erledigt = datei.substr(0, datei.size() - 1) + "x";
    if (core::fs::Exists(erledigt)) core::fs::Remove(erledigt);
    core::fs::Rename(datei, erledigt);

    if (anzahl == 0) {
        if (modus == 1) Hinweis("Es waren keine Kontrakt-Umstellungen notwendig", 0);
        return;
    }
    Hinweis("Umgewandelt wurden:" + core::Str(anzahl) + " Instrumente" + CRLF + bericht, 0);
    Hinweis("Es wurden nur die für den Kursabruf wichtigen Symbole geändert. Die Bezeichnungen können sie wenn "
            "gewünscht manuell ändern. Das ist jedoch nicht notwendig !",
            0);
    Padd2("Umwandlung Update " + bericht);
    A_B_S();
}

// Compares the whole prefix including the colon, so "AA:XYZ" becomes "B:XYZ" and is not caught by
// "A:". A ticker without a colon or with an unlisted prefix comes back unchanged. Several prefixes
// share one target, such as "GAA:" and "GBA:", so the translation cannot be reversed.
std::string btrans_praefix(const std::string& bisTicker)
{
    static const std::pair<const char*, const char*> tabelle[] = {
        {"A:", "A:"},    {"AA:", "B:"},   {"AB:", "C:"},   {"BA:", "F:"},  {"BB:", "E:"},
        {"BC:", "G:"},   {"GAA:", "AR:"}, {"GBA:", "AR:"}, {"GAB:", "AS:"}, {"GBB:", "AS:"},
    };
    const auto p = bisTicker.find(':');
    if (p == std::string::npos) return bisTicker;
    const std::string praefix = bisTicker.substr(0, p + 1);
    for (const auto& [bis, trans] : tabelle)
        if (praefix == bis) return trans + bisTicker.substr(p + 1);
    return bisTicker;
}

}  // namespace tix

/*
 * Lets the user gather securities in List2 and then applies one mode to that selection. The lists
 * hold display lines, not indices, so later steps turn a line back into a table index with Nummer
 * and check it against 1 to WPAnzahl[0]. Laden fills List1 for the mode, the click methods and
 * StartzeitSuchen move lines between the lists, and Ausfuehren checks the input, asks for
 * confirmation, changes the records and ends with a step that depends on the mode. Work outside
 * the tables goes through the hooks, which may be empty.
 */
#include "datawindows/quotetools/abrufweg.h"

#include "core/number_fields.h"

#include <cmath>
#include <filesystem>

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/error_step.h"
#include "core/text_helpers.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/quote_records.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace abrufweg_hooks {
std::function<void()> neustart;
std::function<void()> abrufStarten;
std::function<void()> tickerlisten;
std::function<std::vector<int16_t>(const std::vector<int16_t>&, float, float)> umstellen;
}  // namespace abrufweg_hooks

namespace {

// The index is not checked here, so callers must have wp within the table first.
WPSatz& wps(int16_t wp) { return WPTabelle[static_cast<std::size_t>(wp)]; }

std::string stopDatei(int16_t wp) { return OrdnerVonWP(wp) + "/stop.dat"; }

// True when the folder lies below the data folder (the current folder), never the data folder
// itself: a broken folder entry must not take other data with it.
bool imDatenordner(const std::string& ordner)
{
    namespace sfs = std::filesystem;
    std::error_code ec;
    const sfs::path basis = sfs::weakly_canonical(sfs::path(core::fs::CurrentFolder()), ec);
    const sfs::path p = sfs::weakly_canonical(sfs::path(core::fs::Resolve(ordner)), ec);
    if (ec || p == basis) return false;
    // The first path component decides. With a base of /d, the folder /d/x gives "x" and passes,
    // while /e/x gives "../e/x" and fails. Paths without a common root give an empty result and
    // fail too.
    const auto rel = p.lexically_relative(basis);
    return !rel.empty() && *rel.begin() != "..";
}

// Supplies the participle for the question in Ausfuehren. Modes 3 and 4 share the default word.
const char* wort(int16_t m)
{
    switch (m) {
    case 0: return "entfernt";
    case 1: return "eingefroren";
    case 2: return "aufgetaut";
    default: return "umgestellt";
    }
}

}  // namespace

AbrufwegLogik::AbrufwegLogik(int16_t modus) : modus_(modus) {}

std::string AbrufwegLogik::Titel() const
{
    switch (modus_) {
    case 0: return "Wertpapiere entfernen";
    case 1: return "Wertpapiere einfrieren";
    case 2: return "Wertpapiere auftauen";
    default: return "Wertpapiere auf neue Handelszeiten umstellen";
    }
}

std::string AbrufwegLogik::Erklaerung() const
{
    switch (modus_) {
    case 0: return "";
    case 1: return "Hiermit werden ausgelaufene Wertpapiere im Kursabruf angehalten - die Kurse bleiben jedoch unverändert erhalten";
    case 2: return "Hiermit werden eingefrorene Wertpapiere im Kursabruf wieder eingeschaltet";
    default: return "Hiermit werden ausgewählte Wertpapiere auf eine neue Handelszeit umgestellt";
    }
}

const std::vector<std::string>& AbrufwegLogik::StartzeitVorgaben()
{
    // The entries use the notation that StartzeitSuchen parses: decimal hours, or two of them
    // joined by a hyphen.
    static const std::vector<std::string> v = {"8.5-9.5", "8.5", "8.75", "9", "9.25", "9.5"};
    return v;
}

// Callers must check the range of the result, since the entry is just text.
int16_t AbrufwegLogik::Nummer(const std::string& eintrag) { return static_cast<int16_t>(ValVorn(eintrag)); }

void AbrufwegLogik::Laden()
{
    OffsetMinuten = 0;
    // In mode 4 this field is a start hour, otherwise an offset where 0 means nothing entered.
    Text2 = modus_ == 4 ? "9" : "0";
    Text3.clear();
    List1.clear();
    List2.clear();
    List3.clear();
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
        // The marker file decides what can be thawed, not the Art in the record.
        if (modus_ == 2 && !core::fs::IsFile(stopDatei(wp))) continue;
        List1.push_back(zonen_zeile(wp, modus_ >= 3 ? 4 : 0, 1));
    }
}

void AbrufwegLogik::Waehle(int i)
{
    // An index outside the list, such as -1 for no selection, is ignored.
    if (i < 0 || i >= static_cast<int>(List1.size())) return;
    List2.push_back(List1[static_cast<std::size_t>(i)]);
    // Erasing moves the following entries down by one, so a caller looping over List1 must not go
    // on with its old index or references.
    List1.erase(List1.begin() + i);
}

void AbrufwegLogik::Zurueck(int i)
{
    if (i < 0 || i >= static_cast<int>(List2.size())) return;
    // The entry goes to the end of List1, not back to its former place.
    List1.push_back(List2[static_cast<std::size_t>(i)]);
    List2.erase(List2.begin() + i);
}

void AbrufwegLogik::ListeLeeren()
{
    // Runs backwards because Zurueck erases from List2. With A, B, C selected, List1 gets C, B, A
    // appended.
    for (int i = static_cast<int>(List2.size()) - 1; i >= 0; --i) Zurueck(i);
}

void AbrufwegLogik::StartzeitSuchen(const std::string& text)
{
    if (modus_ >= 3) {
        // Hours become whole minutes: "8.5-9.5" gives a = 510 and b = 570. Without a hyphen b
        // stays 0, which stands for an exact start time instead of a range.
        const auto a = static_cast<int32_t>(std::nearbyint(core::Val(text) * 60.0));
        int32_t b = 0;
        const auto strich = text.find('-');
        if (strich != std::string::npos) b = static_cast<int32_t>(std::nearbyint(core::Val(text.substr(strich + 1)) * 60.0));
        // Waehle changes List1, so each hit ends the scan and starts a new one from the top. The
        // loop finishes after a full scan without a hit.
        for (bool gefunden = true; gefunden;) {
            gefunden = false;
            for (int i = 0; i < static_cast<int>(List1.size()); ++i) {
                const std::string& e = List1[static_cast<std::size_t>(i)];
                const int16_t wp = Nummer(e);
                if (wp < 1 || wp > WPAnzahl[0] || e.find("Zonen=") != std::string::npos) continue;
                const int32_t s = wps(wp).StartMinuten;
                // Both ends of the range count: with 510 to 570, a start at 570 is still taken.
                if (b != 0 ? (s >= a && s <= b) : s == a) {
                    Waehle(i);
                    gefunden = true;
                    break;
                }
            }
        }
    }
    Hinweis("Bitte durch Anklicken die Wertpapiere die NICHT umgestellt werden sollen wieder aus der mittleren Liste entfernen !", 0);
}

AbrufwegLogik::Ergebnis AbrufwegLogik::Ausfuehren()
{
    float start = 0, stunden = 0;
    // A shift beyond a day, or a session the master record cannot hold, changes nothing; a text
    // without a number still reads as 0 (no offset).
    Zahleingabe e;
    if (modus_ == 3) {
        int16_t offset = 0;
        // Text that does not start with a number skips the field check and sets the offset to 0. A
        // number that is refused leaves OffsetMinuten at its last accepted value.
        if (!core::BeginntMitZahl(Text2) || e.feld("Offset in Minuten", Text2, {-1439, 1439, true}, offset))
            OffsetMinuten = offset;
    }
    if (modus_ == 4) {
        // The limits are those of a signed 16-bit count of minutes: 32767 / 60 is about 546.1
        // hours.
        e.feld("Startzeit Stunden", Text2, {-32768.0 / 60.0, 32767.0 / 60.0}, start);
        e.feld("Dauer Stunden", Text3, {0, 32767.0 / 60.0}, stunden);
        List3.clear();
    }
    if (!e.melden()) {
        // Puts the last accepted offset back into the field, so text and OffsetMinuten agree
        // again.
        if (modus_ == 3) Text2 = core::StrTrim(int32_t(OffsetMinuten));
        return Ergebnis::Nichts;
    }
    if (List2.empty()) {
        Hinweis("Es wurden keine Wertpapiere ausgewählt!", 0);
        return Ergebnis::Nichts;
    }
    if (modus_ == 3 && OffsetMinuten == 0) {
        Hinweis("Es wurde kein Offset in Minuten eingetragen!", 0);
        return Ergebnis::Nichts;
    }
    // The whole selection is tested before the question and before any write, so one bad start
    // stops the shift for all. A start of 540 with an offset of 899 gives 1439 and passes; with
    // 900 it gives 1440 and is refused. Securities with zones are left out because the shift skips
    // them as well.
    if (modus_ == 3) {
        // A session start outside the day cannot be mapped onto the time grid.
        for (const auto& e : List2) {
            const int16_t wp = Nummer(e);
            if (wp < 1 || wp > WPAnzahl[0] || wps(wp).Zeitzonen.ZAnzahl != 0) continue;
            const int32_t neu = wps(wp).StartMinuten + OffsetMinuten;
            if (neu < 0 || neu > 1439) {
                // Names the security by the part of its line before the second space, or by the
                // whole line if there is none.
                Hinweis("Die Startzeit von " + e.substr(0, e.find(' ', e.find(' ') + 1)) +
                            " läge außerhalb des Tages (0:00 bis 23:59) - es wurde nichts umgestellt!", 0);
                return Ergebnis::Nichts;
            }
        }
    }
    std::string frage = std::string("Sollen die Wertpapiere wirklich ") + wort(modus_) + " werden ? ";
    if (modus_ == 0) frage += "(Das Programm wird anschließend neu gestartet) ";
    // Nothing has been changed up to this point, so any answer but yes leaves tables and files as
    // they were.
    if (Frage(frage) != kAntwortJa || List2.empty()) return Ergebnis::Nichts;
    MausWarten();
    // However many securities with zones are selected, the message appears once per run.
    bool zonenGemeldet = false;
    auto zonen = [&] {
        if (!zonenGemeldet) Hinweis("Keine Wertpapiere mit Zonen!", 0);
        zonenGemeldet = true;
    };
    std::vector<int16_t> umstell;
    for (const auto& e : List2) {
        const int16_t s = Nummer(e);
        if (s < 1 || s > WPAnzahl[0]) continue;
        WPSatz& w = wps(s);
        switch (modus_) {
        case 0: {
            // The record is marked as removed even when the folder is refused and merely logged.
            const std::string ordner = OrdnerVonWP(s);
            if (imDatenordner(ordner)) LOrdner(ordner);
            else Padd2("Ordner liegt nicht im Datenordner - nicht gelöscht: " + ordner);
            w.Art = wpart::Entfernt;
            break;
        }
        case 1:
            core::Quiet([&] { core::fs::ReplaceFile(stopDatei(s), ""); });
            w.Art = wpart::Eingefroren;
            break;
        case 2:
            // Art changes only if the marker existed and its removal succeeded; otherwise the
            // security stays frozen. The kind it had before freezing is not stored, so it is
            // derived from Boersenplatz again.
            if (core::fs::IsFile(stopDatei(s)) && core::fs::Remove(stopDatei(s)))
                w.Art = w.Boersenplatz == 4 ? wpart::Kombination : wpart::Normal;
            break;
        case 3:
            if (w.Zeitzonen.ZAnzahl != 0) {
                zonen();
                break;
            }
            // The cast cannot overflow, as the check above has limited the sum to 0 to 1439.
            w.StartMinuten = static_cast<int16_t>(w.StartMinuten + OffsetMinuten);
            for (int k = 1; k <= 3; ++k) {
                auto& r = IntervallTabelle[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)];
                // Basis and Checkpoint count in days. An offset of 30 minutes adds 30 / 1440,
                // about 0.0208, so the grid of all three intervals moves along with the session
                // start.
                r.Basis += static_cast<double>(OffsetMinuten) / 1440.0;
                r.Checkpoint += static_cast<double>(OffsetMinuten) / 1440.0;
            }
            break;
        default:
            if (w.Zeitzonen.ZAnzahl != 0) {
                zonen();
                // The -1 holds the entry's place, because the result codes are matched to List2 by
                // position.
                umstell.push_back(-1);
            } else {
                umstell.push_back(s);
            }
            break;
        }
    }
    switch (modus_) {
    case 0:
        MausNormal();
        if (abrufweg_hooks::neustart) abrufweg_hooks::neustart();
        return Ergebnis::Geschlossen;
    case 1:
    case 2:
        MausNormal();
        return Ergebnis::Offen;
    case 3:
        MausNormal();
        Hinweis("Die Wertpapiere wurden um " + core::Str(OffsetMinuten) +
                    (OffsetMinuten > 0 ? " Minuten vorgestellt" : " Minuten zurückgestellt"), 0);
        // Runs before the hooks, so that saving comes ahead of the ticker lists and the restart of
        // the retrieval.
        SichereAlleOrdner();
        if (abrufweg_hooks::tickerlisten) abrufweg_hooks::tickerlisten();
        if (abrufweg_hooks::abrufStarten) abrufweg_hooks::abrufStarten();
        return Ergebnis::Geschlossen;
    default: {
        bool eins = false;
        // The dialog is called only if at least one security is left to change. With nothing but
        // placeholders List3 stays empty.
        for (auto v : umstell) eins = eins || v != -1;
        if (eins && abrufweg_hooks::umstellen) {
            const auto codes = abrufweg_hooks::umstellen(umstell, start, stunden);
            static const char* texte[] = {"umgestellt OK", "Wertpapier unauffindbar!", "Zeitintervalle passen nicht!",
                                          "keine Änderung notwendig!"};
            for (std::size_t k = 0; k < List2.size(); ++k) {
                // A missing code counts as -1, and anything outside 0 to 3 gets the zone text, so
                // texte is never indexed out of range.
                const int16_t c = k < codes.size() ? codes[k] : -1;
                List3.push_back(c >= 0 && c <= 3 ? texte[c] : "nicht umgestellt (Zonen)");
            }
        }
        MausNormal();
        return Ergebnis::Offen;
    }
    }
}

}  // namespace tix

#include "apps/tester/quotes/quote_loading.h"

#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/quotes/quote_readers.h"
#include "apps/tester/frame/utilities.h"
#include "core/boxes.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace trev {

std::string Eintragspfad(const std::string& eintrag)
{
    const auto blank = eintrag.find(' ');
    if (blank == std::string::npos) return eintrag;
    return eintrag.substr(blank + 1) + eintrag.substr(0, blank);
}

std::string Kursdateiendung(const std::string& pfad)
{
    const auto sep = pfad.find_last_of("\\/");
    const std::string name = sep == std::string::npos ? pfad : pfad.substr(sep + 1);
    const auto punkt = name.find('.');
    if (punkt == std::string::npos) return {};
    const std::string e = name.substr(punkt + 1);
    if (e.empty()) return e;
    if (e[0] == 'X') return "X";
    if (e[0] == 'Y') return "Y";
    if (e[0] == 'T' && e != "TIC") return "T";
    if (e[0] == 'B') return "B";
    return e;
}

namespace {

// The first bar holding a loaded field that is no finite number, and that field's number;
// bar 0 when every value is finite.
std::pair<int32_t, int> qlErsterUngueltigerWert(const KursModell& k)
{
    int32_t bar = 0;
    int feld = 0;
    for (int f = 1; f <= 12; ++f) {
        if (k.GeladeneFelder.find(kFeldBuchstaben[f - 1]) == std::string::npos) continue;
        const Kursmatrix& mx = f <= 6 ? k.KursMatrix : k.KursMatrix2;
        const int spalte = f <= 6 ? k.KursSpalte[static_cast<size_t>(f)] : k.KursSpalte2[static_cast<size_t>(f - 6)];
        if (spalte == 0 || !mx.enthaelt(0, spalte)) continue;
        const int32_t bis = std::min(bar == 0 ? k.AnzahlBars : bar - 1, mx.obereBar());
        const float* werte = mx.spalte(spalte);
        for (int32_t i = 1; i <= bis; ++i)
            if (!std::isfinite(werte[i])) {
                bar = i;
                feld = f;
                break;
            }
    }
    return {bar, feld};
}

// The letter of a field as the field list names it ("C", "G1").
std::string qlFeldname(int feld) { return feld <= 7 ? std::string(1, kFeldBuchstaben[feld - 1]) : "G" + std::to_string(feld - 7); }

}  // namespace

void LadeKursdatei(TesterModel& m, const std::string& name)
{
    KursModell& k = m.kurse;
    k.KurseGeladen = 0;
    m.ErgebnisImChart = 0;
    m.ErgebnisGueltig = 0;
    k.KursdateiName = Eintragspfad(name);
    const std::string endung = Kursdateiendung(k.KursdateiName);
    m.FormelMatrix1.leeren();
    m.FormelMatrix2.leeren();
    k.GeladeneFelder = "CHLVMBA12345";
    k.Dateifelder = "CHLVMBA12345";

    bool fehler = false;
    bool gelesen = true;
    const std::string& pfad = k.KursdateiName;
    // The readers trap their own errors where they must; an error leaving one ends only it.
    core::Quiet([&] {
        if (endung == "KOM" || endung == "X" || endung == "Y") {
            k.Dateityp = kTypBar;
            k.LkoGeladen = 0;
            LiesBarDatei(m, pfad);
        } else if (endung == "ASC") {
            k.Dateityp = kTypAsc;
            k.LkoGeladen = 0;
            fehler = true;
            fehler = !LiesAsciiKurse(m, pfad);
        } else if (endung == "LKO") {
            k.Dateityp = kTypLko;
            k.LkoGeladen = 1;
            LiesLKO(m, pfad);
        } else if (endung == "TIC" || endung == "T" || endung == "B") {
            k.Dateityp = endung == "TIC" ? kTypTic : endung == "T" ? kTypT : kTypB;
            k.LkoGeladen = 0;
            LiesTickDatei(m, pfad, endung == "TIC" ? 16 : endung == "T" ? 24 : 32);
        } else {
            gelesen = false;
        }
    });

    int32_t erster = 1;
    bool abgelehnt = false;
    if (gelesen) {
        if (m.MakroBarAnzahl != 0) erster = std::max(1, k.AnzahlBars - m.MakroBarAnzahl + 1);
        // A value that is no number (+INF, NAN) would reach every result and its files as
        // letters: such a file is refused whole, naming where it holds the value.
        const auto [ungueltigBar, ungueltigFeld] = fehler ? std::pair<int32_t, int>{0, 0} : qlErsterUngueltigerWert(k);
        if (fehler) {
            Meldung("Fehler beim Lesen der Kursdatei !");
        } else if (ungueltigBar != 0) {
            Meldung("Kursdatei " + k.KursdateiName + ": Bar " + core::StrTrim(ungueltigBar) + " (" +
                    k.BarZeitText(ungueltigBar) + ") enthält einen ungültigen Wert (" + qlFeldname(ungueltigFeld) +
                    " = " + core::StrTrim(k.feld(ungueltigBar, ungueltigFeld)) + ") - die Datei wird nicht geladen.");
            k.AnzahlBars = 0;
            erster = 1;
            abgelehnt = true;
        } else {
            m.Bereichstext = k.BarZeitText(erster) + "-" + k.BarZeitText(k.AnzahlBars);
            k.KurseGeladen = 1;
        }
    }
    if (k.AnzahlBars > kMaxBars) erster = k.AnzahlBars - kMaxBars;
    m.RangeVonText = core::StrTrim(erster);
    m.RangeBisText = core::StrTrim(k.AnzahlBars);
    m.VonBar = erster;
    m.BisBar = k.AnzahlBars;
    m.melde(Aenderung::Kurse);
    m.melde(Aenderung::Bereich);
    // A refused file is not tested: no commission is asked for it.
    if (!abgelehnt) WendeFixCommAn(m);
}

}  // namespace trev

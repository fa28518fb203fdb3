#include "apps/tester/quotes/quote_loading.h"

#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/quotes/quote_readers.h"
#include "apps/tester/frame/utilities.h"
#include "core/boxes.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"

#include <algorithm>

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
    if (gelesen) {
        if (m.MakroBarAnzahl != 0) erster = std::max(1, k.AnzahlBars - m.MakroBarAnzahl + 1);
        if (fehler) {
            Meldung("Fehler beim Lesen der Kursdatei !");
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
    WendeFixCommAn(m);
}

}  // namespace trev

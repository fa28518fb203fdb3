#include "apps/tester/systems/formula_scan.h"

#include "apps/tester/backtest/formula_host.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/price_model.h"
#include "apps/tester/systems/system_satz.h"

#include <algorithm>

namespace trev {

namespace {
FormelRechner*& fs_maschine()
{
    static FormelRechner* m = nullptr;
    return m;
}
}  // namespace

FormelRechner& Formelmaschine()
{
    static TesterFormelRechner eigene;
    return fs_maschine() ? *fs_maschine() : eigene;
}

void SetzeFormelmaschine(FormelRechner* r) { fs_maschine() = r; }

std::string PruefeFormeln(const SystemSatz& s)
{
    const Sanduhr sanduhr;
    std::string nutzung(12, ' ');
    Kursmatrix leer;
    leer.dimensioniere(0, 10);
    FormelAuftrag a;
    a.kurse = a.kurse2 = a.formeln1 = a.formeln2 = a.bedingungen = &leer;
    a.ziel = &leer;
    a.spalte = 10;
    a.anzahl = 0;
    a.kursfelder = 50;
    a.feldnutzung = &nutzung;
    auto pruefe = [&](const std::string& text) {
        if (text.empty()) return;
        a.text = text;
        Formelmaschine().FormelRechnen(a);
    };
    for (int i = 1; i <= 12; ++i) pruefe(s.Formeln[static_cast<size_t>(i)]);
    for (int i = 1; i <= 4; ++i) pruefe(s.Bedingungen[static_cast<size_t>(i)]);
    return nutzung;
}

int16_t FormelKursfelder(const SystemSatz& s)
{
    Kursmatrix arbeit;
    arbeit.dimensioniere(10, 50);
    FormelAuftrag a;
    a.kurse = a.kurse2 = a.formeln1 = a.formeln2 = a.bedingungen = &arbeit;
    a.ziel = &arbeit;
    a.spalte = 50;
    a.anzahl = 10;
    a.kursfelder = 50;
    a.reihennamen = "xxxxxx";
    FormelRechner& r = Formelmaschine();
    int16_t hoechste = 0;
    auto zaehle = [&](const std::string& text) {
        r.HoechstesKursfeldZuruecksetzen();
        a.text = text;
        r.FormelRechnen(a);
        hoechste = std::max(hoechste, r.HoechstesKursfeld());
    };
    for (int i = 1; i <= 12; ++i) zaehle(s.Formeln[static_cast<size_t>(i)]);
    for (int i = 1; i <= 4; ++i) zaehle(s.Bedingungen[static_cast<size_t>(i)]);
    return hoechste;
}

}  // namespace trev

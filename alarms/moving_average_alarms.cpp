#include "alarms/moving_average_alarms.h"

#include "alarms/alarm_calls.h"
#include "alarms/alarm_outputs.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/file_helpers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/startup_tables.h"
#include "data/securities/combinations_file.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

std::string MusterProgramm = "z_must32";

namespace {

// Four items of a reader (comma- or line-separated); false when the file ends before the fourth.
bool vierFelder(core::TextReader& r, MusterBeispiel& b)
{
    for (std::string* ziel : {&b.Name, &b.Muster, &b.TextWahr, &b.TextFalsch}) {
        std::optional<std::string> f = r.field();
        if (!f) return false;
        *ziel = *f;
    }
    return true;
}

}  // namespace

void LoadMuster()
{
    if (DateiDa("muster.dat") != -1) return;
    const std::vector<std::string> z = core::ReadLines("muster.dat");
    std::size_t k = 0;
    const auto naechste = [&](std::string& ziel) {
        if (k < z.size()) ziel = z[k];
        ++k;
    };
    for (std::size_t i = 1; i <= 20; ++i) {
        MusterSatz& m = MusterTabelle[i];
        std::string typ, zustand, aktiv;
        naechste(m.Muster);
        naechste(m.TextWahr);
        naechste(m.TextFalsch);
        naechste(typ);
        naechste(zustand);
        naechste(m.Wertpapier);
        naechste(aktiv);
        core::IgnoreErrors([&] {
            if (!typ.empty()) m.AlarmTyp = core::CInt(core::Val(typ));
            if (!aktiv.empty()) MusterAktiv[i] = core::CInt(core::Val(aktiv));
        });
        m.Definiert = -1;
    }
    for (std::size_t i = 1; i <= 20 && k < z.size(); ++i) naechste(MusterTabelle[i].Name);
}

bool MusterPasst(const std::string& muster, const std::string& vergleich)
{
    if (muster.size() < vergleich.size()) return false;
    for (std::size_t j = 0; j < vergleich.size(); ++j)
        if (muster[j] != '?' && muster[j] != vergleich[j]) return false;
    return true;
}

std::vector<std::string> MusterPruefen(const std::string& vergleich, int16_t wp)
{
    std::vector<std::string> texte;
    if (wp < 1 || static_cast<std::size_t>(wp) >= WPTabelle.size()) return texte;
    const std::string ticker = core::RTrim(WPTabelle[static_cast<std::size_t>(wp)].Ticker);
    for (std::size_t i = 1; i <= 20; ++i) {
        MusterSatz& m = MusterTabelle[i];
        if (MusterAktiv[i] == 0 || m.Wertpapier != ticker) continue;
        const bool passt = MusterPasst(m.Muster, vergleich);
        std::string text = (passt ? m.TextWahr : m.TextFalsch) + " ";
        texte.push_back(text);
        const int16_t ergebnis = passt ? 1 : 0;
        if (ergebnis == m.Definiert) continue;
        m.Definiert = ergebnis;
        if (core::Trim(text).empty() || !alarm_calls::AlarmAusloesen) continue;
        float preis = static_cast<std::size_t>(wp) < KurszeilenTabelle.size() ? KurszeilenTabelle[static_cast<std::size_t>(wp)].Last : 0;
        float nummer = static_cast<float>(i);
        alarm_calls::AlarmAusloesen(2, wp, preis, nummer, text);
    }
    return texte;
}

std::vector<MusterBeispiel> LadeMusterBeispiele()
{
    std::vector<MusterBeispiel> beispiele;
    const std::string pfad = Basispfad + "z_muster.bsp";
    if (DateiDa(pfad) != -1) return beispiele;
    core::TextReader r(pfad);
    const std::optional<double> n = r.number();
    if (!n) return beispiele;
    for (int32_t i = 1; i <= core::CLng(*n); ++i) {
        MusterBeispiel b;
        if (!vierFelder(r, b)) break;
        beispiele.push_back(std::move(b));
    }
    return beispiele;
}

int16_t MusterBeispielNummer(const std::vector<MusterBeispiel>& beispiele, const std::string& name)
{
    for (std::size_t i = 0; i < beispiele.size(); ++i)
        if (beispiele[i].Name == name) return static_cast<int16_t>(i);
    return 0;
}

std::optional<MusterBeispiel> MusterExtern(int16_t nummer, bool& gestartet)
{
    gestartet = false;
    if (MusterProgramm.empty() || !alarm_ausgaben::Starter) return std::nullopt;
    const std::string ergebnis = Basispfad + "Z_muster.dat";
    gestartet = alarm_ausgaben::Starter->Starten(SuiteProgramm(MusterProgramm), {std::to_string(nummer)}, Basispfad, true);
    if (!gestartet || DateiDa(ergebnis) != -1) return std::nullopt;
    core::TextReader r(ergebnis);
    MusterBeispiel b;
    if (!vierFelder(r, b)) return std::nullopt;
    return b;
}

}  // namespace tix

#include "alarms/moving_average_alarms.h"

#include "alarms/alarm_calls.h"
#include "core/file_helpers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/startup_tables.h"
#include "data/securities/combinations_file.h"
#include "data/securities/wp_satz.h"
#include "intake/quote_row.h"

namespace tix {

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

}  // namespace tix

#include "formats/toolbar_datei.h"

#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

#include <algorithm>
#include <cctype>

namespace formats {

ToolbarSatz ToolbarWahl(const std::string& wort)
{
    if (wort.empty() || wort == "R0") return {"R", 20};
    if (wort == "R1") return {"XR", 30};
    if (wort == "V1") return {"VR", 30};
    if (wort == "0") return {"", 20};
    if (wort == "1") return {"X", 20};
    std::string gross = wort;
    std::transform(gross.begin(), gross.end(), gross.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return {gross, 20};
}

std::vector<std::optional<int16_t>> LiesToolbarZahlen(const std::string& pfad, std::size_t hoechstens)
{
    std::vector<std::optional<int16_t>> werte;
    core::TextReader leser(pfad);
    if (!leser.ok()) return werte;
    while (werte.size() < hoechstens) {
        const auto feld = leser.field();
        if (!feld) break;
        std::optional<int16_t> wert;
        core::Quiet([&] { wert = core::CInt(core::Val(*feld)); });
        werte.push_back(wert);
    }
    return werte;
}

std::vector<std::string> LiesToolbarTexte(const std::string& pfad, std::size_t hoechstens)
{
    std::vector<std::string> texte;
    core::TextReader leser(pfad);
    if (!leser.ok()) return texte;
    while (texte.size() < hoechstens) {
        const auto feld = leser.field();
        if (!feld) break;
        texte.push_back(*feld);
    }
    return texte;
}

int16_t ToolbarAnzahl(const std::vector<int16_t>& plaetze)
{
    int16_t n = 1;
    const int bis = std::min<int>(kToolbarPlaetze, static_cast<int>(plaetze.size()));
    for (int i = 1; i < bis; ++i)
        if (plaetze[static_cast<std::size_t>(i)] != 0) n = static_cast<int16_t>(i + 1);
    return n;
}

void SchreibToolbarDefinition(const std::string& pfad, const std::vector<int16_t>& plaetze)
{
    const int16_t n = ToolbarAnzahl(plaetze);
    core::TextWriter w(pfad);
    w.line(core::Str(n));
    for (int16_t i = 0; i < n; ++i) w.line(core::Str(static_cast<std::size_t>(i) < plaetze.size() ? plaetze[static_cast<std::size_t>(i)] : int16_t{0}));
    w.commit();
}

}  // namespace formats

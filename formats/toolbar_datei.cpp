/*
 * Maps the editor's word to a toolbar set, reads number and text lists through the caller's
 * account, and writes bar definitions. The readers stop at the end of the data or at the caller's
 * limit and return what they have by then. SchreibToolbarDefinition lets ToolbarAnzahl decide how
 * many places are written.
 */
#include "formats/toolbar_datei.h"

#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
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
    // toupper is defined only for unsigned char values and EOF, hence the unsigned parameter.
    std::transform(gross.begin(), gross.end(), gross.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return {gross, 20};
}

std::vector<std::optional<int16_t>> LiesToolbarZahlen(core::Lesebericht& bericht, std::size_t hoechstens)
{
    std::vector<std::optional<int16_t>> werte;
    if (!bericht.Leser().ok()) return werte;
    while (werte.size() < hoechstens) {
        int16_t wert = 0;
        if (!bericht.Zahl(wert, core::zahlbereich::Int16)) break;
        // A value not taken keeps its place as nullopt, so in 3, x, 5 the 5 stays third.
        werte.push_back(bericht.Genommen() ? std::optional<int16_t>(wert) : std::nullopt);
    }
    return werte;
}

ToolbarTexteDatei LiesToolbarTexte(core::Lesebericht& bericht, std::size_t hoechstens)
{
    ToolbarTexteDatei d;
    if (!bericht.Leser().ok()) return d;
    // The file is in the list form, so texts may follow the count on its line; but a digit right
    // after the count's comma ("1,5") is a decimal comma, damage of the count, and then no text
    // of the lines after it moves.
    const std::optional<std::string> kopf = bericht.Leser().line();
    if (!kopf) return d;
    auto zeile = core::TextReader::FromText(*kopf);
    const std::string zahl = zeile.field().value_or("");
    // After field() the position is just behind the comma: in "3,Open" it is at the O, so Open is
    // a text; in "1,5" it is at the 5, so the whole line goes to Wert as the count.
    const bool dezimal = !zeile.eof() && std::isdigit(static_cast<unsigned char>((*kopf)[zeile.position()])) != 0;
    if (const auto n = bericht.Wert(dezimal ? *kopf : zahl, core::zahlbereich::Int16)) d.anzahl = static_cast<int16_t>(*n);
    while (!dezimal && d.texte.size() < hoechstens) {
        const auto text = zeile.field();
        if (!text) break;
        if (std::any_of(text->begin(), text->end(), core::IstSteuerzeichen)) bericht.Falsch("der Text enthält Steuerzeichen");
        else d.texte.push_back(*text), bericht.Gelesen();
    }
    // The limit is tested before Text is called, so a full list takes nothing more from the
    // account.
    for (std::string text; d.texte.size() < hoechstens && bericht.Text(text); text.clear()) d.texte.push_back(text);
    return d;
}

int16_t ToolbarAnzahl(const std::vector<int16_t>& plaetze)
{
    int16_t n = 1;
    // A shorter vector is not read past its end and places above 50 are ignored; an empty one
    // gives 1.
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
    // Places the vector lacks are written as 0, so the lines match the count: an empty vector
    // gives the count 1 and one 0.
    for (int16_t i = 0; i < n; ++i) w.line(core::Str(static_cast<std::size_t>(i) < plaetze.size() ? plaetze[static_cast<std::size_t>(i)] : int16_t{0}));
    w.commit();
}

}  // namespace formats

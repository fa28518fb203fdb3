#include "core/toolbars.h"

#include "core/file_helpers.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "formats/toolbar_datei.h"

#include <QImage>

#include <optional>

namespace tix {

std::array<int16_t, 256> FunktionsTasten{};
std::array<std::array<int16_t, 101>, 3> ToolbarBefehle{};
std::array<int16_t, 141> ToolbarTasten{};
std::array<std::string, 141> ToolbarTexte;
int16_t ToolbarGross = 0;
int16_t UntereToolbar = 0;
std::function<void()> ToolbarAnzeigen;

namespace {

constexpr const char* tbMakroDatei = "makro.dat";
constexpr const char* tbDesignerTitel = "Toolbar-Designer";

std::array<QImage, 2>& tbBilder()
{
    static std::array<QImage, 2> bilder;
    return bilder;
}

// The heights of the toolbar area and the clock label, set when toolbar 1's picture loads.
std::array<int16_t, 2>& tbHoehen()
{
    static std::array<int16_t, 2> hoehen{};
    return hoehen;
}

std::string tbPrefix() { return ToolbarGross != 0 ? "XR" : "R"; }

// A 16-bit number of a line; nullopt when it does not fit, so that the element stays.
std::optional<int16_t> tbInt(const std::string& text)
{
    std::optional<int16_t> value;
    core::Quiet([&] { value = core::CInt(core::Val(text)); });
    return value;
}

void tbLoadPicture(const std::string& name, int index)
{
    if (DateiDa(name) != -1) return;
    const auto bytes = core::fs::ReadBytes(name);
    if (!bytes) return;
    QImage bild;
    if (bild.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size())))
        tbBilder()[index] = bild;
}

void tbLoadDef(const std::string& name, int row)
{
    if (DateiDa(name) != -1) return;
    // Every value to the end of the file: the count first (not used), then the buttons' icons.
    const auto werte = formats::LiesToolbarZahlen(name, ToolbarBefehle[row].size());
    for (std::size_t i = 0; i < werte.size(); ++i)
        if (werte[i]) ToolbarBefehle[row][i] = *werte[i];
}

// RTKEY.dat: pairs of an icon number and a text whose leading number is the function; a pair
// stands on one line ("12,7 'comment") or on two. The text is taken to the line's end, so a
// comment may hold commas.
void tbLoadKeys(const std::string& name)
{
    if (DateiDa(name) != -1) return;
    const auto lines = core::ReadLines(name);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string icon = lines[i];
        std::string text;
        const auto comma = icon.find(',');
        if (comma != std::string::npos) {
            text = icon.substr(comma + 1);
            icon.erase(comma);
        } else if (i + 1 < lines.size()) {
            text = lines[++i];
        }
        text = text.substr(0, text.find('\''));
        const auto start = text.find_first_not_of(' ');
        if (start != std::string::npos && text[start] == '"') text.erase(0, start + 1);
        const auto nummer = tbInt(icon);
        if (!nummer || *nummer < 0 || *nummer > 140) continue;
        if (const auto funktion = tbInt(text)) ToolbarTasten[*nummer] = *funktion;
    }
}

void tbLoadTexts(const std::string& name)
{
    if (DateiDa(name) != -1) return;
    // The count first (dropped), then the text of icon 1, 2, ...
    const auto texte = formats::LiesToolbarTexte(name, ToolbarTexte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) ToolbarTexte[i] = texte[i];
    ToolbarTexte[0].clear();
}

}  // namespace

const QImage& ToolbarBild(int index) { return tbBilder()[index == 1 ? 1 : 0]; }

int16_t ToolbarBereichHoehe() { return tbHoehen()[0]; }

int16_t UhrzeitHoehe() { return tbHoehen()[1]; }

void LadeMakros()
{
    if (DateiDa(tbMakroDatei) != -1) return;
    core::TextReader reader(tbMakroDatei);
    for (;;) {
        const auto index = reader.field();
        if (!index) break;
        const auto funktion = reader.field();
        if (!funktion) break;
        const double i = core::Val(*index);
        if (i < 0 || i > 255 || i != core::Int(i)) continue;
        if (const auto v = tbInt(*funktion)) FunktionsTasten[static_cast<std::size_t>(i)] = *v;
    }
}

void SchreibMakros()
{
    core::TextWriter writer(tbMakroDatei);
    for (std::size_t i = 0; i < FunktionsTasten.size(); ++i) {
        if (FunktionsTasten[i] < 1) continue;
        writer.line(core::Str(static_cast<int16_t>(i)));
        writer.line(core::Str(FunktionsTasten[i]));
    }
    writer.commit();
}

void Ladetools()
{
    const std::string p = tbPrefix();
    if (DateiDa(p + "TOOL1.bmp") == -1) {
        tbLoadPicture(p + "TOOL1.bmp", 0);
        tbHoehen() = ToolbarGross != 0 ? std::array<int16_t, 2>{460, 450} : std::array<int16_t, 2>{310, 300};
    }
    tbLoadDef(p + "TOOL1.def", 1);
    tbLoadDef(p + "TOOL2.def", 2);
    tbLoadPicture(p + "TOOL2.bmp", 1);
    tbLoadKeys(p + "TKEY.dat");
    tbLoadTexts(p + "TOOL.txt");
    if (ToolbarAnzeigen) ToolbarAnzeigen();
}

void Toolbardesigner()
{
    if (const int32_t fenster = FindeFenster(0, tbDesignerTitel)) {
        AktiviereFenster(fenster);
        WarteAufProgramm = -1;
        WarteAufFenster(tbDesignerTitel);
        WarteAufProgramm = 0;
    } else {
        // The editor works on the toolbar files of the program folder, wherever it lives itself.
        starte_und_warte(SuiteProgramm("tolvik32"), ToolbarGross != 0 ? "R1" : "R0", 1, tbDesignerTitel, Basispfad);
    }
    Ladetools();
}

void ResetToolbars()
{
    FunktionsTasten.fill(0);
    for (auto& row : ToolbarBefehle) row.fill(0);
    ToolbarTasten.fill(0);
    ToolbarTexte.fill(std::string());
    ToolbarGross = 0;
    UntereToolbar = 0;
    tbBilder().fill(QImage());
    tbHoehen().fill(0);
    ToolbarAnzeigen = nullptr;
}

}  // namespace tix

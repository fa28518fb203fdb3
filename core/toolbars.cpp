#include "core/toolbars.h"

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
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

// The length a bitmap's header gives for its file; 0 when the bytes are no bitmap.
uint32_t tbBitmapLaenge(const std::string& b)
{
    if (b.size() < 6 || b[0] != 'B' || b[1] != 'M') return 0;
    uint32_t n = 0;
    for (int i = 5; i >= 2; --i) n = n << 8 | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
    return n;
}

// The largest picture strip a toolbar shows: its area, 25000 by 460 twips, at four times the
// screen's 96 dpi, 32 bits a pixel, behind the largest bitmap header with a full palette.
constexpr int64_t kToolbarBildBytes = int64_t{25000 * 384 / 1440 + 1} * (460 * 384 / 1440 + 1) * 4 + 14 + 124 + 1024;

void tbLoadPicture(const std::string& datei, int index)
{
    if (DateiDa(datei) != -1) return;
    const std::string name = core::fs::Resolve(datei);
    const std::string was = "Bild der Symbolleiste " + std::to_string(index + 1);
    const auto bytes = core::fs::ReadBytes(name, kToolbarBildBytes);
    if (!bytes) {
        if (const int64_t n = core::fs::FileSize(name); n > kToolbarBildBytes) DateiZuGross(name, n, was);
        return;
    }
    QImage bild;
    const bool geladen = bild.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
    // A bitmap shorter than its header says was cut: the picture's lower rows are missing.
    const uint32_t soll = tbBitmapLaenge(*bytes);
    if (geladen && (soll == 0 || soll <= bytes->size())) {
        tbBilder()[index] = bild;
        return;
    }
    if (bytes->empty() || !geladen) {
        const std::string ablage = Beiseitelegen(name);
        DateiBeschaedigt(name, "Die Datei " + name + " (" + was + ") ist beschädigt: " +
                                   (bytes->empty() ? "sie ist leer" : "sie ist kein lesbares Bild") +
                                   ". Ohne ihr Bild wird die Symbolleiste nicht gezeigt" +
                                   (ablage.empty() ? "." : "; die Datei ist als " + ablage + " aufbewahrt."));
        return;
    }
    tbBilder()[index] = bild;
    DateiBeschaedigt(name, "Die Datei " + name + " (" + was + ") ist beschädigt: " +
                               GekuerztText(static_cast<int64_t>(bytes->size()), static_cast<int64_t>(soll)) +
                               ". Gezeigt wird, was sie enthält.");
}

void tbLoadDef(const std::string& name, int row)
{
    if (DateiDa(name) != -1) return;
    // Every value to the end of the file: the count first (not used), then the buttons' icons,
    // one a line (a comma in one is that line's damage and moves no icon after it).
    core::Lesebericht l(name, formats::kToolbarDefinitionBytes, core::Lesebericht::Einteilung::Zeilen);
    const auto werte = formats::LiesToolbarZahlen(l, ToolbarBefehle[row].size());
    LeseberichtMelden(l, "Symbolleiste " + std::to_string(row), LeseFolge::WerteErsetzt);
    for (std::size_t i = 0; i < werte.size(); ++i)
        if (werte[i]) ToolbarBefehle[row][i] = *werte[i];
}

// RTKEY.dat: pairs of an icon number and a text whose leading number is the function; a pair
// stands on one line ("12,7 'comment") or on two. The text is taken to the line's end, so a
// comment may hold commas.
void tbLoadKeys(const std::string& name)
{
    if (DateiDa(name) != -1) return;
    // At most a pair for each icon, its number and its text on two lines at their longest.
    core::Lesebericht l(name, ToolbarTasten.size() * 2 * formats::kToolbarZeileBytes);
    for (std::string icon; l.Zeile(icon); icon.clear()) {
        std::string text;
        const auto comma = icon.find(',');
        if (comma != std::string::npos) {
            text = icon.substr(comma + 1);
            icon.erase(comma);
        } else if (!icon.empty() && !l.Zeile(text)) {
            l.Vorzeitig();
        }
        if (icon.empty()) {
            // A function after a comma with no icon number before it is damage; an empty line
            // or one refused is passed over.
            if (comma != std::string::npos) l.Falsch("die Nummer des Symbols fehlt");
            continue;
        }
        text = text.substr(0, text.find('\''));
        const auto start = text.find_first_not_of(' ');
        if (start != std::string::npos && text[start] == '"') text.erase(0, start + 1);
        const core::Zahlpruefung nummer = core::PruefeDateizahl(icon, {0, 140, true});
        // The file is made by hand: a pair whose text holds no function (a comment only) gives 0.
        const bool keine = text.find_first_not_of(" \t") == std::string::npos;
        const core::Zahlpruefung funktion = keine ? core::Zahlpruefung{0.0, {}} : core::PruefeDateizahl(text, core::zahlbereich::Int16);
        if (!nummer) l.Falsch(core::Zahlhinweis("Symbol", icon, nummer.grund));
        else if (!funktion) l.Falsch(core::Zahlhinweis("Funktion", text, funktion.grund));
        else ToolbarTasten[static_cast<std::size_t>(*nummer.wert)] = static_cast<int16_t>(*funktion.wert);
    }
    LeseberichtMelden(l, "Funktionen der Symbole", LeseFolge::ZeilenUebergangen);
}

void tbLoadTexts(const std::string& name)
{
    if (DateiDa(name) != -1) return;
    // The count first (not used here, but one that is no number is damage, as the editor
    // names it), then the text of icon 1, 2, ...
    core::Lesebericht l(name, formats::ToolbarTexteBytes(ToolbarTexte.size() - 1));
    const auto d = formats::LiesToolbarTexte(l, ToolbarTexte.size() - 1);
    LeseberichtMelden(l, "Texte der Symbole", LeseFolge::WerteErsetzt);
    for (std::size_t i = 0; i < d.texte.size(); ++i) ToolbarTexte[i + 1] = d.texte[i];
    ToolbarTexte[0].clear();
}

}  // namespace

const QImage& ToolbarBild(int index) { return tbBilder()[index == 1 ? 1 : 0]; }

int16_t ToolbarBereichHoehe() { return tbHoehen()[0]; }

int16_t UhrzeitHoehe() { return tbHoehen()[1]; }

void LadeMakros()
{
    if (DateiDa(tbMakroDatei) != -1) return;
    // At most one pair for each of the 256 keys, a key (" 255") and a function ("-32768") a line;
    // room for blanks a hand may have added.
    constexpr std::size_t kMakroBytes = 256 * 2 * 16;
    core::Lesebericht l(tbMakroDatei, kMakroBytes);
    // Pairs of a key (0..255) and its function; a pair with a value that cannot be read is passed over.
    for (;;) {
        int16_t taste = 0, funktion = 0;
        if (!l.Zahl(taste, {0, 255, true})) break;
        const bool tasteDa = l.Genommen();
        if (!l.Zahl(funktion, core::zahlbereich::Int16)) {
            l.Vorzeitig();
            break;
        }
        if (tasteDa && l.Genommen()) FunktionsTasten[static_cast<std::size_t>(taste)] = funktion;
    }
    LeseberichtMelden(l, "Funktionstasten", LeseFolge::ZeilenUebergangen);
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

/*
 * Turns mouse presses and drops into icon numbers in two bars of places, and those numbers into a
 * BMP and a definition file per bar. A Nimm call records what is carried in quelle_ with icon_ or
 * zeile_; Ablegen then converts the pixel position to a place and hands over to legeAb, directly
 * or ten times through Zeile. Reset goes the same way through Zeile. Pixel positions are divided
 * by satz.zelle throughout. gesichert_ is a copy of the bars from construction, the last Laden or
 * the last complete Sichern, which Geaendert compares against.
 */
#include "apps/utilities/toolbar/toolbar_editor.h"

#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"

#include <QBuffer>
#include <QPainter>

namespace util {

namespace {
constexpr int kTexte = formats::kPaletteZeilen * formats::kPaletteSpalten;
const QColor kHintergrund(255, 255, 255);
}  // namespace

Toolbareditor::Toolbareditor(const std::string& wort) : satz(formats::ToolbarWahl(wort))
{
    for (auto& p : plaetze) p.assign(formats::kToolbarPlaetze, 0);
    // One entry more than there are icons, so the index kTexte that Erklaerung still accepts stays
    // in bounds and gives an empty text.
    texte.assign(kTexte + 1, std::string());
    gesichert_ = plaetze;
}

void Toolbareditor::Laden()
{
    const std::string& p = satz.praefix;
    lesebefunde.clear();
    // Called after each file is read, for sound files too: melden gets every account, lesebefunde
    // only the damaged ones.
    const auto befund = [this](const core::Lesebericht& b, const std::string& was) {
        if (b.Beschaedigt()) lesebefunde.emplace_back(b.Pfad(), b.Befund());
        if (melden) melden(b, was);
    };
    if (const auto bytes = core::fs::ReadBytes(p + "tool.bmp"))
        palette.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
    for (int b = 0; b < 2; ++b) {
        plaetze[static_cast<size_t>(b)].assign(formats::kToolbarPlaetze, 0);
        core::Lesebericht definition(p + "tool" + std::to_string(b + 1) + ".def", formats::kToolbarDefinitionBytes,
                                     core::Lesebericht::Einteilung::Zeilen);
        const auto werte = formats::LiesToolbarZahlen(definition, formats::kToolbarPlaetze);
        // Reported before the check for no values, because the continue below would otherwise drop
        // the finding of a file that gave none.
        befund(definition, b == 0 ? "obere Symbolleiste" : "untere Symbolleiste");
        if (werte.empty()) {
            gelesen[static_cast<size_t>(b)] = 0;
            continue;
        }
        // An unreadable count becomes 0, so no place is filled; a count of 51 is cut to 50 and the
        // last place stays a gap.
        const int n = std::clamp<int>(werte[0].value_or(0), 0, 50);
        gelesen[static_cast<size_t>(b)] = static_cast<int16_t>(n);
        // Value 0 is the count, so place i comes from value i + 1; a file with fewer values than
        // its count leaves the rest as gaps.
        for (int i = 0; i < n; ++i)
            if (static_cast<size_t>(i + 1) < werte.size() && werte[static_cast<size_t>(i + 1)])
                plaetze[static_cast<size_t>(b)][static_cast<size_t>(i)] = *werte[static_cast<size_t>(i + 1)];
    }
    texte.assign(kTexte + 1, std::string());
    // The count line, then the texts; a count that is no number shows none of them.
    core::Lesebericht liste(p + "tool.txt", formats::ToolbarTexteBytes(kTexte));
    const auto t = formats::LiesToolbarTexte(liste, kTexte);
    const int n = std::clamp<int>(t.anzahl, 0, kTexte);
    for (int i = 0; i < n && static_cast<size_t>(i) < t.texte.size(); ++i) texte[static_cast<size_t>(i)] = t.texte[static_cast<size_t>(i)];
    befund(liste, "Texte der Symbole");
    gesichert_ = plaetze;
}

void Toolbareditor::NimmIcon(int x, int y, bool linkeTaste)
{
    einfuegen = !linkeTaste;
    quelle_ = Quelle::icon;
    // With 20-pixel cells, x = 65 and y = 25 give 3 + 1 * 10 + 1 = icon 14.
    icon_ = static_cast<int16_t>(x / satz.zelle + (y / satz.zelle) * formats::kPaletteSpalten + 1);
}

void Toolbareditor::NimmLeer()
{
    quelle_ = Quelle::leer;
    icon_ = 0;
}

void Toolbareditor::NimmZeile(int y, bool linkeTaste)
{
    einfuegen = !linkeTaste;
    quelle_ = Quelle::zeile;
    zeile_ = y / satz.zelle + 1;
}

void Toolbareditor::legeAb(int bar, int platz, int16_t icon)
{
    // Zeile relies on this check: a row that runs past place 50 simply loses its surplus icons.
    if (bar < 0 || bar > 1 || platz < 0 || platz > 50) return;
    auto& p = plaetze[static_cast<size_t>(bar)];
    // Insert: places from here to 49 move right, place 50's icon is lost.
    if (einfuegen)
        for (int i = 50; i > platz; --i) p[static_cast<size_t>(i)] = p[static_cast<size_t>(i - 1)];
    p[static_cast<size_t>(platz)] = icon;
}

void Toolbareditor::Ablegen(int bar, int x)
{
    // Must come before the division, which rounds towards zero: x = -5 would otherwise land on
    // place 0.
    if (x < 0) return;
    if (quelle_ == Quelle::zeile) {
        Zeile(zeile_, bar, x / satz.zelle + 1);
        return;
    }
    if (quelle_ == Quelle::keine) return;
    legeAb(bar, x / satz.zelle, icon_);
}

void Toolbareditor::Zeile(int zeile, int bar, int start)
{
    // A row below a shorter palette has no icons: its places become gaps rather than numbers of
    // icons nobody sees and no button runs. Without a palette all 13 rows count.
    const int zeilen = palette.isNull() ? formats::kPaletteZeilen : palette.height() / satz.zelle;
    const bool da = zeile >= 1 && zeile <= zeilen;
    // In insert mode each of the ten calls shifts the bar by one, so the row keeps its order and
    // the old icons end up ten places further right.
    for (int i = 1; i <= formats::kPaletteSpalten; ++i)
        legeAb(bar, i + start - 2, da ? static_cast<int16_t>((zeile - 1) * formats::kPaletteSpalten + i) : int16_t{0});
}

void Toolbareditor::Reset()
{
    // Insert mode would push the old icons along instead of overwriting them, and place 50 would
    // not keep its icon.
    einfuegen = false;
    for (int b = 0; b < 2; ++b)
        for (std::size_t k = 0; k < formats::kStandardZeilen[0].size(); ++k)
            Zeile(formats::kStandardZeilen[static_cast<std::size_t>(b)][k], b, 1 + formats::kPaletteSpalten * static_cast<int>(k));
}

QImage Toolbareditor::Bild(int bar, int n) const
{
    const auto& p = plaetze[static_cast<size_t>(bar)];
    if (n <= 0) n = formats::kToolbarPlaetze;
    const int z = satz.zelle;
    QImage bild(n * z, z, QImage::Format_RGB32);
    bild.fill(kHintergrund);
    QPainter maler(&bild);
    for (int i = 0; i < n; ++i) {
        const int k = p[static_cast<size_t>(i)];
        if (k < 1 || palette.isNull()) continue;
        // The reverse of NimmIcon: icon 14 with 20-pixel cells is cut out at x = 60, y = 20.
        const QRect zelle(((k - 1) % formats::kPaletteSpalten) * z, ((k - 1) / formats::kPaletteSpalten) * z, z, z);
        maler.drawImage(QPoint(i * z, 0), palette, zelle);
    }
    return bild;
}

void Toolbareditor::Sichern()
{
    for (int b = 0; b < 2; ++b) {
        const std::string name = satz.praefix + "tool" + std::to_string(b + 1);
        const auto& p = plaetze[static_cast<size_t>(b)];
        // A picture that cannot be written raises the error before its definition is touched,
        // so the main program never shows buttons the definition does not hold.
        QByteArray bmp;
        QBuffer puffer(&bmp);
        puffer.open(QIODevice::WriteOnly);
        Bild(b, formats::ToolbarAnzahl(p)).save(&puffer, "BMP");
        core::fs::ReplaceFile(name + ".bmp", std::string_view(bmp.constData(), static_cast<std::size_t>(bmp.size())));
        formats::SchreibToolbarDefinition(name + ".def", p);
    }
    // Reached only when both bars are written; an error on the way leaves Geaendert() true for
    // changed bars, so the changes still count as unsaved.
    gesichert_ = plaetze;
}

std::string Toolbareditor::Erklaerung(int x, int y)
{
    const int i = x / satz.zelle + (y / satz.zelle) * formats::kPaletteSpalten;
    if (i >= 0 && i <= kTexte) erklaerung_ = texte[static_cast<size_t>(i)];
    return erklaerung_;
}

}  // namespace util

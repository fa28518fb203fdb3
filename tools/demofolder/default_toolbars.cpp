#include "tools/demofolder/default_toolbars.h"

#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "formats/toolbar_datei.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace demo {

namespace {

// One icon: its picture's short label, the function its button runs and its tooltip (the
// function's name in the key assignment).
struct StIcon {
    const char* zeichen;
    int funktion;
    const char* text;
};

// Icon numbers are the positions in this table from 1; the upper bar shows the first group,
// the lower bar the second.
const StIcon kIcons[] = {
    {"Z", 29, "Modus:Zoom"},
    {"/", 30, "Modus:Linien fest"},
    {"//", 31, "Modus:Linien endlos"},
    {"T", 32, "Modus:Text"},
    {"TK", 33, "Modus:Trendkanal"},
    {"Fi", 79, "Modus: Fibonacci Wertbereich"},
    {"[]", 127, "Zeichenmodus Rechteck"},
    {"+", 163, "Zeichenmodus Fadenkreuz"},
    {"Ed", 78, "Modus: Linien editieren"},
    {"<<", 12, "Chart zurück stark"},
    {"<", 13, "Chart zurück schwach"},
    {">", 15, "Chart vorwärts schwach"},
    {">>", 14, "Chart vorwärts stark"},
    {"<>", 16, "Chart weiter"},
    {"><", 17, "Chart enger"},
    {">|", 18, "Chart aktuell"},
    {"K", 97, "Kurz-Zeitintervall"},
    {"M", 98, "Mittel-Zeitintervall"},
    {"L", 99, "Lang-Zeitintervall"},
    {"An", 37, "Fenster anordnen"},
    {"KF", 70, "Kursfenster anzeigen"},
    {"Pr", 11, "Protokollfenster zeigen"},
    {"Al", 41, "Alarm einstellen"},
    {"Li", 36, "Linien bearbeiten"},
    {"D1", 51, "Depot 1 anzeigen"},
    {"Ei", 19, "Chart einstellen"},
    {"Dr", 21, "Chart drucken"},
    {"-W", 126, "Voriges Wertpapier"},
    {"W+", 125, "Nächstes Wertpapier"},
    {"Pv", 49, "Pivotlinien zeichnen"},
    {"No", 100, "Notizen bearbeiten"},
};
constexpr int kOben = 19;  // icons 1..19 on the upper bar, the rest on the lower one
constexpr int kAnzahl = static_cast<int>(sizeof kIcons / sizeof kIcons[0]);
constexpr int kZelle = 20;

void stIcon(QPainter& p, int x, int y, const StIcon& icon)
{
    const QRect r(x, y, kZelle, kZelle);
    p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
    p.setPen(Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, QString::fromUtf8(icon.zeichen));
}

QImage stBild(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(QColor(0xC0, 0xC0, 0xC0));
    return bild;
}

void stSchreibeBild(const std::string& name, const QImage& bild)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    core::fs::ReplaceFile(name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QFont stSchrift()
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(9);
    f.setBold(true);
    return f;
}

// The palette: ten icons a row, as the toolbar editor reads it.
void stPalette()
{
    QImage bild = stBild(formats::kPaletteSpalten * kZelle, ((kAnzahl + formats::kPaletteSpalten - 1) / formats::kPaletteSpalten) * kZelle);
    QPainter p(&bild);
    p.setFont(stSchrift());
    for (int i = 0; i < kAnzahl; ++i)
        stIcon(p, (i % formats::kPaletteSpalten) * kZelle, (i / formats::kPaletteSpalten) * kZelle, kIcons[i]);
    p.end();
    stSchreibeBild("Rtool.bmp", bild);
}

// A bar: its definition (the icon numbers) and its picture drawn from the same icons.
void stLeiste(int k, int von, int bis)
{
    std::vector<int16_t> plaetze(formats::kToolbarPlaetze, 0);
    for (int i = von; i <= bis; ++i) plaetze[static_cast<std::size_t>(i - von)] = static_cast<int16_t>(i);
    const int n = formats::ToolbarAnzahl(plaetze);
    QImage bild = stBild(n * kZelle, kZelle);
    QPainter p(&bild);
    p.setFont(stSchrift());
    for (int i = 0; i < n; ++i)
        if (plaetze[static_cast<std::size_t>(i)] > 0) stIcon(p, i * kZelle, 0, kIcons[plaetze[static_cast<std::size_t>(i)] - 1]);
    p.end();
    const std::string name = "Rtool" + std::to_string(k);
    stSchreibeBild(name + ".bmp", bild);
    formats::SchreibToolbarDefinition(name + ".def", plaetze);
}

bool stDa(const char* name) { return core::fs::IsFile(core::fs::Resolve(name)); }

}  // namespace

void SchreibeStandardToolbars()
{
    for (const char* name : {"Rtool.bmp", "Rtool.txt", "Rtool1.def", "Rtool2.def", "Rtool1.bmp", "Rtool2.bmp", "RTKEY.dat"})
        if (stDa(name)) return;
    stPalette();
    stLeiste(1, 1, kOben);
    stLeiste(2, kOben + 1, kAnzahl);
    // The texts in the list format: the count, then one quoted text per icon.
    core::TextWriter texte("Rtool.txt");
    texte.line(std::to_string(kAnzahl));
    for (const StIcon& i : kIcons) texte.line(std::string("\"") + i.text + "\"");
    texte.commit();
    // Icon number, function, and the function's name as a comment.
    core::TextWriter tasten("RTKEY.dat");
    for (int i = 0; i < kAnzahl; ++i)
        tasten.line(std::to_string(i + 1) + "," + std::to_string(kIcons[i].funktion) + " '" + kIcons[i].text);
    tasten.commit();
}

}  // namespace demo

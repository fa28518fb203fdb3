/*
 * Converts between Qt colours and packed 32-bit values, lets the user pick a colour and supplies
 * the fixed name list of the display elements. FarbWahl unpacks the caller's value with FarbQt to
 * preselect it in the dialog and packs the choice again with farbWert. The two conversions must
 * therefore keep the same byte order. The name list stands apart from them and is built once.
 */
#include "core/farbwahl2.h"

#include <QApplication>
#include <QColorDialog>

namespace tix {

// Bits 24 to 31 are ignored and the colour is opaque: 0x0080FF gives red 255, green 128, blue 0.
QColor FarbQt(int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

namespace {
int32_t farbWert(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
}  // namespace

void FarbWahl(int32_t& farbe)
{
    // A modal dialog needs a QApplication; under a plain QCoreApplication, or none, the colour
    // stays as it was.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const QColor c = QColorDialog::getColor(FarbQt(farbe), QApplication::activeWindow());
    // Qt returns an invalid colour when the dialog is cancelled.
    if (c.isValid()) farbe = farbWert(c);
}

const std::vector<std::string>& FarbNamen()
{
    // The position is the element's number, so a name inserted in the middle would renumber the
    // elements after it.
    static const std::vector<std::string> n = {"",
    "Last", "High", "Low", "Volumen", "Median/Open Interest", "Bid", "Ask", "Volumen GD1", "Volumen GD2",
    "Volumen GD3", "Volumen GD4", "Volumen GD5", "1.Indikator", "2.Indikator", "3.Indikator", "4.Indikator",
    "5.Indikator", "Charthintergrund", "Rasterung", "Skalenhintergrund", "Infofensterhintergrund",
    "Kursfensterhintergrund", "2.Indikatorlinie zB MACD", "senkrechte Tageslinien", "Point&Figure",
    "Zeichenlinien fest", "Zeichenlinien endlos", "Zeichentexte:Linien", "Pivot-Linien", "Pivot-Linien S1",
    "Pivot-Linien S2", "Pivot-Linien R1", "Pivot-Linien R2", "Depot-Linien", "Fibonacci Wertbereich +",
    "Fibonacci Wertbereich -", "Fibonacci Zeitbereich", "Prozentlinien zB RSI", "Datumsskala", "6.Indikator",
    "Signallinie", "Line&Circle Füllung", "Line&Circle Linien", "7.Indikator", "8.Indikator", "Rasterlinien",
    "Raster-Hauptlinie", "Rechtecke", "Skalenfarbe wenn fest", "Fixtexte", "Infofenster Text",
    "Zeichentexte:Hintergrund", "Zeichentexte:Text", "Trendkanal: erweiterte Parallelen",
    "Line&Circle: Fläche", "Linechart: Fläche", "Userfensterhintergrund", "Highlight+Kursänderung",
    "Highlight-Kursänderung", "Füllchart:Deckfarbe", "Phasenanalyse: Oben", "Phasenanalyse: Unten",
    "Candlestick: steigend", "Candlestick: fallend", "Kursmarker: Hintergrund", "Kursmarker: Schrift",
    "Controls: Hintergrund", "Controls: Textboxen", "Controls: Listen+Combos", "Controls: Schrift",
    "Vol.Analyse: Hintergrund", "Vol.Analyse: Volumen", "Vol.Analyse: Handlungen", "Vol.Analyse: Text",
    "Fadenkreuz: Text", "Fadenkreuz: Hintergrund", "Fibonacci Fanlines", "Fibonacci Arcs", "Kelvaron Order",
    "Pivot gewichtet Innen", "Pivot gewichtet Aussen", "Skalen Verlaufsfarbe", "Ballstick:Open",
    "Ballstick:Close", "Point&Figure X", "Point&Figure O", "Waagerechte Mark.Linien", "Waagerechte Quicklines",
    "Kursmarke: Button", "Kursmarke: Text", "Kursmarke: Lineal Rand", "Kursmarke: Lineal Füllung",
    "Messagefenster: Texthintergrund", "Messagefenster: Textvordergrund", "Laufbandhintergrund 1",
    "Laufbandhintergrund 2", "Laufbandhintergrund 3", "Laufbandhintergrund 4", "Laufband Text"
    };
    return n;
}

}  // namespace tix

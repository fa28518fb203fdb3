/*
 * Moves the tester's settings between a text file, the model and the settings dialog.
 * Einstellungen and SchreibEinstellungen go through the file line by line with no keys, so a
 * setting is known by its position alone and both must change together. The dialog side works
 * through a plain struct: EinstellDialogFuellen turns the model into box contents,
 * EinstellDialogUebernehmen takes them back with corrections. Reading the file and taking back the
 * dialog both end by reporting the change to the model, after the last value is set.
 */
#include "apps/tester/frame/settings_file.h"

#include "apps/tester/frame/tester_model.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace trev {

namespace {
constexpr const char* kWasDrinSteht = "Einstellungen des Testers";
}  // namespace

// 20 gives 13, 0 gives 8, 3 and negative sizes give 6. The zero test has to come before the lower
// limit, or 0 would turn into 6.
int16_t Listenschriftgroesse(int16_t gelesen)
{
    int16_t g = gelesen;
    if (g > 13) g = 13;
    if (g == 0) g = 8;
    return g < 6 ? int16_t(6) : g;
}

void Einstellungen(TesterModel& m)
{
    // Thirty-eight values, one a line; the caption line may hold a long macro path.
    core::Lesebericht bericht(kEinstellDatei, 38 * 512);
    Einstellwerte& e = m.einst;
    // Files written before the colour lines existed, and the very first start, get these colours
    // (the start values of the chart colours would colour text boxes black and lists red).
    const int32_t vorgabe[8] = {0xC0FFFF, 0x80FFFF, 0x80FFFF, 0x000000, 0xC0FFFF, 0x000000, 0x0000FF, 0xFF00FF};
    // Covers the first 8 of the 11 colour slots; the last three keep their values.
    auto farbvorgabe = [&] {
        for (int i = 0; i < 8; ++i) e.Fensterfarben[static_cast<size_t>(i)] = vorgabe[i];
    };
    // No readable file: the colours are set, the other settings keep their present values without
    // the corrections below, and the model still hears of a change.
    if (!bericht.Leser().ok()) {
        tix::LeseberichtMelden(bericht, kWasDrinSteht, tix::LeseFolge::WerteErsetzt);
        farbvorgabe();
        m.melde(Aenderung::Einstellungen);
        return;
    }
    // Gives a text only when the line was read and taken; an empty optional tells the caller to
    // keep its value.
    const auto text = [&]() -> std::optional<std::string> {
        std::string t;
        if (bericht.Text(t) && bericht.Genommen()) return t;
        return std::nullopt;
    };
    // Each call uses up the next line, so the calls below must stay in the order
    // SchreibEinstellungen writes.
    const auto i16 = [&](int16_t& ziel) { bericht.Zahl(ziel, core::zahlbereich::Int16); };
    const auto i32 = [&](int32_t& ziel) { bericht.Zahl(ziel, core::zahlbereich::Int32); };
    const auto sng = [&](float& ziel) { bericht.Zahl(ziel, core::zahlbereich::Single); };

    if (const auto t = text()) e.ChartArtenA = *t;
    if (e.ChartArtenA.empty()) e.ChartArtenA = "C";
    if (const auto t = text()) e.ChartArtenB = *t;
    i16(e.PfeileAnzeigen);
    i16(e.TageslinienAnzeigen);
    i16(e.TurboCharts);
    // The line is read to keep the position; the setting itself is 1 whatever it held.
    e.TurboCharts = 1;
    i16(e.Multitasking);
    // While the main program is active, Verschnaufen must pump events at least once.
    if (e.Multitasking == 0 && m.HauptprogrammAktiv == 1) e.Multitasking = 1;

    // The printer's font, applied as each value is read.
    if (const auto t = text()) m.drucker.Name = *t;
    sng(m.drucker.Groesse);
    // Written as True or False; a number is taken too, and anything but 0 becomes -1. Other text
    // leaves the switch alone.
    if (const auto t = text()) {
        if (*t == "True") m.drucker.Fett = -1;
        else if (*t == "False") m.drucker.Fett = 0;
        else if (const auto v = bericht.Wert(*t, core::zahlbereich::Int16))
            m.drucker.Fett = *v != 0 ? int16_t(-1) : int16_t(0);
    }
    text();  // a line the file keeps but no setting uses
    sng(e.MindestgewinnGlobal);
    i16(e.StopsAlsText);
    i16(e.KompressionVerwenden);
    i16(e.DatumEinblenden);

    Fensterlage& f = m.fenster;
    i32(f.Zustand);
    // Seeded with the present position, so a refused line falls back to it and still passes the
    // limits below.
    int16_t oben = static_cast<int16_t>(f.Oben), links = static_cast<int16_t>(f.Links);
    int16_t hoehe = static_cast<int16_t>(f.Hoehe), breite = static_cast<int16_t>(f.Breite);
    i16(oben);
    i16(links);
    i16(hoehe);
    i16(breite);
    f.Oben = oben >= m.BildschirmHoehe ? 0 : oben;
    f.Links = links > m.BildschirmBreite ? 0 : links;
    // On a screen 1080 high, 1081 and 100 both become 1080 while 101 stays.
    f.Hoehe = hoehe > m.BildschirmHoehe || hoehe <= 100 ? m.BildschirmHoehe : hoehe;
    f.Breite = breite > m.BildschirmBreite || breite <= 100 ? m.BildschirmBreite : breite;

    i16(e.OffenePositionEinrechnen);
    i16(e.KeineCandlesticks);
    i16(e.MindesttradesGlobal);

    // Set before the loop, so a file that ends here, or a refused colour line, leaves the default
    // in place.
    farbvorgabe();
    for (int i = 0; i <= 10; ++i) i32(e.Fensterfarben[static_cast<size_t>(i)]);

    text();  // the caption when the file was written
    i16(e.SkinNummer);
    i16(e.CaptureHochformat);
    i16(e.Listenschrift);
    e.Listenschrift = Listenschriftgroesse(e.Listenschrift);
    i16(e.Druckfix);
    tix::LeseberichtMelden(bericht, kWasDrinSteht, tix::LeseFolge::WerteErsetzt);
    m.melde(Aenderung::Einstellungen);
}

void SchreibEinstellungen(const TesterModel& m)
{
    const Einstellwerte& e = m.einst;
    const Fensterlage& f = m.fenster;
    auto q = [](const std::string& t) { return core::TextWriter::Quoted(t); };
    std::string caption = m.Caption;
    // The caption may hold a quote (a macro's path): without it the line stays one value.
    caption.erase(std::remove(caption.begin(), caption.end(), '"'), caption.end());
    core::TextWriter w(kEinstellDatei);
    w.line(q(e.ChartArtenA));
    w.line(q(e.ChartArtenB));
    w.line(core::Str(e.PfeileAnzeigen));
    w.line(core::Str(e.TageslinienAnzeigen));
    w.line(core::Str(e.TurboCharts));
    w.line(core::Str(e.Multitasking));
    w.line(q(m.drucker.Name));
    w.line(core::Str(m.drucker.Groesse));
    w.line(m.drucker.Fett != 0 ? "True" : "False");
    // Keeps the place of the line Einstellungen reads and drops; without it every later value
    // would move up by one.
    w.line(core::Str(int16_t{1}));
    w.line(core::Str(e.MindestgewinnGlobal));
    w.line(core::Str(e.StopsAlsText));
    w.line(core::Str(e.KompressionVerwenden));
    w.line(core::Str(e.DatumEinblenden));
    w.line(core::Str(f.Zustand));
    w.line(core::Str(f.Oben));
    w.line(core::Str(f.Links));
    w.line(core::Str(f.Hoehe));
    w.line(core::Str(f.Breite));
    w.line(core::Str(e.OffenePositionEinrechnen));
    w.line(core::Str(e.KeineCandlesticks));
    w.line(core::Str(e.MindesttradesGlobal));
    for (int i = 0; i <= 10; ++i) w.line(core::Str(e.Fensterfarben[static_cast<size_t>(i)]));
    w.line(q(caption));
    w.line(core::Str(e.SkinNummer));
    w.line(core::Str(e.CaptureHochformat));
    w.line(core::Str(e.Listenschrift));
    w.line(core::Str(e.Druckfix));
    core::Quiet([&] { w.commit(); });
}

// Numbers become text here, so the boxes can hold whatever the user types until it is taken back.
// A compression value of 2 also shows as on.
EinstellDialogWerte EinstellDialogFuellen(const TesterModel& m)
{
    const Einstellwerte& e = m.einst;
    EinstellDialogWerte w;
    w.fixMindestgewinn = m.MindestgewinnFix != 0 ? "Fixer Mindestgewinn bei diesem Wertpapier:" + core::Str(m.MindestgewinnFix) : "";
    w.pfeile = e.PfeileAnzeigen != 0;
    w.tageslinien = e.TageslinienAnzeigen != 0;
    w.turbo = e.TurboCharts != 0;
    w.keineCandles = e.KeineCandlesticks != 0;
    w.capture = e.CaptureHochformat != 0;
    w.datum = e.DatumEinblenden != 0;
    w.stopsText = e.StopsAlsText != 0;
    w.kompression = e.KompressionVerwenden != 0;
    w.offenePosition = e.OffenePositionEinrechnen != 0;
    w.multitasking = core::Str(e.Multitasking);
    w.mindestgewinn = core::Str(e.MindestgewinnGlobal);
    w.mindesttrades = core::Str(e.MindesttradesGlobal);
    w.listenschrift = core::Str(e.Listenschrift);
    w.druckfix = core::StrTrim(static_cast<int32_t>(e.Druckfix));
    // Seitenwahl stores what is switched off, the boxes what is calculated, hence the reversal: 1
    // gives lang false and kurz true.
    w.lang = (e.Seitenwahl & 1) == 0;
    w.kurz = (e.Seitenwahl & 2) == 0;
    return w;
}

// w.capture is not taken back here: ZeigeEinstell writes that setting at the click on its box.
void EinstellDialogUebernehmen(TesterModel& m, const EinstellDialogWerte& w, tix::Zahleingabe& zahlen)
{
    Einstellwerte& e = m.einst;
    // Each 16-bit setting through the guard: a refused text leaves the value in force.
    auto ganz = [&zahlen](const std::string& name, const std::string& t, int16_t alt) {
        // alt is a copy: feld overwrites it with a good number and leaves it at a refused one, so
        // the return value fits either case.
        zahlen.feld(name, t, core::zahlbereich::Int16, alt);
        return alt;
    };
    e.PfeileAnzeigen = w.pfeile ? 1 : 0;
    e.TageslinienAnzeigen = w.tageslinien ? 1 : 0;
    e.TurboCharts = w.turbo ? 1 : 0;
    e.KeineCandlesticks = w.keineCandles ? 1 : 0;
    e.DatumEinblenden = w.datum ? 1 : 0;
    e.StopsAlsText = w.stopsText ? 1 : 0;
    // A check box showing 2 greyed stays 2 unless the user clicked it.
    if (!(e.KompressionVerwenden == 2 && w.kompression)) e.KompressionVerwenden = w.kompression ? 1 : 0;
    e.OffenePositionEinrechnen = w.offenePosition ? 1 : 0;
    e.Multitasking = ganz("Faktor Multitasking (0=kein)", w.multitasking, e.Multitasking);
    if (e.Multitasking == 0 && m.HauptprogrammAktiv == 1) e.Multitasking = 1;
    zahlen.feld("Globaler Mindestgewinn für Listenausgabe", tix::KommaZuPunkt(w.mindestgewinn), core::zahlbereich::Kurs, e.MindestgewinnGlobal);
    e.MindesttradesGlobal = std::max<int16_t>(0, ganz("Globale Mindesttrades für Listenausgabe", w.mindesttrades, e.MindesttradesGlobal));
    // Long off gives 1, short off 2, both off 3.
    e.Seitenwahl = static_cast<int16_t>((w.lang ? 0 : 1) + (w.kurz ? 0 : 2));
    e.Listenschrift = std::max<int16_t>(6, ganz("Zeichengröße in Optimierungsliste (8=def)", w.listenschrift, e.Listenschrift));
    e.Druckfix = ganz("Druckerzeichensatz Bug korrigieren", w.druckfix, e.Druckfix);
    m.melde(Aenderung::Einstellungen);
}

}  // namespace trev

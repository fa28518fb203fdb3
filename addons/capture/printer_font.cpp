/*
 * Keeps one font for printouts in four globals and moves it between printer.ini, the printer
 * surface and the font dialog. Loading fills the globals, PrinterSetFont applies them to a
 * surface, and PrinterMerkFont copies a surface's font back into them. The dialog changes the
 * printer first and then remembers the result, but writing printer.ini is left to a separate
 * PrinterSaveFont call. The rest builds a chart window's title from the chart, security and
 * interval tables and prints it centred.
 */
#include "addons/capture/printer_font.h"

#include <QFontDialog>

#include "charts/chart_record.h"
#include "charts/windows/chart_timer.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/quote_records.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "platform/surface/printer_surface.h"

namespace tix {

std::string DruckFontName;
int16_t DruckFontGroesse = 0, DruckFontKursiv = 0, DruckFontFett = 0;

namespace {
std::string datei() { return Basispfad + "printer.ini"; }

}  // namespace

void PrinterLoadFont()
{
    // With no file the globals keep their present values; they are cleared only once there is
    // something to read.
    if (!DateiDa(datei())) return;
    // Four lines; what a shorter file leaves out, or a line that cannot be read, stays empty or 0.
    // A font's name of at most an edit field and three numbers, each with its line end; one value
    // a line, so a comma in a name stays in it and one in a number is that line's damage.
    core::Lesebericht l(datei(), 1026 + 3 * 32, core::Lesebericht::Einteilung::Zeilen);
    DruckFontName.clear();
    DruckFontGroesse = DruckFontKursiv = DruckFontFett = 0;
    // The pointers stand in the order of the lines PrinterSaveFont writes. The first number that
    // Zahl does not deliver ends the loop, so the values after it stay 0.
    if (l.Text(DruckFontName))
        for (int16_t* wert : {&DruckFontGroesse, &DruckFontKursiv, &DruckFontFett})
            if (!l.Zahl(*wert, core::zahlbereich::Int16)) break;
    LeseberichtMelden(l, "Druckerschrift", LeseFolge::WerteErsetzt);
}

void PrinterSaveFont()
{
    core::Quiet([] {
        core::TextWriter w(datei());
        w.line(DruckFontName);
        w.line(core::Str(DruckFontGroesse));
        w.line(core::Str(DruckFontKursiv));
        w.line(core::Str(DruckFontFett));
        w.commit();
    });
}

void PrinterSetFont(platform::surface::Surface& d)
{
    d.SetFontName(DruckFontName);
    d.SetFontSize(DruckFontGroesse);
    // Any value other than 0 switches the style on, not just the -1 that PrinterMerkFont stores.
    d.SetFontItalic(DruckFontKursiv != 0);
    d.SetFontBold(DruckFontFett != 0);
}

void PrinterSetFont()
{
    // DruckFlaeche is called inside the quiet step, so an error while getting the printer is
    // covered as well.
    core::Quiet([] { PrinterSetFont(DruckFlaeche()); });
}

void PrinterMerkFont(const platform::surface::Surface& d)
{
    const platform::surface::Font& f = d.GetFont();
    DruckFontName = f.name;
    // The size is kept as a whole number, so a fraction of a point does not survive being
    // remembered.
    DruckFontGroesse = core::CInt(f.size);
    DruckFontKursiv = f.italic ? -1 : 0;
    DruckFontFett = f.bold ? -1 : 0;
}

void PrinterFontWahl(int16_t fest)
{
    core::Quiet([fest] {
        platform::surface::Surface& d = DruckFlaeche();
        const platform::surface::Font& f = d.GetFont();
        // The dialog opens on the printer's current font, not on the remembered globals, which may
        // differ until PrinterSetFont has run.
        QFont vorgabe(QString::fromStdString(f.name));
        vorgabe.setPointSizeF(f.size);
        vorgabe.setBold(f.bold);
        vorgabe.setItalic(f.italic);
        bool ok = false;
        const QFont wahl = QFontDialog::getFont(&ok, vorgabe, nullptr, "Druckerzeichensätze",
                                                fest != 0 ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions{});
        if (!ok) return;  // the printer keeps its font
        d.SetFontName(wahl.family().toStdString());
        d.SetFontSize(wahl.pointSizeF());
        d.SetFontBold(wahl.bold());
        d.SetFontItalic(wahl.italic());
        // Reads the font back from the surface instead of from the dialog, so the globals hold
        // what the printer reports.
        PrinterMerkFont(d);
    });
}

std::string DruckTitel(int16_t n)
{
    // Window 0 is accepted as well as kChartFensterMax; other numbers give an empty title.
    if (n < 0 || n > kChartFensterMax) return "";
    const ChartSatz& c = ChartFenster[static_cast<size_t>(n)];
    std::string name;
    float minuten = 0;
    // A security index outside the table leaves the name blank and the minutes 0. The interval
    // table is checked separately because its size need not match WPTabelle.
    if (c.WP >= 0 && static_cast<size_t>(c.WP) < WPTabelle.size()) {
        name = WPTabelle[static_cast<size_t>(c.WP)].Bezeichnung;
        if (c.Intervall >= 1 && c.Intervall <= 3 && static_cast<size_t>(c.WP) < IntervallTabelle[static_cast<size_t>(c.Intervall)].size())
            minuten = IntervallTabelle[static_cast<size_t>(c.Intervall)][static_cast<size_t>(c.WP)].IntervallMinuten;
    }
    // For window 3 this joins "3:", the name filled up to 20 characters, " 5" with the blank Str
    // puts before a number that is not negative, and "-Min. ".
    return core::Trim(IStr(n)) + ":" + WPFeld(name, 20) + core::Str(minuten) + "-Min. ";
}

void ChartTitelDruck(platform::surface::Surface& form, int16_t n)
{
    const std::string titel = DruckTitel(n);
    form.SetForeColor(0);
    form.SetCurrentY(form.ScaleTop());
    form.Print("");
    // Set after the empty Print and right before the title, so the position applies to the title
    // itself. With left 0, width 400 and a text 100 wide it starts at 200 - 50 = 150.
    form.SetCurrentX(form.ScaleLeft() + form.ScaleWidth() / 2 - form.TextWidth(titel) / 2);
    form.Print(titel);
}

}  // namespace tix

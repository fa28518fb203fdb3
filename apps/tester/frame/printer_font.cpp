/*
 * Keeps a stored printer font beside the one in force and ends the tester's print jobs. Both fonts
 * live in the model: loading and saving work on the stored one, DruckerFontMerken and
 * DruckerFontSetzen copy between the two. Printed lines go to one installed output, and DruckEnde
 * ties both parts together by wrapping the end of a job in the two copies when the fix is on.
 */
#include "apps/tester/frame/printer_font.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "core/damaged_files.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

namespace trev {

namespace {
// Not owned: whoever installs an output must keep it alive or install null. While it is null,
// lines are dropped.
Druckausgabe* pf_ausgabe = nullptr;
}

void SetzeDruckausgabe(Druckausgabe* ausgabe) { pf_ausgabe = ausgabe; }
Druckausgabe* AktuelleDruckausgabe() { return pf_ausgabe; }

void DruckerFontLaden(TesterModel& m)
{
    // Existiert gives -1 for a file that is there; without one the stored font stays as it is.
    if (Existiert(kDruckerDatei) != -1) return;
    // A font name, its size and two switches, one a line.
    core::Lesebericht bericht(kDruckerDatei, 4 * 256);
    Druckerschrift& f = m.druckerFont;
    f = Druckerschrift{};
    bericht.Text(f.Name);
    bericht.Zahl(f.Groesse, core::zahlbereich::Int16);
    bericht.Zahl(f.Kursiv, core::zahlbereich::Int16);
    bericht.Zahl(f.Fett, core::zahlbereich::Int16);
    if (f.Groesse < 7) f.Groesse = 10;
    tix::LeseberichtMelden(bericht, "Druckerschrift des Testers", tix::LeseFolge::WerteErsetzt);
}

void DruckerFontSichern(const TesterModel& m)
{
    const Druckerschrift& f = m.druckerFont;
    core::TextWriter w(kDruckerDatei);
    w.line(core::TextWriter::Quoted(f.Name));
    // Whole sizes, halves to the even neighbour: 10.5 is written as 10, 11.5 as 12.
    w.line(core::Str(static_cast<int16_t>(core::RoundHalfEven(f.Groesse))));
    w.line(core::Str(f.Kursiv));
    w.line(core::Str(f.Fett));
    core::Quiet([&] { w.commit(); });
}

void DruckerFontMerken(TesterModel& m)
{
    m.druckerFont = m.drucker;
    m.druckerFont.Groesse = static_cast<float>(core::RoundHalfEven(m.drucker.Groesse));
}

void DruckerFontSetzen(TesterModel& m)
{
    // The printer takes a new size reliably only after a different one: 28 first, then the size.
    m.drucker.Name = m.druckerFont.Name;
    m.drucker.Groesse = 28;
    Warte(0.02f);
    m.drucker.Groesse = m.druckerFont.Groesse;
    m.drucker.Kursiv = m.druckerFont.Kursiv;
    m.drucker.Fett = m.druckerFont.Fett;
    Warte(0.02f);
}

void DruckEnde(TesterModel& m, int16_t fix)
{
    // Must come before ende(): the font to bring back is the one in force while the job still
    // runs.
    if (fix != 0) DruckerFontMerken(m);
    if (pf_ausgabe) pf_ausgabe->ende();
    if (fix != 0) DruckerFontSetzen(m);
}

void DruckeListe(TesterModel& m, const std::vector<std::string>& zeilen)
{
    if (pf_ausgabe) {
        for (const auto& z : zeilen) pf_ausgabe->zeile(z);
    }
    DruckEnde(m, m.einst.Druckfix);
}

}  // namespace trev

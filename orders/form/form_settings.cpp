#include "orders/form/form_settings.h"

#include "orders/form/form_values.h"

#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

namespace tix {

namespace {

std::string datei() { return Basispfad + "kelvaron.ini"; }
// Three texts (user, port, host) and three numbers, one a line.
constexpr std::size_t kKelvaronBytes = 3 * 1024 + 3 * 16;

}  // namespace

void LoadInit(KelvaronIni& ini)
{
    // A value the file cannot give keeps the one in force; a short file leaves the rest.
    core::Lesebericht l(datei(), kKelvaronBytes);
    for (std::string* t : {&ini.Text1, &ini.Text2, &ini.Text3}) l.Text(*t);
    l.Zahl(ini.Check4, core::zahlbereich::Int16);
    for (int32_t* z : {&ini.Links, &ini.Oben}) l.Zahl(*z, core::zahlbereich::Int32);
    LeseberichtMelden(l, "Einstellungen des Orderformulars", LeseFolge::WerteErsetzt);
}

void SaveInit(const KelvaronIni& ini)
{
    core::TextWriter w(datei());
    w.line(core::TextWriter::Quoted(ini.Text1));
    w.line(core::TextWriter::Quoted(ini.Text2));
    w.line(core::TextWriter::Quoted(ini.Text3));
    w.line(GanzFeld(ini.Check4));
    w.line(GanzFeld(ini.Links));
    w.line(GanzFeld(ini.Oben));
    w.commit();
}

}  // namespace tix

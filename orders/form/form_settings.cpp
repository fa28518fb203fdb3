#include "orders/form/form_settings.h"

#include "orders/form/form_values.h"

#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

namespace tix {

namespace {

std::string datei() { return Basispfad + "kelvaron.ini"; }

}  // namespace

void LoadInit(KelvaronIni& ini)
{
    core::TextReader r(datei());
    if (!r.ok()) return;
    for (std::string* t : {&ini.Text1, &ini.Text2, &ini.Text3})
        if (auto f = r.field()) *t = *f;
    if (auto f = r.field()) core::IgnoreErrors([&] { ini.Check4 = core::CInt(core::Val(*f)); });
    for (int32_t* z : {&ini.Links, &ini.Oben})
        if (auto f = r.field()) core::IgnoreErrors([&] { *z = core::CLng(core::Val(*f)); });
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

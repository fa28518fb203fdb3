// The reader account every one of the program's line files is read through: numbers of each
// range, texts and whole lines in both divisions, and what it reports of them.
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

void lies(const std::string& pfad, core::Lesebericht::Einteilung e)
{
    core::Lesebericht l(pfad, 1 << 20, e);
    const core::Zahlbereich* bereiche[] = {&core::zahlbereich::Kurs, &core::zahlbereich::Int16, &core::zahlbereich::Int32,
                                           &core::zahlbereich::Datum, &core::zahlbereich::Single};
    for (int i = 0; i < 4096; ++i) {
        int16_t k = 0;
        int32_t g = 0;
        float f = 0;
        double d = 0;
        std::string t;
        bool weiter = false;
        switch (i % 7) {
        case 0: weiter = l.Zahl(k, core::zahlbereich::Int16); break;
        case 1: weiter = l.Zahl(g, *bereiche[i % 5]); break;
        case 2: weiter = l.Zahl(f, core::zahlbereich::Single); break;
        case 3: weiter = l.Zahl(d, *bereiche[(i / 7) % 5]); break;
        case 4: weiter = l.Text(t); break;
        case 5: weiter = l.Zeile(t); if (weiter) (void)l.Wert(t, core::zahlbereich::Kurs), (void)core::Lesebericht::Bits(t); break;
        default: weiter = l.Zahl(d, core::zahlbereich::Double); break;
        }
        if (!weiter) break;
    }
    (void)l.Befund();
    (void)l.Beschaedigt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string pfad = vxfuzz::AlsDatei("liste.dat", data, size);
    lies(pfad, core::Lesebericht::Einteilung::Felder);
    lies(pfad, core::Lesebericht::Einteilung::Zeilen);
    return 0;
}

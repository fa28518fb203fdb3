// The tester's quote files (bar files, tick files of the three record lengths, LKO and ASCII
// files) as the tester loads them; the first byte picks the kind, the rest is the file.
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/quote_loading.h"
#include "core/input_boxes.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    static const char* namen[] = {"DAX.X1", "DAX.TIC", "DAX.T5", "DAX.B5", "DAX.ASC", "DAX.LKO", "DAX.KOM", "DAX.Y2"};
    const char* name = namen[data[0] % 8];
    vxfuzz::Ordner();
    trev::SetMeldungHook([](const std::string&) {});
    tix::SetEingabeHook([](const std::string&, const std::string&, const std::string& vorgabe) { return vorgabe; });
    vxfuzz::AlsDatei(name, data + 1, size - 1);
    trev::TesterModel m;
    m.Kommission = 1;
    m.AktSystem.Feldbuchstaben = "CHLVMBA";
    try {
        trev::LadeKursdatei(m, name);
    } catch (const std::exception&) {
        // A refused file raises the program's run-time error, which the tester's caller reports.
    }
    return 0;
}

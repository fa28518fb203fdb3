// vx_ringpruefung <Programmordner> [--alle] [--balken <Datei>]: checks every bar and tick ring of
// the program folder's securities (see ring_check.h) and lists what it found, the first 30
// faults or with --alle every one; --balken writes each closed bar compared, one a line
// (security;ring;T for a day bar, else M;start;end;g right, f missing, x wrong), for the table
// of the restart rounds. Exit code 1 when any bar or tick is wrong or a closed bar is missing.
#include "tools/ringcheck/ring_check.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool alle = false;
    std::string ordner, balken;
    bool aufruf = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--alle") alle = true;
        else if (a == "--balken" && i + 1 < argc) balken = argv[++i];
        else if (ordner.empty() && a.rfind("--", 0) != 0) ordner = a;
        else aufruf = false;
    }
    if (!aufruf || ordner.empty()) {
        std::fprintf(stderr, "Aufruf: vx_ringpruefung <Programmordner> [--alle] [--balken <Datei>]\n");
        return 2;
    }
    const tix::RingBefund b = tix::PruefeRinge(ordner);
    std::printf("%d Wertpapiere: %lld Balken und %lld Ticks geprüft, %zu Fehler (%d Tickzeiger hinter dem Ring)\n",
                b.wertpapiere, static_cast<long long>(b.balken), static_cast<long long>(b.ticks), b.fehler.size(),
                b.zeigerZurueck);
    if (b.zurueckInDerZeit > 0)
        std::printf("%lld Ticks älter als der Tick davor (eine Uhr zurückgestellt, ein später Handel): kein Fehler\n",
                    static_cast<long long>(b.zurueckInDerZeit));
    std::printf("%lld geschlossene Balken mit ihren Ticks verglichen: %lld fehlen, %lld falsch\n",
                static_cast<long long>(b.verglichen + b.fehlend), static_cast<long long>(b.fehlend),
                static_cast<long long>(b.falsch));
    for (std::size_t i = 0; i < b.fehler.size() && (alle || i < 30); ++i) std::printf("  %s\n", b.fehler[i].c_str());
    if (!balken.empty()) {
        const int e = core::Quiet([&] {
            core::TextWriter w(balken);
            for (const auto& x : b.geprueft)
                w.line(x.wertpapier + ";" + std::to_string(x.ring) + ";" + (x.tag ? "T" : "M") + ";" +
                       core::StrTrim(x.von) + ";" + core::StrTrim(x.ende) + ";" + x.urteil);
            w.commit();
        });
        if (e != 0) {
            std::fprintf(stderr, "Die Balkenliste %s ließ sich nicht schreiben.\n", balken.c_str());
            return 2;
        }
    }
    return b.fehler.empty() ? 0 : 1;
}

// vx_ringpruefung <Programmordner> [--alle]: checks every bar and tick ring of the program
// folder's securities (see ring_check.h) and lists what it found, the first 30 faults or with
// --alle every one; exit code 1 when any bar or tick is wrong or a closed bar is missing.
#include "tools/ringcheck/ring_check.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool alle = argc == 3 && std::string(argv[2]) == "--alle";
    if (argc != 2 && !alle) {
        std::fprintf(stderr, "Aufruf: vx_ringpruefung <Programmordner> [--alle]\n");
        return 2;
    }
    const tix::RingBefund b = tix::PruefeRinge(argv[1]);
    std::printf("%d Wertpapiere: %lld Balken und %lld Ticks geprüft, %zu Fehler (%d Tickzeiger hinter dem Ring)\n",
                b.wertpapiere, static_cast<long long>(b.balken), static_cast<long long>(b.ticks), b.fehler.size(),
                b.zeigerZurueck);
    std::printf("%lld geschlossene Balken mit ihren Ticks verglichen: %lld fehlen, %lld falsch\n",
                static_cast<long long>(b.verglichen + b.fehlend), static_cast<long long>(b.fehlend),
                static_cast<long long>(b.falsch));
    for (std::size_t i = 0; i < b.fehler.size() && (alle || i < 30); ++i) std::printf("  %s\n", b.fehler[i].c_str());
    return b.fehler.empty() ? 0 : 1;
}

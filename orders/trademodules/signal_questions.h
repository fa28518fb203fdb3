// The question window's logic for signals of sources in mode MAN: the oldest waiting signal of
// SignalQueue is asked, the answer passes it on (also as a test) or drops it, and the queue
// moves up.
#pragma once
#include "orders/engine/signal_channel.h"

#include <functional>
#include <string>

namespace tix {

class SignalFragen {
public:
    // What the window shows for the current question; leer when the queue is empty (the window
    // closes).
    struct Frage {
        bool leer = true;
        std::string caption;
        std::string text;
        bool alleNeinSichtbar = false;
    };
    Frage Queue();
    enum class Antwort { Ja = 1, Nein = 2, Test = 3 };
    void Beantworte(Antwort a);
    // "Alle Fragen NEIN bist auf die letzte ...": the newest signal stays.
    void AlleNein();
    const Signalsatz& AktuelleFrage() const { return aktuelle_; }

    // The order form's signal list; its second stage (default Trader.process_GLSv2) and whether
    // it is loaded (default: opened and there).
    std::function<void(const std::string&)> Slist1;
    std::function<void()> ProcessGLSv2;
    std::function<bool()> OrderModulGeladen;

private:
    Signalsatz aktuelle_;
};

}  // namespace tix

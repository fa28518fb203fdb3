/*
 * Asks about waiting signals one at a time, taking them from slot 1 of the shared SignalQueue.
 * Queue() copies that signal and builds the question, so it must run before Beantworte(), which
 * logs the copy but hands on the queue's own entry through SignalKopie.
 */
#include "orders/trademodules/signal_questions.h"

#include "orders/engine/order_form_calls.h"
#include "orders/engine/trader.h"

#include "core/date_texts.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"

namespace tix {

SignalFragen::Frage SignalFragen::Queue()
{
    Frage f;
    if (SignalQueueAnzahl <= 0 || SignalQueue.size() < 2) return f;
    f.leer = false;
    f.caption = SignalQueueAnzahl == 1 ? "Frage" : "Frage 1 von" + core::Str(SignalQueueAnzahl);
    f.alleNeinSichtbar = SignalQueueAnzahl > 1;
    aktuelle_ = SignalQueue[1];
    std::string quelle;
    static const char* const namen[] = {"", "von Chart", "von Dododeru", "von Trigger", "von VUDI"};
    if (aktuelle_.SignalQuelle >= 1 && aktuelle_.SignalQuelle <= 4)
        quelle = namen[aktuelle_.SignalQuelle] + core::Str(int32_t{aktuelle_.SignalQuellNr});
    f.text = "Soll das Signal " + quelle + "\r\nverarbeitet werden?\r\n" + aktuelle_.Signaltext;
    return f;
}

void SignalFragen::Beantworte(Antwort a)
{
    if (SignalQueueAnzahl <= 0) return;
    const std::string zeit = ZeitHMS(core::clock::Now());
    static const char* const worte[] = {"", " OK ", " NB ", " TEST "};
    if (Slist1) Slist1(zeit + worte[static_cast<int>(a)] + aktuelle_.SignalZiel + " " + aktuelle_.Signaltext);
    if (a != Antwort::Nein) {
        // A test is the same signal with ;D=1 at its end; Slist1 has already had the text without
        // it.
        if (a == Antwort::Test) SignalQueue[1].Signaltext += ";D=1";
        SignalKopie = SignalQueue[1];
        const bool geladen =
            OrderModulGeladen ? OrderModulGeladen() : OrderModulGeoeffnet != 0 && TraderInstanz() != nullptr;
        if (geladen) {
            if (ProcessGLSv2) ProcessGLSv2();
            else if (Trader* t = TraderInstanz()) t->process_GLSv2();
        }
    }
    // The queue moves up whatever the answer was, even when no order form took the signal. With 3
    // waiting, slots 2 and 3 go to 1 and 2.
    for (int i = 1; i < SignalQueueAnzahl; ++i) SignalQueue[static_cast<size_t>(i)] = SignalQueue[static_cast<size_t>(i) + 1];
    --SignalQueueAnzahl;
}

void SignalFragen::AlleNein()
{
    do {
        // Refreshes the copy, so that each dropped signal is logged with its own text.
        Queue();
        Beantworte(Antwort::Nein);
    } while (SignalQueueAnzahl > 1);
}

}  // namespace tix

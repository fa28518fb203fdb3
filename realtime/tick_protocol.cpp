/*
 * Switches the tick protocol on and off and turns stored ticks into semicolon-separated lines for
 * the protocol file, the program log or both. The switch sets TickprotDatei, which the line writer
 * tests on each call, and clears LetzterProtTicker, by which the writer decides whether a trade
 * line must name its ticker. The file is opened anew for each data line, so no handle is held
 * between ticks.
 */
#include "realtime/tick_protocol.h"

#include "core/date_texts.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

std::string LetzterProtTicker;
int16_t TickprotGehakt = 0;

namespace tick_hooks {
std::function<void(bool)> TickprotHaken;
}  // namespace tick_hooks

namespace {

std::string tp_pfad() { return Basispfad + "protokol.txt"; }

void tp_haken(bool gehakt)
{
    // Set before the hook runs, so the state holds even when no window has installed one.
    TickprotGehakt = gehakt ? 1 : 0;
    if (tick_hooks::TickprotHaken) core::Step("tickprotokoll_schalten ", [&] { tick_hooks::TickprotHaken(gehakt); });
}

// Each line goes to the disk at once, so an open protocol never loses its lines.
void tp_anhaengen(const std::string& zeile)
{
    core::TextWriter w(tp_pfad(), true);
    w.line(zeile);
    w.commit();
}

std::string tp_hhmmss() { return OhneTrenner(ZeitHMS(core::clock::Now())); }

}  // namespace

void tickprot::tickprotokoll_schalten()
{
    const auto schritt = [](const std::function<void()>& fn) { core::Step("tickprotokoll_schalten ", fn); };
    if (TickprotGehakt) {
        tp_haken(false);
        TickprotDatei = 0;
    } else {
        tp_haken(true);
        // Stays 0 until the start line is committed, which is how the check after the step
        // recognises a failure.
        TickprotDatei = 0;
        schritt([] {
            core::TextWriter w(tp_pfad(), true);
            if (!core::fs::Exists(tp_pfad())) {
                w.line("QV-ZENT-EXPORTDATEI SDTVC");
                w.line("MIN=0");
            }
            w.line("START;" + DatumTTMMJJ() + ";0;0");
            w.commit();
            TickprotDatei = 1;
        });
        // A protocol that could not be opened must not look open.
        if (TickprotDatei == 0) tp_haken(false);
    }
    // Makes the first trade line after a switch carry its ticker again.
    LetzterProtTicker.clear();
}

void tickprot_zeilen(int16_t s, float volumen, float preis, bool ohneUmsatz)
{
    // Per tick: nothing is built while neither the protocol file nor the log wants the line.
    if (TickprotDatei <= 0 && !TickprotAn) return;
    const auto su = static_cast<size_t>(s);
    // Leaves before LetzterProtTicker is touched, so a skipped security does not affect the next
    // line's ticker.
    if (su < DoppelWP.size() && DoppelWP[su] != 0) return;
    const std::string ticker = su < WPTicker.size() ? WPTicker[su] : std::string();
    const float gvol = su < KurszeilenTabelle.size() ? KurszeilenTabelle[su].GVol : 0.0f;
    const std::string zeit = tp_hhmmss();
    std::string d = ohneUmsatz ? std::string() : ";" + core::StrTrim(gvol);
    // A zero day volume drops the field with its separator, so the line then ends with the price.
    if (d == ";0") d.clear();
    const float v = ohneUmsatz ? 1.0f : volumen;
    if (TickprotDatei > 0) {
        std::string kopf;
        if (ohneUmsatz) {
            kopf = ticker;
        } else if (ticker != LetzterProtTicker) {
            LetzterProtTicker = ticker;
            kopf = ticker;
        }
        // With ticker ABC, volume 200, price 10 and day volume 5000 this gives
        // ABC;;time;200;10;5000, and the next trade of ABC starts with ;;time.
        const std::string zeile = kopf + ";;" + zeit + ";" + core::StrTrim(v) + ";" + core::StrTrim(preis) + d;
        core::Step("tickprot ", [&] { tp_anhaengen(zeile); });
    }
    // Independent of the file: the log line names the ticker every time.
    if (TickprotAn) Padd(ticker + ";" + zeit + ";" + core::Str(v) + ";" + core::Str(preis) + d);
}

void RegistriereTickprotokoll() { tix::tickprotokoll_schalten = [] { tickprot::tickprotokoll_schalten(); }; }

// Sets the check state directly, so the window's hook is not called.
void ResetTickprotokoll()
{
    LetzterProtTicker.clear();
    TickprotGehakt = 0;
    TickprotDatei = 0;
    tick_hooks::TickprotHaken = nullptr;
}

}  // namespace tix

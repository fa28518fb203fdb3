/*
 * Writes one text line for each security that has a non-blank BisTicker, walking the securities
 * table from entry 1, and hands the path back to the caller.
 */
#include "services/bistenfo.h"

#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

// Pads before converting: an umlaut is one byte in the code page but two in UTF-8, so the width
// counts characters.
std::string bfFest(const std::string& text, std::size_t n) { return core::Cp1252ToUtf8(core::FixedField(text, n)); }

}  // namespace

std::string bistenfo_schreiben()
{
    const std::string pfad = Basispfad + "bistenfo.vgl";
    core::TextWriter w(pfad);
    for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<std::size_t>(s) < WPTabelle.size(); ++s) {
        const WPSatz& p = WPTabelle[static_cast<std::size_t>(s)];
        const std::string bis = core::RTrim(p.BisTicker);
        // Only the test trims both sides; leading blanks stay in the written key.
        if (core::Trim(bis).empty()) continue;
        w.line(bis + "=" + bfFest(p.TenforeTicker, 8) + "/" + core::Str(p.TenforeKurstyp) + " '" + bfFest(p.Ticker, 24));
    }
    w.commit();
    return pfad;
}

}  // namespace tix

/*
 * Saves a trading module's parameters, trade state and window values as a text file and reads them
 * back in the same order. LoadInit puts the settings straight into the engine but hands the trade
 * state back separately; VortagPruefen then copies it into the engine only if its time stamp is
 * recent enough. The remaining functions step through the cycle of mode captions and translate a
 * caption into its number or colour. LoadInit uses that same cycle to reach the saved mode.
 */
#include "orders/trademodules/module_settings.h"

#include "orders/trademodules/trade_module_engine.h"

#include "orders/engine/signal_channel.h"

#include "core/damaged_files.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <cmath>
#include <type_traits>

namespace tix {

namespace {

// Red is the lowest byte: rgb(255, 128, 128) is 255 + 128 * 256 + 128 * 65536 = 8421631.
int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

std::string quotedZahl(double v) { return core::form::Q(core::Str(v)); }
std::string quotedZahl(int32_t v) { return core::form::Q(core::Str(v)); }

}  // namespace

// The folder must already end in a separator, since none is added: "C:\X\" and 3 give
// "C:\X\TModul3.ini".
std::string TModulDatei(const std::string& ordner, int16_t nr)
{
    return ordner + "TModul" + core::StrTrim(static_cast<int32_t>(nr)) + ".ini";
}

// The file has no keys, so a value is known only by its place; the order here must match the reads
// in LoadInit.
void SaveInit(const TradeModulEngine& m, const TradeModulFensterwerte& w, const std::string& datei, double jetzt)
{
    core::TextWriter f(datei);
    f.line(core::form::Q(m.p.TradeIdAusgang));
    // Parameters go bare as typed; one holding a comma would shift every later value, so it is
    // quoted (the reader takes both).
    for (const auto& t : m.p.WLText2)
        f.line(t.find_first_of(",\"") == std::string::npos ? t : core::form::Q(t));
    f.line(quotedZahl(int32_t{m.p.Stopsystem}));
    f.line(quotedZahl(int32_t{m.p.TrailAn}));
    f.line(quotedZahl(int32_t{m.p.GewinnAn}));
    f.line(quotedZahl(int32_t{m.p.Drehen ? 1 : 0}));
    f.line(quotedZahl(int32_t{m.p.Overnight ? 1 : 0}));
    // The time of saving goes in with the trade state; VortagPruefen later judges the age of the
    // state by it.
    f.line(quotedZahl(jetzt));
    f.line(quotedZahl(static_cast<double>(m.Einstand)));
    f.line(quotedZahl(int32_t{m.Position}));
    f.line(core::form::Q(m.WertpapierBox));
    f.line(core::form::Q(w.modus));
    f.line(core::Str(m.Stop));
    f.line(core::Str(m.Ziel));
    f.line(core::Str(w.links));
    f.line(core::Str(w.oben));
    f.line(core::Str(int32_t{m.SchwelleErreicht}));
    f.line(core::Str(m.Schwelle));
    f.commit();
}

// Returns nullopt, with engine and window values untouched, when the file can't be read. Otherwise
// the caller gets the trade state and has to pass it to VortagPruefen for it to take effect.
std::optional<TradeModulVortag> LoadInit(TradeModulEngine& m, TradeModulFensterwerte& w, const std::string& datei,
                                         const std::function<int16_t(const std::string&)>& findeTicker)
{
    // The module's id, its parameter texts, the security and the mode, each at most an edit
    // field, and fourteen numbers, one a line.
    core::Lesebericht r(datei, (3 + m.p.WLText2.size()) * 1026 + 14 * 32);
    if (!r.Leser().ok()) {
        LeseberichtMelden(r, "Einstellungen des Handelsmoduls", LeseFolge::WerteErsetzt);
        return std::nullopt;
    }
    TradeModulVortag v;
    // A short file leaves the remaining values as they are; so does a value no field can hold.
    const auto feld = [&](std::string& ziel) { return r.Text(ziel) && r.Genommen(); };
    // The target's type picks the permitted range. The result is true only if a value was read and
    // accepted, so callers can tell a stored 0 from a missing one.
    const auto zahl = [&](auto& ziel) {
        using T = std::remove_reference_t<decltype(ziel)>;
        const core::Zahlbereich bereich = std::is_same_v<T, double>    ? core::zahlbereich::Datum
                                          : std::is_same_v<T, float>   ? core::zahlbereich::Kurs
                                          : std::is_same_v<T, int16_t> ? core::zahlbereich::Int16
                                                                       : core::zahlbereich::Int32;
        return r.Zahl(ziel, bereich) && r.Genommen();
    };
    std::string t;
    feld(m.p.TradeIdAusgang);
    for (auto& p : m.p.WLText2) feld(p);
    int16_t x = 0;
    // Only 0, 1 and 2 are accepted; another number leaves the current stop system in place.
    if (zahl(x) && x >= 0 && x <= 2) m.p.Stopsystem = x;
    if (zahl(x)) m.p.TrailAn = x != 0;
    if (zahl(x)) m.p.GewinnAn = x != 0;
    if (zahl(x)) m.p.Drehen = x != 0;
    if (zahl(x)) m.p.Overnight = x != 0;
    zahl(v.zeit);
    // Entry and position stay in the saved state: only the previous-day check may restore them,
    // and a state that is too old must leave the module as it is.
    zahl(v.einstand);
    zahl(v.position);
    if (feld(t)) {
        const auto gleich = t.find('=');
        const std::string ticker = gleich == std::string::npos ? std::string() : t.substr(gleich + 1);
        // Only the ticker after '=' counts: for "12=ABC" the 12 is ignored and ABC is looked up
        // again, so the box shows the number valid now. Without a match the box is emptied.
        const int16_t nr = findeTicker && !ticker.empty() ? findeTicker(ticker) : int16_t{0};
        if (nr > 0) {
            m.WPNr = nr;
            m.WertpapierBox = core::Str(int32_t{nr}) + "=" + ticker;
        } else {
            m.WertpapierBox.clear();
        }
    }
    if (feld(t)) {
        // The button is clicked until it shows the saved caption, at most one full cycle.
        const std::string vorher = w.modus;
        // From "AUS" to a saved "TEST" takes three steps. An unknown saved caption ends back at
        // the starting one after four. The limit of 5 matters when the start itself is unknown,
        // because the steps then stay at "" and never return to it.
        for (int i = 0; i < 5 && w.modus != t; ++i) {
            w.modus = NaechsterModus(w.modus).caption;
            if (w.modus == vorher) break;
        }
        // The number comes from the caption actually reached, not from the file's text, so button
        // and table agree. The range test protects the table index.
        if (m.Nr >= 0 && m.Nr <= 50) Signalmodus[5][m.Nr] = ModusNummer(w.modus);
    }
    zahl(v.stop);
    zahl(v.ziel);
    int32_t pos = 0;
    // A 0 leaves the window where it is, and so does a missing value, because zahl is tested
    // before pos.
    if (zahl(pos) && pos != 0) w.links = pos;
    if (zahl(pos) && pos != 0) w.oben = pos;
    zahl(v.schwelleErreicht);
    zahl(v.schwelle);
    // Without a position there is no threshold that could have been reached, so a flag left in the
    // file is dropped.
    if (v.position == 0) v.schwelleErreicht = 0;
    LeseberichtMelden(r, "Einstellungen des Handelsmoduls", LeseFolge::WerteErsetzt);
    return v;
}

bool VortagAktuell(double gespeichert, double jetzt)
{
    // Only whole days count: 100.9 and 101.1 are one day apart, although just a few hours lie
    // between them. fabs also accepts a stamp one day ahead.
    const double tage = std::fabs(std::floor(jetzt) - std::floor(gespeichert));
    if (tage <= 1) return true;
    // With Sunday as day 1, 6 is Friday and 2 is Monday, so a state saved on Friday is still
    // accepted on Monday.
    return core::Weekday(gespeichert) == 6 && core::Weekday(jetzt) == 2;
}

// A time stamp of 0 means there is no saved state. In that case and for a state that is too old
// the engine's fields stay unchanged; otherwise all six are replaced together.
VortagErgebnis VortagPruefen(TradeModulEngine& m, const TradeModulVortag& v, double jetzt)
{
    if (v.zeit == 0) return VortagErgebnis::Nichts;
    if (m.Log) m.Log("Kontrolle Vortagseinstellungen");
    if (!VortagAktuell(v.zeit, jetzt)) return VortagErgebnis::ZuAlt;
    m.Position = v.position;
    m.Einstand = v.einstand;
    m.Stop = v.stop;
    m.Schwelle = v.schwelle;
    m.SchwelleErreicht = v.schwelleErreicht;
    m.Ziel = v.ziel;
    if (m.Log)
        m.Log(std::string("Initialisiere Kelvaron auf ") +
              (v.position == 1 ? "LONG" : v.position == -1 ? "SHORT" : "keine Position"));
    // Called after the fields are set, so that the display can pick up the restored values.
    if (m.Anzeigen) m.Anzeigen();
    return VortagErgebnis::Wiederhergestellt;
}

// Each step gives the next caption with its colour and number. An unknown caption gives "", and ""
// gives "" again, so the cycle can't be re-entered from there.
ModusSchritt NaechsterModus(const std::string& c)
{
    if (c == "AUS") return {"MAN", rgb(192, 192, 255), 1};
    if (c == "MAN") return {"AUTO", rgb(0, 255, 0), 2};
    if (c == "AUTO") return {"TEST", rgb(255, 192, 128), 3};
    if (c == "TEST") return {"AUS", rgb(255, 128, 128), 0};
    return {"", 0, 0};
}

// Uses the numbers of NaechsterModus; "AUS" and unknown captions both give 0.
int16_t ModusNummer(const std::string& c)
{
    if (c == "MAN") return 1;
    if (c == "AUTO") return 2;
    if (c == "TEST") return 3;
    return 0;
}

// The colours must stay equal to those in NaechsterModus, or a mode would look different depending
// on how its colour was obtained. An unknown caption gives 0, black.
int32_t ModusFarbe(const std::string& c)
{
    if (c == "AUS") return rgb(255, 128, 128);
    if (c == "MAN") return rgb(192, 192, 255);
    if (c == "AUTO") return rgb(0, 255, 0);
    if (c == "TEST") return rgb(255, 192, 128);
    return 0;
}

}  // namespace tix

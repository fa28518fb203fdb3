/*
 * Keeps one settings record and one placement per window in two global arrays, moves both to and
 * from a line-based text file, and edits the records through an object that holds control values.
 * Writer and reader walk the same fixed line layout, so a change to one needs the same change to
 * the other. In the settings object Laden comes first, Combo1Wahl stores the old record before it
 * shows the next, and Fertig passes the modes on to the open windows. The mode lives in the shared
 * Signalmodus table, not in the record.
 */
#include "orders/trademodules/dododeru_auto.h"

#include "orders/engine/signal_channel.h"

#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/text_helpers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <algorithm>
#include <optional>

namespace tix {

namespace {

// Red sits in the lowest byte and blue in the third, so autoRgb(0, 255, 0) is 65280.
int32_t autoRgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Element 0 keeps an empty TradeID; 1..5 get "WAVE1" to "WAVE5", the same text the reader puts in
// for an empty line.
std::array<DododeruAutoSatz, 6> vorgaben()
{
    std::array<DododeruAutoSatz, 6> a{};
    for (int16_t i = 1; i <= 5; ++i) a[static_cast<size_t>(i)].TradeID = "WAVE" + core::StrTrim(int32_t{i});
    return a;
}

// The signal mode element of Dododeru window n.
int16_t* modusElement(int16_t n)
{
    // The index is checked before the table is touched. On nullptr the readers below assume mode 0
    // and ModusKlick writes nothing.
    if (n < 1 || n > 50) return nullptr;
    return &Signalmodus[2][n];
}

struct ModusZeile {
    const char* caption;
    int32_t farbe;
};
// The settings window's mode button by mode 0..3: TEST has the colour of AUS here.
ModusZeile modusZeile(int16_t modus)
{
    switch (modus) {
    case 1: return {"MAN", autoRgb(192, 192, 255)};
    case 2: return {"AUTO", autoRgb(0, 255, 0)};
    case 3: return {"TEST", autoRgb(255, 128, 128)};
    default: return {"AUS", autoRgb(255, 128, 128)};
    }
}

// A 16-bit value of the file; a number outside the range fails like the program's other reads.

}  // namespace

std::array<DododeruAutoSatz, 6> DododeruAuto = vorgaben();
int16_t WaveAutoNr = 1;
std::array<std::array<int32_t, 4>, 6> WavestPlatz{};

namespace wave_auto_hooks {
// Calling an empty std::function throws, so each use below tests its hook first; with no hook set,
// the file and the records still work.
std::function<bool(int16_t)> DododeruOffen;
std::function<void(int16_t, const std::string&, int32_t)> AutoKnoepfe;
std::function<std::array<int32_t, 4>(int16_t)> PlatzLesen;
std::function<void(int16_t, const std::array<int32_t, 4>&)> PlatzSetzen;
}  // namespace wave_auto_hooks

namespace {
// Without the hook a window counts as closed, so its placement comes from WavestPlatz alone.
bool offen(int16_t n) { return wave_auto_hooks::DododeruOffen && wave_auto_hooks::DododeruOffen(n); }
}  // namespace

void SchreibWavestFenster(int16_t)
{
    core::IgnoreErrors([] {
        core::TextWriter w(Basispfad + "wavest1.dat");
        for (int16_t i = 1; i <= 5; ++i) {
            auto& p = WavestPlatz[static_cast<size_t>(i)];
            // The inner guard keeps a failing hook from ending the whole write: p then still holds
            // its last known placement, and that is what gets written.
            if (offen(i) && wave_auto_hooks::PlatzLesen) core::IgnoreErrors([&] { p = wave_auto_hooks::PlatzLesen(i); });
            for (int32_t v : p) w.line(core::form::N(v));
            // The reader skips exactly six lines here; one more or less would shift every value
            // after it.
            for (int k = 0; k < 6; ++k) w.line("");
        }
        for (int16_t i = 1; i <= 5; ++i) {
            const DododeruAutoSatz& a = DododeruAuto[static_cast<size_t>(i)];
            w.line(core::form::N(a.Reserve1));
            w.line(core::form::N(a.AbSignal));
            w.line(core::form::N(a.Autostop));
            w.line(core::form::T(a.Reserve2));
            w.line(core::form::T(a.TradeID));
            w.line(core::form::N(a.BisSignal));
            w.line("");
        }
        // Reached only if no line above failed, since an error leaves the lambda before the
        // commit.
        w.commit();
    });
}

void LiesWavestFenster(int16_t)
{
    const std::string datei = Basispfad + "wavest1.dat";
    // A missing file is a normal case: records and placements stay as they are and nothing is
    // reported.
    if (!core::fs::Exists(datei)) return;
    // Five placements of four numbers and six reserved lines, then five blocks of four numbers
    // and three texts; a number at most 32 characters, a text at most an edit field.
    core::Lesebericht l(datei, 5 * (4 * 32 + 6 * 1026) + 5 * (4 * 32 + 3 * 1026), core::Lesebericht::Einteilung::Zeilen);
    if (!l.Leser().ok()) {
        LeseberichtMelden(l, "Dododeru-Automatik", LeseFolge::WerteErsetzt);
        return;
    }
    // One value a line. A file that ends early leaves the fields of its missing lines as they
    // were; a value no field can hold leaves its field too, and the file is named once.
    bool ende = false;
    const auto zahl = [&](auto& feld) {
        if (ende) return;
        // sizeof on a reference gives the size of the field behind it, so int16_t fields are
        // checked against the 16-bit range and int32_t fields against the 32-bit one.
        if constexpr (sizeof(feld) == 2) ende = !l.Zahl(feld, core::zahlbereich::Int16);
        else ende = !l.Zahl(feld, core::zahlbereich::Int32);
    };
    // A text is its whole line: a comma in a TradeID must not push every later value on.
    const auto text = [&](std::string* feld) {
        if (ende) return;
        std::string z;
        ende = !l.Zeile(z);
        // A null target still uses up its line, which is how the reserved lines are passed over.
        if (feld && l.Genommen()) *feld = z;
    };
    for (int16_t i = 1; i <= 5 && !ende; ++i) {
        // Starting from the known placement means a number missing from the file keeps its old
        // value instead of becoming 0.
        std::array<int32_t, 4> p = WavestPlatz[static_cast<size_t>(i)];
        for (int32_t& v : p) zahl(v);
        for (int k = 0; k < 6; ++k) text(nullptr);
        WavestPlatz[static_cast<size_t>(i)] = p;
        if (offen(i) && wave_auto_hooks::PlatzSetzen) core::IgnoreErrors([&] { wave_auto_hooks::PlatzSetzen(i, p); });
    }
    for (int16_t i = 1; i <= 5 && !ende; ++i) {
        DododeruAutoSatz& a = DododeruAuto[static_cast<size_t>(i)];
        zahl(a.Reserve1);
        zahl(a.AbSignal);
        zahl(a.Autostop);
        text(&a.Reserve2);
        text(&a.TradeID);
        zahl(a.BisSignal);
        text(nullptr);
        // These replacements also run for the block in which the file ended, because ende is
        // tested only between blocks. An empty BisSignal line read as 0 thus becomes 30.
        if (a.AbSignal == 0) a.AbSignal = 1;
        if (a.TradeID.empty()) a.TradeID = "WAVE" + core::StrTrim(int32_t{i});
        if (a.BisSignal < 1) a.BisSignal = 30;
    }
    LeseberichtMelden(l, "Dododeru-Automatik", LeseFolge::WerteErsetzt);
}

// ---- the settings window's logic

std::string WaveAutoEditLogik::Combo1Text(int pos) { return "Dododeru " + core::StrTrim(int32_t{pos + 1}); }
std::string WaveAutoEditLogik::Combo2Text(int pos) { return core::StrTrim(int32_t{pos + 1}) + ".Signal"; }
std::string WaveAutoEditLogik::Combo3Text(int pos)
{
    // Position 20 is the 21st entry, one past "20.Signal" at position 19.
    if (pos >= 20) return "Alle Signale";
    return core::StrTrim(int32_t{pos + 1}) + ".Signal";
}

void WaveAutoEditLogik::Laden(int16_t n)
{
    // With Fensternr at 0, the sichern call inside Combo1Wahl stores nothing, so control values
    // left from an earlier opening can't overwrite a record.
    Fensternr = 0;
    Geladen = 0;
    Combo3 = 0;
    Combo1Wahl(std::clamp<int>(n, 1, 5) - 1);
    Geladen = 1;
}

void WaveAutoEditLogik::Combo1Wahl(int pos)
{
    if (pos < 0 || pos > 4) return;
    // Must run before Fensternr changes, as sichern writes to the record that Fensternr names. Its
    // errors are dropped so that the switch to the new window still happens.
    core::IgnoreErrors([&] { sichern(); });
    Combo1 = pos;
    Fensternr = static_cast<int16_t>(pos + 1);
    const DododeruAutoSatz& a = DododeruAuto[static_cast<size_t>(Fensternr)];
    Anzeigesperre = 1;
    // Values outside the lists are shown at the nearest position; 21 and up is "Alle Signale".
    Combo2 = std::min(4, std::max(a.AbSignal - 1, 0));
    // BisSignal 5 gives position 4, "5.Signal"; 30 gives min(20, 29) = 20, "Alle Signale".
    Combo3 = std::min(20, std::max(a.BisSignal - 1, 0));
    Anzeigesperre = 0;
    Check2 = a.Autostop != 0;
    Text3 = core::Str(int32_t{a.Signalzaehler});
    Text1 = a.TradeID;
    const int16_t* m = modusElement(Fensternr);
    const ModusZeile z = modusZeile(m ? *m : 0);
    Modus = z.caption;
    ModusFarbe = z.farbe;
}

std::string WaveAutoEditLogik::ComboWahl(int combo2, int combo3)
{
    Combo2 = combo2;
    Combo3 = combo3;
    // The new positions are already taken over here; only the notice is held back during opening
    // or while the lists are filled.
    if (Geladen != 1 || Anzeigesperre != 0) return {};
    const int32_t a = Combo2 + 1;
    std::string t = "Die Einstellung besagt:" + CRLF + "Handel ab Signal" + core::Str(a);
    if (Combo3Text(Combo3) == "Alle Signale") return t + " - Alle Signale";
    // The number is read from the front of the entry's text. Positions 1 and 4 give trading from
    // signal 2 to 5 and closing at signal 6.
    const auto b = static_cast<int32_t>(ValVorn(Combo3Text(Combo3)));
    return t + " bis Signal" + core::Str(b) + CRLF + "Glattgestellt wird bei Signal" + core::Str(b + 1);
}

void WaveAutoEditLogik::ModusKlick()
{
    int16_t modus = 0;
    std::string neu;
    int32_t farbe = 0;
    // The caption itself is the state: "AUTO" leads to 3 and "TEST" back to 0.
    if (Modus == "AUS") modus = 1;
    else if (Modus == "MAN") modus = 2;
    else if (Modus == "AUTO") modus = 3;
    else if (Modus == "TEST") modus = 0;
    else modus = -1;
    if (modus >= 0) {
        const ModusZeile z = modusZeile(modus);
        neu = z.caption;
        farbe = z.farbe;
    } else {
        modus = 0;  // anything else: empty caption, black
    }
    Modus = neu;
    ModusFarbe = farbe;
    // Takes effect at once, unlike the other controls, which reach their record only through
    // sichern.
    if (int16_t* m = modusElement(Fensternr)) *m = modus;
}

void WaveAutoEditLogik::sichern()
{
    // 0 means no window has been chosen yet, so there is no record to store into.
    if (Fensternr <= 0 || Fensternr > 5) return;
    DododeruAutoSatz& a = DododeruAuto[static_cast<size_t>(Fensternr)];
    a.AbSignal = static_cast<int16_t>(Combo2 + 1);
    a.Autostop = Check2 ? 1 : 0;
    a.TradeID = Text1;
    const auto b = static_cast<int16_t>(ValVorn(Combo3Text(Combo3)));
    // "Alle Signale" has no leading number and yields 0, which is stored as 30000; that still fits
    // into int16_t.
    a.BisSignal = b == 0 ? int16_t{30000} : b;
    // Guarded by itself and placed last: a counter text that can't be converted leaves the old
    // counter, while the fields above are already stored.
    core::IgnoreErrors([&] { a.Signalzaehler = core::CInt(core::Val(Text3)); });
}

void WaveAutoEditLogik::Fertig()
{
    // Goes through all five windows, not just the one being edited, since the mode of several may
    // have been changed before closing. Captions and the TEST colour differ from those of
    // modusZeile.
    for (int16_t n = 1; n <= 5; ++n) {
        if (!offen(n) || !wave_auto_hooks::AutoKnoepfe) continue;
        const int16_t* m = modusElement(n);
        switch (m ? *m : 0) {
        case 1: wave_auto_hooks::AutoKnoepfe(n, "Manuell", autoRgb(192, 192, 255)); break;
        case 2: wave_auto_hooks::AutoKnoepfe(n, "Automatik", autoRgb(0, 255, 0)); break;
        case 3: wave_auto_hooks::AutoKnoepfe(n, "TEST", autoRgb(255, 192, 128)); break;
        default: wave_auto_hooks::AutoKnoepfe(n, "AUS", autoRgb(255, 128, 128)); break;
        }
    }
}

}  // namespace tix

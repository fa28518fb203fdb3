// The tester's small routines that every window calls: comparisons, the number and price texts of
// its lists and files, the file test and deletion, the file dialog, starting outside programs,
// help, the busy pointer, waiting, list texts and the count of optimisation combinations.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace trev {

struct SystemSatz;
struct TesterModel;

inline int16_t MaxInt(int16_t a, int16_t b) { return a < b ? b : a; }
inline int32_t MaxLong(int32_t a, int32_t b) { return a < b ? b : a; }
inline int32_t MinLong(int32_t a, int32_t b) { return a < b ? a : b; }
template <class A, class B>
float MaxWert(A a, B b)
{
    return a > b ? static_cast<float>(a) : static_cast<float>(b);
}
template <class A, class B>
A MinWert(A a, B b)
{
    return a < b ? a : static_cast<A>(b);
}
// Position (from 1) of the last occurrence; 0 when absent or longer; an empty part gives len + 1.
int16_t LetztePosition(const std::string& text, const std::string& teil);

// ---- number texts
std::string LongText(int32_t n);
std::string LongText2(int32_t n);
std::string SingleText(float x);      // 0.5 gives "0.5", -0.25 gives "-0.25"
std::string Text5Stellen(double x);   // five decimals, cut
// Int(x), the floor, without a library call per value (the backtest takes it several times a
// bar); values beyond 2^52 are whole already and go to std::floor.
double BodenWeit(double x);
inline double Boden(double x)
{
    if (!(x > -4.5e15 && x < 4.5e15)) return BodenWeit(x);
    const double t = static_cast<double>(static_cast<int64_t>(x));
    return t == x ? x : (t > x ? t - 1.0 : t);
}
inline double Runde4(double x) { return Boden(x * 10000.0 + 0.1) / 10000.0; }  // floor(x * 10000 + 0.1) / 10000
std::string Text2Stellen6(float x);
std::string Text2Stellen8(float x);
std::string Text3Stellen8(float x);
std::string WertText8(float x);
std::string KursText(float x);        // 6-character price text
std::string KursTextVorn(float x);
std::string KursTextD(double x);
std::string Zahl5(int32_t n);         // left-aligned in 5
std::string Zahl7(int32_t n);         // right-aligned in 7, leading blank kept
std::string ZeitKurz(const std::string& zeittext);  // "DDMMYY hh:mm"

// ---- messages
// A message box with an OK button (tix::Hinweis); with a hook set only the hook sees it (tests).
void Meldung(const std::string& text);
void SetMeldungHook(std::function<void(const std::string&)> hook);
// While one lives on a thread, that thread's notices (Meldung) and log lines (Protokolliere)
// are kept here in their order instead of being shown: a worker's backtest must not open a box,
// and the main thread shows them later with abspielen, as if the run had been its own.
class Meldungsfang {
public:
    Meldungsfang();
    ~Meldungsfang();
    Meldungsfang(const Meldungsfang&) = delete;
    Meldungsfang& operator=(const Meldungsfang&) = delete;
    using Liste = std::vector<std::pair<bool, std::string>>;  // true: a log line
    void abspielen() const;
    static void zeige(const Liste::value_type& eintrag);
    Liste eintraege;

private:
    Meldungsfang* vorher_;
};
// A line of the program's log (core::Log), or of the thread's Meldungsfang.
void Protokolliere(const std::string& zeile);

// ---- files and programs
// -1 a file matches (wildcards allowed), -2 "*.*" of an empty writable folder, else 0.
int16_t Existiert(const std::string& pfad);
// Deletes the file or every file a wildcard names; errors ignored.
void LoescheDatei(const std::string& pfad);
// The file dialog: the chosen path upper-cased, "" on cancel. speichern: the name of a file to
// write, which need not exist yet.
std::string DateiWahl(const std::string& titel, const std::string& startordner, const std::string& filter,
                      const std::string& name, bool speichern = false);
// Starts the command (its first word the program, never a shell); 0 and the notice "Die Datei
// ... gibt es nicht !" when the program file is missing.
double StarteDatei(const std::string& befehlszeile, int16_t fensterstil);
// The configured command of an outside program: "DRUCKER" (printer set-up) from the line
// "DRUCKER=..." of trevprog.ini in the program folder, else the built-in command.
std::string TesterProgramm(const std::string& schluessel);
// Opens the tester's help at a context number.
void Hilfe(const TesterModel& m, int16_t kontext);
void SanduhrAn();
void SanduhrAus();
inline void WartezeigerAn() { SanduhrAn(); }
// The hourglass for the lifetime of the object: every way out of a routine restores the pointer.
struct Sanduhr {
    Sanduhr() { SanduhrAn(); }
    ~Sanduhr() { SanduhrAus(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};
inline void WartezeigerAus() { SanduhrAus(); }
// Lets events run for more than the seconds.
void Warte(float sekunden);

// ---- lists and optimisation
// The text after a leading number ("7 Zwei Worte" gives "Zwei Worte"); unchanged without one.
std::string TextNachZahl(const std::string& text);
// The number a list text starts with, up to its first blank; 0 without.
float FuehrendeZahl(const std::string& text);
// The text cut or padded with blanks to the width.
std::string Auffuellen(const std::string& text, int32_t breite);
// DDMMYYhhmmss of a date value.
std::string ZeitText(double datum);
// The product over O1..OA with from, to and step all above 0 of the passes of its loop; 1 when
// none counts.
int64_t AnzahlKombinationen(const SystemSatz& s);
// The counter of an optimisation loop: the run's own loops add the step in 64 bits, the
// combination counts of the caption, the point table and the range editor in 32 bits.
enum class Zaehler { Bit32, Bit64 };
// The passes of a loop from von to bis by schritt (32-bit values) as it runs them: the counter
// from von, the step added after each pass, while it is not beyond bis. 0.1 .. 0.5 by 0.1 gives
// four with the 64-bit counter (its fifth value is 0.50000000745) and five with the 32-bit one;
// a step of 0 gives none; a step lost in the 32-bit counter is counted in 64 bits. Past kGezaehlteDurchlaeufe passes
// the count is (bis - von) / schritt + 1, capped.
int64_t Schleifendurchlaeufe(float von, float bis, float schritt, Zaehler z);
inline constexpr int64_t kGezaehlteDurchlaeufe = 10'000'000;
// The 64-bit counter's values in order, added up as the run's loop does; empty when there are
// none or more than kGezaehlteDurchlaeufe.
std::vector<double> Schleifenwerte(float von, float bis, float schritt);
// Value i (0-based) of a loop too long for its table: von + i x schritt.
double Schleifenwert(float von, float schritt, int64_t i);

}  // namespace trev

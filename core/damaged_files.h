// Damaged files and files that cannot be written: what a reader refuses is kept aside under the
// file's name with ".verworfen" (never lost to the next save), and each file is named to the user
// once a run, not at every save or read that meets it again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {
class Lesebericht;
class TextReader;
}

namespace tix {

// The name a damaged file, or the part of it a reader refused, is kept under.
std::string VerworfenName(const std::string& pfad);
// What a notice says of a file shorter than its format: "sie ist gekürzt (N von M Bytes)".
std::string GekuerztText(int64_t laenge, int64_t soll);
// Appends refused bytes to the file's kept-aside file; raises a RuntimeError when that fails.
void BeiseiteAnhaengen(const std::string& pfad, std::string_view bytes);
// Moves the whole file aside, or copies it there, under the first of its kept-aside names not
// taken yet (<name>.verworfen, then .verworfen.2 ...), so that no file kept before is lost.
// Returns the name used, empty when the file stays where it is.
std::string Beiseitelegen(const std::string& pfad);
std::string BeiseiteKopieren(const std::string& pfad);

// A damaged file: the "F:" log line each time, the notice (its text as given, naming the file)
// only the first time the file is named in this run. The notices are modeless (HinweisDazu):
// several files named during the start come together, and an exit is never held by one.
void DateiBeschaedigt(const std::string& pfad, const std::string& hinweis);
// Whether DateiBeschaedigt named the file in this run already.
bool BeschaedigtGenannt(const std::string& pfad);
// A file the program could not write (error number of the runtime): the notice once a run; the
// writer logs its own line each time.
void DateiNichtGeschrieben(const std::string& pfad, int fehler);

// Lets every failed write of the kernel's writers reach DateiNichtGeschrieben (set at start).
void NichtGeschriebeneMelden();
// The start of each of the suite's other programs: its failed writes are named as above, and
// every file notice (damaged or not written) also goes to stderr under the program's name, for
// whoever started it hidden or from a script.
void DateiMeldungenStarten(const std::string& programm);
// How many files DateiNichtGeschrieben has named in this run: the end compares it to wait for
// the notices its own saves raised.
int NichtGeschriebenGenannt();

// A file far larger than its format can hold (wasDrinSteht says what it holds, or is empty): kept
// aside and named once; the reader goes on as without the file.
void DateiZuGross(const std::string& pfad, int64_t laenge, const std::string& wasDrinSteht);

// A text file read whole when it holds at most maxBytes, as much as its format can need. A
// larger one is kept aside and named, and read as an empty file (ok() false).
core::TextReader LiesBegrenzt(const std::string& pfad, std::size_t maxBytes, const std::string& wasDrinSteht);

// The longest a file can be whose first line counts its entries: that line, the count (as the
// number guard takes it, else none) times the longest entry, and dazu for the rest.
std::size_t GrenzeNachAnzahl(const std::string& pfad, std::size_t jeEintrag, std::size_t dazu);

// True when the file's last byte ends a line: a text file that stops there was written short by
// an older program, one that stops inside a line was cut.
bool EndetMitZeilenende(const std::string& pfad);

// What a reader did with what it could not read: the values keep their defaults, the lines are
// passed over, everything from the first such line keeps its default, or the values keep what
// they held before the read (a file read again while the program runs).
enum class LeseFolge { WerteErsetzt, ZeilenUebergangen, AbDortVorgaben, WerteBleiben };
// Names a text file whose reader's account holds damage, once a run, with the first bad line and
// what the program did; a file of which nothing could be taken is kept aside and the program
// goes on as without it, one read in part is copied aside (once a run) before a save replaces
// it, and one longer than its reader's bound is kept aside. True when the file was damaged.
bool LeseberichtMelden(const core::Lesebericht& l, const std::string& wasDrinSteht, LeseFolge folge);

void ResetDateiMeldungen();

}  // namespace tix

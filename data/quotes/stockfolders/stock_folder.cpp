/*
 * Opens one stock folder at a time and serves its securities, key lists and daily series from
 * binary files with fixed record lengths. Aktienordner_oeffnen comes first: it sets
 * AktienordnerPfad and OrdnerKopf, from which the readers take their paths and the number of days
 * per series. Daily values come from kurs.dat, which is held open by a count of users, and are
 * then adjusted with the factors in kapital.re2. The key lists translate a security's code into
 * its record number, and suche_key picks its search method from the header of the list read last.
 * Nearly all state is global to the process, so opening another folder changes it for each caller.
 */
#include "data/quotes/stockfolders/stock_folder.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/trading_calendar.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "platform/winmsg/bus.h"
#include "platform/winmsg/caption_match.h"
#include "platform/winmsg/process_state.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>

namespace tix {

std::string AktienordnerPfad;
std::string AktienordnerName;
int16_t StammDatei = 0;
int16_t Aktien2Datei = 0;
OrdnerKopfSatz OrdnerKopf;
int16_t KursDatei4 = 0;
int16_t KursDatei200 = 0;
// Number of users that currently hold kurs.dat open; kursdat_schliessen closes the file only when
// it is back at 0.
int16_t KursDateiBenutzer = 0;
KeyListe AlleKeys;
// Header of the list that lies_keyliste read last. suche_key takes the sort order from here
// whatever column it is given, so a list read in between can change how an older one is searched.
// lies_keydatei keeps its header apart, in LinkKeyKopf.
KeyKopf LetzterKeyKopf;
std::vector<int16_t> OrdnerAuswahl;
int16_t OrdnerTage = 0;
KeyListe PackKeys;
int16_t PackPosition = 0;
std::vector<Aktien2Satz> OrdnerWertpapiere(10);
std::vector<KeyEintrag> LinkKeys;
int16_t LinkKeyModus = 0;
int32_t LinkKeyAnzahl = 0;
int16_t LinkKeysGeladen = 0;
KeyKopf LinkKeyKopf;
std::string AOrdnerListe;

// The hooks may stay empty and are tested before each call. The dialog hook hands back its choice
// in AktienordnerName, without a trailing separator, because "/stamm.dat" is appended to it.
std::function<void()> AktienordnerDialog;
std::function<void()> AktienwahlEntladen;
std::string AktienordnerMenueText;
std::function<void(const std::string&)> AktienordnerMenueSetzen;

namespace {

// File numbers of the open files; the numbers only say "open".
constexpr int16_t kSfStammNr = 1;
constexpr int16_t kSfAktien2Nr = 2;
constexpr int16_t kSfKurs4Nr = 3;
constexpr int16_t kSfKurs200Nr = 4;

// These pointers own the open files. The file numbers above are set and cleared beside them, and
// the functions that hand out records or views test the number first.
std::unique_ptr<core::RecordFile> sfStamm;
std::unique_ptr<core::RecordFile> sfAktien2;
std::unique_ptr<core::RecordFile> sfKurs4;
std::unique_ptr<core::RecordFile> sfKurs200;
// The kapital.re2 path that last passed the existence test in suche_kapital; the same path is not
// tested again.
std::string sfLetzterKapitalPfad;

// Field access at a fixed offset of a record's bytes.
int16_t sf_i16(std::span<const uint8_t> b, std::size_t off) { return core::FieldReader(b.subspan(off)).i16(); }
float sf_f32(std::span<const uint8_t> b, std::size_t off) { return core::FieldReader(b.subspan(off)).f32(); }
// The other application's keys, names and calendar are compared and indexed at their full
// width: the field's text is padded with blanks again (an unassigned field gives blanks).
std::string sf_fest(const std::string& text, std::size_t n) { return core::Cp1252ToUtf8(core::FixedField(text, n)); }
std::string sf_text(std::span<const uint8_t> b, std::size_t off, std::size_t n)
{
    return sf_fest(core::FieldReader(b.subspan(off)).text(n), n);
}
void sf_put_i16(std::span<uint8_t> b, std::size_t off, int16_t v) { core::FieldWriter(b.subspan(off)).i16(v); }
void sf_put_f32(std::span<uint8_t> b, std::size_t off, float v) { core::FieldWriter(b.subspan(off)).f32(v); }
void sf_put_text(std::span<uint8_t> b, std::size_t off, const std::string& v, std::size_t n)
{
    core::FieldWriter(b.subspan(off)).text(v, n);
}

// Brings a record to exactly N bytes: missing bytes become 0 and surplus ones are dropped, so the
// fixed field offsets stay within the array even for a short record.
template <std::size_t N>
std::array<uint8_t, N> sf_roh(const std::vector<uint8_t>& bytes)
{
    std::array<uint8_t, N> r{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), N), r.begin());
    return r;
}

// A text without trailing blanks and NULs (a never-written field is NUL).
std::string sf_rtrim(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// Keys of kapital.re2 are compared byte by byte in the file's single-byte encoding.
int sf_kapital_vergleich(const std::string& a, const std::string& b)
{
    return core::Utf8ToCp1252(a).compare(core::Utf8ToCp1252(b));
}

// A file of the open folder; names taken from inside the folder must stay inside it.
std::string sf_ordnerdatei(const std::string& unterordner, const std::string& name)
{
    // Without an open folder the path would start at the root of the drive, so an empty
    // AktienordnerPfad is an error here.
    if (AktienordnerPfad.empty()) core::raiseError(core::err::DateiNichtGefunden);
    std::string datei = name;
    // One leading separator is dropped because callers pass names such as "\ALLE.KEY"; with the
    // subfolder KEY this gives <folder>/KEY/ALLE.KEY.
    if (!datei.empty() && (datei.front() == '\\' || datei.front() == '/')) datei.erase(0, 1);
    const std::string ordner = unterordner.empty() ? AktienordnerPfad : AktienordnerPfad + "/" + unterordner;
    return core::SafeJoin(ordner, datei);
}

// Opens for reading and writing when the folder allows it (the link import writes through the
// same views), for reading otherwise; a missing file is never created.
std::unique_ptr<core::RecordFile> sf_oeffne(const std::string& pfad, std::size_t satz)
{
    if (!core::fs::IsFile(pfad)) core::raiseError(core::err::DateiNichtGefunden);
    try {
        return std::make_unique<core::RecordFile>(pfad, satz, core::RecordFile::Mode::ReadWrite);
    } catch (const core::RuntimeError&) {
        return std::make_unique<core::RecordFile>(pfad, satz, core::RecordFile::Mode::Read);
    }
}

// Header and calendar are always taken from the same record, so that day numbers are converted
// with the calendar of the folder whose series are read. Code that reads the header anew should go
// through here.
void sf_setze_kopf(const std::vector<uint8_t>& bytes)
{
    OrdnerKopf = OrdnerKopfSatz::ausBytes(bytes);
    OrdnerKalender.Kalender = OrdnerKopf.Kalender;
    OrdnerKalender.Basisdatum = OrdnerKopf.Basisdatum;
    OrdnerKalender.Wochentag = OrdnerKopf.Wochentag;
    OrdnerKalender.AktienAnzahl = OrdnerKopf.Tage;
}

// Closes stamm.dat and aktien2.dat only. kurs.dat follows its own user count, and AktienordnerPfad
// and OrdnerKopf keep their values, so a caller that gives the folder up must clear the path
// itself.
void sf_schliesse_ordner()
{
    sfStamm.reset();
    sfAktien2.reset();
    StammDatei = 0;
    Aktien2Datei = 0;
}

// True while the lock's holder lives: a window of another live process whose caption begins
// with the stored caption or whose handle is the stored one. This program never holds the lock,
// so its own main window does not count; without a bus nothing can be proved stale.
bool sf_sperre_lebt(const OrdnerKopfSatz& kopf)
{
    platform::winmsg::Bus& bus = FensterBus();
    if (!bus.available()) return true;
    const uint32_t eigen = HauptfensterHandle();
    const std::string titel = sf_rtrim(kopf.SperrTitel);
    // The file holds only the low 16 bits of the handle, as a signed number. A stored -5536 is
    // 60000 or EA60 hex and so matches a window with the handle 0003EA60. 0 means that no handle
    // is stored.
    const auto gespeichert = static_cast<uint16_t>(kopf.SperrFenster);
    for (const auto& w : bus.windows()) {
        if (eigen != 0 && w.handle == eigen) continue;
        // An empty stored caption must not take part, since any caption begins with an empty text.
        const bool perTitel = !titel.empty() && platform::winmsg::captionMatches(0, w.caption, titel);
        const bool perHandle = gespeichert != 0 && static_cast<uint16_t>(w.handle & 0xFFFF) == gespeichert;
        if ((perTitel || perHandle) && !platform::winmsg::processGone(w.pid)) return true;
    }
    return false;
}

// A living lock is only reported and the folder stays open. A stale one is cleared in OrdnerKopf
// and in the file. Needs the header of stammPfad in OrdnerKopf already.
void sf_pruefe_sperre(const std::string& stammPfad)
{
    if (OrdnerKopf.Sperre != 1) return;
    if (sf_sperre_lebt(OrdnerKopf)) {
        Padd2("Gesperrt von " + sf_rtrim(OrdnerKopf.SperrTitel) + core::Str(OrdnerKopf.SperrFenster));
        return;
    }
    OrdnerKopf.Sperre = 0;
    OrdnerKopf.SperrFenster = 0;
    OrdnerKopf.SperrTitel = std::string(30, ' ');
    // A second view is needed because sfStamm is opened for reading only. zuBytes starts from the
    // raw record, so bytes without a field of their own go back unchanged.
    core::RecordFile schreiben(stammPfad, OrdnerKopfSatz::kLaenge, core::RecordFile::Mode::ReadWrite);
    schreiben.write(1, OrdnerKopf.zuBytes());
}

// Closes kurs.dat again when a reader leaves by an error.
struct SfKursdatKlammer {
    // kursdat_oeffnen raises the count as its last step. If it fails, the object never came into
    // being, its destructor does not run, and the count stays balanced.
    SfKursdatKlammer() { kursdat_oeffnen(); }
    ~SfKursdatKlammer() { kursdat_schliessen(); }
    SfKursdatKlammer(const SfKursdatKlammer&) = delete;
    SfKursdatKlammer& operator=(const SfKursdatKlammer&) = delete;
};

float sf_wert4(int64_t satz)
{
    uint8_t b[4];
    sfKurs4->read(satz, b);
    return core::FieldReader(b).f32();
}

// The key count a header promises, as an unsigned 16-bit word (lists of more than 32767
// records are not cut to a negative count).
int32_t sf_kopfanzahl(int16_t anzahl) { return static_cast<uint16_t>(anzahl); }

KeyKopf sf_keykopf(std::span<const uint8_t> b)
{
    core::FieldReader r(b);
    KeyKopf k;
    k.Anzahl = r.i16();
    k.Ordnung1 = r.i16();
    k.Ordnung2 = r.i16();
    k.Anzahl2 = r.i16();
    k.Wort1 = r.i32();
    k.Wort2 = r.i32();
    return k;
}

// The key's identification number as a text of exactly 8 characters.
std::string sf_code8(const std::string& code) { return core::Cp1252ToUtf8(core::FixedField(code, 8)); }

// A float holds whole numbers exactly only up to 16777216, so different 8-digit codes can give the
// same value: 16777217 becomes 16777216. Equal values therefore do not prove equal codes, and
// suche_key still compares the texts.
float sf_kennwert(const std::string& text) { return static_cast<float>(core::Val(text)); }

}  // namespace

// ---- Reihenfeld

void Reihenfeld::dim(int32_t tageBis, int32_t reihenBis)
{
    // Both bounds are inclusive and start at 0. All values are set to 0 and earlier contents are
    // lost, which the readers rely on for days and rows without data.
    if (tageBis < 0 || reihenBis < 0) core::raiseError(core::err::Index);
    tage_ = tageBis;
    reihen_ = reihenBis;
    w_.assign(static_cast<std::size_t>(tageBis + 1) * static_cast<std::size_t>(reihenBis + 1), 0.0f);
}

float& Reihenfeld::operator()(int32_t tag, int32_t reihe)
{
    if (tag < 0 || tag > tage_ || reihe < 0 || reihe > reihen_) core::raiseError(core::err::Index);
    // The days of one row lie side by side. After dim(3, 2) a row has 4 values, so day 2 of row 1
    // is element 1 * 4 + 2 = 6.
    return w_[static_cast<std::size_t>(reihe) * static_cast<std::size_t>(tage_ + 1) + static_cast<std::size_t>(tag)];
}

float Reihenfeld::operator()(int32_t tag, int32_t reihe) const
{
    // The cast only shares the bounds check with the other operator; the value is returned as a
    // copy and nothing is changed.
    return const_cast<Reihenfeld&>(*this)(tag, reihe);
}

// Points at day 0 of the row, with the other days following directly up to the bound given to dim.
// The next dim can move the storage, so the pointer must not be kept beyond it.
float* Reihenfeld::reihe(int32_t r) { return &(*this)(0, r); }

// ---- records

OrdnerKopfSatz OrdnerKopfSatz::ausBytes(const std::vector<uint8_t>& bytes)
{
    OrdnerKopfSatz k;
    // The whole record is kept because only some of its bytes have a field here; zuBytes needs the
    // rest to write the record back complete.
    k.roh = sf_roh<kLaenge>(bytes);
    const std::span<const uint8_t> b(k.roh);
    k.Anzahl = sf_i16(b, 92);
    k.Tage = sf_i16(b, 104);
    k.Basisdatum = sf_f32(b, 112);
    k.Wochentag = sf_i16(b, 116);
    k.Kalender = sf_text(b, 128, 7);
    k.LetzterTag = sf_i16(b, 135);
    k.Sperre = sf_i16(b, 141);
    k.SperrFenster = sf_i16(b, 143);
    k.SperrTitel = sf_text(b, 145, 30);
    return k;
}

std::vector<uint8_t> OrdnerKopfSatz::zuBytes() const
{
    // Works on a copy of the raw bytes and overwrites just the known fields. The offsets must
    // match those in ausBytes exactly, or a rewrite would damage neighbouring fields.
    std::array<uint8_t, kLaenge> r = roh;
    const std::span<uint8_t> b(r);
    sf_put_i16(b, 92, Anzahl);
    sf_put_i16(b, 104, Tage);
    sf_put_f32(b, 112, Basisdatum);
    sf_put_i16(b, 116, Wochentag);
    sf_put_text(b, 128, Kalender, 7);
    sf_put_i16(b, 135, LetzterTag);
    sf_put_i16(b, 141, Sperre);
    sf_put_i16(b, 143, SperrFenster);
    sf_put_text(b, 145, SperrTitel, 30);
    return {r.begin(), r.end()};
}

Aktien2Satz Aktien2Satz::ausBytes(const std::vector<uint8_t>& bytes)
{
    Aktien2Satz s;
    // As with the folder header, the raw record is kept so that zuBytes can return the bytes that
    // have no field.
    s.roh = sf_roh<kLaenge>(bytes);
    const std::span<const uint8_t> b(s.roh);
    s.Name = sf_text(b, 0, 30);
    s.Kennummer = sf_text(b, 42, 8);
    s.Kuerzel = sf_text(b, 60, 6);
    s.LetzterKurs = sf_f32(b, 122);
    // The six Key values are the numbers of this security's series within kurs.dat, counted from
    // 1; a value below 1 means there is no such series.
    s.KeySchluss = sf_i16(b, 165);
    s.KeyEroeffnung = sf_i16(b, 167);
    s.KeyHoch = sf_i16(b, 169);
    s.KeyTief = sf_i16(b, 171);
    s.KeyUmsatz = sf_i16(b, 173);
    s.KeySechs = sf_i16(b, 175);
    return s;
}

std::vector<uint8_t> Aktien2Satz::zuBytes() const
{
    std::array<uint8_t, kLaenge> r = roh;
    const std::span<uint8_t> b(r);
    sf_put_text(b, 0, Name, 30);
    sf_put_text(b, 42, Kennummer, 8);
    sf_put_text(b, 60, Kuerzel, 6);
    sf_put_f32(b, 122, LetzterKurs);
    sf_put_i16(b, 165, KeySchluss);
    sf_put_i16(b, 167, KeyEroeffnung);
    sf_put_i16(b, 169, KeyHoch);
    sf_put_i16(b, 171, KeyTief);
    sf_put_i16(b, 173, KeyUmsatz);
    sf_put_i16(b, 175, KeySechs);
    return {r.begin(), r.end()};
}

std::array<int16_t, 7> Aktien2Satz::Reihenkeys() const
{
    // The order is that of the rows in a Reihenfeld, not that of the record: KeyEroeffnung stands
    // second in the record but is row 5 here. Slot 0 is a filler because rows count from 1.
    return {0, KeySchluss, KeyHoch, KeyTief, KeyUmsatz, KeyEroeffnung, KeySechs};
}

KeySatz KeySatz::ausBytes(const std::vector<uint8_t>& bytes)
{
    const auto roh = sf_roh<kLaenge>(bytes);
    const std::span<const uint8_t> b(roh);
    KeySatz k;
    k.Nummer = sf_i16(b, 0);
    k.Kennummer = sf_text(b, 2, 8);
    k.Kuerzel = sf_text(b, 10, 6);
    k.Kurzname = sf_text(b, 16, 12);
    return k;
}

std::vector<uint8_t> KeySatz::zuBytes() const
{
    // The fields follow each other without gaps, 2 + 8 + 6 + 12 = 28 bytes, in the order in which
    // ausBytes and lies_keyliste read them at the offsets 0, 2, 10 and 16.
    std::vector<uint8_t> r(kLaenge, 0);
    core::FieldWriter w(r);
    w.i16(Nummer);
    w.text(Kennummer, 8);
    w.text(Kuerzel, 6);
    w.text(Kurzname, 12);
    return r;
}

KapitalSatz KapitalSatz::ausBytes(const std::vector<uint8_t>& bytes)
{
    const auto roh = sf_roh<kLaenge>(bytes);
    core::FieldReader r(roh);
    KapitalSatz k;
    // The key is the 8-character identification number followed by the date as JJJJMMTT. Records
    // sorted by it stand together per security and in date order, which suche_kapital depends on.
    k.Schluessel = sf_fest(r.text(16), 16);
    k.Datum = r.i32();
    k.Faktor = r.f32();
    k.Art = r.i16();
    k.Text = sf_fest(r.text(12), 12);
    return k;
}

std::vector<uint8_t> KapitalSatz::zuBytes() const
{
    std::vector<uint8_t> r(kLaenge, 0);
    core::FieldWriter w(r);
    w.text(Schluessel, 16);
    w.i32(Datum);
    w.f32(Faktor);
    w.i16(Art);
    w.text(Text, 12);
    return r;
}

// ---- opening

void SetzeAktienordnerMenue(const std::string& text)
{
    // The text is kept even while no hook is set.
    AktienordnerMenueText = text;
    if (AktienordnerMenueSetzen) AktienordnerMenueSetzen(text);
}

// Returns 0 when the folder is open and 1 when it is not. An empty pfad asks the user, and pfad
// then carries the choice back to the caller. After a failure no folder is open, not even the
// previous one, unless MaxFehler passes the error on.
int16_t Aktienordner_oeffnen(std::string& pfad)
{
    MausWarten();
    // Each return goes through this lambda, so the mouse pointer and the menu text are put right
    // on success and failure alike.
    auto ende = [](int16_t ergebnis) {
        MausNormal();
        SetzeAktienordnerMenue(AktienordnerPfad);
        return ergebnis;
    };
    try {
        // The header is read again because another program can set or clear the lock in stamm.dat
        // while the folder is open here.
        if (StammDatei > 0 && sfStamm) sf_setze_kopf(sfStamm->read(1));
        // The same folder is left as it is only while it carries no lock. With a lock it is closed
        // and opened again, so that sf_pruefe_sperre decides anew.
        if (!pfad.empty() && pfad == AktienordnerPfad && OrdnerKopf.Sperre == 0) return ende(0);
        if (StammDatei > 0) sf_schliesse_ordner();
        // The loaded link keys belong to the folder being left.
        LinkKeysGeladen = 0;

        if (pfad.empty()) {
            if (AktienordnerDialog) {
                AktienordnerDialog();
            } else {
                // Until the stock-folder dialog is there: the open-file dialog for a stamm.dat.
                std::string name;
                if (core::Quiet([&] { DateiDialog("Aktienordner Laden", "", "stamm.dat|stamm.dat", name, 0); }) != 0)
                    name.clear();
                AktienordnerName = name.empty() ? std::string() : sf_rtrim(PfadTeil(name, 0, 3));
                while (!AktienordnerName.empty() && (AktienordnerName.back() == '/' || AktienordnerName.back() == '\\'))
                    AktienordnerName.pop_back();
            }
            pfad = AktienordnerName;
            const std::string aktuell = core::fs::CurrentFolder();
            // The drive is dropped when it is that of the current folder: with the current folder
            // on C:, "C:/daten/x" becomes "/daten/x". The letters are compared exactly, so upper
            // and lower case count as different.
            if (pfad.size() >= 2 && pfad[1] == ':' && !aktuell.empty() && pfad[0] == aktuell[0]) pfad.erase(0, 2);
        }

        // All three files must exist before anything is opened, kurs.dat included, although it is
        // opened only when a series is read. A cancelled dialog leaves pfad empty and ends here
        // too.
        if (pfad.empty() || DateiDa(pfad + "/stamm.dat") == 0 || DateiDa(pfad + "/kurs.dat") == 0 ||
            DateiDa(pfad + "/aktien2.dat") == 0) {
            Padd2("Der eingestellte Aktienordner: " + pfad + " existiert nicht oder ist kein Aktienordner!");
            // The path must be cleared before ende runs, because ende writes AktienordnerPfad into
            // the menu.
            AktienordnerPfad.clear();
            sf_schliesse_ordner();
            return ende(1);
        }

        const std::string stamm = pfad + "/stamm.dat";
        sfStamm = std::make_unique<core::RecordFile>(stamm, OrdnerKopfSatz::kLaenge, core::RecordFile::Mode::Read);
        StammDatei = kSfStammNr;
        sf_setze_kopf(sfStamm->read(1));
        AktienordnerPfad = pfad;

        // Has to follow sf_setze_kopf, since it judges and may rewrite the header just read.
        sf_pruefe_sperre(stamm);
    } catch (const core::RuntimeError& e) {
        if (core::MaxFehler) {
            MausNormal();
            throw;
        }
        Hinweis("Ein Fehler beim Öffnen des Aktienordners " + pfad + " ist aufgetreten: " + e.text(), 0);
        sf_schliesse_ordner();
        AktienordnerPfad.clear();
        LinkKeysGeladen = 0;
        return ende(1);
    }

    // From here on the folder counts as open. Each step has its own Quiet, so an unreadable
    // aktien2.dat or key list neither undoes the opening nor keeps the later steps from running.
    core::Quiet([&] {
        // A negative count must be stopped before the cast to an unsigned size, where -5 would ask
        // for an enormous array. The extra element is slot 0, as securities count from 1.
        if (OrdnerKopf.Anzahl < 0) core::raiseError(core::err::Index);
        OrdnerAuswahl.assign(static_cast<std::size_t>(OrdnerKopf.Anzahl) + 1, 0);
    });
    core::Quiet([&] {
        sfAktien2 = sf_oeffne(pfad + "/aktien2.dat", Aktien2Satz::kLaenge);
        Aktien2Datei = kSfAktien2Nr;
    });
    // Needs AktienordnerPfad, which sf_ordnerdatei puts in front. Only two columns are filled;
    // Kuerzel keeps just its empty slot 0, so a search in it finds nothing.
    core::Quiet([&] { lies_keyliste("\\ALLE.KEY", kSpalteKennummer | kSpalteKurzname, AlleKeys); });
    core::Quiet([&] {
        if (AktienwahlEntladen) AktienwahlEntladen();
    });
    return ende(0);
}

// Releases stamm.dat alone; the header in OrdnerKopf, the folder path and aktien2.dat remain
// usable.
void Stammdatei_schliessen()
{
    sfStamm.reset();
    StammDatei = 0;
}

// nr is the record number in aktien2.dat, counted from 1. Raises an error when that file is not
// open.
Aktien2Satz lies_aktien2satz(int32_t nr)
{
    if (Aktien2Datei == 0 || !sfAktien2) core::raiseError(core::err::DateinameFalsch);
    return Aktien2Satz::ausBytes(sfAktien2->read(nr));
}

// These views are borrowed and must not be deleted. Those of kurs.dat exist only while some user
// holds the file open, so they should be fetched anew after each kursdat_oeffnen.
core::RecordFile* Aktien2Sicht() { return Aktien2Datei != 0 ? sfAktien2.get() : nullptr; }
core::RecordFile* KursDateiSicht4() { return KursDatei4 != 0 ? sfKurs4.get() : nullptr; }
core::RecordFile* KursDateiSicht200() { return KursDatei200 != 0 ? sfKurs200.get() : nullptr; }

// ---- kurs.dat

void kursdat_oeffnen()
{
    if (KursDatei4 == 0) {
        const std::string pfad = sf_ordnerdatei("", "KURS.DAT");
        // The same file is opened twice, for single values of 4 bytes and for blocks of 50 values.
        // Both go into local variables first, so if the second fails, neither the globals nor the
        // user count have changed.
        auto v4 = sf_oeffne(pfad, 4);
        auto v200 = sf_oeffne(pfad, 200);
        sfKurs4 = std::move(v4);
        sfKurs200 = std::move(v200);
        KursDatei4 = kSfKurs4Nr;
        KursDatei200 = kSfKurs200Nr;
    }
    ++KursDateiBenutzer;
}

void kursdat_schliessen()
{
    // The count never drops below 0, so an extra close cannot make a later user's bracket
    // close the file under another one.
    core::Step("kursdat_schliessen", [] {
        if (KursDateiBenutzer > 0) --KursDateiBenutzer;
    });
    if (KursDateiBenutzer <= 0) {
        // The two closings are separate steps so that an error in one does not keep the other view
        // open.
        core::Step("kursdat_schliessen", [] { sfKurs4.reset(); });
        core::Step("kursdat_schliessen", [] { sfKurs200.reset(); });
        KursDatei4 = 0;
        KursDatei200 = 0;
    }
}

// ---- daily series

void lies_ordnerkurse(const Aktien2Satz& satz, const std::array<int16_t, 7>& keys, int16_t reihen,
                      int32_t anzahl, int32_t start, Reihenfeld& werte)
{
    // Fills werte(1..anzahl, 1..reihen), where index 1 is day start. keys has 7 elements, hence at
    // most 6 rows. The columns 0 and anzahl + 1 are allocated as well and stay 0.
    if (reihen < 0 || reihen > 6 || anzahl < 0) core::raiseError(core::err::Index);
    werte.dim(anzahl + 1, reihen);
    {
        SfKursdatKlammer klammer;
        const int64_t N = OrdnerKopf.Tage;
        // Only days 1..N belong to the security; outside them lie other series of the file.
        const int64_t von = std::max<int64_t>(start, 1);
        // With start = -2, anzahl = 10 and N = 1000, the days 1 to 7 are read. Day 1 lands at
        // index 1 - (-2) + 1 = 4, and the indexes 1 to 3 keep their 0.
        const int64_t bis = std::min<int64_t>(static_cast<int64_t>(start) + anzahl - 1, N);
        for (int16_t r = 1; r <= reihen; ++r) {
            const int64_t k = keys[static_cast<std::size_t>(r)];
            // A series that does not exist, or a window wholly outside 1..N, leaves the row at 0
            // instead of failing.
            if (k < 1 || von > bis) continue;
            // The series lie one after another with N values each: for N = 1000, series 3 takes
            // the values 2001 to 3000.
            const int64_t basis = (k - 1) * N;
            const int64_t s = von;
            const int64_t n = bis - von + 1;
            auto einzeln = [&](int64_t d1, int64_t d2) {
                for (int64_t d = d1; d <= d2; ++d)
                    werte(static_cast<int32_t>(d - start + 1), r) = sf_wert4(basis + d);
            };
            // Blocks can be used only if N is a multiple of 50, because only then does each series
            // begin at a block boundary. Short stretches are read value by value.
            if (N % 50 != 0 || n <= 50) {
                einzeln(s, s + n - 1);
                continue;
            }
            // h is the first block that lies wholly in the range and t the last. For days 30 to
            // 129, h = 2 and t = 2: 30 to 50 are read singly, 51 to 100 as block 2, and 101 to 129
            // singly. For days 2 to 52, h = 2 is above t = 1, so no block is read and the single
            // reads cover 2 to 50 and 51 to 52.
            const int64_t h = (s + 48) / 50 + 1;
            const int64_t t = (s + n - 1) / 50;
            einzeln(s, h * 50 - 50);
            std::vector<uint8_t> block(200);
            for (int64_t b = h; b <= t; ++b) {
                // basis / 50 is the number of blocks before this series. For N = 1000 and series 3
                // it is 40, so block 1 of the series is record 41 of the file.
                sfKurs200->read(basis / 50 + b, block);
                core::FieldReader rd(block);
                for (int64_t e = 1; e <= 50; ++e)
                    werte(static_cast<int32_t>((b - 1) * 50 + e - start + 1), r) = rd.f32();
            }
            if (t * 50 < s + n - 1) einzeln(t * 50 + 1, s + n - 1);
        }
    }
    // Runs after the bracket has released kurs.dat, as it needs only werte and kapital.re2.
    kapital_korrektur(satz.Kennummer, core::CInt(start), core::CInt(anzahl), werte, reihen);
}

// Multiplies the days up to and including each event by its factor, so that they compare with the
// days after it. It looks for events between day start and day start + anzahl - 1. Several events
// build on each other, and calling it twice on the same werte would apply the factors twice.
void kapital_korrektur(const std::string& kennummer, int16_t start, int16_t anzahl, Reihenfeld& werte,
                       int16_t reihen)
{
    if (AktienordnerPfad.empty()) return;  // no folder, no kapital.re2
    // The number is brought to its full 8 characters so that the date starts at the ninth, as in
    // the stored keys.
    const std::string kenn = core::Cp1252ToUtf8(core::FixedField(kennummer, 8));
    const std::string von = kenn + JJJJMMTT(TagTextCache(start));
    const std::string bis = kenn + JJJJMMTT(TagTextCache(static_cast<int16_t>(start + anzahl - 1)));
    const std::vector<KapitalSatz> massnahmen = suche_kapital(von, bis, AktienordnerPfad + "/kapital.re2");
    for (const KapitalSatz& m : massnahmen) {
        if (m.Art != 1) continue;
        const float tag = SerialInTag(static_cast<double>(m.Datum));
        // Index of the event day within werte: with start = 100 and an event on day 104 it is 5,
        // so the indexes 1 to 5 are multiplied. The limit to anzahl keeps the index within the
        // requested days.
        const int32_t bisTag = std::min<int32_t>(static_cast<int32_t>(tag) - start + 1, anzahl);
        for (int16_t r = 1; r <= reihen; ++r)
            for (int32_t j = 1; j <= bisTag; ++j) werte(j, r) *= m.Faktor;
    }
}

// Returns the records whose keys lie from von to bis, both included, and expects the file to be
// sorted by key in ascending order. A missing, empty or unopenable file gives an empty list; a
// read error in the final pass gives the records collected so far.
std::vector<KapitalSatz> suche_kapital(const std::string& von, const std::string& bis, const std::string& pfad)
{
    std::vector<KapitalSatz> liste;
    if (pfad != sfLetzterKapitalPfad && DateiDa(pfad) == 0) return liste;
    sfLetzterKapitalPfad = pfad;
    std::unique_ptr<core::RecordFile> datei;
    int64_t n = 0;
    if (core::Step("suche_kapital", [&] {
            datei = std::make_unique<core::RecordFile>(pfad, KapitalSatz::kLaenge, core::RecordFile::Mode::Read);
            n = core::CLng(static_cast<double>(core::fs::FileSize(pfad)) / KapitalSatz::kLaenge);
        }) != 0 || n < 1)
        return liste;
    auto schluessel = [&](int64_t nr) { return KapitalSatz::ausBytes(datei->read(nr)).Schluessel; };
    int64_t lo = 1;
    core::Step("suche_kapital", [&] {
        // When the range lies wholly before or after the file's keys, n = 0 also keeps the
        // collecting loop below from running.
        if (sf_kapital_vergleich(schluessel(1), bis) > 0 || sf_kapital_vergleich(schluessel(n), von) < 0) {
            n = 0;
            return;
        }
        int64_t hi = n;
        // A file of one record must not probe record 0.
        int64_t mid = std::max<int64_t>(core::CLng(static_cast<double>(n) / 2.0), 1);
        // The halving only shortens the scan that follows. lo stays at record 1 or at a key below
        // von, so no match can lie before it. If record 40 of 100 is the first key and above von,
        // mid runs through 50, 25, 37, 43, 40 and 38, and the scan starts at lo = 38.
        do {
            const int c = sf_kapital_vergleich(schluessel(mid), von);
            if (c == 0 || lo >= mid) break;
            if (c > 0) hi = mid;
            else lo = mid;
            mid = (lo + hi) / 2;
        } while (hi - lo >= 3);
    });
    core::Step("suche_kapital", [&] {
        for (int64_t i = lo; i <= n; ++i) {
            KapitalSatz k = KapitalSatz::ausBytes(datei->read(i));
            if (sf_kapital_vergleich(k.Schluessel, von) < 0) continue;
            // Ending at the first key above bis is right only because the file is sorted.
            if (sf_kapital_vergleich(k.Schluessel, bis) > 0) break;
            liste.push_back(std::move(k));
        }
    });
    return liste;
}

// ---- key lists

void lies_keyliste(const std::string& name, int16_t spalten, KeyListe& liste)
{
    // Reads a key list in one go and fills the columns chosen by the bits in spalten. An error is
    // not passed on: Anzahl becomes 0, and callers must go by it, since the columns may still hold
    // entries. Also sets LetzterKeyKopf for suche_key.
    MausWarten();
    if (core::Step("lies_keyliste", [&] {
            const std::string pfad = sf_ordnerdatei("KEY", name);
            const std::optional<std::string> inhalt = core::fs::ReadBytes(pfad);
            if (!inhalt) core::raiseError(core::err::DateiNichtGefunden);
            const std::string& d = *inhalt;
            std::vector<uint8_t> kopf(16, 0);
            std::copy_n(d.begin(), std::min<std::size_t>(d.size(), 16), kopf.begin());
            LetzterKeyKopf = sf_keykopf(kopf);
            int32_t anzahl = sf_kopfanzahl(LetzterKeyKopf.Anzahl);
            const int64_t saetze = static_cast<int64_t>(d.size()) / static_cast<int64_t>(KeySatz::kLaenge);
            // A header that promises more than the file holds is corrected to the file's size, in
            // LetzterKeyKopf too.
            if (saetze < anzahl) {
                anzahl = core::CLng(static_cast<double>(d.size()) / KeySatz::kLaenge);
                LetzterKeyKopf.Anzahl = static_cast<int16_t>(anzahl);
                LetzterKeyKopf.Anzahl2 = static_cast<int16_t>(anzahl);
            }
            // The header takes up the first record and is included in the count, so a count of 10
            // means 9 keys. A count of 0 would give -1 and is an error.
            const int32_t keys = anzahl - 1;
            if (keys < 0) core::raiseError(core::err::Index);
            // Columns not asked for shrink to the empty slot 0, so nothing from an earlier list
            // remains in them.
            liste.Kennummer.assign(1, {});
            liste.Kuerzel.assign(1, {});
            liste.Kurzname.assign(1, {});
            if (spalten & kSpalteKennummer) liste.Kennummer.assign(static_cast<std::size_t>(keys) + 1, {});
            if (spalten & kSpalteKuerzel) liste.Kuerzel.assign(static_cast<std::size_t>(keys) + 1, {});
            if (spalten & kSpalteKurzname) liste.Kurzname.assign(static_cast<std::size_t>(keys) + 1, {});
            const auto* bytes = reinterpret_cast<const uint8_t*>(d.data());
            for (int32_t i = 1; i <= keys; ++i) {
                const std::size_t off = static_cast<std::size_t>(i) * KeySatz::kLaenge;
                std::array<uint8_t, KeySatz::kLaenge> rec{};
                // A last record cut short by the end of the file keeps 0 in its missing bytes.
                if (off < d.size()) std::copy_n(bytes + off, std::min(KeySatz::kLaenge, d.size() - off), rec.begin());
                const std::span<const uint8_t> b(rec);
                const int16_t nummer = sf_i16(b, 0);
                if (spalten & kSpalteKennummer) liste.Kennummer[static_cast<std::size_t>(i)] = {nummer, sf_text(b, 2, 8)};
                if (spalten & kSpalteKuerzel) liste.Kuerzel[static_cast<std::size_t>(i)] = {nummer, sf_text(b, 10, 6)};
                if (spalten & kSpalteKurzname) liste.Kurzname[static_cast<std::size_t>(i)] = {nummer, sf_text(b, 16, 12)};
            }
            liste.Anzahl = keys;
        }) != 0)
        liste.Anzahl = 0;
    MausNormal();
}

// Gives the record number for a code in nummer, or 0 if it is not found. In the linear search pos
// is the starting point and receives the place of the hit, so entries before it are not seen; the
// halving search neither reads nor changes pos.
void suche_key(const std::string& code, float& nummer, int32_t anzahl, const std::vector<KeyEintrag>& spalte,
               int16_t& pos)
{
    const std::string code8 = sf_code8(code);
    nummer = 0;
    // The column can be shorter than anzahl when it was not loaded, so the smaller of the two
    // limits counts.
    const int32_t count = std::min<int32_t>(anzahl, static_cast<int32_t>(spalte.size()) - 1);
    if (count < 1) return;
    auto text = [&](int32_t i) -> const std::string& { return spalte[static_cast<std::size_t>(i)].Text; };
    // Halving needs a list sorted by the numeric value of the codes. It is used only when the
    // header gives the orders 0 and 2 and there are at least 6 entries.
    if (count < 6 || LetzterKeyKopf.Ordnung1 != 0 || LetzterKeyKopf.Ordnung2 != 2) {
        for (int32_t i = std::max<int32_t>(pos, 0); i <= count; ++i) {
            if (text(i) == code8) {
                nummer = spalte[static_cast<std::size_t>(i)].Nummer;
                pos = static_cast<int16_t>(i);
                return;
            }
        }
        return;
    }
    const float v = sf_kennwert(code8);
    int32_t lo = 1;
    int32_t hi = count;
    int32_t mid = count / 2;
    for (;;) {
        if (text(mid) == code8) {
            nummer = spalte[static_cast<std::size_t>(mid)].Nummer;
            return;
        }
        // Once mid has reached lo there is nothing left between the bounds. The text at mid was
        // compared just before, so the code is not in the list.
        if (lo >= mid) return;
        const float w = sf_kennwert(text(mid));
        if (w > v) {
            hi = mid;
            mid = (mid + lo) / 2;
        } else if (w < v) {
            lo = mid;
            const int32_t neu = (mid + hi) / 2;
            // With hi = mid + 1 the division would stay at mid and the upper neighbour would never
            // be compared. In a list of 6 whose last code is wanted, mid goes 3, 4, 5, and this
            // step takes it to 6. min keeps it inside the list.
            mid = neu == mid ? std::min(mid + 1, count) : neu;
        } else {
            // Equal numbers with other texts stand together around mid in a sorted list.
            for (int32_t i = mid + 1; i <= count && sf_kennwert(text(i)) == v; ++i)
                if (text(i) == code8) {
                    nummer = spalte[static_cast<std::size_t>(i)].Nummer;
                    return;
                }
            for (int32_t i = mid - 1; i >= 1 && sf_kennwert(text(i)) == v; --i)
                if (text(i) == code8) {
                    nummer = spalte[static_cast<std::size_t>(i)].Nummer;
                    return;
                }
            return;
        }
    }
}

// Reads the key list for the links into LinkKeys, entries 1..LinkKeyAnzahl. Unlike lies_keyliste
// it passes errors on to the caller. modus chooses the code: 0 Kennummer, 1 Kuerzel, anything else
// Kurzname.
void lies_keydatei(const std::string& name, int16_t modus)
{
    LinkKeyModus = modus;
    const std::string pfad = sf_ordnerdatei("KEY", name);
    if (!core::fs::IsFile(pfad)) core::raiseError(core::err::DateiNichtGefunden);
    core::RecordFile datei(pfad, KeySatz::kLaenge, core::RecordFile::Mode::Read);
    LinkKeyKopf = sf_keykopf(datei.read(1));
    // A header that promises more keys than the file holds is read as far as the file goes.
    const int32_t anzahl = static_cast<int32_t>(std::min<int64_t>(sf_kopfanzahl(LinkKeyKopf.Anzahl), datei.count()));
    LinkKeyAnzahl = std::max<int32_t>(anzahl - 1, 0);
    // The list gets 50 spare empty elements, so its size does not tell the number of keys;
    // LinkKeyAnzahl does.
    LinkKeys.assign(static_cast<std::size_t>(std::max<int32_t>(anzahl, 0)) + 50, {});
    for (int32_t i = 1; i <= anzahl - 1; ++i) {
        // Record 1 is the header, so key i stands in record i + 1.
        const KeySatz k = KeySatz::ausBytes(datei.read(i + 1));
        std::string code;
        if (modus == 0) code = k.Kennummer;
        else if (modus == 1) code = sf_code8(k.Kuerzel);
        else code = sf_code8(k.Kurzname);
        LinkKeys[static_cast<std::size_t>(i)] = {k.Nummer, code};
    }
    // Set only after the last key has been read, so an error on the way does not mark the list as
    // loaded.
    LinkKeysGeladen = 1;
}

void lies_aordner()
{
    const std::string pfad = Basispfad + "AOrdner.dat";
    // Without the file the list in force stays as it is.
    if (DateiDa(pfad) == 0) return;
    // One line of the stock folders found, each a path of at most 300 characters and "/".
    core::Lesebericht l(pfad, std::size_t{32767} * 301);
    std::string liste;
    // An empty file is an empty list; a line with control characters keeps the list in force.
    if (l.Leser().ok() && (!l.Text(liste) || l.Genommen())) AOrdnerListe = liste;
    LeseberichtMelden(l, "Liste der Aktienordner", LeseFolge::WerteErsetzt);
}

// Drops the views of kurs.dat whatever the user count says and sets that count to 0 with them. A
// new global of this module that should not outlive a reset needs a line here.
void ResetAktienordner()
{
    sfStamm.reset();
    sfAktien2.reset();
    sfKurs4.reset();
    sfKurs200.reset();
    sfLetzterKapitalPfad.clear();
    AktienordnerPfad.clear();
    AktienordnerName.clear();
    StammDatei = Aktien2Datei = 0;
    OrdnerKopf = {};
    KursDatei4 = KursDatei200 = KursDateiBenutzer = 0;
    AlleKeys = {};
    LetzterKeyKopf = {};
    OrdnerAuswahl.clear();
    OrdnerTage = 0;
    PackKeys = {};
    PackPosition = 0;
    OrdnerWertpapiere.assign(10, {});
    LinkKeys.clear();
    LinkKeyModus = 0;
    LinkKeyAnzahl = 0;
    LinkKeysGeladen = 0;
    LinkKeyKopf = {};
    AOrdnerListe.clear();
    AktienordnerDialog = nullptr;
    AktienwahlEntladen = nullptr;
    AktienordnerMenueText.clear();
    AktienordnerMenueSetzen = nullptr;
}

}  // namespace tix

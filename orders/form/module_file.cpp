/*
 * Moves trade modules between the table Handelsmodule and text files that hold one value after
 * another. No value is labelled, so LiesModul must take the fields in exactly the order in which
 * SchreibModul puts them down. LiesModule and LiesVorlage open a file, pass its report object
 * through Werte to the block readers and hand the findings to LeseberichtMelden. Both block
 * readers finish with the same two corrections: a floor for the time limits and a reset of
 * run-time fields. SchreibModule and SchreibVorlage complete their file with commit.
 */
#include "orders/form/module_file.h"

#include "orders/form/form_values.h"

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <algorithm>

namespace tix {

namespace {

std::string hmodul3() { return Basispfad + "hmodule3.dat"; }
std::string hmodul2() { return Basispfad + "hmodule2.dat"; }

// The longest lines of a module block: its texts as long as an edit field holds, its numbers.
constexpr std::size_t kModul3Bytes = 13 * 1024 + 91 * 32;
// An old block has 9 texts, 30 numbers and 4 skipped values; the skipped ones are allowed the
// length of texts, hence 13 * 1024 + 30 * 32 = 14272 bytes.
constexpr std::size_t kModul2Bytes = 13 * 1024 + 30 * 32;

// Reading one value at a time; a value that cannot be read leaves its field as it was.
class Werte {
public:
    explicit Werte(core::Lesebericht& l) : l_(l) {}
    void text(std::string& ziel) { l_.Text(ziel); }
    void ganz(int16_t& ziel) { l_.Zahl(ziel, core::zahlbereich::Int16); }
    void dezimal(float& ziel) { l_.Zahl(ziel, core::zahlbereich::Kurs); }
    // Takes one value off the reader and drops it, so that the following reads stay in step with
    // the file.
    void ueberspringen() { l_.Leser().field(); }

private:
    core::Lesebericht& l_;
};

// A plain text value ends at a comma; one that holds a comma (or starts with a blank or a
// quote) is written quoted, which the reader takes whole, so it cannot shift later values.
std::string textFeld(const std::string& t)
{
    const bool quoten = t.find(',') != std::string::npos || (!t.empty() && (t[0] == ' ' || t[0] == '"'));
    return quoten ? core::TextWriter::Quoted(t) : t;
}

void aktion(Werte& w, Aktion& a)
{
    w.ganz(a.Typ);
    w.dezimal(a.Zeitlimit);
    w.dezimal(a.Punkte);
    w.dezimal(a.Unbelegt);
}

// Raises each of the 12 time limits to at least 5: 0 becomes 5, 12.5 stays. It must run after the
// actions are read, or the file's values would overwrite the floor.
void mindestZeit(HandelsmodulSatz& h)
{
    for (int v = 1; v <= 4; ++v)
        for (int a = 1; a <= 3; ++a) {
            float& z = h.Varianten[static_cast<size_t>(v)].Aktionen[static_cast<size_t>(a)].Zeitlimit;
            if (z < 5) z = 5;
        }
}

// A stored module must not seem to hold a position or a running order, so these fields are cleared
// even when h was in use before the read.
void laufzeitZurueck(HandelsmodulSatz& h)
{
    h.Status = h.TNr = h.IstKon = h.SollKon = h.Action = h.ActionCancelFlag = 0;
    h.LastOrderTime = 0;
    h.OrdNr = 0;
    h.LZeit.clear();
    h.IstOrder.clear();
    h.NextOrder.clear();
}

// The lines both layouts begin with: hours, ids, the trade limit; the instrument is looked up.
void modulKopf(Werte& w, HandelsmodulSatz& h)
{
    // Werte leaves a field alone when its value is unreadable. Starting from 0 means that a block
    // whose Aktiv line is damaged or absent gives a module that is switched off.
    h.Aktiv = 0;
    w.dezimal(h.Tvon);
    w.dezimal(h.Tbis);
    w.dezimal(h.AutoC);
    w.text(h.TradeID);
    w.text(h.ID);
    // IDRef is not stored in the file but found anew from the ID just read, because an
    // instrument's index can differ between two loads.
    h.IDRef = SucheInstrument(h.ID);
    w.ganz(h.TMax);
}

void variante(Werte& w, Variante& v)
{
    w.text(v.Anmerkung);
    w.ganz(v.MaxKonLong);
    w.ganz(v.MaxKonShort);
    for (int a = 1; a <= 3; ++a) aktion(w, v.Aktionen[static_cast<size_t>(a)]);
    w.ganz(v.AutoStop);
    w.dezimal(v.SL1);
    w.dezimal(v.GM1);
    w.ganz(v.SL2);
    w.ganz(v.GM2);
}

void schreibVariante(core::TextWriter& w, const Variante& v)
{
    w.line(core::TextWriter::Quoted(v.Anmerkung));
    w.line(GanzFeld(v.MaxKonLong));
    w.line(GanzFeld(v.MaxKonShort));
    for (int a = 1; a <= 3; ++a) {
        const Aktion& x = v.Aktionen[static_cast<size_t>(a)];
        w.line(GanzFeld(x.Typ));
        w.line(DezimalText(x.Zeitlimit));
        w.line(DezimalText(x.Punkte));
        w.line(DezimalText(x.Unbelegt));
    }
    w.line(GanzFeld(v.AutoStop));
    w.line(DezimalText(v.SL1));
    w.line(DezimalText(v.GM1));
    w.line(GanzFeld(v.SL2));
    w.line(GanzFeld(v.GM2));
}

}  // namespace

int32_t SucheInstrument(const std::string& id)
{
    // Instruments count from 1, which leaves 0 free as the answer for "not found". Both the count
    // and the real vector size limit the search.
    for (int32_t i = 1; i <= InstrumentZahl && i < static_cast<int32_t>(Instrumente.size()); ++i)
        if (Instrumente[static_cast<size_t>(i)].ID == id) return i;
    return 0;
}

void LeereModul(HandelsmodulSatz& h)
{
    h = HandelsmodulSatz{};
    // Set explicitly after the reset, so these fields end up empty whatever start values
    // HandelsmodulSatz gives them.
    h.Tvon = h.Tbis = h.AutoC = 0;
    h.VariantenAblauf.clear();
}

void LiesModul(core::Lesebericht& l, HandelsmodulSatz& h)
{
    Werte w(l);
    modulKopf(w, h);
    for (int v = 1; v <= 4; ++v) variante(w, h.Varianten[static_cast<size_t>(v)]);
    w.text(h.Bemerkung);
    w.ganz(h.Invertieren);
    w.text(h.VariantenAblauf);
    w.ganz(h.Aktiv);
    w.ganz(h.OKTyp);
    w.text(h.FAProfil);
    for (int z = 1; z <= 4; ++z) w.text(h.Zusatz[static_cast<size_t>(z)]);
    // The AGKon and ASKon pairs stand at the end of the block, not with their variants. Together
    // with the 6 head values, 4 * 20 variant values, 6 module values and 4 extra texts, these 8
    // make 104.
    for (int v = 1; v <= 4; ++v) {
        w.ganz(h.Varianten[static_cast<size_t>(v)].AGKon);
        w.ganz(h.Varianten[static_cast<size_t>(v)].ASKon);
    }
    mindestZeit(h);
    laufzeitZurueck(h);
}

void SchreibModul(core::TextWriter& w, const HandelsmodulSatz& h)
{
    w.line(DezimalText(h.Tvon));
    w.line(DezimalText(h.Tbis));
    w.line(DezimalText(h.AutoC));
    w.line(textFeld(h.TradeID));
    w.line(textFeld(h.ID));
    w.line(GanzFeld(h.TMax));
    for (int v = 1; v <= 4; ++v) schreibVariante(w, h.Varianten[static_cast<size_t>(v)]);
    w.line(textFeld(h.Bemerkung));
    w.line(GanzFeld(h.Invertieren));
    w.line(textFeld(h.VariantenAblauf));
    w.line(GanzFeld(h.Aktiv));
    w.line(GanzFeld(h.OKTyp));
    w.line(core::TextWriter::Quoted(h.FAProfil));
    for (int z = 1; z <= 4; ++z) w.line(textFeld(h.Zusatz[static_cast<size_t>(z)]));
    for (int v = 1; v <= 4; ++v) {
        w.line(GanzFeld(h.Varianten[static_cast<size_t>(v)].AGKon));
        w.line(GanzFeld(h.Varianten[static_cast<size_t>(v)].ASKon));
    }
}

// The old layout has contract limits for all four variants but actions and stops for one only,
// which go to variant 1. Variants 2 to 4 keep what h held there, apart from the minimum time
// limit.
void LiesModulAlt(core::Lesebericht& l, HandelsmodulSatz& h)
{
    Werte w(l);
    modulKopf(w, h);
    for (int v = 1; v <= 4; ++v) {
        w.ganz(h.Varianten[static_cast<size_t>(v)].MaxKonLong);
        w.ganz(h.Varianten[static_cast<size_t>(v)].MaxKonShort);
    }
    Variante& a = h.Varianten[1];
    for (int i = 1; i <= 3; ++i) aktion(w, a.Aktionen[static_cast<size_t>(i)]);
    w.ganz(a.AutoStop);
    w.dezimal(a.SL1);
    // Each skipped value has to be consumed: without this call GM1 would receive the value that
    // follows SL1.
    w.ueberspringen();
    w.dezimal(a.GM1);
    w.ueberspringen();
    w.text(h.Bemerkung);
    w.ueberspringen();
    w.ganz(h.Invertieren);
    w.ganz(a.SL2);
    w.ueberspringen();
    w.ganz(a.GM2);
    for (int z = 1; z <= 6; ++z) w.text(h.Zusatz[static_cast<size_t>(z)]);
    mindestZeit(h);
    // The old block supplies neither a variant sequence nor an active flag to h, so both are set
    // here and an imported module starts switched off.
    h.VariantenAblauf = "ABCD";
    h.Aktiv = 0;
    laufzeitZurueck(h);
}

void LiesModule()
{
    // Reads the count line and the blocks of one layout; at least mindestens slots.
    const auto lies = [](const std::string& datei, int32_t mindestens, std::size_t jeModul, int32_t zeilen,
                         void (*modul)(core::Lesebericht&, HandelsmodulSatz&)) {
        core::Lesebericht l(datei, GrenzeNachAnzahl(datei, jeModul, 0));
        int32_t anzahl = 0;
        // An unreadable count is reported and leaves anzahl at 0, so the table still gets its
        // minimum number of slots but no block is read.
        if (l.Leser().ok() && !l.Zahl(anzahl, {0, 2147483647.0, true})) l.Vorzeitig();
        // A damaged count cannot claim more modules than the file has lines for.
        const int32_t platz = DateiLaenge(datei) / (2 * zeilen) + 1;
        // The bound reckons two bytes per line. With 104 lines a block needs 208 bytes, so a file
        // of 20800 bytes admits at most 101 modules, whatever its count line says.
        const int32_t gelesen = std::min(anzahl, platz);
        DimensioniereHandelsmodule(std::max(gelesen, mindestens));
        for (int32_t m = 1; m <= gelesen; ++m) modul(l, Handelsmodule[static_cast<size_t>(m)]);
        if (gelesen < anzahl) l.Vorzeitig();
        // Noted before the report goes out, because the error is raised only after it. A file that
        // is too large is reported but raises nothing here.
        const bool ungelesen = !l.Leser().ok() && !l.Leser().tooLarge();
        LeseberichtMelden(l, "Handelsmodule", LeseFolge::WerteErsetzt);
        if (ungelesen) core::raiseError(core::err::DateiNichtGefunden);
    };
    // The new file wins whenever it exists, so hmodule2.dat is imported only until SchreibModule
    // has written hmodule3.dat for the first time.
    if (core::fs::Exists(hmodul3())) lies(hmodul3(), 50, kModul3Bytes, 104, LiesModul);
    else if (core::fs::Exists(hmodul2())) lies(hmodul2(), 0, kModul2Bytes, 43, LiesModulAlt);
    else DimensioniereHandelsmodule(50);
}

void SchreibModule()
{
    core::TextWriter w(hmodul3());
    w.line(GanzFeld(HandelsmodulAnzahl));
    for (int32_t m = 1; m <= HandelsmodulAnzahl && m < static_cast<int32_t>(Handelsmodule.size()); ++m)
        SchreibModul(w, Handelsmodule[static_cast<size_t>(m)]);
    w.commit();
}

// On false h is untouched. True means only that the file could be opened: unreadable values are
// reported and leave the fields of h as they were, so the caller should pass a record with
// sensible contents.
bool LiesVorlage(const std::string& datei, HandelsmodulSatz& h)
{
    if (!core::fs::IsFile(datei)) return false;
    core::Lesebericht l(datei, kModul3Bytes);
    if (!l.Leser().ok()) {
        LeseberichtMelden(l, "Vorlage eines Handelsmoduls", LeseFolge::WerteErsetzt);
        return false;
    }
    LiesModul(l, h);
    LeseberichtMelden(l, "Vorlage eines Handelsmoduls", LeseFolge::WerteErsetzt);
    return true;
}

void SchreibVorlage(const std::string& datei, const HandelsmodulSatz& h)
{
    core::TextWriter w(datei);
    SchreibModul(w, h);
    w.commit();
}

}  // namespace tix

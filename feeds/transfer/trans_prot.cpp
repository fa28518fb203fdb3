/*
 * Keeps the transfer log in one shared object and tells its window of changes through hooks.
 * TransProt appends a line and mirrors its text in a label and, while the import form is open, in
 * that form's status; Refresh rebuilds the request list, lamps and summary from the request
 * arrays. An unset hook is skipped, so the log also works without a window.
 */
#include "feeds/transfer/trans_prot.h"

#include "core/date_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "feeds/transfer/trans_anfragen.h"
#include "platform/vendor/vendor_lookup.h"

namespace tix {

int16_t BTransImportOffen = 0;

namespace trans_hooks {
std::function<void()> ProtokollLaden;
std::function<void()> ProtokollGeaendert;
std::function<void(const std::string&, int32_t)> ImportStatus;
}  // namespace trans_hooks

namespace {

std::string tpUhrzeit(double t) { return ZeitHMS(t); }

void tpGeaendert()
{
    if (trans_hooks::ProtokollGeaendert) core::Quiet(trans_hooks::ProtokollGeaendert);
}

}  // namespace

TransProtokollLogik& TransProtokoll()
{
    static TransProtokollLogik l;
    return l;
}

// Assigns into the existing object, so references handed out earlier stay valid. The change hook
// is not called.
void ResetTransProtokoll() { TransProtokoll() = TransProtokollLogik{}; }

void TransProt(int16_t stufe, const std::string& text, int32_t farbe)
{
    if (stufe < 1 || stufe > 4) return;
    TransProtokollLogik& p = TransProtokoll();
    if (trans_hooks::ProtokollLaden) core::Quiet(trans_hooks::ProtokollLaden);
    core::Quiet([&] { p.List1.push_back(tpUhrzeit(core::clock::Now()) + text); });
    core::Quiet([&] { p.Label1 = core::Str(static_cast<int32_t>(p.List1.size())) + " " + text; });
    if (BTransImportOffen && trans_hooks::ImportStatus) core::Quiet([&] { trans_hooks::ImportStatus(text, farbe); });
    tpGeaendert();
}

void TransProtokollLogik::Refresh()
{
    List2.clear();
    int32_t offenDaten = 0, offenStamm = 0;
    // Runs down to 1, so the highest request number is on top; element 0 holds no request.
    for (int32_t i = TransDatenAnzahl; i >= 1; --i) {
        const TransDatenAnfrageSatz& d = TransDatenAnfragen[static_cast<size_t>(i)];
        if (!d.Fertig) ++offenDaten;
        List2.push_back(core::Str(i) + " " + (d.Fertig ? "Datenrequest OK" : "Datenrequest läuft noch") + " " +
                        d.Symbol + " " + d.Bereiche);
    }
    for (int32_t i = TransAnfragenAnzahl; i >= 1; --i) {
        const TransAnfrageSatz& a = TransAnfragen[static_cast<size_t>(i)];
        if (!a.Beantwortet) ++offenStamm;
        List2.push_back(core::Str(i) + " " + (a.Beantwortet ? "Stammrequest OK" : "Stammrequest läuft noch") + " " +
                        a.Kennung + " " + a.Zusatz2);
    }
    // A lamp is green when nothing is open, which includes having no requests at all.
    Shape0 = offenDaten ? kTransSilber : kTransGruen;
    Shape1 = offenStamm ? kTransSilber : kTransGruen;
    // With 2 of 5 data requests and 0 of 3 master requests open, the numbers read " 2( 5) 0( 3)".
    Label2 = "Offene Requests Daten/Stamm:" + core::Str(offenDaten) + "(" + core::Str(TransDatenAnzahl) + ")" +
             core::Str(offenStamm) + "(" + core::Str(TransAnfragenAnzahl) + ")";
    tpGeaendert();
}

void TransProtokollLogik::Save()
{
    core::WriteLines("btransPrt1.txt", List1);
    core::WriteLines("btransPrt2.txt", List2);
}

void TransProtokollLogik::Abbruch() { platform::vendor::TransAbbruch = 1; }

std::string TransProtokollLogik::List1Doppelklick()
{
    core::TextWriter w("BtransProt.txt", true);
    // One clock reading serves both header lines, so date and time cannot fall on different sides
    // of midnight.
    const double jetzt = core::clock::Now();
    w.line(DatumPunkt(jetzt));
    w.line(tpUhrzeit(jetzt));
    for (const std::string& z : List1) w.line(z);
    w.commit();
    // Emptied only after the commit: if writing throws, the lines are still in the list.
    List1.clear();
    tpGeaendert();
    return "BtransProt.txt";
}

}  // namespace tix

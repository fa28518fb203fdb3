#include "orders/form/module_file.h"

#include "orders/form/form_values.h"

#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <algorithm>

namespace tix {

namespace {

std::string hmodul3() { return Basispfad + "hmodule3.dat"; }
std::string hmodul2() { return Basispfad + "hmodule2.dat"; }

// Reading one value at a time; a value that cannot be read leaves its field as it was.
class Werte {
public:
    explicit Werte(core::TextReader& r) : r_(r) {}
    void text(std::string& ziel)
    {
        if (auto f = r_.field()) ziel = *f;
    }
    void ganz(int16_t& ziel)
    {
        if (auto f = r_.field()) core::IgnoreErrors([&] { ziel = core::CInt(core::Val(*f)); });
    }
    void dezimal(float& ziel)
    {
        if (auto f = r_.field()) core::IgnoreErrors([&] { ziel = core::CSng(core::Val(*f)); });
    }
    void ueberspringen() { r_.field(); }

private:
    core::TextReader& r_;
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

void mindestZeit(HandelsmodulSatz& h)
{
    for (int v = 1; v <= 4; ++v)
        for (int a = 1; a <= 3; ++a) {
            float& z = h.Varianten[static_cast<size_t>(v)].Aktionen[static_cast<size_t>(a)].Zeitlimit;
            if (z < 5) z = 5;
        }
}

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
    h.Aktiv = 0;
    w.dezimal(h.Tvon);
    w.dezimal(h.Tbis);
    w.dezimal(h.AutoC);
    w.text(h.TradeID);
    w.text(h.ID);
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
    for (int32_t i = 1; i <= InstrumentZahl && i < static_cast<int32_t>(Instrumente.size()); ++i)
        if (Instrumente[static_cast<size_t>(i)].ID == id) return i;
    return 0;
}

void LeereModul(HandelsmodulSatz& h)
{
    h = HandelsmodulSatz{};
    h.Tvon = h.Tbis = h.AutoC = 0;
    h.VariantenAblauf.clear();
}

void LiesModul(core::TextReader& r, HandelsmodulSatz& h)
{
    Werte w(r);
    modulKopf(w, h);
    for (int v = 1; v <= 4; ++v) variante(w, h.Varianten[static_cast<size_t>(v)]);
    w.text(h.Bemerkung);
    w.ganz(h.Invertieren);
    w.text(h.VariantenAblauf);
    w.ganz(h.Aktiv);
    w.ganz(h.OKTyp);
    w.text(h.FAProfil);
    for (int z = 1; z <= 4; ++z) w.text(h.Zusatz[static_cast<size_t>(z)]);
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

void LiesModulAlt(core::TextReader& r, HandelsmodulSatz& h)
{
    Werte w(r);
    modulKopf(w, h);
    for (int v = 1; v <= 4; ++v) {
        w.ganz(h.Varianten[static_cast<size_t>(v)].MaxKonLong);
        w.ganz(h.Varianten[static_cast<size_t>(v)].MaxKonShort);
    }
    Variante& a = h.Varianten[1];
    for (int i = 1; i <= 3; ++i) aktion(w, a.Aktionen[static_cast<size_t>(i)]);
    w.ganz(a.AutoStop);
    w.dezimal(a.SL1);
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
    h.VariantenAblauf = "ABCD";
    h.Aktiv = 0;
    laufzeitZurueck(h);
}

void LiesModule()
{
    // Reads the count line and the blocks of one layout; at least mindestens slots.
    const auto lies = [](const std::string& datei, int32_t mindestens, void (*modul)(core::TextReader&, HandelsmodulSatz&)) {
        core::TextReader r(datei);
        if (!r.ok()) core::raiseError(core::err::DateiNichtGefunden);
        const auto n = r.number();
        if (!n) core::raiseError(core::err::EingabeNachDateiende);
        const int32_t anzahl = core::CLng(*n);
        DimensioniereHandelsmodule(std::max(anzahl, mindestens));
        for (int32_t m = 1; m <= anzahl; ++m) modul(r, Handelsmodule[static_cast<size_t>(m)]);
    };
    if (core::fs::Exists(hmodul3())) lies(hmodul3(), 50, LiesModul);
    else if (core::fs::Exists(hmodul2())) lies(hmodul2(), 0, LiesModulAlt);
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

bool LiesVorlage(const std::string& datei, HandelsmodulSatz& h)
{
    if (!core::fs::IsFile(datei)) return false;
    core::TextReader r(datei);
    if (!r.ok()) return false;
    LiesModul(r, h);
    return true;
}

void SchreibVorlage(const std::string& datei, const HandelsmodulSatz& h)
{
    core::TextWriter w(datei);
    SchreibModul(w, h);
    w.commit();
}

}  // namespace tix

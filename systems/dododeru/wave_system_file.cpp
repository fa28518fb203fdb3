// The system file "<NAME>.WOP" of a wave stop window: the start grid, smoothing, options and
// variant, one value a line. Shorter files of 41, 69 and 86 lines are read as well.
#include <algorithm>
#include <cmath>

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "systems/dododeru/dododeru.h"

namespace tix {

namespace {
std::string ganz(int16_t v) { return core::form::N(v); }
// The longest form of the file: 87 values, each a line of at most an edit field's short text.
constexpr std::size_t kSystemBytes = 87 * (256 + 2);
}  // namespace

bool Dododeru::SpeichereSystem(const std::string& pfad)
{
    const DododeruSteuerung& s = Steuerung;
    return core::Step("SpeichereSystem", [&] {
        core::TextWriter w(pfad);
        auto zeilen = [&](int von, int bis) {
            for (int r = von; r <= bis; ++r) w.line(s.tvon[r]), w.line(s.tbis[r]), w.line(s.tstep[r]);
        };
        zeilen(0, 9);
        w.line(ganz(s.Combo3));
        w.line(s.Text5), w.line(s.Text7), w.line(s.Text8), w.line(s.Text9);
        for (int16_t c : {s.Check8, s.Check9, s.Check10, s.Check12, s.Check13}) w.line(ganz(c));
        w.line(ganz(s.Combo1));
        zeilen(10, 15);
        for (int16_t c : {s.Check16, s.Check17, s.Check21}) w.line(ganz(c));
        zeilen(16, 16);
        for (int16_t c : {s.Check11, s.Check15, s.Check22, s.Check23}) w.line(ganz(c));
        for (int r = 0; r < kZeilen; ++r) w.line(s.tstep2[r]);
        w.line(s.Text21);
        w.commit();
    }) == 0;
}

void Dododeru::LadeSystem(const std::string& pfad)
{
    if (DateiDa(pfad) != -1) return;
    {
        // The file name up to its first ".", whatever dots the folders hold.
        const std::size_t k = pfad.find_last_of("\\/");
        const std::string n = k == std::string::npos ? pfad : pfad.substr(k + 1);
        Systemname = n.substr(0, n.find('.'));
    }
    core::Lesebericht r(pfad, kSystemBytes, core::Lesebericht::Einteilung::Zeilen);
    if (!r.Leser().ok()) {
        LeseberichtMelden(r, "Wellenstopp-System", LeseFolge::WerteErsetzt);
        return;
    }
    DododeruSteuerung& s = Steuerung;
    // One value a line: a value no field can hold keeps the one in force; false at the file's end.
    // The texts are the controls' own, read as the controls read them.
    auto zahltext = [&](std::string& ziel, const core::Zahlbereich& b) {
        std::string t;
        if (!r.Zeile(t)) return false;
        if (r.Genommen() && r.Wert(t, b, core::Lesebericht::Form::Anfang)) ziel = t;
        return true;
    };
    auto text = [&](std::string& ziel) { return zahltext(ziel, core::zahlbereich::Single); };
    auto wert = [&](int16_t& ziel, int16_t lo, int16_t hi) {
        std::string t;
        if (!r.Zeile(t)) return false;
        if (r.Genommen())
            if (const auto v = r.Wert(t, core::Zahlbereich{static_cast<double>(lo), static_cast<double>(hi), true}))
                ziel = static_cast<int16_t>(*v);
        return true;
    };
    auto zeilen = [&](int von, int bis) {
        for (int rr = von; rr <= bis; ++rr) {
            std::string t = s.tvon[rr];
            if (text(t)) SetzeVon(rr, t);
            text(s.tbis[rr]);
            if (core::Val(s.tbis[rr]) < core::Val(s.tvon[rr])) s.tbis[rr] = s.tvon[rr];
            text(s.tstep[rr]);
        }
    };
    const int16_t prozentVorher = s.Check8;
    zeilen(0, 9);
    {
        std::string t = ganz(s.Combo3);
        if (zahltext(t, core::zahlbereich::Int16)) s.Combo3 = static_cast<int16_t>(std::clamp(core::RoundHalfEven(core::Val(t)), 0.0, 3.0));
    }
    {
        std::string t = s.Text5;
        if (text(t)) SetzeText5(t);
    }
    zahltext(s.Text7, core::zahlbereich::Int16), text(s.Text8), text(s.Text9);
    // The three texts hold numbers the guard took above (or the ones in force).
    Verschiebung = static_cast<int16_t>(std::fabs(core::Int(core::Val(s.Text7))));
    L2Ticks = static_cast<float>(core::Val(s.Text8));
    L2Faktor = static_cast<float>(core::Val(s.Text9));
    for (int16_t* c : {&s.Check8, &s.Check9, &s.Check10, &s.Check12, &s.Check13}) wert(*c, 0, 2);
    bool weiter = wert(s.Combo1, 0, 6);
    SetzeTyp(s.Combo1);
    SetzeAuto(s.Check13);
    Prozent = s.Check8, ZFix = s.Check9, ZAbs = s.Check10, ZweiFenster = s.Check12;
    if (weiter && !r.Leser().eof()) {
        zeilen(10, 15);
        for (int16_t* c : {&s.Check16, &s.Check17, &s.Check21}) wert(*c, 0, 2);
        zeilen(16, 16);
        for (int16_t* c : {&s.Check11, &s.Check15, &s.Check22, &s.Check23}) wert(*c, 0, 2);
        ZLinear = s.Check16, Anlaufphase = s.Check17;
        if (!r.Leser().eof()) {
            for (int rr = 0; rr < kZeilen; ++rr) text(s.tstep2[rr]);
            std::string t = s.Text21;
            if (!r.Leser().eof() && text(t)) SetzeText21(t);
        }
    }
    LeseberichtMelden(r, "Wellenstopp-System", LeseFolge::WerteErsetzt);
    // A changed "&%%" asks whether the grid is to be converted, unless the window is starting.
    if (s.Check8 != prozentVorher && Laedt == 0 && FrageUmrechnen && FrageUmrechnen()) UmrechnenProzent(s.Check8 != 0);
}

}  // namespace tix

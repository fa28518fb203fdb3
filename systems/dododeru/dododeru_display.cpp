// The profile sketch and the run counts of the grid.
#include <algorithm>

#include "core/runtime/number_text.h"
#include "systems/dododeru/dododeru.h"

namespace tix {

// Turns the grid's parameter texts into two sketch lines, upper limits first, and lets clicks on
// backtest lines start a computation. Both work on the texts in Steuerung.
DododeruProfil Dododeru::Profil() const
{
    DododeruProfil p;
    for (int pass = 0; pass < 2; ++pass) {
        const auto& z = pass == 0 ? Steuerung.tbis : Steuerung.tvon;
        auto v = [&](int r) { return static_cast<float>(core::Val(z[r])); };
        const float A = v(1), T = v(2), E = v(3), B = v(4), OT = v(5), OE = v(6);
        // Only the upper limits set the extent: 10, 20 and 10 for B, OT and OE give a width of 60.
        if (pass == 0) p.X = 1.5f * (B + OT + OE), p.Y = 1.5f * std::max(A, E);
        auto& l = p.Linien[pass];
        if (Typ == 0) l = {{0, A}, {p.X, A}};
        else if (Typ == 1) l = {{0, A}, {B, A}, {B + OT, T}, {B + 2 * OT, A}, {p.X, A}};
        else l = {{0, A}, {B, A}, {B + OT, T}, {B + OT + OE, E}, {p.X, E}};
    }
    return p;
}

void Dododeru::List2Klick(int32_t i)
{
    if (i < 0 || i >= static_cast<int32_t>(List2.size())) return;
    DododeruSteuerung& st = Steuerung;
    if (BacktestArt == 1) {
        const auto k = static_cast<std::size_t>(i / 2);
        if (k >= st.Combo4.size()) return;
        st.Combo4Text = st.Combo4[k];
        combo4Klick();
        return;
    }
    const std::string& z = List2[static_cast<std::size_t>(i)];
    if (z.size() < 7 || z[6] != ' ') return;
    const std::string von = st.Text11, bis = st.Text12;
    // A line with a six-character date and a blank runs that day alone; the period is put back
    // afterwards.
    st.Text11 = st.Text12 = z.substr(0, 6);
    Backtest(2);
    st.Text11 = von, st.Text12 = bis;
}

std::string Dododeru::LaufzahlText()
{
    laufzahlerrechnen(1);
    const int32_t grob = Laufzahl;
    laufzahlerrechnen(0);
    // The second call leaves Laufzahl at the value for mode 0.
    return "ENDE LZ:" + core::Str(Laufzahl) + "/" + core::Str(grob);
}

}  // namespace tix

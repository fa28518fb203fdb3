#include "formulas/work_rows.h"

#include <algorithm>
#include <cmath>

namespace formulas {

void Arbeitsfeld::Neu(int16_t kursfelder, int32_t n)
{
    Kursfelder = std::max<int16_t>(kursfelder, 0);
    Balkenzahl = n;
    laenge_ = n + 2;
    // Row 0 exists so that a row number 0 never reaches outside the matrix.
    if (zeilen_.size() < static_cast<size_t>(Kursfelder) + 1) zeilen_.resize(static_cast<size_t>(Kursfelder) + 1);
    offen_.assign(zeilen_.size(), 0);
    ansicht_.assign(zeilen_.size(), nullptr);
    Freigeben(0);
    const size_t tabellen = static_cast<size_t>(Kursfelder) + 2;
    StapelZeile.assign(tabellen, 0);
    KursfeldBesitzer.assign(tabellen, 0);
    if (KursfeldArt.size() < tabellen) KursfeldArt.resize(tabellen, kReihe);
    Stapeltiefe = 0;
}

bool Arbeitsfeld::KursfeldHolen(int32_t p)
{
    if (p < 0 || p >= static_cast<int32_t>(StapelZeile.size())) return false;
    for (int16_t r = 1; r <= Kursfelder; ++r) {
        if (KursfeldBesitzer[r] != 0) continue;
        StapelZeile[p] = r;
        KursfeldBesitzer[r] = static_cast<int16_t>(p);
        KursfeldArt[r] = kReihe;
        HoechstesKursfeld = std::max(HoechstesKursfeld, r);
        Freigeben(r);
        return true;
    }
    return false;
}

bool Arbeitsfeld::StapelAuf()
{
    ++Stapeltiefe;
    if (KursfeldHolen(Stapeltiefe)) return true;
    --Stapeltiefe;
    return false;
}

void Arbeitsfeld::StapelAb(int k)
{
    const int32_t t = Stapeltiefe;
    for (int i = 1; i <= k; ++i) KursfeldBesitzer[StapelZeile[t - i]] = 0;
    KursfeldBesitzer[StapelZeile[t]] = static_cast<int16_t>(t - k);
    StapelZeile[t - k] = StapelZeile[t];
    for (int i = 1; i <= k - 1; ++i) StapelZeile[t - i] = 0;
    StapelZeile[t] = 0;
    Stapeltiefe = t - k;
}

// A row is cleared on first access (most rows are overwritten whole or only hold a constant);
// its ends are 0 at once. Rows only grow: a run of other length between two runs of the same
// (the tester counts a system's rows on a few bars before each run) reuses them uncleared.
void Arbeitsfeld::Freigeben(int16_t r)
{
    auto& z = zeilen_[r];
    if (z.size() < static_cast<size_t>(laenge_)) z.resize(static_cast<size_t>(laenge_));
    if (laenge_ >= 2) {
        z[0] = 0.0f;
        z[static_cast<size_t>(laenge_) - 1] = 0.0f;
        offen_[r] = 1;
    } else {
        std::fill(z.begin(), z.begin() + laenge_, 0.0f);
        offen_[r] = 0;
    }
}

void Arbeitsfeld::Vorbereiten(int16_t r)
{
    float* z = zeilen_[r].data();
    if (offen_[r] == 2) std::copy(ansicht_[r] + 1, ansicht_[r] + 1 + Balkenzahl, z + 1);
    else std::fill(z + 1, z + laenge_, 0.0f);
    offen_[r] = 0;
}

void Arbeitsfeld::Ausbreiten(int16_t r)
{
    if (KursfeldArt[r] != kKonstante) return;
    KursfeldArt[r] = kReihe;
    float* z = Ueberschreiben(r);
    std::fill(z + 1, z + 1 + Balkenzahl, z[0]);
}

Arbeitsfeld& Arbeitsfelder()
{
    thread_local Arbeitsfeld feld;
    return feld;
}

float FracWert(float x) { return static_cast<float>(x - std::floor(static_cast<double>(x))); }

}  // namespace formulas

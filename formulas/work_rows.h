// The work rows of the formula engine: a matrix of Kursfeld rows (bars 0..n, element 0 holds
// a constant's value), a fixed pool of them, and the stack that maps stack positions to rows.
// One table set per thread serves one run at a time; the tester reserves rows with KursfeldHolen before a
// system run and reads HoechstesKursfeld afterwards.
#pragma once
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace formulas {

inline constexpr int16_t kReihe = 1;      // KursfeldArt: a series, elements 1..n
inline constexpr int16_t kKonstante = 2;  // KursfeldArt: a constant held in element 0

struct Arbeitsfeld {
    int16_t Kursfelder = 10;
    int32_t Balkenzahl = 0;
    int32_t Stapeltiefe = 0;
    int16_t HoechstesKursfeld = 0;  // highest row ever handed out; the tester resets it
    std::vector<int16_t> StapelZeile, KursfeldBesitzer, KursfeldArt;

    // A new matrix of `kursfelder` rows over bars 0..n, all 0; stack and owners empty.
    void Neu(int16_t kursfelder, int32_t n);
    // A row handed out reads as all 0 and a loaded row as its source: the clearing or the copy
    // is put off until the first access here.
    float* Zeile(int16_t r)
    {
        if (offen_[r]) Vorbereiten(r);
        return zeilen_[r].data();
    }
    // For a writer that fills every bar 1..n before the row is read: no clearing first.
    // Elements 0 and n + 1 are 0 already.
    float* Ueberschreiben(int16_t r)
    {
        offen_[r] = 0;
        return zeilen_[r].data();
    }
    // Bars 1..n of row r are q[1..n], read from q itself until the row is accessed through
    // Zeile. q must stay unchanged during the run.
    void Ansicht(int16_t r, const float* q)
    {
        offen_[r] = 2;
        ansicht_[r] = q;
    }
    // Bars 1..n for a reader that reads nothing else and writes nothing: a loaded row is read
    // at its source (elements 0 and n + 1 are not the row's there).
    const float* Lesen(int16_t r) { return offen_[r] == 2 ? ansicht_[r] : Zeile(r); }
    // True while row r is read at its source, which stays as it is whatever rows are reused.
    bool Angesehen(int16_t r) const { return offen_[r] == 2; }
    // Element 0 of a row, where a constant keeps its value; the bars stay as they are.
    float& Element0(int16_t r) { return zeilen_[r][0]; }
    int32_t Laenge() const { return laenge_; }

    // The lowest free row for stack position p, cleared (every row handed out starts at 0);
    // false when none is free (the caller shows the notice and stops the run).
    bool KursfeldHolen(int32_t p);
    // Pushes a fresh row; false when none is free.
    bool StapelAuf();
    // Removes the k operands under the topmost entry, which takes the place of the first.
    void StapelAb(int k);
    int16_t Oben() const { return Stapeltiefe > 0 ? StapelZeile[Stapeltiefe] : 0; }
    // Rows are kept between runs only as capacity; a constant spreads its element 0 over 1..n.
    void Ausbreiten(int16_t r);

private:
    // The elements of a row grown for a run are left as they come: every reader prepares a row
    // (clears it, copies its source or has it overwritten) before it reads it.
    template <class T>
    struct Roh : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = Roh<U>;
        };
        Roh() = default;
        template <class U>
        Roh(const Roh<U>&) noexcept {}
        template <class U>
        void construct(U* p) noexcept
        {
            ::new (static_cast<void*>(p)) U;
        }
        template <class U, class... A>
        void construct(U* p, A&&... a)
        {
            ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
        }
    };
    // Rows are made when first handed out and kept as capacity between runs.
    std::vector<std::vector<float, Roh<float>>> zeilen_;
    std::vector<uint8_t> offen_;  // 1: bars 1..n still to be cleared, 2: to be copied from ansicht_
    std::vector<const float*> ansicht_;
    void Freigeben(int16_t r);  // the row reads as all 0 from now on
    void Vorbereiten(int16_t r);
    int32_t laenge_ = 0;
};

// The engine's table set of the calling thread (the tester's optimiser runs backtests side by side).
Arbeitsfeld& Arbeitsfelder();

// x - Int(x) as Single (FracWert(-1.25) = 0.75).
float FracWert(float x);

}  // namespace formulas

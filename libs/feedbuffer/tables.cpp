#include "libs/feedbuffer/tables.h"

#include <algorithm>

namespace qvx3 {

Tabellen& T()
{
    static Tabellen* t = [] {
        auto* n = new Tabellen();
        Zuruecksetzen(*n);
        n->Analysemodus = 0;
        return n;
    }();
    return *t;
}

void Zuruecksetzen(Tabellen& t)
{
    formats::PufferSatz leer;
    leer.Tief = formats::kPufferTiefLeer;
    t.Kurstabelle.fill(leer);
    for (auto& k : t.Schluesseltabelle) k[0] = 0;
    t.Trefferzaehler = -1;
    t.Gesehenzaehler = -1;
}

void SetzeAnzahl(Tabellen& t, int16_t n, int16_t modus)
{
    // The count sizes the snapshot area and bounds every search, so it stays within the tables.
    const int16_t anzahl = std::clamp<int16_t>(n, 0, kMaxWertpapiere);
    t.Merker[kMerkerWpAnzahl] = anzahl;
    t.Schnappschussmodus = modus;
    t.Schnappschussbereich.assign(static_cast<std::size_t>(anzahl) * kSchnappschussSlots,
                                  formats::PufferSatz{});
    t.SchnappschussBytes = anzahl * kSchnappschussSlots * kSatzGroesse;
    t.SchnappschussAnzahl = anzahl;
}

namespace {

// Byte order up to the terminating zero; a key that is a prefix of another sorts first.
int tb_vergleiche(const Schluessel& a, const Schluessel& b)
{
    for (int i = 0; i < kSchluesselGroesse; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        if (a[i] == 0) return 0;
    }
    return 0;
}

}  // namespace

int16_t Suchen(Tabellen& t, const Schluessel& key)
{
    t.Schluesseltabelle[0] = key;
    const int n = std::min<int>(static_cast<uint16_t>(t.Merker[kMerkerWpAnzahl]), kMaxWertpapiere);
    static const Schluessel tb_leer{};
    // The bisection may probe entry n + 1; beyond the table that entry counts as empty.
    auto eintrag = [&](int i) -> const Schluessel& {
        return i <= kMaxWertpapiere ? t.Schluesseltabelle[i] : tb_leer;
    };
    if (n >= 6) {
        int lo = 1, hi = n, mid = (lo + hi) / 2;
        for (;;) {
            const int c = tb_vergleiche(key, eintrag(mid));
            if (c == 0) return static_cast<int16_t>(mid);
            if (mid <= lo) return 0;
            if (c < 0) {
                hi = mid;
                mid = (lo + hi) / 2;
            } else {
                lo = mid;
                mid = (lo + hi) / 2;
                if (mid == lo) mid = lo + 1;
            }
        }
    }
    for (int i = 1; i <= n; ++i)
        if (tb_vergleiche(key, t.Schluesseltabelle[i]) == 0) return static_cast<int16_t>(i);
    return t.Analysemodus != 0 ? 1 : 0;
}

formats::PufferSatz* Schnappschuss(Tabellen& t, int s, int k)
{
    if (s < 1 || s > t.SchnappschussAnzahl || k < 1 || k > kSchnappschussSlots) return nullptr;
    return &t.Schnappschussbereich[static_cast<std::size_t>(s - 1) * kSchnappschussSlots + (k - 1)];
}

}  // namespace qvx3

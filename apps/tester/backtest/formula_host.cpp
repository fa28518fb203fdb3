#include "apps/tester/backtest/formula_host.h"

#include "apps/tester/frame/indicator_binding.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/price_model.h"
#include "apps/tester/systems/system_satz.h"
#include "core/runtime/number_text.h"
#include "formulas/formula_engine.h"
#include "formulas/work_rows.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace trev {

void* TesterFormelHost::Routine(const char* name)
{
    // The library stays loaded until the program ends, so a routine found keeps its address: a
    // thread keeps the last ones it asked for, found by the name's address and checked against
    // a copy of its text (each run asks anew, with the same names).
    struct Gefunden {
        const char* name = nullptr;
        std::array<char, 32> text{};
        void* adresse = nullptr;
    };
    thread_local std::array<Gefunden, 16> gefunden{};
    thread_local size_t naechster = 0;
    const size_t laenge = name ? std::strlen(name) : 0;
    if (!name || laenge >= sizeof(Gefunden::text)) return Qvx4.Einsprung(name);
    for (const Gefunden& g : gefunden)
        if (g.name == name && std::memcmp(g.text.data(), name, laenge + 1) == 0) return g.adresse;
    void* adresse = Qvx4.Einsprung(name);
    Gefunden& g = gefunden[naechster++ % gefunden.size()];
    g.name = name;
    std::memcpy(g.text.data(), name, laenge + 1);
    g.adresse = adresse;
    return adresse;
}

int16_t TesterFormelHost::Zuordnung(int t, int e) const
{
    if (e < 1 || e > 12) return static_cast<int16_t>(e);
    const auto k = static_cast<size_t>(e);
    if (t == 0) {
        const int16_t s = a_.kursSpalten[k];
        // An absent field reads row 0 of block A, which holds nothing.
        if (s <= 0) return 0;
        return static_cast<int16_t>(e <= 6 ? s : 6 + s);
    }
    if (t == 1) {
        const int16_t s = a_.formelSpalten[k] > 0 ? a_.formelSpalten[k] : int16_t{1};
        return static_cast<int16_t>(e <= 6 ? s : 6 + s);
    }
    return static_cast<int16_t>(e);
}

std::string TesterFormelHost::Vorlauf(const std::string& formel) const
{
    return TrimDoppel(formel.substr(0, formel.find('\'')));
}

void TesterFormelHost::Hinweis(const std::string& text)
{
    ++Hinweise;
    Meldung(text);
}

void TesterFormelHost::Abgewiesen()
{
    if (a_.abgewiesen) *a_.abgewiesen = true;
}

void TesterFormelHost::Log(const std::string& text) { Protokolliere(text); }

float TesterFormelHost::OParameter(int d) const
{
    return d >= 0 && d <= 12 ? a_.parameter[static_cast<size_t>(d)] : 0.0f;
}

void TesterFormelHost::FeldGenutzt(int slot)
{
    std::string* f = a_.feldnutzung;
    if (f && !f->empty() && slot >= 1 && slot <= static_cast<int>(f->size())) (*f)[static_cast<size_t>(slot - 1)] = '1';
}

void TesterFormelHost::SetzeWert(const std::string& name, const float* reihe, int32_t n)
{
    if (a_.stopziel && reihe) SetzeStopWert(*a_.stopziel, name, n >= 1 ? reihe[1] : reihe[0]);
}

void TesterFormelHost::SetzeStop(const std::string& name, float p1, float p2, float p3, float p4)
{
    if (a_.stopziel) SetzeStopFormel(*a_.stopziel, name, p1, p2, p3, p4);
}

void TesterFormelHost::Pivot(const float* const operanden[5], float* ergebnis, int32_t n)
{
    if (!a_.zeiten) return;
    // Kind and days arrive as rows: a constant holds its value in element 0.
    auto skalar = [](const float* r) { return r[0] != 0 ? r[0] : r[1]; };
    PivotPunkte(*a_.zeiten, a_.erster, operanden[0], operanden[1], operanden[2], ergebnis, skalar(operanden[3]),
                skalar(operanden[4]), n);
}

float TesterFormelHost::LogWert(float x) const
{
    if (!(x > 0)) return 0.0f;
    return static_cast<float>(std::log10(double(x)));
}

std::string TesterFormelHost::BarZeitText(int16_t, int32_t b) { return a_.zeiten ? a_.zeiten->BarZeitText(b) : std::string(); }

double TesterFormelHost::BarDatum(int16_t, int32_t b)
{
    if (!a_.zeiten || b < 0) return 0.0;
    const KursModell& k = *a_.zeiten;
    if (k.ZeitenNumerisch == 1) return static_cast<size_t>(b) < k.BarZeiten.size() ? k.BarZeiten[static_cast<size_t>(b)] : 0.0;
    const std::string t = k.BarZeitText(b);
    return t.size() >= 12 ? ZeitWert(t) : 0.0;
}

namespace {

// A block of the engine over the columns of a matrix; the row pointers of a small matrix stay
// in the block itself, so a run allocates nothing for them.
struct Block {
    static constexpr int kInnen = 8;
    std::array<float*, kInnen + 1> innen{};
    std::vector<float*> aussen;
    formulas::Reihen reihen;
    explicit Block(const Kursmatrix* m)
    {
        if (!m || m->spalten() < 1) return;
        const int n = m->spalten();
        float** z = innen.data();
        if (n > kInnen) {
            aussen.assign(static_cast<size_t>(n) + 1, nullptr);
            z = aussen.data();
        }
        auto* mm = const_cast<Kursmatrix*>(m);
        for (int s = 1; s <= n; ++s) z[s] = mm->spalte(s);
        reihen.zeile = z;
        reihen.zeilen = static_cast<int16_t>(n);
        reihen.laenge = m->obereBar() + 1;
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
};

// The call of a thread's run, kept from run to run so that its texts and parameter table keep
// their buffers; a run inside a run (a host step that computes a formula) takes a call of its own.
struct Aufrufvorrat {
    formulas::FormelAufruf aufruf;
    bool belegt = false;
};

}  // namespace

bool TesterFormelRechner::FormelRechnen(const FormelAuftrag& a)
{
    TesterFormelHost host(a);
    thread_local Aufrufvorrat vorrat;
    std::optional<formulas::FormelAufruf> eigener;
    formulas::FormelAufruf* fp = &vorrat.aufruf;
    if (vorrat.belegt) fp = &eigener.emplace();
    else {
        // Every field as a fresh call has it, the buffers kept.
        static const formulas::FormelAufruf kFrisch;
        vorrat.aufruf = kFrisch;
        vorrat.belegt = true;
    }
    struct Freigabe {
        Aufrufvorrat& v;
        bool meins;
        ~Freigabe()
        {
            if (meins) v.belegt = false;
        }
    } freigabe{vorrat, fp == &vorrat.aufruf};
    formulas::FormelAufruf& f = *fp;
    f.formel = a.text;
    const Block kurse(a.kurse), kurse2(a.kurse2), f1(a.formeln1), f2(a.formeln2), bed(a.bedingungen);
    f.A = kurse.reihen;
    f.B = kurse2.reihen;
    f.I = f1.reihen;
    f.J = f2.reihen;
    f.K = bed.reihen;
    const Block eigen(a.ziel && a.ziel != a.formeln1 && a.ziel != a.formeln2 && a.ziel != a.bedingungen ? a.ziel : nullptr);
    if (a.ziel && a.ziel == a.formeln1) f.zeileI = static_cast<int16_t>(a.spalte);
    else if (a.ziel && a.ziel == a.formeln2) f.zeileJ = static_cast<int16_t>(a.spalte);
    else if (a.ziel && a.ziel == a.bedingungen) f.zeileK = static_cast<int16_t>(a.spalte);
    else if (a.ziel) {
        // A matrix of its own as the target: it takes the place of the third result block.
        f.K = eigen.reihen;
        f.zeileK = static_cast<int16_t>(a.spalte);
    }
    f.OptTabelle.assign(a.parameter.begin(), a.parameter.end());
    f.Reihencodes = a.reihennamen;
    f.erster = a.erster;
    f.anzahl = a.anzahl;
    f.fenster = 0;
    f.zielGeleert = a.zielGeleert;
    f.ketten = a.nebeneinander ? &ketten_ : nullptr;
    formulas::FormelRechnen(host, f);
    return host.Hinweise == 0;
}

int16_t TesterFormelRechner::HoechstesKursfeld() const { return formulas::Arbeitsfelder().HoechstesKursfeld; }

void TesterFormelRechner::HoechstesKursfeldZuruecksetzen() { formulas::Arbeitsfelder().HoechstesKursfeld = 0; }

namespace {

// Kind codes of the stop words and their stop kinds.
int stopArt(const std::string& code)
{
    static const char* kCodes[] = {"PT", "MM", "BE", "TR", "IN", "TT", "OV"};
    for (int i = 0; i < 7; ++i)
        if (code.compare(0, 2, kCodes[i]) == 0) return i + 1;
    return 0;
}

// Sides 1 and 2 for L, S, B; 0 for anything else.
void seiten(char c, int& von, int& bis)
{
    von = c == 'S' ? 2 : 1;
    bis = c == 'L' ? 1 : 2;
    if (c != 'L' && c != 'S' && c != 'B') von = 1, bis = 0;
}

}  // namespace

void SetzeStopWert(SystemSatz& s, const std::string& code, float wert)
{
    if (code.size() < 5) return;
    const int art = stopArt(code);
    int von = 0, bis = 0;
    seiten(code[2], von, bis);
    const std::string attr = code.substr(3, 2);
    if (art == 0 || (attr != "ON" && attr != "PZ" && attr != "P1" && attr != "P2")) return;
    for (int sd = von; sd <= bis; ++sd) {
        StopSatz& st = s.Stops[static_cast<size_t>(sd)][static_cast<size_t>(art)];
        if (attr == "ON") st.ON = core::CInt(wert);
        else if (attr == "PZ") st.PZ = core::CInt(wert);
        else if (attr == "P1") st.P1 = wert;
        else st.P2 = wert;
    }
}

void SetzeStopFormel(SystemSatz& s, const std::string& code, float an, float prozent, float p1, float p2)
{
    if (code.size() < 3) return;
    const int art = stopArt(code);
    int von = 0, bis = 0;
    seiten(code[2], von, bis);
    if (art == 0) return;
    for (int sd = von; sd <= bis; ++sd) {
        StopSatz& st = s.Stops[static_cast<size_t>(sd)][static_cast<size_t>(art)];
        st.ON = core::CInt(an);
        st.PZ = core::CInt(prozent);
        st.P1 = p1;
        st.P2 = p2;
    }
}

void PivotPunkte(const KursModell& kurse, int32_t erster, const float* schluss, const float* hoch, const float* tief,
                 float* ziel, float art, float tage, int32_t n)
{
    const double gerundet = core::RoundHalfEven(tage);
    if (!(gerundet >= 1) || gerundet > 1e7) return;  // a ring of no value cannot be kept
    const auto N = static_cast<size_t>(gerundet);
    std::vector<float> ring(N + 1, 0.0f);
    float H = -999999.0f, L = 999999.0f, C = 0, v = 0;
    int32_t tagesanfang = 0;
    std::string vorher;
    const int kind = static_cast<int>(art);
    for (int32_t i = 1; i <= n; ++i) {
        const std::string datum = kurse.BarZeitText(erster + i - 1).substr(0, 6);
        if (datum != vorher) {
            if (vorher.empty()) {
                tagesanfang = i;
            } else {
                const float P = (H + (L + C)) / 3.0f;
                if (art == static_cast<float>(kind)) {
                    switch (kind) {
                    case 1: v = P; break;
                    case 2: v = 2 * P - H; break;
                    case 3: v = P - (H - L); break;
                    case 4: v = 2 * P - L; break;
                    case 5: v = P + (H - L); break;
                    default: break;
                    }
                }
                for (size_t j = 1; j < N; ++j) ring[j] = ring[j + 1];
                ring[N] = v;
                for (int32_t b = tagesanfang; b <= i; ++b) ziel[b] = ring[1];
                H = -999999.0f;
                L = 999999.0f;
                tagesanfang = i;
            }
        }
        H = std::max({H, schluss[i], hoch[i]});
        if (schluss[i] != 0) L = std::min(L, schluss[i]);
        if (tief[i] != 0) L = std::min(L, tief[i]);
        C = schluss[i];
        vorher = datum;
    }
    // The last day has no day change: its later bars keep what its first bar got.
    if (tagesanfang >= 1)
        for (int32_t b = tagesanfang + 1; b <= n; ++b) ziel[b] = ziel[tagesanfang];
}

}  // namespace trev

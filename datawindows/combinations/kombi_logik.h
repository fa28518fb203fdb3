// The rules of the combination form: its list entries, storing the edited fields into a
// combination, and creating a new combination through the security dialog's preset add
// (kombi.dat). The form over it only shows the lists and passes the choices on.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct VorgabeSatz;

// " 12 TICKER name": a combination entry; candidates add " 1/5/15" interval lengths.
std::string KombiEintrag(int16_t wp);
std::string KandidatEintrag(int16_t wp);
// The combinations (exchange 4) in number order, and the securities that may be legs (no
// combination, no external one; frozen ones included).
std::vector<int16_t> KombiListe();
std::vector<int16_t> KandidatenListe();
// The security number of an entry (0 for "NEUE KOMBINATION" and "SPREAD 1-2").
int16_t EintragNummer(const std::string& eintrag);

// The fields of the form for one combination.
struct KombiFelder {
    int16_t bein1 = 0, bein2 = 0, bein3 = 0;
    std::string name;
    std::string faktor1, faktor2;  // the texts of the two factor boxes
};
KombiFelder KombiLaden(int16_t kombi);
// Stores the fields into the combination (kind 2); writes its master record when kombi > 0.
void spread_merken(int16_t kombi, const KombiFelder& f);

// The preset of a new combination numbered n (ticker, folder and default name "KOMBI" + n):
// the common session of the legs, leg 2's intervals and history days. False, with the notice
// "Es lassen sich leider keine passenden Intervalle berechnen", when no multiple of leg 2's
// interval lengths fits before midnight.
bool KombiVorgabe(const KombiFelder& f, int32_t n, VorgabeSatz& v);
// The first n >= von whose folder "KOMBI" + n does not exist in the data folder.
int32_t FreieKombiNummer(int32_t von);

// Adds the security from the preset (the security dialog; tests replace it).
extern std::function<void(const VorgabeSatz& v, int16_t pruefen)> KombiHinzufuegen;

// Creates a new combination (pruefen 1 lets the user change the dialog first). Returns the new
// security's number, 0 when nothing was added ("Bitte Wertpapiere auswählen !" without legs).
int16_t NeueKombination(const KombiFelder& f, int16_t pruefen);

}  // namespace tix

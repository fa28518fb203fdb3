// The tick editor and the tick entry: the tick ring of one security as list lines (newest
// first), paging, single edits and insertions, deleting a block of ring positions, replacing
// outsized volumes, moving the write pointer, and the exports to ticks.dat and to one replay
// file per day. The windows over it only show the lines and ask the questions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/quotes/quote_records.h"

namespace tix {


// The tick the entry window edits, and a date-time remembered across openings.
struct TickEingabeSatz {
    float Kurs = 0, Volumen = 0, Bid = 0, Ask = 0;
    double Datum = 0;
};
extern TickEingabeSatz TickEingabe;
extern double TickMerkzeit;
extern int16_t TickeditOffen;

class TickeingabeLogik {
public:
    explicit TickeingabeLogik(const TickEingabeSatz& t);
    std::string Text1, Text2, Text3, Text4, Text5;
    std::string WL[10];
    void fill();                // Text5 into boxes 0..9
    void Uebernehmen();         // calendar boxes 0..5 into Text5
    void SpezialUebernehmen();  // boxes 6..9 into Text5
    void Reset();
    void Merken() const;
    void Einfuegen();
    // The typed tick into t; false (t unchanged) when a field is refused, named in one notice.
    bool Ok(TickEingabeSatz& t) const;

private:
    TickEingabeSatz alt_;
};

class TradeeditLogik {
public:
    explicit TradeeditLogik(int16_t wp);
    int16_t wp;
    int32_t start = 0;        // record of the first list line
    int32_t letzterZeiger = 0;
    int32_t zeilen = 20;      // the list shows zeilen + 1 lines
    std::vector<std::string> liste;
    std::vector<int32_t> listeSaetze;  // record of each line

    int32_t kapazitaet() const;
    int32_t zeiger() const;
    int32_t RingPos(int32_t satz) const;
    int32_t SatzVonPos(int32_t pos) const;
    std::string Zeile(int32_t satz, const TickSatz& t) const;

    void TicksZeigen(int32_t n);
    // Index 0..5: "<<", "<", ">", ">|", "|<", ">>".
    void Blaettern(int index);

    TickSatz LiesTick(int32_t satz) const;
    // Double-click: the tick to edit, with an insertion proposal after the newest tick.
    struct Bearbeitung {
        int32_t satz = 0;
        bool einfuegen = false;
        int32_t aelter = 0;
        TickEingabeSatz tick;
    };
    Bearbeitung Bearbeiten(int zeile) const;
    // Stores a confirmed entry; false (with the notice) for a volume of 0.
    bool Speichern(const Bearbeitung& b, const TickEingabeSatz& t);

    // Deletion of the selected lines as one block of ring positions; refused with a notice
    // when they are not one block.
    bool SelektionLoeschen(const std::vector<int>& zeilenIndizes);
    // Whether a range may be deleted now: while the retrieval runs the first try only warns,
    // the next one goes on, as the user was told.
    bool BereichLoeschenErlaubt();
    // Records a..b (ring order a before b); refused for b before a.
    bool BereichLoeschen(int32_t a, int32_t b);
    int32_t VolumenErsetzen(int32_t von, int32_t bis, int32_t schwelle);
    void TickpointerSetzen(int32_t satz);
    // ticks.dat: the list lines for 0 < n <= 10000, else the whole ring with running volumes.
    std::string TicksInDatei(int32_t n, const std::string& datei);
    // One file per day <folder>_DDMMYY.tsv; returns the number of files.
    int32_t TagesDateien(double von, double bis);
    // The proposals of "> Minuten": the file in the security's folder, the lengths of
    // intervals 1..3 ("1/5/60"), the session start in hours.
    std::string MinutenDatei() const;
    std::string MinutenIntervalle() const;
    std::string MinutenStartStunde() const;
    // "> Minuten": the whole ring as bars of the lengths (a "/" is appended when missing),
    // ending at the start minute plus a multiple of their length, into a new file.
    void InMinuten(const std::string& datei, std::string intervalle, float startStunde, double von, double bis);

private:
    bool abrufGewarnt_ = false;
};

}  // namespace tix

// The bar list: one page of a bar ring file as text rows with the slots' times, paging through
// the ring, and clearing bars from a slot to the newest one. The window over it shows the rows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/quotes/quote_records.h"

namespace tix {

class KurslisteLogik {
public:
    int16_t wp = 0;
    int16_t intervall = 1;
    int32_t zeilenJeSeite = 20;
    int32_t cursor = 0;  // slot of the last data row; 0 = the slot of the present time
    int32_t ersterSlot = 0;
    int32_t zeilenAnzahl = 0;
    bool mehr = false;
    // Two header lines, then one line per data row.
    std::vector<std::string> tabelle;

    int32_t kapazitaet() const;
    int32_t zeiger() const;
    static int32_t Satz(int32_t slot, int32_t kapazitaet);

    void Anzeigen();
    void Fuellen();
    // Index 0..5: "|<", "<<", "<", ">", ">>", ">|".
    void Blaettern(int index);

    // The record of table line z (data rows from line 2); 0 for a header line or none.
    int32_t SatzVonZeile(int z) const;
    int32_t SlotVonZeile(int z) const;
    // Clears slots from..newest (the ring pointer stays).
    void LoeschenAb(int32_t vonSlot);
    // Clears from the slot of the present time in every interval of every listed security.
    static void ZukunftLoeschen();

    KursSatz Lesen(int32_t satz) const;
    void Schreiben(int32_t satz, const KursSatz& k) const;

    // kurslist.txt in the program folder: the choice line, then the table.
    void InDatei(const std::string& auswahlText) const;
};

// The bar editor's fields: the shared bar, the combination flag, the texts of the twelve boxes.
extern KursSatz EditKurs;
extern int16_t EditKombi;

class KurseditLogik {
public:
    explicit KurseditLogik(const KursSatz& k, bool kombi);
    static const std::vector<std::string>& Faktoren();
    std::string Beschriftung(int i) const;  // i 1..12
    std::string texte[13];
    bool zurueckSichtbar = false;
    void AlleLoeschen();
    void Zurueck();
    void Multiplizieren(const std::string& faktorText);
    KursSatz Ergebnis() const;  // "OK"

private:
    bool kombi_;
    bool undo_ = false;
    std::string gemerkt_[13];
};

}  // namespace tix

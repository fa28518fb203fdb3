// Stock folders: end-of-day quote folders kept by another application and read here as the
// source of external securities (WPSatz.Art -3). One folder is open at a time; this program never
// takes the folder's writer lock and only clears a lock whose holder is gone.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core {
class RecordFile;
}

namespace tix {

// Two-dimensional float array indexed (day or bar index, series); each series is contiguous
// over the day index, so it can be handed on from its element 0.
class Reihenfeld {
public:
    // Index ranges 0..tageBis and 0..reihenBis, all zero.
    void dim(int32_t tageBis, int32_t reihenBis);
    int32_t tageBis() const { return tage_; }
    int32_t reihenBis() const { return reihen_; }
    // Raises error 9 outside the ranges.
    float& operator()(int32_t tag, int32_t reihe);
    float operator()(int32_t tag, int32_t reihe) const;
    float* reihe(int32_t r);  // element 0 of series r

private:
    int32_t tage_ = -1;
    int32_t reihen_ = -1;
    std::vector<float> w_;
};

// Record 1 of stamm.dat (175 bytes). The raw bytes are kept so that writing the record back
// (clearing a stale lock) leaves the fields this program does not use unchanged.
struct OrdnerKopfSatz {
    static constexpr std::size_t kLaenge = 175;
    int16_t Anzahl = 0;       // securities (records of aktien2.dat)
    int16_t Tage = 0;         // length N of every series in kurs.dat
    float Basisdatum = 0;     // date of day 1
    int16_t Wochentag = 0;    // weekday number of the base date
    std::string Kalender;     // 7 characters: "23456  " or "6      "
    int16_t LetzterTag = 0;   // last day that holds data
    int16_t Sperre = 0;       // writer lock of the other application: 1 held
    int16_t SperrFenster = 0; // main-window handle of the lock holder (low 16 bits)
    std::string SperrTitel;   // 30 characters: main-window caption of the lock holder
    std::array<uint8_t, kLaenge> roh{};

    static OrdnerKopfSatz ausBytes(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> zuBytes() const;
};

// Record of aktien2.dat (205 bytes), one per security of the folder; the whole record is kept.
struct Aktien2Satz {
    static constexpr std::size_t kLaenge = 205;
    std::string Name;         // 30 characters
    std::string Kennummer;    // 8 characters, as stored (prefix of the kapital.re2 keys)
    std::string Kuerzel;      // 6 characters
    float LetzterKurs = 0;
    int16_t KeySchluss = 0;   // kurs.dat keys of the series; 0 = no such series
    int16_t KeyEroeffnung = 0;
    int16_t KeyHoch = 0;
    int16_t KeyTief = 0;
    int16_t KeyUmsatz = 0;
    int16_t KeySechs = 0;
    std::array<uint8_t, kLaenge> roh{};

    static Aktien2Satz ausBytes(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> zuBytes() const;
    // The six keys in the bar loader's series order (1 close, 2 high, 3 low, 4 volume, 5 open,
    // 6 the sixth series); element 0 is 0.
    std::array<int16_t, 7> Reihenkeys() const;
};

// A record of a key file (28 bytes) and the header in the first 16 bytes of its record 1.
struct KeySatz {
    static constexpr std::size_t kLaenge = 28;
    int16_t Nummer = 0;       // record of the security in aktien2.dat
    std::string Kennummer;    // 8 characters
    std::string Kuerzel;      // 6 characters
    std::string Kurzname;     // 12 characters
    static KeySatz ausBytes(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> zuBytes() const;
};
struct KeyKopf {
    int16_t Anzahl = 0;       // records including record 1
    int16_t Ordnung1 = 0;
    int16_t Ordnung2 = 0;
    int16_t Anzahl2 = 0;
    int32_t Wort1 = 0;
    int32_t Wort2 = 0;
};

// One entry of a loaded key-list column: the aktien2.dat record and the column's text.
struct KeyEintrag {
    int16_t Nummer = 0;
    std::string Text;
};
// Column bits of lies_keyliste.
inline constexpr int16_t kSpalteKennummer = 1;
inline constexpr int16_t kSpalteKuerzel = 2;
inline constexpr int16_t kSpalteKurzname = 4;
// A key list: per loaded column entries 0..Anzahl (entry i = key i); unloaded columns hold
// entry 0 only.
struct KeyListe {
    int32_t Anzahl = 0;
    std::vector<KeyEintrag> Kennummer;
    std::vector<KeyEintrag> Kuerzel;
    std::vector<KeyEintrag> Kurzname;
};

// A capital measure of kapital.re2 (38 bytes).
struct KapitalSatz {
    static constexpr std::size_t kLaenge = 38;
    std::string Schluessel;   // 16 characters: Kennummer (8) + date YYYYMMDD, compared by byte
    int32_t Datum = 0;        // date serial of the measure
    float Faktor = 0;
    int16_t Art = 0;          // 1 is applied, other kinds are not
    std::string Text;         // 12 characters
    static KapitalSatz ausBytes(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> zuBytes() const;
};

// ---- state of the open stock folder (whole run)

extern std::string AktienordnerPfad;  // empty = none open
extern std::string AktienordnerName;  // the folder chosen in a list, handed to the opening
extern int16_t StammDatei;            // 0 = stamm.dat not open
extern int16_t Aktien2Datei;          // 0 = aktien2.dat not open
extern OrdnerKopfSatz OrdnerKopf;
extern int16_t KursDatei4;            // 4-byte view of kurs.dat, 0 = closed
extern int16_t KursDatei200;          // 200-byte view of kurs.dat, 0 = closed
extern int16_t KursDateiBenutzer;     // users holding kurs.dat open
extern KeyListe AlleKeys;             // ALLE.KEY, columns Kennummer and Kurzname
extern KeyKopf LetzterKeyKopf;        // header of the key file read last
extern std::vector<int16_t> OrdnerAuswahl;  // 0..OrdnerKopf.Anzahl; [1] = the record chosen last
extern int16_t OrdnerTage;            // days a stock-folder chart shows
extern KeyListe PackKeys;             // the chosen pack, column Kurzname
extern int16_t PackPosition;          // 0 = no pack
// Stock-folder securities shown in charts, entries 0..9 (entry d*3-3+interval).
extern std::vector<Aktien2Satz> OrdnerWertpapiere;
// Key table of the link import.
extern std::vector<KeyEintrag> LinkKeys;
extern int16_t LinkKeyModus;
extern int32_t LinkKeyAnzahl;
extern int16_t LinkKeysGeladen;
extern KeyKopf LinkKeyKopf;
// Known stock folders from AOrdner.dat: their paths, each followed by "/" (the stock-folder
// dialogs show and rewrite it).
extern std::string AOrdnerListe;

// ---- hooks of the neighbours (empty = not there)

// Shows the stock-folder dialog modally; it leaves the chosen folder in AktienordnerName.
// Without it an open-file dialog for the folder's stamm.dat is shown.
extern std::function<void()> AktienordnerDialog;
// Unloads the stock-folder selection dialog so that it is rebuilt for the new folder.
extern std::function<void()> AktienwahlEntladen;
// Caption of the main window's menu "&Aktienordner": the text, and the hook that shows it.
extern std::string AktienordnerMenueText;
extern std::function<void(const std::string&)> AktienordnerMenueSetzen;
// Sets AktienordnerMenueText and passes it to the hook.
void SetzeAktienordnerMenue(const std::string& text);

// ---- operations

// Opens the stock folder pfad (empty: asks for one and returns it in pfad); 0 open, 1 not.
// Sets the "&Aktienordner" menu caption to AktienordnerPfad.
int16_t Aktienordner_oeffnen(std::string& pfad);
// Closes stamm.dat only (the main window's housekeeping); the folder stays the open one.
void Stammdatei_schliessen();

// kurs.dat for one more user, and one use given back.
void kursdat_oeffnen();
void kursdat_schliessen();

// Record nr of the open aktien2.dat; raises an error when none is open.
Aktien2Satz lies_aktien2satz(int32_t nr);
// The open files for the link import, which writes through them (nullptr while closed):
// aktien2.dat, and the two views of kurs.dat (records of one value and of 50 values).
core::RecordFile* Aktien2Sicht();
core::RecordFile* KursDateiSicht4();
core::RecordFile* KursDateiSicht200();

// anzahl days from day start of the series keys[1..reihen] into werte (re-dimensioned to day
// 0..anzahl+1, series 0..reihen), corrected for capital measures.
void lies_ordnerkurse(const Aktien2Satz& satz, const std::array<int16_t, 7>& keys, int16_t reihen,
                      int32_t anzahl, int32_t start, Reihenfeld& werte);
// Applies the measures of kind 1 of the security to days start..start+anzahl-1 in werte.
void kapital_korrektur(const std::string& kennummer, int16_t start, int16_t anzahl, Reihenfeld& werte,
                       int16_t reihen);
// Measures whose key lies between von and bis, in key order.
std::vector<KapitalSatz> suche_kapital(const std::string& von, const std::string& bis,
                                       const std::string& pfad);

// Loads AktienordnerPfad + "\KEY" + name ("\" + file name) with the columns of spalten.
void lies_keyliste(const std::string& name, int16_t spalten, KeyListe& liste);
// nummer = Nummer of the key whose Kennummer is code (0 when none); pos is where a linear scan
// starts and is set to the key found by it.
void suche_key(const std::string& code, float& nummer, int32_t anzahl, const std::vector<KeyEintrag>& spalte,
               int16_t& pos);
// The link import's key table from AktienordnerPfad + "\KEY" + name.
void lies_keydatei(const std::string& name, int16_t modus);
// AOrdner.dat of the program folder into AOrdnerListe.
void lies_aordner();

// Everything back to the start (tests).
void ResetAktienordner();

}  // namespace tix

// The rules of the security dialog NeuDatei without any widget: its field texts, check boxes
// and lists as values, the change marks, the opening defaults, the field rules, the storage
// preview, the add/change run (new folder, master record, rings; in-place changes and the
// rebuild of a changed geometry through DUMMY and dummy.asc) and the two dialog modes. The
// form only moves values between its controls and this class; tests drive it directly.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datawindows/zones/zone_editor.h"
#include "core/list_control.h"
#include "intake/intake_globals.h"

class QLabel;

namespace tix {

class Fortschrittsbild;

// ---- globals of the dialog protocol, shared with the forms that drive the dialog

extern int16_t AendernNr;              // 0 add mode, -1 change through the list, else security
extern std::string VorgabeDateiname;   // preset add: preset file to apply, "" = none
extern int16_t VorgabePruefen;         // preset add: not 0 = only select the first preset
extern std::vector<int16_t> UmstellListe;  // remote change: 1..n security numbers / result codes
extern int16_t TransDropAktiv;         // 1 while the main window runs a Trans drop
// ZonenGeaendert, not 0 when the zone buttons ask for a rebuild, lives with the zone editor.
// NeuWP, 1 for a slot added while the quote retrieval runs, lives with the quote intake.

// One preset of a preset file (aktien2.dat, optiedit.dat, kombi.dat), as the preset reader
// fills it; the dialog applies it when the preset is chosen.
struct VorgabeSatz {
    int16_t Boersenplatz = 0;
    std::string Ticker;
    std::string Ordner;  // a path or a bare name
    std::string Name;
    float Start = 0;     // hours
    float Dauer = 0;     // hours
    int32_t Ticks = 0;
    int16_t Intervall[4] = {};  // 1..3, minutes
    int32_t Tage[4] = {};       // 1..3
    int32_t GDStart = 0;
    std::string BisTicker;
    std::string TenforeTicker;   // 8
    int16_t TenforeKurstyp = 0;
    std::string SatQuoteTicker;  // 21
    std::string LorbaneTicker;   // 14
    std::string BisTransTicker;  // 20
    int16_t Kursumrechnung = 0;
    std::string TenforeAlias;
};

// The text fields of the dialog by their control names.
enum class Feld : int {
    Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text13,
    Text14_1, Text14_2, Text14_3, Text14_4, Text14_5, Text15, Text16, Text17, Text19, Text20,
    Text21, Text22, WLText1,
    Anzahl
};
inline constexpr int kFeldAnzahl = static_cast<int>(Feld::Anzahl);
inline Feld Text14(int i) { return static_cast<Feld>(static_cast<int>(Feld::Text14_1) + i - 1); }

// The exchange list of Combo1 (36 entries) and the b.i.s ticker prefix of each.
const std::vector<std::string>& NeuDateiBoersen();
const std::vector<std::string>& NeuDateiBoersenPraefixe();

// Hooks into subsystems that come later; each does nothing while empty.
namespace neudatei_hooks {
extern std::function<void()> chartmenue_texte;      // chart menu texts of the main window
extern std::function<void()> schreib_tickerlisten;  // ticker lists of the feed adapter
extern std::function<void(bool an)> HaushaltsTimer;  // the main window's housekeeping timer
// The close step's refresh after an add or change (retrieval restart, quote list rows);
// neuModus: the dialog was in add mode; ab: the first security added in this session.
extern std::function<void(bool neuModus, int16_t ab)> NachHinzufuegen;
// Free bytes of the drive of the folder (tests); default: the indicator library's diskspace64.
extern std::function<int64_t(const std::string& ordner)> FreierPlatz;
// Carries option bits of the mask (16, 64) of the security to the others of its feed symbol.
extern std::function<void(int32_t maske, int16_t wp)> EigenschaftAlle;
void Reset();
}  // namespace neudatei_hooks

class NeuDateiLogik {
public:
    NeuDateiLogik();

    // ---- the controls as values
    std::array<std::string, kFeldAnzahl> texte;
    std::string& t(Feld f) { return texte[static_cast<size_t>(f)]; }
    const std::string& t(Feld f) const { return texte[static_cast<size_t>(f)]; }
    int16_t Combo1 = 0;  // exchange list index
    int16_t Combo3 = 0;  // Tenfore price type index
    std::array<PlainList, 2> Combo2;        // selection lists (0 presets / securities, 1 options)
    std::array<int16_t, 2> Combo2Index{-1, -1};
    int16_t Check2 = 0, Check3 = 0, Check40 = 0, Check5 = 0, Check6 = 0;
    std::array<int16_t, 7> Check4{};
    std::string root;  // parent folder of the security folder, ending in "/"
    std::string Caption = "Wertpapier hinzufügen/ändern";
    std::string Command1Caption = "Hinzufügen";
    std::string Command13Caption = "Hinzufügen";
    std::string Label7, Label14, Label16, Label17, Label24, Label25, Label26;
    // Visibility and enabling of the controls the modes switch.
    struct Zustand {
        bool boersenSichtbar = true;    // Label1, Combo1, Label7, Combo2(1), Command7(0..1)
        bool anbieterSichtbar = false;  // List1, Command9, Command10, Label20, Combo3
        bool frame4Sichtbar = false;    // "Tenfore/Satquote"
        bool frameTransSichtbar = false;
        bool check40Sichtbar = true;
        bool command7Sichtbar = true;
        bool combo2_0Sichtbar = true, combo2_1Sichtbar = false;
        bool command11_0Sichtbar = true, command11_1Sichtbar = false, command13Sichtbar = true;
        bool command11_0Aktiv = true;
        bool endeDatumSichtbar = false;  // Label5, Text4
        bool geraetAktiv = true;         // Combo3, Check3, Check2, WLText1, Text4, Frame2, Frame4
        bool knoepfeAktiv = true;        // Command1, Command3, Command13
        bool sichtbar = true;            // the form itself
        bool breit = false;              // "mehr >>" state
    } z;

    // ---- public members of the form
    std::optional<int16_t> fernmodus;
    float gf_wpc_startzeit = 0;
    float gf_wpc_stunden = 0;
    int16_t gf_wpc_ok = 0;

    // ---- change marks and run state
    struct Marken {
        bool geometrie = false, tickKapazitaet = false, bezeichnung = false, ordner = false;
        bool ticker = false, startzeit = false, kursumrechnung = false, optionen = false;
        bool boerse = false, bidAsk = false;
        bool zonenSperre() const
        {
            return geometrie || tickKapazitaet || optionen || bezeichnung || ordner || ticker || startzeit;
        }
    } m;
    bool gelaufen = false;       // an add/change run happened in this session
    int16_t erfolg = 0;          // success flag of the last run
    int16_t wpAnzahlBeimLaden = 0;
    int16_t neuModus() const { return aendernNr == 0; }
    int16_t aendernNr = 0;       // AendernNr when opened
    int16_t datenquelle = 0;     // Datenquelle when opened
    // Working values.
    int16_t startMinuten = 0, dauerMinuten = 0;
    std::array<int16_t, 4> intervalle{};
    std::array<int32_t, 4> tage{};
    std::array<int32_t, 6> gdStart{0, 100, 300, 1000, 3000, 10000};
    std::array<double, 4> exportStart{0, 1.0, 1.0, 1.0};  // set by the zone buttons
    float kursfaktor = 0;        // price multiplier of one Trans add, 0 = none
    std::vector<VorgabeSatz> Vorgaben;  // 1..n of the list filled last (0 unused)
    // Progress of the rebuild's exports; may stay null.
    Fortschrittsbild* Picture1 = nullptr;
    QLabel* Label17Anzeige = nullptr;

    // ---- what the form supplies
    std::function<void()> beep;           // a corrected limit
    std::function<void()> schliessen;     // Command3_Click: unload the form
    std::function<void()> anzeigen;       // refresh the controls (before events run)
    std::function<void(int16_t nr)> timer1Starten;  // one-shot 5 ms: preset add
    std::function<void(int16_t nr)> timer2Starten;  // one-shot 5 ms: remote change
    // Reads a preset file into Combo2(liste) and Vorgaben (the preset reader sets it).
    std::function<void(const std::string& datei, int16_t liste)> LiesVorgabedatei;
    // Offers the chart settings of the previous contract before an add.
    std::function<void(const std::string& ticker, const std::string& ordner)> VorigerKontrakt;

    // ---- operations
    void Form_Load();
    void Form_Unload();
    // The user typed: the field gets the text and its change rule runs.
    void Eingabe(Feld f, const std::string& text);
    // The field's change rule on its present text (limits, marks, preview).
    void Geaendert(Feld f);
    // The field loses the focus (Text2 ticker rule, Text19..21 limits).
    void Verlassen(Feld f);
    void Vorschau();          // Command5
    void ZeigFreienPlatz();
    void ZeigGDStartwerte(int16_t s);
    void Command2_Click();    // "Vom Startwert aus berechnen"
    void Command6_Click();    // "&Vorschlag Langzeit"
    void Command15_Click();   // "mehr >>"
    void LoadNeudateiVorgaben();
    void SaveNeudateiVorgaben();
    void LeereTickerFelder();
    static int16_t SucheMinutenIntervall(int16_t t, int16_t a);
    void Combo1_Click(int16_t index);
    void Check2_Click();
    void Check4_Click(int16_t index);
    void Check40_Click();
    void Combo2_Click(int16_t i);  // applies Combo2Index[i]
    // Selects entry index of list i and applies it.
    void Waehle(int16_t i, int16_t index);
    void Command1_Click();
    // Renames folder alt to neu; flag -1 on success. Returns the system error (58 when a folder
    // of the new name exists), 0 on success.
    int rename(const std::string& alt, const std::string& neu, int16_t& flag);
    // The number of the security chosen in Combo2(0) (its leading number).
    int16_t GewaehlteNummer() const;

private:
    void geometrieVorschauFeld(Feld f, float minimum, float maximum);
    // Every number field the run reads (or the ones given), through the guard; false after the one notice.
    bool zahlenPruefen();
    // Whether a typed text may replace field f (a number the field can hold, or no number).
    bool zahlGenommen(Feld f, const std::string& text);
    bool zahlenPruefen(const std::vector<Feld>& nur);
    int16_t hinzufuegen(int16_t nr);
    void imOrtAendern(int16_t nr);
    void ordnerUmbenennen(int16_t nr);
    bool neuAufbauen(int16_t nr, int16_t n);
    void slotFreigeben(int16_t n);
    void ende(int16_t ok);
    void pumpen();
};

}  // namespace tix

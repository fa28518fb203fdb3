// The feed adapter's logic: its module state, the handling of every message that reaches its
// main window, the pull hand-over of quotes to the main program, the intake of items, depth
// and high/low records, and the start and end sequences. The Qt window only forwards to it.
#pragma once
#include "apps/feedadapter/hapl_protokoll.h"
#include "apps/feedadapter/hapl_raten.h"
#include "apps/feedadapter/hapl_wege.h"
#include "apps/feedadapter/dataserver/item_satz.h"
#include "formats/mtiefe_satz.h"
#include "formats/puffer_satz.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hapl {

// The feed kinds.
inline constexpr int16_t kFeedBis = 0;
inline constexpr int16_t kFeedTenfore = 1;
inline constexpr int16_t kFeedSatQuote = 2;
inline constexpr int16_t kFeedDatenserver = 3;
inline constexpr int16_t kFeedBisTrans = 4;

// Deferred actions of Timer2.
inline constexpr int16_t kAktionVerbinden = 1;
inline constexpr int16_t kAktionBeenden = 2;
inline constexpr int16_t kAktionTrennen = 3;

// What the command line selects.
struct Startwahl {
    int16_t feedart = kFeedBis;
    int16_t mitPuffer = -1;
    int16_t demoStart = 0;
    bool xx = false;            // window stays normal
    bool sofortVerbinden = false;  // make the b.i.s DDE link at once
};
Startwahl WerteKommandozeileAus(const std::string& kommandozeile);

using HiLoBytes = std::array<uint8_t, 20>;

class Adapter {
public:
    Adapter(Fensterweg& weg, Protokoll& prot);

    // ---- module state ----
    Startwahl start;
    std::string kommandozeile;
    int16_t Feedart = kFeedBis;
    int16_t MitPuffer = -1;
    Handle EigenHandle = 0;
    Handle HauptHandle = 0;
    Handle KollektorHandle = 0;
    int16_t Eingehakt = 0;
    int16_t MitMarkttiefe = 0;
    int16_t TiefeAktiv = 0;
    int16_t HiLoAktiv = 0;
    int32_t Anforderungen = 0;
    int16_t TimerAktion = 0;
    bool timer2An = false;
    int16_t Abgelegt = 0;
    uint32_t StartTick = 0;

    struct Ladezustand {
        int16_t ladenBelegt = 0;
        uint32_t letzteLadung = 0;
        bool schonGeladen = false;
        int32_t kursPos = 0;       // p
        int32_t beobachtSendungen = 0;
        int32_t tiefePos = 0;      // q
        double ratenMarke = 0;     // seconds since midnight of the last rate mark, 0 before the first
        int32_t ratenGesehen = 0;  // the decoder's seen count at that mark
    } lade;

    // Per-security tables, index 0..WpAnzahl (0 unused).
    int16_t WpAnzahl = 0;
    std::vector<std::string> Tickerliste, Anzeigeliste;
    std::vector<formats::PufferSatz> Puffersaetze;
    // The records waiting for the main program's next request, oldest first, and their count.
    std::vector<std::deque<formats::PufferSatz>> Wartesaetze;
    std::vector<int16_t> Warteanzahl;
    std::vector<formats::MTiefeBytes> Tiefensaetze;
    std::vector<uint8_t> TiefeGeaendert;
    std::vector<HiLoBytes> HiLoSaetze;
    std::vector<uint8_t> HiLoGeaendert;
    std::vector<int32_t> Wartesumme, Sendezahl;
    std::vector<int32_t> Itemzaehler, Volumenwechsel, Wartelaeufe;
    int16_t Itemanzahl = 0;
    // Tenfore collector items: security, kind of values, last price from bid and ask.
    std::vector<int16_t> Itemzuordnung, Itemart, Mittelkurs;
    std::vector<std::string> Tfc_Text;
    std::vector<int16_t> Tfc_Nummer;
    TfcTabelle tfc;

    int16_t Beobachtungsnummer = 0;
    bool PufferStatistik = false;
    int32_t Gesendet = 0, TiefeGesendet = 0, TiefeGespeichert = 0;
    int32_t Bloecke = 0, Nachschub = 0, Sendezeit = 0;
    int16_t KeineDaten = 0;
    // Every tenth block: the status line (Label3) and the rate history the buffer viewer draws.
    int32_t Dekodierzeit = 0;
    Ratenverlauf raten;
    const int32_t* Relinks = nullptr;  // the DDE link's relink count
    std::function<void(const std::string&)> label3;
    void blockStatistik();

    // Captions the main window shows.
    std::string frameBisCaption = "b.i.s";
    std::string frame2Caption = "&DDE-Link";
    bool frameBisSichtbar = false, frameSatQuoteSichtbar = false;
    std::string label4;  // version line; later the last block or item while "&sichtbar" is ticked
    const int16_t* Sichtbar = nullptr;  // the DDE link's "&sichtbar" (null: off)
    std::function<void(const std::string&)> label4Zeigen;
    void zeigeLabel4(const std::string& text);
    std::string label1;  // command line
    std::string label5 = "keine Markttiefe";
    int16_t TransKanal = 0, TransDatenKanal = 0;
    int16_t AdapterEndet = 0, TransEndet = 0;

    // ---- what the window and the other parts plug in (empty = nothing) ----
    Pufferbibliothek* bibliothek = nullptr;
    std::function<void(bool)> anzeigeMarkttiefe;     // Shape1 and Label5
    std::function<void()> feedStart;                  // feed_init of the feed kind
    std::function<void(int16_t)> ddeAktion;           // Timer2 actions 1 and 3 (DDE link)
    std::function<void()> datenWillMD, datenKeineMD;  // data-server client
    std::function<void(const std::string&)> datenSendeMessage;
    std::function<void()> demoStarten;
    std::function<bool()> demoEntladen;               // true when the demo server was running
    std::function<void()> datenEntladen, datenSichern;  // data-server client window
    std::function<void()> timer2Starten;              // Timer2 on (5 ms, one action)
    std::function<void()> transStart;                 // START of the b.i.s Trans window
    std::function<void()> ddeLinkAus, blockdateiSchliessen;
    std::function<void(const std::string&)> blockdatei;  // qvhapl.prt while it is open
    std::function<void()> programmEnde;               // ends the process (adapter_beenden)
    std::function<void(const std::string&)> listeStatistik;  // List2 / List3 lines

    // Sets up the tables for n securities (all cleared; the pending copies only when asked).
    void dimensioniere(int16_t n, bool auchWartesaetze = true);
    // Adds a record of security s to those waiting for the main program. A pause of either
    // program loses none until kMaxWartend wait; past that the oldest goes (counted).
    void Vormerken(int32_t s, const formats::PufferSatz& p);

    // ---- window procedure ----
    // Messages other than WM_COPYDATA; returns what the window answers (always 0).
    int32_t nachricht(uint32_t msg, int32_t wParam, int32_t lParam);
    void kopierdaten(int32_t wParam, uint32_t dwData, std::string_view bytes);
    void hook_an();
    void hook_aus();

    // ---- feed start ----
    void feed_init();
    void Trans_Init();  // channel numbers from btrans.ini
    std::function<void()> datenStarten;  // shows (or reconnects) the data-server client
    std::function<void(const std::string&)> kollektorStarten;  // the collector with its subscription file
    // Starts an outside program (command line: program and arguments); 0 when it is missing.
    std::function<int64_t(const std::string&)> programmStarten;
    std::function<void()> kollektorLink;  // the DDE link to the Tenfore collector

    // ---- hand-over ----
    void Sendekurse();
    void wp_tabelle_holen();

    // ---- intake ----
    void bloecke_verarbeiten(const std::string& text);
    void block_dekodieren(std::string text);
    void zeile_verarbeiten(const std::string& text);  // Tenfore line: item "#" values
    void items_verarbeiten(const ItemSatz& item);
    void mt_init();
    bool mt_speichern(std::string_view record172);  // false: security out of range
    void hilo_init();
    bool hilo_speichern(std::string_view record12);

    // ---- start and end ----
    // The main form's load: command line, captions, feed start, main window search, hook, 1296.
    void formLoad(const std::string& kommandozeile, const std::string& programmName,
                  const std::string& programmDatum, Handle eigen);
    // Timer2 tick: runs the deferred action.
    void timer2Tick();
    // The three ends: the button (after "Wirklich?" answered Yes), the deferred shut-down and the
    // system closing the window.
    void beendenKnopf();
    void beendenAusTimer();
    void beendenUnload();
    void adapter_beenden();
    std::function<void(bool)> traceDateiSchalten;  // Check4 ("&Save")

private:
    void neuladen();
    void listeEinlesen(const std::string& datei);
    void tenforeStart();
    void sende(int32_t dwDataKind, uint32_t dwData, std::string_view bytes);
    void textWeiter(int32_t wParam, std::string_view bytes, const char* praefix);
    std::string meldungsText(std::string_view bytes) const;
    void fehlerZeile(const std::string& label, const std::string& text);

    Fensterweg& weg_;
    Protokoll& prot_;
};

}  // namespace hapl

// The logic of the Export window: the job queue and its batches, the interval rebuild, the
// range bar and file names, the option sets (*.ass) and the security list file export.def. The
// form shows an ExportAnsicht and forwards its events; the engines and the stored quotes are
// reached through ExportDienste, so tests drive the window with fakes.
#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;

namespace tix {

class Fortschrittsbild;

// What the window's controls show; the logic reads and writes it, the form mirrors it.
struct ExportAnsicht {
    std::string text1, text2, text3, text4, text5, text6, text7, text8, text9, text10;
    std::vector<std::string> liste;  // Combo1, security list
    int32_t listIndex = -1;
    std::array<std::string, 3> intervallText{"1", "5", "15"};  // Option1(1..3)
    int16_t feldsatz = 0;                                       // Option2 index
    int16_t zeitformat = 0, datumsformat = 0, trenner = 0, header = 0;  // Combo6, 2, 3, 4
    bool keineOptimierung = false;                                     // Check4
    bool datumFestHaken = false, nameFestHaken = false, packen = false; // Check1, 2, 3
    std::string label1, label3;
    std::string command2 = "&Abbruch";
    bool command1Sichtbar = true, command4Sichtbar = true, frame4Aktiv = true;
    std::vector<std::string> setups;  // Combo5
    int32_t setupIndex = -1;
    // Range bar: scale 0..balkenMax, filled box balkenVon..balkenBis (none when balkenLeer).
    int32_t balkenMax = 0, balkenVon = 0, balkenBis = 0;
    bool balkenLeer = true;
    bool timerAn = false;
    int32_t timerMs = 50;
    bool geschlossen = false;
};

// The engines and stored data the window uses.
class ExportDienste {
public:
    virtual ~ExportDienste() = default;
    virtual void Hinweis(const std::string& text) = 0;
    // Lets window events run (the queue's timer among them) while a caller waits.
    virtual void Ereignisse() = 0;
    // Free bytes of the file system of the export target; 0 or less counts as enough.
    virtual int64_t FreieBytes(const std::string& ziel) = 0;
    virtual void KursExport(int16_t anhaengen, double von, double bis, int16_t wp, int16_t intervall,
                            const std::string& buchstaben, const std::string& datei,
                            const std::string& kommentar, int16_t neuMinuten, const std::string& name) = 0;
    virtual void TickExport(int16_t modus, double von, double bis, int16_t wp, const std::string& datei) = 0;
    virtual void AsciiImport(const std::string& datei, const std::string& felder) = 0;
    // Runs the packer lha with the arguments and waits for its end: its exit status, -1 when it
    // could not be run (the notice is shown then).
    virtual int Packer(const std::vector<std::string>& argumente) = 0;
    virtual void ZeigeText(const std::string& pfad) = 0;
    // Abbruchcode of the engines (61 disk full).
    virtual int16_t& Abbruchcode() = 0;
    // The window's progress picture and status label the engines draw into; null = none.
    virtual void Anzeige(Fortschrittsbild* bild, QLabel* status)
    {
        (void)bild;
        (void)status;
    }

    virtual int16_t AnzahlWP() = 0;
    virtual float IntervallMinuten(int16_t wp, int16_t intervall) = 0;
    // Bar slot of the present moment, ring pointer and capacity of the interval.
    virtual void Ring(int16_t wp, int16_t intervall, int32_t& jetzt, int32_t& zeiger, int32_t& kapazitaet) = 0;
    virtual std::string BarZeitText(int32_t slot, int16_t intervall, int16_t wp) = 0;
    virtual std::string ImportTicker(int16_t wp) = 0;  // 24 characters
    virtual std::string Ticker(int16_t wp) = 0;
    virtual std::string Ordner(int16_t wp) = 0;
    // Ticks of the security's ring from von to bis (end record minus start record, wrapped).
    virtual int32_t TicksImBereich(int16_t wp, double von, double bis) = 0;
    // The entries of listefuellen (one status line per own-recorded security).
    virtual std::vector<std::string> AlleEintraege() = 0;
    virtual double Heute() = 0;
};

// "Zahl Tage bzw Startzeit-Endezeit": days, or start and end time as hhmm.
struct TageZeiten {
    int16_t tage = 0;
    std::string start = "0000", ende = "0000";
};
TageZeiten LiesTageZeiten(const std::string& text);

// The default file name of a list entry's ticker and interval 1..3 (DAX gives DDAX_A.asc).
std::string ExportDateiname(const std::string& eintrag, int16_t intervall);
// The file name of a rebuilt interval: DAX_5.asc and 15 give DAX_15.asc.
std::string NeuerIntervallName(const std::string& basis, int16_t minuten);
// The letters of the field sets Option2(0..5); index 4 keeps the given text.
std::string FeldsatzBuchstaben(int16_t index, const std::string& eigene);

class ExportLogik {
public:
    struct Auftrag {
        std::string von, bis, datei, buchstaben, kommentar;
        int16_t wp = 0, intervall = 0;
    };

    ExportLogik(ExportAnsicht& a, ExportDienste& d, std::string ordner);

    // Window life: loading fills the list and options; closing resets the queue and options.
    void Laden();
    void Schliessen();

    // The queue and its runner.
    void ex1(int16_t typ);
    void TimerTick();
    void exlauf();
    void ex4();
    void ex4t();
    void Kursexport1();      // Command1
    void Tickexport1();      // Command11
    void Kursexport3();      // Command4
    void AlleExport(int16_t index);    // Command5(index)
    void TagesExport(int16_t index);   // Command6(index)
    void Abbruch();          // Command2
    void aussortieren();
    void Packen();

    // Interval rebuild (Command8(index)).
    void NeuesIntervall(int16_t index);

    // Choices and fields.
    void WaehleWP(int32_t index);
    void WaehleIntervall(int16_t k);
    void WaehleFeldsatz(int16_t index);
    void zeigbereich();
    void bereichzeiten();
    void BalkenMaus(int32_t drueckX, int32_t loslassX);
    void TextVerlassen(int16_t feld);  // 1 or 2
    void HakenDatumFest(bool an);      // Check1
    void HakenNameFest(bool an);       // Check2
    void Heute();
    void TageGeaendert();              // Text6 or Text7 changed
    void DateiGewaehlt(const std::string& pfad);  // Command3's dialog result
    std::string LetzterOrdner();                   // Command3's start folder
    void SetzeOptionen();              // copies the four combos and Check4 into the program's options
    void zeiginfo();

    // Option sets and the list file.
    void InitAscSetups();
    void LoadAscSetup(const std::string& name);
    void SaveAscSetup(const std::string& pfad);
    void SetupGespeichert(const std::string& pfad);  // Command16 after the dialog
    void listefuellen();
    static std::string ListenHilfe();  // F1 in the list
    bool ListenTaste(char taste);    // with Ctrl; false for keys without an action
    void ListeErzeugen();
    void ZeileEntfernen();
    void ListeEinlesen();
    void ListeBearbeiten();

    // State the tests and the form read.
    int16_t AuftragAnzahl() const { return auftragAnzahl_; }
    const Auftrag& Slot(int16_t i) const { return auftraege_[static_cast<size_t>(i)]; }
    int16_t StapelTiefe() const { return stapelTiefe_; }
    int16_t DatumFest() const { return datumFest_; }
    int16_t NameFest() const { return nameFest_; }
    int16_t ExportWP() const { return exportWP_; }
    int16_t ExportIntervall() const { return exportIntervall_; }
    int32_t BereichVon() const { return bereichVon_; }
    int32_t BereichBis() const { return bereichBis_; }
    bool ExportStop() const { return exportStop_ != 0; }

private:
    // Before a job's file is deleted or a job queued: the range names two moments of the calendar
    // in order, and the target has a name and a folder that exists. A notice names what is wrong.
    bool AuftragPruefen(const std::string& datei);
    void exbeginn();
    void exende();
    std::string pfad(const std::string& name) const;
    std::string packName(const std::string& name) const;

    ExportAnsicht& a_;
    ExportDienste& d_;
    std::string ordner_;  // current and program folder
    std::array<Auftrag, 51> auftraege_{};
    int16_t auftragAnzahl_ = 0;
    int16_t auftragLaeuft_ = 0;
    int16_t exportStop_ = 0;
    int16_t stapelTiefe_ = 0;
    int16_t stapelGelaufen_ = 0;
    int16_t ticksPacken_ = 0;
    int16_t datumFest_ = 0;
    int16_t nameFest_ = 0;
    int16_t exportWP_ = 0;
    int16_t exportIntervall_ = 0;
    int32_t bereichVon_ = 0, bereichBis_ = 0;
    int32_t drueckX_ = 0;
    std::string letzterOrdner_;
};

}  // namespace tix

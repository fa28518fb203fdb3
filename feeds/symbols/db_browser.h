// "TENFORE Database Browser": the securities with their b.i.s, own and Tenfore tickers; a
// Tenfore key code picked in the vendor's key tree or in the field database becomes a
// security's Tenfore ticker; the map bistenfo.vgl is written from the master records and
// applied to them; a group's records go into a data-tree file B<group>.TFD. Also keycode_text,
// the descriptive texts of a key code. The logic class holds the lists; the window shows them.
#pragma once
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tix {

// Key code text, field 1, name, exchange, ISO code, exchange suffix.
struct TenforeSatz {
    std::array<std::string, 6> Texte;
};

// Eight upper-case hex digits, the group first.
std::string Keycodetext(uint32_t key);
// Fills texts 1..5 from the field database; false (record unchanged) when the group does not open.
bool keycode_text(uint32_t key, TenforeSatz& satz);

class DBBrowserLogik {
public:
    struct Eintrag {
        std::string text;
        int32_t daten = 0;
    };
    std::vector<std::string> Zeilen;   // grid rows: name, b.i.s ticker, ticker, Tenfore ticker (tab-separated)
    int16_t Zeile = 0;                 // selected security, 0 = none
    std::string Text1;
    std::vector<std::string> List4;    // the chosen instrument
    std::vector<std::string> Prot;
    std::vector<Eintrag> Gruppen;      // List3
    int GruppeGewaehlt = -1;
    std::vector<std::string> Felder;   // List2
    bool FelderAn = false;
    std::vector<std::string> Inhalt;   // List1
    bool InhaltAn = false;
    int32_t GruppeIdent = 0;
    int16_t NurFehlende = 1;           // Check1, ticked at load
    int16_t Geaendert = 0;
    bool Beschaeftigt = false;
    bool FeldListeLaeuft = false;
    bool AlleLaeuft = false;
    std::string Command7Text = "&Alle Datenbäume...";
    TenforeSatz Instrument;

    // Whether the workstation runs (a window "TENFORE Workstation"), the viewer, the early
    // redraw of a list being filled ("Inhalt" or "Felder"), and the window's close.
    std::function<bool()> WorkstationDa;
    std::function<void(const std::string& pfad)> Zeigen;
    std::function<void(const std::string& liste)> Neuzeichnen;
    std::function<void()> Schliessen;

    DBBrowserLogik();
    void init();
    void ZelleKlick(int zeile, int spalte);      // zeile from 1
    void Uebernehmen();                          // "Tenfore-Ticker übernehmen:"
    void TabelleErzeugen();                      // "&Tabelle erzeugen"
    void bistenfore();                           // "Ticker aus Tabelle suchen"
    void TenforeSuchen();                        // "&Tenfore-Ticker suchen"
    void DatenbankLaden();                       // "&>>>" (after its timer)
    void GruppeKlick(int eintrag);
    void FeldKlick(int eintrag);
    void InhaltKlick(int eintrag);
    void Datenbaum();                            // "Datenbaum -> Datei"
    void AlleDatenbaeume();                      // "&Alle Datenbäume..."
    void OK();                                   // "&OK"

private:
    std::string zeile(int16_t wp) const;
    void gruppenListe(int32_t auswahl);
    void identLesen(int32_t gruppe);
    void feldListe(int32_t gruppe);
    void inhaltListe(int32_t gruppe, int32_t feld);
    int32_t gruppe() const;
};

class DBBrowser : public QDialog {
    Q_OBJECT
public:
    explicit DBBrowser(QWidget* parent = nullptr);
    DBBrowserLogik& Logik() { return logik_; }
    void bistenfore();
    void init();

private:
    void zeigen();
    DBBrowserLogik logik_;
    QTableWidget* fg_ = nullptr;
    QListWidget *list1_ = nullptr, *list2_ = nullptr, *list3_ = nullptr, *list4_ = nullptr, *prot_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QPushButton* command7_ = nullptr;
    bool fuellt_ = false;
};

// The main window's "&BIS->Tenfore": the form, modal.
void ZeigeDBBrowser();

}  // namespace tix

// The tool windows of the drawing objects and alarms: the object list "Liste der
// Grafikelemente" (ge_list), the grid lines dialog "Rasterlinien", the grid optimiser
// "Raster-Optimierung", the sound assignment "Klangdateien-Zuordnung" (klang), the SMS
// settings "SMS-Einstellungen" (smsinfo) and list "SMS-Alarme" (smsalarm). Thin forms over the
// logic in alarms/.
#pragma once
#include "alarms/grid_optimiser.h"
#include "alarms/moving_average_alarms.h"
#include "alarms/speech_commands.h"

#include <QDialog>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tix {

class GeListe final : public QDialog {
    Q_OBJECT
public:
    explicit GeListe(QWidget* parent = nullptr);
    void ge_liste_fuellen();
    void ge_felder_zeigen();
    void ge_felder_uebernehmen();
    int16_t Auswahl = -1;
    QListWidget* liste = nullptr;
    QComboBox *typ = nullptr, *alarm = nullptr, *sortierung = nullptr;
    QCheckBox* einmal = nullptr;
    QLineEdit* text = nullptr;
    std::array<QLineEdit*, 6> werte{};
    QLineEdit *minuten = nullptr, *ordner = nullptr, *ticker = nullptr, *tick = nullptr;
    QLineEdit *ab = nullptr, *neuerTicker = nullptr, *praefix = nullptr, *exportDatei = nullptr, *importDatei = nullptr;
    QLabel* info = nullptr;
    QPushButton *loeschen = nullptr, *ok = nullptr, *abbruch = nullptr, *sortieren = nullptr, *dubletten = nullptr,
                *loeschenAb = nullptr, *alleLoeschen = nullptr, *typLoeschen = nullptr, *tickerSetzen = nullptr,
                *speichern = nullptr, *importieren = nullptr, *neuEinlesen = nullptr, *ticklinien = nullptr,
                *mehr = nullptr, *hilfe = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void klick(int zeile);
};

class Rasterlinien final : public QDialog {
    Q_OBJECT
public:
    explicit Rasterlinien(QWidget* parent = nullptr);
    QLabel* name = nullptr;
    QLineEdit *nullinie = nullptr, *schritt = nullptr, *linien = nullptr, *dicke = nullptr;
    QCheckBox* endlos = nullptr;
    QPushButton *ok = nullptr, *abbruch = nullptr;
};

class RasterOptimierung final : public QWidget {
    Q_OBJECT
public:
    RasterOptimierung();
    void Auffrischen();
    // The parameter file of the chart's security (<folder>.ROP).
    std::string Parameterdatei() const;
    QLabel* Label4 = nullptr;
    QLineEdit *Text1 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    std::array<QLineEdit*, 9> Text2{};
    QComboBox* Combo1 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr;
    QTimer* Timer1 = nullptr;
    RasterOptimierer optimierer;

private:
    RoLauf lauf(bool suche);
    // Whether every number of a run passes the guard; the refused ones are named in one notice.
    bool zahlenGenommen();
    // While a run goes on: Start and einzeichnen greyed and the hourglass shown, both undone
    // when the run ends, also by an error.
    class Laufsperre {
    public:
        explicit Laufsperre(RasterOptimierung& f);
        ~Laufsperre();
        Laufsperre(const Laufsperre&) = delete;
        Laufsperre& operator=(const Laufsperre&) = delete;

    private:
        RasterOptimierung& f_;
    };
    // The name a range field has in a notice ("Stop bis").
    static std::string bereichName(std::size_t i);
    // The range texts in force: as loaded, or as last saved through the guard.
    std::array<std::string, 9> bereichInKraft_{"1", "1", "1", "1", "1", "1", "1", "1", "1"};
    // The base line in force: as proposed by the selection, or as last taken by a run.
    std::string grundlinieInKraft_;
    bool laeuft_ = false;
    bool platziert_ = false;
};

class Klangzuordnung final : public QDialog {
    Q_OBJECT
public:
    explicit Klangzuordnung(QWidget* parent = nullptr);
    void liste5Fuellen();
    QListWidget *List1 = nullptr, *List2 = nullptr, *List3 = nullptr, *List4 = nullptr, *List5 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr, *Anhoeren = nullptr,
                *Anhoeren5 = nullptr;
};

class SmsInfo final : public QDialog {
    Q_OBJECT
public:
    explicit SmsInfo(QWidget* parent = nullptr);
    QCheckBox *kursinfo = nullptr, *alarminfo = nullptr, *smsAn = nullptr;
    QLineEdit *telefon = nullptr, *programm = nullptr, *maxMessages = nullptr, *uhrzeit = nullptr, *intervall = nullptr,
              *ende = nullptr, *kuerzel = nullptr;
    QComboBox *kursWahl = nullptr, *alarmWahl = nullptr, *kuerzelWahl = nullptr;
    QListWidget *kursListe = nullptr, *alarmListe = nullptr;
    std::array<QCheckBox*, 7> arten{};  // 1..6
    QWidget* artenRahmen = nullptr;
    QPushButton *testen = nullptr, *zurueck = nullptr, *abbruch = nullptr;
    int16_t alarmWP = 0, kuerzelWP = 0;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void artenSpeichern();
    void kuerzelSpeichern();
    void uebernehmen();
    bool uebernommen_ = false;
};

class SmsAlarm final : public QWidget {
    Q_OBJECT
public:
    SmsAlarm();
    void Zeigen();
    QListWidget* List1 = nullptr;
};

// "Signalliste": the trading-system signals the chart painter lists while the list is on.
class Signalliste final : public QWidget {
    Q_OBJECT
public:
    Signalliste();
    QListWidget* List1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    // The signal file of "&-> Datei" (a fixed file name, in the program folder).
    std::string datei;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void schalten(bool an);
};

// "Sprachausgabe-Einstellungen".
class Spracheinitform final : public QDialog {
    Q_OBJECT
public:
    explicit Spracheinitform(QWidget* parent = nullptr);
    // Applies engine, time slice and the switch (links the engine when it is ticked).
    void init();
    QCheckBox *aktiv = nullptr, *dialoge = nullptr;
    QComboBox* maschine = nullptr;
    QLineEdit *zeitscheibe = nullptr, *testText = nullptr;
    QPushButton *test = nullptr, *alleAus = nullptr, *syntax = nullptr, *befehle = nullptr, *ok = nullptr,
                *abbruch = nullptr;

private:
    // "minimale Zeitscheibe [msec]" through the number guard (at least 1000); a refused text is
    // named once and the field shows the time slice in force again.
    bool zeitscheibeNehmen();
    std::string gepruefteZeitscheibe_;
};

// "Sprachbefehle Bearbeiten": the ten speech commands as lists of elements.
class Sprachbefedit final : public QDialog {
    Q_OBJECT
public:
    explicit Sprachbefedit(QWidget* parent = nullptr);
    // Stores the current command from its list and shows the one the drop-down names.
    void init();
    QComboBox* befehl = nullptr;
    QListWidget *elemente = nullptr, *liste = nullptr;
    QPushButton *anhaengen = nullptr, *allesLoeschen = nullptr, *abbruch = nullptr;
    SprachbefehlEditor editor;

    // Every way of closing stores the current command.
    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void zeigen();
};

// "Alarmeinstellung GDs": the 20 moving-average alarm set-ups.
class Musteredit final : public QDialog {
    Q_OBJECT
public:
    explicit Musteredit(QWidget* parent = nullptr);
    // Stores the current set-up from the fields (its result unknown again).
    void speichern();
    void zeigen(int nr);
    int aktuell = 0;
    QListWidget* liste = nullptr;
    QLineEdit *muster = nullptr, *wahr = nullptr, *falsch = nullptr, *name = nullptr;
    QComboBox *aktie = nullptr, *typ = nullptr;
    QCheckBox* aktiv = nullptr;
    QComboBox* auswahl = nullptr;  // "&Auswahl:": "Neue Einstellung definieren..." and the examples
    QPushButton *fragezeichen = nullptr, *ok = nullptr, *abbruch = nullptr, *hilfe = nullptr;
    std::vector<MusterBeispiel> beispiele;
    // Loads z_muster.bsp into the examples list.
    void beispieleLaden();
    // Runs the outside pattern editor and takes its result into the fields.
    void musterExtern();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::string zeile(int nr) const;
    bool zeigt_ = false;
};

SmsAlarm& SmsAlarmFenster();
Signalliste& SignallisteFenster();
RasterOptimierung& RasterOptimierungFenster();

// Registers the tool windows as menu targets and hooks.
void RegistriereWerkzeugfenster();

}  // namespace tix

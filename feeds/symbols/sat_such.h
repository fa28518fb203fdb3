// "SatQuote-Ticker-Suche": finds instruments in the SatQuote symbol lists by a piece of name,
// symbol or securities number, hands the chosen SatQuote ticker back (SatQuoteAuswahl,
// SatQuoteName), and lets the user correct or add list records.
#pragma once
#include "feeds/symbols/satquote_listen.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tix {

class SatSuchLogik {
public:
    SatSuchLogik();
    int Gruppe = 0;                     // Combo1: 0 "Globale Suche", k = table row k
    std::string MarktSuffix = "if";     // Combo2's chosen entry before its first blank
    int16_t Modus = 0;                  // of the last search: 0 all, 1 one group, 2 "Deutschland alle"
    struct Treffer {
        std::string ticker;
        SatQuoteSatz satz;
    };
    std::vector<Treffer> Ergebnis;
    std::vector<std::string> Liste1;    // shown lines (UTF-8)
    std::vector<std::string> Liste2;    // origin " row; number"
    SatQuoteSatz Aktuell;               // the four boxes (as stored)
    int Position = -1;
    std::string GewaehlterTicker;
    bool Bearbeitet = false;
    bool Stopp = false;
    bool Sucht = false;
    // Called after each hit and every 500 records (the window lets messages run there).
    std::function<void(int32_t satzNr)> Fortschritt;

    void GruppeGewaehlt(int position);
    void Suchen(const std::string& textUtf8);
    void Gewaehlt(int position);
    // The user changed a box (0 name, 1 symbol, 2 number, 3 key).
    void Geaendert(int feld, const std::string& textUtf8);
    void Neu();
    void Ok();
    void Abbruch();

private:
    void bearbeitungSpeichern();
    std::string zeile(int reihe, const SatQuoteSatz& s, bool blanksWeg) const;
};

class SatSuch : public QDialog {
    Q_OBJECT
public:
    explicit SatSuch(QWidget* parent = nullptr);
    void Initskin();
    SatSuchLogik& Logik() { return logik_; }

    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2[4] = {};
    QListWidget* List1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;

private:
    void listeZeigen();
    void boxenZeigen();
    SatSuchLogik logik_;
    QWidget* frame1_ = nullptr;
    bool fuellt_ = false;
};

// Sets the security dialog's hook ZeigeSatSuch to this form.
void SatSuchAnmelden();

}  // namespace tix

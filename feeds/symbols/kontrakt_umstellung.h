// "Kontraktumstellung": futures move to the next contract by a new retrieval symbol for the
// feed in use. The logic class holds the lists and the rules; the window shows them.
#pragma once
#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tix {

// The ticker of security wp for the feed kind, trailing blanks removed; "" without a field.
std::string UmstellTicker(int16_t wp, int16_t datenquelle);
// Writes the ticker into the feed's field, cut to its width (nothing for a kind without one).
void SetzeUmstellTicker(int16_t wp, int16_t datenquelle, const std::string& ticker);
// The month rule: 03 -> 06 -> 09 -> 12 -> 03 on the last two characters; anything else stays.
std::string NaechsterKontrakt(const std::string& alt);

class KontraktUmstellungLogik {
public:
    KontraktUmstellungLogik();
    std::vector<std::string> Liste1;   // every security: "<number> <line>"
    struct Eintrag {
        std::string text;
        bool angehakt = true;
    };
    std::vector<Eintrag> Liste2;       // the securities with the same ticker
    std::string AlterTicker, NeuerTicker;  // Text1, Text2
    std::string Knopftext = "Die ausgewählten Wertpapiere jetzt umstellen !";

    // A plain message box with OK; the default shows one when a screen exists.
    std::function<void(const std::string&)> Meldung;

    // A click on List1 entry index.
    void Gewaehlt(int index);
    // A click on List2: the caption follows the ticks.
    void HakenGeaendert();
    // Command1: true when the roll ran and the form closes.
    bool Umstellen();

private:
    int angehakt() const;
};

class KontraktUmstellung : public QDialog {
    Q_OBJECT
public:
    explicit KontraktUmstellung(QWidget* parent = nullptr);
    void Initskin();
    int16_t Hasinitskin = 0;
    KontraktUmstellungLogik& Logik() { return logik_; }

    QListWidget *List1 = nullptr, *List2 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void liste2Zeigen();
    KontraktUmstellungLogik logik_;
    QWidget* frame1_ = nullptr;
};

// The main window's "&Kontrakt-Umstellung": the form, modal.
void ZeigeKontraktUmstellung();

}  // namespace tix

// The dialogs of the stock folders: "Aktienordner Laden" (the folder search and choice) and
// "Aktienauswahl" (a security of the open folder and the days its chart shows).
#pragma once
#include "data/quotes/ma_recalc.h"
#include "datawindows/quotetools/error_correction.h"
#include "datawindows/quotetools/price_conversion.h"
#include "datawindows/quotetools/stock_folder_choice.h"

#include <array>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tix {
class Fortschrittsfeld;
}

namespace tix {

class AktienordnerLaden final : public QDialog {
    Q_OBJECT
public:
    explicit AktienordnerLaden(QWidget* parent = nullptr);
    // The folders searched; the home folder and the mounted volumes unless a caller sets others.
    std::vector<std::string> wurzeln;
    bool abbruch = false;
    QListWidget* List1 = nullptr;
    QLabel* Label2 = nullptr;
    void Suchen();
    void OK();
};

class Aktienwahl final : public QDialog {
    Q_OBJECT
public:
    explicit Aktienwahl(QWidget* parent = nullptr);
    AktienwahlLogik logik;
    QListWidget *List1 = nullptr, *List2 = nullptr, *List3 = nullptr, *List4 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QLabel* Picture1 = nullptr;
    QPushButton* Command4 = nullptr;
    void OK();
    void SucheAlle();

private:
    void fakten();
    bool fuellt_ = false;
};

// Sets the stock folders' dialog hooks (AktienordnerDialog, AktienwahlEntladen) and returns the
// one that shows the security choice modally, for the chart windows.
std::function<void()> RegistriereAktienordnerDialoge();

}  // namespace tix

namespace tix {

// "Kurse Umrechnen": the securities to convert, the range, factor and catch range, the history.
class KursKorrektur final : public QDialog {
    Q_OBJECT
public:
    explicit KursKorrektur(QWidget* parent = nullptr);
    KursKorrekturLogik logik;
    QListWidget *List1 = nullptr, *List2 = nullptr, *List3 = nullptr;
    QLineEdit *Text1[2]{}, *Text2 = nullptr, *Text3 = nullptr;
    QComboBox* Combo1 = nullptr;
    class QCheckBox* Check1 = nullptr;
    QLabel* Label5 = nullptr;
    Fortschrittsfeld* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
    void Umrechnen();
    void Rueckgaengig();

private:
    void historieZeigen();
    GDFortschritt bild_;
    // The numbers in force: what the fields showed when the window opened, or took since.
    float faktorInKraft_ = 0.0001f;
    std::array<float, 2> fangInKraft_{0, 999999};
};

}  // namespace tix

namespace tix {

// "Automatische Fehlerkorrektur": the band, interval and range of a run over bars and ticks.
class Fehlerkorrektur final : public QDialog {
    Q_OBJECT
public:
    explicit Fehlerkorrektur(QWidget* parent = nullptr);
    FehlerkorrekturLogik logik;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label2 = nullptr;
    Fortschrittsfeld* Picture1 = nullptr;
    // "Fehler suchen", "..in 3 Intervallen", "T", "GDs neu ber." and the run of the chart's rectangle.
    void FehlerSuchen();
    void DreiIntervalle();
    void NurTicks();
    void GDsNeu();
    void Automatisch();

private:
    // The search order from the fields; false when a bound was refused (named in one notice).
    bool auftragLesen();
    void listeZeigen();
    GDFortschritt bild_;
};

}  // namespace tix

// The maintenance windows of the quote files: "Wertpapiere entfernen/einfrieren/auftauen/
// umstellen" (Abrufweg), the bar list "Kursliste" with the bar editor "Kurseingabe"
// (Kursedit), and the tick editor (tradeedit) with the tick entry "Tickeingabe"
// (Tradeeingabe). Thin forms over the logic classes of this folder.
#pragma once
#include <QDialog>
#include <QWidget>

#include <array>
#include <memory>

#include "datawindows/quotetools/abrufweg.h"
#include "datawindows/quotetools/gd_einstell.h"
#include "data/quotes/ma_recalc.h"
#include "datawindows/quotetools/kursliste_logik.h"
#include "datawindows/quotetools/tradeedit_logik.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;
class QFrame;
class QProgressBar;

namespace tix {

class Abrufweg final : public QDialog {
    Q_OBJECT
public:
    explicit Abrufweg(int16_t modus, QWidget* parent = nullptr);
    AbrufwegLogik logik;
    QListWidget *List1 = nullptr, *List2 = nullptr, *List3 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QLineEdit *Text2 = nullptr, *Text3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QFrame* Frame1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    void Zeigen();
    void Command1_Click();
};

class Kursedit final : public QDialog {
    Q_OBJECT
public:
    explicit Kursedit(QWidget* parent = nullptr);
    KurseditLogik logik;
    bool bestaetigt = false;
    std::array<QLineEdit*, 13> Text1{};
    std::array<QLabel*, 13> Label1{};
    QComboBox* Combo1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    void Zeigen();
    void Lesen();
};

class Kursliste final : public QWidget {
    Q_OBJECT
public:
    explicit Kursliste(QWidget* parent = nullptr);
    KurslisteLogik logik;
    QComboBox *Combo1 = nullptr, *Combo3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QListWidget* list1 = nullptr;
    QLabel* Picture1 = nullptr;
    QPushButton *Command1 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command9 = nullptr, *Command4 = nullptr;
    void Anzeigen();
    void Bearbeiten(int zeile);
    void Loeschen();
    void ZukunftLoeschen();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool laden_ = true, fuellt_ = false;
    void waehle();
    void zeichnePosition();
};

class Tradeeingabe final : public QDialog {
    Q_OBJECT
public:
    Tradeeingabe(const TickEingabeSatz& t, bool bidAsk, QWidget* parent = nullptr);
    TickeingabeLogik logik;
    bool bestaetigt = false;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    std::array<QLineEdit*, 10> WLText1{};
    QFrame* Frame2 = nullptr;
    void Zeigen();
    void Lesen();

private:
    bool zeigt_ = false;
};

class tradeedit final : public QWidget {
    Q_OBJECT
public:
    explicit tradeedit(int16_t wp, QWidget* parent = nullptr);
    ~tradeedit() override;
    TradeeditLogik logik;
    QListWidget* List1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QTimer* Timer1 = nullptr;
    std::array<QPushButton*, 2> Command11{};
    void TicksZeigen();
    void Blaettern(int index);
    void Bearbeiten(int zeile);
    void SelektionLoeschen();
    void BereichLoeschen();
    void VolumenErsetzen();
    void TickpointerSetzen();
    void InDatei();
    void TagesDateien();
    void InMinuten();
    void TickSuchen();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int32_t gewaehlterSatz() const;  // record of the selected line, 0 = none
    int32_t von() const;
    int32_t bis() const;
};

// "Dump": the chart windows' values at their current bars.
class dump final : public QWidget {
    Q_OBJECT
public:
    explicit dump(QWidget* parent = nullptr);
    QListWidget* List1 = nullptr;
    void MachDump();
};

// "Einstellung der Volumen-GD's": the five amounts, the retrieval switch and the tick-buffer tools.
class GDEinstell final : public QDialog {
    Q_OBJECT
public:
    explicit GDEinstell(QWidget* parent = nullptr);
    GDEinstellLogik logik;
    QComboBox* Combo1 = nullptr;
    std::array<QLineEdit*, 5> Text1{};
    QLineEdit* Text3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label3 = nullptr;
    QProgressBar* Picture1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command5 = nullptr,
                *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr, *Command9 = nullptr,
                *Command11 = nullptr;
    std::array<QPushButton*, 2> Command4{}, Command10{};
    void Zeigen();
    void Lesen();

private:
    GDFortschritt bild_;
    bool zeigt_ = false;
};

// Shows the tick editor for the security (one at a time: an open one is closed first).
void ZeigeTickeditor(int16_t wp);
// Shows the bar list window.
void ZeigeKursliste();
void ZeigeDump();

}  // namespace tix

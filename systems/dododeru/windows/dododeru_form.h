// The wave stop window "Dododeru" (an MDI child, up to five): the parameter grid with its
// in-place editor, the option frames, the optimiser panel, the real-time strip and the result
// graph, thin over the logic of Dododeru, DododeruOptimierer and DododeruEchtzeit.
#pragma once
#include <QRect>
#include <QSize>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "systems/dododeru/dododeru.h"
#include "systems/dododeru/dododeru_optimiser.h"
#include "systems/dododeru/dododeru_realtime.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace platform::graph {
class GraphWidget;
}

namespace tix {

class DododeruForm : public QWidget {
    Q_OBJECT
public:
    // The load sequence runs here; the number is the window's (DododeruFenster of the opener).
    explicit DododeruForm(int16_t nr, QWidget* parent = nullptr);
    ~DododeruForm() override;

    Dododeru W;
    DododeruOptimierer Opti{W};
    DododeruEchtzeit Rt{W};

    // Grid labels per row: name, from, to, step, coarse step (column 0..4).
    std::array<std::array<QLabel*, 5>, 17> Raster{};
    QLineEdit* Text4 = nullptr;   // the in-place editor
    QPushButton* Command26 = nullptr;  // the hidden tab stop that steps the editor
    int16_t EditZeile = 0, EditSpalte = 0;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr, *Frame8 = nullptr, *Frame9 = nullptr;
    QListWidget* List2 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr;
    QComboBox *Combo6 = nullptr, *Combo7 = nullptr, *Combo8 = nullptr, *Combo9 = nullptr, *Combo10 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
    QLineEdit *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text13 = nullptr, *Text21 = nullptr;
    QLineEdit *Text11 = nullptr, *Text12 = nullptr, *Text14 = nullptr, *Text15 = nullptr;
    // "Kompression verwenden", "&Abbruch" (saves the system file and closes), "STOP" of a run,
    // "&Go", "Pausen".
    QCheckBox *Check2 = nullptr, *Check29 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr, *Command13 = nullptr;
    // The optimiser panel: "&?", "ADD", "Stop-Pass", its fields and the filter frame Frame10.
    QPushButton* Command37 = nullptr;
    QCheckBox *Check24 = nullptr, *Check26 = nullptr, *Check27 = nullptr;
    QLineEdit *Text17 = nullptr, *Text19 = nullptr, *Text20 = nullptr;
    std::array<QLineEdit*, 3> Text18{};
    QGroupBox* Frame10 = nullptr;
    QCheckBox *Check6 = nullptr, *Check13 = nullptr;
    // The display options of the bottom strip.
    QCheckBox *Check1 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr, *Check14 = nullptr;
    QCheckBox* Check28 = nullptr;
    // The detail switches of "Details ..." and the backtest's switches, by their number.
    std::array<QCheckBox*, 24> DetailHaken{};
    QLineEdit* Text10 = nullptr;
    QPushButton *Command5 = nullptr, *Command14 = nullptr, *Command42 = nullptr, *Command29 = nullptr;
    QPushButton* Command22 = nullptr;  // "&Signale drucken"
    QPushButton* Command39 = nullptr;
    // "Fein-Optimierung": the result list, the coarse hits with their ticks and the pass buttons.
    QGroupBox* Frame7 = nullptr;
    QListWidget *List1 = nullptr, *List3 = nullptr;
    QLineEdit* Text16 = nullptr;
    std::array<QPushButton*, 3> Command2{};
    QPushButton *Command27 = nullptr, *Command28 = nullptr, *Command30 = nullptr;
    QLabel *Label13 = nullptr, *L_grob = nullptr;
    bool Frame7Sichtbar = false;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    std::array<QRadioButton*, 3> Option3{};
    QPushButton *Command4 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr;
    QPushButton* Command12 = nullptr;
    // The real-time strip: "&AUTO", "!!", "!GLATT", and the assigned trade module's state.
    QPushButton *Command38 = nullptr, *Command40 = nullptr, *Command41 = nullptr;
    QLabel *Label22 = nullptr, *Label23 = nullptr;
    std::array<QPushButton*, 3> Command32{};
    std::array<QListWidget*, 2> List4{};
    QLabel *Label15 = nullptr, *Label17 = nullptr;
    platform::graph::GraphWidget* Pesgo1 = nullptr;
    QTimer *TimerStart = nullptr, *Timer2 = nullptr;
    bool DetailsOffen() const { return detailsOffen_; }

    // Handlers (also called by the tests).
    void cclick(int16_t zeile, int16_t spalte);
    void EditorEnter();
    void Command26Fokus();
    void VonGeaendert(int16_t zeile);
    void HochKlick();           // "&^"
    void SpaltenGleich();       // "Spalten gleich!"
    void DetailsKlick();        // "Details ..."
    void AnzeigeOption();       // a display option of the strip changed: the graph is redrawn
    void ZoomZurueck();         // "&Zoom zurück"
    void OptimierenKlick();     // "Optimieren": the fine-optimisation view
    void Frame7Abbruch();       // "&Abbruch" of "Fein-Optimierung"
    void KombiRolle(int16_t index);
    void Text13Verlassen();
    void Starten();             // TimerStart
    void Spiegeln();            // logic -> controls
    void Uebernehmen();         // controls -> logic
    void zeigen();              // the run counts of the grid
    void Layout();
    void Initskin();
    int16_t Hasinitskin = 0;
    // Runs one action of a control; an error ends it with the notice and the window goes on.
    void Sicher(const std::string& was, const std::function<void()>& schritt);
    // The design size: an MDI frame takes it for the window's first size.
    QSize sizeHint() const override;
    // Mouse down and up on the graph in graph units.
    void GrafikMaus(bool hoch, double x, double y);
    int16_t GrafikVoll = 0;
    QRect GrafikAltPos;
    double MausAbX = 0, MausAbY = 0;
    QWidget* Picture1 = nullptr;
    QString label1_text() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baue();
    void laden();
    void listenSpiegeln();
    void bauAnzeige();
    void bauDetails(QGroupBox* frame6, QGroupBox* frame8);
    void bauFrame7();
    std::vector<std::pair<QCheckBox*, int16_t*>> haken_;
    void positionMerken();
    int StreifenAnordnen(int breite);  // the bottom strip's rows; returns its height
    void GrenzenKnopf();
    bool detailsOffen_ = false;
    bool editorFuellen_ = false;
    bool spiegeln_ = false;
    int sicherTiefe_ = 0;
    QLabel* label1_ = nullptr;
};

}  // namespace tix

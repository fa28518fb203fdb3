// The tester's MDI main window `Mainform`: the selection bar (quote files, range, systems, stop
// sets, chart kinds), the menus, the hidden DDE labels and command box, and the two timers. It
// forwards every event to MainformLogik and shows what the TesterModel holds.
#pragma once
#include <QMainWindow>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QTimer;

namespace tix {
class capture;
}

namespace trev {

struct TesterModel;
struct Nachbarn;
class MainformLogik;
class Makrointerpreter;
class Fortschrittsbalken;
class Protokollfenster;
class Makroliste;
class Kommentarfenster;

class Mainform : public QMainWindow {
    Q_OBJECT
public:
    Mainform(TesterModel& m, MainformLogik& logik, Makrointerpreter& makro, Nachbarn& n);
    ~Mainform() override;

    int16_t IsSkinInit = 1;
    void SkinInit();
    // The whole screen printed (capture window).
    void m5_9_Click();
    // The window "Capture" over the main window, made at the first call. Its own close is
    // refused while the tester runs: it shrinks to the left edge of the screen instead.
    tix::capture& captureFenster();
    // "&Capture": the window centred in the main window, with the focus.
    void m5_8_Click();
    // At start the window lies at the main window's bottom left.
    void captureAmStart();
    // The menus "&Datei", "&Bearbeiten", "&Makrodatei" and "&Anzeige" and the tool bar on or off
    // while the optimiser runs; the macro menu stays on while a macro runs.
    void programmbedienung(bool ein);
    // Child windows of the frame, opened on demand.
    Protokollfenster& protokoll();
    Makroliste& makroliste();
    Kommentarfenster& kommentar();
    QMdiArea* mdi() const { return mdi_; }

    // Set when the process ends at once (QUIT, EXIT): the close writes nothing then.
    bool sofortBeendet = false;

    // The selection bar's controls, named as the form names them.
    QWidget* Picture1 = nullptr;  // the selection bar
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* KOMMANDO = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* STATUSLABEL = nullptr;
    QLabel* DDELABEL = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command6 = nullptr;
    QAction* m3_1 = nullptr;
    QAction* m3_3 = nullptr;
    QAction* m3_4 = nullptr;
    QAction* m5_10 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baueLeiste();
    void baueMenues();
    void zeigeListen();
    void zeigeBereich();
    void zeigeEinstellungen();
    void waehleSkin(int s);
    void anModell(int aenderung);

    TesterModel& m_;
    MainformLogik& logik_;
    Makrointerpreter& makro_;
    Nachbarn& n_;
    QMdiArea* mdi_ = nullptr;
    Fortschrittsbalken* Picture2 = nullptr;
    Protokollfenster* protokoll_ = nullptr;
    Makroliste* makroliste_ = nullptr;
    Kommentarfenster* kommentar_ = nullptr;
    bool fuelle_ = false;
};

}  // namespace trev

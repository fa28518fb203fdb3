// The main form QVHAPL of the feed adapter and its protocol window Info: the operator console
// over the adapter's logic.
#pragma once
#include "apps/feedadapter/hapl_adapter.h"
#include "platform/cpuload/cpu_load.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QTimer;

namespace hapl {

class AdapterFenster;
class BandFenster;
class BisDdeLink;
class PufferFenster;
class ReplayLeiste;
class TransDllFenster;
class TransLink;
class WpkFenster;

class InfoFenster : public QWidget {
public:
    InfoFenster(Adapter& adapter, Fensterweg& weg);
    QListWidget* list1 = nullptr;
    QLabel* label2 = nullptr;
};

class HaplForm : public QWidget {
public:
    HaplForm(Adapter& adapter, Protokoll& prot, Fensterweg& weg);
    ~HaplForm() override;

    // Shows what the start sequence set (captions, frames, window state).
    void zeigeStart();
    // Minimises the window once the window manager has mapped it (tried every 100 ms).
    void nachMappenAblegen(int versuche);
    void starteTimer2();
    void zeigeMarkttiefe(bool an);
    // Wires the connect and unlink buttons, the data label and "&sichtbar" to the DDE link.
    void verbindeDdeLink(BisDdeLink& link);
    // Shows the DDE link's state (captions, which controls are visible).
    void zeichneDdeLink();
    void pufferAnsehen();
    // The adapter's window on the bus brings this form to the front and back to its normal
    // size when another program asks.
    void aufBusWuensche(AdapterFenster& fenster);

    InfoFenster info;
    QPushButton* command1 = nullptr;  // &Verbindung herstellen
    QPushButton* command4 = nullptr;  // &DDE-Link ausschalten
    QLabel* blhapl = nullptr;
    QCheckBox* check1 = nullptr;      // &sichtbar
    std::unique_ptr<PufferFenster> rufer;
    std::unique_ptr<WpkFenster> wpkshow;
    std::unique_ptr<BandFenster> band;          // &Laufband
    ReplayLeiste* replay = nullptr;             // replay of bis2.dat, in the frame "b.i.s"
    std::unique_ptr<TransDllFenster> transDll;  // the b.i.s Trans window, loaded hidden
    void transDllLaden(TransLink& link);
    // The data-server client's window once the data-server feed made it (else null).
    std::function<QWidget*()> datenFenster;

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool startAblegen_ = false;  // minimise once mapped (the start without "XX")
    void beendenGeklickt();
    void cpuTick();
    void traceDatei(bool an);

    Adapter& adapter_;
    Protokoll& prot_;
    Fensterweg& weg_;
    BisDdeLink* ddeLink_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QGroupBox* frameBis_ = nullptr;
    QGroupBox* frameSatQuote_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label7_ = nullptr;
    QFrame* shape1_ = nullptr;
    QCheckBox* check3_ = nullptr;  // &Debug
    QCheckBox* check4_ = nullptr;  // &Save
    QListWidget* list2_ = nullptr;
    QListWidget* list3_ = nullptr;
    QTimer* timer2_ = nullptr;
    QTimer* timer4_ = nullptr;
    int traceNummer_ = 0;
    std::string traceDateiName_;
    // One sample a reading: each tick shows the load since the previous one.
    platform::clsCPULoad cpuLast_{1};
};

}  // namespace hapl

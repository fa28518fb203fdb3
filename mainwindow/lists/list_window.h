// The quote list window mainlist, kept in two instances for the run: the Kursfenster (every
// security) and the Userfenster (the current user list). The window owns the grid layout, the
// scrolling, the search, the mouse actions on rows and headers, the fading of flash marks and
// the recording of its placement; the row texts are built by the chart windows' row builder.
#pragma once
#include "core/form_placement.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QScrollBar;
class QTableWidget;
class QTimer;

namespace tix {

struct ListenLayoutSatz;
class QtListenGitter;
class BlinkGitter;

class MainList : public QWidget, public FormSchnittstelle {
public:
    MainList(int16_t istUser, QWidget* eltern = nullptr);
    ~MainList() override;

    int16_t IstUserfenster = 0;
    int16_t MausZeile = 0;
    std::string Suchtext;
    int16_t SortAbwaerts = 0;
    int16_t RefreshZahl = 0;
    int32_t RefreshMs = 0;

    QTableWidget* MF = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QTimer* Timer1 = nullptr;

    void init();
    void Form_Resize();
    void suchen();
    void merk();
    void Initskin() override;

    QtListenGitter& Gitter() { return *gitter_; }
    BlinkGitter& Blink() { return *blink_; }
    ListenLayoutSatz& Layout();
    // Every shown row written into the grid again; one row rewritten and stamped.
    void Fuellen();
    void Zeichne(int16_t zeile);
    // The background of the grid from the colour table.
    void HintergrundSetzen();
    // The column widths scaled by one factor so that they fill the window beside the scroll bar.
    void SpaltenEinpassen();
    void Timer1_Timer();
    // A mouse-up on the grid: column c, the grid row where the button went down, header or not.
    void Klick(int c, int gitterZeile, bool kopf, bool links);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeilenAnpassen();

    std::unique_ptr<QtListenGitter> gitter_;
    std::unique_ptr<BlinkGitter> blink_;
    bool imResize_ = false;
};

// The two instances (created on first use).
MainList& Kursfenster();
MainList& Userfenster();
MainList* ListenFenster(int16_t liste);  // nullptr when not created yet
// Shows list window liste (0 Kursfenster, 1 Userfenster) in normal size with the focus.
void ZeigeListe(int16_t liste);
// At start: the Kursfenster unless KursfensterZu, the Userfenster unless UserfensterZu.
void ListenfensterStart();
void ResetListWindows();

}  // namespace tix

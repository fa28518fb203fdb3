// Chart1, the window of one chart: a widget in a sub-window of the main window's MDI area,
// instance n kept in ChartForm(n) and reused for every chart of slot n. It holds no chart logic:
// its events hand the window number gf_c to the build, the view commands, the chart timer and
// the controllers. Positions and sizes of the form are in twips (of its sub-window).
#pragma once
#include "core/form_placement.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QFrame;
class QLabel;
class QMdiSubWindow;
class QPushButton;
class QScrollBar;
class QTimer;

namespace platform::surface {
class ImageSurface;
}

namespace tix {

class Chart1 : public QWidget, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit Chart1(QWidget* parent = nullptr);
    ~Chart1() override;

    int16_t gf_c = 0;
    int32_t HModulNr = 0;

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QFrame* F_Trading = nullptr;
    QPushButton* WLCommand1 = nullptr;
    QPushButton* WLCommand2 = nullptr;
    QPushButton* WLCommand3 = nullptr;
    QLabel* L_Lorbane = nullptr;
    QLabel* L_Trading = nullptr;
    QLabel* L_trading2 = nullptr;
    QScrollBar* HScroll1[2] = {nullptr, nullptr};
    QLabel* Image1 = nullptr;
    QLabel* Picture1 = nullptr;
    QWidget* P1 = nullptr;
    QLabel* wc = nullptr;
    QFrame* Shape1 = nullptr;
    QTimer* Timer1 = nullptr;
    std::string Tag;

    // The chart picture the painters draw on (the client area; kept between paints).
    platform::surface::ImageSurface& Bild();

    // Loaded = shown in its sub-window of the chart area (created on first load).
    bool geladen() const;
    void laden();
    void entladen();
    QMdiSubWindow* rahmen() const { return rahmen_; }
    // The frame tells the chart that it is being deleted.
    void RahmenWeg(QMdiSubWindow* rahmen);

    // Placement in twips of the sub-window; window state 0 normal, 1 minimised, 2 maximised.
    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const;
    int32_t Height() const;
    int32_t ScaleWidth() const;
    int32_t ScaleHeight() const;
    void Move(int32_t links, int32_t oben, int32_t breite, int32_t hoehe);
    int16_t WindowState() const;
    void SetWindowState(int16_t zustand);
    bool Sichtbar() const;
    void SetSichtbar(bool an);
    void SetCaption(const std::string& text);
    std::string Caption() const;

    void Form_Load();
    void Form_Paint();
    void Form_Resize();
    void Form_Unload();
    void Initskin() override;
    void Timer1_Timer();
    void Command1_Click();
    void HScroll1_Change(int i);
    void HScroll1_Scroll(int i);
    void Image1_MouseDown(int16_t knopf, int16_t shift, float xTwips, float yTwips);
    void wc_MouseDown(int16_t knopf);
    void WLCommand1_Click();
    void WLCommand2_Click();
    void WLCommand3_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void baueControls();
    void mausEreignis(QMouseEvent* event, int art);
    QMdiSubWindow* rahmen_ = nullptr;
    // Fits the frame into the visible MDI area (a default size when it has none of its own).
    void insSichtbare();
    std::unique_ptr<platform::surface::ImageSurface> bild_;
    int16_t keineScrollerGesehen_ = -2;
};

// The resize worker: minimum size, control layout, clearing, the stored placement.
void chart_groesse_anpassen(int16_t n, Chart1& form);
// Lays the window's controls out along its size (scrollers, reset button, strips, info boxes).
void chart_controls_legen(Chart1& form);
// The placement request of the next load (ChartSizePos) applied, then cleared.
void sizepos_laden(Chart1& form, int16_t n);
// Re-layout and redraw through the chart timer; modus 1 first re-applies the stored placement.
void sizepos_anwenden(int16_t n, int16_t modus);
// Clears the picture with the back colour.
void loesche_flaeche(Chart1& form);
// code 0 maximised, 1 normal, 2 minimised.
void fensterzustand_setzen(Chart1& form, int16_t code);

// The scroll bars: position (i 0, q 0..100) or zoom (i 1, q = sqrt of the positions).
void scroll_auswerten(int16_t n, int16_t i, int32_t q);
// The button strip of the info picture: button from x (twips), yRel the height fraction.
void ChartBildKlick(int16_t flags, int16_t n, int32_t x, float yRel);
// The next longer interval (knopf 1) or the shorter one, or a doubled or halved merge factor on
// a merged chart; the chart is drawn anew.
void naechstes_intervall(int16_t n, int16_t knopf);
// The trading-mode button's next caption, colour and mode after the given caption.
struct HandelsModus {
    const char* text;
    int rot, gruen, blau;
    int16_t modus;
};
HandelsModus NaechsterHandelsModus(const std::string& caption);
// The price ruler's next line width after a click (left button or another).
int16_t NaechsteLinealBreite(int16_t breite, bool links);

}  // namespace tix

// The ticker tape "Tickerband": a borderless one-line window across the screen that shows the
// newest last prices first, coloured by the direction of the move.
#pragma once
#include "apps/feedadapter/hapl_adapter.h"

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QTimer;

namespace hapl {

// Colour codes of a tape entry.
inline constexpr char kBandFallend = 0, kBandSteigend = 1, kBandGleich = 2;

// The tape's logic without a window.
class Tickerband {
public:
    explicit Tickerband(Adapter& adapter) : adapter_(adapter) {}

    // Load: the previous prices exist only for the b.i.s DDE feed (its table comes from the library).
    void laden();
    // One tick: puts every changed security in front of the tape; true when something changed.
    bool sammeln();
    // What one repaint prints for c characters of room; the tape text is cut to c afterwards.
    struct Stueck {
        char code = kBandSteigend;
        std::string text;  // " " & entry, or " ="
    };
    std::vector<Stueck> drucken(int16_t c);

    std::string band;  // segments Chr(0) & code & ticker & price, newest first
    std::vector<float> vorher;  // previous tape price per security

private:
    Adapter& adapter_;
};

class BandFenster : public QWidget {
public:
    explicit BandFenster(Adapter& adapter);
    ~BandFenster() override;
    void tick(bool neuZeichnen = false);

    Tickerband logik;
    int16_t zeichen = 0;  // characters that fit
    std::vector<Tickerband::Stueck> stuecke;
    bool offen = false;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QTimer* timer1_ = nullptr;
    int mausY_ = 0;
};

}  // namespace hapl

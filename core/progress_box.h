// The progress picture of a long run: one horizontal bar over a scale of slots (records, bars,
// securities), drawn in the run's colour on the box's background. A run may draw per record; the
// box paints at most every 100 ms and paints the newest state when that pause is over, so the
// drawing costs nothing next to the run.
#pragma once
#include <QColor>
#include <QWidget>

#include <cstdint>

class QTimer;

namespace tix {

class Fortschrittsfeld : public QWidget {
public:
    explicit Fortschrittsfeld(QWidget* parent = nullptr);
    // Sets the scale: x from links (left edge) to rechts (right edge).
    void skala(double links, double rechts);
    // Removes the bar; grund, when valid, becomes the background from now on.
    void leeren(const QColor& grund = QColor());
    // The bar from von to bis of the scale.
    void balken(double von, double bis, const QColor& farbe);

    // The state a reader (and a test) sees: the scale, the bar and its colour, whether one is
    // drawn, how many bars the run has drawn and how often the box really painted.
    double links() const { return links_; }
    double rechts() const { return rechts_; }
    double von() const { return von_; }
    double bis() const { return bis_; }
    QColor farbe() const { return farbe_; }
    bool leer() const { return leer_; }
    int64_t striche() const { return striche_; }
    int64_t gemalt() const { return gemalt_; }
    // The share of the scale the bar reaches, 0..1 (0 when nothing is drawn).
    double anteil() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void neuMalen();
    double links_ = 0, rechts_ = 1, von_ = 0, bis_ = 0;
    QColor farbe_{0, 0, 160};
    QColor grund_;
    bool leer_ = true;
    int64_t striche_ = 0, gemalt_ = 0, zuletztMs_ = -1;
    QTimer* nachzug_ = nullptr;
};

}  // namespace tix

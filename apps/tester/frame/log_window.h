// Two small windows of the frame: the thin progress bar of long reads (`Fortschrittsbalken`, a
// Fortschrittsbild on the screen) and the protocol window `protokol`, into which the quote
// readers write.
#pragma once
#include "apps/tester/frame/tester_model.h"

#include <QWidget>

class QListWidget;

namespace trev {

class Fortschrittsbalken : public QWidget, public Fortschrittsbild {
public:
    explicit Fortschrittsbalken(QWidget* parent = nullptr);
    void zeigen(double breite) override;
    void balken(double bis, int32_t farbe) override;
    void text(const std::string& text) override;
    void verbergen() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double breite_ = 1, bis_ = 0;
    int32_t farbe_ = 255;
    QString text_;
};

class Protokollfenster : public QWidget {
public:
    explicit Protokollfenster(const TesterModel& m, QWidget* parent = nullptr);
    QListWidget* List1 = nullptr;
    void neu();

private:
    const TesterModel& m_;
};

// A colour 0x00BBGGRR as Qt's colour.
QColor Farbe(int32_t bgr);

}  // namespace trev

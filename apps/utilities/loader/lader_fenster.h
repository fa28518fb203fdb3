// The update loader's window "QVLOADER": the phase line, the status line and the copy's
// progress bar. A line too short for its text widens the window, inside the screen.
#pragma once
#include <QWidget>

#include <string>

class QLabel;

namespace util {

class Laderfenster : public QWidget {
public:
    explicit Laderfenster(QWidget* parent = nullptr);

    QLabel* phase() const { return phase_; }
    QLabel* status() const { return status_; }

    void Phase(const std::string& text);
    void Status(const std::string& text);
    // The share of the current copy, 0..1.
    void Fortschritt(double anteil);

private:
    QLabel* phase_ = nullptr;
    QLabel* status_ = nullptr;
    class Balken* balken_ = nullptr;
};

}  // namespace util

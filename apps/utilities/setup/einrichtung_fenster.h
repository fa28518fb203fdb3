// The set-up program's window "VELTRAX Init": the button, the status line with the last logged
// text and, in exchange mode, the log list. A text wider than the window widens it, inside the
// screen, so every line is shown whole.
#pragma once
#include <QWidget>

#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace util {

class Einrichtungsfenster : public QWidget {
public:
    explicit Einrichtungsfenster(bool austausch, QWidget* parent = nullptr);

    QPushButton* knopf() const { return knopf_; }
    QLabel* status() const { return status_; }
    QListWidget* liste() const { return liste_; }

    // A logged text: a new line of the list and the status line.
    void Zeige(const std::string& text);
    // While the installation runs the button reads "installiere ..." and is disabled.
    void Installiert();

private:
    QPushButton* knopf_ = nullptr;
    QLabel* status_ = nullptr;
    QListWidget* liste_ = nullptr;
};

}  // namespace util

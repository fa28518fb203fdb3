// The toolbar editor's window: palette, row strip, delete field and the two bars with drag and
// drop, the explanation and the hint beside the palette, "&Sichern" and "&Reset". Closing it
// with changed bars asks whether to save them first.
#pragma once
#include "apps/utilities/toolbar/toolbar_editor.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace util {

// Lets the editor's reads be named as the program names every damaged file: once a run, a file
// read in part kept aside before "&Sichern" replaces it, one past its format's bound not read.
void LesebefundeMelden(Toolbareditor& e);

class Toolbarfenster : public QWidget {
public:
    // The editor must be loaded; the window shows its palette and bars.
    explicit Toolbarfenster(Toolbareditor& editor, QWidget* parent = nullptr);

    QLabel* hinweis() const { return hinweis_; }
    QLabel* leiste(int bar) const { return leisten_[static_cast<size_t>(bar)]; }
    QPushButton* sichernKnopf() const { return sichern_; }
    QPushButton* resetKnopf() const { return reset_; }
    // Shows the bars as the editor holds them.
    void Zeige();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Saves both bars; false (with the notice) when a file cannot be written.
    bool sichere();

    Toolbareditor& e_;
    QLabel* hinweis_ = nullptr;
    std::array<QLabel*, 2> leisten_{};
    QPushButton* sichern_ = nullptr;
    QPushButton* reset_ = nullptr;
    bool gesichert_ = false;
};

}  // namespace util

// Small windows the menus show: the notes (notizen, kept in notizen.txt of the program folder
// and saved when the window closes), the file clean-up (Garbage, which lists nothing to delete:
// no rule of what to clean is set) and the currency calculator (Devisenrechner, which has no
// rates to work with).
#pragma once
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tix {

inline constexpr const char* kNotizenDatei = "notizen.txt";

class notizen : public QWidget {
    Q_OBJECT
public:
    explicit notizen(QWidget* parent = nullptr);
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&Speichern"
    void Speichern();

protected:
    void closeEvent(QCloseEvent* e) override;
};

class Garbage : public QWidget {
    Q_OBJECT
public:
    explicit Garbage(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
};

class Devisenrechner : public QWidget {
    Q_OBJECT
public:
    explicit Devisenrechner(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
};

// The one notes window, shown and given the focus.
notizen* ZeigeNotizen();

}  // namespace tix

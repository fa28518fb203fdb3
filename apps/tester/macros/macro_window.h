// The macro window `makroliste` (the running macro's lines with the current one selected, the
// Stop button, the status line, the split's progress bar and the log) and the comment window
// `kommentar` with the current system's comment.
#pragma once
#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace trev {

struct TesterModel;
class Makrointerpreter;
class Fortschrittsbalken;

class Makroliste : public QWidget {
public:
    Makroliste(TesterModel& m, Makrointerpreter& makro, QWidget* parent = nullptr);
    ~Makroliste() override;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    Fortschrittsbalken* Picture1 = nullptr;
    QListWidget* List2 = nullptr;
    void neu();

private:
    TesterModel& m_;
};

class Kommentarfenster : public QWidget {
public:
    Kommentarfenster(TesterModel& m, QWidget* parent = nullptr);
    QPlainTextEdit* Text1 = nullptr;
    QTimer* Timer1 = nullptr;
    // The main window loaded a system while a quote file is loaded.
    void zeigeSystem(const std::string& name);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    TesterModel& m_;
};

}  // namespace trev

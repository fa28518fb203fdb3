// The window "Demo-Server" over the demo quote server: its controls and its timer.
#pragma once
#include "apps/feedadapter/demo_server.h"

#include <QElapsedTimer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace hapl {

// Picture1: the values of the last tick, one line each. It keeps them as numbers and makes the
// text of a line only when it paints it, for the lines that fit into the box (at full speed a
// tick has a line per security, most of them below its edge).
class DemoBild : public QWidget {
public:
    explicit DemoBild(QWidget* parent = nullptr);
    void zeige(const std::vector<DemoServer::Zeile>& zeilen);
    // The texts of the lines the box shows, from the top.
    std::vector<QString> sichtbareZeilen() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int zeilenImBild() const;
    std::vector<DemoServer::Zeile> zeilen_;
};

class DemoFenster : public QWidget {
public:
    DemoFenster(Adapter& adapter, Protokoll& prot, DemoPuffer& puffer);
    // The form's load: shows the window and starts the demo at once.
    void starten();
    // The form's unload; true when the demo was loaded.
    bool entladen();
    DemoServer server;

private:
    void zeigen();
    void zeichnen();
    QPushButton* command1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    DemoBild* picture1_ = nullptr;
    QTimer* timer1_ = nullptr;
    // At full speed the demo ticks every millisecond: the picture is painted at most every
    // 100 ms, the last tick's values shown once the pause is over.
    QTimer* nachzeichnen_ = nullptr;
    QElapsedTimer gezeichnet_;
};

}  // namespace hapl

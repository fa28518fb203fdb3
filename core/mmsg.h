// The windows of the question and notice boxes: FMsg ("Frage"), MMsg ("Hinweis", the notice
// that shows a changed text once a second and closes at HinweisEnde) and MMsgTimer (the
// notice that closes after its time). Each reads its module variables (core/boxes.h) on load.
#pragma once
#include "core/form_placement.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace tix {

class FMsg : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit FMsg(QWidget* parent = nullptr);
    ~FMsg() override;

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1[3] = {};  // 1 "&Ja", 2 "&Nein"
    QTimer* Timer1 = nullptr;       // 5000 ms: closes a box without text
    QTimer* Timer2 = nullptr;       // the self-answer

    void Initskin() override;
    void InitCursor() override;
    void Command1_Click(int index);
    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cursorEinmal();
    int16_t vorgabe_ = 0;
    bool cursorGesetzt_ = false;
};

// Frame, label, "&OK" and Timer1 of both notice windows.
class HinweisFenster : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit HinweisFenster(QWidget* parent = nullptr);

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&OK"
    QTimer* Timer1 = nullptr;

    void Initskin() override;
    void InitCursor() override;
    // Shows the text; the label grows downwards and the window and "&OK" with it.
    void ZeigeText(const std::string& text);
    void Schliessen();
    // Raises and activates the box, in front of the window the user works in.
    void NachVorn();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    virtual void beimSchliessen() {}

private:
    // The window the box was opened over is going (a dialog closed by the "OK" whose save gave
    // the notice): the box moves to a window that stays, or it would vanish unread with it.
    void besitzerGeht();
    bool cursorGesetzt_ = false;
    bool umzug_ = false;
};

class MMsg : public HinweisFenster {
    Q_OBJECT
public:
    explicit MMsg(QWidget* parent = nullptr);
    ~MMsg() override;
    // Once a second: a changed HinweisText is shown; HinweisEnde reached closes the box.
    void Timer1_Timer();

protected:
    void beimSchliessen() override;
};

class MMsgTimer : public HinweisFenster {
    Q_OBJECT
public:
    explicit MMsgTimer(QWidget* parent = nullptr);
};

// The open windows, null when none.
FMsg* FrageFenster();
MMsg* MMsgFenster();
MMsgTimer* MMsgTimerFenster();

}  // namespace tix

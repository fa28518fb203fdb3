// The application object of every program of the suite. An error raised in an event handler
// (a slot, a close event, a timer, a queued call, an event of a nested loop) stops here: the
// handler's error step runs, the user gets the German notice, the log its "F:" line, and the
// program goes on with its next event.
#pragma once
#include <QApplication>

class QWidget;

#include <string>

namespace tix {

class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

// Shows a program's main window by the window style its starter gave (Starte): 0 hidden (the
// program runs without a window on the screen until it is asked to show it), 2 and 6 minimised,
// 3 maximised, 4 and 8 normal without taking the activation, else normal. Read once and
// removed, so that the programs this one starts do not inherit it.
void ZeigeNachStartstil(QWidget& fenster);

// Where an event handler's error is reported: the nearest own class (or named object) from the
// receiver up through its parents, e.g. "SmsInfo".
std::string EreignisOrt(const QObject* empfaenger);

// The error step of an event handler, called inside its catch block: the error is taken as the
// error steps take it, logged as "F:" + ort + " " + its text and shown as the notice
// "Fehler in " + ort + ": " + its text. Returns the error's number.
int EreignisFehler(const std::string& ort);

}  // namespace tix

// For the feed tests: closes every modal box (notices, questions) as soon as it is shown, so
// the windows' handlers run to their end; the texts are seen through the notice hook.
#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace feedtest {

class ModalSchliesser {
public:
    ModalSchliesser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

}  // namespace feedtest

/*
 * Records notices through the hook while a 5 ms timer, running in the box's own event loop, closes
 * the active modal widget.
 */
#include "core/testing/notice_capture.h"

#include "core/boxes.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace vxtest {

struct Hinweise::Schliesser {
    QTimer timer;
};

Hinweise::Hinweise() : schliesser_(std::make_unique<Schliesser>())
{
    tix::SetHinweisHook([this](const std::string& t) { texte.push_back(t); });
    QObject::connect(&schliesser_->timer, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    schliesser_->timer.start(5);
}

// The hook's lambda holds this object, so it must go before texte does.
Hinweise::~Hinweise() { tix::SetHinweisHook(nullptr); }

}  // namespace vxtest

#include "events.h"

#include <QCoreApplication>

namespace core {
namespace {
std::function<void()>& pump()
{
    static std::function<void()> p;
    return p;
}
}  // namespace

void PumpEvents()
{
    if (pump()) {
        pump()();
        return;
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void SetEventPump(std::function<void()> p) { pump() = std::move(p); }

}  // namespace core

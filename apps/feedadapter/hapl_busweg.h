// The adapter's main window on the message bus: its outgoing messages go over the bus and
// every message the bus delivers to the window goes to the adapter's logic.
#pragma once
#include "apps/feedadapter/hapl_adapter.h"
#include "platform/winmsg/bus.h"

#include <functional>

namespace hapl {

class BusWeg final : public Fensterweg {
public:
    explicit BusWeg(platform::winmsg::Bus& bus) : bus_(bus) {}
    Handle self = 0;
    int sendeZeitMs = 5000;  // a main program that hangs does not stop the adapter for long

    Handle suche(std::string_view captionStart) override;
    bool post(Handle to, uint32_t msg, int32_t wParam, int32_t lParam) override;
    bool sendCopyData(Handle to, int32_t wParam, uint32_t dwData, std::string_view bytes) override;
    void sendCopyDataRun(Handle to, int32_t wParam, std::vector<std::pair<uint32_t, std::string>> blocks) override;

private:
    platform::winmsg::Bus& bus_;
};

class AdapterFenster final : public platform::winmsg::Handler {
public:
    explicit AdapterFenster(Adapter& adapter) : adapter_(adapter) {}
    // The system closes the window: runs the unload end; the program then leaves its loop.
    std::function<bool()> schliessen;
    // Another program asks the window to the front, or to its normal size (as the main
    // program's menu entry for the adapter does); the form sets both.
    std::function<void()> vorholen, wiederherstellen;

    int32_t onMessage(const platform::winmsg::Message& m) override;
    int32_t onCopyData(const platform::winmsg::CopyData& c) override;
    bool onClose() override;
    void onActivate() override;
    void onRestore() override;

private:
    Adapter& adapter_;
};

}  // namespace hapl

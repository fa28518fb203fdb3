// A private message bus for the feed link's tests: a main window that stands for the main
// form's own handler, windows that stand for the feed adapter, and an event pump that moves the
// frozen clock on, so waits end after their time without real waiting.
#pragma once
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "data/testing/quote_folder_test.h"
#include "formats/hapl_meldung.h"
#include "intake/intake_globals.h"
#include "platform/winmsg/bus.h"
#include "realtime/feed_link.h"

#include <QCoreApplication>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace feedtest {

namespace wm = platform::winmsg;
namespace hm = formats::HaplMeldung;

// Keeps every message and block it gets; a reaction may answer a message.
class Aufzeichner : public wm::Handler {
public:
    std::vector<wm::Message> nachrichten;
    std::vector<wm::CopyData> kopien;
    std::function<void(const wm::Message&)> reaktion;
    int32_t antwort = 0;
    int32_t onMessage(const wm::Message& m) override
    {
        nachrichten.push_back(m);
        if (reaktion) reaktion(m);
        return antwort;
    }
    int32_t onCopyData(const wm::CopyData& c) override
    {
        kopien.push_back(c);
        return antwort;
    }
    std::vector<uint32_t> nummern() const
    {
        std::vector<uint32_t> r;
        for (const auto& m : nachrichten) r.push_back(m.msg);
        return r;
    }
};

// The log lines without their time of day.
inline std::vector<std::string> Texte(const std::vector<std::string>& zeilen)
{
    std::vector<std::string> r;
    for (const auto& z : zeilen) {
        const auto b = z.find(' ');
        r.push_back(b == std::string::npos ? std::string() : z.substr(b + 1));
    }
    return r;
}

class FeedBusTest : public vxtest::QuoteFolderTest {
protected:
    std::unique_ptr<wm::Bus> bus;
    Aufzeichner haupt;  // the main form's own handler
    wm::Handle hauptHandle = 0;
    std::vector<wm::Handle> fenster;

    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetIntakeGlobals();
        tix::ResetFeedLink();
        bus = std::make_unique<wm::Bus>(folder() + "bus");
        ASSERT_TRUE(bus->available()) << bus->error();
        tix::SetzeFensterBus(bus.get());
        hauptHandle = bus->registerWindow("VELTRAX/32 Test", "tixmain", &haupt);
        ASSERT_NE(hauptHandle, 0u);
        tix::SetzeHauptfensterHandle(hauptHandle);
        // Every pass of a wait moves the clock 10 ms on.
        core::SetEventPump([] {
            QCoreApplication::processEvents();
            core::clock::Advance(10);
        });
    }
    void TearDown() override
    {
        tix::hook_loesen();
        tix::Kommandozeile.clear();
        tix::hook_loesen();
        tix::ResetFeedLink();
        for (wm::Handle h : fenster) bus->unregisterWindow(h);
        bus->unregisterWindow(hauptHandle);
        tix::SetzeFensterBus(nullptr);
        core::SetEventPump({});
        bus.reset();
        tix::ResetIntakeGlobals();
        QuoteFolderTest::TearDown();
    }
    wm::Handle Fenster(const std::string& caption, wm::Handler* h, const std::string& art = "test")
    {
        const wm::Handle f = bus->registerWindow(caption, art, h);
        fenster.push_back(f);
        return f;
    }
    std::vector<std::string> LogTexte() const { return Texte(logLines()); }
    bool HatZeile(const std::string& z) const
    {
        const auto l = LogTexte();
        return std::find(l.begin(), l.end(), z) != l.end();
    }
    // Lets posted messages arrive.
    static void Pumpe(int mal = 20)
    {
        for (int i = 0; i < mal; ++i) core::PumpEvents();
    }
};

}  // namespace feedtest

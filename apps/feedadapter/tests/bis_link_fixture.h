// An adapter with its b.i.s DDE link hooked in, on a private bus of its own.
#pragma once
#include "apps/feedadapter/bis_dde_link.h"
#include "apps/feedadapter/tests/hapl_test_helfer.h"
#include "platform/winmsg/bus.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace haplt {

class BisLinkTest : public AdapterTest {
protected:
    std::string busOrdner;
    std::unique_ptr<platform::winmsg::Bus> bus;
    std::unique_ptr<hapl::BisDdeLink> link;

    void SetUp() override
    {
        AdapterTest::SetUp();
        char vorlage[] = "/tmp/vxbislink-XXXXXX";
        ASSERT_NE(::mkdtemp(vorlage), nullptr);
        busOrdner = vorlage;
        bus = std::make_unique<platform::winmsg::Bus>(busOrdner);
        ASSERT_TRUE(bus->available()) << bus->error();
        link = std::make_unique<hapl::BisDdeLink>(adapter, prot, *bus);
        link->einhaken();
        adapter.Feedart = hapl::kFeedBis;
    }
    // Subclasses drop what hangs on the link before this runs.
    void TearDown() override
    {
        link.reset();
        bus.reset();
        std::error_code ec;
        std::filesystem::remove_all(busOrdner, ec);
        AdapterTest::TearDown();
    }
};

}  // namespace haplt

// The adapter's main form on its b.i.s DDE link, offscreen.
#pragma once
#include "apps/feedadapter/hapl_form.h"
#include "apps/feedadapter/tests/bis_link_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace haplt {

class HaplFormFixture : public BisLinkTest {
protected:
    std::unique_ptr<hapl::HaplForm> form;

    void SetUp() override
    {
        // Qt cannot build widgets without an application object, so a missing one is reported here
        // first.
        ASSERT_NE(QApplication::instance(), nullptr);
        BisLinkTest::SetUp();
        form = std::make_unique<hapl::HaplForm>(adapter, prot, weg);
        form->verbindeDdeLink(*link);
    }
    void TearDown() override
    {
        // The form was built on the adapter and the link, so it goes before the base takes them
        // down.
        form.reset();
        BisLinkTest::TearDown();
    }
};

}  // namespace haplt

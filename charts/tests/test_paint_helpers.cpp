/*
 * Checks log_skala above, at and below zero, and druckfarbe with black-and-white printing off and
 * on.
 */
#include "charts/paint_helpers.h"
#include "core/settings_globals.h"

#include <gtest/gtest.h>

namespace {

TEST(PaintHelpers, LogScaleIsBaseTenAndZeroWithoutAPositiveValue)
{
    EXPECT_FLOAT_EQ(tix::log_skala(1000.0f), 3.0f);
    EXPECT_FLOAT_EQ(tix::log_skala(0.01f), -2.0f);
    EXPECT_EQ(tix::log_skala(0.0f), 0.0f);
    EXPECT_EQ(tix::log_skala(-5.0f), 0.0f);
}

TEST(PaintHelpers, BlackAndWhitePrintingTurnsEveryColourBlack)
{
    tix::SchwarzWeissDruck = 0;
    EXPECT_EQ(tix::druckfarbe(255), 255);
    tix::SchwarzWeissDruck = 1;
    EXPECT_EQ(tix::druckfarbe(255), 0);
    // The setting is global, so it is put back for later tests.
    tix::SchwarzWeissDruck = 0;
}

}  // namespace

// The window search's comparison modes.
#include "platform/winmsg/caption_match.h"

#include <gtest/gtest.h>

namespace {

struct CaptionCase {
    int mode;
    const char* window;
    const char* search;
    bool matches;
};

TEST(CaptionMatch, ModesOfTheWindowSearch)
{
    const CaptionCase cases[] = {
        {0, "QV-HAPL-32", "qv-hapl", true},
        {1, "QV-HAPL-32", "qv-hapl", false},
        {1, "QV-HAPL-32", "QV-HAPL", true},
        {5, "QV-HAPL-32", "QV-HAPL", true},
        {2, "QV-HAPL-32", "hapl", true},
        {2, "QV-HAPL-32", "HAPL-33", false},
        {0, "QV-HAPL-32", "hapl", false},              // a prefix test, not a substring
        {0, "   VELTRAX/32 - Demo", "veltrax/32", true},  // leading blanks removed
        {1, "   VELTRAX/32", "VELTRAX/32", true},
        {2, "   Order QVTRANS", " qvtrans", true},
        {0, "QV", "QV-HAPL", false},                   // search longer than the caption
        {0, "", "", true},                             // an empty text matches every window
        {2, "", "", true},
        {1, "anything", "", true},
        {0, "Gebührenrechner", "GEBÜHREN", true},      // umlauts compare in any case
        {1, "Gebührenrechner", "GEBÜHREN", false},
        {128, "ThunderRT6FormDC", "thunder", true},
        {129, "ThunderRT6FormDC", "thunder", false},
        {130, "ThunderRT6FormDC", "FormDC", false},    // only mode 2 searches inside the text
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::winmsg::captionMatches(c.mode, c.window, c.search), c.matches)
            << "mode " << c.mode << " window \"" << c.window << "\" search \"" << c.search << "\"";
}

TEST(CaptionMatch, KindIsComparedFromMode128)
{
    EXPECT_FALSE(platform::winmsg::comparesKind(0));
    EXPECT_FALSE(platform::winmsg::comparesKind(127));
    EXPECT_TRUE(platform::winmsg::comparesKind(128));
    EXPECT_TRUE(platform::winmsg::comparesKind(200));
}

}  // namespace

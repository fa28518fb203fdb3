// The stored password hash: the right password only, a fresh salt each time, malformed hashes
// admit nobody.
#include "core/runtime/password_hash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswortHash, HashChecksTheRightPasswordOnly)
{
    const std::string h = core::PasswortHash("geheim", 1000);
    EXPECT_EQ(h.rfind("pbkdf2-sha256$1000$", 0), 0u);
    EXPECT_EQ(h.find("geheim"), std::string::npos);
    EXPECT_TRUE(core::PasswortPruefen("geheim", h));
    EXPECT_FALSE(core::PasswortPruefen("Geheim", h));
    EXPECT_FALSE(core::PasswortPruefen("", h));
    EXPECT_FALSE(core::PasswortPruefen("geheim", ""));
    EXPECT_FALSE(core::PasswortPruefen("geheim", "pbkdf2-sha256$x$00$00"));
    EXPECT_NE(core::PasswortHash("geheim", 1000), h);  // a new salt each time
}

}  // namespace

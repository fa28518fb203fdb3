/*
 * Opens the built library at run time and drives it through looked-up function pointers alone:
 * reset, number of securities, key, one packet, then the record read back. It ends by checking
 * that C++ symbols cannot be found from outside.
 */
#include "core/testing/build_path.h"
#include "libs/feedbuffer/qvx3_32.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace {

// The feed adapter opens the library by name and looks its functions up one by one.
TEST(FeedBufferLoading, OpensByNameAndExportsOnlyTheCFunctions)
{
    const std::string pfad = vx::ImBuild(VX_TEST_LIB_DIR) + "/libQvx3_32.so";
    void* h = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    // dlsym returns an untyped address, so the compiler cannot check these casts; they have to
    // follow the exported signatures by hand.
    auto version = reinterpret_cast<void (*)(float*)>(dlsym(h, "qvx3_32version"));
    ASSERT_NE(version, nullptr);
    float v = 0;
    version(&v);
    EXPECT_EQ(v, 5.22f);

    auto reset = reinterpret_cast<void (*)(int32_t)>(dlsym(h, "dllreset"));
    auto anzahl = reinterpret_cast<void (*)(int16_t)>(dlsym(h, "setzewpz"));
    auto schluessel = reinterpret_cast<void (*)(const uint8_t*, int16_t)>(dlsym(h, "wpktos"));
    auto dekoder = reinterpret_cast<void (*)(uint8_t*, int16_t, int16_t)>(dlsym(h, "server"));
    auto lies = reinterpret_cast<void (*)(uint8_t*, int16_t)>(dlsym(h, "getpuffer"));
    ASSERT_TRUE(reset && anzahl && schluessel && dekoder && lies);
    reset(0);
    anzahl(1);
    uint8_t key[18] = {'G', 'A', 'C', ':', 'B', 'M', 'W'};
    schluessel(key, 1);
    char text[] = "0800FF106F0221393080";
    // The length passed below, 20, counts the characters without the terminating zero.
    dekoder(reinterpret_cast<uint8_t*>(text), 20, 0);
    uint8_t rec[48] = {};
    lies(rec, 1);
    float letzter = 0;
    std::memcpy(&letzter, rec + 28, 4);
    EXPECT_EQ(letzter, 123.45f);
    EXPECT_EQ(rec[42], 1);  // Ticks
    // A reset keeps the number of securities, so it is set back to 0 separately.
    reset(0);
    anzahl(0);

    // Internals and the statically linked helpers stay hidden.
    EXPECT_EQ(dlsym(h, "_ZN4qvx31TEv"), nullptr);
    EXPECT_EQ(dlsym(h, "_ZN4core10raiseErrorEi"), nullptr);
    dlclose(h);
}

}  // namespace

/*
 * Checks that the indicator routines can be reached at run time by library name and routine name,
 * and that what is found behaves like the routines linked into the test itself. Two libraries are
 * opened: one resolves to the linked routines, the other is a separate copy with its own addresses
 * and its own static data, so many checks hold the two against each other. Most plain tests share
 * these two handles for the whole process, while the search order tests build their own handle
 * under a prepared folder or environment. Routine families whose header is not present are left
 * out by the preprocessor.
 */
#include "core/testing/build_path.h"
#include "core/about.h"
#include "core/indicator_library.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/program_folder_test.h"
#include "libs/indicators/qvx6_32.h"

#include <gtest/gtest.h>

#if __has_include("libs/indicators/drawing.h")
#include "platform/surface/recording_surface.h"
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifndef VX_TEST_LIB_DIR
#error "VX_TEST_LIB_DIR must name the build's lib folder"
#endif

namespace {

// Carries no trailing slash, so the tests join it with "/", whereas the fixture's folder() is
// joined without one.
const std::string kLibDir = vx::ImBuild(VX_TEST_LIB_DIR);

// Both libraries opened once through the binding from the build's lib folder.
tix::Bibliothek& bib6()
{
    static tix::Bibliothek b("libqvx6_32.so", kLibDir);
    return b;
}
tix::Bibliothek& bib4()
{
    static tix::Bibliothek b("libqvx4_32.so", kLibDir);
    return b;
}

// Builds a series counted from 1, with element 0 left at 0, so n bars need n + 1 floats. For basis
// 10, bar 3 is 10 + 21 % 11 + 0.75 = 20.75. Two series of equal length differ on each bar by
// exactly the difference of their bases, which the true range check relies on.
std::vector<float> bd_reihe(int n, float basis)
{
    std::vector<float> v(n + 1, 0.0f);
    for (int i = 1; i <= n; ++i) v[i] = basis + static_cast<float>((i * 7) % 11) + 0.25f * i;
    return v;
}

// A routine of a family: found in libqvx6_32.so as the very routine this test links, found in
// the tester's separate copy libqvx4_32.so, and giving the same results through it.
template <class F, class Aufruf>
void bd_familie(const char* name, F* direkt, Aufruf aufruf)
{
    SCOPED_TRACE(name);
    F* p6 = bib6().Routine<F>(name);
    F* p4 = bib4().Routine<F>(name);
    // Equal addresses prove that the lookup reached the image already linked into this process;
    // unequal ones prove that the other library is a second image.
    EXPECT_EQ(p6, direkt);
    EXPECT_NE(p4, direkt);
    const std::vector<float> ueber4 = aufruf(p4);
    const std::vector<float> lokal = aufruf(direkt);
    // Has to stop the function on a mismatch, because memcmp reads lokal.size() floats from both
    // vectors.
    ASSERT_EQ(ueber4.size(), lokal.size());
    // Comparing bytes lets identical NaN patterns pass and tells 0 from -0, which == on floats
    // would not.
    EXPECT_EQ(0, std::memcmp(ueber4.data(), lokal.data(), lokal.size() * sizeof(float)));
}

}  // namespace

TEST(IndBinding, BothLibrariesOpenByNameAndReportTheirVersion)
{
    EXPECT_EQ(bib6().qvx6_32version(), 5.73f);
    EXPECT_EQ(bib4().Routine<void(float*)>("qvx6_32version") != nullptr, true);
    float v = 0;
    // The raw entry hands its result back through a pointer, while the member of Bibliothek used
    // above returns it.
    bib4().Routine<void(float*)>("qvx6_32version")(&v);
    EXPECT_EQ(v, 5.73f);
    EXPECT_EQ(bib6().GeladenerPfad(), kLibDir + "/libqvx6_32.so");
    EXPECT_EQ(bib4().GeladenerPfad(), kLibDir + "/libqvx4_32.so");
}

TEST(IndBinding, RoutinesAreLookedUpOnceAndKept)
{
    void* a = bib6().Einsprung("kcopy2");
    EXPECT_EQ(a, reinterpret_cast<void*>(&::kcopy2));
    EXPECT_EQ(bib6().Einsprung("kcopy2"), a);
}

TEST(IndBinding, TheTesterCopyKeepsItsOwnBufferTable)
{
    // Slot 17 is written only in the linked library's table. aus4 starts at -1, so the 0 read back
    // shows that the copy's getbuffer did write, and wrote from a table of its own.
    int32_t wert = 4711;
    putbuffer(&wert, 17);  // the linked library is the one libqvx6_32.so names
    int32_t aus6 = 0, aus4 = -1;
    bib6().Routine<void(int32_t*, int16_t)>("getbuffer")(&aus6, 17);
    bib4().Routine<void(int32_t*, int16_t)>("getbuffer")(&aus4, 17);
    EXPECT_EQ(aus6, 4711);
    EXPECT_EQ(aus4, 0);
}

TEST(IndBinding, MissingLibraryAndMissingRoutineRaiseTheirErrors)
{
    // Construction stands outside the try block because a library that cannot be found is reported
    // by the first lookup, not by the constructor.
    tix::Bibliothek fehlt("libgibtsnicht_qvx.so", kLibDir);
    try {
        fehlt.Einsprung("qvx6_32version");
        FAIL() << "no error";
    } catch (const core::RuntimeError& e) {
        EXPECT_EQ(e.number(), 48);
        EXPECT_EQ(e.text(), "Fehler beim Laden einer DLL");
    }
    EXPECT_FALSE(fehlt.Geladen());
    // The tester declares an entry "test" that the library does not have.
    try {
        // The library itself loads here, so the error is 453 for the entry point and not 48 for
        // the load.
        bib4().Einsprung("test");
        FAIL() << "no error";
    } catch (const core::RuntimeError& e) {
        EXPECT_EQ(e.number(), 453);
        EXPECT_EQ(e.text(), "DLL-Einsprungpunkt nicht gefunden");
    }
    // The load failure does not stick: the routines of a found library still work.
    EXPECT_THROW(bib6().Einsprung(""), core::RuntimeError);
    EXPECT_EQ(bib6().qvx6_32version(), 5.73f);
}

TEST(IndBinding, TypedCallsOfTheMainProgramsRoutines)
{
    auto& b = bib6();
    float src[5] = {0, 1.5f, -2, 0, 4};
    float dst[5] = {9, 9, 9, 9, 9};
    // Elements 1 to 4 are copied and dst[0] keeps its 9. The vcopy after it overwrites only
    // elements 1 and 2, so dst[3] still shows the 0 copied here.
    b.kcopy2(src, dst, 4);
    EXPECT_EQ(std::vector<float>(dst, dst + 5), (std::vector<float>{9, 1.5f, -2, 0, 4}));
    b.vcopy(dst, 7.0f, 2);
    EXPECT_EQ(dst[2], 7.0f);
    EXPECT_EQ(dst[3], 0.0f);
    float mn = 0, mx = 0;
    b.mima(src, 1, 4, &mn, &mx);
    EXPECT_EQ(mn, -2.0f);
    EXPECT_EQ(mx, 4.0f);
    const unsigned char bytes[] = {0x34, 0x12};
    EXPECT_EQ(b.cvi(bytes), 4660);
    const double d = 45356.75;
    float lo = 0, hi = 0;
    // lo and hi each take four raw bytes of the double, not rounded values, which is why the
    // joined result can be compared exactly.
    b.dbltosingle(&d, &lo, &hi);
    double zurueck = 0;
    b.singletodbl(&zurueck, &lo, &hi);
    EXPECT_EQ(zurueck, d);
    int32_t frei = 0;
    int64_t frei64 = 0;
    b.diskspace(&frei, 0);
    b.diskspace64(&frei64, 0);
    // Needs a volume with free room. The 32-bit figure is only asked not to be negative, which
    // would catch a wrapped value.
    EXPECT_GT(frei64, 0);
    EXPECT_GE(frei, 0);
    EXPECT_EQ(b.copyfilepart("/nicht/da/quelle", "/nicht/da/ziel", 1, 0, 0, 0), 1);
}

TEST(IndBinding, SearchOrderPutsTheSearchFolderAndEnvironmentFirst)
{
    ::setenv("VELTRAX_LIB_DIR", "/umgebung/lib", 1);
    // The variable is set before construction and cleared before the first ASSERT, since a failing
    // ASSERT leaves the test at once and would pass the setting on to later tests.
    tix::Bibliothek b("libx.so", "/eigener/ordner");
    const auto pfade = b.Suchpfade();
    ::unsetenv("VELTRAX_LIB_DIR");
    // Both ends of the list are checked and the middle stays open, as the program folder may add
    // an entry there. The minimum also keeps size() - 3 from wrapping below zero.
    ASSERT_GE(pfade.size(), 4u);
    EXPECT_EQ(pfade[0], "/eigener/ordner/libx.so");
    EXPECT_EQ(pfade[1], "/umgebung/lib/libx.so");
    // On Linux this link names the running test executable, so the expected folders follow
    // wherever the build puts it.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(pfade[pfade.size() - 3], exe + "../lib/libx.so");
    EXPECT_EQ(pfade[pfade.size() - 2], exe + "libx.so");
    EXPECT_EQ(pfade.back(), "libx.so");
}

class IndBindingOrdner : public vxtest::ProgramFolderTest {};

TEST_F(IndBindingOrdner, TheProgramFolderComesBeforeTheExecutableFolders)
{
    std::filesystem::copy_file(kLibDir + "/libqvx4_32.so", folder() + "libqvx4_32.so");
    // With no search folder given, the program folder comes first only while VELTRAX_LIB_DIR is
    // unset.
    tix::Bibliothek b("libqvx4_32.so");
    EXPECT_EQ(b.Suchpfade().front(), folder() + "libqvx4_32.so");
    // Calling a routine makes sure the library is loaded before its path is asked for.
    EXPECT_EQ(b.qvx6_32version(), 5.73f);
    EXPECT_EQ(b.GeladenerPfad(), folder() + "libqvx4_32.so");
}

TEST_F(IndBindingOrdner, TheEnvironmentFolderIsHonoured)
{
    ::setenv("VELTRAX_LIB_DIR", kLibDir.c_str(), 1);
    tix::Bibliothek b("libqvx4_32.so");
    // The variable stays set across construction and first call, so the test holds whichever of
    // the two reads it.
    const float v = b.qvx6_32version();
    ::unsetenv("VELTRAX_LIB_DIR");
    EXPECT_EQ(v, 5.73f);
    EXPECT_EQ(b.GeladenerPfad(), kLibDir + "/libqvx4_32.so");
}

TEST_F(IndBindingOrdner, AboutHookReadsTheVersionAndLogsAMissingLibrary)
{
    tix::RegistriereIndikatorBibliothek(bib6());
    EXPECT_EQ(tix::qvx6_32version(), 5.73f);
    EXPECT_EQ(tix::AboutVersionsWarnung(), "");

    // Static, so that the object outlives this test in case the registration keeps referring to
    // it.
    static tix::Bibliothek fehlt("libgibtsnicht_qvx.so", "/nirgends");
    tix::RegistriereIndikatorBibliothek(fehlt);
    // The load error does not reach the caller: the hook answers 0 and the error is looked for in
    // the log below.
    EXPECT_EQ(tix::qvx6_32version(), 0.0f);
    EXPECT_EQ(tix::AboutVersionsWarnung(), "");
    bool geloggt = false;
    for (const auto& z : logLines()) geloggt = geloggt || (z.find("F:About") != std::string::npos &&
                                                     z.find("Fehler beim Laden einer DLL") != std::string::npos);
    EXPECT_TRUE(geloggt);
    // The hook is shared by the whole process, so it is cleared to keep later tests from calling
    // into the missing library.
    tix::qvx6_32version = nullptr;
}

TEST(IndBinding, EveryFamilyIsReachableThroughBothNames)
{
    const std::vector<float> a = bd_reihe(40, 10.0f);
    const std::vector<float> b = bd_reihe(40, 20.0f);
#if __has_include("libs/indicators/averages.h")
    bd_familie("meanarithmetisch", &::meanarithmetisch, [&](auto* f) {
        std::vector<float> r(41, 0.0f);
        f(a.data(), r.data(), 40, 5, 0);
        return r;
    });
#endif
#if __has_include("libs/indicators/oscillators.h")
    bd_familie("percentr2", &::percentr2, [&](auto* f) {
        std::vector<float> r(41, 0.0f);
        f(a.data(), r.data(), 40, 7);
        return r;
    });
#endif
#if __has_include("libs/indicators/stochastic.h")
    bd_familie("streal", &::streal, [&](auto* f) {
        std::vector<float> num(41, 0.0f), rng(41, 0.0f), k(41, 0.0f), d(41, 0.0f), sd(41, 0.0f);
        // b lies 10 above a on each bar, so it can serve as the high and a as the low.
        std::vector<float> hoch = b, tief = a;
        f(0, a.data(), hoch.data(), tief.data(), num.data(), rng.data(), 1, 40, 5, 3, k.data(), d.data(), sd.data());
        // The three results are strung together into 123 floats so that one comparison covers them
        // all.
        k.insert(k.end(), d.begin(), d.end());
        k.insert(k.end(), sd.begin(), sd.end());
        return k;
    });
#endif
#if __has_include("libs/indicators/trend.h")
    bd_familie("truerangeohne", &::truerangeohne, [&](auto* f) {
        // Fresh copies for each call keep anything the routine writes to its inputs from reaching
        // the second run.
        std::vector<float> c = a, h = b, l = a, r(41, 0.0f);
        f(c.data(), h.data(), l.data(), r.data(), 40, 0);
        return r;
    });
    // Without the previous close the true range is high - low, 10 here, from the bar after the
    // first close on.
    {
        std::vector<float> c = a, h = b, l = a, r(41, 0.0f);
        // decltype takes the signature from the header, so a changed parameter list breaks the
        // build instead of the call.
        bib4().Routine<decltype(::truerangeohne)>("truerangeohne")(c.data(), h.data(), l.data(), r.data(), 40, 0);
        EXPECT_EQ(r[1], 0.0f);
        EXPECT_EQ(r[2], 10.0f);
        EXPECT_EQ(r[40], 10.0f);
    }
#endif
#if __has_include("libs/indicators/parabolic.h")
    bd_familie("meanparabolic", &::meanparabolic, [&](auto* f) {
        std::vector<float> s = a, stop(41, 0.0f), state(41, 0.0f);
        f(s.data(), stop.data(), state.data(), 40, 3, 0.02f);
        stop.insert(stop.end(), state.begin(), state.end());
        return stop;
    });
#endif
#if __has_include("libs/indicators/statistics.h")
    bd_familie("stab", &::stab, [&](auto* f) {
        std::vector<float> s = a, r(41, 0.0f);
        f(s.data(), r.data(), 40, 4);
        return r;
    });
#endif
#if __has_include("libs/indicators/formula_ops.h")
    bd_familie("t_plus", &::t_plus, [&](auto* f) {
        std::vector<float> r(41, 0.0f);
        f(a.data(), b.data(), r.data(), 40);
        return r;
    });
    {
        std::vector<float> r(41, 0.0f);
        bib4().Routine<decltype(::t_plus)>("t_plus")(a.data(), b.data(), r.data(), 40);
        // Bar 3 gives 20.75 + 30.75 = 51.5, and element 0 stays untouched because the routine
        // counts from 1.
        EXPECT_EQ(r[3], a[3] + b[3]);
        EXPECT_EQ(r[0], 0.0f);
    }
#endif
#if __has_include("libs/indicators/drawing.h")
    {
        using platform::surface::PrimitiveKind;
        // Drawing leaves its result on a surface and not in floats, so this family is checked by
        // hand instead of through bd_familie.
        auto* p6 = bib6().Routine<decltype(::draw)>("draw");
        auto* p4 = bib4().Routine<decltype(::draw)>("draw");
        EXPECT_EQ(p6, &::draw);
        EXPECT_NE(p4, &::draw);
        platform::surface::RecordingSurface flaeche(200, 100);
        p4(&flaeche, 10, 20, 150, 80, 0x0000FF);
        const auto linien = flaeche.Of(PrimitiveKind::Line);
        ASSERT_EQ(linien.size(), 1u);
        ASSERT_GE(linien[0].pixel.size(), 2u);
        EXPECT_EQ(linien[0].pixel[0].x, 10);
        EXPECT_EQ(linien[0].pixel[0].y, 20);
        EXPECT_EQ(linien[0].stroke.color, 0x0000FFu);
    }
#endif
    bd_familie("mima", &::mima, [&](auto* f) {
        float mn = 0, mx = 0;
        f(a.data(), 1, 40, &mn, &mx);
        return std::vector<float>{mn, mx};
    });
    bd_familie("btxdoswandel", &::btxdoswandel, [&](auto* f) {
        char t[40] = {};
        // The space after \xE1 ends the hex escape; without it, the letters abc would be read as
        // further hex digits. The other 32 bytes stay zero and terminate the text.
        std::memcpy(t, "\x8E\x9A\x99\xE1 abc", 8);
        f(t);
        float w[10];
        // Repacks the 40 bytes as ten floats only to fit bd_familie, which compares bytes, so it
        // does not matter what numbers they form.
        std::memcpy(w, t, 40);
        return std::vector<float>(w, w + 10);
    });
}

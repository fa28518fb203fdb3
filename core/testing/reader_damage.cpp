/*
 * Runs one reader over a table of file contents. Every case is written to the same path, so the
 * loop first clears what the case before may have left: the copy set aside, the list of files
 * already named and the collected notices. A second helper makes damaged contents by swapping a
 * single line of a text.
 */
#include "core/testing/reader_damage.h"

#include "core/damaged_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vxtest {

namespace {

std::string bytesOf(const std::string& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void PruefeLeseschaeden(const std::string& pfad, const std::vector<Leseschaden>& faelle, const std::function<void()>& lies,
                        std::vector<std::string>& hinweise)
{
    const std::string name = std::filesystem::path(pfad).filename().string();
    for (const Leseschaden& f : faelle) {
        SCOPED_TRACE(std::string(name) + ": " + f.fall);
        std::filesystem::remove(tix::VerworfenName(pfad));
        {
            // The inner block closes the stream, so the bytes are on disk before lies opens the
            // file.
            std::ofstream out(pfad, std::ios::binary | std::ios::trunc);
            out << f.inhalt;
        }
        tix::ResetDateiMeldungen();
        hinweise.clear();
        lies();
        if (!f.befund) {
            // The streamed front() is evaluated only when the check fails, so an empty list is
            // never read.
            EXPECT_TRUE(hinweise.empty()) << hinweise.front();
            EXPECT_FALSE(std::filesystem::exists(tix::VerworfenName(pfad)));
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(name), std::string::npos) << hinweise[0];
        EXPECT_NE(hinweise[0].find(f.befund), std::string::npos) << hinweise[0];
        EXPECT_EQ(bytesOf(tix::VerworfenName(pfad)), f.inhalt);
        std::filesystem::remove(tix::VerworfenName(pfad));
    }
    hinweise.clear();
}

std::string MitZeile(std::string text, int zeile, const std::string& wert)
{
    std::size_t a = 0;
    // With "a\r\nb\r\n" and zeile 2, a moves to 3 and the one character up to the next CR LF is
    // replaced.
    for (int i = 1; i < zeile; ++i) a = text.find("\r\n", a) + 2;
    return text.replace(a, text.find("\r\n", a) - a, wert);
}

}  // namespace vxtest

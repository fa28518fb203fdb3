/*
 * Turns raw input into a file on disk or into a list of pieces. The first call of Ordner sets up
 * process-wide state, and AlsDatei passes through it before it clears the folder and writes.
 * Schreibe and Stuecke set up nothing themselves.
 */
#include "tools/fuzz/fuzz_support.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/clock.h"

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vxfuzz {

namespace fs = std::filesystem;

const std::string& Ordner()
{
    static const std::string ordner = [] {
        const fs::path p = fs::temp_directory_path() / ("vx_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(p);
        // Relative file names now resolve inside the private folder.
        fs::current_path(p);
        tix::SetHinweisHook([](const std::string&) {});
        tix::SetFrageHook([](const std::string&, int32_t, int16_t vorgabe) { return vorgabe; });
        // A fixed weekday noon: readers that compare with today see the same day on every run.
        core::clock::SetFixed(46022.5, 1000);
        // QCoreApplication keeps references to argc and argv, so they must live as long as it
        // does.
        static int argc = 1;
        static char name[] = "vx_fuzz";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        return p.string() + "/";
    }();
    return ordner;
}

std::string AlsDatei(const std::string& name, const uint8_t* data, std::size_t size)
{
    const std::string& o = Ordner();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(o, ec)) fs::remove_all(e.path(), ec);
    tix::ResetDateiMeldungen();
    const std::string pfad = o + name;
    Schreibe(pfad, data, size);
    return pfad;
}

void Schreibe(const std::string& pfad, const uint8_t* data, std::size_t size)
{
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a reader opens the file.
    std::ofstream(pfad, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The views point into data and hold only while it lives. The bytes 41 FF FF 42 give "A", "" and
// "B"; size 0 gives one empty piece.
std::vector<std::string_view> Stuecke(const uint8_t* data, std::size_t size)
{
    std::vector<std::string_view> r;
    const auto* text = reinterpret_cast<const char*>(data);
    std::size_t anfang = 0;
    for (std::size_t i = 0; i <= size; ++i)
        if (i == size || data[i] == 0xFF) {
            r.emplace_back(text + anfang, i - anfang);
            anfang = i + 1;
        }
    return r;
}

}  // namespace vxfuzz

// Programs and folders of the build as tests and tools are told them: relative to the folder of
// the running executable. An absolute path in a compile definition would differ from clone to
// clone, and the compiler cache would then reuse no object of the program in another clone.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace vx {

// The absolute path of relativ, a path relative to the running executable's folder.
inline std::string ImBuild(const char* relativ)
{
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    std::string pfad = (exe.parent_path() / relativ).lexically_normal().string();
    if (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
    return pfad;
}

// The LD_PRELOAD value that loads the module into a program of the build. In the build with
// AddressSanitizer every program holds its runtime, which must come first in a program's list
// of libraries; a preloaded module (itself built with the sanitizers) comes after it. This
// process is of the same build, so the runtime it has loaded is the one to name.
inline std::string Vorladen(const std::string& modul)
{
    std::ifstream maps("/proc/self/maps");
    std::string zeile;
    while (std::getline(maps, zeile)) {
        const auto pfad = zeile.find('/');
        if (pfad != std::string::npos && zeile.find("/libasan.so", pfad) != std::string::npos)
            return zeile.substr(pfad) + ":" + modul;
    }
    return modul;
}

// Whether a preloaded module can reach only the programs of this build: in the sanitizer build
// whose runtime is linked into each program (no shared libasan), an instrumented module cannot
// load into a program from outside it, such as a shell a test starts through the program.
inline bool VorladenNurInProgrammenDesBuilds()
{
    bool mitAsan = false;
#if defined(__SANITIZE_ADDRESS__)
    mitAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    mitAsan = true;
#endif
#endif
    return mitAsan && Vorladen("") == "";
}

}  // namespace vx

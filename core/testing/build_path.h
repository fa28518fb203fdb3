// Programs and folders of the build as tests and tools are told them: relative to the folder of
// the running executable. An absolute path in a compile definition would differ from clone to
// clone, and the compiler cache would then reuse no object of the program in another clone.
#pragma once
#include <filesystem>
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

}  // namespace vx

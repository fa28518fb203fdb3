/*
 * Converts between stored and local paths, and keeps names from outside within their folder. Most
 * functions work on the text alone; RealPath also asks the file system, and InsideFolder compares
 * two of its results, so a path that cannot be resolved counts as outside.
 */
#include "paths.h"

#include "file_system.h"
#include "runtime_error.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace core {
namespace {

bool pathsHasDrive(std::string_view p)
{
    return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

}  // namespace

std::string StoredToPath(std::string_view stored)
{
    std::string p(stored);
    std::replace(p.begin(), p.end(), '\\', '/');
    // A stored drive root is the program folder here: "D:\Daten" is "Daten".
    if (pathsHasDrive(p)) {
        p.erase(0, 2);
        // With the separators already unified, only "/" is left to skip: "C:\" becomes "" and
        // "D:Daten" becomes "Daten".
        const auto first = p.find_first_not_of('/');
        p.erase(0, first == std::string::npos ? p.size() : first);
    }
    return p;
}

std::string PathToStored(std::string_view path)
{
    std::string p(path);
    std::replace(p.begin(), p.end(), '/', '\\');
    return p;
}

std::string FixedWindowsPath(std::string_view windowsPath, std::string_view programFolder)
{
    // The colon counts as a separator too, so "C:proto1.txt" gives "proto1.txt".
    const auto sep = windowsPath.find_last_of("\\/:");
    const std::string_view name = sep == std::string_view::npos ? windowsPath : windowsPath.substr(sep + 1);
    return WithSlash(programFolder) + std::string(name);
}

std::string WithSlash(std::string_view folder)
{
    if (folder.empty()) return {};
    std::string f(folder);
    while (!f.empty() && (f.back() == '/' || f.back() == '\\')) f.pop_back();
    return f + "/";
}

// The length 6 is spelt out because the set ends in a NUL, which a view built from the bare
// literal would leave out.
bool SafeName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    // "*" and "?" would make a pattern of the name: a delete would take every file it matches.
    return name.find_first_of(std::string_view("/\\:*?\0", 6)) == std::string_view::npos;
}

std::string SafeJoin(std::string_view folder, std::string_view name)
{
    if (!SafeName(name)) raiseError(err::DateinameFalsch);
    return WithSlash(folder) + std::string(name);
}

std::string RealPath(std::string_view path)
{
    std::string p = fs::Resolve(path);
    if (p.empty()) return {};
    // The two are joined without a separator, so CurrentFolder has to end with "/".
    if (p.front() != '/') p = fs::CurrentFolder() + p;
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::path(p), ec);
    if (ec) return {};
    std::string s = real.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool InsideFolder(std::string_view path, std::string_view folder)
{
    const std::string target = RealPath(path);
    const std::string base = RealPath(folder);
    if (target.empty() || base.empty() || base == "/") return false;
    // The "/" after the base keeps out siblings that share its beginning: for base "/a/b", "/a/bc"
    // has "c" at index 4 and fails, while "/a/b/c" passes.
    return target.size() > base.size() + 1 && target.compare(0, base.size(), base) == 0 && target[base.size()] == '/';
}

}  // namespace core

#include "core/indicator_library.h"

#include "core/about.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/runtime/runtime_error.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>

namespace tix {

Bibliothek Qvx6("libqvx6_32.so");

namespace indlib {
std::string ExecutableFolder()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace indlib

Bibliothek::Bibliothek(std::string dateiname, std::string suchordner)
    : dateiname_(std::move(dateiname)), suchordner_(std::move(suchordner))
{
}

Bibliothek::~Bibliothek()
{
    if (handle_) ::dlclose(handle_);
}

std::vector<std::string> Bibliothek::Suchpfade() const
{
    std::vector<std::string> pfade;
    if (!suchordner_.empty()) pfade.push_back(core::WithSlash(suchordner_) + dateiname_);
    if (const char* env = std::getenv("VELTRAX_LIB_DIR"); env && *env)
        pfade.push_back(core::WithSlash(env) + dateiname_);
    pfade.push_back((Basispfad.empty() ? core::fs::CurrentFolder() : Basispfad) + dateiname_);
    const std::string exe = indlib::ExecutableFolder();
    if (!exe.empty()) {
        pfade.push_back(exe + "../lib/" + dateiname_);
        pfade.push_back(exe + dateiname_);
    }
    pfade.push_back(dateiname_);
    return pfade;
}

void Bibliothek::Lade()
{
    const auto pfade = Suchpfade();
    for (size_t i = 0; i < pfade.size() && !handle_; ++i) {
        const bool plainName = i + 1 == pfade.size();
        // A plain name goes to the loader's own search; a path must exist before it is tried.
        const std::string pfad = plainName ? pfade[i] : core::fs::Resolve(pfade[i]);
        if (!plainName && !core::fs::IsFile(pfad)) continue;
        handle_ = ::dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) geladen_ = pfad;
    }
    if (!handle_) core::raiseError(core::err::DllLaden);
}

void* Bibliothek::Einsprung(const char* name)
{
    const std::string key = name ? name : "";
    // Lookups may come from several threads (the tester's optimiser runs backtests side by side).
    static std::mutex sperre;
    const std::lock_guard<std::mutex> gesperrt(sperre);
    if (auto it = einsprung_.find(key); it != einsprung_.end()) return it->second;
    if (!handle_) Lade();
    void* adresse = key.empty() ? nullptr : ::dlsym(handle_, key.c_str());
    if (!adresse) core::raiseError(core::err::DllEinsprung);
    einsprung_.emplace(key, adresse);
    return adresse;
}

float Bibliothek::qvx6_32version()
{
    float v = 0.0f;
    Fest<void(float*)>(0, "qvx6_32version")(&v);
    return v;
}

void Bibliothek::kcopy2(const float* source, float* target, int16_t count)
{
    Fest<void(const float*, float*, int16_t)>(1, "kcopy2")(source, target, count);
}

void Bibliothek::vcopy(float* target, float value, int16_t count)
{
    Fest<void(float*, float, int16_t)>(2, "vcopy")(target, value, count);
}

int16_t Bibliothek::cvi(const void* buffer)
{
    return Fest<int16_t(const void*)>(3, "cvi")(buffer);
}

void Bibliothek::dbltosingle(const void* value8, float* low, float* high)
{
    Fest<void(const void*, float*, float*)>(4, "dbltosingle")(value8, low, high);
}

void Bibliothek::singletodbl(void* value8, const float* low, const float* high)
{
    Fest<void(void*, const float*, const float*)>(5, "singletodbl")(value8, low, high);
}

void Bibliothek::mima(const float* source, int16_t first, int16_t last, float* minimum, float* maximum)
{
    Fest<void(const float*, int16_t, int16_t, float*, float*)>(6, "mima")(source, first, last, minimum, maximum);
}

int32_t Bibliothek::copyfilepart(const char* source, const char* target, int32_t first, int32_t count,
                                 int32_t transfer, int32_t messageflag)
{
    using F = int32_t(const char*, const char*, int32_t, int32_t, int32_t, int32_t);
    return Fest<F>(7, "copyfilepart")(source, target, first, count, transfer, messageflag);
}

void Bibliothek::diskspace(int32_t* freebytes, uint8_t drive)
{
    Fest<void(int32_t*, uint8_t)>(8, "diskspace")(freebytes, drive);
}

void Bibliothek::diskspace64(int64_t* freebytes, uint8_t drive)
{
    Fest<void(int64_t*, uint8_t)>(9, "diskspace64")(freebytes, drive);
}

void RegistriereIndikatorBibliothek(Bibliothek& bibliothek)
{
    tix::qvx6_32version = [&bibliothek] {
        float v = 0.0f;
        core::Step("About", [&] { v = bibliothek.qvx6_32version(); });
        return v;
    };
}

}  // namespace tix

// The message bus of a test program lives in a private folder of its run, never the user's own
// and never one named by the caller's environment; the folder goes when the program ends.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vxtest {

// Sets VELTRAX_BUS_DIR once per process, before the process's bus is first used.
inline void PrivaterBusOrdner()
{
    static const bool gesetzt = [] {
        char tmpl[] = "/tmp/vxbus-XXXXXX";
        const char* d = mkdtemp(tmpl);
        static const std::string wurzel = d ? d : "/tmp/vxbus-test";
        setenv("VELTRAX_BUS_DIR", (wurzel + "/bus").c_str(), 1);
        // Registered before the process's bus exists, so it runs after the bus has closed.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(wurzel, ec);
        });
        return true;
    }();
    (void)gesetzt;
}

}  // namespace vxtest

// The bus folder's list of captioned windows: one small file per window, named after its handle
// ("w" + 8 hex digits), holding the owner's process id, its socket, the program kind and the
// caption. Files appear whole (written aside and linked or renamed into place), so a reader never
// sees half an entry; a handle is unique because the link fails when its name exists.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::winmsg {

struct RegistryEntry {
    uint32_t handle = 0;
    uint32_t pid = 0;
    uint64_t order = 0;    // registration stamp; newer windows come first, as on top of a z-order
    std::string socket;    // name of the owner's socket in the bus folder
    std::string kind;      // program kind, the window "class"
    std::string caption;   // UTF-8
};

class WindowRegistry {
public:
    explicit WindowRegistry(std::string folder);

    // Writes the entry under a new handle not used in the folder (1..2^31-1); 0 on failure.
    uint32_t create(RegistryEntry entry);
    // Replaces the entry of entry.handle as a whole (a caption change).
    bool update(const RegistryEntry& entry);
    void remove(uint32_t handle);
    std::optional<RegistryEntry> read(uint32_t handle) const;
    // Every readable entry, newest first. No test of whether the owners still run.
    std::vector<RegistryEntry> readAll() const;
    // Removes sockets and half-written files that processes which are gone left behind.
    void removeLeftovers(const std::function<bool(uint32_t pid)>& gone) const;

    static std::string entryName(uint32_t handle);
    std::string path(const std::string& name) const { return folder_ + "/" + name; }

private:
    bool writeAside(const RegistryEntry& entry, std::string& tempPath);
    std::string folder_;
    uint64_t tempCount_ = 0;
};

}  // namespace platform::winmsg

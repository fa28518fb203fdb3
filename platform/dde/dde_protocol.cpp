/*
 * Packs texts into one block and unpacks them again, each behind a four-byte length, lowest byte
 * first, and compares names.
 */
#include "dde_protocol.h"

namespace platform::dde::proto {

std::string pack(const std::vector<std::string_view>& fields)
{
    std::string out;
    for (std::string_view f : fields) {
        const uint32_t n = uint32_t(f.size());
        // "abc" becomes the bytes 3 0 0 0 followed by its three letters.
        for (int i = 0; i < 4; ++i) out.push_back(char((n >> (8 * i)) & 0xFF));
        out.append(f);
    }
    return out;
}

bool unpack(std::string_view block, std::size_t count, std::vector<std::string>& fields)
{
    fields.clear();
    std::size_t pos = 0;
    while (pos < block.size()) {
        if (block.size() - pos < 4) return false;
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n |= uint32_t(uint8_t(block[pos + i])) << (8 * i);
        pos += 4;
        // A length reaching past the block fails; fields then still holds those read so far.
        if (n > block.size() - pos) return false;
        fields.emplace_back(block.substr(pos, n));
        pos += n;
    }
    // Extra fields are accepted.
    return fields.size() >= count;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Bytes outside a to z stay as they are, so "ä" and "Ä" differ.
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace platform::dde::proto

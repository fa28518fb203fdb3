// What a DDE conversation sends over the bus: copy-data blocks whose wParam names the
// operation and whose dwData is the conversation id, with length-prefixed text fields; the
// conversation's end travels as a posted message. Internal to platform/dde.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dde::proto {

enum Op : int32_t {
    Initiate = 1,   // client -> server: [topic]; result the conversation id, 0 = no such topic
    Request = 2,    // [seq, item]; the server answers with Reply before it returns 1, 0 = no item
    Poke = 3,       // [item, value]; 1 taken, 0 refused
    Execute = 4,    // [command]; 1 accepted, 0 refused
    Advise = 5,     // [item, "1" with data / "0" notify]; 1 linked, 0 no item
    Unadvise = 6,   // [item]; 1 unlinked, 0 no such link
    Reply = 10,     // server -> client: [seq, item, value]
    Data = 11,      // server -> client: [item, value, "1" with data / "0" notify]
};

// Posted either way: the conversation whose id is wParam has ended.
inline constexpr uint32_t kTerminateMsg = 0x3E1;

std::string pack(const std::vector<std::string_view>& fields);
// False when the block is not a field list of at least `count` fields.
bool unpack(std::string_view block, std::size_t count, std::vector<std::string>& fields);

// ASCII case-insensitive equality of DDE names.
bool sameName(std::string_view a, std::string_view b);

}  // namespace platform::dde::proto

// The frames that carry window messages between the processes on one user's bus: a 32-bit
// little-endian length, a 36-byte header and the payload of a copy-data block. Internal to the
// bus; the tests use it to speak to a bus socket directly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::winmsg::wire {

enum class FrameType : uint8_t {
    Message = 1,   // msg, wParam, lParam
    CopyData = 2,  // wParam, dwData, payload
    Activate = 3,
    Restore = 4,
    Close = 5,     // always sync; result 1 when the program will end
    Reply = 6,     // answers the sync request with the same id
};

// A Reply also tells when the request was taken: the receiver's steady clock in nanoseconds,
// its low 32 bits in msg and its high 32 bits in dwData.
struct Frame {
    FrameType type = FrameType::Message;
    bool sync = false;  // the sender waits for a Reply with the same id
    bool ok = false;    // Reply only: the target window existed and handled the request
    uint32_t id = 0;    // chosen by the sender, unique per sending bus
    uint32_t from = 0;
    uint32_t to = 0;
    uint32_t msg = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;
    uint32_t dwData = 0;
    int32_t result = 0;
    std::string payload;
};

inline constexpr std::size_t kHeaderBytes = 36;          // after the length field
inline constexpr std::size_t kMaxPayload = 1024 * 1024;  // the copy-data limit

std::string encode(const Frame& frame);
// The same bytes appended to out, with the payload given apart (frame.payload is not read).
void encodeTo(std::string& out, const Frame& frame, std::string_view payload);

enum class Take { Incomplete, Done, Bad };
// Takes the first complete frame off the front of the buffer. Bad means the stream is not a
// frame stream (length out of range, unknown type); the connection is then dropped.
Take takeFrame(std::string& buffer, Frame& out);
// The same on the bytes from pos on: a taken frame moves pos past it and leaves the buffer as
// it is, so a reader of many frames does not shift the rest of its buffer for each one.
Take takeFrame(std::string_view buffer, std::size_t& pos, Frame& out);

}  // namespace platform::winmsg::wire

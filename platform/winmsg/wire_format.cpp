#include "wire_format.h"

namespace platform::winmsg::wire {
namespace {

void wirePut32(char* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[i] = char((v >> (8 * i)) & 0xFF);
}

uint32_t wireGet32(std::string_view in, std::size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[at + i])) << (8 * i);
    return v;
}

bool wireKnownType(uint8_t t)
{
    return t >= uint8_t(FrameType::Message) && t <= uint8_t(FrameType::Reply);
}

}  // namespace

void encodeTo(std::string& out, const Frame& frame, std::string_view payload)
{
    const std::size_t at = out.size();
    out.resize(at + 4 + kHeaderBytes);
    char* p = out.data() + at;
    wirePut32(p, uint32_t(kHeaderBytes + payload.size()));
    p[4] = char(frame.type);
    p[5] = char((frame.sync ? 1 : 0) | (frame.ok ? 2 : 0));
    p[6] = p[7] = '\0';
    p += 8;
    for (uint32_t v : {frame.id, frame.from, frame.to, frame.msg, uint32_t(frame.wParam),
                       uint32_t(frame.lParam), frame.dwData, uint32_t(frame.result)}) {
        wirePut32(p, v);
        p += 4;
    }
    out.append(payload);
}

std::string encode(const Frame& frame)
{
    std::string out;
    out.reserve(4 + kHeaderBytes + frame.payload.size());
    encodeTo(out, frame, frame.payload);
    return out;
}

Take takeFrame(std::string_view all, std::size_t& pos, Frame& out)
{
    const std::string_view buffer = all.substr(std::min(pos, all.size()));
    if (buffer.size() < 4) return Take::Incomplete;
    const uint32_t length = wireGet32(buffer, 0);
    if (length < kHeaderBytes || length > kHeaderBytes + kMaxPayload) return Take::Bad;
    if (buffer.size() >= 5 && !wireKnownType(uint8_t(buffer[4]))) return Take::Bad;
    if (buffer.size() < 4 + std::size_t(length)) return Take::Incomplete;
    out.type = FrameType(uint8_t(buffer[4]));
    const uint8_t flags = uint8_t(buffer[5]);
    out.sync = (flags & 1) != 0;
    out.ok = (flags & 2) != 0;
    out.id = wireGet32(buffer, 8);
    out.from = wireGet32(buffer, 12);
    out.to = wireGet32(buffer, 16);
    out.msg = wireGet32(buffer, 20);
    out.wParam = int32_t(wireGet32(buffer, 24));
    out.lParam = int32_t(wireGet32(buffer, 28));
    out.dwData = wireGet32(buffer, 32);
    out.result = int32_t(wireGet32(buffer, 36));
    out.payload.assign(buffer.substr(4 + kHeaderBytes, length - kHeaderBytes));
    pos += 4 + std::size_t(length);
    return Take::Done;
}

Take takeFrame(std::string& buffer, Frame& out)
{
    std::size_t pos = 0;
    const Take t = takeFrame(std::string_view(buffer), pos, out);
    if (t == Take::Done) buffer.erase(0, pos);
    return t;
}

}  // namespace platform::winmsg::wire

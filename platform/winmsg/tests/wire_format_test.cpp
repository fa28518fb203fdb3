// The frames between bus processes, byte by byte.
#include "platform/winmsg/wire_format.h"

#include <gtest/gtest.h>

namespace {

namespace wire = platform::winmsg::wire;

TEST(WireFormat, FrameBytesLittleEndian)
{
    wire::Frame f;
    f.type = wire::FrameType::CopyData;
    f.sync = true;
    f.id = 0x01020304;
    f.from = 0x11223344;
    f.to = 0x7FFFFFFF;
    f.msg = 74;
    f.wParam = -1;
    f.lParam = 9;
    f.dwData = 0x10003;
    f.result = -2;
    f.payload = std::string("ab\0c", 4);
    const std::string bytes = wire::encode(f);
    const std::string expected = std::string(
        "\x28\x00\x00\x00"   // length: 36 + 4
        "\x02\x01\x00\x00"   // type, flags (sync), reserved
        "\x04\x03\x02\x01"   // id
        "\x44\x33\x22\x11"   // from
        "\xFF\xFF\xFF\x7F"   // to
        "\x4A\x00\x00\x00"   // msg
        "\xFF\xFF\xFF\xFF"   // wParam
        "\x09\x00\x00\x00"   // lParam
        "\x03\x00\x01\x00"   // dwData
        "\xFE\xFF\xFF\xFF"   // result
        "ab\0c", 44);
    EXPECT_EQ(bytes, expected);
}

TEST(WireFormat, TakesFramesInOrderAndWaitsForWholeOnes)
{
    wire::Frame a;
    a.type = wire::FrameType::Reply;
    a.ok = true;
    a.id = 7;
    a.result = 42;
    wire::Frame b;
    b.type = wire::FrameType::Message;
    b.msg = 1283;
    b.payload = std::string(1000, 'x');
    const std::string stream = wire::encode(a) + wire::encode(b);

    std::string buffer = stream.substr(0, stream.size() - 1);
    wire::Frame got;
    ASSERT_EQ(wire::takeFrame(buffer, got), wire::Take::Done);
    EXPECT_EQ(got.type, wire::FrameType::Reply);
    EXPECT_TRUE(got.ok);
    EXPECT_FALSE(got.sync);
    EXPECT_EQ(got.id, 7u);
    EXPECT_EQ(got.result, 42);
    EXPECT_EQ(wire::takeFrame(buffer, got), wire::Take::Incomplete);
    buffer += stream.back();
    ASSERT_EQ(wire::takeFrame(buffer, got), wire::Take::Done);
    EXPECT_EQ(got.msg, 1283u);
    EXPECT_EQ(got.payload, b.payload);
    EXPECT_TRUE(buffer.empty());
}

TEST(WireFormat, RejectsWhatIsNoFrame)
{
    wire::Frame f;
    f.payload = std::string(wire::kMaxPayload, 'a');
    std::string largest = wire::encode(f);
    wire::Frame got;
    EXPECT_EQ(wire::takeFrame(largest, got), wire::Take::Done);

    std::string tooLong = wire::encode(f);
    tooLong[0] = char(tooLong[0] + 1);  // one byte more than the limit allows
    EXPECT_EQ(wire::takeFrame(tooLong, got), wire::Take::Bad);
    std::string tooShort("\x10\x00\x00\x00", 4);
    EXPECT_EQ(wire::takeFrame(tooShort, got), wire::Take::Bad);
    std::string unknownType = wire::encode(wire::Frame{});
    unknownType[4] = 9;
    EXPECT_EQ(wire::takeFrame(unknownType, got), wire::Take::Bad);
}

}  // namespace

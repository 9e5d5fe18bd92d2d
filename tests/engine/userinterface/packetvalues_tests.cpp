// Property values to their packet form and back: colours clamp, rotations and long strings travel whole.
#include "engine/userinterface/packetvalues.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;
using VellumTest::ReportCapture;

namespace
{
TEST(PacketValues, ConvertByTheirTypeRules)
{
    EXPECT_EQ(u32(ToPacketValue<bool>(true)), 1u);
    EXPECT_TRUE(FromPacketValue<bool>(Bool32(true)));
    // Channels travel as floats on the 0 to 255 scale, in the order red, green, blue, alpha, and
    // are not scaled to 0 to 1.
    const Vector4T<float> colour = ToPacketValue<Colour>(Colour(255, 128, 0, 64));
    EXPECT_EQ(colour.x, 255.0f);
    EXPECT_EQ(colour.y, 128.0f);
    EXPECT_EQ(colour.z, 0.0f);
    EXPECT_EQ(colour.w, 64.0f);
    const Vector3T<float> angles = ToPacketValue<ComponentRotation>(ComponentRotation(1, 2, 3));
    EXPECT_EQ(FromPacketValue<ComponentRotation>(angles), ComponentRotation(1, 2, 3));
    // 300 characters are more than a single length byte could count.
    EXPECT_STREQ(
        FromPacketValue<AsciiString>(ToPacketValue<AsciiString>(AsciiString(std::string(300, 'x').c_str())))
            .c_str(),
        std::string(300, 'x').c_str());

    struct Case
    {
        float channel;
        u8 expected;
    };
    // Fractions are cut, not rounded: 255.9 gives 255 and 0.9 gives 0. Values outside the range go
    // to the nearer end and NaN gives 0; C++ leaves a plain cast of such floats to u8 undefined,
    // so the conversion has to settle them first.
    const Case cases[] = {{255.9f, 255}, {300.0f, 255}, {256.0f, 255}, {-1.0f, 0}, {0.9f, 0},
                          {128.0f, 128}, {NAN, 0},      {1e30f, 255},  {-1e30f, 0}};
    for (const Case& c : cases)
    {
        const Colour read = FromPacketValue<Colour>(Vector4T<float>(c.channel, 0, 0, 0));
        EXPECT_EQ(read.r, c.expected) << c.channel;
    }
}
} // namespace

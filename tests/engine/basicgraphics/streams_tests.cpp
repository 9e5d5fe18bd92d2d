// Vertex and index streams on a real GL context: the buffer's grow-and-shrink rule, context loss, primitive
// modes, the default vertex stream's float layout and conversions, and the default index stream's lazy
// uploads and index types.
#include "engine/basicgraphics/defaultindexstream.h"
#include "engine/basicgraphics/defaultvertexstream.h"
#include "tests/engine/basicgraphics/meshtestsources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Vellum;
using VellumTest::Name;
using VellumTest::ReportCapture;
using VellumTest::TestIndexSource;
using VellumTest::TestVertexSource;
using VellumTest::VertexBytes;

namespace
{
// A vertex stream with nothing but the GL layer.
class BareVertexStream : public IVertexStream
{
public:
    // The tests pass byte counts straight to SetData, so the zero counts and the empty element
    // list here play no part in the sizes they check.
    u32 GetVertexCount() const override { return 0; }
    u32 GetStride() const override { return 0; }
    u32 GetDataSize() const override { return 0; }
    void Update() override {}
    const std::vector<VertexElement_GLES2>& GetElements() const override { return m_elements; }

private:
    std::vector<VertexElement_GLES2> m_elements;
};

// An index stream with fixed answers. SetIndexData takes its width and count as arguments, so ten
// 2-byte indices give a size of 20 even though GetIndexCount returns 0.
class BareIndexStream : public IIndexStream
{
public:
    bool IsDynamic() const override { return false; }
    u32 GetBytesPerIndex() const override { return 2; }
    u32 GetIndexCount() const override { return 0; }
    u32 PrimitiveType() const override { return primitive; }
    void Update() override {}
    // Returned unchanged by PrimitiveType(), so a test can feed GetGLPrimitiveMode any number,
    // including one past the known modes.
    u32 primitive = Primitive::Triangles;
};

class Streams : public VellumTest::GLTest
{
protected:
    // Builds vertices of three floats, (v, v + 0.5, -1), with a stride of exactly 12 bytes. With
    // no padding and no other component type, a DefaultVertexStream over this source needs no
    // conversion. Five vertices make 60 bytes.
    static SmartPtr<TestVertexSource> PositionsOnly(u32 vertices)
    {
        VertexBytes data;
        for (u32 v = 0; v < vertices; ++v)
        {
            data.Floats({float(v), float(v) + 0.5f, -1.0f});
        }
        return MakeSmartPtr(new TestVertexSource(
            {VertexElement(Name(StandardVertexElement::Position), 3, VertexElement::Float, 0)}, 12,
            data.bytes));
    }
};

constexpr u32 kArray = GL_ARRAY_BUFFER;
} // namespace

TEST_F(Streams, BufferGrowsAtOnceAndShrinksOnlyBelowHalf)
{
    // The steps run on one stream in order, because each result depends on the capacity the step
    // before left behind.
    BareVertexStream stream;
    // No GL buffer exists until the first upload with data.
    EXPECT_EQ(stream.GetBufferName(), 0u);
    const std::vector<u8> bytes(100, 7);

    struct Step
    {
        u32 bytes;
        u32 capacity;
        // True where the GL name must survive the step: a resize gives the same buffer a new store
        // instead of making a new buffer.
        bool sameBuffer;
    };
    // 100 allocates, 60 is written into the 100-byte store, 40 (< 50) shrinks it, 41 grows it again.
    const Step steps[] = {{100, 100, false}, {60, 100, true}, {40, 40, true}, {41, 41, true}};
    // Holds the name seen in the previous step. The first step has sameBuffer false, so this
    // starting 0 is not compared.
    u32 buffer = 0;
    for (const Step& step : steps)
    {
        stream.SetData(bytes.data(), step.bytes);
        EXPECT_NE(stream.GetBufferName(), 0u);
        if (step.sameBuffer)
        {
            EXPECT_EQ(stream.GetBufferName(), buffer);
        }
        buffer = stream.GetBufferName();
        EXPECT_EQ(stream.GetSize(), step.bytes);
        EXPECT_EQ(stream.GetCapacity(), step.capacity) << step.bytes;
        // Asks GL for the size of the store, so a capacity that the stream records but never
        // allocates would show up here.
        EXPECT_EQ(VellumTest::GLBufferSize(kArray, buffer), int(step.capacity)) << step.bytes;
    }
    // No array buffer may stay bound after the uploads and size queries. The starting -1 differs
    // from the expected 0, so a query that wrote nothing would fail the check.
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(Streams, UploadWithoutDataOnlyReservesANewStore)
{
    BareVertexStream big;
    const std::vector<u8> bytes(100, 1);
    big.SetData(bytes.data(), 100);
    // 50 is exactly half of 100 and so not below half: the 100-byte store stays, and only the
    // recorded size changes.
    big.SetData(nullptr, 50);
    EXPECT_EQ(big.GetCapacity(), 100u);
    EXPECT_EQ(big.GetSize(), 50u);
    EXPECT_EQ(VellumTest::GLBufferSize(kArray, big.GetBufferName()), 100);

    BareVertexStream small;
    small.SetData(bytes.data(), 40);
    // 50 does not fit in the 40-byte store, so a store of 50 bytes is reserved even though there
    // is nothing to copy into it.
    small.SetData(nullptr, 50);
    EXPECT_EQ(small.GetCapacity(), 50u);
    EXPECT_EQ(VellumTest::GLBufferSize(kArray, small.GetBufferName()), 50);
}

TEST_F(Streams, EmptyUploadDeletesTheBufferAndTheNextStartsAfresh)
{
    BareVertexStream stream;
    const std::vector<u8> bytes(100, 1);
    stream.SetData(bytes.data(), 100);
    // Kept because the stream's own name is 0 after the empty upload, and the deletion can then
    // only be checked through this copy.
    const GLuint first = stream.GetBufferName();
    stream.SetData(bytes.data(), 0);
    EXPECT_EQ(stream.GetBufferName(), 0u);
    EXPECT_FALSE(glIsBuffer(first));
    // The empty upload leaves the recorded size alone, so a size above 0 does not prove that a
    // buffer exists; the buffer name does.
    EXPECT_EQ(stream.GetSize(), 100u);

    // The new name is compared with 0 and not with the old one, since GL may hand out a deleted
    // name again.
    stream.SetData(bytes.data(), 8);
    EXPECT_NE(stream.GetBufferName(), 0u);
    EXPECT_EQ(stream.GetCapacity(), 8u);
    EXPECT_EQ(VellumTest::GLBufferSize(kArray, stream.GetBufferName()), 8);
}

TEST_F(Streams, ContextLossForgetsTheBufferAndKeepsTheSize)
{
    BareVertexStream vertices;
    BareIndexStream indices;
    const std::vector<u8> bytes(64, 1);
    vertices.SetData(bytes.data(), 64);
    indices.SetIndexData(bytes.data(), 2, 10);
    const GLuint vertexBuffer = vertices.GetBufferName();
    const GLuint indexBuffer = indices.GetBufferName();

    // The GL context is in fact still alive here, so the glIsBuffer checks below can show that the
    // buffers were deleted and not merely forgotten. The names had to be read before this call,
    // which resets them to 0.
    vertices.OnContextLost(m_display);
    indices.OnContextLost(m_display);
    EXPECT_EQ(vertices.GetBufferName(), 0u);
    EXPECT_EQ(vertices.GetCapacity(), 0u);
    // Size and capacity part ways on context loss: the capacity describes the store, which is
    // gone, while the size still tells how much was uploaded last.
    EXPECT_EQ(vertices.GetSize(), 64u);
    EXPECT_EQ(indices.GetBufferName(), 0u);
    EXPECT_EQ(indices.GetCapacity(), 0u);
    EXPECT_EQ(indices.GetSize(), 20u);
    EXPECT_FALSE(glIsBuffer(vertexBuffer));
    EXPECT_FALSE(glIsBuffer(indexBuffer));
}

TEST_F(Streams, PrimitiveTypesMapToGLModes)
{
    // Indexed by the primitive type number, so the order of the entries is what the test checks:
    // type 0 must give points and type 5 a triangle fan.
    const u32 modes[] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                         GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    BareIndexStream stream;
    for (u32 type = 0; type < 6; ++type)
    {
        stream.primitive = type;
        EXPECT_EQ(stream.GetGLPrimitiveMode(), modes[type]) << type;
    }
    ReportCapture capture;
    // 6 is the first number past the table. It must fall back to points and leave a report, not
    // yield an arbitrary GL mode.
    stream.primitive = 6;
    EXPECT_EQ(stream.GetGLPrimitiveMode(), u32(GL_POINTS));
    EXPECT_TRUE(capture.HasMessage("Unknown result from 'PrimitiveType()', reverting to points"));
}

TEST_F(Streams, PackedFloatsAreUploadedAsTheyAre)
{
    SmartPtr<TestVertexSource> source = PositionsOnly(5);
    SmartPtr<DefaultVertexStream> stream = MakeSmartPtr(new DefaultVertexStream(source));
    // The source layout already equals the float layout, so its bytes go to GL directly and no
    // converted copy is kept; hence the null float data.
    EXPECT_FALSE(stream->NeedsConversion());
    EXPECT_EQ(stream->GetFloatData(), nullptr);
    ASSERT_EQ(stream->GetElements().size(), 1u);
    EXPECT_EQ(stream->GetElements()[0].Name.Get(), "Position");
    EXPECT_EQ(stream->GetElements()[0].Count, 3u);
    EXPECT_EQ(stream->GetElements()[0].Offset, 0u);
    EXPECT_EQ(stream->GetStride(), 12u);
    EXPECT_EQ(stream->GetVertexCount(), 5u);
    EXPECT_EQ(stream->GetDataSize(), 60u);
    EXPECT_EQ(stream->GetSize(), 60u);
    // Construction alone performs the upload, with one lock matched by one unlock. An index stream
    // differs: it waits for Update().
    EXPECT_EQ(source->locks, 1);
    EXPECT_EQ(source->unlocks, 1);
}

TEST_F(Streams, ByteColoursBecomeFloatsWithoutScaling)
{
    VertexBytes data;
    data.Floats({1.0f, 2.0f, 3.0f}).Bytes({128, 0, 255, 7});
    data.Floats({4.0f, 5.0f, 6.0f}).Bytes({1, 2, 3, 4});
    // The colour's type carries extra bits (0x12000) above the component type. The conversion has
    // to mask them off, or the type would not be recognised as UnsignedByte.
    SmartPtr<TestVertexSource> source = MakeSmartPtr(new TestVertexSource(
        {VertexElement(Name(StandardVertexElement::Position), 3, VertexElement::Float, 0),
         VertexElement(Name(StandardVertexElement::Diffuse), 4, 0x12000 | VertexElement::UnsignedByte, 12)},
        16, data.bytes));
    SmartPtr<DefaultVertexStream> stream = MakeSmartPtr(new DefaultVertexStream(source));

    EXPECT_TRUE(stream->NeedsConversion());
    ASSERT_EQ(stream->GetElements().size(), 2u);
    EXPECT_EQ(stream->GetElements()[1].Name.Get(), "Diffuse");
    EXPECT_EQ(stream->GetElements()[1].Count, 4u);
    EXPECT_EQ(stream->GetElements()[1].Offset, 12u);
    // Each byte component widens to a 4-byte float, so the stride grows from 16 to (3 + 4) * 4 =
    // 28, and two vertices take 56 bytes.
    EXPECT_EQ(stream->GetStride(), 28u);
    EXPECT_EQ(stream->GetSize(), 56u);
    ASSERT_EQ(stream->GetFloatDataSize(), 56u);
    // Byte 128 arrives as 128.0, not as about 0.5: the values are cast and not normalised, so
    // whatever consumes the stream sees the range 0 to 255.
    const float expected[] = {1, 2, 3, 128, 0, 255, 7, 4, 5, 6, 1, 2, 3, 4};
    for (u32 i = 0; i < 14; ++i)
    {
        EXPECT_EQ(stream->GetFloatData()[i], expected[i]) << i;
    }
}

TEST_F(Streams, EveryComponentTypeIsConverted)
{
    VertexBytes data;
    // One vertex with each element at its natural alignment: bytes at 0 and 1, the unsigned short
    // at 2, shorts at 4 and 6, halves from 8 to 17. That makes a stride of 18.
    data.Put(s8(-128)).Put(s8(127)).Put(u16(65535)).Put(s16(-32768)).Put(s16(5));
    // Half floats: 1, -2, 0.5, the smallest subnormal, infinity.
    data.Put(u16(0x3C00)).Put(u16(0xC000)).Put(u16(0x3800)).Put(u16(0x0001)).Put(u16(0x7C00));
    const u32 stride = u32(data.bytes.size());
    SmartPtr<TestVertexSource> source = MakeSmartPtr(new TestVertexSource(
        {VertexElement(Immutable<std::string>(std::string("Bytes")), 2, VertexElement::Byte, 0),
         VertexElement(Immutable<std::string>(std::string("Unsigned")), 1, VertexElement::UnsignedShort, 2),
         VertexElement(Immutable<std::string>(std::string("Shorts")), 2, VertexElement::Short, 4),
         VertexElement(Immutable<std::string>(std::string("Halves")), 5, VertexElement::Half, 8)},
        stride, data.bytes));
    ReportCapture capture;
    SmartPtr<DefaultVertexStream> stream = MakeSmartPtr(new DefaultVertexStream(source));
    // An unknown type is also converted, to zero, but with a report; silence here shows that all
    // four types were recognised.
    EXPECT_EQ(capture.Assertions() + capture.Panics(), 0u);
    // 2 + 1 + 2 + 5 components make 10 floats, or 40 bytes.
    ASSERT_EQ(stream->GetFloatDataSize(), 40u);
    const float* f = stream->GetFloatData();
    EXPECT_EQ(f[0], -128.0f);
    EXPECT_EQ(f[1], 127.0f);
    EXPECT_EQ(f[2], 65535.0f);
    EXPECT_EQ(f[3], -32768.0f);
    EXPECT_EQ(f[4], 5.0f);
    EXPECT_EQ(f[5], 1.0f);
    EXPECT_EQ(f[6], -2.0f);
    EXPECT_EQ(f[7], 0.5f);
    // A half with exponent bits 0 and mantissa 1 is worth 1/1024 * 2^-14 = 2^-24. A conversion
    // that treats it as a normal number or flushes it to zero fails here.
    EXPECT_EQ(f[8], std::ldexp(1.0f, -24));
    EXPECT_EQ(f[9], std::numeric_limits<float>::infinity());
}

TEST_F(Streams, UnknownTypesAndBytesOutsideTheSourceBecomeZero)
{
    VertexBytes data;
    data.Floats({9.0f, 9.0f}).Floats({9.0f, 9.0f});
    SmartPtr<TestVertexSource> source = MakeSmartPtr(new TestVertexSource(
        {VertexElement(Immutable<std::string>(std::string("Odd")), 1, 7, 0),
         // Reaches 4 bytes past the 8-byte vertex: inside the next vertex for the first, outside the data for
         // the last.
         VertexElement(Immutable<std::string>(std::string("Late")), 2, VertexElement::Float, 8)},
        8, data.bytes));
    ReportCapture capture;
    SmartPtr<DefaultVertexStream> stream = MakeSmartPtr(new DefaultVertexStream(source));
    EXPECT_TRUE(capture.HasMessage("Unknown/Unhandled vertex type in GLES2 vbo conversion"));
    // Each vertex becomes one float for "Odd" and two for "Late", so two vertices take 24 bytes
    // even where nothing could be read.
    ASSERT_EQ(stream->GetFloatDataSize(), 24u);
    const float* f = stream->GetFloatData();
    // The source holds 16 bytes. "Odd" gives 0 because of its type. "Late" in vertex 0 reads bytes
    // 8 to 15, which are 9 and 9; in vertex 1 it would need bytes 16 to 23, so both floats become
    // 0.
    const float expected[] = {0, 9, 9, 0, 0, 0};
    for (u32 i = 0; i < 6; ++i)
    {
        EXPECT_EQ(f[i], expected[i]) << i;
    }
}

TEST_F(Streams, FloatLayoutFollowsTheSourceListOrder)
{
    VertexBytes data;
    data.Floats({1, 2, 3, 10, 20, 30});
    // Normal lies at 12 but is listed before Position at 0.
    SmartPtr<TestVertexSource> source = MakeSmartPtr(new TestVertexSource(
        {VertexElement(Name(StandardVertexElement::Normal), 3, VertexElement::Float, 12),
         VertexElement(Name(StandardVertexElement::Position), 3, VertexElement::Float, 0)},
        24, data.bytes));
    SmartPtr<DefaultVertexStream> stream = MakeSmartPtr(new DefaultVertexStream(source));
    // Every component is a float and there is no padding, yet conversion is needed: float offsets
    // are handed out in list order, which puts Normal at 0 although its source offset is 12.
    EXPECT_TRUE(stream->NeedsConversion());
    EXPECT_EQ(stream->GetElements()[0].Name.Get(), "Normal");
    EXPECT_EQ(stream->GetElements()[0].Offset, 0u);
    EXPECT_EQ(stream->GetElements()[1].Offset, 12u);
    const float expected[] = {10, 20, 30, 1, 2, 3};
    for (u32 i = 0; i < 6; ++i)
    {
        EXPECT_EQ(stream->GetFloatData()[i], expected[i]) << i;
    }
}

TEST_F(Streams, PaddedFloatsAreRepackedToTheFloatStride)
{
    VertexBytes data;
    data.Floats({1, 2, 3, 99}).Floats({4, 5, 6, 99});
    SmartPtr<TestVertexSource> source = MakeSmartPtr(new TestVertexSource(
        {VertexElement(Name(StandardVertexElement::Position), 3, VertexElement::Float, 0)}, 16, data.bytes));
    SmartPtr<DefaultVertexStream> stream = MakeSmartPtr(new DefaultVertexStream(source));
    EXPECT_TRUE(stream->NeedsConversion());
    EXPECT_EQ(stream->GetStride(), 12u);
    EXPECT_EQ(stream->GetSize(), 24u);
    // The fourth source float, 99, belongs to no element and is dropped, so index 3 already holds
    // the x of the second vertex. The stride falls from 16 to 12.
    EXPECT_EQ(stream->GetFloatData()[3], 4.0f);
}

TEST_F(Streams, FormatChangesRebuildTheLayoutAndUpload)
{
    SmartPtr<TestVertexSource> source = PositionsOnly(2);
    SmartPtr<DefaultVertexStream> stream = MakeSmartPtr(new DefaultVertexStream(source));
    int changes = 0;
    struct Counter
    {
        int* count;
        void OnChanged(IVertexStream&) { ++*count; }
    } counter{&changes};
    // Added after construction, so the stream's first upload is not counted. The handler keeps the
    // address of counter, which is destroyed before the stream, hence the Remove at the end.
    stream->OnChanged.Add(&counter, &Counter::OnChanged);

    VertexBytes data;
    data.Floats({1, 2, 3, 0, 0}).Floats({4, 5, 6, 1, 1});
    const std::vector<VertexElement> layout = {
        VertexElement(Name(StandardVertexElement::Position), 3, VertexElement::Float, 0),
        VertexElement(Name(StandardVertexElement::TexCoord0), 2, VertexElement::Float, 12)};
    // The bytes are replaced before the format, so that the 40 bytes are in place when the 20-byte
    // layout makes the stream upload again.
    source->ChangeData(data.bytes);
    source->ChangeFormat(layout, 20);
    source->ChangeFormat(layout, 20);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(stream->GetElements().size(), 2u);
    EXPECT_EQ(stream->GetStride(), 20u);
    // Position at 0 and TexCoord0 at 12 fill the 20-byte stride with floats in list order, so the
    // new layout can be uploaded as it is.
    EXPECT_FALSE(stream->NeedsConversion());
    EXPECT_EQ(stream->GetSize(), 40u);
    stream->OnChanged.Remove(&counter, &Counter::OnChanged);
}

TEST_F(Streams, EventsOfAnotherSourceAreReportedAndIgnored)
{
    SmartPtr<TestVertexSource> first = PositionsOnly(2);
    SmartPtr<TestVertexSource> second = PositionsOnly(3);
    SmartPtr<DefaultVertexStream> stream = MakeSmartPtr(new DefaultVertexStream(first));
    stream->SetSource(second);
    // The upload from first during construction has already locked it, so the later check compares
    // with this count and not with 0.
    const int locks = first->locks;
    ReportCapture capture;
    // Called directly to act as a callback that was never removed. The real change on the next
    // line must not reach the stream, since SetSource has dropped the subscription; that is why
    // exactly one panic is expected for the two events.
    stream->OnSourceDataChanged(*first);
    first->ChangeData(VertexBytes().Floats({1, 2, 3}).bytes);
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(
        capture.HasMessage("Got an update message from an unreferenced member. This could be due to a "
                           "failure to remove the callbacks"));
    EXPECT_EQ(first->locks, locks);
    EXPECT_EQ(stream->GetVertexCount(), 3u);
}

TEST_F(Streams, VertexStreamUploadsAgainInTheNewContext)
{
    SmartPtr<TestVertexSource> source = PositionsOnly(4);
    SmartPtr<DefaultVertexStream> stream = MakeSmartPtr(new DefaultVertexStream(source));
    stream->OnContextLost(m_display);
    EXPECT_EQ(stream->GetBufferName(), 0u);
    // The vertex stream uploads inside this call, without waiting for an Update(): 4 vertices * 12
    // bytes = 48.
    stream->OnContextRestored(m_display);
    EXPECT_NE(stream->GetBufferName(), 0u);
    EXPECT_EQ(VellumTest::GLBufferSize(kArray, stream->GetBufferName()), 48);
}

TEST_F(Streams, IndexStreamUploadsOnceAtTheNextUpdate)
{
    SmartPtr<TestIndexSource> source = TestIndexSource::Shorts({0, 1, 2});
    SmartPtr<DefaultIndexStream> stream = MakeSmartPtr(new DefaultIndexStream(source));
    // Taking a source only marks the index stream dirty; nothing is locked before the first
    // Update().
    EXPECT_TRUE(stream->IsDirty());
    EXPECT_EQ(source->locks, 0);

    // Changed before the first upload, so only the new data is ever read. The twelve bytes are the
    // little-endian shorts 0, 1, 2, 2, 1, 3: six indices with a maximum of 3.
    source->ChangeData(std::vector<u8>{0, 0, 1, 0, 2, 0, 2, 0, 1, 0, 3, 0});
    stream->Update();
    stream->Update();
    EXPECT_EQ(source->locks, 1);
    EXPECT_EQ(source->unlocks, 1);
    EXPECT_EQ(stream->GetSize(), 12u);
    EXPECT_EQ(stream->GetIndexCount(), 6u);
    EXPECT_EQ(stream->GetMaxIndex(), 3u);

    // Setting the source it already has must not mark the stream dirty, so the lock count stays at
    // 1.
    stream->SetSource(source);
    stream->Update();
    EXPECT_EQ(source->locks, 1);

    stream->OnContextLost(m_display);
    // Unlike the vertex stream, this one only becomes dirty on restore; the buffer comes back with
    // the next Update().
    stream->OnContextRestored(m_display);
    EXPECT_TRUE(stream->IsDirty());
    stream->Update();
    EXPECT_EQ(source->locks, 2);
    EXPECT_NE(stream->GetBufferName(), 0u);
}

TEST_F(Streams, FourByteIndicesKeepTheirWidthOrAreNarrowed)
{
    SmartPtr<TestIndexSource> source = TestIndexSource::Ints({0, 1, 2, 65535});
    SmartPtr<DefaultIndexStream> stream = MakeSmartPtr(new DefaultIndexStream(source));
    // Support for 32-bit indices varies between GLES2 contexts, so the full-width case, 4 * 4 = 16
    // bytes, is checked only where it exists.
    if (IIndexStreamGLES2::ContextHasUintIndices())
    {
        stream->Update();
        EXPECT_EQ(stream->GetGLIndexType(), u32(GL_UNSIGNED_INT));
        EXPECT_EQ(stream->GetSize(), 16u);
    }

    IIndexStreamGLES2::SetUintIndicesAllowed(false);
    // Marks the stream dirty; without it Update() would have nothing to do and the result of the
    // earlier upload would stay.
    stream->OnContextRestored(m_display);
    stream->Update();
    EXPECT_EQ(stream->GetGLIndexType(), u32(GL_UNSIGNED_SHORT));
    EXPECT_EQ(stream->GetSize(), 8u);
    // 65535 is the largest value that fits in 16 bits, so narrowing must still accept it. The four
    // indices shrink to 8 bytes.
    EXPECT_EQ(stream->GetMaxIndex(), 65535u);

    // An index that needs 32 bits cannot be narrowed: nothing drawable is uploaded.
    ReportCapture capture;
    source->ChangeData(VertexBytes().Put(u32(0)).Put(u32(1)).Put(u32(65536)).bytes);
    stream->Update();
    // Type 0 tells callers that there is nothing to draw. 65536 is one too large, and cutting it
    // to 16 bits would silently turn it into index 0.
    EXPECT_EQ(stream->GetGLIndexType(), 0u);
    EXPECT_TRUE(capture.MessageContains("needs 32 bits"));
    // The switch is static and thus shared by all index streams, so it has to be turned on again
    // for later tests. The checks above are EXPECTs, which let the test run on to this line after
    // a failure.
    IIndexStreamGLES2::SetUintIndicesAllowed(true);
}

TEST_F(Streams, ByteIndicesAndUndrawableSizes)
{
    SmartPtr<DefaultIndexStream> bytes = MakeSmartPtr(
        new DefaultIndexStream(MakeSmartPtr(new TestIndexSource(1, {0, 1, 2}, Primitive::Triangles))));
    bytes->Update();
    EXPECT_EQ(bytes->GetGLIndexType(), u32(GL_UNSIGNED_BYTE));
    EXPECT_EQ(bytes->GetSize(), 3u);

    ReportCapture capture;
    // Six bytes at 3 per index would make two whole indices, so the stream is refused for the
    // index width alone. No buffer is created and the GL type stays 0.
    SmartPtr<DefaultIndexStream> odd = MakeSmartPtr(new DefaultIndexStream(
        MakeSmartPtr(new TestIndexSource(3, {0, 1, 2, 3, 4, 5}, Primitive::Triangles))));
    odd->Update();
    EXPECT_EQ(odd->GetGLIndexType(), 0u);
    EXPECT_EQ(odd->GetBufferName(), 0u);
    EXPECT_TRUE(capture.MessageContains("3 bytes per index"));
}

// Geometry bindings: stream lists, index streams, the matching of pass inputs to stream elements, and when
// the cached result is built again.
#include "engine/basicgraphics/geometrybinding.h"
#include "engine/file/datastreamreader.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;

namespace
{
// A vertex stream that only describes its layout (nothing is uploaded).
class LayoutStream : public IVertexStream
{
public:
    // Takes the elements by value and moves them in, so a test can pass a braced list straight to
    // it.
    LayoutStream(std::vector<VertexElement_GLES2> elements, u32 stride)
        : m_elements(std::move(elements)), m_stride(stride)
    {
    }
    // Matching looks at elements and stride, so a stream with no vertices is enough for these
    // tests.
    u32 GetVertexCount() const override { return 0; }
    u32 GetStride() const override { return m_stride; }
    u32 GetDataSize() const override { return 0; }
    void Update() override {}
    const std::vector<VertexElement_GLES2>& GetElements() const override { return m_elements; }

private:
    std::vector<VertexElement_GLES2> m_elements;
    u32 m_stride;
};

// An index stream without content. The tests compare its pointer to see which stream a pass was
// given.
class NoIndices : public IIndexStream
{
public:
    bool IsDynamic() const override { return false; }
    u32 GetBytesPerIndex() const override { return 2; }
    u32 GetIndexCount() const override { return 0; }
    u32 PrimitiveType() const override { return Primitive::Triangles; }
    void Update() override {}
};

Immutable<std::string> ImmutableText(const char* name)
{
    return Immutable<std::string>(std::string(name));
}

// Returns the interface pointer, the type that AddVertexStream takes and the pass inputs are
// compared with.
SmartPtr<IVertexStream> Stream(std::vector<VertexElement_GLES2> elements, u32 stride)
{
    return MakeSmartPtr<IVertexStream>(new LayoutStream(std::move(elements), stride));
}

// An effect whose one pass asks for the given inputs (position, normal, colour, texcoord 0, texcoord 1).
SmartPtr<Effect> PassEffect(const char* name, std::vector<VertexElementBase> inputs)
{
    // The caller must supply five inputs in the order named above, since they are read by
    // position.
    SmartPtr<Effect> effect = MakeSmartPtr(new Effect());
    effect->SetName(name);
    Effect_GLES2::Pass pass;
    pass.position = inputs[0];
    pass.normal = inputs[1];
    pass.colour = inputs[2];
    pass.texCoords[0] = inputs[3];
    pass.texCoords[1] = inputs[4];
    std::vector<u8> bytes;
    // Passes reach an effect through its GLES2 block; build one in memory.
    auto put = [&bytes](const void* data, size_t size)
    { bytes.insert(bytes.end(), static_cast<const u8*>(data), static_cast<const u8*>(data) + size); };
    // The block starts with the number of passes. Each input follows as a 4-byte length, the
    // name's characters without a terminator, and a 4-byte component count. "Position" with count
    // 3 takes 4 + 8 + 4 = 16 bytes.
    const u32 one = 1;
    put(&one, 4);
    for (u32 k = 0; k < 5; ++k)
    {
        const std::string& text = inputs[k].Name.Get();
        const u32 length = u32(text.size());
        put(&length, 4);
        put(text.data(), text.size());
        put(&inputs[k].Count, 4);
    }
    // The integers were copied straight from memory, so the reader has to be given the host's byte
    // order to get the same values back.
    DataStreamReader reader(bytes.data(), u32(bytes.size()), GetHostByteOrder());
    effect->ReadPlatformData(kEffectFourCC_GLES2, reader);
    return effect;
}

// Only the counts for Position and TexCoord0 vary between tests. The other three inputs keep count
// 0, which puts no condition on the element's size.
std::vector<VertexElementBase> Inputs(u32 positionCount, u32 texCoordCount)
{
    return {VertexElementBase(ImmutableText("Position"), positionCount),
            VertexElementBase(ImmutableText("Normal"), 0), VertexElementBase(ImmutableText("Diffuse"), 0),
            VertexElementBase(ImmutableText("TexCoord0"), texCoordCount),
            VertexElementBase(ImmutableText("TexCoord1"), 0)};
}

// Counts the change notices of a binding through the OnChanged event, without looking at what
// changed.
struct ChangeCounter
{
    int changes = 0;
    void OnChanged(GeometryBinding&) { ++changes; }
};
} // namespace

TEST(GeometryBinding, InputsBindToTheFirstMatchingStreamAndElement)
{
    SmartPtr<GeometryBinding> binding = MakeSmartPtr(new GeometryBinding());
    // Both streams have a Position and a TexCoord0, but their offsets, strides and TexCoord0
    // counts differ, so each expectation below can tell which stream was chosen.
    SmartPtr<IVertexStream> first = Stream({VertexElement_GLES2(ImmutableText("Position"), 3, 0),
                                            VertexElement_GLES2(ImmutableText("TexCoord0"), 3, 12),
                                            VertexElement_GLES2(ImmutableText("Diffuse"), 4, 24)},
                                           40);
    SmartPtr<IVertexStream> second = Stream({VertexElement_GLES2(ImmutableText("Position"), 3, 4),
                                             VertexElement_GLES2(ImmutableText("TexCoord0"), 2, 16)},
                                            24);
    binding->AddVertexStream(first);
    binding->AddVertexStream(second);
    SmartPtr<IIndexStream> indices = MakeSmartPtr<IIndexStream>(new NoIndices());
    binding->SetIndexStream(indices);
    // One effect accepts any component count, the other insists on 3 for Position and 2 for
    // TexCoord0. Both go through the same streams.
    const SmartPtr<Effect> effects[] = {PassEffect("any", Inputs(0, 0)), PassEffect("strict", Inputs(3, 2))};
    binding->SetEffectGroup(MakeSmartPtr(new EffectGroup(effects, effects + 2)));

    const auto& bindings = binding->GetEffectBindings();
    ASSERT_EQ(bindings.size(), 2u);
    // The results are in the order of the group's effects, one entry for each.
    EXPECT_EQ(bindings[0].effect, effects[0].Get());
    ASSERT_EQ(bindings[0].passes.size(), 1u);

    // Count 0 accepts any count: the first stream's 3-component TexCoord0.
    const GeometryBinding_GLES2::PassBinding& any = bindings[0].passes[0];
    // Both streams offer a Position that fits, and the one added first wins.
    EXPECT_EQ(any.inputs[0].stream, first);
    EXPECT_EQ(any.inputs[0].Count, 3u);
    EXPECT_EQ(any.inputs[0].stride, 40u);
    EXPECT_EQ(any.inputs[3].stream, first);
    EXPECT_EQ(any.inputs[3].Offset, 12u);
    EXPECT_EQ(any.inputs[2].Offset, 24u);
    // Neither stream has a Normal, so the input stays without a stream and its stride is 0.
    EXPECT_FALSE(any.inputs[1].stream);
    EXPECT_EQ(any.inputs[1].stride, 0u);
    EXPECT_EQ(any.indexStream, indices);

    // Count 2 passes over the 3-component element to the second stream's.
    const GeometryBinding_GLES2::PassBinding& strict = bindings[1].passes[0];
    // Inputs of one pass are matched separately: Position comes from the first stream while
    // TexCoord0 comes from the second.
    EXPECT_EQ(strict.inputs[0].stream, first);
    EXPECT_EQ(strict.inputs[3].stream, second);
    EXPECT_EQ(strict.inputs[3].Offset, 16u);
    EXPECT_EQ(strict.inputs[3].stride, 24u);
}

TEST(GeometryBinding, ACountThatNoElementHasLeavesTheInputUnbound)
{
    GeometryBinding binding;
    // The stream's single element has the right name for input 3 but 3 components where the effect
    // asks for 2. Position is missing altogether, so both inputs end up without a stream.
    binding.AddVertexStream(Stream({VertexElement_GLES2(ImmutableText("TexCoord0"), 3, 0)}, 12));
    const SmartPtr<Effect> effects[] = {PassEffect("strict", Inputs(3, 2))};
    binding.SetEffectGroup(MakeSmartPtr(new EffectGroup(effects, effects + 1)));
    const auto& pass = binding.GetEffectBindings()[0].passes[0];
    EXPECT_FALSE(pass.inputs[3].stream);
    EXPECT_FALSE(pass.inputs[0].stream);
    // No index stream was set on this binding, so the pass has none either.
    EXPECT_FALSE(pass.indexStream);
}

TEST(GeometryBinding, TheCacheIsBuiltAgainOnlyAfterAChange)
{
    GeometryBinding binding;
    // With no effect group there is nothing to match, and the result is an empty list.
    EXPECT_TRUE(binding.GetEffectBindings().empty());
    SmartPtr<IVertexStream> stream = Stream({VertexElement_GLES2(ImmutableText("Position"), 3, 0)}, 12);
    // Added before the counter is attached, so this change is not counted.
    binding.AddVertexStream(stream);

    ChangeCounter counter;
    binding.OnChanged.Add(&counter, &ChangeCounter::OnChanged);
    const SmartPtr<Effect> effects[] = {PassEffect("a", Inputs(0, 0)), PassEffect("b", Inputs(0, 0))};
    SmartPtr<EffectGroup> group = MakeSmartPtr(new EffectGroup(effects, effects + 2));
    binding.SetEffectGroup(group);
    EXPECT_EQ(counter.changes, 1);
    const auto* built = &binding.GetEffectBindings();
    ASSERT_EQ(built->size(), 2u);
    // Kept as a smart pointer of its own, so it can be compared with later results even if the
    // list is built again.
    const SmartPtr<IVertexStream> bound = (*built)[0].passes[0].inputs[0].stream;

    // No change: the same group, the same stream, a stream never added, the same index stream.
    binding.SetEffectGroup(group);
    binding.AddVertexStream(stream);
    EXPECT_FALSE(binding.RemoveVertexStream(Stream({}, 0)));
    // No index stream has been set yet, so setting a null one changes nothing.
    binding.SetIndexStream(SmartPtr<IIndexStream>());
    // Still 1 from SetEffectGroup above: none of the four calls may send a notice.
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(binding.GetVertexStreams().size(), 1u);
    EXPECT_EQ(binding.GetEffectBindings()[0].passes[0].inputs[0].stream, bound);
    EXPECT_FALSE(binding.GetEffectBindings().empty());

    // A named index stream is kept but passes use the unnamed one.
    SmartPtr<IIndexStream> named = MakeSmartPtr<IIndexStream>(new NoIndices());
    // Kept under its own name, beside the unnamed slot, which stays empty; that is why the pass
    // below still has no index stream.
    binding.SetIndexStream(named, "shadow");
    EXPECT_TRUE(binding.GetEffectBindings().size() == 2u);
    EXPECT_EQ(binding.GetIndexStream("shadow"), named);
    EXPECT_FALSE(binding.GetEffectBindings()[0].passes[0].indexStream);

    EXPECT_TRUE(binding.RemoveVertexStream(stream));
    // Removing the stream must reach the cached result: the input that was bound to it is now
    // empty.
    EXPECT_FALSE(binding.GetEffectBindings()[0].passes[0].inputs[0].stream);
    // The counter is declared after the binding and so is destroyed first; it is taken off the
    // event while both still exist.
    binding.OnChanged.Remove(&counter, &ChangeCounter::OnChanged);
}

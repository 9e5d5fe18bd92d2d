// Effect properties: the packed block's layout and zero values, typed access and its failures, handles over
// runs of elements, and property sets with their parents.
#include "engine/basicgraphics/effectproperties.h"
#include "engine/basicgraphics/sharedeffectproperties.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Rounds up by integer division: 5 with alignment 8 gives 12 / 8 * 8 = 8, and 8 stays 8. The
// alignment must not be 0.
u32 RoundUp(u32 offset, u32 alignment)
{
    return (offset + alignment - 1) / alignment * alignment;
}

// A 2D texture without graphics: enough to be held by properties.
class PlainTexture : public Texture2D
{
public:
    void Set() override {}
    void Unset(u32) override {}
    u32 GetNameHash() const override { return 0; }
    u32 GetGLName() const override { return 0; }
    void OnContextLost(DisplayManager*) override {}
    void OnContextRestored(DisplayManager*) override {}
};

// The count is passed on unchanged, 0 included; it is the property set that turns 0 into one
// element.
EffectPropertyDefinition Definition(const char* name, u32 type, u32 count = 1)
{
    return EffectPropertyDefinition(Immutable<std::string>(std::string(name)), type, count);
}
} // namespace

TEST(EffectProperties, ArraysFollowEachOtherInTypeOrder)
{
    // One float, one bool, one matrix, one 2D texture reference.
    const u32 counts[10] = {0, 1, 1, 1, 0, 0, 0, 1, 0, 0};
    ReportCapture capture;
    const EffectProperties block(counts);
    EXPECT_EQ(capture.Assertions(), 0u);

    // With 4-byte texture references this is float 0, bool 4, matrix 8 (after 3 padding bytes), texture 72,
    // total 76; a wider reference moves to its own alignment.
    const u32 floatAt = 0;
    const u32 boolAt = floatAt + EffectProperties::GetElementBytes(EffectPropertyType::Float);
    const u32 matrixAt = RoundUp(boolAt + 1, EffectProperties::kArrayAlignment);
    // The matrix ends at 8 + 64 = 72. That is a multiple of both 4 and 8, so references of either
    // width start there, and only the total differs: 76 with 4 bytes, 80 with 8.
    const u32 textureAt =
        RoundUp(matrixAt + 64, EffectProperties::GetArrayAlignment(EffectPropertyType::Texture2DRef));
    const u32 total = textureAt + EffectProperties::GetElementBytes(EffectPropertyType::Texture2DRef);
    EXPECT_EQ(boolAt, 4u);
    EXPECT_EQ(matrixAt, 8u);
    EXPECT_EQ(textureAt, 72u);
    EXPECT_EQ(block.GetArrayOffset(EffectPropertyType::Float), floatAt);
    EXPECT_EQ(block.GetArrayOffset(EffectPropertyType::Bool), boolAt);
    EXPECT_EQ(block.GetArrayOffset(EffectPropertyType::Matrix), matrixAt);
    EXPECT_EQ(block.GetArrayOffset(EffectPropertyType::Texture2DRef), textureAt);
    EXPECT_EQ(block.GetTotalSize(), total);
    // The typed view points into the block's own buffer, so its address must agree with the
    // computed offset.
    EXPECT_EQ(reinterpret_cast<const u8*>(block.GetArray<Matrix44>().data), block.GetBuffer() + matrixAt);
    EXPECT_EQ(reinterpret_cast<const u8*>(block.GetArray<SmartPtr<Texture2D>>().data),
              block.GetBuffer() + textureAt);

    EXPECT_EQ(block.GetArray<float>()[0], 0.0f);
    EXPECT_FALSE(block.GetArray<bool>()[0]);
    for (float element : block.GetArray<Matrix44>()[0].m)
    {
        EXPECT_EQ(element, 0.0f);
    }
    EXPECT_FALSE(block.GetArray<SmartPtr<Texture2D>>()[0]);
}

TEST(EffectProperties, NoElementsGiveAnEmptyBlock)
{
    const u32 counts[10] = {};
    const EffectProperties block(counts);
    EXPECT_EQ(block.GetTotalSize(), 0u);
    // No storage is allocated for a size of 0, and the typed arrays give null as well instead of
    // an address that must not be read.
    EXPECT_EQ(block.GetBuffer(), nullptr);
    EXPECT_EQ(block.GetArray<float>().data, nullptr);
    EXPECT_EQ(block.GetArray<TextureCubeReference>().data, nullptr);
}

TEST(EffectProperties, ValuesOfAnotherTypeAreRefused)
{
    // The position in this table is the type code, so the 1 at index 6 asks for one Vector4.
    const u32 counts[10] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EffectProperties block(counts);
    const Vector4 colour(1, 2, 3, 4);
    EXPECT_TRUE(block.Set(EffectPropertyType::Vector4, 0, colour));
    // The type code is right but the C++ type is Vector3. The call returns false and the stored
    // value stays (1, 2, 3, 4).
    EXPECT_FALSE(block.Set(EffectPropertyType::Vector4, 0, Vector3(9, 9, 9)));
    // Starts at zero, so finding the colour in it afterwards proves that Get wrote it.
    Vector4 out = Vector4::Zero;
    EXPECT_TRUE(block.Get(EffectPropertyType::Vector4, 0, out));
    EXPECT_EQ(out, colour);
}

TEST(EffectProperties, AccessPastAnArrayGoesToTheScratchElement)
{
    const u32 counts[10] = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    EffectProperties block(counts);
    ReportCapture capture;
    // Indices 0 and 1 exist, 2 does not. The call still returns true, because the write goes to
    // the scratch element; the report is the only sign, and both real floats stay 0.
    EXPECT_TRUE(block.Set(EffectPropertyType::Float, 2, 5.0f));
    EXPECT_TRUE(capture.HasMessage("Out of bounds!"));
    EXPECT_EQ(block.GetArray<float>()[0], 0.0f);
    EXPECT_EQ(block.GetArray<float>()[1], 0.0f);
}

TEST(EffectProperties, CopiesShareTexturesAndKeepThemAlive)
{
    const u32 counts[10] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    SmartPtr<Texture2D> texture = MakeSmartPtr<Texture2D>(new PlainTexture());
    // Held by a unique_ptr so that the original can be destroyed before the copy.
    auto original = std::make_unique<EffectProperties>(counts);
    original->Set(EffectPropertyType::Texture2DRef, 0, texture);
    const EffectProperties copy(*original);
    // Three references: the local pointer, the original block and the copy. Destroying the
    // original releases one and leaves 2.
    EXPECT_EQ(texture->GetReferenceCount(), 3);
    original.reset();
    EXPECT_EQ(texture->GetReferenceCount(), 2);
    EXPECT_EQ(copy.GetArray<SmartPtr<Texture2D>>()[0], texture);
}

TEST(EffectPropertySet, HandlesTakeConsecutiveRunsOfTheirTypesArray)
{
    // A count of 0, as for Tint, still gives one element. The floats add up to 1 + 4 = 5.
    const EffectPropertyDefinition definitions[] = {Definition("Fade", EffectPropertyType::Float, 1),
                                                    Definition("Weights", EffectPropertyType::Float, 4),
                                                    Definition("Tint", EffectPropertyType::Vector4, 0)};
    SharedEffectProperties set(definitions, definitions + 3, nullptr);
    ASSERT_NE(set.GetValues(), nullptr);
    EXPECT_EQ(set.GetValues()->GetCount(EffectPropertyType::Float), 5u);
    EXPECT_EQ(set.GetValues()->GetCount(EffectPropertyType::Vector4), 1u);
    // Runs are handed out in the order of the definitions: Fade takes float 0 and Weights floats 1
    // to 4. The list of properties is sorted separately and does not change these indices.
    EXPECT_EQ(set.FindProperty("Fade")->GetFirstIndex(), 0u);
    EXPECT_EQ(set.FindProperty("Weights")->GetFirstIndex(), 1u);
    EXPECT_EQ(set.FindProperty("Tint")->GetElementCount(), 1u);

    // Sorted by name whatever the definitions' order.
    ASSERT_EQ(set.GetProperties().size(), 3u);
    EXPECT_EQ(set.GetProperties()[0].GetName(), "Fade");
    EXPECT_EQ(set.GetProperties()[1].GetName(), "Tint");
    EXPECT_EQ(set.GetProperties()[2].GetName(), "Weights");

    EXPECT_TRUE(set.SetProperty("Weights", 2.5f, 3));
    // Element 3 of Weights is float 1 + 3 = 4 in the block.
    EXPECT_EQ(set.GetValues()->GetArray<float>()[4], 2.5f);
    EXPECT_EQ(set.GetProperty<float>("Weights", 3), 2.5f);
    EXPECT_EQ(set.GetProperty<float>("Fade"), 0.0f);
}

TEST(EffectPropertySet, ElementPastAPropertysCountIsReportedAndWritesNothing)
{
    const EffectPropertyDefinition definitions[] = {Definition("A", EffectPropertyType::Float, 2),
                                                    Definition("B", EffectPropertyType::Float, 1)};
    SharedEffectProperties set(definitions, definitions + 2, nullptr);
    ReportCapture capture;
    // A owns floats 0 and 1, and B owns float 2. Element 2 of A would be inside the block but
    // belongs to B, so the check has to use A's own count and not the size of the array.
    EXPECT_FALSE(set.SetProperty("A", 7.0f, 2));
    EXPECT_TRUE(capture.HasMessage("Failed to set a property, either bad type or out of range!"));
    EXPECT_EQ(set.GetProperty<float>("B"), 0.0f);
    for (u32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(set.GetValues()->GetArray<float>()[i], 0.0f);
    }
    capture.Clear();
    // Reading past the count through the handle gives the zero value and one panic.
    EXPECT_EQ(set.FindProperty("A")->GetValue<float>(2), 0.0f);
    EXPECT_EQ(capture.Panics(), 1u);
}

TEST(EffectPropertySet, WrongTypesAndUnknownNamesAreReported)
{
    const EffectPropertyDefinition definitions[] = {Definition("Colour", EffectPropertyType::Vector4)};
    SharedEffectProperties set(definitions, definitions + 1, nullptr);
    // Set before the capture starts, so that the refused write below has a value it could have
    // damaged.
    set.SetProperty("Colour", Vector4(1, 2, 3, 4));

    ReportCapture capture;
    EXPECT_FALSE(set.SetProperty("Colour", Vector3(7, 7, 7)));
    EXPECT_TRUE(capture.HasMessage("Failed to set a property, either bad type or out of range!"));
    EXPECT_EQ(set.GetProperty<Vector4>("Colour"), Vector4(1, 2, 3, 4));
    // A read with the wrong type returns the zero value of the type that was asked for, not part
    // of the stored vector.
    EXPECT_EQ(set.GetProperty<Vector3>("Colour"), Vector3::Zero);

    capture.Clear();
    EXPECT_FALSE(set.SetProperty("Missing", 1.0f));
    EXPECT_EQ(set.GetProperty<float>("Missing"), 0.0f);
    // One panic from the failed set and one from the failed get.
    EXPECT_EQ(capture.Panics(), 2u);
    EXPECT_TRUE(capture.HasMessage("Unable to find property!"));
}

TEST(EffectPropertySet, NamesTheParentHoldsAreServedByTheParent)
{
    const EffectPropertyDefinition shared[] = {Definition("Diffuse", EffectPropertyType::Vector3)};
    SmartPtr<SharedEffectProperties> parent =
        MakeSmartPtr(new SharedEffectProperties(shared, shared + 1, nullptr));
    const EffectPropertyDefinition own[] = {Definition("Diffuse", EffectPropertyType::Vector3),
                                            Definition("Alpha", EffectPropertyType::Float)};
    SharedEffectProperties child(own, own + 2, parent);

    // Diffuse is already in the parent, so the child creates only Alpha and reserves no Vector3
    // storage.
    EXPECT_EQ(child.GetProperties().size(), 1u);
    EXPECT_EQ(child.GetValues()->GetCount(EffectPropertyType::Vector3), 0u);
    EXPECT_EQ(child.FindProperty("Diffuse"), parent->FindProperty("Diffuse"));
    // The write goes through to the parent's storage, so another child of the same parent would
    // see the new value too.
    child.SetProperty("Diffuse", Vector3(1, 2, 3));
    EXPECT_EQ(parent->GetProperty<Vector3>("Diffuse"), Vector3(1, 2, 3));
    // The child answers for Alpha itself and for Diffuse through its parent. The parent does not
    // know its children, so it lacks Alpha.
    EXPECT_TRUE(child.HasAllProperties(own, own + 2));
    EXPECT_FALSE(parent->HasAllProperties(own, own + 2));

    const SharedEffectProperties orphan(own, own + 2, nullptr);
    // "AAA" sorts before both names and "Zzz" after them, so the search is tried at both ends and
    // must give null without a parent to turn to.
    EXPECT_EQ(orphan.FindProperty("AAA"), nullptr);
    EXPECT_EQ(orphan.FindProperty("Zzz"), nullptr);
}

TEST(EffectPropertySet, FourDefinitionsFormASet)
{
    const EffectPropertyDefinition four[4] = {
        Definition("SceneCamera.Projection", EffectPropertyType::Matrix),
        Definition("SceneCamera.View", EffectPropertyType::Matrix),
        Definition("World", EffectPropertyType::Matrix),
        Definition("DiffuseMap", EffectPropertyType::Texture2DRef)};
    // This constructor takes the array of four without an end pointer.
    SharedEffectProperties set(four, nullptr);
    EXPECT_EQ(set.GetValues()->GetCount(EffectPropertyType::Matrix), 3u);
    // Projection and View are defined first and take matrices 0 and 1, so World gets 2. The
    // texture has an array of its own and does not count here.
    EXPECT_EQ(set.FindProperty("World")->GetFirstIndex(), 2u);
    SmartPtr<Texture2D> texture = MakeSmartPtr<Texture2D>(new PlainTexture());
    EXPECT_TRUE(set.SetProperty("DiffuseMap", texture));
    EXPECT_EQ(set.GetProperty<SmartPtr<Texture2D>>("DiffuseMap"), texture);
}

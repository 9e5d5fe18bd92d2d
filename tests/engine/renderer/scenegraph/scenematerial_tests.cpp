// Scene materials: change tracking of their setters, equality and property copies.
#include "engine/renderer/scenegraph/scenematerial.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Vellum;

namespace
{
using V = Vector3T<float>;
} // namespace

// Checks that a setter raises the dirty flag only when the value really changes. The flag starts
// raised or not as the constructor leaves it, so it is cleared before each step; the first block
// then sets values the material already holds.
TEST(SceneMaterial, SettingTheHeldValueLeavesTheDirtyFlag)
{
    SceneMaterial material;
    material.SetDirty(false);
    material.SetDiffuseColour(V(1, 1, 1));
    material.SetOpacityBlend(false);
    material.SetReverseViewOctant(true);
    material.SetDiffuseTexture("");
    EXPECT_FALSE(material.IsDirty());
    EXPECT_TRUE(material.ReverseViewOctant());
    EXPECT_FALSE(material.IsTransparent());
    EXPECT_FALSE(material.SupportsPass(0));

    // Each entry sets a value that differs from the default, so the first call has to raise the
    // flag. Running it again after clearing shows that the comparison is with the held value, not
    // with the default.
    const std::function<void(SceneMaterial&)> changes[] = {
        [](SceneMaterial& m) { m.SetOpacityBlend(true); },
        [](SceneMaterial& m) { m.SetReverseViewOctant(false); },
        [](SceneMaterial& m) { m.SetDiffuseColour(V(1, 1, 0.5f)); },
        [](SceneMaterial& m) { m.SetOpacityLevel(0.5f); },
    };
    for (const auto& change : changes)
    {
        SceneMaterial changed;
        changed.SetDirty(false);
        change(changed);
        EXPECT_TRUE(changed.IsDirty());
        changed.SetDirty(false);
        change(changed);
        EXPECT_FALSE(changed.IsDirty()) << "the same change again is no change";
    }
}

TEST(SceneMaterial, EqualityIgnoresTheNameAndDirtyFlagButNotTextureCase)
{
    SceneMaterial a;
    SceneMaterial b;
    b.SetName("other");
    b.SetDirty(true);
    // The two flags now differ for certain, as do the names, and the materials still compare
    // equal.
    a.SetDirty(false);
    EXPECT_TRUE(a == b);

    const std::function<void(SceneMaterial&)> differences[] = {
        [](SceneMaterial& m) { m.SetOpacityBlend(true); },
        [](SceneMaterial& m) { m.SetReverseViewOctant(false); },
        [](SceneMaterial& m) { m.SetSelfIlluminationLevel(0.25f); },
        [](SceneMaterial& m) { m.SetDiffuseTexture("Wood.tex"); },
    };
    for (const auto& difference : differences)
    {
        SceneMaterial changed;
        difference(changed);
        EXPECT_FALSE(changed == SceneMaterial());
    }
    // Texture names are compared exactly, so two spellings of one name make different materials.
    SceneMaterial upper;
    upper.SetDiffuseTexture("WOOD.tex");
    SceneMaterial lower;
    lower.SetDiffuseTexture("wood.tex");
    EXPECT_TRUE(upper != lower);
}

TEST(SceneMaterial, CopiedPropertiesMakeTheTargetEqualAndKeepItsNameAndFlag)
{
    SceneMaterial source;
    source.SetName("source");
    source.SetOpacityLevel(0.5f);
    source.SetOpacityBlend(true);
    source.SetReverseViewOctant(false);
    source.SetDiffuseTexture("grass.tex");
    source.SetSpecularColour(V(0.1f, 0.2f, 0.3f));

    SceneMaterial target;
    target.SetName("target");
    // Cleared before the copy, so the check below shows that copying does not raise the flag; code
    // that relies on it has to raise it itself.
    target.SetDirty(false);
    source.CopyPropertiesTo(target);
    EXPECT_TRUE(target == source);
    EXPECT_STREQ(target.GetName().c_str(), "target");
    EXPECT_FALSE(target.IsDirty());
    EXPECT_EQ(target.GetOpacity(), 0.5f);

    // A file material carries neither switch: the target keeps its own.
    BinModelMaterial fileMaterial;
    fileMaterial.SetName("file");
    fileMaterial.SetGlossLevel(0.75f);
    // Properties the file material does carry are overwritten even when nobody set them: its
    // opacity of 1 replaces the 0.5 copied before. Blending and the octant switch stay as they
    // came from the source.
    target.CopyFilePropertiesFrom(fileMaterial);
    EXPECT_EQ(target.GetGlossLevel(), 0.75f);
    EXPECT_EQ(target.GetOpacity(), 1.0f);
    EXPECT_TRUE(target.IsOpacityBlend());
    EXPECT_FALSE(target.ReverseViewOctant());
    EXPECT_STREQ(target.GetName().c_str(), "target");
    EXPECT_FALSE(target.IsDirty());
}

// Test helpers for meshes and models: matrix comparisons, bones and skeletons built in one call, and meshes
// with one bone binding.
#pragma once

#include "engine/mesh/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace VellumTest
{
inline ::testing::AssertionResult MatricesNear(const Matrix44& actual, const Matrix44& expected,
                                               float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
    {
        if (std::fabs(actual.m[i] - expected.m[i]) > tolerance)
        {
            std::string text = "element " + std::to_string(i) + ": " + std::to_string(actual.m[i]) +
                               " instead of " + std::to_string(expected.m[i]);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult VectorsNear(const Vector3& actual, const Vector3& expected,
                                              float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) > tolerance || std::fabs(actual.y - expected.y) > tolerance ||
        std::fabs(actual.z - expected.z) > tolerance)
    {
        return ::testing::AssertionFailure()
               << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
               << ", " << expected.y << ", " << expected.z << ")";
    }
    return ::testing::AssertionSuccess();
}

// A root bone moved by translation and turned by angle radians about z.
inline Vellum::Skeleton::Bone MakeBone(const char* name, Vellum::s32 parent, const Vector3& translation,
                                       float zRadians = 0.0f)
{
    Vellum::Skeleton::Bone bone;
    bone.name = Vellum::AsciiString(name);
    bone.parent = parent;
    bone.translation = translation;
    bone.rotation = Quaternion(0.0f, 0.0f, std::sin(zRadians * 0.5f), std::cos(zRadians * 0.5f));
    return bone;
}

// A mesh without geometry following the named bone, with the given box in that bone's space.
inline Vellum::SmartPtr<Vellum::Mesh> MeshOnBone(const char* meshName, const char* boneName,
                                                 const Vector3& boundsMin, const Vector3& boundsMax)
{
    Vellum::SmartPtr<Vellum::Mesh> mesh =
        Vellum::MakeSmartPtr(new Vellum::Mesh(nullptr, Vellum::AsciiString(meshName)));
    Vellum::Mesh::BoneBinding binding;
    binding.boneName = Vellum::AsciiString(boneName);
    binding.boundsMin = boundsMin;
    binding.boundsMax = boundsMax;
    mesh->SetBoneBindings(&binding, 1);
    return mesh;
}
} // namespace VellumTest

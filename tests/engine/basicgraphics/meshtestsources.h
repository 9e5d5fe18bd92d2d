// Test helpers: vertex and index sources over plain byte vectors (with counters of their locks), packers for
// float and byte vertex data, and a fixture that starts the pbuffer display with shader sources in a
// temporary folder mounted over the build's data.
#pragma once

#include "engine/basicgraphics/iindexsource.h"
#include "engine/basicgraphics/ivertexsource.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/display/vellumcamera.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/file/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace VellumTest
{
// memcpy for byte counts that may be 0: an empty vector's data() may be null, which memcpy must not get.
inline void CopyBytes(void* destination, const void* source, size_t size)
{
    if (size != 0)
    {
        std::memcpy(destination, source, size);
    }
}

// Vertex bytes with their element list; fires its events only when told to.
class TestVertexSource : public Vellum::IVertexSource
{
public:
    TestVertexSource(std::vector<Vellum::VertexElement> elements, Vellum::u32 stride,
                     std::vector<Vellum::u8> bytes)
        : m_elements(std::move(elements)), m_stride(stride), m_bytes(std::move(bytes))
    {
    }

    Vellum::u32 GetVertexCount() const override
    {
        return m_stride != 0 ? Vellum::u32(m_bytes.size()) / m_stride : 0;
    }
    Vellum::u32 GetStride() const override { return m_stride; }
    Vellum::u32 GetDataSize() const override { return Vellum::u32(m_bytes.size()); }
    bool IsDynamic() const override { return false; }
    const void* LockData() override
    {
        ++locks;
        return m_bytes.empty() ? nullptr : m_bytes.data();
    }
    void UnlockData() override { ++unlocks; }
    void CopyData(void* destination) override { CopyBytes(destination, m_bytes.data(), m_bytes.size()); }
    const void* GetData() const override { return m_bytes.data(); }
    const std::vector<Vellum::VertexElement>& GetElements() const override { return m_elements; }

    // New bytes, then OnDataChanged.
    void ChangeData(std::vector<Vellum::u8> bytes)
    {
        m_bytes = std::move(bytes);
        OnDataChanged(*this);
    }
    // A new layout, then OnFormatChanged.
    void ChangeFormat(std::vector<Vellum::VertexElement> elements, Vellum::u32 stride)
    {
        m_elements = std::move(elements);
        m_stride = stride;
        OnFormatChanged(*this);
    }
    // A vertex count that claims more than the bytes hold.
    void SetStrideOnly(Vellum::u32 stride) { m_stride = stride; }

    int locks = 0;
    int unlocks = 0;

private:
    std::vector<Vellum::VertexElement> m_elements;
    Vellum::u32 m_stride;
    std::vector<Vellum::u8> m_bytes;
};

class TestIndexSource : public Vellum::IIndexSource
{
public:
    TestIndexSource(Vellum::u32 bytesPerIndex, std::vector<Vellum::u8> bytes, Vellum::u32 primitive)
        : m_bytesPerIndex(bytesPerIndex), m_bytes(std::move(bytes)), m_primitive(primitive)
    {
    }
    static Vellum::SmartPtr<TestIndexSource> Shorts(const std::vector<Vellum::u16>& indices,
                                                    Vellum::u32 primitive = 3)
    {
        std::vector<Vellum::u8> bytes(indices.size() * 2);
        CopyBytes(bytes.data(), indices.data(), bytes.size());
        return Vellum::MakeSmartPtr(new TestIndexSource(2, std::move(bytes), primitive));
    }
    static Vellum::SmartPtr<TestIndexSource> Ints(const std::vector<Vellum::u32>& indices,
                                                  Vellum::u32 primitive = 3)
    {
        std::vector<Vellum::u8> bytes(indices.size() * 4);
        CopyBytes(bytes.data(), indices.data(), bytes.size());
        return Vellum::MakeSmartPtr(new TestIndexSource(4, std::move(bytes), primitive));
    }

    bool IsDynamic() const override { return false; }
    Vellum::u32 GetBytesPerIndex() const override { return m_bytesPerIndex; }
    Vellum::u32 GetIndexCount() const override { return Vellum::u32(m_bytes.size()) / m_bytesPerIndex; }
    Vellum::u32 PrimitiveType() const override { return m_primitive; }
    const void* LockData() override
    {
        ++locks;
        return m_bytes.empty() ? nullptr : m_bytes.data();
    }
    void UnlockData() override { ++unlocks; }
    void CopyData(void* destination) override { CopyBytes(destination, m_bytes.data(), m_bytes.size()); }

    void ChangeData(std::vector<Vellum::u8> bytes)
    {
        m_bytes = std::move(bytes);
        OnDataChanged(*this);
    }
    void SetPrimitive(Vellum::u32 primitive) { m_primitive = primitive; }

    int locks = 0;
    int unlocks = 0;

private:
    Vellum::u32 m_bytesPerIndex;
    std::vector<Vellum::u8> m_bytes;
    Vellum::u32 m_primitive;
};

// Appends values to a byte vector as they lie in memory.
class VertexBytes
{
public:
    template <typename T> VertexBytes& Put(T value)
    {
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
        return *this;
    }
    VertexBytes& Floats(std::initializer_list<float> values)
    {
        for (float v : values)
        {
            Put(v);
        }
        return *this;
    }
    VertexBytes& Bytes(std::initializer_list<int> values)
    {
        for (int v : values)
        {
            Put(Vellum::u8(v));
        }
        return *this;
    }
    std::vector<Vellum::u8> bytes;
};

// The standard name handle of an element.
inline const Vellum::Immutable<std::string>& Name(Vellum::StandardVertexElement element)
{
    return Vellum::GetStandardVertexElementName(element);
}

// The display on a pbuffer with a current context, and shader sources put into a temporary folder that is
// mounted above the build's data for the whole suite.
class GLTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_sources = std::make_unique<TempFolder>();
        Vellum::IFileSystem* fs = Vellum::CreateHostFileSystem(s_sources->Path().c_str(), true);
        Vellum::FileSystemManager::GetInstance()->Mount(fs, Vellum::HashStringNoCase("basicgraphicstests"),
                                                        6);
    }
    static void TearDownTestSuite()
    {
        Vellum::FileSystemManager::GetInstance()->Unmount(Vellum::HashStringNoCase("basicgraphicstests"));
        s_sources.reset();
    }
    void SetUp() override
    {
        m_display = StartPbufferDisplay();
        ASSERT_NE(m_display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
    }

    // A program of two sources under "shaders/gles2/".
    static void PutProgram(const std::string& name, const std::string& vertex, const std::string& fragment)
    {
        s_sources->Put("shaders/gles2/" + name + ".vs", vertex);
        s_sources->Put("shaders/gles2/" + name + ".fs", fragment);
    }

    static inline std::unique_ptr<TempFolder> s_sources;
    Vellum::DisplayManagerPC_GLES2* m_display = nullptr;
};

// Opaque drawing on black with white display colour, no culling, the depth test as asked, and camera looking
// down -z from 5 units away (30 degrees above and below the line of sight, twice as wide), applied.
inline void SetUpPerspectiveScene(Vellum::DisplayManagerPC_GLES2& display, Vellum::VellumCamera& camera,
                                  bool depthTest)
{
    display.SetGlobalColour(Colour(255, 255, 255, 255));
    display.SetClearColour(Colour(0, 0, 0, 255));
    display.SetAlphaBlend(false);
    display.SetDepthTest(depthTest);
    display.SetCullMode(Vellum::CULL_NONE);
    camera.SetPerspective(1.0f, 100.0f, 60.0f, 30.0f);
    camera.SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    camera.SetTarget(Vector3(0.0f, 0.0f, 0.0f));
    camera.SetUp(Vector3(0.0f, 1.0f, 0.0f));
    camera.Apply();
}

// The pixel where a world point lands on the pbuffer under the camera.
inline std::array<int, 4> PixelUnder(Vellum::VellumCamera& camera, float x, float y, float z)
{
    const Vector4 eye = camera.GetView().ToMatrix44().Transform(Vector4(x, y, z, 1.0f));
    const Vector4 clip = camera.GetProjection().Transform(eye);
    const float px = (clip.x / clip.w + 1.0f) * 0.5f * float(kPbufferWidth);
    const float py = (clip.y / clip.w + 1.0f) * 0.5f * float(kPbufferHeight);
    return ReadPixel(int(std::floor(px)), int(std::floor(py)));
}

// The byte size of the GL store of a buffer name, asked of GL.
inline int GLBufferSize(unsigned target, unsigned name)
{
    int size = -1;
    glBindBuffer(target, name);
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    glBindBuffer(target, 0);
    return size;
}
} // namespace VellumTest

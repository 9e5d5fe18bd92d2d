// The OpenGL ES 2 flat texture: upload, binding and the GL object's lifetime.
#include "engine/texture/opengles2/texture2d_gles2.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/texture/opengles2/gles2textureformatlist.h"
#include "engine/texture/texturesourcelock.h"

#include <GLES2/gl2.h>

#include <utility>

namespace Vellum
{
namespace
{
// The texture between Set and Unset, and the one drawing uses; written together.
Texture* g_CurrentlySetTexture = nullptr;
Texture* g_ActiveTexture = nullptr;

// The description of a set texture's pixels, for the report of a Set while another is still set.
AsciiString DescribeSetTexture(const Texture* texture)
{
    const Texture2D_GLES2* flat = dynamic_cast<const Texture2D_GLES2*>(texture);
    if (flat != nullptr && flat->GetSource())
    {
        return flat->GetSource()->Describe();
    }
    return texture->Describe();
}

void LogMissingFormat(const TextureSource& source, const TexturePixelFormat& format)
{
    DEBUG_LOG("Texture: Couldn't find a format we could convert to for the texture: %s",
              source.Describe().c_str());
    DEBUG_LOG("Texture: src.compression.format: %i", int(format.compression));
    for (u32 i = 0; i < kTextureMaxChannels; ++i)
    {
        const TextureChannel& channel = format.channels[i];
        DEBUG_LOG("Texture: src[%i].Bits:   %i", int(i), int(channel.bits));
        DEBUG_LOG("Texture: src[%i].Type:   %i", int(i), int(channel.GetType()));
        DEBUG_LOG("Texture: src[%i].Signed: %i", int(i), channel.IsSigned() ? 1 : 0);
    }
}
} // namespace

Texture* GetCurrentlySetTexture()
{
    return g_CurrentlySetTexture;
}

Texture* GetActiveTexture()
{
    return g_ActiveTexture;
}

SmartPtr<Texture2D> Texture2D_GLES2::Create(SmartPtr<TextureSource> source, u32 unused, u32 fitMode)
{
    if (!source)
    {
        return SmartPtr<Texture2D>();
    }
    Texture2D_GLES2* texture = new Texture2D_GLES2();
    SmartPtr<Texture2D> result(texture);
    texture->Init(std::move(source), unused, fitMode);
    return result;
}

SmartPtr<Texture2D> Texture2D_GLES2::CreateFromGLName(u32 glName, bool ownsName)
{
    Texture2D_GLES2* texture = new Texture2D_GLES2();
    texture->m_glName = glName;
    texture->m_ownsGLName = ownsName;
    return SmartPtr<Texture2D>(texture);
}

void Texture2D_GLES2::Init(SmartPtr<TextureSource> source, u32 unused, u32 fitMode)
{
    (void)unused;
    m_ownsGLName = true;
    m_glName = 0;
    m_fitMode = fitMode;
    // The power-of-two fitting source (a crop for fitMode 0, a scaler for 1) wraps the caller's source here
    // once it exists; until then the texture listens to and uploads from the caller's source itself.
    m_source = std::move(source);
    m_source->m_onRegionChanged.Add(this, &Texture2D_GLES2::OnSourceRegionChanged);
    m_source->m_onChanged.Add(this, &Texture2D_GLES2::OnSourceChanged);
    Upload();
}

Texture2D_GLES2::~Texture2D_GLES2()
{
    if (g_CurrentlySetTexture == this)
    {
        g_CurrentlySetTexture = nullptr;
    }
    if (g_ActiveTexture == this)
    {
        g_ActiveTexture = nullptr;
    }
    ReleaseGL();
    if (m_source)
    {
        // The caller's source may outlive this texture: it must not call back into it.
        m_source->m_onRegionChanged.Remove(this, &Texture2D_GLES2::OnSourceRegionChanged);
        m_source->m_onChanged.Remove(this, &Texture2D_GLES2::OnSourceChanged);
        m_source = nullptr;
    }
}

void Texture2D_GLES2::OnContextLost(DisplayManager* displayManager)
{
    (void)displayManager;
    ReleaseGL();
}

void Texture2D_GLES2::OnContextRestored(DisplayManager* displayManager)
{
    (void)displayManager;
    m_uploadRefused = false;
    Upload();
}

void Texture2D_GLES2::Set()
{
    DEBUG_ASSERT_MSG(g_CurrentlySetTexture == NULL, "Texture %s is still set",
                     DescribeSetTexture(g_CurrentlySetTexture).c_str());
    g_CurrentlySetTexture = this;
    g_ActiveTexture = this;
    if (m_glName == 0)
    {
        Upload();
    }
    if (m_glName != 0)
    {
        glBindTexture(GL_TEXTURE_2D, m_glName);
    }
}

void Texture2D_GLES2::Unset(u32 unused)
{
    (void)unused;
    g_CurrentlySetTexture = nullptr;
    g_ActiveTexture = nullptr;
}

u32 Texture2D_GLES2::GetNameHash() const
{
    return m_source ? m_source->GetNameHash() : 0;
}

AsciiString Texture2D_GLES2::Describe() const
{
    AsciiString text("Texture2D(");
    if (m_source)
    {
        text += m_source->Describe();
    }
    else
    {
        text += "GL name ";
        text += m_glName;
    }
    text += ")";
    return text;
}

void Texture2D_GLES2::ReleaseGL()
{
    if (m_ownsGLName && m_glName != 0)
    {
        const GLuint name = m_glName;
        glDeleteTextures(1, &name);
    }
    m_glName = 0;
}

void Texture2D_GLES2::Reload()
{
    ReleaseGL();
    m_uploadRefused = false;
    Upload();
}

void Texture2D_GLES2::OnSourceChanged()
{
    Reload();
}

void Texture2D_GLES2::OnSourceRegionChanged(VellumRectangleT<s32> region)
{
    (void)region; // any change uploads the whole texture
    Reload();
}

void Texture2D_GLES2::Upload()
{
    if (!m_source || m_glName != 0 || m_uploadRefused)
    {
        return;
    }

    TextureSourceLock lock(m_source);
    if (!lock.IsLocked())
    {
        DEBUG_PANIC("Couldn't lock texture source: %s", m_source->Describe().c_str());
        return;
    }
    TextureData& data = *lock.GetData();
    const TexturePixelFormat sourceFormat = data.m_info.format;

    const FormatMapping* mapping = GLES2TextureFormatList::GetInstance().FindBestFormat(sourceFormat);
    if (mapping == nullptr)
    {
        LogMissingFormat(*m_source, sourceFormat);
        return;
    }

    static_cast<TextureInfo&>(m_info) = data.m_info;
    m_info.format = mapping->format;
    m_info.mipmaps = 1;
    m_info.type = TextureInfo::TT_2D; // only layer 0 of level 0 is uploaded, as a flat texture
    m_info.SetHasAlpha(sourceFormat.HasChannel(TextureChannelType::Alpha));
    m_clipVertices = data.m_clipVertices;
    m_clipIndices = data.m_clipIndices;
    m_clipValue = data.m_clipValue;

    if (!HaveSameByteLayout(mapping->format, sourceFormat))
    {
        // The pixel-format converter joins here: convert the locked data to mapping->format, upload the
        // result and release it after the upload.
        DEBUG_LOG(
            "Texture: %s has no GL format of its own and this build has no pixel-format converter; it is "
            "not uploaded.",
            m_source->Describe().c_str());
        m_uploadRefused = true;
        return;
    }

    // Compressed rows upload through glCompressedTexImage2D with linear filters and no mip maps, once the
    // table holds them; every row here is uncompressed.
    u32 layerSize = 0;
    const u8* pixels = data.GetLayer(0, 0, layerSize);
    const u64 rowBytes = u64(m_info.width) * (mapping->format.GetBitsPerPixel() / 8);
    const u64 imageBytes = rowBytes * m_info.height;
    if (pixels == nullptr || layerSize < imageBytes)
    {
        DEBUG_LOG(
            "Texture: the pixels of %s hold %u bytes, fewer than the %u x %u image needs (%u); it is not "
            "uploaded.",
            m_source->Describe().c_str(), pixels != nullptr ? layerSize : 0u, u32(m_info.width),
            u32(m_info.height), u32(imageBytes));
        m_uploadRefused = true;
        return;
    }

    DisplayManager* display = DisplayManager::GetInstance();
    display->Lock();
    GLuint name = 0;
    glGenTextures(1, &name);
    m_glName = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(display->GetPlatformWrapS()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(display->GetPlatformWrapT()));
    glGetError();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(display->GetPlatformMagFilter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(display->GetPlatformMinFilter()));
    // Rows follow one another without padding, whatever their width.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(mapping->glFormat), m_info.width, m_info.height, 0,
                 mapping->glFormat, mapping->glType, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glGenerateMipmap(GL_TEXTURE_2D);
    glGetError();
    display->Unlock();
}
} // namespace Vellum

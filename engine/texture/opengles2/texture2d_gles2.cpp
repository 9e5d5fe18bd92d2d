// The OpenGL ES 2 flat texture: upload, binding and the GL object's lifetime.
#include "engine/texture/opengles2/texture2d_gles2.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/texture/compression/dxtdecoder.h"
#include "engine/texture/compression/etc1decoder.h"
#include "engine/texture/fileformats/texturelevelsize.h"
#include "engine/texture/opengles2/gles2textureformatlist.h"
#include "engine/texture/texturesourcelock.h"
#include "engine/texture/utils/texturecrop.h"
#include "engine/texture/utils/textureconverter.h"
#include "engine/texture/utils/texturelayerscaler.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <utility>

namespace Vellum
{
namespace
{
// The texture between Set and Unset, and the one drawing uses; written together.
Texture* g_CurrentlySetTexture = nullptr;
// Neither pointer owns its texture. The destructor of Texture2D_GLES2 clears them when they point
// at the dying object, so they do not dangle.
Texture* g_ActiveTexture = nullptr;

// The description of a set texture's pixels, for the report of a Set while another is still set.
AsciiString DescribeSetTexture(const Texture* texture)
{
    // A texture with a source is described by that source alone; one of another class, or without
    // a source, describes itself.
    const Texture2D_GLES2* flat = dynamic_cast<const Texture2D_GLES2*>(texture);
    if (flat != nullptr && flat->GetSource())
    {
        return flat->GetSource()->Describe();
    }
    return texture->Describe();
}

// The bytes a width x height level of a compressed format needs; 0 for a method with no known block layout.
u64 CompressedLevelBytes(const TexturePixelFormat& format, u32 width, u32 height)
{
    // Partial blocks count as whole ones: 5 x 5 pixels take 2 x 2 = 4 blocks. The widening to u64
    // comes before the multiplication so that the product cannot overflow 32 bits.
    const u64 blocks4x4 = u64((width + 3) / 4) * ((height + 3) / 4);
    switch (format.compression)
    {
    case u8(TextureCompression::DXT):
        return GetDxtLevelBytes(width, height, format.compressionSettings);
    case u8(TextureCompression::ETC):
        return GetEtc1LevelBytes(width, height);
    case u8(TextureCompression::PVR):
        // 2 bpp data comes in 8 x 4 blocks with at least 2 x 2 of them, 4 bpp in 4 x 4 blocks, likewise.
        return format.compressionSettings == 2 ? u64(std::max(width, 16u)) * std::max(height, 8u) * 2 / 8
                                               : u64(std::max(width, 8u)) * std::max(height, 8u) * 4 / 8;
    case 5: // ATC: 8 bytes a block without alpha, 16 with
        return blocks4x4 * (format.compressionSettings == 0 ? 8 : 16);
    default:
        return 0;
    }
}

// A converter result, released when it goes.
struct ConvertedData
{
    // Runs on each way out of UploadLocked, with null when nothing was converted. An instance must
    // not be copied, or both copies would release the same data.
    ~ConvertedData() { TextureConverter::ReleaseConverted(data); }
    TextureData* data = nullptr;
};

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

// The result is non-null even when the upload fails; HasUploadFailed tells the two cases apart.
SmartPtr<Texture2D> Texture2D_GLES2::Create(SmartPtr<TextureSource> source, u32 unused, u32 fitMode)
{
    if (!source)
    {
        return SmartPtr<Texture2D>();
    }
    Texture2D_GLES2* texture = new Texture2D_GLES2();
    // The smart pointer takes the object before Init runs, so it has an owner while it registers
    // for events and uploads.
    SmartPtr<Texture2D> result(texture);
    texture->Init(std::move(source), unused, fitMode);
    return result;
}

// m_uploadSource stays null, so Upload returns at once for such a texture and nothing can rebuild
// it after ReleaseGL has set the name to 0. With ownsName false, deleting the GL object is left to
// others.
SmartPtr<Texture2D> Texture2D_GLES2::CreateFromGLName(u32 glName, bool ownsName)
{
    Texture2D_GLES2* texture = new Texture2D_GLES2();
    texture->m_glName = glName;
    texture->m_ownsGLName = ownsName;
    return SmartPtr<Texture2D>(texture);
}

// Needs a non-null source, which Create has checked, since the calls below go through it.
void Texture2D_GLES2::Init(SmartPtr<TextureSource> source, u32 unused, u32 fitMode)
{
    (void)unused;
    m_ownsGLName = true;
    m_glName = 0;
    if (fitMode > 1)
    {
        // Has to come before the move below, which hands the source over to m_source.
        DEBUG_LOG("Texture2D_GLES2::Init> Unknown fit mode %u for %s; the picture is scaled.", fitMode,
                  source->Describe().c_str());
        fitMode = 1;
    }
    m_fitMode = fitMode;
    m_source = std::move(source);
    m_uploadSource = fitMode == 0 ? SmartPtr<TextureSource>(new TextureCrop(m_source, RM_NEXT_POW2))
                                  : SmartPtr<TextureSource>(new TextureLayerScaler(m_source, RM_NEXT_POW2));
    // The caller's source is listened to directly: the cropping source passes no change on.
    m_source->m_onRegionChanged.Add(this, &Texture2D_GLES2::OnSourceRegionChanged);
    m_source->m_onChanged.Add(this, &Texture2D_GLES2::OnSourceChanged);
    Upload();
}

Texture2D_GLES2::~Texture2D_GLES2()
{
    // A texture may be destroyed while still set; clearing both pointers keeps
    // GetCurrentlySetTexture and GetActiveTexture from returning a dead object.
    if (g_CurrentlySetTexture == this)
    {
        g_CurrentlySetTexture = nullptr;
    }
    if (g_ActiveTexture == this)
    {
        g_ActiveTexture = nullptr;
    }
    // Deletes an owned GL object, so the destructor needs the GL context just as an upload does.
    ReleaseGL();
    m_uploadSource = nullptr;
    if (m_source)
    {
        // The caller's source may outlive this texture: it must not call back into it.
        m_source->m_onRegionChanged.Remove(this, &Texture2D_GLES2::OnSourceRegionChanged);
        m_source->m_onChanged.Remove(this, &Texture2D_GLES2::OnSourceChanged);
        m_source = nullptr;
    }
}

// The sources and their event registrations are kept, which is what lets OnContextRestored build
// the texture again.
void Texture2D_GLES2::OnContextLost(DisplayManager* displayManager)
{
    (void)displayManager;
    ReleaseGL();
}

void Texture2D_GLES2::OnContextRestored(DisplayManager* displayManager)
{
    (void)displayManager;
    // Must precede Upload, which returns early while the flag is set. Upload also does nothing
    // while m_glName is nonzero, so the restore relies on OnContextLost having cleared the name.
    m_uploadFailed = false;
    Upload();
}

void Texture2D_GLES2::Set()
{
    DEBUG_ASSERT_MSG(g_CurrentlySetTexture == NULL, "Texture %s is still set",
                     DescribeSetTexture(g_CurrentlySetTexture).c_str());
    g_CurrentlySetTexture = this;
    g_ActiveTexture = this;
    // Covers a texture whose GL object was released since its last use. After a failed upload,
    // Upload returns at once, so repeated calls of Set cost no new attempt.
    if (m_glName == 0)
    {
        Upload();
    }
    if (m_glName != 0)
    {
        // Needed even though an upload binds the texture too: with an existing GL object no upload
        // runs, and another texture may have been bound since.
        glBindTexture(GL_TEXTURE_2D, m_glName);
    }
}

void Texture2D_GLES2::Unset(u32 unused)
{
    (void)unused;
    // Clears the record whichever texture it names; it is not compared with this one.
    g_CurrentlySetTexture = nullptr;
    g_ActiveTexture = nullptr;
}

u32 Texture2D_GLES2::GetNameHash() const
{
    return m_source ? m_source->GetNameHash() : 0;
}

AsciiString Texture2D_GLES2::GetFileName() const
{
    return m_source ? m_source->GetFileName() : AsciiString();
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

// Calling it twice is harmless, because the name is 0 after the first call. It leaves
// m_uploadFailed as it is, so releasing a failed texture does not by itself bring about a new
// attempt.
void Texture2D_GLES2::ReleaseGL()
{
    if (m_ownsGLName && m_glName != 0)
    {
        const GLuint name = m_glName;
        glDeleteTextures(1, &name);
    }
    m_glName = 0;
}

// Both steps before Upload are needed: it returns early for a nonzero name as well as for a set
// failure flag. The GL name may therefore differ after a reload, and callers should ask GetGLName
// again rather than keep the old one.
void Texture2D_GLES2::Reload()
{
    ReleaseGL();
    m_uploadFailed = false;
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

// Reached with m_glName at 0: UploadLocked either fails before it generates a name or deletes the
// name again.
void Texture2D_GLES2::FailUpload()
{
    DEBUG_LOG("Texture2D_GLES2::Upload> %s has no GL object until its source changes or the context is "
              "rebuilt.",
              Describe().c_str());
    m_uploadFailed = true;
}

void Texture2D_GLES2::Upload()
{
    if (!m_uploadSource || m_glName != 0 || m_uploadFailed)
    {
        return;
    }
    // Declared in this scope so that it lasts through UploadLocked, which reads the pixels
    // straight from the locked data.
    TextureSourceLock lock(m_uploadSource);
    if (!lock.IsLocked())
    {
        DEBUG_PANIC("Couldn't lock texture source: %s", m_source->Describe().c_str());
        FailUpload();
        return;
    }
    if (!UploadLocked(*lock.GetData()))
    {
        FailUpload();
    }
}

// Picks the table row, fills in the description, converts the pixels if necessary, checks their
// length and only then touches GL. Failures up to the length check leave no GL object to undo,
// though m_info may already describe the new data.
bool Texture2D_GLES2::UploadLocked(TextureData& data)
{
    const TexturePixelFormat sourceFormat = data.m_info.format;
    const FormatMapping* mapping = GLES2TextureFormatList::GetInstance().FindBestFormat(sourceFormat);
    if (mapping == nullptr)
    {
        LogMissingFormat(*m_source, sourceFormat);
        return false;
    }

    // The cast assigns just the TextureInfo part of m_info. The row's format and the single mip
    // level are written afterwards, as this copy would overwrite them.
    static_cast<TextureInfo&>(m_info) = data.m_info;
    m_info.format = mapping->format;
    m_info.mipmaps = 1;
    m_info.type = TextureInfo::TT_2D; // only layer 0 of level 0 is uploaded, as a flat texture
    // Taken from the source's format, not the row's: pixels without alpha that are converted to a
    // row with an alpha channel still count as having none.
    m_info.SetHasAlpha(sourceFormat.HasChannel(TextureChannelType::Alpha));
    m_clipVertices = data.m_clipVertices;
    m_clipIndices = data.m_clipIndices;
    m_clipValue = data.m_clipValue;

    // Data whose bytes already are the row's upload as they are; anything else goes through the converter.
    ConvertedData converted;
    TextureData* pixelsFrom = &data;
    const bool asItIs = Compare(mapping->format, sourceFormat) == 0 ||
                        (!sourceFormat.IsCompressed() && HaveSameByteLayout(mapping->format, sourceFormat));
    if (!asItIs)
    {
        DEBUG_LOG("Texture: Converting texture: %s", m_source->Describe().c_str());
        // The target is raw whenever this line is reached, since FindBestFormat returns a
        // compressed row only for an equal format, and that case uploads the data unconverted.
        converted.data = TextureConverter::Convert(&data, mapping->format);
        if (converted.data == nullptr)
        {
            DEBUG_PANIC("Failed to convert data! Need to figure out why we failed and possibly add an "
                        "exclusion in the 'FindBestFormat' function");
            return false;
        }
        pixelsFrom = converted.data;
    }

    const bool compressed = mapping->format.IsCompressed();
    u32 layerSize = 0;
    const u8* pixels = pixelsFrom->GetLayer(0, 0, layerSize);
    // Raw sizes are computed from the data that is really uploaded, because a conversion changes
    // the bytes per pixel.
    const u64 imageBytes = compressed ? CompressedLevelBytes(mapping->format, m_info.width, m_info.height)
                                      : GetRawLevelSize(pixelsFrom->m_info, 0);
    // GL gets a bare pointer and reads as many bytes as the size and format call for, so data that
    // is too short must be stopped here. Extra bytes after the image are accepted.
    if (pixels == nullptr || layerSize < imageBytes)
    {
        DEBUG_LOG(
            "Texture: the pixels of %s hold %u bytes, fewer than the %u x %u image needs (%u); it is not "
            "uploaded.",
            m_source->Describe().c_str(), pixels != nullptr ? layerSize : 0u, u32(m_info.width),
            u32(m_info.height), u32(imageBytes));
        return false;
    }

    DisplayManager* display = DisplayManager::GetInstance();
    // Taken after the last early return, so the one Unlock at the end is enough. A return added in
    // between would have to unlock first.
    display->Lock();
    GLuint name = 0;
    glGenTextures(1, &name);
    m_glName = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(display->GetPlatformWrapS()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(display->GetPlatformWrapT()));
    // Errors left by earlier calls must not count against this upload.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
    if (compressed)
    {
        // No mip maps are made for compressed rows, and GL's default minifying filter expects
        // them; without a plain filter the texture would be incomplete and could not be sampled
        // properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // Passes the computed size instead of layerSize, because GL rejects a size that does not
        // match the format and dimensions exactly.
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, mapping->glFormat, m_info.width, m_info.height, 0,
                               GLsizei(imageBytes), pixels);
    }
    else
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(display->GetPlatformMagFilter()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(display->GetPlatformMinFilter()));
        // Rows follow one another without padding, whatever their width.
        GLint previousAlignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
        // With three bytes a pixel, a row 3 pixels wide holds 9 bytes; at an alignment of 4, GL
        // would step 12 bytes to the next row and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // OpenGL ES 2 requires the internal format and the format to be equal, so one enum from
        // the row serves as both.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(mapping->glFormat), m_info.width, m_info.height, 0,
                     mapping->glFormat, mapping->glType, pixels);
        // The alignment is global GL state, so the earlier value is put back for other uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // One query is enough for the whole sequence, since GL keeps an error flag until it is read.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        char codes[48];
        std::snprintf(codes, sizeof(codes), "GL error 0x%04X", u32(error));
        char format[24];
        std::snprintf(format, sizeof(format), "0x%04X", mapping->glFormat);
        DEBUG_LOG("Texture: %s while uploading %s as GL format %s.", codes, m_source->Describe().c_str(), format);
        // Deletes the name directly instead of through ReleaseGL and zeroes m_glName, so a
        // half-built texture is never bound by Set.
        glDeleteTextures(1, &name);
        m_glName = 0;
    }
    display->Unlock();
    return error == GL_NO_ERROR;
}
} // namespace Vellum

// The GL context's list of compressed texture formats.
#include "engine/texture/opengles2/compressedformatlist.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <utility>

namespace Vellum
{
CompressedFormatList CompressedFormatList::FromDevice()
{
    // Starts at 0 so that a query which writes nothing leaves an empty list.
    GLint count = 0;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    // The clamp comes before the cast: a negative count turned into size_t would ask for an
    // enormous vector.
    std::vector<GLint> formats(size_t(std::max(count, 0)));
    if (!formats.empty())
    {
        glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
    }
    // The iterator pair converts each GLint to u32.
    return CompressedFormatList(std::vector<u32>(formats.begin(), formats.end()));
}

CompressedFormatList::CompressedFormatList(std::vector<u32> glFormats) : m_formats(std::move(glFormats)) {}

bool CompressedFormatList::Contains(u32 glFormat) const
{
    return std::find(m_formats.begin(), m_formats.end(), glFormat) != m_formats.end();
}
} // namespace Vellum

// The compressed texture formats the GL context lists (GL_COMPRESSED_TEXTURE_FORMATS), asked while the upload
// format table is built.
#pragma once

#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class CompressedFormatList
{
public:
    // The current context's list (an empty list when it reports none).
    static CompressedFormatList FromDevice();
    // A given list of GL enums, in place of a context's.
    explicit CompressedFormatList(std::vector<u32> glFormats);

    bool Contains(u32 glFormat) const;
    const std::vector<u32>& GetFormats() const { return m_formats; }

private:
    std::vector<u32> m_formats;
};
} // namespace Vellum

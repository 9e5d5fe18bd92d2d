// Open-file handles: registration with the owning file system.
#include "engine/file/ifile.h"

#include "engine/debug/debugreport.h"
#include "engine/file/ifilesystem.h"

#include <cstddef>

namespace Vellum
{
IFile::IFile(IFileSystem* parent) : m_parent(parent)
{
    DEBUG_ASSERT_MSG(parent != NULL, "Invalid IFileSystem parent passed to IFile constructor.");
    if (m_parent != nullptr)
    {
        m_parent->RegisterIFile(this);
    }
}

IFile::~IFile()
{
    if (m_parent != nullptr)
    {
        m_parent->DeregisterIFile(this);
    }
}

bool IFile::WriteScrambled(const void* src, u32 len)
{
    (void)src;
    (void)len;
    DEBUG_PANIC("Not implemented for this filesystem");
    return false;
}
} // namespace Vellum

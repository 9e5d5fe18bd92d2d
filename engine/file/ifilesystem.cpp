// File systems: the list of handles open on each.
#include "engine/file/ifilesystem.h"

#include "engine/debug/debugreport.h"
#include "engine/file/ifile.h"

#include <algorithm>
#include <cstddef>

namespace Vellum
{
IFileSystem::~IFileSystem()
{
    DEBUG_ASSERT_MSG(m_loadedFiles.size() == 0,
                     "Closing IFileSystem with files contained within it still open.");
    // Each handle's destructor tests m_parent, so nulling it here keeps a handle deleted later
    // from calling DeregisterIFile on a dead object. The handles themselves are not deleted; their
    // openers still own them.
    for (IFile* file : m_loadedFiles)
    {
        file->m_parent = nullptr;
    }
    m_loadedFiles.clear();
}

void IFileSystem::RegisterIFile(IFile* fp)
{
    DEBUG_ASSERT_MSG(fp != NULL, "Invalid IFile pointer passed to IFileSystem::RegisterIFile.");
    if (fp != nullptr)
    {
        m_loadedFiles.push_back(fp);
    }
}

void IFileSystem::DeregisterIFile(IFile* fp)
{
    DEBUG_ASSERT_MSG(fp != NULL, "Invalid IFile pointer passed to IFileSystem::DeregisterIFile.");
    const auto found = std::find(m_loadedFiles.begin(), m_loadedFiles.end(), fp);
    // A pointer that is not listed is ignored, and the order of the remaining handles is kept.
    if (fp != nullptr && found != m_loadedFiles.end())
    {
        m_loadedFiles.erase(found);
    }
}
} // namespace Vellum

// The runner's XML report: a stylesheet line, then the document of every test and its records.
#include "engine/unittest/unittestmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/hostfolders.h"
#include "engine/file/ifilesystem.h"
#include "engine/tinyxml/xmlfile.h"

#include <cstring>
#include <memory>
#include <string>

namespace Vellum
{
void UnitTestManager::WriteXml(const char* path)
{
    std::string folder;
    std::string fileName;
    if (path != nullptr && path[0] != 0)
    {
        // The last separator splits the path; the name keeps it ("/tmp/r.xml" is "/tmp" and "/r.xml").
        const std::string whole(path);
        const size_t separator = whole.find_last_of("/\\");
        if (separator == std::string::npos)
        {
            fileName = whole;
        }
        else
        {
            folder = whole.substr(0, separator);
            fileName = whole.substr(separator);
        }
    }
    else
    {
        folder = HostFolders::GetWorkingFolder();
        fileName = kDefaultReportName;
    }
    // A file system of its own for this one write, never mounted. Rooted at the folder, the name goes in
    // without its leading separator; without a folder the name is used as it stands ("/r.xml" stays
    // absolute).
    const std::unique_ptr<IFileSystem> fileSystem(CreateHostFileSystem(folder.c_str(), false));
    const char* nameInFolder = fileName.c_str();
    if (!folder.empty())
    {
        while (*nameInFolder == '/' || *nameInFolder == '\\')
        {
            ++nameInFolder;
        }
    }
    // The user reads the host path the report goes to ('/' throughout); a name the file system refuses is
    // shown as given, and the open below reports it.
    std::string hostPath;
    DebugPrintf("Writing Unit Test Xml Log to: %s",
                BuildHostFilePath(folder.c_str(), nameInFolder, hostPath) ? hostPath.c_str() : fileName.c_str());
    DebugPrint("\n");
    File file(nameInFolder, File::WRITE | File::CREATE | File::TRUNCATE);
    if (!file.Open(fileSystem.get()))
    {
        return;
    }
    std::string stylesheet = "<?xml-stylesheet type=\"text/xsl\" href=\"file://";
    stylesheet += kStylesheetHost;
    stylesheet += kStylesheetPath;
    stylesheet += "\"?>\n";
    file.Write(stylesheet.c_str(), u32(stylesheet.size()));
    XmlSaveFile(*m_document, &file);
    file.Close();
}
} // namespace Vellum

// Shared pieces of the social layer's tests: the log lines a capture heard, and a folder of settings files
// readable through the file layer by their absolute paths.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <string>
#include <vector>

namespace VellumTest
{
// The messages of the capture's log reports, in order.
inline std::vector<std::string> LogLines(const ReportCapture& capture)
{
    std::vector<std::string> lines;
    for (const CapturedReport& report : capture.Reports())
    {
        if (report.kind == Vellum::ReportKind::Log)
        {
            lines.push_back(report.message);
        }
    }
    return lines;
}

// A scratch folder whose files the engine reads and writes by absolute path while the object lives.
class SocialFiles
{
public:
    SocialFiles()
    {
        m_mount = Vellum::CreateHostFileSystem(nullptr, false);
        Vellum::FileSystemManager::GetInstance()->Mount(m_mount, 0x50C1F11Eu, 1000);
    }
    ~SocialFiles() { Vellum::FileSystemManager::GetInstance()->Unmount(m_mount); }
    SocialFiles(const SocialFiles&) = delete;
    SocialFiles& operator=(const SocialFiles&) = delete;

    // Writes the text under name and answers its absolute path.
    std::string Put(const std::string& name, const std::string& text) const
    {
        m_folder.Put(name, text);
        return m_folder.Path(name);
    }
    std::string Path(const std::string& name) const { return m_folder.Path(name); }
    std::string Get(const std::string& name) const { return m_folder.Get(name); }

private:
    TempFolder m_folder;
    Vellum::IFileSystem* m_mount = nullptr; // owned by the file system manager while mounted
};
} // namespace VellumTest

// The settings folder's writer thread.
#include "engine/display/linux/settingsfilewriter.h"

#include "engine/file/file.h"
#include "engine/file/ifile.h"
#include "engine/file/linux/hostfilesystem.h"

#include <algorithm>

namespace Vellum
{
// Takes file texts from one owning thread and writes them to disk on a second one. Post queues a
// name and text under m_lock and signals m_wake; Run takes entries from the front, writes each
// with the lock released, and signals m_idle when none is left, which is what Flush waits for.
// Stop sets m_stopping and joins, and Run returns only on an empty queue, so queued files are
// handled before the thread ends.
SettingsFileWriter::~SettingsFileWriter()
{
    Stop();
}

void SettingsFileWriter::SetFolder(const std::string& folder)
{
    // Run reads m_folder only when it takes an entry, so the queue has to drain before the folder
    // changes. Flush locks m_lock itself and must come before the guard.
    Flush();
    std::lock_guard<std::mutex> guard(m_lock);
    m_folder = folder;
}

void SettingsFileWriter::Post(const char* name, const char* text, u32 length)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_folder.empty() || name == nullptr)
        {
            return;
        }
        const auto same =
            std::find_if(m_pending.begin(), m_pending.end(),
                         [&](const std::pair<std::string, std::string>& file) { return file.first == name; });
        if (same != m_pending.end())
        {
            same->second.assign(text, length);
        }
        else
        {
            m_pending.emplace_back(name, std::string(text, length));
        }
    }
    if (!m_thread.joinable())
    {
        m_stopping = false;
        m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void SettingsFileWriter::Flush()
{
    std::unique_lock<std::mutex> guard(m_lock);
    // An empty queue is not enough: the last entry leaves m_pending before its file is written,
    // and m_writing covers that gap.
    m_idle.wait(guard, [this] { return !m_thread.joinable() || (m_pending.empty() && !m_writing); });
}

void SettingsFileWriter::Stop()
{
    if (!m_thread.joinable())
    {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    std::lock_guard<std::mutex> guard(m_lock);
    m_stopping = false;
}

void SettingsFileWriter::Run()
{
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;)
    {
        m_wake.wait(guard, [this] { return m_stopping || !m_pending.empty(); });
        if (m_pending.empty())
        {
            // Stopping, with everything written.
            m_idle.notify_all();
            return;
        }
        std::pair<std::string, std::string> file = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        // Copied because the lock is released during the disk work, so that Post can go on
        // queueing meanwhile.
        const std::string folder = m_folder;
        m_writing = true;
        guard.unlock();
        FileSystem_Direct settings;
        settings.SetRoot(folder.c_str(), false);
        if (IFile* out = settings.OpenFile(file.first.c_str(), File::WRITE | File::CREATE | File::TRUNCATE))
        {
            out->Write(file.second.data(), u32(file.second.size()));
            out->Close();
            delete out;
            m_writes.fetch_add(1, std::memory_order_relaxed);
        }
        guard.lock();
        m_writing = false;
        if (m_pending.empty())
        {
            m_idle.notify_all();
        }
    }
}
} // namespace Vellum

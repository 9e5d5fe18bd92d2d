// Writes the small files of a settings folder (the window's place and scale) on a thread of its own: each is
// an atomic replacement with its flushes to disk, which no frame should wait for.
#pragma once

#include "engine/types/basictypes.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Vellum
{
// Posting, Flush, SetFolder and Stop are for one owning thread; the writes run on the writer's thread,
// started at the first post.
class SettingsFileWriter
{
public:
    SettingsFileWriter() = default;
    // Writes what is posted, then ends the thread.
    ~SettingsFileWriter();
    SettingsFileWriter(const SettingsFileWriter&) = delete;
    SettingsFileWriter& operator=(const SettingsFileWriter&) = delete;

    // The host folder the files go to (created, mode 0700, when first written); empty: posts are dropped.
    // What was posted for the previous folder is written there first.
    void SetFolder(const std::string& folder);
    // text becomes the whole of the file name, soon; a text posted earlier for the same name and not yet
    // written is replaced, so only the last one reaches the disk.
    void Post(const char* name, const char* text, u32 length);
    // Returns once everything posted has been written.
    void Flush();
    // Flush, then ends the thread (a later post starts it again).
    void Stop();
    // Files written since the start (one atomic replacement each).
    u32 GetWrites() const { return m_writes.load(std::memory_order_relaxed); }

private:
    void Run();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    // Under m_lock: the files to write (name, text), in posting order; whether the thread is writing; stop.
    std::vector<std::pair<std::string, std::string>> m_pending;
    std::string m_folder;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread; // owning thread only
    std::atomic<u32> m_writes{0};
};
} // namespace Vellum

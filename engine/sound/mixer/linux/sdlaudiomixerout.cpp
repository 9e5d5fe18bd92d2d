// The SDL2 audio output: device set-up, the render thread filling the ring and the device callback
// draining it.
#include "engine/sound/mixer/linux/sdlaudiomixerout.h"

#include "engine/debug/debugreport.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace Vellum::Audio
{
namespace
{
// Frames per device callback: about 23 ms at 44,100 Hz, well inside one block.
constexpr Uint16 kDeviceFrames = 1024;
constexpr u32 kBytesPerFrame = 4; // 2 channels x 16 bits
} // namespace

SdlAudioMixerOut::SdlAudioMixerOut() : AudioMixerOut(true) {}

SdlAudioMixerOut::~SdlAudioMixerOut()
{
    Shutdown();
}

bool SdlAudioMixerOut::Init(u32 rate)
{
    if (m_device != 0)
    {
        return true;
    }
    if (rate == 0)
    {
        DEBUG_LOG("SdlAudioMixerOut::Init> Error: a rate of 0 frames per second");
        return false;
    }
    if (!m_audioSubsystem)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            DEBUG_WARNING(
                "SdlAudioMixerOut::Init> Failed call: SDL_InitSubSystem(SDL_INIT_AUDIO)\n    SDL error: %s",
                SDL_GetError());
            return false;
        }
        m_audioSubsystem = true;
    }
    SDL_AudioSpec desired{};
    desired.freq = int(rate);
    desired.format = AUDIO_S16SYS;
    desired.channels = 2;
    desired.samples = kDeviceFrames;
    desired.callback = &SdlAudioMixerOut::AudioCallback;
    desired.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device plays, so the mixer always renders this format.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, 0);
    if (m_device == 0)
    {
        DEBUG_WARNING(
            "SdlAudioMixerOut::Init> Failed call: SDL_OpenAudioDevice(NULL, 0, &desired, &obtained, 0)\n"
            "    SDL error: %s",
            SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_audioSubsystem = false;
        return false;
    }

    // SDL opens a device paused, so the callback cannot run until Start below, and the ring is set
    // up here without m_ringMutex.
    SetStereoLayout();
    // A thirtieth of a second: 44100 / 30 = 1470 frames. Rates below 30 would divide to 0, and the
    // minimum of 1 keeps a block from being empty.
    m_blockFrames = std::max<u32>(rate / 30, 1);
    for (Block& block : m_blocks)
    {
        block.samples.assign(size_t(m_blockFrames) * 2, 0);
        block.state = BlockState::Free;
    }
    m_queueHead = 0;
    m_queueCount = 0;
    m_readOffset = 0;
    m_stopping = false;

    // The first blocks are rendered here, before the device starts, so they cannot overlap the render thread.
    while (FillOneBlock())
    {
    }
    m_thread = new RenderThread(*this);
    m_thread->Start("SdlAudioMixer", ThreadPriorityHighest);
    Start();
    return true;
}

// The order matters: the render thread reads m_device in SubmitBlock, so it is joined before the
// device is closed and the id cleared. Each step tests its own member, so a second call, or one
// after a failed Init, does nothing.
void SdlAudioMixerOut::Shutdown()
{
    if (m_device != 0)
    {
        SDL_PauseAudioDevice(m_device, 1);
    }
    if (m_thread != nullptr)
    {
        {
            std::lock_guard<std::mutex> guard(m_ringMutex);
            // Set under the mutex that the waits test it under, so the change cannot slip in
            // between a waiter's test and its sleep; the notification would then be missed and
            // Join could hang.
            m_stopping = true;
        }
        m_thread->RequestStop();
        m_ringChanged.notify_all();
        m_thread->Join();
        delete m_thread;
        m_thread = nullptr;
    }
    if (m_device != 0)
    {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_audioSubsystem)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_audioSubsystem = false;
    }
}

void SdlAudioMixerOut::Stop()
{
    if (m_device != 0)
    {
        SDL_PauseAudioDevice(m_device, 1);
    }
}

void SdlAudioMixerOut::Start()
{
    if (m_device != 0)
    {
        SDL_PauseAudioDevice(m_device, 0);
    }
}

bool SdlAudioMixerOut::SubmitBlock(u32 slot)
{
    // A device that was lost (unplugged) no longer drains: its blocks would stay queued for good.
    if (SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED)
    {
        return false;
    }
    std::lock_guard<std::mutex> guard(m_ringMutex);
    // Accepts a slot only in the Rendering state that FillOneBlock gave it, so a block cannot be
    // queued twice.
    if (slot >= kRingBlocks || m_blocks[slot].state != BlockState::Rendering || m_queueCount >= kRingBlocks)
    {
        return false;
    }
    m_blocks[slot].state = BlockState::Queued;
    // The tail wraps round the array: with the head at 2 and one block queued, the next goes to (2
    // + 1) % 3 = 0.
    m_queue[(m_queueHead + m_queueCount) % kRingBlocks] = slot;
    ++m_queueCount;
    return true;
}

// Claims a free slot under the mutex, then renders with the mutex released, so the callback can go
// on draining queued blocks during a long mix. The Rendering state keeps the slot reserved
// meanwhile. A refused block also returns true: false means only that no slot was free or the
// output is stopping.
bool SdlAudioMixerOut::FillOneBlock()
{
    u32 slot = kRingBlocks;
    {
        std::lock_guard<std::mutex> guard(m_ringMutex);
        for (u32 i = 0; i < kRingBlocks; ++i)
        {
            if (m_blocks[i].state == BlockState::Free)
            {
                slot = i;
                break;
            }
        }
        if (slot == kRingBlocks || m_stopping)
        {
            return false;
        }
        m_blocks[slot].state = BlockState::Rendering;
    }
    RenderBlock(m_blocks[slot].samples.data(), m_blockFrames);
    m_blocksRendered.fetch_add(1, std::memory_order_relaxed);
    if (SubmitBlock(slot))
    {
        return true;
    }
    // The block goes back to the ring instead of staying lost, and the next one is tried after a block's
    // time, so a device that comes back is fed again without the render thread spinning meanwhile.
    const u64 failures = m_submitFailures.fetch_add(1, std::memory_order_relaxed) + 1;
    // Logs the first failure and then each 300th; with the 33 ms wait below that is about one line
    // in ten seconds.
    if (failures == 1 || failures % 300 == 0)
    {
        DEBUG_WARNING("SdlAudioMixerOut::FillOneBlock> Failed call: submitting block %u to the device "
                      "(%llu failures); the block is dropped",
                      slot, (unsigned long long)failures);
    }
    std::unique_lock<std::mutex> lock(m_ringMutex);
    m_blocks[slot].state = BlockState::Free;
    if (!m_stopping)
    {
        m_ringChanged.wait_for(lock, std::chrono::milliseconds(1000 / 30), [this] { return m_stopping; });
    }
    return true;
}

void SdlAudioMixerOut::RenderLoop()
{
    for (;;)
    {
        if (FillOneBlock())
        {
            continue;
        }
        std::unique_lock<std::mutex> lock(m_ringMutex);
        // The predicate is tested under the mutex before sleeping, so a block that Drain freed
        // since FillOneBlock gave up is noticed even though its notification has passed.
        m_ringChanged.wait(lock,
                           [this]
                           {
                               return m_stopping || std::any_of(std::begin(m_blocks), std::end(m_blocks),
                                                                [](const Block& block)
                                                                { return block.state == BlockState::Free; });
                           });
        if (m_stopping)
        {
            return;
        }
    }
}

// A request and a block need not be the same size, so m_readOffset carries over between calls. At
// 1,470 frames a block is 5,880 bytes: a first request of 4,096 takes part of it, the next takes
// the remaining 1,784 and then 2,312 from the following block.
void SdlAudioMixerOut::Drain(u8* stream, int length)
{
    const size_t blockBytes = size_t(m_blockFrames) * kBytesPerFrame;
    size_t remaining = length > 0 ? size_t(length) : 0;
    bool freed = false;
    {
        std::lock_guard<std::mutex> guard(m_ringMutex);
        while (remaining > 0 && m_queueCount > 0)
        {
            Block& block = m_blocks[m_queue[m_queueHead]];
            const size_t bytes = std::min(remaining, blockBytes - m_readOffset);
            std::memcpy(stream, reinterpret_cast<const u8*>(block.samples.data()) + m_readOffset, bytes);
            stream += bytes;
            remaining -= bytes;
            m_readOffset += bytes;
            if (m_readOffset == blockBytes)
            {
                block.state = BlockState::Free;
                m_queueHead = (m_queueHead + 1) % kRingBlocks;
                --m_queueCount;
                m_readOffset = 0;
                freed = true;
            }
        }
    }
    if (remaining > 0)
    {
        // The ring ran dry (the render thread fell behind): silence rather than stale samples.
        std::memset(stream, 0, remaining);
    }
    if (freed)
    {
        m_ringChanged.notify_all();
    }
}

void SdlAudioMixerOut::AudioCallback(void* user, u8* stream, int length)
{
    static_cast<SdlAudioMixerOut*>(user)->Drain(stream, length);
}

SmartPtr<AudioMixerOut> CreatePlatformAudioMixerOut()
{
    static std::mutex s_mutex;
    static WeakPtr<SdlAudioMixerOut> s_live;
    // Held through Init, so a second caller waits and then receives the same output instead of
    // opening another device. s_live is weak and does not keep the output alive; once its last
    // owner lets go, the next call makes a new one.
    std::lock_guard<std::mutex> guard(s_mutex);
    if (SmartPtr<SdlAudioMixerOut> live = s_live.Lock())
    {
        return SmartPtr<AudioMixerOut>(live);
    }
    SmartPtr<SdlAudioMixerOut> output(new SdlAudioMixerOut());
    // The result is not tested: an output whose device failed to open is returned and shared like
    // an open one.
    output->Init(44100);
    s_live = output;
    return SmartPtr<AudioMixerOut>(output);
}
} // namespace Vellum::Audio

// The output on Linux: SDL2's audio device at 16-bit stereo. A render thread of the output's own mixes the
// whole graph in blocks of a thirtieth of a second into a small ring of blocks, and SDL's callback drains
// the ring into the device. Every mixer-thread step of this output, its sub-mixers and their voices runs on
// the render thread (and on the caller's thread inside Init, before the device starts).
#pragma once

#include "engine/sound/mixer/audiomixerout.h"
#include "engine/threading/linux/posixthread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace Vellum::Audio
{
// Held through SmartPtr. A class that overrides SubmitBlock must call Shutdown in its own destructor, so
// that the render thread is gone before the override is.
class SdlAudioMixerOut : public AudioMixerOut
{
public:
    // Blocks in the ring: with 1,470-frame blocks about 100 ms of sound is rendered ahead of the device.
    static constexpr u32 kRingBlocks = 3;

    SdlAudioMixerOut();
    ~SdlAudioMixerOut() override;

    // Opens the default audio device at rate frames per second (2 channels, signed 16-bit), renders the
    // first blocks on the calling thread, starts the render thread and the device. When no device can be
    // opened it logs the failed call with SDL's error and returns false; the output still takes voices, and
    // nothing is mixed or heard. A second call after success returns true and changes nothing.
    bool Init(u32 rate);
    // Stops the render thread and closes the device; the output is silent afterwards. Also done by the
    // destructor.
    void Shutdown();
    bool IsOpen() const { return m_device != 0; }

    // Halts the device at once (the callback is not called again until Start): no block is consumed, so the
    // render thread stops once the ring is full and the voices keep their places.
    void Stop() override;
    void Start() override;

    // Blocks rendered since Init (including the first ones), and submits the device refused.
    u64 GetBlocksRendered() const { return m_blocksRendered.load(std::memory_order_relaxed); }
    u64 GetSubmitFailures() const { return m_submitFailures.load(std::memory_order_relaxed); }
    u32 GetBlockFrames() const { return m_blockFrames; }

protected:
    // Hands the rendered block in slot to the device (render thread, or Init's thread). False when the device
    // cannot take it (it was lost); the caller then frees the block and carries on, so the sound resumes
    // once the device plays again.
    virtual bool SubmitBlock(u32 slot);

private:
    class RenderThread : public PosixThread
    {
    public:
        explicit RenderThread(SdlAudioMixerOut& owner) : m_owner(owner) {}

    protected:
        void Run() override { m_owner.RenderLoop(); }

    private:
        SdlAudioMixerOut& m_owner;
    };

    enum class BlockState
    {
        Free,      // may be rendered into
        Rendering, // the render step owns it
        Queued,    // waits for (or is being read by) the device
    };
    struct Block
    {
        std::vector<s16> samples; // block frames x 2, interleaved
        BlockState state = BlockState::Free;
    };

    void RenderLoop();
    // Renders one free block and submits it; false when no block was free.
    bool FillOneBlock();
    // The device callback's work: copies bytes of queued blocks, frees the ones fully read, and fills
    // silence when the ring runs dry.
    void Drain(u8* stream, int length);
    static void AudioCallback(void* user, u8* stream, int length);

    u32 m_device = 0; // SDL's device id; 0 when not open
    bool m_audioSubsystem = false;
    u32 m_blockFrames = 0;
    RenderThread* m_thread = nullptr;
    std::mutex m_ringMutex; // guards the block states, the queue and the read offset
    std::condition_variable m_ringChanged;
    Block m_blocks[kRingBlocks];
    u32 m_queue[kRingBlocks] = {}; // queued slots in play order
    u32 m_queueHead = 0;
    u32 m_queueCount = 0;
    size_t m_readOffset = 0; // bytes of the head block already handed to the device
    bool m_stopping = false; // under m_ringMutex
    std::atomic<u64> m_blocksRendered{0};
    std::atomic<u64> m_submitFailures{0};
};
} // namespace Vellum::Audio

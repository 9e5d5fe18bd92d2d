// The software mixer against SDL2_mixer: 32 looping voices (16 mono, 16 stereo) mixed to 16-bit stereo at
// 44,100 Hz for 60 seconds of audio.
//
// Engine: the voices play with volume ramps (each voice fades between two levels every second) through two
// levels of sub-mixers (the output's master mixer, and two group mixers of 16 voices each played at 0.8),
// rendered offline through the null output in blocks of 1,470 frames; its figures are CPU time per output
// frame and the real-time factor, and the allocations made once steady (must be 0).
// Peer: SDL2_mixer with the same 32 sounds (the mono ones as stereo chunks, SDL_mixer's device format) on
// 32 channels at the same fixed levels (it has no per-frame ramps), run as fast as it can on SDL's disk
// driver writing to /dev/null (SDL_DISKAUDIODELAY=0); its figure is the whole process's CPU time per mixed
// frame, counted by a post-mix hook.
//
//   bench_mixer                              both, then the side-by-side summary
//   bench_mixer --benchmark_filter=Engine    the engine alone (no paired run)
#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "bench/threadcpu.h"
#include "engine/sound/isounddatasource.h"
#include "engine/sound/mixer/audiomixer.h"
#include "engine/sound/mixer/nullaudiomixerout.h"
#include "engine/sound/pcmvoicesource.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Every allocation of the program is counted, so the engine's steady blocks can be checked for none. The
// operators stay out of line: inlined, the compiler would pair a new-expression with the free inside them.
namespace
{
std::atomic<unsigned long long> g_allocations{0};
}

__attribute__((noinline)) void* operator new(size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size))
    {
        return block;
    }
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](size_t size)
{
    return operator new(size);
}
__attribute__((noinline)) void operator delete(void* block) noexcept
{
    std::free(block);
}
__attribute__((noinline)) void operator delete[](void* block) noexcept
{
    std::free(block);
}
__attribute__((noinline)) void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}
__attribute__((noinline)) void operator delete[](void* block, size_t) noexcept
{
    std::free(block);
}

namespace
{
using namespace Vellum;
using namespace Vellum::Audio;

constexpr int kVoices = 32;
constexpr u32 kSeconds = 60;
constexpr u32 kFrames = kSeconds * 44100;
constexpr u32 kBlock = 1470;

// One synthesised sound: a tone with a little noise, 0.5 to 2 seconds long, looping from its start.
struct Sound
{
    u32 channels;
    std::vector<s16> samples; // interleaved
};

const std::vector<Sound>& Sounds()
{
    static const std::vector<Sound> sounds = []
    {
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
        std::vector<Sound> made;
        for (int i = 0; i < kVoices; ++i)
        {
            Sound sound;
            sound.channels = (i % 2) == 0 ? 1 : 2;
            const u32 frames = 22050 + u32(i) * 2067;
            const float pitch = 110.0f * float(i + 1) / 44100.0f;
            sound.samples.resize(size_t(frames) * sound.channels);
            for (u32 f = 0; f < frames; ++f)
            {
                for (u32 c = 0; c < sound.channels; ++c)
                {
                    const float value = std::sin(6.2831853f * pitch * float(f) * float(c + 1)) * 3000.0f +
                                        noise(random) * 500.0f;
                    sound.samples[size_t(f) * sound.channels + c] = s16(value);
                }
            }
            made.push_back(std::move(sound));
        }
        return made;
    }();
    return sounds;
}

// A decoded sound held in memory, lent in place.
class BenchSoundCache : public ISoundDataSourceCache
{
public:
    explicit BenchSoundCache(const Sound& sound) : m_sound(sound) {}
    u32 SampleRate() override { return 44100; }
    u32 ChannelCount() override { return m_sound.channels; }
    u32 LoopStart() override { return 0; }
    u32 FrameCount() override { return u32(m_sound.samples.size() / m_sound.channels); }
    void Read(s16*, u32, u32) override {}
    void Reserve(u32) override {}
    const s16* GetFrames(u32 start, u32) override
    {
        return m_sound.samples.data() + size_t(std::min(start, FrameCount())) * m_sound.channels;
    }
    void ReleaseFrames(const s16*) override {}

private:
    const Sound& m_sound;
};

float Level(int voice)
{
    return 0.3f + 0.6f * float(voice % 8) / 7.0f;
}

// The engine's side: the output's master mixer over two group mixers of 16 voices each, set up once and
// rendered some seconds at a time, the fades going on from where the last call left them.
class EngineMix
{
public:
    EngineMix() : m_out(new NullAudioMixerOut())
    {
        SmartPtr<AudioMixer> groups[2] = {SmartPtr<AudioMixer>(new AudioMixer()),
                                          SmartPtr<AudioMixer>(new AudioMixer())};
        for (const SmartPtr<AudioMixer>& group : groups)
        {
            SmartPtr<Voice> groupVoice =
                m_out->GetMasterMixer()->CreateVoice(SmartPtr<IVoiceSource>(group.Get()));
            groupVoice->SetVolume(0.8f);
        }
        for (int i = 0; i < kVoices; ++i)
        {
            SmartPtr<ISoundDataSourceCache> data(new BenchSoundCache(Sounds()[size_t(i)]));
            m_voices.push_back(groups[i % 2]->CreateVoice(SmartPtr<IVoiceSource>(new PcmVoiceSource(data))));
            m_voices.back()->SetVolume(Level(i));
        }
        // One second to settle: every buffer and queue reaches its steady size.
        Render(1);
    }

    void Render(u32 seconds)
    {
        for (u32 frames = 0; frames < seconds * 44100; frames += kBlock, ++m_block)
        {
            if (m_block % 30 == 0)
            {
                // Each voice fades over half a second between its level and a quieter one.
                const bool down = (m_block / 30) % 2 == 0;
                for (int i = 0; i < kVoices; ++i)
                {
                    const float high = Level(i);
                    m_voices[size_t(i)]->SetVolume(down ? high : high * 0.5f, down ? high * 0.5f : high,
                                                   0.5f);
                }
            }
            benchmark::DoNotOptimize(m_out->Render(kBlock));
        }
    }

private:
    SmartPtr<NullAudioMixerOut> m_out;
    std::vector<SmartPtr<Voice>> m_voices;
    u32 m_block = 0;
};

void BM_Mixer_Engine(benchmark::State& state)
{
    EngineMix mix;
    unsigned long long steadyAllocations = 0;
    for (auto _ : state)
    {
        const unsigned long long before = g_allocations.load();
        mix.Render(kSeconds);
        steadyAllocations += g_allocations.load() - before;
    }
    state.counters["allocations"] = double(steadyAllocations);
    state.counters["frames"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    if (steadyAllocations != 0)
    {
        state.SkipWithError("the mixer allocated once steady");
    }
}

std::atomic<unsigned long long> g_peerFrames{0};

void CountMixedFrames(void*, Uint8*, int length)
{
    g_peerFrames.fetch_add(unsigned(length) / 4, std::memory_order_relaxed);
}

// SDL2_mixer's side on SDL's disk driver. Between runs the audio device stays locked, so its thread waits
// instead of mixing while the engine is measured.
class PeerMix
{
public:
    PeerMix()
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
        {
            m_error = SDL_GetError();
            return;
        }
        m_open = true;
        // SDL_mixer keeps its device's id to itself: it is the one device SDL reports open.
        for (SDL_AudioDeviceID id = 1; id <= 16 && m_device == 0; ++id)
        {
            m_device = SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED ? id : 0;
        }
        if (m_device == 0)
        {
            m_error = "SDL_mixer's audio device was not found";
            return;
        }
        Mix_AllocateChannels(kVoices);
        for (const Sound& sound : Sounds())
        {
            std::vector<s16> samples;
            const size_t frames = sound.samples.size() / sound.channels;
            samples.reserve(frames * 2);
            for (size_t f = 0; f < frames; ++f)
            {
                samples.push_back(sound.samples[f * sound.channels]);
                samples.push_back(sound.samples[f * sound.channels + sound.channels - 1]);
            }
            m_stereo.push_back(std::move(samples));
            m_chunks.push_back(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(m_stereo.back().data()),
                                                 Uint32(m_stereo.back().size() * sizeof(s16))));
        }
        SDL_LockAudioDevice(m_device);
        Mix_SetPostMix(&CountMixedFrames, nullptr);
        for (int i = 0; i < kVoices; ++i)
        {
            Mix_Volume(i, int(Level(i) * 0.8f * MIX_MAX_VOLUME));
            Mix_PlayChannel(i, m_chunks[size_t(i)], -1);
        }
    }
    ~PeerMix()
    {
        if (!m_open)
        {
            return;
        }
        if (m_device != 0)
        {
            SDL_UnlockAudioDevice(m_device);
        }
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        for (Mix_Chunk* chunk : m_chunks)
        {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        SDL_Quit();
    }
    PeerMix(const PeerMix&) = delete;
    PeerMix& operator=(const PeerMix&) = delete;

    // Empty when the device opened.
    const char* GetError() const { return m_error; }

    // Lets the audio thread mix at least frames frames and returns how many it mixed.
    unsigned long long Mix(u32 frames)
    {
        const unsigned long long start = g_peerFrames.load();
        SDL_UnlockAudioDevice(m_device);
        while (g_peerFrames.load() < start + frames)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        SDL_LockAudioDevice(m_device);
        return g_peerFrames.load() - start;
    }

private:
    std::vector<std::vector<s16>> m_stereo;
    std::vector<Mix_Chunk*> m_chunks;
    const char* m_error = "";
    SDL_AudioDeviceID m_device = 0;
    bool m_open = false;
};

void BM_Mixer_SdlMixer(benchmark::State& state)
{
    PeerMix mix;
    if (*mix.GetError() != 0)
    {
        state.SkipWithError(mix.GetError());
        return;
    }
    for (auto _ : state)
    {
        mix.Mix(kFrames);
    }
    state.counters["frames"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_Mixer_Engine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Mixer_SdlMixer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Median and spread of a run's figures.
void PrintFigures(const char* name, const std::vector<double>& figures)
{
    std::printf("  %-10s %6.1f ns/frame  [%.1f .. %.1f]\n", name, Median(figures),
                *std::min_element(figures.begin(), figures.end()),
                *std::max_element(figures.begin(), figures.end()));
}

// Both mixers alternated, 60 s of audio each per round, so that both see the same machine load; process CPU
// per mixed frame.
void PairedRun()
{
    const int rounds = BenchSmokeOr(7, 1);
    EngineMix engine;
    PeerMix peer;
    if (*peer.GetError() != 0)
    {
        std::printf("paired run: SDL2_mixer did not open (%s)\n", peer.GetError());
        return;
    }
    std::vector<double> mine;
    std::vector<double> theirs;
    for (int round = 0; round < rounds; ++round)
    {
        double start = ProcessCpuMilliseconds();
        engine.Render(kSeconds);
        mine.push_back((ProcessCpuMilliseconds() - start) * 1e6 / kFrames);
        start = ProcessCpuMilliseconds();
        const unsigned long long frames = peer.Mix(kFrames);
        theirs.push_back((ProcessCpuMilliseconds() - start) * 1e6 / double(frames));
    }
    std::printf("paired, %d rounds of 60 s of audio alternating, median process CPU [min .. max]:\n", rounds);
    PrintFigures("engine", mine);
    PrintFigures("SDL2_mixer", theirs);
    std::printf("  ratio engine/SDL2_mixer %.2f\n", Median(mine) / Median(theirs));
}

void PrintSummary(const CpuTimeReporter& reporter)
{
    const auto& times = reporter.GetTimes();
    // The run's name carries the minimum time only in some Google Benchmark versions: match by the prefix.
    const auto named = [&times](const std::string& prefix)
    {
        const auto found = times.lower_bound(prefix);
        return found != times.end() && found->first.compare(0, prefix.size(), prefix) == 0 ? found
                                                                                           : times.end();
    };
    const auto engine = named("BM_Mixer_Engine/");
    const auto peer = named("BM_Mixer_SdlMixer/");
    if (engine == times.end() || peer == times.end())
    {
        for (const auto& [name, ms] : times)
        {
            std::printf("%s: %.3f ms CPU per 60 s of audio\n", name.c_str(), ms);
        }
    }
    else
    {
        const double audioMs = kSeconds * 1000.0;
        std::printf(
            "32 voices, 60 s of audio: engine %.1f ns/frame (%.0fx real time), SDL2_mixer %.1f ns/frame "
            "(%.0fx real time), ratio engine/SDL2_mixer %.2f\n",
            engine->second * 1e6 / kFrames, audioMs / engine->second, peer->second * 1e6 / kFrames,
            audioMs / peer->second, engine->second / peer->second);
        PairedRun();
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Two seconds of mixing a side, unless the command line (or CI's short run) says otherwise.
    std::vector<char*> args(argv, argv + argc);
    static char twoSeconds[] = "--benchmark_min_time=2";
    args.insert(args.begin() + 1, twoSeconds);
    args.push_back(nullptr);
    return RunBenchmarksWithSummary(int(args.size()) - 1, args.data(), PrintSummary);
}

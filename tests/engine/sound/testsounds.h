// Test sounds made for one test program run by outside programs (sox for tones and reference resampling,
// espeak-ng for speech, oggenc to encode, oggdec to decode for reference) in a temporary folder, and the
// comparisons the sound tests make on 16-bit PCM.
#pragma once

#include "tests/engine/file/tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace VellumTest
{
// One generated sound: a tone (stereo: a second tone on the right) or speech, at a rate and channel count.
struct TestSoundSpec
{
    const char* name;   // file stem under the sound folder
    const char* source; // "tone" or "speech"
    int rate;
    int channels;
};

// Every sound the tests use: tones of 440 Hz (left or mono) and 660 Hz (right) at half of full scale, and
// spoken words, at 22,050, 44,100 and 48,000 Hz.
inline const std::vector<TestSoundSpec>& TestSoundSpecs()
{
    static const std::vector<TestSoundSpec> specs = {
        {"tone_22050_1", "tone", 22050, 1},     {"tone_22050_2", "tone", 22050, 2},
        {"tone_44100_1", "tone", 44100, 1},     {"tone_44100_2", "tone", 44100, 2},
        {"tone_48000_1", "tone", 48000, 1},     {"tone_48000_2", "tone", 48000, 2},
        {"speech_22050_1", "speech", 22050, 1}, {"speech_44100_2", "speech", 44100, 2},
        {"speech_48000_2", "speech", 48000, 2},
    };
    return specs;
}

inline constexpr double kToneAmplitude = 16384.0; // "vol 0.5" of full scale
inline constexpr double kToneLeftHz = 440.0;
inline constexpr double kToneRightHz = 660.0;

// Runs a shell command quietly; true when it exits with 0.
inline bool RunCommand(const std::string& command)
{
    const int status = std::system(("( " + command + " ) >/dev/null 2>&1").c_str());
    return status == 0;
}

inline bool HaveSoundTools()
{
    return RunCommand("command -v sox && command -v oggenc && command -v oggdec && command -v espeak-ng");
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Raw signed 16-bit little-endian samples.
inline std::vector<int16_t> ReadRawPcm(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = int16_t(uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    }
    return samples;
}

// The sounds of TestSoundSpecs as "<folder>/sound/<name>.ogg", made once per test program in a temporary
// folder (reference decodings beside them on request). Extra comments go on the encoder's command line.
class TestSoundFolder
{
public:
    TestSoundFolder()
    {
        m_ok = HaveSoundTools();
        if (!m_ok)
        {
            return;
        }
        const std::string words = "The quick brown fox jumps over the lazy dog. Sound check, one two three.";
        m_ok = RunCommand("espeak-ng -w '" + m_folder.Path("speech.wav") + "' '" + words + "'");
        for (const TestSoundSpec& spec : TestSoundSpecs())
        {
            if (!m_ok)
            {
                break;
            }
            m_ok = MakeOgg(spec, "");
        }
    }

    bool Ok() const { return m_ok; }
    const std::string& Root() const { return m_folder.Path(); }
    std::string Path(const std::string& relative) const { return m_folder.Path(relative); }
    // "sound/<name>.ogg", relative to the root.
    static std::string OggName(const std::string& name) { return "sound/" + name + ".ogg"; }

    // Encodes another sound; comments are oggenc arguments such as "-c LOOPSAMPLES=22050".
    bool MakeOgg(const TestSoundSpec& spec, const std::string& comments, double seconds = 1.0)
    {
        std::filesystem::create_directories(m_folder.Path("sound"));
        const std::string wav = m_folder.Path(std::string(spec.name) + ".wav");
        std::string make;
        if (std::string(spec.source) == "speech")
        {
            make = "sox '" + m_folder.Path("speech.wav") + "' -D -r " + std::to_string(spec.rate) + " -c " +
                   std::to_string(spec.channels) + " -b 16 '" + wav + "'";
        }
        else
        {
            std::string tones = " synth " + std::to_string(seconds) + " sine 440";
            for (int c = 1; c < spec.channels; ++c)
            {
                tones += " sine 660";
            }
            make = "sox -D -n -r " + std::to_string(spec.rate) + " -c " + std::to_string(spec.channels) +
                   " -b 16 '" + wav + "'" + tones + " vol 0.5";
        }
        return RunCommand(make) &&
               RunCommand("oggenc -Q " + comments + " -o '" + Path(OggName(spec.name)) + "' '" + wav + "'");
    }

    // oggdec's decoding (libvorbis) of a sound as interleaved samples.
    std::vector<int16_t> ReferenceDecode(const std::string& name) const
    {
        const std::string raw = m_folder.Path(name + ".oggdec.raw");
        if (!RunCommand("oggdec -Q -R -b 16 -e 0 -s 1 -o '" + raw + "' '" + Path(OggName(name)) + "'"))
        {
            return {};
        }
        return ReadRawPcm(raw);
    }

    // sox's very-high-quality resampling of the same file to 44,100 Hz, undithered.
    std::vector<int16_t> ReferenceResample(const std::string& name) const
    {
        const std::string raw = m_folder.Path(name + ".sox44100.raw");
        if (!RunCommand("sox '" + Path(OggName(name)) + "' -D -b 16 -e signed-integer -t raw '" + raw +
                        "' rate -v 44100"))
        {
            return {};
        }
        return ReadRawPcm(raw);
    }

private:
    TempFolder m_folder;
    bool m_ok = false;
};

// Signal-to-noise ratio of test against reference in dB over their common length (infinite when equal).
inline double SnrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& test, size_t skip = 0)
{
    double signal = 0.0;
    double noise = 0.0;
    const size_t n = std::min(reference.size(), test.size());
    for (size_t i = skip; i + skip < n; ++i)
    {
        const double d = double(reference[i]) - double(test[i]);
        signal += double(reference[i]) * reference[i];
        noise += d * d;
    }
    return noise == 0.0 ? INFINITY : 10.0 * std::log10(signal / noise);
}
} // namespace VellumTest

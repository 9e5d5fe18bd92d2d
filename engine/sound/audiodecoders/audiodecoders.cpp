#include "engine/sound/audiodecoders/audiodecoders.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/audiodecoders/oggtremor.h"

#include <algorithm>
#include <vector>

namespace Vellum::Audio
{
namespace
{
// Created on first use. The built-in decoder is entered here rather than by a static object of its own
// module: the engine is a static library, and a module that nothing refers to would not be linked in.
std::vector<AudioDecoderFactory>& Registry()
{
    static std::vector<AudioDecoderFactory> s_factories{&CreateOggTremorDecoder};
    return s_factories;
}
} // namespace

void RegisterAudioDecoder(AudioDecoderFactory factory)
{
    std::vector<AudioDecoderFactory>& factories = Registry();
    if (factory != nullptr && std::find(factories.begin(), factories.end(), factory) == factories.end())
    {
        factories.push_back(factory);
    }
}

AudioDecoderStream* CreateAudioDecoder(AudioDecoderStream::InStream* stream, bool ownsStream)
{
    DEBUG_ASSERT(stream != NULL);
    if (stream == nullptr)
    {
        return nullptr;
    }
    for (AudioDecoderFactory factory : Registry())
    {
        if (AudioDecoderStream* decoder = factory(stream, ownsStream))
        {
            return decoder;
        }
    }
    if (ownsStream)
    {
        delete stream;
    }
    return nullptr;
}
} // namespace Vellum::Audio

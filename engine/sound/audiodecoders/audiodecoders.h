// The process-wide registry of audio decoders: the factories that CreateAudioDecoder offers a byte stream to,
// in registration order. The Ogg Vorbis decoder is registered from the start.
#pragma once

#include "engine/sound/audiodecoders/audiodecoderstream.h"

namespace Vellum::Audio
{
// Appends a factory (null is ignored; a factory already registered is not added again). Register before
// decoders are created from other threads: the registry takes no lock.
void RegisterAudioDecoder(AudioDecoderFactory factory);

// A decoder for the stream from the first factory that accepts it, or null. With ownsStream the stream
// becomes the decoder's to delete, or, when no factory accepts it, is deleted here. A null stream is
// reported and gives null.
AudioDecoderStream* CreateAudioDecoder(AudioDecoderStream::InStream* stream, bool ownsStream);
} // namespace Vellum::Audio

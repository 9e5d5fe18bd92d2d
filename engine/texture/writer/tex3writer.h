// The writer of Tex3 texture files: stores the locked data of any texture source (description, clip mesh,
// every layer and mip level) so that the Tex3 reader gives back the same bytes.
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
class DataStreamWriter;
class File;

// Appends one complete Tex3 file for data to writer (little-endian). False, with a report and the writer
// left as it was, when some level of the description cannot be had from GetLayer.
bool WriteTex3Data(DataStreamWriter& writer, TextureData& data);
// Writes one complete Tex3 file for data into file, which must be open for writing (the caller closes it,
// which commits the contents). False, with a report and nothing written, when it is not open or when the
// data cannot be written.
bool WriteTex3Data(File& file, TextureData& data);
// Locks source for the time of the write and writes its data. False, with a report, when the source cannot
// be locked or the write fails.
bool WriteTex3(File& file, SmartPtr<TextureSource> source);
} // namespace Vellum

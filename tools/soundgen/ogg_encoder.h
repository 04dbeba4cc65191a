// Encoding floating-point samples as Ogg Vorbis with libvorbisenc.
//
// Depends on libvorbisenc, libvorbis and libogg. Does not synthesise (see
// synth.h). The stream serial number is fixed, so the same samples give the
// same file.
#pragma once

#include <vector>

namespace soundgen {

// Interleaved samples in [-1, 1] to an Ogg Vorbis file in memory. Any
// channel count the encoder takes (1 to 255); false when it refuses.
bool encode_ogg(const std::vector<float>& samples, int channels, int rate, float quality,
                std::vector<unsigned char>& out);

}  // namespace soundgen

// Ogg Vorbis encoding with libvorbisenc.
#include "tools/soundgen/ogg_encoder.h"

#include <vorbis/vorbisenc.h>

namespace soundgen {

namespace {

// Fixed so that encoding the same samples twice gives the same bytes.
constexpr int STREAM_SERIAL = 0x4B495853;
// Samples go to the encoder in chunks of at most this many frames: 2500 frames are fed as 1024,
// 1024 and 452.
constexpr long FRAMES_PER_BLOCK = 1024;

void append_page(const ogg_page& page, std::vector<unsigned char>& out)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves every finished packet into the stream and every full page out.
void drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::vector<unsigned char>& out)
{
    ogg_packet packet;
    ogg_page page;
    // Runs until the encoder has no full block left, so what it is still holding goes out on a
    // later call or at the end of the stream.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page))
                append_page(page, out);
        }
    }
}

}  // namespace

bool encode_ogg(const std::vector<float>& samples, int channels, int rate, float quality,
                std::vector<unsigned char>& out)
{
    // The channel count is tested before the modulo, so a zero count never divides, and a sample
    // count that does not fill whole frames is refused.
    if (channels < 1 || channels > 255 || samples.size() % channels != 0)
        return false;
    vorbis_info info;
    vorbis_info_init(&info);
    // Quality goes straight to the VBR setup; a value or rate the encoder refuses ends here, after
    // the info is released.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, STREAM_SERIAL);

    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    ogg_page page;
    out.clear();
    // Earlier contents of out are dropped, so the buffer holds only this stream.
    while (ogg_stream_flush(&stream, &page))
        append_page(page, out);  // the audio starts on a page of its own

    long frames = static_cast<long>(samples.size() / channels);
    for (long first = 0; first < frames; first += FRAMES_PER_BLOCK) {
        long count = frames - first < FRAMES_PER_BLOCK ? frames - first : FRAMES_PER_BLOCK;
        // The encoder takes one plane per channel, so the interleaved frame i, channel c is read
        // from index (first + i) * channels + c.
        float** planes = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                planes[c][i] = samples[static_cast<size_t>((first + i) * channels + c)];
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain(dsp, block, stream, out);
    }
    // Writing zero frames marks the end of the stream, so the drain below gets the last packets
    // and the flush emits the final partial page.
    vorbis_analysis_wrote(&dsp, 0);
    drain(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page))
        append_page(page, out);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Once the VBR setup has succeeded, the result is always true.
    return true;
}

}  // namespace soundgen

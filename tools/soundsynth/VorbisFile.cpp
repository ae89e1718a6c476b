/*
 * Encodes a mono float clip as a complete Ogg Vorbis file in memory. Samples go in chunks to
 * libvorbis, which cuts them into blocks; the blocks become packets, and libogg gathers the
 * packets into pages whose bytes are appended to the result. The order is fixed: encoder settings,
 * the three header packets, audio, then an empty write that ends the stream.
 */
#include "soundsynth/VorbisFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace murkhold::tools {
namespace {

// The page points into buffers owned by the ogg stream, which later calls may reuse, so its bytes
// are copied out at once.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<std::uint8_t> VorbisFile::Encode(const std::vector<float>& mono, int sampleRate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // At this point only `info` has been set up, so it is all that needs clearing before the
    // throw.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses these settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "murkhold soundsynth");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x6d6b6864); // any serial number; one stream per file

    std::vector<std::uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The headers on pages of their own, so that audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        Append(out, page);

    constexpr int kChunk = 4096;
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        // A clip of 10000 samples gives 4096, 4096, 1808 and then 0; an empty clip gives 0 on the
        // first pass.
        const int n = static_cast<int>(std::min<std::size_t>(kChunk, mono.size() - at));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            std::copy(mono.begin() + static_cast<std::ptrdiff_t>(at),
                      mono.begin() + static_cast<std::ptrdiff_t>(at) + n, buffer[0]);
            at += static_cast<std::size_t>(n);
        }
        vorbis_analysis_wrote(&dsp, n); // 0 marks the end of the stream
        // One write can complete several blocks or none, since libvorbis buffers samples across
        // calls; drain them before writing more.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // The empty write was the last one, so stop here even if no page carrying the end flag
        // came out; the flush below writes what is left.
        if (n == 0) ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        Append(out, page);

    // Cleared in reverse order of setup, because the block refers to the dsp state and the dsp
    // state to `info`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace murkhold::tools

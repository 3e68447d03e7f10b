/*
 * Loads a whole WAV file into memory, walks its chunks and turns the first readable data chunk
 * into floats, one vector per channel. The fmt chunk has to come before data, since it tells how
 * the samples are laid out. Failure returns false with the reason in `error`.
 */
#include "WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tl::test {
namespace {

// Little-endian on any host. The top byte is widened first, as shifting it as an int could run
// into the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool WavFile::Read(const std::string& path, WavFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
      std::memcmp(&bytes[8], "WAVE", 4)) {
    error = "not a RIFF WAVE file: " + path;
    return false;
  }
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = &bytes[at];
    size_t size = U32(chunk + 4);
    const uint8_t* body = chunk + 8;
    size = std::min(size, bytes.size() - at - 8);  // an unfinished file still reads
    if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
      format = U16(body);
      out.channels = U16(body + 2);
      out.sampleRate = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
      // The extensible form keeps the real format code in the first two bytes of its sub-format
      // field.
      if (format == 0xFFFE && size >= 26) format = U16(body + 24);  // extensible: sub-format
    } else if (!std::memcmp(chunk, "data", 4) && out.channels > 0) {
      bool pcm16 = format == 1 && bits == 16, float32 = format == 3 && bits == 32;
      if (!pcm16 && !float32) {
        error = "unsupported sample format in " + path;
        return false;
      }
      size_t frameBytes = static_cast<size_t>(out.channels) * (bits / 8);
      // The division drops an incomplete last frame.
      size_t frames = size / frameBytes;
      out.channel.assign(out.channels, std::vector<float>(frames));
      for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < out.channels; ++c) {
          const uint8_t* s = body + f * frameBytes + c * (bits / 8);
          float v;
          if (pcm16)
            v = static_cast<int16_t>(U16(s)) / 32768.0f;
          else
            std::memcpy(&v, s, 4);
          out.channel[c][f] = v;
        }
      return true;
    }
    // Chunks are padded to an even length: a 5-byte body moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  error = "no fmt and data chunks in " + path;
  return false;
}

}  // namespace tl::test

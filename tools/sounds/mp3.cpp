/*
 * Turns a signal into MP3 bytes and back through LAME's C interface; each call creates its own
 * encoder or decoder handle and keeps nothing afterwards. The handles sit in unique_ptrs, so a
 * throw on an error path still closes them. Encoding configures, encodes the whole signal at once,
 * flushes, then writes the info frame over the start, in that order because the frame describes
 * the finished stream.
 */
#include "mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace sounds {

namespace {

struct LameDeleter {
  void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

struct HipDeleter {
  void operator()(hip_global_flags* hip) const { hip_decode_exit(hip); }
};

}  // namespace

Bytes EncodeMp3(const Signal& s, int kbps) {
  std::unique_ptr<lame_global_flags, LameDeleter> gf(lame_init());
  if (!gf) throw std::runtime_error("lame_init failed");
  lame_set_in_samplerate(gf.get(), kSampleRate);
  lame_set_out_samplerate(gf.get(), kSampleRate);
  lame_set_num_channels(gf.get(), 1);
  lame_set_mode(gf.get(), MONO);
  lame_set_VBR(gf.get(), vbr_off);
  lame_set_brate(gf.get(), kbps);
  lame_set_quality(gf.get(), 2);
  lame_set_bWriteVbrTag(gf.get(), 1);
  lame_set_write_id3tag_automatic(gf.get(), 0);
  if (lame_init_params(gf.get()) < 0) throw std::runtime_error("lame_init_params failed");

  const std::vector<float> pcm(s.begin(), s.end());
  const int samples = static_cast<int>(pcm.size());
  // LAME's stated worst case is 1.25 bytes per sample plus 7200; the further 8192 leaves room for
  // the flush, which appends to the same buffer. One second, 44100 samples, gets 55125 + 15392 =
  // 70517 bytes.
  Bytes out(pcm.size() * 5 / 4 + 7200 + 8192);
  int used = lame_encode_buffer_ieee_float(gf.get(), pcm.data(), nullptr, samples, out.data(),
                                           static_cast<int>(out.size()));
  if (used < 0) throw std::runtime_error("lame_encode_buffer failed");
  const int tail = lame_encode_flush(gf.get(), out.data() + used, static_cast<int>(out.size()) - used);
  if (tail < 0) throw std::runtime_error("lame_encode_flush failed");
  out.resize(static_cast<std::size_t>(used + tail));

  // LAME left an empty frame at the start; the info frame goes there.
  unsigned char tag[2880];
  // If the array is too small, LAME returns the size it needs and copies nothing, hence the size
  // test before the copy.
  const std::size_t tagSize = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
  if (tagSize > sizeof tag || tagSize > out.size()) throw std::runtime_error("LAME tag does not fit");
  std::copy(tag, tag + tagSize, out.begin());
  return out;
}

Signal DecodeMp3(const Bytes& mp3) {
  std::unique_ptr<hip_global_flags, HipDeleter> hip(hip_decode_init());
  if (!hip) throw std::runtime_error("hip_decode_init failed");
  Bytes input = mp3;  // the decoder wants a mutable buffer
  Signal out;
  std::vector<short> left(4608), right(4608);
  std::size_t feed = input.size();
  // A zero answer means "need more data"; the decoder also gives one after
  // the info frame, so only a run of them marks the end.
  for (int idle = 0; idle < 4;) {
    const int n = hip_decode1(hip.get(), input.data(), feed, left.data(), right.data());
    // The whole input goes in on the first pass; later calls with length zero draw out frames
    // still buffered.
    feed = 0;
    if (n < 0) throw std::runtime_error("MP3 decoding failed");
    idle = n == 0 ? idle + 1 : 0;
    for (int i = 0; i < n; ++i) out.push_back(left[static_cast<std::size_t>(i)] / 32768.0);
  }
  return out;
}

}  // namespace sounds

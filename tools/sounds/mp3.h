// MP3 encoding with LAME, and decoding with LAME's own decoder so the
// generator can measure what a player will actually hear.
#pragma once

#include <vector>

#include "dsp.h"

namespace sounds {

using Bytes = std::vector<unsigned char>;

// Constant bit rate, mono, 44.1 kHz, with a LAME info frame in front so
// decoders can drop the encoder's delay and padding.
Bytes EncodeMp3(const Signal& s, int kbps);

// Decoded samples (scaled to ±1), including the encoder's delay.
Signal DecodeMp3(const Bytes& mp3);

}  // namespace sounds

/*
 * Plays sounds through SDL_mixer, holding one decoded chunk per slot. The constructor may stop
 * early and leave open_ false; loading then stores null chunks and PlaySlot skips them, so ids
 * stay in step with the base class.
 */
#include "engine/audio/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>

#include "engine/core/log.h"

namespace engine {

SdlAudio::SdlAudio(std::string resourceRoot) : AudioPlayer(std::move(resourceRoot)) {
  // The audio subsystem is started only if nobody did so before, and ownsSubsystem_ makes the
  // destructor stop only what was started here.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Audio: no sound, SDL audio failed: ") + SDL_GetError());
      return;
    }
    ownsSubsystem_ = true;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: no sound, cannot open the audio device: ") + Mix_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (open_) {
    // Playback stops before the chunks are freed, since a playing channel still reads from its
    // chunk, and the chunks go before the device is closed.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
  }
  Mix_Quit();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::LoadFile(const std::string& fullPath, std::string& error) {
  if (!open_) {
    // Keep ids valid so the game behaves the same with or without a device.
    if (!std::ifstream(fullPath, std::ios::binary)) {
      error = "no readable file at " + fullPath;
      return false;
    }
    chunks_.push_back(nullptr);
    return true;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
  if (!chunk) {
    error = Mix_GetError();
    return false;
  }
  chunks_.push_back(chunk);
  return true;
}

void SdlAudio::PlaySlot(int slot, float volume) {
  Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(slot)];
  if (!chunk) return;
  // Choose the channel first so its volume is set before the sound starts.
  int channel = -1;
  for (int c = 0; c < kChannels && channel < 0; ++c)
    if (!Mix_Playing(c)) channel = c;
  if (channel < 0) {
    // Every channel is busy: the oldest sound gives way.
    channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
  }
  // The volume arrives clamped to 0..1 by Play and is rounded to the mixer's 0..128 scale: 0.5
  // gives 64. It is set on every play because a channel keeps the volume of its previous sound.
  Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) Log::Warning(std::string("Audio: cannot play: ") + Mix_GetError());
}

}  // namespace engine

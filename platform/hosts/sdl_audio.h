#pragma once
// Opening the sound device without letting the audio drivers talk. On a
// machine without a sound card the drivers SDL tries each print their own
// complaints to the terminal; the author needs one line, not thirty.

#include <SDL.h>

#include <string>

namespace vex {

// Starts SDL audio if needed and opens the default device. 0 on failure,
// with SDL's reason in `error`. The drivers' own output is dropped.
SDL_AudioDeviceID OpenQuietAudio(const SDL_AudioSpec& want, SDL_AudioSpec& have, std::string& error);

// The one line said when a program finds no sound.
std::string NoSoundLine(const std::string& error);

}  // namespace vex

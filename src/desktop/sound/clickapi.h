#pragma once

#include <stddef.h>

// The calls of the sound module, the one piece of the game that talks to the desktop's
// sound server. The module is a shared object loaded only when a game starts, so the
// sound server's client libraries stay out of the process until a click may be needed.
// Plain C so the loader can find the calls by name with dlsym.
#if defined(__GNUC__)
#define SDVIG_CLICK_EXPORT __attribute__((visibility("default")))
#else
#define SDVIG_CLICK_EXPORT
#endif

extern "C" {

// Bumped whenever a call below changes; the loader refuses a module of another version.
#define SDVIG_CLICK_ABI 1

struct SdvigClick;

SDVIG_CLICK_EXPORT int sdvig_click_abi(void);
// Takes a copy of a RIFF WAVE image and starts connecting to the sound server in the
// background; returns at once. Null when the image cannot be played.
SDVIG_CLICK_EXPORT SdvigClick *sdvig_click_open(const char *appName, const unsigned char *wave, size_t size);
// A game starts: connect again if the server has gone away since.
SDVIG_CLICK_EXPORT void sdvig_click_prepare(SdvigClick *click);
// Starts the click and returns at once: 1 when it was started, 0 when it was refused
// (the last click is still being heard, no server, not yet connected).
SDVIG_CLICK_EXPORT int sdvig_click_play(SdvigClick *click);
SDVIG_CLICK_EXPORT void sdvig_click_close(SdvigClick *click);
}

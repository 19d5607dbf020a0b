// The move click on the desktop's sound server, through libpulse: PulseAudio itself or
// PipeWire's PulseAudio interface, which is what Debian desktops run.
//
// One playback stream is opened when a game starts and kept: setting up a stream per
// click costs more than the click lasts, and a server may drop so short a stream before
// it ever plays it. The stream's pre-buffer is exactly one click, so the server starts
// playing the moment a click arrives and waits again once it has played out. Between
// bursts of play the stream is corked, so the game does not keep the sound card awake.
#include "clickapi.h"
#include "clickgate.h"
#include "wave.h"

#include <pulse/pulseaudio.h>

#include <string>
#include <vector>

namespace {
// A stream low enough in latency that the click follows the mouse press at once.
constexpr pa_usec_t targetLatencyUs = 20 * PA_USEC_PER_MSEC;
// When the server cannot yet say how far behind the speaker is.
constexpr pa_usec_t unknownLatencyUs = 50 * PA_USEC_PER_MSEC;
constexpr pa_usec_t maxLatencyUs = 500 * PA_USEC_PER_MSEC;
// Without a click for this long the stream is corked and the sink may go to sleep.
constexpr pa_usec_t idleUs = 3 * PA_USEC_PER_SEC;
// A click asked for while the connection is still being made is played when it is
// made, if that is soon enough to still belong to the move.
constexpr pa_usec_t lateUs = 150 * PA_USEC_PER_MSEC;
}

struct SdvigClick
{
    std::string appName;
    std::vector<unsigned char> samples;
    pa_sample_spec spec{};
    std::uint64_t lengthUs = 0;

    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;
    pa_time_event *idleTimer = nullptr;
    bool ready = false;
    bool broken = false;
    bool corked = true;
    pa_usec_t askedAt = 0; // a click waiting for the connection, or 0

    Sound::ClickGate gate;
};

namespace {

void unref(pa_operation *op)
{
    if (op)
        pa_operation_unref(op);
}

pa_proplist *properties(const SdvigClick &c)
{
    pa_proplist *p = pa_proplist_new();
    pa_proplist_sets(p, PA_PROP_APPLICATION_NAME, c.appName.c_str());
    pa_proplist_sets(p, PA_PROP_APPLICATION_ICON_NAME, "sdvigayka");
    pa_proplist_sets(p, PA_PROP_MEDIA_ROLE, "game");
    return p;
}

void idleFired(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userdata)
{
    auto *c = static_cast<SdvigClick *>(userdata);
    const pa_usec_t now = pa_rtclock_now();
    if (!c->ready || c->corked)
        return;
    if (c->gate.sounding(now)) {
        pa_context_rttime_restart(c->context, c->idleTimer, now + idleUs);
        return;
    }
    unref(pa_stream_cork(c->stream, 1, nullptr, nullptr));
    c->corked = true;
}

int start(SdvigClick *c)
{
    const pa_usec_t now = pa_rtclock_now();
    if (c->gate.sounding(now))
        return 0;
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(c->stream, &latency, &negative) != 0 || negative)
        latency = unknownLatencyUs;
    if (latency > maxLatencyUs)
        latency = maxLatencyUs;
    if (c->corked) {
        unref(pa_stream_cork(c->stream, 0, nullptr, nullptr));
        c->corked = false;
    }
    // Written where the server reads now: after a pause the stream's own write position
    // may lie behind what the server has already passed.
    if (pa_stream_write(c->stream, c->samples.data(), c->samples.size(), nullptr, 0, PA_SEEK_RELATIVE_ON_READ) != 0)
        return 0;
    c->gate.tryStart(now, latency, c->lengthUs);
    if (c->idleTimer)
        pa_context_rttime_restart(c->context, c->idleTimer, now + idleUs);
    else
        c->idleTimer = pa_context_rttime_new(c->context, now + idleUs, idleFired, c);
    return 1;
}

void streamState(pa_stream *s, void *userdata)
{
    auto *c = static_cast<SdvigClick *>(userdata);
    switch (pa_stream_get_state(s)) {
    case PA_STREAM_READY:
        c->ready = true;
        c->corked = true;
        if (c->askedAt && pa_rtclock_now() - c->askedAt < lateUs)
            start(c);
        c->askedAt = 0;
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        c->ready = false;
        c->broken = true;
        break;
    default:
        break;
    }
}

void openStream(SdvigClick *c)
{
    pa_proplist *p = properties(*c);
    c->stream = pa_stream_new_with_proplist(c->context, c->appName.c_str(), &c->spec, nullptr, p);
    pa_proplist_free(p);
    if (!c->stream) {
        c->broken = true;
        return;
    }
    pa_stream_set_state_callback(c->stream, streamState, c);
    pa_buffer_attr attr;
    attr.maxlength = std::uint32_t(-1);
    attr.tlength = std::uint32_t(pa_usec_to_bytes(targetLatencyUs, &c->spec));
    attr.prebuf = std::uint32_t(c->samples.size());
    attr.minreq = std::uint32_t(-1);
    attr.fragsize = std::uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY
                                         | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(c->stream, nullptr, &attr, flags, nullptr, nullptr) != 0)
        c->broken = true;
}

void contextState(pa_context *context, void *userdata)
{
    auto *c = static_cast<SdvigClick *>(userdata);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        openStream(c);
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        c->ready = false;
        c->broken = true;
        c->askedAt = 0;
        break;
    default:
        break;
    }
}

void disconnect(SdvigClick *c)
{
    if (c->idleTimer) {
        pa_threaded_mainloop_get_api(c->loop)->time_free(c->idleTimer);
        c->idleTimer = nullptr;
    }
    if (c->stream) {
        pa_stream_set_state_callback(c->stream, nullptr, nullptr);
        pa_stream_disconnect(c->stream);
        pa_stream_unref(c->stream);
        c->stream = nullptr;
    }
    if (c->context) {
        pa_context_set_state_callback(c->context, nullptr, nullptr);
        pa_context_disconnect(c->context);
        pa_context_unref(c->context);
        c->context = nullptr;
    }
    c->ready = false;
    c->broken = false;
    c->corked = true;
    c->askedAt = 0;
}

void connect(SdvigClick *c)
{
    pa_proplist *p = properties(*c);
    c->context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(c->loop), c->appName.c_str(), p);
    pa_proplist_free(p);
    if (!c->context) {
        c->broken = true;
        return;
    }
    pa_context_set_state_callback(c->context, contextState, c);
    // The user's own server settings decide where it goes, as for every desktop program.
    if (pa_context_connect(c->context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        c->broken = true;
}

}

extern "C" {

int sdvig_click_abi(void)
{
    return SDVIG_CLICK_ABI;
}

SdvigClick *sdvig_click_open(const char *appName, const unsigned char *wave, size_t size)
{
    const auto parsed = Sound::parseWave({wave, size});
    if (!parsed)
        return nullptr;
    auto *c = new SdvigClick;
    c->appName = appName ? appName : "";
    c->samples.assign(parsed->samples.begin(), parsed->samples.end());
    c->spec.format = parsed->bitsPerSample == 16 ? PA_SAMPLE_S16LE : PA_SAMPLE_U8;
    c->spec.channels = std::uint8_t(parsed->channels);
    c->spec.rate = parsed->rate;
    c->lengthUs = parsed->lengthUs();
    if (!pa_sample_spec_valid(&c->spec) || !(c->loop = pa_threaded_mainloop_new())) {
        delete c;
        return nullptr;
    }
    pa_threaded_mainloop_set_name(c->loop, "sdvig-click");
    if (pa_threaded_mainloop_start(c->loop) < 0) {
        pa_threaded_mainloop_free(c->loop);
        delete c;
        return nullptr;
    }
    pa_threaded_mainloop_lock(c->loop);
    connect(c);
    pa_threaded_mainloop_unlock(c->loop);
    return c;
}

void sdvig_click_prepare(SdvigClick *c)
{
    if (!c)
        return;
    pa_threaded_mainloop_lock(c->loop);
    if (c->broken || !c->context) {
        disconnect(c);
        connect(c);
    }
    pa_threaded_mainloop_unlock(c->loop);
}

int sdvig_click_play(SdvigClick *c)
{
    if (!c)
        return 0;
    int started = 0;
    pa_threaded_mainloop_lock(c->loop);
    if (c->ready)
        started = start(c);
    else if (!c->broken && c->context)
        c->askedAt = pa_rtclock_now();
    pa_threaded_mainloop_unlock(c->loop);
    return started;
}

void sdvig_click_close(SdvigClick *c)
{
    if (!c)
        return;
    pa_threaded_mainloop_lock(c->loop);
    disconnect(c);
    pa_threaded_mainloop_unlock(c->loop);
    pa_threaded_mainloop_stop(c->loop);
    pa_threaded_mainloop_free(c->loop);
    delete c;
}
}

// The move click on the desktop's sound server, through libpulse: PulseAudio itself or
// PipeWire's PulseAudio interface, which is what Debian desktops run.
//
// One playback stream is opened when a game starts and kept: setting up a stream per
// click costs more than the click lasts, and a server may drop so short a stream before
// it ever plays it. The stream is corked a second after the last click, so that neither
// the sound card nor this thread is kept awake while the player thinks.
//
// A click is 39 frames, far less than one cycle of PipeWire's graph (its quantum, some
// hundreds of frames at the least). pipewire-pulse hands a stream's data to the graph only a
// whole cycle at a time while the stream has a pre-buffer, so on its own a click would
// wait in the server for good; pa_stream_trigger changes nothing there. Draining the
// stream after each click tells both servers to play out what is queued even if it is
// short, padded with silence; PulseAudio plays the click at once anyway, as the
// pre-buffer is exactly one click. The drain's answer also says when the click has
// played, which is what the still-sounding rule needs, so the stream asks the server
// for no timing updates and the thread sleeps until the next move.
//
// A server that goes away while the game runs (restarted by the user, or taken down by a
// device) is connected to again at the next move, never in between: without a server
// nothing here wakes. A stream whose drain has not answered in time is stuck (an
// underrun on a loaded PipeWire can leave it so): the next move opens a new one and its
// click is played on it, so a stuck stream costs that one click.
#include "clickapi.h"
#include "clickgate.h"
#include "wave.h"

#include <pulse/pulseaudio.h>

#include <string>
#include <vector>

namespace {
// The stream's latency: short enough that the click still goes with the mouse press, and
// long enough that a busy machine does not lose it. PipeWire without realtime priority
// lost 13 clicks of 80 at 20 ms with every core kept busy by four other programs, 1 at
// 40 ms and none at 60 ms; paplay, with the server's default latency, none of 40.
constexpr pa_usec_t targetLatencyUs = 60 * PA_USEC_PER_MSEC;
// The longest a click may take to come out: a server that has not answered the drain by
// then has lost the click in a stuck stream, and the stream is opened anew for the next
// one. Well beyond the latency: on a loaded machine a drain's answer may take some hundred
// milliseconds, and a stream opened anew then would only hold the next click up.
constexpr pa_usec_t longestUs = 500 * PA_USEC_PER_MSEC;
// Without a click for this long the stream is corked and the sink may go to sleep. Well
// beyond the sink's own latency: corking takes back from the sink what it has not yet
// played, and a click taken back would only come out with the next one.
constexpr pa_usec_t idleUs = 1 * PA_USEC_PER_SEC;
// A click asked for while the connection or the stream is still being made is played
// when it is made, if that is soon enough to still belong to the move.
constexpr pa_usec_t lateUs = 150 * PA_USEC_PER_MSEC;
}

struct SdvigClick
{
    std::string appName;
    std::vector<unsigned char> samples;
    pa_sample_spec spec{};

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

void drained(pa_stream *, int, void *userdata)
{
    // Played out, or nothing is left to play: either way the click is over.
    static_cast<SdvigClick *>(userdata)->gate.playedOut();
}

int start(SdvigClick *c)
{
    const pa_usec_t now = pa_rtclock_now();
    if (c->gate.sounding(now))
        return 0;
    if (c->corked) {
        unref(pa_stream_cork(c->stream, 0, nullptr, nullptr));
        c->corked = false;
    }
    // Written where the server reads now: after a pause the stream's own write position
    // may lie behind what the server has already passed.
    if (pa_stream_write(c->stream, c->samples.data(), c->samples.size(), nullptr, 0, PA_SEEK_RELATIVE_ON_READ) != 0)
        return 0;
    unref(pa_stream_drain(c->stream, drained, c));
    c->gate.tryStart(now, longestUs);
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
    // No automatic timing updates: their requests and answers would wake this thread
    // about three times a second for as long as the stream lives, corked or not.
    const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(c->stream, nullptr, &attr, flags, nullptr, nullptr) != 0)
        c->broken = true;
}

// The stream is stuck: a new one in its place, on the same connection.
void renewStream(SdvigClick *c)
{
    if (c->idleTimer) {
        pa_context_rttime_restart(c->context, c->idleTimer, PA_USEC_INVALID);
    }
    if (c->stream) {
        pa_stream_set_state_callback(c->stream, nullptr, nullptr);
        pa_stream_disconnect(c->stream);
        pa_stream_unref(c->stream);
        c->stream = nullptr;
    }
    c->ready = false;
    c->corked = true;
    c->gate.playedOut();
    openStream(c);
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
    // A game never starts a sound server of its own: without one it is silent.
    if (pa_context_connect(c->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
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
    const pa_usec_t now = pa_rtclock_now();
    if (c->broken || !c->context) {
        // The server has gone since: perhaps it is back.
        disconnect(c);
        connect(c);
        if (!c->broken)
            c->askedAt = now;
    } else if (c->ready && c->gate.unanswered(now)) {
        renewStream(c);
        if (!c->broken)
            c->askedAt = now;
    } else if (c->ready) {
        started = start(c);
    } else {
        c->askedAt = now;
    }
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

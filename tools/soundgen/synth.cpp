// Rendering a sound recipe.
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double TWO_PI = 6.283185307179586;

double wave_value(WAVE wave, double phase, unsigned& noise)
{
    switch (wave) {
    case WAVE_SQUARE:
        return phase < 0.5 ? 1.0 : -1.0;
    case WAVE_TRIANGLE:
        // Phase runs over [0, 1): the triangle is -1 at 0, 0 at 0.25, 1 at 0.5 and 0 again at
        // 0.75.
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case WAVE_SAW:
        return 2.0 * phase - 1.0;
    case WAVE_NOISE:
        noise = noise * 1664525u + 1013904223u;  // the same noise every run
        // The top 24 bits over 2^23 give [0, 2), shifted to [-1, 1). The state belongs to the
        // voice, so each voice's noise follows from its own seed.
        return static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
    default:
        return std::sin(TWO_PI * phase);
    }
}

double envelope(const VOICE& voice, double t)
{
    double level = 1.0;
    // During the attack the level rises linearly from 0 and decay does not apply; decay starts
    // counting at the attack's end.
    if (voice.attack > 0.0 && t < voice.attack)
        level = t / voice.attack;
    else if (voice.decay > 0.0)
        level = std::exp(-(t - voice.attack) / voice.decay);
    double left = voice.length - t;
    // The release caps the level over the voice's last release seconds: with length 1 and release
    // 0.05, t = 0.99 leaves 0.01, a cap of 0.2.
    if (voice.release > 0.0 && left < voice.release)
        level = std::min(level, std::max(0.0, left / voice.release));
    return level;
}

void add_voice(const RECIPE& recipe, const VOICE& voice, std::vector<float>& out, long frames)
{
    long first = std::lround(voice.at * recipe.rate);
    long count = std::lround(voice.length * recipe.rate);
    double pan = std::clamp(voice.pan, -1.0, 1.0);
    // An equal-power pan over a quarter turn: pan 0 gives about 0.707 to each side and pan -1
    // gives left 1, right 0; mono takes the full value.
    double left_gain = recipe.channels == 2 ? std::cos((pan + 1.0) * TWO_PI / 8.0) : 1.0;
    double right_gain = std::sin((pan + 1.0) * TWO_PI / 8.0);
    double end_freq = voice.freq_to > 0.0 ? voice.freq_to : voice.freq;
    double phase = 0.0;
    unsigned noise = voice.seed;
    // The low pass is two one-pole stages (12 dB an octave, so noise loses
    // its hiss); the high pass is what a further one-pole stage leaves out.
    auto coefficient = [&](double hz) { return hz > 0.0 ? 1.0 - std::exp(-TWO_PI * hz / recipe.rate) : 1.0; };
    double low_k = coefficient(voice.lowpass);
    // With highpass off the coefficient is 0, so below stays 0 and nothing is taken away.
    double high_k = voice.highpass > 0.0 ? coefficient(voice.highpass) : 0.0;
    double low = 0.0;
    double lower = 0.0;
    double below = 0.0;
    for (long i = 0; i < count; ++i) {
        long frame = first + i;
        if (frame >= frames) {
            if (!recipe.loop)
                break;
            // On a loop, sound past the end wraps to the start; otherwise the voice stops at the
            // end. A frame before 0 is skipped, not wrapped.
            frame %= frames;
        }
        if (frame < 0)
            continue;
        double t = static_cast<double>(i) / recipe.rate;
        // The pitch glides linearly from freq to end_freq over the voice's length.
        double freq = voice.freq + (end_freq - voice.freq) * (count > 1 ? double(i) / count : 0.0);
        double raw = wave_value(voice.wave, phase, noise);
        if (voice.h2 != 0.0)
            raw += voice.h2 * std::sin(TWO_PI * 2.0 * phase);
        if (voice.h3 != 0.0)
            raw += voice.h3 * std::sin(TWO_PI * 3.0 * phase);
        low += low_k * (raw - low);
        lower += low_k * (low - lower);
        below += high_k * (lower - below);
        double value = (lower - below) * voice.gain * envelope(voice, t);
        phase += freq / recipe.rate;
        // Phase is advanced after the sample is taken and kept in [0, 1).
        phase -= std::floor(phase);
        size_t at = static_cast<size_t>(frame) * recipe.channels;
        out[at] += static_cast<float>(value * left_gain);
        if (recipe.channels == 2)
            out[at + 1] += static_cast<float>(value * right_gain);
    }
}

// A feedback echo on the mix. On a loop the echoes of the end ring on at the
// start: the passes go round the buffer until the wrapped tail has settled.
void add_echo(const RECIPE& recipe, std::vector<float>& out)
{
    // The delay is counted in interleaved samples, so it stays on the same channel: 0.3 s at 44100
    // Hz in stereo is 13230 frames, or 26460 samples.
    size_t delay = static_cast<size_t>(std::lround(recipe.echo_delay * recipe.rate)) * recipe.channels;
    if (delay == 0 || recipe.echo_feedback <= 0.0 || delay >= out.size())
        return;
    std::vector<float> dry = out;
    int passes = recipe.loop ? 3 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t at = 0; at < out.size(); ++at) {
            float echo = 0.0f;
            if (at >= delay)
                echo = out[at - delay];
            else if (recipe.loop)
                echo = out[out.size() - delay + at];
            // out[at - delay] has already been updated in this pass, so each echo feeds further
            // echoes, each weaker by the feedback factor.
            out[at] = dry[at] + static_cast<float>(recipe.echo_feedback) * echo;
        }
}

}  // namespace

std::vector<float> render(const RECIPE& recipe)
{
    // At least one frame, so the buffer is never empty.
    long frames = std::max(1L, std::lround(recipe.length * recipe.rate));
    std::vector<float> out(static_cast<size_t>(frames) * recipe.channels, 0.0f);
    for (const VOICE& voice : recipe.voices)
        add_voice(recipe, voice, out, frames);
    add_echo(recipe, out);
    float loudest = 0.0f;
    for (float sample : out)
        loudest = std::max(loudest, std::fabs(sample));
    // Scaling runs after the echo so the echoes count toward the loudest sample: a peak of 0.8
    // with a loudest sample of 2.0 multiplies everything by 0.4.
    if (recipe.peak > 0.0 && loudest > 0.0f)
        for (float& sample : out)
            sample *= static_cast<float>(recipe.peak) / loudest;
    // Clamping guards against overflow when no peak is set.
    for (float& sample : out)
        sample = std::clamp(sample, -1.0f, 1.0f);
    return out;
}

}  // namespace soundgen

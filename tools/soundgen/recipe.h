// Sound recipes: a small readable text that describes a short effect or a
// looping piece of music as a list of voices.
//
//   # comment (from a "#" at the start of a line or after a blank)
//   rate 44100          sample rate
//   channels 1          1 or 2
//   length 1.5          seconds
//   loop yes            sound past the end wraps to the start (seamless loop)
//   quality 0.4         Vorbis quality, -0.1 to 1
//   peak 0.8            scale the finished mix so its loudest sample is this
//   echo 0.3 0.25       delay (seconds) and feedback of an echo on the mix
//   tone at=0 for=0.8 freq=440 to=880 wave=sine gain=0.5 attack=0.01 release=0.05 pan=0
//   melody at=0 step=0.25 notes=C4,E4,G4,-,C5 wave=square gain=0.2 release=0.02
//
// Waves: sine, square, triangle, saw, noise. A melody is a row of tones one
// step long each ("-" rests); "C4+E4+G4" sounds a chord, "C4*3" (or "-*3")
// lasts three steps, and hold= is the part of its steps a note sounds (1).
// Any voice may also take:
//   decay=0.2           exponential fall (seconds to 1/e) after the attack
//   lowpass=2000 highpass=300   filters (Hz) on the wave: 12 and 6 dB an octave
//   h2=0.3 h3=0.1       second and third harmonic added to the wave
//   repeat=8 every=0.5  the tone (or the whole melody) again and again
//   jitter=0.02 spread=0.1      random start delay (seconds) and pitch spread
//                               (fraction) of each repeat, the same every run
// Depends on the standard library only. Does not render or encode (synth.h,
// ogg_encoder.h).
#pragma once

#include <string>
#include <vector>

namespace soundgen {

enum WAVE
{
    WAVE_SINE,
    WAVE_SQUARE,
    WAVE_TRIANGLE,
    WAVE_SAW,
    WAVE_NOISE
};

struct VOICE
{
    double at = 0.0;       // start, seconds
    double length = 0.0;   // seconds
    double freq = 440.0;   // Hz at the start
    double freq_to = 0.0;  // Hz at the end; 0 keeps freq
    double gain = 0.5;
    double attack = 0.005;
    double release = 0.02;
    double pan = 0.0;       // -1 left .. 1 right (stereo only)
    double decay = 0.0;     // seconds to fall to 1/e; 0 holds
    double lowpass = 0.0;   // Hz; 0 off
    double highpass = 0.0;  // Hz; 0 off
    double h2 = 0.0;        // level of the second harmonic
    double h3 = 0.0;        // level of the third harmonic
    WAVE wave = WAVE_SINE;
    unsigned seed = 1;  // noise
};

struct RECIPE
{
    int rate = 44100;
    int channels = 1;
    double length = 1.0;
    bool loop = false;
    float quality = 0.4f;
    double peak = 0.0;  // 0 keeps the mix's level
    double echo_delay = 0.0;
    double echo_feedback = 0.0;
    std::vector<VOICE> voices;
};

// False with a message naming the line when the text is not a recipe.
bool parse_recipe(const std::string& text, RECIPE& out, std::string& error);

// The frequency of a note name such as A4, C#5 or Bb3; 0 when it is none.
double note_frequency(const std::string& name);

}  // namespace soundgen

// Sound recipes: a small readable text that describes a short effect or a
// looping piece of music as a list of voices.
//
//   # comment
//   rate 44100          sample rate
//   channels 1          1 or 2
//   length 1.5          seconds
//   loop yes            sound past the end wraps to the start (seamless loop)
//   quality 0.4         Vorbis quality, -0.1 to 1
//   tone at=0 for=0.8 freq=440 to=880 wave=sine gain=0.5 attack=0.01 release=0.05 pan=0
//   melody at=0 step=0.25 notes=C4,E4,G4,-,C5 wave=square gain=0.2 release=0.02
//
// Waves: sine, square, triangle, saw, noise. A melody is a row of tones one
// step long each ("-" rests). Depends on the standard library only. Does not
// render or encode (synth.h, ogg_encoder.h).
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
    double pan = 0.0;  // -1 left .. 1 right (stereo only)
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
    std::vector<VOICE> voices;
};

// False with a message naming the line when the text is not a recipe.
bool parse_recipe(const std::string& text, RECIPE& out, std::string& error);

// The frequency of a note name such as A4, C#5 or Bb3; 0 when it is none.
double note_frequency(const std::string& name);

}  // namespace soundgen

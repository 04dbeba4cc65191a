// gSoundManager: the game's sound library. Every sound and every piece of
// music is played by the name it has in "xml sounds.xml".
//
// It keeps, for each declared name, the engine sound the repository made for
// it (made at the list's load, or at first use so that a start decodes only
// what it plays) and whether it is music; applies two volumes (music and effects) and a
// mute that silences every playing source while the window has no focus; and
// can keep a looped sound in a timed on/off cycle driven by the frame step.
// Depends on the repository (sounds, the XML document), KC_SOUND and the
// engine's sound lock, and g_frame_time. Does not decode, mix or keep sounds
// running: that is the engine's sound device and its thread. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace KIX {
class KC_SOUND;
}

namespace KIX_GF {

// The timed on/off cycle of one looped sound.
struct gSoundRepeat
{
    float on = 0.0f;      // seconds of the audible phase
    float off = 0.0f;     // seconds of the silent phase
    float start = 0.0f;   // clock at the start of the current phase; 0: not begun
    bool paused = false;  // in the silent phase
    bool active = false;  // the cycle runs only while set
};

class gSoundManager
{
public:
    gSoundManager() = default;
    // Gives back the document's use; the sounds' uses go with release_all.
    ~gSoundManager();
    gSoundManager(const gSoundManager&) = delete;
    gSoundManager& operator=(const gSoundManager&) = delete;

    // Reads the named sounds of a sounds list (e.g. "xml sounds.xml"); false
    // when there is no such document or it is no sounds list. A second load
    // adds only names not yet known. With at_first_use the sounds are only
    // declared: each is made when it is first asked for, or by make_next.
    bool load(const std::string& resource_name, bool at_first_use = false);
    // Makes one declared sound not made yet, music aside (made when first
    // played); false when none was left.
    bool make_next();
    // How many declared sounds are not made yet.
    size_t waiting() const { return m_waiting.size(); }

    bool has_sound(const std::string& name) const;
    // Null for an undeclared name and for one whose file made no sound.
    KIX::KC_SOUND* find(const std::string& name) const;

    // Plays the sound (an already playing one goes on, with the new loop flag
    // and volume). A looped sound with on and off times both set plays in the
    // timed on/off cycle until it is stopped by name.
    void play(const std::string& name, bool loop = false, float on = 0.0f, float off = 0.0f);
    void stop(const std::string& name);
    bool is_playing(const std::string& name) const;

    // Gains 0..1. While muted the stored volumes stay as they are.
    void set_music_volume(float gain);
    void set_sound_volume(float gain);
    void set_muted(bool muted);

    // Once per frame: advances the clock by g_frame_time and runs the cycles.
    void update();
    // At shutdown: gives back every sound's use. The names stay declared and
    // play nothing from then on.
    void release_all();
    // Back to the library as made: every sound's use and the list given
    // back, no name declared, the default volumes, not muted, the clock at 0.
    void clear();

    float music_volume() const { return m_music_volume; }
    float sound_volume() const { return m_sound_volume; }
    bool muted() const { return m_muted; }
    double clock() const { return m_clock; }
    const std::string& file_name() const { return m_file_name; }
    // The name's cycle record, or null when it was never armed.
    const gSoundRepeat* repeat(const std::string& name) const;

private:
    void read_sounds(bool at_first_use);
    // The declared name's sound, made now if it was waiting.
    KIX::KC_SOUND* make(const std::string& name) const;
    // The sound if it was made, else null; makes nothing.
    KIX::KC_SOUND* made(const std::string& name) const;
    // The gain the name's sound plays at now.
    float gain_of(const std::string& name) const;
    void apply_volumes(bool music);

    // Where a declared sound's file is, and how it is played.
    struct Declared
    {
        std::string path;
        int buffers = 1;
        bool streamed = false;
    };

    // Made on first use from const lookups: a sound not made yet is still
    // the library's sound.
    mutable std::map<std::string, KIX::KC_SOUND*> m_sounds;
    mutable std::map<std::string, Declared> m_waiting;
    std::map<std::string, bool> m_music;
    std::map<std::string, std::unique_ptr<gSoundRepeat>> m_repeats;
    std::string m_file_name;
    pugi::xml_document* m_document = nullptr;
    float m_music_volume = 0.5f;
    float m_sound_volume = 0.5f;
    bool m_muted = false;
    double m_clock = 0.0;
};

// The game's one sound library, made on first use.
gSoundManager* fGetSounds();

}  // namespace KIX_GF

// The game's sound library over the repository's sounds.
#include "framework/sound_manager.h"

#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "engine/platform/lock.h"
#include "engine/platform/sound.h"
#include "engine/platform/sound_device.h"

#include <pugixml.hpp>

#include <cstdlib>

namespace KIX_GF {

namespace {

// A list's bool: true when the text begins with 1, t, T, y or Y.
bool read_bool(const pugi::xml_attribute& attribute)
{
    char first = attribute.value()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

// A list's integer: the leading decimal number, 0 when there is none.
int read_int(const pugi::xml_attribute& attribute)
{
    long value = std::strtol(attribute.value(), nullptr, 10);
    if (value > 0x7FFFFFFF)
        return 0x7FFFFFFF;
    if (value < -0x7FFFFFFF)
        return -0x7FFFFFFF;
    return static_cast<int>(value);
}

// Volumes come from a profile a player may have edited: keep them a gain.
float to_gain(float value)
{
    if (!(value > 0.0f))
        return 0.0f;  // also NaN
    return value > 1.0f ? 1.0f : value;
}

}  // namespace

gSoundManager::~gSoundManager()
{
    if (m_document && KIX::g_repository)
        KIX::g_repository->release_xml(m_document);
}

bool gSoundManager::load(const std::string& resource_name, bool at_first_use)
{
    m_file_name = resource_name;
    if (!KIX::g_repository)
        return false;
    pugi::xml_document* document = KIX::g_repository->get_xml(resource_name.c_str());
    if (!document)
        return false;
    if (!document->child("sounds")) {
        KIX::g_repository->release_xml(document);
        return false;
    }
    // A second list replaces the one held, so its use is not lost.
    if (m_document && m_document != document)
        KIX::g_repository->release_xml(m_document);
    else if (m_document)
        KIX::g_repository->release_xml(document);  // the same document: one use is enough
    m_document = document;
    read_sounds(at_first_use);
    return true;
}

void gSoundManager::read_sounds(bool at_first_use)
{
    for (pugi::xml_node item : m_document->child("sounds").children()) {
        if (item.type() != pugi::node_element)
            continue;
        pugi::xml_attribute name = item.attribute("name");
        pugi::xml_attribute path = item.attribute("path");
        pugi::xml_attribute buffers = item.attribute("buffcount");
        pugi::xml_attribute streamed = item.attribute("streamed");
        if (!name || !path || !buffers || !streamed)
            continue;
        std::string key = name.value();
        if (has_sound(key))
            continue;  // the first declaration wins
        m_waiting[key] = Declared{path.value(), read_int(buffers), read_bool(streamed)};
        m_music[key] = read_bool(item.attribute("music"));
        if (!at_first_use)
            make(key);
    }
}

KIX::KC_SOUND* gSoundManager::make(const std::string& name) const
{
    auto waiting = m_waiting.find(name);
    if (waiting == m_waiting.end())
        return nullptr;
    const Declared declared = waiting->second;
    m_waiting.erase(waiting);
    KIX::KC_SOUND* sound = KIX::g_repository ? KIX::g_repository->get_sound(declared.path.c_str(), declared.buffers,
                                                                            declared.streamed ? 1 : 0)
                                             : nullptr;
    m_sounds[name] = sound;
    return sound;
}

bool gSoundManager::make_next()
{
    // Music waits for its first play: each piece holds its whole file and an
    // open decoder, and a session seldom plays them all.
    for (const auto& [name, declared] : m_waiting) {
        auto music = m_music.find(name);
        if (music != m_music.end() && music->second)
            continue;
        // A copy: making the sound erases the name it was waiting under.
        const std::string key = name;
        make(key);
        return true;
    }
    return false;
}

KIX::KC_SOUND* gSoundManager::made(const std::string& name) const
{
    auto it = m_sounds.find(name);
    return it == m_sounds.end() ? nullptr : it->second;
}

bool gSoundManager::has_sound(const std::string& name) const
{
    return m_sounds.count(name) != 0 || m_waiting.count(name) != 0;
}

KIX::KC_SOUND* gSoundManager::find(const std::string& name) const
{
    auto it = m_sounds.find(name);
    return it == m_sounds.end() ? make(name) : it->second;
}

const gSoundRepeat* gSoundManager::repeat(const std::string& name) const
{
    auto it = m_repeats.find(name);
    return it == m_repeats.end() ? nullptr : it->second.get();
}

float gSoundManager::gain_of(const std::string& name) const
{
    if (m_muted)
        return 0.0f;
    auto it = m_music.find(name);
    return it != m_music.end() && it->second ? m_music_volume : m_sound_volume;
}

void gSoundManager::play(const std::string& name, bool loop, float on, float off)
{
    if (loop && on != 0.0f && off != 0.0f) {
        std::unique_ptr<gSoundRepeat>& record = m_repeats[name];
        if (!record)
            record = std::make_unique<gSoundRepeat>();
        record->on = on;
        record->off = off;
        record->start = 0.0f;
        record->paused = false;
        record->active = true;
    }
    KIX::KC_SOUND* sound = find(name);
    if (!sound)
        return;
    // Starting and setting the gain under one hold of the sound lock: the
    // sound thread never sees the new source at another volume.
    KIX::KC_LOCK_GUARD guard(&KIX::g_sound_lock);
    sound->loop = loop;
    sound->play();
    sound->set_volume(gain_of(name));
}

void gSoundManager::stop(const std::string& name)
{
    auto it = m_repeats.find(name);
    if (it != m_repeats.end()) {
        it->second->start = 0.0f;
        it->second->paused = false;
        it->second->active = false;
    }
    // A sound never made is not playing: stopping it makes nothing.
    if (KIX::KC_SOUND* sound = made(name))
        sound->stop();
}

bool gSoundManager::is_playing(const std::string& name) const
{
    KIX::KC_SOUND* sound = made(name);
    return sound && sound->playing;
}

void gSoundManager::apply_volumes(bool music)
{
    for (const auto& [name, sound] : m_sounds) {
        if (!sound || m_music[name] != music)
            continue;
        // set_volume reaches the source only while the sound holds one, and
        // does so under the sound lock.
        sound->set_volume(gain_of(name));
    }
}

void gSoundManager::set_music_volume(float gain)
{
    if (!m_muted)
        m_music_volume = to_gain(gain);
    apply_volumes(true);
}

void gSoundManager::set_sound_volume(float gain)
{
    if (!m_muted)
        m_sound_volume = to_gain(gain);
    apply_volumes(false);
}

void gSoundManager::set_muted(bool muted)
{
    m_muted = muted;
    set_music_volume(muted ? 0.0f : m_music_volume);
    set_sound_volume(muted ? 0.0f : m_sound_volume);
}

void gSoundManager::update()
{
    m_clock += KIX::g_frame_time;
    float now = static_cast<float>(m_clock);
    for (auto& [name, record] : m_repeats) {
        if (!record->active)
            continue;
        if (record->start == 0.0f)
            record->start = now;
        if (!record->paused) {
            if (now - record->start >= record->on) {
                record->start = now;
                record->paused = true;
                if (KIX::KC_SOUND* sound = find(name))
                    sound->stop();
            }
        } else if (now - record->start >= record->off) {
            record->start = now;
            record->paused = false;
            play(name, true, record->on, record->off);
        }
    }
}

void gSoundManager::release_all()
{
    // A sound not made yet never will be: the names stay declared, silent.
    for (const auto& [name, declared] : m_waiting)
        m_sounds[name] = nullptr;
    m_waiting.clear();
    for (auto& [name, sound] : m_sounds) {
        if (!sound)
            continue;
        if (KIX::g_repository)
            KIX::g_repository->release_sound(sound);
        // The repository may free it at its next collection.
        sound = nullptr;
    }
}

void gSoundManager::clear()
{
    release_all();
    if (m_document && KIX::g_repository)
        KIX::g_repository->release_xml(m_document);
    m_document = nullptr;
    m_sounds.clear();
    m_waiting.clear();
    m_music.clear();
    m_repeats.clear();
    m_file_name.clear();
    m_music_volume = 0.5f;
    m_sound_volume = 0.5f;
    m_muted = false;
    m_clock = 0.0;
}

gSoundManager* fGetSounds()
{
    static gSoundManager sounds;
    return &sounds;
}

}  // namespace KIX_GF

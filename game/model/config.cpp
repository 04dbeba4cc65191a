#include "game/model/config.h"

#include "engine/SERVICE/repository.h"
#include "framework/xml_problem.h"
#include "framework/xml_values.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace game {

namespace {

// The shipped values lie well inside; the ranges only keep a damaged or
// hand-edited file from stopping the game (a zero frame time or scroll
// time divides by zero, a zero tape delay floods the belt, a huge hiding
// time leaves the HUD gone).
constexpr gConfig_Limit kLimits[] = {
    {"explosionAnimationFrameTime", 0.01f, 1.0f},
    {"fadeEffectTotalTime", 0.05f, 10.0f},
    {"timeOfScrollingFieldBeforeLevelStart", 0.1f, 10.0f},
    {"flowingWaterPauseTime", 0.0f, 10.0f},
    {"flowingWaterOneCycleTime", 0.1f, 30.0f},
    {"bottomOpenConnectionGlowAnimationFrameTimeRender", 0.01f, 1.0f},
    {"coinAnimationDelay", 0.0f, 10.0f},
    {"coinAnimationFrameTime", 0.01f, 1.0f},
    {"equipmentAnimationFrameTime", 0.01f, 1.0f},
    {"waterAnimationFrameTime", 0.01f, 1.0f},
    {"closeUpShowScaleTime", 0.05f, 5.0f},
    {"closeUpAnimationFrameTime", 0.01f, 1.0f},
    {"closeUpAnimationTotalTimeAfterFirstPlay", 0.0f, 20.0f},
    {"comicsFrameTime", 0.05f, 5.0f},
    {"comicsTimeTillNextFrame", 0.1f, 10.0f},
    {"interfaceHidingTime", 0.05f, 5.0f},
    {"pressMovingTime", 0.05f, 5.0f},
    {"pressAnimationFrameTime", 0.01f, 1.0f},
    {"timeOfShowingTrophyWindow", 1.0f, 20.0f},
    {"baseSpeedOfCoolDownOfPressInSeconds", 0.1f, 60.0f},
    {"totalWaterInscriptionFlyTime", 1.0f, 10.0f},
    {"waterInscriptionDelayTimeInCenter", 0.0f, 10.0f},
    {"speedOfTape", 0.05f, 10.0f},
    {"minimumTimeDelayBeforeAddingNewPipeOnTape", 100.0f, 60000.0f},
    {"maximumTimeDelayBeforeAddingNewPipeOnTape", 100.0f, 60000.0f},
};

// A value text that is not a number (or NaN) reads as the low end.
float held(const gConfig_Limit& limit, float value)
{
    return std::isnan(value) ? limit.low : std::clamp(value, limit.low, limit.high);
}

}  // namespace

const gConfig_Limit* config_limits(int& count)
{
    count = static_cast<int>(std::size(kLimits));
    return kLimits;
}

gConfig::~gConfig()
{
    // At process exit the repository may already be gone; the document is
    // the repository's to free, so only a live repository is told.
    release();
}

void gConfig::release()
{
    values.clear();
    why.clear();
    if (own_document)
        delete document;
    else if (document && KIX::g_repository)
        KIX::g_repository->release_xml(document);
    document = nullptr;
    own_document = false;
}

bool gConfig::load(const char* resource_name)
{
    release();
    if (!KIX::g_repository || !resource_name)
        return false;
    document = KIX::g_repository->get_xml(resource_name);
    if (!document) {
        why = KIX_GF::xml_resource_problem(resource_name);
        if (why.empty())
            why = "cannot be read";
    } else if (!document->child("config")) {
        why = "holds no configuration (its root element is not \"config\")";
    }
    read_values();
    return document != nullptr;
}

bool gConfig::load_file(const std::string& path)
{
    release();
    auto read = std::make_unique<pugi::xml_document>();
    if (!read->load_file(path.c_str()))
        return false;
    document = read.release();
    own_document = true;
    read_values();
    return true;
}

// The first element of a name counts, as a look-up by name finds it. A
// limited value is held to its range only when the file gives one: a
// missing key or an empty value keeps reading 0, as for every key.
void gConfig::read_values()
{
    values.clear();
    if (!document)
        return;
    for (pugi::xml_node element : document->child("config").children()) {
        if (element.type() != pugi::node_element)
            continue;
        const auto [at, added] = values.try_emplace(element.name());
        if (!added)
            continue;
        const pugi::xml_attribute attribute = element.attribute("text");
        const char* text = attribute ? attribute.value() : nullptr;
        Value& v = at->second;
        v.text = text ? text : "";
        v.number = KIX_GF::xml_float(text);
        v.whole = KIX_GF::xml_int(text);
        v.flag = KIX_GF::xml_bool(text);
    }
    for (const gConfig_Limit& limit : kLimits) {
        const auto found = values.find(limit.key);
        if (found == values.end() || found->second.text.empty())
            continue;
        Value& v = found->second;
        v.number = held(limit, v.number);
        // Whole numbers inside the range: a low end of 0.1 s reads as 1.
        v.whole = std::clamp(static_cast<int>(v.number), static_cast<int>(std::ceil(limit.low)),
                             static_cast<int>(std::floor(limit.high)));
    }
}

const gConfig::Value* gConfig::value_of(const std::string& key) const
{
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

float gConfig::get_float(const std::string& key) const
{
    const Value* v = value_of(key);
    return v ? v->number : 0.0f;
}

int gConfig::get_int(const std::string& key) const
{
    const Value* v = value_of(key);
    return v ? v->whole : 0;
}

float gConfig::get_float_w(const std::wstring& key) const { return get_float(pugi::as_utf8(key)); }

int gConfig::get_int_w(const std::wstring& key) const { return get_int(pugi::as_utf8(key)); }

std::string gConfig::get_string(const std::string& key) const
{
    const Value* v = value_of(key);
    return v ? v->text : "";
}

std::wstring gConfig::get_wstring_w(const std::wstring& key) const
{
    return pugi::as_wide(get_string(pugi::as_utf8(key)));
}

bool gConfig::get_bool_w(const std::wstring& key) const
{
    const Value* v = value_of(pugi::as_utf8(key));
    return v && v->flag;
}

gConfig* fGetConfig()
{
    static gConfig config;
    return &config;
}

}  // namespace game

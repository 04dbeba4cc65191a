#include "game/model/config.h"

#include "engine/SERVICE/repository.h"
#include "framework/xml_values.h"

#include <pugixml.hpp>

#include <memory>

namespace game {

gConfig::~gConfig()
{
    // At process exit the repository may already be gone; the document is
    // the repository's to free, so only a live repository is told.
    release();
}

void gConfig::release()
{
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
    return true;
}

const char* gConfig::value_text(const std::string& key) const
{
    if (!document || key.empty())
        return nullptr;
    pugi::xml_attribute text = document->child("config").child(key.c_str()).attribute("text");
    return text ? text.value() : nullptr;
}

float gConfig::get_float(const std::string& key) const { return KIX_GF::xml_float(value_text(key)); }

int gConfig::get_int(const std::string& key) const { return KIX_GF::xml_int(value_text(key)); }

float gConfig::get_float_w(const std::wstring& key) const { return get_float(pugi::as_utf8(key)); }

int gConfig::get_int_w(const std::wstring& key) const { return get_int(pugi::as_utf8(key)); }

std::string gConfig::get_string(const std::string& key) const
{
    const char* text = value_text(key);
    return text ? text : "";
}

std::wstring gConfig::get_wstring_w(const std::wstring& key) const
{
    return pugi::as_wide(get_string(pugi::as_utf8(key)));
}

bool gConfig::get_bool_w(const std::wstring& key) const { return KIX_GF::xml_bool(value_text(pugi::as_utf8(key))); }

gConfig* fGetConfig()
{
    static gConfig config;
    return &config;
}

}  // namespace game

// Atlas description reading and the quad cut.
#include "game/view/atlas_cut.h"

#include "engine/PRIMITIVES/mesh.h"
#include "framework/xml_values.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace game {

namespace {

// Decimal text as atof reads it; a missing attribute, NaN and the
// infinities read 0, so no texture window is made of them.
float attribute_float(pugi::xml_node image, const char* name)
{
    const float value = static_cast<float>(std::atof(image.attribute(name).value()));
    return std::isfinite(value) ? value : 0.0f;
}

// One description file as it was parsed, with its pictures by id, and what
// tells that file apart (device, file number, size, time of change).
struct gAtlas_Copy
{
    dev_t device = 0;
    ino_t number = 0;
    off_t size = 0;
    timespec changed{};
    std::unique_ptr<pugi::xml_document> document;
    std::unordered_map<std::string, pugi::xml_node> images;

    bool same_file(const struct stat& s) const
    {
        return device == s.st_dev && number == s.st_ino && size == s.st_size && changed.tv_sec == s.st_mtim.tv_sec &&
               changed.tv_nsec == s.st_mtim.tv_nsec;
    }
};

// The parsed copies by the path asked for. The path is relative to the data
// root (the current folder, which tests change): the file's identity, one
// stat a lookup, tells whether the copy still stands for it.
std::map<std::string, gAtlas_Copy>& atlas_copies()
{
    static std::map<std::string, gAtlas_Copy> copies;
    return copies;
}

unsigned g_atlas_parses = 0;

const gAtlas_Copy* atlas_copy(const char* path)
{
    if (!path)
        return nullptr;
    auto& copies = atlas_copies();
    struct stat file
    {};
    if (::stat(path, &file) != 0) {
        copies.erase(path);
        return nullptr;
    }
    auto found = copies.find(path);
    if (found != copies.end() && found->second.same_file(file))
        return &found->second;

    gAtlas_Copy copy;
    copy.device = file.st_dev;
    copy.number = file.st_ino;
    copy.size = file.st_size;
    copy.changed = file.st_mtim;
    copy.document = std::make_unique<pugi::xml_document>();
    ++g_atlas_parses;
    atlas_load(*copy.document, path);
    for (pugi::xml_node image : copy.document->child("images").children())
        copy.images.emplace(image.attribute("id").value(), image);  // the first of a repeated id stays
    return &(copies[path] = std::move(copy));
}

}  // namespace

int atlas_pixels(pugi::xml_node image, const char* name) { return KIX_GF::float_to_int(attribute_float(image, name)); }

bool atlas_load(pugi::xml_document& document, const char* path)
{
    const pugi::xml_parse_result result = document.load_file(path);
    if (!result)
        document.reset();
    return result && document.child("images");
}

pugi::xml_node atlas_find(const pugi::xml_document& document, const char* id)
{
    return document.child("images").find_child_by_attribute("id", id);
}

pugi::xml_node atlas_image(const char* id, const char* path)
{
    const gAtlas_Copy* copy = atlas_copy(path);
    if (!copy || !id)
        return {};
    const auto found = copy->images.find(id);
    return found == copy->images.end() ? pugi::xml_node() : found->second;
}

unsigned atlas_parse_count() { return g_atlas_parses; }

void atlas_cut(pugi::xml_node image, KIX::KC_MESH* sprite, float inset) { atlas_cut_xy(image, sprite, inset, inset); }

void atlas_cut_half_texel(pugi::xml_node image, KIX::KC_MESH* sprite)
{
    if (!sprite)
        return;
    const float tw = sprite->width(), th = sprite->height();
    atlas_cut_xy(image, sprite, tw > 0.0f ? 0.5f / tw : 0.0f, th > 0.0f ? 0.5f / th : 0.0f);
}

void atlas_cut_xy(pugi::xml_node image, KIX::KC_MESH* sprite, float inset_x, float inset_y)
{
    if (!sprite)
        return;
    const float tw = sprite->width(), th = sprite->height();
    const float ax = attribute_float(image, "aX"), ay = attribute_float(image, "aY");
    const float aw = attribute_float(image, "aW"), ah = attribute_float(image, "aH");
    sprite->set_size(atlas_pixels(image, "aW"), atlas_pixels(image, "aH"));
    sprite->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
    if (tw <= 0.0f || th <= 0.0f) {
        sprite->set_uv_rect(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float ux = ax / tw, vy = ay / th, uw = aw / tw, vh = ah / th;
    const float left = ux + inset_x, top = vy + inset_y;
    const float right_edge = ux + uw, bottom_edge = vy + vh;
    sprite->set_uv_rect(left, top, right_edge - inset_x, bottom_edge - inset_y);
    sprite->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
}

}  // namespace game

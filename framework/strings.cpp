#include "framework/strings.h"

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/string_table.h"

namespace KIX_GF {

KIX::KC_STRING_TABLE* fGetStrings()
{
    static KIX::KC_STRING_TABLE table;
    return &table;
}

bool strings_load(const char* resource_name)
{
    if (!KIX::g_repository)
        return false;
    pugi::xml_document* document = KIX::g_repository->get_xml(resource_name);
    if (!document)
        return false;
    // A document that parses but holds no string row (a damaged or wrong
    // file) would leave every text of the game missing: it is refused.
    const size_t before = fGetStrings()->rows.size();
    fGetStrings()->load_xml(*document, STRINGS_KEY_COLUMN, STRINGS_TEXT_COLUMN);
    KIX::g_repository->release_xml(document);
    return fGetStrings()->rows.size() > before;
}

}  // namespace KIX_GF

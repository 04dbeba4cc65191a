/*
 * Explains why an XML resource cannot be had by checking, in order, that resources are open, that
 * the pack named before the first blank exists, that the entry exists, that a loaded entry is XML,
 * and that its bytes unpack and parse. Each failing check returns its own sentence. The bytes are
 * read once more and freed, and nothing is loaded into the repository.
 */
#include "framework/xml_problem.h"

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"
#include "engine/platform/file_system.h"
#include "engine/platform/resource_record.h"

namespace KIX_GF {

std::string xml_resource_problem(const std::string& resource_name)
{
    KIX::KC_REPOSITORY* repository = KIX::g_repository;
    if (!repository)
        return "cannot be had: no resources are open";
    // The pack is the text before the first blank, so "xml fonts.xml" names pack "xml"; a name
    // without a blank skips the pack check.
    const size_t blank = resource_name.find(' ');
    const std::string pack = blank == std::string::npos ? "" : resource_name.substr(0, blank);
    if (!pack.empty() && !repository->find_pack(pack.c_str()))
        return "cannot be had: its pack \"" + pack + "\" is missing or damaged";
    KIX::KS_RESOURCE* record = repository->find(resource_name.c_str());
    if (!record)
        return "is missing";
    // An entry already loaded is judged by its type alone, without being parsed again.
    if (record->loaded)
        return record->type == KIX::RES_XML ? "" : "is held as another kind of resource";
    KIX::KC_FILE_SYSTEM* files = KIX::g_file_system ? KIX::g_file_system : KIX::KC_FILE_SYSTEM::fGetFileSystem();
    if (files->read_resource(record) != KIX::RES_LOAD_OK)
        return "cannot be unpacked: it is damaged, or its pack was made with another password";
    pugi::xml_document parsed;
    const pugi::xml_parse_result result =
        parsed.load_buffer(record->data, static_cast<size_t>(record->size), pugi::parse_default, pugi::encoding_auto);
    // load_buffer copies the bytes, so they are freed before the result is examined.
    KIX::KC_FILE_SYSTEM::free_resource_bytes(record);
    if (!result)
        return std::string("does not parse as XML (") + result.description() + " at byte " +
               std::to_string(result.offset) + ")";
    return "";
}

}  // namespace KIX_GF

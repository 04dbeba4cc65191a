// Why an XML resource cannot be had from the repository, said of the file:
// its pack is missing, the entry is missing, its bytes cannot be unpacked,
// or they do not parse. The repository only answers null; a start-up that
// stops on a file it needs tells the player which of these it was.
//
// Depends on the engine's repository, file system and pugixml. Reads the
// entry's bytes once more and frees them; loads nothing into the repository.
#pragma once

#include <string>

namespace KIX_GF {

// "" when the resource reads and parses as XML.
std::string xml_resource_problem(const std::string& resource_name);

}  // namespace KIX_GF

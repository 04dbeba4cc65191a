// One catalogued data file (KS_RESOURCE) and the resource kinds; the record
// itself is declared in engine/platform/resource_record.h, its behaviour is
// defined in repository_resource.cpp.
//
// A record names a file of a pack and holds what was made from it: the bytes
// just read, a texture, a sound, an XML document, kept raw bytes or an open
// file, with a use count. Depends on the file system, the sound device and
// the renderer's texture release (through repository_texture.h). Does not
// decide when to load or unload: the repository does.
#pragma once

#include "engine/platform/resource_record.h"

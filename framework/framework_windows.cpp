// The framework's window factory: the windows the framework itself offers,
// picked by the description's _type. Games hand their own factory to their
// window managers and build these classes there too.
#include <cstring>

#include <pugixml.hpp>

#include "framework/window.h"
#include "framework/window_confirm.h"
#include "framework/window_editbox.h"
#include "framework/window_manager.h"

namespace KIX_GF {

G_WINDOW* create_framework_window(pugi::xml_document* description)
{
    if (!description)
        return nullptr;
    const pugi::xml_node root = description->document_element();
    const pugi::xml_attribute type = root.attribute("_type");
    if (!type || !root.attribute("_name"))
        return nullptr;
    const char* name = type.value();
    if (std::strcmp(name, "G_WINDOW_CONFIRM") == 0)
        return new G_WINDOW_CONFIRM(root);
    if (std::strcmp(name, "G_WINDOW_EDITBOX") == 0)
        return new G_WINDOW_EDITBOX(root);
    if (std::strcmp(name, "G_WINDOW_SIMPLE") == 0)
        return new G_WINDOW_SIMPLE(root);
    return nullptr;
}

}  // namespace KIX_GF

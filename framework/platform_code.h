// Platform names and their codes ("WINDOWS" 0, "OSX" 1, "IOS" 2,
// "ANDROID" 3), as games store them in settings and reports. Depends on
// nothing; it does not detect the platform it runs on.
#pragma once

#include <string>

namespace KIX_GF {

// By the first character: 'O' 1, 'I' 2, 'A' 3, anything else (an empty text
// too) 0.
int platform_code(const std::string& name);
// 1 "OSX", 2 "IOS", 3 "ANDROID", any other code "WINDOWS".
std::string platform_name(int code);

}  // namespace KIX_GF

// Platform names and codes.
#include "framework/platform_code.h"

namespace KIX_GF {

// Only the first character counts, so "OSX" and "Other" both give 1, and a lowercase "ios" gives
// 0.
int platform_code(const std::string& name)
{
    if (name.empty())
        return 0;
    switch (name[0]) {
    case 'O':
        return 1;
    case 'I':
        return 2;
    case 'A':
        return 3;
    default:
        return 0;
    }
}

std::string platform_name(int code)
{
    // Any code outside 1 to 3, negative ones too, names Windows.
    switch (code) {
    case 1:
        return "OSX";
    case 2:
        return "IOS";
    case 3:
        return "ANDROID";
    default:
        return "WINDOWS";
    }
}

}  // namespace KIX_GF

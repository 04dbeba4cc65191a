// Fixed-width integer names shared by the engine's value types.
// Depends only on <cstdint>; defines no behaviour.
#pragma once

#include <cstdint>

namespace KIX {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using s32 = std::int32_t;

}  // namespace KIX

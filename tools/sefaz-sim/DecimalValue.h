#pragma once

#include <optional>
#include <string_view>

namespace sefazsim {

// An exact decimal as value × 10^scale. 128 bits hold the widest product the rules form:
// qCom (4 decimals) × vUnCom (10 decimals) at 14 decimals.
using Scaled = __int128;

Scaled powerOfTen(int exponent);

// The text of the layout's decimal types ("7", "0.50", "-1.5") as value × 10^scale; nullopt when
// it is no such text or carries more decimals than scale.
std::optional<Scaled> decimalValue(std::string_view text, int scale);

} // namespace sefazsim

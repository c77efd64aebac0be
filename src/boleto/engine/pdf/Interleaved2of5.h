#pragma once

#include <QString>
#include <vector>

namespace tarvio::boleto {

// Width of a wide element in narrow modules (the boleto's wide-to-narrow ratio).
inline constexpr int kI2of5Larga = 3;

// Widths, in narrow modules, of the elements of an Interleaved 2 of 5 symbol from left to right,
// bars and spaces alternating from a bar: the start pattern, each pair of digits (the first drawn
// in the bars, the second in the spaces) and the stop pattern. No check digit is added. The
// symbology takes digits in pairs; rather than refuse a code, an odd count gets a leading "0"
// and any character that is not a digit counts as "0", so whatever code it is given is drawn.
std::vector<int> codificarInterleaved2of5(const QString &codigo);

} // namespace tarvio::boleto

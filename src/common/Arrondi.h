#pragma once

namespace orvane {

// Rounds x to n decimals, halfway cases to the even neighbour, through a signed
// 64-bit integer; throws ErreurOperation when x × 10^n does not fit one.
double Arrondi(double x, int n);

} // namespace orvane

#pragma once
// The long-run return the economy is tuned to: every coin a battle pays back, the low-balance gift
// left out, per coin spent. `simulate` judges its runs by it; the server's live view draws it beside
// the return its players' battle reports show. Header only; it includes nothing of either side.

namespace protocol {

inline constexpr double kLongRunReturnLow = 0.93;
inline constexpr double kLongRunReturnHigh = 0.97;

}  // namespace protocol

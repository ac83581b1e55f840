#pragma once

#include <cstdint>

namespace net {

/// A number made of the date and the time, for DNS transactions and LCP magic numbers. It is not
/// meant to be unpredictable.
uint32_t TimeSeededId();

}  // namespace net

#pragma once
// A loop of events within one tick: a delivery that leads, one from another, to the same event from the
// same sender to the same receiver again. Chains are looked at only once they are this deep (nothing
// legitimate goes so deep within a tick, and a chain that does but never comes round is left alone); a
// loop found ends with one warning naming its entities, and the deep deliveries of the rest of the drain
// are dropped. A test sets a depth of its own to reach the most a tick delivers.
#include <Engine/Base/Types.h>
#include <cstddef>

constexpr size_t DefaultEventLoopDepth = 256;
ENGINE_API extern size_t _ctEventLoopDepth;

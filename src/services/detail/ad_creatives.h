#pragma once
// Internal: the made-up advertisements the local network serves: a few invented advertisers,
// their texts, and pictures drawn for them (icon, main image, AdChoices mark).
#include <cstdint>

#include "services/ad_types.h"

namespace services::detail {

// The same request number always gets the same advertisement.
AdCreative MakeCreative(AdFormat format, uint64_t requestNumber);

// Pictures of the sizes the formats use.
AdPicture DrawIcon(uint32_t accent, int variant, int size);
AdPicture DrawImage(uint32_t accent, int variant, int width, int height);
AdPicture DrawAdChoices(int size);

}  // namespace services::detail

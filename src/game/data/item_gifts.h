#pragma once
// A bike or rider given by its catalogue index (the calendar's and the wheel's prizes): found
// by index, owned and made the current one unless it was owned already. Nothing is saved here;
// the caller saves with the rest of its change.
#include <cstdint>

namespace flipline {

class DataManager;
struct BikeData;
struct CharacterData;

struct BikeGift {
    BikeData* bike = nullptr;  // none when no bike has that index
    bool wasOwned = false;
};
struct RiderGift {
    CharacterData* rider = nullptr;
    bool wasOwned = false;
};

BikeGift GiveBikeByIndex(DataManager& dm, int32_t index);
RiderGift GiveRiderByIndex(DataManager& dm, int32_t index);

}  // namespace flipline

/*
 * Looks an item up by its index field, not its list position, and hands back a pointer into the
 * manager's working list.
 */
#include "game/data/item_gifts.h"

#include "game/data/data_manager.h"

namespace flipline {

BikeGift GiveBikeByIndex(DataManager& dm, int32_t index) {
    for (BikeData& b : dm.bikeDatas.listBike) {
        if (b.index != index) continue;
        // Notes the earlier ownership before it changes, so the caller can tell a new bike from a
        // duplicate.
        BikeGift gift{&b, b.isOwner};
        if (!b.isOwner) {
            b.isOwner = true;
            dm.gameData().currentBikeIndex = b.index;
        }
        return gift;
    }
    return {};
}

RiderGift GiveRiderByIndex(DataManager& dm, int32_t index) {
    for (CharacterData& c : dm.characterDatas.listCharacter) {
        if (c.index != index) continue;
        RiderGift gift{&c, c.isOwner};
        if (!c.isOwner) {
            c.isOwner = true;
            dm.gameData().currentCharacterIndex = c.index;
        }
        return gift;
    }
    return {};
}

}  // namespace flipline

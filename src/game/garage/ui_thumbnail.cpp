/*
 * Sets the look of a strip thumbnail: its picture, its lock, and the background and highlight that
 * Active and DeActive switch together.
 */
#include "game/garage/ui_thumbnail.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "game/ui/ui_kit.h"

namespace flipline {

void UIThumbnail::ShowPicture(const std::string& picture) {
    if (thumb) thumb->setSprite(ui_kit::Picture(picture));
    // Only the background is reset here; chooseObject keeps its state until Active or DeActive.
    if (backGround) backGround->setSprite(normalSprite);
}

void UIThumbnail::ShowLock(bool locked) {
    if (lockedObject) lockedObject->SetActive(locked);
}

void UIThumbnail::Active() {
    if (backGround) backGround->setSprite(chooseSprite);
    if (chooseObject) chooseObject->SetActive(true);
}

void UIThumbnail::DeActive() {
    if (backGround) backGround->setSprite(normalSprite);
    if (chooseObject) chooseObject->SetActive(false);
}

}  // namespace flipline

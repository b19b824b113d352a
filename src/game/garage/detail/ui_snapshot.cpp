/*
 * Makes a picture of a piece of UI: a new tree with the same images, texts, outlines and shadows,
 * but none of the behaviour. CopyLook places the root over the original under another parent, then
 * CopyDrawing copies what an object draws and CopyChildren repeats that down the tree. The copy
 * keeps no link to its source, so later changes to the original do not show in it.
 */
#include "game/garage/detail/ui_snapshot.h"

#include <typeinfo>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ui/localized_text.h"

namespace flipline::garage_detail {

namespace {

// Takes over how the image is drawn now, including a partly filled bar. A new Image setting that
// affects drawing has to be added here to appear in copies.
void CopyImage(const engine::Image& from, engine::GameObject* to) {
    auto* image = to->AddComponent<engine::Image>();
    image->setSprite(from.sprite());
    image->setColor(from.color());
    image->setType(from.type());
    image->setPreserveAspect(from.preserveAspect());
    image->setFillCenter(from.fillCenter());
    image->setFillMethod(from.fillMethod());
    image->setFillOrigin(from.fillOrigin());
    image->setFillClockwise(from.fillClockwise());
    image->setFillAmount(from.fillAmount());
    image->setPixelsPerUnitMultiplier(from.pixelsPerUnitMultiplier());
    // The one deliberate difference: the copy must not catch touches meant for what lies beneath
    // it.
    image->setRaycastTarget(false);
}

// The layout settings go along with the words, since wrapping and best fit decide how the text
// looks in its box.
void CopyText(const engine::Text& from, engine::GameObject* to) {
    auto* text = to->AddComponent<engine::Text>();
    text->setFont(from.font());
    text->setFontSize(from.fontSize());
    text->setFontStyle(from.fontStyle());
    text->setAlignment(from.alignment());
    text->setHorizontalOverflow(from.horizontalOverflow());
    text->setVerticalOverflow(from.verticalOverflow());
    text->setLineSpacing(from.lineSpacing());
    text->setSupportRichText(from.supportRichText());
    text->setResizeTextForBestFit(from.resizeTextForBestFit());
    text->setResizeTextMinSize(from.resizeTextMinSize());
    text->setResizeTextMaxSize(from.resizeTextMaxSize());
    text->setColor(from.color());
    text->setRaycastTarget(false);
    // What the original reads now, in the player's language already.
    ShowVerbatim(text, from.text());
}

template <class Effect>
void CopyEffect(const engine::GameObject& from, engine::GameObject* to) {
    // An object with one outline yields it in the Shadow pass as well; the type test below drops
    // it there, so it does not gain a second, plain shadow.
    for (Effect* e : from.GetComponents<Effect>()) {
        // Outlines are shadows too: each kind is copied once, as itself.
        if (typeid(*e) != typeid(Effect)) continue;
        auto* copy = to->AddComponent<Effect>();
        copy->setEffectColor(e->effectColor());
        copy->setEffectDistance(e->effectDistance());
    }
}

// Only these kinds are carried over. Buttons, sliders and scripts stay behind, which is what keeps
// the copy inert.
void CopyDrawing(const engine::GameObject& from, engine::GameObject* to) {
    if (auto* image = from.GetComponent<engine::Image>()) CopyImage(*image, to);
    if (auto* text = from.GetComponent<engine::Text>()) CopyText(*text, to);
    CopyEffect<engine::Outline>(from, to);
    CopyEffect<engine::Shadow>(from, to);
}

// The children, placed in their parent as the originals are in theirs.
void CopyChildren(const engine::RectTransform& from, engine::RectTransform* to) {
    for (engine::Transform* child : from.children()) {
        auto* source = dynamic_cast<engine::RectTransform*>(child);
        // The object's own switch is enough, because a switched-off parent has already been
        // skipped with everything below it. Children without a RectTransform are skipped with
        // their subtrees too.
        if (!source || !source->gameObject()->activeSelf()) continue;
        engine::GameObject* made =
            engine::GameObject::CreateWith<engine::RectTransform>(source->name(), to);
        auto* rt = static_cast<engine::RectTransform*>(made->transform());
        // Anchors and size deltas can be taken as they are, because the copied parent has the same
        // size as the original one.
        rt->SetAnchors(source->anchorMin(), source->anchorMax());
        rt->setPivot(source->pivot());
        rt->setSizeDelta(source->sizeDelta());
        rt->setAnchoredPosition(source->anchoredPosition());
        rt->setLocalScale(source->localScale());
        rt->setLocalRotation(source->localRotation());
        CopyDrawing(*source->gameObject(), made);
        CopyChildren(*source, rt);
    }
}

}  // namespace

// `parent` must not be null, as its scale is read below. Whether the source itself is active is
// not checked; only its children are filtered.
engine::RectTransform* CopyLook(const engine::RectTransform& source, engine::Transform* parent) {
    engine::GameObject* made =
        engine::GameObject::CreateWith<engine::RectTransform>(source.name(), parent);
    auto* rt = static_cast<engine::RectTransform*>(made->transform());
    // Centred on a fixed size: the copy keeps the original's size wherever it is anchored.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot(source.pivot());
    // The resolved size, not the size delta: a source stretched over a parent 600 wide with a
    // delta of -40 is 560 wide, and with the anchors at one point the delta is the size.
    rt->setSizeDelta(source.rect().size());
    rt->setPosition(source.position());
    // Cancels the new parent's scale so that the copy appears as large as the original: 0.5 under
    // a parent at 2 needs 0.25. A parent scale of 0 gives 1 instead of a division by zero.
    engine::Vector3 scale = source.lossyScale(), under = parent->lossyScale();
    rt->setLocalScale({under.x ? scale.x / under.x : 1, under.y ? scale.y / under.y : 1, 1});
    CopyDrawing(*source.gameObject(), made);
    CopyChildren(source, rt);
    return rt;
}

}  // namespace flipline::garage_detail

/*
 * Keeps a drawn copy of the ad network's banners in step with the network, once a frame.
 * LateUpdate compares the network's snapshots with a map keyed by view id: it hides what should
 * not be drawn, has Build remake a placeholder whose request or size changed, moves the rest, and
 * destroys those whose view is gone. Build lays out either a wide strip or a block, and
 * MakeBannerLayer supplies the canvas they hang under.
 */
#include "game/ads/banner_layer.h"

#include <algorithm>
#include <set>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_overlay.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using ui_kit::Fill;
using ui_kit::Node;

namespace {

constexpr Color kInk = Color::FromHex(0x1C2636);
constexpr Color kInkMuted = Color::FromHex(0x5B6B82);
constexpr Color kMark = Color::FromHex(0xF2C230);

// Raycasts are off so that decorations let a tap through to the placeholder's root, the one image
// for which Build turns them back on.
engine::Image* Plain(RectTransform* rt, Color c) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->setColor(c);
    image->setRaycastTarget(false);
    return image;
}

// Dark text on the light banner: no shadow.
engine::Text* Label(RectTransform* rt, const std::string& text, float size, TextAnchor align,
                    bool bold, Color color) {
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    ShowVerbatim(t, text);
    // Font sizes are fractions of the banner's height, so 8 is the floor for small ones: a strip
    // 20 px high asks for 20 * 0.22 = 4.4, cut to 4 and raised to 8.
    t->setFontSize(std::max(8, int(size)));
    t->setAlignment(align);
    t->setColor(color);
    if (bold) t->setFontStyle(engine::FontStyle::Bold);
    t->setRaycastTarget(false);
    return t;
}

// The "Test Ad" mark with the banner's size in dp.
void Mark(RectTransform* parent, Vector2 at, float h, const std::string& sizeText) {
    RectTransform* mark = Node("TestAd", parent, {0, 1}, {0, 1}, at, {h, h}, {0, 1});
    Plain(mark, kMark);
    engine::Text* label =
        Label(Fill("Text", mark), "", h * 0.62f, TextAnchor::MiddleCenter, true, kInk);
    // The text must be set before preferredWidth is read below, since the mark's final width comes
    // from it.
    Localize(label, "Test Ad  {0}", {sizeText});
    // As wide as its words in the player's language, with a margin.
    mark->setSizeDelta({label->preferredWidth() + h, h});
}

}  // namespace

// Reads the node's own active flag, which LateUpdate sets, so a view hidden during a frame still
// yields its placeholder until the next LateUpdate.
engine::GameObject* BannerLayer::PlaceholderOf(const services::BannerView* view) const {
    if (!view) return nullptr;
    auto it = placeholders_.find(view->id());
    if (it == placeholders_.end() || !it->second.root) return nullptr;
    engine::GameObject* go = it->second.root->gameObject();
    return go->activeSelf() ? go : nullptr;
}

void BannerLayer::LateUpdate() {
    std::set<uint64_t> live;
    for (const services::BannerSnapshot& s : services::AdNetwork::Get().Banners()) {
        uint64_t id = s.view->id();
        // Recorded before the drawn test, so a hidden view keeps its placeholder and can come back
        // without a rebuild if its request and size are unchanged.
        live.insert(id);
        // Creates an empty entry on first sight of a view, even one not loaded yet, so root can be
        // null here and in PlaceholderOf.
        Placeholder& p = placeholders_[id];
        // The creative is part of the test because Build dereferences it unchecked.
        bool drawn = s.view->visible() && s.view->loaded() && s.creative;
        if (!drawn) {
            if (p.root) p.root->gameObject()->SetActive(false);
            continue;
        }
        // Everything inside is laid out from the width and height, so a new size needs a rebuild
        // just as a new advertisement does; a mere move does not.
        if (!p.root || p.request != s.view->requestNumber() || p.width != s.width ||
            p.height != s.height) {
            p.view = s.view;
            Build(p, s);
        }
        p.root->gameObject()->SetActive(true);
        // Snapshot y grows downwards and the canvas's upwards, hence the sign: y = 900 becomes
        // -900 from the top-left anchor.
        p.root->setAnchoredPosition({s.x, -s.y});
    }
    // Needs the complete live set from the loop above. The step is taken inside the body because
    // erase already returns the next entry.
    for (auto it = placeholders_.begin(); it != placeholders_.end();) {
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.root) engine::Object::Destroy(it->second.root->gameObject());
        it = placeholders_.erase(it);
    }
}

void BannerLayer::Build(Placeholder& p, const services::BannerSnapshot& s) {
    if (p.root) engine::Object::Destroy(p.root->gameObject());
    const services::AdCreative& c = *s.creative;
    const float w = s.width, h = s.height;
    // A 320 x 50 banner is a strip, as 320 >= 150; a 300 x 250 one is not, as 300 < 750.
    const bool strip = w >= h * 3.0f;
    const std::string sizeText =
        std::to_string(s.view->size().widthDp) + "x" + std::to_string(s.view->size().heightDp);
    RectTransform* root =
        Node((strip ? "Banner" : "MediumRectangle") + std::to_string(s.view->id()), transform(),
             {0, 1}, {0, 1}, {s.x, -s.y}, {w, h}, {0, 1});
    Plain(root, Color::FromHex(0xC9D3E1))->setRaycastTarget(true);
    // Held weakly so the button does not keep the view alive; a tap after the view has gone does
    // nothing.
    std::weak_ptr<services::BannerView> view = s.view;
    root->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([view] {
        if (auto v = view.lock()) v->ReportClick();
    });
    RectTransform* face = Fill("Face", root, {2, 2});
    Plain(face, Color::white());
    p.picture = SpriteOf(c.image, "banner_picture");
    p.icon = SpriteOf(c.icon, "banner_icon");
    Color accent = Color::FromHex(c.accent);

    if (strip) {
        float pad = h * 0.12f;
        RectTransform* icon = Node("Icon", face, {0, 0.5f}, {0, 0.5f}, {pad, 0},
                                   {h - 2 * pad, h - 2 * pad}, {0, 0.5f});
        Plain(icon, Color::white())->setSprite(p.icon);
        float textX = h + pad;
        // The anchors span the face, so the negative width is what is left free: at 640 x 100,
        // textX is 112 and 0.28 * 640 = 179.2 stays clear on the right for the action button.
        Label(Node("Headline", face, {0, 0.5f}, {1, 0.5f}, {textX, h * 0.14f},
                   {-(textX + w * 0.28f), h * 0.4f}, {0, 0.5f}),
              c.headline, h * 0.3f, TextAnchor::MiddleLeft, true, kInk);
        Label(Node("Advertiser", face, {0, 0.5f}, {1, 0.5f}, {textX, -h * 0.2f},
                   {-(textX + w * 0.28f), h * 0.3f}, {0, 0.5f}),
              c.advertiser, h * 0.22f, TextAnchor::MiddleLeft, false, kInkMuted);
        RectTransform* cta =
            Node("Action", face, {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {w * 0.16f, h * 0.6f}, {1, 0.5f});
        Plain(cta, accent);
        Label(Fill("Label", cta), c.callToAction, h * 0.26f, TextAnchor::MiddleCenter, true,
              Color::white());
        Mark(face, {w * 0.6f, -pad * 0.5f}, h * 0.26f, sizeText);
    } else {
        // The picture fills the top 52% of the face; the icon, headline and advertiser hang down
        // from the same 0.48 line.
        RectTransform* picture = Node("Picture", face, {0, 0.48f}, {1, 1}, {0, 0}, {0, 0});
        Plain(picture, Color::white())->setSprite(p.picture);
        float pad = w * 0.04f;
        Mark(face, {pad * 0.5f, -pad * 0.5f}, h * 0.085f, sizeText);
        float iconSize = h * 0.2f;
        RectTransform* icon =
            Node("Icon", face, {0, 0.48f}, {0, 0.48f}, {pad, -pad}, {iconSize, iconSize}, {0, 1});
        Plain(icon, Color::white())->setSprite(p.icon);
        float textX = pad * 2 + iconSize;
        engine::Text* headline =
            Label(Node("Headline", face, {0, 0.48f}, {1, 0.48f}, {textX, -pad * 0.5f},
                       {-textX - pad, h * 0.15f}, {0, 1}),
                  c.headline, h * 0.064f, TextAnchor::UpperLeft, true, kInk);
        // Two lines at most: a long headline gets smaller rather than cut.
        headline->setResizeTextForBestFit(true);
        // For a height of 650 the range is 29 to 41; on a very low banner both ends meet at 8.
        headline->setResizeTextMinSize(std::max(8, int(h * 0.045f)));
        headline->setResizeTextMaxSize(std::max(8, int(h * 0.064f)));
        Label(Node("Advertiser", face, {0, 0.48f}, {1, 0.48f}, {textX, -pad * 0.5f - h * 0.15f},
                   {-textX - pad, h * 0.08f}, {0, 1}),
              c.advertiser, h * 0.052f, TextAnchor::MiddleLeft, false, kInkMuted);
        RectTransform* cta =
            Node("Action", face, {1, 0}, {1, 0}, {-pad, pad}, {w * 0.4f, h * 0.14f}, {1, 0});
        Plain(cta, accent);
        Label(Fill("Label", cta), c.callToAction, h * 0.06f, TextAnchor::MiddleCenter, true,
              Color::white());
        Label(Node("Size", face, {0, 0}, {0, 0}, {pad, pad}, {w * 0.45f, h * 0.14f}, {0, 0}),
              c.store, h * 0.05f, TextAnchor::MiddleLeft, false, kInkMuted);
    }
    // Records what was drawn, which LateUpdate compares on the next frame; without it the
    // placeholder would be rebuilt each time.
    p.root = root;
    p.request = s.view->requestNumber();
    p.width = w;
    p.height = h;
}

BannerLayer* MakeBannerLayer(int sortingOrder) {
    engine::GameObject* go = engine::GameObject::CreateWith<RectTransform>("AdBanners");
    go->AddComponent<engine::Canvas>()->setSortingOrder(sortingOrder);
    // Placeholders are children of this object, so it has to outlive scene changes for them to do
    // so.
    engine::Object::DontDestroyOnLoad(go);
    return go->AddComponent<BannerLayer>();
}

}  // namespace flipline

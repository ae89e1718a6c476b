/*
 * Keeps a list of enabled canvases per engine and fits root canvases to the screen. Enabling a
 * canvas or changing a scale setting calls UpdateRootLayout, which takes its factor from
 * ComputeScale and rewrites the RectTransform only when something differs. Nested canvases skip
 * that layout, and scaleFactor reads the topmost canvas above them instead.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// The enabled canvases of one engine, in the order they were enabled.
struct EnabledCanvases {
    std::vector<Canvas*> list;
};
std::vector<Canvas*>& Enabled(Engine& e) { return e.Service<EnabledCanvases>().list; }
} // namespace

const std::vector<Canvas*>& Canvas::All() { return Enabled(Engine::Current()); }

void Canvas::Awake() {
    rectTransform();
    gameObject().engine().ui(); // the first canvas brings the interface into the frame
}

void Canvas::OnEnable() {
    auto& enabled = Enabled(gameObject().engine());
    // A canvas enabled again goes to the end, since OnDisable removed it; the search keeps it from
    // being listed twice.
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.push_back(this);
    // No screen width matches -1, so the layout below cannot be skipped as unchanged.
    mLaidOutWidth = -1;
    UpdateRootLayout();
}

void Canvas::OnDisable() { std::erase(Enabled(gameObject().engine()), this); }

RectTransform& Canvas::rectTransform() const {
    if (!mRect) {
        mRect = gameObject().GetComponent<RectTransform>();
        if (!mRect) mRect = gameObject().AddComponent<RectTransform>();
    }
    return *mRect;
}

void Canvas::uiScaleMode(ScaleMode m) {
    mScaleMode = m;
    UpdateRootLayout();
}
void Canvas::referenceResolution(Vector2 r) {
    // At least 1 each way, because ComputeScale divides by both.
    mReferenceResolution = {std::max(r.x, 1.0f), std::max(r.y, 1.0f)};
    UpdateRootLayout();
}
void Canvas::matchWidthOrHeight(float m) {
    mMatch = Mathf::Clamp01(m);
    UpdateRootLayout();
}
void Canvas::scaleFactor(float f) {
    // Kept above zero, since UpdateRootLayout divides the screen size by the factor.
    mConstantScale = std::max(f, 0.0001f);
    mScaleMode = ScaleMode::ConstantPixelSize;
    UpdateRootLayout();
}

float Canvas::ComputeScale() const {
    if (mScaleMode == ScaleMode::ConstantPixelSize) return mConstantScale;
    float w = static_cast<float>(std::max(Screen::width(), 1));
    float h = static_cast<float>(std::max(Screen::height(), 1));
    float lw = std::log2(w / mReferenceResolution.x);
    float lh = std::log2(h / mReferenceResolution.y);
    // Blending logarithms weighs doubling and halving alike: 3840 x 1080 against 1920 x 1080 gives
    // lw 1 and lh 0, so a match of 0.5 yields 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * mMatch);
}

float Canvas::scaleFactor() const {
    const Canvas* root = this;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root->ComputeScale();
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

Canvas* Canvas::FindFor(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

void Canvas::UpdateRootLayout() {
    if (!isRootCanvas()) return;
    int w = Screen::width(), h = Screen::height();
    float s = ComputeScale();
    RectTransform& rt = rectTransform();
    Vector3 scale = transform().localScale();
    // Checked against the transform itself, so a scale changed from elsewhere is put back even on
    // an unchanged screen.
    bool moved = scale.x != s || scale.y != s;
    if (!moved && w == mLaidOutWidth && h == mLaidOutHeight && s == mLaidOutScale) return;
    mLaidOutWidth = w;
    mLaidOutHeight = h;
    mLaidOutScale = s;
    transform().localScale({s, s, 1});
    // For 1280 x 720 at a factor of 2/3 the centre lands on (640, 360) and the size becomes 1920 x
    // 1080 units.
    rt.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {w * 0.5f, h * 0.5f}, {w / s, h / s});
}

} // namespace engine

/*
 * Builds a demonstration scene by code alone: a generated floor picture, a centred panel with two
 * columns of controls, and a dialog with its overlay. Register only hands Build to the scene
 * manager. The controls report through small callbacks that hold copied pointers to labels, and
 * most of them write to the one status line. The order of the calls matters, since each column's
 * rows are stacked in the order they are asked for.
 */
#include "samples/UISampleScene.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISkin.h"

namespace engine {
namespace {

// Fades an image out and in again, on real time.
class FadeLoop : public Behaviour {
public:
    const char* TypeName() const override { return "FadeLoop"; }
    // One step in seconds: the fade takes 80% of it (1.12 s of 1.4) and the image then rests until
    // the next step.
    float period = 1.4f;
    void Update() override {
        mTimer -= Time::unscaledDeltaTime();
        if (mTimer > 0) return;
        // The timer starts at 0, so the first Update begins a fade at once, towards full opacity
        // because mVisible flips from false first.
        mTimer = period;
        mVisible = !mVisible;
        if (auto* image = GetComponent<Image>())
            image->CrossFadeAlpha(mVisible ? 1.0f : 0.15f, period * 0.8f, true);
    }

private:
    float mTimer = 0;
    bool mVisible = false;
};

// A dungeon floor to stand in for the playing field behind the interface.
UISprite FloorSprite() {
    // 128 by 72 pixels in tiles of 8 gives 16 by 9 tiles.
    const int w = 128, h = 72, tile = 8;
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    // Red goes in the lowest byte and alpha, always 255, in the highest: rgb(22, 22, 27) is
    // 0xFF1B1616.
    auto rgb = [](int r, int g, int b) {
        return static_cast<std::uint32_t>(r | g << 8 | b << 16 | 0xff << 24);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Tile indices and the place inside the tile: x = 19, y = 8 gives tile (2, 1) and
            // place (3, 0), which is on a joint.
            int tx = x / tile, ty = y / tile, lx = x % tile, ly = y % tile;
            // Depends on the tile alone, so a tile has one shade throughout. With indices up to 15
            // and 8 the products fit in an int; a tile index of 30 across would overflow it.
            unsigned hash = static_cast<unsigned>(tx * 73856093 ^ ty * 19349663);
            int shade = static_cast<int>(hash % 7);
            std::uint32_t c = rgb(34 + shade, 36 + shade, 42 + shade);
            // The first row and column form the dark joint, the last ones a softer edge. The joint
            // is tested first, so it wins where the two meet.
            if (lx == 0 || ly == 0)
                c = rgb(22, 22, 27);
            else if (lx == tile - 1 || ly == tile - 1)
                c = rgb(28, 29, 34);
            // Comes last so that specks also fall on joints and edges. Along a row they are 29
            // pixels apart.
            if (((x * 7 + y * 13) % 29) == 0) c = rgb(46, 46, 52);
            px[static_cast<size_t>(y) * w + x] = c;
        }
    return UISprite(Texture::FromPixels(w, h, px.data()));
}

// Rounds instead of cutting off: 0.678 gives "68%".
std::string Percent(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d%%", static_cast<int>(std::lround(v * 100)));
    return buf;
}

} // namespace

void UISampleScene::Register() { SceneManager::Register(Name, &UISampleScene::Build); }

void UISampleScene::Build() {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    // The picture is stretched over the whole canvas whatever the canvas's proportions.
    UI::CreateImage(canvas, "Floor", UIRect::Fill(0), FloorSprite())->preserveAspect(false);

    Image* panel = UI::CreatePanel(canvas, "PnlSample", UIRect::Centered({1560, 940}));
    UI::CreateLabel(panel, "LblTitle", "Murkhold interface", UIRect::TopBand(100, 40, 60), 60,
                    TextAnchor::MiddleCenter, UISkin::AccentLight);
    Text* status = UI::CreateLabel(panel, "LblStatus", "Ready.", UIRect::BottomBand(64, 40, 80), 34,
                                   TextAnchor::MiddleCenter, UISkin::TextDim);
    // Each callback below keeps its own copy of this pointer, so the status label must live as
    // long as the controls do.
    auto say = [status](std::string s) { status->text(std::move(s)); };

    // Left column: settings-like controls.
    RectTransform* left = UI::CreateRect(panel, "Left", UIRect{{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {}});
    // The insets leave a column of 660 by 640: half of 1560 less 90 and 30, and 940 less 130 and
    // 170. The right column mirrors them.
    left->offsetMin({90, 130});
    left->offsetMax({-30, -170});
    float y = 0;
    // Hands out the next band and moves y past it and a gap of 26, so heights 44 and 96 start at 0
    // and 70 and the third row at 192. Each call uses up a row.
    auto row = [&](float height) {
        UIRect r = UIRect::TopBand(height, y);
        y += height + 26;
        return r;
    };
    UI::CreateLabel(left, "LblName", "Player name", row(44), 34, TextAnchor::MiddleLeft);
    UI::CreateInputField(
        left, "InputField (Name)", row(96), "", "Enter a name", InputField::ContentType::Standard,
        [say](const std::string& t) { say("Name: " + (t.empty() ? std::string("(none)") : t)); });
    UI::CreateToggle(left, "TglSound", "Sound effects", row(80), true,
                     [say](bool on) { say(std::string("Sound effects ") + (on ? "on" : "off")); });
    UI::CreateToggle(left, "TglMusic", "Music", row(80), false,
                     [say](bool on) { say(std::string("Music ") + (on ? "on" : "off")); });
    // Kept in a variable because the caption and the value share one row; a second call to row
    // would put the value on the line below.
    UIRect sliderLabel = row(44);
    Text* opacity =
        UI::CreateLabel(left, "LblOpacity", "Controls opacity", sliderLabel, 34, TextAnchor::MiddleLeft);
    // The text is written to agree with the slider's starting value of 0.6.
    Text* opacityValue = UI::CreateLabel(left, "LblOpacityValue", "60%", sliderLabel, 34,
                                         TextAnchor::MiddleRight, UISkin::AccentLight);
    (void)opacity;
    UI::CreateSlider(left, "JoyPadSlider", row(72), 0.1f, 1.0f, 0.6f,
                     [opacityValue](float v) { opacityValue->text(Percent(v)); });

    // Right column: actions.
    RectTransform* right = UI::CreateRect(panel, "Right", UIRect{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    right->offsetMin({30, 130});
    right->offsetMax({-90, -170});
    // The row helper shares this y, so it must go back to 0 for the new column. The six rows here
    // end at 630 of the 640 available.
    y = 0;
    UI::CreateLabel(right, "LblControl", "Control type", row(44), 34, TextAnchor::MiddleLeft);
    // The callback gets an index, so its test must follow the order of the list: 0 is "Classic",
    // anything else reads as "Modern".
    UI::CreateDropdown(right, "CboControl", row(96), {"Classic", "Modern"}, 0, [say](int i) {
        say(std::string("Control type: ") + (i == 0 ? "Classic" : "Modern"));
    });
    UI::CreateLabel(right, "LblLevel", "Level", row(44), 34, TextAnchor::MiddleLeft);
    UI::CreateInputField(right, "InputField (Level)", row(96), "1", "Number",
                         InputField::ContentType::IntegerNumber,
                         [say](const std::string& t) { say("Level " + t); });

    UIRect buttons = row(110);
    RectTransform* buttonRow = UI::CreateRect(right, "Buttons", buttons);
    // Each button is 24 narrower than its half and moved 12 outwards: in 660, Play covers 0 to 306
    // and Locked 354 to 660.
    UI::CreateButton(
        buttonRow, "BtnPlay", "Play", UIRect{{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {-12, 0}, {-24, 0}},
        [say] { say("Play pressed"); }, UI::ButtonStyle::Primary);
    Button* locked = UI::CreateButton(buttonRow, "BtnLocked", "Locked",
                                      UIRect{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {12, 0}, {-24, 0}});
    locked->interactable(false);

    UIRect lastRow = row(110);
    RectTransform* lower = UI::CreateRect(right, "Lower", lastRow);
    Image* emblem = UI::CreateImage(lower, "ImgFading", UIRect::At(Anchor::Left, {10, 0}, {110, 110}),
                                    UISkin::Get().emblem);
    // FadeLoop looks for the image on its own object, so it has to be added to this one.
    emblem->gameObject().AddComponent<FadeLoop>();

    // The dialog behind a dimming overlay, opened from the settings button.
    CanvasGroup* overlay = UI::CreateOverlay(canvas, "CanvasBackground", UISkin::Dim);
    CanvasGroup* dialog = UI::CreateDialog(canvas, "SettingsDialog", {980, 560}, "Settings");
    UI::CreateLabel(dialog, "LblMessage",
                    "Dialogs are shown and hidden through their canvas group. While shown they take "
                    "every press; hidden, they let presses through.",
                    UIRect::Fill(70, 190, 70, 150), 36, TextAnchor::UpperCenter);
    UI::CreateButton(dialog, "BtnClose", "Close", UIRect::At(Anchor::Bottom, {0, 50}, {360, 112}),
                     [overlay, dialog, say] {
                         dialog->Hide();
                         overlay->Hide();
                         say("Dialog closed");
                     });
    // Made last, although it sits in the right column, because its handler needs the overlay and
    // the dialog. The 75 shift and 150 cut keep its left 150 free for the emblem.
    UI::CreateButton(lower, "BtnSettings", "Settings...",
                     UIRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {75, 0}, {-150, 0}}, [overlay, dialog] {
                         overlay->Show();
                         dialog->Show();
                     });
}

} // namespace engine

/*
 * Creates the game scene's interface as a tree of objects under one canvas and returns plain
 * pointers to its main parts. Build makes the HUD, the controls, the dimming layer, the dialogs
 * and the flash in that order, and links the components to each other once they all exist. The
 * order counts twice: the controls look up the potion buttons by their path under the HUD, and a
 * sibling made later lies over those made before it. Click handlers hold a Ref to their target and
 * test it before the call, so a click does nothing once the target is gone.
 */
#include "ui/GameCanvasBuilder.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/Vocabulary.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISkin.h"
#include "geometry/DirectionItem.h"
#include "ui/HudArt.h"
#include "ui/PotionButtonComponent.h"

using namespace engine;
using murkhold::DirectionTypes;

namespace Scenes::GameScene {
namespace {

// Canvas units between the corner panels and the canvas edge. The fire button and the orange
// potion stand 70 further in, at 98 from the right.
constexpr float Margin = 28;
// The potions stand this much higher while the fire button shows under them.
constexpr float PotionsRaisedBy = 280;
constexpr Color Caption = UISkin::Accent;
constexpr Color Digits = UISkin::TextLight;

// The icon takes no raycasts, so a press on it reaches the button or panel it lies on.
Image* Icon(UIParent parent, std::string name, HudArt::Icon icon, const UIRect& rect) {
    Image* image = UI::CreateImage(parent, std::move(name), rect, HudArt::Get(icon));
    image->raycastTarget(false);
    return image;
}

// A counter's label: bold digits with a dark outline, readable on any floor.
Text* Counter(UIParent parent, std::string name, std::string text, const UIRect& rect, int size,
              TextAnchor alignment = TextAnchor::MiddleLeft, Color color = Digits) {
    Text* label = UI::CreateLabel(parent, std::move(name), std::move(text), rect, size, alignment, color);
    label->effect(Text::Effect::Outline);
    label->effectColor(Color(0.02f, 0.015f, 0.01f, 0.9f));
    label->effectDistance({3, -3});
    // A number too wide for its rect runs on in one line instead of breaking into a second one.
    label->wrap(false);
    return label;
}

Image* Panel(UIParent parent, std::string name, const UIRect& rect, const UISprite& sprite) {
    Image* image = UI::CreatePanel(parent, std::move(name), rect);
    image->sprite(sprite);
    // Sliced drawing keeps the sprite's borders at their own size and stretches only the middle,
    // so wide panels and narrow wells can both use it without distorted corners.
    image->type(Image::Type::Sliced);
    return image;
}

// A square stone button showing an icon (which sinks with the button's face when pressed).
Button* IconButton(UIParent parent, std::string name, HudArt::Icon icon, const UIRect& rect, float iconSize,
                   std::function<void()> onClick) {
    Button* button = UI::CreateButton(parent, std::move(name), "", rect, std::move(onClick));
    Image* image = Icon(button, "Icon", icon, UIRect::Centered({iconSize, iconSize}, {0, 4}));
    // The button keeps the icon as its content graphic, and BuildHud fetches it back from there to
    // shift it on the potion buttons.
    button->contentGraphic(image);
    return button;
}

// One counter of the status panel: an icon and its number in a sunken well.
Text* StatusChip(RectTransform* row, const std::string& name, HudArt::Icon icon, float x, float width,
                 const std::string& text) {
    // Anchored to the row's left edge over its full height: the height of 0 is added to the
    // stretched height, and the pivot at x 0 makes x the chip's left edge.
    RectTransform* chip =
        UI::CreateRect(row, "Chip" + name, UIRect{{0, 0}, {0, 1}, {0, 0.5f}, {x, 0}, {width, 0}});
    Icon(chip, "Ico" + name, icon, UIRect::At(Anchor::Left, {0, 0}, {64, 64}));
    // The well begins at 76, 12 units past the 64 wide icon, and the digits at 92, so they stand
    // 16 inside it. The label is made after the well and so lies over it.
    Panel(chip, "Well" + name, UIRect::Fill(76, 6, 0, 6), HudArt::Pieces().hudSlot);
    return Counter(chip, "Lbl" + name, text, UIRect::Fill(92, 6, 12, 2), 44);
}

// The eight anchors clockwise from north, with their unit steps.
struct AnchorPoint {
    DirectionTypes type;
    // One step along x and y with north as +y. Diagonals keep both parts at 1, so they are longer
    // than the straight steps.
    Vector2 step;
};
constexpr AnchorPoint Anchors[] = {
    {DirectionTypes::North, {0, 1}},  {DirectionTypes::NorthEast, {1, 1}},
    {DirectionTypes::East, {1, 0}},   {DirectionTypes::SouthEast, {1, -1}},
    {DirectionTypes::South, {0, -1}}, {DirectionTypes::SouthWest, {-1, -1}},
    {DirectionTypes::West, {-1, 0}},  {DirectionTypes::NorthWest, {-1, 1}},
};

// Builds a root without an image that carries the component, with the base on it and the knob on
// the base. The size is passed beside the rect because the anchors' distance is worked out from
// it. Without anchors the stick's AnchorDirections get no entries from here.
FixedJoystick* BuildJoystick(UIParent parent, const UIRect& rect, float size, float knobSize, bool anchors) {
    RectTransform* root = UI::CreateRect(parent, "FixedJoystick", rect);
    auto* stick = root->gameObject().AddComponent<FixedJoystick>();
    Image* base =
        UI::CreateImage(root, "Background", UIRect::Centered({size, size}), HudArt::Pieces().joystickBase);
    Image* knob = UI::CreateImage(base, "Handle", UIRect::Centered({knobSize, knobSize}),
                                  HudArt::Pieces().joystickKnob);
    // Touches pass through the knob to the base beneath it.
    knob->raycastTarget(false);
    stick->background = &base->rectTransform();
    stick->handle = &knob->rectTransform();
    stick->KnobHandle = &knob->gameObject();
    // The same factor sets the anchors' distance below, so an anchor lies where the fully pushed
    // knob comes to rest. Change both together.
    stick->handleRange = GameCanvasBuilder::KnobTravel;
    // No dead zone: the hero's direction comes from the anchor nearest to the knob, so a centred knob
    // would still pick the first anchor.
    stick->deadZone = 0;
    stick->axisOptions = AxisOptions::Both;
    if (anchors) {
        // For the base of 384 this is 192 * 0.55 = 105.6 units from the centre. The knob's half
        // width of 80 added to that makes 185.6, still inside the base's 192.
        const float reach = size / 2 * GameCanvasBuilder::KnobTravel;
        for (const AnchorPoint& a : Anchors) {
            // Needs the enumeration to run clockwise in eighths of a turn with north at 1. The
            // angle is measured from north, hence sine for x and cosine for y: a value of 3 gives
            // 90 degrees and the point (105.6, 0), straight to the right.
            float angle = static_cast<float>(static_cast<int>(a.type) - 1) * 45.0f * Mathf::Deg2Rad;
            RectTransform* point =
                UI::CreateRect(base, "Anchor " + std::string(murkhold::NameOf(a.type)),
                               UIRect::Centered({8, 8}, {std::sin(angle) * reach, std::cos(angle) * reach}));
            auto* anchor = point->gameObject().AddComponent<DirectionAnchorComponent>(
                murkhold::DirectionItem{a.type, a.step, a.step, a.step, {}});
            // The list keeps the table's order, so north is the first anchor, the one a centred
            // knob would pick.
            stick->AnchorDirections.emplace_back(anchor);
        }
    }
    // Knob last so it lies over the anchors' points.
    knob->gameObject().SetParent(&base->gameObject(), false);
    return stick;
}

// Makes the fire button from a plain image and a GameButtonComponent instead of a UI button, so
// its pressed look has to be done here, by a handler on PressedChanged.
GameButtonComponent* BuildFireButton(UIParent parent, const UIRect& rect, float size) {
    const HudArt& art = HudArt::Pieces();
    Image* face = UI::CreateImage(parent, "BtnFire", rect, art.fireButton);
    auto* button = face->gameObject().AddComponent<GameButtonComponent>();
    button->ButtonType(murkhold::ButtonTypes::Fire);
    // For the size of 240 the icon is 96 wide. It rests 8 units above the centre, which leaves it
    // room to sink when pressed.
    Image* icon =
        Icon(face, "Icon", HudArt::Icon::Fire, UIRect::Centered({size * 0.4f, size * 0.4f}, {0, 8}));
    Ref<Image> faceRef = face, iconRef = icon;
    // While pressed, the override sprite covers the face's own and the icon drops from 8 to 0. On
    // release an empty sprite takes the override away, which brings the normal face back. The 8
    // here must match the icon's position above.
    button->PressedChanged.Subscribe(
        [faceRef, iconRef](GameButtonComponent*, const ButtonPressedChangedEventArgs& e) {
            if (Image* f = faceRef.get())
                f->overrideSprite(e.Pressed() ? HudArt::Pieces().fireButtonPressed : UISprite());
            if (Image* i = iconRef.get()) i->rectTransform().anchoredPosition({0, e.Pressed() ? 0.0f : 8.0f});
        });
    return button;
}

// Rounds to the nearest whole percent: 0.456 becomes "46%", where a bare cast would cut it to 45.
std::string Percent(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d%%", static_cast<int>(std::lround(v * 100)));
    return buf;
}

// Needs r.canvas, and sets r.hud for the linking in Build. The labels start with the texts of zero
// counters because the HUD rewrites a label only when its counter changes.
void BuildHud(GameCanvasBuilder::Result& r, CanvasManagerComponent* manager) {
    RectTransform* hudRect = UI::CreateRect(r.canvas, "HUD", UIRect::Fill(0));
    HUDComponent* hud = hudRect->gameObject().AddComponent<HUDComponent>();
    r.hud = hud;
    Ref<HUDComponent> hudRef = hud;
    Ref<CanvasManagerComponent> managerRef = manager;

    // The counters, top left.
    Image* status = Panel(hudRect, "PnlStatus", UIRect::At(Anchor::TopLeft, {Margin, -Margin}, {1282, 112}),
                          HudArt::Pieces().hudPanel);
    // The insets of 22 on both sides leave 1282 - 44 = 1238 units for the chips, which are placed
    // by hand and not by a layout.
    RectTransform* row = UI::CreateRect(status, "Row", UIRect::Fill(22, 16, 22, 16));
    // Level: an amber caption over the number.
    RectTransform* level =
        UI::CreateRect(row, "ChipLevel", UIRect{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {180, 0}});
    Icon(level, "IcoLevel", HudArt::Icon::Level, UIRect::At(Anchor::Left, {0, 0}, {64, 64}));
    // The caption has the upper half of the chip to the right of the icon. With stretched anchors
    // the size is a difference: -76 leaves 180 - 76 = 104 units of width.
    UI::CreateLabel(level, "LblLevelCaption", "LEVEL",
                    UIRect{{0, 0.5f}, {1, 1}, {0, 0.5f}, {76, 0}, {-76, 0}}, 24, TextAnchor::LowerLeft,
                    Caption)
        ->wrap(false);
    // The number's band covers the lower 62 percent, so it reaches a little into the caption's
    // half.
    hud->LblLevel =
        Counter(level, "LblLevel", "0", UIRect{{0, 0}, {1, 0.62f}, {0, 0.5f}, {76, 0}, {-76, 0}}, 44);
    // The chips stand 16 apart: level ends at 180, score runs from 196 to 616, health from 632 to
    // 1052 and keys from 1068 to 1238, the row's full width. A wider chip means moving those after
    // it and widening the panel.
    hud->LblScore = StatusChip(row, "Score", HudArt::Icon::Score, 196, 420, HUDComponent::TenDigits(0));
    hud->LblHealth = StatusChip(row, "Health", HudArt::Icon::Health, 632, 420, HUDComponent::TenDigits(0));
    hud->LblKeys = StatusChip(row, "Keys", HudArt::Icon::Key, 1068, 170, "0");

    // Settings and leaving, top right.
    IconButton(hudRect, "BtnExit", HudArt::Icon::Exit,
               UIRect::At(Anchor::TopRight, {-Margin, -Margin}, {112, 112}), 64, [managerRef] {
                   // Calls the canvas manager's handler, not the HUD's method of the same name,
                   // which shows the dialog without a pause.
                   if (managerRef) managerRef->BtnExit_Click();
               });
    // Stands left of the exit button by that button's width of 112 and a gap of 20, so its right
    // edge is 160 from the canvas edge.
    IconButton(hudRect, "BtnSettings", HudArt::Icon::Settings,
               UIRect::At(Anchor::TopRight, {-Margin - 112 - 20, -Margin}, {112, 112}), 64, [managerRef] {
                   if (managerRef) managerRef->Settings_Click();
               });

    // The potions, over the fire button, where the right thumb is.
    auto potion = [&](const char* name, const char* label, HudArt::Icon icon, float x, auto click) {
        // The bottom edge is at 70 + 280 = 350. The fire button below ends at 70 + 240 = 310,
        // which leaves a gap of 40.
        Button* button = IconButton(hudRect, name, icon,
                                    UIRect::At(Anchor::BottomRight, {x, 70 + PotionsRaisedBy}, {150, 150}),
                                    96, [hudRef, click] {
                                        // The handler is a pointer to a HUD method, so the same
                                        // code serves both colours.
                                        if (hudRef) (hudRef.get()->*click)();
                                    });
        // Moves the icon left and up from its usual place, to leave the lower right corner to the
        // count.
        button->contentGraphic()->rectTransform().anchoredPosition({-10, 12});
        auto* look = button->gameObject().AddComponent<PotionButtonComponent>();
        look->HUD = hudRef;
        // The colour is read off the icon, so the icon and the click method passed in must belong
        // to the same potion.
        look->Blue = icon == HudArt::Icon::BluePotion;
        return Counter(button, label, "0", UIRect::At(Anchor::BottomRight, {-14, 10}, {70, 60}), 44,
                       TextAnchor::LowerRight);
    };
    // The right edge is at -272, left of the orange button at -98 by its width of 150 and a gap of
    // 24.
    hud->LblBluePotion = potion("BtnBluePotion", "LblBluePotion", HudArt::Icon::BluePotion,
                                -Margin - 70 - 150 - 24, &HUDComponent::BtnBluePotion_Click);
    hud->LblOrangePotion = potion("BtnOrangePotion", "LblOrangePotion", HudArt::Icon::OrangePotion,
                                  -Margin - 70, &HUDComponent::BtnOrangePotion_Click);
}

// Needs r.canvas and the finished HUD. One canvas group covers the whole panel and is later handed
// to the canvas manager, while the joystick and the fire button get groups of their own.
void BuildControls(GameCanvasBuilder::Result& r) {
    RectTransform* panel = UI::CreateRect(r.canvas, "Controls", UIRect::Fill(0));
    CanvasGroup* group = panel->gameObject().AddComponent<CanvasGroup>();
    ControlsComponent* controls = panel->gameObject().AddComponent<ControlsComponent>();
    controls->Group = group;
    const float s = GameCanvasBuilder::JoystickSize;
    controls->FixedJoystick = BuildJoystick(panel, UIRect::At(Anchor::BottomLeft, {70, 70}, {s, s}), s,
                                            GameCanvasBuilder::KnobSize, true);
    const float f = GameCanvasBuilder::FireButtonSize;
    controls->BtnFire =
        BuildFireButton(panel, UIRect::At(Anchor::BottomRight, {-Margin - 70, 70}, {f, f}), f);
    r.controls = controls;
    r.joystick = controls->FixedJoystick.get();
    r.fireButton = controls->BtnFire.get();
    r.desktopControls = panel->gameObject().AddComponent<DesktopControlsComponent>();
    r.desktopControls->Controls = controls;
    // Up for fingers only; the potions (left up for their counts) drop into the fire button's corner.
    r.touchControls = panel->gameObject().AddComponent<TouchControlsComponent>();
    // The groups of their own let the touch component act on these two parts without changing the
    // panel's group, which the canvas manager holds.
    for (GameObject* part : {&r.joystick->gameObject(), &r.fireButton->gameObject()})
        r.touchControls->Groups.emplace_back(part->AddComponent<CanvasGroup>());
    // Finds the buttons by the names BuildHud gave them. After a renaming, or with the HUD built
    // later, they would be left out of Raised without any error.
    for (const char* name : {"BtnBluePotion", "BtnOrangePotion"})
        if (GameObject* potion = r.canvas->gameObject().FindChild(std::string("HUD/") + name))
            r.touchControls->Raised.emplace_back(potion->GetComponent<RectTransform>());
    // Must be the same amount that BuildHud added to the buttons' height: 350 less 280 is 70, the
    // fire button's own distance from the bottom.
    r.touchControls->RaisedBy = PotionsRaisedBy;
}

// The description, the waiting panel and the awards share the middle of the dialog. The last two
// are made later and start inactive, so each covers the description when it is switched on.
LevelDialogComponent* BuildLevelDialog(UIParent canvas) {
    CanvasGroup* group = UI::CreateDialog(canvas, "LevelDialog", {1260, 820}, "LEVEL:   ");
    GameObject& obj = group->gameObject();
    auto* dialog = obj.AddComponent<LevelDialogComponent>();
    Ref<LevelDialogComponent> ref = dialog;
    // Needs CreateDialog to have made a child named "Title". The lookup has to come before the
    // renaming.
    GameObject* title = obj.FindChild("Title");
    title->name("LblTitle");
    dialog->LblTitle = title->GetComponent<Text>();
    dialog->LblDesigner =
        UI::CreateLabel(group, "LblDesigner", "", UIRect::At(Anchor::TopLeft, {80, -140}, {620, 50}), 34,
                        TextAnchor::MiddleLeft, UISkin::TextDim);
    dialog->LblSize =
        UI::CreateLabel(group, "LblSize", "", UIRect::At(Anchor::TopRight, {-80, -140}, {460, 50}), 34,
                        TextAnchor::MiddleRight, UISkin::TextDim);
    // The bottom inset of 210 keeps the panel clear of the buttons, whose tops are at 56 + 120 =
    // 176.
    Image* inset =
        UI::CreatePanel(group, "PnlDescription", UIRect::Fill(70, 210, 70, 210), UI::PanelStyle::Inset);
    dialog->LblDescription =
        UI::CreateLabel(inset, "LblDescription", "", UIRect::Fill(40, 30, 40, 30), 36, TextAnchor::UpperLeft);

    // While the video is made ready and played.
    Image* waiting =
        UI::CreatePanel(group, "PnlAdInitialisation", UIRect::Fill(70, 210, 70, 210), UI::PanelStyle::Inset);
    Icon(waiting, "IcoWaiting", HudArt::Icon::Waiting, UIRect::Centered({128, 128}, {0, 70}));
    UI::CreateLabel(waiting, "LblWaiting", "Getting the video ready...",
                    UIRect::Centered({900, 70}, {0, -60}), 40);
    dialog->PnlAdInitialisation = &waiting->gameObject();
    waiting->gameObject().SetActive(false);

    // After a video watched to the end.
    Image* award = UI::CreatePanel(group, "PnlAwards", UIRect::Fill(70, 190, 70, 190));
    Icon(award, "IcoAward", HudArt::Icon::Health, UIRect::At(Anchor::Left, {70, 20}, {160, 160}));
    // The panel is 1260 - 140 = 1120 wide, so the size of -340 leaves 780. Centred and moved 120
    // to the right, the text runs from 290 to 1070, past the icon that ends at 230.
    UI::CreateLabel(award, "LblAward", "+1000 HEALTH",
                    UIRect{{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {120, 0}, {-340, -30}}, 60, TextAnchor::LowerLeft,
                    UISkin::AccentLight);
    UI::CreateLabel(award, "LblAwardText", "Thank you for watching. Your hero is stronger for it.",
                    UIRect{{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {120, 10}, {-340, -30}}, 34,
                    TextAnchor::UpperLeft, UISkin::TextLight);
    UI::CreateButton(award, "BtnLevelAward", "Great!", UIRect::At(Anchor::BottomRight, {-50, 40}, {280, 110}),
                     [ref] {
                         if (ref) ref->LevelAward_Click();
                     });
    dialog->PnlAwards = &award->gameObject();
    award->gameObject().SetActive(false);

    Button* video = UI::CreateButton(group, "BtnPlayVideo", "Watch video",
                                     UIRect::At(Anchor::BottomLeft, {70, 56}, {700, 120}), [ref] {
                                         if (ref) ref->BtnPlayVideo_Click();
                                     });
    dialog->BtnPlayVideo = video;
    Icon(video, "IcoVideo", HudArt::Icon::Video, UIRect::At(Anchor::Left, {30, 4}, {64, 64}));
    Icon(video, "IcoHealth", HudArt::Icon::Health, UIRect::At(Anchor::Right, {-26, 4}, {64, 64}));
    // Ends 96 from the right edge, just left of the heart, which takes up the space from 26 to 90.
    Text* bonus = UI::CreateLabel(video, "LblBonus", "+1000", UIRect::At(Anchor::Right, {-96, 4}, {150, 64}),
                                  40, TextAnchor::MiddleRight, UISkin::AccentLight);
    bonus->wrap(false);
    // Narrows the button's own caption to fit between the icons: 112 on the left clears the video
    // icon ending at 94, and 240 on the right leaves room for the bonus and the heart. Without
    // such a child the step is skipped.
    if (GameObject* caption = video->gameObject().FindChild("Text")) {
        caption->GetComponent<RectTransform>()->offsetMin({112, 12});
        caption->GetComponent<RectTransform>()->offsetMax({-240, -6});
        caption->GetComponent<Text>()->fontSize(42);
        caption->GetComponent<Text>()->alignment(TextAnchor::MiddleLeft);
        caption->GetComponent<Text>()->wrap(false);
    }
    dialog->BtnPlay = UI::CreateButton(
        group, "BtnPlay", "Play", UIRect::At(Anchor::BottomRight, {-70, 56}, {360, 120}),
        [ref] {
            if (ref) ref->BtnPlay_Click();
        },
        UI::ButtonStyle::Primary);
    return dialog;
}

// Cancel and Accept go to the canvas manager, unlike the buttons of the other two dialogs, which
// call their own dialog. The dialog itself only receives its slider, toggles and sample here.
SettingsDialogComponent* BuildSettingsDialog(UIParent canvas, CanvasManagerComponent* manager) {
    CanvasGroup* group = UI::CreateDialog(canvas, "SettingsDialog", {1180, 780}, "Settings");
    auto* dialog = group->gameObject().AddComponent<SettingsDialogComponent>();
    Ref<CanvasManagerComponent> managerRef = manager;

    // Left: the controls' transparency with a sample of the controls over a floor.
    RectTransform* left = UI::CreateRect(group, "Left", UIRect{{0, 0}, {0.56f, 1}, {0.5f, 0.5f}, {}, {}});
    // Insets from the left 56 percent of the dialog: 200 at the bottom clears the buttons, 150 at
    // the top the title.
    left->offsetMin({70, 200});
    left->offsetMax({-20, -150});
    UI::CreateLabel(left, "LblControls", "Controls opacity", UIRect::TopBand(50, 0), 36,
                    TextAnchor::MiddleLeft);
    // Shares the band of the label before it: that one is aligned left, this one right.
    Text* percent = UI::CreateLabel(left, "LblTransparency", "100%", UIRect::TopBand(50, 0), 36,
                                    TextAnchor::MiddleRight, UISkin::AccentLight);
    // The lowest value of 0.1 keeps the controls from being made fully invisible. The start at 1.0
    // agrees with the "100%" written above, which the handler replaces only on a change.
    Slider* slider = UI::CreateSlider(left, "JoyPadSlider", UIRect::TopBand(80, 62), 0.1f, 1.0f, 1.0f);
    Ref<Text> percentRef = percent;
    slider->onValueChanged.Subscribe([percentRef](float v) {
        if (percentRef) percentRef->text(Percent(v));
    });
    // The 170 left free at the top hold the label and the slider, which ends at 62 + 80 = 142.
    Image* sample = UI::CreatePanel(left, "PnlPreview", UIRect::Fill(0, 0, 0, 170), UI::PanelStyle::Inset);
    RectTransform* preview = UI::CreateRect(sample, "JoyPadPreview", UIRect::Fill(12));
    CanvasGroup* previewGroup = preview->gameObject().AddComponent<CanvasGroup>();
    // The sample is only looked at: neither the group nor the images in it take any input.
    previewGroup->blocksRaycasts(false);
    // The sample shows the controls at half size: base 192 for 384, knob 80 for 160, fire button
    // 120 for 240 and its icon 48 for 96. Change these when the real sizes change. The knob is
    // drawn off centre, as if pushed to the upper right.
    Image* miniBase =
        UI::CreateImage(preview, "PreviewJoystick", UIRect::At(Anchor::Left, {30, 0}, {192, 192}),
                        HudArt::Pieces().joystickBase);
    miniBase->raycastTarget(false);
    UI::CreateImage(miniBase, "PreviewKnob", UIRect::Centered({80, 80}, {28, 28}),
                    HudArt::Pieces().joystickKnob)
        ->raycastTarget(false);
    Image* miniFire = UI::CreateImage(preview, "PreviewFire", UIRect::At(Anchor::Right, {-40, 0}, {120, 120}),
                                      HudArt::Pieces().fireButton);
    miniFire->raycastTarget(false);
    Icon(miniFire, "PreviewFireIcon", HudArt::Icon::Fire, UIRect::Centered({48, 48}, {0, 4}));
    dialog->JoyPadSlider = slider;
    dialog->JoyPadCanvasGroup = previewGroup;

    // Right: sound and music.
    RectTransform* right = UI::CreateRect(group, "Right", UIRect{{0.56f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    right->offsetMin({40, 200});
    right->offsetMax({-70, -150});
    // Both toggles start switched on. Their rows of 84 begin at 56 and 176, which leaves 36
    // between them.
    dialog->SoundToggle =
        UI::CreateToggle(right, "SoundToggle", "Sound effects", UIRect::TopBand(84, 56), true);
    dialog->MusicToggle = UI::CreateToggle(right, "MusicToggle", "Music", UIRect::TopBand(84, 176), true);

    UI::CreateButton(group, "BtnSettingsClose", "Cancel",
                     UIRect::At(Anchor::BottomLeft, {70, 56}, {400, 120}), [managerRef] {
                         if (managerRef) managerRef->SettingsClose_Click();
                     });
    UI::CreateButton(
        group, "BtnSettingsAccept", "Accept", UIRect::At(Anchor::BottomRight, {-70, 56}, {400, 120}),
        [managerRef] {
            if (managerRef) managerRef->SettingsAccept_Click();
        },
        UI::ButtonStyle::Primary);
    return dialog;
}

// Both buttons call the dialog's own methods. The dialog gets its canvas manager only later, in
// Build.
ExitDialogComponent* BuildExitDialog(UIParent canvas) {
    CanvasGroup* group = UI::CreateDialog(canvas, "ExitDialog", {980, 560}, "Leave the game?");
    auto* dialog = group->gameObject().AddComponent<ExitDialogComponent>();
    Ref<ExitDialogComponent> ref = dialog;
    Icon(group, "IcoExit", HudArt::Icon::Exit, UIRect::At(Anchor::Left, {80, 40}, {128, 128}));
    UI::CreateLabel(group, "LblMessage",
                    "You go back to the main menu. The game you continue later starts again at the beginning "
                    "of this level.",
                    UIRect::Fill(250, 200, 80, 150), 36, TextAnchor::MiddleLeft);
    UI::CreateButton(group, "BtnExitClose", "Stay", UIRect::At(Anchor::BottomLeft, {70, 56}, {380, 120}),
                     [ref] {
                         if (ref) ref->BtnClose_Click();
                     });
    UI::CreateButton(
        group, "BtnExitAccept", "Leave", UIRect::At(Anchor::BottomRight, {-70, 56}, {380, 120}),
        [ref] {
            if (ref) ref->BtnAccept_Click();
        },
        UI::ButtonStyle::Primary);
    return dialog;
}

} // namespace

// The manager is added first because the HUD's and the settings dialog's buttons hold a Ref to it,
// but its own links are filled in only after every part is made.
GameCanvasBuilder::Result GameCanvasBuilder::Build() {
    Result r;
    r.canvas = UI::CreateCanvas("Canvas");
    r.canvasManager = r.canvas->gameObject().AddComponent<CanvasManagerComponent>();
    CanvasManagerComponent* manager = r.canvasManager;

    // Has to run before BuildControls, which searches the canvas for the potion buttons.
    BuildHud(r, manager);
    BuildControls(r);

    // Made after the HUD and controls and before the dialogs, so it dims the former and stays
    // under the latter.
    CanvasGroup* dim = UI::CreateOverlay(r.canvas, "CanvasBackground", UISkin::Dim);
    r.background = dim->gameObject().AddComponent<CanvasBackgroundComponent>();
    r.levelDialog = BuildLevelDialog(r.canvas);
    r.settingsDialog = BuildSettingsDialog(r.canvas, manager);
    r.exitDialog = BuildExitDialog(r.canvas);

    // Made last, so the flash lies over the HUD, the controls and the dialogs.
    Image* flash = UI::CreateImage(r.canvas, "PnlFlash", UIRect::Fill(0), HudArt::Pieces().flash,
                                   Color::FromBytes(255, 246, 224, 230));
    // The flash has to fill the canvas whatever its shape, so the sprite may be stretched.
    flash->preserveAspect(false);
    auto* flashGroup = flash->gameObject().AddComponent<CanvasGroup>();
    // Starts hidden, in keeping with the idle timer of FlashComponent, which receives this same
    // group.
    flashGroup->Hide();
    r.flash = flash->gameObject().AddComponent<FlashComponent>();
    r.flash->Group = flashGroup;

    // The canvas manager reaches the parts through these links, and the HUD and exit dialog reach
    // back to it through theirs.
    manager->Controls = r.controls->Group;
    manager->CanvasBackground = r.background;
    manager->SettingsDialog = r.settingsDialog;
    manager->LevelDialog = r.levelDialog;
    manager->ExitDialog = r.exitDialog;
    manager->HUD = r.hud;
    manager->PnlFlash = r.flash;
    r.hud->Controls = r.controls;
    r.hud->CanvasManager(manager);
    r.exitDialog->CanvasManager(manager);
    Ref<CanvasManagerComponent> managerRef = manager;
    // Asked anew at each call, so it follows the dialogs without being told. With the manager gone
    // it answers false.
    r.desktopControls->Blocked = [managerRef] { return managerRef && managerRef->AnyDialogShown(); };
    Ref<HUDComponent> hudRef = r.hud;
    // A requested potion takes the same path as a click on its button, so it too does nothing at a
    // count of 0.
    r.desktopControls->PotionRequested.Subscribe([hudRef](bool blue) {
        if (HUDComponent* hud = hudRef.get())
            blue ? hud->BtnBluePotion_Click() : hud->BtnOrangePotion_Click();
    });
    // Tests for an open dialog itself, so that a request cannot open the settings over another
    // dialog.
    r.desktopControls->SettingsRequested.Subscribe([managerRef] {
        if (managerRef && !managerRef->AnyDialogShown()) managerRef->Settings_Click();
    });
    // The dialogs by keys and game pad; the HUD under the field is the mouse's and the fingers'.
    r.navigator = r.canvas->gameObject().AddComponent<FocusNavigator>();
    r.navigator->Enabled = [managerRef] { return managerRef && managerRef->AnyDialogShown(); };
    return r;
}

} // namespace Scenes::GameScene

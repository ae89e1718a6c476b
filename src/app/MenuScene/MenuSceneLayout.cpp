/*
 * Builds the whole main menu in code. Build makes the managers object and a switched-off scene
 * controller first, then the canvas, HUD, dimming background and two dialogs, wires them together
 * and switches the controller on last, because its OnEnable loads the settings and sets the two
 * switches through that wiring. Helpers in the unnamed namespace make an icon switch and the
 * dialogs. Button, slider and switch handlers hold a Ref to the component they call and look it up
 * at each event, so a handler whose Ref comes back empty does nothing.
 */
#include "app/MenuScene/MenuSceneLayout.h"

#include "app/MenuArt.h"
#include "app/MenuScene/MapMakerDialogComponent.h"
#include "app/MenuScene/MenuCanvasBackgroundComponent.h"
#include "app/MenuScene/MenuHUDComponent.h"
#include "app/MenuScene/MenuSceneCanvas.h"
#include "app/MenuScene/MenuSceneController.h"
#include "app/MenuScene/MenuSceneManagers.h"
#include "app/MenuScene/MenuSettingsDialogComponent.h"
#include "app/SceneKit.h"
#include "app/UIToggle_OnOff.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISkin.h"
#include "persistence/SettingsState.h"
#include "rules/PlayerNotice.h"

namespace Scenes::MenuScene {
namespace {

namespace Anchor = engine::Anchor;
using engine::Color;
using engine::Ref;
using engine::UI;
using engine::UIRect;
using engine::UISkin;
using murkhold::MenuArt;

// A square stone switch with an icon: the icon is crossed out while the switch is on.
engine::Toggle* CreateIconToggle(engine::UIParent parent, const char* name, const char* caption,
                                 const UIRect& rect, int icon, int activeIcon) {
    // The switch shows its two states with one icon image and two overlays; the decoration
    // component added below gets them together with the sprite for the on state. With SoundOnOff
    // at 1 the controller calls isOn(false), so the plain icon stands for sound that plays.
    const UISkin& skin = UISkin::Get();
    auto* obj = engine::GameObject::Create(name, parent.object());
    // Put together switched off, so the decoration starts with every part in place.
    obj->SetActive(false);
    rect.ApplyTo(*obj->AddComponent<engine::RectTransform>());
    auto* back = obj->AddComponent<engine::Image>();
    back->sprite(skin.button);
    back->type(engine::Image::Type::Sliced);
    engine::Image* iconImage =
        UI::CreateImage(obj, "Icon", UIRect::Fill(26, 30, 26, 22), MenuArt::Icon(icon));
    iconImage->raycastTarget(false);
    // Both overlays cover the whole switch at 0.55 alpha, so the stone shows through, and ignore
    // the pointer, which leaves the back image to take the press.
    auto pressImage = [&](const char* pressName, Color tint) {
        engine::Image* press = UI::CreatePanel(obj, pressName, UIRect::Fill(0), tint);
        press->sprite(skin.buttonPressed);
        press->type(engine::Image::Type::Sliced);
        press->raycastTarget(false);
        return press;
    };
    engine::Image* inactivePress = pressImage("InactivePress", Color(1, 1, 1, 0.55f));
    engine::Image* activePress = pressImage("ActivePress", Color(1, 0.8f, 0.7f, 0.55f));
    // The pivot at the top edge hangs the caption below the switch: 16 units of gap and 44 of
    // height end 60 below it, still 36 above the HUD's lower edge for a switch placed at height
    // 96.
    engine::Text* label = UI::CreateLabel(obj, "Label", caption,
                                          UIRect::At(Anchor::Bottom, {0, -16}, {220, 44}).Pivot({0.5f, 1}),
                                          30, engine::TextAnchor::MiddleCenter, UISkin::TextDim);
    label->raycastTarget(false);
    auto* toggle = obj->AddComponent<engine::Toggle>();
    toggle->targetGraphic(back);
    toggle->colors().normalColor = Color(0.92f, 0.92f, 0.92f, 1);
    toggle->colors().highlightedColor = Color::white();
    auto* look = obj->AddComponent<murkhold::UIToggle_OnOff>();
    look->m_Target = iconImage;
    look->m_ActiveSprite = MenuArt::Icon(activeIcon);
    look->m_InactivePress = inactivePress;
    look->m_ActivePress = activePress;
    obj->SetActive(true);
    return toggle;
}

engine::Text* FieldLabel(engine::UIParent parent, const char* name, const char* text, const UIRect& rect) {
    engine::Text* t =
        UI::CreateLabel(parent, name, text, rect, 36, engine::TextAnchor::MiddleLeft, UISkin::TextDim);
    return t;
}

// Makes the dialog with start values only; the menu calls Prepare with the record before showing
// it. The component is handed back through out, and its fields are filled near the end, once the
// controls exist.
void BuildSettingsDialog(engine::Canvas* canvas, MenuSettingsDialogComponent*& out) {
    engine::CanvasGroup* group = UI::CreateDialog(canvas, "SettingsDialog", {1500, 880}, "Settings");
    auto* dialog = group->gameObject().AddComponent<MenuSettingsDialogComponent>();
    Ref<MenuSettingsDialogComponent> self(dialog);

    // Left: the choices.
    engine::RectTransform* left =
        UI::CreateRect(group, "Choices", UIRect{{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {}});
    // The column has half of the 1500 by 880 dialog less its margins: 750 - 70 - 30 = 650 wide and
    // 880 - 230 - 150 = 500 high. The 230 at the foot keeps it clear of the buttons, which reach
    // up to 60 + 110 = 170.
    left->offsetMin({70, 230});
    left->offsetMax({-30, -150});
    // Rows repeat every 180 units, a 48-unit caption and then its control 54 below the row's top.
    // The last one, the slider, ends at 414 + 84 = 498 of the 500 available.
    FieldLabel(left, "LblControl", "Control type", UIRect::TopBand(48, 0));
    // The order of the entries is part of the saved format: Prepare and BtnAccept_Click convert
    // between index and type by 1, so Modern at index 1 is stored as type 2. Reordering them would
    // change the meaning of existing settings files.
    engine::Dropdown* control =
        UI::CreateDropdown(left, "CboControl", UIRect::TopBand(100, 54), {"Classic", "Modern"});
    FieldLabel(left, "LblDevice", "Device type", UIRect::TopBand(48, 180));
    engine::Dropdown* device =
        UI::CreateDropdown(left, "CboDevice", UIRect::TopBand(100, 234), {"Joystick", "Touchpad"});
    FieldLabel(left, "LblOpacity", "Controls opacity", UIRect::TopBand(48, 360));
    // Shares the caption's row, flush right. The text matches the slider's start value of 0.5
    // until the first change.
    engine::Text* percent = UI::CreateLabel(left, "LblTransparency", "50%", UIRect::TopBand(48, 360), 36,
                                            engine::TextAnchor::MiddleRight, UISkin::AccentLight);
    // The ends are the limits that BtnAccept_Click and the controller's check of a loaded file
    // use, so a value picked here passes both.
    engine::Slider* slider = UI::CreateSlider(left, "JoyPadSlider", UIRect::TopBand(84, 414),
                                              murkhold::SettingsState::kMinTransparency,
                                              murkhold::SettingsState::kMaxTransparency, 0.5f);

    // Right: the on-screen controls as they will look over the playing field.
    engine::Image* preview = UI::CreatePanel(
        group, "Preview", UIRect{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, UI::PanelStyle::Inset);
    preview->rectTransform().offsetMin({30, 230});
    preview->rectTransform().offsetMax({-70, -150});
    engine::Image* floor =
        UI::CreateImage(preview, "Floor", UIRect::Fill(14), MenuArt::ToUI(MenuArt::Backdrop()));
    floor->preserveAspect(false);
    floor->raycastTarget(false);
    // The sample controls sit in a group of their own because the slider sets that group's alpha.
    // The floor and the Preview caption are outside it and keep their full strength.
    auto* sampleObj = UI::CreateRect(preview, "JoyPadCanvasGroup", UIRect::Fill(14));
    auto* sample = sampleObj->gameObject().AddComponent<engine::CanvasGroup>();
    sample->blocksRaycasts(false);
    UI::CreateImage(sampleObj, "Stick", UIRect::At(Anchor::BottomLeft, {30, 30}, {240, 240}),
                    MenuArt::ToUI(MenuArt::StickBase()))
        ->raycastTarget(false);
    // Centred on the base: 90 + 60 = 30 + 120 = 150 on both axes.
    UI::CreateImage(sampleObj, "Knob", UIRect::At(Anchor::BottomLeft, {90, 90}, {120, 120}),
                    MenuArt::ToUI(MenuArt::StickKnob()))
        ->raycastTarget(false);
    UI::CreateImage(sampleObj, "Fire", UIRect::At(Anchor::BottomRight, {-40, 50}, {170, 170}),
                    MenuArt::ToUI(MenuArt::FireButton()))
        ->raycastTarget(false);
    UI::CreateLabel(preview, "LblPreview", "Preview", UIRect::TopBand(50, 24), 30,
                    engine::TextAnchor::MiddleCenter, UISkin::TextDim)
        ->raycastTarget(false);

    // Bottom: links on the left, the decision on the right.
    auto link = [&](const char* name, const char* text, float x,
                    void (MenuSettingsDialogComponent::*handler)()) {
        // The handler is copied into the click lambda because it is a parameter of link and ends
        // with that call.
        UI::CreateButton(group, name, text, UIRect::At(Anchor::BottomLeft, {x, 60}, {240, 110}),
                         [self, handler] {
                             if (auto* d = self.get()) (d->*handler)();
                         });
    };
    link("BtnHelp", "Help", 70, &MenuSettingsDialogComponent::BtnHelp_Click);
    link("BtnSettingsWebsite", "Website", 330, &MenuSettingsDialogComponent::BtnWebsite_Click);
    link("BtnForum", "Forum", 590, &MenuSettingsDialogComponent::BtnForum_Click);
    UI::CreateButton(group, "BtnClose", "Close", UIRect::At(Anchor::BottomRight, {-330, 60}, {240, 110}),
                     [self] {
                         if (auto* d = self.get()) d->BtnClose_Click();
                     });
    UI::CreateButton(
        group, "BtnAccept", "Accept", UIRect::At(Anchor::BottomRight, {-70, 60}, {240, 110}),
        [self] {
            if (auto* d = self.get()) d->BtnAccept_Click();
        },
        UI::ButtonStyle::Primary);

    dialog->CboControl = control;
    dialog->CboDevice = device;
    dialog->JoyPadSlider = slider;
    dialog->JoyPadCanvasGroup = sample;
    dialog->LblTransparency = percent;
    // Subscribed after the fields are set, since JoyPadSlider_Changed writes to the sample group
    // and the percentage label through them.
    slider->onValueChanged.Subscribe([self](float v) {
        if (auto* d = self.get()) d->JoyPadSlider_Changed(v);
    });
    out = dialog;
}

MapMakerDialogComponent* BuildMapMakerDialog(engine::Canvas* canvas) {
    engine::CanvasGroup* group = UI::CreateDialog(canvas, "MapMakerDialog", {1240, 800}, "Map maker");
    auto* dialog = group->gameObject().AddComponent<MapMakerDialogComponent>();
    Ref<MapMakerDialogComponent> self(dialog);
    // The emblem ends 90 + 280 = 370 from the left, and the text beside it starts at 420.
    engine::Image* emblem =
        UI::CreateImage(group, "ImgMap", UIRect::At(Anchor::TopLeft, {90, -190}, {280, 280}),
                        MenuArt::ToUI(MenuArt::Emblem(murkhold::MapTypes::Custom)));
    emblem->raycastTarget(false);
    SceneKit::CreateBody(
        group, "LblMapMaker",
        "Build dungeons of your own with the murkhold map maker: draw the walls, place doors, keys, "
        "treasure, traps and monster generators, and play them here as the Custom level set.\n\n"
        "The map maker is a separate program. Its download is on the game's page.",
        UIRect::Fill(420, 220, 90, 170), 36, engine::TextAnchor::UpperLeft);
    UI::CreateButton(group, "BtnDownload", "Download", UIRect::At(Anchor::Bottom, {-160, 60}, {290, 110}),
                     [self] {
                         if (auto* d = self.get()) d->BtnDownload_Click();
                     });
    UI::CreateButton(
        group, "BtnMapMakerAccept", "OK", UIRect::At(Anchor::Bottom, {160, 60}, {290, 110}),
        [self] {
            if (auto* d = self.get()) d->BtnAccept_Click();
        },
        UI::ButtonStyle::Primary);
    return dialog;
}

} // namespace

void MenuSceneLayout::Build() {
    SceneKit::CreateStage();

    // The wiring first, and the scene controller switched off until everything it reads is in place.
    auto* managersObj = engine::GameObject::Create("Managers");
    auto* managers = managersObj->AddComponent<MenuSceneManagers>();
    auto* sceneObj = engine::GameObject::Create("SceneManager");
    sceneObj->SetActive(false);
    // Added to a switched-off object, so OnEnable waits. Run here, LoadSettings would find no
    // canvas and no HUD, and its null checks would quietly leave both switches unset.
    auto* scene = sceneObj->AddComponent<MenuSceneController>();
    managers->Controller = scene;
    scene->Managers(managers);

    engine::Canvas* canvas = SceneKit::CreateCanvas();
    auto* canvasManager = canvas->gameObject().AddComponent<MenuSceneCanvas>();
    managers->Canvas = canvasManager;

    SceneKit::CreateTitle(canvas, UIRect::At(Anchor::Top, {0, -60}, {1180, 240}));

    engine::RectTransform* hudRect = UI::CreateRect(canvas, "HUD", UIRect::Fill(0));
    auto* hud = hudRect->gameObject().AddComponent<MenuHUDComponent>();
    hud->Managers(managers);
    Ref<MenuHUDComponent> hudRef(hud);
    Ref<MenuSceneController> sceneRef(scene);

    // Down the 560-unit panel, Play spans 56 to 216, the pair below it 240 to 360 and Website 384
    // to 504, which leaves gaps of 24 and a lower margin of 56.
    engine::Image* panel = UI::CreatePanel(hudRect, "PnlMenu", UIRect::Centered({760, 560}, {0, -150}));
    auto button = [&](engine::UIParent parent, const char* name, const char* text, const UIRect& rect,
                      void (MenuHUDComponent::*handler)(), UI::ButtonStyle style = UI::ButtonStyle::Stone) {
        return UI::CreateButton(
            parent, name, text, rect,
            [hudRef, handler] {
                if (auto* h = hudRef.get()) (h->*handler)();
            },
            style);
    };
    button(panel, "BtnPlay", "Play", UIRect::At(Anchor::Top, {0, -56}, {580, 160}),
           &MenuHUDComponent::BtnPlay_Click, UI::ButtonStyle::Primary);
    // The pair shares a row: 292 wide, centred 154 left and right of the middle, 16 apart. Such
    // narrow buttons need their captions kept on one line.
    for (engine::Button* b :
         {button(panel, "BtnSettings", "Settings", UIRect::At(Anchor::Top, {-154, -240}, {292, 120}),
                 &MenuHUDComponent::BtnSettings_Click),
          button(panel, "BtnMapMaker", "Map maker", UIRect::At(Anchor::Top, {154, -240}, {292, 120}),
                 &MenuHUDComponent::BtnMapMaker_Click)})
        if (auto* caption = b->gameObject().GetComponentInChildren<engine::Text>()) {
            caption->fontSize(42);
            caption->wrap(false);
        }
    button(panel, "BtnWebsite", "Website", UIRect::At(Anchor::Top, {0, -384}, {580, 120}),
           &MenuHUDComponent::BtnWebsite_Click);

    engine::Toggle* sound = CreateIconToggle(hudRect, "SoundToggle", "Sound",
                                             UIRect::At(Anchor::BottomLeft, {56, 96}, {140, 140}),
                                             MenuArt::SoundIcon, MenuArt::SoundOffIcon);
    engine::Toggle* music = CreateIconToggle(hudRect, "MusicToggle", "Music",
                                             UIRect::At(Anchor::BottomLeft, {226, 96}, {140, 140}),
                                             MenuArt::MusicIcon, MenuArt::MusicOffIcon);
    hud->SoundToggle = sound;
    hud->MusicToggle = music;
    // These are in place before the controller is switched on, so a change LoadSettings makes to a
    // switch can reach the HUD too.
    sound->onValueChanged.Subscribe([hudRef](bool v) {
        if (auto* h = hudRef.get()) h->Sound_ValueChanged(v);
    });
    music->onValueChanged.Subscribe([hudRef](bool v) {
        if (auto* h = hudRef.get()) h->Music_ValueChanged(v);
    });

    // This button goes to the scene controller, which loads the level selector scene itself; the
    // HUD has no part in it.
    UI::CreateButton(hudRect, "BtnLevelSelector", "Level selector",
                     UIRect::At(Anchor::BottomRight, {-56, 96}, {380, 110}), [sceneRef] {
                         if (auto* s = sceneRef.get()) s->LevelSelector_Click();
                     });
    // Why the last game could not go on, when it could not.
    murkhold::PlayerNotice::CreateLabel(hudRect, UIRect::At(Anchor::Top, {0, -322}, {1500, 60}),
                                        murkhold::PlayerNotice::Take());
    engine::Text* version = UI::CreateLabel(hudRect, "LblVersion", std::string("version ") + MURKHOLD_VERSION,
                                            UIRect::At(Anchor::Bottom, {0, 36}, {600, 44}), 28,
                                            engine::TextAnchor::MiddleCenter, UISkin::TextDim);
    version->raycastTarget(false);

    // Created after the HUD and before the dialogs, so that it dims the first and lies behind the
    // others.
    engine::CanvasGroup* dim = UI::CreateOverlay(canvas, "CanvasBackground", UISkin::Dim);
    auto* background = dim->gameObject().AddComponent<MenuCanvasBackgroundComponent>();
    MenuSettingsDialogComponent* settings = nullptr;
    BuildSettingsDialog(canvas, settings);
    MapMakerDialogComponent* mapMaker = BuildMapMakerDialog(canvas);

    settings->Managers(managers);
    mapMaker->Managers(managers);
    // The controller's LoadSettings follows managers, Canvas and HUD in that order to find the
    // switches, so these must be set before it is switched on below.
    canvasManager->CanvasBackground = background;
    canvasManager->HUD = hud;
    canvasManager->SettingsDialog = settings;
    canvasManager->MapMakerDialog = mapMaker;

    Ref<MenuSettingsDialogComponent> settingsRef(settings);
    Ref<MapMakerDialogComponent> mapMakerRef(mapMaker);
    // Escape goes back one step per press. With a list open in the settings dialog it closes the
    // lists only; the next press closes the dialog without saving, as Close does. If the settings
    // dialog is not shown, the map-maker dialog gets the key, and with neither shown nothing
    // happens.
    SceneKit::OnEscape([settingsRef, mapMakerRef] {
        if (auto* s = settingsRef.get(); s && s->IsShown()) {
            auto open = [](engine::Dropdown* d) { return d && d->IsExpanded(); };
            if (open(s->CboControl.get()) || open(s->CboDevice.get())) {
                if (auto* d = s->CboControl.get()) d->Hide();
                if (auto* d = s->CboDevice.get()) d->Hide();
                return;
            }
            s->BtnClose_Click();
        } else if (auto* m = mapMakerRef.get(); m && m->IsShown()) {
            m->BtnAccept_Click();
        }
    });

    // OnEnable runs here: the settings are loaded, the switches set from them and the menu tune
    // asked for.
    sceneObj->SetActive(true);
}

} // namespace Scenes::MenuScene

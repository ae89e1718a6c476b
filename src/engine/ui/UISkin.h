#pragma once
// The look of the game's interface: a dark stone palette with a warm amber accent, and pixel-art
// sprites for panels, buttons (normal, highlighted, pressed, disabled; stone and amber), fields,
// toggles, sliders and drop-downs, drawn in code when first asked for. Sliced sprites have
// 4-unit texels at the 1080-pixel reference height (3 screen pixels at 720 p, 4 at 1080 p).
#include "engine/core/Math.h"
#include "engine/ui/UISprite.h"

namespace engine {

class UISkin {
public:
    static const UISkin& Get();

    static constexpr float TexelSize = 4;

    // Palette.
    static constexpr Color Outline = Color::FromBytes(18, 13, 11);
    static constexpr Color StoneDark = Color::FromBytes(40, 35, 32);
    static constexpr Color Stone = Color::FromBytes(62, 55, 49);
    static constexpr Color StoneLight = Color::FromBytes(86, 76, 67);
    static constexpr Color StoneHighlight = Color::FromBytes(120, 106, 92);
    static constexpr Color Accent = Color::FromBytes(222, 160, 62);
    static constexpr Color AccentLight = Color::FromBytes(247, 210, 124);
    static constexpr Color AccentDark = Color::FromBytes(146, 94, 34);
    static constexpr Color TextLight = Color::FromBytes(240, 228, 204);
    static constexpr Color TextDim = Color::FromBytes(156, 144, 126);
    static constexpr Color TextDark = Color::FromBytes(42, 26, 12);
    static constexpr Color Danger = Color::FromBytes(196, 70, 52);
    static constexpr Color Dim = Color(0.02f, 0.015f, 0.01f, 0.62f);

    UISprite panel;      // raised stone frame with an amber trim, dark centre
    UISprite panelInset; // sunken area inside a panel
    UISprite button, buttonHighlighted, buttonPressed, buttonDisabled;
    UISprite primary, primaryHighlighted, primaryPressed; // amber buttons (disabled: buttonDisabled)
    UISprite field;        // sunken box: input fields, toggle boxes, slider tracks
    UISprite fieldFocused; // the same with an amber rim
    UISprite focusFrame; // the frame round the control the keys or the game pad have reached (sliced, hollow)
    UISprite sliderFill, sliderHandle, sliderHandlePressed;
    UISprite checkmark, arrowDown;
    UISprite listBackground, listItemHighlight;
    UISprite emblem; // a small torch-lit gem, for decoration and samples

private:
    UISkin();
};

} // namespace engine

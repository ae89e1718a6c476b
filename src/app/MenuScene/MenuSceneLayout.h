#pragma once
// "MainMenuScene": the title, Play, Settings, Map maker, Website and Level selector buttons, the sound
// and music switches, and the settings and map-maker dialogs over a dimming background.
//
// Objects for automation: BtnPlay, BtnSettings, BtnMapMaker, BtnWebsite, BtnLevelSelector,
// SoundToggle, MusicToggle; in the settings dialog CboControl, CboDevice, JoyPadSlider, BtnAccept,
// BtnClose, BtnHelp, BtnSettingsWebsite, BtnForum; in the map-maker dialog BtnDownload,
// BtnMapMakerAccept.
namespace Scenes::MenuScene {

class MenuSceneLayout {
public:
    static constexpr const char* Name = "MainMenuScene";
    static void Build();
};

} // namespace Scenes::MenuScene

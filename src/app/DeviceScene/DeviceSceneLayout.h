#pragma once
// "DeviceScene": the choice of level set - three panels (Arcade, Custom, ZX Spectrum), each with its
// title, its number of levels and the set's model standing in the panel's window.
//
// Objects for automation: PnlArcade, PnlCustom, PnlZxSpectrum, BtnBack.
namespace Scenes::DeviceScene {

class DeviceSceneLayout {
public:
    static constexpr const char* Name = "DeviceScene";
    static void Build();
};

} // namespace Scenes::DeviceScene

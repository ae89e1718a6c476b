/*
 * Gathers the names of the clips to load before a level starts, in a fixed order: the rules' own,
 * the cell sounds, those of the monsters, then those of the hero being played.
 */
#include "rules/LevelSounds.h"

#include <algorithm>

#include "data/Project.h"
#include "rules/MonsterCombat.h"
#include "rules/Traps.h"

namespace Scenes::GameScene {

std::vector<std::string> LevelSounds::Clips(const murkhold::Project* project, murkhold::HeroTypes hero) {
    std::vector<std::string> names;
    // Skips empty names and names already listed, so a clip shared by several monsters appears
    // once, at its first place. The linear search compares names exactly, including case.
    auto add = [&](std::string_view name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.emplace_back(name);
    };
    auto addOptional = [&](const std::optional<std::string>& name) {
        if (name) add(*name);
    };
    // The elements of a braced list must share one type, hence the conversion of DeathClip from a
    // plain C string.
    for (std::string_view own : {DoorOpen, LevelChange, Exit, NewGame, Traps::RumbleClip,
                                 std::string_view(MonsterCombat::DeathClip)})
        add(own);
    if (!project) return names;
    if (project->SoundNodes)
        for (const auto& sound : *project->SoundNodes)
            add(sound.ClipName);
    // Any kind of monster can come out of a generator or stand on the level: all of them.
    if (project->MonsterNodes)
        for (const auto& monster : *project->MonsterNodes) {
            addOptional(monster.MeleeClip);
            addOptional(monster.Projectile.ProjectileClip);
        }
    if (const murkhold::HeroNodeItem* played = project->FindHeroNode(hero)) {
        add(played->BulletClip);
        addOptional(played->Projectile.ProjectileClip);
    }
    return names;
}

} // namespace Scenes::GameScene

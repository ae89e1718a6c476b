/*
 * Reads lists of XML entries into vectors of records, one loader per kind. Each loader gives
 * ReadEntries a path and a lambda that fills one record; ReadEntries loads the document, wraps
 * each entry in an ElementReader that knows its position, and collects the records in the order
 * visited. Monsters and heroes share the helpers for projectile entries. Elements read through the
 * Optional calls may be absent and then take the fallback given.
 */
#include "data/NodeReader.h"

#include <cstddef>

#include "data/ElementReader.h"
#include "data/Utilities.h"

namespace murkhold {
namespace {

// Loads `resource` and reads every entry at `path` with read(reader) -> record.
template <class T, class F>
std::optional<std::vector<T>> ReadEntries(std::string_view resource, std::string_view path, F read) {
    // T has to be named by the caller, as it appears only in the result; F is deduced from the
    // lambda.
    std::optional<engine::XmlDocument> doc = Utilities::LoadXml(resource);
    if (!doc) return std::nullopt;
    std::vector<T> result;
    ElementReader top(doc->doc(), resource, "");
    std::size_t n = ElementReader::ForEach(doc->doc(), path, [&](pugi::xml_node e, std::size_t position) {
        // The entry's reader is a temporary that ends with this statement, so read must return a
        // finished record and not hold on to the reader.
        result.push_back(read(top.Entry(e, path, position)));
    });
    // No entries and no document both give nullopt, so a vector that is returned has at least one
    // record.
    if (n == 0) return std::nullopt;
    return result;
}

// One "projectiles/projectile" entry.
ColliderNodeItem ReadProjectileEntry(const ElementReader& r) {
    ColliderNodeItem c;
    c.Direction = FromInt<DirectionTypes>(r.Integer("direction"));
    c.CellNumber = r.Integer("cellnumber");
    // The current value serves as the fallback, so an absent element keeps the default that
    // ColliderNodeItem sets. The same holds for the size.
    c.Offset = r.OptionalVector("offset", c.Offset);
    c.Size = r.OptionalVector("size", c.Size);
    engine::Vector2 start = r.OptionalVector("startoffset", {});
    // The file gives only x and y, so z is fixed at 0; an absent element ends as (0, 0, 0) through
    // the empty fallback.
    c.StartOffset = engine::Vector3(start.x, start.y, 0);
    return c;
}

// Appends one collider per entry and clears nothing, so it expects a record whose Colliders are
// still empty. With no entries the list stays empty, which is no fault.
void ReadProjectileEntries(const ElementReader& r, ProjectileNodeItem& projectile) {
    ElementReader::ForEach(r.Element(), "projectiles/projectile",
                           [&](pugi::xml_node e, std::size_t position) {
                               projectile.Colliders.push_back(
                                   ReadProjectileEntry(r.Entry(e, "projectiles/projectile", position)));
                           });
}

} // namespace

std::optional<std::vector<MonsterNodeItem>> NodeReader::LoadMonsterNodes(std::string_view resource) {
    return ReadEntries<MonsterNodeItem>(resource, "monsters/monster", [](const ElementReader& r) {
        MonsterNodeItem m;
        m.MonsterType = FromInt<MonsterTypes>(r.Integer("monsterid"));
        m.Name = r.Text("name");
        m.Level = r.Integer("level");
        m.Alpha = r.Number("alpha");
        m.CellID = r.Integer("cellid");
        m.CellNumber = r.Integer("cellnumber");
        m.Health = r.Integer("health");
        m.Speed = r.Number("speed");
        m.Melee = r.Number("melee");
        m.Points = r.Integer("points");
        m.ThinkingRate = r.Number("thinkingrate");
        m.TravelingRate = r.Number("travelingrate");
        m.MeleeDelay = r.OptionalNumber("meleedelay", 0);
        // Absence is kept as an empty optional here, unlike the delay above, where it becomes 0
        // and looks the same as a written 0.
        m.MeleeClip = r.OptionalText("meleeclip");
        // One clip, rate, speed and damage under "projectiles" cover the whole monster, while each
        // repeated "projectile" entry beside them adds a collider.
        m.Projectile.ProjectileClip = r.OptionalText("projectiles/projectileclip");
        m.Projectile.RegenerationRate = r.OptionalNumber("projectiles/regenerationrate", 0);
        m.Projectile.Speed = r.OptionalNumber("projectiles/speed", 0);
        m.Projectile.Damage = r.OptionalInteger("projectiles/damage", 0);
        ReadProjectileEntries(r, m.Projectile);
        return m;
    });
}

std::optional<std::vector<GeneratorNodeItem>> NodeReader::LoadGeneratorNodes(std::string_view resource) {
    // Every generator field is read without a fallback, unlike the projectile values of monsters
    // and heroes.
    return ReadEntries<GeneratorNodeItem>(resource, "generators/generator", [](const ElementReader& r) {
        GeneratorNodeItem g;
        g.GeneratorType = FromInt<GeneratorTypes>(r.Integer("generatortypeid"));
        g.TileNumber = r.Integer("tilenumber");
        g.AlternativeTileNumber = r.Integer("alternativetilenumber");
        g.Level = r.Integer("level");
        g.Health = r.Integer("health");
        g.Max = r.Integer("max");
        g.ThinkingRate = r.Number("thinkingrate");
        g.TravelingRate = r.Number("travelingrate");
        g.RegenerationRate = r.Number("regenerationrate");
        return g;
    });
}

std::optional<std::vector<DoorNodeItem>> NodeReader::LoadDoorNodes(std::string_view resource) {
    return ReadEntries<DoorNodeItem>(resource, "doors/door", [](const ElementReader& r) {
        DoorNodeItem d;
        d.TileNumber = r.Integer("tilenumber");
        d.DoorType = FromInt<DoorTypes>(r.Integer("doortypeid"));
        ElementReader::ForEach(r.Element(), "colliders/collider",
                               [&](pugi::xml_node e, std::size_t position) {
                                   ElementReader c = r.Entry(e, "colliders/collider", position);
                                   // Only offset and size are read for a door; direction, cell
                                   // number and start offset keep the defaults of
                                   // ColliderNodeItem.
                                   ColliderNodeItem collider;
                                   collider.Offset = c.OptionalVector("offset", collider.Offset);
                                   collider.Size = c.OptionalVector("size", collider.Size);
                                   d.Colliders.push_back(collider);
                               });
        return d;
    });
}

std::optional<std::vector<HeroNodeItem>> NodeReader::LoadHeroNodes(std::string_view resource) {
    // The path has to match the spelling in the data file; with another spelling no entry would be
    // found and the result would be nullopt.
    return ReadEntries<HeroNodeItem>(resource, "heros/hero", [](const ElementReader& r) {
        HeroNodeItem h;
        h.ID = r.Integer("id");
        h.Name = r.Text("name");
        h.Health = r.Integer("health");
        h.Speed = r.Number("speed");
        h.Melee = r.Number("melee");
        h.Magic = r.Number("magic");
        h.Armour = r.Number("armour");
        // A hero's clip comes from an element directly under the hero and goes to BulletClip;
        // Projectile.ProjectileClip is not set here, whereas a monster's clip sits under
        // "projectiles" and goes there.
        h.BulletClip = r.Text("projectileclip");
        h.Projectile.RegenerationRate = r.OptionalNumber("projectiles/regenerationrate", 0);
        h.Projectile.Speed = r.OptionalNumber("projectiles/speed", 0);
        h.Projectile.Damage = r.OptionalInteger("projectiles/damage", 0);
        ReadProjectileEntries(r, h.Projectile);
        return h;
    });
}

std::optional<std::vector<SoundNodeItem>> NodeReader::LoadSoundNodes(std::string_view resource) {
    // Entries are not merged: two with the same cell type both stay, in file order, and the choice
    // is left to whoever searches the list.
    return ReadEntries<SoundNodeItem>(resource, "sounds/sound", [](const ElementReader& r) {
        SoundNodeItem s;
        s.CellType = FromInt<CellTypes>(r.Integer("celltype"));
        s.ClipName = r.Text("clip");
        return s;
    });
}

std::optional<std::vector<BreakableWallNodeItem>>
NodeReader::LoadBreakableWallNodes(std::string_view resource) {
    return ReadEntries<BreakableWallNodeItem>(resource, "walls/wall", [](const ElementReader& r) {
        BreakableWallNodeItem w;
        w.TileNumber = r.Integer("tilenumber");
        // Read with Number, where monsters, generators and heroes read their health with Integer.
        w.Health = r.Number("health");
        return w;
    });
}

} // namespace murkhold

/*
 * Turns atlas text and its image into a list of sprites and remembers the lists by path. Look-ups
 * go through Sheet(), which tries the name as asked for, then the normalised name, and only then
 * has ReadSheet fetch the text and call Parse. Parse gets its texture through a callback and
 * collects its errors, which ReadSheet logs.
 */
#include "engine/render/SpriteSheet.h"

#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Xml.h"
#include "engine/core/XmlFields.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Hashes names for look-ups by string_view without making a string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The pointers in byRequest aim at lists inside sheets. A std::map does not move its nodes when it
// grows, so they stay valid as sheets are added, but clearing sheets means clearing byRequest too.
struct Cache {
    // The asset root the cached sheets were read from; Sheet() drops them when it differs from the
    // current one.
    std::filesystem::path root;
    std::map<std::string, SpriteSheet::SpriteList, std::less<>> sheets; // by normalised name
    // The same sheets by the names callers asked for, so that repeated look-ups (every object made
    // from a template names its sheet) neither normalise the name nor copy the list.
    std::unordered_map<std::string, const SpriteSheet::SpriteList*, NameHash, std::equal_to<>> byRequest;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

// Reads a required numeric attribute of a sprite element.
bool Number(const pugi::xml_node& node, const char* name, float& out, std::string& error) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        error = std::string("missing ") + name;
        return false;
    }
    if (!XmlFields::ParseFloat(a.value(), out)) {
        error = std::string("bad ") + name + " \"" + a.value() + "\"";
        return false;
    }
    return true;
}

} // namespace

// A problem with the document, root element, ppu or image ends the parse with one error, while a
// problem with one sprite costs only that sprite.
SpriteSheet::Parsed SpriteSheet::Parse(std::string_view atlasText, const ImageLoader& loadImage) {
    Parsed out;
    XmlDocument doc = XmlDocument::Parse(atlasText);
    if (!doc.ok()) {
        out.errors.push_back("malformed atlas: " + doc.error());
        return out;
    }
    pugi::xml_node atlas = doc.root();
    if (std::string_view(atlas.name()) != "atlas") {
        out.errors.push_back("the root element is <" + std::string(atlas.name()) + ">, not <atlas>");
        return out;
    }
    float ppu = 16;
    if (pugi::xml_attribute a = atlas.attribute("ppu")) {
        if (!XmlFields::ParseFloat(a.value(), ppu) || ppu <= 0) {
            out.errors.push_back("bad ppu \"" + std::string(a.value()) + "\"");
            return out;
        }
    }
    std::string image = atlas.attribute("image").value();
    // The loader is called even when the atlas names no image, so that it can choose a default; an
    // empty loader counts as a missing image.
    std::shared_ptr<Texture> texture = loadImage ? loadImage(image) : nullptr;
    if (!texture) {
        out.errors.push_back("cannot load the image " +
                             (image.empty() ? std::string("of the sheet") : image));
        return out;
    }
    int index = 0;
    for (pugi::xml_node s : atlas.children("sprite")) {
        std::string name = s.attribute("name").value();
        // The number counts from 0 and goes up before any check, so skipped sprites count too and
        // the label matches the position in the atlas.
        std::string label = "sprite " + std::to_string(index++) + (name.empty() ? "" : " (" + name + ")");
        if (name.empty()) {
            out.errors.push_back(label + ": missing name");
            continue;
        }
        float x = 0, y = 0, w = 0, h = 0, px = 0.5f, py = 0.5f;
        std::string error;
        if (!Number(s, "x", x, error) || !Number(s, "y", y, error) || !Number(s, "w", w, error) ||
            !Number(s, "h", h, error)) {
            out.errors.push_back(label + ": " + error);
            continue;
        }
        // The pivot is optional, so an absent px or py keeps 0.5, but one that is present and
        // unreadable drops the sprite.
        if ((s.attribute("px") && !Number(s, "px", px, error)) ||
            (s.attribute("py") && !Number(s, "py", py, error))) {
            out.errors.push_back(label + ": " + error);
            continue;
        }
        if (w <= 0 || h <= 0) {
            out.errors.push_back(label + ": empty rectangle");
            continue;
        }
        // Touching the edge is allowed: in an image 64 wide, x = 48 with w = 16 fits and x = 49
        // does not.
        if (x < 0 || y < 0 || x + w > static_cast<float>(texture->width()) ||
            y + h > static_cast<float>(texture->height())) {
            out.errors.push_back(label + ": rectangle outside the " + std::to_string(texture->width()) +
                                 " x " + std::to_string(texture->height()) + " image");
            continue;
        }
        // The name may be moved away only here, after its last use; the sprites of a sheet are all
        // given the same texture.
        out.sprites.push_back(
            std::make_shared<const Sprite>(std::move(name), texture, Rect(x, y, w, h), Vector2(px, py), ppu));
    }
    return out;
}

namespace {

// Reads a sheet; a missing or broken one is logged and gives what could be read.
SpriteSheet::SpriteList ReadSheet(std::string_view path) {
    // Being optional keeps a missing file apart from an empty one, which still goes to Parse.
    std::optional<std::string> text;
    if (auto file = Resources::Find(path, {".atlas"}))
        if (auto bytes = Resources::LoadBytes(*file)) text = std::string(bytes->begin(), bytes->end());
    if (!text) {
        Debug::LogError("cannot find sprite sheet " + std::string(path));
        return {};
    }
    // The image sits beside the atlas.
    std::string folder;
    if (size_t slash = std::string_view(path).rfind('/'); slash != std::string_view::npos)
        folder = std::string(path.substr(0, slash + 1));
    // Captures path and folder by reference, so it must not outlive this call. For "Sprite
    // Sheets/items", no image attribute gives "Sprite Sheets/items.png" and "a.png" gives "Sprite
    // Sheets/a.png".
    auto loader = [&](const std::string& image) -> std::shared_ptr<Texture> {
        std::string name = image.empty() ? std::string(path) + ".png" : folder + image;
        if (!Resources::Accept(name)) return nullptr;
        auto file = Resources::Find(name, {".png"});
        return file ? Texture::Load(*file) : nullptr;
    };
    SpriteSheet::Parsed parsed = SpriteSheet::Parse(*text, loader);
    for (const auto& e : parsed.errors)
        Debug::LogError("sprite sheet " + std::string(path) + ": " + e);
    // A member of a local is not moved by a plain return, so without std::move the whole list
    // would be copied.
    return std::move(parsed.sprites);
}

// The cached sheet at a path, read the first time. A failure is remembered too, so it is logged once.
const SpriteSheet::SpriteList& Sheet(std::string_view path) {
    Cache& cache = TheCache();
    // Under another root the same name may mean another file, so everything is forgotten.
    // References returned earlier end here, as they do in ClearCache.
    if (cache.root.native() != Resources::Root().native()) {
        cache.byRequest.clear();
        cache.sheets.clear();
        cache.root = Resources::Root();
    }
    if (auto it = cache.byRequest.find(path); it != cache.byRequest.end()) return *it->second;
    std::string key = Resources::Normalize(path);
    // Spellings that normalise alike share one list; each gets its own byRequest entry below, so
    // it is normalised only once.
    auto it = cache.sheets.find(key);
    if (it == cache.sheets.end()) it = cache.sheets.emplace(std::move(key), ReadSheet(path)).first;
    cache.byRequest.emplace(std::string(path), &it->second);
    return it->second;
}

} // namespace

// Returns a copy of the list, which the caller can keep after the cache is cleared.
SpriteSheet::SpriteList SpriteSheet::LoadAll(std::string_view path) { return Sheet(path); }

std::shared_ptr<const Sprite> SpriteSheet::Find(const SpriteList& sprites, std::string_view name) {
    for (const auto& s : sprites)
        if (s && s->name() == name) return s;
    return nullptr;
}

// Searches the cached list in place, so fetching one sprite does not copy the list.
std::shared_ptr<const Sprite> SpriteSheet::Load(std::string_view path, std::string_view name) {
    return Find(Sheet(path), name);
}

// Sprites already handed out live on through their shared pointers; the next look-up reads the
// files again and makes new ones.
void SpriteSheet::ClearCache() {
    TheCache().byRequest.clear();
    TheCache().sheets.clear();
}

} // namespace engine

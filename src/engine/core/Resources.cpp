/*
 * Finds asset files by name through an index of the whole root, keyed by lower-case relative path
 * without extension. Setting a root only empties the index; the first Find or List afterwards
 * walks the disk and fills it, so files added later stay unseen until a root is set again. Find
 * turns away unacceptable names before it looks anything up, and LoadText goes through Find.
 */
#include "engine/core/Resources.h"

#include "engine/core/Debug.h"
#include "engine/core/WebAddress.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Index {
    fs::path root;
    bool built = false;
    // lower-case relative path without extension -> files (any extension)
    std::multimap<std::string, fs::path> files;
};

Index& TheIndex() {
    static Index index;
    return index;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void Build(Index& idx) {
    idx.files.clear();
    // Set before the root is checked: a missing or empty root leaves an empty index that counts as
    // built, so it is not tried again on each look-up.
    idx.built = true;
    std::error_code ec;
    if (idx.root.empty() || !fs::is_directory(idx.root, ec)) return;
    fs::recursive_directory_iterator it(idx.root, fs::directory_options::skip_permission_denied, ec), end;
    for (; it != end; it.increment(ec)) {
        // A failed step ends the walk, and what was gathered so far stays in the index.
        if (ec) break;
        const auto& entry = *it;
        if (entry.is_symlink(ec)) {
            if (entry.is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!entry.is_regular_file(ec)) continue;
        // The walk names every file under the root as the root followed by its parts, so the relative
        // name is read off the path (fs::relative would resolve every path on the disk).
        fs::path rel = entry.path().lexically_relative(idx.root);
        if (rel.empty()) continue;
        fs::path stem = rel;
        // Only the last extension goes: "Nodes/Monsters.xml" gets the key "nodes/monsters",
        // "a.b.png" the key "a.b".
        stem.replace_extension();
        idx.files.emplace(Lower(stem.generic_string()), entry.path());
    }
}

} // namespace

namespace {
std::uint64_t sRootStamp = 0;
}

std::uint64_t Resources::RootStamp() { return sRootStamp; }

void Resources::SetRoot(const fs::path& root) {
    ++sRootStamp;
    auto& idx = TheIndex();
    idx.root = root;
    idx.built = false;
    idx.files.clear();
    // Names refused under the old root are logged afresh under the new one.
    RefusedNames().clear();
}

const fs::path& Resources::Root() { return TheIndex().root; }

fs::path Resources::DefaultRoot(const char* argv0) {
    if (const char* env = std::getenv("MURKHOLD_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    // When /proc/self/exe cannot be resolved, the start command is used, a relative one being
    // taken from the working directory.
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    fs::path dir = exe.parent_path();
    if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
    if (fs::is_directory(dir / ".." / "share" / "murkhold" / "assets", ec))
        return dir / ".." / "share" / "murkhold" / "assets";
    // Returned even though the folder was not found, so the caller still gets a path.
    return dir / "assets";
}

std::string Resources::Normalize(std::string_view name) {
    std::string s = Lower(name);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= catches a trailing slash: for "a/" the second pass starts at 2, the size, and finds
    // an empty part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::set<std::string>& Resources::RefusedNames() {
    static std::set<std::string> names;
    return names;
}

bool Resources::Accept(std::string_view name) {
    if (IsSafeName(name)) return true;
    // Once per name: a refused name in a data file is asked for again every time the file is used.
    if (RefusedNames().size() >= 1024) RefusedNames().clear(); // bounded, whatever a run is given
    if (RefusedNames().emplace(name).second)
        Debug::LogWarning("resource name \"" + WebAddress::Printable(name) +
                          "\" refused: it could reach outside the asset root");
    return false;
}

std::optional<fs::path> Resources::Find(std::string_view name,
                                        std::initializer_list<std::string_view> extensions) {
    if (!Accept(name)) return std::nullopt;
    auto& idx = TheIndex();
    if (!idx.built) Build(idx);
    // Lower-casing is enough here, since Accept has already refused backslashes.
    std::string key = Lower(name);
    auto [lo, hi] = idx.files.equal_range(key);
    if (lo == hi) {
        // The name may carry its extension already.
        fs::path p(key);
        if (p.has_extension()) {
            // "items.png" is looked up as "items", then the file with ".png" is picked among those
            // sharing that key.
            std::string ext = p.extension().string();
            p.replace_extension();
            auto [l2, h2] = idx.files.equal_range(p.generic_string());
            for (auto i = l2; i != h2; ++i)
                if (Lower(i->second.extension().string()) == ext) return i->second;
        }
        return std::nullopt;
    }
    // Files with equal keys lie in the order the walk met them, which the file system decides.
    if (extensions.size() == 0) return lo->second;
    // The caller's order outranks the files' order: with {".xml", ".txt"} the .xml file wins even
    // if the .txt was indexed first.
    for (auto want : extensions)
        for (auto i = lo; i != hi; ++i)
            if (Lower(i->second.extension().string()) == want) return i->second;
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    auto& idx = TheIndex();
    if (!idx.built) Build(idx);
    std::string prefix = Lower(folder);
    // The slash keeps "nodes" from also matching "nodes2/a"; an empty folder leaves the prefix
    // empty and so lists everything.
    if (!prefix.empty() && prefix.back() != '/') prefix.push_back('/');
    for (auto it = idx.files.lower_bound(prefix); it != idx.files.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        // Keys are sorted, so files differing only in extension are neighbours and one comparison
        // drops the repeat.
        if (out.empty() || out.back() != it->first) out.push_back(it->first);
    }
    return out;
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto file = Find(name, {".xml", ".txt", ".json", ".atlas", ".anim", ".prefab", ".ini", ".cfg"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace engine

/*
 * Writes the window's state as short text lines, reads it back with checks, and fits it to the
 * displays at hand. Save goes through ToText, and Load through FromText, which insists on a size
 * but forgives other bad lines. FitTo is a separate step: loading checks only number ranges, not
 * whether the window would be visible.
 */
#include "engine/run/WindowState.h"

#include <algorithm>
#include <sstream>

#include "engine/core/FileSystem.h"
#include "engine/run/LaunchOptions.h"

namespace engine {
namespace {
// Window coordinates beyond this are no screen's; such a line is a damaged file.
constexpr long long kCoordinateLimit = 1 << 20;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The range is checked on the long long, before the cast to int could change the value.
std::optional<int> Coordinate(std::string_view word, long long low, long long high) {
    auto v = LaunchOptions::ParseInteger(word);
    if (!v || *v < low || *v > high) return std::nullopt;
    return static_cast<int>(*v);
}
} // namespace

std::string WindowState::ToText() const {
    std::ostringstream out;
    out << "size " << width << ' ' << height << '\n';
    // Leaving the line out is how an unplaced window is stored: reading the text back keeps
    // `placed` false.
    if (placed) out << "position " << x << ' ' << y << '\n';
    out << "fullscreen " << (fullscreen ? 1 : 0) << '\n';
    return out.str();
}

std::optional<WindowState> WindowState::FromText(std::string_view text) {
    WindowState state;
    bool sized = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::vector<std::string_view> w = Words(line);
        if (w.size() == 3 && w[0] == "size") {
            auto width = Coordinate(w[1], 16, 16384), height = Coordinate(w[2], 16, 16384);
            // A bad size rejects the whole text, even if another size line is good.
            if (!width || !height) return std::nullopt;
            state.width = *width;
            state.height = *height;
            sized = true;
        } else if (w.size() == 3 && w[0] == "position") {
            auto x = Coordinate(w[1], -kCoordinateLimit, kCoordinateLimit);
            auto y = Coordinate(w[2], -kCoordinateLimit, kCoordinateLimit);
            // Both coordinates must be good, or the position is left as it was.
            if (x && y) {
                state.placed = true;
                state.x = *x;
                state.y = *y;
            }
        } else if (w.size() == 2 && w[0] == "fullscreen" && (w[1] == "0" || w[1] == "1")) {
            state.fullscreen = w[1] == "1";
        }
    }
    if (!sized) return std::nullopt;
    return state;
}

std::optional<WindowState> WindowState::Load(const std::filesystem::path& file) {
    // A missing file is an ordinary case, answered before any read is tried.
    if (!FileSystem::Exists(file)) return std::nullopt;
    auto bytes = FileSystem::ReadAll(file);
    // Anything larger is not ours.
    if (!bytes || bytes->size() > 4096) return std::nullopt;
    return FromText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool WindowState::Save(const std::filesystem::path& file, std::string* error) const {
    std::string text = ToText();
    return FileSystem::WriteAllAtomic(file, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

WindowState WindowState::FitTo(const std::vector<Area>& displays) const {
    WindowState fitted = *this;
    // With no displays known there is nothing to fit to, so the state comes back unchanged.
    if (displays.empty()) return fitted;
    // The display the window comes back on: the one holding most of it; the first (primary) one when
    // it lies on none.
    const Area* home = nullptr;
    long long best = 0;
    for (const Area& d : displays) {
        // Width of the overlap, zero or negative when there is none. A window at x 1800, 1280
        // wide, on a display spanning 0 to 1920 gives 1920 - 1800 = 120.
        long long w = std::min(x + width, d.x + d.width) - std::max(x, d.x);
        long long h = std::min(y + height, d.y + d.height) - std::max(y, d.y);
        // Both sides are tested because two negative ones would multiply to a positive area. The
        // strict comparison keeps the earlier display on a tie.
        if (placed && w > 0 && h > 0 && w * h > best) {
            best = w * h;
            home = &d;
        }
    }
    // Enough to grab and drag back: a stretch of its top edge on the display.
    bool reachable = false;
    if (home) {
        int top = y;
        int left = std::max(x, home->x), right = std::min(x + width, home->x + home->width);
        // The top edge must lie on the display, more than 16 pixels above its bottom, with 64
        // pixels of it showing, or all of it if the window is narrower.
        reachable =
            top >= home->y && top < home->y + home->height - 16 && right - left >= std::min(width, 64);
    }
    if (!reachable) {
        fitted.placed = false;
        // `home` may still be null here, and the size limits below need a display.
        home = &displays.front();
    }
    // std::clamp needs its lower bound no higher than the upper, so the minimum gives way on a
    // small display: one 300 wide makes both bounds 300.
    fitted.width = std::clamp(width, std::min(MinWidth, home->width), std::max(home->width, 16));
    fitted.height = std::clamp(height, std::min(MinHeight, home->height), std::max(home->height, 16));
    // Uses the size already fitted: the window at x 1800, 1280 wide, on a 1920 display moves to
    // 1920 - 1280 = 640.
    if (fitted.placed) {
        // Pull it in so the whole (possibly shrunk) window is on its display.
        fitted.x = std::clamp(x, home->x, home->x + home->width - fitted.width);
        fitted.y = std::clamp(y, home->y, home->y + home->height - fitted.height);
    }
    return fitted;
}

} // namespace engine

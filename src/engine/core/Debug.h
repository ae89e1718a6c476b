#pragma once
// The debug log and timed debug lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Debug {
public:
    using Sink = std::function<void(const std::string&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Replaces the output of the log (stderr by default); pass an empty sink to restore it.
    static void SetSink(Sink sink);
    // Silences stderr output (the sink still receives lines).
    static void SetQuiet(bool quiet);

    struct Line {
        Vector3 from, to;
        Color color;
        float remaining;
    };
    // A line drawn over the world for `duration` seconds of game time (one frame when 0).
    static void DrawLine(Vector3 from, Vector3 to, Color color = Color::white(), float duration = 0);
    static const std::vector<Line>& Lines();
    static void AdvanceLines(float deltaTime);
    static void ClearLines();
    // Debug drawing is off unless the game is started in debug mode.
    static bool DebugMode();
    static void SetDebugMode(bool on);
};

// Collects every log line while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return mLines; }
    bool Contains(std::string_view fragment) const;
    void Clear() { mLines.clear(); }

private:
    std::vector<std::string> mLines;
};

} // namespace engine

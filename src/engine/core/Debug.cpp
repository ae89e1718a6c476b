/*
 * Sends prefixed log messages to one process-wide sink or to stderr, and keeps timed debug lines
 * per engine. Logging needs no engine, so Engine can report a missing one through it. The line
 * list belongs to the current engine, whose Frame ages it after drawing.
 */
#include "engine/core/Debug.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// The log and the debug mode are the process's (one stream, one command line); the timed lines
// belong to the engine that draws them.
Debug::Sink gSink;
bool gQuiet = false;
bool gDebugMode = false;
struct TimedLines {
    std::vector<Debug::Line> lines;
};
std::vector<Debug::Line>& Lines() { return Engine::Current().Service<TimedLines>().lines; }

void Emit(std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    if (gSink) gSink(line);
    // An installed sink replaces stderr, so gQuiet matters only while there is none.
    if (!gQuiet && !gSink) std::fprintf(stderr, "%s\n", line.c_str());
}
} // namespace

void Debug::Log(std::string_view message) { Emit("", message); }
void Debug::LogWarning(std::string_view message) { Emit("warning: ", message); }
void Debug::LogError(std::string_view message) { Emit("error: ", message); }
void Debug::SetSink(Sink sink) { gSink = std::move(sink); }
void Debug::SetQuiet(bool quiet) { gQuiet = quiet; }

void Debug::DrawLine(Vector3 from, Vector3 to, Color color, float duration) {
    if (!gDebugMode) return;
    engine::Lines().push_back({from, to, color, duration});
}
const std::vector<Debug::Line>& Debug::Lines() { return engine::Lines(); }
void Debug::AdvanceLines(float deltaTime) {
    std::erase_if(engine::Lines(), [&](Line& l) {
        // Tested before subtracting, so a line stays through the frame in which its time runs out:
        // 0.02 with steps of 0.016 becomes 0.004, then -0.012, and is erased on the third call.
        bool expired = l.remaining <= 0;
        l.remaining -= deltaTime;
        return expired;
    });
}
void Debug::ClearLines() { engine::Lines().clear(); }
bool Debug::DebugMode() { return gDebugMode; }
void Debug::SetDebugMode(bool on) { gDebugMode = on; }

LogCapture::LogCapture() {
    Debug::SetSink([this](const std::string& line) { mLines.push_back(line); });
}
// The sink holds this object's address, so it must go before mLines does.
LogCapture::~LogCapture() { Debug::SetSink({}); }
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : mLines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine

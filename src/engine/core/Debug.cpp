#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {
namespace {
Debug::Sink gSink;
bool gQuiet = false;
bool gDebugMode = false;
std::vector<Debug::Line> gLines;

void Emit(std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    if (gSink) gSink(line);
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
    gLines.push_back({from, to, color, duration});
}
const std::vector<Debug::Line>& Debug::Lines() { return gLines; }
void Debug::AdvanceLines(float deltaTime) {
    std::erase_if(gLines, [&](Line& l) {
        bool expired = l.remaining <= 0;
        l.remaining -= deltaTime;
        return expired;
    });
}
void Debug::ClearLines() { gLines.clear(); }
bool Debug::DebugMode() { return gDebugMode; }
void Debug::SetDebugMode(bool on) { gDebugMode = on; }

LogCapture::LogCapture() {
    Debug::SetSink([this](const std::string& line) { mLines.push_back(line); });
}
LogCapture::~LogCapture() { Debug::SetSink({}); }
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : mLines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine

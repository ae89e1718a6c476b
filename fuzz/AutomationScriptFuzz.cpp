// The automation script parser: a bad line is refused with its number, never anything worse.
#include "FuzzSupport.h"
#include "engine/run/AutomationScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = engine::AutomationScript::Parse(fuzz::Text(data, size), "fuzz.txt", &error);
    // Either a script or a reason, never neither.
    if (!script && error.empty()) __builtin_trap();
    return 0;
}

// The command line: the input's lines are the words, read by the shell's option table and the
// preview's two-word option.
#include <vector>

#include "FuzzSupport.h"
#include "app/LevelPreview.h"
#include "engine/run/CommandLine.h"
#include "engine/run/LaunchOptions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string word;
    for (char c : fuzz::Text(data, size)) {
        if (c == '\n') {
            args.push_back(std::move(word));
            // A moved-from string holds an unspecified value, so it is cleared before the next
            // word grows in it.
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no newline to end it: "a\nb" gives two words, "a\n" gives "a" and an empty
    // one, and empty input gives a single empty word.
    args.push_back(std::move(word));
    engine::LaunchOptions options;
    engine::CommandLine commandLine;
    options.AddTo(commandLine);
    std::string error;
    auto preview = murkhold::LevelPreview::TakeArguments(args, error);
    if (preview && (preview->level < 1 || preview->mapType == murkhold::MapTypes::None)) __builtin_trap();
    // Both parsers share this string; a message left by the preview would otherwise hide a refusal
    // without a reason below.
    error.clear();
    const bool parsed = commandLine.Parse(args, &error);
    if (!parsed && error.empty()) __builtin_trap();
    if (parsed && (options.width <= 0 || options.height <= 0 || options.frames < 0)) __builtin_trap();
    return 0;
}

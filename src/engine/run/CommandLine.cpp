/*
 * Keeps a table of options and walks the argument words against it. For each word Parse finds the
 * option, gets its value from the same word or the next, and passes it to the option's own
 * `apply`, which stores or refuses it. Help prints the same table, so an option must be added
 * before either call to be seen.
 */
#include "engine/run/CommandLine.h"

#include <algorithm>

namespace engine {

// An option with a known name replaces the earlier one in its old place, so names stay unique and
// the order in Help does not change.
void CommandLine::Add(Option option) {
    auto same = [&](const Option& o) { return o.name == option.name; };
    if (auto it = std::find_if(mOptions.begin(), mOptions.end(), same); it != mOptions.end())
        *it = std::move(option);
    else
        mOptions.push_back(std::move(option));
}

// The pointer goes into the vector, so a later Add may invalidate it.
const CommandLine::Option* CommandLine::FindOption(std::string_view name) const {
    for (const auto& o : mOptions)
        if (o.name == name) return &o;
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string* error) const {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args, error);
}

// Values are applied as they are read, so options before a failing one have already taken effect
// when this returns false.
bool CommandLine::Parse(const std::vector<std::string>& args, std::string* error) const {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        std::string name = word, value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--script=a=b" gives the value "a=b". A word that does not
        // start with "--" is looked up whole.
        if (auto eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
            inlineValue = true;
        }
        const Option* option = FindOption(name);
        if (!option) return fail("unknown option " + name + " (try --help)");
        if (option->argument.empty()) {
            if (inlineValue) return fail(name + " takes no value");
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) return fail(name + " needs a value: " + name + " " + option->argument);
            // The next word is taken whatever it looks like: "--frames --headless" hands
            // "--headless" to the first option. The increment keeps it from being read again as an
            // option.
            value = args[++i];
        }
        if (option->apply) {
            std::string problem = option->apply(value);
            if (!problem.empty()) return fail(name + ": " + problem);
        }
    }
    return true;
}

std::string CommandLine::Help(std::string_view program) const {
    std::string out = "usage: " + std::string(program) + " [options]\n";
    // The widest left column, counting one blank between name and argument. No row is wider, so
    // the padding below cannot go under zero: with a widest row of 17, "--frames N" (10) gets 9
    // blanks.
    std::size_t width = 0;
    for (const auto& o : mOptions)
        width = std::max(width, o.name.size() + (o.argument.empty() ? 0 : o.argument.size() + 1));
    for (const auto& o : mOptions) {
        std::string left = o.name + (o.argument.empty() ? "" : " " + o.argument);
        out += "  " + left + std::string(width - left.size() + 2, ' ') + o.help + "\n";
    }
    return out;
}

} // namespace engine

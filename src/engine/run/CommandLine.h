#pragma once
// A command-line parser driven by a table of options. Each option has a name ("--seed"), an argument
// name when it takes a value ("N"), a line of help, and what to do with the value; an error text from
// it ends parsing. Values follow the option as the next word or after '=' ("--seed 7", "--seed=7").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CommandLine {
public:
    struct Option {
        std::string name;     // "--frames"
        std::string argument; // "N"; empty for a flag
        std::string help;
        // Returns an error text, or an empty string when the value was taken.
        std::function<std::string(const std::string& value)> apply;
    };

    void Add(Option option);
    const std::vector<Option>& options() const { return mOptions; }

    // False with a message in `error` on an unknown option, a missing value or a refused value.
    bool Parse(int argc, const char* const* argv, std::string* error) const;
    bool Parse(const std::vector<std::string>& args, std::string* error) const;
    std::string Help(std::string_view program) const;

private:
    const Option* FindOption(std::string_view name) const;
    std::vector<Option> mOptions;
};

} // namespace engine

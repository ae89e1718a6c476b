#pragma once
// The error that ends the reading of a malformed data file: a required element is missing, a value
// does not parse as its type, a row holds too many cells, ... It names the resource and the element
// (or row) at fault, so the message can be logged as it is.
#include <stdexcept>
#include <string>
#include <string_view>

namespace murkhold {

class DataFormatError : public std::runtime_error {
public:
    // what() is "<resource>: <location>: <problem>".
    DataFormatError(std::string_view resource, std::string_view location, std::string_view problem);

    const std::string& Resource() const { return mResource; }
    // The element path inside the file, e.g. "level/layers/layer[2]/rows/row[5]".
    const std::string& Location() const { return mLocation; }
    const std::string& Problem() const { return mProblem; }

private:
    std::string mResource;
    std::string mLocation;
    std::string mProblem;
};

} // namespace murkhold

/*
 * Writes bytes or text under a temporary name and renames the result into place; the byte overload
 * only views its data as text and hands it on.
 */
#include "common/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace murkhold::tools {
namespace fs = std::filesystem;

void OutputFile::WriteAtomic(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    WriteAtomic(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void OutputFile::WriteAtomic(const fs::path& file, std::string_view text) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec)
        throw std::runtime_error("cannot create the folder " + file.parent_path().string() + ": " +
                                 ec.message());
    fs::path tmp = file;
    // The suffix is added to the full name, as in sheet.png.tmp, so the rename stays within one
    // folder.
    tmp += ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot create " + tmp.string() + ": " + std::strerror(errno));
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The call stands before ok, so flush and close still run after a failed write; buffered data
    // may fail only there.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        fs::remove(tmp, ec);
        throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw std::runtime_error("cannot replace " + file.string() + ": " + ec.message());
    }
}

} // namespace murkhold::tools

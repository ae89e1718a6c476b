#include "engine/core/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/WebPage.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
fs::path& Override() {
    static fs::path p;
    return p;
}
} // namespace

fs::path FileSystem::PersistentDataPath() {
    fs::path dir = Override();
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            dir = fs::path(xdg) / "murkhold";
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = fs::path(home) / ".local" / "share" / "murkhold";
        else
            dir = fs::current_path() / "murkhold-data";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

void FileSystem::SetPersistentDataPath(const fs::path& dir) { Override() = dir; }

bool FileSystem::Exists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool FileSystem::Delete(const fs::path& file) {
    std::error_code ec;
    bool removed = fs::remove(file, ec);
    if (removed) WebPage::DataChanged();
    return removed;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAll(const fs::path& file, std::string* error) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        if (error) *error = std::string("cannot open ") + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    return bytes;
}

bool FileSystem::WriteAllAtomic(const fs::path& file, const std::vector<std::uint8_t>& bytes, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + " " + file.string() + ": " + std::strerror(errno);
        return false;
    };
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return fail("cannot create");
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("cannot write");
        }
        done += static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot flush");
    }
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot replace");
    }
    WebPage::DataChanged();
    return true;
}

} // namespace engine

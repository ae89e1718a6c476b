/*
 * Finds the data folder and reads, replaces and removes files; the functions share only the folder
 * override. A save fills a temporary file and renames it over the target, and the two functions at
 * the end recognise and clear what an interrupted save leaves behind. Reads and saves report
 * failure as nullopt or false, with a reason if the caller passed a string for it. A successful
 * save or Delete also signals WebPage.
 */
#include "engine/core/FileSystem.h"

#include <cctype>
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
// An empty path means no override. The static is made at the first call, so it is ready even for
// code that runs before main.
fs::path& Override() {
    static fs::path p;
    return p;
}
} // namespace

fs::path FileSystem::PersistentDataPath() {
    fs::path dir = Override();
    if (dir.empty()) {
        // A variable set to an empty string counts as unset. With XDG_DATA_HOME=/srv/data the
        // result is /srv/data/murkhold and HOME is not looked at.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            dir = fs::path(xdg) / "murkhold";
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = fs::path(home) / ".local" / "share" / "murkhold";
        else
            dir = fs::current_path() / "murkhold-data";
    }
    std::error_code ec;
    // Runs on every call, for an overridden folder too. The path is returned even when the folder
    // could not be made, so callers learn of that when they open a file.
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
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error; the stream's error flag tells them apart
    // and must be read before fclose. An empty file gives an empty vector, not nullopt.
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAtMost(const fs::path& file, std::size_t limit,
                                                                std::string* error, bool* tooLong) {
    if (tooLong) *tooLong = false;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::string("cannot open ") + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // One byte more than allowed tells a file that is too long from one that fits exactly, without
    // ever holding more of it.
    std::vector<std::uint8_t> bytes(limit + 1);
    std::size_t done = 0;
    // read may return fewer bytes than asked for, hence the loop. With a limit of 4, a file of 4
    // bytes ends with done at 4 and is returned; one of 9 bytes stops at 5 and is refused below.
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = "cannot read " + file.string() + ": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > limit) {
        if (tooLong) *tooLong = true;
        if (error) *error = file.string() + " holds more than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    bytes.resize(done);
    return bytes;
}

bool FileSystem::WriteAllAtomic(const fs::path& file, const std::vector<std::uint8_t>& bytes,
                                std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + " " + file.string() + ": " + std::strerror(errno);
        return false;
    };
    // A name of our own choosing, made new (mkstemp opens with O_CREAT | O_EXCL): a file or a link
    // someone left under any name is never written through.
    std::string tmp = file.string() + ".tmp.XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return fail("cannot create a temporary file for");
    // For failures once the temporary file exists. unlink may change errno, so the value is put
    // back for fail to report the real cause; the close calls below are wrapped for the same
    // reason.
    auto discard = [&](const char* what) {
        const int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail(what);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return discard("cannot write");
        }
        done += static_cast<size_t>(w);
    }
    // The data must be on disk before the rename, or a power cut could leave the final name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return discard("cannot flush");
    }
    if (::close(fd) != 0) return discard("cannot flush");
    if (std::rename(tmp.c_str(), file.c_str()) != 0) return discard("cannot replace");
    // The rename itself lives in the folder: flush it too, or a power cut may bring back the old
    // record (or none). The new record is in place either way, so a failure here is not reported.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    WebPage::DataChanged();
    return true;
}

bool FileSystem::IsTemporaryName(const std::string& name) {
    if (name.ends_with(".dat.tmp")) return true;
    const std::size_t at = name.rfind(".dat.tmp.");
    if (at == std::string::npos || at == 0) return false;
    // For "slot1.dat.tmp.a1B2c3" the marker starts at 5 and is 9 characters long, so the suffix
    // starts at 14 and is "a1B2c3", the six characters mkstemp fills in.
    const std::string_view suffix = std::string_view(name).substr(at + 9);
    if (suffix.size() != 6) return false;
    for (char c : suffix)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Must not run while a save into the same folder is under way: it would remove that save's
// temporary file and the rename would fail. A folder that cannot be opened gives 0.
int FileSystem::RemoveStaleTemporaries(const fs::path& dir) {
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name)) continue;
        // symlink_status: a link is looked at (and removed) as a link, never followed.
        const fs::file_status st = it->symlink_status(ec);
        // Skips just this entry: increment sets ec afresh before the loop tests it again.
        if (ec) continue;
        if (!fs::is_regular_file(st) && !fs::is_symlink(st)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

} // namespace engine

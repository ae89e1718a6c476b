#pragma once
// Common base of the record files kept in the persistent data folder (settings, progress). A record
// owns its version byte and file name and does the file work; the concrete records only turn their
// fields into bytes (ToBytes, CalculateLength) and back (DeSerialize).
//
// Files are raw concatenations of fields: version byte first, little-endian integers, IEEE single
// floats, no length field, no checksum.
//
// How failures reach the caller:
// - a record without a file name throws std::logic_error("filename has not been initialized") from
//   every file operation (a programming error: every record is named when it is made);
// - Load returns false when there is no file, when it cannot be read ("Error is: ..." logged), when
//   it is longer than the largest layout plus one byte or too short for its layout (damaged: logged
//   once per file and run, with the file's path); the record then keeps every field it had, and the
//   file stays on disk as it is;
// - Save returns false when the file could not be written ("Error is: ..." logged); the file then
//   still holds its previous contents, because the new bytes go to a temporary file that replaces the
//   old one only once it is complete.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace murkhold {

class StateBase {
public:
    virtual ~StateBase() = default;

    std::uint8_t GetVersion() const { return mVersion; }
    // Stores the larger of the value and 1.
    void SetVersion(std::uint8_t version);
    const std::string& GetFileName() const { return mFileName; }
    // Stores the name and derives the full path from the persistent data folder at this moment.
    void SetFileName(std::string name);
    // Data folder + "/" + file name; empty while the file name is empty.
    const std::string& GetFullName() const { return mFullName; }

    std::uint8_t Version() const { return mVersion; }
    const std::string& FileName() const { return mFileName; }
    void FileName(std::string name) { SetFileName(std::move(name)); }

    // The whole file; nullopt when there is no file, when it cannot be read or when it is longer than
    // MaxFileLength (the latter two logged). Never reads more than MaxFileLength + 1 bytes.
    std::optional<std::vector<std::uint8_t>> CallLoad();
    std::optional<std::vector<std::uint8_t>> CallLoad(std::string fileName);
    // Replaces the file with exactly `data`; false (logged) when the write failed, the old file intact.
    bool CallSave(const std::vector<std::uint8_t>& data);
    bool CallFileExists() const;
    // Deletes the file (a missing file is no error); true when a file is still there afterwards.
    bool CallFileDelete();

    // The image of the record in its current layout, and its length.
    virtual std::vector<std::uint8_t> ToBytes() const = 0;
    virtual std::size_t CalculateLength() const = 0;
    // The longest layout the record has, whatever its version.
    virtual std::size_t LargestLength() const { return CalculateLength(); }
    // The longest file that is read: the largest layout plus one byte (a trailing byte is ignored,
    // as the records always allowed); anything longer is damaged.
    std::size_t MaxFileLength() const { return LargestLength() + 1; }
    // Fills the record from an image. False, with nothing changed, when the image is shorter than its
    // layout (logged with the file's path).
    virtual bool DeSerialize(std::span<const std::uint8_t> data) = 0;

    // CallLoad then DeSerialize: true when the record now holds the file's contents.
    bool Load();
    bool Load(std::string fileName);
    // ToBytes then CallSave.
    bool Save();
    bool Exists() const { return CallFileExists(); }
    bool Delete() { return CallFileDelete(); }

protected:
    StateBase() = default;
    // Stored unchanged (0 stays 0).
    explicit StateBase(std::uint8_t version) : mVersion(version) {}
    explicit StateBase(std::string fileName);
    StateBase(std::uint8_t version, std::string fileName);

    // For readers: true when `data` holds at least `needed` bytes, otherwise logs why the record file
    // cannot be read.
    bool HasLength(std::span<const std::uint8_t> data, std::size_t needed) const;
    // Logs that the record file is damaged, once per file and run (a damaged file is looked at by
    // every scene that lists the saved games); `identity` tells one damaged content from another.
    void ReportDamaged(const std::string& why, const std::string& identity) const;

private:
    void RequireFileName() const;

    std::uint8_t mVersion = 1;
    std::string mFileName;
    std::string mFullName;
};

} // namespace murkhold

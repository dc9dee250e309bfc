/*
 * Reads entries out of an in-memory zip through libzip. The constructor ends with either an open
 * handle or a null one plus an error text, and the other methods test for null first. Read
 * inflates an entry chunk by chunk against two limits, one per entry and one kept in totalRead_
 * across calls. A successful Read does not clear an earlier error_, so the returned optional, not
 * Error(), tells whether it worked.
 */
#include "platform/ZipArchive.h"

#include <zip.h>

namespace platform {

ZipArchive::ZipArchive(std::string_view bytes) {
    zip_error_t zerror;
    zip_error_init(&zerror);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerror);
    if (source != nullptr) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &zerror);
        // An opened archive takes over the source; after a failed open it is still ours to free.
        if (archive_ == nullptr) zip_source_free(source);
    }
    if (archive_ == nullptr) {
        error_ = std::string("not a readable zip archive: ") + zip_error_strerror(&zerror);
    } else if (zip_get_num_entries(archive_, 0) > kMaxEntries) {
        error_ = "the zip archive has more than " + std::to_string(kMaxEntries) + " entries";
        // The null handle makes IsOpen() false and keeps the destructor from discarding the
        // archive twice.
        zip_discard(archive_);
        archive_ = nullptr;
    }
    zip_error_fini(&zerror);
}

ZipArchive::~ZipArchive() {
    if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipArchive::Contains(std::string_view name) const {
    // The copy supplies the terminating zero that libzip needs and a string_view may lack.
    return archive_ != nullptr && zip_name_locate(archive_, std::string(name).c_str(), 0) >= 0;
}

std::optional<std::string> ZipArchive::Read(std::string_view name) {
    const std::string entry(name);
    if (archive_ == nullptr) return std::nullopt;
    const zip_int64_t index = zip_name_locate(archive_, entry.c_str(), 0);
    if (index < 0) {
        error_ = entry + ": missing from the archive";
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        error_ = entry + ": cannot be read (" + zip_strerror(archive_) + ")";
        return std::nullopt;
    }
    std::string out;
    char buffer[64 * 1024];
    while (true) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            error_ = entry + ": damaged in the archive (" + zip_file_strerror(file) + ")";
            zip_fclose(file);
            return std::nullopt;
        }
        if (n == 0) break;
        // Tested before appending, so `out` never grows past the cap; an entry of exactly 16 MB
        // passes.
        if (out.size() + static_cast<size_t>(n) > kMaxEntryBytes) {
            error_ = entry + ": inflates to more than " + std::to_string(kMaxEntryBytes >> 20) + " MB";
            zip_fclose(file);
            return std::nullopt;
        }
        // Repeated reads count again: four reads of a 16 MB entry reach 64 MB and pass, and a
        // fifth fails on its first chunk.
        if (totalRead_ + static_cast<size_t>(n) > kMaxTotalBytes) {
            error_ = entry + ": the archive inflates to more than " + std::to_string(kMaxTotalBytes >> 20) +
                     " MB in all";
            zip_fclose(file);
            return std::nullopt;
        }
        totalRead_ += static_cast<size_t>(n);
        out.append(buffer, static_cast<size_t>(n));
    }
    // Closing checks the entry's checksum.
    if (zip_fclose(file) != 0) {
        error_ = entry + ": damaged in the archive (checksum)";
        return std::nullopt;
    }
    return out;
}

}  // namespace platform

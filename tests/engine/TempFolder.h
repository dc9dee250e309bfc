#pragma once
// Scratch folders for the storage tests: a fresh folder per test, removed afterwards,
// and a tiny RAM disk for running out of space (needs the right to mount).

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace isle_test {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "test";
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() /
                ("isle-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A tmpfs of `size` mounted on a fresh folder; mounted() is false (with the reason) where
// mounting is not allowed, and the test should skip.
class SmallDisk {
public:
    explicit SmallDisk(const char* size) {
        std::filesystem::create_directories(folder_.path() / "disk");
        std::string options = std::string("size=") + size;
        if (::mount("tmpfs", path().c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            reason_ = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    std::string path() const { return (folder_.path() / "disk").string(); }

    // Makes the disk read-only (as a folder the game may not write would be); false when
    // remounting is not allowed.
    bool RemountReadOnly() const {
        return ::mount("tmpfs", path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    bool RemountWritable() const {
        return ::mount("tmpfs", path().c_str(), "tmpfs", MS_REMOUNT, nullptr) == 0;
    }

    // Writes a filler file until the disk is full; returns its path.
    std::string Fill() const {
        std::string filler = path() + "/filler";
        FILE* f = std::fopen(filler.c_str(), "wb");
        if (f == nullptr) return filler;
        std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
        return filler;
    }

private:
    TempFolder folder_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace isle_test

#pragma once
// What the storage tests share: a fake of the designer state that storage reads (it makes the test
// application with the object classes registered), and small file helpers.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "objects/CustomHintLabel.h"
#include "project/DesignerState.h"
#include "tests/support/TestApp.h"

class FakeDesignerState : public IDesignerState {
public:
    FakeDesignerState()
    {
        TestAppWithObjects();
        settings_ = std::make_unique<TCustomHintLabel>(nullptr);
        hint_ = std::make_unique<TCustomhint>(nullptr);
    }
    AnsiString AppFolder() const override { return App; }
    AnsiString ProjectFolder() const override { return Project; }
    TCustomHintLabel& ProjectSettings() override { return *settings_; }
    TCustomhint& CustomHint() override { return *hint_; }
    TPageList& PageList() override { return Pages; }

    AnsiString App;
    AnsiString Project;
    TPageList Pages;

private:
    std::unique_ptr<TCustomHintLabel> settings_;
    std::unique_ptr<TCustomhint> hint_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A working copy written as the designer writes one: a new file under its name, never through the
// saved page file that the old one may be.
inline void WriteWorkingCopy(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::remove(path);
    WriteBytes(path, bytes);
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file and folder under a folder, as relative paths, links not followed.
inline std::vector<std::string> TreeOf(const std::filesystem::path& root)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec))
        names.push_back(std::filesystem::relative(it->path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file of a folder as the open, the save and the build meet it: name, bytes, mode and owner.
struct StoredFile {
    std::string Name;
    std::string Bytes;
    unsigned Mode = 0;
    unsigned Owner = 0;
    bool operator==(const StoredFile&) const = default;
};

inline std::vector<StoredFile> StoredFiles(const std::filesystem::path& folder)
{
    std::vector<StoredFile> files;
    for (const auto& name : TreeOf(folder)) {
        struct stat st {};
        ::lstat((folder / name).c_str(), &st);
        files.push_back({name, ReadBytes(folder / name), unsigned(st.st_mode & 07777), unsigned(st.st_uid)});
    }
    return files;
}

#pragma once
// A temporary folder that may hold names that are no UTF-8 (Latin-1 bytes, as on a disc mounted
// with that character set): Qt's own removal walks it by Qt text, which does not find such names,
// so it is removed by its bytes.
#include <QTemporaryDir>
#include <filesystem>
#include <string>

struct ByteNamedTempDir {
    QTemporaryDir Dir;

    ~ByteNamedTempDir()
    {
        std::error_code ignored;
        if (Dir.isValid())
            std::filesystem::remove_all(Dir.path().toStdString(), ignored);
    }
    bool isValid() const { return Dir.isValid(); }
    std::filesystem::path Path() const { return Dir.path().toStdString(); }
};

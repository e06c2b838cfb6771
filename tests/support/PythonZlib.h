#pragma once
// Python's zlib as the reference reader of the streams we write.
#include <filesystem>
#include <string>

// The file inflated by Python's zlib.decompress (an empty file gives nothing); fails the test when
// Python refuses it.
std::string PythonInflate(const std::filesystem::path& file);

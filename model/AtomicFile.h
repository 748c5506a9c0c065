#pragma once
// Replacing a file only once its new content is complete on disk: the bytes
// go to a temporary name beside the file, are flushed and synced, and the
// temporary file is then renamed over the old one. A failure leaves the old
// file as it was and no temporary file behind.
#include <filesystem>
#include <stdexcept>
#include <string_view>

// A file could not be created or written.
class EFileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws EFileWriteError on failure.
void WriteFileAtomically(const std::filesystem::path &fileName, std::string_view bytes);

#pragma once
// Replacing a file only once its new content is complete on disk: the bytes
// go to a temporary file beside it, created exclusively under a unique name,
// are flushed and synced, and the temporary file is then renamed over the old
// one and the folder synced, so that a save reported as done survives a power
// loss. A failure leaves the old file as it was and no temporary file behind;
// temporaries that a killed writer left beside the file are removed by its
// next save.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A file could not be created or written.
class EFileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a link in place of the file means: a file the user named is the file
// the link names (Follow); a file the program writes by itself into a folder
// it was given, such as a hand-over file in a project folder, replaces the
// link (ReplaceLink): a link planted under that name must not make it
// overwrite a file elsewhere.
enum class TLinkHandling { Follow, ReplaceLink };

// Writes a file piece by piece, for content too large to build in memory
// first. The constructor creates the temporary file, Write appends, Commit
// puts it in place of the file; each throws EFileWriteError. Destroyed
// without a Commit, it removes the temporary file and leaves the file alone.
class TAtomicFile {
public:
    explicit TAtomicFile(const std::filesystem::path &fileName, TLinkHandling links = TLinkHandling::Follow);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile &) = delete;
    TAtomicFile &operator=(const TAtomicFile &) = delete;

    void Write(std::string_view bytes);
    void Commit();

    // The temporary name for a file, as this writer makes them: the file's
    // name, ".zav-", the writing process's id, "-", a random part, ".tmp".
    static bool IsTemporaryOf(const std::filesystem::path &candidate, const std::filesystem::path &fileName,
                              long *writerPid = nullptr);

private:
    void FlushBuffer();
    [[noreturn]] void Fail(const std::string &what, int err);

    std::filesystem::path FName;   // as the caller named it, for messages
    std::filesystem::path FTarget; // the file replaced (a link resolved)
    std::filesystem::path FTemp;
    std::string FBuffer;
    int FFd = -1;
    bool FDone = false;
};

// The whole content at once; throws EFileWriteError on failure.
void WriteFileAtomically(const std::filesystem::path &fileName, std::string_view bytes,
                         TLinkHandling links = TLinkHandling::Follow);

// A write beyond the process's file-size limit fails as any write does, with
// its message, instead of ending the program by a signal with the work
// unsaved. Called once at each program's start.
void TakeFileSizeLimitAsWriteError();

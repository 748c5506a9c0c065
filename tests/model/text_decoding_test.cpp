// Text files: encodings and line ends as the readers take them.
#include "TextDecoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

TEST(TextDecoding, BytesBecomeUtf8)
{
    const struct {
        const char *bytes;
        const char *text;
    } cases[] = {
        {"\xEF\xBB\xBF" "abc", "abc"},                 // byte-order mark dropped
        {"\xEF\xBB\xBF" "Fl\xFCgel", "Fl\xC3\xBCgel"},  // and what follows it checked too
        {"Fl\xC3\xBCgel", "Fl\xC3\xBCgel"},            // UTF-8 kept
        {"Fl\xFCgel \x80", "Fl\xC3\xBCgel \xE2\x82\xAC"}, // Windows-1252: ü and the euro sign
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},              // an overlong form is no UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}, // nor is a surrogate
        {"\xC3", "\xC3\x83"},                          // a cut sequence neither
        // Each line by itself: one line of another editor, or a file cut
        // within a character, leaves the UTF-8 lines as they are.
        {"Fl\xC3\xBCgel\r\nH\xF6he\nM\xC3\xA4use\rgew\xC3", "Fl\xC3\xBCgel\r\nH\xC3\xB6he\nM\xC3\xA4use\rgew\xC3\x83"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BytesToUtf8(c.bytes), c.text) << c.bytes;
}

TEST(TextDecoding, Utf16WithItsMarkIsDecoded)
{
    using namespace std::string_literals;
    const struct {
        std::string bytes;
        const char *text;
    } cases[] = {
        {"\xFF\xFE" "F\0\xFC\0r\0\r\0\n\0=\0"s, "F\xC3\xBCr\r\n="},      // little end first
        {"\xFE\xFF" "\0F\0\xFC\x20\xAC"s, "F\xC3\xBC\xE2\x82\xAC"},        // big end first, the euro sign
        {"\xFF\xFE" "\x3D\xD8\x08\xDE"s, "\xF0\x9F\x98\x88"},             // a surrogate pair
        {"\xFF\xFE" "\x3D\xD8" "A\0"s, "\xEF\xBF\xBD" "A"},                // a lone surrogate
        {"\xFF\xFE" "A\0B"s, "A\xEF\xBF\xBD"},                             // an odd last byte
    };
    for (const auto &c : cases) {
        const std::string read = BytesToUtf8(c.bytes);
        EXPECT_EQ(read, c.text);
        EXPECT_TRUE(IsValidUtf8(read));
    }
}

TEST(TextDecoding, WhatWasReadReadsBackTheSameAfterItWasWritten)
{
    // Writers put the mark before the UTF-8 text they were given.
    for (const char *bytes : {"abc", "\xEF\xBB\xBF" "Fl\xFCgel", "\xEF\xBB\xBF\xC3", "\xEF\xBB\xBF\xEF\xBB\xBF",
                              "Fl\xC3\xBCgel", "\x80\x81\x9D"}) {
        const std::string read = BytesToUtf8(bytes);
        EXPECT_TRUE(IsValidUtf8(read)) << bytes;
        EXPECT_EQ(BytesToUtf8("\xEF\xBB\xBF" + read), read) << bytes;
    }
}

TEST(TextDecoding, LinesEndAtCrLfLfOrCr)
{
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), (std::vector<std::string>{"a"})) << "a final line end opens no line";
    EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(TextDecoding, OnlyAnOrdinaryFileIsRead)
{
    // A named pipe held the open until a writer came (the window hung for
    // good), and a device never ended while it took the memory.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zav_read_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "profil.dat", pipe = dir / "pipe.zor", big = dir / "gross.dat";
    std::ofstream(file, std::ios::binary) << "NACA\n1 0\n";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(big, std::ios::binary).put('x');
    fs::resize_file(big, 10);
    const struct {
        fs::path path;
        bool read;
    } cases[] = {{file, true}, {pipe, false}, {"/dev/zero", false}, {dir, false}, {dir / "fehlt", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string bytes = "vorher";
        EXPECT_EQ(ReadWholeFile(c.path.string(), bytes), c.read);
        EXPECT_EQ(bytes, c.read ? "NACA\n1 0\n" : "vorher");
    }
    // A reader may set a largest size.
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(big.string(), bytes, 10));
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_FALSE(ReadWholeFile(big.string(), bytes, 9));
    fs::remove_all(dir);
}

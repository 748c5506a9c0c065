#pragma once
// The 3D letters: one OpenGL display list per character of a fixed set, built
// from the TrueType outlines of the program folder's font, and the drawing of
// a text from those lists.
#include "fr_3d_Font.h"

#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>

// A character's place in the set laid out as one line, in pixels.
struct TCharPosition {
    float x = 0.0f;
    float width = 0.0f;
};

struct TChar_triangle_list {
    int FontDpi = 96;
    float SizeInPoints = 10.0f;
    float SizeInPixels = 96.0f * 10.0f / 72.0f;
    std::string FontFileName;
    std::string CharacterSet;   // UTF-8
    std::u16string CharacterSetW;
    int CharacterCount = 0;
    std::vector<TCharPosition> CharPositions;
    GLuint ListBase = 0;
};

// The outlines of a TrueType font at a size, unhinted.
class TGlyphSource {
public:
    TGlyphSource(const std::string &fontFile, int dpi, float sizeInPoints);
    ~TGlyphSource();
    bool Valid() const;
    // The outline (1/64 pixel) and advance width (pixels) of a character;
    // false when the font cannot give them.
    bool Glyph(char32_t c, TGlyphOutline &outline, float &advance) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};

// The characters the 3D letters offer (152; "-", "\", "γ" and "χ" twice).
extern const char *const LetterCharacterSet;

// The program's letters.
extern TChar_triangle_list CharTriangleList;

// The metrics and outlines from the font file. Without a current OpenGL
// context only the metrics and glyph geometry are read, no list is made.
// Returns false (nothing built) when the file or the character set is empty
// or the font cannot be read.
bool BuildCharTriangleLists(TChar_triangle_list &List);

// Draws Text at the current origin along +x, letters in the x-y plane; a
// character outside the set is skipped, without advance.
void DrawText3D(const TChar_triangle_list &List, const std::string &Text);

// Deletes the lists (the context that made them must be current) and forgets
// the metrics, so that nothing is drawn until they are built again.
void FreeCharTriangleLists(TChar_triangle_list &List);

// The 1-based position of a character in the set (first occurrence), 0 when
// it is not in the set.
int CharacterPosition(const TChar_triangle_list &List, char16_t c);

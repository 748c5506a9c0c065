/*
 * Builds one OpenGL display list per character of a set from a TrueType font's outlines, and draws
 * strings from those lists. TGlyphSource wraps a FreeType library and face and gives each
 * character's outline and advance. BuildCharTriangleLists walks the set in order, records each
 * character's running x and width, and compiles a list at ListBase plus the character's index.
 * DrawText3D finds each character's 1-based set position and calls that list.
 */
#include "CharTriangleList.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <QString>

// Split in two because of the double quote between the backslash and "%".
const char *const LetterCharacterSet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789äÄüÜöÖß?.,-#/\\!\\"
    "\""
    "%&()=' :;<>{}[]@€+-*°∞→ΑαΒβΓγγχΔδΕεΖζΗηΘθΙιΚκΛλΜμΝνΞξΟοΠπΡρΣσΤτΥυΦφΧχΨψΩω";

TChar_triangle_list CharTriangleList;

struct TGlyphSource::TImpl {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    bool Valid = false;
};

// The && chain stops at the first failing FreeType call, so Valid is true only when library, face
// and size were all set. A width of 0 makes FreeType use the height, and points times 64 gives
// 26.6 fixed point, e.g. 10 pt becomes 640.
TGlyphSource::TGlyphSource(const std::string &fontFile, int dpi, float sizeInPoints) : F(std::make_unique<TImpl>())
{
    F->Valid = FT_Init_FreeType(&F->Library) == 0 && FT_New_Face(F->Library, fontFile.c_str(), 0, &F->Face) == 0 &&
               FT_Set_Char_Size(F->Face, 0, FT_F26Dot6(sizeInPoints * 64), dpi, dpi) == 0;
}

TGlyphSource::~TGlyphSource()
{
    if (F->Face)
        FT_Done_Face(F->Face);
    if (F->Library)
        FT_Done_FreeType(F->Library);
}

bool TGlyphSource::Valid() const { return F->Valid; }

bool TGlyphSource::Glyph(char32_t c, TGlyphOutline &outline, float &advance) const
{
    outline = {};
    advance = 0.0f;
    if (!F->Valid)
        return false;
    const FT_UInt index = FT_Get_Char_Index(F->Face, c);
    if (FT_Load_Glyph(F->Face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return false;
    const FT_GlyphSlot slot = F->Face->glyph;
    // linearHoriAdvance is the unhinted advance in 16.16 fixed point pixels, e.g. 491520 / 65536 =
    // 7.5.
    advance = float(slot->linearHoriAdvance / 65536.0);
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return true;
    const FT_Outline &o = slot->outline;
    for (int i = 0; i < o.n_points; ++i) {
        outline.Points.push_back({long(o.points[i].x), long(o.points[i].y)});
        outline.Flags.push_back(static_cast<unsigned char>(o.tags[i]));
    }
    for (int i = 0; i < o.n_contours; ++i)
        outline.ContourEnds.push_back(o.contours[i]);
    return true;
}

int CharacterPosition(const TChar_triangle_list &List, char16_t c)
{
    const std::size_t at = List.CharacterSetW.find(c);
    // find gives the first occurrence, so a character listed twice always maps to its first list;
    // adding 1 keeps 0 free to mean absent, e.g. the set's first character yields 1.
    return at == std::u16string::npos ? 0 : int(at) + 1;
}

bool BuildCharTriangleLists(TChar_triangle_list &List)
{
    if (List.FontFileName.empty() || List.CharacterSet.empty())
        return false;
    const QString set = QString::fromStdString(List.CharacterSet);
    List.CharacterSetW = set.toStdU16String();
    List.CharacterCount = int(List.CharacterSetW.size());
    List.CharPositions.clear();
    List.ListBase = 0;

    // The size is fixed here whatever the list held: 96 dpi and 10 pt give 96 × 10 / 72 = 13.33
    // pixels.
    List.FontDpi = 96;
    List.SizeInPoints = 10.0f;
    List.SizeInPixels = List.FontDpi * List.SizeInPoints / 72.0f;
    const TGlyphSource font(List.FontFileName, List.FontDpi, List.SizeInPoints);
    if (!font.Valid())
        return false;
    // x and y of every vertex are divided by dpi times points, here 960; the glyph's depth is left
    // as it is.
    const double scale = double(List.FontDpi) * List.SizeInPoints;

    // glGetString returns null without a current context, which marks a run that reads metrics
    // only.
    const bool withGL = glGetString(GL_VERSION) != nullptr;
    if (withGL) {
        List.ListBase = glGenLists(List.CharacterCount);
        if (List.ListBase == 0)
            return false;
    }

    std::vector<TCharPosition> positions;
    float x = 0.0f;
    for (int i = 0; i < List.CharacterCount; ++i) {
        TGlyphOutline outline;
        TCharPosition pos;
        pos.x = x;
        // A failed glyph leaves width 0, so x does not advance and its list is compiled empty.
        font.Glyph(List.CharacterSetW[i], outline, pos.width);
        x += pos.width;
        positions.push_back(pos);
        if (!withGL)
            continue;
        const T3D_Glyph glyph(outline, 5, 1);
        glNewList(List.ListBase + i, GL_COMPILE);
        for (const TDreieck &d : glyph.Triangles) {
            glNormal3d(d.Normal[0], d.Normal[1], d.Normal[2]);
            glBegin(GL_POLYGON);
            glVertex3d(d.P1[0] / scale, d.P1[1] / scale, d.P1[2]);
            glVertex3d(d.P2[0] / scale, d.P2[1] / scale, d.P2[2]);
            glVertex3d(d.P3[0] / scale, d.P3[1] / scale, d.P3[2]);
            glEnd();
        }
        glEndList();
    }
    List.CharPositions = std::move(positions);
    return true;
}

void DrawText3D(const TChar_triangle_list &List, const std::string &Text)
{
    if (Text.empty() || List.CharPositions.empty() || List.ListBase == 0)
        return;
    for (char16_t c : QString::fromStdString(Text).toStdU16String()) {
        const int p = CharacterPosition(List, c);
        if (p == 0)
            continue;
        glCallList(List.ListBase + p - 1);
        // The matrix is never restored: each character shifts it by width / SizeInPixels, e.g.
        // 6.67 / 13.33 = 0.5, so after the loop it stays moved by the whole text.
        glTranslated(List.CharPositions[p - 1].width / List.SizeInPixels, 0.0, 0.0);
    }
}

void FreeCharTriangleLists(TChar_triangle_list &List)
{
    if (List.ListBase != 0 && glGetString(GL_VERSION) != nullptr)
        glDeleteLists(List.ListBase, List.CharacterCount);
    List.ListBase = 0;
    List.CharPositions.clear();
}

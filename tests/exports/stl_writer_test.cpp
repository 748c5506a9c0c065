/*
 * Tests the binary STL writer STL_Koerper byte by byte and through numpy-stl. The file is an
 * 80-byte header, a little-endian facet count at bytes 80 to 83, then 50 bytes per facet: normal,
 * three corners and a two-byte attribute. Facet normals come from ComputeNormal and follow the
 * corner order. AppendStlQuad splits a quad into two facets along a diagonal chosen by the sign of
 * y.
 */
#include "STL.h"
#include "STL_Skin.h"

#include "external_readers.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Reads four bytes at `offset` as a float in host byte order; memcpy avoids an unaligned access.
float FloatAt(const std::string &bytes, std::size_t offset)
{
    float f;
    std::memcpy(&f, bytes.data() + offset, 4);
    return f;
}

// Puts the 32-bit count together from bytes 80 to 83, lowest byte first. The top byte is widened
// to uint32 before the shift by 24, so it cannot shift into the sign bit of an int.
std::uint32_t CountAt(const std::string &bytes)
{
    return std::uint8_t(bytes[80]) | std::uint8_t(bytes[81]) << 8 | std::uint8_t(bytes[82]) << 16 |
           std::uint32_t(std::uint8_t(bytes[83])) << 24;
}

// Makes a facet from three corners, with its normal computed from their order.
STL_Dreieck Facet(STL_Vektor a, STL_Vektor b, STL_Vektor c)
{
    STL_Dreieck d;
    d.Vertex1 = a;
    d.Vertex2 = b;
    d.Vertex3 = c;
    d.ComputeNormal();
    return d;
}

}  // namespace

TEST(StlWriter, FileLayoutAndHeader)
{
    STL_Koerper body;
    // Before any SetHeader the 80 header bytes are zeros, and with no facets the count is 0.
    EXPECT_EQ(body.FileBytes(), std::string(84, '\0'));

    const struct {
        std::string text;
        std::string header;
    } cases[] = {
        {"", std::string(80, ' ')},
        {"Segler", "Segler" + std::string(74, ' ')},
        {std::string(80, 'a'), std::string(80, 'a')},
        {std::string(79, 'a') + "ä", std::string(79, 'a') + "\xC3"},  // cut inside the character
        // Readers that look at the first bytes took it for the text format.
        {"solid wing", "Modell solid wing" + std::string(63, ' ')},
        {"SOLIDwing", "Modell SOLIDwing" + std::string(64, ' ')},
        {"soli", "soli" + std::string(76, ' ')},
    };
    for (const auto &c : cases) {
        body.SetHeader(c.text);
        EXPECT_EQ(body.FileBytes().substr(0, 80), c.header) << c.text;
    }

    body.Facets.push_back(Facet({0, 0, 0}, {2, 0, 0}, {0, 3, 0}));
    body.Facets.push_back(Facet({1, 1, 1}, {2, 2, 2}, {3, 3, 3}));
    const std::string bytes = body.FileBytes();
    ASSERT_EQ(bytes.size(), 84u + 50u * 2u);
    EXPECT_EQ(CountAt(bytes), 2u);
    // The first facet starts at byte 84 with its normal x, y, z, so +8 is z; (2,0,0) × (0,3,0)
    // normalised is (0,0,1).
    EXPECT_EQ(FloatAt(bytes, 84 + 8), 1.0f);     // normal z of the first facet
    // Corners follow the 12 normal bytes; the second corner starts at +24 and its x is 2.
    EXPECT_EQ(FloatAt(bytes, 84 + 12 + 12), 2.0f); // its second corner's x
    // Bytes 132 and 133 are the first facet's attribute: 84 + 12 + 3·12 = 132.
    EXPECT_EQ(bytes.substr(132, 2), std::string(2, '\0'));
    // Calling FileBytes twice gives identical bytes.
    EXPECT_EQ(bytes, body.FileBytes());
}

TEST(StlWriter, NormalFollowsTheCornerOrder)
{
    const struct {
        STL_Vektor a, b, c, normal;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 5}, {0, 2, 0}, {-1, 0, 0}},
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},  // degenerate
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},  // on one line
    };
    for (const auto &c : cases) {
        // The last two cases have no area, and their normal must come out as zero rather than NaN.
        const STL_Dreieck d = Facet(c.a, c.b, c.c);
        EXPECT_FLOAT_EQ(d.Normal.x, c.normal.x);
        EXPECT_FLOAT_EQ(d.Normal.y, c.normal.y);
        EXPECT_FLOAT_EQ(d.Normal.z, c.normal.z);
    }
}

TEST(StlWriter, QuadDiagonalDependsOnTheSideOfY)
{
    // Corners of a quad at height y; the diagonal P1-P3 below y = 0, else P2-P4.
    const struct {
        float y;
        bool p1p3;
    } cases[] = {{-1.0f, true}, {0.0f, false}, {1.0f, false}};
    for (const auto &c : cases) {
        const STL_Vektor p1{0, c.y, 0}, p2{0, c.y + 0.1f, 0}, p3{1, c.y + 0.1f, 0}, p4{1, c.y, 0};
        STL_Koerper body;
        AppendStlQuad(body, p1, p2, p3, p4);
        ASSERT_EQ(body.Facets.size(), 2u);
        const STL_Dreieck &a = body.Facets[0], &b = body.Facets[1];
        if (c.p1p3) {
            EXPECT_EQ(a.Vertex3.x, p3.x);
            EXPECT_EQ(b.Vertex1.x, p4.x);
            EXPECT_EQ(b.Vertex1.y, p4.y);
        } else {
            EXPECT_EQ(a.Vertex3.y, p4.y);
            EXPECT_EQ(a.Vertex3.x, p4.x);
            EXPECT_EQ(b.Vertex1.y, p2.y);
        }
        // Both facets keep the quad's winding: the same normal.
        EXPECT_EQ(a.Normal.z, b.Normal.z) << c.y;
        // A non-zero z shows the normal was not lost to a degenerate split.
        EXPECT_NE(a.Normal.z, 0.0f);
    }
}

TEST(StlWriter, ReadByNumpyStl)
{
    STL_Koerper body;
    body.SetHeader("Test");
    // A strip of quads on both sides of y = 0.
    for (int i = -2; i < 2; ++i)
        AppendStlQuad(body, {0, float(i), 0}, {0, float(i + 1), 0.1f}, {1, float(i + 1), 0.2f}, {1, float(i), 0});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.STL"));
    body.SaveToFile(file.toStdString());
    const QJsonObject read = ReadStlWithNumpyStl(file);
    ASSERT_FALSE(read.isEmpty());
    // Four quads, two facets each.
    EXPECT_EQ(read["count"].toInt(), 8);
    EXPECT_EQ(read["wrong_normals"].toInt(), 0);
    // The lowest z is 0 at the corners on x = 0 and x = 1 edges; y runs from -2 to 2 across the
    // strip.
    EXPECT_EQ(read["min"].toArray(), (QJsonArray{0, -2, 0}));
    EXPECT_EQ(read["max"].toArray()[1].toDouble(), 2.0);
}

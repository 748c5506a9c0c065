/*
 * Computes facet normals, fills the 80-byte header and serialises a body into binary STL bytes,
 * writing every number low byte first. The finished bytes go to WriteFileAtomically.
 */
#include "STL.h"

#include "AtomicFile.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

void STL_Dreieck::ComputeNormal()
{
    // a and b are two consecutive edges. Their cross product n follows the right-hand rule of
    // Vertex1 → Vertex2 → Vertex3.
    const STL_Vektor a{Vertex1.x - Vertex2.x, Vertex1.y - Vertex2.y, Vertex1.z - Vertex2.z};
    const STL_Vektor b{Vertex2.x - Vertex3.x, Vertex2.y - Vertex3.y, Vertex2.z - Vertex3.z};
    const STL_Vektor n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    double length = static_cast<double>(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z));
    // A zero-length normal from collinear or coincident corners is divided by 1, which gives (0,
    // 0, 0) instead of NaN.
    if (length == 0.0)
        length = 1.0;
    Normal = {static_cast<float>(n.x / length), static_cast<float>(n.y / length), static_cast<float>(n.z / length)};
}

void STL_Koerper::SetHeader(const std::string &text)
{
    // A binary file starting with "solid" is taken for the text format by
    // readers that look at its first bytes only: such a name gets a prefix.
    std::string head = text;
    if (head.size() >= 5 && std::equal(head.begin(), head.begin() + 5, "solid",
                                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
        head = "Modell " + head;
    Header.fill(' ');
    // Text beyond 80 bytes is cut off. Shorter text is padded with blanks, so "Wing" gives "Wing"
    // followed by 76 blanks.
    std::memcpy(Header.data(), head.data(), std::min(head.size(), Header.size()));
}

namespace {

void PutU32(std::string &out, std::uint32_t v)
{
    // The value is written low byte first, so 0x01020304 becomes the bytes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutVector(std::string &out, const STL_Vektor &v)
{
    PutU32(out, std::bit_cast<std::uint32_t>(v.x));
    PutU32(out, std::bit_cast<std::uint32_t>(v.y));
    PutU32(out, std::bit_cast<std::uint32_t>(v.z));
}

}  // namespace

std::string STL_Koerper::FileBytes() const
{
    std::string out;
    // The size is 84 = 80 header bytes + 4 count bytes, plus 50 per facet = 4 vectors of 12 bytes
    // + 2 attribute bytes.
    out.reserve(84 + 50 * Facets.size());
    out.append(Header.data(), Header.size());
    PutU32(out, static_cast<std::uint32_t>(Facets.size()));
    for (const STL_Dreieck &f : Facets) {
        PutVector(out, f.Normal);
        PutVector(out, f.Vertex1);
        PutVector(out, f.Vertex2);
        PutVector(out, f.Vertex3);
        // The attribute word is also written low byte first.
        out += static_cast<char>(f.Attribute & 0xFF);
        out += static_cast<char>(f.Attribute >> 8);
    }
    return out;
}

void STL_Koerper::SaveToFile(const std::string &fileName) const { WriteFileAtomically(fileName, FileBytes()); }

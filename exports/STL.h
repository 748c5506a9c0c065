// Binary STL: facets with their own unit normals, written with an 80-byte
// header and the facet count in one pass. Corners are in file units already;
// nothing here knows the aircraft.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct STL_Vektor {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// One triangular facet; its 50-byte record is normal, the three corners and
// the attribute word, in this order.
class STL_Dreieck {
public:
    STL_Vektor Normal;
    STL_Vektor Vertex1;
    STL_Vektor Vertex2;
    STL_Vektor Vertex3;
    std::uint16_t Attribute = 0;

    // The right-hand unit normal of Vertex1 -> Vertex2 -> Vertex3, in 32-bit
    // arithmetic; (0, 0, 0) for a degenerate facet.
    void ComputeNormal();
};

class STL_Koerper {
public:
    STL_Koerper() { Header.fill(0); }

    // The text's first 80 bytes, padded with blanks; no terminating zero. A
    // text starting with "solid" (any case) is preceded by "Modell ".
    void SetHeader(const std::string &text);
    // The whole file: header, facet count, one record per facet in list order.
    std::string FileBytes() const;
    // Replaces the file only once the new one is complete; throws
    // EFileWriteError (AtomicFile.h) when it cannot be written.
    void SaveToFile(const std::string &fileName) const;

    std::array<char, 80> Header;
    std::vector<STL_Dreieck> Facets;
};

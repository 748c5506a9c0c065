// A small writer of ASCII DXF drawings: one viewport, a layer table with a
// colour per layer, and LINE, POLYLINE, 3DFACE and TEXT entities. The export
// sets a colour and a layer, hands over the entities one by one, sets the
// view and asks for the file; everything is kept as text until then.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every real handed to the writer is rounded to 6 decimals on arrival and
// written by this rule: the shortest fixed form (15 significant digits, no
// trailing zeros, no point for whole numbers), the exponent form ("3E-6")
// below 0.00001 and from 10^15 on, never "-0". Independent of the locale.
std::string DxfRealText(double x);

class Tdxf {
public:
    Tdxf();

    // Layer "0", colour 0, view height, aspect and text height 1, no entities
    // and a layer table holding layer "0" only. The view centre stays.
    void Reset();
    // The colour given to layers created from now on; outside 0..255 it is 0.
    void SetColor(int n);
    // Makes the layer current (an empty name selects "0"; longer names are cut
    // to 56 characters). A layer first named here enters the table with the
    // current colour; a layer already there keeps the colour of its first use.
    void SetLayer(const std::string &name);
    void SetTextHeight(double h);

    // flag3D: 0 closed 2D polyline, 1 closed 3D polyline. The caller brackets
    // the vertices with BeginPolyline and EndPolyline on one layer.
    void BeginPolyline(std::uint8_t flag3D);
    void AddVertex(double x, double y, double z, std::uint8_t flag3D);
    void EndPolyline();
    void AddLine(double x1, double y1, double z1, double x2, double y2, double z2);
    void Add3DFace(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                   double x4, double y4, double z4);
    // The text goes in unchanged; "%%d" stands for the degree sign.
    void AddText(double x, double y, double z, const std::string &text);

    void SetViewHeight(double h);
    void SetAspect(double a);
    void SetViewCenter(double x, double y);

    // The whole drawing as it is written: tables, entities (lines, polylines,
    // faces, texts, each kind in call order), end marker; CR LF line ends.
    std::string FileText() const;
    // Replaces the file only once the new one is complete; throws
    // EFileWriteError (AtomicFile.h) when it cannot be written.
    void SaveToFile(const std::string &fileName) const;

    int Colour() const { return FColour; }
    const std::string &Layer() const { return FLayer; }
    double TextHeight() const { return FTextHeight; }

private:
    struct TLayerEntry {
        std::string Name;
        int Colour;
    };
    void Pair(std::string &buffer, std::string_view code, std::string_view value) const;
    void RealPair(std::string &buffer, std::string_view code, double value) const;
    // Group codes 1i, 2i, 3i of corner i (LINE, VERTEX, 3DFACE).
    void Corner(std::string &buffer, int index, double x, double y, double z) const;

    int FColour = 0;
    double FViewHeight = 1.0;
    double FAspect = 1.0;
    double FViewCentreX = 0.0;
    double FViewCentreY = 0.0;
    double FTextHeight = 1.0;
    std::string FLayer = "0";
    std::vector<TLayerEntry> FLayers;
    std::string FLineEntities;
    std::string FPolylineEntities;
    std::string FFaceEntities;
    std::string FTextEntities;
};

// The one writer of the program; every DXF export starts with Reset.
extern Tdxf DxfWriter;

/*
 * Formats reals for DXF and collects a drawing's text in the one shared writer. Each entity call
 * appends group-code/value pairs with CR LF line ends to one of four buffers, one per entity kind.
 * SetLayer records a layer in the table the first time it becomes current, with the colour set
 * before that call. FileText joins the viewport table, the layer table and the four buffers, and
 * SaveToFile writes the result atomically. The buffers only grow, so each export has to call Reset
 * first.
 */
#include "Dxfexport.h"

#include "AtomicFile.h"
#include "Routinen.h"

#include <charconv>
#include <cmath>
#include <utility>

// The writer's state carries over from one run to the next until Reset clears it; the view centre
// survives even Reset.
Tdxf DxfWriter;

namespace {

// SetLayer cuts longer names to this length before it compares them, so two names that share their
// first 56 characters end up as one layer.
constexpr std::size_t MaxLayerName = 56;
const char *const CRLF = "\r\n";

double Round6(double x) { return RoundToDigits(x, 6); }

// Drops trailing zeros of a fraction, and the point when nothing is left.
void TrimFraction(std::string &s)
{
    // Without this check a whole number would lose its own zeros, for example "100" would become
    // "1".
    if (s.find('.') == std::string::npos)
        return;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
}

}  // namespace

std::string DxfRealText(double x)
{
    // Rounding comes first, so 4e-7 becomes 0 and is written "0", while 3e-6 survives and takes
    // the exponent branch.
    x = Round6(x);
    if (x == 0.0 || std::isnan(x))
        return std::isnan(x) ? "NAN" : "0";
    char buf[64];
    const double a = std::fabs(x);
    // Worked example: 3e-6 prints as "3.00000000000000e-06", the mantissa trims to "3",
    // stoi("-06") gives -6, and the result is "3E-6".
    if (a < 0.00001 || a >= 1e15) {
        // Mantissa with up to 15 significant digits, "E", exponent without
        // "+" and without leading zeros.
        auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
        std::string s(buf, r.ptr);
        const std::size_t e = s.find('e');
        std::string mantissa = s.substr(0, e);
        TrimFraction(mantissa);
        const int exponent = std::stoi(s.substr(e + 1));
        return mantissa + "E" + std::to_string(exponent);
    }
    // Fixed with 15 significant digits.
    const int intDigits = static_cast<int>(std::floor(std::log10(a))) + 1;
    int decimals = 15 - intDigits;
    if (decimals < 0)
        decimals = 0;
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    TrimFraction(s);
    // Guards against a negative value whose digits print as zero showing up as "-0".
    if (s == "-0")
        s = "0";
    return s;
}

Tdxf::Tdxf() { Reset(); }

void Tdxf::Reset()
{
    FLayer.assign(1, '0');
    FColour = 0;
    FViewHeight = 1.0;
    FAspect = 1.0;
    FTextHeight = 1.0;
    FLineEntities.clear();
    FPolylineEntities.clear();
    FFaceEntities.clear();
    FTextEntities.clear();
    // After a reset the table holds only layer "0", with colour 7 whatever the current colour is.
    FLayers.assign(1, TLayerEntry{"0", 7});
}

// This colour applies only to layers entered into the table afterwards, so the caller sets the
// colour before SetLayer.
void Tdxf::SetColor(int n) { FColour = n >= 0 && n <= 255 ? n : 0; }

void Tdxf::SetLayer(const std::string &name)
{
    // "0" is already in the table after Reset, so the table is left untouched here.
    if (name.empty()) {
        FLayer.assign(1, '0');
        return;
    }
    FLayer = name.substr(0, MaxLayerName);
    // Whole names are compared, so a name that is part of another one still
    // gets its own entry and colour.
    for (const TLayerEntry &l : FLayers)
        if (l.Name == FLayer)
            return;
    // A new layer takes the current colour; a later SetLayer with the same name does not change
    // that colour.
    FLayers.push_back({FLayer, FColour});
}

void Tdxf::SetTextHeight(double h) { FTextHeight = Round6(h); }
void Tdxf::SetViewHeight(double h) { FViewHeight = Round6(h); }
void Tdxf::SetAspect(double a) { FAspect = Round6(a); }
void Tdxf::SetViewCenter(double x, double y)
{
    FViewCentreX = Round6(x);
    FViewCentreY = Round6(y);
}

void Tdxf::Pair(std::string &buffer, std::string_view code, std::string_view value) const
{
    buffer += code;
    buffer += CRLF;
    buffer += value;
    buffer += CRLF;
}

void Tdxf::RealPair(std::string &buffer, std::string_view code, double value) const
{
    Pair(buffer, code, DxfRealText(value));
}

// The header's own point is fixed at zero. A flag of 0 writes 1 and a flag of 1 writes 9; any
// other flag leaves the value empty.
void Tdxf::BeginPolyline(std::uint8_t flag3D)
{
    std::string &b = FPolylineEntities;
    Pair(b, "  0", "POLYLINE");
    Pair(b, "  8", FLayer);
    Pair(b, "66", "   1");
    Pair(b, "10", "0.00");
    Pair(b, "20", "0.00");
    Pair(b, "30", "0.00");
    Pair(b, "70", flag3D == 0 ? "  1" : flag3D == 1 ? "  9" : "");
}

void Tdxf::AddVertex(double x, double y, double z, std::uint8_t flag3D)
{
    std::string &b = FPolylineEntities;
    Pair(b, "  0", "VERTEX");
    Pair(b, "  8", FLayer);
    Corner(b, 0, x, y, z);
    Pair(b, "70", flag3D == 0 ? "  1" : flag3D == 1 ? "  32" : "");
}

void Tdxf::EndPolyline() { Pair(FPolylineEntities, "  0", "SEQEND"); }

void Tdxf::Corner(std::string &buffer, int index, double x, double y, double z) const
{
    // Used with indices 0 to 3, which give codes 10/20/30 up to 13/23/33. These codes carry no
    // leading space, unlike the codes in AddText.
    const char digit = char('0' + index);
    RealPair(buffer, std::string{'1', digit}, x);
    RealPair(buffer, std::string{'2', digit}, y);
    RealPair(buffer, std::string{'3', digit}, z);
}

void Tdxf::AddLine(double x1, double y1, double z1, double x2, double y2, double z2)
{
    std::string &b = FLineEntities;
    Pair(b, "  0", "LINE");
    Pair(b, "  8", FLayer);
    Corner(b, 0, x1, y1, z1);
    Corner(b, 1, x2, y2, z2);
}

void Tdxf::Add3DFace(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                     double x4, double y4, double z4)
{
    std::string &b = FFaceEntities;
    Pair(b, "  0", "3DFACE");
    Pair(b, "  8", FLayer);
    Corner(b, 0, x1, y1, z1);
    Corner(b, 1, x2, y2, z2);
    Corner(b, 2, x3, y3, z3);
    Corner(b, 3, x4, y4, z4);
}

void Tdxf::AddText(double x, double y, double z, const std::string &text)
{
    std::string &b = FTextEntities;
    Pair(b, "  0", "TEXT");
    Pair(b, "  8", FLayer);
    RealPair(b, " 10", x);
    RealPair(b, " 20", y);
    RealPair(b, " 30", z);
    RealPair(b, " 40", FTextHeight);
    Pair(b, "  1", text);
}

std::string Tdxf::FileText() const
{
    std::string t;
    // The 4096 extra bytes cover the two tables written before the entities.
    t.reserve(4096 + FLineEntities.size() + FPolylineEntities.size() + FFaceEntities.size() + FTextEntities.size());
    // Tables section with the one viewport; only its centre, height and
    // aspect change.
    const std::pair<const char *, std::string> frame[] = {
        {"  0", "SECTION"}, {"  2", "TABLES"}, {"  0", "TABLE"}, {"  2", "VPORT"}, {" 70", "     1"},
        {"  0", "VPORT"}, {"  2", "*ACTIVE"}, {" 70", "     0"},
        {" 10", "0.0"}, {" 20", "0.0"}, {" 11", "1.0"}, {" 21", "1.0"},
        {" 12", DxfRealText(FViewCentreX)}, {" 22", DxfRealText(FViewCentreY)},
        {" 13", "0.0"}, {" 23", "0.0"}, {" 14", "1.0"}, {" 24", "1.0"}, {" 15", "0.0"}, {" 25", "0.0"},
        {" 16", "0.0"}, {" 26", "0.0"}, {" 36", "1.0"}, {" 17", "0.0"}, {" 27", "0.0"}, {" 37", "0.0"},
        {" 40", DxfRealText(FViewHeight)}, {" 41", DxfRealText(FAspect)},
        {" 42", "50.0"}, {" 43", "0.0"}, {" 44", "0.0"}, {" 50", "0.0"}, {" 51", "0.0"},
        {" 71", "     0"}, {" 72", "  1000"}, {" 73", "     1"}, {" 74", "     3"}, {" 75", "     0"},
        {" 76", "     0"}, {" 77", "     0"}, {" 78", "     0"}, {"  0", "ENDTAB"},
    };
    for (const auto &[code, value] : frame)
        Pair(t, code, value);

    // The layer table declares the number of entries it really holds.
    Pair(t, "  0", "TABLE");
    Pair(t, "  2", "LAYER");
    std::string count = std::to_string(FLayers.size());
    // The count is right-aligned in six characters, so three layers give "     3".
    Pair(t, " 70", std::string(count.size() < 6 ? 6 - count.size() : 0, ' ') + count);
    for (const TLayerEntry &l : FLayers) {
        Pair(t, "  0", "LAYER");
        Pair(t, "  2", l.Name);
        Pair(t, " 70", "     0");
        Pair(t, " 62", "     " + std::to_string(l.Colour));
        Pair(t, "  6", "CONTINUOUS");
    }
    Pair(t, "  0", "ENDTAB");
    Pair(t, "  0", "ENDSEC");

    Pair(t, "  0", "SECTION");
    Pair(t, "  2", "ENTITIES");
    // Entities come out grouped by kind (all lines, then polylines, faces, texts), not in the
    // order the calls were made across kinds.
    t += FLineEntities;
    t += FPolylineEntities;
    t += FFaceEntities;
    t += FTextEntities;
    Pair(t, "  0", "ENDSEC");
    Pair(t, "  0", "EOF");
    return t;
}

// The whole text is built in memory before anything is written.
void Tdxf::SaveToFile(const std::string &fileName) const { WriteFileAtomically(fileName, FileText()); }

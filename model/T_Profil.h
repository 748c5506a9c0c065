#pragma once
// Airfoil profiles and other ordered point lists (mean lines, 3D sections).
//
// A profile contour runs from the trailing edge along the upper side to the
// nose and back along the lower side to the trailing edge (x falling, then
// rising); most operations rely on this order. Points are held by value:
// pointers returned by GetPoint stay valid only until the point list changes.
#include "T_PUNKT.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct TKoordinate {
    double X = 0.0; // chord position (0 nose, 1 trailing edge for a normalised profile)
    double Y = 0.0; // 0 in a plain profile, the spanwise position in 3D sections
    double Z = 0.0; // thickness direction, positive up
};

// One panel record of the last vortex-panel analysis of a profile.
struct TVP {
    double X = 0.0;        // panel midpoint
    double Z = 0.0;
    double DX = 0.0;       // end minus start
    double DZ = 0.0;
    double Length = 0.0;
    double Velocity = 0.0; // surface velocity / free-stream speed
    double Cp = 0.0;       // 1 - Velocity^2
};

// A coordinate file that cannot be read into a profile; the profile is left
// as it was. what() is a text for the user.
class EProfilFileError : public std::runtime_error {
public:
    enum class Reason { CannotOpen, Empty, TooFewPoints, TwoBlockLayout, TooManyPoints, OutOfRange, CannotWrite };
    EProfilFileError(Reason reason, const std::string &message) : std::runtime_error(message), Kind(reason) {}
    Reason Kind;
};

class TPanelSystem;

// Tells one profile object from every other one made in this run, for a
// holder that must find the object again after the lists around it changed.
// A copy is another object and gets its own number; an assignment changes
// the values, not the object, and keeps it.
class TProfilIdentity {
public:
    TProfilIdentity() : Number(Next()) {}
    TProfilIdentity(const TProfilIdentity &) : Number(Next()) {}
    TProfilIdentity &operator=(const TProfilIdentity &) { return *this; }
    std::uint64_t Value() const { return Number; }

private:
    static std::uint64_t Next();
    std::uint64_t Number;
};

class TProfil {
public:
    // Largest number of points a profile file may hold (counts are stored as
    // 16-bit numbers in the project file).
    static constexpr int MaxPoints = 65535;
    // Far beyond a file of MaxPoints points: a larger file is no profile, and
    // reading it would hold the profile choice, whose preview reads every
    // file the user steps onto.
    static constexpr long long MaxFileSize = 64LL << 20;
    // A coordinate in a profile file stays below this in magnitude.
    static constexpr double MaxCoordinate = 1000000.0;
    // Distribution codes of MakeCamberLine (same as "VERTEILUNG=").
    enum : std::uint8_t { SIN_L = 0, SIN_R = 1, COS = 2, LINEAR = 3 };

    TProfil() = default;
    TProfil(const TProfil &) = default;
    TProfil &operator=(const TProfil &) = default;
    virtual ~TProfil() = default;

    TProfilIdentity Identity;
    std::int32_t ExportNumber = 0;
    std::int32_t ExportWing = 0;
    std::int32_t ExportSection = 0;
    std::int32_t StlWing = 0;
    std::string Name;
    std::string FileName;
    std::array<std::int16_t, 5> MarkIndex{};
    std::array<PUNKT3D, 5> MarkPoint{};
    double FlapLength = 0.0;
    double DeflectedFlapLength = 0.0;
    double FlapScale = 0.0;
    std::vector<TKoordinate> Points;
    std::vector<TVP> PanelRecords;
    // 0 max thickness [% chord], 1 its position [%], 2 max camber [%, signed],
    // 3 its position [%], 4 zero-lift angle [deg], 5 cm about c/4, 6 lift-curve
    // slope [1/rad], 7 aerodynamic centre [%], 8 ideal angle [deg], 9 ideal cl.
    std::array<double, 10> Coefficients{};

    // --- point list ---
    int PointCount() const { return static_cast<int>(Points.size()); }
    // nullptr outside 0 .. PointCount-1.
    TKoordinate *GetPoint(int index);
    const TKoordinate *GetPoint(int index) const;
    void AddPoint(const TKoordinate &point) { Points.push_back(point); }
    void AddPoint(double x, double y, double z) { Points.push_back({x, y, z}); }
    // Inserts before index (index = PointCount appends); throws
    // std::out_of_range for other indices.
    void InsertPoint(int index, const TKoordinate &point);
    // Throws std::out_of_range for an index outside the list.
    void DeletePoint(int index);
    void ClearPoints() { Points.clear(); }

    // Coefficient 0..9; 0 for any other index. Setting another index does nothing.
    double GetCoefficient(int index) const;
    void SetCoefficient(int index, double value);

    // Copies points, names, coefficients and marks (not the export tags and
    // panel records); nothing when source is nullptr.
    void Assign(const TProfil *source);
    // New profile with the points first..last (clipped to the list; none when
    // last < first), the names and the coefficients.
    std::unique_ptr<TProfil> CopyRange(int first, int last) const;
    // The built-in NACA 0010 section (35 points); coefficients are not touched.
    void SetDefaultProfile();

    // --- coordinate files ---
    // Replaces name, file name and points by the file's content. Throws
    // EProfilFileError (profile unchanged) when the file cannot be read, has
    // no line, fewer than three point lines, more than MaxPoints (or
    // MaxFileSize bytes), a coordinate of MaxCoordinate or more, or lists the
    // two sides as separate blocks after a count line.
    void LoadFromFile(const std::string &fileName);
    // Name line, then "x z" per point (5 decimals, cut to 7 characters), CR LF.
    // Written to a temporary file that replaces the target only when complete.
    // Throws EProfilFileError when the file cannot be written.
    void SaveToFile(const std::string &fileName) const;

    // --- searches (const) ---
    // First point of smallest X; 0 for an empty profile.
    int NoseIndex() const;
    // Smallest X; 1,000,000 when there are no points.
    double MinX() const;
    void FindMinX(double &minX, int &index) const;
    // component 0 = X, 1 = Y, 2 = Z. The searches start at 100000 (min) and
    // -100000 (max) with index 0.
    void FindMinPoint(int component, int &index, double &value) const;
    void FindMaxPoint(int component, int &index, double &value) const;
    // z at x along the list from point 0 while X falls (mean lines, upper side).
    // Returns 0 and leaves i1, i2 unchanged when no point brackets x.
    double ZAtXFromStart(double x, int &i1, int &i2) const;
    // (P0 - P1) x (P2 - P1) with P1, P2 at a third and two thirds of the list.
    void ContourNormal(PUNKT3D &n) const;

    // --- operations that change the profile ---
    // Inserts (0, 0, 0) at the end of the falling-x run unless a point (0, 0)
    // exists.
    void EnsureNosePoint();
    // z of the contour at x; side 0 upper, 1 lower. May insert the nose point.
    // i1 = i2 marks an existing point, else i1 is the bracketing point aft of x
    // and i2 = i1 + 1. Returns 0 for an x outside the side.
    double ZAtX(double x, int side, int &i1, int &i2);
    double ZAtX(double x, int side);
    // Rotates points first..last (clipped to the list) in the x-z plane about
    // (cx, cz); a positive angle [rad] moves points aft of the centre down.
    void RotatePoints(double cx, double cz, double angle, int first, int last);
    // Multiplies X and Z by f = 1 / X of point 0 and returns f.
    double ScaleToUnitChord();
    // Turns the profile so the chord is horizontal; returns the angle [rad].
    double LevelChord();
    // Brings a section lying anywhere in space into the x-z plane, chord along
    // +x, nose at the origin; no scaling.
    void Normalize();
    // Mirrors top to bottom (order reversed, z negated); marks the file name
    // with "_inv" or removes an existing mark.
    void Invert();
    // Cross-section area for the given chord. May insert the nose point.
    double SectionArea(double chord);

    // --- section values and camber lines ---
    // The ten coefficients of a contour in unit chord with its nose at x = 0,
    // from the thickness/camber walk and the eleven-station quadrature.
    // Fewer than three points give ten zeros.
    TProfil &ComputeProfileData();
    // New camber line of n + 1 points (trailing edge to nose, n >= 1) at the
    // stations of the distribution (SIN_L, SIN_R, COS, LINEAR), scaled by chord
    // and moved by (dx, dy, dz). Recomputes this contour's coefficients (and
    // may add its nose point); with optimise and a zero-lift angle other than
    // 0 the line is fitted to this contour's zero-lift angle and moment
    // coefficient. fitConverged (optional) receives false only when a fit ran
    // and did not meet its tolerances.
    std::unique_ptr<TProfil> MakeCamberLine(int n, double chord, double dx, double dy, double dz,
                                            std::uint8_t distribution, bool optimise,
                                            bool *fitConverged = nullptr);
    // The same, fitted (when adjust is set) to the given zero-lift angle [deg]
    // and moment coefficient instead of this contour's values.
    std::unique_ptr<TProfil> MakeCamberLineWithTargets(int n, double chord, double dx, double dy, double dz,
                                                       double alfa0, double cm0, std::uint8_t distribution,
                                                       bool adjust, bool *fitConverged = nullptr);
    // Reshapes this camber line (unit chord, trailing edge first, through 0.75
    // and 0.25) until its lumped-vortex values match alfa0 [deg] and cm0; x
    // values stay. At most 30 iterations. Returns true when both tolerances
    // (1e-5) are met; false when they are not, when the line does not reach
    // both stations, or when an analysis diverges (the line is then restored).
    // cl and cm hold the last analysis.
    bool FitCamberLine(double alfa0, double cm0, double &cl, double &cm);
    // The longest line the fit reshapes (200 panels); longer ones stay as
    // they are and count as not converged.
    static constexpr int MaxFitPoints = 201;

    // --- re-panelling and blending (contours in unit chord, nose at x = 0) ---
    // Every segment split into n equal parts; coefficients recomputed.
    std::unique_ptr<TProfil> Refine(int n) const;
    // n points per segment of a uniform cubic B-spline with the points as
    // control points; x rescaled so the foremost point lies at 0.
    std::unique_ptr<TProfil> SmoothBSpline(int n) const;
    // 2*(n div 2) + 1 points at cosine-spaced stations, nose (0, 0) in the middle.
    std::unique_ptr<TProfil> RepanelCosine(int n) const;
    // Five passes of refine, smooth and resample; the last resamples to n.
    // May add the nose point to this profile.
    std::unique_ptr<TProfil> Repanel(int n);
    // Replaces the points by the blend of a (at span position ya) and b (at yb)
    // for position y. Nothing when a or b is nullptr or empty. Profiles of
    // different point counts are first re-panelled to the larger count.
    void BlendFrom(const TProfil *a, const TProfil *b, double ya, double yb, double y);

    // --- flapped section contour and section limits (unit chord, nose at 0) ---
    // New contour with the last flapChord % of the chord [% chord] turned by
    // flapAngle [deg, positive trailing edge down] about a hinge at
    // hingeHeight % of the local thickness above the lower side. A plain copy
    // when the rounded angle or chord is 0. nullptr when flapChord lies outside
    // 0..100 or the flap never meets the fixed part (no usable contour).
    std::unique_ptr<TProfil> MakeFlappedProfile(double flapAngle, double flapChord, double hingeHeight) const;
    // Stall angles [deg] at Reynolds number Re from the levelled contour's
    // thickness and zero-lift angle; thickness [% chord].
    void StallAngles(double Re, double &alphaNeg, double &alphaPos, double &thickness) const;
    // Chord positions and indices of the highest upper-side and lowest
    // lower-side point with the contour turned to alpha [deg] about the origin.
    void CrestPositions(double alpha, double &xUpper, double &xLower, int &iUpper, int &iLower) const;
    // Adds the displacement thickness at Reynolds number Re and, beyond the
    // separation points, a straight separated-flow shape; in place. Points
    // between the nose and sepUpper / sepLower count as laminar.
    void AddBoundaryLayer(double alpha, double alphaPos, double alphaNeg, double Re, double thickness,
                          int &sepUpper, int &sepLower);
    // The two steps of AddBoundaryLayer: the displacement thickness, which
    // depends on Re only, and the separated-flow shape for alpha [deg].
    void AddDisplacementThickness(double Re);
    void ShapeSeparatedFlow(double alpha, double alphaPos, double alphaNeg, double Re, double thickness,
                            int &sepUpper, int &sepLower);

    // --- vortex-panel analysis and section drag ---
    // Linear-strength vortex panels on the closed contour at alpha [deg]:
    // replaces PanelRecords (contour order). Nothing for 2 points or fewer
    // (returns false, records kept). Returns false with the records emptied
    // when a panel has zero length or the panel system is singular or gives
    // values that are not finite. With a reference system (of this contour
    // before some of its points moved) only the influences of panels whose
    // end points moved are computed; the numbers are the same either way.
    bool VortexPanelAnalysis(double alpha, const TPanelSystem *reference = nullptr);
    // Moment about the nose and about x = 0.25, pressure drag and lift from
    // the panel records at alpha [deg].
    void PressureSums(double alpha, double &cmLE, double &cmC4, double &cdp, double &cl) const;
    // Panel analysis, pressure sums and the friction estimate (laminar ahead
    // of the separation indices, turbulent behind, tripled beyond the stall
    // angles) with the optional laminar-bubble term. Returns false, with every
    // output 0 and both flags clear, when the result would not be a finite
    // number: Re not above 0, a zero-length panel, a singular panel system.
    // reference: as for VortexPanelAnalysis.
    bool SectionDrag(double alpha, double alphaNeg, double alphaPos, double Re, int sepUpper, int sepLower,
                     bool withBubble, double &cmLE, double &cmC4, double &cd, double &cl, bool &bubbleUpper,
                     bool &bubbleLower, const TPanelSystem *reference = nullptr);

    // --- checks of the standard form (exact comparisons) ---
    int CountZeroXPoints() const;
    bool FirstPointAtTE() const;
    bool LastPointAtTE() const;
    bool NoseXIsZero() const;
    bool NoseZIsZero() const;
    bool TrailingEdgeZIsZero() const;
    // Replaces lines by the data report: file name, an empty line, then the
    // point count and the ten coefficients, each after its numbered text
    // (outputText(160) .. outputText(170)) and " = ", with 5 decimals and the
    // user's decimal separator.
    void WriteDataReport(std::vector<std::string> &lines, const std::function<std::string(int)> &outputText) const;
};

// Dense square matrix of order n, row-major, for the LU routines below.
struct TLUMatrix {
    int n = 0;
    std::vector<double> a;
    void Resize(int order)
    {
        n = order;
        a.assign(static_cast<std::size_t>(order) * static_cast<std::size_t>(order), 0.0);
    }
    double &operator()(int i, int j) { return a[static_cast<std::size_t>(i) * n + j]; }
    double operator()(int i, int j) const { return a[static_cast<std::size_t>(i) * n + j]; }
    const double *Row(int i) const { return a.data() + static_cast<std::size_t>(i) * n; }
};

// The part of a vortex-panel analysis that depends on the contour only: the
// panel geometry, the influence of every panel on every control point and
// the factored normal-flow system. Built once, it solves for any angle; a
// contour that differs from it in some points (the same section with the
// separated flow of another angle) is built taking over every pair of panels
// whose end points are unchanged. The results are those of a fresh build.
class TPanelSystem {
public:
    // False when the contour has 2 points or fewer, a panel has zero length
    // or the system is singular. A reference with another point count, or
    // one that failed, is not used.
    bool Build(const std::vector<TKoordinate> &contour, const TPanelSystem *reference = nullptr);
    bool Valid() const { return Regular; }
    // Whether the contour is the one this system was built from, bit for bit.
    bool BuiltFrom(const std::vector<TKoordinate> &contour) const;
    // Panel records in contour order at alpha [deg]; false when a surface
    // velocity is not finite (records then untouched).
    bool Solve(double alpha, std::vector<TVP> &records) const;
    // Pairs of panels computed by the last Build (the rest were taken over).
    long ComputedPairs() const { return Computed; }

private:
    int M = 0; // panels
    bool Regular = false;
    long Computed = 0;
    // Nodes from the lower trailing edge round the nose to the upper one, and
    // per panel its midpoint, extent, length and angle terms.
    std::vector<double> XB, YB, X, Y, DX, DY, S, Theta, Sn, Cs, Sn2, Cs2;
    // Normal and tangential influence of panel j's start and end node
    // strength on control point i, at i * M + j (every entry is written, so
    // the arrays are left uninitialised when made).
    std::unique_ptr<double[]> CN1, CN2, CT1, CT2;
    std::size_t PairCapacity = 0;
    TLUMatrix AN;           // factored normal-flow matrix, row M the trailing-edge condition
    std::vector<int> Perm;
    std::vector<double> AT; // tangential influence, M x (M + 1)
};

// In-place LU decomposition (Crout, implicit partial pivoting): a receives L
// (unit diagonal, below) and U; permutation[j] is the row swapped into row j;
// parity is +1 or -1. A pivot of exactly 0 is replaced by 1e-20 so that the
// factors stay usable; the return value is false when that happened (the
// matrix is singular). A zero row is scaled by 1.
bool LUDecompose(TLUMatrix &a, std::vector<int> &permutation, double &parity);
// Solves a*x = b in place with the factors of LUDecompose.
void LUBackSubstitute(const TLUMatrix &a, const std::vector<int> &permutation, std::vector<double> &b);

// Lift and quarter-chord moment coefficient of a camber line (trailing edge
// first) at zero angle of attack. Returns false when the iterative solution
// did not converge within its sweep limit (cl and cm then come from the last
// strengths).
bool LumpedVortexAnalysis(const TProfil &line, double &cl, double &cm);

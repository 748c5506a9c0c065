#pragma once
// The aircraft: its lifting surfaces, the flight state the user enters, the
// set-up of the polar sweep, the flap-group names, the 3D view state, and the
// aircraft-level results of the last vortex-lattice run.
#include "T_PUNKT.h"
#include "T_Wirbel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFLAECHE;
class TPAN;
struct TPenetrationCache;

// Whether an altitude marks the air density as entered: rounded to the
// nearest integer (halves to even) it is -1. One rule for every reader, so
// that the density shown is the density calculated with.
bool DensityIsEntered(double altitude);

class TFLUGZEUG {
public:
    TFLUGZEUG();
    virtual ~TFLUGZEUG();
    TFLUGZEUG(const TFLUGZEUG &) = delete;
    TFLUGZEUG &operator=(const TFLUGZEUG &) = delete;

    // Wing list; the aircraft owns its wings.
    int AddWing(TFLAECHE *wing);
    void DeleteWing(int index);
    int WingCount() const { return static_cast<int>(Wings.size()); }
    TFLAECHE *GetWing(int index) const;

    void ClearPenetrationPoints();
    void ClearTrailingVortexCopies();

    // Flow unit vectors for angle of attack and sideslip (degrees).
    void SetFlowDirection(double alpha, double beta);
    void SetDragDirection(double a, double b);
    // Density from the altitude, reference chord and area sums. Needs a wing.
    void UpdateReferenceValues();
    void ComputeTotalMass();
    void ComputeWingLoading();
    void ComputeRequiredThrust();
    // MomentDirections[1] and [2] from the signs of the moment coefficients.
    void UpdateStabilityFlags();
    // Over the corners of every computation panel; (10000, ...) and
    // (-10000, ...) without panels.
    void GetBoundingBox(PUNKT3D &minCorner, PUNKT3D &maxCorner) const;

    // Rebuilds the lattice after a model change: panels of every wing, flow
    // directions, bound vortices, trailing legs and straight wakes. Results
    // become invalid.
    void PreparePanelSystem();
    void BuildVortexSystem();
    // Appends the wake of one trailing leg: side 0 left, 1 right.
    void AddWakeElements(TPAN *panel, int side);
    // Markers where trailing legs pierce panels (drawn by the 3D view).
    // onlyWakeMoved: since the last call only wake elements have moved.
    void FindPenetrationPoints(bool onlyWakeMoved = false);

    std::vector<std::unique_ptr<TPUNKT>> PenetrationPoints;
    std::vector<std::unique_ptr<TWirbel>> TrailingVortexCopies;
    // What the last penetration test found: the next one tests again only
    // the wake elements that moved.
    std::unique_ptr<TPenetrationCache> PenetrationCache;
    std::array<std::int32_t, 4> PolarFlapGroup{};
    std::array<double, 4> PolarFlapFrom{};
    std::array<double, 4> PolarFlapTo{};
    std::array<std::int32_t, 4> PolarEwdWing{-1, -1, -1, -1};
    std::array<double, 4> PolarEwdFrom{};
    std::array<double, 4> PolarEwdTo{};
    double PolarAlphaFirst = 0.0;
    double PolarAlphaLast = 5.0;
    std::int32_t PolarSteps = 1;
    std::array<std::string, 100> FlapGroupNames;
    double ClimbAngle = 0.0;
    double RequiredThrust = 0.0;
    std::int32_t MaxIterations = 15;
    bool ShowVolumeModel = false;
    bool ShowMomentDirections = false;
    std::array<std::uint8_t, 3> MomentDirections{1, 1, 1}; // 0 negative, 1 undetermined, 2 positive
    PUNKT3D MomentReference;
    PUNKT3D CgPosition;
    PUNKT3D SavedCgPosition;
    double LiftCentreY = 0.0;
    std::array<double, 2> SideForceCentre{};
    double DragCentre = 0.0;
    double LiftForce = 0.0;
    double DragForce = 0.0;
    double SideForce = 0.0;
    std::array<double, 3> MomentRef{};
    std::array<double, 3> MomentOrigin{};
    std::array<double, 3> MomentCoeffOrigin{};
    std::array<double, 3> MomentCoeffRef{};
    std::array<double, 3> ViscousMomentCoeffOrigin{};
    std::array<double, 3> ViscousMomentCoeffRef{};
    PUNKT3D TotalForce;
    double Altitude = 0.0; // -1: AirDensity is taken as entered
    double AirDensity = 0.0;
    double Alpha = 0.0;
    double SavedAlpha = 0.0;
    double Beta = 0.0;
    double ArrowRotation = 0.0;
    double CA = 0.0;
    double SavedCA = 0.0;
    double CWi = 0.0;
    double CQ = 0.0;
    double CwInterference = 0.0;
    double FuselageCrossSection = 0.0;
    double CwFuselage = 0.0;
    double CWv = 0.0;
    double CW = 0.0;
    double GlideRatio = 0.0;
    double ClimbFactor = 0.0;
    double SinkRate = 0.0;
    double GlideAngle = 0.0;
    double TotalMass = 0.0;
    double FlightSpeed = 0.0;
    double SavedFlightSpeed = 0.0;
    double StaticMargin = 0.0;
    double SavedStaticMargin = 0.0;
    double LiftSlopeAngle = 0.0;
    double NeutralPointX = 0.0;
    double LargestWingArea = 0.0;
    double RefChord = 0.0;
    double TotalProjectedArea = 0.0;
    double TotalSideArea = 0.0;
    double TotalArea = 0.0;
    double WingLoading = 0.0;
    bool ShowFreeStreamVector = false;
    PUNKT3D FreeStreamDir;
    PUNKT3D WakeDir;
    PUNKT3D BodyAxis;
    PUNKT3D LiftDir;
    PUNKT3D SideDir;
    PUNKT3D DragDir;
    std::int32_t WakeElementCount = 10;
    double WakeLength = 1.0;
    std::uint8_t DesignMode = 1;
    std::uint8_t SavedDesignMode = 0;
    bool OriginVisible = false;
    bool ShowSegmentEdges = false;
    std::string Name = "Noname";
    std::string Designer = "Noname";
    std::vector<std::unique_ptr<TFLAECHE>> Wings;
    std::int32_t CurrentWing = 0;
    PUNKT3D Position;
    PUNKT3D ViewAngles;
    double MarkerLineLength = 0.05;
    double ExtraMass = 0.0;
};

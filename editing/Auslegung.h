#pragma once
// The design calculation: finds the steady flight state of the aircraft for
// one given quantity (angle of attack, lift coefficient, stability margin,
// centre-of-gravity position or flight speed) by repeated vortex-lattice runs,
// then computes the spanwise results and the stability flags. It works on the
// current scene and reaches the window only through the host below.
#include <string>

class TSZENE;

// What the calculation needs of the window.
class TDesignHost {
public:
    virtual ~TDesignHost() = default;
    // The numbered message; returns the answer (6 yes, 7 no).
    virtual int ShowMessage(int number) = 0;
    // A message of its own (a file that could not be written).
    virtual void ShowText(const std::string &text) = 0;
    virtual void PushUndoSnapshot() = 0;
    virtual void RefreshControls() = 0;
    virtual void RedrawViews() = 0;
    // The iteration counter field: the number, or empty for 0.
    virtual void ShowIteration(int i) = 0;
    // One vortex-lattice run at the aircraft's current flight state; false
    // when it did not reach its end (stopped, or its equation system refused).
    virtual bool Run() = 0;
    // Waits, still serving the window.
    virtual void Wait(int milliseconds) = 0;
    // Writes the file for outside tools; the message when it could not be
    // written, empty otherwise.
    virtual std::string WriteTransferFile() = 0;
    // Status panel of the status bar; empty text clears it.
    virtual void ShowStatus(const std::string &text) = 0;
};

// The least total mass [kg] a design calculation runs with (message 33 below).
inline constexpr double MinimumDesignMass = 0.001;

// The given values, read from the fields' texts when the calculation starts.
struct TDesignInputs {
    int Mode = 1;  // 1 angle of attack, 2 lift coefficient, 3 margin, 4 CG, 5 speed
    double Alpha = 0.0;
    double CA = 0.0;
    double StaticMargin = 0.0;
    double CgX = 0.0;
    double Speed = 0.0;
};

// A field text as the calculation reads it: "." or ","; anything else is 0.
double DesignValueFromText(const std::string &text);

enum class TDesignResult {
    Completed,   // closing steps done
    NoMass,      // total mass below 0.001 kg: message 33, nothing changed
    Stopped,     // a stop request: saved values restored (mode 1 and the last
                 // derivative runs of mode 2 still go through the closing steps)
    Failed,      // a message was shown (or a run refused its system); saved values restored
};

// The file the equation system is dumped to when the settings ask for it.
inline const char *const LinearSystemDumpFile = "Vadazevi_rar_avevida.csv";

// The whole calculation on `scene`; writeLinearSystem is the settings flag
// that dumps the equation system at the end.
TDesignResult RunDesignCalculation(TSZENE &scene, const TDesignInputs &in, TDesignHost &host,
                                   bool writeLinearSystem);

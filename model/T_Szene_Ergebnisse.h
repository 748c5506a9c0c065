#pragma once
// Spanwise section results and aircraft totals of a design calculation: the
// two-dimensional analysis of every strip (geometric and effective angle,
// stall limits, section lift limits, viscous drag, crest positions, stall and
// laminar-bubble warnings), the viscous and total drag of every wing and of
// the aircraft, the glide values, the forces in newtons and the moments in
// newton metres.
//
// The strips are independent; they are analysed on all cores while the
// calling thread keeps the window informed and watches for a stop.
#include "CalcObserver.h"

#include <string>

class TFLUGZEUG;

// Columns of the spanwise result table written by the section analysis.
enum TSectionColumn : int {
    ColGeometricAngle = 13, // arcsin(free stream . section normal) [deg]
    ColEffectiveAngle = 14, // geometric minus induced angle [deg]
    ColStallNeg = 15,       // stall angle, negative side [deg]
    ColStallPos = 16,       // stall angle, positive side [deg]
    ColClMin = 17,          // section cl at ColStallNeg + 0.01
    ColClMax = 18,          // section cl at ColStallPos - 0.01
    ColViscousDrag = 19,    // section drag coefficient at ColEffectiveAngle
    ColCrestUpper = 20,     // highest upper point, section turned to ColStallPos
    ColCrestLower = 21,     // lowest lower point, section turned to ColStallNeg
    ColStallWarnPos = 24,   // 1 when ca_l > ColClMax
    ColStallWarnNeg = 25,   // 1 when ColClMin > ca_l
    ColBubbleUpper = 29,    // laminar bubble on the upper side at ColEffectiveAngle
    ColBubbleLower = 30,    // on the lower side
};

// The main window's check box "Profile mit Blasenwiderstand rechnen": the
// section drag includes the laminar-bubble term and columns 29 and 30 can be 1.
extern bool BubbleDragEnabled;

// What the section analysis could not do as asked.
struct TSectionReport {
    int InvalidStrips = 0;   // values marked not valid (no section, Re <= 0, degenerate panels)
    int UnflappedStrips = 0; // flapped contour impossible: analysed without the flap
};

// Fills the section columns of every wing's result table and the wing and
// aircraft totals from a completed force computation. threads <= 0 uses every
// core. Returns false when a stop was requested during the strip analysis
// (nothing of the totals is written then and SectionResultsValid stays false).
bool ComputeSpanwiseResults(TFLUGZEUG &aircraft, bool withBubble, TCalcObserver &observer, TSectionReport &report,
                            int threads = 0);

// German text for the user about the strips of a report; empty when there is
// nothing to report.
std::string SectionProblemText(const TSectionReport &report);

// Modal results of windows and message boxes, and the button sets of message
// boxes, as the callers test them.
#pragma once

constexpr int mrNone = 0;
constexpr int mrOK = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// Button set of a message box (bit flags).
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYes = 1;
constexpr TMsgDlgButtons mbNo = 2;
constexpr TMsgDlgButtons mbOK = 4;
constexpr TMsgDlgButtons mbAbort = 8;
constexpr TMsgDlgButtons mbCancel = 16;

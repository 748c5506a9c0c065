// Every window of the program, created once per test program as the start
// creates them, with the window positions kept in a temporary file.
#pragma once

#include <QString>

#include <functional>

// Creates the windows on first use; they live until the test program ends.
void EnsureAllForms();

// The program's state right after the windows were created, as the start
// leaves it; later tests change the live state.
struct TStartState {
    QString Caption;
    bool HasScene = false;
    bool HasAircraft = false;
    int MarkerX = 0;
    int MarkerY = 0;
};
const TStartState &StartState();

// Gives every window back the font it was designed with, undoing what the
// font picker or the font settings applied.
void UseDesignedFonts();

// Runs fn as soon as a modal window is up; gives that window to fn.
void WhenModal(const std::function<void(class QWidget *)> &fn);
// Drops the answers of WhenModal that no window has come for (each test's
// end drops them too).
void DropPendingModalAnswers();

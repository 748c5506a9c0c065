// Every window of the program, created once per test program as the start
// creates them, with the window positions kept in a temporary file.
#pragma once

#include <QString>

#include <functional>

// Creates the windows on first use; they live until the test program ends.
void EnsureAllForms();

// Runs fn as soon as a modal window is up; gives that window to fn.
void WhenModal(const std::function<void(class QWidget *)> &fn);

#pragma once
// The propeller program's windows for a test: created as the program creates
// them, with a program folder of their own, and destroyed afterwards.
#include "Propeller1.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

class QWidget;

// Runs fn on the next modal window once it is shown.
void WhenModal(const std::function<void(QWidget *)> &fn);
// Answers the next message box with OK and records its title and text.
void AcknowledgeMessage(QString *title = nullptr, QString *text = nullptr);

std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &content);

class ZezizodWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the start logic with the argument, the start dialog closing at once.
    void Start(const std::string &argument);
    // Runs a calculation as F9 does.
    void Calculate();
    QStringList Memo() const;
    // A data file saved from the window under `name` in the program folder,
    // its entry `key` ("vf", "B", ...) then given the value `value`; the path.
    std::string DataFileWith(const std::string &name, const std::string &key, const std::string &value);

    QTemporaryDir ProgramDir;
    // Closes a modal window that no answer reached, so a failing test ends
    // instead of waiting for ever.
    QTimer *Watchdog = nullptr;
    std::string Folder; // ProgramDir with a trailing '/'
};

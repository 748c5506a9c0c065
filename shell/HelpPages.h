#pragma once
// Which help page belongs to which control of the main window: moving the
// mouse over a listed control makes its page the one F1 opens.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The pages with the controls (component names) that lead to each.
const std::vector<std::pair<QString, QStringList>> &HelpPageTable();

// The page of a control; empty for a control that is not listed.
QString HelpPageForControl(const QString &componentName);

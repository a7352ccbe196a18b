#pragma once
// The program's event handlers. Each reads controls, asks the core, and
// writes controls; none holds arithmetic or texts of its own.

namespace ui {

class MainWindow;
struct CalcPanel;

// Once, after every control exists and before the window is first shown.
void HandleWindowCreated(MainWindow& window);

// A material chosen by the user in the panel's list.
void HandleMaterialChosen(MainWindow& window, const CalcPanel& panel);

// The panel's calculate button clicked.
void HandleCalculate(MainWindow& window, const CalcPanel& panel);

// The instructions/credits toggle clicked.
void HandleUsageToggle(MainWindow& window);

// Any close request. False refuses it; on Yes the program ends and the window
// must not be touched again.
bool HandleCloseRequest(MainWindow& window);

}  // namespace ui

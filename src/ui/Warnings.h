#pragma once

namespace grovanta {

// The warning bar under the board: "Warningbar" has one text child per warning (0..8) and
// "warningPopupPoint" one small marker child per place a warning points at.
// Shows warning n: every warning is hidden, the bar is shown, then its child n. The bar hides
// itself again by its own fade.
void ShowWarning(int n);
// Also shows marker `marker` of warningPopupPoint (after hiding the others).
void ShowWarning(int n, int marker);
// Hides every child of the warning bar.
void WarningbarReset();

}  // namespace grovanta

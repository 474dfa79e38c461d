#pragma once
// The selected characters of a one-line text field, for dialogs that handle the clipboard keys
// themselves.
class PWR_NLineText;

// start and end of the selection in characters (end past its last character); false when
// nothing is selected.
bool PWR_GetLineTextSelection(const PWR_NLineText& field, int* start, int* end);

// Selects the characters start to end - 1 and puts the caret after them.
void PWR_SetLineTextSelection(PWR_NLineText& field, int start, int end);

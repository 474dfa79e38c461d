#pragma once

#include <functional>
#include <string>

class PWR_CKey;
class PWR_NLineText;
class PWR_CRect;
class PWR_CText;
class PWR_CWindow;

// The key handler that the program's dialogs share: Enter sends OK, every other key
// goes to the class library's window key handling.
void DialogDoKey(PWR_CWindow& dialog, const PWR_CKey& key);

// The buttons every dialog answers alike: Cancel closes it, Help opens its help topic.
// True when the command was one of them, so the caller's own switch may skip it.
bool DialogDoCancelOrHelp(PWR_CWindow& dialog, long command, long helpTopic);

// The IUPAC letters of a text, upper-cased, without anything else.
std::string DialogBasesOf(const std::string& text);

// Puts a field's selected text on the clipboard; with cut the selection then leaves the field,
// whose rest show puts in it, and the caret stands where the selection began. Nothing happens
// without a selection or when the clipboard refuses the text.
void DialogCopyOrCut(PWR_NLineText& field, bool cut, const std::function<void(const std::string&)>& show);

// Puts pasted in place of a field's selection, or at its caret, through show; the caret follows it.
void DialogPasteIntoSelection(PWR_NLineText& field, const std::string& pasted,
                              const std::function<void(const std::string&)>& show);

// The clipboard keys of a field of bases whose dialog takes them itself: Ctrl+C and Ctrl+X put
// the selection on the clipboard with a line end (Ctrl+X then takes it out of the field);
// Ctrl+V puts the IUPAC letters of the clipboard's text, upper-cased and without anything
// else, in place of the selection, unless the field would not take the text that makes. False
// for any other key.
bool DialogBaseClipboardKey(PWR_NLineText& field, const PWR_CKey& key);

// Shows a refusal of the user's entry, as a note or as a warning; false when there is none.
bool DialogPostRefusal(const std::string& refusal, bool asNote);

// Colours a primer's 5' and 3' end labels after its strand, sense navy and anti-sense maroon,
// drawn over the panel without a background.
void DialogColourStrandEnds(PWR_CText& fivePrime, PWR_CText& threePrime, bool sense);

// The application's task window, the parent of the program's dialogs; null without one.
PWR_CWindow* DialogParentWindow();

// A rectangle of the size in the global logical units, centred on the screen.
PWR_CRect MakeScreenRect(int width, int height);

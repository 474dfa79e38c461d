#pragma once

#include <string>
#include <vector>

// The Tarvelyn window as the sequence document sees it.
class PSequenceWindow {
public:
    virtual ~PSequenceWindow() = default;

    // The sequence was edited in the window since it was last loaded or saved.
    virtual bool IsTranslatedView() const = 0;
    virtual bool IsTranslatedFromProtein() const = 0;
    virtual void SetTranslatedView(bool edited) = 0;
    virtual bool IsAlignmentModified() const = 0;
    virtual void SetAlignmentModified(bool modified) = 0;

    virtual bool ShowsBothStrands() const = 0;
    virtual void SetShowSense(bool shown) = 0;
    virtual bool IsFrontWindow() const = 0;

    // After a load: the list of open sequences, an empty view list, the sense strand checked,
    // title and views brought up to date.
    virtual void ShowLoadedSequences(const std::vector<std::string>& names) = 0;
    // The list of open sequences as the document holds it, the current one chosen.
    virtual void FillSequenceList() = 0;
    virtual void UpdateLayout() = 0;
    virtual void UpdateMenus() = 0;
    // A file that an open record holds is shown, not read again: true when one holds it (it
    // is then the current sequence, unless the user kept the windows built on the old one).
    virtual bool ShowOpenFile(const std::string& path) = 0;
    // After Save As gave the sequence its first name: title and first list entry.
    virtual void ShowRenamedSequence(const std::string& name) = 0;
    // Shows the document's alignment in place of the sequence; an alignment without rows
    // changes nothing.
    virtual void AttachAlignmentView() = 0;
};

#pragma once
// The seam through which tests answer message boxes and file dialogs, and refuse the clipboard.
// While a responder is installed the toolkit asks it instead of showing a box, so no test waits
// for a user.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class XvtPromptKind { Note, Warning, Error, Question, Fatal };
enum class XvtFileDialogKind { Open, OpenSeveral, Save, Append, Folder };

struct XvtPrompt {
    XvtPromptKind kind = XvtPromptKind::Note;
    std::string text;
    std::vector<std::string> buttons;
};

struct XvtFileRequest {
    XvtFileDialogKind kind = XvtFileDialogKind::Open;
    std::string prompt;
    std::string folder;
    std::string type;
    // The type list of a save box or of a box choosing several files, first chosen; empty for
    // the one type above.
    std::vector<std::string> types;
};

// The file chosen in a file dialog and the index of the chosen entry of its type list.
struct XvtFileAnswer {
    std::string path;
    std::size_t type = 0;
    // The files chosen after the first in a box choosing several.
    std::vector<std::string> morePaths;
};

class XvtResponder {
public:
    virtual ~XvtResponder() = default;
    // Index of the button pressed; a value outside the buttons counts as the last one (Cancel).
    virtual int AnswerPrompt(const XvtPrompt& prompt) = 0;
    // The chosen file and type, or nothing for Cancel.
    virtual std::optional<XvtFileAnswer> AnswerFileDialog(const XvtFileRequest& request) = 0;
    // True to stand in for a clipboard that cannot be opened.
    virtual bool RefusesClipboard() const { return false; }

    static void Install(XvtResponder* responder);
    static XvtResponder* Get();
};

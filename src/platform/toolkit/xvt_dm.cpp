/*
 * Turns message and file calls into Qt dialogs, or into answers from an XvtResponder when one is
 * installed. Messages are formatted and go through Post; file and folder calls build a request for
 * AskFile. Both open an XvtModalScope first and ask the responder before any Qt dialog is made.
 * PostFile fills in a missing start folder or name, and puts the user's choice into the caller's
 * FILE_SPEC only after an accepted box.
 */
#include "platform/toolkit/xvt_dm.h"

#include "platform/toolkit/XvtMessageText.h"
#include "platform/toolkit/XvtModalScope.h"
#include "platform/toolkit/XvtQt.h"
#include "platform/toolkit/XvtResponder.h"
#include "platform/toolkit/XvtSaveBoxStart.h"
#include "platform/os/OsLeftSockets.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// While this is empty, xvt_dm_post_fatal_exit falls back to DefaultFatalHandler.
std::function<void(const std::string&)> fatalHandler;

// Measures the text with a null buffer, then prints it into one that fits. "%d files" with 12
// measures 8, so the buffer gets 9 bytes for the terminator and the string keeps 8.
std::string FormatMessage(const char* format, va_list arguments)
{
    // vsnprintf uses up the list it is given, so the measuring pass works on a copy and leaves
    // arguments intact for the second pass.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length reports a formatting error and zero an empty text; both give an empty
    // string.
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

QMessageBox::Icon IconOf(XvtPromptKind kind)
{
    switch (kind) {
    case XvtPromptKind::Note:
        return QMessageBox::Information;
    case XvtPromptKind::Warning:
        return QMessageBox::Warning;
    case XvtPromptKind::Question:
        return QMessageBox::Question;
    case XvtPromptKind::Error:
    case XvtPromptKind::Fatal:
        break;
    }
    return QMessageBox::Critical;
}

// Returns the index in prompt.buttons of the button pressed. The list must hold at least one
// title, because its first and last entries become the default and the Escape button.
int ShowMessageBox(const XvtPrompt& prompt)
{
    QMessageBox box(IconOf(prompt.kind), QApplication::applicationName(), XvtToQString(prompt.text),
                    QMessageBox::NoButton, XvtDialogParent());
    std::vector<QPushButton*> buttons;
    for (const std::string& title : prompt.buttons)
        buttons.push_back(box.addButton(XvtToQString(title), QMessageBox::AcceptRole));
    box.setDefaultButton(buttons.front());
    // Escape counts as the last button: index 1 for OK and Cancel, index 0 for a lone OK.
    box.setEscapeButton(buttons.back());
    // In front of its window and active, also where no window manager stacks it there.
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return static_cast<int>(i);
    }
    // Reached when no listed button was clicked; the answer is then the same as for Escape.
    return static_cast<int>(buttons.size()) - 1;
}

int Post(XvtPromptKind kind, std::string text, std::vector<std::string> buttons)
{
    const XvtPrompt prompt{kind, XvtMessageText::Shown(text), std::move(buttons)};
    // The scope lasts until the return, so it covers the responder's answer as well as the real
    // box.
    const XvtModalScope open;
    if (XvtResponder* responder = XvtResponder::Get())
        return responder->AnswerPrompt(prompt);
    return ShowMessageBox(prompt);
}

// The program ends without asking anything more and without writing any file.
void DefaultFatalHandler(const std::string&)
{
    // _Exit runs no destructors or atexit handlers and need not flush streams, so the flush and
    // RemoveAll have to come before it.
    std::fflush(nullptr);
    OsLeftSockets::RemoveAll();
    std::_Exit(EXIT_FAILURE);
}

// The first suffix a type list entry names: "gb" for "GenBank (*.gb *.gbk)".
QString FirstSuffix(const QString& type)
{
    // In "GenBank (*.gb *.gbk)" the "*." is at 9, end runs from 11 to the space at 13, and the 2
    // characters from 11 are "gb". An entry such as "All files (*)" has no "*." and gives an empty
    // string.
    const qsizetype start = type.indexOf("*.");
    if (start < 0)
        return QString();
    qsizetype end = start + 2;
    while (end < type.size() && type[end] != ' ' && type[end] != ')')
        ++end;
    return type.mid(start + 2, end - start - 2);
}

// A name typed without a suffix gets the chosen type's, before the dialog asks whether to
// replace an existing file, so that the file it asks about is the file that is written.
std::optional<XvtFileAnswer> AskSaveFile(const XvtFileRequest& request, const QStringList& types, bool replaces)
{
    QFileDialog dialog(XvtDialogParent(), XvtToQString(request.prompt), XvtToQString(request.folder),
                       types.join(";;"));
    // Files of other types are left out of the list, not shown greyed among the others.
    if (auto* files = dialog.findChild<QFileSystemModel*>())
        files->setNameFilterDisables(false);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Appending leaves the existing text in place, so the question about replacing is asked only
    // when replaces is true.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !replaces);
    // With a type list the suffix follows the selected entry; without one it is the request's
    // single type.
    const auto takeSuffix = [&dialog, &request](const QString& type) {
        dialog.setDefaultSuffix(request.types.empty() ? XvtToQString(request.type) : FirstSuffix(type));
    };
    // The signal keeps the suffix in step when the user picks another type; the direct call below
    // sets it for the type the box opens with.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffix);
    dialog.selectNameFilter(types.front());
    takeSuffix(types.front());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // indexOf gives -1 when the selected filter is not in the list, and max turns that into 0, the
    // first type.
    const qsizetype chosenType = types.indexOf(dialog.selectedNameFilter());
    return XvtFileAnswer{XvtFromQString(dialog.selectedFiles().front()),
                         static_cast<std::size_t>(std::max<qsizetype>(chosenType, 0)), {}};
}

// The result has at least one entry, which AskSaveFile needs for types.front(). With no list, type
// "tsv" becomes "*.tsv (*.tsv)" and an empty type becomes "*".
QStringList SaveTypes(const XvtFileRequest& request)
{
    QStringList types;
    for (const std::string& type : request.types)
        types.push_back(XvtToQString(type));
    if (types.isEmpty())
        types.push_back(request.type.empty() ? QString("*") : QString("*.%1 (*.%1)").arg(XvtToQString(request.type)));
    return types;
}

std::optional<XvtFileAnswer> AskSeveralFiles(const XvtFileRequest& request)
{
    QStringList types;
    for (const std::string& type : request.types)
        types.push_back(XvtToQString(type));
    types.push_back("All files (*)");
    const QStringList chosen = QFileDialog::getOpenFileNames(XvtDialogParent(), XvtToQString(request.prompt),
                                                             XvtToQString(request.folder), types.join(";;"));
    if (chosen.isEmpty())
        return std::nullopt;
    // The first file goes into path and the others into morePaths, so three chosen files give one
    // path and two more.
    XvtFileAnswer answer{XvtFromQString(chosen.front()), 0, {}};
    for (qsizetype i = 1; i < chosen.size(); ++i)
        answer.morePaths.push_back(XvtFromQString(chosen[i]));
    return answer;
}

// Returns nullopt when the user cancels. An installed responder's answer is returned as it stands,
// for every kind of dialog.
std::optional<XvtFileAnswer> AskFile(const XvtFileRequest& request)
{
    const XvtModalScope open;
    if (XvtResponder* responder = XvtResponder::Get())
        return responder->AnswerFileDialog(request);
    const QString folder = XvtToQString(request.folder);
    const QString prompt = XvtToQString(request.prompt);
    // Only the Open kind uses this filter. Qt separates filters with ";;", so type "gb" offers
    // "*.gb (*.gb)" first and "*" second.
    const QString filter =
        request.type.empty() ? QString("*") : QString("*.%1 (*.%1);;*").arg(XvtToQString(request.type));
    QString chosen;
    switch (request.kind) {
    case XvtFileDialogKind::Open:
        chosen = QFileDialog::getOpenFileName(XvtDialogParent(), prompt, folder, filter);
        break;
    case XvtFileDialogKind::OpenSeveral:
        return AskSeveralFiles(request);
    case XvtFileDialogKind::Save:
    case XvtFileDialogKind::Append:
        return AskSaveFile(request, SaveTypes(request), request.kind == XvtFileDialogKind::Save);
    case XvtFileDialogKind::Folder:
        chosen = QFileDialog::getExistingDirectory(XvtDialogParent(), prompt, folder);
        break;
    }
    // Qt's static dialog functions return an empty string when the user cancels.
    if (chosen.isEmpty())
        return std::nullopt;
    return XvtFileAnswer{XvtFromQString(chosen), 0, {}};
}

// A box that writes a file and was given no folder starts where the program's save boxes start,
// with a name made from what is open when it was given none either.
void PlaceSaveBox(XvtFileDialogKind kind, FILE_SPEC& spec)
{
    // The defaults go into the caller's own spec and stay there even if the box is then cancelled.
    if (spec.dir.path.empty())
        spec.dir.path = XvtSaveBoxStart::FolderFor(spec.type);
    // Append is left out, so its box opens with no proposed name unless the caller gave one.
    if (kind == XvtFileDialogKind::Save && spec.name.empty())
        spec.name = XvtSaveBoxStart::ProposedName("", "", spec.type);
}

// Common path of the open, save and append calls. A null spec gives FL_BAD before any box is
// shown, and FL_CANCEL means that no file was chosen.
FL_STATUS PostFile(XvtFileDialogKind kind, FILE_SPEC* spec, const char* prompt)
{
    if (spec == nullptr)
        return FL_BAD;
    const bool writes = kind == XvtFileDialogKind::Save || kind == XvtFileDialogKind::Append;
    if (writes)
        PlaceSaveBox(kind, *spec);
    // This gives an open box its start folder; for the kinds that write, PlaceSaveBox has already
    // asked for one.
    if (spec->dir.path.empty())
        spec->dir.path = XvtSaveBoxStart::FolderFor(spec->type);
    // The dialog takes folder and proposed name as one path, so "/data" and "a.gb" are passed as
    // "/data/a.gb".
    std::string folder = spec->dir.path;
    if (!spec->name.empty())
        folder = (std::filesystem::path(folder) / spec->name).string();
    const auto chosen = AskFile({kind, prompt != nullptr ? prompt : "", folder, spec->type, spec->types});
    if (!chosen)
        return FL_CANCEL;
    const std::filesystem::path path(chosen->path);
    // The answer is split again: "/data/b.gb" gives the folder "/data" and the name "b.gb", which
    // keeps its suffix.
    spec->dir.path = path.parent_path().string();
    spec->name = path.filename().string();
    // With an empty type list no index is below its size, so the caller's type stays as it was.
    if (chosen->type < spec->types.size())
        spec->type = XvtFromQString(FirstSuffix(XvtToQString(spec->types[chosen->type])));
    // This must follow the update of spec->type, so that the folder is stored under the type
    // chosen in the box: one opened for "gb" but saved as "embl" is remembered under "embl".
    if (writes)
        XvtSaveBoxStart::Remember(spec->type, spec->dir.path);
    return FL_OK;
}

} // namespace

// A macro because va_start must run inside the variadic function itself. It declares arguments and
// target in the caller's scope, so it fits only once in a scope.
#define XVT_FORMAT_TO(target, format)                                                                        \
    va_list arguments;                                                                                       \
    va_start(arguments, format);                                                                             \
    const std::string target = FormatMessage(format, arguments);                                             \
    va_end(arguments)

void xvt_dm_post_note(const char* format, ...)
{
    XVT_FORMAT_TO(text, format);
    Post(XvtPromptKind::Note, text, {"OK"});
}

void xvt_dm_post_warning(const char* format, ...)
{
    XVT_FORMAT_TO(text, format);
    Post(XvtPromptKind::Warning, text, {"OK"});
}

void xvt_dm_post_error(const char* format, ...)
{
    XVT_FORMAT_TO(text, format);
    Post(XvtPromptKind::Error, text, {"OK"});
}

void xvt_dm_post_fatal_exit(const char* format, ...)
{
    XVT_FORMAT_TO(text, format);
    Post(XvtPromptKind::Fatal, text, {"OK"});
    // A handler that is set replaces the default ending completely; if it returns, this call
    // returns to its caller too.
    if (fatalHandler)
        fatalHandler(text);
    else
        DefaultFatalHandler(text);
}

ASK_RESPONSE xvt_dm_post_ask(const char* button1, const char* button2, const char* button3, const char* format, ...)
{
    XVT_FORMAT_TO(text, format);
    // Null titles for the first two buttons become "OK" and "Cancel", so there are at least two
    // buttons; a null button3 adds none.
    std::vector<std::string> buttons{button1 != nullptr ? button1 : "OK", button2 != nullptr ? button2 : "Cancel"};
    if (button3 != nullptr)
        buttons.emplace_back(button3);
    const int answer = Post(XvtPromptKind::Question, text, buttons);
    if (answer == 0)
        return RESP_DEFAULT;
    // With two buttons, whatever is not 0 is RESP_2. With three, 1 is RESP_2 and the rest RESP_3,
    // so Escape in the message box gives RESP_2 or RESP_3 depending on the number of buttons.
    if (answer == 1 || buttons.size() == 2)
        return RESP_2;
    return RESP_3;
}

FL_STATUS xvt_dm_post_file_open(FILE_SPEC* spec, const char* prompt)
{
    return PostFile(XvtFileDialogKind::Open, spec, prompt);
}

FL_STATUS xvt_dm_post_files_open(const DIRECTORY& start, const std::vector<std::string>& types, const char* prompt,
                                 std::vector<std::string>& chosen)
{
    const std::string folder = start.path.empty() ? XvtSaveBoxStart::FolderFor("") : start.path;
    const auto answer = AskFile({XvtFileDialogKind::OpenSeveral, prompt != nullptr ? prompt : "", folder, "", types});
    if (!answer)
        return FL_CANCEL;
    // assign drops whatever chosen held before; after a cancel the caller's list is left
    // untouched.
    chosen.assign(1, answer->path);
    chosen.insert(chosen.end(), answer->morePaths.begin(), answer->morePaths.end());
    return FL_OK;
}

FL_STATUS xvt_dm_post_file_save(FILE_SPEC* spec, const char* prompt)
{
    return PostFile(XvtFileDialogKind::Save, spec, prompt);
}

FL_STATUS xvt_dm_post_file_append(FILE_SPEC* spec, const char* prompt)
{
    return PostFile(XvtFileDialogKind::Append, spec, prompt);
}

FL_STATUS xvt_dm_post_dir_sel(DIRECTORY* dir, const char* prompt)
{
    if (dir == nullptr)
        return FL_BAD;
    // A folder has no file type, so the start folder is asked for with an empty type. The default
    // stays local, and dir changes only on FL_OK.
    const std::string folder = dir->path.empty() ? XvtSaveBoxStart::FolderFor("") : dir->path;
    const auto chosen = AskFile({XvtFileDialogKind::Folder, prompt != nullptr ? prompt : "", folder, "", {}});
    if (!chosen)
        return FL_CANCEL;
    dir->path = chosen->path;
    return FL_OK;
}

void xvt_dm_set_fatal_handler(std::function<void(const std::string&)> handler)
{
    // Setting an empty function brings the default ending back.
    fatalHandler = std::move(handler);
}

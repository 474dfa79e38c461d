#pragma once
// Where every save box starts and the name it proposes, decided in this one place; an open box
// or folder box given no folder starts in the same place. The folder is
// the one last chosen in this session for that type of file, else the folder of the open
// document's file, else the user's Documents folder (as xdg-user-dirs names it), else the home
// folder: never the program's own folder, which for an installed program is hidden. The name
// joins the open document's name (or the subject given, such as a database's) with what the
// file holds: "pUCA1 primers.tsv".
#include <functional>
#include <string>

class XvtSaveBoxStart {
public:
    // What the program has open: the folder of its file (empty while it has none) and its name.
    struct Subject {
        std::string folder;
        std::string name;
    };
    static void SetSubjectSource(std::function<Subject()> source);

    // The folder a save box for files of the type (a suffix without the dot) starts in.
    static std::string FolderFor(const std::string& type);
    // The name proposed for a file of the type: the subject (the open document's name when
    // empty), unless what it holds names it already, then what it holds.
    static std::string ProposedName(const std::string& subject, const std::string& holds, const std::string& type);
    // A save box for files of the type was answered with a file in the folder.
    static void Remember(const std::string& type, const std::string& folder);
    // Forgets the folders chosen in this session.
    static void ForgetChoices();

    // The Documents folder that the user-dirs file names (the home folder's "Documents" when it
    // names none), when it exists and is not the home folder itself; empty otherwise.
    static std::string DocumentsFolder(const std::string& home, const std::string& userDirsFile);
};

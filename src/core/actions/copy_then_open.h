#pragma once

#include <functional>
#include <optional>
#include <string>

namespace carvelle {

// "Copy File(s) then Open/Run": what to copy where, what to tell the user first and what to
// open afterwards. Paths are composed (backslashes); turn them native to use them.
struct CopyPlan {
    std::string Source;       // file or folder inside the project
    std::string TargetFolder; // empty when no absolute folder of this system is named
    std::string TargetToken;  // the target folder as written, when written as a token
    bool Overwrite = false;
    bool ShowMessage = false;
    std::string MessageCaption;
    std::string MessageText;
    std::string MessageType; // "0" information, "1" Yes/No question
    std::string OpenFile;    // inside the target folder; empty: nothing to open
    std::string OpenParameters;
    std::string OpenFolder; // inside the target folder; empty: the file's own folder
};

// The plan of an encoded copy target; nothing when a separator is missing or the source is
// empty. A target folder that is exactly a token such as "[ProgramFiles]" becomes the path
// specialFolderPath gives for its table id (empty when the token names no entry); any other
// text is a literal path, kept only when it is an absolute path here.
std::optional<CopyPlan> PlanCopy(const std::string& target, const std::string& projectFolder,
                                 const std::function<std::string(int id)>& specialFolderPath);

enum class CopySourceKind { File, Folder, Missing };
CopySourceKind SourceKindOf(const CopyPlan& plan);

// Whether anything is to be copied: always with Overwrite, else when the destination file, or
// some file or subfolder of the source tree, is not at its place under the target folder.
bool CopyNeeded(const CopyPlan& plan, CopySourceKind kind);

// Copies the source into the target folder, replacing read-only destinations; copies are left
// writable. Failures are silent: what can be copied is. The target folder is never created
// itself, but a subfolder of a copied tree is created with its missing parents. A target
// folder that is not an absolute path takes nothing.
void CopyIntoTarget(const CopyPlan& plan, CopySourceKind kind);

} // namespace carvelle

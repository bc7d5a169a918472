/*
 * Turns an encoded copy target into a plan, then checks and performs the copy on the file system.
 * PlanCopy decodes the fields. It resolves the source against the project folder, and the open
 * file and open folder against the target folder. SourceKindOf then classifies the source, and
 * CopyNeeded and CopyIntoTarget both take that same kind. Folder copies walk the tree through
 * EntriesOf in name order: AllPresent checks it and CopyTree copies it, and both stop below
 * kMaxDepth levels. Every file-system call here takes an error code, so a failure ends or skips a
 * step instead of throwing.
 */
#include "copy_then_open.h"

#include "actions/encoded_targets.h"
#include "common/ascii.h"
#include "common/native_path.h"
#include "project/folder_tokens.h"
#include "project/project_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace carvelle {

namespace {

namespace fs = std::filesystem;

// Deeper trees are left alone: a medium has none, a link loop or a copy into itself would.
constexpr int kMaxDepth = 64;

// Other covers pipes, devices, links to folders and anything whose status cannot be read. Entries
// of this kind are neither checked nor copied.
enum class EntryKind { File, Folder, Other };

struct Entry {
    fs::path Path;
    EntryKind Kind;
};

// Links to folders are not followed; links to files copy the file. Pipes and devices are
// never read.
EntryKind KindOf(const fs::path& path) {
    // An unreadable status leaves a not-found status, which ends up as Other.
    std::error_code error;
    const fs::file_status own = fs::symlink_status(path, error);
    if (fs::is_directory(own)) {
        return EntryKind::Folder;
    }
    // A link is resolved only to see whether it reaches a regular file. A link to a folder falls
    // through to Other, so the walk never enters it.
    const fs::file_status target = fs::is_symlink(own) ? fs::status(path, error) : own;
    return fs::is_regular_file(target) ? EntryKind::File : EntryKind::Other;
}

// The folder's entries by name, so a copy runs in the same order on every system.
std::vector<Entry> EntriesOf(const fs::path& folder) {
    std::vector<Entry> entries;
    std::error_code error;
    // A listing error ends the loop early; the entries read before the error are still returned
    // and sorted.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back({it->path(), KindOf(it->path())});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.Path.filename() < b.Path.filename(); });
    return entries;
}

// Looks at the name itself, so a link whose target is gone still counts as present.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Follows links, so a link to a folder counts as a folder here.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::status(path, error));
}

void MakeWritable(const fs::path& path) {
    std::error_code error;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
}

// An existing destination is left untouched unless overwrite is set; failures are not reported to
// the caller.
void CopyOneFile(const fs::path& from, const fs::path& to, bool overwrite) {
    std::error_code error;
    const fs::file_status existing = fs::symlink_status(to, error);
    if (fs::exists(existing)) {
        if (!overwrite) {
            return;
        }
        if (fs::is_symlink(existing)) {
            // Replace the link itself, never the file it points to.
            fs::remove(to, error);
        } else {
            // A read-only destination would make copy_file fail, so write permission is added
            // first.
            MakeWritable(to);
        }
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (!error) {
        // Media mark every file read-only; the copy belongs to the user now.
        MakeWritable(to);
    }
}

// Only regular files and folders of the source are checked, so Other entries never make a tree
// incomplete. Past kMaxDepth the rest counts as present, which matches CopyTree copying nothing
// below that depth.
bool AllPresent(const fs::path& source, const fs::path& target, int depth) {
    if (depth > kMaxDepth) {
        return true;
    }
    for (const Entry& entry : EntriesOf(source)) {
        const fs::path there = target / entry.Path.filename();
        if (entry.Kind == EntryKind::Folder) {
            if (!IsFolder(there) || !AllPresent(entry.Path, there, depth + 1)) {
                return false;
            }
        } else if (entry.Kind == EntryKind::File && !Exists(there)) {
            return false;
        }
    }
    return true;
}

// `root` is the copy's own target folder: a source tree that holds it is not copied into
// itself.
void CopyTree(const fs::path& source, const fs::path& target, bool overwrite, const fs::path& root,
              int depth) {
    if (depth > kMaxDepth) {
        return;
    }
    for (const Entry& entry : EntriesOf(source)) {
        const fs::path there = target / entry.Path.filename();
        if (entry.Kind == EntryKind::Folder) {
            std::error_code error;
            // When the target lies inside the source, say source C:\a and target C:\a\b, the walk
            // meets C:\a\b and skips it. An error during the comparison counts as not equivalent.
            if (fs::equivalent(entry.Path, root, error)) {
                continue;
            }
            // If a file already holds the destination name, create_directories fails and that
            // whole subtree is skipped.
            if (!IsFolder(there) && !fs::create_directories(there, error)) {
                continue;
            }
            CopyTree(entry.Path, there, overwrite, root, depth + 1);
        } else if (entry.Kind == EntryKind::File) {
            CopyOneFile(entry.Path, there, overwrite);
        }
    }
}

} // namespace

// Gives nothing when the target does not decode or its source is blank after trimming.
std::optional<CopyPlan> PlanCopy(const std::string& target, const std::string& projectFolder,
                                 const std::function<std::string(int id)>& specialFolderPath) {
    const std::optional<CopySet> set = ParseCopySet(target);
    if (!set) {
        return std::nullopt;
    }
    const std::string source = TrimBlanks(set->Source);
    if (source.empty()) {
        return std::nullopt;
    }
    CopyPlan plan;
    plan.Source = ResolveProjectPath(projectFolder, source);
    plan.TargetFolder = TrimBlanks(set->TargetFolder);
    if (IsFolderTokenText(plan.TargetFolder)) {
        plan.TargetToken = plan.TargetFolder;
        plan.TargetFolder = ExpandFolderToken(plan.TargetFolder, specialFolderPath);
    }
    // A relative folder would land wherever the player happens to run.
    if (!ToNativePath(plan.TargetFolder).is_absolute()) {
        plan.TargetFolder.clear();
    }
    plan.Overwrite = set->Overwrite;
    plan.ShowMessage = set->ShowMessage;
    plan.MessageCaption = set->MessageCaption;
    plan.MessageText = set->MessageText;
    plan.MessageType = set->MessageType;
    plan.OpenParameters = set->OpenParameters;
    if (!plan.TargetFolder.empty()) {
        const std::string openFile = TrimBlanks(set->OpenFile);
        const std::string openFolder = TrimBlanks(set->OpenFolder);
        if (!openFile.empty()) {
            plan.OpenFile = ResolveProjectPath(plan.TargetFolder, openFile);
        }
        if (!openFolder.empty()) {
            plan.OpenFolder = ResolveProjectPath(plan.TargetFolder, openFolder);
        }
    }
    return plan;
}

CopySourceKind SourceKindOf(const CopyPlan& plan) {
    const fs::path source = FindNativePath(plan.Source);
    // Checked first and following links, so a link to a folder is a folder source. Devices, pipes
    // and absent paths all give Missing.
    if (IsFolder(source)) {
        return CopySourceKind::Folder;
    }
    std::error_code error;
    return fs::is_regular_file(fs::status(source, error)) ? CopySourceKind::File
                                                          : CopySourceKind::Missing;
}

bool CopyNeeded(const CopyPlan& plan, CopySourceKind kind) {
    // With overwrite, any present source needs copying, whether or not the destination already
    // holds it.
    if (plan.Overwrite) {
        return kind != CopySourceKind::Missing;
    }
    const fs::path source = FindNativePath(plan.Source);
    const fs::path target = FindNativePath(plan.TargetFolder);
    switch (kind) {
    case CopySourceKind::File:
        // A dangling link with the file's name counts as present.
        return !Exists(target / source.filename());
    case CopySourceKind::Folder:
        // A missing target folder, or one that is not a folder, means the whole tree is absent.
        return !IsFolder(target) || !AllPresent(source, target, 0);
    case CopySourceKind::Missing:
        break;
    }
    return false;
}

void CopyIntoTarget(const CopyPlan& plan, CopySourceKind kind) {
    const fs::path target = FindNativePath(plan.TargetFolder);
    // Checked again here, so a plan built by other code with a relative folder still copies
    // nothing.
    if (plan.TargetFolder.empty() || !target.is_absolute()) {
        return;
    }
    const fs::path source = FindNativePath(plan.Source);
    if (kind == CopySourceKind::File) {
        // The destination must already be a folder; it is not created for a single file.
        if (IsFolder(target)) {
            CopyOneFile(source, target / source.filename(), plan.Overwrite);
        }
    } else if (kind == CopySourceKind::Folder) {
        // The target is passed as the root, so a source tree that contains it skips that
        // subfolder.
        CopyTree(source, target, plan.Overwrite, target, 0);
    }
}

} // namespace carvelle

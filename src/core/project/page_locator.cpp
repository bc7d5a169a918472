/*
 * Finds page-list entries and opens the stored page each one refers to. For a source-files project
 * every page has its own ".pg" file in the source folder. For a target-file or unpacked project
 * all pages live in the one target file, and each entry's Position says where its page starts.
 * OpenPageStream hides that difference and leaves reporting to its callers: ReadEntryPage reports
 * a failure once, and ReadPageTitle reads only the leading caption and icon.
 */
#include "page_locator.h"

#include "common/error_codes.h"
#include "common/error_report.h"
#include "common/guarded.h"
#include "common/native_path.h"
#include "common/primitives.h"
#include "project_file.h"

#include <algorithm>
#include <cerrno>

namespace carvelle {

namespace {

template <typename Match> int FindPage(const ProjectSession& session, Match&& match) {
    const auto& pages = session.Project.Pages;
    const auto entry = std::find_if(pages.begin(), pages.end(), match);
    // The index of the first match, or -1 when nothing matches or the list is empty.
    return entry == pages.end() ? -1 : static_cast<int>(entry - pages.begin());
}

} // namespace

int FindPageByName(const ProjectSession& session, const std::string& name) {
    return FindPage(session, [&](const TAutoFormInfo& info) { return info.Name == name; });
}

int FindFirstPageOfKind(const ProjectSession& session, std::int32_t kind) {
    return FindPage(session, [&](const TAutoFormInfo& info) { return info.Kind == kind; });
}

std::string PageFileName(const ProjectSession& session, std::size_t index) {
    if (session.Source == ProjectSource::SourceFiles) {
        // .at() throws for an index outside the list in this branch; the target-file branch does
        // not use the index.
        return session.ProjectFolder + kSourceFolderName + "\\" +
               session.Project.Pages.at(index).Name + ".pg";
    }
    return session.ProjectFolder + "\\" + kTargetFileName;
}

bool OpenPageStream(const ProjectSession& session, std::size_t index, FileStream& stream,
                    int& systemError) {
    systemError = 0;
    if (index >= session.Project.Pages.size()) {
        // An out-of-range index is signalled as EINVAL in systemError, so callers can report it
        // like an open failure.
        systemError = EINVAL;
        return false;
    }
    if (!stream.Open(FindNativePath(PageFileName(session, index)), FileStream::Mode::Read)) {
        systemError = stream.OpenError();
        return false;
    }
    if (session.Source != ProjectSource::SourceFiles) {
        const std::int32_t position = session.Project.Pages[index].Position;
        // A Position equal to the file size is accepted and leaves the stream at the end. A
        // negative Position, or one past the end, is refused.
        if (position < 0 || static_cast<std::uint64_t>(position) > stream.Size()) {
            return false;
        }
        stream.Seek(static_cast<std::uint64_t>(position));
    }
    return true;
}

bool ReadEntryPage(const ProjectSession& session, std::size_t index, TPage& page,
                   RecordOptions options) {
    if (index >= session.Project.Pages.size()) {
        ReportError(ErrorCode::PageOpenByIndex, EINVAL);
        return false;
    }
    if (session.Source == ProjectSource::SourceFiles) {
        // A source page file is read by ReadPageFile, which does its own reporting, so no second
        // report is made here.
        return ReadPageFile(PageFileName(session, index), page, options);
    }
    FileStream stream;
    int systemError = 0;
    if (!OpenPageStream(session, index, stream, systemError)) {
        ReportFileError(ErrorCode::PageOpenByIndex,
                        ToNativePath(PageFileName(session, index)).string(), systemError);
        return false;
    }
    return ReadPage(stream, page, options);
}

bool ReadPageTitle(const ProjectSession& session, std::size_t index, std::string& caption,
                   Picture& icon) {
    if (index >= session.Project.Pages.size()) {
        return false;
    }
    // A StreamError thrown inside Guarded, including the open failure below, becomes a report with
    // the PageTitleRead code.
    return Guarded(ErrorCode::PageTitleRead, [&] {
        FileStream stream;
        int systemError = 0;
        if (!OpenPageStream(session, index, stream, systemError)) {
            throw StreamError("cannot open the page", systemError);
        }
        // Border icons, border style and width come before the caption.
        ReadByte(stream);
        ReadByte(stream);
        ReadInt32(stream);
        if (!ReadString(stream, caption)) {
            return false;
        }
        std::string hint;
        // The hint is read only to move past it; its value is dropped.
        if (!ReadString(stream, hint)) {
            return false;
        }
        // Position, window state, transparent colour and flag come before the icon.
        ReadByte(stream);
        ReadByte(stream);
        ReadUInt32(stream);
        ReadByte(stream);
        // Reading stops at the icon, so the rest of the page is never loaded for a tab.
        return ReadPicture(stream, icon);
    });
}

} // namespace carvelle

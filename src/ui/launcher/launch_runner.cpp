/*
 * Carries out one menu action: launcher::PlanLaunch decides what to do, calling back into the
 * services built here for file checks, a target search with a wait window and associated-program
 * lookup, and the runner then plays the click, shows boxes or hands a request to the shell. busy_
 * drops a launch that arrives while one is running, since the event pumping inside lets clicks
 * re-enter. clickPlayed_ limits the click to one per launch, and programArguments_ carries a found
 * program's arguments from planning to the shell request. ReadErrorOptions is meant to run before
 * the first launch.
 */
#include "launch_runner.h"

#include "launcher_boxes.h"
#include "launcher_sound.h"
#include "menu_window.h"
#include "search_window.h"

#include "launcher/package.h"
#include "launcher/target_search.h"

#include "common/codepage.h"
#include "common/native_path.h"
#include "common/stream.h"
#include "platform/folder_identity.h"
#include "platform/program_lookup.h"
#include "platform/shell.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <system_error>

namespace carvelle::ui::avensa {

namespace {

namespace fs = std::filesystem;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::string lower =
        launcher::LowerAscii(text.substr(0, std::char_traits<char>::length(prefix)));
    return lower == prefix;
}

bool IsAddress(const std::string& target) {
    return StartsWithNoCase(target, "http") || StartsWithNoCase(target, "www") ||
           StartsWithNoCase(target, "mailto") || StartsWithNoCase(target, "ftp");
}

// Bytes below 0x80 read the same in Windows-1252 and UTF-8, so only these texts need converting.
bool HasHighBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A composed path as the file system names it: an existing file by its name on disk, anything
// else with the menu's Windows-1252 text as UTF-8.
std::string Native(const std::string& composed) {
    const fs::path found = FindNativePath(composed);
    std::error_code error;
    // A file that exists, or a pure ASCII name, is taken as found on disk. Only a missing name
    // with high bytes is converted from the menu's code page.
    if (fs::exists(found, error) || !HasHighBytes(composed)) {
        return found.string();
    }
    return ToNativePath(Windows1252ToUtf8(composed)).string();
}

bool IsExistingFile(const std::string& composed) {
    std::error_code error;
    const fs::file_status status = fs::status(FindNativePath(composed), error);
    // A status error counts as no file, and so does a folder.
    return !error && fs::exists(status) && !fs::is_directory(status);
}

// "True"/"False" in any letter case or a number (0 false); anything else counts as true.
bool ReadOption(const std::string& line) {
    std::string text = launcher::LowerAscii(launcher::TrimBlanks(line));
    if (text == "false") {
        return false;
    }
    // The digit test skips one leading sign, so "-12" and "+3" are numbers. " 0 " trims to "0",
    // which has no digit from 1 to 9 and gives false, and so does "00". "yes" and an empty line
    // are no number and give true.
    if (!text.empty() && std::all_of(text.begin() + (text[0] == '-' || text[0] == '+'), text.end(),
                                     [](char c) { return c >= '0' && c <= '9'; })) {
        return std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
    }
    return true;
}

// Pumps the Qt event loop so that windows repaint and clicks are seen while a launch blocks this
// thread.
void ProcessEvents(int times = 1) {
    for (int i = 0; i < times; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace

LaunchRunner::LaunchRunner(MenuWindow& menu) : menu_(menu) {}

LaunchRunner::~LaunchRunner() = default;

void LaunchRunner::ReadErrorOptions() {
    // Reset first, so a missing, empty or unreadable file leaves the box for missing files on.
    showFileNotFound_ = true;
    const fs::path file = menu_.BesideExecutable("err.txt");
    if (file.empty()) {
        return;
    }
    // Only the first line matters; a pipe or device of that name is not waited for.
    std::string start;
    int error = 0;
    // At most 4096 bytes are read, which is enough for the first line.
    if (!ReadFileStart(file, 4096, start, error) || start.empty()) {
        return;
    }
    // Without a newline, find gives npos and the whole text read is used.
    showFileNotFound_ = ReadOption(start.substr(0, start.find('\n')));
}

void LaunchRunner::PlayClickSound(int index, bool async) {
    if (clickPlayed_) {
        return;
    }
    // Set before the sound is chosen, so the later calls in the same launch stay silent even when
    // no file is found.
    clickPlayed_ = true;
    const std::string& menuName = menu_.Menu().MenuName;
    const std::size_t dot = menuName.find('.');
    // For a menu named "intro.mnu" and index 2, the names tried are "introc2.wav", "click2.wav"
    // and then "click.wav". A name without a dot leaves base empty, giving "c2.wav".
    const std::string base = dot == std::string::npos ? std::string() : menuName.substr(0, dot);
    const std::string number = std::to_string(index);
    fs::path file;
    for (const std::string& name :
         {base + "c" + number + ".wav", "click" + number + ".wav", std::string("click.wav")}) {
        file = menu_.BesideExecutable(name);
        if (!file.empty()) {
            break;
        }
    }
    if (!file.empty()) {
        CurrentLauncherSound().PlayFile(file, !async);
    } else {
        CurrentLauncherSound().PlayBuiltIn(BuiltInSound::Click, false);
    }
    // A hundred rounds of pending events before the launch goes on.
    ProcessEvents(100);
}

bool LaunchRunner::SearchProgress(const std::string& folder, int count, bool deep) {
    // count numbers the folders of the current walk, so 1 marks a new search.
    if (count == 1) {
        searchCancelled_ = false; // every walk starts afresh
    }
    // The wait window appears only at the 21st folder of a deep walk, so short searches show none.
    // Its cancel button sets searchCancelled_, and the next call returns false to the walk.
    if (deep && count == 21 && !wait_) {
        wait_ = std::make_unique<SearchWindow>([this] { searchCancelled_ = true; });
        wait_->show();
        ProcessEvents();
    }
    if (deep && wait_) {
        wait_->ShowFolder(QString::fromStdString(Native(folder)));
    }
    ProcessEvents();
    return !searchCancelled_;
}

launcher::SearchResult LaunchRunner::Search(const std::string& target, int index, bool async) {
    PlayClickSound(index, async);
    const launcher::LaunchPaths& paths = menu_.Paths();
    launcher::WalkLimits limits;
    limits.Identity = IdentifyFolder; // the medium's own file system only
    launcher::SearchResult result = launcher::SearchTarget(
        target, paths.ExeFolder, paths.Drive,
        [this](const std::string& folder, int count, bool deep) {
            return SearchProgress(folder, count, deep);
        },
        limits);
    // Closes the wait window, if one was opened, once the walk is over.
    wait_.reset();
    return result;
}

std::string LaunchRunner::AssociatedProgram(const std::string& composed, bool addressesToo) {
    // Folders and mail addresses go to the shell, which explores or mails them; a document
    // that is not there is not handed to another program, so that its absence is reported.
    if (addressesToo &&
        (StartsWithNoCase(composed, "mailto") || (!composed.empty() && composed.back() == '\\'))) {
        return {};
    }
    if (!IsExistingFile(composed)) {
        return {};
    }
    const OpenProgram program = FindAssociatedProgram(Native(composed));
    if (program.Program.empty()) {
        return {};
    }
    // The program is stored with backslashes because that is the form the plan later names it by.
    // The lookup in Launch finds its arguments under that key.
    const std::string composedProgram = launcher::SlashesToBackslashes(program.Program);
    programArguments_[composedProgram] = program.Arguments;
    return composedProgram;
}

launcher::LaunchServices LaunchRunner::Services(int index, bool& async) {
    launcher::LaunchServices services;
    services.FileExists = IsExistingFile;
    services.IsProgram = [](const std::string& composed) {
        return IsRunnableProgram(Native(composed));
    };
    // async is captured by reference to Launch's local, so these services must not be used after
    // Launch returns.
    services.Search = [this, index, &async](const std::string& target) {
        return Search(target, index, async);
    };
    services.AssociatedProgram = [this](const std::string& composed) {
        return AssociatedProgram(composed, true);
    };
    services.PdxViewer = [this](const std::string& composed) {
        return AssociatedProgram(composed, false);
    };
    return services;
}

void LaunchRunner::Launch(int index, QWidget* asking) {
    // Events are pumped before the busy_ test, so a second click queued meanwhile finds busy_ set
    // and is dropped.
    ProcessEvents();
    if (busy_) {
        return;
    }
    const launcher::Menu& menu = menu_.Menu();
    if (index < 0 || index >= static_cast<int>(menu.Actions.size())) {
        return;
    }
    // Every path out of Launch below clears busy_ again, either directly or through Tail.
    busy_ = true;
    clickPlayed_ = false;
    bool async = false;
    const launcher::MenuAction& action = menu.Actions[static_cast<std::size_t>(index)];
    const launcher::LaunchPlan plan =
        launcher::PlanLaunch(action, menu_.Paths(), Services(index, async));

    switch (plan.Kind) {
    case launcher::LaunchKind::NoAction: {
        // The sound is waited for. CloseAfterLaunch is not looked at on this path, because Tail is
        // never reached.
        const fs::path sound = menu_.BesideExecutable("noaction.wav");
        if (!sound.empty()) {
            CurrentLauncherSound().PlayFile(sound, true);
        }
        busy_ = false;
        menu_.SetExitPending();
        if (index == 0) {
            menu_.SetSecondaryWindowOpen(false);
        }
        return;
    }
    case launcher::LaunchKind::Message:
        // The click plays, and is waited for, before the box, which blocks until it is closed.
        PlayClickSound(index, false);
        ShowLauncherBox(launcher::MessageKind::Information, plan.MessageText);
        Tail(index, asking);
        return;
    case launcher::LaunchKind::ClickOnly:
        PlayClickSound(index, true);
        Tail(index, asking);
        return;
    case launcher::LaunchKind::Shell:
        break;
    }

    ShellRequest request;
    request.Verb = plan.Verb;
    // An address is converted only to UTF-8, not looked up as a path, so the shell receives it as
    // written.
    request.File = IsAddress(plan.File) ? Windows1252ToUtf8(plan.File) : Native(plan.File);
    if (plan.ParametersIsTarget) {
        const std::string document = IsAddress(plan.Parameters) ? Windows1252ToUtf8(plan.Parameters)
                                                                : Native(plan.Parameters);
        // A program the planning found through AssociatedProgram brings its own argument list. Any
        // other program gets kDocumentArgument, which ShellParameters fills in with the document.
        const auto found = programArguments_.find(plan.File);
        const std::vector<std::string> arguments =
            found != programArguments_.end() ? found->second
                                             : std::vector<std::string>{kDocumentArgument};
        request.Parameters = ShellParameters(arguments, document);
    } else {
        request.Parameters = Windows1252ToUtf8(plan.Parameters);
    }
    request.Folder = plan.Folder.empty() ? std::string() : Native(plan.Folder);
    request.ShowCommand = plan.ShowCommand;
    const int result = CurrentShell().Execute(request);
    ProcessEvents();
    // Plays only if no earlier step of this launch has played the click yet.
    PlayClickSound(index, async);

    if (ShellSucceeded(result)) {
        // The original document is open at last: the alternatives are no longer wanted, and
        // the program may end although the viewers window still shows.
        if (index == 0) {
            menu_.SetSecondaryWindowOpen(false);
        }
    } else if (result == ShellResult::FileNotFound) {
        if (showFileNotFound_) {
            ShowLauncherBox(
                launcher::MessageKind::Information,
                launcher::FileNotFoundMessage(kDialogCaption.toStdString(), action.Target));
        }
        menu_.SetExitPending();
        if (index == 0) {
            menu_.SetSecondaryWindowOpen(false);
        }
        busy_ = false;
        return;
    } else if (result == ShellResult::NoAssociation) {
        // When the main action finds no program and the menu's second action has a target, the
        // viewers window is offered instead of a warning. Its open flag keeps the exit poll from
        // ending the program.
        if (index == 0 && menu.ActionCount() >= 1 && !menu.Actions[1].Target.empty()) {
            menu_.SetSecondaryWindowOpen(true);
            menu_.ShowViewers();
        } else {
            ShowLauncherBox(launcher::MessageKind::Warning,
                            launcher::NoViewerMessage(action.Target));
            menu_.SetSecondaryWindowOpen(false);
        }
    }
    // Other shell failures reach Tail without a box.
    Tail(index, asking);
}

void LaunchRunner::Tail(int index, QWidget* asking) {
    // From here on the exit poll may end the program once no secondary window is open.
    menu_.SetExitPending();
    ProcessEvents();
    const launcher::MenuAction& action = menu_.Menu().Actions[static_cast<std::size_t>(index)];
    // Any nonzero value closes: the asking window hides, the exit sound is waited for, and the
    // program ends.
    if (action.CloseAfterLaunch != 0) {
        if (asking) {
            asking->hide();
        }
        menu_.PlayExitSound();
        ProcessEvents();
        busy_ = false;
        menu_.ExitPoll().start(200);
        menu_.Terminate();
        return;
    }
    ProcessEvents();
    busy_ = false;
}

} // namespace carvelle::ui::avensa

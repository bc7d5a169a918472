/*
 * Checks PlanLaunch, which turns a menu action's target, parameters and show value into a
 * LaunchPlan with a kind, file, parameters, folder, verb and show command. Every question
 * PlanLaunch asks of the machine goes through LaunchServices callbacks. Here FakeMachine answers
 * them from plain sets and maps, so each test sets up files, programs and associations first. It
 * then reads the recorded searches to see whether a missing target was looked for. ExpandCdToken
 * and PosixLaunchPaths are also checked on their own, as are the exact texts of the two failure
 * messages.
 */
#include "launcher/launch_target.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace carvelle::launcher {
namespace {

// A machine with a few files and associations, recording the searches it is asked for.
struct FakeMachine {
    std::set<std::string> files;
    std::set<std::string> programs;
    std::map<std::string, std::string> associations; // by extension, lower-case
    // Returned by PdxViewer for every path.
    std::string pdxViewer;
    // Returned unchanged by every Search call; tests set it before planning a missing target.
    SearchResult searchAnswer;
    // Each path handed to Search, in call order.
    std::vector<std::string> searches;

    // The callbacks capture this, so they read the machine's fields as they are at call time, and
    // the returned services must not outlive the machine.
    LaunchServices Services() {
        LaunchServices services;
        services.FileExists = [this](const std::string& path) { return files.count(path) > 0; };
        services.IsProgram = [this](const std::string& path) { return programs.count(path) > 0; };
        services.Search = [this](const std::string& path) {
            searches.push_back(path);
            return searchAnswer;
        };
        services.AssociatedProgram = [this](const std::string& path) {
            const auto dot = path.rfind('.');
            const auto found = associations.find(dot == std::string::npos ? "" : path.substr(dot));
            return found == associations.end() ? std::string() : found->second;
        };
        services.PdxViewer = [this](const std::string&) { return pdxViewer; };
        return services;
    }
};

// Builds an action from a target, parameters and a stored show value, leaving the remaining two
// fields zero and empty.
MenuAction Action(std::string target, std::string parameters = "", std::int32_t show = 0) {
    return MenuAction{std::move(target), std::move(parameters), show, 0, ""};
}

// A launcher in E:\menu\; the tests expect the drive to be E, so %CD% becomes "E" and a target
// starting with a backslash lands under "E:\".
const LaunchPaths kOnE = WindowsLaunchPaths("E:\\menu\\");

TEST(LauncherLaunch, NoActionMessagesAndEmptyTargetsNeedNoShell) {
    FakeMachine machine;
    // "*" plans nothing at all, while an empty target still plans a click that starts nothing.
    EXPECT_EQ(PlanLaunch(Action("*"), kOnE, machine.Services()).Kind, LaunchKind::NoAction);
    EXPECT_EQ(PlanLaunch(Action(""), kOnE, machine.Services()).Kind, LaunchKind::ClickOnly);
    // A leading '$' makes the rest a message; each 0xB6 byte in it is expected back as a carriage
    // return.
    const LaunchPlan message =
        PlanLaunch(Action("$Line one\xB6Line two\xB6"), kOnE, machine.Services());
    EXPECT_EQ(message.Kind, LaunchKind::Message);
    EXPECT_EQ(message.MessageText, "Line one\rLine two\r");
    // Only exactly "*" means no action.
    EXPECT_EQ(PlanLaunch(Action("**"), kOnE, machine.Services()).Kind, LaunchKind::Shell);
    // The empty machine has no file "**", so planning it asks Search exactly once.
    EXPECT_TRUE(machine.searches.size() == 1) << "the missing '**' was searched for";
}

TEST(LauncherLaunch, CdTokenBecomesTheDriveEverywhereInTheParameters) {
    const LaunchPaths posix = PosixLaunchPaths("/media/cdrom/menu", "/media/cdrom/");
    const LaunchPaths onC = WindowsLaunchPaths("C:\\");
    const struct {
        const char* parameters;
        const LaunchPaths* paths;
        const char* expected;
    } cases[] = {
        {"/path=%CD%:\\data", &kOnE, "/path=E:\\data"},
        {"-a %CD%:\\x -b %CD%", &kOnE, "-a E:\\x -b E"},
        {"%%CD%D%", &onC, "C"}, // a token formed by a replacement
        {"no token %CD", &kOnE, "no token %CD"},
        // On POSIX the whole parameter takes native separators once it held the token.
        {"/path=%CD%:\\data", &posix, "/path=/media/cdrom/data"},
        {"%CD%", &posix, "/media/cdrom"},
        {"-a %CD%\\x\\y.txt -b C:\\z", &posix, "-a /media/cdrom/x/y.txt -b C:/z"},
        {"-a C:\\x\\y.txt", &posix, "-a C:\\x\\y.txt"},
        {"%CD%:\\setup\\%CD%", &posix, "/media/cdrom/setup//media/cdrom"},
    };
    // The replacement repeats: in "%%CD%D%" the first pass gives "%" + "C" + "D%", which forms a
    // new "%CD%" that then becomes "C". On POSIX, "%CD%:\" becomes the mount point plus '/', and a
    // bare "%CD%" becomes the mount point without its trailing slash. Every backslash in a
    // parameter that held the token turns into '/', as in "C:\z", while a parameter without the
    // token keeps its backslashes.
    for (const auto& c : cases) {
        EXPECT_EQ(ExpandCdToken(c.parameters, *c.paths), c.expected) << c.parameters;
    }
    // A mount point that itself holds the token does not loop.
    const LaunchPaths odd = PosixLaunchPaths("/mnt/%CD%/menu", "/mnt/%CD%");
    // A token inside the drive's own text is not replaced again, so the mount point comes out as
    // written.
    EXPECT_EQ(ExpandCdToken("%CD%:\\a", odd), "/mnt/%CD%/a");
    // A medium mounted at the root: the token stands for nothing in front of the path.
    EXPECT_EQ(ExpandCdToken("%CD%:\\a\\b", PosixLaunchPaths("/menu", "/")), "/a/b");
}

TEST(LauncherLaunch, TargetsAreRewrittenForTheLaunchersDrive) {
    FakeMachine machine;
    machine.files = {"E:\\menu\\setup.exe", "E:\\docs\\a.pdf", "docs\\a.pdf"};
    machine.programs = {"E:\\menu\\setup.exe"};
    machine.associations = {{".pdf", "C:\\Reader\\reader.exe"}};

    // A program keeps its parameters, expanded and left unquoted when they begin with '/'.
    const LaunchPlan setup =
        PlanLaunch(Action("%setup.exe", "/path=%CD%:\\data%CD%"), kOnE, machine.Services());
    // '%' puts the target in the launcher's folder; both tokens in the parameters become "E", and
    // the result stays unquoted because it starts with '/'.
    EXPECT_EQ(setup.Kind, LaunchKind::Shell);
    EXPECT_EQ(setup.File, "E:\\menu\\setup.exe");
    EXPECT_EQ(setup.Parameters, "/path=E:\\dataE");
    EXPECT_FALSE(setup.ParametersIsTarget);
    EXPECT_EQ(setup.Folder, "E:\\menu\\");
    EXPECT_EQ(setup.Verb, "open");

    // A document goes to its program, which receives the document and no working folder.
    const LaunchPlan pdf = PlanLaunch(Action("\\docs\\a.pdf", "ignored"), kOnE, machine.Services());
    // The rooted document resolves to "E:\docs\a.pdf", is not a program, and its ".pdf"
    // association is the file started; the document path replaces the given parameters.
    EXPECT_EQ(pdf.File, "C:\\Reader\\reader.exe");
    EXPECT_EQ(pdf.Parameters, "E:\\docs\\a.pdf");
    EXPECT_TRUE(pdf.ParametersIsTarget);
    EXPECT_EQ(pdf.Folder, "");

    const LaunchPlan relative = PlanLaunch(Action("docs/a.pdf"), kOnE, machine.Services());
    // Forward slashes become backslashes and the path stays relative, with no drive in front.
    EXPECT_EQ(relative.Parameters, "docs\\a.pdf");

    // Addresses keep their slashes and are never searched for.
    machine.associations[".org/a/b"] = "never asked";
    const LaunchPlan web =
        PlanLaunch(Action("http://example.org/a/b", "x y"), kOnE, machine.Services());
    EXPECT_EQ(web.File, "http://example.org/a/b");
    EXPECT_EQ(web.Parameters, "\"x y\"");
    EXPECT_EQ(web.Folder, "");
    // A "MailTo:" address, in any letter case, does go to its association: the fake finds ".com",
    // and the whole address becomes the parameters.
    machine.associations[".com"] = "mailer";
    const LaunchPlan mail = PlanLaunch(Action("MailTo:me@example.com"), kOnE, machine.Services());
    EXPECT_EQ(mail.File, "mailer");
    EXPECT_EQ(mail.Parameters, "MailTo:me@example.com");
    // Neither address exists as a file, yet neither was searched for.
    EXPECT_TRUE(machine.searches.empty());

    // A folder is explored; a document without a program is opened as it is.
    const LaunchPlan folder = PlanLaunch(Action("/docs/"), kOnE, machine.Services());
    // A trailing separator marks a folder: it is rooted on E, explored rather than opened, and
    // given no parameters.
    EXPECT_EQ(folder.File, "E:\\docs\\");
    EXPECT_EQ(folder.Verb, "explore");
    EXPECT_EQ(folder.Parameters, "");
    machine.files.insert("E:\\a.xyz");
    const LaunchPlan unknown = PlanLaunch(Action("\\a.xyz", "p"), kOnE, machine.Services());
    // With no association for ".xyz", the document itself is started, its parameters are dropped,
    // and its own folder becomes the working folder.
    EXPECT_EQ(unknown.File, "E:\\a.xyz");
    EXPECT_EQ(unknown.Parameters, "");
    EXPECT_EQ(unknown.Folder, "E:\\");
    EXPECT_TRUE(machine.searches.empty());
}

TEST(LauncherLaunch, ParametersAreQuotedUnlessTheyLookLikeSwitches) {
    FakeMachine machine;
    // The quoted target is listed with its quotes, so the fake finds it as written; a target
    // already in quotes passes its parameters on as they are.
    machine.files = {"E:\\run.exe", "\"E:\\q.exe\""};
    machine.programs = machine.files;
    const struct {
        const char* target;
        const char* parameters;
        const char* expected;
    } cases[] = {
        {"\\run.exe", "my file.txt", "\"my file.txt\""},
        {"\\run.exe", "-q", "-q"},
        {"\\run.exe", "/s", "/s"},
        {"\\run.exe", "\\x", "\\x"},
        {"\\run.exe", "", ""},
        {"\"E:\\q.exe\"", "a b", "a b"},
    };
    // Parameters starting with '-', '/' or '\' pass unquoted, any others are quoted, and an empty
    // one stays empty.
    for (const auto& c : cases) {
        EXPECT_EQ(PlanLaunch(Action(c.target, c.parameters), kOnE, machine.Services()).Parameters,
                  c.expected)
            << c.target << " " << c.parameters;
    }
}

TEST(LauncherLaunch, ShowCommandFollowsShowMaximised) {
    FakeMachine machine;
    machine.files = {"E:\\run.exe"};
    machine.programs = machine.files;
    // Stored 0 gives 1, stored 1 and -1 both give 3, and any other value, such as 2 or -7, gives
    // 0.
    const std::pair<std::int32_t, int> cases[] = {{0, 1}, {1, 3}, {-1, 3}, {2, 0}, {-7, 0}};
    for (const auto& [stored, command] : cases) {
        EXPECT_EQ(PlanLaunch(Action("\\run.exe", "", stored), kOnE, machine.Services()).ShowCommand,
                  command)
            << stored;
    }
}

TEST(LauncherLaunch, MissingTargetIsSearchedForAndTheFindUsed) {
    FakeMachine machine;
    machine.associations = {{".pdf", "reader"}};
    // No file exists, so the target is missing and the search's answer becomes the document passed
    // to "reader".
    machine.searchAnswer = {"E:\\found\\a.pdf", false};
    const LaunchPlan found = PlanLaunch(Action("C:\\old\\a.pdf"), kOnE, machine.Services());
    EXPECT_EQ(machine.searches, std::vector<std::string>{"C:\\old\\a.pdf"});
    EXPECT_TRUE(found.Searched);
    EXPECT_EQ(found.Parameters, "E:\\found\\a.pdf");

    // A cancelled search gives the bare name, which is then tried as it is.
    machine.searchAnswer = {"a.pdf", true};
    const LaunchPlan cancelled = PlanLaunch(Action("C:\\old\\a.pdf"), kOnE, machine.Services());
    EXPECT_TRUE(cancelled.SearchCancelled);
    EXPECT_EQ(cancelled.Parameters, "a.pdf");

    // A .pdx document without a program of its own goes to the .pdx viewer.
    machine.files = {"E:\\cat.PDX"};
    machine.pdxViewer = "C:\\Pdx\\view.exe";
    const LaunchPlan pdx = PlanLaunch(Action("\\cat.PDX"), kOnE, machine.Services());
    EXPECT_EQ(pdx.File, "C:\\Pdx\\view.exe");
    EXPECT_EQ(pdx.Parameters, "E:\\cat.PDX");
    // The viewer's folder becomes the working folder, unlike a document's associated program,
    // which gets none.
    EXPECT_EQ(pdx.Folder, "C:\\Pdx\\");
}

TEST(LauncherLaunch, OnPosixTheDriveIsTheMountPointOfTheMedium) {
    const LaunchPaths paths = PosixLaunchPaths("/media/cdrom/menu", "/media/cdrom");
    // Slashes become backslashes; the launcher folder gains a trailing backslash, while the drive,
    // which is the mount point, has none.
    EXPECT_EQ(paths.ExeFolder, "\\media\\cdrom\\menu\\");
    EXPECT_EQ(paths.Drive, "\\media\\cdrom");
    FakeMachine machine;
    machine.files = {"\\media\\cdrom\\menu\\setup.sh", "\\media\\cdrom\\docs\\a.pdf"};
    machine.programs = {"\\media\\cdrom\\menu\\setup.sh"};
    machine.associations = {{".pdf", "/usr/bin/reader"}};
    // The launcher's own folder is not taken for a path on the drive.
    EXPECT_EQ(PlanLaunch(Action("%setup.sh"), paths, machine.Services()).File,
              "\\media\\cdrom\\menu\\setup.sh");
    // A rooted target is placed under the mount point, in backslash form.
    EXPECT_EQ(PlanLaunch(Action("/docs/a.pdf"), paths, machine.Services()).Parameters,
              "\\media\\cdrom\\docs\\a.pdf");
    EXPECT_TRUE(machine.searches.empty());
    // A medium mounted at the root adds nothing in front.
    EXPECT_EQ(PosixLaunchPaths("/menu/", "/").Drive, "");
}

TEST(LauncherLaunch, FailureMessagesQuoteTheStoredTarget) {
    // The first argument begins the text, and the stored target is quoted as given after two
    // carriage returns; the viewer message uses two CR LF pairs instead.
    EXPECT_EQ(FileNotFoundMessage("Avensa", "docs/a.pdf"),
              "Avensa cannot find the specified file:\r\rdocs/a.pdf");
    EXPECT_EQ(NoViewerMessage("%a.pdx"),
              "You do not appear to have a suitable viewer (or version) able to open the "
              "file:\r\n\r\n%a.pdx");
}

} // namespace
} // namespace carvelle::launcher

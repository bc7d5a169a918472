/*
 * Drives the system-initialisation run and shows its progress in TInitIconsForm.
 * RunSystemInitialisation first walks the page-template tabs and then the object-template groups.
 * Each template's icon is built through TemplateIconPainter. Bar 1 and Label1 follow the tabs or
 * groups; bar 2 and Label2 follow the templates inside each. Last it copies the player executable
 * into the program folder, its CDROM folder and any sample folders that exist. Say pumps the event
 * loop after each label change so the window repaints while the run blocks.
 */
#include "init_icons_form.h"

#include "designer/template_library.h"
#include "template_icons.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace fs = std::filesystem;

namespace {

// This is an inclusive bound: the demo loop visits 13 folders, SampleCD0 through SampleCD12.
constexpr int kLastSampleCd = 12;

QProgressBar* NewBar(const QString& name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setAccessibleName(name);
    bar->setMinimumWidth(360);
    return bar;
}

// The error_code overload reports failure without throwing. A missing source or an unwritable
// target is simply skipped and the run goes on. An existing target is replaced.
void CopyPlayer(const fs::path& executable, const fs::path& target) {
    std::error_code ignored;
    fs::copy_file(executable, target, fs::copy_options::overwrite_existing, ignored);
}

} // namespace

TInitIconsForm::TInitIconsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InitIconsForm"));
    setWindowTitle(QStringLiteral("Initialize System"));
    setAccessibleName(windowTitle());
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAccessibleName(label1_->objectName());
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAccessibleName(label2_->objectName());
    bar1_ = NewBar(QStringLiteral("ProgressBar1"), this);
    bar2_ = NewBar(QStringLiteral("ProgressBar2"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addWidget(bar1_);
    layout->addWidget(label2_);
    layout->addWidget(bar2_);
}

// With ExcludeUserInputEvents, clicks and keys stay queued during the run and are not handled by
// this call.
void TInitIconsForm::Say(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleDescription(text);
    // The run keeps the event loop busy; the window shows each step as it comes.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int RunSystemInitialisation(ProjectSession& session, const fs::path& programFolder,
                            const fs::path& executable, TInitIconsForm& form) {
    const fs::path templates = programFolder / kTemplatesFolderName;
    TemplateIconPainter painter(session);
    int built = 0;
    // Counts each icon built into `built`. The range of bar 2 is at least 1 because a 0-0 range
    // turns a QProgressBar into a busy indicator; an empty folder shows an empty bar instead.
    const auto buildAll = [&](const fs::path& folder, bool pages) {
        const std::vector<std::string> names = ListTemplates(folder);
        form.ProgressBar2()->setRange(0, std::max<int>(1, static_cast<int>(names.size())));
        form.ProgressBar2()->setValue(0);
        for (const std::string& name : names) {
            // Only object templates name the template in Label2. During page tabs Label2 keeps
            // whatever it last showed.
            if (!pages) {
                form.Say(form.Label2(), QFile::decodeName(QByteArray::fromStdString(name)));
            }
            // A failed build adds nothing to the count, but the bar still moves on by one.
            built += (pages ? painter.BuildPageIcon(folder, name)
                            : painter.BuildObjectIcon(folder, name))
                         ? 1
                         : 0;
            form.ProgressBar2()->setValue(form.ProgressBar2()->value() + 1);
        }
    };

    // Bar 1 first counts the page-template tabs. It is then reset to count the object groups.
    form.ProgressBar1()->setRange(0, kPageTemplateTabCount);
    form.ProgressBar1()->setValue(0);
    for (int tab = 0; tab < kPageTemplateTabCount; ++tab) {
        form.Say(form.Label1(), QStringLiteral("Page -> ") + PageTemplateTabName(tab));
        buildAll(PageTemplatesFolder(templates, tab), true);
        form.ProgressBar1()->setValue(tab + 1);
    }

    const fs::path objects = ObjectTemplatesFolder(templates);
    const std::vector<std::string> groups = ListTemplateGroups(objects);
    // The range is five steps longer than the group count, and the loop raises the bar once per
    // group. With 3 groups, for example, the range is 0-8 and the bar stops at 3.
    form.ProgressBar1()->setRange(0, static_cast<int>(groups.size()) + 5);
    form.ProgressBar1()->setValue(0);
    for (const std::string& group : groups) {
        form.Say(form.Label1(), QStringLiteral("Object -> ") +
                                    QFile::decodeName(QByteArray::fromStdString(group)));
        buildAll(objects / group, false);
        form.ProgressBar1()->setValue(form.ProgressBar1()->value() + 1);
    }

    form.Say(form.Label1(), QStringLiteral("Create Demos"));
    // These two copies are made whether or not the target folders exist. A missing CDROM folder
    // just makes that copy fail silently.
    CopyPlayer(executable, programFolder / "autorun.exe");
    CopyPlayer(executable, programFolder / "CDROM" / "autorun.exe");
    for (int n = 0; n <= kLastSampleCd; ++n) {
        const QString sample = QStringLiteral("SampleCD%1").arg(n);
        form.Say(form.Label2(), QStringLiteral("Demos -> ") + sample);
        const fs::path folder = programFolder / sample.toStdString();
        std::error_code ec;
        // With the error_code overload, an error reading the path counts as "not a directory" and
        // that sample is skipped.
        if (fs::is_directory(folder, ec)) {
            CopyPlayer(executable, folder / "autorun.exe");
        }
    }
    // This is the number of icons built successfully, which can be less than the number of
    // templates visited.
    return built;
}

} // namespace carvelle::ui

// Building the icons of 100 page templates (read, paint, fit into the icon, save) against
// painting the same 100 pages once each in the same player window, both in the same run.
//
//   template_icon_bench [ROUNDS]
#include "designer/object_rules.h"
#include "designer/template_library.h"
#include "objects/page.h"
#include "project/open_project.h"
#include "ui/designer/template_icons.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/page_render.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace carvelle;
namespace fs = std::filesystem;

constexpr int kTemplates = 100;

// A page of a template library: a gradient, a title, buttons and shapes, varied per number.
TPage TemplatePage(int number) {
    TPage page;
    page.Width = 598 + number % 5 * 40;
    page.Height = 435 + number % 3 * 30;
    page.GradientStyle = static_cast<std::uint8_t>(1 + number % 8);
    page.GradientColor = RgbColour(static_cast<std::uint8_t>(number * 7), 90, 160);
    auto& title = std::get<kinds::Label>(CreateObject(page, 3, 20, 16).Properties);
    title.Caption = "Template " + std::to_string(number);
    title.Font = kinds::ArialFont(20);
    title.Bounds = {20, 16, 300, 40};
    for (int i = 0; i < 4; ++i) {
        std::get<kinds::Button>(CreateObject(page, 0, 20, 80 + i * 36).Properties).Caption =
            "Button " + std::to_string(i + 1);
        auto& shape = std::get<kinds::Shape>(CreateObject(page, 19, 200 + i * 90, 100).Properties);
        shape.Figure = (number + i) % 38;
        shape.FillColor = RgbColour(200, static_cast<std::uint8_t>(i * 50), 80);
    }
    return page;
}

double Seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) * 1e-9;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    QTemporaryDir dir;
    const fs::path folder = fs::path(dir.path().toStdString()) / "Pages" / "Normal";
    for (int i = 0; i < kTemplates; ++i) {
        if (!AddPageTemplate(folder, TemplatePage(i))) {
            return 1;
        }
    }
    const std::vector<std::string> names = ListTemplates(folder);
    ProjectSession session;
    session.DesignerMode = true;

    // Best of the rounds for each, so a busy moment of the machine does not decide.
    double paint = 1e30;
    double icons = 1e30;
    ui::TAutoRunForm window(session);
    ui::TemplateIconPainter painter(session);
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (const std::string& name : names) {
            TPage page;
            if (!ReadPageFile((folder / name).string(), page)) {
                return 1;
            }
            window.LoadPageContent(page);
            ui::RenderPageWindow(window);
        }
        paint = std::min(paint, Seconds(timer));

        timer.restart();
        for (const std::string& name : names) {
            if (!painter.BuildPageIcon(folder, name)) {
                return 1;
            }
        }
        icons = std::min(icons, Seconds(timer));
    }
    std::printf("icons of %d page templates: %.3f s; painting the same pages once: %.3f s "
                "(%.2fx)\n",
                kTemplates, icons, paint, icons / paint);
    return 0;
}

#include "page_render.h"

#include "auto_run_form.h"

#include <QEventLoop>
#include <QFileSystemModel>
#include <QLayout>
#include <QTimer>

namespace carvelle::ui {

namespace {

// Folder views list their folders in the background; a picture of the page shows them filled.
// Waits until the folders stop arriving: a short quiet spell, and never longer than the cap.
void SettleFolderViews(TAutoRunForm& form) {
    const QList<QFileSystemModel*> models = form.findChildren<QFileSystemModel*>();
    if (models.isEmpty()) {
        return;
    }
    constexpr int kQuietMs = 150;
    constexpr int kCapMs = 5000;
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (QFileSystemModel* model : models) {
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop,
                         [&quiet] { quiet.start(kQuietMs * 2); });
    }
    QTimer::singleShot(kCapMs, &loop, &QEventLoop::quit);
    quiet.start(kQuietMs * 4); // the first listing takes a thread's start-up
    loop.exec();
}

} // namespace

QImage RenderPageWindow(TAutoRunForm& form) {
    // Lay the bars and the panel out at the page's size without showing anything.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    if (form.layout()) {
        form.layout()->activate();
    }
    SettleFolderViews(form);
    form.PaintBackground();
    const QImage image = form.grab().toImage();
    form.hide();
    return image;
}

} // namespace carvelle::ui

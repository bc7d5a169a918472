/*
 * Keeps a process-wide table of loaded cursor files keyed by number, so each file is decoded once
 * and afterwards found by that number. Load normalizes the name, reuses a matching entry or reads
 * the file, trying it as an animated cursor before falling back to a single frame. Apply sets a
 * widget's cursor to the entry's current step. For more than one step it records the widget and
 * runs one single-shot timer per entry, whose timeout calls Advance to move every recorded widget
 * to the next step and rearm with that step's duration. Clear empties the table and destroys the
 * timers with it.
 */
#include "custom_cursors.h"

#include "common/ascii.h"
#include "common/cursor_file.h"
#include "ui/common/model_conversion.h"
#include "ui/common/text_file.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace carvelle::ui {

namespace {

// Integer division gives 16 ms per jiffy, so a step of 10 jiffies lasts 160 ms.
constexpr int kMillisecondsPerJiffy = 1000 / 60;

// A loaded cursor file: one frame for a .cur, the sequence of steps for a .ani.
struct Entry {
    std::string name;
    std::vector<QCursor> steps;
    std::vector<int> durations; // milliseconds per step
    std::size_t current = 0;
    // Widgets showing an animated entry; a QPointer turns null when its widget is deleted, so
    // Advance can drop it.
    std::vector<QPointer<QWidget>> shownOn;
    // Created on the first Apply of an animated entry and shared by all of that entry's widgets.
    std::unique_ptr<QTimer> timer;
};

std::map<int, Entry>& Table() {
    static std::map<int, Entry> table;
    return table;
}

bool MakeFrame(const std::vector<std::uint8_t>& file, QCursor& cursor) {
    CursorHotspot hotspot;
    if (!ReadCursorHotspot(file, hotspot)) {
        return false;
    }
    // Decoded with Qt's "cur" image reader; the hotspot read above positions the resulting pixmap.
    const QImage image = QImage::fromData(file.data(), static_cast<int>(file.size()), "cur");
    if (image.isNull()) {
        return false;
    }
    cursor = QCursor(QPixmap::fromImage(image), hotspot.X, hotspot.Y);
    return true;
}

bool MakeEntry(const QByteArray& data, Entry& entry) {
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                 static_cast<std::size_t>(data.size()));
    AnimatedCursor animated;
    // Data that does not parse as an animated cursor is taken as one static frame; its duration of
    // 0 is never used, because Apply only animates entries with two or more steps.
    if (!ReadAnimatedCursor(bytes, animated)) {
        QCursor cursor;
        if (!MakeFrame({bytes.begin(), bytes.end()}, cursor)) {
            return false;
        }
        entry.steps = {cursor};
        entry.durations = {0};
        return true;
    }
    // Every frame is decoded first, and any failure rejects the whole file; steps then pick frames
    // by index, so one frame may appear in several steps.
    std::vector<QCursor> frames(animated.Frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!MakeFrame(animated.Frames[i], frames[i])) {
            return false;
        }
    }
    for (std::size_t step = 0; step < animated.StepFrames.size(); ++step) {
        entry.steps.push_back(frames[static_cast<std::size_t>(animated.StepFrames[step])]);
        // A step of 0 jiffies is raised to 1, giving 16 ms rather than a zero-length timer.
        entry.durations.push_back(std::max(1, animated.StepJiffies[step]) * kMillisecondsPerJiffy);
    }
    return !entry.steps.empty();
}

void Advance(Entry& entry) {
    // Wraps around: with 3 steps, current 2 becomes 0.
    entry.current = (entry.current + 1) % entry.steps.size();
    std::erase_if(entry.shownOn, [](const QPointer<QWidget>& widget) { return widget.isNull(); });
    for (const QPointer<QWidget>& widget : entry.shownOn) {
        widget->setCursor(entry.steps[entry.current]);
    }
    if (entry.shownOn.empty()) {
        entry.timer->stop(); // nothing shows it any more
    } else {
        entry.timer->start(entry.durations[entry.current]);
    }
}

} // namespace

int CustomCursors::Load(const std::string& projectFolder, const std::string& file) {
    if (file.empty()) {
        return -1;
    }
    std::string name = UpperAscii(file);
    // The name is non-empty here; "a.cur" and "\A.CUR" both become "\A.CUR" and so share one
    // entry.
    if (name.front() != '\\') {
        name.insert(name.begin(), '\\');
    }
    for (const auto& [number, entry] : Table()) {
        if (entry.name == name) {
            return number;
        }
    }
    const std::optional<QByteArray> bytes = ReadFileBytes(ProjectFilePath(projectFolder, file));
    Entry entry;
    if (!bytes || !MakeEntry(*bytes, entry)) {
        return -1;
    }
    entry.name = name;
    // One more than the highest number in use: {1, 2} gives 3. After Clear, numbering restarts at
    // 1.
    const int number = Table().empty() ? 1 : Table().rbegin()->first + 1;
    Table()[number] = std::move(entry);
    return number;
}

QCursor CustomCursors::Cursor(int number) {
    const auto it = Table().find(number);
    return it == Table().end() ? QCursor() : it->second.steps[it->second.current];
}

bool CustomCursors::IsAnimated(int number) {
    const auto it = Table().find(number);
    return it != Table().end() && it->second.steps.size() > 1;
}

void CustomCursors::Apply(QWidget& widget, int number) {
    const auto it = Table().find(number);
    if (it == Table().end()) {
        return;
    }
    Entry& entry = it->second;
    widget.setCursor(entry.steps[entry.current]);
    if (entry.steps.size() < 2) {
        return;
    }
    entry.shownOn.emplace_back(&widget);
    if (!entry.timer) {
        entry.timer = std::make_unique<QTimer>();
        entry.timer->setSingleShot(true);
        // The timeout looks the number up again, so it only advances an entry that is still in the
        // table.
        QObject::connect(entry.timer.get(), &QTimer::timeout, [number] {
            const auto found = Table().find(number);
            if (found != Table().end()) {
                Advance(found->second);
            }
        });
    }
    // A widget added while the timer runs joins the animation at the current step without
    // resetting its timing.
    if (!entry.timer->isActive()) {
        entry.timer->start(entry.durations[entry.current]);
    }
}

void CustomCursors::Clear() {
    Table().clear();
}

} // namespace carvelle::ui

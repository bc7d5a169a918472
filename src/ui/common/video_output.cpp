/*
 * Creates the video output through the media module's API, or returns null when no module is
 * available.
 */
#include "video_output.h"

#include "media_module.h"

namespace carvelle::ui {

std::unique_ptr<VideoOutput> CreateVideoOutput(std::function<void(const QImage&)> frame) {
    const MediaModuleApi* media = MediaModule();
    return media ? media->CreateVideoOutput(std::move(frame)) : nullptr;
}

} // namespace carvelle::ui

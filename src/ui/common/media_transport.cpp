/*
 * Creates media transports through a test factory when one is set, and otherwise through the media
 * module; the result is null when neither exists.
 */
#include "media_transport.h"

#include "media_module.h"

namespace carvelle::ui {

namespace {

// The factory is built on its first call and stays empty until SetMediaTransportFactory fills it.
MediaTransportFactory& Override() {
    static MediaTransportFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<MediaTransport> CreateMediaTransport(MediaTransport::Events events) {
    if (Override()) {
        return Override()(std::move(events));
    }
    const MediaModuleApi* media = MediaModule();
    return media ? media->CreateMediaTransport(std::move(events)) : nullptr;
}

void SetMediaTransportFactory(MediaTransportFactory factory) {
    Override() = std::move(factory);
}

} // namespace carvelle::ui

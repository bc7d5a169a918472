/*
 * Declares a factory that builds an owned ui::MediaTransport from the given events.
 */
#pragma once

#include "ui/common/media_transport.h"

namespace carvelle::media {

std::unique_ptr<ui::MediaTransport> CreateTransport(ui::MediaTransport::Events events);

} // namespace carvelle::media

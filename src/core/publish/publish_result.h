#pragma once

namespace carvelle {

// How a publish ended. A failure has been reported; a cancel is the user's and is not.
enum class PublishResult { Done, Failed, Cancelled };

} // namespace carvelle

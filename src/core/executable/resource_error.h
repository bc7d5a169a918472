#pragma once

#include <stdexcept>
#include <string>

namespace carvelle {

// Every refusal of the executable stamping: "Resource update error: " and what was wrong.
class ResourceUpdateError : public std::runtime_error {
public:
    explicit ResourceUpdateError(const std::string& message)
        : std::runtime_error("Resource update error: " + message) {}
};

} // namespace carvelle

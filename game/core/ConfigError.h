// The error raised by the configuration reader, writer and tree accessors; its message is the fixed text.
#pragma once

#include <stdexcept>

namespace game {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace game

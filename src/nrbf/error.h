#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace nrbf {

// The one exception the format library throws: damaged input, or a graph that cannot be written.
// Read errors carry the byte offset where the problem was found.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message);
    Error(const std::string& message, std::size_t offset);

    std::optional<std::size_t> offset() const { return offset_; }

  private:
    std::optional<std::size_t> offset_;
};

}  // namespace nrbf

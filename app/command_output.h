#pragma once
// Standard output of a command, checked: a report that cannot be written
// (a full disk, /dev/full, a closed pipe) is an error with its reason, not
// an empty file and status 0.
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

class CommandOutput {
 public:
  virtual ~CommandOutput() = default;
  // All of `bytes`, or the reason they could not be written.
  virtual std::optional<std::string> write(std::string_view bytes) = 0;
  // The end of the output; the reason when closing fails.
  virtual std::optional<std::string> close() = 0;
};

// `bytes` and then the close: everything the output will get. The first
// reason a step failed.
std::optional<std::string> writeWhole(CommandOutput& out, std::string_view bytes);

// A file descriptor, written without a buffer and closed at close().
class DescriptorOutput final : public CommandOutput {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {}
  std::optional<std::string> write(std::string_view bytes) override;
  std::optional<std::string> close() override;

 private:
  int fd_;
};

// Kept in memory (tests).
class StringOutput final : public CommandOutput {
 public:
  std::optional<std::string> write(std::string_view bytes) override {
    text.append(bytes);
    return std::nullopt;
  }
  std::optional<std::string> close() override { return std::nullopt; }
  std::string text;
};

}  // namespace zelt

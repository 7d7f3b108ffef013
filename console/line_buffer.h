#pragma once
// The editing side of a line entry: the characters typed so far, the edit
// position and the insert flag, changed key by key. Knows nothing of screens.
#include <string>

#include "console/key.h"

namespace zelt {

enum class EditResult { Changed, Beep, Ignored, Enter, Break };

class LineBuffer {
 public:
  static constexpr std::size_t kMaxLength = 255;

  EditResult apply(const Key& key);

  const std::string& text() const { return text_; }
  std::size_t position() const { return pos_; }
  bool insertMode() const { return insert_; }

 private:
  EditResult type(std::uint8_t code);
  EditResult tab();
  void wordLeft();
  void wordRight();

  std::string text_;
  std::size_t pos_ = 0;
  bool insert_ = false;
};

}  // namespace zelt

#pragma once
// The kitty graphics protocol's commands as this program uses them: a PNG
// put at the cursor's cell, stretched over a number of columns and rows,
// with the cursor left where it is and the terminal's replies suppressed;
// and the removal of every image.
#include <string>
#include <string_view>

namespace zelt {

// The protocol's chunk limit for the base64 payload of one command.
inline constexpr std::size_t kKittyChunk = 4096;

std::string base64(std::string_view bytes);

// Image `id` on layer `z`, replacing an image of that id.
std::string kittyPlacePng(std::string_view png, int id, int columns, int rows, int z);

std::string kittyDeleteAll();

}  // namespace zelt

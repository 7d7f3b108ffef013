#pragma once
// Characters for a terminal whose locale is not UTF-8: plain ASCII, with
// the box glyphs taken from the terminal's line drawing set (DEC special
// graphics, chosen with ESC ( 0 and left with ESC ( B), as curses does. The
// few other glyphs become the nearest ASCII character.
namespace zelt {

struct NarrowGlyph {
  char byte = '?';
  bool lineDrawing = false;  // `byte` is from the line drawing set
  friend bool operator==(const NarrowGlyph&, const NarrowGlyph&) = default;
};

NarrowGlyph narrowGlyph(char32_t ch);

// Whether the user's locale (LC_ALL, LC_CTYPE, LANG) encodes text as
// UTF-8. The program's own locale is left as it was.
bool localeIsUtf8();

}  // namespace zelt

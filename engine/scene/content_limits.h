#pragma once

#include <cstddef>

namespace curb {

// How deep and how large content may grow. Past these a file is refused with an
// issue naming the place, instead of exhausting the stack or the memory of the
// process that reads it (the game, a background load, `validate`).

// Objects inside objects (children, and stamped templates counted where they
// land), templates stamping templates, and arrays or objects inside one field
// value.
inline constexpr std::size_t kMaxNesting = 256;
// Arrays and objects inside each other anywhere in a parsed file: a backstop
// above what the limits on objects and field values allow together.
inline constexpr std::size_t kMaxJsonNesting = 1024;
// Objects made from one scene file, its stamped templates included: templates
// that stamp templates multiply quickly.
inline constexpr std::size_t kMaxSceneObjects = 100000;

}  // namespace curb

#pragma once

#include <GL/gl.h>

namespace curb {

// Compiles and links a vertex and a fragment shader; a WindowError with the
// driver's message when either fails.
GLuint link_program(const char* vertex_source, const char* fragment_source);

}  // namespace curb

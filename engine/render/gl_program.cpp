/*
 * Builds a GL program from two shader sources and deletes the GL objects it has made before
 * throwing on a failed compile or link; it needs a current GL context.
 */
#include "engine/render/gl_program.h"

#include <string>

#include <GL/glext.h>

#include "engine/render/window_error.h"

namespace curb {
namespace {

// The caller owns the returned shader and must delete it.
GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char message[1024] = {};
  glGetShaderInfoLog(shader, sizeof message, nullptr, message);
  glDeleteShader(shader);
  throw WindowError(std::string("shader did not compile: ") + message);
}

}  // namespace

GLuint link_program(const char* vertex_source, const char* fragment_source) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragment_source);
  } catch (...) {
    // Nothing else holds the vertex shader yet, so it would leak if the fragment shader's error
    // simply passed through.
    glDeleteShader(vs);
    throw;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion and keeps it while the program needs it, so
  // deleting here covers both a good and a failed link.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  char message[1024] = {};
  glGetProgramInfoLog(program, sizeof message, nullptr, message);
  glDeleteProgram(program);
  throw WindowError(std::string("shaders did not link: ") + message);
}

}  // namespace curb

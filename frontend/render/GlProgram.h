// A linked GL shader program with its uniforms looked up by name.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace frontend {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links the two shaders, each with `preamble` (the version line, macros) before its
    /// own source; false with the compiler's message in `error`.
    bool Build(const std::string& preamble, const char* vertexSource, const char* fragmentSource, const char* name,
               std::string& error);
    void Use() const { glUseProgram(id_); }
    /// The location of a uniform (-1 when the program does not use it).
    [[nodiscard]] GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace frontend
